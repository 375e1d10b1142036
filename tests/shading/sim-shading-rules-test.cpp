/*
 * Asks the simulator's rule table directly, without a server or a window, and checks the replies
 * it lists: their documents, their delays and whether a delayed one still holds. A test writes
 * just the module's part of a request; ask() wraps it into a whole document and update() takes the
 * command out of a reply. Nothing waits for a delay to pass, a pending reply is looked at as data.
 * One rule table serves the whole class, so what a test adds, deletes or starts is still there for
 * what runs after it.
 */
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "core/xml-compare.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QtTest>

// The simulator's answers for blinds, windows and watering over the sample
// house: what goes out at once, what later, and what a stop cancels.
class SimShadingRulesTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        SimHouse house;
        QString error;
        // A house that does not load fails here with the loader's own message, and Qt Test then
        // skips the tests instead of running them against rules without a house.
        QVERIFY2(house.load(RunFolder::sourceDir() + QStringLiteral("/simulator/house"), &error), qPrintable(error));
        rules.setHouse(house.settings());
        rules.installRegistered();
    }

    void blindMovesThenRests()
    {
        const QList<SimReply> replies = ask(QStringLiteral("<jalo><jaloClicked j_id=\"1\" status=\"0\"/></jalo>"));
        QCOMPARE(replies.size(), 2);
        QCOMPARE(replies.at(0).delayMs, 0);
        QCOMPARE(update(replies.at(0)).attribute(QStringLiteral("work")), QStringLiteral("2"));
        // Just the sign of the delay is checked, so the simulated travel time may change without
        // breaking the test.
        QVERIFY(replies.at(1).delayMs > 0);
        QVERIFY(replies.at(1).stillValid());
        QCOMPARE(XmlCompare::diff(replies.at(1).doc, QStringLiteral(
                     "<update><module name=\"jalo\"><updateJaloStatus j_id=\"1\" status=\"1\" work=\"0\""
                     " open_percent=\"0\"/></module></update>")),
                 QString());
    }

    void stopCancelsThePendingRest()
    {
        const QList<SimReply> run = ask(QStringLiteral("<window><windowClicked w_id=\"1\" status=\"1\"/></window>"));
        QCOMPARE(run.size(), 2);
        QCOMPARE(update(run.at(0)).attribute(QStringLiteral("work")), QStringLiteral("1"));
        const QList<SimReply> stop = ask(QStringLiteral("<window><windowStop w_id=\"1\"/></window>"));
        QCOMPARE(stop.size(), 1);
        QCOMPARE(XmlCompare::diff(stop.at(0).doc, QStringLiteral(
                     "<update><module name=\"window\"><updateWindowStatus w_id=\"1\" status=\"2\" work=\"0\""
                     " open_percent=\"50\"/></module></update>")),
                 QString());
        // The reply was made before the stop, so its validity cannot be fixed at creation: it is
        // looked up when asked, and the stop has ended it. The pending reply of the undisturbed
        // blind above still holds.
        QVERIFY(!run.at(1).stillValid());
        // An unknown blind gets no answer.
        QVERIFY(ask(QStringLiteral("<jalo><jaloStop j_id=\"99\"/></jalo>")).isEmpty());
    }

    // The steps build on each other: plan 7 is added, deleted and then asked for again, and the
    // last plan's id depends on the first one's.
    void wateringRequestsAreConfirmedAndLogged()
    {
        const QList<SimReply> valve = ask(QStringLiteral(
            "<watering><setWateringState><v v_id=\"3\" state=\"1\"/></setWateringState></watering>"));
        QCOMPARE(valve.size(), 2);
        QCOMPARE(XmlCompare::diff(valve.at(0).doc, QStringLiteral(
                     "<update><module name=\"watering\"><wateringStateChanged><v v_id=\"3\" state=\"1\"/>"
                     "</wateringStateChanged></module></update>")),
                 QString());
        QVERIFY(valve.at(1).delayMs > 0);
        const QDomElement log = update(valve.at(1)).firstChildElement();
        QCOMPARE(log.attribute(QStringLiteral("v_id")), QStringLiteral("3"));
        // Only the end of the log text is compared; what the rule writes before it is left open.
        QVERIFY(log.firstChildElement(QStringLiteral("msg")).firstChildElement().attribute(QStringLiteral("txt"))
                    .endsWith(QStringLiteral("włączone ręcznie")));

        const QList<SimReply> added = ask(QStringLiteral(
            "<watering><newPlan><plan wz_id=\"2\" starttime=\"07:00\" duration=\"5\" active=\"1\""
            " check_damp_sensor=\"0\" check_rain_sensor=\"0\"><days><d num=\"2\"/></days></plan></newPlan></watering>"));
        // Further replies may follow; the first one has to be the confirmation.
        QVERIFY(added.size() >= 1);
        // The next free plan id of the house.
        QCOMPARE(XmlCompare::diff(added.at(0).doc, QStringLiteral(
                     "<update><module name=\"watering\"><planAdded><plan w_id=\"7\" wz_id=\"2\" starttime=\"07:00\""
                     " duration=\"5\" active=\"1\" check_damp_sensor=\"0\" check_rain_sensor=\"0\"><days>"
                     "<d num=\"2\"/></days></plan></planAdded></module></update>")),
                 QString());
        const QList<SimReply> deleted = ask(QStringLiteral(
            "<watering><deletePlan><plan w_id=\"7\" wz_id=\"2\"/></deletePlan></watering>"));
        QCOMPARE(XmlCompare::diff(deleted.at(0).doc, QStringLiteral(
                     "<update><module name=\"watering\"><planDeleted><plan w_id=\"7\" wz_id=\"2\"/></planDeleted>"
                     "</module></update>")),
                 QString());
        // A plan no longer there is neither changed nor deleted again, and
        // its id is not given to the next one.
        QVERIFY(ask(QStringLiteral("<watering><savePlan><plan w_id=\"7\" wz_id=\"2\" starttime=\"07:00\""
                                   " duration=\"5\" active=\"1\"><days/></plan></savePlan></watering>"))
                    .isEmpty());
        QVERIFY(ask(QStringLiteral("<watering><deletePlan><plan w_id=\"7\" wz_id=\"2\"/></deletePlan></watering>"))
                    .isEmpty());
        QVERIFY(ask(QStringLiteral("<watering><deletePlan><plan w_id=\"99\" wz_id=\"2\"/></deletePlan></watering>"))
                    .isEmpty());
        const QList<SimReply> next = ask(QStringLiteral(
            "<watering><newPlan><plan wz_id=\"2\" starttime=\"08:00\" duration=\"5\" active=\"1\"><days/></plan>"
            "</newPlan></watering>"));
        // Plan 7 is gone by now, so searching for a free id afresh would give 7 again. The
        // expected 8 shows that a used id stays used.
        QCOMPARE(update(next.at(0)).firstChildElement().attribute(QStringLiteral("w_id")), QStringLiteral("8"));
    }

private:
    // <request><module name="m"><command/></module></request> from "<m><command/></m>".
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
        // A DOM node belongs to the document that made it, so the command is imported before it is
        // appended. The deep copy brings its children along, such as a plan's days.
        module.appendChild(doc.importNode(inner.documentElement().firstChildElement(), true));
        bool known = false;
        const QList<SimReply> replies = rules.answer(doc, &known);
        // An empty list can mean a rule that declined or no rule at all; the warning tells the two
        // apart in the test's output.
        if (!known)
            qWarning() << "no rule for" << moduleXml;
        return replies;
    }

    // The path is root, module, command. If a level is missing, Qt gives a null element whose
    // attributes read as empty, so a comparison fails instead of crashing.
    static QDomElement update(const SimReply &reply)
    {
        return reply.doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
    }

    SimRuleTable rules;
};

TARVO_TEST(SimShadingRulesTest)
#include "sim-shading-rules-test.moc"
