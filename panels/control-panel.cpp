/*
 * Connects the panel model with the list page, the floor plan layer and the signals for the
 * command pages. Configuration documents and updates enter through settingsControlPanelConfig and
 * updatePanelInfo, which pick the handler by tag name. The model takes each change first and the
 * list page, the plan view and the signals follow, because they are told just the ids and the new
 * data has to be in the model by then. The rest switches the configuration pages and fits the plan
 * to the one on show.
 */
#include "panels/control-panel.h"

#include "core/helper.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "panels/control-panel-config.h"
#include "panels/control-panel-mgr.h"
#include "panels/control-panel-view.h"
#include "ui_main-window.h"

#include <QDebug>

namespace {

// What an order does to the ids of its press: cmd_id to order_id.
QMap<int, int> renumbering(const QDomElement &order)
{
    // Children with cmd_id 3, order_id 1 and cmd_id 1, order_id 2 give {1: 2, 3: 1}: the command
    // that was 3 is now 1. A cmd_id listed twice keeps its last order_id.
    QMap<int, int> renumbered;
    for (QDomElement c = order.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        renumbered.insert(c.attribute(QStringLiteral("cmd_id")).toInt(), c.attribute(QStringLiteral("order_id")).toInt());
    return renumbered;
}

} // namespace

ControlPanel::ControlPanel(QObject *parent, Ui::MainWindow *ui, MainView *mainView, FloorMgr *floorMgr,
                           ControlPanelMgr *mgr, ConfigItemView *configItemView)
    : QObject(parent)
    , ui(ui)
    , model(mgr)
    , configItemView(configItemView)
    , panelView(new ControlPanelView(this, mainView, floorMgr, mgr))
    , listPage(new ControlPanelConfig(this, ui, mgr, configItemView))
{
    connect(listPage, &ControlPanelConfig::functSelectedSig, this, &ControlPanel::functSelected);
    connect(ui->vrm_listPageButton, &QPushButton::clicked, this, &ControlPanel::listPageClicked);
    connect(ui->vrm_devPageButton, &QPushButton::clicked, this, &ControlPanel::devPageClicked);
    connect(ui->vrm_tempPageButton, &QPushButton::clicked, this, &ControlPanel::tempPageClicked);
    connect(ui->vrm_eventPageButton, &QPushButton::clicked, this, &ControlPanel::eventPageClicked);
    connect(ui->c_tabWidget, &QTabWidget::currentChanged, this, &ControlPanel::tabIdxChanged);
    // Nothing is selected at the start, so the three command pages begin disabled.
    functSelected(0);
}

void ControlPanel::settingsControlPanelConfig(QDomNode node)
{
    // The two documents come separately and each refreshes just its own list. An unknown tag
    // changes nothing.
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("panelConfig")) {
        model->xmlIconConfig(node);
        listPage->loadVrmList();
        emit panelConfigRead();
    } else if (tag == QLatin1String("panelFunctionConfig")) {
        model->xmlFunctionConfig(node);
        listPage->loadFunctionList();
    } else {
        qWarning() << "ControlPanel::settingsControlPanelConfig unknown tagName:" << tag;
    }
}

void ControlPanel::updatePanelInfo(QDomNode node)
{
    // The first child names the action and its own first child carries the ids. For a modCommand
    // whose child has funct_id 5, cmd_id 2 and button_mode 1, the model is changed and
    // devCmdModified(5, 2, 1) follows.
    const QDomElement e = node.firstChildElement();
    const QString tag = e.tagName();
    // The pages' ids are read before the model sees the element.
    const QDomElement p = e.firstChildElement();
    // An absent attribute reads as 0.
    const int funct_id = p.attribute(QStringLiteral("funct_id")).toInt();
    const int cmd_id = p.attribute(QStringLiteral("cmd_id")).toInt();
    const int button_mode = p.attribute(QStringLiteral("button_mode")).toInt();
    if (tag == QLatin1String("modCommand")) {
        model->cmdModified(e);
        emit devCmdModified(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("addCommand")) {
        model->cmdAdded(e);
        emit devCmdAdded(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("delCommand")) {
        model->cmdDeleted(e);
        emit devCmdDeleted(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("saveCmdOrder")) {
        model->cmdOrderChanged(e);
        // A new order changes several ids at once, so the signal carries the whole map from old to
        // new instead of a single cmd_id.
        emit devCmdOrderChanged(funct_id, button_mode, renumbering(p));
    } else if (tag == QLatin1String("updateMembers")) {
        // Changes the model alone; no page is told and no signal is sent.
        model->updateMembers(e);
    } else if (tag == QLatin1String("functionModified")) {
        model->functionModified(e);
        // The list page is brought up to date before the signal, so directly connected receivers
        // find both the model and the list current.
        listPage->functionModified(funct_id);
        emit functionModified(funct_id);
    } else if (tag == QLatin1String("functionAdded")) {
        model->functionAdded(e);
        listPage->functionAdded(funct_id);
        emit functionAdded(funct_id);
    } else if (tag == QLatin1String("functionDeleted")) {
        model->functionDeleted(e);
        listPage->functionDeleted(funct_id);
        emit functionDeleted(funct_id);
    } else if (tag == QLatin1String("functionRestored")) {
        model->functionRestored(e);
        listPage->functionRestored(funct_id);
        emit functionRestored(funct_id);
    } else if (tag == QLatin1String("vrmUpdated")) {
        const int vrm_id = p.attribute(QStringLiteral("vrm_id")).toInt();
        model->vrmUpdated(e);
        listPage->vrmUpdated(vrm_id);
        // Comes after the model update, so a popup opened from now on is filled with the new
        // slots, while one open on this unit closes.
        panelView->vrmFunctionUpdated(vrm_id);
    } else if (tag == QLatin1String("addTempCommand")) {
        model->tempCmdAdded(e);
        emit tempCmdAdded(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("delTempCommand")) {
        model->tempCmdDeleted(e);
        emit tempCmdDeleted(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("modTempCommand")) {
        model->tempCmdModified(e);
        emit tempCmdModified(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("addEventCommand")) {
        model->eventCmdAdded(e);
        emit eventCmdAdded(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("delEventCommand")) {
        model->eventCmdDeleted(e);
        emit eventCmdDeleted(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("modEventCommand")) {
        model->eventCmdModified(e);
        emit eventCmdModified(funct_id, cmd_id, button_mode);
    } else if (tag == QLatin1String("saveEventCmdOrder")) {
        model->eventCmdOrderChanged(e);
        emit eventCmdOrderChanged(funct_id, button_mode, renumbering(p));
    } else {
        qWarning() << "ControlPanel::updatePanelInfo unknown tag:" << tag;
    }
}

void ControlPanel::panelTaskModified(PanelActorTypes actor_type, int actor_id)
{
    // Passed on as it is: the task itself changed, not the command that targets it, so the model
    // is left alone. The deletion below works the same way.
    emit eventTaskModified(actor_type, actor_id);
}

void ControlPanel::panelTaskDeleted(PanelActorTypes actor_type, int actor_id)
{
    emit eventTaskDeleted(actor_type, actor_id);
}

void ControlPanel::showPage(int page)
{
    // The page number is both the index in the stack and the place in the button array: 0 list, 1
    // device commands, 2 temperature, 3 events. A page moved in one has to move in the other, and
    // in the test for 3.
    ui->vrm_stackedWidget->setCurrentIndex(page);
    // Sent after the switch, so receivers find the event page already current.
    if (page == 3)
        emit eventPageEntered();
    QPushButton *buttons[] = {ui->vrm_listPageButton, ui->vrm_devPageButton, ui->vrm_tempPageButton,
                              ui->vrm_eventPageButton};
    // Sets the property on all four buttons, which also takes the mark off the page just left.
    for (int i = 0; i < 4; ++i)
        Helper::setStyleProperty(buttons[i], QStringLiteral("selected"), i == page);
    if (configItemView)
        configItemView->showTextItem();
}

void ControlPanel::listPageClicked()
{
    showPage(0);
}

void ControlPanel::devPageClicked()
{
    showPage(1);
}

void ControlPanel::tempPageClicked()
{
    showPage(2);
}

void ControlPanel::eventPageClicked()
{
    showPage(3);
}

void ControlPanel::functSelected(int funct_id)
{
    // An id of 0 means that no function is selected. The list button stays enabled and the current
    // page does not change.
    const bool enabled = funct_id != 0;
    ui->vrm_devPageButton->setEnabled(enabled);
    ui->vrm_tempPageButton->setEnabled(enabled);
    ui->vrm_eventPageButton->setEnabled(enabled);
}

void ControlPanel::tabIdxChanged(int idx)
{
    // The tab is found by its page: a login may have removed tabs before it.
    if (ui->c_tabWidget->widget(idx) != ui->vrm_tab || !configItemView)
        return;
    // Each page has its own view of the plan, listed here in page order, so the scale follows the
    // viewport of the page on show. The range test covers an empty stack, whose index is -1.
    MGraphicsView *views[] = {ui->vrm_graphView, ui->vrm_graphView2, ui->vrm_graphView3, ui->vrm_graphView4};
    const int page = ui->vrm_stackedWidget->currentIndex();
    if (page >= 0 && page < 4)
        configItemView->setFloorScale(views[page]->viewport()->size(), true, nullptr);
    configItemView->showTextItem();
}
