/*
 * Four managers are filled from XML and registered in an actor directory, each under its own actor
 * type. The configuration plan and the catalogue receive only the directory, so whatever they show
 * about a device has to come through it. Managers are declared before the directory and the
 * directory before its user, so that the objects pointed to are destroyed last.
 */
#include "catalogue/actor-mgr.h"
#include "common/test-registry.h"
#include "core/actor-directory.h"
#include "device-rig.h"
#include "floorplan/config-item-view.h"
#include "floorplan/heat-zone-item.h"
#include "floorplan/hrv-item.h"
#include "floorplan/radiator-item.h"
#include "heating/heat-zone-mgr.h"
#include "heating/hrv-mgr.h"
#include "heating/humidity-mgr.h"
#include "heating/radiator-mgr.h"

#include <QTest>

// The configuration plan and the catalogue see the heating devices through
// the actor directory: icons of kinds 152, 154, 155 and 158, names and rooms.
class DevicePlanTest : public QObject
{
    Q_OBJECT

private slots:
    // Builds one plan with all four kinds of device, then checks the class, order and floor of the
    // icons, and finally what marking a device does.
    void planShowsDeviceIcons()
    {
        DeviceRig rig;
        RadiatorMgr radiators(nullptr);
        HeatZoneMgr zones(nullptr);
        HrvMgr hrvs(nullptr);
        HumidityMgr humidity(nullptr);
        // Icon 9 is listed before icon 3 and lies on the other floor. This makes the later checks
        // on order and on the marked floor depend on icon_id, not on the order in the XML.
        radiators.settingsRadiatorsConfig(DeviceRig::element(QStringLiteral(
            "<c><radiators><r r_id=\"12\" room_id=\"5\" name=\"Grzejnik salon\"/></radiators><icons>"
            "<i r_id=\"12\" icon_id=\"9\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i r_id=\"12\" icon_id=\"3\" f_id=\"2\" x=\"70\" y=\"80\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "</icons></c>")));
        zones.settingsHeatZonesConfig(DeviceRig::element(QStringLiteral(
            "<c><zones><z hz_id=\"2\" room_id=\"6\" name=\"Podłogówka\"/></zones><icons>"
            "<i hz_id=\"2\" icon_id=\"4\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/></icons></c>")));
        hrvs.settingsHrvsConfig(DeviceRig::element(QStringLiteral(
            "<c><hrvs><h hrv_id=\"8\" room_id=\"7\" name=\"Zawór\" valve=\"20\"/></hrvs><icons>"
            "<i hrv_id=\"8\" icon_id=\"5\" f_id=\"2\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/></icons></c>")));
        humidity.settingsHumidityConfig(DeviceRig::element(QStringLiteral(
            "<c><sensors><s hs_id=\"3\" name=\"Wilgotność\"/></sensors><icons>"
            "<i hs_id=\"3\" icon_id=\"6\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/></icons></c>")));
        // Pictures are registered before the plan builds its icons, under keys with the eid 1 and
        // the 100 by 100 scale used in the configurations. Type 24 gets states 0 to 3, the others
        // 0 to 2.
        for (int type : {4, 24, 31}) {
            for (int state = 0; state < (type == 24 ? 4 : 3); ++state) {
                const QString key = Helper::iconKey(type, 1, state, 100, 100);
                Helper::pixToDict(key + QStringLiteral(".png"), key);
            }
        }
        // Type 25 needs a single picture, as its value is shown as text and not as a state.
        const QString humidityKey = Helper::iconKey(25, 1, 0, 100, 100);
        Helper::pixToDict(humidityKey + QStringLiteral(".png"), humidityKey);

        ActorDirectory actors;
        actors.addSource(&radiators, {ActorRadiator});
        actors.addSource(&zones, {ActorHeatZone});
        actors.addSource(&hrvs, {ActorHrv});
        actors.addSource(&humidity, {ActorHumiditySensor});

        ConfigItemView plan(nullptr, &rig.floors, &actors);
        // The floors are announced before the devices, whose icons refer to them by f_id.
        plan.settingsFloorsReady();
        plan.settingsRadiatorsReady();
        plan.settingsHeatZoneReady();
        plan.settingsHrvReady();
        plan.settingsHumidityReady();

        // Icons come in icon_id order.
        QCOMPARE(plan.icons(ConfigItemView::Radiators).keys(), (QList<int>{3, 9}));
        // The entry is a copy, but its item pointer leads to the plan's own icon, so the status
        // read after marking is the current one.
        const ConfigItemView::IconEntry radiator = plan.icons(ConfigItemView::Radiators).value(3);
        // Entries of every kind are read through the same struct, so the cast checks which class
        // was really created.
        QVERIFY(dynamic_cast<RadiatorItem *>(radiator.item));
        QCOMPARE(radiator.id, 12);
        QCOMPARE(radiator.f_id, 2);
        QCOMPARE(radiator.item->pos(), QPointF(70, 80));
        QVERIFY(dynamic_cast<HeatZoneItem *>(plan.icons(ConfigItemView::HeatZones).value(4).item));
        QVERIFY(dynamic_cast<HrvItem *>(plan.icons(ConfigItemView::Hrvs).value(5).item));
        QCOMPARE(plan.icons(ConfigItemView::Humidity).keys(), QList<int>{6});
        // Marking answers the floor of the device's first icon.
        QCOMPARE(plan.markRadiatorItems(12), 2);
        QCOMPARE(plan.markHeatZoneItems(2), 1);
        QCOMPARE(plan.markHrvItems(8), 2);
        QCOMPARE(plan.markHumidityItems(3), 1);
        // A marked radiator shows its state picture 2.
        QCOMPARE(static_cast<RadiatorItem *>(radiator.item)->getStatus(), 2);
    }

    // Uses configurations without icons: names and rooms have to be available even for a device
    // that is not placed on a floor.
    void catalogueNamesDevices()
    {
        RadiatorMgr radiators(nullptr);
        HeatZoneMgr zones(nullptr);
        HrvMgr hrvs(nullptr);
        HumidityMgr humidity(nullptr);
        radiators.settingsRadiatorsConfig(
            DeviceRig::element(QStringLiteral("<c><radiators><r r_id=\"12\" room_id=\"5\" name=\"Grzejnik\"/></radiators></c>")));
        zones.settingsHeatZonesConfig(
            DeviceRig::element(QStringLiteral("<c><zones><z hz_id=\"2\" room_id=\"6\" name=\"Strefa\"/></zones></c>")));
        hrvs.settingsHrvsConfig(DeviceRig::element(QStringLiteral("<c><hrvs><h hrv_id=\"8\" room_id=\"7\" name=\"Zawór\"/></hrvs></c>")));
        humidity.settingsHumidityConfig(
            DeviceRig::element(QStringLiteral("<c><sensors><s hs_id=\"3\" name=\"Wilgotność\"/></sensors></c>")));
        ActorDirectory actors;
        actors.addSource(&radiators, {ActorRadiator});
        actors.addSource(&zones, {ActorHeatZone});
        actors.addSource(&hrvs, {ActorHrv});
        actors.addSource(&humidity, {ActorHumiditySensor});
        ActorMgr catalogue(nullptr, &actors);
        QCOMPARE(catalogue.getActorName(ActorRadiator, 12), QStringLiteral("Grzejnik"));
        // An unknown id gets a fallback name that depends on the actor type, not an empty text;
        // compare valve 9 below.
        QCOMPARE(catalogue.getActorName(ActorRadiator, 13), QStringLiteral("Nieznany radiator"));
        QCOMPARE(catalogue.getActorName(ActorHeatZone, 2), QStringLiteral("Strefa"));
        QCOMPARE(catalogue.getActorName(ActorHrv, 8), QStringLiteral("Zawór"));
        QCOMPARE(catalogue.getActorName(ActorHrv, 9), QStringLiteral("Nieznany hrv"));
        QCOMPARE(catalogue.getActorName(ActorHumiditySensor, 3), QStringLiteral("Wilgotność"));
        // Rooms are asked of the directory itself, not of the catalogue. The humidity sensor has
        // no room_id in its configuration and is left out here.
        QCOMPARE(actors.roomId(ActorRadiator, 12), 5);
        QCOMPARE(actors.roomId(ActorHeatZone, 2), 6);
        QCOMPARE(actors.roomId(ActorHrv, 8), 7);
        // One valve was configured, so one record is expected, and the lookup of the unknown valve
        // 9 must not have added another.
        QCOMPARE(actors.records(ActorHrv).size(), 1);
        QCOMPARE(actors.records(ActorHrv).first().room_id, 7);
    }
};

TARVO_TEST(DevicePlanTest)
#include "device-plan-test.moc"
