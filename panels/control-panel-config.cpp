#include "panels/control-panel-config.h"

#include "core/actor-types.h"
#include "core/helper.h"
#include "core/request.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/plan-page-view.h"
#include "floorplan/vgraphics-scene.h"
#include "panels/command-page-plan.h"
#include "panels/control-panel-mgr.h"
#include "panels/name-follow.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page1.h"
#include "widgets/row-height-delegate.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/page-reveal.h"

#include <QDebug>

#include <algorithm>

namespace {
// A unit's order, its list's save.
const QString orderKind = QStringLiteral("saveFunctionOrder");
const int planViewId = 5;
const QSize rowSize(100, 40);
const QString modFunctionKind = QStringLiteral("modFunction");
const QString restoreFunctionKind = QStringLiteral("restoreFunction");
const QString vrmKind = QStringLiteral("vrm");
// An add is known by the texts it sends.
const QString addFunctionKind = QStringLiteral("addFunction");
} // namespace

ControlPanelConfig::ControlPanelConfig(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *mgr,
                                       ConfigItemView *configItemView)
    : QObject(parent)
    , ui(ui)
    , mgr(mgr)
    , configItemView(configItemView)
    , orderWait(records, orderKind)
    , answerWait(records)
{
    functionForm.addLine(QStringLiteral("name"), ui->vrm_nameEdit);
    functionForm.addLine(QStringLiteral("description"), ui->vrm_descEdit);
    connect(&orderWait, &ListOrderWait::gaveUp, this, &ControlPanelConfig::orderGivenUp);
    connect(&answerWait, &RecordAnswerWait::gaveUp, this, &ControlPanelConfig::givenUp);
    connect(ui->vrm_nameEdit, &QLineEdit::textEdited, this, &ControlPanelConfig::nameOrDescChanged);
    connect(ui->vrm_descEdit, &QLineEdit::textEdited, this, &ControlPanelConfig::nameOrDescChanged);
    connect(ui->vrm_addFunction, &QPushButton::clicked, this, &ControlPanelConfig::addFunctionClicked);
    connect(ui->vrm_deleteFunction, &QPushButton::clicked, this, &ControlPanelConfig::deleteFunctionClicked);
    connect(ui->vrm_restoreFunction, &QPushButton::clicked, this, &ControlPanelConfig::restoreFunctionClicked);
    connect(ui->vrm_saveFunction, &QPushButton::clicked, this, &ControlPanelConfig::saveFunctionClicked);
    connect(ui->vrm_functOrderUp, &QPushButton::clicked, this, &ControlPanelConfig::functOrderUpClicked);
    connect(ui->vrm_functOrderDown, &QPushButton::clicked, this, &ControlPanelConfig::functOrderDownClicked);
    connect(ui->vrm_functOrderSave, &QPushButton::clicked, this, &ControlPanelConfig::functOrderSaveClicked);
    // A drag inside the unit's list is sent at once.
    connect(ui->vrm_vrmFunctionList->model(), &QAbstractItemModel::rowsMoved, this,
            &ControlPanelConfig::functOrderSaveClicked);
    connect(ui->vrm_vrmCombo, qOverload<int>(&QComboBox::activated), this, &ControlPanelConfig::vrmIndexChanged);
    connect(ui->vrm_functionList, &QListWidget::itemClicked, this, &ControlPanelConfig::functionItemClicked);
    connect(ui->vrm_vrmFunctionList, &QListWidget::itemClicked, this, &ControlPanelConfig::functionItemClickedFromVrm);
    connect(ui->vrm_addToVrm, &QPushButton::clicked, this, &ControlPanelConfig::addToVrmClicked);
    connect(ui->vrm_delFromVrm, &QPushButton::clicked, this, &ControlPanelConfig::delFromVrmClicked);
    connect(ui->vrm_vrmFunctionList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &ControlPanelConfig::vrmFunctionSelectChanged);
    connect(ui->vrm_graphView, qOverload<int, int, int>(&MGraphicsView::viewSet), this,
            &ControlPanelConfig::graphViewResized);
    connect(ui->vrm_graphView, qOverload<int, int, int>(&MGraphicsView::viewResized), this,
            &ControlPanelConfig::graphViewResized);

    ui->vrm_graphView->setId(planViewId);
    if (configItemView) {
        ui->vrm_graphView->setScene(configItemView->scene);
        plan = new PlanPageView(ui->vrm_graphView, configItemView);
    }
    ui->vrm_graphView->setBackgroundBrush(Qt::black);
    ui->vrm_vrmFunctionList->setDragEnabled(true);
    ui->vrm_vrmFunctionList->setDragDropMode(QAbstractItemView::InternalMove);
    for (QListWidget *list : {ui->vrm_functionList, ui->vrm_vrmFunctionList}) {
        KineticScroll::enable(list);
        list->setWordWrap(true);
        list->setTextElideMode(Qt::ElideMiddle);
    }
    ui->vrm_vrmCombo->setItemDelegate(new RowHeightDelegate(ui->vrm_vrmCombo));
    Helper::setStyleProperty(ui->vrm_listPageButton, QStringLiteral("selected"), true);
    setStyles();
    setWidgets();
}

void ControlPanelConfig::setRuleUsage(RuleUsage cron, RuleUsage logic)
{
    cronUsage = std::move(cron);
    logicUsage = std::move(logic);
}

void ControlPanelConfig::setStyles()
{
    Helper::setStyleProperty(ui->vrm_graphView, QStringLiteral("graphView1Style"), true);
    Helper::setStyleProperty(ui->vrm_functionList, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->vrm_vrmFunctionList, QStringLiteral("listView1Style"), true);
}

void ControlPanelConfig::setWidgets()
{
    orderModified = vrm_id != 0 && orderWait.offered({vrm_id}, CommandPagePlan::ids(ui->vrm_vrmFunctionList),
                                                     heldSlotIds(vrm_id));
    const bool function = funct_id != 0;
    ui->vrm_saveFunction->setEnabled(function && nameModified);
    ui->vrm_deleteFunction->setEnabled(function && userFunction != 0);
    ui->vrm_restoreFunction->setEnabled(function && userFunction == 0);
    ui->vrm_addToVrm->setEnabled(function && vrm_id != 0);
    const bool unit = vrm_id != 0;
    ui->vrm_vrmFunctionList->setEnabled(unit);
    ui->vrm_functOrderUp->setEnabled(unit && selectedSlot != 0);
    ui->vrm_functOrderDown->setEnabled(unit && selectedSlot != 0);
    ui->vrm_delFromVrm->setEnabled(unit && selectedSlot != 0);
    ui->vrm_functOrderSave->setEnabled(unit && orderModified);
    // The red look tells of an edit that a tap would save: none without one.
    Helper::setStyleProperty(ui->vrm_saveFunction, QStringLiteral("active"), function && nameModified);
    Helper::setStyleProperty(ui->vrm_functOrderSave, QStringLiteral("active"), unit && orderModified);
}

// ------------------------------------------------------------------ filling

void ControlPanelConfig::loadVrmList()
{
    QComboBox *combo = ui->vrm_vrmCombo;
    combo->clear();
    combo->addItem(tr("Wybierz Room Manager'a"), 0);
    for (const ControlPanelVrmData &vrm : qAsConst(mgr->vrmMap))
        combo->addItem(vrm.name, vrm.vrm_id);
    // The chosen unit stays chosen while the installation still has it.
    const int idx = combo->findData(vrm_id);
    combo->setCurrentIndex(qMax(idx, 0));
    // The unit's rows show what the controller sent, but for an order the
    // user made on the unit shown, which stays over the slots it now holds.
    const QList<int> kept = orderModified && idx > 0 ? CommandPagePlan::ids(ui->vrm_vrmFunctionList) : QList<int>();
    if (idx <= 0) {
        vrm_id = 0;
        selectedSlot = 0;
    }
    // The unit's rows are listed anew with the chosen slot (showVrmSlots): a
    // list emptied first would have dropped that choice.
    CommandPagePlan::refill(ui->vrm_vrmFunctionList, [this, &kept] {
        if (vrm_id != 0)
            loadVrmFunctions(vrm_id, kept);
        else
            ui->vrm_vrmFunctionList->clear();
    });
    setWidgets();
}

void ControlPanelConfig::loadFunctionList()
{
    QListWidget *list = ui->vrm_functionList;
    CommandPagePlan::refill(list, [this, list] {
        list->clear();
        for (const ControlPanelFunctionData &f : qAsConst(mgr->functionMap))
            list->addItem(CommandPagePlan::newRow(f.name, f.funct_id, rowSize));
        if (funct_id != 0)
            Helper::selectListItem(list, funct_id);
    });
    // A chosen function the controller no longer has goes as its delete does.
    if (funct_id != 0 && !mgr->functionMap.contains(funct_id)) {
        ui->vrm_stackedWidget->setCurrentIndex(0);
        dropChoice();
    }
}

void ControlPanelConfig::loadVrmFunctions(int id, const QList<int> &kept)
{
    const QList<int> waiting = orderWait.ids({id});
    const QVariant cut = orderWait.cutOff({id});
    QList<int> order = waiting.isEmpty() ? kept : waiting;
    if (order.isEmpty()) {
        for (const QVariant &slot : cut.toList())
            order << slot.toInt();
    }
    showVrmSlots(unitSlots(id, order));
}

QList<int> ControlPanelConfig::heldSlotIds(int id) const
{
    QList<int> ids;
    for (const ControlPanelFunctionData *slot : unitSlots(id, {}))
        ids << slot->funct_id;
    return ids;
}

QList<const ControlPanelFunctionData *> ControlPanelConfig::unitSlots(int id, const QList<int> &order) const
{
    QList<const ControlPanelFunctionData *> fresh;
    const auto unit = mgr->vrmMap.constFind(id);
    if (unit != mgr->vrmMap.cend()) {
        for (const ControlPanelFunctionData &slot : unit->functions)
            fresh << &slot;
    }
    QList<const ControlPanelFunctionData *> rows;
    for (int funct : order) {
        const auto same = std::find_if(fresh.begin(), fresh.end(),
                                       [funct](const ControlPanelFunctionData *f) { return f->funct_id == funct; });
        if (same != fresh.end()) {
            rows << *same;
            fresh.erase(same);
        }
    }
    return rows + fresh;
}

// The unit's rows, the selected slot's first row selected again: the arrows
// move it on.
void ControlPanelConfig::showVrmSlots(const QList<const ControlPanelFunctionData *> &unitSlots)
{
    QListWidget *list = ui->vrm_vrmFunctionList;
    const int slot = selectedSlot;
    list->clear();
    selectedSlot = 0;
    QListWidgetItem *selected = nullptr;
    for (const ControlPanelFunctionData *f : unitSlots) {
        QListWidgetItem *item = CommandPagePlan::newRow(f->name, f->funct_id, rowSize);
        list->addItem(item);
        if (slot != 0 && f->funct_id == slot && !selected)
            selected = item;
    }
    if (selected) {
        list->setCurrentItem(selected);
        selectedSlot = slot;
    }
}

void ControlPanelConfig::clear()
{
    funct_id = vrm_id = selectedSlot = userFunction = 0;
    nameModified = false;
    orderWait.clear();
    records.clear();
    records.closed(modFunctionKind);
    ui->vrm_functionList->clear();
    ui->vrm_vrmFunctionList->clear();
    ui->vrm_vrmCombo->clear();
    functionForm.fill(textFields(QString(), QString()));
    setWidgets();
}

void ControlPanelConfig::closeForm()
{
    ui->vrm_stackedWidget->setCurrentIndex(0);
    ui->vrm_vrmCombo->setCurrentIndex(0);
    orderWait.dropUnanswered();
    vrmIndexChanged(0);
    dropChoice();
}

// ---------------------------------------------------------------- selection

// A function whose save from this page is on its way shows what was sent,
// unsaved until the controller confirms it.
void ControlPanelConfig::selectFunction(int id, int slot)
{
    funct_id = id;
    selectedSlot = slot;
    userFunction = mgr->isUserFunction(id);
    const QVariantMap held = heldFields(id);
    const QVariantMap texts = records.openFrom(modFunctionKind, {id}, held).toMap();
    nameModified = RecordState::unsaved(texts, held);
    functionForm.fill(texts);
    records.showing(modFunctionKind, {id}, texts);
    markFunctionSelected();
    setWidgets();
    emit functSelectedSig(id);
    adjustView();
}

void ControlPanelConfig::functionItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    ui->vrm_vrmFunctionList->clearSelection();
    selectFunction(item->data(Qt::UserRole).toInt(), 0);
}

void ControlPanelConfig::functionItemClickedFromVrm(QListWidgetItem *item)
{
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    Helper::selectListItem(ui->vrm_functionList, id);
    selectFunction(id, id);
}

void ControlPanelConfig::vrmFunctionSelectChanged()
{
    const QList<QListWidgetItem *> selected = ui->vrm_vrmFunctionList->selectedItems();
    selectedSlot = selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
    setWidgets();
}

// An unsaved order belongs to the unit left: no other unit is offered it.
void ControlPanelConfig::vrmIndexChanged(int idx)
{
    selectedSlot = 0;
    vrm_id = ui->vrm_vrmCombo->itemData(idx).toInt();
    ui->vrm_vrmFunctionList->clear();
    if (plan)
        plan->clearPanels();
    if (vrm_id != 0) {
        loadVrmFunctions(vrm_id);
        if (plan)
            plan->mark(ActorPanelIcon, vrm_id);
        adjustView();
    }
    setWidgets();
}

// The plan follows the choice: none chosen, none marked.
void ControlPanelConfig::markFunctionSelected()
{
    if (!plan)
        return;
    plan->clearExceptPanels();
    if (funct_id != 0)
        plan->mark(ActorPanelFunction, funct_id);
}

void ControlPanelConfig::adjustView()
{
    if (plan)
        plan->fit();
}

void ControlPanelConfig::graphViewResized(int mg_id, int, int)
{
    if (mg_id == planViewId && configItemView && configItemView->getCurrFloorId() != 0)
        adjustView();
}

// ------------------------------------------------------------------ editing

void ControlPanelConfig::nameOrDescChanged()
{
    nameModified = true;
    setWidgets();
}

void ControlPanelConfig::moveSlot(int step)
{
    QListWidget *list = ui->vrm_vrmFunctionList;
    const int row = list->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= list->count())
        return;
    // The view hears the take and the insert: with the model's signals
    // blocked it would go on drawing the rows as they were.
    QListWidgetItem *item = list->takeItem(row);
    list->insertItem(target, item);
    list->setCurrentItem(item);
    item->setSelected(true);
    setWidgets();
}

void ControlPanelConfig::functOrderUpClicked()
{
    moveSlot(-1);
}

void ControlPanelConfig::functOrderDownClicked()
{
    moveSlot(1);
}

// A second save of the order on its way sends nothing, and another order
// waits for its answer. No order goes out while an add or removal of the
// unit's functions waits: it would not name what the unit is about to hold.
// A held order stays unsaved, offered.
void ControlPanelConfig::functOrderSaveClicked()
{
    if (vrm_id == 0)
        return;
    const QList<int> ids = CommandPagePlan::ids(ui->vrm_vrmFunctionList);
    const QVariantList unit{vrm_id};
    const ListOrderWait::Held held = orderWait.held(unit, ids, {vrmKind});
    if (held != ListOrderWait::Held::No) {
        if (held != ListOrderWait::Held::Same)
            Helper::showInfoPage(ListOrderWait::heldText(held), ui, 1);
        setWidgets();
        return;
    }
    Request request(QStringLiteral("panel"), QStringLiteral("saveFunctionOrder"));
    QDomElement vrm = request.appendElement(QStringLiteral("vrm"));
    vrm.setAttribute(QStringLiteral("vrm_id"), vrm_id);
    QListWidget *list = ui->vrm_vrmFunctionList;
    for (int row = 0; row < list->count(); ++row) {
        QDomElement f = request.appendElement(vrm, QStringLiteral("f"));
        f.setAttribute(QStringLiteral("funct_id"), list->item(row)->data(Qt::UserRole).toInt());
        f.setAttribute(QStringLiteral("order_id"), row + 1);
    }
    orderWait.sent(unit, ids, listedIds());
    setWidgets();
    emit sendToServer(request.document());
}

// The user is told wherever the user is. The unit shown keeps its rows, its
// order offered; any other unit offers it when it is chosen again
// (loadVrmFunctions).
void ControlPanelConfig::orderGivenUp(const QVariantList &unit, const QList<int> &)
{
    const int id = unit.value(0).toInt();
    qWarning() << "ControlPanelConfig the order of unit" << id << "was never answered";
    if (id == vrm_id)
        setWidgets();
    Helper::showInfoPage(ListOrderWait::gaveUpText(), ui, 1);
}

void ControlPanelConfig::addToVrmClicked()
{
    if (funct_id == 0 || vrm_id == 0)
        return;
    if (mgr->hasVrmFunction(vrm_id, funct_id)) {
        if (QListWidgetItem *row = CommandPagePlan::row(ui->vrm_vrmFunctionList, funct_id)) {
            row->setSelected(true);
            ui->vrm_vrmFunctionList->scrollToItem(row);
        }
        return;
    }
    Request request(QStringLiteral("panel"), QStringLiteral("addToVrm"));
    QDomElement vrm = request.appendElement(QStringLiteral("vrm"));
    vrm.setAttribute(QStringLiteral("vrm_id"), vrm_id);
    vrm.setAttribute(QStringLiteral("funct_id"), funct_id);
    sendUnitRequest(request);
}

void ControlPanelConfig::delFromVrmClicked()
{
    if (vrm_id == 0 || selectedSlot == 0)
        return;
    Request request(QStringLiteral("panel"), QStringLiteral("delFromVrm"));
    QDomElement vrm = request.appendElement(QStringLiteral("vrm"));
    vrm.setAttribute(QStringLiteral("vrm_id"), vrm_id);
    vrm.setAttribute(QStringLiteral("funct_id"), selectedSlot);
    sendUnitRequest(request);
}

// An add or removal is confirmed by the unit's slots.
void ControlPanelConfig::sendUnitRequest(const Request &request)
{
    answerWait.sent(vrmKind, {vrm_id}, QVariantMap());
    emit sendToServer(request.document());
}

QVariantList ControlPanelConfig::listedIds() const
{
    return RecordState::idList(CommandPagePlan::ids(ui->vrm_vrmFunctionList));
}

QVariantMap ControlPanelConfig::heldFields(int id) const
{
    return textFields(mgr->getNameById(id), mgr->getDescById(id));
}

QVariantMap ControlPanelConfig::textFields(const QString &name, const QString &description)
{
    return {{QStringLiteral("name"), name}, {QStringLiteral("description"), description}};
}

QVariantList ControlPanelConfig::shownChoice() const
{
    return {ui->vrm_tab->isVisible(), funct_id, ui->vrm_stackedWidget->currentIndex(), functionForm.values()};
}

// The add is the page's own until its answer: made from what the page
// showed, which the answer then leaves for the new function (functionAdded).
void ControlPanelConfig::addFunctionClicked()
{
    const QString name = tr("Nowa funkcja - nazwa");
    const QString description = tr("Nowa funkcja - opis");
    Request request(QStringLiteral("panel"), QStringLiteral("addFunction"));
    QDomElement f = request.appendElement(QStringLiteral("function"));
    f.setAttribute(QStringLiteral("name"), name);
    f.setAttribute(QStringLiteral("description"), description);
    answerWait.sent(addFunctionKind, {name, description}, QVariantMap(), shownChoice());
    emit sendToServer(request.document());
}

void ControlPanelConfig::dropAdds()
{
    records.endedAll(addFunctionKind);
}

QString ControlPanelConfig::gaveUpText(const QString &kind)
{
    if (kind == modFunctionKind)
        return tr("Sterownik nie potwierdził zmiany funkcji");
    if (kind == addFunctionKind)
        return tr("Sterownik nie potwierdził dodania funkcji");
    return tr("Sterownik nie potwierdził zmiany funkcji panelu");
}

// A function's form that shows the record shows what the controller holds,
// or the user's texts marked unsaved; a unit's rows show its slots as the
// controller holds them already.
void ControlPanelConfig::givenUp(const QString &kind, const QVariantList &key, bool told)
{
    qWarning() << "ControlPanelConfig" << kind << key << "was never answered";
    if (kind == modFunctionKind) {
        const int id = key.value(0).toInt();
        const QVariantMap held = heldFields(id);
        const RecordState::Followed followed = records.givenUp(kind, key, functionForm.values(), held);
        if (NameFollow::take(records, kind, key, followed, [this](const QVariantMap &values) { functionForm.fill(values); }))
            nameModified = RecordState::unsaved(functionForm.values(), held);
    }
    setWidgets();
    if (told)
        Helper::showInfoPage(gaveUpText(kind), ui, 1);
}

void ControlPanelConfig::saveFunctionClicked()
{
    if (funct_id == 0)
        return;
    // A nameless function would be a blank row in every list that offers it.
    if (ui->vrm_nameEdit->text().trimmed().isEmpty()) {
        InfoPage1::showOver(ui->centralWidget, tr("Podaj nazwę funkcji"), tr("Podaj nazwę funkcji panelu"));
        return;
    }
    Request request(QStringLiteral("panel"), QStringLiteral("modFunction"));
    QDomElement f = request.appendElement(QStringLiteral("function"));
    f.setAttribute(QStringLiteral("funct_id"), funct_id);
    const QVariantMap texts = functionForm.values();
    f.setAttribute(QStringLiteral("name"), texts.value(QStringLiteral("name")).toString());
    f.setAttribute(QStringLiteral("description"), texts.value(QStringLiteral("description")).toString());
    answerWait.sent(modFunctionKind, {funct_id}, texts, texts);
    emit sendToServer(request.document());
}

void ControlPanelConfig::sendFunction(const QString &command, int id)
{
    // The function may have gone while the question was open.
    if (!mgr->functionMap.contains(id)) {
        qWarning() << "ControlPanelConfig::sendFunction the function is gone, funct_id:" << id;
        Helper::showInfoPage(tr("Tej funkcji już nie ma"), ui, 1);
        return;
    }
    Request request(QStringLiteral("panel"), command);
    request.appendElement(QStringLiteral("function")).setAttribute(QStringLiteral("funct_id"), id);
    // A delete is answered alike from any panel; a restore keeps a name
    // typed after it was sent.
    if (command == restoreFunctionKind)
        records.sent(command, {id}, QVariantMap(), functionForm.values());
    emit sendToServer(request.document());
}

void ControlPanelConfig::restoreFunctionClicked()
{
    if (funct_id == 0)
        return;
    showQuestion(tr("Przywracanie funkcji"), tr("Wszystkie zmiany wprowadzone w funkcji zostaną nadpisane"),
                 tr("Przywrócić funkcję?"), false);
}

void ControlPanelConfig::deleteFunctionClicked()
{
    if (funct_id == 0)
        return;
    const bool inCron = cronUsage && cronUsage(funct_id);
    const bool inLogic = logicUsage && logicUsage(funct_id);
    const QStringList units = mgr->getVrmListByFunction(funct_id);
    if (inCron || inLogic || !units.isEmpty()) {
        QString message = tr("Nie można usunąć funkcji która jest używana<br>");
        if (inCron)
            message += tr("Funkcja jest używana w module \"Funkcje okresowe\"<br>");
        if (inLogic)
            message += tr("Funkcja jest używana w module \"Funkcje logiczne\"<br>");
        // Unit names come from the controller and reach rich text.
        for (const QString &unit : units)
            message += tr("Funkcja jest używana w panelu \"%1\"<br>").arg(unit.toHtmlEscaped());
        Helper::showInfoPage(message, ui, 1);
        return;
    }
    showQuestion(tr("Usuwanie funkcji"), tr("Funkcji stworzonej przez użytkownika nie można przywrócić"),
                 tr("Usunąć funkcję?"), true);
}

void ControlPanelConfig::showQuestion(const QString &title, const QString &msg1, const QString &msg2, bool deleting)
{
    if (askPage)
        askPage->close();
    askPage = new AskPage1();
    askPage->setTitle(title, title);
    askPage->setContent(msg1, msg2);
    // The question stands for the function it was asked about.
    const int id = funct_id;
    const QString command = deleting ? QStringLiteral("delFunction") : QStringLiteral("restoreFunction");
    connect(askPage.data(), qOverload<>(&AskPage1::okClicked), this, [this, command, id] { sendFunction(command, id); });
    const QWidget *central = ui->centralWidget;
    askPage->move(central->width() / 2 - askPage->width() / 2, central->height() / 2 - askPage->height() / 2);
    askPage->show();
}

// ------------------------------------------------------------ confirmations

// Listed, whoever added it. The page's own add, while the page still shows
// what it showed when the add went (the function chosen, the page, its
// texts) and holds no unsaved edit, comes into view chosen, to be named; any
// other add leaves what the user chose, typed or ordered.
void ControlPanelConfig::functionAdded(int id)
{
    if (!mgr->functionMap.contains(id))
        return;
    const RecordState::Answer answer =
        records.confirmed(addFunctionKind, {mgr->getNameById(id), mgr->getDescById(id)});
    QListWidget *list = ui->vrm_functionList;
    Helper::removeListItem(list, id);
    QListWidgetItem *row = CommandPagePlan::newRow(mgr->getNameById(id), id, rowSize);
    list->addItem(row);
    if (!answer.own || answer.madeFrom != QVariant(shownChoice()) || nameModified || orderModified)
        return;
    ui->vrm_vrmFunctionList->clearSelection();
    list->setCurrentItem(row);
    // Into view on the page too: at 800x480 the list lies below the fields.
    PageReveal::showRow(list, list->model()->index(list->row(row), 0));
    selectFunction(id, 0);
}

// The rows take the saved name; what the chosen function's fields show is
// the record state's call. A restore replaces the record, as any panel's
// change of it does: the texts the user changed stay, unsaved, the others
// show the restored ones. Its own answer counts as changed only what was
// typed after it was sent.
void ControlPanelConfig::refreshNames(int id, const QString &request)
{
    const QVariantMap held = heldFields(id);
    const QString name = held.value(QStringLiteral("name")).toString();
    Helper::setListItemText(ui->vrm_functionList, id, name, false, true);
    Helper::setListItemText(ui->vrm_vrmFunctionList, id, name, false, true);
    const QVariantMap shown = functionForm.values();
    RecordState::Followed followed;
    if (request == restoreFunctionKind) {
        const RecordState::Answer restored = records.confirmed(request, {id});
        records.ended(modFunctionKind, {id});
        if (restored.own && records.isShowing(modFunctionKind, {id}))
            records.showing(modFunctionKind, {id}, restored.madeFrom.toMap());
        followed = records.told(modFunctionKind, {id}, shown, held);
    } else {
        followed = records.follow(modFunctionKind, {id}, records.confirmed(modFunctionKind, {id}, held), shown);
    }
    if (!NameFollow::take(records, modFunctionKind, {id}, followed,
                          [this](const QVariantMap &values) { functionForm.fill(values); }))
        return;
    nameModified = RecordState::unsaved(functionForm.values(), held);
    setWidgets();
}

void ControlPanelConfig::functionModified(int id)
{
    refreshNames(id, modFunctionKind);
}

void ControlPanelConfig::functionRestored(int id)
{
    refreshNames(id, restoreFunctionKind);
}

// Nothing is chosen then, and no row looks chosen either.
void ControlPanelConfig::dropChoice()
{
    funct_id = 0;
    nameModified = false;
    records.closed(modFunctionKind);
    ui->vrm_functionList->setCurrentItem(nullptr);
    functionForm.fill(textFields(QString(), QString()));
    markFunctionSelected();
    setWidgets();
    emit functSelectedSig(0);
}

// The delete of the chosen function, from this page or another panel, goes
// back to the list with nothing chosen: its command pages have nothing to
// show. Any other delete, this page's own once the user chose another
// function, only takes the row.
void ControlPanelConfig::functionDeleted(int id)
{
    Helper::removeListItem(ui->vrm_functionList, id);
    if (records.removed(modFunctionKind, {id}) != RecordState::FormStep::Gone)
        return;
    ui->vrm_stackedWidget->setCurrentIndex(0);
    dropChoice();
}

// The unit's slots answer this page's order when they are in its order, and
// else its add or removal. The rows then show the unit as the controller
// holds it, but for an order the user made since (kept, unsaved: the user's
// order of the slots that remain, then the new ones in the controller's
// order) and this page's order still on its way (shown as sent).
void ControlPanelConfig::vrmUpdated(int id)
{
    const QList<int> held = heldSlotIds(id);
    if (records.confirmed(orderKind, {id}, {{orderKind, RecordState::idList(held)}}).own)
        orderWait.ended({id});
    else
        records.confirmed(vrmKind, {id});
    if (id != vrm_id)
        return;
    QList<int> order = orderWait.ids({id});
    if (orderModified)
        order = CommandPagePlan::ids(ui->vrm_vrmFunctionList);
    CommandPagePlan::refill(ui->vrm_vrmFunctionList, [this, id, &order] { showVrmSlots(unitSlots(id, order)); });
    setWidgets();
}

// The chosen function is chosen again on every command page; its fields
// keep the texts the user changed, unsaved, and show the others as the
// transfer holds them.
void ControlPanelConfig::followTransfer()
{
    if (funct_id == 0 || !mgr->functionMap.contains(funct_id))
        return;
    const QVariantMap held = heldFields(funct_id);
    const RecordState::Followed followed =
        records.transferred(modFunctionKind, {funct_id}, functionForm.values(), &held);
    // Opened anew from what the transfer holds; the texts the user changed
    // go over it, a change against that.
    selectFunction(funct_id, selectedSlot);
    if (followed.step != RecordState::FormStep::Unsaved)
        return;
    functionForm.fill(followed.values);
    nameModified = RecordState::unsaved(functionForm.values(), held);
    setWidgets();
}

AskPage1 *ControlPanelConfig::question() const
{
    return askPage;
}
