/*
 * Sends XML requests about panel functions to a SimRuleTable and checks the update it answers
 * with. Each data row holds one or more requests and the last update expected, with an empty
 * string standing for a refusal. The requests of a row go to one table in turn, so a later one
 * meets the state the earlier ones left, while every row starts from a new table and the small
 * house built here.
 */
#include "common/test-registry.h"
#include "core/xml-compare.h"
#include "simulator/sim-rule-table.h"

#include <QTest>

namespace {

QDomDocument parse(const QString &text)
{
    QDomDocument doc;
    doc.setContent(text);
    return doc;
}

// A house whose function 4 holds device commands 1 and 3 on the up-short
// press and event command 2 on the down-short press.
QDomDocument house()
{
    return parse(QStringLiteral(
        "<settings><module name=\"panel\"><panelFunctionConfig><f funct_id=\"4\"><commands>"
        "<upShortCmd><cmd cmd_id=\"1\"/><cmd cmd_id=\"3\"/></upShortCmd>"
        "<downShortEventCmd><cmd cmd_id=\"2\"/></downShortEventCmd>"
        "</commands></f></panelFunctionConfig></module></settings>"));
}

QString request(const QString &command)
{
    return QStringLiteral("<request><module name=\"panel\">%1</module></request>").arg(command);
}

QString update(const QString &command)
{
    return QStringLiteral("<update><module name=\"panel\">%1</module></update>").arg(command);
}

} // namespace

// The simulator confirms the function pages' requests as the controller
// would: an added command gets the next id of its press's list, a saved
// order renumbers the list, a change or deletion of an unknown command is
// refused (no update).
class SimPanelConfigRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void requests_data()
    {
        QTest::addColumn<QStringList>("requests");
        QTest::addColumn<QString>("lastUpdate");

        // The placeholder is the press, button_mode. The request carries cmd_id 0, and the
        // expected update is the same command with the id that the table assigned.
        const QString add = QStringLiteral("<addCommand><cmd funct_id=\"4\" button_mode=\"%1\" actor_type=\"10\" actor_id=\"1\" "
                                           "actor_vendor=\"1\" cmd_id=\"0\" cmd_type=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                                           "</addCommand>");
        // The list of press 1 holds ids 1 and 3, so the next id is 3 + 1 = 4; the gap at 2 is not
        // filled.
        QTest::newRow("add after the highest id")
            << QStringList{request(add.arg(1))}
            << update(QStringLiteral("<addCommand><cmd funct_id=\"4\" button_mode=\"1\" actor_type=\"10\" actor_id=\"1\" "
                                     "actor_vendor=\"1\" cmd_id=\"4\" cmd_type=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                                     "</addCommand>"));
        // The house has no commands for press 7, so numbering starts at 1.
        QTest::newRow("add to an empty press")
            << QStringList{request(add.arg(7))}
            << update(QStringLiteral("<addCommand><cmd funct_id=\"4\" button_mode=\"7\" actor_type=\"10\" actor_id=\"1\" "
                                     "actor_vendor=\"1\" cmd_id=\"1\" cmd_type=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                                     "</addCommand>"));
        QTest::newRow("press without a list") << QStringList{request(add.arg(4))} << QString();
        const QString order = QStringLiteral("<saveCmdOrder><order funct_id=\"4\" button_mode=\"1\">"
                                             "<c cmd_id=\"3\" order_id=\"1\"/><c cmd_id=\"1\" order_id=\"2\"/></order></saveCmdOrder>");
        // The order turns command 3 into 1 and command 1 into 2. The highest id is then 2, so the
        // added command gets 3, where it would get 4 without the order.
        QTest::newRow("order echoed, then ids renumbered")
            << QStringList{request(order), request(add.arg(1))}
            << update(QStringLiteral("<addCommand><cmd funct_id=\"4\" button_mode=\"1\" actor_type=\"10\" actor_id=\"1\" "
                                     "actor_vendor=\"1\" cmd_id=\"3\" cmd_type=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                                     "</addCommand>"));
        QTest::newRow("order naming an unknown command")
            << QStringList{request(QStringLiteral("<saveCmdOrder><order funct_id=\"4\" button_mode=\"1\">"
                                                  "<c cmd_id=\"9\" order_id=\"1\"/></order></saveCmdOrder>"))}
            << QString();
        const QString del = QStringLiteral("<delEventCommand><cmd funct_id=\"4\" button_mode=\"2\" cmd_id=\"2\"/></delEventCommand>");
        QTest::newRow("delete echoed") << QStringList{request(del)} << update(del);
        // The first deletion removes the command, so the same request then names an unknown one.
        QTest::newRow("second delete refused") << QStringList{request(del), request(del)} << QString();
        const QString temp = QStringLiteral("<addTempCommand><cmd funct_id=\"4\" button_mode=\"2\" cmd_id=\"0\" sp_id=\"3\">"
                                            "<rooms><r room_id=\"5\"/></rooms></cmd></addTempCommand>");
        // Press 2 already holds event command 2, yet the temperature command gets id 1: ids are
        // counted per kind of command, not per press alone.
        QTest::newRow("temperature command with its rooms")
            << QStringList{request(temp)}
            << update(QStringLiteral("<addTempCommand><cmd funct_id=\"4\" button_mode=\"2\" cmd_id=\"1\" sp_id=\"3\">"
                                     "<rooms><r room_id=\"5\"/></rooms></cmd></addTempCommand>"));
    }

    void requests()
    {
        QFETCH(QStringList, requests);
        QFETCH(QString, lastUpdate);
        SimRuleTable rules;
        rules.setHouse({house()});
        rules.installRegistered();
        QList<SimReply> replies;
        for (const QString &text : requests) {
            bool known = false;
            // Overwritten on each pass, so just the answer to the last request is compared. A
            // refused request must still be reported as known; its empty reply list is what marks
            // the refusal.
            replies = rules.answer(parse(text), &known);
            QVERIFY(known);
        }
        if (lastUpdate.isEmpty()) {
            QVERIFY(replies.isEmpty());
            return;
        }
        QCOMPARE(replies.size(), 1);
        QVERIFY(replies.at(0).toAll);
        // diff() gives an empty string when both documents agree.
        QCOMPARE(XmlCompare::diff(replies.at(0).doc, lastUpdate), QString());
    }
};

TARVO_TEST(SimPanelConfigRulesTest)
#include "sim-panel-config-rules-test.moc"
