/*
 * Converts commands between `cmd` elements and records. Reading goes from readList through fromXml
 * to unpack, and writing from writeList through toXml to pack, so both directions share one order
 * of the seven values. Ids are settled in the list functions: readList repairs them, while
 * writeList numbers afresh.
 */
#include "commands/task-cmd-data-struct.h"
#include "core/next-free-key.h"

#include <QDebug>
#include <QStringList>

namespace {
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

CmdDataValues CmdDataValues::unpack(const QString &text, Parts accepted)
{
    CmdDataValues values;
    // Empty parts are kept and counted, so "50xx100x200x0x0x5" still has seven parts and gives v2
    // = 0. With six parts the defaults stand, v1 = 100 among them.
    const QStringList parts = text.split(QLatin1Char('x'));
    const bool ok = accepted == Parts::ExactlySeven ? parts.size() == 7 : parts.size() >= 7;
    if (!ok)
        return values;
    values.v1 = parts.at(0).toInt();
    values.v2 = parts.at(1).toInt();
    values.v3 = parts.at(2).toInt();
    values.cmd_time = parts.at(3).toInt();
    values.cmd_program = parts.at(4).toInt();
    values.cmd_color = parts.at(5).toInt();
    values.cmd_pause = parts.at(6).toInt();
    return values;
}

QString CmdDataValues::pack() const
{
    // The order must match the indexes in unpack: the pause comes last in the text, after program
    // and colour.
    return QStringLiteral("%1x%2x%3x%4x%5x%6x%7")
        .arg(v1)
        .arg(v2)
        .arg(v3)
        .arg(cmd_time)
        .arg(cmd_program)
        .arg(cmd_color)
        .arg(cmd_pause);
}

bool CmdDataValues::operator==(const CmdDataValues &o) const
{
    return v1 == o.v1 && v2 == o.v2 && v3 == o.v3 && cmd_time == o.cmd_time && cmd_program == o.cmd_program
        && cmd_color == o.cmd_color && cmd_pause == o.cmd_pause;
}

TaskCmdDataStruct TaskCmdDataStruct::fromXml(const QDomElement &e)
{
    TaskCmdDataStruct cmd;
    // Assigns the base part alone; the actor and command fields are filled below.
    static_cast<CmdDataValues &>(cmd) = unpack(e.attribute(QStringLiteral("cmd_data")));
    cmd.actor_id = intAttr(e, "actor_id");
    cmd.actor_type = intAttr(e, "actor_type");
    cmd.actor_vendor = intAttr(e, "actor_vendor");
    cmd.cmd_id = intAttr(e, "cmd_id");
    cmd.cmd_type = intAttr(e, "cmd_type");
    return cmd;
}

QDomElement TaskCmdDataStruct::toXml(QDomDocument &doc, int id) const
{
    QDomElement e = doc.createElement(QStringLiteral("cmd"));
    e.setAttribute(QStringLiteral("cmd_id"), id);
    e.setAttribute(QStringLiteral("cmd_type"), cmd_type);
    e.setAttribute(QStringLiteral("actor_id"), actor_id);
    e.setAttribute(QStringLiteral("actor_type"), actor_type);
    e.setAttribute(QStringLiteral("actor_vendor"), actor_vendor);
    e.setAttribute(QStringLiteral("cmd_data"), pack());
    return e;
}

QMap<int, TaskCmdDataStruct> TaskCmdDataStruct::readList(const QDomElement &container, const char *reader)
{
    QMap<int, TaskCmdDataStruct> commands;
    for (QDomElement c = container.firstChildElement(QStringLiteral("cmd")); !c.isNull();
         c = c.nextSiblingElement(QStringLiteral("cmd"))) {
        TaskCmdDataStruct cmd = fromXml(c);
        // A missing or non-numeric id has been read as 0, so this test catches it along with
        // negative ones. A later element whose own id was handed out here counts as repeated and
        // is moved in turn.
        if (cmd.cmd_id <= 0 || commands.contains(cmd.cmd_id)) {
            const int key = nextFreeKey(commands);
            qWarning().nospace() << reader << " cmd_id:" << c.attribute(QStringLiteral("cmd_id"))
                                 << " missing or repeated, kept as:" << key;
            // The field has to agree with the map key it is stored under.
            cmd.cmd_id = key;
        }
        commands.insert(cmd.cmd_id, cmd);
    }
    return commands;
}

void TaskCmdDataStruct::writeList(QDomDocument &doc, QDomElement &container, const QList<TaskCmdDataStruct> &commands)
{
    int id = 0;
    // The record's own cmd_id is ignored: commands with ids 4 and 9 are written as 1 and 2.
    for (const TaskCmdDataStruct &cmd : commands)
        container.appendChild(cmd.toXml(doc, ++id));
}

bool TaskCmdDataStruct::operator==(const TaskCmdDataStruct &o) const
{
    // As cmd_id counts, the same command at another position in a rule compares unequal.
    return CmdDataValues::operator==(o) && actor_type == o.actor_type && actor_vendor == o.actor_vendor
        && actor_id == o.actor_id && cmd_type == o.cmd_type && cmd_id == o.cmd_id;
}
