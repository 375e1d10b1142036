/*
 * Covers the radiator manager from first configuration to clear. One shared configuration text
 * fills the radiator map, keyed by r_id, and the icon map, keyed by icon_id; the tests then send a
 * second configuration, state updates and renames and compare both maps. Merging is by id, so a
 * later message changes the records it names and leaves the others in place.
 */
#include "common/test-registry.h"
#include "device-rig.h"
#include "heating/radiator-mgr.h"

#include <QSignalSpy>
#include <QTest>

namespace {

// The ids are out of order and differ from the icon ids on purpose of the checks below: 12 and 3
// share room 5, 7 is in room 6 and has no icon. The text is read with fromLatin1, so it must stay
// plain ASCII.
const char *config = "<radiatorsConfig><radiators>"
                     "<r r_id=\"12\" room_id=\"5\" name=\"Grzejnik salon\" graphState=\"1\"/>"
                     "<r r_id=\"3\" room_id=\"5\" name=\"Grzejnik okno\" graphState=\"0\"/>"
                     "<r r_id=\"7\" room_id=\"6\" name=\"Grzejnik kuchnia\" graphState=\"2\"/>"
                     "</radiators><icons>"
                     "<i r_id=\"12\" icon_id=\"40\" x=\"10\" y=\"20\" angle=\"90\" eid=\"1\" cd_id=\"3\" f_id=\"1\""
                     " scale_x=\"100\" scale_y=\"110\"/>"
                     "<i r_id=\"3\" icon_id=\"4\" f_id=\"2\"/>"
                     "</icons></radiatorsConfig>";

} // namespace

class RadiatorMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void readsRadiatorsAndIcons()
    {
        RadiatorMgr mgr(nullptr);
        mgr.settingsRadiatorsConfig(DeviceRig::element(QString::fromLatin1(config)));
        QCOMPARE(mgr.radiatorMap.keys(), (QList<int>{3, 7, 12}));
        const RadiatorRadStruct *r = mgr.getRadiatorStruct(12);
        // QVERIFY leaves the slot on failure, so the pointer is not followed when it is null.
        QVERIFY(r);
        QCOMPARE(r->room_id, 5);
        QCOMPARE(r->graphState, 1);
        QCOMPARE(r->name, QStringLiteral("Grzejnik salon"));
        QCOMPARE(mgr.radiatorIconMap.keys(), (QList<int>{4, 40}));
        const IconDataStruct icon = mgr.radiatorIconMap.value(40);
        // The owner is taken from the icon's r_id attribute, while icon_id 40 serves as the map
        // key.
        QCOMPARE(icon.owner_id, 12);
        QCOMPARE(icon.x, 10);
        QCOMPARE(icon.y, 20);
        QCOMPARE(icon.angle, 90);
        QCOMPARE(icon.eid, 1);
        QCOMPARE(icon.cd_id, 3);
        QCOMPARE(icon.f_id, 1);
        QCOMPARE(icon.scale_x, 100);
        QCOMPARE(icon.scale_y, 110);
        // Rooms' radiators come in id order.
        QCOMPARE(mgr.getRadiatorsForRoom(5), (QList<int>{3, 12}));
        QCOMPARE(mgr.getRadiatorsForRoom(9), QList<int>());
    }

    void laterConfigReplacesByIdAndKeepsTheRest()
    {
        RadiatorMgr mgr(nullptr);
        mgr.settingsRadiatorsConfig(DeviceRig::element(QString::fromLatin1(config)));
        // The spy is set up after the first configuration, so it counts signals of the second one
        // alone.
        QSignalSpy names(&mgr, &RadiatorMgr::radiatorNameUpdated);
        // Radiator 12 appears twice within one message; the last record wins, giving the name
        // "Ostatni" and room 6. Icon 40 passes from radiator 12 to 7.
        mgr.settingsRadiatorsConfig(DeviceRig::element(QStringLiteral(
            "<radiatorsConfig><radiators><r r_id=\"12\" room_id=\"6\" name=\"Nowy\" graphState=\"2\"/>"
            "<r r_id=\"12\" room_id=\"6\" name=\"Ostatni\" graphState=\"0\"/></radiators>"
            "<icons><i r_id=\"7\" icon_id=\"40\" f_id=\"2\"/></icons></radiatorsConfig>")));
        QCOMPARE(mgr.radiatorMap.size(), 3);
        QCOMPARE(mgr.getNameById(12), QStringLiteral("Ostatni"));
        QCOMPARE(mgr.getRoomId(12), 6);
        // Radiator 7 is not in the second message and keeps the state 2 it had.
        QCOMPARE(mgr.radiatorMap.value(7).graphState, 2);
        QCOMPARE(mgr.radiatorIconMap.value(40).owner_id, 7);
        // Icon 4 from the first message is still there beside the replaced 40.
        QCOMPARE(mgr.radiatorIconMap.size(), 2);
        // The name of radiator 12 did change, but a configuration sends no rename signal.
        QCOMPARE(names.count(), 0);
    }

    void malformedRecordsAreSkipped_data()
    {
        QTest::addColumn<QString>("xml");
        QTest::addColumn<int>("radiators");
        QTest::addColumn<int>("icons");
        // The two numbers are the expected sizes of the radiator map and the icon map. An id that
        // is absent, not a number or negative makes no entry, and the good records beside it are
        // still read.
        QTest::newRow("no id") << "<radiatorsConfig><radiators><r name=\"a\"/></radiators></radiatorsConfig>" << 0 << 0;
        QTest::newRow("text id") << "<radiatorsConfig><radiators><r r_id=\"x\"/><r r_id=\"2\"/></radiators></radiatorsConfig>"
                                 << 1 << 0;
        QTest::newRow("negative id") << "<radiatorsConfig><radiators><r r_id=\"-4\"/></radiators></radiatorsConfig>" << 0 << 0;
        // The icon with both ids is kept although no radiator 2 exists, so owners are not looked
        // up when icons are read.
        QTest::newRow("icon without icon_id")
            << "<radiatorsConfig><icons><i r_id=\"2\"/><i r_id=\"2\" icon_id=\"5\"/></icons></radiatorsConfig>" << 0 << 1;
        QTest::newRow("icon without owner")
            << "<radiatorsConfig><icons><i icon_id=\"5\"/></icons></radiatorsConfig>" << 0 << 0;
        QTest::newRow("no lists") << "<radiatorsConfig/>" << 0 << 0;
        // Loose text between or inside the lists is passed over and makes no record.
        QTest::newRow("text node") << "<radiatorsConfig>text<radiators>x</radiators></radiatorsConfig>" << 0 << 0;
    }

    void malformedRecordsAreSkipped()
    {
        QFETCH(QString, xml);
        QFETCH(int, radiators);
        QFETCH(int, icons);
        // A fresh manager for each row, as records would otherwise add up from row to row.
        RadiatorMgr mgr(nullptr);
        mgr.settingsRadiatorsConfig(DeviceRig::element(xml));
        QCOMPARE(mgr.radiatorMap.size(), radiators);
        QCOMPARE(mgr.radiatorIconMap.size(), icons);
    }

    void statesFromUpdates()
    {
        RadiatorMgr mgr(nullptr);
        mgr.settingsRadiatorsConfig(DeviceRig::element(QString::fromLatin1(config)));
        mgr.settingsRadiatorsUpdate(DeviceRig::element(
            QStringLiteral("<radiatorsUpdate><r r_id=\"99\" graphState=\"1\"/><r r_id=\"3\" graphState=\"2\"/></radiatorsUpdate>")));
        // Radiator 3 goes from 0 to 2 although the unknown 99 stands before it in the list.
        QCOMPARE(mgr.radiatorMap.value(3).graphState, 2);
        QCOMPARE(mgr.radiatorMap.size(), 3);
        // The room of the command is not compared.
        mgr.updateRadiatorState(99, 12, 2);
        QCOMPARE(mgr.radiatorMap.value(12).graphState, 2);
        QTest::ignoreMessage(QtWarningMsg, "RadiatorMgr::updateRadiatorState there is no r_id: 50");
        // The arguments are room, radiator, state. Room 5 exists but radiator 50 does not, so the
        // call warns and changes nothing.
        mgr.updateRadiatorState(5, 50, 1);
        QCOMPARE(mgr.radiatorMap.size(), 3);
    }

    void namesAndUnknownIds()
    {
        RadiatorMgr mgr(nullptr);
        mgr.settingsRadiatorsConfig(DeviceRig::element(QString::fromLatin1(config)));
        QSignalSpy names(&mgr, &RadiatorMgr::radiatorNameUpdated);
        mgr.updateRadiatorName(7, QStringLiteral("Łazienka"));
        QCOMPARE(names.count(), 1);
        // The signal carries the radiator id first and the new name second.
        QCOMPARE(names.at(0).at(0).toInt(), 7);
        QCOMPARE(names.at(0).at(1).toString(), QStringLiteral("Łazienka"));
        QTest::ignoreMessage(QtWarningMsg, "RadiatorMgr::updateRadiatorName there is no r_id: 8");
        mgr.updateRadiatorName(8, QStringLiteral("x"));
        QCOMPARE(names.count(), 1);
        QTest::ignoreMessage(QtWarningMsg, "RadiatorMgr::getNameById there is no r_id: 8");
        QCOMPARE(mgr.getNameById(8), QStringLiteral("Nieznany radiator"));
        QTest::ignoreMessage(QtWarningMsg, "RadiatorMgr::getRoomId there is no r_id: 8");
        // For an unknown id the name is a fixed Polish text, the room is 0 and the record is null;
        // none of these lookups adds an entry.
        QCOMPARE(mgr.getRoomId(8), 0);
        QTest::ignoreMessage(QtWarningMsg, "RadiatorMgr::getRadiatorStruct there is no r_id: 8");
        QVERIFY(!mgr.getRadiatorStruct(8));
        // One call empties both maps, radiators and icons.
        mgr.clear();
        QVERIFY(mgr.radiatorMap.isEmpty());
        QVERIFY(mgr.radiatorIconMap.isEmpty());
    }
};

TARVO_TEST(RadiatorMgrTest)
#include "radiator-mgr-test.moc"
