/*
 * Exercises the light layer from server XML to outgoing requests, with a fresh LightRig in each
 * test so that no state passes between them. Touches are imitated by emitting the signals of
 * icons, buttons and floors, or by pressing, moving and releasing a knob. Results are read from
 * the circuit model, the scene items, the popups, the setControlEnabledSig signal and the requests
 * in `sent`. A build with settingsLoaded() has to come before icons are used, and it logs one
 * warning for icon 7. Each ignoreMessage() therefore stands directly before the call that logs,
 * and QtTest fails a test whose announced message does not come.
 */
#include "common/test-registry.h"
#include "core/xml-compare.h"
#include "floorplan/circuit-item.h"
#include "floorplan/color-button.h"
#include "floorplan/floor-item.h"
#include "floorplan/program-button.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/scene-touch.h"
#include "floorplan/slider-item.h"
#include "light-rig.h"
#include "lighting/light-view-dimmer.h"
#include "lighting/light-view-rgb.h"

#include <QSignalSpy>
#include <QSoundEffect>
#include <QTest>

namespace {

// Counts in the scene rather than asking the layer, so an icon that the layer has forgotten but
// left on the plan would still show up. Items of other types fail the cast and add 0.
int circuitItemsIn(QGraphicsScene *scene)
{
    int n = 0;
    for (QGraphicsItem *item : scene->items())
        n += dynamic_cast<CircuitItem *>(item) != nullptr;
    return n;
}

// A drag of a knob: press, moves to each knob x, release where it stopped.
void drag(SliderItem *knob, const QList<int> &xs)
{
    // The press comes first because a drag needs a held knob; the moves then set the position
    // directly and keep y, as the track is horizontal.
    SceneTouch::pressItem(knob, knob->sceneBoundingRect().center().toPoint());
    for (int x : xs)
        knob->setPos(x, knob->y());
    // The rectangle is read again here because the knob has moved since the press and may have
    // stopped short of the last x, as at a lower limit.
    SceneTouch::releaseItem(knob, knob->sceneBoundingRect().center().toPoint());
}

// Knob x (left edge) for a value on a 0..upt scale over the 540-pixel track.
int knobX(int value, int upt)
{
    // The 30 is half the 60-pixel knob, so its centre, not its edge, sits on the value. Value 50
    // of 100 gives 270 - 30 = 240, value 0 gives -30 and a full scale gives 510. Multiplying
    // before dividing keeps the integer result close: 128 of 255 gives 271 - 30 = 241. The values
    // dragged to in the tests fall on whole pixels, such as 70 of 100 at 378, so no rounding blurs
    // the value read back from the knob.
    return 540 * value / upt - 30;
}

// Used for the request count and for failure messages. An indent of -1 writes the XML without
// added line breaks or spaces, so a request prints on one line.
QStringList requestsAsText(const QList<QDomDocument> &docs)
{
    QStringList texts;
    for (const QDomDocument &doc : docs)
        texts << doc.toString(-1);
    return texts;
}

} // namespace

// The slots are independent and can run in any order. A failing QCOMPARE or QVERIFY returns from
// the slot at once, and the local rig is then destroyed with its popups, icons and managers.
class LightViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Covers the first build, a repeated build, a build with a popup open and a reset, in that
    // order on one rig. Each stage starts from what the previous one left behind.
    void buildPlacesOneIconPerKnownRecord()
    {
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        // The icon of the unknown circuit is skipped; the walk goes on to icon 8.
        QCOMPARE(rig.layer->iconCount(), 7);
        QVERIFY(!rig.layer->iconItem(7));
        CircuitItem *item = rig.layer->iconItem(8);
        QVERIFY(item);
        QCOMPARE(item->parentItem(), rig.floors.getMainViewFloorItem(1));
        QCOMPARE(rig.layer->iconItem(2)->parentItem(), rig.floors.getMainViewFloorItem(2));
        QCOMPARE(item->zValue(), 2.5);
        QCOMPARE(item->data(1).toInt(), 10);
        QCOMPARE(item->data(2).toInt(), 8);
        QCOMPARE(item->pos(), QPointF(900, 500));
        QCOMPARE(item->isStatus(), 1);
        // Icons show a level on 0..255 whatever the circuit's own scale is: 50 of 100 gives 127.5,
        // cut to 127.
        QCOMPARE(rig.layer->iconItem(1)->getDimmerVal(), 127);
        QCOMPARE(rig.layer->iconItem(6)->getDimmerVal(), 0); // no scale: level 0
        QCOMPARE(rig.layer->iconItem(4)->rgbValues(), (QList<int>{10, 20, 30}));
        // No hold has opened a popup yet: none is made.
        QVERIFY(!rig.layer->dimmerPopup());
        QVERIFY(!rig.layer->rgbPopup());

        // A second build leaves one icon per record, still no popup; one
        // opened before a build leaves the scene and the plan is usable again.
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        // The count spans both floors, since icon 2 on floor 2 is among the 7. Icons left over
        // from the first build would raise it to 14.
        QCOMPARE(circuitItemsIn(rig.scene()), 7);
        QVERIFY(!rig.layer->dimmerPopup());
        emit rig.layer->iconItem(1)->dimmerPressed(1);
        QVERIFY(rig.layer->dimmerPopup()->backdrop()->scene());
        // The spy starts after the popup has opened, so it misses the disabling signal and the
        // single entry expected below is the enabling one.
        QSignalSpy enabled(rig.layer, &LightView::setControlEnabledSig);
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        QCOMPARE(circuitItemsIn(rig.scene()), 7);
        // The popup object outlives the build; what shows that it is closed is that its backdrop
        // no longer belongs to a scene.
        QVERIFY(!rig.layer->dimmerPopup()->backdrop()->scene());
        QCOMPARE(enabled.size(), 1);
        QCOMPARE(enabled.at(0).at(0).toBool(), true);
        QVERIFY(!rig.mainView->getCurrentFloorItem()->isSendFloorClick());

        rig.layer->clear();
        QCOMPARE(circuitItemsIn(rig.scene()), 0);
        QCOMPARE(rig.layer->iconCount(), 0);
    }

    // Types 1 to 3 change the model and the icon together, while types 4 and 5 change the icon
    // alone, so the model columns of those two rows keep the configured values. In the row for
    // type 4 the model stays at 50 while the icon goes to 255. Type 6 touches neither status nor
    // values. The colour columns differ for a plain dimmer: the model holds an empty list, the
    // icon three zeros.
    void statusUpdates_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<int>("icon_id");
        QTest::addColumn<int>("modelStatus");
        QTest::addColumn<int>("modelDimmer");
        QTest::addColumn<QList<int>>("modelRgb");
        QTest::addColumn<int>("iconStatus");
        QTest::addColumn<int>("iconLevel");
        QTest::addColumn<QList<int>>("iconRgb");

        const QList<int> rgbBefore{10, 20, 30};
        const QList<int> rgbAfter{1, 2, 3};
        // Read through icon 2 although the update names circuit 1: that circuit has icons on two
        // floors, and the one on the floor not shown must follow as well.
        QTest::newRow("1 status") << "<c lc_id=\"1\" type=\"1\" status=\"1\" prog_id=\"0\"/>" << 2 << 1 << 50
                                  << QList<int>() << 1 << 127 << QList<int>{0, 0, 0};
        QTest::newRow("2 dimmer") << "<c lc_id=\"1\" type=\"2\" dimmer_val=\"100\"/>" << 1 << 0 << 100
                                  << QList<int>() << 0 << 255 << QList<int>{0, 0, 0};
        QTest::newRow("3 rgb") << "<c lc_id=\"3\" type=\"3\" rgb_val0=\"1\" rgb_val1=\"2\" rgb_val2=\"3\"/>" << 4 << 1
                               << 0 << rgbAfter << 1 << 0 << rgbAfter;
        QTest::newRow("4 dimmer icon") << "<c lc_id=\"1\" type=\"4\" dimmer_val=\"100\"/>" << 2 << 0 << 50
                                       << QList<int>() << 0 << 255 << QList<int>{0, 0, 0};
        QTest::newRow("5 rgb icon") << "<c lc_id=\"3\" type=\"5\" rgb_val0=\"1\" rgb_val1=\"2\" rgb_val2=\"3\"/>" << 4
                                    << 1 << 0 << rgbBefore << 1 << 0 << rgbAfter;
        QTest::newRow("6 name") << "<c lc_id=\"1\" type=\"6\" name=\"Nowa\"/>" << 1 << 0 << 50 << QList<int>() << 0
                                << 127 << QList<int>{0, 0, 0};
    }

    void statusUpdates()
    {
        QFETCH(QString, update);
        QFETCH(int, icon_id);
        QFETCH(int, modelStatus);
        QFETCH(int, modelDimmer);
        QFETCH(QList<int>, modelRgb);
        QFETCH(int, iconStatus);
        QFETCH(int, iconLevel);
        QFETCH(QList<int>, iconRgb);
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        // Created after the build, so that only a rename caused by the update itself is counted.
        QSignalSpy renamed(&rig.circuits, &CircuitMgr::circuitNameUpdated);
        rig.update(update);
        CircuitItem *item = rig.layer->iconItem(icon_id);
        const int lc_id = rig.circuits.getLcIdByIconId(icon_id);
        // Fetched after the update, because value() returns a copy that would not follow later
        // changes in the model.
        const CircuitCircStruct circuit = rig.circuits.circuits().value(lc_id);
        QCOMPARE(circuit.status, modelStatus);
        QCOMPARE(circuit.dimmer_val, modelDimmer);
        QCOMPARE(circuit.rgb_val, modelRgb);
        QCOMPARE(item->isStatus(), iconStatus);
        QCOMPARE(item->getDimmerVal(), iconLevel);
        QCOMPARE(item->rgbValues(), iconRgb);
        QCOMPARE(renamed.size(), update.contains(QLatin1String("type=\"6\"")) ? 1 : 0);
    }

    void unknownTypesAndTagsAreLoggedOnly()
    {
        LightRig rig;
        // The element has no type attribute, which reads as 0. The status="1" it carries must not
        // reach circuit 1, which is off in the configuration.
        QTest::ignoreMessage(QtWarningMsg, "Light::updateLightStatus unknown type: 0");
        rig.update(QStringLiteral("<c lc_id=\"1\" status=\"1\"/>"));
        QCOMPARE(rig.circuits.circuits().value(1).status, 0);
        // The expected text must match exactly, including the quotation marks that Qt's debug
        // stream puts around a QString.
        QTest::ignoreMessage(QtWarningMsg, "Light::updateLightInfo unknown update tagName: \"other\"");
        rig.light->updateLightInfo(LightRig::element(QStringLiteral("<module><other/></module>")));
        rig.light->updateLightInfo(LightRig::element(QStringLiteral("<module><circuitConfigSaved/></module>")));
        QTest::ignoreMessage(QtWarningMsg, "Light::settingsLightConfig DISCARDED unknown settings tagName: \"x\"");
        rig.settings(QStringLiteral("<x/>"));
    }

    // The exact requests of a knob drag: during the drag for the gateway
    // family, one on release for the others; "status" 1 only when the circuit is off.
    void knobDragsPerVendor_data()
    {
        QTest::addColumn<int>("icon_id");
        QTest::addColumn<int>("channel"); // -1: the dimmer popup
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QStringList>("expected");

        // The last placeholder takes either the whole status attribute or an empty string, so a
        // row can demand that the attribute is absent and not merely zero.
        const QString dim = QStringLiteral("<request><module name=\"light\"><dimmerValue lc_id=\"%1\" dimmer_val=\"%2\"%3/>"
                                           "</module></request>");
        const QString rgb = QStringLiteral("<request><module name=\"light\"><rgbValue lc_id=\"%1\" rgb_val=\"%2\" "
                                           "channel=\"%3\"%4/></module></request>");
        const QString on = QStringLiteral(" status=\"1\"");
        // Circuit 1 is off, so its request carries the status. The value 60 is only passed on the
        // way and leaves no request.
        QTest::newRow("xComfort dimmer: release only") << 1 << -1 << QList<int>{60, 70}
                                                       << QStringList{dim.arg(1).arg(70).arg(on)};
        // The value 70 appears twice: once for the move that reached it and once for the release.
        QTest::newRow("gateway dimmer: every move and the release")
            << 3 << -1 << QList<int>{60, 70}
            << QStringList{dim.arg(2).arg(60).arg(QString()), dim.arg(2).arg(70).arg(QString()),
                           dim.arg(2).arg(70).arg(QString())};
        // The circuit stands at 50 when held. The move to 60 is sent, but neither the return to 50
        // nor the release there adds a request, as nothing differs from the known value any more.
        QTest::newRow("gateway dimmer: back to the held value")
            << 3 << -1 << QList<int>{60, 50} << QStringList{dim.arg(2).arg(60).arg(QString())};
        // The limit comes from dimmer_downt="20" of circuit 1. A drag aimed at 5 must end in a
        // request for 20.
        QTest::newRow("xComfort dimmer: below the lower limit stops there")
            << 1 << -1 << QList<int>{5} << QStringList{dim.arg(1).arg(20).arg(on)};
        // 85 and 170 are a third and two thirds of 255, so the knob centre lands exactly on pixels
        // 180 and 360 of the track.
        QTest::newRow("gateway RGB green: every move and the release")
            << 4 << 1 << QList<int>{85, 170}
            << QStringList{rgb.arg(3).arg(85).arg(1).arg(QString()), rgb.arg(3).arg(170).arg(1).arg(QString()),
                           rgb.arg(3).arg(170).arg(1).arg(QString())};
        QTest::newRow("xComfort RGB red: release only")
            << 5 << 0 << QList<int>{85, 170} << QStringList{rgb.arg(4).arg(170).arg(0).arg(on)};
    }

    void knobDragsPerVendor()
    {
        QFETCH(int, icon_id);
        QFETCH(int, channel);
        QFETCH(QList<int>, values);
        QFETCH(QStringList, expected);
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        // The spy is set up before the hold, so the one signal expected after it is the disabling
        // of the plan.
        QSignalSpy enabled(rig.layer, &LightView::setControlEnabledSig);
        CircuitItem *item = rig.layer->iconItem(icon_id);
        SliderItem *knob = nullptr;
        int upt = 100;
        // Channel -1 selects the dimmer popup with its 0..100 scale; 0 to 2 pick a knob of the RGB
        // popup, whose scale is 0..255. The scale has to match the circuit, or knobX() would aim
        // at a different value.
        if (channel < 0) {
            emit item->dimmerPressed(icon_id);
            QVERIFY(rig.layer->dimmerPopup()->isOpen());
            knob = rig.layer->dimmerPopup()->knob();
        } else {
            emit item->rgbPressed(icon_id);
            QVERIFY(rig.layer->rgbPopup()->isOpen());
            knob = rig.layer->rgbPopup()->knob(channel);
            upt = 255;
        }
        QCOMPARE(enabled.size(), 1);
        QCOMPARE(enabled.at(0).at(0).toBool(), false);
        QList<int> xs;
        for (int v : values)
            xs << knobX(v, upt);
        drag(knob, xs);
        QStringList sent = requestsAsText(rig.sent);
        QCOMPARE(sent.size(), expected.size());
        // The sizes were compared first, so indexing both lists is within range. The comparison
        // works on the XML because the order in which QDom writes attributes is not fixed; the
        // text is only printed on failure.
        for (int i = 0; i < expected.size(); ++i)
            QVERIFY2(XmlCompare::diff(rig.sent.at(i), expected.at(i)).isEmpty(), qPrintable(sent.at(i)));
    }

    void theOpenPopupFollowsOnlyWhenSet()
    {
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        emit rig.layer->iconItem(3)->dimmerPressed(3);
        LightViewDimmer *popup = rig.layer->dimmerPopup();
        // The question is asked by icon id, not by circuit id: icon 3 stands for circuit 2.
        QVERIFY(popup->isSet(3));
        QVERIFY(!popup->isSet(1));
        const qreal knobAt = popup->knob()->x();
        // A confirmed value reaches the popup but leaves the knob where it is;
        // a drag back to it then sends nothing more on release.
        rig.update(QStringLiteral("<c lc_id=\"2\" type=\"2\" dimmer_val=\"70\"/>"));
        QCOMPARE(popup->knob()->x(), knobAt);
        // The drag passes 60, which is sent, and ends on 70, which the update above has already
        // confirmed. Without that confirmation 70 would differ from the held 50 and add requests
        // of its own.
        drag(popup->knob(), {knobX(60, 100), knobX(70, 100)});
        QCOMPARE(rig.sent.size(), 1);
        // An icon-only update leaves the popup's value alone.
        rig.update(QStringLiteral("<c lc_id=\"2\" type=\"4\" dimmer_val=\"10\"/>"));
        // 10 of 100 on the 0..255 icon scale is 25.5, cut to 25. The popup still has to know 70,
        // otherwise the release at 70 below would count as a change and be sent.
        QCOMPARE(rig.layer->iconItem(3)->getDimmerVal(), 25);
        drag(popup->knob(), {knobX(70, 100)});
        QCOMPARE(rig.sent.size(), 1);
    }

    void programsAndColours()
    {
        LightRig rig;
        rig.layer->setLedPrograms({4, 5});
        rig.layer->setRgbPrograms({7, 8});
        // Colour 3 has two components on purpose; it must not become a button.
        rig.layer->setRgbColors({{1, {255, 0, 0}}, {2, {0, 0, 255}}, {3, {1, 2}}});
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();

        // Program 8 is reported as running before the popup exists, so the button state checked
        // below comes from what was stored by then.
        rig.update(QStringLiteral("<c lc_id=\"3\" type=\"1\" status=\"1\" prog_id=\"8\"/>"));
        emit rig.layer->iconItem(4)->rgbPressed(4);
        LightViewRgb *popup = rig.layer->rgbPopup();
        QCOMPARE(popup->colorButtons().keys(), (QList<int>{1, 2})); // a colour without three values is left out
        QCOMPARE(popup->programButtons().keys(), (QList<int>{7, 8}));
        QCOMPARE(popup->width(), 640);
        QCOMPARE(popup->height(), 320);
        QCOMPARE(popup->programButtons().value(8)->getStatus(), 1);
        // A click on the running program asks for prog_id 0, while a click on another program asks
        // for its own id. No server answer arrives between the clicks, so program 8 still counts
        // as running for the first one.
        emit popup->programButtons().value(8)->clicked(8);
        emit popup->programButtons().value(7)->clicked(7);
        emit popup->colorButtons().value(2)->clicked(2);
        QCOMPARE(rig.sent.size(), 3);
        QVERIFY(XmlCompare::diff(rig.sent.at(0), QStringLiteral("<request><module name=\"light\"><rgbProgram lc_id=\"3\" "
                                                                "prog_id=\"0\"/></module></request>"))
                    .isEmpty());
        QVERIFY(XmlCompare::diff(rig.sent.at(1), QStringLiteral("<request><module name=\"light\"><rgbProgram lc_id=\"3\" "
                                                                "prog_id=\"7\"/></module></request>"))
                    .isEmpty());
        QVERIFY(XmlCompare::diff(rig.sent.at(2),
                                 QStringLiteral("<request><module name=\"light\"><rgbColor lc_id=\"3\" rgb_value0=\"0\" "
                                                "rgb_value1=\"0\" rgb_value2=\"255\"/></module></request>"))
                    .isEmpty());
        // The knobs show the chosen colour at once.
        QCOMPARE(int(popup->knob(2)->x()), knobX(255, 255));
        // Colour 2 is {0, 0, 255}: the knob of channel 2 goes to the far end at x = 510 and that
        // of channel 0 to x = -30.
        QCOMPARE(int(popup->knob(0)->x()), knobX(0, 255));

        // The dimmer strip of a gateway circuit, and the click on the running program.
        popup->closeRgb();
        // The buttons still exist after closing and can still emit, so the popup itself has to
        // drop a click that comes while it is closed.
        emit popup->colorButtons().value(1)->clicked(1);
        QCOMPARE(rig.sent.size(), 3); // closed: nothing
    }

    void heldIconsWithoutAScaleOrCircuitOpenNothing()
    {
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        QSignalSpy enabled(rig.layer, &LightView::setControlEnabledSig);
        // Circuit 5 has a dimmer value but no dimmer_upt, so a position on the track could not be
        // turned into a value.
        QTest::ignoreMessage(QtWarningMsg, "LightView::dimmerPressed no dimmer scale lc_id: 5");
        emit rig.layer->iconItem(6)->dimmerPressed(6);
        QVERIFY(!rig.layer->dimmerPopup()); // a hold that opens nothing makes nothing
        QCOMPARE(enabled.size(), 0);
        QVERIFY(!rig.mainView->getCurrentFloorItem()->isSendFloorClick());

        // Requests for icons the model does not hold are not sent.
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getLcIdByIconId there is no icon_id: 42");
        // Two different gaps are tried: icon 42 was never configured, whereas icon 7 was, but with
        // circuit 99, which has no record. Neither call may produce a request.
        rig.light->dimmerValue(42, 10);
        rig.light->rgbColor(7, 1, 2, 3);
        QVERIFY(rig.sent.isEmpty());
    }

    void floorClickClosesThePopupAndEnablesOnce()
    {
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        QSignalSpy enabled(rig.layer, &LightView::setControlEnabledSig);
        emit rig.layer->iconItem(1)->dimmerPressed(1);
        // The floor reports clicks only while a popup is open, which is how a tap beside the popup
        // can close it. The flag has to be off again afterwards.
        QVERIFY(rig.mainView->getCurrentFloorItem()->isSendFloorClick());
        QVERIFY(rig.layer->dimmerPopup()->backdrop()->scene());
        rig.layer->floorClicked();
        QVERIFY(!rig.layer->dimmerPopup()->isOpen());
        // isOpen() turns false within the call, but the enabling signal and the removal of the
        // backdrop come later. QTRY_COMPARE runs the event loop until the second signal arrives;
        // the checks below rely on that wait.
        QTRY_COMPARE(enabled.size(), 2);
        QCOMPARE(enabled.at(1).at(0).toBool(), true);
        QVERIFY(!rig.layer->dimmerPopup()->backdrop()->scene());
        QVERIFY(!rig.mainView->getCurrentFloorItem()->isSendFloorClick());
        // A tap now switches the circuit again.
        emit rig.layer->iconItem(1)->circuitClicked(1);
        QCOMPARE(rig.sent.size(), 1);
        QVERIFY(XmlCompare::diff(rig.sent.at(0), QStringLiteral("<request><module name=\"light\"><circuitClicked "
                                                                "lc_id=\"1\"/></module></request>"))
                    .isEmpty());
        QCOMPARE(rig.light->clickSound()->source(), QUrl(QStringLiteral("qrc:/sounds/pop.wav")));
        // The sound is made by the first tap and kept for the next ones.
        emit rig.layer->iconItem(1)->circuitClicked(1);
        // Two taps have been made by now, so a sound created per tap would show as two children.
        QCOMPARE(rig.light->findChildren<QSoundEffect *>().size(), 1);
    }

    void resetWithAnOpenPopupEnablesThePlan()
    {
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        QSignalSpy enabled(rig.layer, &LightView::setControlEnabledSig);
        emit rig.layer->iconItem(4)->rgbPressed(4);
        // Unlike a floor click, clear() must finish the closing before it returns: the checks
        // below do not wait for the event loop.
        rig.layer->clear();
        QVERIFY(!rig.layer->rgbPopup()->isOpen());
        QVERIFY(!rig.layer->rgbPopup()->backdrop()->scene());
        QCOMPARE(enabled.size(), 2);
        QCOMPARE(enabled.at(1).at(0).toBool(), true);
    }

    // What may reach the layer before any hold makes no popup and leaves the
    // plan as it is; the first hold then opens the dimmer as usual.
    void pathsBeforeTheFirstHoldMakeNoPopup_data()
    {
        QTest::addColumn<QString>("path");
        // Each name selects a branch in the test below. A name without a branch of its own falls
        // into the last one, which is the reset.
        for (const char *path : {"floor click", "floor switch", "controls off and on", "status and value updates",
                                 "gateway lists", "second transfer", "new build", "reset"})
            QTest::newRow(path) << QString::fromLatin1(path);
    }

    void pathsBeforeTheFirstHoldMakeNoPopup()
    {
        QFETCH(QString, path);
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        QSignalSpy enabled(rig.layer, &LightView::setControlEnabledSig);
        if (path == QLatin1String("floor click")) {
            // Goes through the signal of the floor item and so tests whether the layer reacts to
            // it; the next branch calls the layer's slot directly.
            emit rig.mainView->getCurrentFloorItem()->floorClicked();
        } else if (path == QLatin1String("floor switch")) {
            rig.layer->floorClicked();
        } else if (path == QLatin1String("controls off and on")) {
            rig.layer->setControlEnabled(false);
            rig.layer->setControlEnabled(true);
        } else if (path == QLatin1String("status and value updates")) {
            // One message with types 1 to 5 for the gateway circuits 2 and 3, so both kinds of
            // popup would have a reason to be made.
            rig.update(QStringLiteral("<c lc_id=\"2\" type=\"1\" status=\"1\" prog_id=\"5\"/>"
                                      "<c lc_id=\"2\" type=\"2\" dimmer_val=\"70\"/>"
                                      "<c lc_id=\"3\" type=\"3\" rgb_val0=\"1\" rgb_val1=\"2\" rgb_val2=\"3\"/>"
                                      "<c lc_id=\"2\" type=\"4\" dimmer_val=\"10\"/>"
                                      "<c lc_id=\"3\" type=\"5\" rgb_val0=\"4\" rgb_val1=\"5\" rgb_val2=\"6\"/>"));
        } else if (path == QLatin1String("gateway lists")) {
            rig.layer->setLedPrograms({4});
            rig.layer->setRgbPrograms({7});
            rig.layer->setRgbColors({{1, {1, 2, 3}}});
        } else if (path == QLatin1String("second transfer")) {
            rig.layer->settingsCircuitsUpdated();
        } else if (path == QLatin1String("new build")) {
            // A new build walks the icons again and logs the warning for circuit 99 a second time,
            // so it has to be announced again.
            QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
            rig.layer->settingsLoaded();
        } else {
            rig.layer->clear();
        }
        // Shared by the paths. The absence of enabling signals matters too, because switching the
        // controls on or resetting without a popup must not report a change.
        QVERIFY(!rig.layer->dimmerPopup());
        QVERIFY(!rig.layer->rgbPopup());
        QCOMPARE(enabled.size(), 0);
        QVERIFY(!rig.mainView->getCurrentFloorItem()->isSendFloorClick());
        // After a reset there is no icon left to hold, and the hold below would use a null
        // pointer.
        if (path == QLatin1String("reset")) {
            QCOMPARE(rig.layer->iconCount(), 0);
            return;
        }
        emit rig.layer->iconItem(3)->dimmerPressed(3);
        QVERIFY(rig.layer->dimmerPopup()->isOpen());
        QVERIFY(rig.layer->dimmerPopup()->backdrop()->scene());
        QVERIFY(!rig.layer->rgbPopup());
        QCOMPARE(enabled.size(), 1);
        QCOMPARE(enabled.at(0).at(0).toBool(), false);
    }

    // Programs, colours, values and the running program that changed after the
    // build and before the first hold are what the popups open with.
    void updatesBeforeTheFirstHoldShowWhenItOpens()
    {
        LightRig rig;
        rig.layer->setLedPrograms({4, 5});
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        // Replaces the list given before the build with a longer one. The popup must show the
        // three programs, so it cannot rely on what was known at the build.
        rig.layer->setLedPrograms({4, 5, 6});
        rig.layer->setRgbPrograms({7});
        rig.layer->setRgbColors({{2, {0, 0, 255}}});
        rig.update(QStringLiteral("<c lc_id=\"2\" type=\"1\" status=\"1\" prog_id=\"5\"/>"
                                  "<c lc_id=\"2\" type=\"2\" dimmer_val=\"70\"/>"
                                  "<c lc_id=\"3\" type=\"3\" rgb_val0=\"255\" rgb_val1=\"0\" rgb_val2=\"128\"/>"));

        emit rig.layer->iconItem(3)->dimmerPressed(3);
        LightViewDimmer *dimmer = rig.layer->dimmerPopup();
        QCOMPARE(dimmer->programButtons().keys(), (QList<int>{4, 5, 6}));
        QCOMPARE(dimmer->programButtons().value(5)->getStatus(), 1);
        QCOMPARE(dimmer->programButtons().value(4)->getStatus(), 0);
        QCOMPARE(dimmer->width(), 640);
        QCOMPARE(dimmer->height(), 140); // a gateway circuit: with the program strip
        QVERIFY(dimmer->programRow()->isVisible());
        // Position 348, from the updated 70, and not 240, from the configured 50.
        QCOMPARE(int(dimmer->knob()->x()), knobX(70, 100));
        dimmer->closeDimmer();
        // Closing ends only after the event loop has run, so the test waits for the backdrop to go
        // before it opens the other popup.
        QTRY_VERIFY(!dimmer->backdrop()->scene());

        emit rig.layer->iconItem(4)->rgbPressed(4);
        LightViewRgb *rgb = rig.layer->rgbPopup();
        QCOMPARE(rgb->programButtons().keys(), (QList<int>{7}));
        QCOMPARE(rgb->colorButtons().keys(), (QList<int>{2}));
        QCOMPARE(int(rgb->knob(0)->x()), knobX(255, 255));
        QCOMPARE(int(rgb->knob(1)->x()), knobX(0, 255));
        // 128 of 255 lands at 241 after integer division; the popup has to round the same way for
        // this to match.
        QCOMPARE(int(rgb->knob(2)->x()), knobX(128, 255));
        emit rgb->colorButtons().value(2)->clicked(2);
        // A count of one also shows that opening both popups and closing the dimmer sent nothing,
        // although the knobs were placed at new values.
        QCOMPARE(rig.sent.size(), 1);
        QVERIFY(XmlCompare::diff(rig.sent.at(0),
                                 QStringLiteral("<request><module name=\"light\"><rgbColor lc_id=\"3\" rgb_value0=\"0\" "
                                                "rgb_value1=\"0\" rgb_value2=\"255\"/></module></request>"))
                    .isEmpty());
    }

    // A popup is as wide as half the view at the last build, whenever it is
    // first opened; it is made once and a later transfer rebuilds nothing.
    void popupsKeepTheSizeOfTheBuildAndAreMadeOnce()
    {
        LightRig rig;
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        // The view shrinks between the build and the first hold. A width taken at the hold would
        // be 400; the expected 640 is half of the 1280 at the build.
        rig.mainView->rescaleView(800, 600);

        emit rig.layer->iconItem(1)->dimmerPressed(1);
        LightViewDimmer *dimmer = rig.layer->dimmerPopup();
        QCOMPARE(dimmer->width(), 640);
        QCOMPARE(dimmer->height(), 80); // xComfort: no strip
        QCOMPARE(dimmer->scale().track, 540);
        // A QPointer turns null when its object is deleted. That makes the later checks reliable:
        // a raw pointer could equal a new knob that was given the same address.
        const QPointer<SliderItem> knob = dimmer->knob();
        dimmer->closeDimmer();
        QTRY_VERIFY(!dimmer->backdrop()->scene());
        emit rig.layer->iconItem(4)->rgbPressed(4);
        LightViewRgb *rgb = rig.layer->rgbPopup();
        QCOMPARE(rgb->width(), 640);
        QCOMPARE(rgb->height(), 320);
        const QPointer<SliderItem> red = rgb->knob(0);
        rgb->closeRgb();
        QTRY_VERIFY(!rgb->backdrop()->scene());

        rig.mainView->rescaleView(1024, 768);
        // A repeated transfer of the circuits without a build. The view is 1024 wide by now, but
        // popup, knob and width must stay as they were.
        rig.layer->settingsCircuitsUpdated();
        emit rig.layer->iconItem(1)->dimmerPressed(1);
        QCOMPARE(rig.layer->dimmerPopup(), dimmer);
        QCOMPARE(dimmer->knob(), knob.data());
        QCOMPARE(dimmer->width(), 640);
        dimmer->closeDimmer();
        QTRY_VERIFY(!dimmer->backdrop()->scene());

        // Another installation's build: the same popups, built for the view as it is then.
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 99");
        rig.layer->settingsLoaded();
        emit rig.layer->iconItem(4)->rgbPressed(4);
        QCOMPARE(rig.layer->rgbPopup(), rgb);
        // The popup object is kept but its contents are made anew, so the old red knob must be
        // gone. The width follows the view at this build: 1024 / 2 = 512.
        QVERIFY(!red);
        QCOMPARE(rgb->width(), 512);
        // Counts the layer's children to make sure that no second popup of either kind was left
        // behind by the builds and holds above.
        QCOMPARE(rig.layer->findChildren<LightViewRgb *>().size(), 1);
        QCOMPARE(rig.layer->findChildren<LightViewDimmer *>().size(), 1);
    }
};

// The moc file is included after this line because the Q_OBJECT class is defined in a .cpp file;
// without it the meta-object code would be missing at link time.
TARVO_TEST(LightViewTest)
#include "light-view-test.moc"
