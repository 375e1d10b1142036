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

// The kitchen tablet (5), which holds no expiry date, as another panel
// saves it after limiting it to the end of March 2027.
QDomDocument tabletLimited()
{
    QDomDocument doc = deviceRequest(5, QStringLiteral("Tablet w kuchni"));
    QDomElement dev = doc.documentElement().firstChildElement().firstChildElement();
    dev.setAttribute(QStringLiteral("cd_type"), 3);
    dev.setAttribute(QStringLiteral("cd_desc"), QStringLiteral("Tablet przy lodówce"));
    dev.setAttribute(QStringLiteral("cd_valid_unlimited"), 0);
    dev.setAttribute(QStringLiteral("cd_valid_to"), QStringLiteral("2027-03-31"));
    return doc;
}

// The guests' account (4), which holds no expiry date, as another panel
// saves it: active, then limited to the end of August 2027.
QDomDocument guestsSaved(int unlimited, const QString &validTo)
{
    Request request(QStringLiteral("users"), QStringLiteral("modUser"));
    request.setAttribute(QStringLiteral("us_id"), 4)
        .setAttribute(QStringLiteral("us_name"), QStringLiteral("gosc"))
        .setAttribute(QStringLiteral("us_pass"), QString())
        .setAttribute(QStringLiteral("us_desc"), QStringLiteral("Konto dla gości"))
        .setAttribute(QStringLiteral("us_active"), 1)
        .setAttribute(QStringLiteral("us_valid_unlimited"), unlimited)
        .setAttribute(QStringLiteral("us_valid_to"), validTo);
    QDomElement devices = request.appendElement(QStringLiteral("devices"));
    request.appendElement(devices, QStringLiteral("d")).setAttribute(QStringLiteral("cd_id"), 3);
    QDomElement rights = request.appendElement(QStringLiteral("rights"));
    request.appendElement(rights, QStringLiteral("ri")).setAttribute(QStringLiteral("ri_id"), 1);
    return request.document();
}

// What the other panel saves of the record, in order.
QList<QDomDocument> changesOf(bool accounts, int id)
{
    if (accounts)
        return id == 3 ? QList<QDomDocument>{piotrMadeInactive()}
                       : QList<QDomDocument>{guestsSaved(1, QString()), guestsSaved(0, QStringLiteral("2027-08-31"))};
    return {id == 4 ? phoneDescribed() : tabletLimited()};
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
// for after a reconnection (the accounts') closes the form first. A record
// that holds no expiry date shows none, and its date stays no change of the
// user's through every refill: a later date set elsewhere is followed.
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
        QTest::addColumn<QString>("tab");     // "users" or "devices"
        // The record: piotr's account (3) or the guests' (4); Anna's phone
        // (4) or the kitchen tablet (5).
        QTest::addColumn<int>("id");
        // When the other panel saves: "live", "away" while the link is down,
        // or "back" once the link has dropped and come back.
        QTest::addColumn<QString>("when");
        QTest::addColumn<QString>("typed");   // "desc", "devices" (cd 5 added), "name" (and a PIN), or none
        QTest::addColumn<QString>("shows");   // the form's description, then its name or active box, "|"
        QTest::addColumn<bool>("lit");        // its save offered as unsaved
        QTest::addColumn<QString>("sends");   // what the next save sends
        QTest::addColumn<QString>("lists");   // the account's devices and rights it sends, "|"

        const QString piotr = QStringLiteral("us_id=3;us_name=piotr;us_active=0;us_valid_to=2027-08-31;us_desc=");
        QTest::newRow("account, other's save, description typed")
            << "users" << 3 << "live" << "desc" << "Opis z tego panelu|0" << true
            << piotr + "Opis z tego panelu" << "3,4|1,2";
        QTest::newRow("account, other's save, nothing typed")
            << "users" << 3 << "live" << "" << "Syn|0" << false << piotr + "Syn" << "3,4|1,2";
        QTest::newRow("account, other's save, a device added")
            << "users" << 3 << "live" << "devices" << "Syn|0" << true << piotr + "Syn" << "3,4,5|1,2,109";
        // The login asked for when the link is back closes the form: the
        // account opens again as the controller holds it.
        QTest::newRow("account, reconnection, description typed")
            << "users" << 3 << "away" << "desc" << "Syn|0" << false << piotr + "Syn" << "3,4|1,2";
        QTest::newRow("account, reconnection, nothing typed")
            << "users" << 3 << "away" << "" << "Syn|0" << false << piotr + "Syn" << "3,4|1,2";

        const QString phone = QStringLiteral("cd_id=4;cd_desc=Telefon w torebce;cd_scale=120;pin_auth_mode=2;"
                                             "cd_valid_unlimited=0;cd_valid_to=2029-06-30;");
        QTest::newRow("device, other's save, name typed")
            << "devices" << 4 << "live" << "name" << "Telefon w torebce|Telefon Ani" << true
            << phone + "cd_name=Telefon Ani;pin=4321" << "";
        QTest::newRow("device, other's save, nothing typed")
            << "devices" << 4 << "live" << "" << "Telefon w torebce|Telefon Anny" << false
            << phone + "cd_name=Telefon Anny;pin=" << "";
        QTest::newRow("device, reconnection, name typed")
            << "devices" << 4 << "away" << "name" << "Telefon w torebce|Telefon Ani" << true
            << phone + "cd_name=Telefon Ani;pin=4321" << "";
        QTest::newRow("device, reconnection, nothing typed")
            << "devices" << 4 << "away" << "" << "Telefon w torebce|Telefon Anny" << false
            << phone + "cd_name=Telefon Anny;pin=" << "";

        // No expiry date held: the refill after a reconnection, or another
        // panel's save that leaves the date empty, must not make the date
        // the form showed the user's.
        const QString tablet = QStringLiteral("cd_id=5;cd_desc=Tablet przy lodówce;cd_valid_unlimited=0;"
                                              "cd_valid_to=2027-03-31;");
        QTest::newRow("device without a date, reconnection, then other's date, name typed")
            << "devices" << 5 << "back" << "name" << "Tablet przy lodówce|Tablet Ani" << true
            << tablet + "cd_name=Tablet Ani;pin=4321" << "";
        QTest::newRow("device without a date, reconnection, then other's date, nothing typed")
            << "devices" << 5 << "back" << "" << "Tablet przy lodówce|Tablet w kuchni" << false
            << tablet + "cd_name=Tablet w kuchni;pin=" << "";
        QTest::newRow("account without a date, other's saves, description typed")
            << "users" << 4 << "live" << "desc" << "Opis z tego panelu|1" << true
            << "us_id=4;us_name=gosc;us_active=1;us_valid_unlimited=0;us_valid_to=2027-08-31;"
               "us_desc=Opis z tego panelu"
            << "3|1";
    }

    void formFollowsTheRecord()
    {
        QFETCH(QString, tab);
        QFETCH(int, id);
        QFETCH(QString, when);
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
        // The record as this panel's model holds it.
        auto held = [&] {
            if (accounts) {
                const UserDataStruct *us = users->users().value(id);
                return QStringLiteral("%1|%2|%3|%4").arg(us->us_desc).arg(us->us_active).arg(us->us_valid_unlimited).arg(us->us_valid_to);
            }
            const ClientDeviceDataStruct *dev = devices->devices().value(id);
            return QStringLiteral("%1|%2|%3").arg(dev->cd_desc).arg(dev->cd_valid_unlimited).arg(dev->cd_valid_to);
        };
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
            ui->cd_nameEdit->setText(id == 4 ? QStringLiteral("Telefon Ani") : QStringLiteral("Tablet Ani"));
            ui->cd_pinEdit->setText(QStringLiteral("4321"));
            ui->cd_pinEdit2->setText(QStringLiteral("4321"));
        }
        QCOMPARE(save->property("active").toBool(), !typed.isEmpty());

        const QList<QDomDocument> changes = changesOf(accounts, id);
        if (when != QLatin1String("live")) {
            std::unique_ptr<LogInAgain> logIn;
            QList<QDomDocument> away = when == QLatin1String("away") ? changes : QList<QDomDocument>();
            if (accounts) {
                away.prepend(adminLogin());
                logIn = std::make_unique<LogInAgain>(ui);
            }
            QVERIFY(E2eRig::reconnectAfter(session, away, waitMs));
            QVERIFY(showTab(session.window.get(), deviceLogin, tabName));
        }
        if (when != QLatin1String("away")) {
            E2eRig::AnotherPanel other(session);
            QVERIFY(connectOther(other, loginMode));
            for (const QDomDocument &change : changes) {
                const QString before = held();
                QVERIFY(other.send(change));
                QTRY_VERIFY_WITH_TIMEOUT(held() != before, waitMs);
            }
        }
        if (accounts && when == QLatin1String("away")) {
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

    void valuePutBack_data()
    {
        QTest::addColumn<bool>("reconnect"); // the second change comes while the link is down

        QTest::newRow("another panel's change heard") << false;
        QTest::newRow("another panel's change across a reconnection") << true;
    }

    // This panel saves a device's name and is answered; another panel
    // renames it, and the open form follows. The user puts back the name
    // this panel saved: that is the user's change now, kept when the record
    // changes again, and sent by the next save beside the other change.
    void valuePutBack()
    {
        QFETCH(bool, reconnect);
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        QWidget *list = ui->cd_scrollArea->widget();
        const QString module = QStringLiteral("clientDeviceMgr");
        auto open = [&] {
            E2eRig::tap(row(list, 4));
            E2eRig::tap(ui->cd_mod);
        };

        open();
        ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));
        QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
        QTRY_COMPARE_WITH_TIMEOUT(ui->cd_stackedWidget->currentIndex(), 0, waitMs);
        open();
        QCOMPARE(ui->cd_nameEdit->text(), QStringLiteral("Telefon Ani"));
        {
            E2eRig::AnotherPanel other(session);
            QVERIFY(connectOther(other, deviceLogin));
            QVERIFY(other.send(deviceRequest(4, QStringLiteral("Telefon Bei"))));
            QTRY_COMPARE_WITH_TIMEOUT(devices->devices().value(4)->cd_name, QStringLiteral("Telefon Bei"), waitMs);
        }
        QCOMPARE(ui->cd_nameEdit->text(), QStringLiteral("Telefon Bei"));
        ui->cd_nameEdit->setText(QStringLiteral("Telefon Ani"));

        if (reconnect) {
            QVERIFY(E2eRig::reconnectAfter(session, {phoneDescribed()}, waitMs));
            QVERIFY(showTab(session.window.get(), deviceLogin, QStringLiteral("cd_tab")));
        } else {
            E2eRig::AnotherPanel other(session);
            QVERIFY(connectOther(other, deviceLogin));
            QVERIFY(other.send(phoneDescribed()));
        }
        QTRY_COMPARE_WITH_TIMEOUT(devices->devices().value(4)->cd_desc, QStringLiteral("Telefon w torebce"), waitMs);
        QCOMPARE(ui->cd_stackedWidget->currentIndex(), 1);
        QCOMPARE(ui->cd_nameEdit->text(), QStringLiteral("Telefon Ani"));
        QCOMPARE(ui->cd_descEdit->toPlainText(), QStringLiteral("Telefon w torebce"));
        QVERIFY(ui->cd_saveDev->property("active").toBool());
        QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
        QCOMPARE(mismatch(lastSent(session, module), QStringLiteral("cd_id=4;cd_name=Telefon Ani;cd_desc=Telefon w torebce;"
                                                                    "cd_valid_to=2029-06-30;pin_auth_mode=2")),
                 QString());
    }
};

TARVO_TEST(AccessEditedRecordE2eTest)
#include "edited-record-e2e-test.moc"
