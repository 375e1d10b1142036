#include "access-rig.h"
#include "access/client-device-mgr.h"
#include "access/users-config.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "ui_main-window.h"
#include "widgets/my-pin-frame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

using namespace AccessE2e;

namespace {

// What the other panel does while this panel is away, as requests.
QList<QDomDocument> changesMade(const QString &change, const QString &module, const QString &idName, int id,
                                const QDomDocument &renamed)
{
    if (change == QLatin1String("rename"))
        return {renamed};
    if (change == QLatin1String("delete"))
        return {deleteRequest(module, module == QLatin1String("users") ? QStringLiteral("delUser")
                                                                       : QStringLiteral("delDev"),
                              idName, id)};
    return {};
}

// This client (the kitchen tablet, PIN 1357) as another panel changes it to
// ask for its PIN at every connection.
QDomDocument pinAskedAlways()
{
    QDomDocument doc = deviceRequest(5, QStringLiteral("Tablet w kuchni"));
    QDomElement dev = doc.documentElement().firstChildElement().firstChildElement();
    dev.setAttribute(QStringLiteral("cd_type"), 3);
    dev.setAttribute(QStringLiteral("cd_desc"), QStringLiteral("Tablet przy lodówce"));
    dev.setAttribute(QStringLiteral("cd_valid_to"), QString());
    dev.setAttribute(QStringLiteral("pin_auth_mode"), 2);
    return doc;
}

// The list's rows, "id:first column|...".
QString rowsShown(QWidget *list)
{
    QStringList rows;
    for (const MyPinFrame *frame : list->findChildren<MyPinFrame *>()) {
        if (frame->frameId() > 0)
            rows << QStringLiteral("%1:%2").arg(frame->frameId()).arg(frame->findChild<QLabel *>()->text());
    }
    rows.sort();
    return rows.join(QLatin1Char('|'));
}

// The records the history filter offers, after everyone and the system.
QString filterShown(const QComboBox *combo)
{
    QStringList items;
    for (int i = 2; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items.join(QLatin1Char('|'));
}

} // namespace

// The link drops; while this panel is away another panel changes the house;
// the controller's refreshing transfer shows it. An access form the user did
// not change shows the record as the controller now holds it; one the user
// changed keeps the change; one whose record is gone leaves nothing chosen
// and says so. The lists and filters show the records held now.
class AccessReconnectionE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        AccessE2e::forgetLogin();
    }

    void forms_data()
    {
        QTest::addColumn<QString>("tab");     // "devices" (device 4, its name) or "users" (account 3, its description)
        QTest::addColumn<QString>("change");  // "rename", "delete" or "none", by the other panel while away
        QTest::addColumn<bool>("opened");     // the form open, else the row chosen on the list
        QTest::addColumn<bool>("typedOn");    // the user changed the form before the link dropped
        QTest::addColumn<int>("page");        // the page shown after the reconnection
        QTest::addColumn<QString>("message"); // the message line then
        QTest::addColumn<QString>("shows");   // the form's text then
        QTest::addColumn<QString>("sends");   // what its save sends, empty for nothing chosen

        QTest::newRow("device renamed") << "devices" << "rename" << true << false << 1 << ""
                                        << "Telefon Anny Kowalskiej" << "cd_id=4;cd_name=Telefon Anny Kowalskiej";
        QTest::newRow("device renamed, form changed")
            << "devices" << "rename" << true << true << 1 << "" << "Telefon Ani" << "cd_id=4;cd_name=Telefon Ani";
        QTest::newRow("device deleted")
            << "devices" << "delete" << true << false << 0 << "Tego urządzenia już nie ma" << "" << "";
        QTest::newRow("device deleted, form changed")
            << "devices" << "delete" << true << true << 0 << "Tego urządzenia już nie ma" << "" << "";
        QTest::newRow("device chosen, renamed") << "devices" << "rename" << false << false << 0 << ""
                                                << "Telefon Anny Kowalskiej"
                                                << "cd_id=4;cd_name=Telefon Anny Kowalskiej";
        QTest::newRow("device chosen, deleted")
            << "devices" << "delete" << false << false << 0 << "Tego urządzenia już nie ma" << "" << "";
        QTest::newRow("device, nothing changed")
            << "devices" << "none" << true << false << 1 << "" << "Telefon Anny" << "cd_id=4;cd_name=Telefon Anny";
        // With accounts, the controller asks for a login after the transfer,
        // which starts the tab from its list: account 3 is opened again.
        QTest::newRow("account changed") << "users" << "rename" << true << false << 0 << "" << "Zmienione gdzie indziej"
                                         << "us_id=3;us_desc=Zmienione gdzie indziej";
        QTest::newRow("account changed, form changed")
            << "users" << "rename" << true << true << 0 << "" << "Zmienione gdzie indziej"
            << "us_id=3;us_desc=Zmienione gdzie indziej";
        QTest::newRow("account deleted") << "users" << "delete" << true << false << 0 << "" << "" << "";
        QTest::newRow("account, nothing changed") << "users" << "none" << true << false << 0 << "" << "Syn"
                                                  << "us_id=3;us_desc=Syn";
    }

    void forms()
    {
        QFETCH(QString, tab);
        QFETCH(QString, change);
        QFETCH(bool, opened);
        QFETCH(bool, typedOn);
        QFETCH(int, page);
        QFETCH(QString, message);
        QFETCH(QString, shows);
        QFETCH(QString, sends);
        const bool accounts = tab == QLatin1String("users");
        const int loginMode = accounts ? userLogin : deviceLogin;
        const QString tabName = accounts ? QStringLiteral("us_tab") : QStringLiteral("cd_tab");
        E2eRig::Session session;
        QVERIFY(openTab(session, loginMode, tabName));
        Ui::MainWindow *ui = session.window->parts().ui;
        const QString module = accounts ? QStringLiteral("users") : QStringLiteral("clientDeviceMgr");
        QPushButton *save = accounts ? ui->us_saveUser : ui->cd_saveDev;
        QPushButton *mod = accounts ? ui->us_mod : ui->cd_mod;
        QStackedWidget *stack = accounts ? ui->us_stackedWidget : ui->cd_stackedWidget;
        auto shown = [&] { return accounts ? ui->us_descEdit->toPlainText() : ui->cd_nameEdit->text(); };

        E2eRig::tap(row((accounts ? ui->us_scrollArea : ui->cd_scrollArea)->widget(), accounts ? 3 : 4));
        if (opened)
            E2eRig::tap(mod);
        if (typedOn) {
            if (accounts)
                ui->us_descEdit->setPlainText(QStringLiteral("Opis z tego panelu"));
            else
                ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
        }
        QList<QDomDocument> changes = accounts
            ? changesMade(change, module, QStringLiteral("us_id"), 3,
                          accountRequest(QStringLiteral("modUser"), 3, QStringLiteral("piotr"),
                                         QStringLiteral("Zmienione gdzie indziej")))
            : changesMade(change, module, QStringLiteral("cd_id"), 4,
                          deviceRequest(4, QStringLiteral("Telefon Anny Kowalskiej")));
        std::unique_ptr<LogInAgain> logIn;
        if (accounts) {
            changes.prepend(adminLogin());
            logIn = std::make_unique<LogInAgain>(ui);
        }
        QVERIFY(E2eRig::reconnectAfter(session, changes, waitMs));
        // Without a login to hold the screen, the user is back on the page.
        if (!accounts)
            QCOMPARE(ui->stackedWidget->currentIndex(), Singleton::getInstance()->configPageIdx);
        // Logged in again where the controller asked.
        QVERIFY(showTab(session.window.get(), deviceLogin, tabName));

        QCOMPARE(stack->currentIndex(), page);
        QCOMPARE((accounts ? ui->us_accPageText : ui->cd_devPageText)->text(), message);
        QWidget *list = (accounts ? ui->us_scrollArea : ui->cd_scrollArea)->widget();
        if (sends.isEmpty()) {
            // Nothing is chosen: nothing to modify or delete.
            QVERIFY(!mod->isEnabled());
            QVERIFY(!(accounts ? ui->us_del : ui->cd_del)->isEnabled());
            QVERIFY(!row(list, accounts ? 3 : 4));
            return;
        }
        if (page == 0) {
            E2eRig::tap(row(list, accounts ? 3 : 4));
            E2eRig::tap(mod);
        }
        QCOMPARE(shown(), shows);
        QVERIFY(tapAndSend(session, save, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), accounts ? QStringLiteral("modUser") : QStringLiteral("modDev"));
        QCOMPARE(mismatch(sent, sends), QString());
    }

    void loginClosesTheForms_data()
    {
        // "device form" (device 4's name typed), "own PIN" (typed on the PIN
        // page), "account form" (account 3's description typed) or
        // "history" (device 4's activity searched)
        QTest::addColumn<QString>("open");
        QTest::addColumn<bool>("login"); // the controller asks for a login when the link is back

        QTest::newRow("device form, PIN asked") << "device form" << true;
        QTest::newRow("device form, no login asked") << "device form" << false;
        QTest::newRow("own PIN, PIN asked") << "own PIN" << true;
        QTest::newRow("own PIN, no login asked") << "own PIN" << false;
        QTest::newRow("account form, login asked") << "account form" << true;
        QTest::newRow("history, PIN asked") << "history" << true;
        QTest::newRow("history, no login asked") << "history" << false;
    }

    // The user types on an access page when the link drops; back, the
    // controller asks for a login (the accounts' always, this client's PIN
    // once another panel set it so). After the login nothing of the typing
    // is left: the tab shows its list with nothing chosen, the record opens
    // as the controller holds it, and the PIN edits are empty. Without a
    // login the typing stays, and the form's save sends it.
    void loginClosesTheForms()
    {
        QFETCH(QString, open);
        QFETCH(bool, login);
        const bool accounts = open == QLatin1String("account form");
        const QString tabName = accounts ? QStringLiteral("us_tab") : QStringLiteral("cd_tab");
        E2eRig::Session session;
        QVERIFY(openTab(session, accounts ? userLogin : deviceLogin, tabName));
        Ui::MainWindow *ui = session.window->parts().ui;
        QWidget *list = (accounts ? ui->us_scrollArea : ui->cd_scrollArea)->widget();
        QStackedWidget *stack = accounts ? ui->us_stackedWidget : ui->cd_stackedWidget;
        QPushButton *mod = accounts ? ui->us_mod : ui->cd_mod;

        const bool history = open == QLatin1String("history");
        if (open == QLatin1String("own PIN")) {
            E2eRig::tap(ui->cd_pinPageButton);
            ui->cd_oldPin->setText(QStringLiteral("1357"));
            ui->cd_newPin->setText(QStringLiteral("2468"));
        } else if (history) {
            E2eRig::tap(row(list, 4));
            E2eRig::tap(ui->cd_history);
            E2eRig::tap(ui->cd_histSearch);
            QTRY_VERIFY_WITH_TIMEOUT(ui->cd_histTable->item(0, 0), waitMs);
        } else {
            E2eRig::tap(row(list, accounts ? 3 : 4));
            E2eRig::tap(mod);
            if (accounts)
                ui->us_descEdit->setPlainText(QStringLiteral("Opis z tego panelu"));
            else
                ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
        }
        const int page = stack->currentIndex();
        QList<QDomDocument> changes;
        std::unique_ptr<LogInAgain> logIn;
        if (accounts) {
            changes << adminLogin();
            logIn = std::make_unique<LogInAgain>(ui);
        } else if (login) {
            changes << pinAskedAlways();
            logIn = std::make_unique<LogInAgain>(ui, QStringLiteral("1357"));
        }
        QVERIFY(E2eRig::reconnectAfter(session, changes, waitMs));
        QVERIFY(showTab(session.window.get(), deviceLogin, tabName));

        if (!login) {
            QCOMPARE(stack->currentIndex(), page);
            if (history) {
                QVERIFY(ui->cd_histTable->item(0, 0));
                return;
            }
            if (open == QLatin1String("own PIN")) {
                QCOMPARE(ui->cd_newPin->text(), QStringLiteral("2468"));
                return;
            }
            QCOMPARE(ui->cd_nameEdit->text(), QStringLiteral("Telefon Ani"));
            QVERIFY(tapAndSend(session, ui->cd_saveDev, QStringLiteral("clientDeviceMgr")));
            QCOMPARE(mismatch(lastSent(session, QStringLiteral("clientDeviceMgr")), "cd_id=4;cd_name=Telefon Ani"),
                     QString());
            return;
        }
        QVERIFY(ui->cd_oldPin->text().isEmpty() && ui->cd_newPin->text().isEmpty());
        if (open == QLatin1String("own PIN"))
            return;
        QCOMPARE(stack->currentIndex(), 0);
        if (history) {
            QVERIFY(!ui->cd_histTable->item(0, 0));
            return;
        }
        QVERIFY(!mod->isEnabled());
        E2eRig::tap(row(list, accounts ? 3 : 4));
        E2eRig::tap(mod);
        QCOMPARE(accounts ? ui->us_descEdit->toPlainText() : ui->cd_nameEdit->text(),
                 accounts ? QStringLiteral("Syn") : QStringLiteral("Telefon Anny"));
    }

    void lists_data()
    {
        QTest::addColumn<bool>("changed"); // the other panel changed the accounts and devices while away
        QTest::addColumn<QString>("devices");
        QTest::addColumn<QString>("accounts");
        QTest::addColumn<QString>("annasDevices"); // the devices column of anna's row

        QTest::newRow("renamed, deleted and added while away")
            << true << "3:Panel w salonie|4:Telefon Anny Kowalskiej|5:Tablet w kuchni"
            << "1:admin|2:anna|3:piotr|4:ola" << "Panel w salonie, Telefon Anny Kowalskiej, Tablet w kuchni";
        QTest::newRow("nothing changed")
            << false << "3:Panel w salonie|4:Telefon Anny|5:Tablet w kuchni|6:Panel w sypialni"
            << "1:admin|2:anna|3:piotr|4:gosc" << "Panel w salonie, Telefon Anny, Tablet w kuchni";
    }

    // Deleted, renamed and new accounts and devices, in the lists, the
    // history filters and the accounts' devices.
    void lists()
    {
        QFETCH(bool, changed);
        QFETCH(QString, devices);
        QFETCH(QString, accounts);
        QFETCH(QString, annasDevices);
        E2eRig::Session session;
        QVERIFY(openTab(session, userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();

        QList<QDomDocument> changes{adminLogin()};
        if (changed) {
            changes << deviceRequest(4, QStringLiteral("Telefon Anny Kowalskiej"))
                    << deleteRequest(QStringLiteral("clientDeviceMgr"), QStringLiteral("delDev"),
                                     QStringLiteral("cd_id"), 6)
                    << deleteRequest(QStringLiteral("users"), QStringLiteral("delUser"), QStringLiteral("us_id"), 4)
                    << accountRequest(QStringLiteral("addUser"), 0, QStringLiteral("ola"),
                                      QStringLiteral("Konto z innego panelu"));
        }
        LogInAgain logIn(ui);
        QVERIFY(E2eRig::reconnectAfter(session, changes, waitMs));
        QVERIFY(showTab(session.window.get(), deviceLogin, QStringLiteral("us_tab")));

        QCOMPARE(rowsShown(ui->cd_scrollArea->widget()), devices);
        QCOMPARE(rowsShown(ui->us_scrollArea->widget()), accounts);
        auto names = [](const QString &rows) {
            QStringList shown;
            for (const QString &entry : rows.split(QLatin1Char('|')))
                shown << entry.section(QLatin1Char(':'), 1);
            return shown.join(QLatin1Char('|'));
        };
        QCOMPARE(filterShown(ui->cd_histDevCombo), names(devices));
        QCOMPARE(filterShown(ui->us_histUserCombo), names(accounts));
        QCOMPARE(users->users().value(2)->devicesLabel->text(), annasDevices);
    }
};

TARVO_TEST(AccessReconnectionE2eTest)
#include "reconnection-e2e-test.moc"
