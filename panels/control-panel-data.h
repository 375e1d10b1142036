#pragma once

#include "commands/task-cmd-data-struct.h"

#include <QList>
#include <QMap>
#include <QString>

// A device command of one press of a panel function: the actor it drives
// and the seven values of its cmd_data.
struct ControlPanelCmdData : CmdDataValues
{
    int cmd_id = 0;
    int cmd_type = 0;     // PanelCmdTypes
    int actor_type = 0;   // PanelActorTypes
    int actor_vendor = 0; // VendorTypes
    int actor_id = 0;
};

// A temperature command: the program sp_id applied to the rooms.
struct ControlPanelTempCmdData
{
    int cmd_id = 0;
    int sp_id = 0;
    QList<int> rooms;
};

// An event command on an automation task (actor_type the task kind, actor_id its id).
struct ControlPanelEventCmdData : CmdDataValues
{
    int cmd_id = 0;
    int actor_type = 0;
    int cmd_type = 0;
    int actor_id = 0;
};

using ControlPanelCmdMap = QMap<int, ControlPanelCmdData>;
using ControlPanelTempCmdMap = QMap<int, ControlPanelTempCmdData>;
using ControlPanelEventCmdMap = QMap<int, ControlPanelEventCmdData>;

// One record type for two uses: a function of the catalogue (commands,
// members, user_function) and a function slot of a panel unit (order_id,
// button picture, the five press flags, temp_function).
struct ControlPanelFunctionData
{
    int funct_id = 0;
    int order_id = 0;
    int button_eid = 0;
    int user_function = 0;
    int temp_function = 0;
    QString description;
    QString name;
    int upShortActive = 0;
    int upLongActive = 0;
    int downShortActive = 0;
    int downLongActive = 0;
    int stopActive = 0;
    // actor_type -> actor_ids of that type, in the order first read, each once.
    QMap<int, QList<int>> members;
    ControlPanelCmdMap upShortCmd;
    ControlPanelCmdMap downShortCmd;
    ControlPanelCmdMap upLongCmd;
    ControlPanelCmdMap downLongCmd;
    ControlPanelCmdMap stopCmd;
    ControlPanelTempCmdMap upShortTempCmd;
    ControlPanelTempCmdMap downShortTempCmd;
    ControlPanelEventCmdMap upShortEventCmd;
    ControlPanelEventCmdMap downShortEventCmd;

    // The command list of a press; nullptr for a press without one.
    ControlPanelCmdMap *cmdMap(int button_mode);
    ControlPanelTempCmdMap *tempCmdMap(int button_mode);
    ControlPanelEventCmdMap *eventCmdMap(int button_mode);
    const ControlPanelCmdMap *cmdMap(int button_mode) const;
    const ControlPanelEventCmdMap *eventCmdMap(int button_mode) const;
};

// One wall panel (VRM unit): its function slots by order_id, in panel order.
struct ControlPanelVrmData
{
    int vrm_id = 0;
    QString name;
    QMap<int, ControlPanelFunctionData> functions;
};

// One panel icon on a floor; vrm_id is the unit it stands for.
struct ControlPanelIconData
{
    int vrm_id = 0;
    int icon_id = 0;
    int x = 0;
    int y = 0;
    int angle = 0;
    int eid = 0;
    int f_id = 0;
    int scale_x = 0;
    int scale_y = 0;
};
