/*
 * Sends logic and motion rule changes to the simulator's rule table and checks them in two places:
 * the immediate reply, and the house's settings documents as a manager would load them later. The
 * second check works only because a change made through the table also shows in the documents the
 * house hands out. House and table are set up again before each test, so the tests don't depend on
 * each other's changes.
 */
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "rules/logic-mgr.h"
#include "sensors/motion-mgr.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QTest>

namespace {

QDomDocument request(const QString &module, const QString &command)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<request><module name=\"%1\">%2</module></request>").arg(module, command));
    return doc;
}

// The rule element of the only reply, under its update's command.
QDomElement replyRule(const QList<SimReply> &replies, const QString &command)
{
    // Anything but exactly one reply, or a reply under another command, gives a null element. Its
    // attributes read as empty strings, so the caller's comparison with an id such as "7" fails
    // without a separate null check.
    if (replies.size() != 1)
        return QDomElement();
    // The path down is document root, module, command, and then the rule as the command's first
    // child.
    const QDomElement e = replies.first().doc.documentElement().firstChildElement().firstChildElement();
    return e.tagName() == command ? e.firstChildElement() : QDomElement();
}

} // namespace

// The simulator's logic and motion-light rules: new ids, commands numbered
// 1..n, and the handshake documents following every change.
class SimLogicRulesTest : public QObject
{
    Q_OBJECT

    SimHouse house;
    SimRuleTable rules;

    QList<SimReply> ask(const QString &module, const QString &command)
    {
        bool known = false;
        const QList<SimReply> replies = rules.answer(request(module, command), &known);
        // QVERIFY returns without a value and so can't stand in this function; an unknown request
        // is logged instead.
        if (!known)
            qWarning() << "no rule for" << command;
        return replies;
    }

    // The module as a client reads it at the next connection.
    template <class Read>
    void reread(const QString &module, Read read)
    {
        // One module name may occur in several settings documents, so read can run more than once,
        // and it has to cope with a module element that lacks the part it wants.
        for (const QDomDocument &doc : house.settings()) {
            const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
            if (m.attribute(QStringLiteral("name")) == module)
                read(m);
        }
    }

private slots:
    void init()
    {
        QString error;
        QVERIFY2(house.load(RunFolder::sourceDir() + QStringLiteral("/simulator/house"), &error), qPrintable(error));
        // A fresh table drops what the previous test left in it; it is then given the newly loaded
        // documents, so rule ids again start from those of the house on disk.
        rules = SimRuleTable();
        rules.setHouse(house.settings());
        rules.installRegistered();
    }

    void logicRuleAddedChangedAndDeleted()
    {
        const QString cmds = QStringLiteral("<action><cmd cmd_id=\"5\" cmd_type=\"1\" actor_id=\"2\" actor_type=\"10\" "
                                            "actor_vendor=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/><cmd cmd_id=\"5\" "
                                            "cmd_type=\"2\" actor_id=\"3\" actor_type=\"10\" actor_vendor=\"1\" "
                                            "cmd_data=\"100x100x100x200x0x0x0\"/></action>");
        // The rule is sent with l_id 0 and both its commands with cmd_id 5; the reply must carry
        // the new id 7 and the commands as 1 and 2.
        const QDomElement added = replyRule(
            ask(QStringLiteral("logic"),
                QStringLiteral("<addTask><logic lc_type=\"5\" l_id=\"0\" active=\"1\" actor_type=\"10\" logic_type=\"11\">"
                               "<days><d day=\"1\"/></days><actors><a actor_id=\"1\"/></actors>%1</logic></addTask>")
                    .arg(cmds)),
            QStringLiteral("taskAdded"));
        QCOMPARE(added.attribute(QStringLiteral("l_id")), QStringLiteral("7"));
        LogicDataStruct logic;
        LogicMgr::readFromXml(&logic, added);
        QCOMPARE(logic.actions.keys(), (QList<int>{1, 2}));

        const QDomElement changed = replyRule(
            ask(QStringLiteral("logic"), QStringLiteral("<modTask><logic l_id=\"7\" active=\"0\" actor_type=\"10\">"
                                                        "%1</logic></modTask>")
                                             .arg(cmds)),
            QStringLiteral("taskModified"));
        QCOMPARE(changed.attribute(QStringLiteral("active")), QStringLiteral("0"));
        // No rule has id 70, so the change is answered with no reply at all.
        QVERIFY(ask(QStringLiteral("logic"), QStringLiteral("<modTask><logic l_id=\"70\"/></modTask>")).isEmpty());

        // This manager starts empty and has seen no replies, so an inactive rule 7 here shows that
        // the change reached the house's documents.
        LogicMgr mgr(nullptr);
        reread(QStringLiteral("logic"), [&mgr](const QDomElement &m) { mgr.settingsLogicConfig(m); });
        QCOMPARE(mgr.getTask(7)->active, 0);

        const QDomElement gone = replyRule(
            ask(QStringLiteral("logic"),
                QStringLiteral("<delTask><task l_id=\"7\" actor_type=\"10\" logic_type=\"11\"/></delTask>")),
            QStringLiteral("taskDeleted"));
        QCOMPARE(gone.attribute(QStringLiteral("l_id")), QStringLiteral("7"));
        // The same manager loads again while still holding rule 7, so the check also needs a
        // reload to drop rules that are no longer in the document.
        reread(QStringLiteral("logic"), [&mgr](const QDomElement &m) { mgr.settingsLogicConfig(m); });
        QVERIFY(!mgr.getTask(7));
        // Six rules are left, which fits the added one having been given id 7.
        QCOMPARE(mgr.logicMap.count(), 6);
    }

    void motionSensorsChangeInPlace()
    {
        // The request lists the full new set of sensors, 1 and 4, and mentions no assignments; the
        // rule's one assignment must still be there afterwards.
        const QDomElement changed = replyRule(
            ask(QStringLiteral("motion"), QStringLiteral("<modTaskActor><motion mc_id=\"2\" actor_type=\"60\"><actors>"
                                                         "<a actor_id=\"1\"/><a actor_id=\"4\"/></actors></motion>"
                                                         "</modTaskActor>")),
            QStringLiteral("taskActorModified"));
        QCOMPARE(changed.attribute(QStringLiteral("mc_id")), QStringLiteral("2"));
        MotionMgr mgr(nullptr);
        reread(QStringLiteral("motion"), [&mgr](const QDomElement &m) {
            // A motion module without this child is skipped, so that only the light rules reach
            // the manager.
            const QDomElement list = m.firstChildElement(QStringLiteral("motionLightConfig"));
            if (!list.isNull())
                mgr.settingsMotionLightConfig(list);
        });
        QCOMPARE(mgr.getTask(2)->actors, (QList<int>{1, 4}));
        QCOMPARE(mgr.getTask(2)->assign.count(), 1);
    }
};

TARVO_TEST(SimLogicRulesTest)
#include "sim-logic-rules-test.moc"
