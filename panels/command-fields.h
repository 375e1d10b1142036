#pragma once

#include "commands/task-cmd-data-struct.h"

#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

// A command's seven values (as a stored command or an unpacked cmd_data
// carries them) into a page's buffer.
template <class Buffer, class Values>
void takeCommandValues(Buffer &to, const Values &from)
{
    to.v1 = from.v1;
    to.v2 = from.v2;
    to.v3 = from.v3;
    to.cmd_time = from.cmd_time;
    to.cmd_program = from.cmd_program;
    to.cmd_color = from.cmd_color;
    to.cmd_pause = from.cmd_pause;
}

// A command's values by the names the controller's confirmation carries them
// under, so that an answer is told by the values it confirms. A device
// command (of a wall-panel function or a remote's key) carries its target,
// its kind and its cmd_data.
class CommandFields
{
public:
    // Each value under the name in the same place.
    static QVariantMap of(const QStringList &names, const QVariantList &values);
    static QStringList deviceNames();

    // A device command's values (a stored one, or a form's) in the order of
    // deviceNames.
    template <class Cmd>
    static QVariantList deviceValues(const Cmd &cmd)
    {
        return {int(cmd.actor_type), cmd.actor_id, int(cmd.actor_vendor), int(cmd.cmd_type), cmd.pack()};
    }

    // A form takes values as deviceValues gives them.
    template <class Cmd>
    static void takeDeviceValues(Cmd &to, const QVariantList &values,
                                 CmdDataValues::Parts accepted = CmdDataValues::Parts::SevenOrMore)
    {
        to.actor_type = decltype(to.actor_type)(values.value(0).toInt());
        to.actor_id = values.value(1).toInt();
        to.actor_vendor = decltype(to.actor_vendor)(values.value(2).toInt());
        to.cmd_type = decltype(to.cmd_type)(values.value(3).toInt());
        takeCommandValues(to, CmdDataValues::unpack(values.value(4).toString(), accepted));
    }

    template <class Cmd>
    static QVariantMap ofDevice(const Cmd &cmd)
    {
        return of(deviceNames(), deviceValues(cmd));
    }
};
