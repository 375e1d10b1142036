#include "lighting/dovanta-config.h"

#include "catalogue/actor-mgr.h"
#include "core/helper.h"
#include "core/list-order-wait.h"
#include "core/record-answer-wait.h"
#include "floorplan/m-graphics-view.h"
#include "lighting/dovanta-color-editor.h"
#include "lighting/dovanta-graph-editor.h"
#include "lighting/dovanta-mgr.h"
#include "lighting/dovanta-request.h"
#include "lighting/dv-scene.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/row-height-delegate.h"
#include "widgets/scroll-kept.h"
#include "widgets/kinetic-scroll.h"

#include <QDebug>
#include <QListWidget>
#include <QSignalBlocker>
#include <QTimer>

namespace {

const int rowRole = Qt::UserRole;
const QString saveKind = QStringLiteral("save");
const QString orderKind = QStringLiteral("order");
// A list's adds and deletes on their way, keyed by the list's mode.
const QString addKind = QStringLiteral("add");
const QString deleteKind = QStringLiteral("delete");

// The command element of a request the page sends.
QDomElement commandOf(const QDomDocument &request)
{
    return request.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
}

// An item by field, as its save sends it and its answer carries it back: a
// colour's name and levels, a program's name, base levels and steps.
const QString nameField = QStringLiteral("name");
const QString levelsField = QStringLiteral("levels");
const QString stepsField = QStringLiteral("steps");

QVariantMap itemFields(const QString &name, const QList<int> &levels)
{
    return {{nameField, name}, {levelsField, RecordState::idList(levels)}};
}

// One step by its values: its channel (-1 for an LED step), seq_id, value
// and duration.
QVariant stepValue(int channel, int seq_id, int value, int duration)
{
    return QVariantList{channel, seq_id, value, duration};
}

// Steps as the page sends them.
QVariantList sentSteps(const QList<DovantaRequest::Step> &steps)
{
    QVariantList values;
    for (const DovantaRequest::Step &step : steps)
        values << stepValue(step.channel, step.seq_id, step.value, step.duration);
    return values;
}

// Steps to send, from their values.
QList<DovantaRequest::Step> stepsOf(const QVariant &values)
{
    QList<DovantaRequest::Step> steps;
    for (const QVariant &value : values.toList()) {
        const QVariantList step = value.toList();
        steps.append({step.value(1).toInt(), step.value(2).toInt(), step.value(3).toInt(), step.value(0).toInt()});
    }
    return steps;
}

// Steps as the controller holds them, in the order it sent them: one
// channel's after the other's.
QVariantList heldSteps(const QList<DovantaSeq> &steps, int channel)
{
    QVariantList values;
    for (const DovantaSeq &step : steps)
        values << stepValue(channel, step.seq_id, step.value, step.duration);
    return values;
}

QVariantMap orderFields(const QList<int> &ids)
{
    return {{orderKind, RecordState::idList(ids)}};
}

// Numbers kept as a value: an order's ids, an item's levels.
QList<int> idsOf(const QVariant &order)
{
    QList<int> ids;
    for (const QVariant &id : order.toList())
        ids << id.toInt();
    return ids;
}

// What the requests and the delete question of each list say.
struct ModeTexts
{
    const char *add;
    const char *remove;
    const char *order;
    const char *idName;
    const char *deleteTitle;
    const char *deleteText;
    const char *deleteQuestion;
};

// By DovantaPageState::Mode.
const ModeTexts modeTexts[] = {
    {},
    {"addRgbColor", "delRgbColor", "saveColorOrder", "color_id",
     QT_TRANSLATE_NOOP("DovantaConfig", "Kasowanie koloru"),
     QT_TRANSLATE_NOOP("DovantaConfig", "Kasowanie koloru RGB"), QT_TRANSLATE_NOOP("DovantaConfig", "Usunąć kolor?")},
    {"addLedProgram", "delLedProgram", "saveLedOrder", "prog_id",
     QT_TRANSLATE_NOOP("DovantaConfig", "Kasowanie programu"),
     QT_TRANSLATE_NOOP("DovantaConfig", "Kasowanie programu LED"), QT_TRANSLATE_NOOP("DovantaConfig", "Usunąć program?")},
    {"addRgbProgram", "delRgbProgram", "saveRgbOrder", "prog_id",
     QT_TRANSLATE_NOOP("DovantaConfig", "Kasowanie programu"),
     QT_TRANSLATE_NOOP("DovantaConfig", "Kasowanie programu RGB"), QT_TRANSLATE_NOOP("DovantaConfig", "Usunąć program?")},
};

// The texts of a list's mode; none without a list.
const ModeTexts *textsOf(int mode)
{
    return mode >= DovantaPageState::ColorMode && mode <= DovantaPageState::RgbMode ? &modeTexts[mode] : nullptr;
}

} // namespace

DovantaConfig::DovantaConfig(QObject *parent, Ui::MainWindow *ui, DovantaMgr *dovantaMgr, ActorMgr *actorMgr)
    : QObject(parent)
    , ui(ui)
    , dovantaMgr(dovantaMgr)
    , actorMgr(actorMgr)
    , graph(new DovantaGraphEditor(this, ui, &state))
    , color(new DovantaColorEditor(this, ui, &state))
    , testTimer(new QTimer(this))
    , orderWait(records, orderKind)
    , answerWait(new RecordAnswerWait(records, this))
{
    // A program's base levels begin and end its curves, whose steps return
    // to them: with the steps, one field.
    records.declare(saveKind, {nameField, levelsField, stepsField}, {{levelsField, stepsField}});
    // An order the user made stays over another panel's, to be saved next.
    records.declare(orderKind, {});
    records.declare(addKind, {});
    records.declare(deleteKind, {});
    connect(&orderWait, &ListOrderWait::gaveUp, this, &DovantaConfig::orderGivenUp);
    connect(answerWait, &RecordAnswerWait::gaveUp, this, &DovantaConfig::saveGivenUp);
    declareFields();
    connect(ui->dv_graphicsView, QOverload<int, int>::of(&MGraphicsView::viewSet), this,
            &DovantaConfig::graphViewResized);
    connect(ui->dv_graphicsView, QOverload<int, int>::of(&MGraphicsView::viewResized), this,
            &DovantaConfig::graphViewResized);
    connect(ui->dv_listWidget, &QListWidget::itemClicked, this, &DovantaConfig::dvItemClicked);
    connect(ui->dv_colorButton, &QPushButton::clicked, this, &DovantaConfig::showRgbColors);
    connect(ui->dv_rgbButton, &QPushButton::clicked, this, &DovantaConfig::showRgbPrograms);
    connect(ui->dv_ledButton, &QPushButton::clicked, this, &DovantaConfig::showLedPrograms);
    connect(ui->dv_newButton, &QPushButton::clicked, this, &DovantaConfig::addClicked);
    connect(ui->dv_delButton, &QPushButton::clicked, this, &DovantaConfig::delClicked);
    connect(ui->dv_saveButton, &QPushButton::clicked, this, &DovantaConfig::saveClicked);
    connect(ui->dv_upButton, &QPushButton::clicked, this, &DovantaConfig::upButtonClicked);
    connect(ui->dv_downButton, &QPushButton::clicked, this, &DovantaConfig::downButtonClicked);
    connect(ui->dv_nameEdit, &QLineEdit::textEdited, this, &DovantaConfig::setModified);
    connect(ui->dv_testCircuit, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &DovantaConfig::testCircuitChanged);

    connect(ui->dv_upTime, &QPushButton::clicked, graph, &DovantaGraphEditor::timeUpClicked);
    connect(ui->dv_downTime, &QPushButton::clicked, graph, &DovantaGraphEditor::timeDownClicked);
    connect(ui->dv_upTimeScale, &QPushButton::clicked, graph, &DovantaGraphEditor::timeScaleUpClicked);
    connect(ui->dv_downTimeScale, &QPushButton::clicked, graph, &DovantaGraphEditor::timeScaleDownClicked);
    connect(ui->dv_upPointTime, &QPushButton::clicked, graph, &DovantaGraphEditor::pointUpTime);
    connect(ui->dv_downPointTime, &QPushButton::clicked, graph, &DovantaGraphEditor::pointDownTime);
    connect(ui->dv_pointDelete, &QPushButton::clicked, graph, &DovantaGraphEditor::deletePoint);
    connect(ui->dv_time, &QDoubleSpinBox::editingFinished, graph, &DovantaGraphEditor::timeChanged);
    connect(ui->dv_timeScale, &QDoubleSpinBox::editingFinished, graph, &DovantaGraphEditor::timeScaleChanged);
    connect(ui->dv_pointTime, &QDoubleSpinBox::editingFinished, graph, &DovantaGraphEditor::pointTimeChanged);
    // The value controls edit a program point or, in colour mode, a channel.
    const auto colorMode = [this] { return state.dvMode == DovantaPageState::ColorMode; };
    connect(ui->dv_upPointValue, &QPushButton::clicked, this,
            [this, colorMode] { colorMode() ? color->pointUpValue() : graph->pointUpValue(); });
    connect(ui->dv_downPointValue, &QPushButton::clicked, this,
            [this, colorMode] { colorMode() ? color->pointDownValue() : graph->pointDownValue(); });
    connect(ui->dv_pointValue, &QSpinBox::editingFinished, this,
            [this, colorMode] { colorMode() ? color->pointValueChanged() : graph->pointValueChanged(); });

    // A level, time or length typed and not yet ended offers the save at
    // once: the save reads it as it stands.
    const auto typed = [this] {
        if (!currentValid())
            return;
        state.modified = 1;
        this->ui->dv_saveButton->setEnabled(true);
    };
    connect(ui->dv_pointValue, QOverload<int>::of(&QSpinBox::valueChanged), this, typed);
    for (QDoubleSpinBox *field : {ui->dv_pointTime, ui->dv_time, ui->dv_timeScale})
        connect(field, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, typed);
    connect(graph, &DovantaGraphEditor::edited, this, &DovantaConfig::setModified);
    connect(graph, &DovantaGraphEditor::controlsChanged, this, &DovantaConfig::setWidgets);
    connect(color, &DovantaColorEditor::edited, this, &DovantaConfig::setModified);
    connect(color, &DovantaColorEditor::controlsChanged, this, &DovantaConfig::setWidgets);
    connect(color, &DovantaColorEditor::sendToServer, this, &DovantaConfig::sendToServer);

    KineticScroll::enable(ui->dv_listWidget);
    ui->dv_listWidget->setWordWrap(true);
    ui->dv_listWidget->setTextElideMode(Qt::ElideMiddle);

    testTimer->setSingleShot(true);
    testTimer->setInterval(200);
    connect(testTimer, &QTimer::timeout, this, &DovantaConfig::startProgramTimeout);

    ui->dv_graphicsView->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    Helper::setStyleProperty(ui->dv_listWidget, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->dv_graphicsView, QStringLiteral("graphView1Style"), true);
    setWidgets();
}

// --------------------------------------------------------------- lifecycle

void DovantaConfig::init()
{
    if (!scene) {
        QPixmap knob;
        Helper::dictToPix(QStringLiteral("dimmer_switch"), &knob);
        scene = new DvScene(ui->dv_graphicsView);
        scene->setSceneRect(0, 0, 100, 100);
        ui->dv_graphicsView->setScene(scene);
        ui->dv_graphicsView->setBackgroundBrush(Qt::black);
        graph->initGraphics(scene);
        color->initGraphics(scene, knob);
        graph->setViewSize(viewWidth, viewHeight);
        color->setViewSize(viewWidth, viewHeight);
    }
    showRgbColors();
}

// A refreshing transfer replaced the lists: they follow, an unsaved order
// stays over the items still held, and the item shown is refilled, keeps
// the user's change over what the transfer holds or, gone, is no longer
// shown.
void DovantaConfig::update()
{
    if (state.dvMode == DovantaPageState::NoMode)
        return;
    const QList<int> listed = listedIds();
    const QVariantMap held = orderFields(heldIds(state.dvMode));
    const bool keepOrder = records.transferred(orderKind, {state.dvMode}, orderFields(listed), &held)
                           == RecordState::FormStep::Unsaved;
    {
        const ScrollKept scroll(ui->dv_listWidget);
        loadList(keepOrder ? RecordState::idList(listed) : QVariant());
    }
    refillTestCircuits();
    const int id = currentId();
    const bool kept = itemHeld(state.dvMode, id);
    const QVariantMap heldItem = heldFields(state.dvMode, id);
    const RecordState::Followed followed = records.transferred(
        saveKind, {state.dvMode, id}, id ? itemValues() : QVariantMap(), kept ? &heldItem : nullptr);
    switch (followed.step) {
    case RecordState::FormStep::Gone:
        forgetCurrent();
        break;
    case RecordState::FormStep::Refill:
    case RecordState::FormStep::Saved:
        showCurrent();
        break;
    case RecordState::FormStep::Unsaved:
        showChanged(followed.values);
        break;
    case RecordState::FormStep::Stay:
        break;
    }
    selectCurrent();
    setWidgets();
}

// Another installation: nothing of the previous one stays on the page.
void DovantaConfig::clear()
{
    testTimer->stop();
    graph->hideItems();
    color->hideItems();
    const QSignalBlocker blocker(ui->dv_listWidget);
    ui->dv_listWidget->clear();
    ui->dv_nameEdit->clear();
    fillInTestCircuit({});
    state.currentProgId = 0;
    state.currentColorId = 0;
    state.currentPointId = -2;
    state.modified = 0;
    orderWait.clear();
    records.closed(saveKind);
    records.closed(orderKind);
    setWidgets();
}

// A login took the screen: the item shown, its edit and an unsaved order
// go, nothing chosen, and the delete question closes unanswered.
void DovantaConfig::closeForm()
{
    if (askPage)
        askPage->close();
    testTimer->stop();
    // An order given up or cut off is this user's: not offered to the next.
    orderWait.dropUnanswered();
    if (state.dvMode == DovantaPageState::NoMode)
        return;
    forgetCurrent();
    records.closed(saveKind);
    loadList();
    setWidgets();
}

// ------------------------------------------------------------------ modes

void DovantaConfig::showMode(int mode)
{
    graph->hideItems();
    color->hideItems();
    state.dvMode = mode;
    loadList();
    records.closed(saveKind);
    state.currentColorId = 0;
    state.currentProgId = 0;
    state.currentPointId = -2;
    ui->dv_nameEdit->clear();
    fillInTestCircuit(mode == DovantaPageState::LedMode ? actorMgr->getLedCircuits() : actorMgr->getRgbCircuits());
    setButtons();
    setWidgets();
}

void DovantaConfig::showRgbColors()
{
    showMode(DovantaPageState::ColorMode);
}

void DovantaConfig::showLedPrograms()
{
    showMode(DovantaPageState::LedMode);
}

void DovantaConfig::showRgbPrograms()
{
    showMode(DovantaPageState::RgbMode);
}

QString DovantaConfig::itemName(int mode, int id) const
{
    if (mode == DovantaPageState::ColorMode)
        return dovantaMgr->getRgbColorName(id);
    if (mode == DovantaPageState::LedMode)
        return dovantaMgr->getLedProgName(id);
    return dovantaMgr->getRgbProgName(id);
}

QList<int> DovantaConfig::heldIds(int mode) const
{
    if (mode == DovantaPageState::ColorMode)
        return dovantaMgr->getRgbColorList();
    if (mode == DovantaPageState::LedMode)
        return dovantaMgr->getLedProgramList();
    if (mode == DovantaPageState::RgbMode)
        return dovantaMgr->getRgbProgramList();
    return {};
}

void DovantaConfig::loadList(const QVariant &kept)
{
    const QSignalBlocker blocker(ui->dv_listWidget);
    ui->dv_listWidget->clear();
    const QList<int> ids = heldIds(state.dvMode);
    // While this page's order of the list is on its way, the list stands on
    // that order: shown wherever the list is shown again, not offered.
    const QList<int> saved = orderWait.standing({state.dvMode}, ids);
    // An order of this page that a dropped link or a transfer cut off before
    // its answer is over: the list is the transfer's, in the user's order
    // again, offered where the transfer holds another.
    const QVariant cut = orderWait.cutOff({state.dvMode});
    const QVariant order = kept.isValid() ? kept : cut;
    const QList<int> shown = order.isValid() ? ListOrderWait::orderedAs(idsOf(order), ids) : saved;
    for (int id : shown)
        appendRow(id);
    // A kept order is the user's change of the order held.
    records.showing(orderKind, {state.dvMode}, orderFields(order.isValid() ? ids : shown));
}

void DovantaConfig::markOrder()
{
    state.orderModified = orderWait.offered({state.dvMode}, listedIds(), heldIds(state.dvMode)) ? 1 : 0;
}

void DovantaConfig::appendRow(int id)
{
    auto *item = new QListWidgetItem(itemName(state.dvMode, id));
    item->setData(rowRole, id);
    item->setSizeHint(QSize(100, 40));
    ui->dv_listWidget->addItem(item);
}

void DovantaConfig::fillInTestCircuit(const QMap<int, QString> &map)
{
    {
        const QSignalBlocker blocker(ui->dv_testCircuit);
        ui->dv_testCircuit->clear();
        ui->dv_testCircuit->addItem(tr("Wybierz obwód"), 0);
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            ui->dv_testCircuit->addItem(it.value(), it.key());
        auto *delegate = qobject_cast<RowHeightDelegate *>(ui->dv_testCircuit->itemDelegate());
        if (!delegate) {
            delegate = new RowHeightDelegate(ui->dv_testCircuit);
            ui->dv_testCircuit->setItemDelegate(delegate);
        }
        delegate->setRowHeight(50);
    }
    state.testCircuitId = 0;
}

// The circuits as held now; the one chosen stays chosen while it is there.
void DovantaConfig::refillTestCircuits()
{
    const int chosen = state.testCircuitId;
    fillInTestCircuit(state.dvMode == DovantaPageState::LedMode ? actorMgr->getLedCircuits()
                                                                : actorMgr->getRgbCircuits());
    const int idx = ui->dv_testCircuit->findData(chosen, rowRole);
    if (chosen != 0 && idx > 0)
        ui->dv_testCircuit->setCurrentIndex(idx);
}

void DovantaConfig::testCircuitChanged(int idx)
{
    state.testCircuitId = ui->dv_testCircuit->itemData(idx, rowRole).toInt();
}

void DovantaConfig::setButtons()
{
    if (state.dvMode < DovantaPageState::ColorMode || state.dvMode > DovantaPageState::RgbMode) {
        qWarning() << "DovantaConfig::setButtons unknown dvMode:" << state.dvMode;
        return;
    }
    Helper::setStyleProperty(ui->dv_colorButton, QStringLiteral("selected"), state.dvMode == DovantaPageState::ColorMode);
    Helper::setStyleProperty(ui->dv_ledButton, QStringLiteral("selected"), state.dvMode == DovantaPageState::LedMode);
    Helper::setStyleProperty(ui->dv_rgbButton, QStringLiteral("selected"), state.dvMode == DovantaPageState::RgbMode);
}

bool DovantaConfig::currentValid() const
{
    return textsOf(state.dvMode) && currentId() != 0 && itemHeld(state.dvMode, currentId());
}

// An order offered is saved whether or not an item is shown.
void DovantaConfig::setWidgets()
{
    markOrder();
    const bool valid = currentValid();
    ui->dv_saveButton->setEnabled((valid && state.modified) || state.orderModified);
    ui->dv_delButton->setEnabled(valid);
    ui->dv_upButton->setEnabled(valid);
    ui->dv_downButton->setEnabled(valid);
    ui->dv_newButton->setEnabled(true);
    if (state.dvMode == DovantaPageState::ColorMode)
        color->setPointControlWidgets();
    else
        graph->setPointControlWidgets();
}

void DovantaConfig::setModified()
{
    state.modified = 1;
    setWidgets();
}

// ----------------------------------------------------------------- showing

void DovantaConfig::dvItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const int id = item->data(rowRole).toInt();
    if (state.dvMode == DovantaPageState::ColorMode)
        state.currentColorId = id;
    else
        state.currentProgId = id;
    showCurrent();
    setWidgets();
}

void DovantaConfig::showCurrent()
{
    if (!scene)
        return;
    // While this page's save of the item is on its way, it shows what was
    // sent, not what it held before, so that the next save keeps that change.
    const QVariantList key{state.dvMode, currentId()};
    const QVariant pending = records.pending(saveKind, key);
    state.modified = pending.isValid() ? 1 : 0;
    fillForm(pending.isValid() ? pending.toMap() : heldFields(state.dvMode, currentId()));
    records.showing(saveKind, key, itemValues());
    setWidgets();
}

// The user's change stays over another's: the item shown shows values,
// unsaved while they differ from what the controller holds.
void DovantaConfig::showChanged(const QVariantMap &values)
{
    fillForm(values);
    state.modified = RecordState::unsaved(itemValues(), heldFields(state.dvMode, currentId())) ? 1 : 0;
    setWidgets();
}

void DovantaConfig::fillForm(const QVariantMap &values)
{
    if (state.dvMode == DovantaPageState::ColorMode)
        graph->hideItems();
    else
        color->hideItems();
    filledLevels.clear();
    fields.fill(values);
}

void DovantaConfig::declareFields()
{
    // A name the user is typing keeps its cursor where it stays the same.
    fields.addLine(nameField, ui->dv_nameEdit);
    fields.add(
        levelsField,
        [this]() -> QVariant {
            if (state.dvMode == DovantaPageState::ColorMode)
                return RecordState::idList(color->values());
            if (state.dvMode == DovantaPageState::LedMode)
                return RecordState::idList({graph->ledBaseValue()});
            return RecordState::idList(graph->rgbBaseValues());
        },
        [this](const QVariant &levels) {
            if (state.dvMode == DovantaPageState::ColorMode)
                color->showColor(idsOf(levels));
            else
                filledLevels = levels;
        });
    // The steps are written after the levels they return to (declared
    // together, both are always written).
    fields.add(
        stepsField,
        [this]() -> QVariant {
            if (state.dvMode == DovantaPageState::ColorMode)
                return QVariant();
            return sentSteps(state.dvMode == DovantaPageState::LedMode ? graph->ledSteps() : graph->rgbSteps());
        },
        [this](const QVariant &steps) {
            const QList<int> levels = idsOf(filledLevels.isValid() ? filledLevels : fields.value(levelsField));
            filledLevels.clear();
            if (state.dvMode == DovantaPageState::LedMode)
                graph->showLedProgram(DovantaMgr::readLedProgram(commandOf(
                    DovantaRequest::saveLedProgram(state.currentProgId, QString(), levels.value(0), stepsOf(steps)))));
            else if (state.dvMode == DovantaPageState::RgbMode)
                graph->showRgbProgram(DovantaMgr::readRgbProgram(
                    commandOf(DovantaRequest::saveRgbProgram(state.currentProgId, QString(), levels, stepsOf(steps)))));
        });
}

void DovantaConfig::selectCurrent()
{
    const int current = currentId();
    const QSignalBlocker blocker(ui->dv_listWidget);
    for (int row = 0; row < ui->dv_listWidget->count(); ++row) {
        if (ui->dv_listWidget->item(row)->data(rowRole).toInt() == current) {
            ui->dv_listWidget->setCurrentRow(row);
            return;
        }
    }
}

void DovantaConfig::forgetCurrent()
{
    graph->hideItems();
    color->hideItems();
    ui->dv_nameEdit->clear();
    (state.dvMode == DovantaPageState::ColorMode ? state.currentColorId : state.currentProgId) = 0;
    state.currentPointId = -2;
    state.modified = 0;
    ui->dv_listWidget->clearSelection();
}

int DovantaConfig::currentId() const
{
    return state.dvMode == DovantaPageState::ColorMode ? state.currentColorId : state.currentProgId;
}

void DovantaConfig::graphViewResized(int width, int height)
{
    qDebug() << "DovantaConfig::graphViewResized width:" << width << " height:" << height;
    viewWidth = width;
    viewHeight = height;
    graph->setViewSize(width, height);
    color->setViewSize(width, height);
    if (!scene)
        return;
    scene->setSceneRect(0, 0, width, height);
    graph->repositionItems();
    color->repositionItems();
}

// ---------------------------------------------------------------- requests

void DovantaConfig::addClicked()
{
    const ModeTexts *texts = textsOf(state.dvMode);
    if (!texts)
        return;
    records.sent(addKind, {state.dvMode});
    emit sendToServer(DovantaRequest::add(QLatin1String(texts->add)));
}

void DovantaConfig::delClicked()
{
    const ModeTexts *texts = textsOf(state.dvMode);
    if (!texts)
        return;
    // One question at a time.
    if (askPage)
        askPage->close();
    askPage = new AskPage1();
    const QString title = tr(texts->deleteTitle);
    askPage->setTitle(title, title);
    askPage->setContent(tr(texts->deleteText), tr(texts->deleteQuestion));
    connect(askPage.data(), QOverload<>::of(&AskPage1::okClicked), this, &DovantaConfig::delExecute);
    const QWidget *central = ui->centralWidget;
    askPage->move(central->width() / 2 - askPage->width() / 2, central->height() / 2 - askPage->height() / 2);
    askPage->show();
}

void DovantaConfig::delExecute()
{
    if (!currentValid())
        return;
    const ModeTexts &texts = modeTexts[state.dvMode];
    records.sent(deleteKind, {state.dvMode, currentId()});
    emit sendToServer(DovantaRequest::remove(QLatin1String(texts.remove), QLatin1String(texts.idName), currentId()));
}

void DovantaConfig::moveRow(int delta)
{
    QListWidget *list = ui->dv_listWidget;
    const int row = list->currentRow();
    QListWidgetItem *item = list->item(row);
    const int target = row + delta;
    if (!item || !item->isSelected() || target < 0 || target >= list->count())
        return;
    const QSignalBlocker blocker(list);
    list->insertItem(target, list->takeItem(row));
    list->setCurrentRow(target);
    setWidgets();
}

void DovantaConfig::upButtonClicked()
{
    moveRow(-1);
}

void DovantaConfig::downButtonClicked()
{
    moveRow(1);
}

void DovantaConfig::saveClicked()
{
    if (state.orderModified)
        saveOrder();
    if (state.modified && currentValid()) {
        const QVariantMap values = itemValues();
        answerWait->sent(saveKind, {state.dvMode, currentId()}, values, values);
        emit sendToServer(itemSave(values));
        testSaved();
    }
    setWidgets();
}

QList<int> DovantaConfig::listedIds() const
{
    QList<int> ids;
    for (int row = 0; row < ui->dv_listWidget->count(); ++row)
        ids.append(ui->dv_listWidget->item(row)->data(rowRole).toInt());
    return ids;
}

QVariantMap DovantaConfig::itemValues() const
{
    QVariantMap values = fields.values();
    if (state.dvMode == DovantaPageState::ColorMode)
        values.remove(stepsField);
    return values;
}

bool DovantaConfig::itemHeld(int mode, int id) const
{
    if (mode == DovantaPageState::ColorMode)
        return dovantaMgr->rgbColors().contains(id);
    if (mode == DovantaPageState::LedMode)
        return dovantaMgr->ledPrograms().contains(id);
    return dovantaMgr->rgbPrograms().contains(id);
}

QVariantMap DovantaConfig::heldFields(int mode, int id) const
{
    if (mode == DovantaPageState::ColorMode) {
        const DovantaRgbColor held = dovantaMgr->rgbColors().value(id);
        return itemFields(held.name, held.rgb_values);
    }
    if (mode == DovantaPageState::LedMode) {
        const DovantaLedProgram held = dovantaMgr->ledPrograms().value(id);
        QVariantMap fields = itemFields(held.name, {held.led_value});
        fields.insert(stepsField, heldSteps(held.steps, -1));
        return fields;
    }
    const DovantaRgbProgram held = dovantaMgr->rgbPrograms().value(id);
    QVariantMap fields = itemFields(held.name, held.rgb_values);
    QVariantList steps;
    for (auto channel = held.steps.cbegin(); channel != held.steps.cend(); ++channel)
        steps += heldSteps(channel.value(), channel.key());
    fields.insert(stepsField, steps);
    return fields;
}

// A second save of the order on its way sends nothing, and another order of
// the list waits for its answer, as on every list with an order. An order
// names the items the controller holds: none goes out while an add or delete
// of the list waits for its answer. A held order stays unsaved, offered
// again, and the user is told.
void DovantaConfig::saveOrder()
{
    const QList<int> ids = listedIds();
    const QVariantList list{state.dvMode};
    const ListOrderWait::Held held = orderWait.held(list, ids, {addKind, deleteKind});
    if (held != ListOrderWait::Held::No) {
        if (held != ListOrderWait::Held::Same) {
            qInfo() << "DovantaConfig held: the order of list" << state.dvMode << "waits for an answer";
            Helper::showInfoPage(ListOrderWait::heldText(held), ui, 1);
        }
        return;
    }
    // The list shows the order on its way: nothing more to save.
    orderWait.sent(list, ids, RecordState::idList(ids));
    if (const ModeTexts *texts = textsOf(state.dvMode))
        emit sendToServer(DovantaRequest::saveOrder(QLatin1String(texts->order), QLatin1String(texts->idName), ids));
}

QDomDocument DovantaConfig::itemSave(const QVariantMap &values) const
{
    const QString name = values.value(nameField).toString();
    const QList<int> levels = idsOf(values.value(levelsField));
    if (state.dvMode == DovantaPageState::ColorMode)
        return DovantaRequest::saveRgbColor(state.currentColorId, name, levels);
    const QList<DovantaRequest::Step> steps = stepsOf(values.value(stepsField));
    if (state.dvMode == DovantaPageState::LedMode)
        return DovantaRequest::saveLedProgram(state.currentProgId, name, levels.value(0), steps);
    return DovantaRequest::saveRgbProgram(state.currentProgId, name, levels, steps);
}

// A colour plays at once; a program starts from dark once the circuit got it.
void DovantaConfig::testSaved()
{
    if (state.testCircuitId == 0)
        return;
    if (state.dvMode == DovantaPageState::ColorMode) {
        emit sendToServer(DovantaRequest::rgbColor(state.testCircuitId, color->values()));
        return;
    }
    if (state.dvMode == DovantaPageState::LedMode)
        emit sendToServer(DovantaRequest::dimmerValue(state.testCircuitId, 0));
    else
        emit sendToServer(DovantaRequest::rgbColor(state.testCircuitId, {0, 0, 0}));
    testTimer->start();
}

void DovantaConfig::startProgramTimeout()
{
    if (state.currentProgId == 0 || state.testCircuitId == 0)
        return;
    if (state.dvMode == DovantaPageState::LedMode)
        emit sendToServer(DovantaRequest::dimmerProgram(state.testCircuitId, state.currentProgId));
    else if (state.dvMode == DovantaPageState::RgbMode)
        emit sendToServer(DovantaRequest::rgbProgram(state.testCircuitId, state.currentProgId));
}

// ---------------------------------------------------------- confirmations

// The controller answers in order: an add of the list ends this page's
// adds of it on their way.
void DovantaConfig::itemAdded(int mode, int id)
{
    records.confirmed(addKind, {mode});
    if (mode != state.dvMode || listedIds().contains(id))
        return;
    appendRow(id);
}

void DovantaConfig::itemDeleted(int mode, int id)
{
    records.confirmed(deleteKind, {mode, id});
    if (mode != state.dvMode)
        return;
    for (int row = ui->dv_listWidget->count() - 1; row >= 0; --row) {
        if (ui->dv_listWidget->item(row)->data(rowRole).toInt() == id)
            delete ui->dv_listWidget->takeItem(row);
    }
    // The item shown went: none is shown in its place. Another item shown
    // stays chosen in the list.
    if (records.removed(saveKind, {mode, id}) == RecordState::FormStep::Gone)
        forgetCurrent();
    setWidgets();
}

void DovantaConfig::orderModified(int mode)
{
    const QVariantList key{mode};
    const RecordState::Answer answer = records.confirmed(orderKind, key, orderFields(heldIds(mode)));
    // The page's last order of the list is answered: its wait is over.
    if (answer.own && !orderWait.waits(key))
        orderWait.ended(key);
    if (mode != state.dvMode)
        return;
    // An order the user made that this answer does not confirm stays, to be
    // saved next.
    if (records.follow(orderKind, key, answer, orderFields(listedIds())) == RecordState::FormStep::Unsaved) {
        setWidgets();
        return;
    }
    {
        const ScrollKept scroll(ui->dv_listWidget);
        loadList();
    }
    selectCurrent();
    setWidgets();
}

// The controller never answered the order: the user is told, wherever the
// list is, and the list shown keeps what it shows, its order offered, so
// that the next save sends it again.
void DovantaConfig::orderGivenUp(const QVariantList &list)
{
    qWarning() << "DovantaConfig the order of list" << list.value(0).toInt() << "was never answered";
    Helper::showInfoPage(ListOrderWait::gaveUpText(), ui, 1);
    if (list != QVariantList{state.dvMode})
        return;
    setWidgets();
}

void DovantaConfig::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

QString DovantaConfig::gaveUpText(int mode)
{
    return mode == DovantaPageState::ColorMode ? tr("Sterownik nie potwierdził zapisu koloru")
                                               : tr("Sterownik nie potwierdził zapisu programu");
}

// The controller never answered the save: the item shown shows what the
// controller holds where the user changed nothing since, else what it shows,
// unsaved, so that the next save sends it again. The user is told wherever
// the list is.
void DovantaConfig::saveGivenUp(const QString &kind, const QVariantList &key, bool told)
{
    if (kind != saveKind)
        return;
    const int mode = key.value(0).toInt();
    const int id = key.value(1).toInt();
    qWarning() << "DovantaConfig the save of item" << id << "of list" << mode << "was never answered";
    const bool shown = mode == state.dvMode && id == currentId() && itemHeld(mode, id);
    const QVariantMap held = heldFields(mode, id);
    const RecordState::Followed followed =
        records.givenUp(saveKind, key, shown ? itemValues() : QVariantMap(), held);
    if (shown && followed.step != RecordState::FormStep::Stay)
        showChanged(followed.values);
    if (mode == state.dvMode) {
        for (int row = 0; row < ui->dv_listWidget->count(); ++row) {
            QListWidgetItem *item = ui->dv_listWidget->item(row);
            if (item->data(rowRole).toInt() == id)
                item->setText(itemName(mode, id));
        }
    }
    if (told)
        Helper::showInfoPage(gaveUpText(mode), ui, 1);
}

void DovantaConfig::itemSaved(int mode, int id)
{
    const QVariantList key{mode, id};
    const RecordState::Answer answer = records.confirmed(saveKind, key, heldFields(mode, id));
    if (mode != state.dvMode)
        return;
    // The shown item shows what was saved, by this panel or another, except
    // that the fields the user changed since it was shown or saved stay.
    if (currentId() == id) {
        const RecordState::Followed followed = records.follow(saveKind, key, answer, itemValues());
        switch (followed.step) {
        case RecordState::FormStep::Unsaved:
            showChanged(followed.values);
            break;
        case RecordState::FormStep::Stay:
            break;
        default:
            showCurrent();
            break;
        }
    }
    for (int row = 0; row < ui->dv_listWidget->count(); ++row) {
        QListWidgetItem *item = ui->dv_listWidget->item(row);
        if (item->data(rowRole).toInt() == id) {
            item->setText(itemName(mode, id));
            break;
        }
    }
}
