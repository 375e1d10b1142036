#pragma once

#include "commands/task-cmd-data-struct.h"

#include <QList>
#include <QMap>
#include <QString>

// One command of a remote's key press.
struct PilotCmdDataStruct : CmdDataValues
{
    int cmd_id = 0;
    int actor_type = 0;   // PanelActorTypes
    int actor_vendor = 0; // VendorTypes
    int actor_id = 0;
    int cmd_type = 0;     // PanelCmdTypes
};

using PilotCmdMap = QMap<int, PilotCmdDataStruct>;

// One channel of a remote: a bound wall-panel function (0 none) or its own
// command lists for the four key presses (1, 2, 3 and 5).
struct PilotChannelDataStruct
{
    int pilot_id = 0;
    int channelno = 0;
    int funct_id = 0;
    QString name;
    // actor_type -> actor_ids its commands reach, each once, in order of arrival.
    QMap<int, QList<int>> members;
    PilotCmdMap upShortCmd;
    PilotCmdMap downShortCmd;
    PilotCmdMap upLongCmd;
    PilotCmdMap downLongCmd;

    // The list of a key press; nullptr for a press without one.
    PilotCmdMap *cmdMap(int button_mode);
    const PilotCmdMap *cmdMap(int button_mode) const;
};

// One xComfort remote with its channels by channelno.
struct PilotDataStruct
{
    int pilot_id = 0;
    QString name;
    int max_channels = 0;
    QMap<int, PilotChannelDataStruct> channels;
};
