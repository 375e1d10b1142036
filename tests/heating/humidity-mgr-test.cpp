/*
 * Exercises the humidity manager: a configuration creates sensors and icons, then list updates and
 * single changes overwrite a sensor's value, and renames send a signal. Sensors are keyed by hs_id
 * and icons by icon_id. Messages about an unknown sensor warn and leave the map as it was.
 */
#include "common/test-registry.h"
#include "device-rig.h"
#include "heating/humidity-mgr.h"

#include <QSignalSpy>
#include <QTest>

class HumidityMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void readsSensorsAndValues()
    {
        HumidityMgr mgr(nullptr);
        // The sensor with id -3 is dropped, so a negative id is treated as no id.
        mgr.settingsHumidityConfig(DeviceRig::element(QStringLiteral(
            "<humidityConfig><sensors>"
            "<s hs_id=\"3\" icon_id=\"8\" humidity=\"455\" name=\"Wilgotność łazienka\"/>"
            "<s hs_id=\"-3\" humidity=\"1\"/>"
            "</sensors><icons><i hs_id=\"3\" icon_id=\"8\" f_id=\"1\" scale_x=\"100\"/></icons></humidityConfig>")));
        QCOMPARE(mgr.humidityMap.keys(), QList<int>{3});
        QCOMPARE(mgr.humidityMap.value(3).humidity, 455);
        QCOMPARE(mgr.humidityMap.value(3).icon_id, 8);
        QCOMPARE(mgr.humidityIconMap.value(8).scale_x, 100);

        // Here an unknown id inside a list does warn, and the warning must be announced before the
        // update is called.
        QTest::ignoreMessage(QtWarningMsg, "HumidityMgr::settingsHumidityUpdate there is no hs_id: 4");
        mgr.settingsHumidityUpdate(DeviceRig::element(
            QStringLiteral("<humidityUpdate><s hs_id=\"4\" humidity=\"1\"/><s hs_id=\"3\" humidity=\"-50\"/></humidityUpdate>")));
        // The value is stored as sent, with no lower limit at zero, and sensor 3 is reached
        // although the unknown 4 precedes it.
        QCOMPARE(mgr.humidityMap.value(3).humidity, -50);
        mgr.updateHumidityState(3, 600);
        QCOMPARE(mgr.humidityMap.value(3).humidity, 600);
        QTest::ignoreMessage(QtWarningMsg, "HumidityMgr::updateHumidityState there is no hs_id: 4");
        mgr.updateHumidityState(4, 600);
        // The refused update for sensor 4 added no entry.
        QCOMPARE(mgr.humidityMap.size(), 1);
    }

    void namesAndUnknownIds()
    {
        HumidityMgr mgr(nullptr);
        // A record with nothing but its id is enough to create a sensor that can be renamed.
        mgr.settingsHumidityConfig(
            DeviceRig::element(QStringLiteral("<humidityConfig><sensors><s hs_id=\"3\"/></sensors></humidityConfig>")));
        QSignalSpy names(&mgr, &HumidityMgr::humiditySensorNameUpdated);
        mgr.updateHumidityName(3, QStringLiteral("Piwnica"));
        QCOMPARE(names.count(), 1);
        QCOMPARE(mgr.getNameById(3), QStringLiteral("Piwnica"));
        QTest::ignoreMessage(QtWarningMsg, "HumidityMgr::updateHumidityName there is no hs_id: 4");
        mgr.updateHumidityName(4, QStringLiteral("x"));
        // The count stays at one because the rename of an unknown sensor sends no signal.
        QCOMPARE(names.count(), 1);
        QTest::ignoreMessage(QtWarningMsg, "HumidityMgr::getNameById there is no hs_id: 4");
        QCOMPARE(mgr.getNameById(4), QStringLiteral("Nieznany czujnik"));
        QTest::ignoreMessage(QtWarningMsg, "HumidityMgr::getHumidityStruct there is no hs_id: 4");
        // The record lookup gives null for an unknown id, while the name lookup gives a fixed
        // text.
        QVERIFY(!mgr.getHumidityStruct(4));
    }
};

TARVO_TEST(HumidityMgrTest)
#include "humidity-mgr-test.moc"
