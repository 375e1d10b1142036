/*
 * Tests the motion sensors from XML input to floor-plan icons. Sensor lists, task lists and live
 * events go in as small XML fragments, and the checks read the manager's maps, its signals and the
 * icons held by the view. The manager keeps sensors, icons and light tasks by id, while the view
 * keeps one entry per icon with its picture, halo, blink animation and rest timer. Configuration
 * has to come before the view's build, since icons whose sensor is not known are left out. Timers
 * are driven by hand, so no test waits for real time.
 */
#include "common/test-registry.h"
#include "floorplan/motion-sensor-item.h"
#include "floorplan/motion-sensor-item2.h"
#include "sensor-rig.h"
#include "sensors/motion-mgr.h"
#include "sensors/motion-view.h"
#include "sensors/motion.h"

#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

// Builds one task element. The id goes in first, then actors and assign together in a single arg
// call, so a percent sign inside one cannot be taken for a place marker of the other. The
// mc_to_time is unparsable on purpose, and mc_id 0 serves as a task to be refused.
QString task(int mc_id, const QString &assign, const QString &actors = QStringLiteral("<actors><a actor_id=\"3\"/><a actor_id=\"4\"/></actors>"))
{
    return QStringLiteral("<task mc_id=\"%1\" active=\"1\" mc_type=\"1\" actor_type=\"60\" mc_time=\"5\" mc_all_day=\"0\" "
                          "mc_from_dusk=\"1\" mc_till_dawn=\"0\" mc_from_offset=\"-15\" mc_to_offset=\"0\" "
                          "mc_from_time=\"18:30\" mc_to_time=\"bad\"><days><d day=\"1\"/><d day=\"6\"/></days>%2"
                          "<assign>%3</assign></task>")
        .arg(mc_id)
        .arg(actors, assign);
}

// The parameters come as cmd_id then actor_id, but the markers are filled in the other order:
// actor_id takes %1 and cmd_id takes %2. Both are ints, so swapping them at a call would compile
// without complaint.
QString cmd(int cmd_id, int actor_id, const QString &data)
{
    return QStringLiteral("<cmd actor_id=\"%1\" actor_type=\"10\" actor_vendor=\"1\" cmd_id=\"%2\" cmd_type=\"1\" cmd_data=\"%3\"/>")
        .arg(actor_id)
        .arg(cmd_id)
        .arg(data);
}

QDomElement update(const QString &inner)
{
    return SensorRig::element(QStringLiteral("<module name=\"motion\">%1</module>").arg(inner));
}

// Sensor 5 has two icons on different floors, 1 and 3, and sensor 6 has icon 4. Icon 2 points to
// sensor 99, which is not in the list, so it tests an orphaned placement. Counts and ids in the
// tests below depend on this layout.
const char *sensorsXml = "<motionConfig><sensors>"
                         "<s ms_id=\"5\" room_id=\"2\" name=\"Ruch salon\" status=\"0\"/>"
                         "<s ms_id=\"6\" room_id=\"3\" name=\"Ruch kuchnia\"/>"
                         "</sensors><icons>"
                         "<i ms_id=\"5\" icon_id=\"1\" x=\"10\" y=\"20\" angle=\"0\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                         "<i ms_id=\"99\" icon_id=\"2\" x=\"10\" y=\"20\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                         "<i ms_id=\"5\" icon_id=\"3\" x=\"30\" y=\"40\" angle=\"90\" eid=\"1\" f_id=\"2\" scale_x=\"100\" scale_y=\"100\"/>"
                         "<i ms_id=\"6\" icon_id=\"4\" x=\"50\" y=\"60\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                         "</icons></motionConfig>";

// A manager and a motion layer on the rig's main view, configured and built, so a test can start
// with events at once.
struct MotionRig : SensorRig
{
    MotionMgr mgr{nullptr};
    // Declared after mgr because it takes its address; members are destroyed in reverse order, so
    // the manager also outlives it.
    Motion motion{nullptr, mainView, &mgr};

    MotionRig()
    {
        // The sensors must be loaded before the build on the next line, which makes icons for
        // known sensors only.
        motion.settingsMotionConfig(element(QString::fromUtf8(sensorsXml)));
        motion.view()->settingsMotionReady();
    }

    const MVSensorDataStruct *icon(int icon_id) const { return motion.view()->entry(icon_id); }

    // Sends one live motion report for the sensor, by the same entry point that carries the task
    // changes.
    void event(int ms_id)
    {
        motion.updateMotionInfo(update(QStringLiteral("<updateMotionStatus><sensor ms_id=\"%1\"/></updateMotionStatus>").arg(ms_id)));
    }

    // The rest timer runs out: what the event loop would do after 10 s.
    static void expire(const MVSensorDataStruct *e)
    {
        // The timer is stopped first, as a single-shot timer is no longer active when its timeout
        // arrives. The signal is then raised by name, and in the same thread the connected slots
        // run before this returns.
        e->restTimer->stop();
        QMetaObject::invokeMethod(e->restTimer, "timeout");
    }

    // Motion has four signs that must hold together: a running blink, a visible halo, an active
    // rest timer and the picture of state 1. If one is missing, the icon counts as not moving.
    static bool moving(const MVSensorDataStruct *e)
    {
        return e->blink->state() == QAbstractAnimation::Running && e->halo->isVisible() && e->restTimer->isActive()
               && SensorRig::shown(e->item->pixmap()) == SensorRig::stateColour(1);
    }

    // Rest is not just the negation of moving: it also asks for full opacity, so an icon left half
    // faded by a stopped blink fails. The timer is not looked at here.
    static bool resting(const MVSensorDataStruct *e)
    {
        return e->blink->state() == QAbstractAnimation::Stopped && !e->halo->isVisible() && e->item->opacity() == 1.0
               && SensorRig::shown(e->item->pixmap()) == SensorRig::stateColour(0);
    }
};

} // namespace

// The class is declared in a source file with Q_OBJECT, so its moc output has to be included at
// the end of that file.
class MotionTest : public QObject
{
    Q_OBJECT

private slots:
    void sensorsAndLookups()
    {
        MotionMgr mgr(nullptr);
        QSignalSpy ready(&mgr, &MotionMgr::settingsMotionReady);
        mgr.settingsMotionConfig(SensorRig::element(QString::fromUtf8(sensorsXml)));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(mgr.motionMap.keys(), (QList<int>{5, 6}));
        // The manager keeps all four placements, including icon 2 of the unknown sensor 99; it is
        // the view that leaves that one out.
        QCOMPARE(mgr.iconMap.keys(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(mgr.getNameById(5), QStringLiteral("Ruch salon"));
        // An unknown id gives a placeholder name but a null struct, so callers of getMotionStruct
        // have to check the pointer.
        QCOMPARE(mgr.getNameById(42), QStringLiteral("Nieznany czujnik"));
        QVERIFY(!mgr.getMotionStruct(42));
        QCOMPARE(mgr.actorRoomId(ActorMotionSensor, 6), 3);
        QCOMPARE(mgr.getMotionConfigTypeName(2), QStringLiteral("Wyłącz światła po czasie"));
        QCOMPARE(mgr.getMotionConfigTypeName(3), QStringLiteral("Nieznane przypisanie"));
        QCOMPARE(*mgr.tableName(NameTable::MotionConfigType, 1), QStringLiteral("Włącz światła na okres"));

        // A later configuration listing fewer sensors replaces by id, removes none.
        mgr.settingsMotionConfig(SensorRig::element(QStringLiteral(
            "<motionConfig><sensors><s ms_id=\"5\" name=\"Salon\"/><s ms_id=\"0\" name=\"zero\"/></sensors></motionConfig>")));
        // The entry with ms_id 0 is not stored, and sensor 6 stays although the second list does
        // not name it.
        QCOMPARE(mgr.motionMap.keys(), (QList<int>{5, 6}));
        QCOMPARE(mgr.getNameById(5), QStringLiteral("Salon"));

        QSignalSpy renamed(&mgr, &MotionMgr::motionSensorNameUpdated);
        mgr.updateMotionSensorName(SensorRig::element(QStringLiteral("<motionSensorNameUpdate ms_id=\"6\" name=\"Kuchnia\"/>")));
        mgr.updateMotionSensorName(SensorRig::element(QStringLiteral("<motionSensorNameUpdate ms_id=\"7\" name=\"x\"/>")));
        // Two renames were sent, but only sensor 6 exists; sensor 7 gives no signal.
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Kuchnia"));
    }

    void tasks()
    {
        MotionMgr mgr(nullptr);
        Motion motion(nullptr, nullptr, &mgr);
        QSignalSpy ready(&mgr, &MotionMgr::settingsMotionLightsReady);
        // The first task has three commands, two of them with cmd_id 1. The second task has mc_id
        // 0 and must not reach the map, which is why the only key expected below is 1.
        motion.settingsMotionConfig(SensorRig::element(
            QStringLiteral("<motionLightConfig useTwilightSensor=\"1\">%1%2</motionLightConfig>")
                .arg(task(1, cmd(1, 10, "1x2x3x4x5x6x7") + cmd(2, 11, "1x2x3x4x5x6x7") + cmd(1, 12, "9x9x9x9x9x9x9")),
                     task(0, QString()))));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(mgr.useTwilightSensor, 1);
        QCOMPARE(mgr.taskMap.keys(), QList<int>{1});
        const MotionLightDataStruct *t = mgr.getTask(1);
        QCOMPARE(t->days, (QList<int>{1, 6}));
        QCOMPARE(t->actors, (QList<int>{3, 4}));
        QCOMPARE(t->mc_from_time, QTime(18, 30));
        // The text "bad" yields an invalid QTime, and the rest of the task is still read.
        QVERIFY(!t->mc_to_time.isValid());
        QCOMPARE(t->mc_from_offset, -15);
        // Two commands with one cmd_id: both kept, in document order.
        QCOMPARE(t->assign.keys(), (QList<int>{1, 2, 3}));
        // The third command repeats cmd_id 1 for actor 12 and is found under key 3, so a key in
        // assign need not equal the command's own id.
        QCOMPARE(t->assign.value(3).actor_id, 12);
        // Members are grouped by actor type: 60 is the task's own type with actors 3 and 4, and 10
        // is the type of its commands with actors 10, 11 and 12.
        QCOMPARE(mgr.getTaskMembers(1), (QMap<int, QList<int>>{{60, {3, 4}}, {10, {10, 11, 12}}}));
        QCOMPARE(mgr.actorMembers(ActorMotionTask, 1), mgr.getTaskMembers(1));
        QVERIFY(mgr.getTaskMembers(9).isEmpty());

        QSignalSpy added(&mgr, &MotionMgr::addTask);
        QSignalSpy updated(&mgr, &MotionMgr::updateTask);
        QSignalSpy deleted(&mgr, &MotionMgr::deleteTask);
        QSignalSpy panel(&mgr, &MotionMgr::panelTaskModified);
        // Task 1 already exists, so this addition replaces it: command 5 alone remains. It is
        // announced by addTask and not by panelTaskModified.
        motion.updateMotionInfo(update(QStringLiteral("<taskAdded>%1</taskAdded>").arg(task(1, cmd(5, 20, "")))));
        QCOMPARE(added.count(), 1);
        QCOMPARE(mgr.getTask(1)->assign.keys(), QList<int>{5});
        QCOMPARE(panel.count(), 0);

        motion.updateMotionInfo(update(QStringLiteral("<taskModified>%1</taskModified>").arg(task(1, cmd(6, 21, "")))));
        QCOMPARE(mgr.getTask(1)->assign.keys(), QList<int>{6});
        // Activation carries only the id and the flag. The commands must survive it, unlike
        // taskModified, which replaces the whole task.
        motion.updateMotionInfo(update(QStringLiteral("<taskActivated><t mc_id=\"1\" active=\"0\"/></taskActivated>")));
        QCOMPARE(mgr.getTask(1)->active, 0);
        QCOMPARE(mgr.getTask(1)->assign.keys(), QList<int>{6});
        // The element names no actors, and that is taken as an empty list, not as no change.
        motion.updateMotionInfo(update(QStringLiteral("<taskActorModified><t mc_id=\"1\"/></taskActorModified>")));
        QVERIFY(mgr.getTask(1)->actors.isEmpty());
        // Three updates: the modification, the activation and the actor change. The addition
        // before them is not counted here.
        QCOMPARE(updated.count(), 3);
        QCOMPARE(panel.count(), 3);
        QCOMPARE(panel.at(0).at(0).value<PanelActorTypes>(), ActorMotionTask);
        QCOMPARE(panel.at(0).at(1).toInt(), 1);

        // Task 8 does not exist, so neither its modification nor its deletion may raise a signal;
        // the counts below would show it.
        motion.updateMotionInfo(update(QStringLiteral("<taskModified><t mc_id=\"8\"/></taskModified>")));
        motion.updateMotionInfo(update(QStringLiteral("<taskDeleted><t mc_id=\"8\"/></taskDeleted>")));
        motion.updateMotionInfo(update(QStringLiteral("<taskDeleted><t mc_id=\"1\"/></taskDeleted>")));
        QCOMPARE(deleted.count(), 1);
        QCOMPARE(updated.count(), 3);
        QVERIFY(mgr.taskMap.isEmpty());

        motion.settingsMotionConfig(SensorRig::element(QStringLiteral("<motionLightConfig>%1</motionLightConfig>").arg(task(2, QString()))));
        // An empty update clears the map, here removing task 2. It also raises the ready signal,
        // the third after the two configurations.
        motion.settingsMotionConfig(SensorRig::element(QStringLiteral("<motionLightUpdate/>")));
        QVERIFY(mgr.taskMap.isEmpty());
        QCOMPARE(ready.count(), 3);
    }

    // Task lists one after another ("config" or "update", the mc_ids each
    // names), with the link dropped where "dropped" stands: the bindings held.
    void taskLists_data()
    {
        // Each entry of lists is one step, run in order: "config:1,2" sends tasks 1 and 2, and
        // "dropped" marks a lost link.
        QTest::addColumn<QStringList>("lists");
        QTest::addColumn<QList<int>>("held");
        QTest::newRow("a later list adds and replaces, removes none")
            << QStringList{QStringLiteral("config:1,2"), QStringLiteral("config:2,3")} << QList<int>{1, 2, 3};
        QTest::newRow("after a dropped link, the list stands for every binding")
            << QStringList{QStringLiteral("config:1,2"), QStringLiteral("dropped"), QStringLiteral("config:2,3")}
            << QList<int>{2, 3};
        // This row and the next have the same shape: the first list after the drop clears the old
        // bindings, and the one after it adds to what that list left.
        QTest::newRow("after a dropped link, a list split in two keeps both")
            << QStringList{QStringLiteral("config:1,2"), QStringLiteral("dropped"), QStringLiteral("config:3"),
                           QStringLiteral("config:4")}
            << QList<int>{3, 4};
        QTest::newRow("after the refreshing list, the next adds again")
            << QStringList{QStringLiteral("config:1"), QStringLiteral("dropped"), QStringLiteral("config:2"),
                           QStringLiteral("config:3")}
            << QList<int>{2, 3};
        QTest::newRow("an update replaces the whole list")
            << QStringList{QStringLiteral("config:1,2"), QStringLiteral("update:3")} << QList<int>{3};
    }

    void taskLists()
    {
        QFETCH(QStringList, lists);
        QFETCH(QList<int>, held);
        MotionMgr mgr(nullptr);
        Motion motion(nullptr, nullptr, &mgr);
        for (const QString &list : qAsConst(lists)) {
            if (list == QLatin1String("dropped")) {
                // Sends nothing itself. It only tells the manager that the next list is to replace
                // what it holds, so tasks stay in the map until then.
                mgr.expectWholeSet();
                continue;
            }
            // For "config:2,3" the part after the colon is "2,3", which splits into ids 2 and 3
            // and gives two task elements.
            QString tasks;
            for (const QString &id : list.section(QLatin1Char(':'), 1).split(QLatin1Char(',')))
                tasks += task(id.toInt(), cmd(1, 10, ""));
            const QString tag = list.startsWith(QLatin1String("update")) ? QStringLiteral("motionLightUpdate")
                                                                          : QStringLiteral("motionLightConfig");
            motion.settingsMotionConfig(SensorRig::element(QStringLiteral("<%1>%2</%1>").arg(tag, tasks)));
        }
        QCOMPARE(mgr.taskMap.keys(), held);
    }

    // Icons of known sensors only; the pictures of all are registered.
    void layerBuild()
    {
        MotionRig rig;
        MotionView *view = rig.motion.view();
        // Four placements are configured, but icon 2 belongs to the unknown sensor 99, so three
        // remain.
        QCOMPARE(view->iconCount(), 3);
        QVERIFY(!rig.icon(2));
        QPixmap registered;
        QVERIFY(Helper::dictToPix(Helper::iconKey(12, 1, 1, 100, 100), &registered));
        const MVSensorDataStruct *e = rig.icon(3);
        // The icon is a child of its own floor's item, so its position is in that floor's
        // coordinates and it shows and hides with the floor.
        QCOMPARE(e->item->parentItem(), static_cast<QGraphicsItem *>(rig.mainView->getFloorItem(2)));
        QCOMPARE(e->item->pos(), QPointF(30, 40));
        QCOMPARE(e->item->rotation(), 90.0);
        QCOMPARE(e->halo->parentItem(), static_cast<QGraphicsItem *>(e->item));
        QCOMPARE(e->restTimer->interval(), 10000);
        QVERIFY(e->restTimer->isSingleShot());
        QVERIFY(MotionRig::resting(e));
        // A second build: one icon per placement.
        view->settingsMotionReady();
        QCOMPARE(view->iconCount(), 3);
        // Floor 2 holds icon 3 alone. Its halo is a child of the icon and is not counted, so a
        // leftover from the first build would make this 2.
        QCOMPARE(rig.mainView->getFloorItem(2)->childItems().size(), 1);
    }

    // Every icon of the sensor blinks with its halo until its timer runs
    // out; a second event restarts the timer without a break; other
    // sensors stay at rest.
    void blinking()
    {
        MotionRig rig;
        rig.event(5);
        // Icons 1 and 3 both show sensor 5, on two floors, so one event must start both. Icon 4
        // belongs to sensor 6.
        QVERIFY(MotionRig::moving(rig.icon(1)));
        QVERIFY(MotionRig::moving(rig.icon(3)));
        QVERIFY(MotionRig::resting(rig.icon(4)));
        // The halo stays whole while the icon fades.
        QVERIFY(rig.icon(1)->item->flags() & QGraphicsItem::ItemDoesntPropagateOpacityToChildren);

        QTimer *timer = rig.icon(1)->restTimer;
        // Stopped by hand, so that finding it active afterwards can only come from the second
        // event.
        timer->stop();
        rig.event(5);
        QVERIFY(timer->isActive());
        QVERIFY(MotionRig::moving(rig.icon(1)));

        // Puts the icon in the middle of a fade, since the blink might happen to stand at full
        // opacity. Expiry then has to restore 1.0 for the icon to count as resting.
        rig.icon(1)->item->setOpacity(0.3);
        MotionRig::expire(rig.icon(1));
        QVERIFY(MotionRig::resting(rig.icon(1)));
        // Each icon has its own timer: ending the one of icon 1 leaves icon 3 of the same sensor
        // blinking.
        QVERIFY(MotionRig::moving(rig.icon(3)));
        MotionRig::expire(rig.icon(3));
        QVERIFY(MotionRig::resting(rig.icon(3)));

        // Unknown sensors and a missing sensor element change nothing.
        rig.event(42);
        rig.motion.updateMotionInfo(update(QStringLiteral("<updateMotionStatus/>")));
        for (int icon_id : {1, 3, 4})
            QVERIFY(MotionRig::resting(rig.icon(icon_id)));
    }
};

TARVO_TEST(MotionTest)
#include "motion-test.moc"
