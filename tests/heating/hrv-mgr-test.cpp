/*
 * Drives the valve manager with configuration, state and name messages and reads back its maps,
 * valves by hrv_id and icons by icon_id. A valve carries a graph state and a separate valve value,
 * and both change together in an update. Unknown ids never create a valve; lookups answer them
 * with fallbacks.
 */
#include "common/test-registry.h"
#include "device-rig.h"
#include "heating/hrv-mgr.h"

#include <QSignalSpy>
#include <QTest>

class HrvMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void readsValvesAndReplacesById()
    {
        HrvMgr mgr(nullptr);
        // The id "zz" is not a number, so that record is dropped. Icon 3 comes twice and the later
        // floor, 2, replaces the first.
        mgr.settingsHrvsConfig(DeviceRig::element(QStringLiteral(
            "<hrvsConfig><hrvs>"
            "<h hrv_id=\"2\" room_id=\"4\" name=\"Zawór salon\" graphState=\"1\" valve=\"35\"/>"
            "<h hrv_id=\"1\" room_id=\"4\" name=\"Zawór okno\" graphState=\"0\" valve=\"0\"/>"
            "<h hrv_id=\"zz\" room_id=\"4\"/>"
            "</hrvs><icons><i hrv_id=\"2\" icon_id=\"3\" f_id=\"1\"/><i hrv_id=\"2\" icon_id=\"3\" f_id=\"2\"/></icons>"
            "</hrvsConfig>")));
        // Sent as 2, 1 but kept in id order, which also orders the list for a room.
        QCOMPARE(mgr.hrvMap.keys(), (QList<int>{1, 2}));
        QCOMPARE(mgr.hrvMap.value(2).valve, 35);
        QCOMPARE(mgr.hrvMap.value(2).graphState, 1);
        QCOMPARE(mgr.getNameById(2), QStringLiteral("Zawór salon"));
        QCOMPARE(mgr.getHrvsForRoom(4), (QList<int>{1, 2}));
        QCOMPARE(mgr.hrvIconMap.size(), 1);
        QCOMPARE(mgr.hrvIconMap.value(3).f_id, 2);
    }

    void statesNamesAndUnknownIds()
    {
        HrvMgr mgr(nullptr);
        mgr.settingsHrvsConfig(DeviceRig::element(
            QStringLiteral("<hrvsConfig><hrvs><h hrv_id=\"2\" room_id=\"4\"/></hrvs></hrvsConfig>")));
        // An unknown valve in a state list is silent.
        mgr.settingsHrvsUpdate(DeviceRig::element(QStringLiteral(
            "<hrvsUpdate><h hrv_id=\"9\" graphState=\"1\" valve=\"5\"/><h hrv_id=\"2\" graphState=\"2\" valve=\"100\"/></hrvsUpdate>")));
        // Valve 9 came first in the list and was passed over without ending the update.
        QCOMPARE(mgr.hrvMap.value(2).graphState, 2);
        QCOMPARE(mgr.hrvMap.value(2).valve, 100);
        // The first argument is a room, and 77 is not this valve's. The state is applied all the
        // same and the stored room stays 4.
        mgr.updateHrvState(77, 2, 1, 40);
        QCOMPARE(mgr.hrvMap.value(2).graphState, 1);
        QCOMPARE(mgr.hrvMap.value(2).valve, 40);
        QCOMPARE(mgr.hrvMap.value(2).room_id, 4);
        // Unlike the list update, a single change for an unknown valve does warn.
        QTest::ignoreMessage(QtWarningMsg, "HrvMgr::updateHrvState there is no hrv_id: 9");
        mgr.updateHrvState(4, 9, 1, 40);

        QSignalSpy names(&mgr, &HrvMgr::hrvNameUpdated);
        mgr.updateHrvName(2, QStringLiteral("Zawór kuchnia"));
        QCOMPARE(names.count(), 1);
        QCOMPARE(mgr.getNameById(2), QStringLiteral("Zawór kuchnia"));
        QTest::ignoreMessage(QtWarningMsg, "HrvMgr::updateHrvName there is no hrv_id: 9");
        mgr.updateHrvName(9, QStringLiteral("x"));
        // Still one: the failed rename sent no signal.
        QCOMPARE(names.count(), 1);
        QTest::ignoreMessage(QtWarningMsg, "HrvMgr::getNameById there is no hrv_id: 9");
        QCOMPARE(mgr.getNameById(9), QStringLiteral("Nieznany hrv"));
        QTest::ignoreMessage(QtWarningMsg, "HrvMgr::getRoomId there is no hrv_id: 9");
        // 0 stands for no room here.
        QCOMPARE(mgr.getRoomId(9), 0);
    }
};

TARVO_TEST(HrvMgrTest)
#include "hrv-mgr-test.moc"
