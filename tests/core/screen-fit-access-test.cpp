/*
 * Drives the client's main window against a simulated controller in the same process, once for
 * each screen size in the test table. Every test calls loggedIn, which starts the controller,
 * writes the run folder, opens the window and signs in; the test then works on the tabs with
 * clicks and finger taps. What the controller receives is collected in requests, which shows
 * whether an action was really sent. Most layout faults are gathered in a list and judged at the
 * end, so one run reports them together. cleanup takes down the window, the controller and the
 * login kept in the Singleton before the next row.
 */
#include "access/users-config.h"
#include "app/tarvo-multi.h"
#include "common/e2e-rig.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "widgets/info-page.h"
#include "widgets/my-pin-frame.h"
#include "widgets/table-form.h"

#include <QApplication>
#include <QCheckBox>
#include <QDomDocument>
#include <QLabel>
#include <QScrollBar>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScroller>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>

// The client-device and the users tab on the screens of the panels, logged in
// as the administrator of the sample house: the lists read as tables, date
// fields show whole dates and open whole calendars a finger can use, the
// histories show whole dates and times without scrolling sideways, and a tap on the partly shown last row of a
// user's rights ticks it, so that saving sends it. A message answering a tap
// or a save shows whole where the user is looking and moves no page.
class ScreenFitAccessTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<SimServer> controller;
    // Declared after the controller, so that member order too destroys the window first, while the
    // controller it talks to still exists.
    std::unique_ptr<MainWindow> window;
    // The documents received since the last cleanup, oldest first. Tests compare its size around
    // an action or search it from the end.
    QList<QDomDocument> requests;

    // Looks up a child of the window by object name and type. It gives null when nothing matches,
    // so renaming a widget in the client breaks the tests that use its name.
    template<typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }

    // Returns true once the administrator is signed in and the config page is shown, and false
    // when the controller does not start or a page does not come within 20 seconds.
    bool loggedIn(const QSize &screen)
    {
        SimOptions options = E2eRig::controllerOptions();
        options.loginMode = 2;
        controller = std::make_unique<SimServer>(options);
        QString error;
        if (!controller->setUp(&error) || !controller->listen(QHostAddress::LocalHost, 0))
            return false;
        // Connected before the window exists, so that even the client's first request is recorded.
        connect(controller.get(), &SimServer::requestReceived, this, [this](const QDomDocument &doc) { requests << doc; });
        // Port 0 above let the system choose a free port, so the settings can only be written
        // after listen. They must be there before the window is created, so that it finds this
        // port.
        RunFolder::write(controller->serverPort());
        window = std::make_unique<MainWindow>();
        // Sized before it is shown, so that the first layout is already the one for the screen
        // under test.
        window->resize(screen);
        window->show();
        auto *pages = widget<QStackedWidget>("stackedWidget");
        const int authPage = Singleton::getInstance()->authPageIdx;
        // Waits for the page and for the controls, since a page with disabled controls could not
        // be filled in. qWaitFor keeps the event loop running, which lets the client and the
        // controller talk to each other meanwhile.
        if (!QTest::qWaitFor([&] { return pages->currentIndex() == authPage && window->controlsEnabled(); }, 20000))
            return false;
        widget<QLineEdit>("ap_userEdit")->setText(QStringLiteral("admin"));
        widget<QLineEdit>("ap_passEdit")->setText(QStringLiteral("Admin2026!"));
        widget<QPushButton>("ap_okUserButton")->click();
        const int mainPage = Singleton::getInstance()->mainPageIdx;
        if (!QTest::qWaitFor([&] { return pages->currentIndex() == mainPage; }, 20000))
            return false;
        // Goes straight to the page and not through the menu, which is not under test here.
        pages->setCurrentWidget(widget<QWidget>("configPage"));
        return true;
    }

    void showTab(const char *name)
    {
        // Chosen by widget and not by index, so the order of the tabs does not matter.
        widget<QTabWidget>("c_tabWidget")->setCurrentWidget(widget<QWidget>(name));
        ScreenFit::settle();
    }

    // Taps the list row of the record with that id.
    void tapRow(QScrollArea *area, int id)
    {
        // Rows are matched by the id of their record, so neither the sorting nor the number of
        // rows matters.
        for (MyPinFrame *row : area->widget()->findChildren<MyPinFrame *>()) {
            if (row->frameId() == id) {
                ScreenFit::tap(row, row->rect().center());
                ScreenFit::settle();
                return;
            }
        }
        // QFAIL marks the test as failed but returns from this helper alone; the caller goes on
        // unless it asks currentTestFailed.
        QFAIL(qPrintable(QStringLiteral("no row %1").arg(id)));
    }

    // The word of the information popup shown, closed by its OK as a finger
    // closes it; empty when none shows.
    static QString closeWordPopup()
    {
        // The popup is a window of its own, so it is looked for among the top-level widgets and
        // not below the page.
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *popup = qobject_cast<InfoPage *>(top);
            if (!popup || !popup->isVisible())
                continue;
            // The texts of all its labels are joined, so whereShown recognises the popup only when
            // together they spell exactly the message.
            QString word;
            for (QLabel *label : popup->findChildren<QLabel *>())
                word += label->text();
            // Becomes null when the popup is deleted, so the wait below asks for its deletion and
            // not just for its hiding.
            const QPointer<InfoPage> shown(popup);
            auto *ok = popup->findChild<QPushButton *>(QStringLiteral("ip_okButton"));
            ScreenFit::tap(ok, ok->rect().center());
            // A popup still there after 5 seconds comes back with a prefix, so that its text
            // cannot equal the expected message and the caller reports it.
            if (!QTest::qWaitFor([&] { return !shown; }, 5000))
                return QStringLiteral("a popup that stays: ") + word;
            return word;
        }
        return QString();
    }

    // Where the line's word shows whole for the user: "line" (in the part of
    // the page shown), "popup" (closed then by its OK), "over" (over the
    // bottom of the part of the page shown), or nowhere.
    static QString whereShown(const QScrollArea *page, const QLabel *line)
    {
        const QRect view = page->viewport()->rect();
        if (view.contains(QRect(line->mapTo(page->viewport(), QPoint(0, 0)), line->size())))
            return QStringLiteral("line");
        // This closes the popup it finds, so whereShown can give the answer "popup" only once for
        // a message.
        if (closeWordPopup() == line->text())
            return QStringLiteral("popup");
        // Looks for a second label with the same text that belongs to the scroll area but not to
        // its content, and so does not move with the page. Comparing the two geometries supposes
        // that the label sits directly on the scroll area, as the viewport does.
        for (QLabel *over : page->findChildren<QLabel *>()) {
            if (over != line && over->isVisible() && over->text() == line->text() && !page->widget()->isAncestorOf(over)
                && page->viewport()->geometry().contains(over->geometry()) && ScreenFit::labelShowsText(over))
                return QStringLiteral("over");
        }
        return QString();
    }

    // The rights that the last modUser request gave the account.
    QList<int> sentRights() const
    {
        // Searched from the newest backwards, so an earlier change of an account does not count.
        // The result is empty both when no modUser was sent and when the last one gave no rights.
        for (int i = requests.size() - 1; i >= 0; --i) {
            const QDomElement command =
                requests.at(i).documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
            if (command.tagName() != QLatin1String("modUser"))
                continue;
            QList<int> rights;
            const QDomElement list = command.firstChildElement(QStringLiteral("rights"));
            for (QDomElement r = list.firstChildElement(); !r.isNull(); r = r.nextSiblingElement())
                rights << r.attribute(QStringLiteral("ri_id")).toInt();
            return rights;
        }
        return {};
    }

private slots:
    // Overrides autoStart with 0. cleanup calls it as well, so that between tests the folder does
    // not keep the port of a controller that is gone.
    void initTestCase() { RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}}); }

    void cleanup()
    {
        // The reverse of the order in loggedIn: the window goes while its controller still runs.
        window.reset();
        controller.reset();
        requests.clear();
        // The Singleton outlives the window, so the login it holds must be cleared by hand or it
        // would carry over into the next row.
        Singleton *s = Singleton::getInstance();
        s->authMode = 0;
        s->userRights.clear();
        s->userName.clear();
        initTestCase();
    }

    void messagesShowInView_data() { ScreenFit::screens_data(); }

    // The account page scrolled, as a finger scrolls it, just far enough to
    // show its save button: what a tap on it answers shows whole where the
    // user looks, in the part of the page shown or else in a popup over it,
    // and the page stays; a long answer wraps, the page not wider than shown.
    void messagesShowInView()
    {
        QFETCH(QSize, screen);
        QVERIFY(loggedIn(screen));
        showTab("us_tab");
        auto *page = widget<QScrollArea>("us_pageScroll");
        auto *save = widget<QPushButton>("us_saveUser");
        auto *line = widget<QLabel>("us_accPageText");
        // An account of 0 means adding a new user, any other number is the id of the account to
        // edit. The passwords are typed as given, and message is the exact answer expected.
        struct Case
        {
            int account;
            QString pass;
            QString pass2;
            QString message;
        };
        // In turn: a new account without a name, an account whose two passwords differ, and a new
        // account with a name and matching passwords but no rights.
        const QList<Case> cases = {
            {0, QString(), QString(), QStringLiteral("Podaj nazwę użytkownika")},
            {2, QStringLiteral("anna2027"), QStringLiteral("anna2028"), QStringLiteral("Podane hasła różnią się")},
            {0, QStringLiteral("ewa2026"), QStringLiteral("ewa2026"),
             QStringLiteral("Użytkownik nie ma prawa do żadnego z widoków. Nadaj użytkownikowi prawo do przynajmniej "
                            "jednego widoku")},
        };
        QStringList problems;
        for (const Case &c : cases) {
            widget<QPushButton>("us_list")->click();
            ScreenFit::settle();
            if (c.account != 0) {
                tapRow(widget<QScrollArea>("us_scrollArea"), c.account);
                widget<QPushButton>("us_mod")->click();
            } else {
                widget<QPushButton>("us_add")->click();
                // Only the case without a password leaves the name empty, as it is the one that
                // expects the question for a name. The other new account gets a name, so that the
                // check goes on as far as the rights.
                widget<QLineEdit>("us_nameEdit")->setText(c.pass.isEmpty() ? QString() : QStringLiteral("ewa"));
            }
            widget<QLineEdit>("us_passEdit")->setText(c.pass);
            widget<QLineEdit>("us_pass2Edit")->setText(c.pass2);
            // Starting from the top makes scrollIntoView reach the button in the same way for each
            // case. The position reached is kept, to see whether the tap moves the page.
            page->verticalScrollBar()->setValue(0);
            ScreenFit::scrollIntoView(save);
            const int place = page->verticalScrollBar()->value();
            ScreenFit::fingerTap(save, save->rect().center(), 0);
            QCOMPARE(line->text(), c.message);
            if (page->verticalScrollBar()->value() != place)
                problems << QStringLiteral("\"%1\" moves the page from %2 to %3")
                                .arg(c.message)
                                .arg(place)
                                .arg(page->verticalScrollBar()->value());
            // Asked after the position has been compared, because closing a popup runs the event
            // loop. Only "line" and "popup" are accepted here; "over", which whereShown can also
            // answer, counts as a problem.
            const QString where = whereShown(page, line);
            if (where != QLatin1String("line") && where != QLatin1String("popup"))
                problems << QStringLiteral("\"%1\" shows neither in view nor in a popup (%2)").arg(c.message, where);
            if (!ScreenFit::labelShowsText(line))
                problems << QStringLiteral("\"%1\" is cut in %2").arg(c.message, ScreenFit::sizeText(line->size()));
            // A maximum above 0 means that the content is wider than the part shown, as happens
            // when a long message does not wrap.
            if (page->horizontalScrollBar()->maximum() > 0)
                problems << QStringLiteral("\"%1\" makes the page scroll sideways by %2 px")
                                .arg(c.message)
                                .arg(page->horizontalScrollBar()->maximum());
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // More rights than the popup shows follow a drag up on them, which
    // ticks none.
    static void checkDragMovesRights(TableForm *choice, QStringList &problems)
    {
        QTableWidget *rights = choice->table();
        QScrollBar *bar = rights->verticalScrollBar();
        // All the rights fit, so there is nothing to scroll and nothing to check.
        if (bar->maximum() == 0)
            return;
        bar->setValue(0);
        ScreenFit::settle();
        // The ticks before the drag, compared with those after it to prove that the drag was not
        // taken for a tap on a box.
        QList<bool> ticked;
        for (int row = 0; row < rights->rowCount(); ++row)
            ticked << choice->box(row)->isChecked();
        // Starts 5 px above the bottom and moves up by 100 px, or by less in a low list so that
        // the end stays inside: with a height of 80 it runs from y 75 to 0.
        const QPoint from(rights->viewport()->width() / 2, rights->viewport()->height() - 5);
        ScreenFit::fingerDrag(rights->viewport(), from, from - QPoint(0, qMin(100, from.y())));
        // The list can glide on after the finger is lifted, so the position and the ticks are read
        // once the scroller rests. One that does not come to rest is reported as a problem too.
        const bool idle = QTest::qWaitFor([rights] { return QScroller::scroller(rights->viewport())->state() == QScroller::Inactive; });
        QList<bool> after;
        for (int row = 0; row < rights->rowCount(); ++row)
            after << choice->box(row)->isChecked();
        if (!idle || bar->value() == 0 || after != ticked)
            problems << QStringLiteral("rights: a drag up scrolls them by %1 px and ticks %2")
                            .arg(bar->value())
                            .arg(after == ticked ? QStringLiteral("none") : QStringLiteral("some"));
    }

    void repliesShowWhereTheUserIs_data() { ScreenFit::screens_data(); }

    // A record saved or deleted on the users or the client-device tab: the
    // controller gets the request, and its confirmation shows whole where the
    // user looks: on the list that the tab turns back to, in the part of the
    // page shown, or else over the bottom of that part.
    void repliesShowWhereTheUserIs()
    {
        QFETCH(QSize, screen);
        QVERIFY(loggedIn(screen));
        // One action and what must follow: command is the tag expected in the request, key the
        // name or id it must carry, act the taps that cause it, and reply the confirmation to be
        // shown.
        struct Case
        {
            const char *tab;
            const char *command;
            QString key;
            std::function<void()> act;
            QString reply;
        };
        // Confirms the question that a deletion asks. Its button goes by one of two names and may
        // belong to another window, so all widgets are searched and only a visible one is tapped.
        const auto answer = [] {
            for (QWidget *w : QApplication::allWidgets()) {
                const QString name = w->objectName();
                if ((name == QLatin1String("okButton") || name == QLatin1String("ap1_okButton")) && w->isVisible()) {
                    ScreenFit::tap(w, w->rect().center());
                    return;
                }
            }
            QFAIL("no question to answer");
        };
        // The button may lie below the part of the page shown, so it is scrolled into view before
        // the finger can reach it.
        const auto save = [this](const char *name) {
            auto *button = widget<QPushButton>(name);
            ScreenFit::scrollIntoView(button);
            ScreenFit::fingerTap(button, button->rect().center(), 0);
        };
        // The cases share one login and one controller, so each starts from what the earlier ones
        // left. The order matters for device 4, which is renamed first and deleted after that.
        const QList<Case> cases = {
            {"us_tab", "addUser", QStringLiteral("ewa"),
             [&] {
                 widget<QPushButton>("us_add")->click();
                 widget<QLineEdit>("us_nameEdit")->setText(QStringLiteral("ewa"));
                 widget<QLineEdit>("us_passEdit")->setText(QStringLiteral("ewa2026"));
                 widget<QLineEdit>("us_pass2Edit")->setText(QStringLiteral("ewa2026"));
                 widget<QPushButton>("us_rightsModify")->click();
                 TableForm *choice = window->findChild<UsersConfig *>()->choicePopup();
                 // One right has to be ticked, because an account without any is refused, as
                 // messagesShowInView shows, and no request would be sent.
                 choice->box(1)->click();
                 choice->okButtonClicked();
                 // The popup takes the taps until it has faded out.
                 QVERIFY(QTest::qWaitFor([] { return !QApplication::activeModalWidget(); }, 5000));
                 save("us_saveUser");
             },
             QStringLiteral("Konto zostało dodane")},
            {"us_tab", "modUser", QStringLiteral("3"),
             [&] {
                 tapRow(widget<QScrollArea>("us_scrollArea"), 3);
                 widget<QPushButton>("us_mod")->click();
                 widget<QTextEdit>("us_descEdit")->setPlainText(QStringLiteral("Syn, uczeń"));
                 save("us_saveUser");
             },
             QStringLiteral("Zmiany zostały zapisane")},
            {"us_tab", "delUser", QStringLiteral("4"),
             [&] {
                 tapRow(widget<QScrollArea>("us_scrollArea"), 4);
                 widget<QPushButton>("us_del")->click();
                 answer();
             },
             QStringLiteral("Konto zostało usunięte")},
            {"cd_tab", "modDev", QStringLiteral("4"),
             [&] {
                 tapRow(widget<QScrollArea>("cd_scrollArea"), 4);
                 widget<QPushButton>("cd_mod")->click();
                 widget<QLineEdit>("cd_nameEdit")->setText(QStringLiteral("Telefon Anny"));
                 save("cd_saveDev");
             },
             QStringLiteral("Zmiany zostały zapisane")},
            {"cd_tab", "delDev", QStringLiteral("4"),
             [&] {
                 tapRow(widget<QScrollArea>("cd_scrollArea"), 4);
                 widget<QPushButton>("cd_del")->click();
                 ScreenFit::settle();
                 answer();
             },
             QStringLiteral("Urządzenie zostało usunięte")},
        };
        QStringList problems;
        for (const Case &c : cases) {
            showTab(c.tab);
            // The first three letters lead to the tab's own widgets: us_tab gives us_, and with it
            // us_pageScroll and us_stackedWidget.
            const QString prefix = QString::fromLatin1(c.tab).left(3);
            auto *page = widget<QScrollArea>(qPrintable(prefix + QStringLiteral("pageScroll")));
            auto *records = widget<QStackedWidget>(qPrintable(prefix + QStringLiteral("stackedWidget")));
            // Counted before the action, so that the wait below is ended by a new request and not
            // by one from an earlier case.
            const int sent = requests.size();
            c.act();
            // A failed check inside act leaves only that lambda, so the failure has to be asked
            // for here before going on.
            if (QTest::currentTestFailed())
                return;
            // The controller gets the request and confirms it.
            QVERIFY(QTest::qWaitFor([&] { return requests.size() > sent; }, 20000));
            // The last document received is taken as the one for this action, and the tag inside
            // its module says what was asked.
            const QDomElement command =
                requests.last().documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
            QCOMPARE(command.tagName(), QLatin1String(c.command));
            // A new user is recognised by the name typed. The other commands concern an existing
            // record and are recognised by us_id or cd_id, depending on the tab.
            const QString key = command.hasAttribute(QStringLiteral("us_name")) && command.tagName() == QLatin1String("addUser")
                                    ? command.attribute(QStringLiteral("us_name"))
                                    : command.attribute(prefix == QLatin1String("us_") ? QStringLiteral("us_id")
                                                                                        : QStringLiteral("cd_id"));
            QCOMPARE(key, c.key);
            // Searches from the parent of the record pages, so it finds a line beside them as well
            // as on them. Hidden labels with the same text are passed over.
            const auto shownLine = [&]() -> QLabel * {
                for (QLabel *label : records->parentWidget()->findChildren<QLabel *>()) {
                    if (label->text() == c.reply && label->isVisible())
                        return label;
                }
                return nullptr;
            };
            // A missing confirmation is noted and the next case still runs, whereas a missing or
            // wrong request above ends the whole row.
            if (!QTest::qWaitFor([&] { return shownLine() != nullptr; }, 5000)) {
                problems << QStringLiteral("%1: \"%2\" does not show").arg(QLatin1String(c.command), c.reply);
                continue;
            }
            ScreenFit::settle();
            // Looked up again, since the layout may have changed while it settled.
            QLabel *line = shownLine();
            // Page 0 is the list, to which the tab must have turned back by itself.
            QCOMPARE(records->currentIndex(), 0);
            // The opposite of messagesShowInView: a confirmation may lie over the page, but a
            // popup that has to be closed counts as a problem.
            const QString where = whereShown(page, line);
            if (where != QLatin1String("line") && where != QLatin1String("over"))
                problems << QStringLiteral("%1: \"%2\" shows neither in view nor over the page (%3)")
                                .arg(QLatin1String(c.command), c.reply, where);
            if (!ScreenFit::labelShowsText(line))
                problems << QStringLiteral("%1: \"%2\" is cut in %3")
                                .arg(QLatin1String(c.command), c.reply, ScreenFit::sizeText(line->size()));
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void accessPagesFitTheScreen_data() { ScreenFit::screens_data(); }

    void accessPagesFitTheScreen()
    {
        QFETCH(QSize, screen);
        QVERIFY(loggedIn(screen));
        QStringList problems;

        showTab("cd_tab");
        auto *devices = widget<QScrollArea>("cd_scrollArea");
        ScreenFit::checkRowsAsTable(devices->widget(), QStringLiteral("cd_groupPage"), problems);
        // The form and the history checked next are those of a record that exists, here the device
        // with id 4.
        tapRow(devices, 4);
        widget<QPushButton>("cd_mod")->click();
        ScreenFit::settle();
        ScreenFit::checkDateFields(widget<QWidget>("cd_devPage"), QStringLiteral("cd_devPage"), problems);
        // The window's area in global coordinates, taken once for all the calendar checks of both
        // tabs; the window must not move in between.
        const QRect area(window->mapToGlobal(QPoint(0, 0)), screen);
        ScreenFit::checkDateCalendars(widget<QWidget>("cd_devPage"), area, QStringLiteral("cd_devPage"), problems);
        widget<QPushButton>("cd_history")->click();
        ScreenFit::settle();
        ScreenFit::checkDateFields(widget<QWidget>("cd_historyPage"), QStringLiteral("cd_historyPage"), problems);
        auto *deviceHistory = widget<QTableWidget>("cd_histTable");
        // The rows come some time after the click, and the cell and column checks below need at
        // least one to look at.
        QVERIFY(QTest::qWaitFor([deviceHistory] { return deviceHistory->rowCount() > 0; }, 20000));
        ScreenFit::checkTableCells(deviceHistory, QStringLiteral("cd_historyPage"), problems);
        ScreenFit::checkDateColumnWhole(deviceHistory, QStringLiteral("cd_historyPage"), problems);
        ScreenFit::checkDateCalendars(widget<QWidget>("cd_historyPage"), area, QStringLiteral("cd_historyPage"), problems);

        showTab("us_tab");
        auto *users = widget<QScrollArea>("us_scrollArea");
        ScreenFit::checkRowsAsTable(users->widget(), QStringLiteral("us_groupPage"), problems);
        tapRow(users, 3);
        widget<QPushButton>("us_mod")->click();
        ScreenFit::settle();
        ScreenFit::checkDateFields(widget<QWidget>("us_accountPage"), QStringLiteral("us_accountPage"), problems);
        ScreenFit::checkDateCalendars(widget<QWidget>("us_accountPage"), area, QStringLiteral("us_accountPage"), problems);

        // A user's rights: every kind of tap on the cut row ticks it, and the
        // tick that stays reaches the controller with "Zapisz zmiany".
        widget<QPushButton>("us_rightsModify")->click();
        // Fetched after the click that opens it and checked for null before its table is used.
        TableForm *choice = window->findChild<UsersConfig *>()->choicePopup();
        QVERIFY(choice);
        QTableWidget *rights = choice->table();
        ScreenFit::settle();
        // Run while nothing has been tapped yet, so the ticks it compares are those the popup
        // opened with.
        checkDragMovesRights(choice, problems);
        ScreenFit::checkTapOnCutRow(rights, 2, QStringLiteral("rights"), problems);
        // Asked anew, as the checks above may have scrolled the list and another row may now be
        // the cut one.
        const int row = ScreenFit::cutLastRow(rights);
        QVERIFY(row > 0);
        // The id of the right is stored with the item in the first column. It is read now, while
        // the popup and its table are sure to exist.
        const int ri_id = rights->item(row, 0)->data(Qt::UserRole).toInt();
        // The state before the last tap, which must turn it round.
        const bool ticked = choice->box(row)->isChecked();
        ScreenFit::fingerTap(rights->viewport(), ScreenFit::rowSpots(rights, row).first().second, 0);
        // A guarded pointer, because the popup may be deleted while it closes; the wait below
        // accepts both a deleted and a hidden one.
        const QPointer<QWidget> popup = choice->popupWindow();
        popup->findChild<QPushButton *>(QStringLiteral("okButton"))->click();
        // The popup holds the window until it has faded out, as a finger would wait.
        QTRY_VERIFY_WITH_TIMEOUT(!popup || !popup->isVisible(), 5000);
        widget<QPushButton>("us_saveUser")->click();
        // sentRights stays empty until a modUser with at least one right has arrived, so the
        // account must keep some right for this wait to end.
        QVERIFY(QTest::qWaitFor([this] { return !sentRights().isEmpty(); }, 20000));
        // The tap turned the box round, so the request must name the right exactly when it was not
        // ticked before: with ticked false, the id has to be in the list, and with ticked true it
        // must be missing.
        QCOMPARE(sentRights().contains(ri_id), !ticked);

        widget<QPushButton>("us_history")->click();
        ScreenFit::settle();
        ScreenFit::checkDateFields(widget<QWidget>("us_historyPage"), QStringLiteral("us_historyPage"), problems);
        auto *userHistory = widget<QTableWidget>("us_histTable");
        // As with the device's history, the rows must have arrived before the cells can be
        // measured.
        QVERIFY(QTest::qWaitFor([userHistory] { return userHistory->rowCount() > 0; }, 20000));
        ScreenFit::checkTableCells(userHistory, QStringLiteral("us_historyPage"), problems);
        ScreenFit::checkDateColumnWhole(userHistory, QStringLiteral("us_historyPage"), problems);
        ScreenFit::checkDateCalendars(widget<QWidget>("us_historyPage"), area, QStringLiteral("us_historyPage"), problems);
        // Judged after both tabs, so a fault on the device pages does not hide those on the user
        // pages.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

TARVO_TEST(ScreenFitAccessTest)
#include "screen-fit-access-test.moc"
