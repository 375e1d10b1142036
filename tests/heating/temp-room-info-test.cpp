/*
 * Drives the room popup through its buttons and checks what it sends and what its program graph
 * shows. PopupRig wires the real managers together: a click goes from the popup to
 * SegmentAskedTemp, on to Temp as a signal, and ends as an XML request in a list. Nothing answers
 * unless a test feeds a reply in, so the program model has to keep its old value while the graph
 * already shows the sent one. The rig's clock is set by hand, which lets the history tests jump
 * ahead by an hour or a day.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "heating/draw-program.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp-room-info.h"
#include "heating/temp.h"
#include "tests/core/xml-compare.h"
#include "tests/heating/heating-fixture.h"

#include <QGraphicsTextItem>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using HeatingFixture::element;
using HeatingFixture::programXml;

namespace {

QDomElement module(const QString &body)
{
    return element(QStringLiteral("<module name=\"temp\">%1</module>").arg(body));
}

// Room 4 runs program 2 (segment 1 now, asked `now`) with offset `wheel`;
// room 5 runs no program. The popup's requests leave through the heating
// front object into `sent`.
struct PopupRig
{
    PopupRig(int now, int wheel)
    {
        // The rooms come first: a roomsConfig replaces a room's whole record and would wipe the
        // temperatures and programs set below.
        rooms.createRoomsMap(
            element(QStringLiteral("<roomsConfig><room room_id=\"4\" name=\"Salon\"/><room room_id=\"5\" name=\"Strych\"/>"
                                   "</roomsConfig>")));
        temp.settingsTempConfig(module(QStringLiteral("<tempConfig><r room_id=\"4\" heatcfg=\"1\" temp=\"205\" "
                                                      "wheel=\"%1\"/><r room_id=\"5\" heatcfg=\"1\" temp=\"150\"/>"
                                                      "</tempConfig>")
                                           .arg(wheel)));
        temp.settingsTempConfig(module(QStringLiteral("<roomsHeatConfig><r room_id=\"4\" program=\"2\" mode=\"2\"/>"
                                                      "<r room_id=\"5\" program=\"0\" mode=\"1\"/></roomsHeatConfig>")));
        temp.settingsTempConfig(module(
            QStringLiteral("<programsTempConfig>%1</programsTempConfig>")
                .arg(programXml(2, 0, "Dzień", 1, now,
                                QStringLiteral("0/00:00:00/08:00:00/180;1/08:00:00/23:59:59/%1").arg(now)))));
        // The lambda reads the rig's clock member through this, so a test moves time by assigning
        // to it; the rig must stay where it was built.
        rooms.setClock([this] { return clock; });
        // Every document meant for the controller ends up in the list, in the order sent.
        QObject::connect(&temp, &Temp::sendToServer, &temp, [this](const QDomDocument &doc) { sent << doc; });
        // These two connections form the full loop: a wanted temperature goes out through Temp,
        // and the controller's reply comes back to SegmentAskedTemp.
        QObject::connect(&askedTemp, &SegmentAskedTemp::setAskedTemp, &temp, &Temp::setAskedTemp);
        QObject::connect(&temp, &Temp::askedTempUpdated, &askedTemp, &SegmentAskedTemp::told);
        popup.setSize(800, 400);
        popup.init();
    }

    // The room has to be set before the program view is shown, since the view depends on which
    // program that room runs.
    void open(int room_id)
    {
        popup.setRoom(room_id, room_id, clock);
        popup.showProgramInfo();
    }

    int historyRequests() const
    {
        int n = 0;
        for (const QDomDocument &doc : sent) {
            if (!doc.elementsByTagName(QStringLiteral("getTempHistory")).isEmpty())
                ++n;
        }
        return n;
    }

    // Keeps the order of sending, so a series of taps can be compared step by step.
    QList<QDomDocument> askedRequests() const
    {
        QList<QDomDocument> asked;
        for (const QDomDocument &doc : sent) {
            if (!doc.elementsByTagName(QStringLiteral("setAskedTemp")).isEmpty())
                asked << doc;
        }
        return asked;
    }

    // The order of these members matters: each object is given the addresses of ones declared
    // above it, so they are built first and outlive it.
    QDateTime clock = QDateTime(QDate(2024, 3, 5), QTime(18, 0));
    TempProgMgr programs;
    RoomMgr rooms{nullptr, nullptr, &programs};
    Temp temp{nullptr, nullptr, &rooms, &programs};
    SegmentAskedTemp askedTemp{&rooms};
    TempRoomInfo popup{nullptr, &rooms, &programs, &askedTemp};
    QList<QDomDocument> sent;
};

} // namespace

class TempRoomInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void askedTempButtons_data()
    {
        QTest::addColumn<int>("now");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<bool>("up");
        // The asked temperature expected in the request; 0 stands for no request at all.
        QTest::addColumn<int>("sent");

        // The room is effectively asked 210 + 20 = 230, but the request changes the program, so it
        // carries 211 and not 231.
        QTest::newRow("up: the program's value without the offset, plus one") << 210 << 20 << true << 211;
        QTest::newRow("down: minus one") << 210 << 20 << false << 209;
        QTest::newRow("negative offset") << 210 << -15 << false << 209;
        // With the offset this is 289 + 10 = 299, so one more step just reaches the limit of 300.
        QTest::newRow("up at 29,9") << 289 << 10 << true << 290;
        // 290 + 10 is already 300, so the step is refused although the program's own 290 has room
        // left.
        QTest::newRow("up at 30,0 sends nothing") << 290 << 10 << true << 0;
        QTest::newRow("up above 30,0 sends nothing") << 295 << 20 << true << 0;
        QTest::newRow("down at 5,1") << 61 << -10 << false << 60;
        // 60 - 10 = 50 is the lower limit, so there is no step left.
        QTest::newRow("down at 5,0 sends nothing") << 60 << -10 << false << 0;
        // Here the sum, 300 - 20 = 280, has room but the program's own value does not. Both have
        // to stay within 50..300.
        QTest::newRow("up past 30,0 for the program under an offset that lowers it") << 300 << -20 << true << 0;
        QTest::newRow("down below 5,0 for the program under an offset that raises it") << 50 << 20 << false << 0;
    }

    // The buttons change the current segment of the shown program by a tenth
    // of a degree, within 5,0..30,0; the model waits for the controller.
    void askedTempButtons()
    {
        QFETCH(int, now);
        QFETCH(int, wheel);
        QFETCH(bool, up);
        QFETCH(int, sent);

        PopupRig rig(now, wheel);
        rig.open(4);
        QPushButton *button = up ? rig.popup.upButton() : rig.popup.downButton();
        // The button stays enabled even at a limit; a refused step shows only in that no request
        // goes out.
        QVERIFY(button->isEnabled());
        button->click();

        const QList<QDomDocument> asked = rig.askedRequests();
        if (!sent) {
            QCOMPARE(asked.size(), 0);
        } else {
            QCOMPARE(asked.size(), 1);
            // An empty diff means that the two documents match.
            QCOMPARE(XmlCompare::diff(asked.first(),
                                      QStringLiteral("<request><module name=\"temp\"><setAskedTemp room_id=\"4\" "
                                                     "askedTemp=\"%1\" sp_id=\"2\" sp_seq=\"1\"/></module></request>")
                                          .arg(sent)),
                     QString());
        }
        // Sending is not applying: no reply was fed in, so the program still holds the old value.
        QCOMPARE(rig.programs.getAskedTempFromProg(2), now);
    }

    void graphShowsWhatWasSent_data()
    {
        QTest::addColumn<int>("taps"); // up taps; below 0, down taps
        QTest::addColumn<bool>("givenUp");

        QTest::newRow("three up") << 3 << false;
        QTest::newRow("up past the graph's range") << 15 << false;
        // 210 - 45 + 10 = 175 falls below the 180 of segment 0, so the graph's scale has to reach
        // further down.
        QTest::newRow("down past the graph's range") << -45 << false;
        QTest::newRow("three up, nothing answers: what the controller holds") << 3 << true;
    }

    // Before any answer, each tap steps from the one before and the graph's
    // segment in force shows it, within the graph's range; a change nothing
    // answers is given up and the graph shows what the controller holds.
    void graphShowsWhatWasSent()
    {
        QFETCH(int, taps);
        QFETCH(bool, givenUp);

        const int now = 210;
        const int wheel = 10;
        PopupRig rig(now, wheel);
        // The short wait runs out while QTRY_COMPARE polls below; the long one outlasts the test,
        // so no change is given up midway.
        rig.askedTemp.setAnswerWait(givenUp ? 100 : 60000);
        QSignalSpy gaveUp(&rig.askedTemp, &SegmentAskedTemp::gaveUp);
        rig.open(4);
        const DrawProgram *graph = rig.popup.programGraph();
        // Looks the segment up anew on every call, so it does not hold on to a label from before a
        // redraw. Segment 1 is the one in force.
        const auto label = [graph] { return graph->segments().value(1).label->toPlainText(); };
        // Formats as the label is expected to, in the application's locale. The 'g' format drops a
        // trailing zero: 220 becomes "22" and not "22,0".
        const auto degrees = [](int t) { return Singleton::getInstance()->locale.toString(t / 10.0, 'g', 6); };
        QCOMPARE(label(), degrees(now + wheel));

        const int step = taps > 0 ? 1 : -1;
        QStringList sent;
        for (int tap = 1; tap <= qAbs(taps); ++tap) {
            (taps > 0 ? rig.popup.upButton() : rig.popup.downButton())->click();
            sent << QString::number(now + step * tap);
            // The label includes the offset, the request does not: after the third tap up, 213 is
            // sent and 223 is shown.
            QCOMPARE(label(), degrees(now + step * tap + wheel));
            QVERIFY(graph->yMin() <= now + step * tap + wheel && now + step * tap + wheel <= graph->yMax());
        }
        QStringList asked;
        for (const QDomDocument &doc : rig.askedRequests())
            asked << doc.elementsByTagName(QStringLiteral("setAskedTemp")).at(0).toElement().attribute(
                QStringLiteral("askedTemp"));
        // Each tap sends its own request, counted from the last one sent and not from the model:
        // three taps up give 211, 212 and 213.
        QCOMPARE(asked, sent);
        QCOMPARE(rig.programs.getAskedTempFromProg(2), now);
        if (givenUp) {
            // Several unanswered taps on the same segment are given up together, with one signal,
            // and the label falls back to the model's value plus offset.
            QTRY_COMPARE(gaveUp.count(), 1);
            QCOMPARE(label(), degrees(now + wheel));
        } else {
            QCOMPARE(gaveUp.count(), 0);
        }
    }

    void roomWithoutProgramHasNoProgramButtons()
    {
        PopupRig rig(210, 0);
        rig.open(5);
        QVERIFY(!rig.popup.upButton()->isEnabled());
        QVERIFY(!rig.popup.downButton()->isEnabled());
        QVERIFY(!rig.popup.editButton()->isEnabled());
        QVERIFY(rig.popup.configButton()->isEnabled());
        QVERIFY(rig.popup.exitButton()->isEnabled());
        QCOMPARE(rig.popup.getSpId(), 0);
        // click() on a disabled button does nothing, so this also covers a press that arrives
        // anyway.
        rig.popup.upButton()->click();
        rig.popup.downButton()->click();
        QVERIFY(rig.askedRequests().isEmpty());
    }

    void historyIsCachedForAnHour_data()
    {
        QTest::addColumn<int>("laterSecs");
        QTest::addColumn<int>("requests");

        QTest::newRow("reopened at once") << 0 << 1;
        QTest::newRow("within the hour") << 1800 << 1;
        // The hour is inclusive: at 3600 seconds the answer still counts, one second later it does
        // not.
        QTest::newRow("at the hour") << 3600 << 1;
        QTest::newRow("after the hour") << 3601 << 2;
        QTest::newRow("next day") << 86400 << 2;
    }

    // The first opening asks for the room's history; an answer is reused for
    // an hour, then asked for again.
    void historyIsCachedForAnHour()
    {
        QFETCH(int, laterSecs);
        QFETCH(int, requests);

        PopupRig rig(210, 0);
        rig.open(4);
        QCOMPARE(rig.historyRequests(), 1);
        QCOMPARE(XmlCompare::diff(rig.sent.last(), "<request><module name=\"temp\"><getTempHistory room_id=\"4\" "
                                                   "range=\"0\"/></module></request>"),
                 QString());
        // Without this reply the rows would test the wait for an open request instead of the age
        // of an answer.
        rig.temp.updateTempInfo(module(QStringLiteral("<getTempHistory room_id=\"4\"><t d=\"00:00\" ct=\"201\"/>"
                                                      "<t d=\"12:00\" ct=\"214\"/></getTempHistory>")));
        rig.popup.hideInfo();

        rig.clock = rig.clock.addSecs(laterSecs);
        rig.open(4);
        QCOMPARE(rig.historyRequests(), requests);
        // The old points stay available while a newer history is being asked for, so the graph is
        // not emptied in the meantime.
        QCOMPARE(rig.rooms.getTempHistory(4).size(), 2);
    }
};

TARVO_TEST(TempRoomInfoTest)
#include "temp-room-info-test.moc"
