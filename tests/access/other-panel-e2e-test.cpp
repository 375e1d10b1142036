#include "access-rig.h"
#include "access/client-device-mgr.h"
#include "access/users-config.h"
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/request.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "widgets/ask-page.h"
#include "widgets/ask-page1.h"
#include "widgets/my-pin-frame.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

namespace {

using namespace AccessE2e;

// Beyond the user's next steps.
const int lateMs = 3500;

} // namespace

// Another panel adds, changes or deletes accounts and client devices while
// this panel's user works on the access tabs: the controller confirms the
// change to both. Only this page's own answers take the user back to the
// list; another panel's change leaves the page as it is, and the form being
// filled keeps what the user typed, a password or PIN too, taking the other
// panel's change on every other field, so that the user's next save sends
// what the user typed and writes nothing back over the other panel's change.
class AccessOtherPanelE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        AccessE2e::forgetLogin();
    }

    void usersTab_data()
    {
        QTest::addColumn<QString>("doing");   // "add", "modify" or "choose" (a row, on the list)
        QTest::addColumn<int>("us_id");       // the account modified or chosen
        QTest::addColumn<QString>("change");  // the other panel's command, empty for the user's own
        QTest::addColumn<int>("target");      // the account the other panel changes
        QTest::addColumn<int>("page");        // the page shown after the confirmation
        QTest::addColumn<QString>("sends");   // what the next save sends, empty for nothing chosen

        const QString typed = QStringLiteral("us_id=2;us_name=anna;us_desc=Opis z tego panelu;us_pass=haslo1234");
        QTest::newRow("other adds, user adding")
            << "add" << 0 << "addUser" << 0 << 1 << "us_id=0;us_name=ewa;us_desc=Nowe konto;us_pass=tajne123";
        QTest::newRow("other modifies another, user modifying") << "modify" << 2 << "modUser" << 3 << 1 << typed;
        QTest::newRow("other deletes another, user modifying") << "modify" << 2 << "delUser" << 4 << 1 << typed;
        QTest::newRow("other modifies the account being modified")
            << "modify" << 3 << "modUser" << 3 << 1
            << "us_id=3;us_name=piotr;us_desc=Opis z tego panelu;us_pass=haslo1234;us_valid_unlimited=1";
        QTest::newRow("other deletes the account being modified") << "modify" << 3 << "delUser" << 3 << 0 << "";
        QTest::newRow("other deletes another, a row chosen")
            << "choose" << 2 << "delUser" << 4 << 0 << "us_id=2;us_name=anna;us_desc=Anna Kowalska;us_pass=";
        QTest::newRow("other modifies another, a row chosen")
            << "choose" << 2 << "modUser" << 3 << 0 << "us_id=2;us_name=anna;us_desc=Anna Kowalska;us_pass=";
        QTest::newRow("other deletes the chosen account") << "choose" << 3 << "delUser" << 3 << 0 << "";
        QTest::newRow("own add") << "add" << 0 << "" << 0 << 0 << "";
        QTest::newRow("own modify") << "modify" << 2 << "" << 0 << 0 << "";
        QTest::newRow("own delete") << "choose" << 4 << "" << 0 << 0 << "";
    }

    void usersTab()
    {
        QFETCH(QString, doing);
        QFETCH(int, us_id);
        QFETCH(QString, change);
        QFETCH(int, target);
        QFETCH(int, page);
        QFETCH(QString, sends);
        E2eRig::Session session;
        QVERIFY(openTab(session, userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        const QString module = QStringLiteral("users");

        if (doing == QLatin1String("add")) {
            QVERIFY(fillNewAccount(ui, users, QStringLiteral("ewa"), QStringLiteral("Nowe konto")));
        } else {
            E2eRig::tap(row(ui->us_scrollArea->widget(), us_id));
            QVERIFY(ui->us_mod->isEnabled());
            if (doing == QLatin1String("modify")) {
                E2eRig::tap(ui->us_mod);
                ui->us_descEdit->setPlainText(QStringLiteral("Opis z tego panelu"));
                ui->us_passEdit->setText(QStringLiteral("haslo1234"));
                ui->us_pass2Edit->setText(QStringLiteral("haslo1234"));
            }
        }

        const QString before = usersShown(users);
        std::unique_ptr<E2eRig::AnotherPanel> other;
        if (change.isEmpty()) {
            if (doing == QLatin1String("choose")) {
                E2eRig::tap(ui->us_del);
                QPushButton *ok = questionOk<AskPage1>("ap1_okButton");
                QVERIFY(ok);
                QVERIFY(tapAndSend(session, ok, module));
            } else {
                QVERIFY(tapAndSend(session, ui->us_saveUser, module));
            }
        } else {
            other = std::make_unique<E2eRig::AnotherPanel>(session);
            QVERIFY(connectOther(*other, userLogin));
            const QDomDocument request = change == QLatin1String("delUser")
                ? deleteRequest(module, change, QStringLiteral("us_id"), target)
                : change == QLatin1String("addUser")
                ? accountRequest(change, 0, QStringLiteral("zofia"), QStringLiteral("Konto z innego panelu"))
                : accountRequest(change, target, target == 3 ? QStringLiteral("piotr") : QStringLiteral("gosc"),
                                 QStringLiteral("Zmienione gdzie indziej"));
            QVERIFY(other->send(request));
        }
        QTRY_VERIFY_WITH_TIMEOUT(usersShown(users) != before, waitMs);
        QCOMPARE(ui->us_stackedWidget->currentIndex(), page);

        if (sends.isEmpty()) {
            // Nothing is chosen: nothing to modify or delete, no password kept.
            QVERIFY(!ui->us_mod->isEnabled());
            QVERIFY(!ui->us_del->isEnabled());
            QVERIFY(ui->us_passEdit->text().isEmpty() && ui->us_pass2Edit->text().isEmpty());
            return;
        }
        if (page == 0) {
            QVERIFY(ui->us_mod->isEnabled());
            E2eRig::tap(ui->us_mod);
        }
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), us_id == 0 ? QStringLiteral("addUser") : QStringLiteral("modUser"));
        QCOMPARE(mismatch(sent, sends), QString());
    }

    void clientDevicesTab_data()
    {
        QTest::addColumn<QString>("doing");  // "modify" or "choose" (a row, on the list)
        QTest::addColumn<int>("cd_id");      // the device modified or chosen
        QTest::addColumn<QString>("change"); // the other panel's command, empty for the user's own
        QTest::addColumn<int>("target");     // the device the other panel changes
        QTest::addColumn<int>("page");       // the page shown after the confirmation
        QTest::addColumn<QString>("sends");  // what the next save sends, empty for nothing chosen

        const QString typed = QStringLiteral("cd_id=4;cd_name=Telefon Ani;pin=4321");
        QTest::newRow("other modifies another, user modifying") << "modify" << 4 << "modDev" << 6 << 1 << typed;
        QTest::newRow("other deletes another, user modifying") << "modify" << 4 << "delDev" << 6 << 1 << typed;
        QTest::newRow("other modifies the device being modified")
            << "modify" << 4 << "modDev" << 4 << 1
            << "cd_id=4;cd_name=Telefon Ani;pin=4321;cd_scale=100;pin_auth_mode=0;cd_valid_unlimited=1";
        QTest::newRow("other deletes the device being modified") << "modify" << 4 << "delDev" << 4 << 0 << "";
        QTest::newRow("other deletes another, a row chosen")
            << "choose" << 4 << "delDev" << 6 << 0 << "cd_id=4;cd_name=Telefon Anny;pin=";
        QTest::newRow("other deletes the chosen device") << "choose" << 4 << "delDev" << 4 << 0 << "";
        QTest::newRow("own modify") << "modify" << 4 << "" << 0 << 0 << "";
        QTest::newRow("own delete") << "choose" << 6 << "" << 0 << 0 << "";
    }

    void clientDevicesTab()
    {
        QFETCH(QString, doing);
        QFETCH(int, cd_id);
        QFETCH(QString, change);
        QFETCH(int, target);
        QFETCH(int, page);
        QFETCH(QString, sends);
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        const QString module = QStringLiteral("clientDeviceMgr");

        E2eRig::tap(row(ui->cd_scrollArea->widget(), cd_id));
        QVERIFY(ui->cd_mod->isEnabled());
        if (doing == QLatin1String("modify")) {
            E2eRig::tap(ui->cd_mod);
            ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
            ui->cd_pinEdit->setText(QStringLiteral("4321"));
            ui->cd_pinEdit2->setText(QStringLiteral("4321"));
        }

        const QString before = devicesShown(devices);
        std::unique_ptr<E2eRig::AnotherPanel> other;
        if (change.isEmpty()) {
            if (doing == QLatin1String("choose")) {
                E2eRig::tap(ui->cd_del);
                QPushButton *ok = questionOk<AskPage>("okButton");
                QVERIFY(ok);
                QVERIFY(tapAndSend(session, ok, module));
            } else {
                QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
            }
        } else {
            other = std::make_unique<E2eRig::AnotherPanel>(session);
            QVERIFY(connectOther(*other, deviceLogin));
            QVERIFY(other->send(change == QLatin1String("delDev")
                                   ? deleteRequest(module, change, QStringLiteral("cd_id"), target)
                                   : deviceRequest(target, target == 4 ? QStringLiteral("Telefon Anny Kowalskiej")
                                                                       : QStringLiteral("Panel w pokoju gościnnym"))));
        }
        QTRY_VERIFY_WITH_TIMEOUT(devicesShown(devices) != before, waitMs);
        QCOMPARE(ui->cd_stackedWidget->currentIndex(), page);

        if (sends.isEmpty()) {
            // Nothing is chosen: nothing to modify or delete, no PIN kept.
            QVERIFY(!ui->cd_mod->isEnabled());
            QVERIFY(!ui->cd_del->isEnabled());
            QVERIFY(ui->cd_pinEdit->text().isEmpty() && ui->cd_pinEdit2->text().isEmpty());
            return;
        }
        if (page == 0) {
            QVERIFY(ui->cd_mod->isEnabled());
            E2eRig::tap(ui->cd_mod);
        }
        QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), QStringLiteral("modDev"));
        QCOMPARE(mismatch(sent, sends), QString());
    }

    void sameNameAddedTwice_data()
    {
        QTest::addColumn<int>("delay");        // the controller's reply delay
        QTest::addColumn<bool>("typedOn");     // a description typed after this panel's add was sent
        QTest::addColumn<bool>("sent");        // this panel's add reached the controller
        QTest::addColumn<QString>("message");  // the message line once both are answered
        QTest::addColumn<QString>("desc");     // the description the form shows then

        QTest::newRow("the other panel's add answered first")
            << 0 << false << false << "Podana nazwa użytkownika jest już zajęta" << "Nowe konto";
        QTest::newRow("both adds on their way")
            << lateMs << false << true << "Nazwa użytkownika jest już zajęta" << "Nowe konto";
        QTest::newRow("both adds on their way, typed on")
            << lateMs << true << true << "Nazwa użytkownika jest już zajęta" << "Dopisane po zapisie";
    }

    // The other panel adds "yan", and this panel's user adds "yan" a moment
    // later: the other panel's confirmation carries other values than this
    // panel sent, so it is no answer to this panel's add. The form stays this
    // user's add, never the other account's edit, and its next tap changes
    // nobody's account.
    void sameNameAddedTwice()
    {
        QFETCH(int, delay);
        QFETCH(bool, typedOn);
        QFETCH(bool, sent);
        QFETCH(QString, message);
        QFETCH(QString, desc);
        E2eRig::Session session;
        QVERIFY(openTab(session, userLogin, QStringLiteral("us_tab")));
        session.server->options().replyDelayMs = delay;
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        const QString module = QStringLiteral("users");

        QVERIFY(fillNewAccount(ui, users, QStringLiteral("yan"), QStringLiteral("Nowe konto")));
        E2eRig::AnotherPanel other(session);
        QVERIFY(connectOther(other, userLogin));
        QVERIFY(other.send(accountRequest(QStringLiteral("addUser"), 0, QStringLiteral("yan"),
                                          QStringLiteral("Konto z innego panelu"))));
        if (!sent)
            QTRY_VERIFY_WITH_TIMEOUT(users->getUserByName(QStringLiteral("yan")) != 0, waitMs);
        const int before = sentCount(session, module);
        E2eRig::tap(ui->us_saveUser);
        QCOMPARE(sentCount(session, module), before + (sent ? 1 : 0));
        if (typedOn)
            ui->us_descEdit->setPlainText(QStringLiteral("Dopisane po zapisie"));
        QTRY_COMPARE_WITH_TIMEOUT(ui->us_accPageText->text(), message, waitMs);
        QVERIFY(users->getUserByName(QStringLiteral("yan")) != 0);

        QCOMPARE(ui->us_stackedWidget->currentIndex(), 1);
        QCOMPARE(ui->us_saveUser->text(), QStringLiteral("Dodaj konto"));
        QVERIFY(ui->us_nameEdit->isEnabled());
        QCOMPARE(ui->us_nameEdit->text(), QStringLiteral("yan"));
        QCOMPARE(ui->us_descEdit->toPlainText(), desc);
        // The name is taken: the next tap sends nothing; under another name
        // it adds what the user typed.
        tapWordAway(ui->us_pageScroll);
        E2eRig::tap(ui->us_saveUser);
        QCOMPARE(sentCount(session, module), before + (sent ? 1 : 0));
        QCOMPARE(ui->us_accPageText->text(), QStringLiteral("Podana nazwa użytkownika jest już zajęta"));
        // Its line lies below the part of the page shown: the word answers the
        // tap in a popup too, which the user closes.
        QCOMPARE(E2eRig::takeInfoText(session.window.get()), QStringLiteral("Podana nazwa użytkownika jest już zajęta"));
        ui->us_nameEdit->setText(QStringLiteral("jan"));
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        const QDomElement add = lastSent(session, module);
        QCOMPARE(add.tagName(), QStringLiteral("addUser"));
        QCOMPARE(mismatch(add, QStringLiteral("us_id=0;us_name=jan;us_desc=%1;us_pass=tajne123").arg(desc)), QString());
    }

    void saveNeverAnswered_data()
    {
        QTest::addColumn<QString>("tab");   // "users" (account 3) or "devices" (device 4)
        QTest::addColumn<bool>("typedOn");  // the form changed after the save
        QTest::addColumn<QString>("shows"); // the form's description or name after the other panel's change
        QTest::addColumn<QString>("sends"); // what the next save sends

        QTest::newRow("account, as sent") << "users" << false << "Opis z tego panelu" << "us_id=3;us_desc=Opis z tego panelu";
        QTest::newRow("account, typed on") << "users" << true << "Dopisane po zapisie" << "us_id=3;us_desc=Dopisane po zapisie";
        QTest::newRow("device, as sent") << "devices" << false << "Telefon Ani" << "cd_id=4;cd_name=Telefon Ani";
        QTest::newRow("device, typed on") << "devices" << true << "Telefon Ani w kuchni" << "cd_id=4;cd_name=Telefon Ani w kuchni";
    }

    // The controller refuses a save without a word; then another panel
    // changes the same record. That confirmation carries other values than
    // were sent: no success, no return to the list. Coming while the save
    // waits, it counts as made before it: the form that still showed what
    // was sent keeps it, and one changed since the user's change, for the
    // next save.
    void saveNeverAnswered()
    {
        QFETCH(QString, tab);
        QFETCH(bool, typedOn);
        QFETCH(QString, shows);
        QFETCH(QString, sends);
        const bool accounts = tab == QLatin1String("users");
        E2eRig::Session session;
        QVERIFY(openTab(session, accounts ? userLogin : deviceLogin,
                        accounts ? QStringLiteral("us_tab") : QStringLiteral("cd_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        const QString module = accounts ? QStringLiteral("users") : QStringLiteral("clientDeviceMgr");
        QPushButton *save = accounts ? ui->us_saveUser : ui->cd_saveDev;
        QLabel *message = accounts ? ui->us_accPageText : ui->cd_devPageText;
        QStackedWidget *stack = accounts ? ui->us_stackedWidget : ui->cd_stackedWidget;
        // The text the test edits: the account's description, the device's name.
        auto shown = [&] { return accounts ? ui->us_descEdit->toPlainText() : ui->cd_nameEdit->text(); };
        auto type = [&](const QString &text) {
            if (accounts)
                ui->us_descEdit->setPlainText(text);
            else
                ui->cd_nameEdit->setText(text);
        };

        E2eRig::tap(row((accounts ? ui->us_scrollArea : ui->cd_scrollArea)->widget(), accounts ? 3 : 4));
        E2eRig::tap(accounts ? ui->us_mod : ui->cd_mod);
        type(accounts ? QStringLiteral("Opis z tego panelu") : QStringLiteral("Telefon Ani"));
        session.server->options().leaveUnanswered[accounts ? QStringLiteral("modUser") : QStringLiteral("modDev")] = 1;
        QVERIFY(tapAndSend(session, save, module));
        if (typedOn)
            type(accounts ? QStringLiteral("Dopisane po zapisie") : QStringLiteral("Telefon Ani w kuchni"));

        E2eRig::AnotherPanel other(session);
        QVERIFY(connectOther(other, accounts ? userLogin : deviceLogin));
        QVERIFY(other.send(accounts ? accountRequest(QStringLiteral("modUser"), 3, QStringLiteral("piotr"),
                                                     QStringLiteral("Zmienione gdzie indziej"))
                                    : deviceRequest(4, QStringLiteral("Telefon Anny Kowalskiej"))));
        auto *users = session.window->findChild<UsersConfig *>();
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        QTRY_VERIFY_WITH_TIMEOUT(accounts ? usersShown(users).contains(QStringLiteral("Zmienione gdzie indziej"))
                                          : devicesShown(devices).contains(QStringLiteral("Telefon Anny Kowalskiej")),
                                 waitMs);
        QCOMPARE(stack->currentIndex(), 1);
        QCOMPARE(message->text(), QString());
        QCOMPARE(shown(), shows);

        QVERIFY(tapAndSend(session, save, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), accounts ? QStringLiteral("modUser") : QStringLiteral("modDev"));
        QCOMPARE(mismatch(sent, sends), QString());
    }
};

TARVO_TEST(AccessOtherPanelE2eTest)
#include "other-panel-e2e-test.moc"
