/*
 * Runs MainView, MGraphicsView and FloorMgr together on the pictures and XML of a FloorFixture,
 * and follows the effect of touches, zoom steps and transfers on floor positions, scales, arrows
 * and swipe flags. Floors enter the scene when FloorMgr reads the XML, settingsFloorsReady() then
 * makes them usable, and showFloor() picks the visible one. Input comes in at different levels: as
 * touches on the scene, as events, or as direct calls of the slots. The scale of the shown floor
 * is mirrored in Singleton::floorScale, which many checks read next to the floor's own data.
 */
#include "common/test-registry.h"
#include "floor-fixture.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/simple-button-item.h"
#include "scene-touch.h"

#include <QDomDocument>
#include <QGraphicsPixmapItem>
#include <QGraphicsSceneWheelEvent>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QMainWindow>
#include <QtTest>

#include "ui_main-window.h"

// Three floors of different sizes on a 400 x 300 view:
// floor 1 800x600 (fit 50 %, 400x300 at 0,0), floor 2 400x400 (75 %,
// 300x300 at 50,0), floor 3 1200x600 (33 %, 396x198 at 2,51).
class MainViewTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void floorsArePlacedAndShown();
    void swipesChangeFloorsAtFitScale();
    void zoomPanArrowsAndFlags();
    void swipeFromEdgeLandsOnOtherEdge();
    void doubleClickRestoresFit();
    void wheelKeysAndPinchZoom();
    void pinchSteps_data();
    void pinchSteps();
    void oneFloorNeverSwipes();
    void unknownFloorAndNoFloorsAreIgnored();
    void disconnectedScreenComesAndGoes();
    void controlsFollowEnabledState();
    void worksOnTheMainForm();
    void floorsJoinTheSceneOnceOnArrival();
    void viewsLeaveTheScaleToFloorMgr();

private:
    void drag(int fromX, int toX, int y = 150);

    FloorFixture *fx = nullptr;
    MGraphicsView *view = nullptr;
    FloorMgr *mgr = nullptr;
    MainView *mainView = nullptr;
};

void MainViewTest::init()
{
    fx = new FloorFixture;
    fx->addFloor(1, QSize(800, 600), QColor(200, 0, 0));
    fx->addFloor(2, QSize(400, 400), QColor(0, 200, 0));
    fx->addFloor(3, QSize(1200, 600), QColor(0, 0, 200));
    fx->activate(0, 0);
    Singleton::getInstance()->initialized = false;
    Singleton::getInstance()->pinchValue = 6;
    // MainView has to exist before the XML is read, because floors join its scene at the moment
    // FloorMgr makes them. settingsFloorsReady() comes last and leaves the view built but with no
    // floor shown.
    view = new MGraphicsView;
    mgr = new FloorMgr;
    mainView = new MainView(nullptr, view, mgr);
    mainView->setView(400, 300);
    QDomDocument doc;
    doc.setContent(FloorFixture::floorsXml({1, 2, 3}));
    mgr->settingsFloorsConfig(doc.documentElement());
    mainView->settingsFloorsReady();
}

void MainViewTest::cleanup()
{
    // mainView goes first because it was built on view and mgr; the fixture outlives all of them.
    delete mainView;
    delete view;
    delete mgr;
    delete fx;
}

// A swipe over the real touch path, with a stop halfway. A toX above fromX swipes right, to the
// previous floor, and one below swipes left, to the next; at most 100 px of travel only pans.
void MainViewTest::drag(int fromX, int toX, int y)
{
    MGraphicsScene *scene = mainView->getScene();
    SceneTouch::press(scene, QPoint(fromX, y));
    SceneTouch::move(scene, QPoint((fromX + toX) / 2, y));
    SceneTouch::move(scene, QPoint(toX, y));
    SceneTouch::release(scene, QPoint(toX, y));
}

void MainViewTest::floorsArePlacedAndShown()
{
    QCOMPARE(Singleton::getInstance()->viewWidth, 400);
    QCOMPARE(mainView->getScene()->sceneRect(), QRectF(0, 0, 400, 300));
    QCOMPARE(mgr->getFloorData(1)->item->pos(), QPointF(0, 0));
    QCOMPARE(mgr->getFloorData(2)->item->pos(), QPointF(50, 0));
    // The fit is the smaller of the two ratios in whole percent: 400/1200 gives 33 and 300/600
    // gives 50, so 33. What is left over is split evenly: (400 - 396) / 2 = 2 and (300 - 198) / 2
    // = 51.
    QCOMPARE(mgr->getFloorData(3)->item->pos(), QPointF(2, 51));
    QCOMPARE(mgr->getFloorData(3)->min_scale, 33);
    for (int id : {1, 2, 3})
        QCOMPARE(mgr->getFloorData(id)->item->scene(), mainView->getScene());
    // Building places the floors but shows none; that takes showFloor().
    QVERIFY(!mainView->getCurrentFloorItem());

    // A second transfer leaves one item per floor in the scene.
    const int items = mainView->getScene()->items().count();
    mainView->settingsFloorsReady();
    QCOMPARE(mainView->getScene()->items().count(), items);

    // A floor that a later transfer adds joins the scene by itself.
    fx->addFloor(4, QSize(400, 300));
    QDomDocument more;
    more.setContent(FloorFixture::floorsXml({1, 4}));
    // This transfer names only floors 1 and 4. Floors 2 and 3 stay in the scene, so the count
    // rises by exactly one.
    mgr->settingsFloorsConfig(more.documentElement());
    QCOMPARE(mgr->getFloorData(4)->item->scene(), mainView->getScene());
    QCOMPARE(mainView->getScene()->items().count(), items + 1);

    mainView->showFloor(2, true);
    QCOMPARE(mainView->getCurrentFloorItem(), mgr->getFloorData(2)->item);
    QCOMPARE(mgr->getFloorData(2)->item->opacity(), 1.0);
    // The background follows the shown floor, whose picture was made with green 200; the check
    // allows a small deviation.
    QVERIFY(qAbs(view->backgroundBrush().color().green() - 200) < 8);
    QCOMPARE(Singleton::getInstance()->floorScale, 75);
    QCOMPARE(mainView->getLeftArrow()->pos(), QPointF(20, 100));
    QCOMPARE(mainView->getRightArrow()->pos(), QPointF(280, 100));
}

void MainViewTest::swipesChangeFloorsAtFitScale()
{
    mainView->showFloor(3, true);
    QVERIFY(!mgr->getFloorData(1)->item->hasPicture());
    // Floors form a ring: left from 3, the last, leads to 1.
    drag(300, 100);
    QCOMPARE(mainView->getCurrFloorId(), 1);
    // The floor swiped to shows its picture and the colour read from it; a
    // floor not shown yet still waits.
    QCOMPARE(mgr->getFloorData(1)->item->pixmap().size(), QSize(800, 600));
    QVERIFY(qAbs(view->backgroundBrush().color().red() - 200) < 8);
    QVERIFY(!mgr->getFloorData(2)->item->hasPicture());
    mainView->showFloor(3, true);
    // To the right from 3 leads back to 2.
    drag(100, 300);
    QCOMPARE(mainView->getCurrFloorId(), 2);
    // Exactly 100 px is too short, one more pixel is enough.
    drag(100, 200);
    QCOMPARE(mainView->getCurrFloorId(), 2);
    drag(100, 201);
    QCOMPARE(mainView->getCurrFloorId(), 1);
    QVERIFY(!mainView->getLeftArrow()->isVisible());
    QVERIFY(!mainView->getRightArrow()->isVisible());
    // Pan steps at the fit scale move nothing.
    QCOMPARE(mgr->getFloorData(1)->item->pos(), QPointF(0, 0));

    // A popup locks swiping.
    mainView->getScene()->setFloorSwipeDisabled(true);
    drag(300, 50);
    QCOMPARE(mainView->getCurrFloorId(), 1);
}

void MainViewTest::zoomPanArrowsAndFlags()
{
    mainView->showFloor(1, true);
    mainView->changeFloorItemScale(20);
    FloorDataStruct *f1 = mgr->getFloorData(1);
    // 50 + 20 = 70 percent makes the picture 560x420. It stays centred on the 400x300 view: (400 -
    // 560) / 2 = -80 and (300 - 420) / 2 = -60.
    QCOMPARE(f1->scale, 70);
    QCOMPARE(Singleton::getInstance()->floorScale, 70);
    QCOMPARE(f1->pos_x_scale, -80);
    QCOMPARE(f1->pos_y_scale, -60);
    QCOMPARE(f1->item->pos(), QPointF(-80, -60));
    // Between the edges a drag has to pan, so neither swipe is allowed and no arrow is shown.
    QCOMPARE(int(mainView->getScene()->floorSwipeFlags()), 0);
    QVERIFY(!mainView->getLeftArrow()->isVisible());
    // Every other floor follows the zoom step and the position.
    QCOMPARE(mgr->getFloorData(2)->scale, 95);
    QCOMPARE(mgr->getFloorData(2)->item->pos(), QPointF(-80, -60));
    QCOMPARE(mgr->getFloorData(3)->item->pos(), QPointF(-80, -60));

    // The first pan step after a zoom is dropped.
    mainView->sceneMoved(10, 10);
    QCOMPARE(f1->item->pos(), QPointF(-80, -60));
    // Steps are subtracted from the position, as sceneMoved carries the previous point minus the
    // current one: -80 - 10 = -90 and -60 + 5 = -55.
    mainView->sceneMoved(10, -5);
    QCOMPARE(f1->item->pos(), QPointF(-90, -55));
    QCOMPARE(mgr->getFloorData(2)->item->pos(), QPointF(-90, -55));

    // Dragging right past the left edge stops at it and shows the left arrow.
    mainView->sceneMoved(-500, -500);
    QCOMPARE(f1->item->pos(), QPointF(0, 0));
    QVERIFY(mainView->getLeftArrow()->isVisible());
    QVERIFY(!mainView->getRightArrow()->isVisible());
    // At the left edge only the right swipe, flag 1, is open, which leads to the previous floor.
    QCOMPARE(int(mainView->getScene()->floorSwipeFlags()), 1);

    // Dragging left past the right edge stops at -maxXTransform (560-400).
    mainView->sceneMoved(1000, 1000);
    QCOMPARE(f1->item->pos(), QPointF(-160, -120));
    QVERIFY(!mainView->getLeftArrow()->isVisible());
    QVERIFY(mainView->getRightArrow()->isVisible());
    // The vertical limit works the same way, 420 - 300 = 120. Flag 2 leaves only the left swipe,
    // to the next floor.
    QCOMPARE(int(mainView->getScene()->floorSwipeFlags()), 2);

    // A pan closes a layer's popup.
    QSignalSpy clicked(f1->item, &FloorItem::floorClicked);
    f1->item->setSendFloorClick(true);
    // The picture is already at its right limit and cannot move, yet the step still emits
    // floorClicked.
    mainView->sceneMoved(1, 0);
    QCOMPARE(clicked.count(), 1);

    // Zooming out keeps the picture inside its bounds, then back to fit.
    mainView->changeFloorItemScale(-10);
    QCOMPARE(f1->scale, 60);
    // At 60 percent the picture is 480 wide, so x may go no lower than 400 - 480 = -80. The -160
    // from before would leave a gap at the right.
    QVERIFY(f1->item->x() <= 0 && f1->item->x() >= -80);
    mainView->changeFloorItemScale(-10);
    QCOMPARE(f1->scale, 50);
    QCOMPARE(f1->item->pos(), QPointF(0, 0));
    QCOMPARE(int(mainView->getScene()->floorSwipeFlags()), 3);
    // The fit is the lower limit of the scale, so a further step out changes nothing.
    mainView->changeFloorItemScale(-1);
    QCOMPARE(f1->scale, 50);
}

void MainViewTest::swipeFromEdgeLandsOnOtherEdge()
{
    mainView->showFloor(1, true);
    mainView->changeFloorItemScale(20);
    // The first step after a zoom is ignored, so an empty one is spent here. The next then really
    // reaches the left edge, the only place besides the fit where a right swipe is open.
    mainView->sceneMoved(0, 0);
    mainView->sceneMoved(-500, 0);
    QVERIFY(mainView->getLeftArrow()->isVisible());
    // A new rightward swipe goes to the previous floor (wrapping to 3) and
    // shows its right part.
    mainView->swipeChangeFloor(0);
    QCOMPARE(mainView->getCurrFloorId(), 3);
    FloorDataStruct *f3 = mgr->getFloorData(3);
    QCOMPARE(f3->scale, 53);
    // Floor 3 takes over the zoom: 33 + 20 = 53 percent, 636 wide. With its fit margin of 2 the
    // limit is 636 - 400 + 2 = 238, so at x = -238 the picture ends at 398 and keeps the same 2 px
    // on the right.
    const int maxX = int(f3->transform.mapRect(f3->item->boundingRect()).width()) - 400 + f3->pos_x;
    QCOMPARE(int(f3->item->x()), -maxX);
    QVERIFY(mainView->getRightArrow()->isVisible());
    QCOMPARE(int(mainView->getScene()->floorSwipeFlags()), 2);
    // And a leftward swipe from there shows the next floor's left part.
    mainView->swipeChangeFloor(1);
    QCOMPARE(mainView->getCurrFloorId(), 1);
    // The left edge is pos_x, the floor's own margin at the fit, which is 0 for floor 1.
    QCOMPARE(int(mgr->getFloorData(1)->item->x()), mgr->getFloorData(1)->pos_x);
    QVERIFY(mainView->getLeftArrow()->isVisible());
}

void MainViewTest::doubleClickRestoresFit()
{
    mainView->showFloor(2, true);
    mainView->changeFloorItemScale(30);
    mainView->sceneMoved(0, 0);
    mainView->sceneMoved(40, 40);
    // Emitted on the manager, so the test covers the connection to the view's reset as well as the
    // reset. Before it the zoom had reached all floors, with floor 2 at 75 + 30 = 105 percent, and
    // all must return to their own fit.
    emit mgr->floorDoubleClicked();
    for (int id : {1, 2, 3}) {
        FloorDataStruct *f = mgr->getFloorData(id);
        QCOMPARE(f->scale, f->min_scale);
    }
    QCOMPARE(mgr->getFloorData(2)->item->pos(), QPointF(50, 0));
    // The pan offset is cleared along with the scale; otherwise the next pan would start from the
    // old place.
    QCOMPARE(mgr->getFloorData(2)->pos_x_move, 0);
    QCOMPARE(int(mainView->getScene()->floorSwipeFlags()), 3);
    QCOMPARE(Singleton::getInstance()->floorScale, 75);
}

void MainViewTest::wheelKeysAndPinchZoom()
{
    mainView->showFloor(1, true);
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    // One notch of the wheel is one percent, whatever the size of delta. The wheel event goes to
    // the scene, the key events to the view.
    wheel.setDelta(120);
    QCoreApplication::sendEvent(mainView->getScene(), &wheel);
    QCOMPARE(mgr->getFloorData(1)->scale, 51);
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &up);
    QCOMPARE(mgr->getFloorData(1)->scale, 52);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &down);
    QCOMPARE(mgr->getFloorData(1)->scale, 51);
    QGraphicsSceneWheelEvent back(QEvent::GraphicsSceneWheel);
    // Only a delta above 0 zooms in; 0 counts as zooming out, here from 51 to 50.
    back.setDelta(0);
    QCoreApplication::sendEvent(mainView->getScene(), &back);
    QCOMPARE(mgr->getFloorData(1)->scale, 50);
}

// A pinch gives a fixed step whose sign comes from the factor: between 1 and 1.1 it is +6, between
// 0.9 and 1 it is -6. The bounds themselves and anything beyond, like 1.2, give 0, so a jump in
// the gesture does not jerk the plan.
void MainViewTest::pinchSteps_data()
{
    QTest::addColumn<qreal>("factor");
    QTest::addColumn<int>("change");
    QTest::newRow("grow") << 1.05 << 6;
    QTest::newRow("shrink") << 0.95 << -6;
    QTest::newRow("too fast") << 1.2 << 0;
    QTest::newRow("exactly 1") << 1.0 << 0;
    QTest::newRow("exactly 1.1") << 1.1 << 0;
    QTest::newRow("exactly 0.9") << 0.9 << 0;
}

void MainViewTest::pinchSteps()
{
    QFETCH(qreal, factor);
    QFETCH(int, change);
    // The step size is passed in, so the result does not depend on the pinchValue set by init().
    QCOMPARE(MGraphicsView::pinchChange(factor, 6), change);
}

void MainViewTest::oneFloorNeverSwipes()
{
    FloorFixture one;
    one.addFloor(5, QSize(800, 600));
    one.activate(0, 0);
    MGraphicsView v;
    FloorMgr m;
    MainView mv(nullptr, &v, &m);
    mv.setView(400, 300);
    QDomDocument doc;
    doc.setContent(FloorFixture::floorsXml({5}));
    m.settingsFloorsConfig(doc.documentElement());
    mv.settingsFloorsReady();
    mv.showFloor(5, true);
    // With several floors the flags would be 3 at the fit. A single floor has no neighbour, so
    // both swipes stay closed.
    QCOMPARE(int(mv.getScene()->floorSwipeFlags()), 0);
    mv.changeFloorItemScale(20);
    mv.sceneMoved(0, 0);
    // Even at the left edge of a zoomed picture, where an arrow would otherwise appear, none is
    // shown.
    mv.sceneMoved(-500, 0);
    QVERIFY(!mv.getLeftArrow()->isVisible());
    QVERIFY(!mv.getRightArrow()->isVisible());
    QSignalSpy swipes(mv.getScene(), &MGraphicsScene::swipeChangeFloor);
    // 300 px would be far enough for a swipe; here the flags alone prevent it.
    SceneTouch::press(mv.getScene(), QPoint(50, 100));
    SceneTouch::release(mv.getScene(), QPoint(350, 100));
    QCOMPARE(swipes.count(), 0);
    QCOMPARE(mv.getCurrFloorId(), 5);
}

void MainViewTest::unknownFloorAndNoFloorsAreIgnored()
{
    mainView->showFloor(2, true);
    // An unknown id must leave both ids alone, since the view and the manager each report a
    // current floor and the two have to agree.
    mainView->showFloor(42, false);
    QCOMPARE(mainView->getCurrFloorId(), 2);
    QCOMPARE(mgr->getCurrFloorId(), 2);
    QVERIFY(!mainView->getFloorItem(42));

    MGraphicsView v;
    FloorMgr empty;
    MainView mv(nullptr, &v, &empty);
    mv.setView(400, 300);
    // With no floors there is no current one to work on, so each of these calls has to return
    // without effect and the id stays 0.
    mv.settingsFloorsReady();
    mv.changeFloorItemScale(5);
    mv.sceneMoved(10, 10);
    mv.swipeChangeFloor(1);
    mv.floorDoubleClicked();
    QVERIFY(!mv.getCurrentFloorItem());
    QCOMPARE(mv.getCurrFloorId(), 0);
}

void MainViewTest::disconnectedScreenComesAndGoes()
{
    // A text alone does not create the screen; the first showDisconnectedScreen(true) does, and
    // later calls reuse it.
    mainView->setDScreenText(QStringLiteral("dropped"));
    QVERIFY(!mainView->getDScreen());
    mainView->showDisconnectedScreen(true);
    DScreen *ds = mainView->getDScreen();
    QVERIFY(ds);
    QCOMPARE(ds->rootItem()->scene(), mainView->getScene());
    QVERIFY(ds->shown);
    // While the screen is up, the scene runs in its vertical drag mode, so drags scroll the list
    // instead of moving the plan.
    QVERIFY(mainView->getScene()->isSendingBckButtonYCord());
    mainView->showDisconnectedScreen(true);
    QCOMPARE(mainView->getDScreen(), ds);
    mainView->setDScreenText(QStringLiteral("Rozłączony"));
    QCOMPARE(ds->stateText(), QStringLiteral("Rozłączony"));
    mainView->setDScreenErrorText(QStringLiteral("bad"));
    QCOMPARE(ds->errorText(), QStringLiteral("bad"));

    QSignalSpy connectSpy(mainView, &MainView::connectToQh);
    // The chosen key passes through MainView unchanged.
    emit ds->connectClicked(3);
    QCOMPARE(connectSpy.count(), 1);
    QCOMPARE(connectSpy.at(0).at(0).toInt(), 3);

    const QSize picture = ds->homeButton()->pixmap().size();
    QVERIFY(!picture.isEmpty());
    // Hiding takes the root item out of the scene and ends the drag mode, or the plan could not be
    // panned afterwards. The DScreen object and its texts stay.
    mainView->showDisconnectedScreen(false);
    QVERIFY(!ds->rootItem()->scene());
    QVERIFY(!ds->shown);
    QVERIFY(!mainView->getScene()->isSendingBckButtonYCord());
    // Hidden, it keeps no picture; a lost link shows it again, as it was.
    QVERIFY(ds->homeButton()->pixmap().isNull());
    mainView->showDisconnectedScreen(true);
    // The picture is loaded again at the same size, so the layout is the same as before hiding.
    QCOMPARE(ds->homeButton()->pixmap().size(), picture);
    QCOMPARE(ds->stateText(), QStringLiteral("Rozłączony"));
}

void MainViewTest::controlsFollowEnabledState()
{
    QStackedWidget stack;
    auto *plan = new QWidget;
    auto *stove = new QWidget;
    auto *config = new QWidget;
    stack.addWidget(plan);
    stack.addWidget(stove);
    stack.addWidget(config);
    stack.setCurrentIndex(2);
    // Only the pages in the list follow the enabled state. The plan page is left out, as it has to
    // stay usable while the others are off.
    mainView->setPages(&stack, {stove, config});
    mainView->setControlEnabled(false);
    QVERIFY(!stove->isEnabled());
    QVERIFY(!config->isEnabled());
    // Disabling also leaves page 2 for page 0, so the user is not stuck on a disabled page.
    QCOMPARE(stack.currentIndex(), 0);
    // Showing a floor enables the pages again without a call to setControlEnabled(true).
    mainView->showFloor(1, true);
    QVERIFY(stove->isEnabled());
    QVERIFY(config->isEnabled());
}

void MainViewTest::worksOnTheMainForm()
{
    QMainWindow window;
    Ui::MainWindow form;
    form.setupUi(&window);
    FloorMgr floors;
    // This constructor takes its view and pages from the form. mv is declared last and so is
    // destroyed before the form, the window and the manager it uses.
    MainView mv(&window, &form, nullptr, &floors);
    // The cast gives both sides the same pointer type, which QCOMPARE needs.
    QCOMPARE(form.graphicsView->scene(), static_cast<QGraphicsScene *>(mv.getScene()));
    form.stackedWidget->setCurrentIndex(4);
    mv.setControlEnabled(false);
    QVERIFY(!form.stovePage->isEnabled());
    QVERIFY(!form.wateringPlanPage->isEnabled());
    QVERIFY(!form.configPage->isEnabled());
    QCOMPARE(form.stackedWidget->currentIndex(), 0);
    mv.setControlEnabled(true);
    QVERIFY(form.configPage->isEnabled());
}

// Floors reach the scene one way: when FloorMgr makes them. The build
// (settingsFloorsReady) adds none, however often it runs.
void MainViewTest::floorsJoinTheSceneOnceOnArrival()
{
    FloorFixture floors;
    for (int id : {1, 2, 3})
        floors.addFloor(id, QSize(800, 600));
    floors.activate(400, 300);
    MGraphicsView v;
    FloorMgr m;
    MainView mv(nullptr, &v, &m);
    mv.setView(400, 300);
    MGraphicsScene *scene = mv.getScene();
    // Counts what the scene holds before any floor arrives, so the totals below depend only on
    // floors.
    const int arrows = scene->items().count();
    // Counts by type, as the scene holds other items too.
    auto floorItems = [scene] {
        int n = 0;
        for (QGraphicsItem *item : scene->items()) {
            if (dynamic_cast<FloorItem *>(item))
                ++n;
        }
        return n;
    };

    QDomDocument doc;
    doc.setContent(FloorFixture::floorsXml({1, 2}));
    m.settingsFloorsConfig(doc.documentElement());
    QCOMPARE(floorItems(), 2);
    QCOMPARE(scene->items().count(), arrows + 2);
    // Not yet built: no swiping, and nothing is shown.
    QCOMPARE(m.getFloorData(1)->item->opacity(), 0.0);
    QSignalSpy floorChanges(&m, &FloorMgr::floorChanged);
    emit scene->swipeChangeFloor(1);
    QCOMPARE(floorChanges.count(), 0);

    for (int build = 0; build < 3; ++build)
        mv.settingsFloorsReady();
    QCOMPARE(floorItems(), 2);
    QCOMPARE(scene->items().count(), arrows + 2);
    // One swipe after three builds must give one floor change. A build that connected the signal
    // anew each time would give three.
    emit scene->swipeChangeFloor(1);
    QCOMPARE(floorChanges.count(), 1);

    // Resent floors keep their items; a new one joins once.
    m.settingsFloorsConfig(doc.documentElement());
    QCOMPARE(floorItems(), 2);
    QDomDocument more;
    more.setContent(FloorFixture::floorsXml({2, 3}));
    m.settingsFloorsConfig(more.documentElement());
    m.settingsFloorsConfig(more.documentElement());
    QCOMPARE(floorItems(), 3);
    QCOMPARE(m.getFloorData(3)->item->scene(), scene);
    mv.settingsFloorsReady();
    QCOMPARE(floorItems(), 3);

    // Resent floors are back at their fit, and so are the swipe flags.
    mv.showFloor(2, true);
    mv.changeFloorItemScale(20);
    QCOMPARE(int(scene->floorSwipeFlags()), 0);
    // Resending drops the zoom of 20 percent on floor 2. The flags must go from 0 to 3 with it, or
    // the floor would be at its fit and still refuse swipes.
    m.settingsFloorsConfig(more.documentElement());
    QCOMPARE(m.getFloorData(2)->scale, m.getFloorData(2)->min_scale);
    QCOMPARE(int(scene->floorSwipeFlags()), 3);
    QCOMPARE(floorItems(), 3);

    // Another installation: only its own floors, once each.
    mv.clear();
    m.clear();
    QCOMPARE(floorItems(), 0);
    m.settingsFloorsConfig(more.documentElement());
    mv.settingsFloorsReady();
    QCOMPARE(floorItems(), 2);
    QCOMPARE(scene->items().count(), arrows + 2);
}

// The view moves, zooms and swipes through FloorMgr, which alone writes the
// shared zoom: after every step it is the shown floor's scale.
void MainViewTest::viewsLeaveTheScaleToFloorMgr()
{
    Singleton *s = Singleton::getInstance();
    // Looks up the current floor on each call, so it stays right after a swipe.
    auto shown = [this] { return mgr->getFloorData(mainView->getCurrFloorId())->scale; };
    mainView->showFloor(2, true);
    QCOMPARE(s->floorScale, 75);
    QCOMPARE(mgr->shownScale(), 75);
    mainView->changeFloorItemScale(10);
    QCOMPARE(s->floorScale, 85);
    // The first step after the zoom is ignored, the second one pans; neither may touch the scale.
    mainView->sceneMoved(0, 0);
    mainView->sceneMoved(20, 20);
    QCOMPARE(s->floorScale, 85);

    // A later transfer adds a floor of another fit: the shown zoom stays.
    fx->addFloor(4, QSize(400, 300));
    QDomDocument more;
    more.setContent(FloorFixture::floorsXml({4}));
    mgr->settingsFloorsConfig(more.documentElement());
    // 400x300 fits the view exactly. Floor 4 came after the zoom step, so it starts at its own fit
    // and not at 110.
    QCOMPARE(mgr->getFloorData(4)->scale, 100);
    QCOMPARE(s->floorScale, 85);
    mainView->settingsFloorsReady();
    QCOMPARE(s->floorScale, 85);

    // Floor 3 follows floor 2 and carries the zoom step made there, 33 + 10 = 43.
    mainView->swipeChangeFloor(1);
    QCOMPARE(mainView->getCurrFloorId(), 3);
    QCOMPARE(s->floorScale, shown());
    mainView->showFloor(1, true);
    QCOMPARE(s->floorScale, shown());
    // 50 + 10: floor 1 took the step too while floor 2 was shown.
    QCOMPARE(s->floorScale, 60);
    emit mgr->floorDoubleClicked();
    QCOMPARE(s->floorScale, 50);
    QCOMPARE(s->floorScale, mgr->shownScale());
}

TARVO_TEST(MainViewTest)
#include "main-view-test.moc"
