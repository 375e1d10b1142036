/*
 * Drives the real main window against an in-process simulator to check logins, user rights and
 * account editing end to end. A LoginSession starts the simulator in one login mode, connects a
 * window to it and records the requests the simulator receives; the tests then click widgets and
 * compare pages, tabs and those requests. Replies come through the event loop, so their effects
 * are polled with a timeout, while effects due within a call are checked at once. The message log
 * and the Singleton outlive a session, so they are reset around each test.
 */
#include "access/auth-page.h"
#include "access/users-config.h"
#include "app/tarvo-multi.h"
#include "common/e2e-rig.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/request.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "rules/cron-config.h"
#include "rules/cron-edit.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>
#include <QTest>

#include <memory>

namespace {

// Upper limit for one wait, not a fixed delay: the polling macros go on as soon as their condition
// holds.
const int waitMs = 20000;

QStringList logged;
QtMessageHandler previousHandler = nullptr;

// Keeps each message for the secrets check and passes it on, so the normal test output stays
// complete.
void keepMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    logged << text;
    if (previousHandler)
        previousHandler(type, context, text);
}

// Returns object names in tab order, so a comparison with an expected list checks the order of the
// tabs as well as their presence.
QStringList tabPages(const QTabWidget *tabs)
{
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->widget(i)->objectName();
    return pages;
}

// The simulator in a login mode and the real main window connected to it.
struct LoginSession
{
    std::unique_ptr<SimServer> server;
    std::unique_ptr<MainWindow> window;
    QList<QDomDocument> requests;

    // The order matters: the simulator has to listen before its port is known, and the port is
    // written to the run folder before the window is created, because the window is given no
    // address here.
    explicit LoginSession(int loginMode)
    {
        SimOptions options = E2eRig::controllerOptions();
        options.loginMode = loginMode;
        server = std::make_unique<SimServer>(options);
        QString error;
        // Port 0 lets the system pick a free port, so a run does not collide with another server
        // on a fixed one.
        if (!server->setUp(&error) || !server->listen(QHostAddress::LocalHost, 0))
            qFatal("simulator set-up failed: %s", qPrintable(error));
        // The lambda holds this, so a session has to stay where it was built; its unique_ptr
        // members and its own destructor rule out copies and moves.
        QObject::connect(server.get(), &SimServer::requestReceived, server.get(),
                         [this](const QDomDocument &doc) { requests << doc; });
        RunFolder::write(server->serverPort());
        window = std::make_unique<MainWindow>();
        window->show();
    }
    // Members are destroyed in reverse order, which would take requests away before the window.
    // Resetting the window here lets it go while the server and the request list still exist.
    ~LoginSession() { window.reset(); }

    // Gives null when no child has this type and object name. The callers use the result directly,
    // so a name here has to match the one in the form.
    template<typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }
    QStackedWidget *pages() const { return widget<QStackedWidget>("stackedWidget"); }
    bool onPage(int idx) const { return pages()->currentIndex() == idx; }
    // The side menu takes no taps while the login page holds: the window's
    // own state tells that a transfer is done.
    bool transferred() const { return window->controlsEnabled(); }

    QStringList litEntries() const { return E2eRig::litEntries(*window); }

    // Clicks one button per digit and then confirms: "42" presses ap_4, ap_2 and ap_ok. Each
    // character needs a button of that name.
    void typePin(const QString &digits)
    {
        for (QChar digit : digits)
            widget<QPushButton>(qPrintable(QStringLiteral("ap_%1").arg(digit)))->click();
        widget<QPushButton>("ap_ok")->click();
    }

    void typeUser(const QString &user, const QString &pass)
    {
        widget<QLineEdit>("ap_userEdit")->setText(user);
        widget<QLineEdit>("ap_passEdit")->setText(pass);
        widget<QPushButton>("ap_okUserButton")->click();
    }
};

} // namespace

// Qt Test calls init and cleanup around every data row, so the three login modes, the four
// takeover cases and the two plain tests make nine separate runs.
class AccessE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        logged.clear();
        previousHandler = qInstallMessageHandler(keepMessage);
    }

    // The Singleton lives for the whole process. Without this reset the next run would start with
    // the mode, rights and name of the login before it.
    void cleanup()
    {
        qInstallMessageHandler(previousHandler);
        Singleton *s = Singleton::getInstance();
        s->authMode = 0;
        s->userRights.clear();
        s->userName.clear();
    }

    void loginModes_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("pin");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<QStringList>("tabs");
        // The expected tabs in display order. Index 8 is cp_tab, so the insert below places us_tab
        // between cd_tab and cp_tab.
        const QStringList all = {"cc_tab", "lc_tab", "mc_tab", "xcp_tab", "vrm_tab", "dv_tab", "dev_tab", "cd_tab", "cp_tab"};
        QStringList withUsers = all;
        withUsers.insert(8, QStringLiteral("us_tab"));
        QTest::newRow("no login") << 0 << QString() << QString() << QString() << all;
        QTest::newRow("pin") << 1 << "1357" << QString() << QString() << all;
        QTest::newRow("user") << 2 << QString() << "admin" << "Admin2026!" << withUsers;
    }

    // Each mode from the controller's request to the main page: the exact
    // login request, the tabs of the login, and no secret in the log.
    void loginModes()
    {
        QFETCH(int, mode);
        QFETCH(QString, pin);
        QFETCH(QString, user);
        QFETCH(QString, pass);
        QFETCH(QStringList, tabs);
        LoginSession session(mode);
        QVERIFY(QTest::qWaitFor([&] { return session.transferred(); }, waitMs));
        const int authIdx = Singleton::getInstance()->authPageIdx;
        // Mode 0 asks for no login, so only the tab, menu and log checks after this block apply to
        // it.
        if (mode != 0) {
            QTRY_VERIFY_WITH_TIMEOUT(session.onPage(authIdx), waitMs);
            // Nothing around the login page: the side menu's way to a page
            // ends on it again.
            session.window->changePage(Singleton::getInstance()->configPageIdx, 0);
            QVERIFY(session.onPage(authIdx));
            QVERIFY(!session.widget<QWidget>("menuGraphicsView")->isEnabled());
            // Drops the requests of the start-up, so that the first entry after typing is the
            // login itself.
            session.requests.clear();
            if (mode == 1)
                session.typePin(pin);
            else
                session.typeUser(user, pass);
            QTRY_VERIFY_WITH_TIMEOUT(session.onPage(Singleton::getInstance()->mainPageIdx), waitMs);
            // Goes from the root through its first child to the grandchild. With no request
            // recorded, value(0) is a null document, and the tag comparison fails instead of the
            // test crashing.
            const QDomElement data = session.requests.value(0).documentElement().firstChildElement().firstChildElement();
            QCOMPARE(data.tagName(), QStringLiteral("data"));
            QCOMPARE(data.attribute(QStringLiteral("init")), QStringLiteral("0"));
            QCOMPARE(data.attribute(mode == 1 ? QStringLiteral("pin") : QStringLiteral("pass")), mode == 1 ? pin : pass);
        }
        // Polled, because the tabs may settle later than the page change.
        QTRY_COMPARE_WITH_TIMEOUT(tabPages(session.widget<QTabWidget>("c_tabWidget")), tabs, waitMs);
        QVERIFY(session.widget<QWidget>("menuGraphicsView")->isEnabled());
        // Only the secret used in this mode is searched for. An empty one has to be skipped, as
        // every string contains the empty string and the check would fail on the first line.
        for (const QString &line : qAsConst(logged)) {
            if (!pin.isEmpty())
                QVERIFY2(!line.contains(pin), qPrintable(line));
            if (!pass.isEmpty())
                QVERIFY2(!line.contains(pass), qPrintable(line));
        }
    }

    // A user without the right to manage accounts: a wrong password first,
    // then the login; the users tab offers the own password only, and a
    // request beyond the rights (sent past the client's hiding) is refused
    // by the controller.
    void requestBeyondTheRightsIsRefused()
    {
        LoginSession session(2);
        QTRY_VERIFY_WITH_TIMEOUT(session.onPage(Singleton::getInstance()->authPageIdx) && session.transferred(), waitMs);
        // The wrong password must leave the session usable: the second attempt is typed into the
        // same page, without a new connection.
        session.typeUser(QStringLiteral("anna"), QStringLiteral("zle-haslo"));
        QTRY_COMPARE_WITH_TIMEOUT(session.widget<QLabel>("ap_feedback")->text(), QStringLiteral("Błędny użytkownik lub hasło"),
                                  waitMs);
        session.typeUser(QStringLiteral("anna"), QStringLiteral("anna2026"));
        QTRY_VERIFY_WITH_TIMEOUT(session.onPage(Singleton::getInstance()->mainPageIdx), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(tabPages(session.widget<QTabWidget>("c_tabWidget")),
                                  (QStringList{"cc_tab", "lc_tab", "mc_tab", "dv_tab", "us_tab"}), waitMs);
        // This login lands on page 3 of the users tab, where the administrator in
        // usersPageEditIsConfirmed gets page 0.
        QCOMPARE(session.widget<QStackedWidget>("us_stackedWidget")->currentIndex(), 3);
        QVERIFY(session.widget<QWidget>("us_buttonsFrame")->isHidden());
        // Nobody logs in with a PIN: the device details have no PIN rows.
        QVERIFY(session.widget<QWidget>("cd_pinEdit")->isHidden());

        auto *users = session.window->findChild<UsersConfig *>();
        // The client still knows all four accounts, so the one to be deleted exists and its
        // survival below means something.
        QCOMPARE(users->users().size(), 4);
        Request request(QStringLiteral("users"), QStringLiteral("delUser"));
        request.setAttribute(QStringLiteral("us_id"), 3);
        // Sent through the window's own connection, so the controller sees it as coming from this
        // logged-in user.
        session.window->findChild<NetManager *>()->sendToServer(request.document());
        QTRY_COMPARE_WITH_TIMEOUT(session.widget<QLabel>("us_accPageText")->text(),
                                  QStringLiteral("Brak uprawnień do tej operacji"), waitMs);
        // Checked only after the refusal text has appeared, when the controller's answer is in;
        // earlier the account would be present in either case.
        QVERIFY(users->users().contains(3));
    }

    // Crosses the two ways a login can take over with the two kinds of open window.
    void loginTakesOverOpenWork_data()
    {
        QTest::addColumn<bool>("byLock");
        QTest::addColumn<bool>("editor");
        QTest::newRow("lock, rule editor") << true << true;
        QTest::newRow("lock, delete question") << true << false;
        QTest::newRow("login asked, rule editor") << false << true;
        QTest::newRow("login asked, delete question") << false << false;
    }

    // A login takes the screen (the screen lock, or the controller asking)
    // while the timed-rule editor or a delete question is open on the
    // configuration page: the window closes at once unsaved, its save or OK
    // sends nothing, and the side menu looks inactive. After the login the
    // plan shows with its floor lit in the menu.
    void loginTakesOverOpenWork()
    {
        QFETCH(bool, byLock);
        QFETCH(bool, editor);
        Singleton *s = Singleton::getInstance();
        LoginSession session(1);
        QTRY_VERIFY_WITH_TIMEOUT(session.onPage(s->authPageIdx) && session.transferred(), waitMs);
        session.typePin(QStringLiteral("1357"));
        QTRY_VERIFY_WITH_TIMEOUT(session.onPage(s->mainPageIdx), waitMs);
        QCOMPARE(session.litEntries(), QStringList{QStringLiteral("Parter")});
        session.window->changePage(s->configPageIdx, 0);
        QCOMPARE(session.litEntries(), QStringList{QStringLiteral("Konfiguracja")});

        // Rule 2 is no wall-panel function's command: it may be deleted.
        auto *rules = session.window->findChild<CronConfig *>();
        auto *table = session.widget<QTableWidget>("cc_table");
        // Finds the row by the rule id stored in the first column, so the test does not depend on
        // the sort order. If the id is absent, row ends at rowCount and the check below stops the
        // test before the click.
        int row = 0;
        while (row < table->rowCount() && table->item(row, 0)->data(Qt::UserRole).toInt() != 2)
            ++row;
        QVERIFY(row < table->rowCount());
        rules->taskClicked(row, 0);
        // Only one of the two is set in a run. A QPointer turns null when its object is deleted,
        // which lets the end of the test wait for the deletion and treats the unused one as
        // already gone.
        QPointer<CronEdit> edit;
        QPointer<AskPage1> question;
        if (editor) {
            rules->actionEditClicked();
            edit = rules->editor();
            QVERIFY(edit);
            // Leaves an unsaved change in the editor, so there is something a late save could
            // send.
            edit->form().activeBox->click();
        } else {
            rules->deleteTaskClicked();
            question = rules->question();
            QVERIFY(question && question->isVisible());
        }
        // From here on every request counts: the final check expects the second login and nothing
        // else.
        session.requests.clear();

        auto *auth = session.window->findChild<AuthPage *>();
        // Calls the lock's timeout handler directly instead of waiting for it. The other branch
        // asks for mode 1, the PIN login this session's simulator runs.
        if (byLock)
            auth->screenLockTimeout();
        else
            auth->showAuthPage(1);
        // No polling here or in the checks that follow: the page, the menu and the open window
        // must have changed by the time the call returns.
        QVERIFY(session.onPage(s->authPageIdx));
        auto *menu = session.window->findChild<MainMenu *>();
        QVERIFY(!menu->isEnabled());
        QVERIFY(menu->rootItem()->opacity() < 1.0);
        QCOMPARE(session.litEntries(), QStringList());
        // A closed window may still exist until its deletion is processed. Calling its slot now
        // imitates a save or OK that arrives after the takeover.
        if (edit) {
            QVERIFY(!edit->isVisible());
            edit->saveClicked();
        }
        if (question) {
            QVERIFY(!question->isVisible());
            question->okButtonClicked();
        }
        // Polling runs the event loop, which gives pending deletions the chance to happen.
        QTRY_VERIFY(edit.isNull() && question.isNull());
        QVERIFY(QApplication::activeModalWidget() == nullptr);

        session.typePin(QStringLiteral("1357"));
        QTRY_VERIFY_WITH_TIMEOUT(session.onPage(s->mainPageIdx), waitMs);
        QVERIFY(menu->isEnabled());
        QCOMPARE(menu->rootItem()->opacity(), 1.0);
        QCOMPARE(session.litEntries(), QStringList{QStringLiteral("Parter")});
        // Only the login went out: nothing for the closed windows.
        QCOMPARE(session.requests.size(), 1);
        QCOMPARE(session.requests.first().documentElement().firstChildElement().attribute(QStringLiteral("name")),
                 QStringLiteral("auth"));
    }

    // The administrator changes an account on the users page; the
    // controller confirms and the list shows the change.
    void usersPageEditIsConfirmed()
    {
        LoginSession session(2);
        QTRY_VERIFY_WITH_TIMEOUT(session.onPage(Singleton::getInstance()->authPageIdx) && session.transferred(), waitMs);
        session.typeUser(QStringLiteral("admin"), QStringLiteral("Admin2026!"));
        QTRY_VERIFY_WITH_TIMEOUT(session.onPage(Singleton::getInstance()->mainPageIdx), waitMs);
        // The main page can show before the rights have arrived, so the test waits for right 107
        // before it opens the users tab.
        QTRY_VERIFY_WITH_TIMEOUT(Singleton::getInstance()->userRights.contains(107), waitMs);
        auto *tabs = session.widget<QTabWidget>("c_tabWidget");
        session.window->changePage(Singleton::getInstance()->configPageIdx, 0);
        tabs->setCurrentWidget(session.widget<QWidget>("us_tab"));
        QCOMPARE(session.widget<QStackedWidget>("us_stackedWidget")->currentIndex(), 0);

        auto *users = session.window->findChild<UsersConfig *>();
        // Copies the texts shown for one account, so a later call can be compared with them. The
        // id must be in the list, since the entry is used without a null check.
        auto row = [users](int us_id) {
            const UserDataStruct *us = users->users().value(us_id);
            return QStringList{us->rightsLabel->text(), us->devicesLabel->text(), us->activeLabel->text()};
        };
        // The edit changes only the description, which is not among these three texts, so they
        // must read the same after the save.
        const QStringList piotr = row(3);
        users->userFrameClicked(3);
        session.widget<QPushButton>("us_mod")->click();
        session.widget<QTextEdit>("us_descEdit")->setPlainText(QStringLiteral("Syn, uczeń"));
        session.widget<QPushButton>("us_saveUser")->click();
        QTRY_COMPARE_WITH_TIMEOUT(users->users().value(3)->us_desc, QStringLiteral("Syn, uczeń"), waitMs);
        QCOMPARE(session.widget<QStackedWidget>("us_stackedWidget")->currentIndex(), 0);
        QCOMPARE(row(3), piotr);

        // An account saved unchanged keeps its row as it was.
        const QStringList anna = row(2);
        // The account must start with rights shown; if it already had this text, an equal row
        // afterwards would not reveal that saving had lost them.
        QVERIFY(!anna.contains(QStringLiteral("Brak przypisanych praw")));
        // An unchanged save alters nothing visible to wait for. A higher request count together
        // with the return to page 0 shows that the save has gone through.
        const int sent = session.requests.size();
        users->userFrameClicked(2);
        session.widget<QPushButton>("us_mod")->click();
        session.widget<QPushButton>("us_saveUser")->click();
        QTRY_VERIFY_WITH_TIMEOUT(session.requests.size() > sent
                                     && session.widget<QStackedWidget>("us_stackedWidget")->currentIndex() == 0,
                                 waitMs);
        QCOMPARE(row(2), anna);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc output has to be included after it.
TARVO_TEST(AccessE2eTest)
#include "access-e2e-test.moc"
