/*
 * Shows one floor at a time and keeps its position, bounds and swipe permissions in step. The
 * scene's drag, swipe and wheel signals arrive here; FloorMgr supplies the floors and changes
 * their scale, while this code works out how far the current floor may move and where its item
 * goes. The bounds describe one floor at one scale, so calcBounds has to run after either changes
 * and before a position is clamped. The same scene also carries the disconnected screen, which
 * takes over the drags while it is shown.
 */
#include "floorplan/main-view.h"

#include "core/singleton.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/m-graphics-view.h"

#include <QDebug>
#include <QGraphicsPixmapItem>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>

#include "ui_main-window.h"

MainView::MainView(QWidget *parent, Ui::MainWindow *form, RoomMgr *rooms, FloorMgr *mgr)
    : MainView(parent, form->graphicsView, mgr)
{
    ui = form;
    roomMgr = rooms;
    setPages(form->stackedWidget, {form->stovePage, form->wateringPlanPage, form->configPage});
}

MainView::MainView(QWidget *parent, MGraphicsView *view, FloorMgr *mgr)
    : QObject(parent)
    , graphicsView(view)
    , scene(new MGraphicsScene(view))
    , floorMgr(mgr)
{
    graphicsView->setAlignment(Qt::AlignCenter);
    graphicsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    graphicsView->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    graphicsView->setScene(scene);
    graphicsView->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    graphicsView->viewport()->grabGesture(Qt::PinchGesture);
    scene->setBackgroundBrush(QBrush(Qt::gray));

    connect(graphicsView, qOverload<int, int>(&MGraphicsView::viewResized), this, &MainView::rescaleView);
    connect(graphicsView, qOverload<int, int>(&MGraphicsView::viewSet), this, &MainView::setView);
    connect(graphicsView, &MGraphicsView::changeFloorItemScale, this, &MainView::changeFloorItemScale);
    connect(scene, &MGraphicsScene::changeFloorItemScale, this, &MainView::changeFloorItemScale);
    connect(scene, &MGraphicsScene::sceneMoved, this, &MainView::sceneMoved);
    connect(floorMgr, &FloorMgr::floorChanged, this, &MainView::floorChanged);
    connect(floorMgr, &FloorMgr::floorDoubleClicked, this, &MainView::floorDoubleClicked);
    // The one way floors reach the scene: as FloorMgr makes them, in the
    // first transfer and in every later one.
    connect(floorMgr, &FloorMgr::settingsFloorsReady, this, &MainView::addArrivedFloors);

    // Their pictures are decoded when a floor is first shown (showSwipeFlags),
    // not before the window's first frame.
    leftArrow = new QGraphicsPixmapItem();
    rightArrow = new QGraphicsPixmapItem();
    for (QGraphicsPixmapItem *arrow : {leftArrow, rightArrow}) {
        arrow->setZValue(7);
        arrow->setTransformationMode(Qt::SmoothTransformation);
        scene->addItem(arrow);
        arrow->hide();
    }
}

QPixmap MainView::arrowPixmap(bool left)
{
    const bool panel = Singleton::getInstance()->cdType == 1;
    const QString path = panel ? (left ? QStringLiteral(":/images/arrow_blue_left.png")
                                       : QStringLiteral(":/images/arrow_blue_right.png"))
                               : (left ? QStringLiteral(":/images/blue_left_double_arrow.png")
                                       : QStringLiteral(":/images/blue_right_double_arrow.png"));
    QPixmap pix(path);
    if (pix.isNull()) {
        // Drawn here so a build without the picture still shows the hint.
        pix = QPixmap(100, 100);
        pix.fill(Qt::transparent);
        QPainter p(&pix);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath arrow;
        arrow.moveTo(70, 15);
        arrow.lineTo(25, 50);
        arrow.lineTo(70, 85);
        arrow.closeSubpath();
        // The mirror maps x to 100 - x, so the tip at 25 lands at 75 and the arrow points right.
        if (!left)
            arrow = QTransform(-1, 0, 0, 1, 100, 0).map(arrow);
        p.setPen(QPen(Qt::white, 3));
        p.setBrush(QColor(30, 110, 220, 220));
        p.drawPath(arrow);
    }
    if (panel)
        pix = pix.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return pix;
}

void MainView::setPages(QStackedWidget *stack, const QList<QWidget *> &pages)
{
    stackedWidget = stack;
    controlledPages = pages;
}

void MainView::init()
{
    if (!Singleton::getInstance()->initialized)
        connect(graphicsView, qOverload<int, int>(&MGraphicsView::viewSet), this, &MainView::setView);
}

// Both size slots come through here first, since calcBounds, placeArrows and createDScreen read
// viewSize.
void MainView::takeViewSize(int width, int height)
{
    viewSize = QSize(width, height);
    Singleton *s = Singleton::getInstance();
    s->viewWidth = width;
    s->viewHeight = height;
    scene->setSceneRect(0, 0, width, height);
    placeArrows();
}

// Does nothing until showSwipeFlags has loaded the pictures and calls it again. In an 800 by 480
// view, pictures of 100 by 100 go to (20, 190) and (680, 190).
void MainView::placeArrows()
{
    if (leftArrow->pixmap().isNull())
        return;
    const int height = viewSize.height();
    leftArrow->setPos(20, (height - leftArrow->pixmap().height()) / 2);
    rightArrow->setPos(viewSize.width() - rightArrow->pixmap().width() - 20,
                       (height - rightArrow->pixmap().height()) / 2);
}

void MainView::setView(int width, int height)
{
    takeViewSize(width, height);
    if (Singleton::getInstance()->initialized)
        createDScreen();
}

void MainView::rescaleView(int width, int height)
{
    takeViewSize(width, height);
    if (Singleton::getInstance()->initialized && dScreen)
        dScreen->resizeDScreen(width, height);
}

void MainView::settingsFloorsReady()
{
    // Unique, because clear leaves this connection in place and the slot can run again for the
    // next build; a second connection would handle each swipe twice.
    connect(scene, &MGraphicsScene::swipeChangeFloor, this, &MainView::swipeChangeFloor, Qt::UniqueConnection);
    built = true;
    showSwipeFlags(MGraphicsScene::RightSwipe | MGraphicsScene::LeftSwipe);
}

void MainView::addArrivedFloors()
{
    // Resent floors keep their items, which are in the scene already.
    for (FloorDataStruct *floor : floorMgr->floors()) {
        if (floor->item && floor->item->scene() != scene)
            scene->addItem(floor->item);
    }
    // A later transfer puts the resent floors back at their fit.
    if (built)
        showSwipeFlags(MGraphicsScene::RightSwipe | MGraphicsScene::LeftSwipe);
}

void MainView::clear()
{
    built = false;
    for (FloorDataStruct *floor : floorMgr->floors()) {
        // Removing an item takes its ownership from the scene, which would otherwise delete it
        // together with itself.
        if (floor->item && floor->item->scene() == scene)
            scene->removeItem(floor->item);
    }
    // Zero stands for no floor, so showFloor does not return early when the next installation
    // starts with the same id.
    currFloorId = 0;
    graphicsView->setBackgroundBrush(QBrush());
    maxXTransform = maxYTransform = 0;
    skipNextMove = false;
    showSwipeFlags(MGraphicsScene::NoSwipe);
}

// Sets the far limits: the item's x stays between -maxXTransform and pos_x. A floor 1000 wide in
// an 800 view with pos_x = 50 gives 250, so at x = -250 its right edge is at 750 and leaves the
// same margin of 50. A fitted floor 700 wide gives -50, which pins x to 50.
void MainView::calcBounds(const FloorDataStruct *floor)
{
    const QRectF r = floor->transform.mapRect(floor->item->boundingRect());
    maxXTransform = int(r.width()) - viewSize.width() + floor->pos_x;
    maxYTransform = int(r.height()) - viewSize.height() + floor->pos_y;
}

// The position is a sum of three parts: the fitted floor's own place, the pan and the shift from
// zooming. Whoever moves the item has to change one of the parts too, or the next placement jumps.
void MainView::placeFloor(FloorDataStruct *floor)
{
    floor->item->setPos(floor->pos_x_move + floor->pos_x + floor->pos_x_scale,
                        floor->pos_y_move + floor->pos_y + floor->pos_y_scale);
}

// Corrects the pan part along with the item, so the sum still matches the position. With pos_x =
// 50, a pan of 30 and no zoom shift, x = 80 is past the limit: the pan drops to 0 and x to 50. The
// far limit is tested last and wins if the two disagree.
void MainView::clampToBounds(FloorDataStruct *floor)
{
    int x = floor->pos_x_move + floor->pos_x + floor->pos_x_scale;
    int y = floor->pos_y_move + floor->pos_y + floor->pos_y_scale;
    if (x > floor->pos_x) {
        floor->pos_x_move -= x - floor->pos_x;
        x = floor->pos_x;
    }
    if (y > floor->pos_y) {
        floor->pos_y_move -= y - floor->pos_y;
        y = floor->pos_y;
    }
    if (x <= -maxXTransform) {
        floor->pos_x_move += -maxXTransform - x;
        x = -maxXTransform;
    }
    if (y <= -maxYTransform) {
        floor->pos_y_move += -maxYTransform - y;
        y = -maxYTransform;
    }
    floor->item->setPos(x, y);
}

// Leaves the swipe flags as they were; swipeChangeFloor sets them after its own move.
void MainView::showFloor(int f_id, bool skipAnimation)
{
    if (f_id == currFloorId)
        return;
    FloorDataStruct *floor = floorMgr->getFloorData(f_id);
    if (!floor) {
        qWarning() << "MainView::showFloor there is no f_id:" << f_id;
        return;
    }
    currFloorId = f_id;
    floorMgr->changeFloor(f_id, skipAnimation);
    graphicsView->setBackgroundBrush(QBrush(floor->bck_color));
    calcBounds(floor);
    // Floors of other sizes were moved along to the last floor's position;
    // this one goes to its own centring plus the shared pan, within bounds.
    clampToBounds(floor);
    setControlEnabled(true);
}

void MainView::floorChanged(int f_id)
{
    FloorDataStruct *floor = floorMgr->getFloorData(f_id);
    if (!floor)
        return;
    currFloorId = f_id;
    graphicsView->setBackgroundBrush(QBrush(floor->bck_color));
    calcBounds(floor);
}

// A zoomed floor must first be panned to an edge: with pos_x = 50 and maxXTransform = 250, x = 50
// allows the right swipe, x = -250 the left one and a place between them neither. The exact
// comparison works because clamping puts the item on whole-number limits.
MGraphicsScene::AllowedSwipeTypes MainView::edgeFlags(const FloorDataStruct *floor) const
{
    if (floor->scale == floor->min_scale)
        return MGraphicsScene::RightSwipe | MGraphicsScene::LeftSwipe;
    MGraphicsScene::AllowedSwipeTypes flags = MGraphicsScene::NoSwipe;
    const qreal x = floor->item->x();
    if (x == floor->pos_x)
        flags |= MGraphicsScene::RightSwipe;
    if (x == -maxXTransform)
        flags |= MGraphicsScene::LeftSwipe;
    return flags;
}

void MainView::swipeChangeFloor(int direction)
{
    qDebug() << "MainView::swipeChangeFloor direction:" << direction;
    const int next = floorMgr->getNextFloorId(direction);
    if (next == 0 || next == currFloorId)
        return;
    showFloor(next, false);
    FloorDataStruct *floor = floorMgr->getFloorData(next);
    // The new floor comes in at the side next to the old one: direction 1 puts x at pos_x, its
    // left edge, and direction 0 at -maxXTransform, its right edge. This needs the bounds that
    // showFloor has just set for the new floor.
    const int x = int(floor->item->x());
    if (direction)
        floor->pos_x_move -= x - floor->pos_x;
    else
        floor->pos_x_move -= x + maxXTransform;
    placeFloor(floor);
    showSwipeFlags(edgeFlags(floor));
}

void MainView::changeFloorItemScale(int change)
{
    FloorDataStruct *floor = floorMgr->getFloorData(currFloorId);
    if (!floor)
        return;
    floorMgr->changeScale(change, currFloorId);
    calcBounds(floor);
    qDebug() << "MainView::changeFloorItemScale viewportX:" << viewSize.width() << " viewportY:" << viewSize.height();
    // Above the minimum scale swiping is off until the next pan, when edgeFlags looks at the
    // position.
    showSwipeFlags(floor->scale == floor->min_scale ? MGraphicsScene::RightSwipe | MGraphicsScene::LeftSwipe
                                                    : MGraphicsScene::NoSwipe);
    const QSizeF now = floor->transform.mapRect(floor->item->boundingRect()).size();
    // Keeps the zoom centred: a floor 700 wide when fitted and 900 now gets a shift of -100, half
    // of the extra width.
    floor->pos_x_scale = (floor->min_size.width() - int(now.width())) / 2;
    floor->pos_y_scale = (floor->min_size.height() - int(now.height())) / 2;
    qDebug() << "MainView::changeFloorItemScale min_size:" << floor->min_size << " now:" << now;

    clampToBounds(floor);
    const int x = int(floor->item->x());
    const int y = int(floor->item->y());
    qDebug() << "MainView::changeFloorItemScale item final pos:" << x << y;
    floorMgr->setFloorCords(floor->pos_x_move, floor->pos_y_move, floor->pos_x_scale, floor->pos_y_scale, x, y,
                            currFloorId);
    // Makes sceneMoved drop one step after a zoom. The scene moves its lastPos on regardless, so
    // that step is not made up later.
    skipNextMove = true;
}

// Steps run against the finger, so the new place is X - x. A step that would pass a limit is cut
// to end exactly on it, as edgeFlags needs: at X = 40 with pos_x = 50, x = -30 becomes -10; at X =
// -240 with maxXTransform = 250, x = 30 becomes 10.
void MainView::sceneMoved(int x, int y)
{
    FloorDataStruct *floor = floorMgr->getFloorData(currFloorId);
    if (!floor)
        return;
    if (skipNextMove) {
        skipNextMove = false;
        return;
    }
    qDebug() << "MainView::sceneMoved x:" << x << " y:" << y;
    const qreal X = floor->item->x();
    const qreal Y = floor->item->y();
    if (x < 0 && X - x > floor->pos_x)
        x = int(X - floor->pos_x);
    if (x >= 0 && X - x < -maxXTransform)
        x = int(X + maxXTransform);
    if (y < 0 && Y - y >= floor->pos_y)
        y = int(Y - floor->pos_y);
    if (y > 0 && Y - y < -maxYTransform)
        y = int(Y + maxYTransform);
    floor->pos_x_move -= x;
    floor->pos_y_move -= y;
    placeFloor(floor);
    qDebug() << "MainView::sceneMoved pos:" << floor->item->pos() << " maxXtransorm:" << maxXTransform
             << " maxYtransofrm:" << maxYTransform;
    floorMgr->setFloorCords(floor->pos_x_move, floor->pos_y_move, floor->pos_x_scale, floor->pos_y_scale,
                            int(floor->item->x()), int(floor->item->y()), currFloorId);
    // An edge reached here opens the swipe only for the next press, as the scene copies the flags
    // when a press begins.
    showSwipeFlags(edgeFlags(floor));
    floor->item->triggerFloorClicked();
}

void MainView::floorDoubleClicked()
{
    FloorDataStruct *floor = floorMgr->getFloorData(currFloorId);
    if (!floor)
        return;
    // Has to come before calcBounds, which reads the floor's transform.
    floorMgr->setMinimalScale();
    calcBounds(floor);
    floor->pos_x_scale = floor->pos_y_scale = floor->pos_x_move = floor->pos_y_move = 0;
    floor->item->setPos(floor->pos_x, floor->pos_y);
    floorMgr->setFloorCords(0, 0, 0, 0, floor->pos_x, floor->pos_y, currFloorId);
    showSwipeFlags(MGraphicsScene::RightSwipe | MGraphicsScene::LeftSwipe);
}

void MainView::showSwipeFlags(MGraphicsScene::AllowedSwipeTypes flags)
{
    if (leftArrow->pixmap().isNull()) {
        leftArrow->setPixmap(arrowPixmap(true));
        rightArrow->setPixmap(arrowPixmap(false));
        placeArrows();
    }
    // With a single floor there is nowhere to swipe to, whatever the caller asked for.
    if (floorMgr->floors().count() == 1)
        flags = MGraphicsScene::NoSwipe;
    // With both directions open no hint is drawn. Otherwise an arrow marks the open edge of a
    // zoomed floor; the left arrow goes with the right swipe, since the finger pulls that
    // neighbour in from the left.
    if (flags == (MGraphicsScene::RightSwipe | MGraphicsScene::LeftSwipe)) {
        leftArrow->hide();
        rightArrow->hide();
    } else {
        leftArrow->setVisible(flags.testFlag(MGraphicsScene::RightSwipe));
        rightArrow->setVisible(flags.testFlag(MGraphicsScene::LeftSwipe));
    }
    scene->setFloorSwipeFlag(flags);
}

FloorItem *MainView::getCurrentFloorItem()
{
    return getFloorItem(currFloorId);
}

FloorItem *MainView::getFloorItem(int f_id)
{
    const FloorDataStruct *floor = floorMgr->getFloorData(f_id);
    return floor ? floor->item : nullptr;
}

// Makes the screen on the first call and only resizes it on later ones, so its signals are
// connected once.
void MainView::createDScreen()
{
    if (dScreen) {
        dScreen->resizeDScreen(viewSize.width(), viewSize.height());
        return;
    }
    dScreen = new DScreen(this, viewSize.width(), viewSize.height());
    dScreen->init();
    connect(dScreen, &DScreen::connectClicked, this, &MainView::connectToQh);
    connect(scene, &MGraphicsScene::bckButtonYCord, dScreen, &DScreen::bckButtonYCord);
}

void MainView::showDisconnectedScreen(bool show)
{
    qDebug() << "MainView::showDisconnectedScreen show:" << show;
    if (show) {
        createDScreen();
        if (!dScreen->shown) {
            scene->addItem(dScreen->rootItem());
            dScreen->shown = true;
            // From here on vertical drags scroll the DScreen and no longer pan the floor, open the
            // menu or swipe.
            scene->setSendBckButtonYCord(true);
        }
    } else if (dScreen && dScreen->shown) {
        // The scene gives up the root item but the DScreen is kept, so the next show can add the
        // same item again.
        scene->removeItem(dScreen->rootItem());
        dScreen->releasePicture();
        dScreen->shown = false;
        scene->setSendBckButtonYCord(false);
    }
}

// Text that arrives before the screen has been created is dropped.
void MainView::setDScreenText(QString text)
{
    if (dScreen)
        dScreen->setDScreenText(text);
}

void MainView::setDScreenErrorText(QString text)
{
    if (dScreen)
        dScreen->setDScreenErrorText(text);
}

void MainView::retranslate()
{
    if (dScreen)
        dScreen->retranslate();
}

// Disabling also goes back to page 0, so the user is not left on a page that has stopped reacting.
// Without setPages there is nothing to switch.
void MainView::setControlEnabled(bool enabled)
{
    qDebug() << "MainView::setControlEnabled begin" << enabled;
    for (QWidget *page : qAsConst(controlledPages))
        page->setEnabled(enabled);
    if (!enabled && stackedWidget)
        stackedWidget->setCurrentIndex(0);
}
