/*
 * Drives a ConfigItemView through its floors, its icons and markItemOnGraph(), which lights up the
 * icons behind an actor and turns to their floor. init() makes three floors, a floor manager, a
 * fake domain model and the view afresh for each test, and cleanup() takes them down. Tests put
 * icons into the fake with addIcon() and relations with setMembers(), mark something by type and
 * id, and then read icon status, halos, models->states and the current floor. Members have to be
 * set before the mark that follows them.
 */
#include "common/fake-actor-source.h"
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "floor-fixture.h"
#include "floorplan/circuit-item.h"
#include "floorplan/config-item-view.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/floor-item.h"
#include "floorplan/halo-item.h"
#include "floorplan/light-item.h"
#include "floorplan/motion-sensor-item.h"
#include "floorplan/motion-sensor-item2.h"
#include "floorplan/vgraphics-scene.h"
#include "picture-fixture.h"
#include "scene-touch.h"

#include <QDomDocument>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The configuration plan: floors 1, 2 and 3 (1600 x 1000 pictures), icons
// of several kinds, and compound actors answered by a fake domain model.
class ConfigItemViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void buildsFloorsLowestFirstAndFits();
    void zeroSizesAreNotFitted();
    void dragsAndClicks();
    void hintOnlyOffPanel();
    void circuitOnTwoFloors();
    void ruleEndsOnLastKindsFloor();
    void selfTargetingRuleAndCyclesEnd();
    void groupsShowLastMemberWithIcon();
    void windowsBlindsAndMotors();
    void tempSensorLeadsToItsRoom();
    void resetKeepsPanelWhenAsked();
    void duskAndMotionLooks();
    void unknownKindsAndIdsMarkNothing();
    void iconsOnUnknownFloorsAreSkippedAndResentOnesReplaced();
    void getItemFollowsKinds();
    void buildsWhenFirstUsedFromTheModelsThen();

private:
    // The owner is the actor's id and icon_id the icon's own. Later lookups in icons() and
    // models->states go by icon_id, so icon(5, 4, 3) is found under 4.
    static IconDataStruct icon(int owner, int icon_id, int f_id, int x = 100, int y = 100)
    {
        return FakeActorSource::icon(owner, icon_id, f_id, x, y);
    }
    // Adds the icon to the model and builds its kind again.
    void addIcon(PanelActorTypes type, const IconDataStruct &icon);
    void addBlind(int j_id, int icon_id, int f_id);
    void addWindow(int w_id, int wm_id, int icon_id, int f_id);
    void setMembers(int actor_type, int id, const QMap<int, QList<int>> &members);

    // Made in init() and deleted in cleanup(), which Qt Test calls around each test function, so
    // no test sees the icons or marks of another.
    FloorFixture *floorsFx = nullptr;
    PictureFixture *pictures = nullptr;
    FloorMgr *mgr = nullptr;
    FakeActorSource *models = nullptr;
    ActorDirectory *actors = nullptr;
    ConfigItemView *view = nullptr;
};

void ConfigItemViewTest::init()
{
    floorsFx = new FloorFixture;
    for (int f : {1, 2, 3})
        floorsFx->addFloor(f, QSize(1600, 1000));
    floorsFx->activate(800, 600);
    mgr = new FloorMgr;
    QDomDocument doc;
    // The floors are listed highest first, so floor 1 coming up as the current one shows that the
    // order in the document does not decide it.
    doc.setContent(FloorFixture::floorsXml({3, 2, 1}));
    mgr->settingsFloorsConfig(doc.documentElement());
    models = new FakeActorSource;
    actors = new ActorDirectory;
    models->registerIn(actors);
    view = new ConfigItemView(nullptr, mgr, actors);
    view->settingsFloorsReady();
    pictures = new PictureFixture;
    for (int state = 0; state < 4; ++state) {
        pictures->add(Helper::iconKey(10, 1, state, 1, 1), QSize(40, 40));
        pictures->add(Helper::iconKey(29, 1, state, 1, 1), QSize(40, 40));
    }
    for (int state = 0; state < 3; ++state) {
        pictures->add(Helper::iconKey(30, 1, state, 1, 1), QSize(30, 20), QColor(state * 100, 0, 0));
        pictures->add(Helper::iconKey(4, 1, state, 1, 1), QSize(40, 40));
    }
    for (int state = 0; state < 2; ++state)
        pictures->add(Helper::iconKey(12, 1, state, 1, 1), QSize(40, 40));
    pictures->add(Helper::iconKey(26, 1, 0, 1, 1), QSize(20, 20));
}

void ConfigItemViewTest::cleanup()
{
    // The view goes first because it was given pointers to the manager and the directory; the
    // directory goes before the source registered in it.
    delete view;
    delete actors;
    delete models;
    delete mgr;
    delete pictures;
    delete floorsFx;
}

void ConfigItemViewTest::addIcon(PanelActorTypes type, const IconDataStruct &icon)
{
    // The model is filled first because the builder reads it. A call builds the kind from all
    // icons appended so far, not just from the new one.
    models->icons[type].append(icon);
    // Pass only a kind listed here: for another type value() gives a null member pointer, which
    // must not be called.
    const QMap<int, void (ConfigItemView::*)()> builders{
        {ActorCircuit, &ConfigItemView::settingsCircuitsReady},
        {ActorJalo, &ConfigItemView::settingsJaloReady},
        {ActorWindow, &ConfigItemView::settingsWindowReady},
        {ActorMotionSensor, &ConfigItemView::settingsMotionReady},
        {ActorPanelIcon, &ConfigItemView::settingsControlPanelReady},
        {ActorHeating, &ConfigItemView::settingsRoomsReady},
        {ActorRadiator, &ConfigItemView::settingsRadiatorsReady},
        {ActorTempSensor, &ConfigItemView::settingsTempSensorReady},
        {ActorDuskSensor, &ConfigItemView::settingsLightSensorReady},
    };
    (view->*builders.value(type))();
}

void ConfigItemViewTest::addBlind(int j_id, int icon_id, int f_id)
{
    addIcon(ActorJalo, icon(j_id, icon_id, f_id));
}

void ConfigItemViewTest::addWindow(int w_id, int wm_id, int icon_id, int f_id)
{
    // This entry is the link from a motor to its window. The motor gets no icon of its own, so a
    // mark or lookup by motor id reaches the window's icon through it.
    models->members[{ActorWindow, w_id}][ActorWindowMotor] = {wm_id};
    addIcon(ActorWindow, icon(w_id, icon_id, f_id));
}

void ConfigItemViewTest::setMembers(int actor_type, int id, const QMap<int, QList<int>> &members)
{
    // Replaces the whole entry, so a motor that addWindow() stored for the same type and id is
    // lost unless it is listed again.
    models->members[{actor_type, id}] = members;
}

void ConfigItemViewTest::buildsFloorsLowestFirstAndFits()
{
    QCOMPARE(view->getCurrFloorId(), 1);
    QVERIFY(view->floorItem(1)->isVisible());
    QVERIFY(!view->floorItem(3)->isVisible());
    QCOMPARE(view->floorItem(2)->zValue(), 1.0);
    view->settingsFloorsReady();
    // A repeated build must not leave a second set of floors behind: the scene holds the three
    // floors and one further item.
    QCOMPARE(view->scene->items().count(), 4);

    view->setFloorScale(QSize(800, 600), true, nullptr);
    QGraphicsItem *floor = view->currentFloorItem();
    // The 1600 x 1000 picture is fitted by the smaller ratio, 800 / 1600 = 0.5 against 600 / 1000
    // = 0.6. It is then 500 high, and half of the 100 left over puts it at y 50.
    QCOMPARE(floor->transform().m11(), 0.5);
    QCOMPARE(floor->pos(), QPointF(0, 50));
    QCOMPARE(view->scene->sceneRect(), QRectF(0, 0, 800, 600));
}

void ConfigItemViewTest::zeroSizesAreNotFitted()
{
    view->setFloorScale(QSize(800, 600), true, nullptr);
    // An empty size is ignored, so the earlier scale of 0.5 stays.
    view->setFloorScale(QSize(0, 0), true, nullptr);
    QCOMPARE(view->currentFloorItem()->transform().m11(), 0.5);

    // With no floors and a null directory the calls below must still return; the current floor id
    // is then 0 and the current item null.
    FloorMgr empty;
    ConfigItemView bare(nullptr, &empty, nullptr);
    bare.settingsReady();
    QCOMPARE(bare.getCurrFloorId(), 0);
    bare.setFloorScale(QSize(800, 600), true, nullptr);
    bare.sceneMoved(10, 10);
    QVERIFY(!bare.currentFloorItem());
}

void ConfigItemViewTest::dragsAndClicks()
{
    QSignalSpy moved(view->scene, &VGraphicsScene::sceneMoved);
    QSignalSpy clicked(view->scene, &VGraphicsScene::sceneClicked);
    // A move of 20 in both directions still ends as a click. A move of 21, as in the next gesture,
    // starts a drag, and its release gives no click.
    SceneTouch::press(view->scene, QPoint(300, 300));
    SceneTouch::move(view->scene, QPoint(320, 320));
    SceneTouch::release(view->scene, QPoint(320, 320));
    QCOMPARE(moved.count(), 0);
    QCOMPARE(clicked.count(), 1);
    SceneTouch::press(view->scene, QPoint(300, 300));
    SceneTouch::move(view->scene, QPoint(321, 300));
    SceneTouch::move(view->scene, QPoint(322, 301));
    SceneTouch::release(view->scene, QPoint(322, 301));
    QCOMPARE(moved.count(), 2);
    // The values are old minus new position. The first covers the whole way from the press, 300 -
    // 321 = -21; the second covers only the step since the last move.
    QCOMPARE(moved.at(0), (QList<QVariant>{-21, 0}));
    QCOMPARE(moved.at(1), (QList<QVariant>{-1, -1}));
    QCOMPARE(clicked.count(), 1);

    // Minimal fit: drags move nothing. Zoomed: the picture follows within bounds.
    view->setFloorScale(QSize(800, 600), true, nullptr);
    view->sceneMoved(-30, 0);
    QCOMPARE(view->currentFloorItem()->pos(), QPointF(0, 50));
    Singleton::getInstance()->floorScale = 100;
    view->setFloorScale(QSize(800, 600), false, nullptr);
    QCOMPARE(view->currentFloorItem()->pos(), QPointF(0, 0));
    // The picture moves against the values given: 100, 50 takes it from 0, 0 to -100, -50, and -30
    // in x then brings it back to -70.
    view->sceneMoved(100, 50);
    QCOMPARE(view->currentFloorItem()->pos(), QPointF(-100, -50));
    view->sceneMoved(-30, 0);
    QCOMPARE(view->currentFloorItem()->pos(), QPointF(-70, -50));
    view->sceneMoved(-500, -500);
    QCOMPARE(view->currentFloorItem()->pos(), QPointF(0, 0));
    // At scale 100 the picture keeps its 1600 x 1000 size in an 800 x 600 view, so its position is
    // held between 0, 0 and 800 - 1600 = -800, 600 - 1000 = -400.
    view->sceneMoved(5000, 5000);
    QCOMPARE(view->currentFloorItem()->pos(), QPointF(-800, -400));

    // A tap on the floor leaves the page, unless an editor is open.
    QSignalSpy floorClicks(view, &ConfigItemView::floorClicked);
    auto *floor = static_cast<FloorItem *>(view->currentFloorItem());
    SceneTouch::pressItem(floor, QPoint(10, 10));
    SceneTouch::releaseItem(floor, QPoint(10, 10));
    QCOMPARE(floorClicks.count(), 1);
    view->setDisableFloorClick(true);
    SceneTouch::pressItem(floor, QPoint(10, 10));
    SceneTouch::releaseItem(floor, QPoint(10, 10));
    QCOMPARE(floorClicks.count(), 1);
}

void ConfigItemViewTest::hintOnlyOffPanel()
{
    Singleton *s = Singleton::getInstance();
    QGraphicsTextItem *hint = view->hintItem();
    QVERIFY(hint);
    QCOMPARE(hint->toPlainText(), QStringLiteral("Kliknij aby powrócić"));
    view->setFloorScale(QSize(800, 600), true, nullptr);
    // The device type decides whether the hint appears: showTextItem() leaves it at opacity 0 on
    // the panel PC, and on a tablet brings it to 1 with a timer running.
    s->cdType = Singleton::cdTypePanelPc;
    view->showTextItem();
    QCOMPARE(hint->opacity(), 0.0);
    s->cdType = Singleton::cdTypeTablet;
    view->showTextItem();
    QCOMPARE(hint->opacity(), 1.0);
    QVERIFY(view->findChild<QTimer *>()->isActive());
    // Turning floor clicks off hides the hint as well, since a tap on the floor no longer leads
    // back.
    view->setDisableFloorClick(true);
    QCOMPARE(hint->opacity(), 0.0);
    // The device type lives in the shared Singleton, so it is put back to the panel PC for
    // whatever runs next.
    s->cdType = Singleton::cdTypePanelPc;
}

void ConfigItemViewTest::circuitOnTwoFloors()
{
    addIcon(ActorCircuit, icon(5, 4, 3));
    addIcon(ActorCircuit, icon(5, 7, 2));
    addIcon(ActorCircuit, icon(6, 9, 2));
    auto state = [this](int icon_id) {
        return static_cast<CircuitItem *>(view->icons(ConfigItemView::Circuits).value(icon_id).item)->isStatus();
    };
    QCOMPARE(view->icons(ConfigItemView::Circuits).value(4).item->zValue(), 10.0);
    // Circuit 5 has icon 4 on floor 3 and icon 7 on floor 2. Both are marked, but the view can
    // show one floor and takes that of icon 4. Icon 9 belongs to circuit 6 and stays unmarked.
    view->markItemOnGraph(10, 5);
    QCOMPARE(state(4), 1);
    QCOMPARE(state(7), 1);
    QCOMPARE(state(9), 0);
    QCOMPARE(view->getCurrFloorId(), 3);
    QVERIFY(view->floorItem(3)->isVisible());
    QVERIFY(!view->floorItem(1)->isVisible());
    // The floor shown here shares the main plan's picture; one never shown
    // has its size but no pixels.
    auto picture = [](QGraphicsItem *floor) { return static_cast<QGraphicsPixmapItem *>(floor)->pixmap(); };
    // Equal cache keys mean that both pixmaps share the same pixel data and neither holds a copy
    // of its own.
    QCOMPARE(picture(view->floorItem(3)).cacheKey(), mgr->getFloorData(3)->item->pixmap().cacheKey());
    QVERIFY(picture(view->floorItem(2)).isNull());
    QVERIFY(!mgr->getFloorData(2)->item->hasPicture());
    QCOMPARE(view->floorItem(2)->boundingRect(), QRectF(0, 0, 1600, 1000));
    // A reset takes the marks away but leaves the floor that the mark brought up.
    view->resetItemsOnGraph();
    QCOMPARE(state(4), 0);
    QCOMPARE(view->getCurrFloorId(), 3);
}

void ConfigItemViewTest::ruleEndsOnLastKindsFloor()
{
    addIcon(ActorCircuit, icon(12, 1, 1));
    addBlind(5, 2, 2);
    // QMap keeps its keys sorted, so 10, 30, 180 is the stored order whatever is written here. The
    // circuit is on floor 1 and the blind on floor 2; the pause has no icon, so the view stays on
    // the blind's floor.
    setMembers(110, 3, {{30, {5}}, {10, {12}}, {180, {1}}});
    view->markItemOnGraph(110, 3);
    QCOMPARE(static_cast<CircuitItem *>(view->icons(ConfigItemView::Circuits).value(1).item)->isStatus(), 1);
    // States are kept by icon id: 2 is the blind's icon, and a mark sets a blind to 1.
    QCOMPARE(models->states.value(2), 1);
    QVERIFY(view->icons(ConfigItemView::Blinds).value(2).halo->isVisible());
    QCOMPARE(view->getCurrFloorId(), 2);
    // An unknown rule marks nothing more.
    view->markItemOnGraph(110, 99);
    QCOMPARE(view->getCurrFloorId(), 2);
}

void ConfigItemViewTest::selfTargetingRuleAndCyclesEnd()
{
    addIcon(ActorCircuit, icon(12, 1, 1));
    addBlind(5, 2, 2);
    // Rule 3 switches circuit 12 and enables itself; panel function 7 runs
    // rule 4, which runs function 7 again.
    setMembers(110, 3, {{10, {12}}, {110, {3}}});
    setMembers(110, 4, {{90, {7}}, {30, {5}}});
    setMembers(90, 7, {{110, {4}}, {10, {12}}});
    // Following targets without noticing repeats would never return here. The circuit beside the
    // self-reference must still be marked.
    view->markItemOnGraph(110, 3);
    QCOMPARE(static_cast<CircuitItem *>(view->icons(ConfigItemView::Circuits).value(1).item)->isStatus(), 1);
    view->resetItemsOnGraph();
    view->markItemOnGraph(90, 7);
    QCOMPARE(static_cast<CircuitItem *>(view->icons(ConfigItemView::Circuits).value(1).item)->isStatus(), 1);
    QCOMPARE(models->states.value(2), 1);
    // Null and the circuit's item are both accepted, as long as the lookup comes back. Rule 8
    // below has itself as its only target, so there is no icon to return.
    QVERIFY(!view->getItem(110, 3) || view->getItem(110, 3) == view->icons(ConfigItemView::Circuits).value(1).item);
    setMembers(110, 8, {{110, {8}}});
    QVERIFY(!view->getItem(110, 8));
}

void ConfigItemViewTest::groupsShowLastMemberWithIcon()
{
    addIcon(ActorCircuit, icon(3, 1, 1));
    addIcon(ActorCircuit, icon(8, 2, 2));
    // Circuit 9 has no icon, so the last member that can be shown is 8, on floor 2.
    setMembers(11, 2, {{10, {3, 8, 9}}});
    view->markItemOnGraph(11, 2);
    QCOMPARE(view->getCurrFloorId(), 2);
    // The group is already marked and floor 2 is already showing, and the call gives 0. The reset
    // and the switch to floor 1 let the next mark start afresh.
    QCOMPARE(view->markCircuitGroupItems(2), 0);
    view->resetCircuitItems();
    view->showFloor(1);
    // Type 21 is answered with the members stored under 11 for the same id.
    view->markItemOnGraph(21, 2);
    QCOMPARE(static_cast<CircuitItem *>(view->icons(ConfigItemView::Circuits).value(1).item)->isStatus(), 1);
    view->markItemOnGraph(11, 77);
    QCOMPARE(view->getCurrFloorId(), 2);
}

void ConfigItemViewTest::windowsBlindsAndMotors()
{
    addBlind(5, 1, 1);
    addWindow(20, 40, 2, 2);
    setMembers(50, 20, {{30, {5}}, {40, {40}}});
    setMembers(70, 9, {{50, {20}}});
    setMembers(70, 8, {{50, {0}}});
    // The mark spreads to the window's blind: icon 1 goes to state 1 and the window's own icon 2
    // to state 2. The view ends on the window's floor, not the blind's.
    view->markItemOnGraph(50, 20);
    QCOMPARE(models->states.value(1), 1);
    QCOMPARE(models->states.value(2), 2);
    QCOMPARE(view->getCurrFloorId(), 2);
    view->resetItemsOnGraph();
    QCOMPARE(models->states.value(2), 0);
    // Type 70 hands the mark on to the windows it lists. Entry 8 lists window 0, which matches no
    // icon, so the state stays 0 there.
    view->markItemOnGraph(70, 9);
    QCOMPARE(models->states.value(2), 2);
    view->resetItemsOnGraph();
    view->markItemOnGraph(70, 8);
    QCOMPARE(models->states.value(2), 0);
    view->markItemOnGraph(40, 40);
    QCOMPARE(models->states.value(2), 2);
}

void ConfigItemViewTest::tempSensorLeadsToItsRoom()
{
    addIcon(ActorHeating, icon(4, 1, 1));
    addIcon(ActorTempSensor, icon(6, 2, 2));
    setMembers(151, 6, {{55, {4}}});
    // Floor 3 holds neither icon, so the move to floor 1 can only come from the mark.
    view->showFloor(3);
    view->markItemOnGraph(151, 6);
    QVERIFY(view->icons(ConfigItemView::RoomTemps).value(1).halo->isVisible());
    // isVisible() is false for anything on a hidden floor. The view ended on the room's floor, so
    // the sensor's halo is asked about relative to its own floor 2.
    QVERIFY(view->icons(ConfigItemView::TempSensors).value(2).halo->isVisibleTo(view->floorItem(2)));
    QCOMPARE(view->getCurrFloorId(), 1);
    QCOMPARE(view->markTempSensorItems(7), 0);
    // The halo is a square twice the icon's height, centred on it.
    const HaloItem *halo = view->icons(ConfigItemView::TempSensors).value(2).halo;
    // The icon is 20 x 20 here, so the side is 2 * 20 = 40, and (20 - 40) / 2 = -10 centres the
    // halo on it.
    QCOMPARE(halo->rect().size(), QSizeF(40, 40));
    QCOMPARE(halo->pos(), QPointF(-10, -10));
}

void ConfigItemViewTest::resetKeepsPanelWhenAsked()
{
    addIcon(ActorPanelIcon, icon(2, 1, 1));
    addIcon(ActorCircuit, icon(12, 2, 1));
    setMembers(90, 7, {{10, {12}}});
    view->markItemOnGraph(80, 2);
    view->markItemOnGraph(90, 7);
    // Type 80 marked the panel icon itself and type 90 the circuit among its members. This reset
    // clears the circuit but keeps the panel's halo, which goes only with the full reset below.
    view->resetItemsExceptPanel();
    QVERIFY(view->icons(ConfigItemView::Panels).value(1).halo->isVisible());
    QCOMPARE(static_cast<CircuitItem *>(view->icons(ConfigItemView::Circuits).value(2).item)->isStatus(), 0);
    view->resetItemsOnGraph();
    QVERIFY(!view->icons(ConfigItemView::Panels).value(1).halo->isVisible());
}

void ConfigItemViewTest::duskAndMotionLooks()
{
    IconDataStruct dusk = icon(3, 1, 1);
    // The angle must have no effect on a dusk icon; its rotation is checked to be 0.
    dusk.angle = 90;
    addIcon(ActorDuskSensor, dusk);
    auto *light = static_cast<LightItem *>(view->icons(ConfigItemView::Dusk).value(1).item);
    // Status 2 is the resting look and 1 the marked one, so a reset has to return to 2 and not to
    // 0.
    QCOMPARE(light->getStatus(), 2);
    QCOMPARE(light->rotation(), 0.0);
    QCOMPARE(light->zValue(), 2.0);
    view->markItemOnGraph(150, 3);
    QCOMPARE(light->getStatus(), 1);
    QVERIFY(view->icons(ConfigItemView::Dusk).value(1).halo->isVisible());
    view->resetItemsOnGraph();
    QCOMPARE(light->getStatus(), 2);

    addIcon(ActorMotionSensor, icon(8, 2, 1));
    const ConfigItemView::IconEntry motion = view->icons(ConfigItemView::Motion).value(2);
    QVERIFY(motion.blink && motion.glow);
    QVERIFY(!motion.glow->isVisible());
    view->markItemOnGraph(60, 8);
    QCOMPARE(motion.blink->state(), QAbstractAnimation::Running);
    QCOMPARE(motion.blink->duration(), 1500);
    QVERIFY(motion.glow->isVisible());
    // Jumps to the middle of the 1500 ms run without waiting for it; the icon is almost
    // transparent at that point.
    motion.blink->setCurrentTime(750);
    QVERIFY(motion.item->opacity() < 0.1);
    view->resetItemsOnGraph();
    QCOMPARE(motion.blink->state(), QAbstractAnimation::Stopped);
    // Stopping a QPropertyAnimation leaves the property at its last value, so the opacity has to
    // be set back or the icon would stay faded.
    QCOMPARE(motion.item->opacity(), 1.0);
    QVERIFY(!motion.glow->isVisible());
}

void ConfigItemViewTest::unknownKindsAndIdsMarkNothing()
{
    // The circuit sits on floor 2 while floor 1 is showing, so a mark that matched it by mistake
    // would also change the floor.
    addIcon(ActorCircuit, icon(4, 1, 2));
    view->markItemOnGraph(10, 0);
    QCOMPARE(view->getCurrFloorId(), 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown actor_type: 35"));
    view->markItemOnGraph(35, 4);
    QCOMPARE(view->getCurrFloorId(), 1);
    QCOMPARE(view->markCircuitItems(99), 0);
    view->markItemOnGraph(161, 5);
    view->markItemOnGraph(90, 5);
    QCOMPARE(view->getCurrFloorId(), 1);
    {
        // A meter and a pause are known, only not drawn here: quietly nothing.
        LogCapture log;
        view->markItemOnGraph(ActorCounter, 1);
        view->markItemOnGraph(ActorPause, 1);
        QVERIFY2(log.problems().isEmpty(), qPrintable(log.problems().join(QLatin1Char('\n'))));
    }
    QCOMPARE(view->getCurrFloorId(), 1);
    QCOMPARE(static_cast<CircuitItem *>(view->icons(ConfigItemView::Circuits).value(1).item)->isStatus(), 0);
}

void ConfigItemViewTest::iconsOnUnknownFloorsAreSkippedAndResentOnesReplaced()
{
    addIcon(ActorCircuit, icon(4, 1, 42));
    QVERIFY(view->icons(ConfigItemView::Circuits).isEmpty());
    addIcon(ActorRadiator, icon(4, 1, 1, 10, 20));
    // The icon id is the same, so this later record takes the place of the first one and the icon
    // ends at 30, 40.
    addIcon(ActorRadiator, icon(4, 1, 1, 30, 40));
    // A second build from the same model leaves one icon per record.
    view->settingsRadiatorsReady();
    QCOMPARE(view->icons(ConfigItemView::Radiators).count(), 1);
    // Counting the floor's children shows that the replaced item has left the floor too, not only
    // the map of icons.
    QCOMPARE(view->floorItem(1)->childItems().count(), 1);
    QCOMPARE(view->icons(ConfigItemView::Radiators).value(1).item->pos(), QPointF(30, 40));
    QCOMPARE(view->icons(ConfigItemView::Radiators).value(1).item->zValue(), 1.6);
}

void ConfigItemViewTest::getItemFollowsKinds()
{
    addIcon(ActorCircuit, icon(4, 1, 1));
    addWindow(20, 40, 2, 2);
    setMembers(110, 1, {{10, {4}}});
    QCOMPARE(view->getItem(10, 4), view->icons(ConfigItemView::Circuits).value(1).item);
    QCOMPARE(view->getItem(110, 1), view->icons(ConfigItemView::Circuits).value(1).item);
    // The motor and its window lead to the same item, because the motor is found through the
    // window's members.
    QCOMPARE(view->getItem(40, 40), view->icons(ConfigItemView::Windows).value(2).item);
    QCOMPARE(view->getItem(50, 20), view->icons(ConfigItemView::Windows).value(2).item);
    QVERIFY(!view->getItem(51, 1));
    QVERIFY(!view->getItem(10, 0));
    QVERIFY(!view->getItem(11, 3));
}

// The whole plan is built when it is first shown or asked for, from the
// models as they are then; built again after another transfer it holds one
// icon per record.
void ConfigItemViewTest::buildsWhenFirstUsedFromTheModelsThen()
{
    // Counts in the scene itself, which does not set off the pending build, as the zero after
    // settingsReady() shows.
    const auto circuitItems = [this] {
        int count = 0;
        for (QGraphicsItem *item : view->scene->items())
            count += dynamic_cast<CircuitItem *>(item) != nullptr;
        return count;
    };
    models->icons[ActorCircuit] = {icon(5, 4, 1), icon(6, 7, 2)};
    view->settingsReady();
    QCOMPARE(circuitItems(), 0);
    // Added after settingsReady() and still part of the plan: the models are read only when
    // getCurrFloorId() sets off the build, so three icons appear and not two.
    models->icons[ActorCircuit].append(icon(7, 9, 3));
    // What the devices page asks when it is shown.
    QCOMPARE(view->getCurrFloorId(), 1);
    QCOMPARE(circuitItems(), 3);
    QCOMPARE(view->icons(ConfigItemView::Circuits).keys(), (QList<int>{4, 7, 9}));
    QVERIFY(view->floorItem(1)->isVisible());

    // The next use builds the plan again. Icons of the earlier build must be gone by then, or the
    // scene would hold six instead of three.
    view->settingsReady();
    view->markItemOnGraph(ActorCircuit, 6);
    QCOMPARE(circuitItems(), 3);
    QCOMPARE(static_cast<CircuitItem *>(view->icons(ConfigItemView::Circuits).value(7).item)->isStatus(), 1);
    QCOMPARE(view->getCurrFloorId(), 2);

    // Dropped before it was ever shown: nothing is built on a later use.
    view->settingsReady();
    // clear() also cancels the build that settingsReady() left pending; otherwise the next call
    // would build the plan and return a real floor id.
    view->clear();
    QCOMPARE(view->getCurrFloorId(), 0);
    QCOMPARE(circuitItems(), 0);
}

TARVO_TEST(ConfigItemViewTest)
#include "config-item-view-test.moc"
