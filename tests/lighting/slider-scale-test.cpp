/*
 * Checks the arithmetic that turns a slider's value into a knob position and back, on a 540 wide
 * track with a 60 wide knob. Each table row gives a scale and a value, then the expected knob
 * centre, the value read back there and the centre at the lower limit. A separate test covers
 * positions beyond the track and a track of no length.
 */
#include "common/test-registry.h"
#include "lighting/slider-scale.h"

#include <QTest>

class SliderScaleTest : public QObject
{
    Q_OBJECT

private slots:
    void knobAndValue_data()
    {
        QTest::addColumn<int>("upt");
        QTest::addColumn<int>("downt");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("knobCentre"); // knob x + kw/2
        QTest::addColumn<int>("valueBack");  // the value read back at that knob x
        QTest::addColumn<int>("minCentre");

        // Track 540, knob 60.
        QTest::newRow("half of 100") << 100 << 0 << 50 << 270 << 50 << 0;
        QTest::newRow("top of 100") << 100 << 0 << 100 << 540 << 100 << 0;
        QTest::newRow("bottom") << 100 << 0 << 0 << 0 << 0 << 0;
        // 128 * 540 / 255 is 271.06, cut to 271; back, 271 * 255 / 540 is 127.97, cut to 127.
        QTest::newRow("rgb 128 of 255") << 255 << 0 << 128 << 271 << 127 << 0;
        // The limit moves only the minimum, 20 * 540 / 100 = 108; value 50 stays at 270.
        QTest::newRow("lower limit 20") << 100 << 20 << 50 << 270 << 50 << 108;
        QTest::newRow("above the top") << 100 << 0 << 150 << 540 << 100 << 0;
        QTest::newRow("negative value") << 100 << 0 << -5 << 0 << 0 << 0;
        QTest::newRow("downt above upt") << 100 << 300 << 50 << 270 << 50 << 540;
        QTest::newRow("negative downt") << 100 << -30 << 10 << 54 << 10 << 0;
        QTest::newRow("no scale") << 0 << 0 << 50 << 0 << 0 << 0;
        QTest::newRow("negative scale") << -10 << 0 << 50 << 0 << 0 << 0;
    }

    void knobAndValue()
    {
        QFETCH(int, upt);
        QFETCH(int, downt);
        QFETCH(int, value);
        QFETCH(int, knobCentre);
        QFETCH(int, valueBack);
        QFETCH(int, minCentre);
        const SliderScale scale{540, 60, upt, downt};
        // 30 is half the knob, so x runs from -30 to 510.
        QCOMPARE(scale.knobX(value) + 30, knobCentre);
        QCOMPARE(scale.value(scale.knobX(value)), valueBack);
        QCOMPARE(scale.minX() + 30, minCentre);
        QCOMPARE(scale.maxX(), 510);
    }

    void knobBeyondTheTrackReadsAsTheEnds()
    {
        const SliderScale scale{540, 60, 100, 0};
        QCOMPARE(scale.value(-200), 0);
        QCOMPARE(scale.value(2000), 100);
        const SliderScale noTrack{0, 60, 100, 0};
        QCOMPARE(noTrack.value(100), 0);
    }
};

TARVO_TEST(SliderScaleTest)
#include "slider-scale-test.moc"
