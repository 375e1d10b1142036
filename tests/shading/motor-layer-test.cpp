/*
 * Drives the blind and window layers through scene touches and direct calls, then checks what they
 * show, send and log. Before each test or data row, init feeds XML configuration to the two
 * managers, builds a view on each and gathers both views' requests in one list. Tests then open a
 * popup through openFully, act on it and compare the state of its rows, the icons and that list.
 * Animations are jumped to their end or waited for with QTRY macros, and layers must be closed
 * before the next tap can open anything. The singleton and its pictures are shared by the whole
 * process, so tests that change them do so around their own steps.
 */
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/xml-compare.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/buttons-item.h"
#include "floorplan/buttons-pixmap-item.h"
#include "floorplan/buttons-text-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/graphics-buttons.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/scene-touch.h"
#include "shading-rig.h"
#include "shading/jalo-item.h"
#include "shading/jalo-mgr.h"
#include "shading/jalo-view.h"
#include "shading/shading-icon-item.h"
#include "shading/window-mgr.h"
#include "shading/window-view.h"

#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

// The blind and window layers on a real main view: icons per placement, the
// popup that a tap opens, the requests of its buttons, and the state updates.
// Long presses are driven by firing the button's timer by hand.
class MotorLayerTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init and cleanup around each data row as well as each plain test, so no row
    // sees the popup or requests of the one before.
    void init();
    void cleanup();
    void pressMatrix_data();
    void pressMatrix();
    void heldArrowKeepsThePopupWhole_data();
    void heldArrowKeepsThePopupWhole();
    void orphanIconsAreSkippedAndTheRestStillOpens();
    void popupLocksTheLayerUntilItHasClosed();
    void stateUpdatesMoveTheIconsAndThePopupText();
    void windowWithoutMotorOpensNothing();
    void pathsBeforeTheFirstTapMakeNoPopup_data();
    void pathsBeforeTheFirstTapMakeNoPopup();
    void phonePopupFillsTheViewOfTheFirstBuild();
    void logLinesNameTheLayer_data();
    void logLinesNameTheLayer();

private:
    // Opens the popup of an icon and skips its opening animation, so that the buttons stand at
    // their final place when a test computes touch points.
    void openFully(MotorLayerView *view, int icon_id);
    QStringList sentTexts() const;

    // Declared in order of dependence: the views hold raw pointers to the managers and the rig,
    // and members are destroyed in reverse order, so the views go first here too.
    std::unique_ptr<ShadingRig> rig;
    std::unique_ptr<JaloMgr> jaloMgr;
    std::unique_ptr<WindowMgr> windowMgr;
    std::unique_ptr<JaloView> jaloView;
    std::unique_ptr<WindowView> windowView;
    // Requests of both layers in the order they were emitted. The order matters for a long press,
    // which gives a pressed request and then a released one.
    QList<QDomDocument> sent;
};

// The managers get their configuration before the views exist, and the views build their icons
// only at the two ready calls at the end.
void MotorLayerTest::init()
{
    rig = std::make_unique<ShadingRig>();
    jaloMgr = std::make_unique<JaloMgr>(nullptr);
    windowMgr = std::make_unique<WindowMgr>(nullptr);
    // Icon 2 names no blind and icon 5 no floor: both are left out.
    jaloMgr->settingsJaloConfig(ShadingRig::element(QStringLiteral(
        "<jaloConfig><jalos><j j_id=\"1\" status=\"0\" work=\"0\" name=\"Salon\" open_percent=\"100\"/>"
        "<j j_id=\"2\" status=\"2\" work=\"1\" name=\"Gabinet\" open_percent=\"40\"/></jalos><icons>"
        "<i icon_id=\"1\" j_id=\"1\" x=\"100\" y=\"100\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"2\" j_id=\"9\" x=\"300\" y=\"100\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"4\" j_id=\"2\" x=\"500\" y=\"500\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"5\" j_id=\"1\" x=\"500\" y=\"500\" f_id=\"7\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"6\" j_id=\"1\" x=\"100\" y=\"100\" f_id=\"2\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "</icons></jaloConfig>")));
    // Window 2 has wm_id 0, which the layer treats as a window without a motor, yet its work value
    // of 2 makes its icon blink. Window 1 has wm_id 3, different from its w_id, so a mix-up of the
    // two ids would show.
    windowMgr->settingsWindowConfig(ShadingRig::element(QStringLiteral(
        "<windowConfig><windows><w w_id=\"1\" wm_id=\"3\" status=\"1\" name=\"Okno\" open_percent=\"100\"/>"
        "<w w_id=\"2\" wm_id=\"0\" status=\"0\" work=\"2\" name=\"Świetlik\"/></windows><icons>"
        "<i icon_id=\"1\" w_id=\"1\" x=\"800\" y=\"100\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"2\" w_id=\"2\" x=\"1000\" y=\"100\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "</icons></windowConfig>")));
    jaloView = std::make_unique<JaloView>(nullptr, rig->mainView, &rig->rooms, jaloMgr.get());
    windowView = std::make_unique<WindowView>(nullptr, rig->mainView, &rig->rooms, windowMgr.get());
    sent.clear();
    // Connected before the icons are built, so a request sent during the build would also be
    // counted and upset the tests that expect none.
    auto collect = [this](const QDomDocument &doc) { sent << doc; };
    connect(jaloView.get(), &MotorLayerView::sendToServer, this, collect);
    connect(windowView.get(), &MotorLayerView::sendToServer, this, collect);
    jaloView->settingsJaloReady();
    windowView->settingsWindowReady();
}

void MotorLayerTest::cleanup()
{
    // The views go before the managers and the rig, because they were given bare pointers to both.
    jaloView.reset();
    windowView.reset();
    jaloMgr.reset();
    windowMgr.reset();
    rig.reset();
}

// The QVERIFY checks return from this helper alone: a failure marks the test as failed, but the
// caller carries on after the call.
void MotorLayerTest::openFully(MotorLayerView *view, int icon_id)
{
    view->showLayer(icon_id);
    QVERIFY(view->popup());
    QVERIFY(view->popup()->layerActive);
    // The state at the end of the opening animation.
    view->popup()->openGroup->setCurrentTime(view->popup()->openGroup->totalDuration());
}

QStringList MotorLayerTest::sentTexts() const
{
    // An indent of -1 makes Qt write the XML without added line breaks or spaces, which gives one
    // compact line per request.
    QStringList texts;
    for (const QDomDocument &doc : sent)
        texts << doc.toString(-1);
    return texts;
}

void MotorLayerTest::pressMatrix_data()
{
    QTest::addColumn<bool>("blind");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QStringList>("expected");

    // A negative status leaves the attribute out: jalo("jaloStop", -1) gives a jaloStop element
    // with j_id 1 alone, while jalo("jaloClicked", 0) adds status 0. Up is sent as 1 and down as
    // 0.
    auto jalo = [](const char *command, int status) {
        return QStringLiteral("<request><module name=\"jalo\"><%1 j_id=\"1\"%2/></module></request>")
            .arg(QLatin1String(command), status < 0 ? QString() : QStringLiteral(" status=\"%1\"").arg(status));
    };
    // The same shape for windows, with w_id in place of j_id. Id 1 fits both layers, since icon 1
    // stands for blind 1 in one and window 1 in the other.
    auto window = [](const char *command, int status) {
        return QStringLiteral("<request><module name=\"window\"><%1 w_id=\"1\"%2/></module></request>")
            .arg(QLatin1String(command), status < 0 ? QString() : QStringLiteral(" status=\"%1\"").arg(status));
    };
    // gestures: tap (release before the timer), hold (the 500 ms timer fires,
    // then release), drag (a 21-pixel move before the release), holddrag
    // (the timer fires, then a 30-pixel move)
    QTest::newRow("blind up tap") << true << "up" << "tap" << QStringList{jalo("jaloClicked", 1)};
    QTest::newRow("blind down tap") << true << "down" << "tap" << QStringList{jalo("jaloClicked", 0)};
    QTest::newRow("blind up hold") << true << "up" << "hold"
                                   << QStringList{jalo("jaloPressed", 1), jalo("jaloReleased", 1)};
    QTest::newRow("blind down hold") << true << "down" << "hold"
                                     << QStringList{jalo("jaloPressed", 0), jalo("jaloReleased", 0)};
    // Once the long press has been reported, moving away must not swallow the release request. A
    // drag before the timer, as in the next row, sends nothing at all.
    QTest::newRow("blind down hold then drag still releases")
        << true << "down" << "holddrag" << QStringList{jalo("jaloPressed", 0), jalo("jaloReleased", 0)};
    QTest::newRow("blind up drag cancels") << true << "up" << "drag" << QStringList{};
    QTest::newRow("blind stop") << true << "stop" << "tap" << QStringList{jalo("jaloStop", -1)};
    QTest::newRow("blind stop dragged") << true << "stop" << "drag" << QStringList{};
    QTest::newRow("window up tap") << false << "up" << "tap" << QStringList{window("windowClicked", 1)};
    // Windows have no pressed and released pair: a held arrow ends in the same single request as a
    // tap.
    QTest::newRow("window down held is a tap") << false << "down" << "hold" << QStringList{window("windowClicked", 0)};
    QTest::newRow("window down drag cancels") << false << "down" << "drag" << QStringList{};
    QTest::newRow("window stop") << false << "stop" << "tap" << QStringList{window("windowStop", -1)};
}

// Plays one gesture on one button of the popup and compares the full list of requests with the
// expected one.
void MotorLayerTest::pressMatrix()
{
    QFETCH(bool, blind);
    QFETCH(QString, target);
    QFETCH(QString, gesture);
    QFETCH(QStringList, expected);
    MotorLayerView *view = blind ? static_cast<MotorLayerView *>(jaloView.get()) : windowView.get();
    openFully(view, 1);
    // Rows are keyed by the id of the blind or window, not by the icon id. Here both are 1.
    ButtonsItem *row = view->popup()->rows().value(1);
    QVERIFY(row);

    // The stop cell is the default target and has no long-press timer in this test, so button
    // stays null for it. A hold row needs an arrow, because the picture check after the timer
    // dereferences button.
    QGraphicsItem *item = row->stopCell();
    ButtonsPixmapItem *button = nullptr;
    if (target != QLatin1String("stop")) {
        button = target == QLatin1String("up") ? row->upButton() : row->downButton();
        item = button;
    }
    const QPoint at = item->sceneBoundingRect().center().toPoint();
    // Stands in for the 500 ms wait. It fires only if the press left the timer running, and stops
    // it first so that the event loop cannot fire it a second time.
    auto fireTimer = [button] {
        if (button && button->longPressTimer()->isActive()) {
            button->longPressTimer()->stop();
            button->timerTimeout();
        }
    };
    SceneTouch::pressItem(item, at);
    if (gesture == QLatin1String("hold")) {
        fireTimer();
        // The rig draws no held picture: the arrow keeps its normal one.
        QVERIFY(!button->pixmap().isNull());
    } else if (gesture == QLatin1String("drag")) {
        // The move comes before the timer: if it has stopped the timer, fireTimer does nothing,
        // and in either case no request may follow.
        SceneTouch::moveItem(item, at + QPoint(21, 0));
        fireTimer();
    } else if (gesture == QLatin1String("holddrag")) {
        fireTimer();
        SceneTouch::moveItem(item, at + QPoint(0, 30));
    }
    // The finger lifts at the starting point even after a drag, so a cancelled press must have
    // been cancelled by the move itself, not by where the release lands.
    SceneTouch::releaseItem(item, at);

    // Comparing the sizes first keeps sent.at(i) in range below. An empty expected list makes this
    // the whole check.
    QCOMPARE(sent.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(XmlCompare::diff(sent.at(i), expected.at(i)), QString());
}

// With the sample house's own pictures, as the client registers them: an
// arrow held past the long press keeps the popup and the arrow shown (the
// held picture exists), and no picture is missing.
void MotorLayerTest::heldArrowKeepsThePopupWhole_data()
{
    QTest::addColumn<bool>("up");
    QTest::newRow("up held") << true;
    QTest::newRow("down held") << false;
}

// Swaps in another picture set, holds an arrow past its long press and checks that the popup, the
// arrow's place and the log stay as they should.
void MotorLayerTest::heldArrowKeepsThePopupWhole()
{
    QFETCH(bool, up);
    Singleton *s = Singleton::getInstance();
    const QString rigPictures = s->destGeneratedDir;
    // The picture directory is changed just for the reload and put back at once. The dictionary
    // must be cleared first, or pictures already registered from the rig could remain.
    // TARVO_SOURCE_DIR has to name the source tree.
    s->destGeneratedDir = qEnvironmentVariable("TARVO_SOURCE_DIR") + QStringLiteral("/simulator/house/pictures/");
    Helper::clearPixmapDict();
    Helper::loadStandardPixmaps();
    s->destGeneratedDir = rigPictures;

    // Created after the reload, so the lines examined below come from opening the popup and
    // holding the arrow.
    LogCapture log;
    openFully(jaloView.get(), 1);
    ButtonsLayer *popup = jaloView->popup();
    ButtonsItem *row = popup->rows().value(1);
    QVERIFY(row);
    ButtonsPixmapItem *button = up ? row->upButton() : row->downButton();
    // Taken before the press and compared again afterwards: the held picture must neither move nor
    // resize the arrow on the scene.
    const QRectF shownAt = button->sceneBoundingRect();
    const QPoint at = shownAt.center().toPoint();
    SceneTouch::pressItem(button, at);
    QVERIFY(button->longPressTimer()->isActive());
    button->longPressTimer()->stop();
    button->timerTimeout();
    QCOMPARE(button->getStatus(), int(PixHeld));

    QVERIFY(popup->layerActive);
    QCOMPARE(popup->frame->scene(), rig->mainView->getScene());
    QVERIFY(popup->frame->isVisible());
    QVERIFY(!button->pixmap().isNull());
    QCOMPARE(button->sceneBoundingRect(), shownAt);
    QStringList missing;
    // Other problems in the log are let through; just those about pictures or missing keys count
    // here.
    for (const QString &line : log.problems()) {
        if (line.contains(QLatin1String("pixmap")) || line.contains(QLatin1String("no key")))
            missing << line;
    }
    QCOMPARE(missing, QStringList());

    SceneTouch::releaseItem(button, at);
    QVERIFY(popup->layerActive);
    QCOMPARE(popup->frame->scene(), rig->mainView->getScene());
    // One pressed and one released request, as in the hold rows of pressMatrix, which check their
    // content.
    QCOMPARE(sent.size(), 2);
}

// Five placements are configured and two are dropped, which leaves icons 1, 4 and 6. The test then
// follows one popup through rebuilding, tapping, closing and reopening.
void MotorLayerTest::orphanIconsAreSkippedAndTheRestStillOpens()
{
    QCOMPARE(jaloView->entries().keys().size(), 3);
    QVERIFY(jaloView->entries().contains(1));
    QVERIFY(!jaloView->entries().contains(2));
    QVERIFY(jaloView->entries().contains(4));
    QVERIFY(!jaloView->entries().contains(5));
    QVERIFY(jaloView->entries().contains(6));
    QVERIFY(!jaloView->popup()); // made by the first tap

    // A second build of the same installation: one icon per placement, still no popup.
    jaloView->settingsJaloReady();
    // The build replaces the earlier icons. Leftovers would show in the floor's child count below,
    // which takes in icons 1 and 4 of the blinds and 1 and 2 of the windows; blind icon 6 is on
    // floor 2.
    QCOMPARE(jaloView->entries().size(), 3);
    QVERIFY(!jaloView->popup());
    QCOMPARE(rig->mainView->getFloorItem(1)->childItems().size(), 4); // two blinds, two windows

    // A tap on an icon built after the orphan opens the popup with its blind.
    ShadingIconItem *icon = jaloView->entries().value(4).item;
    const QPoint at = icon->sceneBoundingRect().center().toPoint();
    QVERIFY(SceneTouch::pressItem(icon, at));
    SceneTouch::releaseItem(icon, at);
    QCOMPARE(jaloView->getCurrIconId(), 4);
    ButtonsLayer *popup = jaloView->popup();
    QVERIFY(popup);
    // Icon 4 belongs to blind 2, so the row is found under 2. The text joins the blind's name and
    // its open_percent.
    QCOMPARE(popup->rows().value(2)->text(), QStringLiteral("Gabinet 40%"));

    // Closed, built again and tapped again: the same popup.
    jaloView->closeLayer();
    // The closing animation has to finish before showLayer is called again, since a tap during it
    // is ignored.
    QTRY_VERIFY(!popup->layerActive);
    jaloView->settingsJaloReady();
    jaloView->showLayer(1);
    QCOMPARE(jaloView->popup(), popup);
    // The popup object is reused but its rows are not: the row of blind 2 from the earlier opening
    // is gone.
    QCOMPARE(popup->rows().keys(), (QList<int>{1}));
}

// Follows the lock through its three stages: popup open, popup closing with no current icon, and
// popup gone.
void MotorLayerTest::popupLocksTheLayerUntilItHasClosed()
{
    QSignalSpy locks(jaloView.get(), &MotorLayerView::setControlEnabledSig);
    // The fixture leaves the two layers unconnected. This link lets the blinds' popup lock the
    // windows as well.
    connect(jaloView.get(), &MotorLayerView::setControlEnabledSig, windowView.get(), &MotorLayerView::setControlEnabled);
    FloorItem *floor = rig->mainView->getCurrentFloorItem();
    openFully(jaloView.get(), 1);
    QCOMPARE(locks.count(), 1);
    QCOMPARE(locks.at(0).at(0).toBool(), false);
    QVERIFY(!jaloView->isControlEnabled());
    QVERIFY(!windowView->isControlEnabled());
    QVERIFY(!jaloView->entries().value(1).item->isControlEnabled());
    QCOMPARE(jaloView->popup()->frame->scene(), rig->mainView->getScene());

    // Another tap, on this layer or the locked one, does nothing.
    jaloView->showLayer(4);
    windowView->showLayer(1);
    QCOMPARE(jaloView->getCurrIconId(), 1);
    QCOMPARE(windowView->getCurrIconId(), 0);

    // A tap on the floor closes it; the layers come back once it has gone.
    emit floor->floorClicked();
    // The current icon is cleared as soon as closing starts, while layerActive stays true until
    // the animation ends. A zero icon id therefore does not mean that the layer can be tapped, as
    // the ignored call for icon 4 shows.
    QCOMPARE(jaloView->getCurrIconId(), 0);
    QVERIFY(jaloView->popup()->layerActive);
    jaloView->showLayer(4);
    QCOMPARE(jaloView->getCurrIconId(), 0);
    QTRY_VERIFY(!jaloView->popup()->layerActive);
    QVERIFY(!jaloView->popup()->frame->scene());
    // The second signal is the unlocking one; its effect is checked on the window layer and on an
    // icon.
    QCOMPARE(locks.count(), 2);
    QVERIFY(windowView->isControlEnabled());
    QVERIFY(jaloView->entries().value(1).item->isControlEnabled());
    QVERIFY(jaloView->popup()->rows().isEmpty());
}

// Sends updates by both routes, single status messages and a batch, and checks icons, overlays,
// blinking and popup text after each.
void MotorLayerTest::stateUpdatesMoveTheIconsAndThePopupText()
{
    // Blind 2 was moving at build time: its overlay blinks.
    const MotorLayerView::Entry moving = jaloView->entries().value(4);
    // The overlay takes the work value and the icon takes the status value. Blind 2 was configured
    // with work 1, so its overlay reads 1 and blinks; blind 1 has work 0, so its overlay is at
    // rest and fully transparent.
    QCOMPARE(moving.overlay->getStatus(), 1);
    QCOMPARE(moving.blink->state(), QAbstractAnimation::Running);
    const MotorLayerView::Entry resting = jaloView->entries().value(1);
    QCOMPARE(resting.blink->state(), QAbstractAnimation::Stopped);
    QCOMPARE(resting.overlay->opacity(), 0.0);

    openFully(jaloView.get(), 1);
    // Blind 1 has icons on both floors: both follow; the open popup's text too.
    jaloMgr->updateJaloInfo(ShadingRig::element(QStringLiteral(
        "<module><updateJaloStatus j_id=\"1\" status=\"2\" work=\"2\" open_percent=\"70\"/></module>")));
    // Icons 1 and 6 both stand for blind 1, and icon 6 is on floor 2, so the update has to reach a
    // floor other than the one of the tapped icon.
    for (int icon_id : {1, 6}) {
        const MotorLayerView::Entry e = jaloView->entries().value(icon_id);
        QCOMPARE(e.item->getStatus(), 2);
        QCOMPARE(e.overlay->getStatus(), 2);
        QCOMPARE(e.blink->state(), QAbstractAnimation::Running);
        // The 40-pixel overlay sits in the middle of the 80-pixel icon.
        QCOMPARE(e.overlay->pos(), QPointF(20, 20));
    }
    QCOMPARE(jaloView->popup()->rows().value(1)->text(), QStringLiteral("Salon 70%"));

    jaloMgr->updateJaloInfo(ShadingRig::element(QStringLiteral(
        "<module><updateJaloStatus j_id=\"1\" status=\"1\" work=\"0\" open_percent=\"0\"/></module>")));
    // Work 0 ends the movement: the blinking stops and the overlay loses its picture.
    QCOMPARE(jaloView->entries().value(1).blink->state(), QAbstractAnimation::Stopped);
    QVERIFY(jaloView->entries().value(1).overlay->pixmap().isNull());
    QCOMPARE(jaloView->popup()->rows().value(1)->text(), QStringLiteral("Salon 0%"));
    // Another blind's update leaves the popup's text alone.
    jaloMgr->updateJaloInfo(ShadingRig::element(QStringLiteral(
        "<module><updateJaloStatus j_id=\"2\" status=\"1\" work=\"0\" open_percent=\"0\"/></module>")));
    QCOMPARE(jaloView->popup()->rows().value(1)->text(), QStringLiteral("Salon 0%"));

    // A reconnection's batch reaches the icons through the refresh.
    jaloMgr->settingsJaloConfig(ShadingRig::element(QStringLiteral(
        "<jaloUpdate><j j_id=\"2\" status=\"0\" work=\"1\" open_percent=\"90\"/></jaloUpdate>")));
    // The previous update left blind 2 at status 1 and resting, so the status 0 and the running
    // blink checked next can come only from this batch.
    jaloView->settingsJaloUpdated();
    QCOMPARE(jaloView->entries().value(4).item->getStatus(), 0);
    QCOMPARE(jaloView->entries().value(4).blink->state(), QAbstractAnimation::Running);
}

// A window without a motor still gets an icon and a blinking overlay, but a tap on it must leave
// the layer free for the next one.
void MotorLayerTest::windowWithoutMotorOpensNothing()
{
    const MotorLayerView::Entry skylight = windowView->entries().value(2);
    QVERIFY(skylight.item);
    QCOMPARE(skylight.blink->state(), QAbstractAnimation::Running);
    windowView->showLayer(2);
    QCOMPARE(windowView->getCurrIconId(), 0);
    QVERIFY(!windowView->popup());
    windowView->showLayer(1);
    QCOMPARE(windowView->getCurrIconId(), 1);
    // The row is found under the w_id 1, not under the wm_id 3 of the same window.
    QCOMPARE(windowView->popup()->rows().value(1)->text(), QStringLiteral("Okno 100%"));
    QVERIFY(sentTexts().isEmpty());
}

// What may reach the layer before any tap makes no popup and leaves the plan
// as it is; the first tap then opens the popup with the blind as it is now.
void MotorLayerTest::pathsBeforeTheFirstTapMakeNoPopup_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("text");
    const QString asBuilt = QStringLiteral("Salon 100%");
    QTest::newRow("floor click") << "floor click" << asBuilt;
    QTest::newRow("close") << "close" << asBuilt;
    QTest::newRow("controls off and on") << "controls off and on" << asBuilt;
    QTest::newRow("state update") << "state update" << "Salon 70%";
    QTest::newRow("second transfer") << "second transfer" << asBuilt;
    QTest::newRow("new build") << "new build" << asBuilt;
    QTest::newRow("a window without motor tapped") << "window without motor" << asBuilt;
    QTest::newRow("resize") << "resize" << asBuilt;
    // An empty text marks the row whose layer is left without icons, so the test ends before
    // trying to open a popup.
    QTest::newRow("reset") << "reset" << QString();
}

// The final else branch is the reset case and also takes any path name without a branch of its
// own, so a new data row needs its own branch above it.
void MotorLayerTest::pathsBeforeTheFirstTapMakeNoPopup()
{
    QFETCH(QString, path);
    QFETCH(QString, text);
    // The spies start after init has built the layers, so the counts cover just the chosen path
    // and the opening after it.
    QSignalSpy jaloLocks(jaloView.get(), &MotorLayerView::setControlEnabledSig);
    QSignalSpy windowLocks(windowView.get(), &MotorLayerView::setControlEnabledSig);
    if (path == QLatin1String("floor click")) {
        emit rig->mainView->getCurrentFloorItem()->floorClicked();
    } else if (path == QLatin1String("close")) {
        jaloView->closeJaloLayer();
        windowView->closeWindowLayer();
    } else if (path == QLatin1String("controls off and on")) {
        // Switching the controls from outside must not be announced in turn: the lock signal count
        // stays at 0 below.
        jaloView->setControlEnabled(false);
        jaloView->setControlEnabled(true);
    } else if (path == QLatin1String("state update")) {
        jaloMgr->updateJaloInfo(ShadingRig::element(QStringLiteral(
            "<module><updateJaloStatus j_id=\"1\" status=\"2\" work=\"2\" open_percent=\"70\"/></module>")));
    } else if (path == QLatin1String("second transfer")) {
        jaloView->settingsJaloUpdated();
        windowView->settingsWindowUpdated();
    } else if (path == QLatin1String("new build")) {
        jaloView->settingsJaloReady();
        windowView->settingsWindowReady();
    } else if (path == QLatin1String("window without motor")) {
        windowView->showLayer(2);
    } else if (path == QLatin1String("resize")) {
        rig->mainView->rescaleView(800, 600);
    } else {
        jaloView->clear();
        windowView->clear();
    }
    QVERIFY(!jaloView->popup());
    QVERIFY(!windowView->popup());
    QCOMPARE(jaloLocks.count(), 0);
    QCOMPARE(windowLocks.count(), 0);
    QVERIFY(!rig->mainView->getCurrentFloorItem()->isSendFloorClick());
    if (text.isEmpty()) {
        QVERIFY(jaloView->entries().isEmpty());
        return;
    }
    openFully(jaloView.get(), 1);
    QCOMPARE(jaloView->popup()->rows().keys(), (QList<int>{1}));
    QCOMPARE(jaloView->popup()->rows().value(1)->text(), text);
    QCOMPARE(jaloView->popup()->frame->scene(), rig->mainView->getScene());
    // The one signal is the lock from opening the popup. The path before it added none.
    QCOMPARE(jaloLocks.count(), 1);
    QVERIFY(!windowView->popup());
}

// A phone's popup grows to the view's size as the layer's first build saw it,
// even when the view changed before the first tap.
void MotorLayerTest::phonePopupFillsTheViewOfTheFirstBuild()
{
    // The device type sits in the shared singleton, so it is set before this view is made and set
    // to the panel type at the end.
    Singleton::getInstance()->cdType = Singleton::cdTypePhone;
    // A second blind layer beside the fixture's own. Being local, it is destroyed before cleanup
    // removes the manager and the main view it points to.
    JaloView phone(nullptr, rig->mainView, &rig->rooms, jaloMgr.get());
    phone.settingsJaloReady();
    rig->mainView->rescaleView(800, 600);
    phone.settingsJaloReady();
    QVERIFY(!phone.popup());
    openFully(&phone, 1);
    // The view is 800 by 600 by now and the layer has been built twice, yet the popup takes 1280
    // by 800, the size at the first build.
    QCOMPARE(phone.popup()->frame->geometry(), QRectF(0, 0, 1280, 800));
    QCOMPARE(phone.popup()->frame->pos(), QPointF(0, 0));
    Singleton::getInstance()->cdType = Singleton::cdTypePanelPc;
}

void MotorLayerTest::logLinesNameTheLayer_data()
{
    QTest::addColumn<bool>("blind");
    QTest::addColumn<int>("movingIcon");
    QTest::newRow("blind") << true << 4;
    QTest::newRow("window") << false << 2;
}

// One body checks the log wording of both layers by putting the layer's name into shared patterns.
void MotorLayerTest::logLinesNameTheLayer()
{
    QFETCH(bool, blind);
    QFETCH(int, movingIcon);
    const QString k = blind ? QStringLiteral("Jalo") : QStringLiteral("Window");
    const QString lower = blind ? QStringLiteral("jalo") : QStringLiteral("window");
    MotorLayerView *view = blind ? static_cast<MotorLayerView *>(jaloView.get()) : windowView.get();
    // ignoreMessage also works as a check: Qt Test fails the test if the announced message does
    // not arrive. Each call must therefore come before the action that logs the line.
    auto expect = [](const QString &line) { QTest::ignoreMessage(QtDebugMsg, line.toUtf8().constData()); };

    // Both %1 places take the name and %2 the icon, giving "JaloView::settingsJaloReady start
    // animation icon_id: 4" for blinds. The icon named is the one whose motor was configured as
    // moving.
    expect(QStringLiteral("%1View::settings%1Ready start animation icon_id: %2").arg(k).arg(movingIcon));
    if (blind)
        jaloView->settingsJaloReady();
    else
        windowView->settingsWindowReady();

    expect(QStringLiteral("%1View::show%1Layer icon_id: 1").arg(k));
    // A pattern is used because the coordinates after QPoint depend on the layout. The two spaces
    // before "point" belong to the expected text.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(
        QStringLiteral("^%1View::start%1LayerAnimation start anim icon_id: 1  point: QPoint").arg(k)));
    openFully(view, 1);

    expect(QStringLiteral("%1View::floorClicked").arg(k));
    expect(QStringLiteral("%1View::close%1Layer curr%1IconId: 1").arg(k));
    view->floorClicked();
    // The closing line still names icon 1, although the current icon is cleared when closing
    // begins.
    expect(QStringLiteral("%1View::%2LayerClosed icon_id: 1").arg(k, lower));
    QSequentialAnimationGroup *closing = view->popup()->closeGroup;
    // Jumping to the end finishes the animation within this call, so layerActive can be checked at
    // once without waiting.
    closing->setCurrentTime(closing->totalDuration());
    QVERIFY(!view->popup()->layerActive);
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
TARVO_TEST(MotorLayerTest)
#include "motor-layer-test.moc"
