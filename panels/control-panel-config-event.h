#pragma once

#include "panels/typed-command-page.h"

#include <functional>

class CmdParamPause;

// The edit buffer of the events page: besides the function, press and
// command, the task and the command's kind and values; records are looked up
// by id.
struct CpEventData : CommandPageBuffer
{
    PanelActorTypes actor_type = ActorNone;
    int actor_id = 0;
    PanelCmdTypes cmd_type = CmdNone;
    int v1 = 100;
    int v2 = 100;
    int v3 = 100;
    int cmd_time = 200;
    int cmd_program = 0;
    int cmd_color = 0;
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
class ControlPanelConfigEvent : public TypedCommandPage<ControlPanelEventCmdData>
{
    Q_OBJECT

public:
    static constexpr int mgId = 8;

    ControlPanelConfigEvent(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                            ControlPanelConfigUi *configUi, ConfigItemView *configItemView, ActorMgr *actorMgr);

    // The task kinds in list order; a kind no model serves is left out.
    void setTaskKinds(const QList<EventTaskKind> &kinds);
    const CpEventData &data() const { return cp; }
    CmdParamPause *openPopup() const;

public slots:
    void settingsControlPanelReady();
    void enterPage();
    void panelTaskModified(PanelActorTypes actor_type, int actor_id);
    void panelTaskDeleted(PanelActorTypes actor_type, int actor_id);

    void eventItemClicked(QListWidgetItem *item);
    void eventCmdComboChanged(int idx);
    void cmdParamClicked();
    void addClicked();
    void modCommandClicked();
    void delClicked();
    void cancelAddClicked();

private:
    void setWidgets() override;
    void addHeading(const QString &text);
    void addTaskRow(const QString &text, int id, PanelActorTypes kind);
    QString taskText(PanelActorTypes kind, int id) const;
    void fillInCpData(int funct_id) override;
    void fillInCmdData(int cmd_id) override;
    void resetCmdData() override;
    void dropCommand() override;
    void updateButtonIcons() override;
    void showRow(QListWidgetItem *row, const ControlPanelEventCmdData *cmd) const override;
    QVariantList valuesOf(const ControlPanelEventCmdData &cmd) const override;
    QVariantList sentValues() const override;
    QStringList valueNames() const override;
    void fillInValues(const QVariantList &values) override;
    QString createCmdDesc(const ControlPanelEventCmdData *cmd) const;
    void markOnDevList() override;
    void markTask();
    void markCmdSelected() override;
    void markCmdType();
    bool checkCommand() override;
    QDomDocument commandRequest() const override;
    QString paramText() const override;

    QList<EventTaskKind> taskKinds;
    CpEventData cp;
};
