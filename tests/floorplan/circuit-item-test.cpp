/*
 * Exercises CircuitItem through simulated touches, direct calls of its timer slots and painting
 * into images. Each run starts from the pictures, scene and floor built by init(), and most take
 * their icon from makeItem(). Program and hold timers are stopped and their slots called by hand,
 * so step counts are exact and no test waits for real time. The drawn glow is compared with an
 * image that expectedLook() builds without CircuitItem.
 */
#include "common/test-registry.h"
#include "floorplan/circuit-item.h"
#include "floorplan/floor-item.h"
#include "picture-fixture.h"
#include "scene-touch.h"

#include <QGraphicsScene>
#include <QGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QStyleOptionGraphicsItem>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// A 40 x 40 circuit icon on a floor picture, touch area the whole icon.
class CircuitItemTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init() and cleanup() around every test function and every data row, so no item
    // or scene carries over.
    void init();
    void cleanup();
    void touches_data();
    void touches();
    void disabledPressReachesTheFloor();
    void glowOnlyWhileOn();
    void dimmerLevelsAndProgram();
    void rgbProgramWalksTheChannels();
    void badTextsAreIgnored();
    void litLookMatchesItsGlowText_data();
    void litLookMatchesItsGlowText();
    void dimmerLevelOfControllerValues();

private:
    // The floor owns the returned item, so callers must not delete it.
    CircuitItem *makeItem(bool dimmer, bool rgb);

    PictureFixture *pictures = nullptr;
    QGraphicsScene *scene = nullptr;
    // Owned by scene, as are the icons parented to it.
    FloorItem *floor = nullptr;
};

namespace {
// Four parts separated by spaces: the corners of the glow area, the gradient type (0 radial, 1
// linear), its geometry, and stops as position:colour:alpha. Points and positions are percentages:
// corner 100:100 is (40, 40) on a 40 px icon and centre 50x50 is (20, 20). The stop at 60 is the
// one whose alpha follows the dimmer level.
const QString glow = QStringLiteral("0:0x100:0x100:100x0:100 0 50x50x50x50x100 0:yellow:255x60:orange:40x100:white:0");

// A 40 x 40 picture of an icon's state, a colour in a transparent box, so
// that the glow shows around and (faintly) through it.
QImage statePicture(int state)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // Red is 0, 40, 80 or 120 for states 0 to 3, so drawing the wrong state's picture fails the
    // comparison.
    p.fillRect(10, 10, 20, 20, QColor(40 * state, 120, 200, 150));
    return image;
}

// What an icon of state must look like with the given glow: the gradient
// filling the glow area while lit, the state's picture over it.
QImage expectedLook(int state, const QPixmap &picture, const QString &geometry, const QString &stops)
{
    // Geometry is in pixels: "radial" with centre, focal point and radius, or "linear" with start
    // and end. Linear texts have no sixth field, so at(5) may be read in the radial branch alone.
    const QStringList g = geometry.split(QLatin1Char(' '));
    std::unique_ptr<QGradient> gradient;
    if (g.at(0) == QLatin1String("radial"))
        gradient = std::make_unique<QRadialGradient>(QPointF(g.at(1).toInt(), g.at(2).toInt()), g.at(5).toInt(),
                                                     QPointF(g.at(3).toInt(), g.at(4).toInt()));
    else
        gradient = std::make_unique<QLinearGradient>(QPointF(g.at(1).toInt(), g.at(2).toInt()),
                                                     QPointF(g.at(3).toInt(), g.at(4).toInt()));
    // "60:orange:128" becomes orange with alpha 128 at 0.6. Stops are split at the letter x, so a
    // colour name containing an x cannot be used here.
    for (const QString &stop : stops.split(QLatin1Char('x'))) {
        const QStringList f = stop.split(QLatin1Char(':'));
        QColor colour(f.at(1));
        colour.setAlpha(f.at(2).toInt());
        gradient->setColorAt(f.at(0).toInt() / 100.0, colour);
    }
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    // States 1 and 3 are the lit ones; 0 and 2 show the bare picture.
    if (state == 1 || state == 3) {
        p.setPen(Qt::NoPen);
        p.setBrush(QBrush(*gradient));
        p.drawPolygon(QPolygonF({QPointF(0, 0), QPointF(0, 40), QPointF(40, 40), QPointF(40, 0)}), Qt::OddEvenFill);
    }
    // Qt's own pixmap item draws the picture, with smooth transformation, so that the result can
    // match the icon's pixel for pixel.
    QGraphicsPixmapItem plain(picture);
    plain.setTransformationMode(Qt::SmoothTransformation);
    QStyleOptionGraphicsItem option;
    plain.paint(&p, &option, nullptr);
    return image;
}

QImage look(CircuitItem *item)
{
    // Size and format must stay the same as in expectedLook(), or the two images would not compare
    // equal.
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    QStyleOptionGraphicsItem option;
    item->paint(&p, &option);
    return image;
}
}

void CircuitItemTest::init()
{
    pictures = new PictureFixture;
    // One picture for each state 0 to 3. The 3, 1, 1 in the key are the last arguments makeItem()
    // gives the CircuitItem constructor.
    for (int s = 0; s < 4; ++s)
        pictures->add(Helper::iconKey(10, 3, s, 1, 1), QSize(40, 40), QColor(s * 60, 0, 0));
    scene = new QGraphicsScene;
    QPixmap pix(400, 400);
    pix.fill(Qt::white);
    floor = new FloorItem(pix);
    scene->addItem(floor);
}

void CircuitItemTest::cleanup()
{
    // Deleting the scene deletes the floor and the icons on it. Items a test makes on the stack
    // have no parent, so they are not deleted twice.
    delete scene;
    delete pictures;
}

CircuitItem *CircuitItemTest::makeItem(bool dimmer, bool rgb)
{
    // The two ids differ on purpose: circuitClicked carries 5, while dimmerPressed and rgbPressed
    // carry 9, so a signal sent with the wrong id is noticed.
    auto *item = new CircuitItem(5, 9, 3, 1, 1);
    item->setGradient(glow);
    if (dimmer)
        item->setDimmer(true, 128);
    if (rgb)
        item->setRgb(true, {10, 200, 30});
    item->setOpaqueArea(QStringLiteral("0x0x40x40"));
    // On is the resting state the touch tests expect to come back to after a press.
    item->setStatus(1);
    item->setParentItem(floor);
    // The icon covers (100, 100) to (140, 140) of the scene, which puts the tests' touch point
    // (120, 120) at its centre.
    item->setPos(100, 100);
    item->setZValue(2.5);
    return item;
}

void CircuitItemTest::touches_data()
{
    QTest::addColumn<bool>("dimmer");
    QTest::addColumn<bool>("rgb");
    QTest::addColumn<QString>("gesture");
    // The signals in the order they came, joined by spaces; empty means that none may come.
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain tap") << false << false << "tap" << "clicked(5)";
    // Without a dimmer or rgb there is no hold timer, so a long press still ends as a click.
    QTest::newRow("plain held long") << false << false << "hold" << "clicked(5)";
    QTest::newRow("dimmer tap") << true << false << "tap" << "clicked(5)";
    QTest::newRow("dimmer hold") << true << false << "hold" << "dimmer(9)";
    QTest::newRow("rgb hold") << false << true << "hold" << "rgb(9)";
    QTest::newRow("both, hold is dimmer") << true << true << "hold" << "dimmer(9)";
    // The move is 20 px on both axes, about 28 px in a straight line, and still taps, while 21 px
    // on one axis cancels. The limit therefore applies to each axis, not to the distance.
    QTest::newRow("20 px still taps") << true << false << "move20" << "clicked(5)";
    QTest::newRow("21 px cancels") << true << false << "move21" << "";
    QTest::newRow("21 px cancels the hold") << true << false << "move21hold" << "";
}

void CircuitItemTest::touches()
{
    QFETCH(bool, dimmer);
    QFETCH(bool, rgb);
    QFETCH(QString, gesture);
    QFETCH(QString, expected);
    CircuitItem *item = makeItem(dimmer, rgb);
    QStringList events;
    connect(item, &CircuitItem::circuitClicked, this, [&](int id) { events << QStringLiteral("clicked(%1)").arg(id); });
    connect(item, &CircuitItem::dimmerPressed, this, [&](int id) { events << QStringLiteral("dimmer(%1)").arg(id); });
    connect(item, &CircuitItem::rgbPressed, this, [&](int id) { events << QStringLiteral("rgb(%1)").arg(id); });
    QTimer *hold = item->findChild<QTimer *>(QStringLiteral("holdTimer"));
    QCOMPARE(bool(hold), dimmer || rgb);
    const QPoint at(120, 120);
    QVERIFY(SceneTouch::press(scene, at));
    // The pressed look of an icon that is on; every path below has to bring it back to 1.
    QCOMPARE(item->isStatus(), 3);
    // Plays the timeout at once. A timer that the move has already stopped is left alone, so
    // "move21hold" expects no signal at all.
    auto fire = [&] {
        if (hold && hold->isActive()) {
            hold->stop();
            item->dimmerTimerTimeout();
        }
    };
    if (gesture == QLatin1String("hold")) {
        fire();
        // A hold gives its signal and drops the pressed look while the finger is still down; the
        // release must then add no click.
        if (dimmer || rgb)
            QCOMPARE(item->isStatus(), 1);
    } else if (gesture == QLatin1String("move20")) {
        SceneTouch::move(scene, at + QPoint(20, 20));
    } else if (gesture.startsWith(QLatin1String("move21"))) {
        SceneTouch::move(scene, at + QPoint(0, 21));
        QCOMPARE(item->isStatus(), 1);
        if (gesture.endsWith(QLatin1String("hold")))
            fire();
    }
    // The release is back at the starting point, so a cancelled touch has to stay cancelled even
    // when the finger returns.
    SceneTouch::release(scene, at);
    QCOMPARE(events.join(QLatin1Char(' ')), expected);
    QCOMPARE(item->isStatus(), 1);
}

void CircuitItemTest::disabledPressReachesTheFloor()
{
    CircuitItem *item = makeItem(false, false);
    item->setControlEnabled(false);
    floor->setDisableDoubleClick(true);
    QSignalSpy clicked(item, &CircuitItem::circuitClicked);
    QSignalSpy floorClicked(floor, &FloorItem::floorClicked);
    SceneTouch::press(scene, QPoint(120, 120));
    // A disabled icon does not even take on the pressed look.
    QCOMPARE(item->isStatus(), 1);
    SceneTouch::release(scene, QPoint(120, 120));
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(floorClicked.count(), 1);
    // Outside the touch area the press goes to the floor as well.
    item->setControlEnabled(true);
    // The press at (230, 230) is 30 px into the icon: inside its 40 x 40 picture, but outside the
    // 10 x 10 touch area.
    auto *small = new CircuitItem(6, 10, 3, 1, 1);
    small->setOpaqueArea(QStringLiteral("0x0x10x10"));
    small->setStatus(0);
    small->setParentItem(floor);
    small->setPos(200, 200);
    QSignalSpy smallClicked(small, &CircuitItem::circuitClicked);
    SceneTouch::press(scene, QPoint(230, 230));
    SceneTouch::release(scene, QPoint(230, 230));
    QCOMPARE(smallClicked.count(), 0);
    // The count goes on from the first half of the test: one click through the disabled icon, one
    // beside the small area.
    QCOMPARE(floorClicked.count(), 2);
}

void CircuitItemTest::glowOnlyWhileOn()
{
    CircuitItem *item = makeItem(false, false);
    QVERIFY(item->glowGradient());
    QCOMPARE(item->glowGradient()->type(), QGradient::RadialGradient);
    QCOMPARE(item->glowArea().count(), 4);
    QCOMPARE(item->glowArea().at(2), QPointF(40, 40));
    QCOMPARE(item->boundingRect(), QRectF(0, 0, 40, 40));
    // A transparent picture shows the glow through it while the circuit is on.
    pictures->add(Helper::iconKey(10, 4, 0, 1, 1), QSize(40, 40), Qt::transparent);
    for (int s = 1; s < 4; ++s)
        pictures->add(Helper::iconKey(10, 4, s, 1, 1), QSize(40, 40), Qt::transparent);
    CircuitItem clear(5, 9, 4, 1, 1);
    clear.setGradient(glow);
    for (int status : {0, 1, 2, 3}) {
        clear.setStatus(status);
        QImage image(40, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        QStyleOptionGraphicsItem option;
        clear.paint(&p, &option);
        p.end();
        // The picture is fully transparent, so any alpha at the centre comes from the glow, whose
        // first stop is opaque yellow.
        const bool lit = qAlpha(image.pixel(20, 20)) > 0;
        QCOMPARE(lit, status == 1 || status == 3);
    }
    // A status outside 0 to 3 is stored as given, not clamped or refused.
    item->setStatus(7);
    QCOMPARE(item->isStatus(), 7);
}

void CircuitItemTest::dimmerLevelsAndProgram()
{
    CircuitItem *item = makeItem(true, false);
    QCOMPARE(item->levelAlpha(), 128);
    item->setDimmerVal(0);
    QCOMPARE(item->levelAlpha(), 0);
    QTimer *program = item->findChild<QTimer *>(QStringLiteral("dimmerProgramTimer"));
    QVERIFY(program);
    item->setProgram(3);
    QVERIFY(program->isActive());
    // Stopped so that a real timeout cannot add a step to those counted below.
    program->stop();
    item->dimmerProgramTimerTimeout();
    QCOMPARE(item->getDimmerVal(), 110);
    // The first step gave 110; 29 more steps of 5 reach 110 + 145 = 255, the top of the range.
    for (int i = 0; i < 29; ++i)
        item->dimmerProgramTimerTimeout();
    QCOMPARE(item->getDimmerVal(), 255);
    item->dimmerProgramTimerTimeout();
    item->dimmerProgramTimerTimeout();
    // Two calls after the top the value is 250, not 245, because one of them is spent on the turn.
    QCOMPARE(item->getDimmerVal(), 250);
    QCOMPARE(item->levelAlpha(), 250);
    item->setProgram(3);
    // A level set by hand ends the running program and takes effect at once.
    item->setDimmerVal(60);
    QVERIFY(!program->isActive());
    QCOMPARE(item->levelAlpha(), 60);
    item->setProgram(0);
    QVERIFY(!program->isActive());
}

void CircuitItemTest::rgbProgramWalksTheChannels()
{
    CircuitItem *item = makeItem(false, true);
    QCOMPARE(item->levelAlpha(), 200);
    item->setRgbVal({30, 60, 90});
    // The level is the second channel: 60 here, not the largest value 90, just as 200 came from
    // {10, 200, 30}.
    QCOMPARE(item->levelAlpha(), 60);
    QTimer *program = item->findChild<QTimer *>(QStringLiteral("rgbProgramTimer"));
    item->setProgram(1);
    QVERIFY(program->isActive());
    program->stop();
    // Starting the program clears the colour set before; its first step then puts the first
    // channel at 140.
    QCOMPARE(item->rgbValues(), (QList<int>{0, 0, 0}));
    item->rgbProgramTimerTimeout();
    QCOMPARE(item->rgbValues(), (QList<int>{140, 0, 0}));
    int guard = 0;
    // The guard ends the loop after 1000 rounds if the second channel never rises, so a broken
    // program fails the test instead of hanging it.
    while (item->rgbValues().at(1) == 0 && ++guard < 1000)
        item->rgbProgramTimerTimeout();
    QCOMPARE(item->rgbValues().at(0), 140);
    QCOMPARE(item->rgbValues().at(1), 140);
    QVERIFY(guard < 1000);
}

void CircuitItemTest::badTextsAreIgnored()
{
    auto *item = new CircuitItem(5, 9, 3, 1, 1);
    item->setParentItem(floor);
    // The geometry and the stops are missing, so no gradient is made.
    item->setGradient(QStringLiteral("0:0x100:100 0"));
    QVERIFY(!item->glowGradient());
    // Two geometry numbers are too few for a radial gradient.
    item->setGradient(QStringLiteral("0:0x100:100 0 50x50 0:red:255"));
    QVERIFY(!item->glowGradient());
    // Bad parts are dropped one by one. The point "5" has no second coordinate, which leaves two
    // points; the unknown colour and the bare "70" go too, which leaves the red stop.
    item->setGradient(QStringLiteral("0:0x5x100:100 1 0x0x100x100 0:nocolour:255x50:red:9x70"));
    QVERIFY(item->glowGradient());
    QCOMPARE(item->glowGradient()->stops().count(), 1);
    QCOMPARE(item->glowArea().count(), 2);
    // Two numbers do not make an area, so the shape is empty and the icon takes no touch.
    item->setOpaqueArea(QStringLiteral("1x2"));
    QVERIFY(item->shape().isEmpty());
    // A colour needs three values; shorter lists leave the channels at 0.
    item->setRgb(true, {1, 2});
    QCOMPARE(item->rgbValues(), (QList<int>{0, 0, 0}));
    item->setRgbVal({5});
    QCOMPARE(item->rgbValues(), (QList<int>{0, 0, 0}));
    // Without a level stop a level change leaves the gradient alone.
    auto *single = new CircuitItem(5, 9, 3, 1, 1);
    single->setParentItem(floor);
    single->setGradient(QStringLiteral("0:0x100:100 1 0x0x100x100 0:red:90"));
    single->setDimmer(true, 200);
    QCOMPARE(single->glowGradient()->stops().count(), 1);
    // Still the 90 from the text, not the dimmer's 200.
    QCOMPARE(single->glowGradient()->stops().first().second.alpha(), 90);
}

// The glow is drawn from its text with every level and colour change made
// since, in order, whether the icon was drawn lit before, after or between
// them; the golden is built here from the expected geometry and stops.
void CircuitItemTest::litLookMatchesItsGlowText_data()
{
    QTest::addColumn<QString>("text");
    // Each step is a word and its arguments, which litLookMatchesItsGlowText() turns into calls in
    // the order given.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QString>("geometry");
    QTest::addColumn<QString>("stops");

    const QString radial = QStringLiteral("radial 20 20 20 20 20");
    // Puts the level stop at 0.9, where the rgb colour also goes, so the two compete for one
    // position.
    const QString levelAt90 =
        QStringLiteral("0:0x100:0x100:100x0:100 0 50x50x50x50x100 0:yellow:255x90:orange:40x100:white:0");
    QTest::newRow("as given") << glow << QStringList() << radial << "0:yellow:255x60:orange:40x100:white:0";
    QTest::newRow("dimmer level") << glow << QStringList{"dimmer 128"} << radial
                                  << "0:yellow:255x60:orange:128x100:white:0";
    // Lit drawing before the change shows whether a glow already drawn is brought up to date.
    QTest::newRow("drawn, then a new level") << glow << QStringList{"dimmer 128", "draw", "value 30"} << radial
                                             << "0:yellow:255x60:orange:30x100:white:0";
    // The colour sets two stops: its second value 200 becomes the alpha at 0.6, and the colour
    // itself, #0ac81e for 10 200 30, is added at 0.9 with alpha 100.
    QTest::newRow("rgb colour") << glow << QStringList{"rgb 10 200 30"} << radial
                                << "0:yellow:255x60:orange:200x90:#0ac81e:100x100:white:0";
    // The program resets the level to 0, but the stop at 0.9 keeps the last colour set, 30 60 90
    // or #1e3c5a.
    QTest::newRow("rgb values, then a program") << glow << QStringList{"rgb 10 200 30", "rgbval 30 60 90", "program 1"}
                                                << radial << "0:yellow:255x60:orange:0x90:#1e3c5a:100x100:white:0";
    // At the shared position the last call wins: the level 70 replaces the colour, and in the next
    // row the colour replaces the level.
    QTest::newRow("level stop at 0.9, level last")
        << levelAt90 << QStringList{"dimmer 50", "rgb 10 20 30", "value 70"} << radial
        << "0:yellow:255x90:orange:70x100:white:0";
    QTest::newRow("level stop at 0.9, colour last")
        << levelAt90 << QStringList{"dimmer 50", "value 70", "rgbval 40 50 60"} << radial
        << "0:yellow:255x90:#28323c:100x100:white:0";
    // The second text brings its own geometry and red stop, its unknown colour is dropped, and the
    // level 20 lands on the orange stop at 0.6 remembered from the first text.
    QTest::newRow("a second text without a level stop keeps the first one's")
        << glow
        << QStringList{"dimmer 100", "glow 0:0x100:0x100:100x0:100 1 0x0x100x100 0:red:90x50:nocolour:9", "value 20"}
        << "linear 0 0 40 40" << "0:red:90x60:orange:20";
}

void CircuitItemTest::litLookMatchesItsGlowText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, steps);
    QFETCH(QString, geometry);
    QFETCH(QString, stops);
    QPixmap statePixmaps[4];
    for (int s = 0; s < 4; ++s) {
        const QString key = Helper::iconKey(10, 6, s, 1, 1);
        statePicture(s).save(pictures->dir.filePath(key + QStringLiteral(".png")));
        Helper::pixToDict(key + QStringLiteral(".png"), key);
        // The expected image uses the pixmaps as Helper returns them, so saving and loading cannot
        // cause a difference.
        QVERIFY(Helper::dictToPix(key, &statePixmaps[s]));
    }
    CircuitItem item(5, 9, 6, 1, 1);
    item.setGradient(text);
    for (const QString &step : steps) {
        const QString op = step.section(QLatin1Char(' '), 0, 0);
        // Everything after the first space, kept whole because a glow text contains spaces itself.
        // For "draw" and "glow" the numbers made from it are not used.
        const QString rest = step.section(QLatin1Char(' '), 1);
        QList<int> numbers;
        for (const QString &n : rest.split(QLatin1Char(' ')))
            numbers << n.toInt();
        if (op == QLatin1String("dimmer")) {
            item.setDimmer(true, numbers.at(0));
        } else if (op == QLatin1String("value")) {
            item.setDimmerVal(numbers.at(0));
        } else if (op == QLatin1String("rgb")) {
            item.setRgb(true, numbers);
        } else if (op == QLatin1String("rgbval")) {
            item.setRgbVal(numbers);
        } else if (op == QLatin1String("program")) {
            item.setProgram(numbers.at(0));
        } else if (op == QLatin1String("glow")) {
            item.setGradient(rest);
        } else {
            // Any word not matched above ends up here, so a misspelled step would silently count
            // as "draw".
            item.setStatus(1);
            look(&item);
        }
    }
    for (int state : {0, 1, 2, 3}) {
        item.setStatus(state);
        QCOMPARE(look(&item), expectedLook(state, statePixmaps[state], geometry, stops));
    }
}

void CircuitItemTest::dimmerLevelOfControllerValues()
{
    // 50 of 100 is 127.5 on the scale to 255 and is cut to 127.
    QCOMPARE(CircuitItem::dimmerLevel(50, 100), 127);
    QCOMPARE(CircuitItem::dimmerLevel(100, 100), 255);
    // A maximum of 0 gives level 0 instead of a division by zero.
    QCOMPARE(CircuitItem::dimmerLevel(50, 0), 0);
    // A value above its maximum is held at 255.
    QCOMPARE(CircuitItem::dimmerLevel(500, 100), 255);
}

TARVO_TEST(CircuitItemTest)
#include "circuit-item-test.moc"
