/*
 * Feeds RoomMgr small XML documents and checks the room and icon records it builds, the asked
 * temperature it works out, and when it asks for a room's history. Each slot builds its own
 * manager, mostly with null constructor arguments; only the asked-temperature test plugs in a
 * TempProgMgr, since that value starts from a program. Results are read through the getters or
 * straight from roomMap and roomIconMap. Temperatures and offsets are whole tenths of a degree, so
 * 210 means 21,0. The history tests watch the getRoomTempHistory signal, and one swaps the clock
 * so that waits pass without real time.
 */
#include "common/test-registry.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "tests/heating/heating-fixture.h"

#include <QSignalSpy>
#include <QTest>

using HeatingFixture::element;
using HeatingFixture::programXml;

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once per row,
// with QFETCH reading the columns. The managers are local to each slot, so no test leans on state
// left by another.
class RoomMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void effectiveAskedTemp_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("tempvent");
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("wheel");
        QTest::addColumn<int>("expected");
        // Program 1 runs 210 now, 2 is strict at 290, 3 at 290, 4 at 60.
        QTest::newRow("windows open: tempvent as stored") << 4 << 350 << 1 << 15 << 350;
        // With mode 4 the stored tempvent wins over the program, strict or not, and the offset
        // plays no part.
        QTest::newRow("windows open on a strict program") << 4 << 120 << 2 << 0 << 120;
        // Mode 2 ignores the stored 350: program 1 asks 210, and 210 + 15 = 225.
        QTest::newRow("heating: program plus offset") << 2 << 350 << 1 << 15 << 225;
        QTest::newRow("negative offset") << 1 << 0 << 1 << -10 << 200;
        // 290 + 20 = 310, cut to the upper limit of 300.
        QTest::newRow("clamped at 300") << 1 << 0 << 3 << 20 << 300;
        // 60 - 20 = 40, raised to the lower limit of 50.
        QTest::newRow("clamped at 50") << 1 << 0 << 4 << -20 << 50;
        // A strict program takes no offset: adding 20 would give 310 and then 300, but the answer
        // stays 290.
        QTest::newRow("strict: no offset, no clamp") << 2 << 0 << 2 << 20 << 290;
        // Program 9 is not configured and counts as 0, which the lower limit raises to 50.
        QTest::newRow("unknown program, no offset") << 1 << 0 << 9 << 0 << 50;
        QTest::newRow("unknown program, negative offset") << 1 << 0 << 9 << -30 << 50;
        // The missing program still counts as 0, so the offset alone decides: 0 + 120 = 120 lies
        // within 50..300 and passes unchanged.
        QTest::newRow("unknown program, offset in range") << 1 << 0 << 9 << 120 << 120;
        QTest::newRow("no program") << 0 << 0 << 0 << 0 << 50;
    }

    void effectiveAskedTemp()
    {
        QFETCH(int, mode);
        QFETCH(int, tempvent);
        QFETCH(int, program);
        QFETCH(int, wheel);
        QFETCH(int, expected);
        // Declared before rooms, which is given its address, so that it is destroyed after rooms.
        TempProgMgr programs;
        programs.settingsProgramsConfig(element(QStringLiteral("<programsTempConfig>%1%2%3%4</programsTempConfig>")
                                                    .arg(programXml(1, 0, "A", 0, 210, "0/00:00:00/23:59:59/210"),
                                                         programXml(2, 1, "B", 0, 290, "0/00:00:00/23:59:59/290"),
                                                         programXml(3, 0, "C", 0, 290, "0/00:00:00/23:59:59/290"),
                                                         programXml(4, 0, "D", 0, 60, "0/00:00:00/23:59:59/60"))));
        RoomMgr rooms(nullptr, nullptr, &programs);
        // The offset and the heating settings come in separate documents, so the second must leave
        // the wheel of the first in place: the expected value needs both.
        rooms.settingsTempRoomsConfig(element(
            QStringLiteral("<tempConfig><r room_id=\"4\" heatcfg=\"1\" temp=\"200\" wheel=\"%1\"/></tempConfig>")
                .arg(wheel)));
        rooms.settingsHeatRoomsConfig(element(QStringLiteral("<roomsHeatConfig><r room_id=\"4\" mode=\"%1\" "
                                                             "tempvent=\"%2\" program=\"%3\"/></roomsHeatConfig>")
                                                  .arg(mode)
                                                  .arg(tempvent)
                                                  .arg(program)));
        QCOMPARE(rooms.getAskedTempForRoom(4), expected);
    }

    void unknownRoomAnswersFallbacks()
    {
        // There is no program manager behind this RoomMgr, so the fallbacks have to be reached
        // without one.
        RoomMgr rooms(nullptr, nullptr, nullptr);
        QCOMPARE(rooms.getAskedTempForRoom(999), 50);
        QCOMPARE(rooms.getRoomName(999), QStringLiteral("Nieznany pokój"));
        QCOMPARE(rooms.getRoomCN(999), QString());
        QCOMPARE(rooms.getTempMode(999), TempModeOff);
        QCOMPARE(rooms.getSpSeqForRoom(999), 0);
        // With no history to look at, the two limits passed in come back unchanged.
        QCOMPARE(rooms.getTempHistoryMinMax(999, 180, 220), (QList<int>{180, 220}));
        // A lookup that inserted a default record for room 999 would show up here; asking must not
        // create rooms.
        QVERIFY(rooms.roomMap.isEmpty());
    }

    void roomsFromDocuments()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        rooms.settingsRoomsConfig(element(QStringLiteral(
            "<module name=\"roomMgr\"><roomsConfig><room room_id=\"2\" name=\"Kuchnia\" f_id=\"1\"/>"
            "<room room_id=\"5\" name=\"Salon\" f_id=\"2\"/><room room_id=\"0\" name=\"Zero\"/>"
            "<room room_id=\"x\" name=\"Bad\"/></roomsConfig></module>")));
        // Id 0 and the non-numeric id "x" leave no record. The comparison also needs the keys in
        // ascending order.
        QCOMPARE(rooms.roomMap.keys(), (QList<int>{2, 5}));

        // Room 7 is not in roomsConfig. A full temperature document creates its record all the
        // same, with an empty name, unlike the tempUpdate further down, which skips unknown rooms.
        rooms.settingsTempRoomsConfig(element(QStringLiteral(
            "<tempConfig><r room_id=\"2\" heatcfg=\"1\" coolcfg=\"0\" temp=\"215\" wheel=\"-5\" wheelMax=\"30\""
            " windowsClosed=\"1\" accessCard=\"1\"/><r room_id=\"7\" temp=\"190\" wheelMax=\"40\" wheelType=\"2\"/>"
            "</tempConfig>")));
        const RoomDataStruct kitchen = rooms.roomMap.value(2);
        QCOMPARE(kitchen.name, QStringLiteral("Kuchnia"));
        QVERIFY(kitchen.heatcfg);
        QCOMPARE(kitchen.temp, 215);
        QCOMPARE(kitchen.wheel, -5);
        // wheelMax without wheelType: the default pair.
        QCOMPARE(kitchen.wheelMax, 51);
        QCOMPARE(kitchen.wheelType, 1);
        QVERIFY(kitchen.windowsClosed && kitchen.accessCard);
        QCOMPARE(rooms.roomMap.value(7).name, QString());
        // Room 7 sent both wheelMax and wheelType, so its own pair is kept instead of the default
        // one.
        QCOMPARE(rooms.getWheelMaxForRoom(7), 40);
        QCOMPARE(rooms.getWheelTypeForRoom(7), 2);

        // Room 5 gets program 7 here but has never had heatcfg, which the program checks below
        // depend on.
        rooms.settingsHeatRoomsConfig(element(QStringLiteral(
            "<roomsHeatConfig><r room_id=\"2\" stoveon=\"1\" mode=\"3\" tolerance=\"5\" tempvent=\"120\""
            " program=\"7\"/><r room_id=\"5\" program=\"7\" mode=\"1\"/></roomsHeatConfig>")));
        QCOMPARE(rooms.getTempMode(2), TempModeCooling);
        QCOMPARE(rooms.roomMap.value(2).heat.tempvent, 120);

        // A temperature update only touches known rooms and puts the mode back to 0.
        rooms.settingsTempRoomsUpdate(element(QStringLiteral(
            "<tempUpdate><r room_id=\"2\" heatcfg=\"0\" temp=\"220\" wheel=\"3\"/><r room_id=\"33\" temp=\"1\"/>"
            "</tempUpdate>")));
        QCOMPARE(rooms.getTempMode(2), TempModeOff);
        QCOMPARE(rooms.getTempForRoom(2), 220);
        // The update carried no wheelMax, so the value from the earlier document has to survive
        // it.
        QCOMPARE(rooms.getWheelMaxForRoom(2), 51);
        QVERIFY(!rooms.roomMap.contains(33));

        // Room 2 lost heatcfg; room 5 never had it.
        QVERIFY(!rooms.isProgramUsed(7));
        // The list of rooms goes by the assigned program alone and ignores heatcfg, so it still
        // names both rooms although isProgramUsed() answers false.
        QCOMPARE(rooms.getRoomsForProgram(7), QStringLiteral("\"Kuchnia\"<br>\"Salon\"<br>"));

        // A later roomsConfig replaces the whole record by id.
        rooms.createRoomsMap(element(QStringLiteral("<roomsConfig><room room_id=\"2\" name=\"Kuchnia 2\"/>"
                                                    "</roomsConfig>")));
        QCOMPARE(rooms.getRoomName(2), QStringLiteral("Kuchnia 2"));
        // The 220 from the update is gone with the old record, so roomsConfig has to be applied
        // before the documents that fill in temperatures.
        QCOMPARE(rooms.getTempForRoom(2), 0);
        // Rooms 5 and 7 were not in the later document and stay: replacement goes room by room and
        // does not empty the map.
        QCOMPARE(rooms.roomMap.size(), 3);
    }

    // What sizes the offset dial or the day graph is clamped as it comes in:
    // temperatures and offsets to what a four-digit display shows, the
    // dial's range to ten degrees either way.
    void outOfRangeValuesAreClamped()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        rooms.settingsTempRoomsConfig(element(QStringLiteral(
            "<tempConfig><r room_id=\"2\" temp=\"2000000000\" wheel=\"-2147483648\" wheelMax=\"2000000000\""
            " wheelType=\"1\"/><r room_id=\"3\" temp=\"-5\" wheel=\"99\" wheelMax=\"-7\" wheelType=\"1\"/>"
            "</tempConfig>")));
        QCOMPARE(rooms.getTempForRoom(2), 999);
        // The sent offset is the smallest int, whose negation does not fit in an int, so the clamp
        // has to work without flipping the sign.
        QCOMPARE(rooms.getWheelForRoom(2), -999);
        QCOMPARE(rooms.getWheelMaxForRoom(2), 99);
        // -5 is unusual but lies within -999..999, so it is kept as sent.
        QCOMPARE(rooms.getTempForRoom(3), -5);
        // The offset is not cut to the room's own dial range: room 3 keeps 99 although its
        // wheelMax ends up as 0.
        QCOMPARE(rooms.getWheelForRoom(3), 99);
        QCOMPARE(rooms.getWheelMaxForRoom(3), 0);

        rooms.settingsHeatRoomsConfig(element(QStringLiteral(
            "<roomsHeatConfig><r room_id=\"2\" tempvent=\"-2000000000\"/></roomsHeatConfig>")));
        QCOMPARE(rooms.roomMap.value(2).heat.tempvent, -999);
        // Single-room updates are a second way in for the same values, temperature first and then
        // offset, and need the same limits as the documents.
        rooms.updateTemp(2, -2000000000, 2000000000);
        QCOMPARE(rooms.getTempForRoom(2), -999);
        QCOMPARE(rooms.getWheelForRoom(2), 999);
        rooms.updateTempHistory(element(QStringLiteral(
            "<getTempHistory room_id=\"2\"><t d=\"10:00\" ct=\"2147483647\"/><t d=\"11:00\" ct=\"215\"/>"
            "</getTempHistory>")));
        // A point beyond the limit is kept at 999 and not dropped, so both times remain in the
        // history.
        QCOMPARE(rooms.roomMap.value(2).tempHistory.values(), (QList<int>{999, 215}));
    }

    void roomNamesAreEscapedInTheProgramList()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        // The XML parser turns the entities back into <b>A&B, so the record holds the raw name.
        rooms.createRoomsMap(element(QStringLiteral("<roomsConfig><room room_id=\"1\" name=\"&lt;b&gt;A&amp;B\"/>"
                                                    "</roomsConfig>")));
        rooms.updateTempProg(1, 3, 0);
        // The list is markup, with <br> between names, so each name has to be escaped again on the
        // way out; otherwise the <b> in it would act as a tag.
        QCOMPARE(rooms.getRoomsForProgram(3), QStringLiteral("\"&lt;b&gt;A&amp;B\"<br>"));
    }

    void iconsFromDocuments()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        rooms.createRoomsMap(element(QStringLiteral("<roomsConfig><room room_id=\"1\" name=\"A\"/></roomsConfig>")));
        rooms.settingsTempIconsConfig(element(QStringLiteral(
            "<tempIconsConfig>"
            "<i room_id=\"1\" icon_id=\"3\" x=\"10\" y=\"20\" scale_x=\"100\" scale_y=\"80\" cd_id=\"2\" eid=\"1\""
            " f_id=\"1\" other=\"1x2x3x4\" other_orig=\"5x6x7x8\"/>"
            "<i room_id=\"1\" icon_id=\"4\" other=\"9x8\" other_orig=\"\"/>"
            "<i room_id=\"42\" icon_id=\"5\"/>"
            "<i room_id=\"1\" icon_id=\"0\"/>"
            "</tempIconsConfig>")));
        // The icon of room 42, which has no record, and the icon with id 0 are both skipped.
        QCOMPARE(rooms.roomIconMap.keys(), (QList<int>{3, 4}));
        const RoomIconStruct full = rooms.roomIconMap.value(3);
        QCOMPARE(full.x, 10);
        QCOMPARE(full.scale_y, 80);
        // The string splits at each x into four numbers in order, so index 3 holds the 4.
        QCOMPARE(full.other[3], 4);
        QCOMPARE(full.other_orig[0], 5);
        // A short "other" reads its missing parts as 0.
        const RoomIconStruct shortOther = rooms.roomIconMap.value(4);
        QCOMPARE(shortOther.other[0], 9);
        QCOMPARE(shortOther.other[1], 8);
        QCOMPARE(shortOther.other[2], 0);
        QCOMPARE(shortOther.other[3], 0);
        QCOMPARE(shortOther.other_orig[0], 0);

        // Sent again with other values: replaced in place by icon_id.
        rooms.settingsTempIconsConfig(element(
            QStringLiteral("<tempIconsConfig><i room_id=\"1\" icon_id=\"3\" x=\"77\"/></tempIconsConfig>")));
        // Icon 4 was missing from the second document and stays; the icons are merged by icon_id,
        // not replaced as a set.
        QCOMPARE(rooms.roomIconMap.size(), 2);
        QCOMPARE(rooms.roomIconMap.value(3).x, 77);

        const QList<IconDataStruct> icons = rooms.actorIcons(ActorHeating);
        QCOMPARE(icons.size(), 2);
        // The owner of an icon is its room: both icons carry room_id 1.
        QCOMPARE(icons.at(0).owner_id, 1);
        rooms.clear();
        QVERIFY(rooms.roomIconMap.isEmpty() && rooms.roomMap.isEmpty());
    }

    void updatesOfUnknownRooms()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        rooms.updateTemp(3, 200, 5);
        rooms.updateWindowsClosed(3, true);
        rooms.updateAccessCardStatus(3, true);
        // None of the three calls above makes a record for a room that is not there; they have no
        // effect.
        QVERIFY(rooms.roomMap.isEmpty());
        // These create the record.
        rooms.updateRoomMode(3, 4);
        rooms.updateTolerance(3, 7);
        rooms.updateTempProg(3, 2, 1);
        // The mode was handed over as the plain number 4 and reads back as the enum value.
        QCOMPARE(rooms.getTempMode(3), TempModeWindowsOpen);
        QCOMPARE(rooms.roomMap.value(3).heat.tolerance, 7);
        QCOMPARE(rooms.getSpIdForRoom(3), 2);
        // The same kind of call was ignored at the top of this test; it takes effect now because
        // room 3 has a record.
        rooms.updateTemp(3, 215, -10);
        QCOMPARE(rooms.getTempForRoom(3), 215);
        QCOMPARE(rooms.getWheelForRoom(3), -10);
    }

    void temperatureHistory()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        rooms.createRoomsMap(element(QStringLiteral("<roomsConfig><room room_id=\"4\" name=\"A\"/></roomsConfig>")));
        QSignalSpy asked(&rooms, &RoomMgr::getRoomTempHistory);
        // Nothing is held for room 4 yet, so this ask emits the signal once, with the room id as
        // its argument.
        rooms.askTempHistory(4);
        QVERIFY(rooms.getTempHistory(4).isEmpty());
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.at(0).at(0).toInt(), 4);

        // Two of these points cannot be placed on the time axis: 25:99 is no valid time and the
        // last has no d at all. Both are left out, so the 999 never reaches the maximum checked
        // below.
        rooms.updateTempHistory(element(QStringLiteral(
            "<getTempHistory room_id=\"4\"><t d=\"10:00\" ct=\"170\"/><t d=\"10:10\" ct=\"200\"/>"
            "<t d=\"25:99\" ct=\"999\"/><t ct=\"1\"/></getTempHistory>")));
        // A second answer merges into the first by time: 10:10 changes from 200 to 230, 10:20 is
        // added and 10:00 stays.
        rooms.updateTempHistory(element(QStringLiteral(
            "<getTempHistory room_id=\"4\"><t d=\"10:10\" ct=\"230\"/><t d=\"10:20\" ct=\"210\"/></getTempHistory>")));
        // Room 8 has no record; its answer must not leak into the history of room 4.
        rooms.updateTempHistory(element(QStringLiteral("<getTempHistory room_id=\"8\"><t d=\"10:10\" ct=\"1\"/>"
                                                       "</getTempHistory>")));
        rooms.askTempHistory(4);
        const QMap<QTime, int> history = rooms.getTempHistory(4);
        // The answers above are fresh, so the second ask sent no request.
        QCOMPARE(asked.count(), 1);
        QCOMPARE(history.keys(), (QList<QTime>{QTime(10, 0), QTime(10, 10), QTime(10, 20)}));
        QCOMPARE(history.value(QTime(10, 10)), 230);
        // The limits passed in are widened by the data: 170 lies below 180 and 230 above 220, so
        // both give way.
        QCOMPARE(rooms.getTempHistoryMinMax(4, 180, 220), (QList<int>{170, 230}));
    }

    void historyRequestWaits_data()
    {
        QTest::addColumn<int>("laterSecs"); // the second ask, after the first
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<int>("requests");

        QTest::newRow("asked again at once: it waits") << 0 << QString() << 1;
        // Together with the next row this fixes the boundary: one second short still waits, while
        // exactly historyWaitSecs later a new request goes out.
        QTest::newRow("asked again within the wait") << RoomMgr::historyWaitSecs - 1 << QString() << 1;
        QTest::newRow("asked again once the wait is over") << RoomMgr::historyWaitSecs << QString() << 2;
        QTest::newRow("the link dropped: asked again at once") << 0 << QStringLiteral("drop") << 2;
        QTest::newRow("another room's history came: still waits") << 1 << QStringLiteral("other") << 1;
        // An answer without points still counts as an answer and holds longer than the wait;
        // otherwise a room that has no history would be asked for again and again.
        QTest::newRow("answered with no points: not asked again within the hour")
            << RoomMgr::historyWaitSecs << QStringLiteral("empty") << 1;
        // With the clock an hour or more back, a negative elapsed time treated as "still waiting"
        // would block requests until the clock caught up.
        QTest::newRow("the clock set back: asked again") << -60 << QString() << 2;
        QTest::newRow("the rooms replaced by a transfer: still waits") << 1 << QStringLiteral("transfer") << 1;
        // Differs from the transfer row only in the clear() before the rooms are created again;
        // that call is what forgets the pending request.
        QTest::newRow("another installation: asked again") << 1 << QStringLiteral("reset") << 2;
    }

    // A request for a room's history goes out once, however often it is
    // asked for while it waits; a request never answered stops nothing for
    // good.
    void historyRequestWaits()
    {
        QFETCH(int, laterSecs);
        QFETCH(QString, meanwhile);
        QFETCH(int, requests);

        const QString roomsConfig = QStringLiteral(
            "<roomsConfig><room room_id=\"4\" name=\"A\"/><room room_id=\"5\" name=\"B\"/></roomsConfig>");
        QDateTime now(QDate(2024, 3, 5), QTime(18, 0));
        RoomMgr rooms(nullptr, nullptr, nullptr);
        // The lambda reads now by reference, so changing the local variable later moves the
        // manager's time.
        rooms.setClock([&now] { return now; });
        rooms.createRoomsMap(element(roomsConfig));
        QSignalSpy asked(&rooms, &RoomMgr::getRoomTempHistory);
        rooms.askTempHistory(4);
        rooms.askTempHistory(4);
        QCOMPARE(asked.count(), 1);

        // Rows with an empty meanwhile match none of these branches, so for them only the clock
        // changes between the asks.
        if (meanwhile == QLatin1String("drop"))
            rooms.endHistoryWaits();
        else if (meanwhile == QLatin1String("other"))
            rooms.updateTempHistory(element(QStringLiteral("<getTempHistory room_id=\"5\"><t d=\"10:00\" ct=\"1\"/>"
                                                           "</getTempHistory>")));
        else if (meanwhile == QLatin1String("empty"))
            rooms.updateTempHistory(element(QStringLiteral("<getTempHistory room_id=\"4\"/>")));
        else if (meanwhile == QLatin1String("transfer"))
            rooms.createRoomsMap(element(roomsConfig));
        else if (meanwhile == QLatin1String("reset")) {
            // clear() drops the pending wait along with the rooms. Creating the rooms again on its
            // own, as in the branch above, keeps it.
            rooms.clear();
            rooms.createRoomsMap(element(roomsConfig));
        }
        now = now.addSecs(laterSecs);
        rooms.askTempHistory(4);
        QCOMPARE(asked.count(), requests);
        // Counting alone would not notice a request for the wrong room, so each one is checked.
        // qAsConst keeps the loop from detaching the spy's list.
        for (const QList<QVariant> &request : qAsConst(asked))
            QCOMPARE(request.at(0).toInt(), 4);
    }

    void deviceCounts()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        rooms.createRoomsMap(element(QStringLiteral(
            "<roomsConfig><room room_id=\"1\"/><room room_id=\"2\"/><room room_id=\"3\"/></roomsConfig>")));
        int radiatorWalks = 0;
        // Gives rooms 1, 2 and 3 two, none and three radiators, so the largest number is 3. The
        // counter records how often the manager really looks.
        rooms.setRadiatorLookup([&radiatorWalks](int room_id) {
            ++radiatorWalks;
            return room_id == 1 ? QList<int>{1, 2} : room_id == 3 ? QList<int>{3, 4, 5} : QList<int>{};
        });
        int zoneWalks = 0;
        rooms.setHeatZoneLookup([&zoneWalks](int) {
            ++zoneWalks;
            return QList<int>{};
        });
        QCOMPARE(rooms.getMaxRadiatorsNum(), 3);
        QCOMPARE(rooms.getMaxRadiatorsNum(), 3);
        // Three rooms, three walks: the first call looked each room up once and the second was
        // served from what it had stored.
        QCOMPARE(radiatorWalks, 3);
        QCOMPARE(rooms.roomMap.value(3).heat.radiators, (QList<int>{3, 4, 5}));
        QCOMPARE(rooms.getMaxHeatZonesNum(), 0);
        QCOMPARE(rooms.getMaxHeatZonesNum(), 0);
        // A maximum of 0 is not kept as a settled answer, so both calls walk the three rooms: 2 *
        // 3 = 6. Zones that turn up later can therefore still be found.
        QCOMPARE(zoneWalks, 6);
        // No HRV model plugged: no valves.
        QCOMPARE(rooms.getMaxHrvsNum(), 0);
    }

    void modeNames()
    {
        QCOMPARE(RoomMgr::getTempModeName(4), QStringLiteral("Otwarte okna"));
        // 9 is no known mode, so the fallback text comes back.
        QCOMPARE(RoomMgr::getTempModeName(9), QStringLiteral("Nieznany stan"));
    }
};

// The .moc include after this line is needed because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
TARVO_TEST(RoomMgrTest)
#include "room-mgr-test.moc"
