/*
 * Checks two things the program graph computes for itself: the range of its degree axis and the
 * colour of a bar. Each check is a pair of slots: Qt Test runs the plain slot once per row of the
 * slot with the _data suffix. For the range, the XML a controller would send is fed through the
 * program and room managers, the graph is drawn on a bare rectangle, and its limits are read back.
 * For the colour, no manager is needed, and the result is compared with a pixel of the scale
 * picture. Temperatures are whole numbers in tenths of a degree.
 */
#include "common/test-registry.h"
#include "heating/draw-program.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "tests/heating/heating-fixture.h"

#include <QGraphicsRectItem>
#include <QImage>
#include <QTest>

using HeatingFixture::element;
using HeatingFixture::programXml;

class DrawProgramTest : public QObject
{
    Q_OBJECT

private slots:
    void range_data()
    {
        QTest::addColumn<QString>("segments");
        QTest::addColumn<int>("strict");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<QString>("history");
        QTest::addColumn<int>("ymin");
        QTest::addColumn<int>("ymax");

        // 20,0 until noon and 22,0 after it. The lower end 200 with its spare degree gives 190;
        // 190 to 220 is three degrees, so the axis widens to the least span of five, 180 to 230.
        const QString twoSegments = QStringLiteral("0/00:00:00/12:00:00/200;1/12:00:00/23:59:59/220");
        QTest::newRow("20 and 22 degrees") << twoSegments << 0 << 0 << QString() << 180 << 230;
        // The offset moves the program to 215 and 235. 215 rounds down to 210 and the spare degree
        // makes it 200; 235 rounds up to 240, and one more degree on top reaches the least span,
        // 250.
        QTest::newRow("offset +1,5") << twoSegments << 0 << 15 << QString() << 200 << 250;
        QTest::newRow("offset -1,5") << twoSegments << 0 << -15 << QString() << 170 << 220;
        // Same offset as two rows above, so the expected limits equal those of the row without an
        // offset.
        QTest::newRow("strict program ignores the offset") << twoSegments << 1 << 15 << QString() << 180 << 230;
        QTest::newRow("history widens the range") << twoSegments << 0 << 0 << QStringLiteral("210,350") << 190
                                                  << 350;
        // 155 rounds down to 150 and the spare degree gives 140. The top stays at 220, as a whole
        // degree at the upper end gets nothing added once the span is wide enough.
        QTest::newRow("cold history below the program")
            << twoSegments << 0 << 0 << QStringLiteral("155,210") << 140 << 220;
        QTest::newRow("one segment grows to five degrees")
            << QStringLiteral("0/00:00:00/23:59:59/215") << 0 << 0 << QString() << 190 << 240;
        QTest::newRow("limits of the asked temperature")
            << QStringLiteral("0/00:00:00/12:00:00/50;1/12:00:00/23:59:59/300") << 0 << 0 << QString() << 40 << 300;
        // Beyond a four-digit display the controller's values are clamped
        // as they come in: a hundred degrees at most either way.
        QTest::newRow("absurd asked temperature")
            << QStringLiteral("0/00:00:00/12:00:00/200;1/12:00:00/23:59:59/2000000000") << 0 << 0 << QString() << 190
            << 1000;
        // The second value is the largest 32-bit int, so it still parses as a number. The lower
        // limit stays at -1000: no spare degree is added beyond the clamp.
        QTest::newRow("absurd history") << twoSegments << 0 << 0 << QStringLiteral("-2000000000,2147483647")
                                        << -1000 << 1000;
    }

    // The degree axis covers the program (with the room's offset unless the
    // program is strict) and the measured history, in whole degrees, with a
    // degree to spare below and at least five degrees in all.
    void range()
    {
        // The type named in QFETCH must be the one given to addColumn for that name; a mismatch
        // stops the test at run time.
        QFETCH(QString, segments);
        QFETCH(int, strict);
        QFETCH(int, wheel);
        QFETCH(QString, history);
        QFETCH(int, ymin);
        QFETCH(int, ymax);

        TempProgMgr programs;
        programs.settingsProgramsConfig(element(QStringLiteral("<programsTempConfig>%1</programsTempConfig>")
                                                    .arg(programXml(1, strict, "Dzień", 0, 200, segments))));
        RoomMgr rooms(nullptr, nullptr, &programs);
        rooms.settingsTempRoomsConfig(element(QStringLiteral(
            "<tempConfig><r room_id=\"4\" heatcfg=\"1\" temp=\"200\" wheel=\"%1\"/></tempConfig>")
                                                  .arg(wheel)));
        rooms.settingsHeatRoomsConfig(
            element(QStringLiteral("<roomsHeatConfig><r room_id=\"4\" mode=\"1\" program=\"1\"/></roomsHeatConfig>")));
        // Measured points are an hour apart from 10:00, so "155,210" becomes 155 at 10:00 and 210
        // at 11:00. An empty history yields no points, but the message for the room is still sent.
        QString points;
        const QStringList values = history.split(QLatin1Char(','), Qt::SkipEmptyParts);
        for (int i = 0; i < values.size(); ++i)
            points += QStringLiteral("<t d=\"%1:00\" ct=\"%2\"/>").arg(10 + i).arg(values.at(i));
        rooms.updateTempHistory(element(QStringLiteral("<getTempHistory room_id=\"4\">%1</getTempHistory>").arg(points)));

        QGraphicsRectItem host(0, 0, 800, 300);
        DrawProgram graph(&host, &programs, &rooms, 1);
        graph.draw(1, 4, 1, wheel);

        QCOMPARE(graph.yMin(), ymin);
        QCOMPARE(graph.yMax(), ymax);
        // The first label belongs to the top of the axis and is in whole degrees: 230 reads "23".
        QCOMPARE(graph.divisionLabels().first(), QString::number(ymax / 10));
    }

    void colour_data()
    {
        QTest::addColumn<int>("temp");
        QTest::addColumn<int>("row");

        // The row is the distance from 300 times 340/600, cut to a whole number and held between 1
        // and 339. For 250 that is 50 * 340 / 600 = 28,3, so row 28; for 299 it is 0,6, which is
        // raised to row 1; for -1000 it is 736, which is lowered to row 339.
        QTest::newRow("30,0 at the top") << 300 << 1;
        QTest::newRow("29,9 still the first row") << 299 << 1;
        QTest::newRow("25,0") << 250 << 28;
        QTest::newRow("35,0 as far above as 25,0 below") << 350 << 28;
        QTest::newRow("24,0") << 240 << 34;
        QTest::newRow("21,5") << 215 << 48;
        QTest::newRow("18,0") << 180 << 68;
        QTest::newRow("5,0") << 50 << 141;
        QTest::newRow("0") << 0 << 170;
        QTest::newRow("far below: last row") << -1000 << 339;
        QTest::newRow("far above: last row") << 1000 << 339;
    }

    // A bar takes the colour of the scale picture's second column, one row
    // per 600/340 tenths of a degree away from 30,0.
    void colour()
    {
        QFETCH(int, temp);
        QFETCH(int, row);

        // Checked before use, so that a missing resource fails as such and not as a wrong colour.
        const QImage scale(QStringLiteral(":/images/temp_bar.jpg"));
        QVERIFY(!scale.isNull());
        QGraphicsRectItem host(0, 0, 800, 300);
        DrawProgram graph(&host, nullptr, nullptr, 1);
        QCOMPARE(graph.getColorForTemp(temp), scale.pixel(1, row));
    }
};

TARVO_TEST(DrawProgramTest)
#include "draw-program-test.moc"
