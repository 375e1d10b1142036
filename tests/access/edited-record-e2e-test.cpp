#include "access-rig.h"
#include "access/client-device-mgr.h"
#include "access/users-config.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/request.h"
#include "ui_main-window.h"
#include "widgets/table-form.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

#include <memory>

using namespace AccessE2e;

namespace {

// Piotr's account (3) as another panel saves it after making it inactive
// and taking its heating right away; the rest as the sample house has it.
QDomDocument piotrMadeInactive()
{
    Request request(QStringLiteral("users"), QStringLiteral("modUser"));
    request.setAttribute(QStringLiteral("us_id"), 3)
        .setAttribute(QStringLiteral("us_name"), QStringLiteral("piotr"))
        .setAttribute(QStringLiteral("us_pass"), QString())
        .setAttribute(QStringLiteral("us_desc"), QStringLiteral("Syn"))
        .setAttribute(QStringLiteral("us_active"), 0)
        .setAttribute(QStringLiteral("us_valid_unlimited"), 0)
        .setAttribute(QStringLiteral("us_valid_to"), QStringLiteral("2027-08-31"));
    QDomElement devices = request.appendElement(QStringLiteral("devices"));
    for (int cd_id : {3, 4})
        request.appendElement(devices, QStringLiteral("d")).setAttribute(QStringLiteral("cd_id"), cd_id);
    QDomElement rights = request.appendElement(QStringLiteral("rights"));
    for (int ri_id : {1, 2})
        request.appendElement(rights, QStringLiteral("ri")).setAttribute(QStringLiteral("ri_id"), ri_id);
    return request.document();
}

// Anna's phone (4) as another panel saves it after describing it; the rest
// as the sample house has it.
QDomDocument phoneDescribed()
{
    QDomDocument doc = deviceRequest(4, QStringLiteral("Telefon Anny"));
    QDomElement dev = doc.documentElement().firstChildElement().firstChildElement();
    dev.setAttribute(QStringLiteral("cd_type"), 2);
    dev.setAttribute(QStringLiteral("cd_desc"), QStringLiteral("Telefon w torebce"));
    dev.setAttribute(QStringLiteral("cd_scale"), 120);
    dev.setAttribute(QStringLiteral("cd_scale_min"), 80);
    dev.setAttribute(QStringLiteral("cd_scale_max"), 200);
    dev.setAttribute(QStringLiteral("cd_valid_unlimited"), 0);
    dev.setAttribute(QStringLiteral("cd_valid_to"), QStringLiteral("2029-06-30"));
    dev.setAttribute(QStringLiteral("pin_auth_mode"), 2);
    return doc;
}

// The ids of a command's child list ("devices", "rights"), "3,4".
QString idsSent(const QDomElement &command, const QString &list)
{
    QStringList ids;
    for (QDomElement e = command.firstChildElement(list).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ids << e.attributes().item(0).nodeValue();
    return ids.join(QLatin1Char(','));
}

} // namespace

// A record's form open on this panel while another panel saves the same
// record, either as this panel hears it or while the link is down (the
// refreshing transfer holds it then). The form keeps exactly what its user
// changed (a PIN typed too), takes the other panel's change on every other
// field, and lights its save while it would send what the controller does
// not hold; its next save sends the user's change and leaves the other
// panel's as the other panel set it. An account's devices and rights go
// together: the user's choice of one keeps both. A login the controller asks
// for after a reconnection (the accounts') closes the form first.
class AccessEditedRecordE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        AccessE2e::forgetLogin();
    }

    void formFollowsTheRecord_data()
    {
        QTest::addColumn<QString>("tab");     // "users" (piotr's account) or "devices" (Anna's phone)
        QTest::addColumn<bool>("reconnect");  // the other panel saves while the link is down
        QTest::addColumn<QString>("typed");   // "desc", "devices" (cd 5 added), "name" (and a PIN), or none
        QTest::addColumn<QString>("shows");   // the form's description, then its name or active box, "|"
        QTest::addColumn<bool>("lit");        // its save offered as unsaved
        QTest::addColumn<QString>("sends");   // what the next save sends
        QTest::addColumn<QString>("lists");   // the account's devices and rights it sends, "|"

        const QString piotr = QStringLiteral("us_id=3;us_name=piotr;us_active=0;us_valid_to=2027-08-31;us_desc=");
        QTest::newRow("account, other's save, description typed")
            << "users" << false << "desc" << "Opis z tego panelu|0" << true
            << piotr + "Opis z tego panelu" << "3,4|1,2";
        QTest::newRow("account, other's save, nothing typed")
            << "users" << false << "" << "Syn|0" << false << piotr + "Syn" << "3,4|1,2";
        QTest::newRow("account, other's save, a device added")
            << "users" << false << "devices" << "Syn|0" << true << piotr + "Syn" << "3,4,5|1,2,109";
        // The login asked for when the link is back closes the form: the
        // account opens again as the controller holds it.
        QTest::newRow("account, reconnection, description typed")
            << "users" << true << "desc" << "Syn|0" << false << piotr + "Syn" << "3,4|1,2";
        QTest::newRow("account, reconnection, nothing typed")
            << "users" << true << "" << "Syn|0" << false << piotr + "Syn" << "3,4|1,2";

        const QString phone = QStringLiteral("cd_id=4;cd_desc=Telefon w torebce;cd_scale=120;pin_auth_mode=2;"
                                             "cd_valid_unlimited=0;cd_valid_to=2029-06-30;");
        QTest::newRow("device, other's save, name typed")
            << "devices" << false << "name" << "Telefon w torebce|Telefon Ani" << true
            << phone + "cd_name=Telefon Ani;pin=4321" << "";
        QTest::newRow("device, other's save, nothing typed")
            << "devices" << false << "" << "Telefon w torebce|Telefon Anny" << false
            << phone + "cd_name=Telefon Anny;pin=" << "";
        QTest::newRow("device, reconnection, name typed")
            << "devices" << true << "name" << "Telefon w torebce|Telefon Ani" << true
            << phone + "cd_name=Telefon Ani;pin=4321" << "";
        QTest::newRow("device, reconnection, nothing typed")
            << "devices" << true << "" << "Telefon w torebce|Telefon Anny" << false
            << phone + "cd_name=Telefon Anny;pin=" << "";
    }

    void formFollowsTheRecord()
    {
        QFETCH(QString, tab);
        QFETCH(bool, reconnect);
        QFETCH(QString, typed);
        QFETCH(QString, shows);
        QFETCH(bool, lit);
        QFETCH(QString, sends);
        QFETCH(QString, lists);
        const bool accounts = tab == QLatin1String("users");
        const int loginMode = accounts ? userLogin : deviceLogin;
        const QString tabName = accounts ? QStringLiteral("us_tab") : QStringLiteral("cd_tab");
        E2eRig::Session session;
        QVERIFY(openTab(session, loginMode, tabName));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        const QString module = accounts ? QStringLiteral("users") : QStringLiteral("clientDeviceMgr");
        QWidget *list = (accounts ? ui->us_scrollArea : ui->cd_scrollArea)->widget();
        QPushButton *mod = accounts ? ui->us_mod : ui->cd_mod;
        QPushButton *save = accounts ? ui->us_saveUser : ui->cd_saveDev;
        const int id = accounts ? 3 : 4;
        auto shown = [&] {
            const QString second = accounts ? QString::number(ui->us_userActiveCheckbox->isChecked())
                                            : ui->cd_nameEdit->text();
            return (accounts ? ui->us_descEdit : ui->cd_descEdit)->toPlainText() + QLatin1Char('|') + second;
        };

        E2eRig::tap(row(list, id));
        E2eRig::tap(mod);
        QVERIFY(!save->property("active").toBool());
        if (typed == QLatin1String("desc")) {
            ui->us_descEdit->setPlainText(QStringLiteral("Opis z tego panelu"));
        } else if (typed == QLatin1String("devices")) {
            E2eRig::tap(ui->us_devicesModify);
            QPointer<TableForm> choice = users->choicePopup();
            QVERIFY(choice);
            // The rows: all devices, then devices 3, 4, 5 and 6.
            E2eRig::tap(choice->box(3));
            E2eRig::tap(choice->table()->window()->findChild<QPushButton *>(QStringLiteral("okButton")));
            QTRY_VERIFY_WITH_TIMEOUT(!choice || !choice->table(), waitMs);
        } else if (typed == QLatin1String("name")) {
            ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
            ui->cd_pinEdit->setText(QStringLiteral("4321"));
            ui->cd_pinEdit2->setText(QStringLiteral("4321"));
        }
        QCOMPARE(save->property("active").toBool(), !typed.isEmpty());

        const QDomDocument change = accounts ? piotrMadeInactive() : phoneDescribed();
        if (reconnect) {
            std::unique_ptr<LogInAgain> logIn;
            QList<QDomDocument> changes{change};
            if (accounts) {
                changes.prepend(adminLogin());
                logIn = std::make_unique<LogInAgain>(ui);
            }
            QVERIFY(E2eRig::reconnectAfter(session, changes, waitMs));
            QVERIFY(showTab(session.window.get(), deviceLogin, tabName));
        } else {
            E2eRig::AnotherPanel other(session);
            QVERIFY(connectOther(other, loginMode));
            QVERIFY(other.send(change));
            QTRY_VERIFY_WITH_TIMEOUT(accounts ? users->users().value(3)->us_active == 0
                                              : devices->devices().value(4)->cd_desc == QStringLiteral("Telefon w torebce"),
                                     waitMs);
        }
        if (accounts && reconnect) {
            QCOMPARE(ui->us_stackedWidget->currentIndex(), 0);
            E2eRig::tap(row(list, id));
            E2eRig::tap(mod);
        }
        QCOMPARE((accounts ? ui->us_stackedWidget : ui->cd_stackedWidget)->currentIndex(), 1);
        QCOMPARE(shown(), shows);
        QCOMPARE(save->property("active").toBool(), lit);

        QVERIFY(tapAndSend(session, save, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), accounts ? QStringLiteral("modUser") : QStringLiteral("modDev"));
        QCOMPARE(mismatch(sent, sends), QString());
        if (accounts)
            QCOMPARE(idsSent(sent, QStringLiteral("devices")) + QLatin1Char('|') + idsSent(sent, QStringLiteral("rights")),
                     lists);
    }
};

TARVO_TEST(AccessEditedRecordE2eTest)
#include "edited-record-e2e-test.moc"
