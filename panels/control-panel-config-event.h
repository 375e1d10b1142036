#pragma once

#include "commands/button-modes.h"
#include "core/actor-types.h"

#include <QDomDocument>
#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>

class ActorMgr;
class CmdParamPause;
class CommandPagePlan;
class ConfigItemView;
class ControlPanelConfigUi;
class ControlPanelMgr;
class QListWidgetItem;
struct ControlPanelEventCmdData;
struct ControlPanelFunctionData;

namespace Ui {
class MainWindow;
}

// The edit buffer of the events page; records are looked up by id.
struct CpEventData
{
    int funct_id = 0;
    ButtonModes button_mode = ButtonNone;
    PanelActorTypes actor_type = ActorNone;
    int actor_id = 0;
    PanelCmdTypes cmd_type = CmdNone;
    int cmd_id = 0;
    int v1 = 100;
    int v2 = 100;
    int v3 = 100;
    int cmd_time = 200;
    int cmd_program = 0;
    int cmd_color = 0;
    int modified = 0;
    int order_modified = 0;
    int cmd_pause = 0;
};

// One kind of automation task that event commands act on (timed rules,
// logic rules, motion-light bindings, heating-schedule records): its tasks
// in ascending id and a task's one-line text, from the kind's own model.
struct EventTaskKind
{
    PanelActorTypes kind = ActorNone;
    std::function<QList<int>()> ids;
    std::function<QString(int)> text;
};

// The events page of a panel function: for the two short presses, the
// commands that activate or deactivate automation tasks, and execution
// pauses; added, changed, deleted and reordered by requests of module
// "panel". When a logic rule is deleted, every event command on it goes.
class ControlPanelConfigEvent : public QObject
{
    Q_OBJECT

public:
    static constexpr int mgId = 8;

    ControlPanelConfigEvent(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                            ControlPanelConfigUi *configUi, ConfigItemView *configItemView, ActorMgr *actorMgr);
    ~ControlPanelConfigEvent() override;

    // The task kinds in list order; a kind no model serves is left out.
    void setTaskKinds(const QList<EventTaskKind> &kinds);
    const CpEventData &data() const { return cp; }
    CmdParamPause *openPopup() const;

signals:
    void sendToServer(QDomDocument xml);

public slots:
    void settingsControlPanelReady();
    void enterPage();
    void functSelected(int funct_id);
    void buttonModeSelected(ButtonModes button_mode);
    void eventCmdAdded(int funct_id, int cmd_id);
    void eventCmdDeleted(int funct_id, int cmd_id);
    void eventCmdModified(int funct_id, int cmd_id);
    void cmdOrderChanged(int funct_id, ButtonModes button_mode);
    void functionRestored(int funct_id);
    void panelTaskModified(PanelActorTypes actor_type, int actor_id);
    void panelTaskDeleted(PanelActorTypes actor_type, int actor_id);
    // The link dropped: an open pause popup is closed without its edit.
    void closePopup();

    void eventItemClicked(QListWidgetItem *item);
    void eventCmdComboChanged(int idx);
    void cmdItemClicked(QListWidgetItem *item);
    void cmdParamClicked();
    void cmdParamClosed(bool modified);
    void addClicked();
    void modCommandClicked();
    void delClicked();
    void cancelAddClicked();
    void cmdOrderModified();

private:
    ControlPanelFunctionData *function() const;
    static const QMap<int, ControlPanelEventCmdData> *modeCommands(const ControlPanelFunctionData *funct, ButtonModes mode);
    bool stillHeld(int cmd_id) const;
    void setWidgets();
    void addHeading(const QString &text);
    void addTaskRow(const QString &text, int id, PanelActorTypes kind);
    QString taskText(PanelActorTypes kind, int id) const;
    void fillInCpData(int funct_id);
    void fillInCmdData(int cmd_id);
    void resetCmdData();
    void updateButtonIcons();
    void showModeCommands();
    void addCmdToList(const ControlPanelEventCmdData *cmd);
    void showRow(QListWidgetItem *row, const ControlPanelEventCmdData *cmd) const;
    QString createCmdDesc(const ControlPanelEventCmdData *cmd) const;
    void markOnDevList();
    void markCmdSelected();
    void markCmdType();
    void sendXmlCommand();
    void saveCmdOrder();
    void deleteTask(ButtonModes button_mode, int funct_id, int cmd_id);
    QString paramText() const;

    Ui::MainWindow *ui;
    ControlPanelMgr *controlPanelMgr;
    ControlPanelConfigUi *configUi;
    ActorMgr *actorMgr;
    std::unique_ptr<CommandPagePlan> plan;
    QList<EventTaskKind> taskKinds;
    QPointer<CmdParamPause> pausePopup;
    CpEventData cp;
};
