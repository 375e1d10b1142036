/*
 * Checks the wind, rain, light and temperature sensors together with their floor-plan layers. XML
 * goes to a manager, which stores values and placements, and the view turns them into icons on the
 * floors of the rig's main view. Wind, rain and light share one manager and view interface, so the
 * same test bodies run for the three with different element and attribute names. Temperature has
 * its own classes, and its text must also fit a round plate. In these tests the views' slots for a
 * finished configuration or bulk update are called by hand after the manager has read its data.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "floorplan/state-icon-item.h"
#include "sensor-rig.h"
#include "sensors/light-sensor-mgr.h"
#include "sensors/light-sensor-view.h"
#include "sensors/rain-sensor-mgr.h"
#include "sensors/rain-sensor-view.h"
#include "sensors/status-sensor-mgr.h"
#include "sensors/status-sensor-view.h"
#include "sensors/temp-sensor-mgr.h"
#include "sensors/temp-sensor-view.h"
#include "sensors/wind-sensor-mgr.h"
#include "sensors/wind-sensor-view.h"

#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

#include <memory>

namespace {

// One configuration for the three families: %1 is the family in the element names and %2 the id
// attribute. Sensor 1 is listed twice with different states, and has icons on two floors. Icon 3
// names sensor 9, which does not exist.
QString statusConfig(const QString &family, const QString &idAttr)
{
    return QStringLiteral("<%1SensorConfig><sensors><s %2=\"1\" status=\"1\"/><s %2=\"1\" status=\"0\"/><s %2=\"2\" status=\"2\"/></sensors>"
                          "<icons><i %2=\"1\" icon_id=\"1\" x=\"5\" y=\"6\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                          "<i %2=\"1\" icon_id=\"2\" x=\"5\" y=\"6\" eid=\"1\" f_id=\"2\" scale_x=\"100\" scale_y=\"100\"/>"
                          "<i %2=\"9\" icon_id=\"3\" x=\"5\" y=\"6\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                          "</icons></%1SensorConfig>")
        .arg(family, idAttr);
}

// Expects the capitalised kind. Whatever is neither "Wind" nor "Rain" gives the light manager, so
// a misspelt kind would not fail here but test the wrong class.
std::unique_ptr<StatusSensorMgr> statusMgr(const QString &kind)
{
    if (kind == QLatin1String("Wind"))
        return std::make_unique<WindSensorMgr>(nullptr);
    if (kind == QLatin1String("Rain"))
        return std::make_unique<RainSensorMgr>(nullptr);
    return std::make_unique<LightSensorMgr>(nullptr);
}

} // namespace

class SensorLayersTest : public QObject
{
    Q_OBJECT

private slots:
    // The three status families: configuration, bulk and live updates, and
    // their layers' pictures.
    void statusFamilies_data()
    {
        // The live element is a column of its own because it follows no common pattern: light
        // reports a Level where the others report a Status.
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("idAttr");
        QTest::addColumn<QString>("live");
        QTest::newRow("wind") << "wind" << "ws_id" << "updateWindSensorStatus";
        QTest::newRow("rain") << "rain" << "rs_id" << "updateRainSensorStatus";
        QTest::newRow("light") << "light" << "ls_id" << "updateLightSensorLevel";
    }
    void statusFamilies()
    {
        QFETCH(QString, family);
        QFETCH(QString, idAttr);
        QFETCH(QString, live);
        // Locals are destroyed in reverse order, so the view goes before the manager and the main
        // view that it was given.
        SensorRig rig;
        std::unique_ptr<StatusSensorMgr> mgr;
        std::unique_ptr<StatusSensorView> view;
        if (family == QLatin1String("wind")) {
            mgr = std::make_unique<WindSensorMgr>(nullptr);
            view = std::make_unique<WindSensorView>(rig.mainView, mgr.get());
        } else if (family == QLatin1String("rain")) {
            mgr = std::make_unique<RainSensorMgr>(nullptr);
            view = std::make_unique<RainSensorView>(rig.mainView, mgr.get());
        } else {
            mgr = std::make_unique<LightSensorMgr>(nullptr);
            view = std::make_unique<LightSensorView>(rig.mainView, mgr.get());
        }
        mgr->settingsSensorConfig(SensorRig::element(statusConfig(family, idAttr)));
        // A sensor listed twice: the later one holds.
        QCOMPARE(mgr->getSensorStruct(1)->status, 0);
        // The manager stores the orphaned icon 3 as well. The view builds two, those whose sensor
        // is known.
        QCOMPARE(mgr->iconHash.size(), 3);
        view->settingsSensorReady();
        QCOMPARE(view->layer().iconCount(), 2);
        QCOMPARE(SensorRig::shown(view->layer().entry(1)->item->pixmap()), SensorRig::stateColour(0));

        QSignalSpy changed(mgr.get(), &StatusSensorMgr::sensorUpdated);
        // The status stands before the id here, so the reading must not depend on the order of
        // attributes.
        mgr->updateSensorInfo(SensorRig::element(
            QStringLiteral("<module><%1 status=\"1\" %2=\"1\"/></module>").arg(live, idAttr)));
        QCOMPARE(changed.count(), 1);
        // No view slot is called in between: a live change reaches both icons of the sensor
        // through the connection between manager and view.
        for (int icon_id : {1, 2})
            QCOMPARE(SensorRig::shown(view->layer().entry(icon_id)->item->pixmap()), SensorRig::stateColour(1));
        // Unknown ids and other elements change nothing.
        mgr->updateSensorInfo(SensorRig::element(
            QStringLiteral("<module><%1 status=\"0\" %2=\"8\"/></module>").arg(live, idAttr)));
        // The first child is not recognised, and the valid change after it is not applied either:
        // the signal count stays at 1.
        mgr->updateSensorInfo(SensorRig::element(
            QStringLiteral("<module><other/><%1 status=\"0\" %2=\"1\"/></module>").arg(live, idAttr)));
        QCOMPARE(changed.count(), 1);

        mgr->settingsSensorConfig(SensorRig::element(
            QStringLiteral("<%1SensorUpdate><s %2=\"1\" status=\"0\"/></%1SensorUpdate>").arg(family, idAttr)));
        // A bulk update changes the manager only. The icon keeps the old picture of state 1 until
        // settingsSensorUpdated redraws it with state 0.
        QCOMPARE(SensorRig::shown(view->layer().entry(1)->item->pixmap()), SensorRig::stateColour(1));
        view->settingsSensorUpdated();
        QCOMPARE(SensorRig::shown(view->layer().entry(1)->item->pixmap()), SensorRig::stateColour(0));

        // Building again must replace the icons, not add to them. Floor 2 would otherwise have two
        // children.
        view->settingsSensorReady();
        QCOMPARE(view->layer().iconCount(), 2);
        QCOMPARE(rig.mainView->getFloorItem(2)->childItems().size(), 1);
        // Two records for three listed entries, because the repeated sensor 1 counts once.
        QCOMPARE(mgr->actorRecords(mgr->family().actorType).size(), 2);
    }

    // Each family's warnings name its own slots; the wind model passes over
    // unknown ids silently.
    void statusFamilyWarnings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("idAttr");
        QTest::addColumn<QString>("live");
        QTest::addColumn<bool>("warnsUnknown");
        QTest::newRow("wind") << "Wind" << "ws_id" << "updateWindSensorStatus" << false;
        QTest::newRow("rain") << "Rain" << "rs_id" << "updateRainSensorStatus" << true;
        QTest::newRow("light") << "Light" << "ls_id" << "updateLightSensorLevel" << true;
    }
    void statusFamilyWarnings()
    {
        QFETCH(QString, kind);
        QFETCH(QString, idAttr);
        QFETCH(QString, live);
        QFETCH(bool, warnsUnknown);
        const std::unique_ptr<StatusSensorMgr> mgr = statusMgr(kind);
        const QString cls = kind + QStringLiteral("SensorMgr::");
        // The expected message is registered before the call that causes it. The text must match
        // exactly, and the test fails if the warning never comes, so this checks the class and
        // slot names in it.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(cls + QStringLiteral("settings%1SensorConfig unknown tagName: other").arg(kind)));
        mgr->settingsSensorConfig(SensorRig::element(QStringLiteral("<other/>")));
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(cls + QStringLiteral("update%1SensorInfo unknown node tag: other").arg(kind)));
        mgr->updateSensorInfo(SensorRig::element(QStringLiteral("<module><other/></module>")));
        if (warnsUnknown) {
            QTest::ignoreMessage(
                QtWarningMsg, qPrintable(cls + QStringLiteral("xml%1SensorUpdate there is no %2: 8").arg(kind, idAttr)));
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(cls + QStringLiteral("%1 there is no %2: 8").arg(live, idAttr)));
        }
        // Element names use the family in lower case while the messages use it capitalised, hence
        // toLower here.
        mgr->settingsSensorConfig(SensorRig::element(
            QStringLiteral("<%1SensorUpdate><s %2=\"8\" status=\"1\"/></%1SensorUpdate>").arg(kind.toLower(), idAttr)));
        mgr->updateSensorInfo(SensorRig::element(
            QStringLiteral("<module><%1 status=\"1\" %2=\"8\"/></module>").arg(live, idAttr)));
        // An update for an unknown id must not create the sensor, whether it came in bulk or live.
        QVERIFY(!mgr->getSensorStruct(8));
    }

    void temperatureSensors()
    {
        SensorRig rig;
        // The expected texts have a decimal comma, which comes from this locale. The singleton is
        // shared, so the setting outlasts this test.
        Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland);
        TempSensorMgr mgr(nullptr, nullptr);
        TempSensorView view(rig.mainView, &mgr);
        // Temperatures are whole tenths of a degree: 215 is shown as 21,5. Sensor 2 has no temp
        // attribute, and icon 3 names a sensor that is not listed.
        mgr.settingsTempSensorsConfig(SensorRig::element(QStringLiteral(
            "<tempSensorConfig><sensors><s sensor_id=\"1\" temp=\"215\" name=\"Zewnętrzny\" room_id=\"4\"/>"
            "<s sensor_id=\"2\" name=\"Strych\"/></sensors><icons>"
            "<i sensor_id=\"1\" icon_id=\"1\" x=\"5\" y=\"6\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i sensor_id=\"1\" icon_id=\"2\" x=\"5\" y=\"6\" angle=\"90\" eid=\"1\" f_id=\"2\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i sensor_id=\"3\" icon_id=\"3\" x=\"5\" y=\"6\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "</icons></tempSensorConfig>")));
        // A known sensor without a reading and an unknown sensor both give 0, so the value alone
        // does not tell them apart from a real zero.
        QCOMPARE(mgr.getTemp(2), 0);
        QCOMPARE(mgr.getTemp(9), 0);
        QCOMPARE(mgr.getNameById(9), QStringLiteral("Nieznany czujnik"));
        QCOMPARE(mgr.getRoomName(9), QStringLiteral("Nieznany czujnik"));
        // The sensor's only member is its room 4, filed under heating.
        QCOMPARE(mgr.actorMembers(ActorTempSensor, 1), (QMap<int, QList<int>>{{ActorHeating, {4}}}));
        view.settingsTempSensorsReady();
        QCOMPARE(view.iconCount(), 2);
        const TempSensorIconStruct *e = view.entry(1);
        QCOMPARE(e->textItem->toPlainText(), QStringLiteral("21,5"));
        // At most a third of the picture's height, and as wide as the plate allows.
        QVERIFY(e->font.pointSize() <= 40 / 3);
        QVERIFY(e->textItem->boundingRect().width() <= 40);
        QCOMPARE(view.entry(2)->pixmapItem->rotation(), 90.0);

        // A live value reaches both icons, centred again; a name change signals.
        mgr.updateTempSensorState(1, -15);
        // The manager and the view each get the new value by a call of their own in this test.
        view.updateTempSensorState(1, -15);
        for (int icon_id : {1, 2}) {
            const TempSensorIconStruct *i = view.entry(icon_id);
            QCOMPARE(i->textItem->toPlainText(), QStringLiteral("-1,5"));
            // Centred means that x is half the picture's width less half the text's width. It has
            // to be worked out again when the text changes, as "-1,5" and "21,5" differ in width.
            // Rounding lets fractions of a pixel pass.
            QCOMPARE(qRound(i->textItem->x()),
                     qRound(i->pixmapItem->boundingRect().width() / 2 - i->textItem->boundingRect().width() / 2));
        }
        QSignalSpy renamed(&mgr, &TempSensorMgr::tempSensorNameUpdated);
        mgr.updateTempSensorName(1, QStringLiteral("Ogród"));
        mgr.updateTempSensorName(9, QStringLiteral("x"));
        QCOMPARE(renamed.count(), 1);
        mgr.settingsTempSensorsUpdate(SensorRig::element(QStringLiteral("<tempSensorUpdate><s sensor_id=\"1\" temp=\"200\"/></tempSensorUpdate>")));
        // The bulk value appears only after this call. 200 tenths is shown as "20", without a
        // decimal.
        view.settingsTempSensorsUpdated();
        QCOMPARE(view.entry(1)->textItem->toPlainText(), QStringLiteral("20"));
        view.settingsTempSensorsReady();
        QCOMPARE(view.iconCount(), 2);
        QCOMPARE(rig.mainView->getFloorItem(2)->childItems().size(), 1);
    }

    void temperatureTextFitsItsPlate_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("temp");
        // Five sizes by five values give 25 rows. The values differ in length and sign, up to
        // texts such as "-28,8", since the widest text decides the font size.
        for (int side : {24, 40, 51, 64, 96}) {
            for (int temp : {0, 149, -125, 355, -288})
                QTest::addRow("%d px, %d", side, temp) << side << temp;
        }
    }

    // The plate is round and fills the picture: the value's line, centred,
    // must fit the plate's width at its upper and lower edge; a third of the
    // picture's height stays the upper bound of the size.
    void temperatureTextFitsItsPlate()
    {
        QFETCH(int, side);
        QFETCH(int, temp);
        SensorRig rig;
        Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland);
        // The picture has to be registered before the view is built, so that the icon gets a plate
        // of the tested size. The side used in the key is also the scale given in the
        // configuration below.
        rig.addPicture(Helper::iconKey(26, 2, 0, side, side), QSize(side, side), Qt::darkGray);
        TempSensorMgr mgr(nullptr, nullptr);
        TempSensorView view(rig.mainView, &mgr);
        mgr.settingsTempSensorsConfig(SensorRig::element(
            QStringLiteral("<tempSensorConfig><sensors><s sensor_id=\"1\" temp=\"%1\"/></sensors><icons>"
                           "<i sensor_id=\"1\" icon_id=\"1\" eid=\"2\" f_id=\"1\" scale_x=\"%2\" scale_y=\"%2\"/>"
                           "</icons></tempSensorConfig>")
                .arg(temp)
                .arg(side)));
        view.settingsTempSensorsReady();
        const TempSensorIconStruct *e = view.entry(1);
        // Leaves the test here if no icon was built, before the pointer is used.
        QVERIFY(e);
        const QFont font = e->textItem->font();
        QVERIFY(font.pointSize() >= 1);
        // Integer division: a side of 64 allows at most 21 points, and a side of 24 allows 8.
        QVERIFY(font.pointSize() <= side / 3);
        const QFontMetricsF metrics(font);
        const qreal radius = side / 2.0;
        const qreal halfLine = metrics.height() / 2;
        // Must be checked before the next line, where a half line taller than the radius would put
        // a negative number under the root.
        QVERIFY(halfLine < radius);
        QVERIFY(metrics.horizontalAdvance(e->textItem->toPlainText()) <= 2 * qSqrt(radius * radius - halfLine * halfLine));
    }
};

TARVO_TEST(SensorLayersTest)
#include "sensor-layers-test.moc"
