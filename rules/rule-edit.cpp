/*
 * Base window for editing one rule: it holds a working copy of the active flag, the e-mail notice
 * and the commands, and turns it into an addTask or modTask request. The commands sit in a map by
 * key, while the rows of the command list carry the keys and give the order. One command at a time
 * is put together in `buffer`; editingKey is its key in the map, or 0 for a new one. setWidgets
 * enables the controls from that state. Saving and cancelling set `closing` and fade the window
 * out, and the end of the fade closes it.
 */
#include "rules/rule-edit.h"

#include "catalogue/actor-mgr.h"
#include "commands/cmd-param-dv-dimmer.h"
#include "commands/cmd-param-dv-rgb.h"
#include "commands/cmd-param-pause.h"
#include "commands/cmd-param-xc.h"
#include "commands/command-text.h"
#include "core/helper.h"
#include "core/next-free-key.h"
#include "core/request.h"
#include "core/singleton.h"
#include "floorplan/config-item-model.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/vgraphics-scene.h"
#include "lighting/dovanta-mgr.h"
#include "rules/rule-lists.h"
#include "widgets/eliding-combo-box.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/popup-fader.h"
#include "widgets/popup-support.h"
#include "widgets/row-height-delegate.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <limits>

namespace {
const int fadeInDuration = 400;
const int fadeOutDuration = 200;
const QSize rowSize(100, 30);

QFrame *panel(QWidget *parent, const char *name)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QString::fromLatin1(name));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

template <class W>
W *named(W *widget, const QString &name)
{
    widget->setObjectName(name);
    return widget;
}
} // namespace

// The vendor decides first: xComfort gets its popup for each actor type. Dovanta and Wago share
// theirs, so Wago with ActorRgb gives DvRgb, while Dovanta with ActorPause gives None. The pause
// popup needs VendorNone.
RuleEdit::ParamPopup RuleEdit::paramPopupFor(int actor_vendor, int actor_type)
{
    if (actor_vendor == VendorXComfort)
        return ParamPopup::Xc;
    if ((actor_vendor == VendorDovanta || actor_vendor == VendorWago) && actor_type == ActorDimmer)
        return ParamPopup::DvDimmer;
    if ((actor_vendor == VendorDovanta || actor_vendor == VendorWago) && actor_type == ActorRgb)
        return ParamPopup::DvRgb;
    if (actor_vendor == VendorNone && actor_type == ActorPause)
        return ParamPopup::Pause;
    return ParamPopup::None;
}

// The order matters: the fields capture the controls, and resetWorkingCopy clears the e-mail line
// and the command list, so both come after the form is built. A derived editor's overrides are not
// reached from here.
RuleEdit::RuleEdit(QWidget *parent, const Services &services, const Kind &kind)
    : QMainWindow(parent)
    , services(services)
    , kind(kind)
    , fader(new PopupFader(this, this))
{
    setObjectName(kind.name + QStringLiteral("Edit"));
    // An accepted close also deletes the editor, so a plain pointer to it must not be used after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowOpacity(0);
    resize(400, 600);

    Form &f = widgets;
    f.centralwidget = named(new QWidget(this), QStringLiteral("centralwidget"));
    setCentralWidget(f.centralwidget);
    // On a low screen the editor scrolls rather than squeezing its controls.
    scroll = new QScrollArea(f.centralwidget);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // With no horizontal scroll bar, content wider than the window would be cut off; place()
    // therefore asks for the width the controls need.
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(f.centralwidget);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    auto *column = new QVBoxLayout(content);
    content->installEventFilter(this);

    QFrame *top = panel(content, "frame_2");
    auto *topColumn = new QVBoxLayout(top);
    auto *buttons = new QHBoxLayout;
    f.activeBox = named(new QCheckBox(tr("Zdarzenie jest aktywne"), top), QStringLiteral("activeBox"));
    f.saveButton = named(new QPushButton(tr("Zapisz zmiany"), top), QStringLiteral("save%1Button").arg(kind.name));
    f.cancelButton = named(new QPushButton(tr("Anuluj zmiany"), top), QStringLiteral("cancel%1Button").arg(kind.name));
    buttons->addWidget(f.activeBox, 1);
    buttons->addWidget(f.saveButton, 1);
    buttons->addWidget(f.cancelButton, 1);
    trigger = new QHBoxLayout;
    auto *emailRow = new QHBoxLayout;
    f.sendEmailCheckbox = named(new QCheckBox(tr("Wyślij email"), top), QStringLiteral("sendEmailCheckbox"));
    f.emailCombo = named(new ElidingComboBox(top), QStringLiteral("emailCombo"));
    // An address keeps its user and its domain's end when shortened.
    f.emailCombo->setElideMode(Qt::ElideMiddle);
    f.emailEdit = named(new QLineEdit(top), QStringLiteral("emailEdit"));
    emailRow->addWidget(f.sendEmailCheckbox, 0);
    emailRow->addWidget(f.emailCombo, 1);
    emailRow->addWidget(f.emailEdit, 1);
    topColumn->addLayout(buttons);
    topColumn->addLayout(trigger);
    topColumn->addLayout(emailRow);
    // The e-mail controls exist whatever the rule kind and are only hidden, so setWidgets and
    // resetWorkingCopy can use them without asking the kind.
    for (QWidget *w : {static_cast<QWidget *>(f.sendEmailCheckbox), static_cast<QWidget *>(f.emailCombo),
                       static_cast<QWidget *>(f.emailEdit)})
        w->setVisible(kind.withEmail);

    QFrame *middle = panel(content, "frame");
    auto *middleRow = new QHBoxLayout(middle);
    f.actorList = named(new QListView(middle), QStringLiteral("actorList"));
    auto *cmdColumn = new QVBoxLayout;
    f.cmdTypeCombo = named(new QComboBox(middle), QStringLiteral("cmdTypeCombo"));
    f.cmdParamButton = named(new QPushButton(tr("Parametry komendy"), middle), QStringLiteral("cmdParamButton"));
    f.cmdDesc = named(new QLabel(middle), QStringLiteral("cmdDesc"));
    f.cmdDesc->setWordWrap(true);
    f.cmdDesc->setTextFormat(Qt::PlainText);
    cmdColumn->addWidget(f.cmdTypeCombo, 1);
    cmdColumn->addWidget(f.cmdParamButton, 1);
    cmdColumn->addWidget(f.cmdDesc, 3);
    auto *editColumn = new QVBoxLayout;
    editColumn->setSpacing(10);
    f.cmdAddButton = named(new QPushButton(tr("Dodaj"), middle), QStringLiteral("cmdAddButton"));
    f.cmdModButton = named(new QPushButton(tr("Modyfikuj"), middle), QStringLiteral("cmdModButton"));
    f.cmdDelButton = named(new QPushButton(tr("Usuń"), middle), QStringLiteral("cmdDelButton"));
    f.cmdCancelButton = named(new QPushButton(tr("Anuluj"), middle), QStringLiteral("cmdCancelButton"));
    for (QPushButton *b : {f.cmdAddButton, f.cmdModButton, f.cmdDelButton, f.cmdCancelButton})
        editColumn->addWidget(b);
    middleRow->addWidget(f.actorList, 2);
    middleRow->addLayout(cmdColumn, 1);
    middleRow->addLayout(editColumn, 1);

    QFrame *bottom = panel(content, "frame_3");
    auto *bottomRow = new QHBoxLayout(bottom);
    f.graphicsView = named(new MGraphicsView(bottom), QStringLiteral("graphicsView"));
    f.graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    f.cmdListWidget = named(new QListWidget(bottom), QStringLiteral("cmdListWidget"));
    // Rows are reordered by dragging. A moved row keeps its key in Qt::UserRole, so it still finds
    // its command.
    f.cmdListWidget->setDragDropMode(QAbstractItemView::InternalMove);
    bottomRow->addWidget(f.graphicsView, 1);
    bottomRow->addWidget(f.cmdListWidget, 1);

    column->addWidget(top, 1);
    column->addWidget(middle, 2);
    column->addWidget(bottom, 2);

    if (services.itemView) {
        f.graphicsView->setScene(services.itemView->scene);
        // While the editor shows the plan, a tap on it must not leave for the main page.
        services.itemView->setDisableFloorClick(true);
    }
    f.graphicsView->setBackgroundBrush(Qt::black);
    f.graphicsView->setId(kind.planViewId);

    f.actorList->setModel(services.itemModel);
    KineticScroll::enable(f.actorList);
    f.actorList->setWordWrap(true);
    f.actorList->setTextElideMode(Qt::ElideMiddle);

    fader->setDurations(fadeInDuration, fadeOutDuration);
    setStyles();
    declareFields();
    resetWorkingCopy();

    connect(f.graphicsView, QOverload<int, int, int>::of(&MGraphicsView::viewSet), this, &RuleEdit::graphViewResized);
    connect(f.graphicsView, QOverload<int, int, int>::of(&MGraphicsView::viewResized), this, &RuleEdit::graphViewResized);
    connect(f.cancelButton, &QPushButton::clicked, this, &RuleEdit::closeClicked);
    connect(f.saveButton, &QPushButton::clicked, this, &RuleEdit::saveClicked);
    connect(f.actorList, &QListView::clicked, this, &RuleEdit::actorItemClicked);
    connect(f.cmdTypeCombo, QOverload<int>::of(&QComboBox::activated), this, &RuleEdit::cmdTypeChanged);
    connect(f.cmdParamButton, &QPushButton::clicked, this, &RuleEdit::cmdParamClicked);
    connect(f.sendEmailCheckbox, &QCheckBox::clicked, this, &RuleEdit::sendEmailClicked);
    connect(f.emailCombo, QOverload<int>::of(&QComboBox::activated), this, &RuleEdit::emailSelected);
    // Each key typed changes what the save sends, not only the end of typing.
    connect(f.emailEdit, &QLineEdit::textEdited, this, &RuleEdit::emailEdited);
    connect(f.activeBox, &QCheckBox::clicked, this, &RuleEdit::activeBoxClicked);
    connect(f.cmdAddButton, &QPushButton::clicked, this, &RuleEdit::cmdAddClicked);
    connect(f.cmdModButton, &QPushButton::clicked, this, &RuleEdit::cmdModClicked);
    connect(f.cmdDelButton, &QPushButton::clicked, this, &RuleEdit::cmdDelClicked);
    connect(f.cmdCancelButton, &QPushButton::clicked, this, &RuleEdit::cmdCancelClicked);
    connect(f.cmdListWidget, &QListWidget::itemClicked, this, &RuleEdit::cmdItemClicked);
    connect(f.cmdListWidget->model(), &QAbstractItemModel::rowsMoved, this, &RuleEdit::cmdOrderChanged);
    connect(fader, &PopupFader::fadedOut, this, &RuleEdit::closeFinished);
    setWidgets();
}

// The active flag, the e-mail notice and the commands; a rule kind adds its
// trigger's fields.
void RuleEdit::declareFields()
{
    fields.add(
        QStringLiteral("active"), [this] { return active; },
        [this](const QVariant &value) {
            active = value.toInt();
            widgets.activeBox->setChecked(active != 0);
        });
    if (kind.withEmail) {
        fields.add(
            QStringLiteral("send_email"), [this] { return send_email; },
            [this](const QVariant &value) {
                send_email = value.toInt();
                widgets.sendEmailCheckbox->setChecked(send_email != 0);
                setEmailControlDisable(send_email);
            });
        fields.addLine(QStringLiteral("email"), widgets.emailEdit);
    }
    // The commands by key: as the list holds them in its order (numbered as
    // the save numbers them), as a load gives them stored.
    fields.add(
        kind.container,
        [this] {
            // Keys here are positions: rows holding keys 4 and 2 come out under 1 and 2, so
            // dragging a row changes this value although no command changed.
            QMap<int, TaskCmdDataStruct> listed;
            for (const TaskCmdDataStruct &cmd : commandList())
                listed.insert(listed.size() + 1, cmd);
            return QVariant::fromValue(listed);
        },
        [this](const QVariant &value) { loadCommands(value.value<QMap<int, TaskCmdDataStruct>>()); });
}

// Goes by the rows, not by the map's key order. A row whose key has no command is skipped, so
// after closeClicked has cleared the map the result is empty although the rows are still there.
QList<TaskCmdDataStruct> RuleEdit::commandList() const
{
    QList<TaskCmdDataStruct> list;
    for (int row = 0; row < widgets.cmdListWidget->count(); ++row) {
        const auto it = commands.constFind(widgets.cmdListWidget->item(row)->data(Qt::UserRole).toInt());
        if (it != commands.constEnd())
            list.append(it.value());
    }
    return list;
}

// ------------------------------------------------------------ placement

void RuleEdit::start(bool show)
{
    // Placed before the fade-in, so the editor appears at its final size. After the fade-out,
    // fadedOut leads to closeFinished, which closes the window.
    if (show) {
        place();
        fader->showFaded();
    }
    else
        fader->hideFaded();
}

void RuleEdit::calcPosition(QWidget *stop_item, int)
{
    placedOn = stop_item;
    place();
}

// Three quarters of the page's width, centred over it, as high as the page;
// wider on a narrow screen when the controls need it. The window manager's
// frame around it stays inside the screen's available area too, within the
// main window.
// Placed again when shown: the entry slot's texts change what the controls
// need, and the frame is known only then.
void RuleEdit::place()
{
    if (!placedOn)
        return;
    const int w = placedOn->width();
    const int h = placedOn->height();
    const QPoint origin = placedOn->mapToGlobal(QPoint(0, 0));
    // The style sheet's sizes count: polish before asking for the minimum.
    ensurePolished();
    scroll->widget()->layout()->activate();
    // Room for the vertical scroll bar, whose styled width the hint does not tell.
    const int needed = scroll->widget()->minimumSizeHint().width() + 2 * scroll->frameWidth()
        + qMax(scroll->verticalScrollBar()->sizeHint().width(), 40);
    // With a page 1000 wide and 600 needed the editor gets 750. With a page 600 wide and 520
    // needed, three quarters would be 450, so it gets 520 and starts 40 right of the page's left
    // edge, before the screen's limits are applied.
    const int width = qMax((3 * w) / 4, needed);
    // Stored before setGeometry, whose move and resize events come back through event(). There the
    // frame is compared with this one, and an equal frame ends the round instead of placing the
    // editor again.
    placedFrame = Popup::frameMargins(this);
    setGeometry(Popup::keepFramedInside(QRect(origin.x() + w / 2 - width / 2, origin.y(), width, h), placedFrame,
                                        Popup::availableArea(this)));
}

// The window manager tells the frame once the editor is shown: placed again
// when it differs from the one it was placed with.
bool RuleEdit::event(QEvent *event)
{
    const bool result = QMainWindow::event(event);
    if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && isVisible()
        && Popup::frameMargins(this) != placedFrame)
        place();
    return result;
}

// Shown controls and changed texts may need more width than the hidden
// editor told: placed again once the content has laid itself out anew.
bool RuleEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == scroll->widget() && event->type() == QEvent::LayoutRequest && isVisible())
        QMetaObject::invokeMethod(this, &RuleEdit::place, Qt::QueuedConnection);
    return QMainWindow::eventFilter(watched, event);
}

// Ignores signals that carry another view's id, and waits while the current floor id is 0.
void RuleEdit::graphViewResized(int mg_id, int, int)
{
    if (mg_id == kind.planViewId && services.itemView && services.itemView->getCurrFloorId() != 0)
        adjustView();
}

void RuleEdit::adjustView()
{
    if (services.itemView)
        services.itemView->setFloorScale(widgets.graphicsView->viewport()->size(), true, nullptr);
}

// The properties come before setStyleSheet, so that selectors on them match when the sheet is
// applied.
void RuleEdit::setStyles()
{
    setProperty("mainPage", true);
    widgets.actorList->setProperty("listView1Style", true);
    widgets.cmdListWidget->setProperty("listView1Style", true);
    widgets.graphicsView->setProperty("graphView1Style", true);
    for (QComboBox *combo : {static_cast<QComboBox *>(widgets.emailCombo), widgets.cmdTypeCombo}) {
        auto *delegate = new RowHeightDelegate(combo);
        delegate->setRowHeight(50);
        combo->setItemDelegate(delegate);
    }
    setStyleSheet(Singleton::getInstance()->styleSheet);
}

// ------------------------------------------------------------ closing

void RuleEdit::closeFinished()
{
    close();
}

// The popup goes first, since it writes through pointers into this editor's buffer. `closing` is
// set before the fade, which blocks a save during it and lets the final close through. The rows
// stay in the list while the map is emptied.
void RuleEdit::closeClicked()
{
    if (paramPopup)
        paramPopup->close();
    closing = true;
    start(false);
    commands.clear();
}

// A close from the window system fades out like "Anuluj".
void RuleEdit::closeEvent(QCloseEvent *event)
{
    // The first close of an open editor is refused below and starts the fade. Once `closing` is
    // set, a further close is accepted at once, whether it comes from closeFinished or from
    // outside.
    if (closing) {
        // Also when closed before the fade-out ends (a login taking the screen).
        if (services.itemView)
            services.itemView->setDisableFloorClick(false);
        event->accept();
        // Sent while the editor still exists: deletion on close is deferred to the event loop.
        emit closed();
        return;
    }
    event->ignore();
    closeClicked();
}

// `closing` makes a second press during the fade-out do nothing, so one editor sends one request
// at most. A failed check leaves the editor open with its values.
void RuleEdit::saveClicked()
{
    if (closing || !checkInputValues())
        return;
    emit sendToServer(saveRequest());
    closing = true;
    start(false);
}

QDomDocument RuleEdit::saveRequest()
{
    Request request(kind.module, addMode ? QStringLiteral("addTask") : QStringLiteral("modTask"));
    QDomElement rule = writeRule(request);
    QDomElement container = request.appendElement(rule, kind.container);
    QDomDocument doc = request.document();
    TaskCmdDataStruct::writeList(doc, container, commandList());
    return doc;
}

// ------------------------------------------------------------ e-mail notice

void RuleEdit::sendEmailClicked(bool checked)
{
    send_email = checked ? 1 : 0;
    // Switching the notice on offers the address shown in the combo, but only into an empty line,
    // so a typed address is not overwritten.
    if (checked && !widgets.emailCombo->currentText().isEmpty() && widgets.emailEdit->text().isEmpty())
        widgets.emailEdit->setText(widgets.emailCombo->currentText());
    setWidgets();
    emit edited();
}

void RuleEdit::emailSelected(int idx)
{
    // setText does not emit textEdited, so emailEdited is not called and the change has to be
    // reported here.
    widgets.emailEdit->setText(widgets.emailCombo->itemText(idx));
    emit edited();
}

void RuleEdit::emailEdited()
{
    emit edited();
}

// A non-zero value enables the two controls and 0 disables them.
void RuleEdit::setEmailControlDisable(int send_email)
{
    widgets.emailCombo->setEnabled(send_email != 0);
    widgets.emailEdit->setEnabled(send_email != 0);
}

// Rebuilds the combo and selects the rule's address if the list has it. If not, the line edit
// keeps the address, and that line is what the email field reads.
void RuleEdit::loadEmailList()
{
    widgets.emailCombo->clear();
    for (const QString &address : qAsConst(Singleton::getInstance()->emailList))
        widgets.emailCombo->addItem(address);
    const QString email = widgets.emailEdit->text();
    if (send_email != 0 && !email.isEmpty()) {
        const int idx = widgets.emailCombo->findText(email, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (idx >= 0)
            widgets.emailCombo->setCurrentIndex(idx);
    }
}

// ------------------------------------------------------------ command editor

void RuleEdit::actorItemClicked(const QModelIndex &idx)
{
    // The old target is kept to see what changed. Tapping the target already chosen returns before
    // its command and values are touched.
    const int oldType = buffer.actor_type;
    const int oldVendor = buffer.actor_vendor;
    const int oldId = buffer.actor_id;
    buffer.actor_type = idx.data(ActorListModel::ActorTypeRole).toInt();
    buffer.actor_id = idx.data(ActorListModel::ActorIdRole).toInt();
    buffer.actor_vendor = idx.data(ActorListModel::VendorRole).toInt();
    if (buffer.actor_type == oldType && buffer.actor_id == oldId)
        return;
    if (services.itemView)
        services.itemView->resetItemsOnGraph();
    // Between targets of one type the command stays. For another type the list is refilled first
    // and the buffer then takes the entry selected there: the old command if still offered,
    // otherwise the first. An empty list gives 0, which keeps Dodaj disabled.
    if (buffer.actor_type != oldType) {
        markCmdType();
        buffer.cmd_type = widgets.cmdTypeCombo->currentData().toInt();
    }
    if (buffer.actor_vendor != oldVendor && services.actorMgr)
        services.actorMgr->setDefaultCmdValues(&buffer.v1, &buffer.v2, &buffer.v3, VendorTypes(buffer.actor_vendor));
    // With a row in edit the change waits in the buffer until Modyfikuj stores it; the flag sets
    // that button's active style.
    if (editingKey != 0)
        cmdModified = true;
    setWidgets();
    if (buffer.actor_id != 0 && services.itemView) {
        services.itemView->markItemOnGraph(buffer.actor_type, buffer.actor_id);
        adjustView();
    }
}

void RuleEdit::fillCmdCombo()
{
    if (services.actorMgr)
        services.actorMgr->fillInCmdCombo(widgets.cmdTypeCombo, PanelActorTypes(buffer.actor_type), 1,
                                          VendorTypes(buffer.actor_vendor));
}

// Selects the buffer's command in a freshly filled list, or the first entry if it is not offered.
// The buffer itself is not changed here; actorItemClicked reads the selection back on its own.
void RuleEdit::markCmdType()
{
    const QSignalBlocker block(widgets.cmdTypeCombo);
    fillCmdCombo();
    const int idx = widgets.cmdTypeCombo->findData(buffer.cmd_type);
    widgets.cmdTypeCombo->setCurrentIndex(idx >= 0 ? idx : 0);
}

void RuleEdit::cmdTypeChanged(int idx)
{
    buffer.cmd_type = widgets.cmdTypeCombo->itemData(idx).toInt();
    if (editingKey != 0)
        cmdModified = true;
    setWidgets();
}

// The popup edits the command being put together in place; OK writes its
// values into the buffer, Anuluj leaves them. Every popup is centred on the
// editor, which is a window of its own.
void RuleEdit::cmdParamClicked()
{
    // Each popup gets pointers to just the buffer values it edits: the dimmer's are v1, time and
    // program, while RGB adds v2, v3 and the colour. cmdParamClosed learns afterwards whether
    // something changed.
    const PanelCmdTypes type = PanelCmdTypes(buffer.cmd_type);
    CmdParamPopup *popup = nullptr;
    switch (paramPopupFor(buffer.actor_vendor, buffer.actor_type)) {
    case ParamPopup::Xc: {
        auto *xc = new CmdParamXc(this, widgets.centralwidget, true);
        xc->setContent(&buffer.v1, type);
        xc->calcPosition(widgets.centralwidget, x());
        popup = xc;
        break;
    }
    case ParamPopup::DvDimmer: {
        auto *dimmer = new CmdParamDvDimmer(this, widgets.centralwidget, services.dovantaMgr, true);
        dimmer->setContent(&buffer.v1, &buffer.cmd_time, &buffer.cmd_program, type);
        dimmer->calcPosition(widgets.centralwidget, x());
        popup = dimmer;
        break;
    }
    case ParamPopup::DvRgb: {
        auto *rgb = new CmdParamDvRgb(this, widgets.centralwidget, services.dovantaMgr, true);
        rgb->setContent(&buffer.v1, &buffer.v2, &buffer.v3, &buffer.cmd_time, &buffer.cmd_program, &buffer.cmd_color, type);
        rgb->calcPosition(widgets.centralwidget, x());
        popup = rgb;
        break;
    }
    case ParamPopup::Pause: {
        auto *pause = new CmdParamPause(this, widgets.centralwidget, true);
        pause->setContent(&buffer.cmd_pause, type);
        pause->calcPosition(widgets.centralwidget, x());
        popup = pause;
        break;
    }
    case ParamPopup::None:
        qWarning().nospace() << kind.name << "Edit::cmdParamClicked unknown vendor:" << buffer.actor_vendor;
        return;
    }
    paramPopup = popup;
    connect(popup, &CmdParamPopup::paramClosed, this, &RuleEdit::cmdParamClosed);
    popup->start(true);
}

// Used in two ways: the popup reports its end here, and setWidgets calls it with false just to
// refresh the description. The early return matters: a changed command calls setWidgets, which
// comes back here with false, and without the return the two would go on calling each other.
void RuleEdit::cmdParamClosed(bool modified)
{
    if (services.actorMgr)
        widgets.cmdDesc->setText(services.actorMgr->getCmdParamString(
            PanelCmdTypes(buffer.cmd_type), VendorTypes(buffer.actor_vendor), buffer.v1, buffer.v2, buffer.v3,
            buffer.cmd_pause, buffer.cmd_time, buffer.cmd_program, buffer.cmd_color));
    if (!modified)
        return;
    if (editingKey != 0)
        cmdModified = true;
    setWidgets();
}

// The command must be in the map already, as the text is taken from there. The key in Qt::UserRole
// is the only link between row and command.
void RuleEdit::appendRow(int key)
{
    auto *item = new QListWidgetItem(CommandText::of(services.actorMgr, commands.value(key)), widgets.cmdListWidget);
    item->setData(Qt::UserRole, key);
    item->setSizeHint(rowSize);
}

QListWidgetItem *RuleEdit::rowOf(int key) const
{
    for (int row = 0; row < widgets.cmdListWidget->count(); ++row) {
        if (widgets.cmdListWidget->item(row)->data(Qt::UserRole).toInt() == key)
            return widgets.cmdListWidget->item(row);
    }
    return nullptr;
}

void RuleEdit::cmdAddClicked()
{
    if (!checkCmdInputValues())
        return;
    // A copy is stored and the buffer stays as it is, so another similar command can be added at
    // once.
    TaskCmdDataStruct cmd = buffer;
    cmd.cmd_id = nextKey;
    commands.insert(nextKey, cmd);
    appendRow(nextKey);
    // Counting on keeps deleted keys unused; only at the top of the int range
    // (a hostile rule) the lowest free key is taken instead.
    const bool aboveFree = nextKey < std::numeric_limits<int>::max() && !commands.contains(nextKey + 1);
    // With commands 1 to 3 and nextKey 4, deleting 3 and adding another stores it under 4 and
    // moves nextKey to 5; key 3 is not reused.
    nextKey = aboveFree ? nextKey + 1 : nextFreeKey(commands);
    emit edited();
}

void RuleEdit::cmdModClicked()
{
    if (!checkCmdInputValues())
        return;
    const auto it = commands.find(editingKey);
    if (it == commands.end())
        return;
    // The assignment below replaces the whole record, including cmd_id, so the record's own number
    // is put back after it.
    const int key = it->cmd_id;
    *it = buffer;
    it->cmd_id = key;
    cmdModified = false;
    if (QListWidgetItem *row = rowOf(editingKey))
        row->setText(CommandText::of(services.actorMgr, *it));
    setWidgets();
    emit edited();
}

void RuleEdit::cmdDelClicked()
{
    if (!commands.remove(editingKey))
        return;
    // Deleting a QListWidgetItem takes it out of its list. A row still selected afterwards is
    // loaded into the buffer; with none selected the buffer is reset.
    delete rowOf(editingKey);
    const QList<QListWidgetItem *> selected = widgets.cmdListWidget->selectedItems();
    fillInCmdData(selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt());
    markCmdSelected();
    markCmdType();
    setWidgets();
    emit edited();
}

void RuleEdit::cmdCancelClicked()
{
    // The buffer is emptied before markAllActors, which with a target in it would mark just that
    // target. No edited() is sent, as the stored commands do not change.
    widgets.cmdListWidget->clearSelection();
    fillInCmdData(0);
    markCmdSelected();
    markCmdType();
    markAllActors();
    setWidgets();
}

void RuleEdit::cmdItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    fillInCmdData(item->data(Qt::UserRole).toInt());
    markCmdSelected();
    setWidgets();
}

// Keys and records stay: only the rows' order, which the save numbers.
void RuleEdit::cmdOrderChanged()
{
    emit edited();
}

void RuleEdit::activeBoxClicked(bool checked)
{
    active = checked ? 1 : 0;
    setWidgets();
    emit edited();
}

// Anuluj is not in this list, so this call does not stop the user from dropping a command being
// built.
void RuleEdit::setDisableCmdControl(bool disable)
{
    for (QWidget *w : {static_cast<QWidget *>(widgets.cmdAddButton), static_cast<QWidget *>(widgets.cmdModButton),
                       static_cast<QWidget *>(widgets.cmdDelButton), static_cast<QWidget *>(widgets.cmdParamButton),
                       static_cast<QWidget *>(widgets.cmdTypeCombo)})
        w->setDisabled(disable);
}

// Called after changes of the buffer or the flags, also by a derived editor before it sets its own
// controls. Dodaj needs a command and no row in edit, Modyfikuj and Usuń need a row in edit, so
// Dodaj is never enabled together with them. Without a target all three are disabled.
void RuleEdit::setWidgets()
{
    widgets.activeBox->setChecked(active != 0);
    widgets.sendEmailCheckbox->setChecked(send_email != 0);
    setEmailControlDisable(send_email);
    Helper::setStyleProperty(widgets.cmdModButton, QStringLiteral("active"), cmdModified);
    if (buffer.actor_id == 0) {
        setDisableCmdControl(true);
        widgets.cmdDesc->clear();
        return;
    }
    widgets.cmdTypeCombo->setEnabled(true);
    widgets.cmdAddButton->setEnabled(buffer.cmd_type != 0 && editingKey == 0);
    widgets.cmdModButton->setEnabled(editingKey != 0);
    widgets.cmdDelButton->setEnabled(editingKey != 0);
    const bool params = services.actorMgr
        && services.actorMgr->hasCmdParams(PanelCmdTypes(buffer.cmd_type), VendorTypes(buffer.actor_vendor));
    widgets.cmdParamButton->setEnabled(params);
    if (params)
        cmdParamClosed(false);
    else
        widgets.cmdDesc->clear();
}

void RuleEdit::resetBuffer()
{
    buffer = TaskCmdDataStruct();
    buffer.v1 = buffer.v2 = buffer.v3 = 255;
    cmdModified = false;
    editingKey = 0;
}

// The buffer is a copy, so changes reach the stored command only through cmdModClicked. An unknown
// key leaves buffer and editingKey as they were.
void RuleEdit::fillInCmdData(int key)
{
    if (key == 0) {
        resetBuffer();
        return;
    }
    const auto it = commands.constFind(key);
    if (it == commands.constEnd())
        return;
    buffer = it.value();
    cmdModified = false;
    editingKey = key;
}

// Brings the plan, the target list and the command combo in line with the buffer. Old marks are
// cleared first, so with no target none is set on the plan.
void RuleEdit::markCmdSelected()
{
    if (services.itemView) {
        services.itemView->resetItemsOnGraph();
        if (buffer.actor_id != 0)
            services.itemView->markItemOnGraph(buffer.actor_type, buffer.actor_id);
    }
    adjustView();
    markOnDevList();
    markCmdType();
}

void RuleEdit::markOnDevList()
{
    widgets.actorList->clearSelection();
    // The target list of the rule kind: every target, or the kind's own.
    const auto *targets = qobject_cast<const ActorListModel *>(widgets.actorList->model());
    if (buffer.actor_type == 0 || !targets)
        return;
    const QModelIndex idx = targets->index(targets->findRow(buffer.actor_type, buffer.actor_id));
    if (!idx.isValid())
        return;
    // Selecting in code does not emit clicked(), so actorItemClicked does not run and the buffer
    // stays as it is.
    widgets.actorList->selectionModel()->select(idx, QItemSelectionModel::Select);
    widgets.actorList->scrollTo(idx, QAbstractItemView::EnsureVisible);
}

void RuleEdit::markAllActors()
{
    if (!services.itemView)
        return;
    // While a command is being built the plan shows its target.
    if (buffer.actor_id != 0) {
        markCmdSelected();
        return;
    }
    // With no target in the buffer the plan shows the whole rule: the watched devices and the
    // targets of all its commands.
    services.itemView->resetItemsOnGraph();
    for (int id : qAsConst(watched))
        services.itemView->markItemOnGraph(watchedType, id);
    for (const TaskCmdDataStruct &cmd : qAsConst(commands))
        services.itemView->markItemOnGraph(cmd.actor_type, cmd.actor_id);
}

void RuleEdit::offerSave(bool offered)
{
    Helper::setStyleProperty(widgets.saveButton, QStringLiteral("active"), offered);
}

QString RuleEdit::addNotConfirmed() const
{
    return tr("Sterownik nie potwierdził dodania zadania");
}

// Unlike resetBuffer this keeps the buffer's values, which then count as a new command.
void RuleEdit::endCommandEdit()
{
    editingKey = 0;
    cmdModified = false;
}

void RuleEdit::showError(const QString &message)
{
    Helper::showInfoPage(message, widgets.centralwidget, 1, x());
}

bool RuleEdit::checkCmdInputValues()
{
    // A section header of the target list is no target: nothing is sent for id 0.
    if (buffer.actor_id == 0)
        return false;
    if (buffer.cmd_type == 0) {
        showError(tr("Wybierz komendę dla tego urządzenia z rozwijalnego menu"));
        return false;
    }
    // Further tests apply to Dovanta only, where a program or colour of 0 means that none was
    // picked.
    if (buffer.actor_vendor != VendorDovanta)
        return true;
    if ((buffer.cmd_type == CmdDimProgram || buffer.cmd_type == CmdRgbProgram) && buffer.cmd_program == 0) {
        showError(tr("Wybierz program dla komendy \"Włącz program\""));
        return false;
    }
    if (buffer.cmd_type == CmdRgbColor && buffer.cmd_color == 0) {
        showError(tr("Wybierz kolor dla komendy \"Włącz kolor\""));
        return false;
    }
    return true;
}

bool RuleEdit::checkInputValues()
{
    // With the notice on, a matching address is enough and the command list may be empty;
    // otherwise at least one command is required. The pattern lists capitals only, so the case
    // option is what lets small letters through.
    if (kind.withEmail && send_email != 0) {
        static const QRegularExpression address(QStringLiteral("^\\b[A-Z0-9._%+-]+@[A-Z0-9.-]+\\.[A-Z]{2,4}\\b$"),
                                                QRegularExpression::CaseInsensitiveOption);
        if (!address.match(widgets.emailEdit->text()).hasMatch()) {
            showError(tr("Podany adres email jest nieprawidłowy"));
            return false;
        }
        return true;
    }
    if (!commands.isEmpty())
        return true;
    showError(tr("Nie dodałeś żadnych komend do wykonania, ani powiadamiania mailem"));
    return false;
}

// ------------------------------------------------------------ working copy

void RuleEdit::showEntryTexts(const QString &addText, const QString &modifyText)
{
    widgets.saveButton->setText(addMode != 0 ? addText : modifyText);
    widgets.cancelButton->setText(addMode != 0 ? tr("Anuluj dodawanie") : tr("Anuluj zmiany"));
}

// Returns to the values of a new rule without emitting edited(). The active box and the command
// buttons follow at the next setWidgets, and nextKey may start at 1 because the map is empty.
void RuleEdit::resetWorkingCopy()
{
    ruleId = 0;
    active = 1;
    send_email = 0;
    widgets.emailEdit->clear();
    commands.clear();
    widgets.cmdListWidget->clear();
    nextKey = 1;
    resetBuffer();
}

void RuleEdit::loadCommands(const QMap<int, TaskCmdDataStruct> &stored)
{
    // The same commands again (a refill after a change of another field)
    // leave the list as it is.
    const auto unnumbered = [](QList<TaskCmdDataStruct> list) {
        // Works on a copied list: the numbers are cleared just for the comparison, since a
        // command's key in the editor can differ from its number in the stored rule.
        for (TaskCmdDataStruct &cmd : list)
            cmd.cmd_id = 0;
        return list;
    };
    // The comparison includes the order, so a row moved by the user counts as different and the
    // list is rebuilt.
    if (!commands.isEmpty() && unnumbered(stored.values()) == unnumbered(commandList()))
        return;
    const TaskCmdDataStruct modified = commands.value(editingKey);
    commands.clear();
    widgets.cmdListWidget->clear();
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        commands.insert(it.key(), it.value());
        appendRow(it.key());
    }
    nextKey = nextFreeKey(stored);
    if (editingKey == 0)
        return;
    // The command the user modifies is found again by what it is; gone, what
    // the user built stays to be added.
    editingKey = keyOf(modified, editingKey);
    if (editingKey == 0) {
        cmdModified = false;
        return;
    }
    // keyOf returned a key that is in the map, and the loop above gave each such key a row, so
    // rowOf finds one.
    rowOf(editingKey)->setSelected(true);
}

// Finds an equal command, leaving cmd_id out of the comparison by copying it over, and returns 0
// if there is none. The preferred key wins if it still fits, which matters with duplicates. If
// keys 1 and 2 held A and B and a reload leaves only B under 1, a search for B with preferred 2
// returns 1.
int RuleEdit::keyOf(const TaskCmdDataStruct &cmd, int preferred) const
{
    const auto same = [&cmd](TaskCmdDataStruct other) {
        other.cmd_id = cmd.cmd_id;
        return other == cmd;
    };
    if (commands.contains(preferred) && same(commands.value(preferred)))
        return preferred;
    for (int row = 0; row < widgets.cmdListWidget->count(); ++row) {
        const int key = widgets.cmdListWidget->item(row)->data(Qt::UserRole).toInt();
        if (commands.contains(key) && same(commands.value(key)))
            return key;
    }
    return 0;
}
