/*
 * Runs the main window at a table of screen sizes and checks that its pages, tabs and popups get
 * the room their widgets need. Most tests here build a fresh window, feed it XML directly in place
 * of a controller, open one page after another and let the event loop settle before measuring.
 * Layout faults go as text into a list that is asserted at the end, so one run names them all. The
 * window and the optional simulated controller are shared members that cleanup() drops after each
 * test. Two tests use a fixed 800x480 size instead of the table.
 */
#include "access/auth-page.h"
#include "access/client-device-mgr.h"
#include "access/demo-mgr.h"
#include "access/update-mgr.h"
#include "access/users-config.h"
#include "app/tarvo-multi.h"
#include "commands/cmd-param-dv-dimmer.h"
#include "commands/cmd-param-dv-rgb.h"
#include "commands/cmd-param-pause.h"
#include "commands/cmd-param-xc.h"
#include "common/e2e-rig.h"
#include "common/test-registry.h"
#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/bck-menu-item.h"
#include "floorplan/counter-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/hrv-item.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-menu.h"
#include "floorplan/main-view.h"
#include "floorplan/menu-item.h"
#include "rules/cron-config.h"
#include "rules/cron-edit.h"
#include "rules/days-param.h"
#include "rules/logic-edit.h"
#include "rules/motion-edit.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "sensors/counter-info.h"
#include "sensors/counter-view.h"
#include "widgets/table-form.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QDate>
#include <QDomDocument>
#include <QFontMetricsF>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <memory>

namespace {

using ScreenFit::collectSqueezed;
using ScreenFit::describe;
using ScreenFit::fits;
using ScreenFit::needed;
using ScreenFit::settle;

// A controller menu of count entries, more than a small screen shows.
QDomNode longMenu(QDomDocument &doc, int count)
{
    // arg() replaces every occurrence of the lowest marker, so the first call puts the number into
    // order_id, f_id and the name at once and the second fills icon_id. The icon numbers run 1 to
    // 12 and start again: entry 12 gets icon 12, entry 13 would get icon 1.
    QString entries;
    for (int i = 1; i <= count; ++i)
        entries += QStringLiteral("<item order_id=\"%1\" tab_id=\"0\" f_id=\"%1\" icon_id=\"%2\" name=\"Piętro %1\"/>")
                       .arg(i)
                       .arg((i - 1) % 12 + 1);
    doc.setContent(QStringLiteral("<menuConfig>%1</menuConfig>").arg(entries));
    return doc.documentElement();
}

// Where an entry shows in its view's viewport.
QRectF shownAt(const QGraphicsView *view, const MenuItem *entry)
{
    // The entry's background item stands for its whole area. Its scene rectangle goes through the
    // viewport transform, so both the scroll position and the scale of the view are included and
    // the result is in viewport pixels.
    const BckMenuItem *bck = entry->background();
    return view->viewportTransform().mapRect(bck->sceneBoundingRect());
}

// True only when the whole entry lies inside the viewport; one that is cut off at an edge counts
// as out of view.
bool inView(const QGraphicsView *view, const MenuItem *entry)
{
    return QRectF(view->viewport()->rect()).contains(shownAt(view, entry));
}

// Delivers the event straight to the viewport and returns when it has been handled, so no waiting
// is needed between steps. The position may lie outside the viewport, which a long drag uses.
void sendMouse(QWidget *viewport, QEvent::Type type, QPoint pos)
{
    // The button state is the one after the event: on a release nothing is held any more, while a
    // press and the moves of a drag have the left button down.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, viewport->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

// The main window on the screens of the panels it runs on: it asks for no
// more than the screen, and at the screen's size every page, configuration
// tab and inner page shows its widgets at their minimum sizes at least (a page
// larger than the room left for it scrolls).
class ScreenFitTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimServer> controller;
    // Declared after the controller, so that it is destroyed first and the server outlives the
    // window connected to it. Empty until a test makes a window, which widget() relies on having
    // happened.
    std::unique_ptr<MainWindow> window;

    // Looks through all descendants of the window by object name and type. The result is null when
    // the name is missing or belongs to a widget of another type.
    template<typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }

    // Every page of every visible inner stack of page, recursively.
    void checkInnerStacks(QWidget *page, const QString &where, QStringList &problems)
    {
        // The list is taken once, but visibility is read when the loop reaches a stack. An inner
        // stack nested in another one is therefore walked only if the page it sits on is showing
        // at that moment.
        const auto stacks = page->findChildren<QStackedWidget *>();
        for (QStackedWidget *stack : stacks) {
            // Qt gives its own helper widgets names starting with qt_, among them the stack inside
            // a QTabWidget. Switching that one directly would change the page without moving the
            // tab bar along.
            if (!stack->isVisible() || stack->objectName().startsWith(QLatin1String("qt_")))
                continue;
            for (int i = 0; i < stack->count(); ++i) {
                stack->setCurrentIndex(i);
                settle();
                // A new list for each index, so that every finding is labelled with the stack page
                // that was showing. The scan covers the whole page and not just the stack, as the
                // widgets around it share the same room.
                QStringList squeezed;
                collectSqueezed(page, squeezed);
                for (const QString &s : qAsConst(squeezed))
                    problems << where + QLatin1Char('/') + stack->widget(i)->objectName() + QStringLiteral(": ") + s;
            }
            // Leaves the stack on its first page whichever one it had before, so that later steps
            // start from a known state.
            stack->setCurrentIndex(0);
            settle();
        }
    }

    // Compares the room the page got with the room it needs and notes a shortfall instead of
    // failing, so that the remaining pages are still looked at.
    void checkPageSize(QWidget *page, QStringList &problems)
    {
        if (!fits(needed(page), page->size()))
            problems << QStringLiteral("page %1 is %2x%3, needs %4x%5")
                            .arg(page->objectName())
                            .arg(page->width())
                            .arg(page->height())
                            .arg(needed(page).width())
                            .arg(needed(page).height());
    }

    // A new main window at the size of the screen, shown; false when it is
    // never exposed.
    bool showWindow(const QSize &screen)
    {
        // The size is set before the window is shown, so the first layout already happens at the
        // screen's size. Callers wrap this in QVERIFY, because sizes read from a window that was
        // never exposed mean little.
        window = std::make_unique<MainWindow>();
        window->resize(screen);
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }

    // A popup, shown, keeps to the screen and to the size its layout needs,
    // with none of its widgets squeezed.
    void checkPopup(QWidget *popup, const QSize &screen, QStringList &problems)
    {
        // The popup has to be shown and settled before it is measured, since Qt lays out a hidden
        // widget only when it is shown.
        popup->show();
        settle();
        // Two limits in one condition: the popup is at least as large as its needs and at most as
        // large as the screen. The message is the same for both, so a reported size above the
        // needs points to the screen limit.
        if (!fits(needed(popup), popup->size()) || !fits(popup->size(), screen))
            problems << QStringLiteral("%1 is %2x%3, needs %4x%5")
                            .arg(describe(popup))
                            .arg(popup->width())
                            .arg(popup->height())
                            .arg(needed(popup).width())
                            .arg(needed(popup).height());
        collectSqueezed(popup, problems);
    }

    // The scan runs over the whole window, so the side menu and other parts around the page are
    // judged while this page is open. It comes before the walk through the inner stacks, which
    // changes what the page shows.
    void checkPageContents(QWidget *page, QStringList &problems)
    {
        QStringList squeezed;
        collectSqueezed(window.get(), squeezed);
        for (const QString &s : qAsConst(squeezed))
            problems << page->objectName() + QStringLiteral(": ") + s;
        checkInnerStacks(page, page->objectName(), problems);
    }

    // Every spin box and time field of the page, on each tab of its tab
    // widgets, shows its value beside arrows a finger can hit.
    void checkPageSpinBoxes(QWidget *page, QStringList &problems)
    {
        // The first call takes the page with the tabs as they stand; the loop then opens each tab,
        // because a field on a hidden tab has not been laid out at its final size.
        ScreenFit::checkSpinBoxes(page, page->objectName(), problems);
        const auto tabWidgets = page->findChildren<QTabWidget *>();
        for (QTabWidget *tabs : tabWidgets) {
            if (!tabs->isVisible())
                continue;
            // The open tab is remembered and put back, since the callers go on to scan the page
            // and expect the tab they had chosen.
            const int shown = tabs->currentIndex();
            for (int t = 0; t < tabs->count(); ++t) {
                tabs->setCurrentIndex(t);
                settle();
                ScreenFit::checkSpinBoxes(tabs->widget(t), tabs->widget(t)->objectName(), problems);
            }
            tabs->setCurrentIndex(shown);
            settle();
        }
    }

private slots:
    // The first argument is the controller's port, where smallScreenTextsStayReadable() passes
    // that of its own server. With autoStart at 0 the windows of the other tests stay without a
    // controller, and the tests hand them their data.
    void initTestCase()
    {
        RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
    }

    // Qt Test calls this after every test function and every data row, also when a check failed
    // and the function returned early. The window goes before the controller it may be connected
    // to, and the run folder is written again because smallScreenTextsStayReadable() points it at
    // its own server.
    void cleanup()
    {
        window.reset();
        controller.reset();
        RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
    }

    // Before the controller's menu arrives the side menu holds the exit
    // entry alone, at the top of its view (an uninitialised member once put
    // it a billion pixels away).
    void exitEntryShowsBeforeAnyMenu()
    {
        QVERIFY(showWindow(QSize(800, 480)));
        QTRY_VERIFY(window->findChild<MainMenu *>());
        auto *menu = window->findChild<MainMenu *>();
        auto *view = widget<MGraphicsView>("menuGraphicsView");
        QCOMPARE(menu->entries().size(), 1);
        const QPointF pos = menu->entries().last()->background()->scenePos();
        QVERIFY(qIsFinite(pos.x()) && qIsFinite(pos.y()));
        // The column starts 10 px below the top of the scene. longMenuScrollsToItsLastEntry()
        // expects the same margin above the first entry of a full menu.
        QCOMPARE(pos.y(), 10.0);
        QVERIFY(inView(view, menu->entries().last()));
    }

    // A menu taller than its view: a drag on the entries brings the exit
    // entry into view, and the wheel takes the column back to its top.
    void longMenuScrollsToItsLastEntry_data()
    {
        // Uses the same table of screens as the window test; each row supplies the size that
        // QFETCH reads as "screen".
        windowFitsTheScreen_data();
    }

    void longMenuScrollsToItsLastEntry()
    {
        QFETCH(QSize, screen);
        QVERIFY(showWindow(screen));
        QTRY_VERIFY(window->findChild<MainMenu *>());
        settle();
        auto *menu = window->findChild<MainMenu *>();
        auto *view = widget<MGraphicsView>("menuGraphicsView");
        QWidget *viewport = view->viewport();
        QDomDocument doc;
        // The menu is handed to the window as if a controller had sent it. The entries from
        // longMenu() are followed by the exit entry, hence 12 + 1 = 13 below.
        window->settingsMenuConfig(longMenu(doc, 12));
        window->setControlEnabled(true);
        QCOMPARE(menu->entries().size(), 13);
        // A precondition for the rest: if the column fitted the view there would be nothing to
        // scroll and the drag would prove nothing. The checks on the exit entry and the scroll
        // mark below serve the same end.
        QVERIFY(menu->rootItem()->rect().height() > viewport->height());
        // The scene is the view's size: the column starts at the view's top.
        QCOMPARE(view->scene()->sceneRect().size(), QSizeF(viewport->size()));
        QCOMPARE(shownAt(view, menu->entries().first()).top(), 10.0);
        MenuItem *exitEntry = menu->entries().last();
        QVERIFY(!inView(view, exitEntry));
        QVERIFY(menu->scrollMark()->isVisible());

        // Finger down on an entry, up the column in steps, off: no entry is
        // chosen, and the exit entry is fully in view.
        const QPoint start(viewport->width() / 2, viewport->height() - 20);
        sendMouse(viewport, QEvent::MouseButtonPress, start);
        // The drag goes far beyond the end of the column on purpose. In a viewport 480 px high it
        // starts at 460, moves to 420, 380 and so on down to -2980, and is released at -3000, so
        // the menu itself has to stop the column at its end.
        for (int y = start.y() - 40; y > -3000; y -= 40)
            sendMouse(viewport, QEvent::MouseMove, QPoint(start.x(), y));
        sendMouse(viewport, QEvent::MouseButtonRelease, QPoint(start.x(), -3000));
        QVERIFY(!exitEntry->isSelected());
        const QRectF exitShown = shownAt(view, exitEntry);
        QVERIFY2(inView(view, exitEntry), qPrintable(QStringLiteral("exit entry at %1..%2 of %3")
                                                                       .arg(exitShown.top())
                                                                       .arg(exitShown.bottom())
                                                                       .arg(viewport->height())));
        // No further than that: the column's end is the view's end.
        QCOMPARE(qRound(menu->rootItem()->y() + menu->rootItem()->rect().height()), viewport->height());

        // A tap on the exit entry now asks to close the program.
        const QPoint exitAt = exitShown.center().toPoint();
        sendMouse(viewport, QEvent::MouseButtonPress, exitAt);
        sendMouse(viewport, QEvent::MouseButtonRelease, exitAt);
        QVERIFY(exitEntry->isSelected());

        // Wheel steps up bring the first entry back.
        for (int i = 0; i < 40; ++i) {
            // An angle delta of 120 is one notch of an ordinary wheel, and a positive one scrolls
            // up. Forty notches are more than the way back takes, so the check for y = 0 also
            // shows that the column does not run past its top.
            QWheelEvent wheel(QPointF(start), QPointF(viewport->mapToGlobal(start)), QPoint(), QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
        }
        QCOMPARE(menu->rootItem()->y(), 0.0);
    }

    // At 800x480 the floor pictures show at about half their size: the
    // values on the ventilation and meter icons keep a readable size, and
    // the meter popup keeps its minimum size with readable buttons.
    void smallScreenTextsStayReadable()
    {
        // The order matters: the server must be running before its port can be written, and the
        // run folder must hold that port before the window is made. The wait then lasts until the
        // window has its controls enabled, 20 seconds at most.
        controller = E2eRig::startController();
        RunFolder::write(controller->serverPort());
        window = std::make_unique<MainWindow>();
        window->resize(800, 480);
        window->show();
        QVERIFY(QTest::qWaitFor([this] { return E2eRig::controlsEnabled(*window); }, 20000));
        const QGraphicsView *view = widget<QGraphicsView>("graphicsView");
        // Height of a line of text on the screen: the font's own height times the scale from the
        // item to the viewport, which combines the item's transforms with the view's. A font 20 px
        // high at a scale of 0.5 shows 10 px high.
        const auto shownHeight = [view](const QFont &font, const QGraphicsItem *item) {
            return QFontMetricsF(font).height()
                * Helper::shownScale(item->deviceTransform(view->viewportTransform()));
        };
        // What rounding to whole point sizes may take off the least height.
        const qreal least = Helper::minReadableTextPx - 0.5;

        // These counts keep the test from passing without having checked anything. Only
        // ventilation icons whose unadjusted font would be too small are counted, so a sample
        // house where no adjustment is needed fails too; for the meters each text item counts.
        int hrvs = 0;
        int meters = 0;
        for (const FloorDataStruct *floor : window->findChild<FloorMgr *>()->floors()) {
            window->changePage(0, floor->f_id);
            QTest::qWait(700); // the floor's fade
            // Grabbing paints the viewport at once, so fonts that are chosen while painting are
            // settled before they are measured.
            view->viewport()->grab();
            for (QGraphicsItem *item : floor->item->childItems()) {
                if (auto *hrv = dynamic_cast<HrvItem *>(item)) {
                    // Only where the picture's own size would be too small.
                    if (shownHeight(hrv->valveFont(), hrv) < least)
                        ++hrvs;
                    // The font actually shown is checked on every ventilation icon, also on those
                    // the count above leaves out.
                    QVERIFY2(shownHeight(hrv->shownValveFont(), hrv) >= least,
                             qPrintable(QStringLiteral("%1 px").arg(shownHeight(hrv->shownValveFont(), hrv))));
                }
                if (auto *meter = dynamic_cast<CounterItem *>(item)) {
                    for (QGraphicsItem *child : meter->childItems()) {
                        if (auto *text = dynamic_cast<QGraphicsTextItem *>(child)) {
                            ++meters;
                            QVERIFY2(shownHeight(text->font(), text) >= least,
                                     qPrintable(QStringLiteral("%1 px").arg(shownHeight(text->font(), text))));
                        }
                    }
                }
            }
        }
        QVERIFY(hrvs > 0 && meters > 0);

        auto *meterView = window->findChild<CounterView *>();
        const CounterItem *meter = nullptr;
        // The loop runs to the end, so the last meter in the scene's list is used; which one it is
        // does not matter for the popup's size.
        for (QGraphicsItem *item : view->scene()->items()) {
            if (auto *candidate = dynamic_cast<CounterItem *>(item))
                meter = candidate;
        }
        meterView->showCounterLayer(meter->getIconId());
        const CounterInfo *popup = meterView->popup();
        QVERIFY(popup);
        const QSize viewSize = view->viewport()->size();
        // Makes sure the minimum size is what decides here. A view 700 px wide and 480 high would
        // give 560x240 by ratio, below 600x320 both ways, so only the minimum can explain the size
        // compared next.
        QVERIFY2(4 * viewSize.width() / 5 < 600 || viewSize.height() / 2 < 320, "the ratio alone would do");
        // The minimum gives way to the view itself: in a view 580 px wide and 400 high the popup
        // is expected at 580x320.
        QCOMPARE(popup->size(), QSize(600, 320).boundedTo(viewSize));
        const QDate today = QDate::currentDate();
        // The buttons are looked up by the text they show, so this also checks the two date
        // buttons, which must read thirty days ago and yesterday.
        for (const QString &text : {today.addDays(-30).toString(QStringLiteral("yyyy-MM-dd")),
                                    today.addDays(-1).toString(QStringLiteral("yyyy-MM-dd")), QStringLiteral("Miesiąc"),
                                    QStringLiteral("Tydzień"), QStringLiteral("Reset"), QStringLiteral("Exit")}) {
            const QPushButton *button = popup->button(text);
            QVERIFY2(button, qPrintable(text));
            QVERIFY2(QFontMetricsF(button->font()).height() >= least, qPrintable(text));
        }
    }

    // The other data functions of this class call this one, so a screen added to the table reaches
    // all the tests that run by screen size.
    void windowFitsTheScreen_data()
    {
        ScreenFit::screens_data();
    }

    void windowFitsTheScreen()
    {
        QFETCH(QSize, screen);
        // Built here and not by showWindow(), because the needs have to be measured before the
        // window is resized and shown.
        window = std::make_unique<MainWindow>();
        const QSize windowNeeds = needed(window.get());
        QVERIFY2(fits(windowNeeds, screen),
                 qPrintable(QStringLiteral("the window needs %1x%2").arg(windowNeeds.width()).arg(windowNeeds.height())));

        // Qt does not make a widget smaller than its minimum size, so a window that needs more
        // would stay larger than asked. The comparison of the sizes below catches that.
        window->resize(screen);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        settle();
        QCOMPARE(window->size(), screen);

        auto *stack = widget<QStackedWidget>("stackedWidget");
        auto *tabs = widget<QTabWidget>("c_tabWidget");
        QVERIFY(stack && tabs);
        // With scroll buttons the tab bar may be narrower than all its tabs together. Without them
        // it would ask for the full width and push the minimum width of the window up.
        QVERIFY(tabs->usesScrollButtons());
        QStringList problems;
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            settle();
            QWidget *page = stack->widget(i);
            checkPageSize(page, problems);
            checkPageSpinBoxes(page, problems);
            // The configuration page is checked tab by tab, since its contents depend on the tab
            // that is open. The other pages go to checkPageContents().
            if (page == widget<QWidget>("configPage")) {
                for (int t = 0; t < tabs->count(); ++t) {
                    tabs->setCurrentIndex(t);
                    settle();
                    QWidget *tab = tabs->widget(t);
                    if (!fits(needed(tab), tab->size()))
                        problems << QStringLiteral("tab %1 is %2x%3, needs %4x%5")
                                        .arg(tab->objectName())
                                        .arg(tab->width())
                                        .arg(tab->height())
                                        .arg(needed(tab).width())
                                        .arg(needed(tab).height());
                    QStringList squeezed;
                    collectSqueezed(window.get(), squeezed);
                    for (const QString &s : qAsConst(squeezed))
                        problems << tab->objectName() + QStringLiteral(": ") + s;
                    checkInnerStacks(tab, tab->objectName(), problems);
                    // A tab may scroll down, never sideways: its rows wrap or shrink.
                    for (const QScrollArea *scroll : tab->findChildren<QScrollArea *>()) {
                        // Only the scroll area that holds a whole tab is meant; lists and other
                        // scroll areas inside it may have a width of their own.
                        if (!scroll->objectName().endsWith(QLatin1String("pageScroll")))
                            continue;
                        // Content 730 px wide in a viewport of 700 px gives 30 px of sideways
                        // scrolling. Zero or less means that the content fits.
                        const int sideways = scroll->widget()->width() - scroll->viewport()->width();
                        if (sideways > 0)
                            problems << QStringLiteral("tab %1 scrolls sideways by %2 px").arg(tab->objectName()).arg(sideways);
                    }
                }
                tabs->setCurrentIndex(0);
            } else {
                checkPageContents(page, problems);
            }
        }
        // QVERIFY2 leaves the function when it fails, so it stands after all the pages have been
        // visited and prints one problem on each line.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void firstDemoAndInstallPagesWithTheirContents_data()
    {
        windowFitsTheScreen_data();
    }

    // The pages of a new panel as the demo server and a pairing fill them,
    // after the switch to English (its texts are the longer ones).
    void firstDemoAndInstallPagesWithTheirContents()
    {
        QFETCH(QSize, screen);
        QVERIFY(showWindow(screen));
        auto *demo = window->findChild<DemoMgr *>();
        auto *languages = widget<QComboBox>("fp_languageCombo");
        // The combo box is set by the language code in its item data, not by position, so the
        // order of the languages does not matter.
        languages->setCurrentIndex(languages->findData(QStringLiteral("en")));
        // The sample config below lists its projects under the code pl alone, so the current
        // language is put back to it while the widgets keep their English texts.
        Singleton::getInstance()->language = QStringLiteral("pl");
        QDomDocument config;
        config.setContent(QStringLiteral(
            "<demo><config><l id=\"1\" code=\"pl\" name=\"Polski\"><projects>"
            "<p id=\"1\" name=\"Dom jednorodzinny z ogrodem i garażem dwustanowiskowym\" "
            "desc=\"Dom z ogrodem: trzy kondygnacje, ogrzewanie podłogowe i grzejnikowe, światła, rolety, okna "
            "dachowe, podlewanie ogrodu, czujniki ruchu i liczniki energii.\"/></projects></l></config></demo>"));
        demo->settingsDemoConfig(config.documentElement());
        // The long closing message is written straight into the label, so the page can be measured
        // with it without running an installation.
        widget<QLabel>("ip_feedback")->setText(QStringLiteral("Installation complete, close the application and start it again"));
        auto *update = window->findChild<UpdateMgr *>();
        QDomDocument info;
        info.setContent(QStringLiteral("<m><updateInfo new_version=\"21\" min_client=\"20\" error=\"0\"/></m>"));
        update->updateUpdateServerInfo(info.documentElement());
        settle();

        auto *stack = widget<QStackedWidget>("stackedWidget");
        QStringList problems;
        for (const char *name : {"firstPage", "demoPage1", "installPage", "configPage"}) {
            QWidget *page = widget<QWidget>(name);
            stack->setCurrentWidget(page);
            // Only cp_tab matters on the configuration page here; windowFitsTheScreen() goes
            // through the other tabs.
            if (page == widget<QWidget>("configPage"))
                widget<QTabWidget>("c_tabWidget")->setCurrentWidget(widget<QWidget>("cp_tab"));
            settle();
            checkPageSize(page, problems);
            checkPageSpinBoxes(page, problems);
            checkPageContents(page, problems);
        }
        // Put back before the final check, as a failing QVERIFY2 returns at once and would leave
        // the language switched for the tests that follow.
        demo->setTranslation(QStringLiteral("pl"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The logic and motion editors, placed over the page stack as their tabs
    // open them, stay on the screen and show every event page and time
    // window end unsqueezed.
    void logicAndMotionEditorsFitTheScreen_data() { windowFitsTheScreen_data(); }
    void logicAndMotionEditorsFitTheScreen()
    {
        QFETCH(QSize, screen);
        QVERIFY(showWindow(screen));
        settle();
        auto *stack = widget<QStackedWidget>("stackedWidget");
        // The width of the side menu, which calcPosition() gets along with the page stack to place
        // the editor.
        const int offset = widget<MGraphicsView>("menuGraphicsView")->viewport()->width();
        QStringList problems;
        const QList<RuleEdit *> editors = {new LogicEdit(widget<QWidget>("centralWidget"), {}, nullptr),
                                           new MotionEdit(widget<QWidget>("centralWidget"), {}, nullptr, nullptr)};
        // One editor at a time: each is placed, shown, checked and deleted before the next one
        // opens. Its name goes into the messages, so the deletion comes last.
        for (RuleEdit *edit : editors) {
            edit->calcPosition(stack, offset);
            checkPopup(edit, screen, problems);
            checkInnerStacks(edit, edit->objectName(), problems);
            delete edit;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The timed-rule editor and the week-day picker over the page stack; the
    // picker shows all seven days whole.
    void ruleEditorFitsTheScreen_data() { windowFitsTheScreen_data(); }
    void ruleEditorFitsTheScreen()
    {
        QFETCH(QSize, screen);
        QVERIFY(showWindow(screen));
        settle();
        auto *page = window->findChild<CronConfig *>();
        // The slots are called as the buttons would call them, and in this order: the first opens
        // the editor, the second the day picker, and both pointers are used below.
        page->actionAddClicked();
        page->selectDaysClicked();
        QStringList problems;
        for (QWidget *popup : {static_cast<QWidget *>(page->editor()), static_cast<QWidget *>(page->daysPicker())})
            checkPopup(popup, screen, problems);
        ScreenFit::checkDaysShown(page->daysPicker()->dayList(), QStringLiteral("DaysParam"), problems);
        // Both popups are closed before the final check, which returns from the function when it
        // fails.
        page->editor()->closeClicked();
        page->daysPicker()->close();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void accessPagesFitWithTheirRows_data()
    {
        windowFitsTheScreen_data();
    }

    // The login page in both forms, the client devices and users tabs with
    // a house's rows on them, and the rights popup inside the page stack.
    void accessPagesFitWithTheirRows()
    {
        QFETCH(QSize, screen);
        QVERIFY(showWindow(screen));
        auto doc = [](const QString &xml) {
            QDomDocument d;
            d.setContent(xml);
            return d.documentElement();
        };
        auto *devices = window->findChild<ClientDeviceMgr *>();
        auto *users = window->findChild<UsersConfig *>();
        auto *auth = window->findChild<AuthPage *>();
        QString deviceRows, userRows, rights, held;
        // Several rows of each kind with long names, enough for devFrameClicked(1) and
        // userFrameClicked(1) below to have a row to act on.
        for (int i = 1; i <= 8; ++i) {
            deviceRows += QStringLiteral("<d cd_id=\"%1\" cd_type=\"2\" cd_name=\"Telefon numer %1 w domu\" cd_active=\"1\" "
                                         "cd_valid_unlimited=\"0\" cd_valid_to=\"2026-01-01\" cd_version=\"20\" "
                                         "cd_last_login=\"2026-12-14 21:03:11\"/>").arg(i);
            userRows += QStringLiteral("<u us_id=\"%1\" us_name=\"Użytkownik %1\" us_active=\"1\" us_valid_unlimited=\"1\">"
                                       "<devices><d cd_id=\"0\"/></devices><rights><r ri_id=\"1\"/><r ri_id=\"101\"/>"
                                       "<r ri_id=\"102\"/><r ri_id=\"103\"/></rights></u>").arg(i);
        }
        // Thirteen rights, 101 to 113, written twice: with their texts for the list of all rights,
        // and as bare numbers for those held. The rights 101 to 103 in the user rows above are
        // among them.
        for (int ri = 101; ri <= 113; ++ri) {
            rights += QStringLiteral("<r ri_id=\"%1\" text=\"Uprawnienie do konfiguracji numer %1\"/>").arg(ri);
            held += QStringLiteral("<r ri_id=\"%1\"/>").arg(ri);
        }
        // Both strings go in with one arg() call, which fills %1 and %2 in a single pass and does
        // not look for markers in the inserted text.
        auth->authData(doc(QStringLiteral("<authData authMode=\"2\"><rights>%1</rights><allRights>"
                                          "<r ri_id=\"0\" text=\"Wszystkie\"/>%2</allRights></authData>")
                               .arg(held, rights)));
        devices->settingsAppConfig(doc(QStringLiteral("<deviceConfig>%1</deviceConfig>").arg(deviceRows)));
        users->settingsUsersConfig(doc(QStringLiteral("<usersConfig>%1</usersConfig>").arg(userRows)));

        auto *stack = widget<QStackedWidget>("stackedWidget");
        auto *tabs = widget<QTabWidget>("c_tabWidget");
        QStringList problems;
        // Run after each change of page below. The label passed in says which state the window was
        // in, as the scan itself always covers the whole window.
        auto check = [&](const QString &where) {
            settle();
            QStringList squeezed;
            collectSqueezed(window.get(), squeezed);
            for (const QString &s : qAsConst(squeezed))
                problems << where + QStringLiteral(": ") + s;
        };
        stack->setCurrentIndex(Singleton::getInstance()->authPageIdx);
        for (int sub = 0; sub < 2; ++sub) {
            widget<QStackedWidget>("ap_stackedWidget")->setCurrentIndex(sub);
            check(QStringLiteral("authPage %1").arg(sub));
        }
        stack->setCurrentIndex(Singleton::getInstance()->configPageIdx);
        for (const char *name : {"cd_tab", "us_tab"}) {
            tabs->setCurrentWidget(widget<QWidget>(name));
            // This leaves the stacks of the tab on their first page, where the clicks below begin.
            checkInnerStacks(tabs->currentWidget(), QLatin1String(name), problems);
        }
        tabs->setCurrentWidget(widget<QWidget>("cd_tab"));
        // The order follows a user's steps: choose the row, open it for editing, then go on to the
        // PIN page. Each page is checked while it is showing.
        devices->devFrameClicked(1);
        devices->modClicked();
        check(QStringLiteral("cd_devPage"));
        devices->pinPageClicked();
        check(QStringLiteral("cd_pinPage"));
        tabs->setCurrentWidget(widget<QWidget>("us_tab"));
        users->userFrameClicked(1);
        users->modClicked();
        check(QStringLiteral("us_accountPage"));
        users->showUserRightList();
        TableForm *popup = users->choicePopup();
        QVERIFY(popup);
        settle();
        // Both rectangles are in global coordinates, because the popup's window and the page stack
        // need not share a parent to measure from.
        const QRect area(stack->mapToGlobal(QPoint(0, 0)), stack->size());
        const QRect shown(popup->popupWindow()->mapToGlobal(QPoint(0, 0)), popup->popupWindow()->size());
        if (!area.contains(shown))
            problems << QStringLiteral("rights popup at %1,%2 %3x%4 outside the page stack")
                            .arg(shown.x()).arg(shown.y()).arg(shown.width()).arg(shown.height());
        if (!fits(needed(popup->popupWindow()), popup->popupWindow()->size()))
            problems << QStringLiteral("rights popup is %1x%2, needs %3x%4")
                            .arg(shown.width()).arg(shown.height())
                            .arg(needed(popup->popupWindow()).width()).arg(needed(popup->popupWindow()).height());
        // The popup is dismissed before the final check, which may return early.
        popup->cancelButtonClicked();
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void commandPopupsFitTheScreen_data()
    {
        windowFitsTheScreen_data();
    }

    // The command-parameter popups, placed over the page area as the wall-panel
    // pages place them, stay on the screen with all their rows.
    void commandPopupsFitTheScreen()
    {
        QFETCH(QSize, screen);
        QVERIFY(showWindow(screen));
        settle();
        auto *stack = widget<QStackedWidget>("stackedWidget");
        const int offset = widget<MGraphicsView>("menuGraphicsView")->viewport()->width();
        // Backing store for the values the popups edit. They get pointers into this array and
        // partly share its elements, so it has to outlive them; they are deleted in the loop
        // below.
        int v[7] = {255, 255, 255, 0, 0, 0, 0};
        // Each lambda is called on the spot and yields one popup: made, filled with values and a
        // command, then placed. The list holds the common base type so that one loop can check and
        // delete them all.
        const QList<QMainWindow *> popups{
            [&] { auto *p = new CmdParamXc(this, stack, true); p->setContent(&v[0], CmdDimOn); p->calcPosition(stack, offset); return p; }(),
            [&] { auto *p = new CmdParamPause(this, stack, true); p->setContent(&v[6], CmdPause); p->calcPosition(stack, offset); return p; }(),
            [&] { auto *p = new CmdParamDvDimmer(this, stack, nullptr, true); p->setContent(&v[0], &v[3], &v[4], CmdDimSmoothOn); p->calcPosition(stack, offset); return p; }(),
            [&] { auto *p = new CmdParamDvRgb(this, stack, nullptr, true); p->setContent(&v[0], &v[1], &v[2], &v[3], &v[4], &v[5], CmdRgbSmoothOn); p->calcPosition(stack, offset); return p; }(),
        };
        QStringList problems;
        for (QMainWindow *popup : popups) {
            // The screen is taken to start at 0,0. On one 800 px wide, a popup 600 px wide may
            // start at x = 200 at most; at 201 it would stick out by a pixel.
            if (!QRect(QPoint(0, 0), screen).contains(popup->geometry()) || !fits(needed(popup), popup->size()))
                problems << QStringLiteral("%1 at %2,%3 %4x%5 needs %6x%7")
                                .arg(describe(popup))
                                .arg(popup->x())
                                .arg(popup->y())
                                .arg(popup->width())
                                .arg(popup->height())
                                .arg(needed(popup).width())
                                .arg(needed(popup).height());
            delete popup;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

// The moc file has to be included after the class, because a class with Q_OBJECT that is defined
// in a .cpp file needs its generated code in the same unit.
TARVO_TEST(ScreenFitTest)
#include "screen-fit-test.moc"
