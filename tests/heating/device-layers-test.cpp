/*
 * Each test feeds a manager an XML configuration, builds the matching view over the rig's floors
 * and then reads the icons back by icon_id. Manager and view are updated by separate calls, the
 * manager first, because the refresh calls of the views take no values and so have to find them in
 * the manager. Warnings expected from a build are announced just before it. The humidity tests
 * also depend on a shared locale and on the size of the icon's picture, which bounds the size of
 * the text.
 */
#include "common/test-registry.h"
#include "device-rig.h"
#include "floorplan/heat-zone-item.h"
#include "floorplan/hrv-item.h"
#include "floorplan/radiator-item.h"
#include "heating/heat-zone-mgr.h"
#include "heating/heat-zone-view.h"
#include "heating/hrv-mgr.h"
#include "heating/hrv-view.h"
#include "heating/humidity-mgr.h"
#include "heating/humidity-view.h"
#include "heating/radiator-mgr.h"
#include "heating/radiator-view.h"

#include <QFontMetricsF>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QTest>
#include <QtMath>

// The floor-plan layers of radiators, heat zones, HRV valves and humidity
// sensors: icons from the models, placements of unknown devices skipped in
// id order, and updates reaching every icon of a device.
class DeviceLayersTest : public QObject
{
    Q_OBJECT

private slots:
    // Walks one radiator through build, single update, refresh, second build and clear. The same
    // view is used throughout, so each step starts from what the previous one left behind.
    void radiatorIconsFollowStates()
    {
        DeviceRig rig;
        RadiatorMgr mgr(nullptr);
        // Four placements, two of them usable: icon 1 names radiator 99, which is not in the list,
        // and icon 4 names floor 8, which the rig does not have. Icons 2 and 3 show the same
        // radiator on different floors.
        mgr.settingsRadiatorsConfig(DeviceRig::element(QStringLiteral(
            "<radiatorsConfig><radiators><r r_id=\"12\" room_id=\"5\" graphState=\"1\"/></radiators><icons>"
            "<i r_id=\"99\" icon_id=\"1\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i r_id=\"12\" icon_id=\"2\" f_id=\"1\" x=\"300\" y=\"200\" angle=\"90\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i r_id=\"12\" icon_id=\"3\" f_id=\"2\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i r_id=\"12\" icon_id=\"4\" f_id=\"8\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "</icons></radiatorsConfig>")));
        // The view is given pointers to the rig's objects and to the manager, so it is declared
        // last and destroyed first.
        RadiatorView view(rig.mainView, &rig.rooms, &mgr);
        // An announced warning has to be registered before the call that logs it, and QTest fails
        // the test if it never arrives. These lines therefore check that both bad placements are
        // reported, besides keeping the log quiet.
        QTest::ignoreMessage(QtWarningMsg, "RadiatorMgr::getRadiatorStruct there is no r_id: 99");
        QTest::ignoreMessage(QtWarningMsg, "RadiatorView::settingsRadiatorsReady no floor picture f_id: 8  icon_id: 4");
        view.settingsRadiatorsReady();
        // The icon of the unknown radiator comes first and is skipped; the walk goes on.
        QCOMPARE(view.iconCount(), 2);
        // Icons are looked up by icon_id, not by radiator: 2 and 3 both belong to radiator 12.
        RadiatorItem *item = view.iconItem(2);
        QVERIFY(item);
        QCOMPARE(item->parentItem(), rig.floors.getMainViewFloorItem(1));
        QCOMPARE(view.iconItem(3)->parentItem(), rig.floors.getMainViewFloorItem(2));
        QCOMPARE(item->pos(), QPointF(300, 200));
        QCOMPARE(item->rotation(), 90.0);
        QCOMPARE(item->zValue(), 1.6);
        QCOMPARE(item->getStatus(), 1);
        // The status is only a number kept by the item; comparing the colour of the pixmap shows
        // that the picture on the plan has changed with it.
        QCOMPARE(DeviceRig::shown(item->pixmap()), DeviceRig::stateColour(1));

        // Every icon of the radiator follows, whatever room the command names.
        mgr.updateRadiatorState(5, 12, 2);
        view.updateRadiatorState(5, 12, 2);
        QCOMPARE(DeviceRig::shown(view.iconItem(2)->pixmap()), DeviceRig::stateColour(2));
        QCOMPARE(DeviceRig::shown(view.iconItem(3)->pixmap()), DeviceRig::stateColour(2));

        // A refresh re-applies the model's states.
        mgr.settingsRadiatorsUpdate(DeviceRig::element(QStringLiteral("<u><r r_id=\"12\" graphState=\"0\"/></u>")));
        view.settingsRadiatorsUpdated();
        QCOMPARE(view.iconItem(3)->getStatus(), 0);

        // A second build leaves one icon per placement.
        QTest::ignoreMessage(QtWarningMsg, "RadiatorMgr::getRadiatorStruct there is no r_id: 99");
        QTest::ignoreMessage(QtWarningMsg, "RadiatorView::settingsRadiatorsReady no floor picture f_id: 8  icon_id: 4");
        view.settingsRadiatorsReady();
        // Floor 1 holds icon 2 alone. If the first build's item stayed behind, there would be two
        // children here, even with a correct count in the view.
        QCOMPARE(rig.floors.getMainViewFloorItem(1)->childItems().size(), 1);
        view.clear();
        QCOMPARE(view.iconCount(), 0);
        // An empty index is not enough: the items must also have left the floor that was their
        // parent.
        QVERIFY(rig.floors.getMainViewFloorItem(1)->childItems().isEmpty());
    }

    // QTest pairs this with the test of the same name and runs that test once for each row, here
    // states 0 to 3.
    void heatZoneIconsShowFourStates_data()
    {
        QTest::addColumn<int>("state");
        for (int state = 0; state < 4; ++state)
            QTest::addRow("state %d", state) << state;
    }

    // Builds a fresh rig, manager and view for every row, so no state carries over. The zone
    // starts at 0, which makes rows 1 to 3 real changes of picture.
    void heatZoneIconsShowFourStates()
    {
        QFETCH(int, state);
        DeviceRig rig;
        HeatZoneMgr mgr(nullptr);
        mgr.settingsHeatZonesConfig(DeviceRig::element(QStringLiteral(
            "<heatZonesConfig><zones><z hz_id=\"4\" room_id=\"2\" graphState=\"0\"/></zones><icons>"
            "<i hz_id=\"3\" icon_id=\"1\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i hz_id=\"4\" icon_id=\"2\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i hz_id=\"4\" icon_id=\"5\" f_id=\"2\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "</icons></heatZonesConfig>")));
        HeatZoneView view(rig.mainView, &rig.rooms, &mgr);
        QTest::ignoreMessage(QtWarningMsg, "HeatZoneMgr::getHeatZoneStruct there is no hz_id: 3");
        view.settingsHeatZonesReady();
        QCOMPARE(view.iconCount(), 2);
        QCOMPARE(view.iconItem(2)->stateCount(), 4);
        QCOMPARE(view.iconItem(2)->zValue(), 1.6);
        mgr.updateHeatZoneState(4, state);
        view.updateHeatZoneState(4, state);
        // Icons 2 and 5 lie on floors 1 and 2, so one update has to reach items with different
        // parents.
        for (int icon_id : {2, 5})
            QCOMPARE(DeviceRig::shown(view.iconItem(icon_id)->pixmap()), DeviceRig::stateColour(state));
    }

    // Follows a valve whose icon shows two things at once, a state picture and the opening as
    // text, and checks that they change together.
    void hrvIconsShowStateAndOpening()
    {
        DeviceRig rig;
        HrvMgr mgr(nullptr);
        mgr.settingsHrvsConfig(DeviceRig::element(QStringLiteral(
            "<hrvsConfig><hrvs><h hrv_id=\"2\" room_id=\"4\" graphState=\"1\" valve=\"35\"/></hrvs><icons>"
            "<i hrv_id=\"1\" icon_id=\"1\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i hrv_id=\"2\" icon_id=\"6\" f_id=\"1\" x=\"40\" y=\"50\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i hrv_id=\"2\" icon_id=\"7\" f_id=\"2\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "</icons></hrvsConfig>")));
        HrvView view(rig.mainView, &rig.rooms, &mgr);
        QTest::ignoreMessage(QtWarningMsg, "HrvMgr::getHrvStruct there is no hrv_id: 1");
        view.settingsHrvsReady();
        QCOMPARE(view.iconCount(), 2);
        HrvItem *item = view.iconItem(6);
        QCOMPARE(item->valveText(), QStringLiteral("35 %"));
        QCOMPARE(item->getStatus(), 1);
        QCOMPARE(item->pos(), QPointF(40, 50));
        QCOMPARE(item->zValue(), 1.6);

        // Another room in the command still reaches both icons.
        mgr.updateHrvState(9, 2, 2, 0);
        view.updateHrvState(9, 2, 2, 0);
        for (int icon_id : {6, 7}) {
            QCOMPARE(view.iconItem(icon_id)->valveText(), QStringLiteral("0 %"));
            QCOMPARE(DeviceRig::shown(view.iconItem(icon_id)->pixmap()), DeviceRig::stateColour(2));
        }
        // Moves both values to another end, state 0 and opening 100, and checks them on icon 7,
        // the one on the second floor.
        mgr.settingsHrvsUpdate(DeviceRig::element(QStringLiteral("<u><h hrv_id=\"2\" graphState=\"0\" valve=\"100\"/></u>")));
        view.settingsHrvsUpdated();
        QCOMPARE(view.iconItem(7)->valveText(), QStringLiteral("100 %"));
        QCOMPARE(view.iconItem(7)->getStatus(), 0);
    }

    // Humidity is an integer in tenths: 455 is 45.5. A zero tenth is dropped, so 450 gives "45",
    // and the language decides between comma and point.
    void humidityValueText_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("humidity");
        QTest::addColumn<QString>("text");
        QTest::newRow("pl 455") << "pl" << 455 << "45,5";
        QTest::newRow("pl 450") << "pl" << 450 << "45";
        QTest::newRow("pl 1000") << "pl" << 1000 << "100";
        QTest::newRow("pl 0") << "pl" << 0 << "0";
        QTest::newRow("pl -50") << "pl" << -50 << "-5";
        QTest::newRow("en 455") << "en" << 455 << "45.5";
    }

    void humidityValueText()
    {
        QFETCH(QString, language);
        QFETCH(int, humidity);
        QFETCH(QString, text);
        // The separator comes from the shared locale, so it is set before the text is made. The
        // other tests that read Polish texts set it themselves too, and so do not depend on the
        // order of the tests.
        Singleton::getInstance()->locale = QLocale(language);
        QCOMPARE(HumidityView::valueText(humidity), text);
    }

    void humidityTextFitsItsPlate_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<int>("humidity");
        // Gives 25 rows. The texts run from "0" to four characters such as "99,9", and the sides
        // include 51, which makes the radius a half, 25.5.
        for (int side : {24, 40, 51, 64, 96}) {
            for (int humidity : {0, 455, 585, 999, 1000})
                QTest::addRow("%d px, %d", side, humidity) << side << humidity;
        }
    }

    // The plate is round and fills the picture: the value's line, centred,
    // must fit the plate's width at its upper and lower edge; a third of the
    // picture's height stays the upper bound of the size.
    void humidityTextFitsItsPlate()
    {
        QFETCH(int, side);
        QFETCH(int, humidity);
        DeviceRig rig;
        Singleton::getInstance()->locale = QLocale(QStringLiteral("pl"));
        // The key must agree with the placement below: eid 2, state 0 and the same side twice.
        // Otherwise the view would not find this picture and the text would be sized without it.
        rig.addPicture(Helper::iconKey(25, 2, 0, side, side), QSize(side, side), Qt::blue);
        HumidityMgr mgr(nullptr);
        // The first arg fills %1 with the humidity, and the second fills both %2 markers, which
        // keeps the picture square.
        mgr.settingsHumidityConfig(DeviceRig::element(
            QStringLiteral("<humidityConfig><sensors><s hs_id=\"3\" humidity=\"%1\"/></sensors><icons>"
                           "<i hs_id=\"3\" icon_id=\"2\" f_id=\"1\" eid=\"2\" scale_x=\"%2\" scale_y=\"%2\"/>"
                           "</icons></humidityConfig>")
                .arg(humidity)
                .arg(side)));
        HumidityView view(rig.mainView, &mgr);
        view.settingsHumidityReady();
        const HumidityViewStruct *e = view.entry(2);
        QVERIFY(e);
        const QFont font = e->textItem->font();
        QVERIFY(font.pointSize() >= 1);
        // Integer division rounds the bound down: a side of 40 allows at most 13 points.
        QVERIFY(font.pointSize() <= side / 3);
        const QFontMetricsF metrics(font);
        const qreal radius = side / 2.0;
        const qreal halfLine = metrics.height() / 2;
        // Keeps the value under the root below positive; a line taller than the plate would make
        // it negative.
        QVERIFY(halfLine < radius);
        // The width of the circle at the line's edge is 2 * sqrt(r² - h²). With a side of 40 and a
        // line height of 16, that is 2 * sqrt(400 - 64), about 36.7, so the text must be narrower
        // than the full 40.
        QVERIFY(metrics.horizontalAdvance(e->textItem->toPlainText()) <= 2 * qSqrt(radius * radius - halfLine * halfLine));
    }

    void humidityTextsFollowValues()
    {
        DeviceRig rig;
        Singleton::getInstance()->locale = QLocale(QStringLiteral("pl"));
        HumidityMgr mgr(nullptr);
        // Icon 1 names an unknown sensor, icons 2 and 4 are ordinary, and icon 5 asks for eid 7,
        // for which there is no picture.
        mgr.settingsHumidityConfig(DeviceRig::element(QStringLiteral(
            "<humidityConfig><sensors><s hs_id=\"3\" humidity=\"95\"/></sensors><icons>"
            "<i hs_id=\"1\" icon_id=\"1\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i hs_id=\"3\" icon_id=\"2\" f_id=\"1\" x=\"500\" y=\"300\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i hs_id=\"3\" icon_id=\"4\" f_id=\"2\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i hs_id=\"3\" icon_id=\"5\" f_id=\"2\" eid=\"7\" scale_x=\"100\" scale_y=\"100\"/>"
            "</icons></humidityConfig>")));
        HumidityView view(rig.mainView, &mgr);
        QTest::ignoreMessage(QtWarningMsg, "HumidityMgr::getHumidityStruct there is no hs_id: 1");
        // A regular expression needs to match only part of the message, so the rest of its wording
        // is left open.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("there is no key: \"25-7-0_100_100\"")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unable to load pixmap")));
        view.settingsHumidityReady();
        // A missing picture does not drop a placement as an unknown sensor does: icon 5 is kept
        // and counted with 2 and 4.
        QCOMPARE(view.iconCount(), 3);
        const HumidityViewStruct *e = view.entry(2);
        QVERIFY(e);
        QCOMPARE(e->pixmapItem->parentItem(), rig.floors.getMainViewFloorItem(1));
        QCOMPARE(e->pixmapItem->pos(), QPointF(500, 300));
        QCOMPARE(e->pixmapItem->zValue(), 1.6);
        QCOMPARE(e->textItem->toPlainText(), QStringLiteral("9,5"));
        QCOMPARE(e->textItem->defaultTextColor(), QColor(Qt::white));
        // A 60-unit picture gives a 20-point text.
        QCOMPARE(e->textItem->font().pointSize(), 20);
        QCOMPARE(e->textItem->font().family(), QStringLiteral("Helvetica"));
        // Kept for the check after the update, where the text may move sideways but not up or
        // down.
        const qreal y = e->textItem->y();

        // Both placements change; the wider text is centred again on the same line.
        mgr.updateHumidityState(3, 105);
        view.updateHumidityState(3, 105);
        for (int icon_id : {2, 4}) {
            const HumidityViewStruct *entry = view.entry(icon_id);
            QCOMPARE(entry->textItem->toPlainText(), QStringLiteral("10,5"));
            // The left edge is derived from the new width so that the middle stays at 45: a text
            // 40 wide starts at 25.
            QCOMPARE(entry->textItem->x(), 45 - entry->textItem->boundingRect().width() / 2);
        }
        QCOMPARE(view.entry(2)->textItem->y(), y);

        // Without its picture the icon keeps a usable font size.
        QVERIFY(view.entry(5)->textItem->font().pointSize() > 0);

        mgr.settingsHumidityUpdate(DeviceRig::element(QStringLiteral("<u><s hs_id=\"3\" humidity=\"455\"/></u>")));
        view.settingsHumidityUpdated();
        QCOMPARE(view.entry(4)->textItem->toPlainText(), QStringLiteral("45,5"));

        QTest::ignoreMessage(QtWarningMsg, "HumidityMgr::getHumidityStruct there is no hs_id: 1");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("there is no key: \"25-7-0_100_100\"")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unable to load pixmap")));
        view.settingsHumidityReady();
        // Floor 2 holds icons 4 and 5. Two children mean that the rebuild left no old items and
        // that the texts are not direct children of the floor.
        QCOMPARE(rig.floors.getMainViewFloorItem(2)->childItems().size(), 2);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so its moc output has to be included here, after
// the declaration.
TARVO_TEST(DeviceLayersTest)
#include "device-layers-test.moc"
