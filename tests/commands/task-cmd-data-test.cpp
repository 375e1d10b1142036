/*
 * Pins down how a command's seven values are packed to text and read back, how one cmd element is
 * read and written, and how a whole list is loaded and saved. The packing and list-loading tests
 * are table-driven: Qt Test runs a function ending in _data first, then its partner once per row,
 * so column names and types must match the QFETCH and QTEST calls. Values are flattened to integer
 * lists so that one comparison covers them all, and written XML is compared with a parsed fixture.
 * Each test builds its own objects, so none relies on another having run.
 */
#include "commands/task-cmd-data-struct.h"
#include "common/test-registry.h"
#include "core/xml-compare.h"

#include <QTest>

namespace {

// The order here is that of the parts in the packed text, and the expected lists below rely on it.
// element() also passes whole commands through it.
QList<int> valuesOf(const CmdDataValues &v)
{
    return {v.v1, v.v2, v.v3, v.cmd_time, v.cmd_program, v.cmd_color, v.cmd_pause};
}

const QList<int> defaults{100, 100, 100, 200, 0, 0, 0};

// A malformed fixture stops the program instead of yielding a null element that a test might
// accept. The returned element holds a counted reference to its node, so it outlives the local
// document.
QDomElement parse(const QString &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        qFatal("bad fixture");
    return doc.documentElement();
}

} // namespace

class TaskCmdDataTest : public QObject
{
    Q_OBJECT

private slots:
    // Rules and panels accept seven or more parts, remotes exactly seven;
    // anything else gives the defaults, a part that is no number gives 0.
    void unpack_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("rules");
        QTest::addColumn<QList<int>>("remotes");
        const QList<int> seven{1, 2, 3, 4, 5, 6, 7};
        QTest::newRow("exact seven") << "1x2x3x4x5x6x7" << seven << seven;
        // The eighth part is dropped by the lenient reading, while the strict one rejects the
        // whole text.
        QTest::newRow("more") << "1x2x3x4x5x6x7x8" << seven << defaults;
        QTest::newRow("fewer") << "5x6x7" << defaults << defaults;
        // Splits into "1", "" and "2": three parts, still fewer than seven.
        QTest::newRow("empty parts count") << "1xx2" << defaults << defaults;
        QTest::newRow("empty") << "" << defaults << defaults;
        QTest::newRow("non-number") << "1x2xax4x5x6x7" << QList<int>{1, 2, 0, 4, 5, 6, 7} << QList<int>{1, 2, 0, 4, 5, 6, 7};
        // The gap between the two separators counts as the fourth part. Were it skipped, six parts
        // would remain and the defaults would come back.
        QTest::newRow("empty part") << "1x2x3xx5x6x7" << QList<int>{1, 2, 3, 0, 5, 6, 7} << QList<int>{1, 2, 3, 0, 5, 6, 7};
        QTest::newRow("negatives") << "-1x2x3x4x5x6x-7" << QList<int>{-1, 2, 3, 4, 5, 6, -7} << QList<int>{-1, 2, 3, 4, 5, 6, -7};
        // The separator is case-sensitive, so this text is a single part.
        QTest::newRow("upper-case X") << "1X2X3X4X5X6X7" << defaults << defaults;
    }
    void unpack()
    {
        QFETCH(QString, text);
        // Without a second argument, unpack reads in the lenient way that rules and panels use.
        QTEST(valuesOf(CmdDataValues::unpack(text)), "rules");
        QTEST(valuesOf(CmdDataValues::unpack(text, CmdDataValues::Parts::ExactlySeven)), "remotes");
    }

    void pack_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QString>("text");
        QTest::newRow("gateway dimmer") << QList<int>{50, 0, 255, 300, 2, 0, 0} << "50x0x255x300x2x0x0";
        QTest::newRow("negatives") << QList<int>{-1, 0, 0, 0, 0, 0, -30} << "-1x0x0x0x0x0x-30";
        QTest::newRow("defaults") << defaults << "100x100x100x200x0x0x0";
    }
    void pack()
    {
        QFETCH(QList<int>, values);
        QFETCH(QString, text);
        CmdDataValues v;
        v.v1 = values.at(0);
        v.v2 = values.at(1);
        v.v3 = values.at(2);
        v.cmd_time = values.at(3);
        v.cmd_program = values.at(4);
        v.cmd_color = values.at(5);
        v.cmd_pause = values.at(6);
        QCOMPARE(v.pack(), text);
        // Packing and unpacking must be inverse, negative values included.
        QCOMPARE(valuesOf(CmdDataValues::unpack(v.pack())), values);
    }

    // Attributes are read by name; a missing one reads as 0 and a missing
    // cmd_data as the defaults.
    void element()
    {
        // The attributes stand in mixed order and their five numbers all differ, so a swapped
        // field would show.
        const TaskCmdDataStruct c = TaskCmdDataStruct::fromXml(
            parse("<cmd cmd_data=\"9x8x7x6x5x4x3\" actor_vendor=\"2\" cmd_type=\"12\" actor_id=\"11\" actor_type=\"20\" cmd_id=\"4\"/>"));
        QCOMPARE((QList<int>{c.actor_type, c.actor_vendor, c.actor_id, c.cmd_type, c.cmd_id}), (QList<int>{20, 2, 11, 12, 4}));
        QCOMPARE(valuesOf(c), (QList<int>{9, 8, 7, 6, 5, 4, 3}));
        // An actor_id that is no number reads as 0, just like the missing attributes.
        const TaskCmdDataStruct bare = TaskCmdDataStruct::fromXml(parse("<cmd actor_id=\"x\"/>"));
        QCOMPARE((QList<int>{bare.actor_type, bare.actor_vendor, bare.actor_id, bare.cmd_type, bare.cmd_id}), (QList<int>{0, 0, 0, 0, 0}));
        QCOMPARE(valuesOf(bare), defaults);

        QDomDocument doc;
        // The number passed in is written as cmd_id, in place of the 4 that c holds.
        const QDomElement written = c.toXml(doc, 1);
        QCOMPARE(XmlCompare::diff(written, parse("<cmd cmd_id=\"1\" cmd_type=\"12\" actor_id=\"11\" actor_type=\"20\" actor_vendor=\"2\" cmd_data=\"9x8x7x6x5x4x3\"/>")),
                 QString());
    }

    // A rule's list keeps every command in document order: a missing or
    // repeated cmd_id goes under the next free key; other nodes are skipped.
    void readList_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QList<int>>("actors");
        QTest::newRow("ordered") << "<a><cmd cmd_id=\"1\" actor_id=\"5\"/><cmd cmd_id=\"2\" actor_id=\"6\"/></a>" << QList<int>{1, 2} << QList<int>{5, 6};
        // The map sorts by key, so actor 6 under id 1 comes before actor 5 under id 3.
        QTest::newRow("ids out of order") << "<a><cmd cmd_id=\"3\" actor_id=\"5\"/><cmd cmd_id=\"1\" actor_id=\"6\"/></a>" << QList<int>{1, 3} << QList<int>{6, 5};
        // The second command finds 1 taken and moves to 2; the third then finds its own 2 taken
        // and moves to 3.
        QTest::newRow("repeated") << "<a><cmd cmd_id=\"1\" actor_id=\"5\"/><cmd cmd_id=\"1\" actor_id=\"6\"/><cmd cmd_id=\"2\" actor_id=\"7\"/></a>"
                                  << QList<int>{1, 2, 3} << QList<int>{5, 6, 7};
        // Zero and negative ids are treated like a missing one, so usable keys start at 1.
        QTest::newRow("missing and zero") << "<a><cmd actor_id=\"5\"/><cmd cmd_id=\"0\" actor_id=\"6\"/><cmd cmd_id=\"-4\" actor_id=\"7\"/></a>"
                                          << QList<int>{1, 2, 3} << QList<int>{5, 6, 7};
        QTest::newRow("other nodes") << "<a>text<!-- c --><other cmd_id=\"9\"/><cmd cmd_id=\"2\" actor_id=\"5\"/></a>" << QList<int>{2} << QList<int>{5};
        QTest::newRow("no container") << "<a/>" << QList<int>{} << QList<int>{};
        // At the top of the int range the lowest free key is taken instead.
        QTest::newRow("largest id, then missing")
            << "<a><cmd cmd_id=\"2147483647\" actor_id=\"5\"/><cmd actor_id=\"6\"/></a>"
            << QList<int>{1, 2147483647} << QList<int>{6, 5};
        // The second 2147483647 has no higher key to move to and takes 2, the lowest free one; the
        // repeated 1 then lands on 3.
        QTest::newRow("largest id, then repeated")
            << "<a><cmd cmd_id=\"1\" actor_id=\"4\"/><cmd cmd_id=\"2147483647\" actor_id=\"5\"/><cmd cmd_id=\"2147483647\" actor_id=\"6\"/>"
               "<cmd cmd_id=\"1\" actor_id=\"7\"/></a>"
            << QList<int>{1, 2, 3, 2147483647} << QList<int>{4, 6, 7, 5};
    }
    void readList()
    {
        QFETCH(QString, xml);
        const QMap<int, TaskCmdDataStruct> list = TaskCmdDataStruct::readList(parse(xml), "TaskCmdDataTest");
        QTEST(list.keys(), "keys");
        QList<int> actors;
        for (auto it = list.cbegin(); it != list.cend(); ++it) {
            // A command moved to another key must carry that key as its cmd_id too.
            QCOMPARE(it->cmd_id, it.key());
            actors << it->actor_id;
        }
        QTEST(actors, "actors");
    }

    // Saved lists run from 1 without gaps in list order, whatever ids the
    // commands had.
    void writeListRenumbers()
    {
        TaskCmdDataStruct a;
        a.cmd_id = 7;
        a.actor_id = 3;
        TaskCmdDataStruct b;
        b.cmd_id = 2;
        b.actor_id = 4;
        b.actor_type = 180;
        b.cmd_type = 99;
        b.cmd_pause = 15;
        QDomDocument doc;
        QDomElement action = doc.createElement(QStringLiteral("action"));
        // The ids 7, 2, 7 become 1, 2, 3: position alone decides, nothing is sorted by id, and the
        // repeated command is written twice.
        TaskCmdDataStruct::writeList(doc, action, {a, b, a});
        QCOMPARE(XmlCompare::diff(action, parse("<action>"
                                               "<cmd cmd_id=\"1\" cmd_type=\"0\" actor_id=\"3\" actor_type=\"0\" actor_vendor=\"0\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                                               "<cmd cmd_id=\"2\" cmd_type=\"99\" actor_id=\"4\" actor_type=\"180\" actor_vendor=\"0\" cmd_data=\"100x100x100x200x0x0x15\"/>"
                                               "<cmd cmd_id=\"3\" cmd_type=\"0\" actor_id=\"3\" actor_type=\"0\" actor_vendor=\"0\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                                               "</action>")),
                 QString());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
TARVO_TEST(TaskCmdDataTest)
#include "task-cmd-data-test.moc"
