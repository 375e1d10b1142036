/*
 * Runs the application's main window against a settings file written just before it is built, and
 * checks what a user would see or what would be stored: the page shown, the side menu, the virtual
 * keyboard, connection texts and saved values. A test first calls start(), or writes an odd
 * settings file and builds the window itself, then calls the window's methods or sends it events
 * and looks up child widgets by type and object name. The window and the process-wide Singleton
 * are the shared state; cleanup() drops the window and resets two of the Singleton's flags after a
 * test. Functions ending in _data supply the rows for the test of the same name. The order inside
 * a test matters: settings before window, log capture and signal spies before the action they
 * observe.
 */
#include "app/tarvo-multi.h"
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "floorplan/bck-menu-item.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-menu.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "floorplan/menu-item.h"
#include "keyboard/my-line-edit.h"
#include "keyboard/tarvo-keyboard.h"
#include "widgets/ask-page1.h"
#include "widgets/style.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

// Lets a QVariant hold a QDomDocument, which is how QSignalSpy keeps the argument of sendToServer
// and how value<QDomDocument>() gets it back. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(QDomDocument)

namespace {

// Nothing listens there: connections are refused.
const int closedPort = 1;

// A global because a Qt message handler is a plain function that can carry no context. It keeps
// growing until someone clears it, so clear it before installing captureLog.
QStringList capturedLog;

// Messages are stored and not passed on, so nothing reaches the normal log while this handler is
// installed. Whoever installs it must put the previous handler back.
void captureLog(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedLog << message;
}

// Two entries: order_id 1 opens tab 0 and order_id 2 opens tab 4, which the quit test relies on.
// The element stays usable after doc is gone, since QDom nodes are reference counted.
QDomNode menuNode()
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<menuConfig><item order_id=\"1\" tab_id=\"0\" f_id=\"1\" name=\"Parter\" "
                                  "icon_id=\"1\"/><item order_id=\"2\" tab_id=\"4\" f_id=\"0\" "
                                  "name=\"Konfiguracja\" icon_id=\"5\"/></menuConfig>"));
    return doc.documentElement();
}

// Finds a question by its type among the top-level widgets, as the window hands out no pointer to
// it. Hidden ones are skipped, so a question that was answered but still exists is not returned.
// Gives null when none is visible.
AskPage1 *openQuestion()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *question = qobject_cast<AskPage1 *>(w); question && question->isVisible())
            return question;
    }
    return nullptr;
}

// Counts where openQuestion() stops at the first hit, so that a second question opened over the
// first is noticed.
int openQuestions()
{
    int count = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<AskPage1 *>(w) && w->isVisible())
            ++count;
    }
    return count;
}

} // namespace

// The helpers below dereference window without a check, so a window has to be built before
// stack(), mainView(), menu() or widget() is used.
class MainWindowTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<MainWindow> window;

    std::unique_ptr<MainWindow> &start(const QMap<QString, QVariant> &settings = {})
    {
        // A caller's entry with the same key replaces this default, because insert() overwrites:
        // passing autoStart 1 would leave a single autoStart entry with the value 1.
        QMap<QString, QVariant> values{{QStringLiteral("autoStart"), 0}};
        for (auto it = settings.cbegin(); it != settings.cend(); ++it)
            values.insert(it.key(), it.value());
        // Written before the window is built, since the tests expect the settings to be in force
        // as soon as the constructor returns.
        RunFolder::write(closedPort, closedPort, values);
        // The assignment builds the new window before it destroys the one held so far. As
        // cleanup() leaves the pointer null, two windows do not exist side by side as long as a
        // test starts only once.
        window = std::make_unique<MainWindow>();
        return window;
    }

    QStackedWidget *stack() const { return window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget")); }

    // The pages and tabs that hold the widget shown, outermost first (a tab
    // shows its first page when it comes up), as a user brings it up.
    static void bringUp(QWidget *widget)
    {
        // The walk stops at the widget without a parent, so the window itself is left out.
        // Prepending turns the inside-out walk into an outermost-first list.
        QList<QWidget *> path;
        for (QWidget *w = widget; w->parentWidget(); w = w->parentWidget())
            path.prepend(w);
        for (QWidget *w : qAsConst(path)) {
            // Only direct children of a stacked widget are pages; other ancestors, such as frames
            // and group boxes, need no switching.
            auto *pages = qobject_cast<QStackedWidget *>(w->parentWidget());
            if (!pages)
                continue;
            // A QTabWidget keeps its pages in an inner QStackedWidget. Going through the tab
            // widget keeps the tab bar in step with the page; switching the inner stack directly
            // would not.
            if (auto *tabs = qobject_cast<QTabWidget *>(pages->parentWidget()))
                tabs->setCurrentWidget(w);
            else
                pages->setCurrentWidget(w);
        }
    }

    MainView *mainView() const { return window->findChild<MainView *>(); }
    // Null until the side menu has been built, which happens some time after settingsMenuConfig()
    // and show(). Tests wait for it with QTRY_VERIFY(menu()).
    MainMenu *menu() const { return window->findChild<MainMenu *>(); }
    // Both the type and the object name must match, otherwise the result is null. Renaming a
    // widget in the form therefore breaks the tests that look it up here.
    template<typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }

private slots:
    void initTestCase()
    {
        // QSignalSpy copies signal arguments through the meta-type system, so the type must be
        // registered before the first spy on sendToServer is made. Qt Test calls this once, ahead
        // of the tests.
        qRegisterMetaType<QDomDocument>();
    }

    // Qt Test runs this after every test and every data row, failed ones included, so a test that
    // returns early leaves no window behind.
    void cleanup()
    {
        window.reset();
        // The Singleton outlives the window, so a demo mode or keyboard switch set by one test
        // would otherwise still be there in the next. Its other fields are not reset here.
        Singleton::getInstance()->demoMode = 0;
        Singleton::getInstance()->showVKeyboard = false;
    }

    void normalStartShowsTheDisconnectedPlan()
    {
        start();
        QCOMPARE(stack()->currentIndex(), 0);
        QVERIFY(mainView()->getDScreen()->shown);
    }

    void demoStartStaysOnTheFirstPage()
    {
        start({{QStringLiteral("demoMode"), 1}});
        QCOMPARE(stack()->currentIndex(), 7);
        // Demo mode may leave the disconnected screen unbuilt or build it without showing it;
        // either is accepted, hence the null check first.
        QVERIFY(!mainView()->getDScreen() || !mainView()->getDScreen()->shown);
    }

    void styleProperties_data()
    {
        // A row pairs a widget's object name with the dynamic property expected to be true on it.
        // The same property may appear on several widgets.
        QTest::addColumn<QString>("widgetName");
        QTest::addColumn<QString>("property");
        QTest::newRow("menu") << "menuWidget" << "mainPage";
        QTest::newRow("room graph") << "st_roomGraph" << "graphView1Style";
        QTest::newRow("watering log") << "wp_log" << "listView2Style";
        QTest::newRow("main page") << "page" << "mainPage";
        QTest::newRow("configuration page") << "configPage" << "mainPage";
        QTest::newRow("demo page") << "demoPage1" << "mainPage";
        QTest::newRow("install page") << "installPage" << "mainPage";
        QTest::newRow("first page") << "firstPage" << "mainPage";
        QTest::newRow("login page") << "authPage" << "mainPage";
        QTest::newRow("timed rules plan") << "cc_graphView" << "graphView1Style";
        QTest::newRow("timed rules table") << "cc_table" << "tableView1Style";
        QTest::newRow("logic actors") << "lc_actorList" << "listView1Style";
        QTest::newRow("logic plan") << "lc_graphView" << "graphView1Style";
        QTest::newRow("logic table") << "lc_table" << "tableView1Style";
    }

    void styleProperties()
    {
        QFETCH(QString, widgetName);
        QFETCH(QString, property);
        start();
        QWidget *w = window->findChild<QWidget *>(widgetName);
        QVERIFY(w);
        // An unset property yields an invalid QVariant, which converts to false, so a missing
        // property fails just like one set to false.
        QCOMPARE(w->property(property.toLatin1().constData()).toBool(), true);
    }

    void sideMenuIsBuiltOnceWithTheGradient()
    {
        start();
        // Right after construction there must be no menu; it comes only once the configuration has
        // arrived and the window is shown.
        QVERIFY(!menu());
        window->settingsMenuConfig(menuNode());
        window->show();
        QTRY_VERIFY(menu());
        // The menu that came before the side menu existed is there.
        QCOMPARE(menu()->entries().size(), 3);

        auto *view = widget<MGraphicsView>("menuGraphicsView");
        // A copy taken before the later resize, so that it can still be compared with the
        // viewport's size further down.
        const QRectF rect = view->scene()->sceneRect();
        const QBrush brush = view->scene()->backgroundBrush();
        QVERIFY(brush.gradient());
        const QGradientStops stops = brush.gradient()->stops();
        const Style *style = Singleton::getInstance()->style;
        const QGradientStops expected{{0, style->color3}, {0.35, style->color4}, {0.65, style->color5}, {1, style->color6}};
        QCOMPARE(stops, expected);

        // Reports a view size again although the menu is already there; the count that follows
        // shows that no second menu is built.
        emit view->viewSet(300, 400);
        QCOMPARE(window->findChildren<MainMenu *>().size(), 1);
        // The scene has the view's size, and follows it when the view is
        // resized, so the menu stays at the top and its end in reach.
        QCOMPARE(rect, QRectF(QPointF(0, 0), QSizeF(view->viewport()->size())));
        // The new size goes straight into the scene: 200 by 900 has to give the rectangle (0, 0,
        // 200, 900), still with a single menu.
        window->menuFrameResize(200, 900);
        QCOMPARE(view->scene()->sceneRect(), QRectF(0, 0, 200, 900));
        QCOMPARE(window->findChildren<MainMenu *>().size(), 1);
    }

    // A finger that presses an entry of the side menu and scrolls leaves no
    // entry in its pressed look: only the chosen entry is lit, before and
    // after; a tap, even one that drifts sideways, chooses.
    void sideMenuPressThenDrag_data()
    {
        QTest::addColumn<int>("pressed"); // order_id of the entry under the finger
        QTest::addColumn<QPoint>("drag");
        QTest::addColumn<int>("chosen"); // order_id of the entry lit afterwards
        // The test chooses entry 2 before the gesture. A row that scrolls therefore expects 2 to
        // stay lit, while a row that taps expects the tapped entry.
        QTest::newRow("drag up") << 3 << QPoint(0, -80) << 2;
        QTest::newRow("drag down") << 3 << QPoint(0, 60) << 2;
        QTest::newRow("drag on the chosen entry") << 2 << QPoint(0, -80) << 2;
        // The column stays at its top: the finger lifts over another entry.
        QTest::newRow("drag past the column's end") << 1 << QPoint(0, 300) << 2;
        QTest::newRow("tap") << 4 << QPoint(0, 0) << 4;
        QTest::newRow("tap drifting sideways") << 3 << QPoint(30, 0) << 3;
    }

    void sideMenuPressThenDrag()
    {
        QFETCH(int, pressed);
        QFETCH(QPoint, drag);
        QFETCH(int, chosen);
        start();
        QDomDocument doc;
        QString entries;
        const QStringList names{"Parter", "Piętro", "Poddasze", "Konfiguracja", "Ogród", "Garaż", "Piwnica"};
        // Only i == 3 differs: it becomes order_id 4 with tab_id 4 and f_id 0. The others are
        // floors on tab 0, for example i == 1 gives order_id 2 with f_id 2. Both %1 places are
        // filled by the first arg(), so icon_id equals order_id.
        for (int i = 0; i < names.size(); ++i)
            entries += QStringLiteral("<item order_id=\"%1\" tab_id=\"%2\" f_id=\"%3\" name=\"%4\" icon_id=\"%1\"/>")
                           .arg(i + 1)
                           .arg(i == 3 ? 4 : 0)
                           .arg(i == 3 ? 0 : i + 1)
                           .arg(names.at(i));
        doc.setContent(QStringLiteral("<menuConfig>%1</menuConfig>").arg(entries));
        window->settingsMenuConfig(doc.documentElement());
        window->resize(800, 480);
        window->show();
        // The layout has to be final before positions are taken from it, otherwise the events
        // would land beside the entry.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(menu());
        window->setControlEnabled(true);
        // Tab 0 with f_id 2 is the entry with order_id 2, the one the scrolling rows expect to
        // find lit at the end.
        menu()->selectItem(0, 2);

        auto *view = widget<MGraphicsView>("menuGraphicsView");
        QWidget *viewport = view->viewport();
        // Builds the event by hand to control both button fields: a move has no causing button but
        // reports the ones held down, and a release reports none held any more. It goes to the
        // viewport, where a graphics view receives its mouse events, and is handled before send()
        // returns.
        const auto send = [viewport](QEvent::Type type, QPoint pos, Qt::MouseButtons buttons) {
            QMouseEvent event(type, pos, viewport->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                              buttons, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        };
        // Taken once, before the drag, because scrolling moves the entry away from under the
        // finger while the gesture must go on from the original point.
        const QPoint start =
            view->mapFromScene(menu()->item(pressed)->background()->sceneBoundingRect().center());
        // The pointer comes over the entry, the finger goes down and moves
        // in steps, then lifts.
        send(QEvent::MouseMove, start, Qt::NoButton);
        // Proves that the hover look does come on. Without this the later check that it has gone
        // could pass for the wrong reason.
        QVERIFY(menu()->item(pressed)->background()->isHovered());
        send(QEvent::MouseButtonPress, start, Qt::LeftButton);
        // Four equal moves: a drag of -80 passes -20, -40, -60 and ends at -80. The last move
        // already reaches the point where the button is released.
        for (int step = 1; step <= 4; ++step)
            send(QEvent::MouseMove, start + drag * step / 4, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, start + drag, Qt::NoButton);

        // Hovered and selected both count as lit. An entry is lit if and only if it is the chosen
        // one, so a leftover pressed look fails the test as surely as a wrong choice.
        for (MenuItem *entry : menu()->entries()) {
            const bool lit = entry->background()->isHovered() || entry->background()->isSelected();
            QVERIFY2(lit == (entry->itemId() == chosen), qPrintable(entry->text()));
            QCOMPARE(entry->isSelected(), entry->itemId() == chosen);
        }
        // Pictures of entries that are not lit go back to their rest size.
        for (MenuItem *entry : menu()->entries()) {
            // The macro retries for a while because the picture may need time to shrink back; a
            // plain comparison could look too early.
            if (entry->itemId() != chosen)
                QTRY_COMPARE(entry->getScale(), 0.8);
        }
        // Entry 4 is the one built with tab_id 4, so choosing it leaves the plan. Entries 2 and 3
        // both belong to tab 0 and keep page 0.
        if (chosen == 4)
            QCOMPARE(stack()->currentWidget(), widget<QWidget>("configPage"));
        else
            QCOMPARE(stack()->currentIndex(), 0);
    }

    void windowModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("frameless");
        QTest::addColumn<bool>("fullScreen");
        QTest::newRow("normal") << 0 << false << false;
        QTest::newRow("frameless") << 1 << true << false;
        QTest::newRow("full screen") << 2 << false << true;
    }

    void windowModes()
    {
        QFETCH(int, mode);
        QFETCH(bool, frameless);
        QFETCH(bool, fullScreen);
        start();
        window->show();
        // Changing window flags hides a shown widget in Qt, so the visibility check below makes
        // sure the window is shown again after the switch.
        window->mainWinModeSig(mode);
        QCOMPARE(Singleton::getInstance()->mainWinMode, mode);
        QVERIFY(window->isVisible());
        QCOMPARE(window->windowFlags().testFlag(Qt::FramelessWindowHint), frameless);
        QCOMPARE(window->isFullScreen(), fullScreen);
    }

    void settingsPageChangesTheWindowMode()
    {
        start();
        window->show();
        // Index 1 of the box stands for mode 1, frameless. The change has to take effect at once
        // and also be stored, which a separate QSettings object on the same file confirms.
        widget<QComboBox>("cp_mainWinMode")->setCurrentIndex(1);
        QVERIFY(window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(QSettings(QStringLiteral("config/tarvo-panel.conf"), QSettings::IniFormat)
                     .value(QStringLiteral("mainWinMode"))
                     .toInt(),
                 1);
    }

    void unknownWindowModeChangesNothing()
    {
        start();
        window->show();
        // Must come before the call that logs. The text has to match exactly, and the test also
        // fails if the warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "MainWindow::mainWinMode unknown mode: 7");
        window->mainWinModeSig(7);
        QVERIFY(!window->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(!window->isFullScreen());
    }

    void keyboardForTappedFields()
    {
        start({{QStringLiteral("showVKeyboard"), true}});
        window->resize(1200, 800);
        window->show();
        auto *pin = widget<MyLineEdit>("cd_newPin");
        pin->setEchoMode(QLineEdit::Password);
        // setText() does not emit textEdited, so filling the field here does not look like typing
        // to the page.
        pin->setText(QStringLiteral("4321"));
        // Built by the first tap; what settles the window before then
        // (a transfer's end, a hold for login) does without it.
        QVERIFY(!window->findChild<TarvoKeyboard *>());
        window->sendSettingsComplete(1);
        window->holdForLogin();
        bringUp(pin);
        QVERIFY(pin->isVisible());

        capturedLog.clear();
        // The handler covers the tap alone. No check that could return early may stand between the
        // two qInstallMessageHandler calls, or captureLog would stay installed for the tests that
        // follow.
        QtMessageHandler previous = qInstallMessageHandler(captureLog);
        QTest::mouseClick(pin, Qt::LeftButton);
        qInstallMessageHandler(previous);
        auto *keyboard = window->findChild<TarvoKeyboard *>();
        QVERIFY(keyboard);
        QVERIFY(keyboard->isVisible());
        // The field holds a password, so opening the keyboard on it must not write its text to the
        // log.
        QVERIFY(!capturedLog.join(QLatin1Char('\n')).contains(QLatin1String("4321")));
        const QWidget *central = widget<QWidget>("centralWidget");
        // Over the page shown, which has no plan.
        QCOMPARE(keyboard->minimumWidth(), central->width() / 2);
        // Centred over the page but kept inside the central widget. With a page centre at 700, a
        // keyboard 600 wide and a central widget of 1200, x is 400; a result below 0 would become
        // 0 and one above 600 would become 600.
        const int x = qBound(0, stack()->geometry().center().x() - keyboard->width() / 2,
                             central->width() - keyboard->width());
        QCOMPARE(keyboard->pos(), QPoint(x, central->height() / 2 - keyboard->height() / 2));

        // The text goes in as typed: the page hears it, and the PIN's
        // validator refuses what it would refuse from a hardware keyboard.
        QSignalSpy edited(pin, &QLineEdit::textEdited);
        // Emitted directly in place of typing on the keyboard. The first text is accepted and
        // heard once; the second contains letters, so the field must keep 9876.
        emit keyboard->keyboardFinished(pin, QStringLiteral("9876"));
        QCOMPARE(pin->text(), QStringLiteral("9876"));
        QCOMPARE(edited.count(), 1);
        emit keyboard->keyboardFinished(pin, QStringLiteral("98ab"));
        QCOMPARE(pin->text(), QStringLiteral("9876"));
    }

    void keyboardSwitchedOff()
    {
        start({{QStringLiteral("showVKeyboard"), false}});
        window->show();
        auto *name = widget<MyLineEdit>("vrm_nameEdit");
        bringUp(name);
        // Checked first, so that a missing keyboard is the result of the switch and not of a click
        // on a hidden field.
        QVERIFY(name->isVisible());
        QTest::mouseClick(name, Qt::LeftButton);
        QVERIFY(!window->findChild<TarvoKeyboard *>());
    }

    // With the switch off, a tap on a field that must be filled before a
    // login still opens the keyboard on a panel PC, over the page shown; the
    // other fields follow the switch.
    void keyboardBeforeLogin_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("opens");
        // The page numbers are read while the rows are made, before the row's own window exists,
        // so they must not depend on that window.
        const Singleton *s = Singleton::getInstance();
        QTest::newRow("pairing address") << QStringLiteral("ip_ipEdit") << s->installPageIdx << true;
        QTest::newRow("pairing description") << QStringLiteral("ip_descEdit") << s->installPageIdx << true;
        QTest::newRow("login user") << QStringLiteral("ap_userEdit") << s->authPageIdx << true;
        QTest::newRow("login password") << QStringLiteral("ap_passEdit") << s->authPageIdx << true;
        QTest::newRow("room name") << QStringLiteral("vrm_nameEdit") << s->configPageIdx << false;
    }

    void keyboardBeforeLogin()
    {
        QFETCH(QString, field);
        QFETCH(int, page);
        QFETCH(bool, opens);
        start({{QStringLiteral("showVKeyboard"), false}});
        window->resize(800, 480);
        window->show();
        stack()->setCurrentIndex(page);
        auto *edit = window->findChild<QLineEdit *>(field);
        QVERIFY(edit);
        bringUp(edit);
        // bringUp() may itself switch the main stack. The index still being the row's page proves
        // that the field really lies on it.
        QCOMPARE(stack()->currentIndex(), page);
        edit->setText(QStringLiteral("abc"));
        QTest::mouseClick(edit, Qt::LeftButton);
        auto *keyboard = window->findChild<TarvoKeyboard *>();
        // A keyboard that was never built and one that is hidden both count as not open.
        QCOMPARE(keyboard && keyboard->isVisible(), opens);
        if (!opens)
            return;
        // The keyboard starts with the field's own text and echo mode, so a password stays masked
        // there too.
        QCOMPARE(keyboard->editLine()->text(), QStringLiteral("abc"));
        QCOMPARE(keyboard->editLine()->echoMode(), edit->echoMode());
        // Centred over the page as far as the window has room.
        const int room = widget<QWidget>("centralWidget")->width();
        const int x = stack()->geometry().center().x() - keyboard->width() / 2;
        QCOMPARE(keyboard->x(), qBound(0, x, room - keyboard->width()));
        // Heard as typed (the login's password is sent on its Enter and cleared).
        QSignalSpy edited(edit, &QLineEdit::textEdited);
        emit keyboard->keyboardFinished(edit, QStringLiteral("192.168.1.20"));
        QCOMPARE(edited.count(), 1);
        // The signal's argument is checked and not the field's text, because the login page may
        // already have cleared the field by now.
        QCOMPARE(edited.at(0).at(0).toString(), QStringLiteral("192.168.1.20"));
    }

    void quitQuestion()
    {
        start();
        window->show();
        window->settingsMenuConfig(menuNode());
        QTRY_VERIFY(menu());
        // The exit entry is tapped on a menu that takes taps: it lights its choice.
        window->setControlEnabled(true);
        // Opens the configuration first, so that there is a known entry and page to return to when
        // the question is cancelled.
        window->changePage(4, 0);
        window->changePage(-1, 0);
        AskPage1 *question = openQuestion();
        QVERIFY(question);
        QVERIFY(question->findChildren<QLabel *>().size() > 0);
        // Asking to quit again while the question is open must not open another one on top.
        window->changePage(-1, 0);
        QCOMPARE(openQuestions(), 1);

        emit question->cancelClicked();
        // The entry open before the question is marked again.
        QVERIFY(menu()->item(2)->isSelected());
        QCOMPARE(stack()->currentIndex(), 4);

        window->changePage(-1, 0);
        // Looked up afresh: after the cancel, the old pointer need not be the question now shown.
        question = openQuestion();
        QVERIFY(question);
        emit question->okClicked();
        QVERIFY(!window->isVisible());
    }

    void pageChanges()
    {
        start();
        window->changePage(4, 0);
        QCOMPARE(stack()->currentIndex(), 4);
        window->changePage(0, 0);
        QCOMPARE(stack()->currentIndex(), 0);
        window->changePage(4, 0);
        // A tap on the configuration plan leads back to the floor plan.
        emit window->findChild<ConfigItemView *>()->floorClicked();
        QCOMPARE(stack()->currentIndex(), 0);
        // Set directly, without a demo start, to see that page request -2 both shows page 6 and
        // ends demo mode.
        Singleton::getInstance()->demoMode = 1;
        window->changePage(-2, 0);
        QCOMPARE(stack()->currentIndex(), 6);
        QCOMPARE(Singleton::getInstance()->demoMode, 0);
    }

    void connectingToADestination()
    {
        start();
        window->connectToQh(0);
        QCOMPARE(stack()->currentIndex(), 6);

        // The expected text contains two spaces before "in"; the match is exact, so both must
        // stay.
        QTest::ignoreMessage(QtCriticalMsg, "MainWindow::connectToQh there is no idx_id: 99  in destMap");
        window->connectToQh(99);
        // An unknown destination is logged and otherwise ignored: the index keeps the value 1 it
        // had before the call.
        QCOMPARE(Singleton::getInstance()->destinationIdx, 1);

        window->connectToQh(4);
        Singleton *s = Singleton::getInstance();
        QCOMPARE(s->destinationIdx, 4);
        QCOMPARE(QSettings(QStringLiteral("config/tarvo-panel.conf"), QSettings::IniFormat)
                     .value(QStringLiteral("destinationIdx"))
                     .toInt(),
                 4);
        QCOMPARE(s->cdId, 8);
        QCOMPARE(s->destLocal, 0);
        QCOMPARE(s->destNo, 2);
        // The folders follow destNo and not destinationIdx: for destination 4 with destNo 2 the
        // paths end in /2/.
        QCOMPARE(s->destSslDir, s->sslDir + QStringLiteral("/2/"));
        QCOMPARE(s->destGeneratedDir, s->generatedDir + QStringLiteral("/2/"));
    }

    void connectionStateTexts_data()
    {
        // The state travels as an int and is cast back in the test, so the enum needs no meta-type
        // declaration.
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("text");
        QTest::newRow("host lookup") << int(connHostLookup) << QStringLiteral("Szukam...");
        QTest::newRow("connecting") << int(connConnecting) << QStringLiteral("Łącze...");
        QTest::newRow("connected") << int(connConnected) << QStringLiteral("Połączony...");
        QTest::newRow("unconnected") << int(connUnconnected) << QStringLiteral("Rozłączony");
        QTest::newRow("no connection") << int(connNoConnection) << QStringLiteral("Brak połączenia");
        QTest::newRow("encrypted") << int(connEncrypted) << QStringLiteral("Uruchamiam...");
    }

    void connectionStateTexts()
    {
        QFETCH(int, state);
        QFETCH(QString, text);
        start();
        // Set after the start and before the state change, so that these values can be recognised
        // in the request as cd_id 5 and dest_local 1.
        Singleton::getInstance()->cdId = 5;
        Singleton::getInstance()->destLocal = 1;
        QSignalSpy sent(window.get(), &MainWindow::sendToServer);
        window->connStateChanged(connStates(state));
        QCOMPARE(mainView()->getDScreen()->stateText(), text);
        // Only the encrypted state sends anything, and just one request; the plain states only
        // change the text.
        QCOMPARE(sent.count(), state == connEncrypted ? 1 : 0);
        if (state == connEncrypted) {
            const QString d = XmlCompare::diff(sent.at(0).at(0).value<QDomDocument>(),
                                               QStringLiteral("<request><getDateTime type=\"0\" cd_id=\"5\" cd_type=\"1\" "
                                                              "dest_local=\"1\" cd_version=\"20\"/></request>"));
            QVERIFY2(d.isEmpty(), qPrintable(d));
        }
    }

    void demoModeShowsOnlyTheLostLink()
    {
        // In demo mode neither the two state changes nor the error may leave a state text. A
        // screen that was never built satisfies this as well.
        start({{QStringLiteral("demoMode"), 1}});
        window->connStateChanged(connEncrypted);
        window->connStateChanged(connUnconnected);
        window->connStateError(QStringLiteral("Połączenie odrzucone"));
        QVERIFY(!mainView()->getDScreen() || mainView()->getDScreen()->stateText().isEmpty());
    }

    // A settings file that cannot be read stays as it is beside a copy, and
    // the client starts from the built-in settings and says so; a single bad
    // value is clamped as before.
    void unreadableSettingsFile_data()
    {
        QTest::addColumn<QByteArray>("content"); // "folder": a folder in the file's place
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<bool>("copied");
        // The length is given because the data begins with a zero byte; without it the array would
        // end there and be the same as the empty row.
        QTest::newRow("binary junk") << QByteArray("\x00\xff\x13[\x80=\n\x01\x02\xfe", 10) << true << true;
        QTest::newRow("empty") << QByteArray() << true << true;
        QTest::newRow("folder") << QByteArray("folder") << true << false;
        // Well-formed but marked as initialized without any destination, which counts as
        // unreadable. The same lack with initialized=0 is accepted, as neverPairedFileIsRead
        // shows.
        QTest::newRow("no destination") << QByteArray("[General]\ninitialized=1\nautoStart=1\npinchValue=3\n") << true
                                        << true;
        QTest::newRow("oversized name")
            << QByteArray("[General]\ninitialized=1\nautoStart=1\ndestination1name=") + QByteArray(2 * 1024 * 1024, 'x')
                   + QByteArray("\ndestination1port=4321\n")
            << true << true;
        // Only pinchValue is wrong here: 50 is brought down to 10 while the destination name from
        // the file is kept, and no copy is made.
        QTest::newRow("one bad value")
            << QByteArray("[General]\ninitialized=1\nautoStart=0\ndestination1name=Dom\ndestination1port=4321\n"
                          "destinationIdx=1\npinchValue=50\n")
            << false << false;
    }

    // A panel that was never paired has no destination yet: its file is read
    // as it is, so the first page and the pairing port it names are used.
    void neverPairedFileIsRead()
    {
        RunFolder::write(closedPort);
        const QString path = QStringLiteral("config/tarvo-panel.conf");
        QFile file(path);
        // Replaces the content that RunFolder just wrote. Closing the file below flushes it, so
        // the window reads the whole text.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("[General]\ninitialized=0\ndemoMode=1\n");
        file.close();
        LogCapture log;
        window = std::make_unique<MainWindow>();
        QVERIFY(log.problems().filter(QStringLiteral("SettingsFile::open")).isEmpty());
        QVERIFY(!Singleton::getInstance()->initialized);
        // Fails on any copy in the folder, including one that another test left behind, so tests
        // that cause copies have to remove them.
        QVERIFY(QDir(QStringLiteral("config")).entryList({QStringLiteral("tarvo-panel.conf.unreadable-*")}, QDir::Files).isEmpty());
    }

    void unreadableSettingsFile()
    {
        QFETCH(QByteArray, content);
        QFETCH(bool, unreadable);
        QFETCH(bool, copied);
        RunFolder::write(closedPort);
        const QString path = QStringLiteral("config/tarvo-panel.conf");
        // Used twice: to delete old copies before the start, and afterwards to list what this
        // start made. Without the first pass the count of one could be wrong.
        const auto copies = [] {
            return QDir(QStringLiteral("config"))
                .entryList({QStringLiteral("tarvo-panel.conf.unreadable-*")}, QDir::Files);
        };
        for (const QString &old : copies())
            QFile::remove(QStringLiteral("config/") + old);
        // Also clears the way for the folder row, since a folder cannot be made where a file of
        // that name exists.
        QVERIFY(QFile::remove(path));
        const bool folder = content == "folder";
        if (folder) {
            QVERIFY(QDir().mkpath(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }

        // Installed before the window is built, because the messages about the settings file are
        // logged during construction.
        LogCapture log;
        window = std::make_unique<MainWindow>();
        const QStringList made = copies();
        const QString screenLine = mainView()->getDScreen()->errorText();
        if (folder) {
            QVERIFY(QFileInfo(path).isDir());
            // Succeeds only for an empty folder, so it shows that nothing was written into it, and
            // it frees the path for the settings file of the next start.
            QVERIFY(QDir().rmdir(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            // The original must be the same byte for byte, so neither defaults nor clamped values
            // may have been written over it.
            QCOMPARE(file.readAll(), content);
        }
        QCOMPARE(made.size(), copied ? 1 : 0);
        const Singleton *s = Singleton::getInstance();
        if (!unreadable) {
            QVERIFY(screenLine.isEmpty());
            QVERIFY(log.contains(QStringLiteral("Warning: SettingsFile::load \"pinchValue\" out of range:")));
            QCOMPARE(s->pinchValue, 10);
            QCOMPARE(s->destMap.value(1)->name, QStringLiteral("Dom"));
            return;
        }
        if (copied) {
            QFile copy(QStringLiteral("config/") + made.first());
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), content);
            QVERIFY(QFile::remove(copy.fileName()));
        }
        // The built-in settings: the sample destination, no automatic start.
        QCOMPARE(s->destMap.value(1)->name, QStringLiteral("Dom pokazowy"));
        // The row without a destination has pinchValue=3, so a 6 here shows that nothing from a
        // rejected file was kept.
        QCOMPARE(s->pinchValue, 6);
        QVERIFY(!window->findChild<NetManager *>()->reconnectScheduled());
        // value(0) gives an empty string when no message matches, so the check below fails and
        // prints the log instead of reading past the end of the list.
        const QString warning = log.problems().filter(QStringLiteral("SettingsFile::open")).value(0);
        QVERIFY2(warning.startsWith(QStringLiteral("Warning: ")) && warning.contains(QDir::current().absoluteFilePath(path)),
                 qPrintable(log.problems().join(QLatin1Char('\n'))));
        // The warning names a copy exactly when one was made; the folder row has none to name.
        QCOMPARE(warning.contains(QStringLiteral(".unreadable-")), copied);
        QVERIFY(screenLine.startsWith(QStringLiteral("Nie można odczytać pliku ustawień tarvo-panel.conf")));
        QVERIFY(screenLine.endsWith(QStringLiteral("Program używa ustawień wbudowanych.")));
        if (copied)
            QVERIFY(screenLine.contains(made.first()));
        // The line stays while connection errors come and go.
        window->connStateError(QStringLiteral("Połączenie odrzucone"));
        QCOMPARE(mainView()->getDScreen()->errorText(), QStringLiteral("Połączenie odrzucone"));
        // An empty text means that the error is over, and the line about the settings file must
        // come back in its place.
        window->connStateError(QString());
        QCOMPARE(mainView()->getDScreen()->errorText(), screenLine);
    }

    // Why an attempt failed replaces the state it reached, and stays on
    // through the lost link until the next attempt.
    void linkFailureIsShownUntilTheNextAttempt()
    {
        start();
        const QString reason = QStringLiteral("Nie można wczytać certyfikatu: ssl/1/cert.crt\nBłąd TLS: x");
        window->connStateChanged(connConnecting);
        window->connStateChanged(connConnected);
        // Comes after the connected state on purpose: the reason has to replace a text that is
        // already shown.
        window->linkFailed(reason);
        QCOMPARE(mainView()->getDScreen()->stateText(), reason);
        window->connStateChanged(connUnconnected);
        QCOMPARE(mainView()->getDScreen()->stateText(), reason);
        window->connStateChanged(connConnecting);
        QCOMPARE(mainView()->getDScreen()->stateText(), QStringLiteral("Łącze..."));
        window->connStateChanged(connUnconnected);
        // The second lost link shows the plain text, so the new attempt has really discarded the
        // old reason and not just covered it.
        QCOMPARE(mainView()->getDScreen()->stateText(), QStringLiteral("Rozłączony"));
    }

    void errorAndFileTexts()
    {
        start();
        window->connStateError(QStringLiteral("Połączenie odrzucone"));
        // Errors and states are separate lines: the connection error goes to errorText(), while
        // the file notice below goes to stateText().
        QCOMPARE(mainView()->getDScreen()->errorText(), QStringLiteral("Połączenie odrzucone"));
        window->fileUpdated(QStringLiteral("1-2.jpg"));
        QCOMPARE(mainView()->getDScreen()->stateText(),
                 QStringLiteral("Aktualizuję pliki (1-2.jpg), może to potrwać chwilę..."));
    }
};

// The moc include after this is needed because the Q_OBJECT class is defined in a source file;
// without it the class's meta-object code would be missing when linking.
TARVO_TEST(MainWindowTest)
#include "tarvo-multi-test.moc"
