/*
 * Feeds synthetic touches to MGraphicsScene and checks which signal each drag ends up as: a pan
 * step, a floor swipe, a one-axis drag step or the opening of the menu. The allowed swipe types,
 * the popup lock, the drag mode and Singleton::cdType decide between them, so each test sets these
 * before the press. The last two tests turn to the views, MGraphicsView and StoveGraphicsView, and
 * check when they report their size as they are shown, hidden and resized.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/stove-graphics-view.h"
#include "scene-touch.h"

#include <QSignalSpy>
#include <QtTest>

class MGraphicsSceneTest : public QObject
{
    Q_OBJECT

private slots:
    void swipes_data();
    void swipes();
    void panStepsFollowTheFinger();
    void verticalDragModeReportsSteps();
    void flagChangeToZeroCancelsSwipe();
    void menuEdgeOnlyOffPanel();
    void viewReportsSizeWithId();
    void stoveViewReportsEveryResize();
};

// flags is a bit set, 1 for right and 2 for left, while swipe is the expected signal argument, 0
// for right, 1 for left and -1 for no signal. A swipe needs more than 100 px between press and
// release: 200 to 301 counts, 200 to 300 does not. Going from 100 to 300 and back to 150 leaves
// 50, so it is none.
void MGraphicsSceneTest::swipes_data()
{
    QTest::addColumn<int>("flags");
    QTest::addColumn<QList<int>>("path");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<int>("swipe");
    QTest::newRow("150 right, both") << 3 << QList<int>{200, 275, 350} << false << 0;
    QTest::newRow("150 left, both") << 3 << QList<int>{350, 275, 200} << false << 1;
    QTest::newRow("100 right is no swipe") << 3 << QList<int>{200, 300} << false << -1;
    QTest::newRow("101 right") << 3 << QList<int>{200, 301} << false << 0;
    QTest::newRow("right, only left allowed") << 2 << QList<int>{200, 350} << false << -1;
    QTest::newRow("left, only left allowed") << 2 << QList<int>{350, 200} << false << 1;
    QTest::newRow("right, only right allowed") << 1 << QList<int>{200, 350} << false << 0;
    QTest::newRow("there and back") << 3 << QList<int>{100, 300, 150} << false << -1;
    QTest::newRow("locked by popup") << 3 << QList<int>{100, 300} << true << -1;
}

void MGraphicsSceneTest::swipes()
{
    QFETCH(int, flags);
    QFETCH(QList<int>, path);
    QFETCH(bool, locked);
    QFETCH(int, swipe);
    MGraphicsScene scene;
    scene.setFloorSwipeFlag(MGraphicsScene::AllowedSwipeTypes(flags));
    scene.setFloorSwipeDisabled(locked);
    QSignalSpy swipes(&scene, &MGraphicsScene::swipeChangeFloor);
    QSignalSpy moves(&scene, &MGraphicsScene::sceneMoved);
    // y drifts by 40 px from press to release, which must not spoil a horizontal swipe.
    SceneTouch::press(&scene, QPoint(path.first(), 100));
    for (int x : path.mid(1))
        SceneTouch::move(&scene, QPoint(x, 120));
    SceneTouch::release(&scene, QPoint(path.last(), 140));
    // One pan step per move, none for the press or the release. The lock holds back the pan as
    // well as the swipe.
    QCOMPARE(moves.count(), locked ? 0 : path.count() - 1);
    QCOMPARE(swipes.count(), swipe < 0 ? 0 : 1);
    if (swipe >= 0)
        QCOMPARE(swipes.at(0).at(0).toInt(), swipe);
}

void MGraphicsSceneTest::panStepsFollowTheFinger()
{
    MGraphicsScene scene;
    QSignalSpy moves(&scene, &MGraphicsScene::sceneMoved);
    SceneTouch::press(&scene, QPoint(100, 100));
    SceneTouch::move(&scene, QPoint(90, 130));
    SceneTouch::move(&scene, QPoint(95, 125));
    SceneTouch::release(&scene, QPoint(95, 125));
    QCOMPARE(moves.count(), 2);
    // A step is the previous point minus the current one: 100 - 90 = 10 and 100 - 130 = -30. The
    // next counts from (90, 130), not from the press, giving -5 and 5.
    QCOMPARE(moves.at(0), (QList<QVariant>{10, -30}));
    QCOMPARE(moves.at(1), (QList<QVariant>{-5, 5}));
    // No press, no pan.
    SceneTouch::move(&scene, QPoint(0, 0));
    QCOMPARE(moves.count(), 2);
}

void MGraphicsSceneTest::verticalDragModeReportsSteps()
{
    MGraphicsScene scene;
    scene.setFloorSwipeFlag(MGraphicsScene::RightSwipe | MGraphicsScene::LeftSwipe);
    // In this mode the scene reports drag steps only. The drag below covers 200 px to the right
    // with both swipes allowed, yet gives neither a swipe nor a pan.
    scene.startSendBckButtonYCord();
    QSignalSpy ys(&scene, &MGraphicsScene::bckButtonYCord);
    QSignalSpy moves(&scene, &MGraphicsScene::sceneMoved);
    QSignalSpy swipes(&scene, &MGraphicsScene::swipeChangeFloor);
    SceneTouch::press(&scene, QPoint(100, 100));
    SceneTouch::move(&scene, QPoint(300, 110));
    SceneTouch::move(&scene, QPoint(300, 105));
    SceneTouch::release(&scene, QPoint(300, 105));
    QCOMPARE(ys.count(), 2);
    // Here the sign is the opposite of sceneMoved: current minus previous, so 100 to 110 gives 10
    // and 110 to 105 gives -5.
    QCOMPARE(ys.at(0).at(0).toInt(), 10);
    QCOMPARE(ys.at(1).at(0).toInt(), -5);
    QCOMPARE(moves.count(), 0);
    QCOMPARE(swipes.count(), 0);

    scene.stopSendBckButtonYCord();
    scene.startSendBckButtonXCord();
    QSignalSpy xs(&scene, &MGraphicsScene::bckButtonXCord);
    SceneTouch::press(&scene, QPoint(100, 100));
    SceneTouch::move(&scene, QPoint(120, 300));
    SceneTouch::release(&scene, QPoint(120, 300));
    QCOMPARE(xs.count(), 1);
    QCOMPARE(xs.at(0).at(0).toInt(), 20);
    QCOMPARE(moves.count(), 0);
}

void MGraphicsSceneTest::flagChangeToZeroCancelsSwipe()
{
    MGraphicsScene scene;
    scene.setFloorSwipeFlag(MGraphicsScene::RightSwipe | MGraphicsScene::LeftSwipe);
    QSignalSpy swipes(&scene, &MGraphicsScene::swipeChangeFloor);
    SceneTouch::press(&scene, QPoint(100, 100));
    // Dropping to NoSwipe takes effect in the middle of a touch, so the 200 px to the right that
    // follow are no swipe.
    scene.setFloorSwipeFlag(MGraphicsScene::NoSwipe);
    SceneTouch::release(&scene, QPoint(300, 100));
    QCOMPARE(swipes.count(), 0);
    // A change to another value waits for the next press.
    scene.setFloorSwipeFlag(MGraphicsScene::LeftSwipe);
    SceneTouch::press(&scene, QPoint(100, 100));
    // The press was made with only left allowed, and that still holds at release, so this drag to
    // the right is refused.
    scene.setFloorSwipeFlag(MGraphicsScene::RightSwipe);
    SceneTouch::release(&scene, QPoint(300, 100));
    QCOMPARE(swipes.count(), 0);
}

void MGraphicsSceneTest::menuEdgeOnlyOffPanel()
{
    Singleton *s = Singleton::getInstance();
    // cdType is shared with other tests, so its value is kept here and put back at the end.
    const int type = s->cdType;
    MGraphicsScene scene;
    scene.setMenuWidth(50);
    QSignalSpy open(&scene, &MGraphicsScene::openMenu);
    QSignalSpy moves(&scene, &MGraphicsScene::sceneMoved);
    s->cdType = 1;
    // x = 10 lies within the menu width of 50, but with cdType 1 the drag is an ordinary pan.
    SceneTouch::press(&scene, QPoint(10, 100));
    SceneTouch::move(&scene, QPoint(40, 100));
    SceneTouch::release(&scene, QPoint(40, 100));
    QCOMPARE(open.count(), 0);
    QCOMPARE(moves.count(), 1);
    s->cdType = 2;
    SceneTouch::press(&scene, QPoint(10, 100));
    // 20 px from the press do not open the menu yet, 21 px do. The pan count stays at the 1 from
    // the first drag, so an edge drag does not move the plan too.
    SceneTouch::move(&scene, QPoint(30, 100));
    QCOMPARE(open.count(), 0);
    SceneTouch::move(&scene, QPoint(31, 100));
    SceneTouch::release(&scene, QPoint(31, 100));
    QCOMPARE(open.count(), 1);
    QCOMPARE(moves.count(), 1);
    s->cdType = type;
}

void MGraphicsSceneTest::viewReportsSizeWithId()
{
    MGraphicsView view;
    view.setId(4);
    QSignalSpy set(&view, qOverload<int, int, int>(&MGraphicsView::viewSet));
    QSignalSpy setPlain(&view, qOverload<int, int>(&MGraphicsView::viewSet));
    QSignalSpy resized(&view, qOverload<int, int, int>(&MGraphicsView::viewResized));
    // Qt holds back the resize event of a hidden widget, so nothing is reported before show().
    view.resize(300, 200);
    QCOMPARE(resized.count(), 0);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    // With an id set, only the three-argument viewSet is emitted, and just for the first show. The
    // size is the viewport's, without the view's frame.
    QCOMPARE(set.count(), 1);
    QCOMPARE(setPlain.count(), 0);
    QCOMPARE(set.at(0).at(0).toInt(), 4);
    QCOMPARE(set.at(0).at(1).toInt(), view.viewport()->width());
    view.hide();
    view.show();
    QCOMPARE(set.count(), 1);
    view.resize(320, 240);
    QVERIFY(resized.count() >= 1);
    QCOMPARE(resized.last().at(1).toInt(), view.viewport()->width());
}

void MGraphicsSceneTest::stoveViewReportsEveryResize()
{
    StoveGraphicsView view;
    QSignalSpy set(&view, &StoveGraphicsView::viewSet);
    QSignalSpy resized(&view, &StoveGraphicsView::viewResized);
    view.resize(300, 200);
    QCoreApplication::processEvents();
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(resized.count() >= 1);
    // As with the other view, viewSet comes once and a second show does not repeat it.
    QCOMPARE(set.count(), 1);
    view.hide();
    view.show();
    QCOMPARE(set.count(), 1);
}

TARVO_TEST(MGraphicsSceneTest)
#include "main-view-graphics-test.moc"
