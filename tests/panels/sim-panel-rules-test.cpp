/*
 * Runs panel and pilot requests against a rule table loaded with the sample house and checks the
 * updates that come back. The table is rebuilt before each test, and within a test the requests
 * build on one another. ask() wraps a short fragment into a full request, and update() unwraps a
 * reply down to the element that carries the change. The expected ids, circuits and members depend
 * on the documents in simulator/house, so editing those files can change them.
 */
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "core/xml-compare.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QtTest>

// The simulator's answers to the wall-panel and remote requests over the
// sample house: the confirming updates, and the lights a panel press switches.
class SimPanelRulesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before every test function. Replacing the table drops what an earlier
    // test added or deleted, so the tests do not depend on their order.
    void init()
    {
        QVERIFY2(house.load(RunFolder::sourceDir() + QStringLiteral("/simulator/house"), &error), qPrintable(error));
        rules = SimRuleTable();
        rules.setHouse(house.settings());
        rules.installRegistered();
    }

    void aPressRunsTheFunctionsCommands()
    {
        // Function 1 down: the wall lights off, the chandelier dimmed to 0.
        const QList<SimReply> replies = ask(QStringLiteral("<panel><button funct_id=\"1\" button_mode=\"2\"/></panel>"));
        QStringList circuits;
        for (const SimReply &r : replies) {
            // A reply may hold several status elements, so all siblings are walked; those whose
            // type is not 1 are skipped.
            for (QDomElement c = update(r).firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
                if (c.attribute(QStringLiteral("type")) == QLatin1String("1"))
                    circuits << c.attribute(QStringLiteral("lc_id")) + QLatin1Char('=') + c.attribute(QStringLiteral("status"));
            }
        }
        // The comparison includes the order: circuit 2 has to be reported before circuit 1.
        QCOMPARE(circuits, QStringList({QStringLiteral("2=0"), QStringLiteral("1=0")}));
        // A release after a hold runs nothing; the blinds' function moves them.
        QVERIFY(ask(QStringLiteral("<panel><button funct_id=\"1\" button_mode=\"4\"/></panel>")).isEmpty());
        const QList<SimReply> blinds = ask(QStringLiteral("<panel><button funct_id=\"2\" button_mode=\"1\"/></panel>"));
        QVERIFY(!blinds.isEmpty());
        QCOMPARE(update(blinds.first()).tagName(), QStringLiteral("updateJaloStatus"));
    }

    void functionAndUnitChangesAreConfirmed()
    {
        const QList<SimReply> added = ask(QStringLiteral(
            "<panel><addFunction><function name=\"N\" description=\"D\"/></addFunction></panel>"));
        QCOMPARE(added.size(), 1);
        // The request names no id; the table assigns 8 and sets user_function. The steps below
        // assign and delete function 8, so they depend on this one.
        QCOMPARE(XmlCompare::diff(update(added.first()),
                                  element(QStringLiteral("<functionAdded><f funct_id=\"8\" name=\"N\" description=\"D\""
                                                         " user_function=\"1\"/></functionAdded>"))),
                 QString());
        const QList<SimReply> unit = ask(QStringLiteral("<panel><addToVrm><vrm vrm_id=\"2\" funct_id=\"8\"/></addToVrm></panel>"));
        QCOMPARE(unit.size(), 1);
        const QDomElement vrm = update(unit.first()).firstChildElement();
        QCOMPARE(update(unit.first()).tagName(), QStringLiteral("vrmUpdated"));
        QCOMPARE(vrm.attribute(QStringLiteral("vrm_id")), QStringLiteral("2"));
        QCOMPARE(vrm.lastChildElement().attribute(QStringLiteral("funct_id")), QStringLiteral("8"));
        QCOMPARE(vrm.lastChildElement().attribute(QStringLiteral("order_id")), QStringLiteral("3"));
        // A built-in function is not deleted; the user's is.
        QVERIFY(ask(QStringLiteral("<panel><delFunction><function funct_id=\"1\"/></delFunction></panel>")).isEmpty());
        QCOMPARE(update(ask(QStringLiteral("<panel><delFunction><function funct_id=\"8\"/></delFunction></panel>")).first())
                     .tagName(),
                 QStringLiteral("functionDeleted"));
    }

    void commandChangesConfirmWithMembers()
    {
        const QList<SimReply> added = ask(QStringLiteral(
            "<panel><addCommand><cmd funct_id=\"3\" button_mode=\"1\" actor_type=\"30\" actor_id=\"4\" actor_vendor=\"1\""
            " cmd_id=\"0\" cmd_type=\"20\" cmd_data=\"100x100x100x200x0x0x0\"/></addCommand></panel>"));
        QCOMPARE(added.size(), 2);
        QCOMPARE(update(added.at(0)).firstChildElement().attribute(QStringLiteral("cmd_id")), QStringLiteral("2"));
        // The second reply lists the function's whole membership, not just the change: actor 3 of
        // type 10 was there before, and actor 4 of type 30 came with the new command.
        QCOMPARE(XmlCompare::diff(update(added.at(1)),
                                  element(QStringLiteral("<updateMembers><f funct_id=\"3\"><m actor_type=\"10\" actor_id=\"3\"/>"
                                                         "<m actor_type=\"30\" actor_id=\"4\"/></f></updateMembers>"))),
                 QString());
        const QList<SimReply> pilot = ask(QStringLiteral(
            "<pilot><addCommand><cmd pilot_id=\"1\" channelno=\"4\" button_mode=\"2\" actor_type=\"10\" actor_vendor=\"1\""
            " actor_id=\"5\" cmd_id=\"0\" cmd_type=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/></addCommand></pilot>"));
        QCOMPARE(pilot.size(), 2);
        QCOMPARE(update(pilot.at(0)).tagName(), QStringLiteral("cmdAdded"));
        QCOMPARE(update(pilot.at(0)).firstChildElement().attribute(QStringLiteral("cmd_id")), QStringLiteral("1"));
        QCOMPARE(update(pilot.at(1)).tagName(), QStringLiteral("updateMembers"));
        const QList<SimReply> named = ask(QStringLiteral("<pilot><setPilotName name=\"P\" pilot_id=\"2\"/></pilot>"));
        QCOMPARE(XmlCompare::diff(update(named.first()),
                                  element(QStringLiteral("<pilotNameSet><setPilotName name=\"P\" pilot_id=\"2\"/></pilotNameSet>"))),
                 QString());
    }

    // An order that leaves a command out: the press keeps only the listed
    // commands, under their new ids.
    void anOrderKeepsOnlyTheListedCommands()
    {
        const auto deletion = [this](int cmd_id) {
            return ask(QStringLiteral("<panel><delCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"%1\"/>"
                                      "</delCommand></panel>")
                           .arg(cmd_id));
        };
        // The new ids follow order_id: 5 becomes 1, 4 becomes 2, 3 stays 3 and 2 becomes 4.
        const QList<SimReply> ordered = ask(QStringLiteral(
            "<panel><saveCmdOrder><order funct_id=\"7\" button_mode=\"1\"><c cmd_id=\"5\" order_id=\"1\"/>"
            "<c cmd_id=\"4\" order_id=\"2\"/><c cmd_id=\"3\" order_id=\"3\"/><c cmd_id=\"2\" order_id=\"4\"/>"
            "</order></saveCmdOrder></panel>"));
        QCOMPARE(ordered.size(), 2);
        QCOMPARE(update(ordered.first()).tagName(), QStringLiteral("saveCmdOrder"));
        // The hall's light, command 1 left out, is no member any more.
        QCOMPARE(XmlCompare::diff(update(ordered.at(1)),
                                  element(QStringLiteral("<updateMembers><f funct_id=\"7\"><m actor_type=\"20\" actor_id=\"14\"/>"
                                                         "<m actor_type=\"25\" actor_id=\"6\"/><m actor_type=\"20\""
                                                         " actor_id=\"7\"/></f></updateMembers>"))),
                 QString());
        // Four commands remain, so id 5 is unknown and refused, while id 4, formerly command 2,
        // can be deleted and gives two replies.
        QVERIFY(deletion(5).isEmpty());
        QCOMPARE(deletion(4).size(), 2);
    }

private:
    // Parses an expected fragment to its root element, the same level that update() returns, so
    // the two can be compared directly.
    static QDomElement element(const QString &xml)
    {
        QDomDocument doc;
        doc.setContent(xml);
        return doc.documentElement();
    }

    // The fragment's root tag becomes the module name and its first child element the command: a
    // panel root with an addToVrm child becomes a request to module panel holding addToVrm.
    // Further children are ignored, so each call carries one command.
    QList<SimReply> ask(const QString &moduleXml)
    {
        QDomDocument inner;
        inner.setContent(moduleXml);
        QDomDocument doc;
        QDomElement root = doc.createElement(QStringLiteral("request"));
        doc.appendChild(root);
        QDomElement module = doc.createElement(QStringLiteral("module"));
        module.setAttribute(QStringLiteral("name"), inner.documentElement().tagName());
        root.appendChild(module);
        // The node belongs to the inner document and has to be imported before it is appended
        // here; true copies its whole subtree.
        module.appendChild(doc.importNode(inner.documentElement().firstChildElement(), true));
        bool known = false;
        const QList<SimReply> replies = rules.answer(doc, &known);
        return replies;
    }

    // Goes from the root through the module to its first child. If a level is missing, QDom
    // returns a null element with an empty tag name, so a check on it fails instead of crashing.
    static QDomElement update(const SimReply &reply)
    {
        return reply.doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
    }

    SimHouse house;
    QString error;
    // Keeps the changes of earlier requests, which is how a function added by one ask() can be
    // assigned and deleted by later ones.
    SimRuleTable rules;
};

TARVO_TEST(SimPanelRulesTest)
#include "sim-panel-rules-test.moc"
