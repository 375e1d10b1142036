/*
 * Exercises the watering icons and their popup on a real main view, from building the icons to
 * closing and scrolling the popup. Configuration and update messages go in through Watering, which
 * shares one WateringMgr model with its view; the checks then read the view's icons and its single
 * popup. Requests travel the other way, out of the popup through Watering's sendToServer signal
 * into a list. Every test starts from the configuration and clock that init sets, and a popup has
 * to be opened by a tap before it can be examined. Closing is animated, so checks on its outcome
 * wait for it.
 */
#include "common/test-registry.h"
#include "core/xml-compare.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/scene-touch.h"
#include "shading-rig.h"
#include "shading/watering-droplet-item.h"
#include "shading/watering-item.h"
#include "shading/watering-layer.h"
#include "shading/watering-mgr.h"
#include "shading/watering-view.h"
#include "shading/watering.h"

#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The watering layer and its zone popup on a real main view.
class WateringViewTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs init before and cleanup after every test function, and for a data-driven test
    // around every row, so no state carries over between rows.
    void init();
    void cleanup();
    void buildSkipsOrphansAndMakesThePopupOnce();
    // Qt Test pairs this slot with the test of the same name by its _data suffix; renaming one
    // without the other breaks the pairing.
    void pathsBeforeTheFirstTapMakeNoPopup_data();
    void pathsBeforeTheFirstTapMakeNoPopup();
    void valveTapPressesAndOpensThePopup();
    void popupFollowsItsValveAndZone();
    void popupRequestsAndClosing();
    void scrolledContentStaysInsideTheFrame();

private:
    void open(int icon_id);

    // Declared first, so it is destroyed last if cleanup has not run: Watering is given pointers
    // to the rig's main view and rooms, and to the manager.
    std::unique_ptr<ShadingRig> rig;
    std::unique_ptr<WateringMgr> mgr;
    std::unique_ptr<Watering> watering;
    // Obtained from watering and not deleted here; it is valid only from init until cleanup resets
    // watering.
    WateringView *view = nullptr;
    // Every document emitted through sendToServer since init, in order of sending.
    QList<QDomDocument> sent;
};

void WateringViewTest::init()
{
    // The rig has to exist before Watering, which takes its main view and the address of its
    // rooms.
    rig = std::make_unique<ShadingRig>();
    Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland);
    mgr = std::make_unique<WateringMgr>(nullptr);
    watering = std::make_unique<Watering>(nullptr, rig->mainView, &rig->rooms, mgr.get(), nullptr);
    view = watering->view();
    sent.clear();
    // Watering is a new object for each test, so the connection is made anew each time.
    connect(watering.get(), &Watering::sendToServer, this, [this](const QDomDocument &doc) { sent << doc; });
    // Icon 2 names no valve, icon 3 no floor.
    watering->settingsWateringConfig(ShadingRig::element(QStringLiteral(
        "<config><zones><z wz_id=\"1\" name=\"Trawnik &lt;b&gt;\"/></zones>"
        "<valves><v v_id=\"1\" name=\"Zachód\" state=\"0\" wz_id=\"1\"/><v v_id=\"2\" name=\"Wschód\" state=\"1\""
        " wz_id=\"1\"/><v v_id=\"3\" name=\"Bez strefy\" state=\"0\" wz_id=\"5\"/></valves><icons>"
        "<i icon_id=\"1\" v_id=\"1\" x=\"100\" y=\"100\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"2\" v_id=\"9\" x=\"300\" y=\"100\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"3\" v_id=\"1\" x=\"300\" y=\"100\" f_id=\"8\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"4\" v_id=\"2\" x=\"600\" y=\"400\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "<i icon_id=\"5\" v_id=\"3\" x=\"900\" y=\"400\" f_id=\"1\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
        "</icons><schedule>"
        "<p w_id=\"2\" wz_id=\"1\" active=\"1\" starttime=\"06:00\" duration=\"10\"><days><d num=\"3\"/></days></p>"
        "<p w_id=\"5\" wz_id=\"1\" active=\"1\" starttime=\"20:00\" duration=\"5\"><days><d num=\"4\"/></days></p>"
        "</schedule><last><l v_id=\"1\"><msg><m txt=\"x1\"/><m txt=\"x2\"/></msg></l></last></config>")));
    // The call above only hands over the configuration; this one makes the icons from it, so it
    // has to come second.
    view->settingsWateringReady();
    // Plan 2 runs on day 3 at 06:00, so at 05:00 on this day it is still ahead and reads as
    // today's; plan 5 follows on day 4.
    view->setDateTime(QDateTime(QDate(2026, 12, 16), QTime(5, 0))); // a Wednesday
    view->setControlEnabled(true);
}

void WateringViewTest::cleanup()
{
    // Tears down in the reverse order of init, so that Watering goes while the manager, main view
    // and rooms it was given still exist.
    watering.reset();
    mgr.reset();
    rig.reset();
}

// Opens the popup as a tap would and jumps its show animation to the end, so that callers can
// check at once. A failed check here returns only from this helper: the calling test runs on,
// though it is already marked as failed.
void WateringViewTest::open(int icon_id)
{
    view->iconClicked(icon_id);
    QCOMPARE(view->getCurrIconId(), icon_id);
    QVERIFY(view->popup());
    view->popup()->showGroup->setCurrentTime(view->popup()->showGroup->totalDuration());
}

void WateringViewTest::buildSkipsOrphansAndMakesThePopupOnce()
{
    // Of the five icons in the configuration, 2 and 3 are dropped. Icon 5 stays: its valve exists,
    // even though that valve's zone 5 does not.
    QCOMPARE(view->icons().keys(), (QList<int>{1, 4, 5}));
    QVERIFY(!view->popup()); // made by the first tap
    // A watering valve's droplet shows and turns.
    const WateringIconStruct on = view->icons().value(4);
    // Icon 4 stands for valve 2, whose configured state is 1; valve 1 behind icon 1 has state 0,
    // hence its hidden droplet below.
    QCOMPARE(on.item->getStatus(), 1);
    QVERIFY(on.droplet->isVisible());
    QCOMPARE(on.turn->state(), QAbstractAnimation::Running);
    QVERIFY(!view->icons().value(1).droplet->isVisible());
    view->settingsWateringReady();
    // A second build replaces the icons: still three, not six.
    QCOMPARE(view->icons().size(), 3);
    QVERIFY(!view->popup());

    open(1);
    WateringLayer *popup = view->popup();
    QCOMPARE(popup->layerWidth(), 640);
    QCOMPARE(popup->layerHeight(), 400);
    view->closeWLayer();
    // The id returns to 0 only when closing has finished, and until then another icon cannot open,
    // so this wait must come before open(4).
    QTRY_COMPARE(view->getCurrIconId(), 0);
    view->settingsWateringReady();
    open(4);
    // The same object serves again after a rebuild, now filled from valve 2 instead of valve 1.
    QCOMPARE(view->popup(), popup);
    QCOMPARE(popup->stateText(), QStringLiteral("Nawadnianie włączone"));
}

// What may reach the layer before any tap makes no popup and leaves the plan
// as it is; the first tap then shows the valve and zone as they are now, in a
// popup as large as the view was at the build.
void WateringViewTest::pathsBeforeTheFirstTapMakeNoPopup_data()
{
    // Either a keyword that the test maps to a direct call on the view or rig, or the XML of a
    // controller message, passed on inside a module element.
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("state");
    QTest::addColumn<QList<int>>("plans");
    QTest::addColumn<QStringList>("log");

    const QString off = QStringLiteral("Nawadnianie wyłączone");
    const QList<int> plans{2, 5};
    // The popup has three log rows; valve 1 has two messages, so the last row is empty.
    const QStringList log{"x1", "x2", ""};
    QTest::newRow("floor click") << "floor click" << off << plans << log;
    QTest::newRow("close") << "close" << off << plans << log;
    QTest::newRow("controls off and on") << "controls off and on" << off << plans << log;
    QTest::newRow("scroll") << "scroll" << off << plans << log;
    QTest::newRow("second build") << "second build" << off << plans << log;
    QTest::newRow("resize") << "resize" << off << plans << log;
    QTest::newRow("valve state") << "<wateringStateChanged><v v_id=\"1\" state=\"1\"/></wateringStateChanged>"
                                 << "Nawadnianie włączone" << plans << log;
    QTest::newRow("plan added") << "<planAdded><p w_id=\"1\" wz_id=\"1\" active=\"1\" starttime=\"05:30\" "
                                   "duration=\"7\"><days><d num=\"3\"/></days></p></planAdded>"
                                << off << QList<int>{1, 2, 5} << log;
    QTest::newRow("plan deleted") << "<planDeleted><p w_id=\"2\" wz_id=\"1\"/></planDeleted>" << off
                                  << QList<int>{5} << log;
    // A log update replaces the valve's earlier lines: x1 and x2 are gone, and the one new line
    // leaves two rows empty.
    QTest::newRow("log") << "<lastLogUpdate><l v_id=\"1\"><msg><m txt=\"n1\"/></msg></l></lastLogUpdate>" << off
                         << plans << QStringList{"n1", "", ""};
    // An empty state marks the row after which no icons remain, so the test stops before it tries
    // to open one.
    QTest::newRow("reset") << "reset" << QString() << QList<int>() << QStringList();
}

void WateringViewTest::pathsBeforeTheFirstTapMakeNoPopup()
{
    QFETCH(QString, update);
    QFETCH(QString, state);
    QFETCH(QList<int>, plans);
    QFETCH(QStringList, log);
    // Has to be connected before the update is applied, so that it would catch a lock sent by
    // mistake; the count is 0 before the tap and 1 after it.
    QSignalSpy locks(view, &WateringView::setControlEnabledSig);
    if (update == QLatin1String("floor click")) {
        emit rig->mainView->getCurrentFloorItem()->floorClicked();
    } else if (update == QLatin1String("close")) {
        view->closeWLayer();
    } else if (update == QLatin1String("controls off and on")) {
        // Switching the controls from outside must not come back as a signal: the spy stays at 0.
        view->setControlEnabled(false);
        view->setControlEnabled(true);
    } else if (update == QLatin1String("scroll")) {
        view->layerPressed();
        view->wLayerYCord(-50);
        view->layerReleased();
    } else if (update == QLatin1String("second build")) {
        view->settingsWateringReady();
    } else if (update == QLatin1String("resize")) {
        rig->mainView->rescaleView(800, 600);
    } else if (update == QLatin1String("reset")) {
        view->clear();
    } else {
        // Any update that is not one of the keywords above lands here, so a misspelt keyword in a
        // data row would be wrapped and parsed as XML.
        watering->updateWateringInfo(
            ShadingRig::element(QStringLiteral("<module>") + update + QStringLiteral("</module>")));
    }
    QVERIFY(!view->popup());
    QCOMPARE(locks.count(), 0);
    // Floor clicks serve to close the popup, so the floor must not be set to send them while there
    // is none.
    QVERIFY(!rig->mainView->getCurrentFloorItem()->isSendFloorClick());
    if (state.isEmpty()) {
        QVERIFY(view->icons().isEmpty());
        return;
    }
    open(1);
    WateringLayer *popup = view->popup();
    QCOMPARE(popup->stateText(), state);
    QCOMPARE(popup->planTitleText(), QStringLiteral("Plan nawadniania: Trawnik <b>"));
    QCOMPARE(popup->schedTexts().keys(), plans);
    QCOMPARE(popup->prevWateringTexts(), log);
    // Holds for the resize row too: the main view was rescaled to 800 by 600 after the build, yet
    // the popup made later keeps 640 by 400.
    QCOMPARE(popup->layerWidth(), 640);
    QCOMPARE(popup->layerHeight(), 400);
    QCOMPARE(locks.count(), 1);
}

// Walks one icon through a refused press, an accepted press, a drag and a release. Status 2 lasts
// only while the icon is held; afterwards it shows the valve's own state again, here 0.
void WateringViewTest::valveTapPressesAndOpensThePopup()
{
    WateringItem *icon = view->icons().value(1).item;
    const QPoint at = icon->sceneBoundingRect().center().toPoint();
    view->setControlEnabled(false);
    QVERIFY(!SceneTouch::pressItem(icon, at));
    QCOMPARE(icon->getStatus(), 0);
    view->setControlEnabled(true);
    // Qt Test fails the test if this exact message does not arrive, so the press is also proved by
    // its debug line; the text must match to the letter, including the two spaces before "status".
    QTest::ignoreMessage(QtDebugMsg, "WateringItem::mousePressEvent icon_id: 1  status: 2");
    QVERIFY(SceneTouch::pressItem(icon, at));
    QCOMPARE(icon->getStatus(), 2);
    // Moving 20 pixels each way neither ends the press nor stops the release from opening the
    // popup.
    SceneTouch::moveItem(icon, at + QPoint(20, 20));
    QCOMPARE(icon->getStatus(), 2);
    QTest::ignoreMessage(QtDebugMsg, "WateringItem::mouseReleaseEvent icon_id: 1");
    SceneTouch::releaseItem(icon, at + QPoint(20, 20));
    QCOMPARE(icon->getStatus(), 0);
    QCOMPARE(view->getCurrIconId(), 1);
    QVERIFY(view->popup()->frame->scene());
    // Icons are locked while the popup is open, so a second valve cannot be tapped underneath it.
    QVERIFY(!icon->isControlEnabled());
}

// Sends controller messages in sequence to one open popup. The steps build on each other: the
// plans added, switched off and deleted here decide which watering is next at the end, so
// reordering them changes the expected texts.
void WateringViewTest::popupFollowsItsValveAndZone()
{
    open(1);
    WateringLayer *popup = view->popup();
    QCOMPARE(popup->stateText(), QStringLiteral("Nawadnianie wyłączone"));
    // Controller text is shown as plain text.
    QCOMPARE(popup->planTitleText(), QStringLiteral("Plan nawadniania: Trawnik <b>"));
    QCOMPARE(popup->schedTexts().keys(), (QList<int>{2, 5}));
    // Plan 2, today at 06:00, comes before plan 5, tomorrow at 20:00.
    QCOMPARE(popup->nextWateringText(), QStringLiteral("Dziś 06:00, 10 minut"));
    // Two log lines: the third row is empty.
    QCOMPARE(popup->prevWateringTexts(), (QStringList{"x1", "x2", ""}));

    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><wateringStateChanged><v v_id=\"1\" state=\"1\"/></wateringStateChanged></module>")));
    QCOMPARE(popup->stateText(), QStringLiteral("Nawadnianie włączone"));
    QCOMPARE(view->icons().value(1).item->getStatus(), 1);
    // Another valve's state or log leaves the popup alone.
    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><wateringStateChanged><v v_id=\"2\" state=\"0\"/></wateringStateChanged></module>")));
    QCOMPARE(popup->stateText(), QStringLiteral("Nawadnianie włączone"));
    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><lastLogUpdate><l v_id=\"2\"><msg><m txt=\"y\"/></msg></l></lastLogUpdate></module>")));
    QCOMPARE(popup->prevWateringTexts().first(), QStringLiteral("x1"));
    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><lastLogUpdate><l v_id=\"1\"><msg><m txt=\"n1\"/><m txt=\"n2\"/><m txt=\"n3\"/><m txt=\"n4\"/>"
        "</msg></l></lastLogUpdate></module>")));
    // Four lines arrive, but the popup shows only the first three.
    QCOMPARE(popup->prevWateringTexts(), (QStringList{"n1", "n2", "n3"}));

    // Plans of the zone come and go; plans of another zone do not show.
    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><planAdded><p w_id=\"1\" wz_id=\"1\" active=\"1\" starttime=\"05:30\" duration=\"7\">"
        "<days><d num=\"3\"/></days></p></planAdded></module>")));
    QCOMPARE(popup->schedTexts().keys(), (QList<int>{1, 2, 5}));
    // The new plan starts at 05:30, ahead of plan 2 at 06:00 and after the clock's 05:00, so it
    // becomes the next one.
    QCOMPARE(popup->nextWateringText(), QStringLiteral("Dziś 05:30, 7 minut"));
    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><planAdded><p w_id=\"7\" wz_id=\"5\" active=\"1\"/></planAdded></module>")));
    QCOMPARE(popup->schedTexts().size(), 3);
    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><planModified><p w_id=\"5\" wz_id=\"1\" active=\"0\" starttime=\"20:00\" duration=\"5\">"
        "<days><d num=\"4\"/></days></p></planModified></module>")));
    // The plan is now inactive but keeps its row; the expected text comes from the manager, so
    // this checks that the row was refreshed, not its wording.
    QCOMPARE(popup->schedTexts().value(5), mgr->getScheduleShortString(5));
    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><planDeleted><p w_id=\"1\" wz_id=\"1\"/></planDeleted></module>")));
    QCOMPARE(popup->schedTexts().keys(), (QList<int>{2, 5}));
    // With plan 1 gone, plan 2 is next again.
    QCOMPARE(popup->nextWateringText(), QStringLiteral("Dziś 06:00, 10 minut"));

    // A new day from the controller's clock: the next text computed takes it
    // (a day outside the week is not taken).
    view->dayShift(4);
    view->dayShift(9);
    // 4 was taken and 9 ignored.
    QCOMPARE(view->currentDay(), 4);
    watering->updateWateringInfo(ShadingRig::element(QStringLiteral(
        "<module><lastLogUpdate><l v_id=\"1\"><msg><m txt=\"z\"/></msg></l></lastLogUpdate></module>")));
    // The log message makes the popup compute its texts again. Plan 5 falls on the new day 4 but
    // was made inactive above, so plan 2 on day 3 of the next week is next, and its day is now
    // named instead of being called today.
    QCOMPARE(popup->nextWateringText(), QStringLiteral("środa 06:00, 10 minut"));

    // Scrolling stops at the ends of the content.
    popup->content->setRect(0, 0, 640, 700);
    // The argument is a distance added to the position, not a position. With content 700 high in a
    // popup 400 high, the lowest position is 400 - 700 = -300, so -1000 stops there; adding 50
    // gives -250, and adding 1000 stops at 0.
    view->wLayerYCord(-1000);
    QCOMPARE(popup->content->y(), -300.0);
    view->wLayerYCord(50);
    QCOMPARE(popup->content->y(), -250.0);
    view->wLayerYCord(1000);
    QCOMPARE(popup->content->y(), 0.0);
}

// Follows a popup through its buttons, its closing and a second opening. The lock signal is
// counted throughout: one on opening, a second once closing is complete.
void WateringViewTest::popupRequestsAndClosing()
{
    QSignalSpy locks(view, &WateringView::setControlEnabledSig);
    QSignalSpy zones(view, &WateringView::planEditForZone);
    QSignalSpy pages(view, &WateringView::changePage);
    open(4);
    QCOMPARE(locks.count(), 1);
    // A valve in a zone the model does not know opens with an empty zone name.
    WateringLayer *popup = view->popup();
    // The popup's buttons are widgets embedded in the scene through proxies, so the real button
    // has to be taken out of the proxy to click it.
    qobject_cast<QPushButton *>(popup->offButton()->widget())->click();
    QCOMPARE(sent.size(), 1);
    // The request names valve 2, the valve behind icon 4, not the icon's own id. An empty
    // difference means that the documents match.
    QCOMPARE(XmlCompare::diff(sent.at(0), QStringLiteral("<request><module name=\"watering\"><setWateringState>"
                                                         "<v v_id=\"2\" state=\"0\"/></setWateringState></module>"
                                                         "</request>")),
             QString());
    qobject_cast<QPushButton *>(popup->editButton()->widget())->click();
    QCOMPARE(zones.count(), 1);
    // The editor is told the zone of the valve, which is 1 for valve 2.
    QCOMPARE(zones.at(0).at(0).toInt(), 1);
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.at(0).at(0).toInt(), 2);

    // Another valve cannot open while this popup is open or closing.
    view->iconClicked(1);
    QCOMPARE(view->getCurrIconId(), 4);
    emit rig->mainView->getCurrentFloorItem()->floorClicked();
    // Still 4 right after the floor click, because closing has only begun; it drops to 0 when the
    // animation ends.
    QCOMPARE(view->getCurrIconId(), 4);
    QTRY_COMPARE(view->getCurrIconId(), 0);
    // Closing takes the frame out of the scene but keeps the popup object, which open(5) below
    // uses again.
    QVERIFY(!popup->frame->scene());
    QCOMPARE(locks.count(), 2);
    QVERIFY(view->icons().value(1).item->isControlEnabled());

    // Opening again connects the popup once: one page change per tap.
    open(5);
    QCOMPARE(popup->planTitleText(), QStringLiteral("Plan nawadniania: "));
    // Icon 5 belongs to valve 3 in zone 5, which has no name, no plans and no log, so the popup
    // must show placeholders and nothing left over from valve 2.
    QVERIFY(popup->schedTexts().isEmpty());
    QCOMPARE(popup->nextWateringText(), QStringLiteral("Brak danych"));
    QCOMPARE(popup->prevWateringTexts().first(), QStringLiteral("Brak danych"));
    qobject_cast<QPushButton *>(popup->editButton()->widget())->click();
    // One from the first opening and one from this tap; a connection repeated on opening would
    // make it 3.
    QCOMPARE(pages.count(), 2);
}

// The moc include below needs only the class declaration, so the last test can be defined after
// it.
TARVO_TEST(WateringViewTest)
#include "watering-view-test.moc"

// The popup's content, taller than the popup, scrolled by a drag: whatever
// crosses the frame's edge is cut inside its border and round corners, and
// a bar over the right edge shows that more lies below and how far it went.
void WateringViewTest::scrolledContentStaysInsideTheFrame()
{
    open(1);
    WateringLayer *popup = view->popup();
    const QRectF frame = popup->frame->sceneBoundingRect();
    // Without this, scrolling would have no room and the checks below would prove nothing.
    QVERIFY(popup->content->rect().height() > frame.height());

    QGraphicsTextItem *title = nullptr;
    // The title is found by its text; comparing the top-level item keeps out texts in the scene
    // that are not part of the popup.
    for (QGraphicsItem *item : popup->frame->scene()->items()) {
        auto *text = dynamic_cast<QGraphicsTextItem *>(item);
        if (text && text->topLevelItem() == popup->frame && text->toPlainText().startsWith(QStringLiteral("Plan nawadniania")))
            title = text;
    }
    QVERIFY(title);
    // A section title straddles the frame's top.
    view->wLayerYCord(-int(title->sceneBoundingRect().center().y() - frame.top()));
    // Read again after the scroll, since the earlier rectangle gave the old place.
    const QRectF at = title->sceneBoundingRect();
    QVERIFY(at.top() < frame.top() && at.bottom() > frame.top());
    QVERIFY(title->isClipped());
    // The clip path is in the title's own coordinates and has to be mapped to the scene before it
    // is compared with the frame.
    const QPainterPath clip = title->mapToScene(title->clipPath());
    // Together with the check 3 pixels down, this places the cut between 0.5 and 3 pixels below
    // the frame's top: clear of the border, yet without hiding text well inside.
    QVERIFY2(!clip.contains(QPointF(frame.center().x(), frame.top() + 0.5)), "drawn over the top border");
    // Points 2 pixels in from both sides of a corner are inside the frame's rectangle but outside
    // its rounding.
    for (const QPointF &corner : {frame.topLeft() + QPointF(2, 2), frame.topRight() + QPointF(-2, 2),
                                  frame.bottomLeft() + QPointF(2, -2), frame.bottomRight() + QPointF(-2, -2)})
        QVERIFY2(!clip.contains(corner), "drawn out past a round corner");
    QVERIFY(clip.contains(QPointF(frame.center().x(), frame.top() + 3)));

    // The scroll bar: an item of the frame beside the content, in full view.
    QGraphicsItem *bar = nullptr;
    // Takes any visible direct child of the frame other than the content; a further visible child
    // added to the frame could be mistaken for the bar.
    for (QGraphicsItem *item : popup->frame->childItems()) {
        if (item != popup->content && item->isVisible())
            bar = item;
    }
    QVERIFY2(bar, "no sign that the content scrolls");
    // Effective opacity also counts the parents, so a faded frame would fail here as well.
    QCOMPARE(bar->effectiveOpacity(), 1.0);
    // Reads the rectangle anew at each call, because the bar moves with every scroll.
    const auto barAt = [bar] { return bar->sceneBoundingRect(); };
    QVERIFY(barAt().height() < frame.height() * 0.9);
    // Distances larger than the content stop at its ends, which gives the bar's two extreme
    // places.
    view->wLayerYCord(1000);
    const QRectF top = barAt();
    view->wLayerYCord(-1000);
    const QRectF bottom = barAt();
    // The frame's shape, not its rectangle, so a bar poking out past a round corner is caught at
    // either end.
    const QPainterPath inside = popup->frame->mapToScene(popup->frame->shape());
    for (const QRectF &r : {top, bottom}) {
        QVERIFY(r.right() < frame.right() && r.left() > frame.right() - 20);
        QVERIFY(inside.contains(r));
    }
    // Its length is the share in view; it travels the height of the frame.
    QVERIFY(top.top() < frame.top() + frame.height() / 8);
    // For a frame 400 high, an eighth is 50: the bar must start within 50 of the top and end
    // within 50 of the bottom.
    QVERIFY(bottom.bottom() > frame.bottom() - frame.height() / 8);
    // Scrolling changes neither the content's height nor the frame's, so the length must be equal
    // at both ends; rounding absorbs fractions of a pixel.
    QCOMPARE(qRound(top.height()), qRound(bottom.height()));
}
