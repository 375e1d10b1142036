/*
 * Turns the attributes of one XML element into a command record, splitting cmd_data at each 'x'.
 */
#include "sensors/task-cmd-data-struct.h"

#include <QStringList>

namespace {
int intAttr(const QDomElement &e, const char *name)
{
    // A missing or non-numeric attribute gives 0.
    return e.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

TaskCmdDataStruct TaskCmdDataStruct::fromXml(const QDomElement &e)
{
    TaskCmdDataStruct cmd;
    cmd.actor_id = intAttr(e, "actor_id");
    cmd.actor_type = intAttr(e, "actor_type");
    cmd.actor_vendor = intAttr(e, "actor_vendor");
    cmd.cmd_id = intAttr(e, "cmd_id");
    cmd.cmd_type = intAttr(e, "cmd_type");
    const QStringList parts = e.attribute(QStringLiteral("cmd_data")).split(QLatin1Char('x'));
    // "100x50x0x200x1x0x5" gives v1 100, v2 50, v3 0, time 200, program 1, color 0 and pause 5. A
    // part that is no number becomes 0, not the default.
    if (parts.size() >= 7) {
        cmd.v1 = parts.at(0).toInt();
        cmd.v2 = parts.at(1).toInt();
        cmd.v3 = parts.at(2).toInt();
        cmd.cmd_time = parts.at(3).toInt();
        cmd.cmd_program = parts.at(4).toInt();
        cmd.cmd_color = parts.at(5).toInt();
        cmd.cmd_pause = parts.at(6).toInt();
    }
    return cmd;
}
