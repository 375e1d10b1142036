/*
 * Drives the login page, the tabs that depend on rights and the screen lock without a controller.
 * The rig hands AuthPage the controller's documents as a session would: authReq opens the login
 * page, a tap on OK sends a data command that authSent records, authOk or authError answers it,
 * and authData brings the rights that decide the tabs. The results are read from the form's
 * widgets, the recorded requests and the process-wide Singleton, where the user name links a login
 * to the later lock.
 */
#include "access-rig.h"
#include "access/mouse-filter.h"
#include "common/test-registry.h"
#include "core/xml-compare.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTest>

namespace {

// Object names in tab order, so a comparison also catches a tab put back at the wrong place.
QStringList tabPages(const QTabWidget *tabs)
{
    QStringList pages;
    for (int i = 0; i < tabs->count(); ++i)
        pages << tabs->widget(i)->objectName();
    return pages;
}

// Login data for user mode from ids separated by spaces: "101 108" gives two r elements, and an
// empty string an empty rights list. The ids are not checked, so a row can pass one such as abc.
QString loginData(const QString &rights)
{
    QString list;
    for (const QString &right : rights.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        list += QStringLiteral("<r ri_id=\"%1\"/>").arg(right);
    return QStringLiteral("<authData authMode=\"2\"><rights>%1</rights><allActivities/><allRights/></authData>").arg(list);
}

// At file scope because a Qt message handler is a plain function and can't capture a local list;
// the test empties it before each use.
QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext &, const QString &text)
{
    logged << text;
}

} // namespace

// Each run of a test function builds its own AccessRig, whose destructor clears the login modes,
// user name, rights and lock setting in the Singleton; without that, one row's login would leak
// into the next.
class AuthPageTest : public QObject
{
    Q_OBJECT

private slots:
    void loginRequest_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("connected");
        QTest::addColumn<QString>("digits");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("pass");
        QTest::addColumn<int>("subPage");
        QTest::addColumn<QString>("expected");
        // init is the reverse of the connected value: 0 gives init="1", a login while the
        // connection is being set up, and 1 gives init="0".
        QTest::newRow("pin at connection") << 1 << 0 << "472" << "" << "" << 0
                                           << "<data init=\"1\" pin=\"472\"/>";
        // The PIN stops at ten digits: the eleventh key, the second 1, is neither sent nor shown
        // as a star.
        QTest::newRow("pin, eleven digits") << 1 << 1 << "12345678901" << "" << "" << 0
                                            << "<data init=\"0\" pin=\"1234567890\"/>";
        QTest::newRow("user and password") << 2 << 0 << "" << "anna" << "tajne" << 1
                                           << "<data init=\"1\" user=\"anna\" pass=\"tajne\"/>";
        // Type 7 is no known mode: the keypad sub-page shows, yet the request has the user form,
        // with the empty password still sent as an attribute.
        QTest::newRow("unknown mode") << 7 << 1 << "" << "x" << "" << 0
                                      << "<data init=\"0\" user=\"x\" pass=\"\"/>";
    }

    // The login page in each mode: the request carries what was typed,
    // nothing is logged of it, and the page is empty afterwards.
    void loginRequest()
    {
        QFETCH(int, type);
        QFETCH(int, connected);
        QFETCH(QString, digits);
        QFETCH(QString, user);
        QFETCH(QString, pass);
        QFETCH(int, subPage);
        QFETCH(QString, expected);
        AccessRig rig;
        rig.auth->serverConnected(connected);
        rig.authDoc(QStringLiteral("<authReq type=\"%1\"/>").arg(type));
        QCOMPARE(rig.ui.stackedWidget->currentIndex(), Singleton::getInstance()->authPageIdx);
        QCOMPARE(rig.ui.ap_stackedWidget->currentIndex(), subPage);
        QCOMPARE(rig.ui.ap_passEdit->echoMode(), QLineEdit::Password);
        QCOMPARE(rig.ui.ap_edit->echoMode(), QLineEdit::Password);
        const QList<QPushButton *> keys = {rig.ui.ap_0, rig.ui.ap_1, rig.ui.ap_2, rig.ui.ap_3, rig.ui.ap_4,
                                           rig.ui.ap_5, rig.ui.ap_6, rig.ui.ap_7, rig.ui.ap_8, rig.ui.ap_9};
        for (QChar digit : digits)
            keys.at(digit.digitValue())->click();
        // text() returns a line edit's real content whatever the echo mode, so the field itself
        // holds stars, one per accepted digit; the digits must come from elsewhere when the
        // request is built.
        QCOMPARE(rig.ui.ap_edit->text(), QString(qMin(digits.size(), 10), QLatin1Char('*')));
        rig.ui.ap_userEdit->setText(user);
        rig.ui.ap_passEdit->setText(pass);
        logged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        if (type == 2)
            QTest::keyClick(rig.ui.ap_passEdit, Qt::Key_Return);
        else
            rig.ui.ap_ok->click();
        // Put back before the checks, since a failing QVERIFY2 or QCOMPARE returns at once and
        // would leave keepMessage installed for later tests.
        qInstallMessageHandler(previous);
        // The fragments match the secrets of the rows: 472, tajne and the first five digits of the
        // long PIN, so a PIN logged only in part can be found too.
        for (const QString &line : qAsConst(logged))
            QVERIFY2(!line.contains(QStringLiteral("472")) && !line.contains(QStringLiteral("tajne"))
                         && !line.contains(QStringLiteral("12345")),
                     qPrintable(line));
        QCOMPARE(rig.authSent.size(), 1);
        QCOMPARE(XmlCompare::diff(AccessRig::document(rig.authSent),
                                  QStringLiteral("<request><module name=\"auth\">%1</module></request>").arg(expected)),
                 QString());
        QVERIFY(rig.ui.ap_edit->text().isEmpty() && rig.ui.ap_passEdit->text().isEmpty());
        // The name is the user's only once the controller let the user in.
        QVERIFY(Singleton::getInstance()->userName.isEmpty());
        rig.authDoc(QStringLiteral("<authOk/>"));
        // A PIN names nobody, so after authOk the name stays empty for type 1, while the other
        // types keep the one typed.
        QCOMPARE(Singleton::getInstance()->userName, type != 1 ? user : QString());
    }

    void userNameOfTheLock_data()
    {
        // The user's logins and the controller's answers in order: "ok:user:pass"
        // taps OK with that typed, "authOk" and "authError" answer the earliest
        // login on its way, "drop" loses the link. Then the logins sent and the
        // name the lock fixes (none: the field is open).
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("locked");
        QTest::newRow("OK again before the answer, the fields emptied: nothing sent")
            << QStringList{"ok:admin:Admin2026!", "ok::", "authOk"} << 1 << "admin";
        QTest::newRow("a name of spaces: nothing sent") << QStringList{"ok:   :haslo"} << 0 << "";
        // Both logins are on their way when the answers come: authOk belongs to admin and
        // authError to anna, so taking the name typed last would wrongly give anna.
        QTest::newRow("let in, then another user refused") << QStringList{"ok:admin:Admin2026!", "ok:anna:zle",
                                                                          "authOk", "authError"}
                                                           << 2 << "admin";
        QTest::newRow("refused, then another user let in") << QStringList{"ok:anna:zle", "ok:admin:Admin2026!",
                                                                          "authError", "authOk"}
                                                           << 2 << "admin";
        QTest::newRow("both let in: the last one")
            << QStringList{"ok:admin:Admin2026!", "ok:anna:anna2026", "authOk", "authOk"} << 2 << "anna";
        QTest::newRow("nobody let in: anybody may log in at the lock")
            << QStringList{"ok:admin:zle", "authError"} << 1 << "";
        // The drop has to forget admin's login; otherwise authOk would be matched to it and the
        // lock would name admin.
        QTest::newRow("a login lost with the link: the next one answered")
            << QStringList{"ok:admin:Admin2026!", "drop", "ok:anna:anna2026", "authOk"} << 2 << "anna";
    }

    // The lock fixes the name of the last user the controller let in; an OK
    // without a name sends nothing and says so. The lock never leaves the
    // user field empty and closed: no password could open it.
    void userNameOfTheLock()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, sent);
        QFETCH(QString, locked);
        AccessRig rig;
        rig.auth->serverConnected(1);
        rig.authDoc(QStringLiteral("<authReq type=\"2\"/>"));
        for (const QString &step : qAsConst(steps)) {
            if (step.startsWith(QLatin1String("ok:"))) {
                const QString user = step.section(QLatin1Char(':'), 1, 1);
                rig.ui.ap_userEdit->setText(user);
                rig.ui.ap_passEdit->setText(step.section(QLatin1Char(':'), 2));
                const int before = rig.authSent.size();
                rig.ui.ap_okUserButton->click();
                // Spaces alone count as no name. The text is Polish because no language scope is
                // set here.
                if (user.trimmed().isEmpty()) {
                    QCOMPARE(rig.authSent.size(), before);
                    QCOMPARE(rig.ui.ap_feedback->text(), QStringLiteral("Podaj nazwę użytkownika"));
                }
            } else if (step == QLatin1String("drop")) {
                // Down and up again, with no new authReq: a login without an answer is dropped by
                // the link change itself.
                rig.auth->serverConnected(0);
                rig.auth->serverConnected(1);
            } else {
                rig.authDoc(QStringLiteral("<%1/>").arg(step));
            }
        }
        QCOMPARE(rig.authSent.size(), sent);
        for (int i = 0; i < sent; ++i)
            QVERIFY(!AccessRig::command(rig.authSent, i).attribute(QStringLiteral("user")).trimmed().isEmpty());

        rig.auth->screenLockTimeout();
        QCOMPARE(rig.ui.ap_userEdit->text(), locked);
        QCOMPARE(rig.ui.ap_userEdit->isEnabled(), locked.isEmpty());
        // The login at the lock names the locked user, or the one typed.
        if (locked.isEmpty())
            rig.ui.ap_userEdit->setText(QStringLiteral("piotr"));
        rig.ui.ap_passEdit->setText(QStringLiteral("haslo"));
        rig.ui.ap_okUserButton->click();
        QCOMPARE(rig.authSent.size(), sent + 1);
        QCOMPARE(AccessRig::command(rig.authSent).attribute(QStringLiteral("user")),
                 locked.isEmpty() ? QStringLiteral("piotr") : locked);
    }

    void rightsShowTabs_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QStringList>("tabs");
        QTest::addColumn<bool>("heating");
        QTest::addColumn<int>("usersPage");
        const QStringList all = {"cc_tab", "lc_tab", "mc_tab", "xcp_tab", "vrm_tab", "dv_tab", "dev_tab", "cd_tab", "cp_tab"};
        QStringList withUsers = all;
        withUsers.insert(8, QStringLiteral("us_tab"));
        // PIN mode shows every tab but us_tab without a rights list; the last column isn't read
        // for this row, as the users page is checked only when its tab is there.
        QTest::newRow("pin mode") << "<authData authMode=\"1\" pinAuthMode=\"2\"/>" << all << true << 0;
        QTest::newRow("timed rules and settings") << loginData("101 108") << QStringList{"cc_tab", "us_tab", "cp_tab"}
                                                   << false << 3;
        // With every right the users tab opens on page 0 with its buttons; the user mode rows with
        // fewer rights get page 3 without them.
        QTest::newRow("every right") << loginData("101 102 103 104 105 106 107 108 109 110 111 112 113") << withUsers
                                     << true << 0;
        QTest::newRow("no rights") << "<authData authMode=\"2\"/>" << QStringList{"us_tab"} << false << 3;
        // 1, 100 and abc add no tab; dev_tab comes from 106, and us_tab is there even with no
        // rights, as the row above shows.
        QTest::newRow("low ids dropped") << loginData("1 100 abc 106") << QStringList{"dev_tab", "us_tab"} << false << 3;
    }

    // A login's rights decide the tabs; a later login with other rights
    // takes tabs away and brings them back at their own place.
    void rightsShowTabs()
    {
        QFETCH(QString, data);
        QFETCH(QStringList, tabs);
        QFETCH(bool, heating);
        QFETCH(int, usersPage);
        AccessRig rig;
        Singleton::getInstance()->userName = QStringLiteral("anna");
        // A narrow login first, so that the second can bring tabs back in their places as well as
        // take them away.
        rig.authDoc(loginData(QStringLiteral("101")));
        rig.authDoc(data);
        QCOMPARE(tabPages(rig.ui.c_tabWidget), tabs);
        QCOMPARE(rig.ui.st_roomGroup->isEnabled(), heating);
        QCOMPARE(rig.ui.st_tabWidget->isEnabled(), heating);
        if (tabs.contains(QStringLiteral("us_tab"))) {
            QCOMPARE(rig.ui.us_stackedWidget->currentIndex(), usersPage);
            // isHidden rather than isVisible, since the rig never shows its window and isVisible
            // would be false for every child.
            QCOMPARE(!rig.ui.us_buttonsFrame->isHidden(), usersPage == 0);
            QCOMPARE(rig.ui.us_userName->text(), QStringLiteral("anna"));
        }
    }

    // From the login request to the controller's login data nothing is
    // reachable: no tab, no side menu, no other page.
    void pendingLoginClosesEverything()
    {
        AccessRig rig;
        // A login that opens the tabs comes first, so the empty list below can only come from the
        // authReq.
        rig.authDoc(QStringLiteral("<authData authMode=\"1\"/>"));
        rig.auth->serverConnected(1);
        rig.authDoc(QStringLiteral("<authReq type=\"2\"/>"));
        QVERIFY(rig.auth->loginPending());
        QCOMPARE(tabPages(rig.ui.c_tabWidget), QStringList());
        QVERIFY(!rig.ui.menuGraphicsView->isEnabled());
        // The page is switched on the widget itself, past the menu, and must be back on the login
        // page by the time the call returns.
        rig.ui.stackedWidget->setCurrentIndex(Singleton::getInstance()->configPageIdx);
        QCOMPARE(rig.ui.stackedWidget->currentIndex(), Singleton::getInstance()->authPageIdx);
        rig.authDoc(QStringLiteral("<authError msg=\"Błędne hasło\"/>"));
        QCOMPARE(rig.ui.ap_feedback->text(), QStringLiteral("Błędne hasło"));
        QVERIFY(rig.auth->loginPending());
        rig.authDoc(QStringLiteral("<authOk/>"));
        rig.authDoc(loginData(QStringLiteral("104")));
        QVERIFY(!rig.auth->loginPending());
        QVERIFY(rig.ui.menuGraphicsView->isEnabled());
        QCOMPARE(rig.ui.stackedWidget->currentIndex(), Singleton::getInstance()->mainPageIdx);
        QCOMPARE(tabPages(rig.ui.c_tabWidget), (QStringList{"vrm_tab", "us_tab"}));
    }

    // The lock runs while the link is up and the setting is on, takes its
    // interval from the setting, restarts on any input, and locks to the
    // last user's name; a login unlocks.
    void screenLock()
    {
        AccessRig rig;
        Singleton *s = Singleton::getInstance();
        s->userName = QStringLiteral("piotr");
        QTimer *timer = rig.auth->lockTimer();
        QVERIFY(timer->isSingleShot());
        rig.auth->serverConnected(1);
        QVERIFY(!timer->isActive());
        s->lockScreen = 1;
        // The second argument is in minutes: 5 gives an interval of 300000 milliseconds.
        rig.auth->startScreenLock(1, 5);
        QCOMPARE(timer->interval(), 5 * 60000);
        QVERIFY(timer->isActive());

        QWidget *target = rig.ui.ap_edit;
        const QList<QEvent::Type> inputs = {QEvent::MouseMove, QEvent::MouseButtonPress, QEvent::KeyPress};
        for (QEvent::Type type : inputs) {
            // Stopped first, so that a running timer afterwards is the work of this one input.
            timer->stop();
            if (type == QEvent::KeyPress) {
                QKeyEvent key(type, Qt::Key_A, Qt::NoModifier);
                QApplication::sendEvent(target, &key);
            } else {
                QMouseEvent mouse(type, QPointF(1, 1), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(target, &mouse);
            }
            // sendEvent delivers the event before it returns, so the timer can be checked without
            // an event loop.
            QVERIFY2(timer->isActive(), qPrintable(QString::number(type)));
        }

        rig.auth->screenLockTimeout();
        QCOMPARE(rig.ui.stackedWidget->currentIndex(), s->authPageIdx);
        QCOMPARE(rig.ui.ap_userEdit->text(), QStringLiteral("piotr"));
        QVERIFY(!rig.ui.ap_userEdit->isEnabled());
        QVERIFY(!rig.ui.menuGraphicsView->isEnabled());
        rig.ui.ap_passEdit->setText(QStringLiteral("x"));
        rig.ui.ap_ok->click();
        QCOMPARE(AccessRig::command(rig.authSent).attribute(QStringLiteral("init")), QStringLiteral("0"));
        // authOk alone unlocks here, with no authData after it, and the timer runs again for the
        // next lock.
        rig.authDoc(QStringLiteral("<authOk/>"));
        QCOMPARE(rig.ui.stackedWidget->currentIndex(), s->mainPageIdx);
        QVERIFY(timer->isActive());

        // Losing the link stops the timer and also the watching of input, which would otherwise
        // start it again.
        rig.auth->serverConnected(0);
        QVERIFY(!timer->isActive());
        QVERIFY(!rig.auth->inputFilter()->tracking());
        rig.auth->startScreenLock(0, 5);
        QVERIFY(!timer->isActive());
    }
};

TARVO_TEST(AuthPageTest)
#include "auth-page-test.moc"
