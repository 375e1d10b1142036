/*
 * Feeds scripted presses, moves and releases to a floor picture and counts the clicks and double
 * clicks it reports. Each data row sets the item's two modes and a script; for each step the test
 * first lets the timer run out if the step's time is late enough, then sends the touch. A second
 * test asks for a click directly, without touches.
 */
#include "common/test-registry.h"
#include "floorplan/floor-item.h"
#include "scene-touch.h"

#include <QGraphicsScene>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// The click machine of the floor picture, driven on a virtual clock: the
// second-click timer "fires" when the script's time passes its interval.
class FloorItemTest : public QObject
{
    Q_OBJECT

private slots:
    void clickMachine_data();
    void clickMachine();
    void triggerOnlyWhileAsked();
};

void FloorItemTest::clickMachine_data()
{
    QTest::addColumn<bool>("sendFloorClick");
    QTest::addColumn<bool>("disableDoubleClick");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("doubles");

    // p = press, m = move, r = release; number = ms; @n = x offset in px.
    QTest::newRow("single tap, no popup") << false << false << "p0 r100" << 0 << 0;
    QTest::newRow("double tap 800 ms apart") << false << false << "p0 r100 p800 r850" << 0 << 1;
    // With the next row this fixes where the time counts from: the first press at 0, not its
    // release at 100. At 999 the timer has not run out; at 1000 it has, just before the release is
    // sent.
    QTest::newRow("double tap released at 999 ms") << false << false << "p0 r100 p900 r999" << 0 << 1;
    QTest::newRow("second release after 1000 ms") << false << false << "p0 r100 p900 r1000" << 0 << 0;
    QTest::newRow("taps 1200 ms apart") << false << false << "p0 r100 p1200 r1300" << 0 << 0;
    // Offsets are distances from the press: 30 px still counts as a tap, 40 px does not, on either
    // press.
    QTest::newRow("30 px jitter still double") << false << false << "p0 m50@30 r100 p800 m820@30 r850" << 0 << 1;
    QTest::newRow("40 px on second press cancels") << false << false << "p0 r100 p800 m820@40 r850" << 0 << 0;
    QTest::newRow("40 px on first press cancels") << false << false << "p0 m50@40 r100 p800 r850" << 0 << 0;
    QTest::newRow("popup: tap reports after 10 ms") << true << false << "p0 r100" << 1 << 0;
    QTest::newRow("popup: click before release") << true << false << "p0 r5" << 1 << 0;
    QTest::newRow("popup: moved tap") << true << false << "p0 m5@45 r100" << 0 << 0;
    QTest::newRow("popup: two taps, two clicks") << true << false << "p0 r50 p100 r150" << 2 << 0;
    QTest::newRow("no double: click per release") << false << true << "p0 r100 p200 r300" << 2 << 0;
    QTest::newRow("no double: moved release") << false << true << "p0 m50@40 r100" << 0 << 0;
    // The press lands at x = 400 and the release at 410, so the 10 px between them count, not the
    // distance from a fixed point.
    QTest::newRow("no double: measured from this press") << false << true << "p0@300 m10@310 r20@310" << 1 << 0;
}

void FloorItemTest::clickMachine()
{
    QFETCH(bool, sendFloorClick);
    QFETCH(bool, disableDoubleClick);
    QFETCH(QString, script);
    QFETCH(int, clicks);
    QFETCH(int, doubles);

    QGraphicsScene scene;
    QPixmap pix(200, 200);
    pix.fill(Qt::white);
    auto *item = new FloorItem(pix);
    scene.addItem(item);
    item->setSendFloorClick(sendFloorClick);
    item->setDisableDoubleClick(disableDoubleClick);
    QSignalSpy clicked(item, &FloorItem::floorClicked);
    QSignalSpy doubled(item, &FloorItem::floorDoubleClicked);
    auto *timer = item->findChild<QTimer *>();
    QVERIFY(timer);
    QCOMPARE(timer->interval(), sendFloorClick ? 10 : 1000);

    int timerStart = -1;
    auto advance = [&](int now) {
        if (timer->isActive() && timerStart >= 0 && now - timerStart >= timer->interval()) {
            timer->stop();
            item->secondClickTimeout();
        }
    };
    const QStringList steps = script.split(QLatin1Char(' '));
    for (const QString &step : steps) {
        // For "m820@30", t is 820 and pos is (130, 100). A step without "@" has an empty second
        // part, which reads as 0, so x stays 100.
        const QStringList parts = step.mid(1).split(QLatin1Char('@'));
        const int t = parts.value(0).toInt();
        const QPoint pos(100 + parts.value(1).toInt(), 100);
        advance(t);
        const bool wasActive = timer->isActive();
        switch (step.at(0).toLatin1()) {
        case 'p':
            SceneTouch::pressItem(item, pos);
            break;
        case 'm':
            SceneTouch::moveItem(item, pos);
            break;
        default:
            SceneTouch::releaseItem(item, pos);
        }
        // The start is noted only when this touch turned the timer on; a touch while it runs keeps
        // the earlier start.
        if (!wasActive && timer->isActive())
            timerStart = t;
    }
    // Lets a timer still running after the last step run out, as in "p0 r5", where 5 ms are less
    // than the interval of 10.
    advance(1000000);
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(doubled.count(), doubles);
}

void FloorItemTest::triggerOnlyWhileAsked()
{
    FloorItem item{QPixmap()};
    QSignalSpy clicked(&item, &FloorItem::floorClicked);
    item.triggerFloorClicked();
    QCOMPARE(clicked.count(), 0);
    item.setSendFloorClick(true);
    item.triggerFloorClicked();
    QCOMPARE(clicked.count(), 1);
    item.setSendFloorClick(false);
    QCOMPARE(item.findChild<QTimer *>()->interval(), 1000);
}

TARVO_TEST(FloorItemTest)
#include "floor-item-test.moc"
