#pragma once

#include <QDomElement>

// One command of a controller-side task (a `cmd` element): the actor it
// addresses and the seven values of its `cmd_data`, "v1xv2xv3xtimexprogram
// xcolorxpause". The task readers of every domain share it.
struct TaskCmdDataStruct
{
    int actor_id = 0;
    int actor_type = 0;
    int actor_vendor = 0;
    int cmd_id = 0;
    int cmd_type = 0;
    // The values a command without a complete cmd_data runs with.
    int v1 = 100;
    int v2 = 100;
    int v3 = 100;
    int cmd_time = 200;
    int cmd_program = 0;
    int cmd_color = 0;
    int cmd_pause = 0;

    // The command of one element; a cmd_data of fewer than seven parts
    // leaves the defaults above, parts after the seventh are ignored.
    static TaskCmdDataStruct fromXml(const QDomElement &e);
};
