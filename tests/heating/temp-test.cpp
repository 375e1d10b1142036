/*
 * Exercises the heating dispatcher Temp together with real room and program models. A Rig fills
 * the models through settingsTempConfig, and the tests then send further module elements, settings
 * blocks through that same call and live commands through updateTempInfo. Results are read from
 * two places: the RoomMgr and TempProgMgr that the rig shares with Temp, and the signals Temp
 * emits, which need a spy or a lambda connected before the call under test. Outgoing requests are
 * compared as the XML document that sendToServer carries. Temperatures and offsets are whole
 * tenths of a degree, so 210 means 21.0.
 */
#include "common/test-registry.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp.h"
#include "tests/core/xml-compare.h"
#include "tests/heating/heating-fixture.h"

#include <QSignalSpy>
#include <QTest>

// The declarations let the DOM classes be stored in a QVariant. Reads such as
// value<QDomDocument>() on spy arguments do not compile without them.
Q_DECLARE_METATYPE(QDomDocument)
Q_DECLARE_METATYPE(QDomNode)
Q_DECLARE_METATYPE(QDomElement)

using HeatingFixture::element;
using HeatingFixture::programXml;

namespace {

// Wraps a body in the module element that both entry points of Temp take. The name defaults to
// temp; updatesOfAllModules passes others.
QDomElement module(const QString &body, const QString &name = QStringLiteral("temp"))
{
    // Both placeholders are filled in one call, so a percent sequence inside the body is left
    // alone. Two chained calls would scan the inserted text again.
    return element(QStringLiteral("<module name=\"%1\">%2</module>").arg(name, body));
}

// Rooms 4 (program 2, offset 20), 5 (program 2, offset -10) and 6 (program 3,
// windows open); program 2 in segment 1 at 210, program 3 strict.
struct Rig
{
    // Sends the same kinds of block as a first transfer: the rooms, then their heating data, then
    // the programs. The rooms name program 2 before it has arrived, and still report its
    // temperature once it is there.
    Rig()
    {
        // The rooms go straight to RoomMgr, since they are not part of a temp module. The blocks
        // that follow refer to them by room_id.
        rooms.createRoomsMap(element(QStringLiteral("<roomsConfig><room room_id=\"4\" name=\"A\"/>"
                                                    "<room room_id=\"5\" name=\"B\"/><room room_id=\"6\" name=\"C\"/>"
                                                    "</roomsConfig>")));
        // The wheel attribute is the room's offset from its program. Room 6 gets none.
        temp.settingsTempConfig(module(QStringLiteral(
            "<tempConfig><r room_id=\"4\" heatcfg=\"1\" wheel=\"20\"/><r room_id=\"5\" heatcfg=\"1\" wheel=\"-10\"/>"
            "<r room_id=\"6\" heatcfg=\"1\"/></tempConfig>")));
        // Room 6 is put on program 2 with mode 4, so it asks for its tempvent value of 120 and not
        // for the program's 210.
        temp.settingsTempConfig(module(QStringLiteral(
            "<roomsHeatConfig><r room_id=\"4\" program=\"2\" mode=\"2\"/><r room_id=\"5\" program=\"2\" mode=\"1\"/>"
            "<r room_id=\"6\" program=\"2\" mode=\"4\" tempvent=\"120\"/></roomsHeatConfig>")));
        // Program 2 runs at 180 until 08:00 in segment 0 and at 210 afterwards in segment 1, and
        // starts in segment 1. Program 3 has a segment 1 but no segment 0, which clockFanOut
        // depends on.
        temp.settingsTempConfig(module(QStringLiteral("<programsTempConfig>%1%2</programsTempConfig>")
                                           .arg(programXml(2, 0, "P", 1, 210,
                                                           "0/00:00:00/08:00:00/180;1/08:00:00/23:59:59/210"),
                                                programXml(3, 1, "S", 1, 150, "1/00:00:00/23:59:59/150"))));
    }

    // The declaration order matters: rooms takes a pointer to programs, and temp takes pointers to
    // both. Members are built from top to bottom and destroyed in reverse, so each pointer
    // outlives its user.
    TempProgMgr programs;
    RoomMgr rooms{nullptr, nullptr, &programs};
    Temp temp{nullptr, nullptr, &rooms, &programs};
};

} // namespace

// The private slots are the test functions. Qt Test finds them by name through the meta-object and
// runs a slot once per row where a slot with the same name plus _data exists. Each test builds its
// own Rig, so no model state passes from one to the next.
class TempTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test. A spy looks up argument types at run time, so
    // the DOM types have to be registered before a spy is made on a signal that carries one.
    void initTestCase()
    {
        qRegisterMetaType<QDomDocument>();
        qRegisterMetaType<QDomNode>();
        qRegisterMetaType<QDomElement>();
    }

    // Sends one block of each kind that Temp passes to the two models and reads the result back
    // from the model. The steps build on each other: room 4 can move to program 3 because that
    // program survives the update before it.
    void settingsReachTheirModels()
    {
        Rig rig;
        // Program 2 is at 210 and room 4 has an offset of 20, which gives 230.
        QCOMPARE(rig.rooms.getAskedTempForRoom(4), 230);
        QCOMPARE(rig.programs.progMap.keys(), (QList<int>{2, 3}));

        rig.temp.settingsTempConfig(module(QStringLiteral("<tempIconsConfig><i room_id=\"4\" icon_id=\"1\"/>"
                                                          "</tempIconsConfig>")));
        // The icon map is keyed by icon_id, here 1, and not by the room's 4.
        QCOMPARE(rig.rooms.roomIconMap.keys(), (QList<int>{1}));

        rig.temp.settingsTempConfig(module(QStringLiteral("<programsTempUpdate>%1</programsTempUpdate>")
                                               .arg(programXml(3, 1, "S", 0, 150, QString()))));
        // An update replaces the whole set of programs. Program 2 was not in the block, so it is
        // gone.
        QCOMPARE(rig.programs.progMap.keys(), (QList<int>{3}));

        rig.temp.settingsTempConfig(module(QStringLiteral("<roomsHeatUpdate><r room_id=\"4\" program=\"3\"/>"
                                                          "</roomsHeatUpdate>")));
        QCOMPARE(rig.rooms.getSpIdForRoom(4), 3);
        rig.temp.settingsTempConfig(module(QStringLiteral("<tempUpdate><r room_id=\"4\" temp=\"199\"/></tempUpdate>")));
        QCOMPARE(rig.rooms.getTempForRoom(4), 199);
    }

    // Pairs a settings tag with the signal that has to carry it. The signal is kept as the text
    // made by the SIGNAL macro, because pointers to different signals would not fit one column as
    // simply.
    void settingsForOtherModels_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QByteArray>("signal");
        QTest::newRow("radiatorsConfig") << "radiatorsConfig" << QByteArray(SIGNAL(settingsRadiatorsConfig(QDomNode)));
        QTest::newRow("radiatorsUpdate") << "radiatorsUpdate" << QByteArray(SIGNAL(settingsRadiatorsUpdate(QDomNode)));
        QTest::newRow("hrvsConfig") << "hrvsConfig" << QByteArray(SIGNAL(settingsHrvsConfig(QDomNode)));
        QTest::newRow("hrvsUpdate") << "hrvsUpdate" << QByteArray(SIGNAL(settingsHrvsUpdate(QDomNode)));
        QTest::newRow("heatZonesConfig") << "heatZonesConfig" << QByteArray(SIGNAL(settingsHeatZonesConfig(QDomNode)));
        QTest::newRow("heatZonesUpdate") << "heatZonesUpdate" << QByteArray(SIGNAL(settingsHeatZonesUpdate(QDomNode)));
        QTest::newRow("humidityConfig") << "humidityConfig" << QByteArray(SIGNAL(settingsHumidityConfig(QDomNode)));
        QTest::newRow("humidityUpdate") << "humidityUpdate" << QByteArray(SIGNAL(settingsHumidityUpdate(QDomNode)));
        // The tag says tempSensor while the signal says TempSensors, so the one cannot be derived
        // from the other.
        QTest::newRow("tempSensorConfig")
            << "tempSensorConfig" << QByteArray(SIGNAL(settingsTempSensorsConfig(QDomNode)));
        QTest::newRow("tempSensorUpdate")
            << "tempSensorUpdate" << QByteArray(SIGNAL(settingsTempSensorsUpdate(QDomNode)));
        QTest::newRow("stoveHarmonogramConfig")
            << "stoveHarmonogramConfig" << QByteArray(SIGNAL(settingsStoveHarmonogramConfig(QDomNode)));
        QTest::newRow("stoveHarmonogramUpdate")
            << "stoveHarmonogramUpdate" << QByteArray(SIGNAL(settingsStoveHarmonogramUpdate(QDomNode)));
    }

    // These blocks belong to models outside the rig, so the test can only check that Temp hands
    // the node on once and unchanged.
    void settingsForOtherModels()
    {
        QFETCH(QString, tag);
        QFETCH(QByteArray, signal);
        Rig rig;
        QSignalSpy spy(&rig.temp, signal.constData());
        // Only the first child counts: the tempConfig after it is not read.
        rig.temp.settingsTempConfig(
            module(QStringLiteral("<%1 marker=\"1\"/><tempConfig><r room_id=\"4\" temp=\"1\"/></tempConfig>").arg(tag)));
        QCOMPARE(spy.count(), 1);
        // The marker attribute proves that the signal carries the child element itself and not the
        // module around it.
        QCOMPARE(spy.at(0).at(0).value<QDomNode>().toElement().attribute(QStringLiteral("marker")), QStringLiteral("1"));
        // The rig gives room 4 no measured temperature, so it reads 0. A 1 here would mean that
        // the second child had been applied.
        QCOMPARE(rig.rooms.getTempForRoom(4), 0);
    }

    // An unknown tag has to end in a warning and leave the rooms alone. Each ignoreMessage comes
    // before its call, and the test also fails if the announced message never appears.
    void unknownSettingsChangeNothing()
    {
        Rig rig;
        QTest::ignoreMessage(QtWarningMsg, "Temp::settingsTempConfig unknown node name: \"bogus\"");
        rig.temp.settingsTempConfig(module(QStringLiteral("<bogus/>")));
        // An empty module has no first child, and the name of a null DOM node is the empty string.
        QTest::ignoreMessage(QtWarningMsg, "Temp::settingsTempConfig unknown node name: \"\"");
        rig.temp.settingsTempConfig(module(QString()));
        QCOMPARE(rig.rooms.roomMap.size(), 3);
    }

    // The four request methods take different arguments, so a row stores a number that the switch
    // in requests() turns into a call. Both lists have to be kept in step.
    void requests_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("expected");
        // The test passes only the room; the range of 0 is added by getTempHistory.
        QTest::newRow("getTempHistory") << 0
                                        << "<request><module name=\"temp\"><getTempHistory room_id=\"12\" range=\"0\"/>"
                                           "</module></request>";
        QTest::newRow("setTempProg") << 1
                                     << "<request><module name=\"temp\"><setTempProg room_id=\"4\" sp_id=\"3\"/>"
                                        "</module></request>";
        QTest::newRow("setAskedTemp") << 2
                                      << "<request><module name=\"temp\"><setAskedTemp room_id=\"4\" askedTemp=\"225\""
                                         " sp_id=\"2\" sp_seq=\"1\"/></module></request>";
        QTest::newRow("deleteProgram") << 3
                                       << "<request><module name=\"temp\"><deleteProgram sp_id=\"7\"/></module>"
                                          "</request>";
    }

    // Checks that a request goes out as one document with the expected content, and that sending
    // it leaves the models as they were.
    void requests()
    {
        QFETCH(int, which);
        QFETCH(QString, expected);
        Rig rig;
        QSignalSpy sent(&rig.temp, &Temp::sendToServer);
        switch (which) {
        case 0:
            rig.temp.getTempHistory(12);
            break;
        case 1:
            rig.temp.setTempProg(4, 3);
            break;
        case 2:
            rig.temp.setAskedTemp(4, 225, 2, 1);
            break;
        default:
            rig.temp.deleteProgram(7);
        }
        QCOMPARE(sent.count(), 1);
        // An empty diff means the two documents match.
        QCOMPARE(XmlCompare::diff(sent.at(0).at(0).value<QDomDocument>(), expected), QString());
        // Sending changes no model.
        QCOMPARE(rig.rooms.getSpIdForRoom(4), 2);
        // The setAskedTemp row asks for 225 in the segment that is running, yet the program stays
        // at 210. The model changes when a command comes in through updateTempInfo, as
        // askedTempGivesEachRoomItsOwnValue shows.
        QCOMPARE(rig.programs.getAskedTempFromProg(2), 210);
    }

    // The rig holds no history for room 5, so asking RoomMgr for it has to come out of Temp as a
    // request. This covers the connection between the two objects.
    void missingHistoryIsAskedFor()
    {
        Rig rig;
        QSignalSpy sent(&rig.temp, &Temp::sendToServer);
        rig.rooms.askTempHistory(5);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(XmlCompare::diff(sent.at(0).at(0).value<QDomDocument>(),
                                  "<request><module name=\"temp\"><getTempHistory room_id=\"5\" range=\"0\"/>"
                                  "</module></request>"),
                 QString());
    }

    // Views read the model when they hear the signal, so the model must be written before the
    // signal is emitted.
    void updateTempReachesModelBeforeViews()
    {
        Rig rig;
        int seen = 0;
        // The lambda runs during the emit, so it sees the model as a view would at that moment. A
        // failed comparison inside it leaves the lambda alone, and seen then stays 0 for the check
        // below.
        connect(&rig.temp, &Temp::tempUpdated, this, [&](int room_id) {
            QCOMPARE(room_id, 4);
            seen = rig.rooms.getTempForRoom(4) * 1000 + rig.rooms.getWheelForRoom(4);
        });
        rig.temp.updateTempInfo(module(QStringLiteral("<updateTemp room_id=\"4\" temp=\"215\" wheel=\"-10\"/>")));
        // Two values are packed into one number: 215 * 1000 plus an offset of -10 gives 214990.
        QCOMPARE(seen, 215 * 1000 - 10);
    }

    // Live commands are accepted under three module names, and the handling must not depend on
    // which one is used.
    void updatesOfAllModules_data()
    {
        QTest::addColumn<QString>("moduleName");
        QTest::newRow("temp") << "temp";
        QTest::newRow("heat") << "heat";
        QTest::newRow("cool") << "cool";
    }

    // Sends two commands in one module to show that the first child alone is carried out.
    void updatesOfAllModules()
    {
        QFETCH(QString, moduleName);
        Rig rig;
        QSignalSpy modes(&rig.temp, &Temp::roomModeUpdated);
        rig.temp.updateTempInfo(module(QStringLiteral("<updateRoomMode room_id=\"5\" mode=\"4\"/>"
                                                      "<updateRoomMode room_id=\"4\" mode=\"3\"/>"),
                                       moduleName));
        QCOMPARE(modes.count(), 1);
        QCOMPARE(modes.at(0), (QList<QVariant>{5, 4}));
        // Still the mode from the rig, since the second command asked for mode 3 in this room.
        QCOMPARE(rig.rooms.getTempMode(4), TempModeHeating);
        QCOMPARE(rig.rooms.getTempMode(5), TempModeWindowsOpen);
        // Room 5 has no tempvent, so with its windows open it asks for 0. Room 6, which has one,
        // would ask for 120.
        QCOMPARE(rig.rooms.getAskedTempForRoom(5), 0);
    }

    // The model takes the value before the pages and the layer hear of it,
    // and each room on the program reads its own from it.
    void askedTempGivesEachRoomItsOwnValue()
    {
        Rig rig;
        QList<QList<int>> heard;
        // A spy would keep the arguments alone. The lambda also reads the three rooms at the
        // moment of the signal, which shows whether the model was written first.
        QObject::connect(&rig.temp, &Temp::askedTempUpdated, &rig.temp, [&rig, &heard](int room_id, int sp_id, int sp_seq) {
            heard << QList<int>{room_id, sp_id, sp_seq, rig.rooms.getAskedTempForRoom(4),
                                rig.rooms.getAskedTempForRoom(5), rig.rooms.getAskedTempForRoom(6)};
        });
        rig.temp.updateTempInfo(
            module(QStringLiteral("<setAskedTemp room_id=\"4\" askedTemp=\"230\" sp_id=\"2\" sp_seq=\"1\"/>")));
        // The program is now at 230: room 4 adds 20 for 250, room 5 takes off 10 for 220, and room
        // 6 stays at its 120 for open windows.
        QCOMPARE(heard, (QList<QList<int>>{{4, 2, 1, 250, 220, 120}}));

        // Another segment than the current one: the rooms keep 230 plus their offset.
        heard.clear();
        rig.temp.updateTempInfo(
            module(QStringLiteral("<setAskedTemp room_id=\"4\" askedTemp=\"170\" sp_id=\"2\" sp_seq=\"0\"/>")));
        QCOMPARE(heard, (QList<QList<int>>{{4, 2, 0, 250, 220, 120}}));
        // The new value is stored in segment 0 even though segment 1 is running.
        QCOMPARE(rig.programs.progMap.value(2).programData.value(0).askedTemp, 170);
    }

    // Takes programs through change, add, delete and segment switch, then moves a room. The last
    // check depends on the 155 set just before it.
    void programCommands()
    {
        Rig rig;
        QSignalSpy updated(&rig.temp, &Temp::programUpdated);
        QSignalSpy added(&rig.temp, &Temp::programAdded);
        QSignalSpy deleted(&rig.temp, &Temp::programDeleted);
        QSignalSpy seq(&rig.temp, &Temp::programSeqUpdated);
        QSignalSpy prog(&rig.temp, &Temp::tempProgForRoomUpdated);
        rig.temp.updateTempInfo(module(QStringLiteral("<updateProgram><p>%1</p></updateProgram>")
                                           .arg(programXml(2, 0, "Zmieniony", 0, 190, "0/00:00:00/23:59:59/190"))));
        QCOMPARE(rig.programs.getProgramName(2), QStringLiteral("Zmieniony"));
        QCOMPARE(updated.at(0).at(0).toInt(), 2);
        // A program without segments is accepted and gets its place in the map.
        rig.temp.updateTempInfo(module(QStringLiteral("<addProgram><p>%1</p></addProgram>")
                                           .arg(programXml(8, 0, "Nowy", 0, 0, QString()))));
        QCOMPARE(added.at(0).at(0).toInt(), 8);
        QVERIFY(rig.programs.progMap.contains(8));
        rig.temp.updateTempInfo(module(QStringLiteral("<deleteProgram sp_id=\"8\"/>")));
        QCOMPARE(deleted.at(0).at(0).toInt(), 8);
        QVERIFY(!rig.programs.progMap.contains(8));
        rig.temp.updateTempInfo(module(QStringLiteral("<updateProgramSeq sp_id=\"3\" sp_seq=\"1\" sp_temp=\"155\"/>")));
        QCOMPARE(seq.at(0), (QList<QVariant>{3, 1}));
        QCOMPARE(rig.programs.getAskedTempFromProg(3), 155);
        rig.temp.updateTempInfo(module(QStringLiteral("<setTempProg room_id=\"5\" sp_id=\"3\" sp_seq=\"1\"/>")));
        QCOMPARE(prog.at(0), (QList<QVariant>{5, 3, 1}));
        // A strict program: no offset.
        QCOMPARE(rig.rooms.getAskedTempForRoom(5), 155);
    }

    // Covers commands that set fields of one room.
    void roomCommands()
    {
        Rig rig;
        QSignalSpy history(&rig.temp, &Temp::tempHistoryUpdated);
        rig.temp.updateTempInfo(module(QStringLiteral("<setTolerance room_id=\"4\" tolerance=\"7\"/>")));
        rig.temp.updateTempInfo(module(QStringLiteral("<updateWindowsClosed room_id=\"4\" windowsClosed=\"1\"/>")));
        rig.temp.updateTempInfo(module(QStringLiteral("<updateAccessCard room_id=\"4\" accessCard=\"3\"/>")));
        rig.temp.updateTempInfo(
            module(QStringLiteral("<getTempHistory room_id=\"4\"><t d=\"08:15\" ct=\"201\"/></getTempHistory>")));
        // This is a copy, so it has to be taken after the four commands. For a missing room,
        // value() would return a default struct instead of failing.
        const RoomDataStruct room = rig.rooms.roomMap.value(4);
        QCOMPARE(room.heat.tolerance, 7);
        QVERIFY(room.windowsClosed && room.accessCard);
        QCOMPARE(room.tempHistory.value(QTime(8, 15)), 201);
        QCOMPARE(history.at(0).at(0).toInt(), 4);
    }

    // Checks the order in which attributes become signal arguments, since the receivers depend on
    // position.
    void deviceCommandsReachTheirHooks()
    {
        Rig rig;
        QSignalSpy radiator(&rig.temp, &Temp::updateRadiatorState);
        QSignalSpy hrv(&rig.temp, &Temp::updateHrvState);
        QSignalSpy zoneName(&rig.temp, &Temp::updateHeatZoneName);
        QSignalSpy record(&rig.temp, &Temp::harmonogramRecordAdded);
        rig.temp.updateTempInfo(module(QStringLiteral("<updateRadiatorState room_id=\"4\" r_id=\"9\" graphState=\"2\"/>")));
        rig.temp.updateTempInfo(
            module(QStringLiteral("<updateHrvState room_id=\"4\" hrv_id=\"3\" graphState=\"1\" valve=\"55\"/>")));
        rig.temp.updateTempInfo(module(QStringLiteral("<updateHeatZoneName hz_id=\"2\" name=\"Podłoga\"/>")));
        rig.temp.updateTempInfo(module(QStringLiteral("<addHarmonogramRecord sth_id=\"5\"/>")));
        QCOMPARE(radiator.at(0), (QList<QVariant>{4, 9, 2}));
        QCOMPARE(hrv.at(0), (QList<QVariant>{4, 3, 1, 55}));
        QCOMPARE(zoneName.at(0), (QList<QVariant>{2, QStringLiteral("Podłoga")}));
        // Here the whole element is passed on, so the receiver reads the attributes itself.
        QCOMPARE(record.at(0).at(0).value<QDomElement>().attribute(QStringLiteral("sth_id")), QStringLiteral("5"));
    }

    // The first three tags are known and have no result to check here. The last two must each
    // print their warning, and the announced text has to match it character for character.
    void silentAndUnknownCommands()
    {
        Rig rig;
        rig.temp.updateTempInfo(module(QStringLiteral("<setStoveOn/>")));
        rig.temp.updateTempInfo(module(QStringLiteral("<getTempChartData/>")));
        rig.temp.updateTempInfo(module(QStringLiteral("<setTempGraphColor/>")));
        QTest::ignoreMessage(QtWarningMsg, "Temp::newTempReq UNKNOWND DISCARDED tagName: \"nonsense\"");
        rig.temp.updateTempInfo(module(QStringLiteral("<nonsense/>")));
        QTest::ignoreMessage(QtWarningMsg, "Temp::newTempReq UNKNOWND DISCARDED tagName: \"\"");
        rig.temp.updateTempInfo(module(QString()));
    }

    // Setting the clock and shifting the day must reach both Temp and RoomMgr, and a day shift
    // must also restart the programs.
    void clockFanOut()
    {
        Rig rig;
        QSignalSpy set(&rig.temp, &Temp::dateTimeSet);
        QSignalSpy shifted(&rig.temp, &Temp::dayShifted);
        // 2024-05-15 is a Wednesday.
        rig.temp.setDateTime(QDateTime(QDate(2024, 5, 15), QTime(9, 0)));
        // Qt counts days from Monday as 1, so Wednesday is 3.
        QCOMPARE(rig.temp.getDayOfWeek(), 3);
        QCOMPARE(rig.rooms.getDayOfWeek(), 3);
        QCOMPARE(set.count(), 1);

        // Program 3 has no segment 0: it keeps its own until the controller moves it.
        rig.temp.dayShift(4);
        QCOMPARE(rig.temp.getDayOfWeek(), 4);
        QCOMPARE(rig.rooms.getDayOfWeek(), 4);
        QCOMPARE(rig.programs.getCurrSeqFromProg(2), 0);
        // Program 2 went back to segment 0, so its temperature drops from 210 to the 180 of that
        // segment.
        QCOMPARE(rig.programs.getAskedTempFromProg(2), 180);
        QCOMPARE(rig.programs.getCurrSeqFromProg(3), 1);
        QCOMPARE(rig.programs.getAskedTempFromProg(3), 150);
        // Looking for segment 0 must not create it, as the index operator of a QMap would.
        QCOMPARE(rig.programs.progMap.value(3).programData.keys(), (QList<int>{1}));
        QCOMPARE(shifted.at(0).at(0).toInt(), 4);
    }

    // A program number of 0 leads to the empty page, any other to loading. Program 5 is not in the
    // rig, so the request is passed on without a lookup.
    void programEditorNavigation()
    {
        Rig rig;
        QSignalSpy load(&rig.temp, &Temp::loadProgram);
        QSignalSpy empty(&rig.temp, &Temp::showEmptyProgram);
        rig.temp.showEditProgram(0, 1);
        rig.temp.showEditProgram(5, 0);
        QCOMPARE(empty.at(0).at(0).toInt(), 1);
        QCOMPARE(load.at(0), (QList<QVariant>{5, 0}));
    }
};

// The class is declared in a source file, so the moc output is included after it.
TARVO_TEST(TempTest)
#include "temp-test.moc"
