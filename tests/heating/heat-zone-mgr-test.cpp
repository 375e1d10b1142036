/*
 * Feeds heat zone messages to a manager and looks at its two maps, zones by hz_id and icons by
 * icon_id. A configuration comes first, then list updates, single state changes and renames act on
 * the zones it created. Records merge into what is already there, and an id with no zone leads to
 * a warning and a fallback value, not to a new entry.
 */
#include "common/test-registry.h"
#include "device-rig.h"
#include "heating/heat-zone-mgr.h"

#include <QSignalSpy>
#include <QTest>

class HeatZoneMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void readsZonesAndReplacesById()
    {
        HeatZoneMgr mgr(nullptr);
        // Zone 1 is listed twice and the later record wins; the zone with id 0 and the icon with
        // id -1 are left out.
        mgr.settingsHeatZonesConfig(DeviceRig::element(QStringLiteral(
            "<heatZonesConfig><zones>"
            "<z hz_id=\"4\" icon_id=\"9\" room_id=\"2\" graphState=\"3\" name=\"Podłogówka\"/>"
            "<z hz_id=\"1\" room_id=\"2\" graphState=\"0\" name=\"Strefa A\"/>"
            "<z hz_id=\"1\" room_id=\"3\" graphState=\"1\" name=\"Strefa B\"/>"
            "<z hz_id=\"0\" name=\"zero\"/>"
            "</zones><icons><i hz_id=\"4\" icon_id=\"9\" f_id=\"1\" x=\"5\"/><i hz_id=\"4\" icon_id=\"-1\"/></icons>"
            "</heatZonesConfig>")));
        QCOMPARE(mgr.heatZoneMap.keys(), (QList<int>{1, 4}));
        QCOMPARE(mgr.getNameById(1), QStringLiteral("Strefa B"));
        QCOMPARE(mgr.getRoomId(1), 3);
        QCOMPARE(mgr.heatZoneMap.value(4).icon_id, 9);
        QCOMPARE(mgr.heatZoneMap.value(4).graphState, 3);
        // The key is the icon's own id 9, not the id 4 of the zone it belongs to.
        QCOMPARE(mgr.heatZoneIconMap.keys(), QList<int>{9});
        QCOMPARE(mgr.heatZoneIconMap.value(9).x, 5);
        // Zone 1 was first put in room 2, but its second record moved it to room 3, so room 2 is
        // left with zone 4.
        QCOMPARE(mgr.getHeatZonesForRoom(2), QList<int>{4});
        QCOMPARE(mgr.getHeatZonesForRoom(7), QList<int>());

        // Without "zones" the icons are still read; a resent name sends no signal.
        QSignalSpy names(&mgr, &HeatZoneMgr::heatZoneNameUpdated);
        mgr.settingsHeatZonesConfig(DeviceRig::element(QStringLiteral(
            "<heatZonesConfig><icons><i hz_id=\"8\" icon_id=\"10\" f_id=\"2\"/></icons></heatZonesConfig>")));
        // Icons add up over configurations: 9 stays and 10 joins it, although its zone 8 is not in
        // the zone map.
        QCOMPARE(mgr.heatZoneIconMap.keys(), (QList<int>{9, 10}));
        QCOMPARE(mgr.heatZoneMap.size(), 2);
        QCOMPARE(names.count(), 0);
    }

    void updatesSkipUnknownZones()
    {
        HeatZoneMgr mgr(nullptr);
        mgr.settingsHeatZonesConfig(DeviceRig::element(QStringLiteral(
            "<heatZonesConfig><zones><z hz_id=\"1\"/><z hz_id=\"2\"/></zones></heatZonesConfig>")));
        // ignoreMessage has to come before the call that warns. It is also a check: the test fails
        // if the exact text never arrives.
        QTest::ignoreMessage(QtWarningMsg, "HeatZoneMgr::settingsHeatZonesUpdate there is no hz_id: 5");
        mgr.settingsHeatZonesUpdate(DeviceRig::element(QStringLiteral(
            "<heatZonesUpdate><z hz_id=\"5\" graphState=\"1\"/><z hz_id=\"2\" graphState=\"3\"/></heatZonesUpdate>")));
        // The unknown zone 5 stands first in the list, so this shows that the records after it are
        // still applied.
        QCOMPARE(mgr.heatZoneMap.value(2).graphState, 3);
        QCOMPARE(mgr.heatZoneMap.size(), 2);
        mgr.updateHeatZoneState(1, 2);
        QCOMPARE(mgr.heatZoneMap.value(1).graphState, 2);
        QTest::ignoreMessage(QtWarningMsg, "HeatZoneMgr::updateHeatZoneState there is no hz_id: 6");
        mgr.updateHeatZoneState(6, 2);

        QSignalSpy names(&mgr, &HeatZoneMgr::heatZoneNameUpdated);
        mgr.updateHeatZoneName(2, QStringLiteral("Sypialnia"));
        mgr.updateHeatZoneName(2, QStringLiteral("Sypialnia"));
        // Two signals for the same name sent twice: a rename is announced without a comparison
        // with the old name.
        QCOMPARE(names.count(), 2);
        QTest::ignoreMessage(QtWarningMsg, "HeatZoneMgr::updateHeatZoneName there is no hz_id: 6");
        mgr.updateHeatZoneName(6, QStringLiteral("x"));
        QCOMPARE(names.count(), 2);
    }

    void unknownIdsOnEmptyModel()
    {
        HeatZoneMgr mgr(nullptr);
        QTest::ignoreMessage(QtWarningMsg, "HeatZoneMgr::getNameById there is no hz_id: 0");
        // Lookups of an unknown id return a usable fallback: a fixed Polish text for the name, 0
        // for the room and null for the record, so callers of the last must test the pointer.
        QCOMPARE(mgr.getNameById(0), QStringLiteral("Nieznana strefa"));
        QTest::ignoreMessage(QtWarningMsg, "HeatZoneMgr::getRoomId there is no hz_id: 0");
        QCOMPARE(mgr.getRoomId(0), 0);
        QTest::ignoreMessage(QtWarningMsg, "HeatZoneMgr::getHeatZoneStruct there is no hz_id: 3");
        QVERIFY(!mgr.getHeatZoneStruct(3));
    }
};

TARVO_TEST(HeatZoneMgrTest)
#include "heat-zone-mgr-test.moc"
