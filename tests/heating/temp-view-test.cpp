/*
 * Tests the heating icons on the floor plan and the room popup they open, on a layer built from
 * the same models and dispatcher the application uses. RoomLayerRig loads the models through Temp,
 * sets the clock and then lets TempView build its icons. The tests change a model, tell the view
 * about it and tap an icon, in that order, because the view reads the model when it is notified or
 * opened. Much of the checking concerns the popup's lifetime: it is absent until the first
 * successful tap, and the same object is used afterwards.
 */
#include "common/plan-rig.h"
#include "common/test-registry.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/scene-touch.h"
#include "heating/draw-program.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp-room-info.h"
#include "heating/temp-view-elements.h"
#include "heating/temp-view.h"
#include "heating/temp.h"
#include "tests/heating/heating-fixture.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using HeatingFixture::programXml;

namespace {

// Formats tenths of a degree with the shared locale, so expected texts follow its decimal sign.
// The g format drops trailing zeros: 205 becomes 20.5 and 210 becomes 21, with the separator of
// the locale.
QString degrees(int temp)
{
    return Singleton::getInstance()->locale.toString(temp / 10.0, 'g', 6);
}

// Room 4 (program "Dzień", two icons on floor 1 and one on floor 2) and
// room 5 (control off, one icon on floor 1) on the plan rig's floors, the
// layer built from them as a first transfer builds it.
struct RoomLayerRig : PlanRig
{
    // The order of the members follows their pointers: each one uses objects declared above it or
    // owned by the PlanRig base, which is built first. The view comes last and is destroyed first.
    TempProgMgr programs;
    RoomMgr rooms{nullptr, &floors, &programs};
    Temp temp{nullptr, nullptr, &rooms, &programs};
    SegmentAskedTemp askedTemp{&rooms};
    TempView view{nullptr, mainView, &rooms, &programs, &askedTemp};
    QDateTime clock = QDateTime(QDate(2024, 3, 5), QTime(18, 0));
    // 18,0 until eight, then 21,0: the second segment runs at the rig's clock.
    static constexpr const char *daySegments = "0/00:00:00/08:00:00/180;1/08:00:00/23:59:59/210";

    // The wrapper is static so that tests can build further transfers without going through a rig
    // object.
    static QDomElement module(const QString &body)
    {
        return element(QStringLiteral("<module name=\"temp\">%1</module>").arg(body));
    }

    // The models are complete and the clock is set before settingsRoomsReady builds the layer from
    // them.
    RoomLayerRig()
    {
        // One picture per heating mode, each in a colour of its own, so a test can tell the mode
        // from the pixmap on the icon. The scale of 100 by 100 matches the icons below.
        for (int mode = 0; mode < 5; ++mode)
            addPicture(Helper::iconKey(5, 1, mode, 100, 100), QSize(60, 40), stateColour(mode));
        rooms.createRoomsMap(element(QStringLiteral(
            "<roomsConfig><room room_id=\"4\" name=\"Salon\" f_id=\"1\"/><room room_id=\"5\" name=\"Strych\" "
            "f_id=\"1\"/></roomsConfig>")));
        temp.settingsTempConfig(module(QStringLiteral("<tempConfig><r room_id=\"4\" heatcfg=\"1\" temp=\"205\"/>"
                                                      "<r room_id=\"5\" heatcfg=\"1\" temp=\"150\"/>"
                                                      "</tempConfig>")));
        // Room 5 has program 0 and mode 0, which is the case of a room with its control off.
        temp.settingsTempConfig(module(QStringLiteral("<roomsHeatConfig><r room_id=\"4\" program=\"2\" mode=\"2\"/>"
                                                      "<r room_id=\"5\" program=\"0\" mode=\"0\"/></roomsHeatConfig>")));
        temp.settingsTempConfig(module(QStringLiteral("<programsTempConfig>%1</programsTempConfig>")
                                           .arg(programXml(2, 0, "Dzień", 1, 210, daySegments))));
        // Icons 1 and 3 both belong to room 4, on different floors, so a test can open the same
        // room from either one.
        temp.settingsTempConfig(module(QStringLiteral(
            "<tempIconsConfig>"
            "<i room_id=\"4\" icon_id=\"1\" f_id=\"1\" x=\"100\" y=\"100\" eid=\"1\" scale_x=\"100\" scale_y=\"100\" "
            "other=\"0x0x0x0\" other_orig=\"0x0x0x0\"/>"
            "<i room_id=\"5\" icon_id=\"2\" f_id=\"1\" x=\"500\" y=\"300\" eid=\"1\" scale_x=\"100\" scale_y=\"100\" "
            "other=\"0x0x0x0\" other_orig=\"0x0x0x0\"/>"
            "<i room_id=\"4\" icon_id=\"3\" f_id=\"2\" x=\"100\" y=\"100\" eid=\"1\" scale_x=\"100\" scale_y=\"100\" "
            "other=\"0x0x0x0\" other_orig=\"0x0x0x0\"/>"
            "</tempIconsConfig>")));
        // The function reads the member at each call, so the rooms follow a later change of clock.
        // It captures this, so the rig must stay where it was built.
        rooms.setClock([this] { return clock; });
        view.setDateTime(clock);
        view.settingsRoomsReady();
    }

    // Searches the view's children at any depth. A second popup would be counted even if
    // roomInfo() did not return it.
    int popups() const { return view.findChildren<TempRoomInfo *>().size(); }

    // Presses and releases at the centre of the icon's picture. The icon must exist, since the
    // result of iconItem is used without a check.
    void tap(int icon_id)
    {
        QGraphicsItem *picture = view.iconItem(icon_id)->picture();
        const QPoint at = picture->sceneBoundingRect().center().toPoint();
        SceneTouch::pressItem(picture, at);
        SceneTouch::releaseItem(picture, at);
    }

    // Closing may need the event loop to finish, so this waits until no icon is current any more.
    // Without the wait a following tap could meet a popup that is still closing.
    void closePopup()
    {
        view.closeAllViews();
        QTRY_COMPARE(view.getCurrIconId(), 0);
    }
};

} // namespace

// The room layer's popup is made on the first tap that opens it, once per
// run, at the size the view had when the layer was first built.
class TempViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Follows the popup from absent, through the first opening, to its reuse for another room.
    void firstTapBuildsThePopup()
    {
        RoomLayerRig rig;
        QCOMPARE(rig.view.iconCount(), 3);
        QVERIFY(!rig.view.roomInfo());
        QCOMPARE(rig.popups(), 0);

        QSignalSpy enabled(&rig.view, &TempView::setControlEnabledSig);
        rig.tap(1);
        TempRoomInfo *popup = rig.view.roomInfo();
        QVERIFY(popup);
        QVERIFY(popup->isShown());
        // The size is four fifths of the view's width and half its height: 1024 by 400 for a view
        // of 1280 by 800.
        QCOMPARE(popup->size(), QSize(4 * 1280 / 5, 800 / 2));
        QCOMPARE(popup->getRoomId(), 4);
        QCOMPARE(popup->getSpId(), 2);
        QCOMPARE(popup->titleText(), QStringLiteral("Dzień"));
        QCOMPARE(popup->tempText(), QStringLiteral("Aktualna temperatura: %1%2").arg(degrees(205)).arg(QChar(0x00B0)));
        QVERIFY(!popup->programGraph()->segments().isEmpty());
        QVERIFY(popup->upButton()->isEnabled());
        QCOMPARE(enabled.count(), 1);
        // Opening reports false, which asks for the controls to be disabled while the popup is up.
        // Closing sends the second signal counted below.
        QCOMPARE(enabled.at(0).at(0).toBool(), false);
        QCOMPARE(rig.view.getCurrIconId(), 1);

        // The one popup serves every later opening, of any room.
        rig.closePopup();
        QCOMPARE(enabled.count(), 2);
        rig.tap(2);
        QCOMPARE(rig.view.roomInfo(), popup);
        QCOMPARE(rig.popups(), 1);
        // Room 5 has its control off, so the popup shows a notice and does not let the temperature
        // be raised.
        QCOMPARE(popup->noticeText(), QStringLiteral("Kontrola wyłączona"));
        QVERIFY(!popup->upButton()->isEnabled());
    }

    // The popup built on the first tap relays its requests; its asked
    // temperature goes through the state it shares with the heating page.
    void popupRequestsAreRelayed()
    {
        RoomLayerRig rig;
        // The spy is on the shared SegmentAskedTemp and not on the view, because that is where the
        // request has to come out.
        QSignalSpy asked(&rig.askedTemp, &SegmentAskedTemp::setAskedTemp);
        QSignalSpy config(&rig.view, &TempView::tempConfigForRoom);
        QSignalSpy edit(&rig.view, &TempView::editProgram);
        rig.tap(3);
        rig.view.roomInfo()->upButton()->click();
        rig.view.roomInfo()->configButton()->click();
        rig.view.roomInfo()->editButton()->click();
        QCOMPARE(asked.count(), 1);
        // One click raises the asked temperature by a tenth of a degree, from 210 to 211. Program
        // 2 and segment 1 come along because the rig's clock of 18:00 lies in the second segment.
        QCOMPARE(asked.at(0), (QVariantList{4, 211, 2, 1}));
        QCOMPARE(config.count(), 1);
        QCOMPARE(config.at(0).at(0).toInt(), 4);
        QCOMPARE(edit.count(), 1);
        QCOMPARE(edit.at(0), (QVariantList{2, 0}));
    }

    // A row names one change and what the popup must then show. The number selects the branch of
    // the switch in the test.
    void updatesBeforeTheFirstOpening_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("shownTemp");
        QTest::addColumn<QString>("notice");
        QTest::newRow("measured temperature") << 0 << QStringLiteral("Dzień") << 231 << QString();
        // The offset of 15 is appended to the program's name as degrees, while the measured
        // temperature remains 205.
        QTest::newRow("offset") << 1 << QStringLiteral("Dzień + %1").arg(degrees(15)) << 205 << QString();
        // With the windows open the title is empty and the notice takes its place.
        QTest::newRow("windows open") << 2 << QString() << 205 << QStringLiteral("Otwarte okna");
        QTest::newRow("program renamed") << 3 << QStringLiteral("Noc") << 205 << QString();
        QTest::newRow("refreshing transfer") << 4 << QStringLiteral("Dzień") << 222 << QString();
    }

    // What changed while no popup existed is what the first opening shows.
    void updatesBeforeTheFirstOpening()
    {
        QFETCH(int, change);
        QFETCH(QString, title);
        QFETCH(int, shownTemp);
        QFETCH(QString, notice);
        RoomLayerRig rig;
        // Each branch changes the model first and notifies the view second. The notification finds
        // no popup to refresh, so the change has to be picked up on opening.
        switch (change) {
        case 0:
            rig.rooms.updateTemp(4, 231, 0);
            rig.view.updateTemp(4);
            break;
        case 1:
            rig.rooms.updateTemp(4, 205, 15);
            rig.view.updateTemp(4);
            break;
        case 2:
            rig.rooms.updateRoomMode(4, 4);
            rig.view.updateTempMode(4);
            break;
        case 3:
            rig.programs.programChanged(RoomLayerRig::element(
                QStringLiteral("<updateProgram>%1</updateProgram>")
                    .arg(programXml(2, 0, "Noc", 1, 210, RoomLayerRig::daySegments))));
            rig.view.updateProgram(2);
            break;
        default:
            // This branch goes through Temp as a real transfer does, and ends with
            // settingsRoomsUpdated instead of a notice for a single room.
            rig.temp.settingsTempConfig(RoomLayerRig::module(
                QStringLiteral("<tempUpdate><r room_id=\"4\" heatcfg=\"1\" temp=\"222\"/></tempUpdate>")));
            rig.temp.settingsTempConfig(RoomLayerRig::module(
                QStringLiteral("<roomsHeatUpdate><r room_id=\"4\" program=\"2\" mode=\"2\"/></roomsHeatUpdate>")));
            rig.view.settingsRoomsUpdated();
        }
        // The remaining notifications are sent as well, to show that they neither need a popup nor
        // create one.
        rig.view.updateTimeTick(rig.clock.addSecs(60));
        rig.view.tempHistoryUpdated(4);
        rig.view.dayShift(3);
        rig.view.updateAskedTemp(4, 2);
        QVERIFY(!rig.view.roomInfo());

        rig.tap(1);
        TempRoomInfo *popup = rig.view.roomInfo();
        QVERIFY(popup && popup->isShown());
        QCOMPARE(popup->titleText(), title);
        // Only the number is looked for, as the full wording is checked in firstTapBuildsThePopup.
        // On failure the actual text is printed.
        QVERIFY2(popup->tempText().contains(degrees(shownTemp)), qPrintable(popup->tempText()));
        QCOMPARE(popup->noticeText(), notice);
    }

    void closingBeforeTheFirstOpening_data()
    {
        QTest::addColumn<int>("path");
        QTest::newRow("floor switch") << 0;
        QTest::newRow("back chain") << 1;
        QTest::newRow("controls off and on") << 2;
        QTest::newRow("another layer's popup") << 3;
        QTest::newRow("installation reset") << 4;
        QTest::newRow("second transfer") << 5;
    }

    // Every path that closes or touches the popup is harmless while none
    // exists, and the next tap still opens the one popup.
    void closingBeforeTheFirstOpening()
    {
        // The spy is set up after the rig and before the chosen path, so it counts signals from
        // that path and the final tap alone.
        QFETCH(int, path);
        RoomLayerRig rig;
        QSignalSpy enabled(&rig.view, &TempView::setControlEnabledSig);
        switch (path) {
        case 0:
            rig.view.floorClicked();
            break;
        case 1:
            rig.view.closeAllViews();
            break;
        case 2:
            rig.view.setControlEnabled(false);
            rig.view.setControlEnabled(true);
            break;
        // With the controls disabled a tap must be ignored, so it neither opens nor builds the
        // popup. They are enabled again for the final tap.
        case 3:
            rig.view.setControlEnabled(false);
            rig.tap(1);
            QVERIFY(!rig.view.roomInfo());
            rig.view.setControlEnabled(true);
            break;
        // Clearing removes the icons, so the layer has to be built again before there is anything
        // to tap.
        case 4:
            rig.view.clear();
            QCOMPARE(rig.view.iconCount(), 0);
            rig.view.settingsRoomsReady();
            break;
        default:
            rig.view.settingsRoomsReady();
        }
        QVERIFY(!rig.view.roomInfo());
        QCOMPARE(rig.view.getCurrIconId(), 0);
        // Nothing was open, so nothing may be reported as closed. Such a signal would change the
        // controls of the other layers for no reason.
        QCOMPARE(enabled.count(), 0);

        rig.tap(1);
        QVERIFY(rig.view.roomInfo() && rig.view.roomInfo()->isShown());
        QCOMPARE(rig.popups(), 1);
        // The single signal comes from the opening itself.
        QCOMPARE(enabled.count(), 1);
    }

    // A room shows its heating mode's picture, also one of a mode it had not
    // shown before.
    void pictureFollowsTheMode_data()
    {
        // The five rows match the five pictures the rig provides. Mode 2 is the one the room
        // starts in, so that row covers an update without a change.
        QTest::addColumn<int>("mode");
        for (int mode = 0; mode < 5; ++mode)
            QTest::addRow("mode %d", mode) << mode;
    }

    void pictureFollowsTheMode()
    {
        QFETCH(int, mode);
        RoomLayerRig rig;
        // The icon and its pixmap are fetched anew at each call, so the second comparison does not
        // look at the earlier picture.
        const auto shown = [&rig] { return PlanRig::shown(rig.view.iconItem(1)->picture()->pixmap()); };
        QCOMPARE(shown(), PlanRig::stateColour(2));
        rig.rooms.updateRoomMode(4, mode);
        rig.view.updateTempMode(4);
        QCOMPARE(shown(), PlanRig::stateColour(mode));
    }

    // A later transfer, a reset and a resize keep the one popup and the size
    // the view had at the first build.
    void onePopupPerRun()
    {
        // The view size lives in the singleton, which outlasts the rig, so the test puts 1280 by
        // 800 back at the end.
        Singleton *s = Singleton::getInstance();
        RoomLayerRig rig;
        // A resize before the first opening does not change the popup's size.
        s->viewWidth = 1024;
        s->viewHeight = 600;
        rig.view.settingsRoomsReady();
        rig.tap(1);
        TempRoomInfo *popup = rig.view.roomInfo();
        QCOMPARE(popup->size(), QSize(4 * 1280 / 5, 800 / 2));

        // A second transfer while it is open dismisses it and keeps it.
        QSignalSpy enabled(&rig.view, &TempView::setControlEnabledSig);
        // The dismissal is checked straight after the call, without waiting for events, so it has
        // to take effect at once. It also reports true, which gives the controls back.
        rig.view.settingsRoomsReady();
        QVERIFY(!popup->isShown());
        QCOMPARE(rig.view.getCurrIconId(), 0);
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(enabled.at(0).at(0).toBool(), true);
        rig.view.clear();
        rig.view.settingsRoomsReady();
        // Icon 3 is a newly built item on the other floor, and the popup made for icon 1 still
        // serves it.
        rig.tap(3);
        QCOMPARE(rig.view.roomInfo(), popup);
        QCOMPARE(rig.popups(), 1);
        QCOMPARE(popup->size(), QSize(4 * 1280 / 5, 800 / 2));
        QVERIFY(popup->isShown());
        s->viewWidth = 1280;
        s->viewHeight = 800;
    }
};

TARVO_TEST(TempViewTest)
#include "temp-view-test.moc"
