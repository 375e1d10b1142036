/*
 * Runs floor-plan items through their visible states and touches, and compares pictures, geometry
 * and emitted signals with exact values. Each test gets a new picture dictionary and a new scene,
 * because items look their pictures up by key and a picture must be registered before the item
 * that shows it. Touches go in synchronously through SceneTouch, and signals are gathered by
 * QSignalSpy or in a list of strings where their order matters. Holds and repeats are not waited
 * for: the test calls the item's timeout method itself, so no test depends on real time.
 */
#include "common/test-registry.h"
#include "floorplan/color-button.h"
#include "floorplan/halo-item.h"
#include "floorplan/heat-zone-item.h"
#include "floorplan/hrv-item.h"
#include "floorplan/motion-sensor-item.h"
#include "floorplan/motion-sensor-item2.h"
#include "floorplan/m-push-button.h"
#include "floorplan/program-button.h"
#include "floorplan/rain-item.h"
#include "floorplan/room-polygon-item.h"
#include "floorplan/floor-polygon-item.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/s1-button-item.h"
#include "floorplan/s2-button-item.h"
#include "floorplan/simple-button-item.h"
#include "floorplan/slider-item.h"
#include "floorplan/wind-item.h"
#include "picture-fixture.h"
#include "scene-touch.h"

#include <QFontMetricsF>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QRadialGradient>
#include <QSignalSpy>
#include <QTimer>
#include <QtMath>
#include <QtTest>

// The private slots are the test functions, which Qt Test finds through the meta-object. A slot
// whose name ends in _data supplies the rows for the slot of the same name without that ending.
class SceneItemsTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function, and again for each data
    // row, so no item or picture carries over from one row to the next.
    void init();
    void cleanup();
    void stateIconsShowTheirPictures();
    void hrvTextAndMotionLooks();
    void hrvTextFitsItsPlate_data();
    void hrvTextFitsItsPlate();
    void roundedPanelTapAndDrag();
    void sliderStaysOnItsTrack();
    void programAndColourButtons();
    void haloGeometry();
    void polygonsTapAndHold();
    void pushButtonRepeats_data();
    void pushButtonRepeats();
    void pushButtonCaptionAndPictures();
    void rockerHalvesAndHolds();
    void simpleButtonStaysCancelled();

private:
    // Both pointers are owned by the test: init() allocates them and cleanup() deletes them, so
    // they are valid only while a test function runs.
    PictureFixture *pictures = nullptr;
    QGraphicsScene *scene = nullptr;
};

void SceneItemsTest::init()
{
    // The fixture comes first because its constructor empties the dictionary and sets the folder
    // and pixel ratio that the add() calls below rely on.
    pictures = new PictureFixture;
    for (int s = 0; s < 4; ++s) {
        // The width encodes the state: state 0 is 30 pixels wide and state 3 is 33. A test can
        // thus tell which picture an item shows from its width alone.
        pictures->add(Helper::iconKey(24, 2, s, 1, 1), QSize(30 + s, 30));
        pictures->add(Helper::iconKey(27, 2, s, 1, 1), QSize(30 + s, 30));
        pictures->add(Helper::iconKey(28, 2, s, 1, 1), QSize(30 + s, 30));
        pictures->add(Helper::iconKey(31, 2, s, 1, 1), QSize(60, 40));
        pictures->add(Helper::iconKey(12, 2, s, 1, 1), QSize(40 + s, 40));
        pictures->add(QStringLiteral("button-2-state-%1").arg(s), QSize(60, 40));
    }
    // One state more than the loop registers, since the rocker goes up to status 4 while it is
    // held.
    pictures->add(QStringLiteral("button-2-state-4"), QSize(60, 40));
    // These two differ in colour instead of size, so the program button test reads a pixel to tell
    // them apart.
    pictures->add(QStringLiteral("program_button_off"), QSize(50, 50), Qt::gray);
    pictures->add(QStringLiteral("program_button_on"), QSize(50, 50), Qt::green);
    scene = new QGraphicsScene(0, 0, 800, 600);
}

void SceneItemsTest::cleanup()
{
    // Deleting the scene also deletes the items added to it. It goes before the fixture so that
    // the items are gone when the dictionary is cleared and the temporary folder removed.
    delete scene;
    delete pictures;
}

void SceneItemsTest::stateIconsShowTheirPictures()
{
    // The items here live on the stack and join no scene, so nothing else deletes them. A new item
    // already shows the picture for state 0.
    HeatZoneItem zone(nullptr, 2, 1, 1);
    QCOMPARE(zone.pixmap().width(), 30);
    zone.setStatus(3);
    QCOMPARE(zone.pixmap().width(), 33);
    // No picture is registered for state 4, and the item then ends up with a null pixmap instead
    // of keeping the one for state 3.
    zone.setStatus(4);
    QVERIFY(zone.pixmap().isNull());
    WindItem wind(nullptr, 2, 1, 1);
    RainItem rain(nullptr, 2, 1, 1);
    QCOMPARE(wind.stateCount(), 2);
    QCOMPARE(rain.stateCount(), 2);
    wind.setStatus(1);
    QCOMPARE(wind.pixmap().width(), 31);
    // Pictures for states 2 and 3 do exist in the dictionary, so the null pixmap comes from the
    // item's own limit of two states and not from a failed lookup.
    wind.setStatus(2);
    QVERIFY(wind.pixmap().isNull());
    QCOMPARE(wind.transformationMode(), Qt::SmoothTransformation);
}

void SceneItemsTest::hrvTextAndMotionLooks()
{
    HrvItem hrv(nullptr, 2, 1, 1);
    // Dashes stand in for the number until setValve() has been called.
    QCOMPARE(hrv.valveText(), QStringLiteral("--- %"));
    hrv.setValve(45);
    QCOMPARE(hrv.valveText(), QStringLiteral("45 %"));

    MotionSensorItem motion(nullptr, 2, 1, 1);
    QCOMPARE(motion.pixmap().width(), 40);
    motion.startMotion();
    QCOMPARE(motion.pixmap().width(), 41);
    // Sets an opacity other than 1 by hand, so the check below proves that stopMotion() restores
    // full opacity as well as the resting picture.
    motion.setOpacity(0.3);
    motion.stopMotion();
    QCOMPARE(motion.opacity(), 1.0);
    QCOMPARE(motion.pixmap().width(), 40);

    MotionSensorItem2 glow(QRectF(0, 0, 40, 40), nullptr);
    glow.init();
    // The cast is unchecked, but a brush without a gradient returns null, which stays null through
    // the cast and is caught by the next line. The pointer stays usable because the item's own
    // brush shares the gradient data.
    const auto *g = static_cast<const QRadialGradient *>(glow.brush().gradient());
    QVERIFY(g);
    // For the 40 by 40 rectangle the centre lies at 0.2 of the width and 0.8 of the height (8 and
    // 32), towards the lower left, as y grows downwards. The focal point is slightly off that
    // centre.
    QCOMPARE(g->center(), QPointF(8, 32));
    QCOMPARE(g->radius(), 26.0);
    QCOMPARE(g->focalPoint(), QPointF(10, 30));
    QVERIFY(glow.flags() & QGraphicsItem::ItemStacksBehindParent);
}

void SceneItemsTest::hrvTextFitsItsPlate_data()
{
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("valve");
    // Five sides times three values give fifteen rows. The values cover one, two and three digits,
    // so the text differs in length.
    for (int side : {24, 40, 51, 64, 96}) {
        for (int valve : {0, 40, 100})
            QTest::addRow("%d px, %d %%", side, valve) << side << valve;
    }
}

// The plate is round and fills the picture: the text line, centred, must fit
// the plate's width at the line's upper and lower edge.
void SceneItemsTest::hrvTextFitsItsPlate()
{
    QFETCH(int, side);
    QFETCH(int, valve);
    // The key must carry the same numbers as the constructor call below, or the item would not
    // find this picture. Using 7 keeps it apart from the pictures that init() registers under 2.
    pictures->add(Helper::iconKey(31, 7, 0, side, side), QSize(side, side));
    HrvItem hrv(nullptr, 7, side, side);
    hrv.setValve(valve);
    const QFont font = hrv.valveFont();
    // QFont::pointSize() returns -1 for a font sized in pixels, so this also demands a font sized
    // in points.
    QVERIFY(font.pointSize() >= 1);
    const QFontMetricsF metrics(font);
    const qreal radius = side / 2.0;
    const qreal halfLine = metrics.height() / 2;
    // Keeps the value under the square root below positive; a line taller than the plate fails
    // here.
    QVERIFY(halfLine < radius);
    const qreal chord = 2 * qSqrt(radius * radius - halfLine * halfLine);
    // The dashes must fit in the same font too, as they are shown before a value is known.
    for (const QString &text : {hrv.valveText(), QStringLiteral("--- %")})
        QVERIFY2(metrics.horizontalAdvance(text) <= chord, qPrintable(text));
}

void SceneItemsTest::roundedPanelTapAndDrag()
{
    // Allocated on the heap because addItem() hands ownership to the scene, which cleanup()
    // deletes.
    auto *panel = new roundedGraphicsRectItem(QRectF(0, 0, 200, 100), 10, 10, nullptr);
    scene->addItem(panel);
    QStringList events;
    connect(panel, &roundedGraphicsRectItem::press, this, [&] { events << "press"; });
    connect(panel, &roundedGraphicsRectItem::release, this, [&] { events << "release"; });
    connect(panel, &roundedGraphicsRectItem::closeButtonLayer, this, [&] { events << "close"; });
    connect(panel, &roundedGraphicsRectItem::moved, this, [&](int x) { events << QStringLiteral("moved(%1)").arg(x); });
    SceneTouch::press(scene, QPoint(100, 50));
    SceneTouch::release(scene, QPoint(100, 50));
    // A tap without movement ends with the close signal, after release.
    QCOMPARE(events, (QStringList{"press", "release", "close"}));
    events.clear();
    SceneTouch::press(scene, QPoint(100, 50));
    SceneTouch::move(scene, QPoint(79, 50));
    SceneTouch::move(scene, QPoint(20, 50));
    SceneTouch::release(scene, QPoint(20, 50));
    // The reported distance is start minus current x, so 100 - 79 = 21 is positive for a drag to
    // the left. The second move, 80 pixels from the start, adds no further report, and the release
    // after a drag does not close the layer.
    QCOMPARE(events, (QStringList{"press", "moved(21)", "release"}));
    panel->setGeometry(QRectF(0, 0, 50, 20));
    QCOMPARE(panel->boundingRect(), QRectF(0, 0, 50, 20));
}

void SceneItemsTest::sliderStaysOnItsTrack()
{
    auto *slider = new SliderItem(nullptr);
    QPixmap knob(20, 20);
    knob.fill(Qt::red);
    slider->setPixmap(knob);
    // Qt passes position changes to itemChange() only when ItemSendsGeometryChanges is set, so the
    // flag has to be in place before the moves under test.
    slider->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
    slider->setId(3);
    slider->setMinMaxX(10, 200);
    slider->setConstY(5);
    slider->setPos(50, 5);
    scene->addItem(slider);
    // 65537 is QGraphicsItem::UserType (65536) plus 1.
    QCOMPARE(slider->type(), 65537);
    // positionChanged is overloaded, so each spy names the signature it watches; the test needs to
    // know which of the two was emitted.
    QSignalSpy two(slider, qOverload<int, QPoint>(&SliderItem::positionChanged));
    QSignalSpy three(slider, qOverload<int, QPoint, int>(&SliderItem::positionChanged));
    QSignalSpy clicked(slider, &SliderItem::clicked);
    SceneTouch::press(scene, QPoint(60, 15));
    // Beyond the track in both directions: x is held at the maximum of 200 and y is put back to
    // the constant 5.
    slider->setPos(250, 40);
    QCOMPARE(slider->pos(), QPointF(200, 5));
    // The knob is no longer under this point, but the accepted press made it the scene's mouse
    // grabber, so the release still reaches it.
    SceneTouch::release(scene, QPoint(60, 15));
    QCOMPARE(two.count(), 1);
    QCOMPARE(two.at(0).at(1).toPoint(), QPoint(200, 5));
    QCOMPARE(clicked.count(), 0);
    slider->setChannel(2);
    slider->setSendSmooth(true);
    SceneTouch::press(scene, QPoint(205, 15));
    slider->setPos(120, 5);
    SceneTouch::release(scene, QPoint(205, 15));
    // With a channel and smooth sending set, the drag gives two reports, each with the channel as
    // third argument, and the shorter signal stays silent.
    QCOMPARE(three.count(), 2);
    QCOMPARE(three.at(0).at(2).toInt(), 2);
    QCOMPARE(two.count(), 1);
    // The knob now spans x from 120 to 140, so this hits it. A press and release with no change of
    // position counts as a click.
    SceneTouch::press(scene, QPoint(125, 15));
    SceneTouch::release(scene, QPoint(125, 15));
    QCOMPARE(clicked.count(), 1);
}

void SceneItemsTest::programAndColourButtons()
{
    auto *program = new ProgramButton(nullptr, 4);
    scene->addItem(program);
    QCOMPARE(program->pixmap().toImage().pixelColor(1, 1), QColor(Qt::gray));
    program->setStatus(1);
    QCOMPARE(program->pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
    // The expected warning has to be announced before the call that causes it, and Qt Test fails
    // the function if it never arrives. The unknown status leaves the previous picture in place.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown status: 5"));
    program->setStatus(5);
    QCOMPARE(program->pixmap().toImage().pixelColor(1, 1), QColor(Qt::green));
    QSignalSpy programClicks(program, &ProgramButton::clicked);
    SceneTouch::press(scene, QPoint(10, 10));
    SceneTouch::release(scene, QPoint(10, 10));
    QCOMPARE(programClicks.count(), 1);
    QCOMPARE(programClicks.at(0).at(0).toInt(), 4);

    auto *colour = new ColorButton(nullptr, 7, {255, 0, 0}, 90, 60);
    // Moved away from the program button, which still covers the scene's top left corner.
    colour->setPos(300, 300);
    scene->addItem(colour);
    // The width of 90 is taken over as given, whereas the 60 results in a height of 40.
    QCOMPARE(colour->rect(), QRectF(0, 0, 90, 40));
    QSignalSpy colourClicks(colour, &ColorButton::clicked);
    SceneTouch::press(scene, QPoint(320, 320));
    QCOMPARE(colour->pen().width(), 6);
    // A move of 25 pixels cancels the press: the thick outline goes back to 2 at once, and the
    // later release emits no click.
    SceneTouch::move(scene, QPoint(345, 320));
    QCOMPARE(colour->pen().width(), 2);
    SceneTouch::release(scene, QPoint(345, 320));
    QCOMPARE(colourClicks.count(), 0);
    SceneTouch::press(scene, QPoint(320, 320));
    SceneTouch::release(scene, QPoint(320, 320));
    QCOMPARE(colourClicks.count(), 1);
    QCOMPARE(colour->pen().width(), 2);
}

void SceneItemsTest::haloGeometry()
{
    HaloItem halo(QRectF(0, 0, 60, 40), nullptr);
    QCOMPARE(halo.gradient().center(), QPointF(30, 20));
    // Half of the width of 60, so the circle reaches the left and right edges. The last stop is
    // fully transparent, which lets the glow fade out without a visible rim.
    QCOMPARE(halo.gradient().radius(), 30.0);
    QCOMPARE(halo.gradient().stops().last().second.alpha(), 0);
}

void SceneItemsTest::polygonsTapAndHold()
{
    const QPolygonF square(QRectF(0, 0, 100, 100));
    auto *room = new RoomPolygonItem(square, 3, nullptr);
    room->setBrush(Qt::white);
    scene->addItem(room);
    QSignalSpy clicked(room, &RoomPolygonItem::clicked);
    QSignalSpy longClick(room, &RoomPolygonItem::longClick);
    SceneTouch::press(scene, QPoint(10, 10));
    SceneTouch::release(scene, QPoint(12, 14));
    QCOMPARE(clicked.count(), 1);
    // A click reports the point of release, not the point of the press at (10, 10).
    QCOMPARE(clicked.at(0).at(1).toPoint(), QPoint(12, 14));
    SceneTouch::press(scene, QPoint(20, 20));
    auto *timer = room->findChild<QTimer *>();
    QVERIFY(timer->isActive());
    // Stops the real timer and calls its handler directly, which simulates a hold without waiting.
    timer->stop();
    room->longClickTimeout();
    SceneTouch::release(scene, QPoint(22, 22));
    QCOMPARE(longClick.count(), 1);
    // Unlike a click, a long click reports where the press began, and the release that follows it
    // adds no click.
    QCOMPARE(longClick.at(0).at(1).toPoint(), QPoint(20, 20));
    QCOMPARE(clicked.count(), 1);

    auto *area = new FloorPolygonItem(QPolygonF(QRectF(200, 0, 100, 100)), 8, 2, nullptr);
    area->setBrush(Qt::white);
    scene->addItem(area);
    QSignalSpy areaClicks(area, &FloorPolygonItem::clicked);
    area->setControlEnabled(false);
    // pressItem() also returns false for an item outside a scene, so the area must have been added
    // before this check means anything.
    QVERIFY(!SceneTouch::pressItem(area, QPoint(250, 50)));
    area->setControlEnabled(true);
    SceneTouch::press(scene, QPoint(250, 50));
    SceneTouch::release(scene, QPoint(250, 50));
    QCOMPARE(areaClicks.count(), 1);
    QCOMPARE(areaClicks.at(0), (QList<QVariant>{8, 2}));
}

void SceneItemsTest::pushButtonRepeats_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("autoClick");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<int>("clicks");
    QTest::newRow("plain") << 0 << false << 100 << 0 << 1;
    QTest::newRow("auto, short tap") << 0 << true << 100 << 0 << 1;
    // Five timeouts give five clicks in total, not six: a hold that has repeated gets no extra
    // click for the tap itself.
    QTest::newRow("auto, held for five repeats") << 7 << true << 100 << 5 << 5;
    // An interval of 0 must not start the timer; the button then acts like one without auto click.
    QTest::newRow("auto with no interval is plain") << 7 << true << 0 << 0 << 1;
}

void SceneItemsTest::pushButtonRepeats()
{
    QFETCH(int, id);
    QFETCH(bool, autoClick);
    QFETCH(int, interval);
    QFETCH(int, ticks);
    QFETCH(int, clicks);
    auto *button = new MPushButton(nullptr);
    QPixmap normal(100, 40);
    normal.fill(Qt::black);
    button->setPixmaps(&normal, &normal);
    button->setId(id);
    button->setAutoClick(autoClick);
    button->setAutoDelay(500);
    button->setAutoInterval(interval);
    scene->addItem(button);
    QSignalSpy plain(button, qOverload<>(&MPushButton::clicked));
    QSignalSpy withId(button, qOverload<int>(&MPushButton::clicked));
    auto *timer = button->findChild<QTimer *>();
    SceneTouch::press(scene, QPoint(10, 10));
    // The timer runs on the initial delay of 500 first; the first timeout switches it to the
    // shorter repeat interval, which the loop below checks.
    QCOMPARE(timer->isActive(), autoClick && interval > 0);
    if (timer->isActive())
        QCOMPARE(timer->interval(), 500);
    for (int i = 0; i < ticks; ++i) {
        button->timerTimeout();
        QCOMPARE(timer->interval(), interval);
    }
    SceneTouch::release(scene, QPoint(10, 10));
    // The id selects the signal: below 1 the one without arguments is emitted, otherwise the one
    // carrying the id. The other must stay silent, so no click is reported twice.
    QCOMPARE((id < 1 ? plain : withId).count(), clicks);
    QCOMPARE((id < 1 ? withId : plain).count(), 0);
    QVERIFY(!timer->isActive());
}

void SceneItemsTest::pushButtonCaptionAndPictures()
{
    auto *button = new MPushButton(nullptr);
    {
        QPixmap normal(120, 40);
        normal.fill(Qt::black);
        QPixmap pressed(120, 40);
        pressed.fill(Qt::red);
        button->setPixmaps(&normal, &pressed);
    }
    // The pictures given are gone; the button keeps its own copies.
    scene->addItem(button);
    SceneTouch::press(scene, QPoint(10, 10));
    QCOMPARE(button->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
    SceneTouch::release(scene, QPoint(10, 10));
    QCOMPARE(button->pixmap().toImage().pixelColor(1, 1), QColor(Qt::black));

    button->setText(QStringLiteral("Bardzo długi napis przycisku"), true, true);
    // The caption is too long for the 120 pixel picture, and text() returns the shortened form,
    // not the string passed in.
    QVERIFY(button->text().endsWith(QLatin1String("...")));
    const QList<QGraphicsItem *> children = button->childItems();
    QCOMPARE(children.count(), 1);
    // The text item starts 5 pixels from the left, so its width plus that margin must stay within
    // the picture.
    QVERIFY(children.first()->boundingRect().width() + 5 <= 120);
    QCOMPARE(children.first()->x(), 5.0);
    QVERIFY(button->getFontSize() >= 1);
}

void SceneItemsTest::rockerHalvesAndHolds()
{
    auto *rocker = new S2ButtonItem(nullptr, 6);
    scene->addItem(rocker);
    QCOMPARE(rocker->type(), 65538);
    QStringList events;
    connect(rocker, &S2ButtonItem::clickedUp, this, [&](int id) { events << QStringLiteral("clickedUp(%1)").arg(id); });
    connect(rocker, &S2ButtonItem::clickedDown, this, [&](int id) { events << QStringLiteral("clickedDown(%1)").arg(id); });
    connect(rocker, &S2ButtonItem::pressedDown, this, [&](int id) { events << QStringLiteral("pressedDown(%1)").arg(id); });
    connect(rocker, &S2ButtonItem::releasedDown, this, [&](int id) { events << QStringLiteral("releasedDown(%1)").arg(id); });
    connect(rocker, &S2ButtonItem::currentStatus, this, [&](int s) { events << QStringLiteral("status(%1)").arg(s); });
    // The halves meet at y = 20: 19 still belongs to the upper half, while the press at 20 further
    // down falls in the lower one.
    SceneTouch::press(scene, QPoint(10, 19));
    SceneTouch::release(scene, QPoint(10, 19));
    QCOMPARE(events, (QStringList{"status(1)", "clickedUp(6)", "status(0)"}));
    events.clear();
    SceneTouch::press(scene, QPoint(10, 20));
    rocker->findChild<QTimer *>()->stop();
    // Turns the press into a hold, which emits pressedDown and moves the status from 3 to 4.
    rocker->pressTimeout();
    // Once the hold has begun, moving 25 pixels away neither cancels nor reports anything; the
    // release still emits releasedDown, and no clickedDown follows.
    SceneTouch::move(scene, QPoint(10, 45));
    SceneTouch::release(scene, QPoint(10, 45));
    QCOMPARE(events, (QStringList{"status(3)", "pressedDown(6)", "status(4)", "releasedDown(6)", "status(0)"}));

    auto *single = new S1ButtonItem(nullptr, 2, true);
    QCOMPARE(single->type(), 65537);
    // This button refuses status 1 with a warning and stays at 0.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unknown status: 1"));
    single->setStatus(1);
    QCOMPARE(single->getStatus(), 0);
    // It was never added to the scene, so the test has to delete it.
    delete single;
}

void SceneItemsTest::simpleButtonStaysCancelled()
{
    auto *button = new SimpleButtonItem(nullptr);
    QPixmap pix(50, 50);
    pix.fill(Qt::blue);
    button->setPixmap(pix);
    button->setId(3);
    scene->addItem(button);
    QSignalSpy clicked(button, &SimpleButtonItem::clicked);
    SceneTouch::press(scene, QPoint(10, 10));
    SceneTouch::move(scene, QPoint(31, 10));
    // Coming back to the starting point does not revive a press cancelled by the 21 pixel move;
    // only a new press can click again.
    SceneTouch::move(scene, QPoint(10, 10));
    SceneTouch::release(scene, QPoint(10, 10));
    QCOMPARE(clicked.count(), 0);
    SceneTouch::press(scene, QPoint(10, 10));
    SceneTouch::release(scene, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toInt(), 3);
    // Blocked signals do not reach the spy either, so the count stays at 1 although the touch is
    // still delivered.
    button->blockSignals(true);
    SceneTouch::press(scene, QPoint(10, 10));
    SceneTouch::release(scene, QPoint(10, 10));
    QCOMPARE(clicked.count(), 1);
}

// The class with Q_OBJECT is declared in a source file, so its moc output has to be included after
// it; without that the meta-object would be undefined at link time.
TARVO_TEST(SceneItemsTest)
#include "scene-items-test.moc"
