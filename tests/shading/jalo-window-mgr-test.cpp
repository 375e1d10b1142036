/*
 * Feeds XML documents to the blind and window managers and checks the records, signals and lookups
 * that come out. Each manager has one entry for settings, where the root tag tells configuration,
 * groups and bulk updates apart, and another for live updates wrapped in a module element. Live
 * changes are announced one by one, bulk updates at most once for the document. No view is
 * involved, so the order in which documents are given is the only sequence that matters.
 */
#include "common/test-registry.h"
#include "shading/jalo-mgr.h"
#include "shading/window-mgr.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QtTest>

namespace {
// The documents are kept for the whole run, so an element handed out stays usable after its local
// document is gone. The copy in the list shares the tree and does not duplicate it.
QDomElement element(const QString &xml)
{
    static QList<QDomDocument> keep;
    QDomDocument doc;
    doc.setContent(xml);
    keep.append(doc);
    return doc.documentElement();
}
} // namespace

// The blind and window models: documents in, records, signals and the
// answers the shared pages get.
class JaloWindowMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void blindConfigurationReplacesByIdAndSkipsBadIds()
    {
        JaloMgr mgr(nullptr);
        QSignalSpy ready(&mgr, &JaloMgr::settingsJaloReady);
        // Blind 1 comes twice and the later record must win. Icon 0 and blind -4 have ids that are
        // not positive and must be dropped, while blind 2 has nothing but its id.
        mgr.settingsJaloConfig(element(QStringLiteral(
            "<jaloConfig><icons><i icon_id=\"3\" j_id=\"1\" x=\"10\" y=\"20\" angle=\"90\" f_id=\"2\" eid=\"1\""
            " scale_x=\"100\" scale_y=\"80\"/><i icon_id=\"0\" j_id=\"1\"/></icons>"
            "<jalos><j j_id=\"1\" status=\"2\" work=\"1\" name=\"Salon\" open_percent=\"40\"/>"
            "<j j_id=\"1\" status=\"1\" work=\"0\" name=\"Salon bis\" open_percent=\"0\"/>"
            "<j j_id=\"-4\" name=\"Zły\"/><j j_id=\"2\"/></jalos></jaloConfig>")));
        // Icons and blinds arrive in one document, which is announced once.
        QCOMPARE(ready.count(), 1);
        QCOMPARE(mgr.jaloMap.keys(), (QList<int>{1, 2}));
        QCOMPARE(mgr.jaloMap.value(1).name, QStringLiteral("Salon bis"));
        // Missing attributes are read as zero and as an empty text. Blind 2 is known and merely
        // nameless, so it does not get the text for unknown blinds.
        QCOMPARE(mgr.getJaloPercent(2), 0);
        QCOMPARE(mgr.getNameById(2), QString());
        QCOMPARE(mgr.iconMap.keys(), QList<int>{3});
        const IconDataStruct icon = mgr.iconMap.value(3);
        // The icon's j_id is stored in the general owner_id field of the shared icon record.
        QCOMPARE(icon.owner_id, 1);
        QCOMPARE(icon.f_id, 2);
        QCOMPARE(icon.angle, 90);
        QCOMPARE(icon.scale_y, 80);
        // Unknown ids fall back.
        QCOMPARE(mgr.getNameById(9), QStringLiteral("Nieznana roleta"));
        // An unknown group gives an empty name, unlike an unknown blind.
        QCOMPARE(mgr.getGNameById(9), QString());
        QVERIFY(!mgr.getJaloDataStruct(9));
    }

    void blindUpdatesAndGroups()
    {
        JaloMgr mgr(nullptr);
        mgr.settingsJaloConfig(element(QStringLiteral(
            "<jaloConfig><jalos><j j_id=\"1\" name=\"A\"/><j j_id=\"2\" name=\"B\"/></jalos></jaloConfig>")));
        // Groups come through the same call as the blinds, and loading them must leave the blinds
        // in place.
        mgr.settingsJaloConfig(element(QStringLiteral(
            "<jaloGroupConfig><g jg_id=\"5\" name=\"Parter\"><members><m j_id=\"2\"/><m j_id=\"1\"/></members></g>"
            "</jaloGroupConfig>")));
        QCOMPARE(mgr.getGNameById(5), QStringLiteral("Parter"));
        // Members keep the order of the document, 2 before 1, and are not sorted.
        QCOMPARE(mgr.actorMembers(ActorJaloGroup, 5).value(ActorJalo), (QList<int>{2, 1}));
        QCOMPARE(mgr.actorText(ActorJaloGroup, ActorSource::Text::Name, 5), std::optional<QString>(QStringLiteral("Parter")));
        QVERIFY(!mgr.actorText(ActorJalo, ActorSource::Text::Name, 7));

        QSignalSpy updated(&mgr, &JaloMgr::jaloUpdated);
        QSignalSpy renamed(&mgr, &JaloMgr::jaloNameUpdated);
        QSignalSpy batch(&mgr, &JaloMgr::settingsJaloUpdated);
        // Only the first command of an update counts.
        mgr.updateJaloInfo(element(QStringLiteral(
            "<module name=\"jalo\"><updateJaloStatus j_id=\"2\" status=\"1\" work=\"2\" open_percent=\"30\"/>"
            "<updateJaloName j_id=\"2\" name=\"X\"/></module>")));
        QCOMPARE(updated.count(), 1);
        // The arguments are the id, the status and the work state. The open percentage is not
        // among them, so a receiver has to read it from the manager, which already holds the new
        // value.
        QCOMPARE(updated.at(0), (QList<QVariant>{2, 1, 2}));
        QCOMPARE(mgr.getJaloPercent(2), 30);
        QCOMPARE(renamed.count(), 0);
        // Updates for an unknown blind send no signal, whether they carry a state or a name.
        mgr.updateJaloInfo(element(QStringLiteral("<module><updateJaloStatus j_id=\"9\" status=\"1\"/></module>")));
        mgr.updateJaloInfo(element(QStringLiteral("<module><updateJaloName j_id=\"9\" name=\"Y\"/></module>")));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(renamed.count(), 0);
        mgr.updateJaloInfo(element(QStringLiteral("<module><updateJaloName j_id=\"1\" name=\"Nowa\"/></module>")));
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(mgr.getNameById(1), QStringLiteral("Nowa"));
        mgr.settingsJaloConfig(element(QStringLiteral(
            "<jaloUpdate><j j_id=\"1\" status=\"2\" work=\"1\" open_percent=\"55\"/><j j_id=\"8\" status=\"1\"/></jaloUpdate>")));
        QCOMPARE(batch.count(), 1);
        // The bulk update changed blind 1 without the signal for single blinds; a receiver that
        // listens only to that one would miss it.
        QCOMPARE(updated.count(), 1);
        QCOMPARE(mgr.jaloMap.value(1).work, 1);
        QCOMPARE(mgr.getJaloPercent(1), 55);
    }

    void windowConfigurationAndLinks()
    {
        WindowMgr mgr(nullptr);
        // Windows 1 and 3 share motor 4, and windows 1 and 2 share sensor 8, so the lookups back
        // from a motor or a sensor have to choose. An id of 0 in a link means that nothing is
        // linked.
        mgr.settingsWindowConfig(element(QStringLiteral(
            "<windowConfig><windows>"
            "<w w_id=\"1\" wm_id=\"4\" j_id=\"0\" status=\"1\" name=\"Północ\" open_percent=\"20\">"
            "<sensorList><s sensor_id=\"7\"/><s sensor_id=\"8\"/></sensorList></w>"
            "<w w_id=\"2\" wm_id=\"0\" j_id=\"6\" name=\"Świetlik\"><sensorList><s sensor_id=\"8\"/></sensorList></w>"
            "<w w_id=\"3\" wm_id=\"4\" name=\"Drugie\"/>"
            "</windows><icons><i icon_id=\"11\" w_id=\"2\" f_id=\"1\"/></icons></windowConfig>")));
        mgr.settingsWindowConfig(element(QStringLiteral(
            "<windowGroupConfig><g wg_id=\"1\" jg_id=\"0\" wmg_id=\"3\" name=\"Strych\"/></windowGroupConfig>")));
        mgr.settingsWindowConfig(element(QStringLiteral(
            "<windowMotorConfig><m wm_id=\"4\" name=\"Siłownik\"/></windowMotorConfig>")));
        mgr.settingsWindowConfig(element(QStringLiteral(
            "<windowMotorGroupConfig><g wmg_id=\"3\" name=\"Siłowniki\"><members><m wm_id=\"4\"/></members></g>"
            "</windowMotorGroupConfig>")));
        mgr.settingsWindowConfig(element(QStringLiteral(
            "<windowSensorConfig><s ws_id=\"7\" name=\"Kontaktron\" status=\"0\"/></windowSensorConfig>")));

        QCOMPARE(mgr.getWindowIdBySensorId(8), 1); // the lower w_id holds the sensor
        // A sensor that no window holds gives 0, which is not a valid window id.
        QCOMPARE(mgr.getWindowIdBySensorId(9), 0);
        // Motor 4 drives windows 1 and 3; the name given is that of window 1.
        QCOMPARE(mgr.getWindowNameByMotorId(4), QStringLiteral("Północ"));
        QCOMPARE(mgr.getWindowNameByMotorId(5), QStringLiteral("Nieznane okno"));
        QCOMPARE(mgr.getWIdByIconId(11), 2);
        // The start value of -1 makes it visible whether a call wrote to id.
        int id = -1;
        // This succeeds because window 1 exists, even though its blind id is 0: the result tells
        // whether the window is known, not whether it has a blind.
        QVERIFY(mgr.getJaloId(1, &id));
        QCOMPARE(id, 0);
        QVERIFY(!mgr.getJaloId(9, &id));
        QCOMPARE(id, 0);
        id = -1;
        // The group lookup behaves differently: for a blind group of 0 it reports failure and
        // leaves id untouched, at -1.
        QVERIFY(!mgr.getJaloGId(1, &id)); // the group has no blind group
        QCOMPARE(id, -1);
        QVERIFY(mgr.getWindowMotorGId(1, &id));
        QCOMPARE(id, 3);
        // An unknown motor group has an empty name, where unknown motors and window groups have a
        // text to show.
        QCOMPARE(mgr.getGMotorNameById(8), QString());
        QCOMPARE(mgr.getMotorNameById(8), QStringLiteral("Nieznany silnik"));
        QCOMPARE(mgr.getGWindowNameById(8), QStringLiteral("Nieznana grupa okien"));

        // What the configuration plan marks for a window, a group and a sensor.
        QCOMPARE(mgr.actorMembers(ActorWindow, 2), (QMap<int, QList<int>>{{ActorJalo, {6}}}));
        QCOMPARE(mgr.actorMembers(ActorWindow, 1), (QMap<int, QList<int>>{{ActorWindowMotor, {4}}}));
        QCOMPARE(mgr.actorMembers(ActorWindowGroup, 1), (QMap<int, QList<int>>{{ActorWindowMotorGroup, {3}}}));
        QCOMPARE(mgr.actorMembers(ActorWindowMotorGroup, 3), (QMap<int, QList<int>>{{ActorWindowMotor, {4}}}));
        // Here the link is followed backwards, from the sensor to the window that lists it.
        QCOMPARE(mgr.actorMembers(ActorWindowSensor, 7), (QMap<int, QList<int>>{{ActorWindow, {1}}}));
        // A motor's owner is the window it drives, found as in getWindowNameByMotorId.
        QCOMPARE(mgr.actorText(ActorWindowMotor, ActorSource::Text::OwnerName, 4),
                 std::optional<QString>(QStringLiteral("Północ")));
        QCOMPARE(mgr.actorRecords(ActorLogicWindow).size(), 3);
        QCOMPARE(mgr.actorIcons(ActorWindow).size(), 1);
    }

    void windowUpdates()
    {
        WindowMgr mgr(nullptr);
        mgr.settingsWindowConfig(element(QStringLiteral(
            "<windowConfig><windows><w w_id=\"1\" wm_id=\"1\" name=\"A\"/></windows></windowConfig>")));
        mgr.settingsWindowConfig(element(QStringLiteral(
            "<windowSensorConfig><s ws_id=\"7\" name=\"K\"/></windowSensorConfig>")));
        QSignalSpy updated(&mgr, &WindowMgr::windowUpdated);
        // One element updates two records, the window's state and percentage and, through ws_id
        // and sensor_status, the sensor's. The signal tells only of the window: its id, status and
        // work state.
        mgr.updateWindowInfo(element(QStringLiteral(
            "<module><updateWindowStatus w_id=\"1\" ws_id=\"7\" status=\"2\" work=\"1\" open_percent=\"45\""
            " sensor_status=\"1\"/></module>")));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.at(0), (QList<QVariant>{1, 2, 1}));
        QCOMPARE(mgr.getWindowOpenPercent(1), 45);
        QCOMPARE(mgr.sensorMap.value(7).status, 1);
        // An unknown window changes neither the window nor the sensor.
        mgr.updateWindowInfo(element(QStringLiteral(
            "<module><updateWindowStatus w_id=\"5\" ws_id=\"7\" status=\"0\" sensor_status=\"0\"/></module>")));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(mgr.sensorMap.value(7).status, 1);
        QSignalSpy motor(&mgr, &WindowMgr::windowMotorNameUpdated);
        QSignalSpy sensor(&mgr, &WindowMgr::windowSensorNameUpdated);
        // No motor has been configured here, so motor 3 is unknown and its rename is not
        // announced. Sensor 7 is known, and its new name is stored as well as announced.
        mgr.updateWindowInfo(element(QStringLiteral("<module><updateWindowMotorName wm_id=\"3\" name=\"X\"/></module>")));
        mgr.updateWindowInfo(element(QStringLiteral("<module><updateWindowSensorName ws_id=\"7\" name=\"Y\"/></module>")));
        QCOMPARE(motor.count(), 0);
        QCOMPARE(sensor.count(), 1);
        QCOMPARE(mgr.getSensorNameById(7), QStringLiteral("Y"));
        mgr.settingsWindowConfig(element(QStringLiteral(
            "<windowUpdate><w w_id=\"1\" status=\"1\" work=\"0\" open_percent=\"100\"/><w w_id=\"9\"/></windowUpdate>")));
        QCOMPARE(mgr.getWindowOpenPercent(1), 100);
        // As with the blinds, the bulk update changes the record without the signal for single
        // windows, so the count stays at 1.
        QCOMPARE(updated.count(), 1);
    }
};

TARVO_TEST(JaloWindowMgrTest)
#include "jalo-window-mgr-test.moc"
