#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

// The seven values of a command's cmd_data, "v1xv2xv3xtimexprogramxcolorxpause".
// Every command record (rules, wall-panel functions, remote keys) carries them
// and packs and unpacks them here, so that all readers agree on the text.
struct CmdDataValues
{
    // The values a command without an accepted cmd_data runs with.
    int v1 = 100;
    int v2 = 100;
    int v3 = 100;
    int cmd_time = 200; // hundredths of a second
    int cmd_program = 0;
    int cmd_color = 0;
    int cmd_pause = 0; // seconds

    // How many parts a reader accepts: rules and panels take seven or more
    // (the first seven count), remotes exactly seven.
    enum class Parts { SevenOrMore, ExactlySeven };

    // The values of a text; a part that is no number gives 0, a text with a
    // part count the reader does not accept gives the defaults above.
    static CmdDataValues unpack(const QString &text, Parts accepted = Parts::SevenOrMore);
    QString pack() const;

    bool operator==(const CmdDataValues &o) const;
};

// One command of a timed rule, logic rule or motion-light task: the actor it
// addresses (a pause is actor_type 180 with command 99) and its values. A
// rule keeps its commands by cmd_id, which is their order in the list.
struct TaskCmdDataStruct : CmdDataValues
{
    int actor_type = 0;
    int actor_vendor = 0;
    int actor_id = 0;
    int cmd_type = 0;
    int cmd_id = 0;

    // The command of one cmd element; attributes are looked up by name, a
    // missing one reads as 0 (cmd_data: the defaults).
    static TaskCmdDataStruct fromXml(const QDomElement &e);
    // A cmd element of this command under the given cmd_id.
    QDomElement toXml(QDomDocument &doc, int id) const;

    // The cmd children of a rule's command container, keyed by cmd_id. A
    // missing or repeated cmd_id keeps the command in document order under
    // the next free key (with a warning naming `reader`).
    static QMap<int, TaskCmdDataStruct> readList(const QDomElement &container, const char *reader);
    // Appends the commands to the container in list order, numbered 1..n.
    static void writeList(QDomDocument &doc, QDomElement &container, const QList<TaskCmdDataStruct> &commands);

    bool operator==(const TaskCmdDataStruct &o) const;
};

// A rule editor's form holds its command list as one field.
Q_DECLARE_METATYPE(TaskCmdDataStruct)
