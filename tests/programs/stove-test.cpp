/*
 * Runs the Stove page on a rig that holds the form, the programs and the rooms, and checks what
 * the page shows and what it asks for. A page test fills the rig first, builds the page over it,
 * calls showConfigForRoom and then reads the form's widgets. Requests are caught by a spy on
 * SegmentAskedTemp::setAskedTemp, which gives the room, temperature, program and segment asked
 * for. The gauge tests need no rig: they check the dial geometry by numbers and paint both dial
 * styles into an image. Temperatures are whole tenths of a degree.
 */
#include "common/test-registry.h"
#include "heating/heating-fixture.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-room-graph.h"
#include "programs-rig.h"
#include "programs/dial-asked-style.h"
#include "programs/dial-gauge-style.h"
#include "programs/dial-offset-style.h"
#include "programs/stove.h"

#include <QDial>
#include <QGraphicsSvgItem>
#include <QImage>
#include <QLCDNumber>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>
#include <QTest>
#include <QtMath>

using HeatingFixture::programXml;

class StoveTest : public QObject
{
    Q_OBJECT

private slots:
    // The dial shows E - 50 and a move by d asks for the program's own
    // temperature P + d, whatever made E differ from P + W.
    void dialShowsAndSends_data()
    {
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("programTemp");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("strict");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("movedTo");
        QTest::addColumn<int>("sent");
        // With P = 215 and W = 0, E is 215 and the dial shows 215 - 50 = 165. Moving it to 170 is
        // d = 5, so 220 is asked for.
        QTest::newRow("no offset") << 0 << 215 << 1 << 0 << 165 << 170 << 220;
        // E is 200 + 10 = 210, shown as 160. The move to 170 adds 10 to P and sends 210; sending E
        // + d = 220 would count the offset twice.
        QTest::newRow("offset added") << 10 << 200 << 1 << 0 << 160 << 170 << 210;
        QTest::newRow("negative offset") << -15 << 200 << 2 << 0 << 135 << 130 << 195;
        QTest::newRow("strict ignores the offset") << 10 << 200 << 1 << 1 << 150 << 155 << 205;
        // Mode 4 takes E from the 120 given to addRoom, so 70 is shown, yet the request still
        // starts from P: 200 + 5.
        QTest::newRow("open windows show the vent temperature") << 0 << 200 << 4 << 0 << 70 << 75 << 205;
        // 295 + 20 = 315 is held at 300, which the dial shows as 250. Five down from there sends
        // 290, counted from P and not from the clamped value.
        QTest::newRow("clamped at 30 degrees") << 20 << 295 << 1 << 0 << 250 << 245 << 290;
        // 60 - 20 = 40 is held at 50, the dial's 0, and three up sends 63.
        QTest::newRow("clamped at 5 degrees") << -20 << 60 << 1 << 0 << 0 << 3 << 63;
    }

    void dialShowsAndSends()
    {
        QFETCH(int, wheel);
        QFETCH(int, programTemp);
        QFETCH(int, mode);
        QFETCH(int, strict);
        QFETCH(int, shown);
        QFETCH(int, movedTo);
        QFETCH(int, sent);
        ProgramsRig rig;
        // Segment 1 carries programTemp and segment 0 a different 180, so the request has to name
        // segment 1 and not simply the first one.
        rig.setPrograms(programXml(3, strict, QStringLiteral("P"), 1, programTemp,
                                   QStringLiteral("0/00:00:00/06:00:00/180;1/06:00:00/23:59:59/%1").arg(programTemp)));
        rig.addRoom(4, QStringLiteral("Salon"), 201, wheel, mode, 120, 3);
        SegmentAskedTemp askedTemp(&rig.rooms);
        Stove stove(nullptr, &rig.ui, &rig.rooms, nullptr, &askedTemp);
        // The spy exists before the room is shown, so a request caused by filling in the dial
        // would be counted.
        QSignalSpy asked(&askedTemp, &SegmentAskedTemp::setAskedTemp);
        stove.showConfigForRoom(4);
        QCOMPARE(rig.ui.st_askedTempDial->value(), shown);
        QCOMPARE(asked.count(), 0);
        // QDial reports a value only when it changes, so each row moves to a value other than the
        // one shown.
        rig.ui.st_askedTempDial->setValue(movedTo);
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0), (QVariantList{4, sent, 3, 1}));
    }

    // The buttons test the shown value and send the program's own one
    // stepped; at the ends nothing is sent. Before the answer, the second
    // tap steps from what the first sent.
    void buttonsStepTheProgramTemperature_data()
    {
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("programTemp");
        QTest::addColumn<int>("upSent");   // 0: nothing
        QTest::addColumn<int>("downSent"); // 0: nothing
        // Up sends 201 and down steps back from that to 200. Stepping from the unanswered model
        // would send 199, and adding the offset would send 211.
        QTest::newRow("offset not added") << 10 << 200 << 201 << 200;
        QTest::newRow("at 30 degrees") << 0 << 300 << 0 << 299;
        QTest::newRow("at 29.9 degrees") << 0 << 299 << 300 << 299;
        // Down is allowed here because the up tap has already moved the value to 51; judged by the
        // old 50 it would send nothing.
        QTest::newRow("at 5 degrees") << 0 << 50 << 51 << 50;
    }

    void buttonsStepTheProgramTemperature()
    {
        QFETCH(int, wheel);
        QFETCH(int, programTemp);
        QFETCH(int, upSent);
        QFETCH(int, downSent);
        ProgramsRig rig;
        rig.setPrograms(programXml(3, 0, QStringLiteral("P"), 0, programTemp,
                                   QStringLiteral("0/00:00:00/23:59:59/%1").arg(programTemp)));
        rig.addRoom(4, QStringLiteral("Salon"), 201, wheel, 1, 120, 3);
        SegmentAskedTemp askedTemp(&rig.rooms);
        Stove stove(nullptr, &rig.ui, &rig.rooms, nullptr, &askedTemp);
        stove.showConfigForRoom(4);
        QSignalSpy asked(&askedTemp, &SegmentAskedTemp::setAskedTemp);
        rig.ui.st_askedTempUp->click();
        rig.ui.st_askedTempDown->click();
        QList<int> sent;
        // Argument 1 of the request is the temperature.
        for (const QVariantList &args : qAsConst(asked))
            sent << args.at(1).toInt();
        QList<int> expected;
        if (upSent)
            expected << upSent;
        if (downSent)
            expected << downSent;
        QCOMPARE(sent, expected);
    }

    // Device states reach the room picture only for the room shown.
    void devicePicturesFollowTheShownRoom()
    {
        ProgramsRig rig;
        rig.setPrograms(programXml(3, 0, QStringLiteral("P"), 0, 210, QStringLiteral("0/00:00:00/23:59:59/210")));
        rig.addRoom(4, QStringLiteral("Salon"), 215, 0, 1, 120, 3);
        TempRoomGraph graph(nullptr, nullptr, &rig.rooms);
        graph.init();
        // Whatever room is asked about, the lister names radiator 9 in state 0, so the tile has a
        // known starting picture.
        graph.setDeviceLister([](int) { return QList<TempRoomGraph::RoomDevice>{{TempRoomGraph::Radiator, 9, 0}}; });
        graph.viewResized(400, 200);
        SegmentAskedTemp askedTemp(&rig.rooms);
        Stove stove(nullptr, &rig.ui, &rig.rooms, &graph, &askedTemp);
        stove.showConfigForRoom(4);
        // Renders the tile's SVG to pixels, so a changed state shows without knowing the drawing.
        // The transparent fill is needed because a new QImage holds undefined pixels, which would
        // make equal pictures differ.
        auto picture = [&graph] {
            QImage image(64, 64, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            graph.tile(1)->renderer()->render(&painter);
            return image;
        };
        const QImage off = picture();
        // The same radiator and state are reported first for room 5, which is not shown, and then
        // for room 4, which is.
        stove.updateRadiatorState(5, 9, 2);
        QCOMPARE(picture(), off);
        stove.updateRadiatorState(4, 9, 2);
        QVERIFY(picture() != off);
    }

    // A confirmed change redraws without echoing a request; read-outs are
    // the model's values in degrees.
    void refreshDoesNotEcho()
    {
        ProgramsRig rig;
        rig.setPrograms(programXml(3, 0, QStringLiteral("P"), 0, 210, QStringLiteral("0/00:00:00/23:59:59/210")));
        rig.addRoom(4, QStringLiteral("Salon"), 215, 0, 1, 120, 3);
        SegmentAskedTemp askedTemp(&rig.rooms);
        Stove stove(nullptr, &rig.ui, &rig.rooms, nullptr, &askedTemp);
        QSignalSpy asked(&askedTemp, &SegmentAskedTemp::setAskedTemp);
        stove.showConfigForRoom(4);
        // The model changes first and the page is told afterwards: 230 - 50 = 180, where the dial
        // stood at 160.
        rig.programs.updateTempProgData(3, 230, 0);
        stove.updateAskedTemp(4, 3, 0);
        QCOMPARE(rig.ui.st_askedTempDial->value(), 180);
        QCOMPARE(asked.count(), 0);
        // Another room's update leaves the page alone.
        rig.programs.updateTempProgData(3, 240, 0);
        // The model now holds 240, so a refresh would move the dial to 190.
        stove.updateTemp(9);
        QCOMPARE(rig.ui.st_askedTempDial->value(), 180);
    }

    void offsetControlsFollowTheWheelType_data()
    {
        QTest::addColumn<QString>("attrs");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<bool>("enabled");
        // A minimum of 0 in this column stands for the form's own minimum, which type 0 must leave
        // alone.
        QTest::newRow("type 0 keeps the range") << QStringLiteral("wheelMax=\"20\" wheelType=\"0\"") << 0 << false;
        QTest::newRow("type 1 read-only") << QStringLiteral("wheelMax=\"30\" wheelType=\"1\"") << -30 << false;
        QTest::newRow("type 2") << QStringLiteral("wheelMax=\"20\" wheelType=\"2\"") << -20 << true;
    }

    void offsetControlsFollowTheWheelType()
    {
        QFETCH(QString, attrs);
        QFETCH(int, minimum);
        QFETCH(bool, enabled);
        ProgramsRig rig;
        rig.addRoom(4, QStringLiteral("Salon"), 215, 5, 1, 120, 0, attrs);
        // Read before the page is built and shows the room, since either could change the range.
        const int formMinimum = rig.ui.st_offsetTempDial->minimum();
        SegmentAskedTemp askedTemp(&rig.rooms);
        Stove stove(nullptr, &rig.ui, &rig.rooms, nullptr, &askedTemp);
        stove.showConfigForRoom(4);
        QCOMPARE(rig.ui.st_offsetTempDial->minimum(), minimum ? minimum : formMinimum);
        QCOMPARE(rig.ui.st_offsetTempDial->isEnabled(), enabled);
        QCOMPARE(rig.ui.st_offsetTempUp->isEnabled(), enabled);
        QCOMPARE(rig.ui.st_offsetTempDown->isEnabled(), enabled);
        QCOMPARE(rig.ui.st_offsetTempDial->value(), 5);
    }

    void gaugeGeometry()
    {
        // The gauge takes the smaller side, 160, and sits at x = 100 and y = 85, five below the
        // middle of the height.
        const DialGaugeStyle::Geometry g = DialGaugeStyle::geometry(200, 160);
        QCOMPARE(g.r, 160);
        QCOMPARE(g.cx, 100);
        QCOMPARE(g.cy, 85);
        QCOMPARE(g.rim, 2);
        QCOMPARE(g.margin, 26);
        QCOMPARE(g.knob, 108);
        QCOMPARE(g.pie, 156);
        QCOMPARE(g.needle, 7);
        QCOMPARE(g.tick, 1);
        QCOMPARE(g.fontPixels, 32);
        QCOMPARE(DialGaugeStyle::valueAngle(0, 0, 250), M_PI / 4);
        QCOMPARE(DialGaugeStyle::valueAngle(250, 0, 250), 7 * M_PI / 4);
        // The scale runs from a quarter of pi over three halves of pi. Zero is halfway in -30 to
        // 30, so it lands on pi / 4 + 3 * pi / 4 = pi.
        QCOMPARE(DialGaugeStyle::valueAngle(0, -30, 30), M_PI);
        // An empty range points at the minimum instead of dividing by zero.
        QCOMPARE(DialGaugeStyle::valueAngle(7, 7, 7), M_PI / 4);
    }

    // Both styles paint any dial, an empty range and a tiny one included.
    void stylesPaintEveryDial_data()
    {
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<QSize>("size");
        QTest::newRow("asked range") << 0 << 250 << QSize(200, 160);
        QTest::newRow("empty range") << 0 << 0 << QSize(120, 120);
        QTest::newRow("tiny") << -30 << 30 << QSize(3, 2);
    }

    void stylesPaintEveryDial()
    {
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(QSize, size);
        DialAskedStyle asked(false);
        DialOffsetStyle offset(false);
        // setStyle does not take ownership, so both styles live outside the loop and outlast each
        // dial. The casts give the list one element type.
        for (QStyle *style : {static_cast<QStyle *>(&asked), static_cast<QStyle *>(&offset)}) {
            QDial dial;
            dial.setStyle(style);
            dial.setNotchesVisible(true);
            dial.setRange(minimum, maximum);
            dial.resize(size);
            QImage image(size, QImage::Format_ARGB32);
            image.fill(Qt::white);
            dial.render(&image);
            // The white fill makes a painted corner visible. The 3 by 2 dial is exempt from this
            // check; for it the test is that painting ends normally.
            QVERIFY(image.pixel(0, 0) != qRgb(255, 255, 255) || size.width() < 5);
            dial.setStyle(nullptr);
        }
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it.
TARVO_TEST(StoveTest)
#include "stove-test.moc"
