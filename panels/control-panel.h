#pragma once

#include "core/actor-types.h"

#include <QDomNode>
#include <QMap>
#include <QObject>

class ConfigItemView;
class ControlPanelConfig;
class ControlPanelMgr;
class ControlPanelView;
class FloorMgr;
class MainView;

namespace Ui {
class MainWindow;
}

// The dispatcher of the wall-panel tab: it routes the controller's "panel"
// documents to the model first and then tells the plan layer, the function
// list page and, through its signals, the command pages what changed; it
// switches the tab's four pages and fits the read-only plan to the page shown.
class ControlPanel : public QObject
{
    Q_OBJECT

public:
    ControlPanel(QObject *parent, Ui::MainWindow *ui, MainView *mainView, FloorMgr *floorMgr, ControlPanelMgr *mgr,
                 ConfigItemView *configItemView);

    ControlPanelMgr *mgr() const { return model; }
    ControlPanelView *view() const { return panelView; }
    ControlPanelConfig *config() const { return listPage; }

public slots:
    void settingsControlPanelConfig(QDomNode node);
    void updatePanelInfo(QDomNode node);
    void panelTaskModified(PanelActorTypes actor_type, int actor_id);
    void panelTaskDeleted(PanelActorTypes actor_type, int actor_id);
    void listPageClicked();
    void devPageClicked();
    void tempPageClicked();
    void eventPageClicked();
    void functSelected(int funct_id);
    void tabIdxChanged(int idx);

signals:
    // For the command pages, each after the model applied the document. A
    // command is named by its function, id and press: presses share ids.
    void panelConfigRead();
    void devCmdModified(int funct_id, int cmd_id, int button_mode);
    void devCmdAdded(int funct_id, int cmd_id, int button_mode);
    void devCmdDeleted(int funct_id, int cmd_id, int button_mode);
    // An order renumbers the press's commands: each listed cmd_id is now its
    // order_id.
    void devCmdOrderChanged(int funct_id, int button_mode, const QMap<int, int> &renumbered);
    void functionModified(int funct_id);
    void functionAdded(int funct_id);
    void functionDeleted(int funct_id);
    void functionRestored(int funct_id);
    void tempCmdAdded(int funct_id, int cmd_id, int button_mode);
    void tempCmdDeleted(int funct_id, int cmd_id, int button_mode);
    void tempCmdModified(int funct_id, int cmd_id, int button_mode);
    void eventCmdAdded(int funct_id, int cmd_id, int button_mode);
    void eventCmdDeleted(int funct_id, int cmd_id, int button_mode);
    void eventCmdModified(int funct_id, int cmd_id, int button_mode);
    void eventCmdOrderChanged(int funct_id, int button_mode, const QMap<int, int> &renumbered);
    // A rule or schedule task that event commands may target changed or went.
    void eventTaskModified(PanelActorTypes actor_type, int actor_id);
    void eventTaskDeleted(PanelActorTypes actor_type, int actor_id);
    // The events page is shown: it reloads its task list.
    void eventPageEntered();

private:
    void showPage(int page);

    Ui::MainWindow *ui;
    ControlPanelMgr *model;
    ConfigItemView *configItemView;
    ControlPanelView *panelView;
    ControlPanelConfig *listPage;
};
