#include "access-rig.h"
#include "access/client-device-mgr.h"
#include "access/users-config.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "ui_main-window.h"
#include "widgets/ask-page.h"
#include "widgets/ask-page1.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace AccessE2e;

namespace {

// Beyond the few seconds after which an answer used to count as another
// panel's change.
const int lateMs = 3500;

} // namespace

// A controller that answers late, or a client paired while the user works
// on: the page's own answer takes the user back to the list only while the
// page still shows the form it was sent from, as it was sent. A form changed
// since, another record's form, another row or another page stay as the user
// left them, so that the next save sends what the user sees; the answer's
// message says where the user is that the save was done.
class AccessLateAnswerE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        AccessE2e::forgetLogin();
    }

    void usersTab_data()
    {
        QTest::addColumn<int>("delay");        // the controller's reply delay
        QTest::addColumn<QString>("doing");    // "modify" account 2 or "add" one
        // What the user does before the answer comes: "wait", "type" on in
        // the form, go to "another form" or "another row" (account 3), open
        // the same account again from the list ("reopen"), after another
        // account's form ("reopen after another") or to type on there
        // ("reopen, type"), or type the "next account" in the add form.
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("page");         // the page shown after the answer
        QTest::addColumn<QString>("message");  // the message line then
        QTest::addColumn<QString>("command");  // what the next save sends, empty for nothing chosen
        QTest::addColumn<QString>("sends");    // and with which attributes

        QTest::newRow("own save") << 0 << "modify" << "wait" << 0 << "Zmiany zostały zapisane" << "" << "";
        QTest::newRow("own save, late") << lateMs << "modify" << "wait" << 0 << "Zmiany zostały zapisane" << "" << "";
        QTest::newRow("own add") << 0 << "add" << "wait" << 0 << "Konto zostało dodane" << "" << "";
        QTest::newRow("own add, late") << lateMs << "add" << "wait" << 0 << "Konto zostało dodane" << "" << "";
        QTest::newRow("late, typed on in the form")
            << lateMs << "modify" << "type" << 1 << "Zmiany zostały zapisane" << "modUser"
            << "us_id=2;us_name=anna;us_desc=Dopisane po zapisie";
        QTest::newRow("late, typed on in the new account's form")
            << lateMs << "add" << "type" << 1 << "Konto zostało dodane" << "modUser"
            << "us_id=5;us_name=ewa;us_desc=Dopisane po zapisie";
        QTest::newRow("late add, the next account typed")
            << lateMs << "add" << "next account" << 1 << "Konto zostało dodane" << "addUser"
            << "us_id=0;us_name=ola;us_desc=Konto Oli;us_pass=haslo-oli";
        QTest::newRow("late, on another account's form")
            << lateMs << "modify" << "another form" << 1 << "Zmiany zostały zapisane" << "modUser"
            << "us_id=3;us_desc=Opis Piotra";
        QTest::newRow("late, another account chosen")
            << lateMs << "modify" << "another row" << 0 << "Zmiany zostały zapisane" << "modUser"
            << "us_id=3;us_name=piotr";
        QTest::newRow("late add, on another account's form")
            << lateMs << "add" << "another form" << 1 << "Konto zostało dodane" << "modUser"
            << "us_id=3;us_desc=Opis Piotra";
        QTest::newRow("late, the account opened again")
            << lateMs << "modify" << "reopen" << 0 << "Zmiany zostały zapisane" << "" << "";
        QTest::newRow("late, the account opened again after another one")
            << lateMs << "modify" << "reopen after another" << 0 << "Zmiany zostały zapisane" << "" << "";
        QTest::newRow("late, typed on in the account opened again")
            << lateMs << "modify" << "reopen, type" << 1 << "Zmiany zostały zapisane" << "modUser"
            << "us_id=2;us_name=anna;us_desc=Dopisane po zapisie;us_pass=";
    }

    void usersTab()
    {
        QFETCH(int, delay);
        QFETCH(QString, doing);
        QFETCH(QString, then);
        QFETCH(int, page);
        QFETCH(QString, message);
        QFETCH(QString, command);
        QFETCH(QString, sends);
        E2eRig::Session session;
        QVERIFY(openTab(session, userLogin, QStringLiteral("us_tab")));
        session.server->options().replyDelayMs = delay;
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        QWidget *list = ui->us_scrollArea->widget();
        const QString module = QStringLiteral("users");

        if (doing == QLatin1String("add")) {
            QVERIFY(fillNewAccount(ui, users, QStringLiteral("ewa"), QStringLiteral("Nowe konto")));
        } else {
            E2eRig::tap(row(list, 2));
            E2eRig::tap(ui->us_mod);
            ui->us_descEdit->setPlainText(QStringLiteral("Opis z tego panelu"));
            ui->us_passEdit->setText(QStringLiteral("haslo1234"));
            ui->us_pass2Edit->setText(QStringLiteral("haslo1234"));
        }
        const QString before = usersShown(users);
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        if (then == QLatin1String("type")) {
            ui->us_descEdit->setPlainText(QStringLiteral("Dopisane po zapisie"));
        } else if (then == QLatin1String("next account")) {
            ui->us_nameEdit->setText(QStringLiteral("ola"));
            ui->us_descEdit->setPlainText(QStringLiteral("Konto Oli"));
            ui->us_passEdit->setText(QStringLiteral("haslo-oli"));
            ui->us_pass2Edit->setText(QStringLiteral("haslo-oli"));
        } else if (then.startsWith(QLatin1String("reopen"))) {
            if (then.endsWith(QLatin1String("another"))) {
                // A dated account's form leaves its date in the shared edit.
                E2eRig::tap(ui->us_list);
                E2eRig::tap(row(list, 3));
                E2eRig::tap(ui->us_mod);
            }
            E2eRig::tap(ui->us_list);
            E2eRig::tap(row(list, 2));
            E2eRig::tap(ui->us_mod);
            // Opened from what was sent, its password not kept.
            QCOMPARE(ui->us_descEdit->toPlainText(), QStringLiteral("Opis z tego panelu"));
            QVERIFY(ui->us_passEdit->text().isEmpty());
            QCOMPARE(usersShown(users), before);
            if (then.endsWith(QLatin1String("type")))
                ui->us_descEdit->setPlainText(QStringLiteral("Dopisane po zapisie"));
        } else if (then != QLatin1String("wait")) {
            E2eRig::tap(ui->us_list);
            E2eRig::tap(row(list, 3));
            if (then == QLatin1String("another form")) {
                E2eRig::tap(ui->us_mod);
                ui->us_descEdit->setPlainText(QStringLiteral("Opis Piotra"));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(usersShown(users) != before, waitMs);
        QCOMPARE(ui->us_stackedWidget->currentIndex(), page);
        QCOMPARE(ui->us_accPageText->text(), message);

        if (command.isEmpty()) {
            // Nothing is chosen: nothing to modify or delete, no password kept.
            QVERIFY(!ui->us_mod->isEnabled());
            QVERIFY(!ui->us_del->isEnabled());
            QVERIFY(ui->us_passEdit->text().isEmpty() && ui->us_pass2Edit->text().isEmpty());
            return;
        }
        if (page == 0)
            E2eRig::tap(ui->us_mod);
        tapWordAway(ui->us_pageScroll);
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), command);
        QCOMPARE(mismatch(sent, sends), QString());
    }

    void clientDevicesTab_data()
    {
        QTest::addColumn<int>("delay");       // the controller's reply delay
        // What the user does before the answer comes: "wait", "type" on or
        // a "pin" in the form, go to "another form" or "another row" (device
        // 6), or open the same device again from the list ("reopen") and
        // type on there ("reopen, type").
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("page");        // the page shown after the answer
        QTest::addColumn<QString>("message"); // the message line then
        QTest::addColumn<QString>("sends");   // what the next save sends, empty for nothing chosen

        QTest::newRow("own save") << 0 << "wait" << 0 << "Zmiany zostały zapisane" << "";
        QTest::newRow("own save, late") << lateMs << "wait" << 0 << "Zmiany zostały zapisane" << "";
        QTest::newRow("late, typed on in the form")
            << lateMs << "type" << 1 << "Zmiany zostały zapisane" << "cd_id=4;cd_name=Telefon Ani w kuchni;pin=";
        QTest::newRow("late, a PIN typed since")
            << lateMs << "pin" << 1 << "Zmiany zostały zapisane" << "cd_id=4;cd_name=Telefon Ani;pin=5678";
        QTest::newRow("late, on another device's form")
            << lateMs << "another form" << 1 << "Zmiany zostały zapisane" << "cd_id=6;cd_name=Panel na piętrze";
        QTest::newRow("late, another device chosen")
            << lateMs << "another row" << 0 << "Zmiany zostały zapisane" << "cd_id=6";
        QTest::newRow("late, the device opened again") << lateMs << "reopen" << 0 << "Zmiany zostały zapisane" << "";
        QTest::newRow("late, typed on in the device opened again")
            << lateMs << "reopen, type" << 1 << "Zmiany zostały zapisane"
            << "cd_id=4;cd_name=Telefon Ani w kuchni;cd_scale=121;pin=";
    }

    void clientDevicesTab()
    {
        QFETCH(int, delay);
        QFETCH(QString, then);
        QFETCH(int, page);
        QFETCH(QString, message);
        QFETCH(QString, sends);
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        session.server->options().replyDelayMs = delay;
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        QWidget *list = ui->cd_scrollArea->widget();
        const QString module = QStringLiteral("clientDeviceMgr");

        E2eRig::tap(row(list, 4));
        E2eRig::tap(ui->cd_mod);
        ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
        const QString before = devicesShown(devices);
        if (then.startsWith(QLatin1String("reopen")))
            E2eRig::tap(ui->cd_devResUp);
        QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
        if (then.startsWith(QLatin1String("reopen"))) {
            // The new resolution's word answers the tap in a popup too, its
            // line lying below the part of the page shown; the user closes it.
            QCOMPARE(E2eRig::takeInfoText(session.window.get()),
                     QStringLiteral("Proszę czekać serwer zmienia rozdzielczość obrazów..."));
            E2eRig::tap(ui->cd_list);
            E2eRig::tap(row(list, 4));
            E2eRig::tap(ui->cd_mod);
            // Opened from what was sent.
            QCOMPARE(ui->cd_nameEdit->text(), QStringLiteral("Telefon Ani"));
            QCOMPARE(ui->cd_devScaleBox->value(), 121);
            QCOMPARE(devicesShown(devices), before);
            if (then.endsWith(QLatin1String("type")))
                ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani w kuchni"));
        } else if (then == QLatin1String("type")) {
            ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani w kuchni"));
        } else if (then == QLatin1String("pin")) {
            ui->cd_pinEdit->setText(QStringLiteral("5678"));
            ui->cd_pinEdit2->setText(QStringLiteral("5678"));
        } else if (then != QLatin1String("wait")) {
            E2eRig::tap(ui->cd_list);
            E2eRig::tap(row(list, 6));
            if (then == QLatin1String("another form")) {
                E2eRig::tap(ui->cd_mod);
                ui->cd_nameEdit->setText(QStringLiteral("Panel na piętrze"));
            }
        }
        QTRY_VERIFY_WITH_TIMEOUT(devicesShown(devices) != before, waitMs);
        QCOMPARE(ui->cd_stackedWidget->currentIndex(), page);
        QCOMPARE(ui->cd_devPageText->text(), message);

        if (sends.isEmpty()) {
            // Nothing is chosen: nothing to modify or delete, no PIN kept.
            QVERIFY(!ui->cd_mod->isEnabled());
            QVERIFY(!ui->cd_del->isEnabled());
            QVERIFY(ui->cd_pinEdit->text().isEmpty() && ui->cd_pinEdit2->text().isEmpty());
            return;
        }
        if (page == 0)
            E2eRig::tap(ui->cd_mod);
        tapWordAway(ui->cd_pageScroll);
        QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), QStringLiteral("modDev"));
        QCOMPARE(mismatch(sent, sends), QString());
    }

    // A record saved twice before the controller's first answer, the second
    // save changing only what no answer carries (the password, the PIN),
    // the controller slower with the second: the first answer takes both
    // and tells it. The user opens the record again and types on; the answer
    // still owed to the second save is the page's own: it tells nothing and
    // leaves the typing, which the next save sends.
    void runOfSaves_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QStringList>("secrets"); // typed for each save
        QTest::addColumn<QString>("sends");       // by the next save

        QTest::newRow("users tab, the password changed twice")
            << "us_tab" << QStringList{QStringLiteral("haslo1234"), QStringLiteral("haslo5678")}
            << "us_id=2;us_desc=Dopisane po zapisie;us_pass=";
        QTest::newRow("client devices tab, the PIN changed twice")
            << "cd_tab" << QStringList{QStringLiteral("2468"), QStringLiteral("9753")}
            << "cd_id=4;cd_name=Telefon Ani w kuchni;pin=";
    }

    void runOfSaves()
    {
        QFETCH(QString, tab);
        QFETCH(QStringList, secrets);
        QFETCH(QString, sends);
        const bool users = tab == QLatin1String("us_tab");
        E2eRig::Session session;
        QVERIFY(openTab(session, users ? userLogin : deviceLogin, tab));
        Ui::MainWindow *ui = session.window->parts().ui;
        const QString module = users ? QStringLiteral("users") : QStringLiteral("clientDeviceMgr");
        QWidget *list = (users ? ui->us_scrollArea : ui->cd_scrollArea)->widget();
        const int id = users ? 2 : 4;
        QPushButton *modify = users ? ui->us_mod : ui->cd_mod;
        QPushButton *save = users ? ui->us_saveUser : ui->cd_saveDev;
        QLineEdit *secret = users ? ui->us_passEdit : ui->cd_pinEdit;
        QLineEdit *secret2 = users ? ui->us_pass2Edit : ui->cd_pinEdit2;
        QStackedWidget *pages = users ? ui->us_stackedWidget : ui->cd_stackedWidget;
        QLabel *message = users ? ui->us_accPageText : ui->cd_devPageText;
        // The account's description, the device's name.
        const QString typed = users ? QStringLiteral("Dopisane po zapisie") : QStringLiteral("Telefon Ani w kuchni");
        const auto typedText = [ui, users] {
            return users ? ui->us_descEdit->toPlainText() : ui->cd_nameEdit->text();
        };
        int answers = 0;
        QObject context;
        const QString answerTag = users ? QStringLiteral("modUser") : QStringLiteral("modDev");
        const auto heard = [&answers, answerTag](const QDomNode &node) {
            answers += node.firstChildElement().tagName() == answerTag ? 1 : 0;
        };
        if (users)
            QObject::connect(session.window->parts().net, &NetManager::updateUsersInfo, &context, heard);
        else
            QObject::connect(session.window->parts().net, &NetManager::updateDevInfo, &context, heard);

        E2eRig::tap(row(list, id));
        E2eRig::tap(modify);
        for (int i = 0; i < secrets.size(); ++i) {
            session.server->options().replyDelayMs = i == 0 ? 1000 : lateMs;
            secret->setText(secrets.at(i));
            secret2->setText(secrets.at(i));
            QVERIFY(tapAndSend(session, save, module));
        }
        QTRY_COMPARE_WITH_TIMEOUT(answers, 1, waitMs);
        QCOMPARE(pages->currentIndex(), 0);
        QCOMPARE(message->text(), QStringLiteral("Zmiany zostały zapisane"));

        E2eRig::tap(row(list, id));
        E2eRig::tap(modify);
        if (users)
            ui->us_descEdit->setPlainText(typed);
        else
            ui->cd_nameEdit->setText(typed);
        QCOMPARE(answers, 1);
        QTRY_COMPARE_WITH_TIMEOUT(answers, 2, waitMs);
        QCOMPARE(pages->currentIndex(), 1);
        QCOMPARE(typedText(), typed);
        QCOMPARE(message->text(), QString());
        QVERIFY(secret->text().isEmpty() && secret2->text().isEmpty());

        QVERIFY(tapAndSend(session, save, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), answerTag);
        QCOMPARE(mismatch(sent, sends), QString());
    }

    void savesGivenUp_data()
    {
        QTest::addColumn<bool>("accounts"); // account 2's description, else device 4's name, changed and saved
        QTest::addColumn<bool>("reopen");   // the user went back to the list and opens the record again
        QTest::addColumn<QString>("word");  // told when the save is given up
        QTest::addColumn<QString>("shows"); // the form's text then
        QTest::addColumn<bool>("lit");      // its save offered as unsaved
        QTest::addColumn<QString>("sends"); // what its next save sends

        const QString account = QStringLiteral("Sterownik nie potwierdził zmiany konta");
        const QString device = QStringLiteral("Sterownik nie potwierdził zmiany urządzenia");
        QTest::newRow("device, the form kept unsaved")
            << false << false << device << "Telefon Ani" << true << "cd_id=4;cd_name=Telefon Ani";
        QTest::newRow("device, opened again as the controller holds it")
            << false << true << device << "Telefon Anny" << false << "cd_id=4;cd_name=Telefon Anny";
        QTest::newRow("account, the form kept unsaved")
            << true << false << account << "Opis z tego panelu" << true << "us_id=2;us_desc=Opis z tego panelu";
        QTest::newRow("account, opened again as the controller holds it")
            << true << true << account << "Anna Kowalska" << false << "us_id=2;us_desc=Anna Kowalska";
    }

    // The controller leaves a save unanswered (as tarvo-sim --unanswered
    // modDev:1): after the wait the user is told wherever they are, the
    // list shows what the controller holds, and the form never shows as
    // saved what it does not hold: the user's change stays marked unsaved,
    // or the record opens again as held.
    void savesGivenUp()
    {
        QFETCH(bool, accounts);
        QFETCH(bool, reopen);
        QFETCH(QString, word);
        QFETCH(QString, shows);
        QFETCH(bool, lit);
        QFETCH(QString, sends);
        E2eRig::Session session;
        QVERIFY(openTab(session, accounts ? userLogin : deviceLogin,
                        accounts ? QStringLiteral("us_tab") : QStringLiteral("cd_tab")));
        const QString module = accounts ? QStringLiteral("users") : QStringLiteral("clientDeviceMgr");
        session.server->options().leaveUnanswered[accounts ? QStringLiteral("modUser") : QStringLiteral("modDev")] = 1;
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        RecordPage *page = accounts ? static_cast<RecordPage *>(users) : devices;
        page->setAnswerWait(1000);
        QWidget *list = (accounts ? ui->us_scrollArea : ui->cd_scrollArea)->widget();
        QPushButton *mod = accounts ? ui->us_mod : ui->cd_mod;
        QPushButton *save = accounts ? ui->us_saveUser : ui->cd_saveDev;
        const int id = accounts ? 2 : 4;
        auto shown = [&] { return accounts ? ui->us_descEdit->toPlainText() : ui->cd_nameEdit->text(); };
        auto rowShows = [&] {
            return accounts ? users->users().value(id)->us_desc + QLatin1Char('|') + users->users().value(id)->nameLabel->text()
                            : devices->devices().value(id)->nameLabel->text();
        };
        const QString heldRow = rowShows();

        E2eRig::tap(row(list, id));
        E2eRig::tap(mod);
        if (accounts)
            ui->us_descEdit->setPlainText(QStringLiteral("Opis z tego panelu"));
        else
            ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
        QVERIFY(tapAndSend(session, save, module));
        if (reopen)
            E2eRig::tap(accounts ? ui->us_list : ui->cd_list);
        QVERIFY(E2eRig::toldWithin(session.window.get(), word, waitMs));
        QCOMPARE(rowShows(), heldRow);
        if (reopen) {
            E2eRig::tap(row(list, id));
            E2eRig::tap(mod);
        }
        QCOMPARE((accounts ? ui->us_stackedWidget : ui->cd_stackedWidget)->currentIndex(), 1);
        QCOMPARE(shown(), shows);
        QCOMPARE(save->property("active").toBool(), lit);

        // Answered this time.
        QVERIFY(tapAndSend(session, save, module));
        QCOMPARE(mismatch(lastSent(session, module), sends), QString());
        QTRY_COMPARE_WITH_TIMEOUT((accounts ? ui->us_stackedWidget : ui->cd_stackedWidget)->currentIndex(), 0, waitMs);
        QVERIFY(!E2eRig::toldWithin(session.window.get(), word, 1500));
    }

    void ownPin_data()
    {
        QTest::addColumn<int>("delay");      // the controller's reply delay
        QTest::addColumn<bool>("typedOn");   // a new PIN typed again before the answer
        QTest::addColumn<QString>("newPin"); // the new PIN's edit after the answer

        QTest::newRow("own PIN") << 0 << false << "";
        QTest::newRow("own PIN, late") << lateMs << false << "";
        QTest::newRow("own PIN, late, typed again since") << lateMs << true << "9876";
    }

    // However late, the user learns what became of the PIN; one typed
    // again since stays for the next save.
    void ownPin()
    {
        QFETCH(int, delay);
        QFETCH(bool, typedOn);
        QFETCH(QString, newPin);
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        session.server->options().replyDelayMs = delay;
        Ui::MainWindow *ui = session.window->parts().ui;

        E2eRig::tap(ui->cd_pinPageButton);
        // The sample house's kitchen tablet, this client.
        ui->cd_oldPin->setText(QStringLiteral("1357"));
        ui->cd_newPin->setText(QStringLiteral("2468"));
        ui->cd_newPin2->setText(QStringLiteral("2468"));
        QVERIFY(tapAndSend(session, ui->cd_savePin, QStringLiteral("clientDeviceMgr")));
        QCOMPARE(lastSent(session, QStringLiteral("clientDeviceMgr")).tagName(), QStringLiteral("setPin"));
        if (typedOn) {
            ui->cd_newPin->setText(QStringLiteral("9876"));
            ui->cd_newPin2->setText(QStringLiteral("9876"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(!session.window->findChildren<InfoPage *>().isEmpty(), waitMs);
        QCOMPARE(takeInfoText(session.window.get()), QStringLiteral("PIN został zmieniony"));
        QCOMPARE(ui->cd_newPin->text(), newPin);
        QCOMPARE(ui->cd_newPin2->text(), newPin);
        QCOMPARE(ui->cd_oldPin->text(), typedOn ? QStringLiteral("1357") : QString());
    }

    void pairing_data()
    {
        // Where the user goes after opening the pairing port: "stay", or to
        // "another form" or "another row" (device 4), or the "history".
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("page");        // the page shown once a new client is paired
        QTest::addColumn<QString>("message"); // the message line then
        QTest::addColumn<QString>("sends");   // what the next save sends, empty for nothing chosen

        QTest::newRow("on the pairing page") << "stay" << 0 << "Dodano urządzenie" << "";
        QTest::newRow("on another device's form")
            << "another form" << 1 << "Dodano urządzenie" << "cd_id=4;cd_name=Telefon Ani";
        QTest::newRow("another device chosen")
            << "another row" << 0 << "Dodano urządzenie" << "cd_id=4;cd_name=Telefon Anny";
        QTest::newRow("on the history") << "history" << 3 << "Dodano urządzenie" << "";
    }

    // A client paired while the pairing port this page opened is open: only
    // the pairing page turns to the list with it; once the user went on,
    // the new client is listed and the user told where he is.
    void pairing()
    {
        QFETCH(QString, then);
        QFETCH(int, page);
        QFETCH(QString, message);
        QFETCH(QString, sends);
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        std::unique_ptr<SimPairingServer> pairing = openPairingPort(session);
        QVERIFY(pairing);
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        QWidget *list = ui->cd_scrollArea->widget();
        const QString module = QStringLiteral("clientDeviceMgr");

        E2eRig::tap(ui->cd_add);
        QVERIFY(tapAndSend(session, ui->cd_portOpenButton, QStringLiteral("install")));
        QTRY_VERIFY_WITH_TIMEOUT(!ui->cd_installFeedback->text().isEmpty(), waitMs);
        if (then == QLatin1String("history")) {
            E2eRig::tap(ui->cd_history);
        } else if (then != QLatin1String("stay")) {
            E2eRig::tap(ui->cd_list);
            E2eRig::tap(row(list, 4));
            if (then == QLatin1String("another form")) {
                E2eRig::tap(ui->cd_mod);
                ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
            }
        }
        QVERIFY(pairNewClient(pairing.get(), QStringLiteral("Tablet w garażu")));
        QTRY_VERIFY_WITH_TIMEOUT(devicesShown(devices).contains(QStringLiteral("Tablet w garażu")), waitMs);
        QVERIFY(row(list, 11));
        QCOMPARE(ui->cd_stackedWidget->currentIndex(), page);
        QCOMPARE(ui->cd_devPageText->text(), message);

        if (sends.isEmpty()) {
            QVERIFY(!ui->cd_mod->isEnabled());
            QVERIFY(!ui->cd_del->isEnabled());
            return;
        }
        if (page == 0)
            E2eRig::tap(ui->cd_mod);
        tapWordAway(ui->cd_pageScroll);
        QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), QStringLiteral("modDev"));
        QCOMPARE(mismatch(sent, sends), QString());
    }

    void deletes_data()
    {
        QTest::addColumn<bool>("accounts");   // account 4 deleted, else device 6
        QTest::addColumn<bool>("unanswered"); // the controller never answers the first delete
        // What the user does while the delete waits: taps delete "again",
        // opens "another form" (account 3, device 4), opens the deleted
        // record's form again ("reopen"), or the link drops and comes back
        // ("reconnect") before delete is tapped again.
        QTest::addColumn<QString>("then");
        QTest::addColumn<int>("page");        // the page shown in the end
        QTest::addColumn<QString>("message"); // the message line then
        QTest::addColumn<int>("received");    // the deletes the controller received

        const QString accountGone = QStringLiteral("Konto zostało usunięte");
        const QString deviceGone = QStringLiteral("Urządzenie zostało usunięte");
        QTest::newRow("account, tapped again") << true << false << "again" << 0 << accountGone << 1;
        QTest::newRow("account, on another form") << true << false << "another form" << 1 << accountGone << 1;
        QTest::newRow("account, its form opened again") << true << false << "reopen" << 0 << accountGone << 1;
        QTest::newRow("device, tapped again") << false << false << "again" << 0 << deviceGone << 1;
        QTest::newRow("device, on another form") << false << false << "another form" << 1 << deviceGone << 1;
        QTest::newRow("device, its form opened again") << false << false << "reopen" << 0 << deviceGone << 1;
        QTest::newRow("device, refused without a word, then a reconnection")
            << false << true << "reconnect" << 0 << deviceGone << 2;
    }

    // A delete waits for its answer: a second tap sends nothing and says
    // so, the answer closes the deleted record's form and is told wherever
    // the user is; a reconnection ends the wait of one never answered.
    void deletes()
    {
        QFETCH(bool, accounts);
        QFETCH(bool, unanswered);
        QFETCH(QString, then);
        QFETCH(int, page);
        QFETCH(QString, message);
        QFETCH(int, received);
        E2eRig::Session session;
        QVERIFY(openTab(session, accounts ? userLogin : deviceLogin,
                        accounts ? QStringLiteral("us_tab") : QStringLiteral("cd_tab")));
        const QString module = accounts ? QStringLiteral("users") : QStringLiteral("clientDeviceMgr");
        const QString command = accounts ? QStringLiteral("delUser") : QStringLiteral("delDev");
        session.server->options().replyDelayMs = unanswered ? 0 : lateMs;
        if (unanswered)
            session.server->options().leaveUnanswered[command] = 1;
        Ui::MainWindow *ui = session.window->parts().ui;
        QWidget *list = (accounts ? ui->us_scrollArea : ui->cd_scrollArea)->widget();
        QPushButton *listButton = accounts ? ui->us_list : ui->cd_list;
        QPushButton *del = accounts ? ui->us_del : ui->cd_del;
        QPushButton *mod = accounts ? ui->us_mod : ui->cd_mod;
        QLabel *messageLine = accounts ? ui->us_accPageText : ui->cd_devPageText;
        const int target = accounts ? 4 : 6;
        auto questionShown = [] { return questionOk<AskPage1>("ap1_okButton") || questionOk<AskPage>("okButton"); };
        auto tapDeleteOk = [&] {
            E2eRig::tap(del);
            QPushButton *ok = accounts ? questionOk<AskPage1>("ap1_okButton") : questionOk<AskPage>("okButton");
            // The question gone, the page takes taps again.
            return ok && tapAndSend(session, ok, module) && QTest::qWaitFor([&] { return !questionShown(); }, waitMs);
        };
        auto deletesSent = [&] {
            int count = 0;
            for (const QDomDocument &doc : session.requests)
                count += doc.documentElement().firstChildElement().firstChildElement(command).isNull() ? 0 : 1;
            return count;
        };

        E2eRig::tap(row(list, target));
        QVERIFY(tapDeleteOk());
        if (then == QLatin1String("again") || then == QLatin1String("reconnect")) {
            E2eRig::tap(del);
            QCOMPARE(messageLine->text(), QStringLiteral("Poczekaj, aż sterownik potwierdzi usunięcie"));
            QVERIFY(!questionShown());
            // In a popup too, its line lying below the part of the page shown;
            // the user closes it.
            QCOMPARE(E2eRig::takeInfoText(session.window.get()),
                     QStringLiteral("Poczekaj, aż sterownik potwierdzi usunięcie"));
        } else {
            E2eRig::tap(listButton);
            E2eRig::tap(row(list, then == QLatin1String("reopen") ? target : accounts ? 3 : 4));
            E2eRig::tap(mod);
        }
        if (then == QLatin1String("reconnect")) {
            QVERIFY(E2eRig::reconnectAfter(session, {}, waitMs));
            QVERIFY(showTab(session.window.get(), deviceLogin, QStringLiteral("cd_tab")));
            E2eRig::tap(listButton);
            E2eRig::tap(row(list, target));
            QVERIFY(tapDeleteOk());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!row(list, target), waitMs);
        QCOMPARE((accounts ? ui->us_stackedWidget : ui->cd_stackedWidget)->currentIndex(), page);
        QCOMPARE(messageLine->text(), message);
        QCOMPARE(deletesSent(), received);
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.attribute(accounts ? QStringLiteral("us_id") : QStringLiteral("cd_id")).toInt(), target);
    }

    void addTappedAgain_data()
    {
        QTest::addColumn<QString>("name");       // the new account's name
        QTest::addColumn<bool>("otherAdds");     // another panel adds that name a moment before
        QTest::addColumn<bool>("unanswered");    // the controller never answers the first add
        QTest::addColumn<QString>("secondWord"); // said at the second tap, before any answer
        QTest::addColumn<int>("received");       // the adds the controller received from this panel
        QTest::addColumn<int>("page");           // the page shown in the end
        QTest::addColumn<QString>("message");    // the message line then, and a while after

        const QString wait = QStringLiteral("Poczekaj, aż sterownik potwierdzi dodanie konta");
        const QString added = QStringLiteral("Konto zostało dodane");
        QTest::newRow("tapped again before the answer: one add, done")
            << "ewa" << false << false << wait << 1 << 0 << added;
        QTest::newRow("another panel added the name first: one add, its true word")
            << "ewa" << true << false << wait << 1 << 1 << "Nazwa użytkownika jest już zajęta";
        QTest::newRow("a name an account holds: nothing sent")
            << "anna" << false << false << "Podana nazwa użytkownika jest już zajęta" << 0 << 1
            << "Podana nazwa użytkownika jest już zajęta";
        QTest::newRow("refused without a word: after the hold the next tap sends again")
            << "ewa" << false << true << wait << 2 << 0 << added;
    }

    // Zapisz tapped twice on a new account before the controller answers:
    // the second tap sends nothing and says so, so no refusal of a second
    // add follows the first one's answer. A name truly taken gets its word;
    // an add the controller never answers stops the user only a while.
    void addTappedAgain()
    {
        QFETCH(QString, name);
        QFETCH(bool, otherAdds);
        QFETCH(bool, unanswered);
        QFETCH(QString, secondWord);
        QFETCH(int, received);
        QFETCH(int, page);
        QFETCH(QString, message);
        E2eRig::Session session;
        QVERIFY(openTab(session, userLogin, QStringLiteral("us_tab")));
        session.server->options().replyDelayMs = unanswered ? 0 : lateMs;
        const int holdMs = 1500;
        if (unanswered)
            session.server->options().leaveUnanswered[QStringLiteral("addUser")] = 1;
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        users->setHold(holdMs);
        auto addsSent = [&] {
            int count = 0;
            for (const QDomDocument &doc : session.requests)
                count += doc.documentElement().firstChildElement().firstChildElement(QStringLiteral("addUser")).isNull() ? 0 : 1;
            return count;
        };

        QVERIFY(fillNewAccount(ui, users, name, QStringLiteral("Nowe konto")));
        std::unique_ptr<E2eRig::AnotherPanel> other;
        if (otherAdds) {
            other = std::make_unique<E2eRig::AnotherPanel>(session);
            QVERIFY(connectOther(*other, userLogin));
            QVERIFY(other->send(accountRequest(QStringLiteral("addUser"), 0, name, QStringLiteral("Konto z innego panelu"))));
        }
        E2eRig::tap(ui->us_saveUser);
        E2eRig::tap(ui->us_saveUser);
        QCOMPARE(ui->us_accPageText->text(), secondWord);
        // Where its line lies below the part of the page shown, the word
        // answers the tap in a popup too; the user closes it.
        const QString told = E2eRig::takeInfoText(session.window.get());
        QVERIFY2(told.isEmpty() || told == secondWord, qPrintable(told));
        QCOMPARE(addsSent(), qMin(received, 1));
        if (unanswered) {
            QTest::qWait(holdMs);
            QVERIFY(tapAndSend(session, ui->us_saveUser, QStringLiteral("users")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(ui->us_accPageText->text(), message, waitMs);
        QVERIFY(users->getUserByName(name) != 0);
        QCOMPARE(ui->us_stackedWidget->currentIndex(), page);
        // Past the time a second add's answer would have come: no other
        // word replaces the true one.
        QTest::qWait(1000);
        QCOMPARE(ui->us_accPageText->text(), message);
        QCOMPARE(addsSent(), received);
    }

    void refusedAddTappedAgain_data()
    {
        QTest::addColumn<bool>("refused");   // the controller refuses the add with a word, else never answers
        QTest::addColumn<int>("received");   // the adds it has received after the second tap
        QTest::addColumn<QString>("message"); // the message line after the second tap

        QTest::newRow("refused with a word: the next tap sends again at once")
            << true << 2 << "Brak uprawnień do tej operacji";
        QTest::newRow("unanswered: the next tap still waits")
            << false << 1 << "Poczekaj, aż sterownik potwierdzi dodanie konta";
    }

    // Another panel takes the right to manage accounts from the user logged
    // in here, whose add of an account the controller then refuses with a
    // word: that answers the add, and Zapisz sends it again at once, well
    // within the time a second tap waits for an unanswered add.
    void refusedAddTappedAgain()
    {
        QFETCH(bool, refused);
        QFETCH(int, received);
        QFETCH(QString, message);
        const QString refusal = QStringLiteral("Brak uprawnień do tej operacji");
        E2eRig::Session session;
        QVERIFY(openTab(session, userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        auto addsSent = [&] {
            return E2eRig::requestsOf(session, [](const QDomDocument &doc) {
                       return !doc.documentElement().firstChildElement().firstChildElement(QStringLiteral("addUser")).isNull();
                   }).size();
        };
        std::unique_ptr<E2eRig::AnotherPanel> other;
        if (refused) {
            other = std::make_unique<E2eRig::AnotherPanel>(session);
            QVERIFY(connectOther(*other, userLogin));
            // The administrator keeps the view of the floors alone.
            const QString desc = QStringLiteral("Bez zarządzania kontami");
            QVERIFY(other->send(accountRequest(QStringLiteral("modUser"), 1, QStringLiteral("admin"), desc)));
            QTRY_COMPARE_WITH_TIMEOUT(users->users().value(1)->us_desc, desc, waitMs);
        } else {
            session.server->options().leaveUnanswered[QStringLiteral("addUser")] = 1;
        }

        QVERIFY(fillNewAccount(ui, users, QStringLiteral("ewa"), QStringLiteral("Nowe konto")));
        QVERIFY(tapAndSend(session, ui->us_saveUser, QStringLiteral("users")));
        if (refused) {
            QTRY_COMPARE_WITH_TIMEOUT(ui->us_accPageText->text(), refusal, waitMs);
            // Its line lies below the part of the page shown: the word shows
            // over the bottom of that part, and the user taps it away.
            QTRY_VERIFY_WITH_TIMEOUT(E2eRig::wordOver(ui->us_pageScroll), waitMs);
            QCOMPARE(E2eRig::takeInfoText(session.window.get()), QString());
            tapWordAway(ui->us_pageScroll);
        }
        QCOMPARE(ui->us_stackedWidget->currentIndex(), 1);
        E2eRig::tap(ui->us_saveUser);
        QTRY_COMPARE_WITH_TIMEOUT(addsSent(), received, waitMs);
        QCOMPARE(ui->us_accPageText->text(), message);
        const QString told = E2eRig::takeInfoText(session.window.get());
        QVERIFY2(told.isEmpty() || told == message, qPrintable(told));
        QTest::qWait(500);
        QCOMPARE(addsSent(), received);
        QVERIFY(users->getUserByName(QStringLiteral("ewa")) == 0);
    }

    void secondOkOnASlowLogin_data()
    {
        // What the user types before the second OK ("user:password"; none:
        // the fields the first OK emptied), the logins the controller
        // receives, and the user the lock then fixes, with the password.
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("sent");
        QTest::addColumn<QString>("locked");
        QTest::addColumn<QString>("pass");
        QTest::newRow("the fields emptied: nothing sent, the lock fixes the user let in")
            << QString() << 1 << QStringLiteral("admin") << adminPass;
        QTest::newRow("another user's wrong password: refused, the lock fixes the user let in")
            << QStringLiteral("anna:zle-haslo") << 2 << QStringLiteral("admin") << adminPass;
        QTest::newRow("another user let in as well: the lock fixes the last one")
            << QStringLiteral("anna:anna2026") << 2 << QStringLiteral("anna") << QStringLiteral("anna2026");
    }

    // A user-and-password login answered late: OK tapped, and again before
    // the answer. Then the screen lock falls: it fixes the name of the last
    // user the controller let in, whose password unlocks it.
    void secondOkOnASlowLogin()
    {
        QFETCH(QString, second);
        QFETCH(int, sent);
        QFETCH(QString, locked);
        QFETCH(QString, pass);
        Singleton *s = Singleton::getInstance();
        E2eRig::Session session;
        QVERIFY(startWithLogin(session, userLogin));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        QVERIFY(QTest::qWaitFor(
            [&] { return window->controlsEnabled() && ui->stackedWidget->currentIndex() == s->authPageIdx; }, waitMs));
        int answers = 0;
        QObject context;
        QObject::connect(window->parts().net, &NetManager::settingsAuthConfig, &context, [&answers](const QDomNode &node) {
            const QString tag = node.toElement().tagName();
            answers += tag == QLatin1String("authOk") || tag == QLatin1String("authError");
        });
        session.server->options().replyDelayMs = lateMs;
        session.requests.clear();

        ui->ap_userEdit->setText(QStringLiteral("admin"));
        ui->ap_passEdit->setText(adminPass);
        E2eRig::tap(ui->ap_okUserButton);
        if (!second.isEmpty()) {
            ui->ap_userEdit->setText(second.section(QLatin1Char(':'), 0, 0));
            ui->ap_passEdit->setText(second.section(QLatin1Char(':'), 1));
        }
        E2eRig::tap(ui->ap_okUserButton);
        QCOMPARE(ui->ap_feedback->text(), second.isEmpty() ? QStringLiteral("Podaj nazwę użytkownika") : QString());
        QTRY_COMPARE_WITH_TIMEOUT(answers, sent, waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(ui->stackedWidget->currentIndex(), s->mainPageIdx, waitMs);
        QCOMPARE(sentCount(session, QStringLiteral("auth")), sent);
        QCOMPARE(lastSent(session, QStringLiteral("auth")).attribute(QStringLiteral("user")),
                 second.isEmpty() ? QStringLiteral("admin") : second.section(QLatin1Char(':'), 0, 0));

        session.server->options().replyDelayMs = 0;
        window->findChild<AuthPage *>()->screenLockTimeout();
        QCOMPARE(ui->stackedWidget->currentIndex(), s->authPageIdx);
        QCOMPARE(ui->ap_userEdit->text(), locked);
        QVERIFY(!ui->ap_userEdit->isEnabled());
        session.requests.clear();
        ui->ap_passEdit->setText(pass);
        E2eRig::tap(ui->ap_okUserButton);
        QTRY_COMPARE_WITH_TIMEOUT(ui->stackedWidget->currentIndex(), s->mainPageIdx, waitMs);
        QCOMPARE(mismatch(lastSent(session, QStringLiteral("auth")),
                          QStringLiteral("init=0;user=%1;pass=%2").arg(locked, pass)),
                 QString());
        QCOMPARE(s->userName, locked);
    }
};

TARVO_TEST(AccessLateAnswerE2eTest)
#include "late-answer-e2e-test.moc"
