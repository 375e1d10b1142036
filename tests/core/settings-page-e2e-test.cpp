#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/settings-page.h"
#include "core/singleton.h"
#include "run-folder.h"
#include "ui_main-window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

// The controller's e-mail account and service link on the settings tab,
// against a controller that answers late, never, or across a reconnection:
// the user's typing since a save or in a transfer stays, the page's own
// answer shows the account as saved, and a save nothing answers is given up
// with a word.
class SettingsPageE2eTest : public QObject
{
    Q_OBJECT

    static constexpr int waitMs = 20000;
    static constexpr int lateMs = 1500;
    // The wait of a save the controller leaves unanswered.
    static constexpr int shortWaitMs = 1000;

    E2eRig::Session session;
    Ui::MainWindow *ui = nullptr;

    // The settings tab shown, the controller answering after delay and
    // leaving the first request unanswered given; what the window sent
    // until then is forgotten.
    bool openTab(int delay, const QString &unanswered)
    {
        if (!E2eRig::startSession(session, waitMs, QSize(800, 480)))
            return false;
        session.server->options().replyDelayMs = delay;
        if (!unanswered.isEmpty())
            session.server->options().leaveUnanswered[unanswered] = 1;
        session.window->findChild<SettingsPage *>()->setAnswerWait(
            unanswered.isEmpty() ? SettingsPage::defaultAnswerWaitMs : shortWaitMs);
        ui = session.window->parts().ui;
        QWidget *tab = ui->cp_saveEmail;
        while (tab && ui->c_tabWidget->indexOf(tab) < 0)
            tab = tab->parentWidget();
        session.window->changePage(Singleton::getInstance()->configPageIdx, 0);
        ui->c_tabWidget->setCurrentWidget(tab);
        QCoreApplication::processEvents();
        session.requests.clear();
        return tab != nullptr;
    }

    // The attribute given of each request of that command the controller
    // received, in order.
    QStringList received(const QString &command, const QString &attribute) const
    {
        QStringList values;
        for (const QDomDocument &doc : E2eRig::requestsOfModule(session, QStringLiteral("server"))) {
            const QDomElement e = doc.documentElement().firstChildElement().firstChildElement();
            if (e.tagName() == command)
                values << e.attribute(attribute);
        }
        return values;
    }

    // Taps the button; true once the controller received one more request
    // of that command.
    bool tapAndReceive(QPushButton *button, const QString &command)
    {
        const int before = received(command, command).size();
        E2eRig::tap(button);
        return QTest::qWaitFor([&] { return received(command, command).size() > before; }, waitMs);
    }

private slots:
    void initTestCase()
    {
        RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
    }

    void cleanup()
    {
        E2eRig::endSession(session);
    }

    void emailAccount_data()
    {
        QTest::addColumn<int>("delay");       // the controller's reply delay
        QTest::addColumn<bool>("unanswered"); // the first save is never answered
        // What the user does once the account is typed: "save" and wait,
        // "save, type" another login before the answer, "save twice" (the
        // second with another login), or the link drops and comes back
        // ("transfer") without a save.
        QTest::addColumn<QString>("doing");
        QTest::addColumn<QString>("login");    // the login shown in the end
        QTest::addColumn<bool>("passKept");    // the password typed still there
        QTest::addColumn<QString>("info");     // what the popups said
        QTest::addColumn<QString>("received"); // the logins of the saves the controller received

        const QString saved = QStringLiteral("Konfiguracja konta email została zapisana");
        QTest::newRow("answered late") << lateMs << false << "save" << "nowy.login" << false << saved << "nowy.login";
        QTest::newRow("answered late, typed on since")
            << lateMs << false << "save, type" << "inny.login" << true << saved << "nowy.login";
        // Both saves answered: the word, shown already at the second answer,
        // is not shown again.
        QTest::newRow("answered late, saved again with another login")
            << lateMs << false << "save twice" << "inny.login" << false << saved << "nowy.login,inny.login";
        QTest::newRow("refused without a word")
            << 0 << true << "save" << "nowy.login" << true << "Sterownik nie potwierdził zapisu konta email"
            << "nowy.login";
        QTest::newRow("a reconnection's transfer while typed")
            << 0 << false << "transfer" << "nowy.login" << true << "" << "";
    }

    void emailAccount()
    {
        QFETCH(int, delay);
        QFETCH(bool, unanswered);
        QFETCH(QString, doing);
        QFETCH(QString, login);
        QFETCH(bool, passKept);
        QFETCH(QString, info);
        QFETCH(QString, received);
        QVERIFY(openTab(delay, unanswered ? QStringLiteral("saveEmailCfg") : QString()));
        const QString command = QStringLiteral("saveEmailCfg");
        ui->cp_loginEdit->setText(QStringLiteral("nowy.login"));
        ui->cp_serverEdit->setText(QStringLiteral("smtp.nowy.pl"));
        ui->cp_passEdit->setText(QStringLiteral("haslo123"));

        if (doing == QLatin1String("transfer")) {
            QVERIFY(E2eRig::reconnectAfter(session, {}, waitMs));
        } else {
            QVERIFY(tapAndReceive(ui->cp_saveEmail, command));
            QCOMPARE(ui->cp_saveEmail->text(), QStringLiteral("Sprawdzam..."));
            if (doing != QLatin1String("save"))
                ui->cp_loginEdit->setText(QStringLiteral("inny.login"));
            if (doing == QLatin1String("save twice"))
                QVERIFY(tapAndReceive(ui->cp_saveEmail, command));
            QTRY_COMPARE_WITH_TIMEOUT(ui->cp_saveEmail->text(), QStringLiteral("Sprawdź i zapisz"), waitMs);
        }
        QCOMPARE(ui->cp_loginEdit->text(), login);
        QCOMPARE(ui->cp_serverEdit->text(), QStringLiteral("smtp.nowy.pl"));
        QCOMPARE(ui->cp_passEdit->text(), passKept ? QStringLiteral("haslo123") : QString());
        QCOMPARE(E2eRig::takeInfoText(session.window.get()), info);
        QCOMPARE(this->received(command, QStringLiteral("login")).join(QLatin1Char(',')), received);
        if (!passKept)
            return;
        // What the form keeps is what its next save sends.
        QVERIFY(tapAndReceive(ui->cp_saveEmail, command));
        QCOMPARE(this->received(command, QStringLiteral("login")).constLast(), login);
        QCOMPARE(this->received(command, QStringLiteral("pass")).constLast(), QStringLiteral("haslo123"));
    }

    // The link drops while the account is on the screen; another panel saves
    // the account while this one is away, or nothing changes, and the
    // refreshing transfer holds the account. The fields the user typed stay
    // as typed, the password with them; every other shows the account as
    // the controller holds it now, and the next save sends exactly that.
    void reconnection_data()
    {
        QTest::addColumn<QStringList>("typed"); // "field:text", field a line edit's name
        QTest::addColumn<QString>("other");     // the other panel's account as "login/server"; none when empty
        QTest::addColumn<QString>("shown");     // "login/server/password" after the transfer
        QTest::addColumn<QString>("sent");      // the same of the next save

        const QString login = QStringLiteral("cp_loginEdit:nowy.login");
        const QString server = QStringLiteral("cp_serverEdit:smtp.nowy.pl");
        const QString pass = QStringLiteral("cp_passEdit:haslo123");
        const QString other = QStringLiteral("biuro.kowalskich/smtp.inny.pl");
        QTest::newRow("login typed, another panel's account saved: the login and password stay, the server as saved")
            << QStringList{login, pass} << other << "nowy.login/smtp.inny.pl/haslo123"
            << "nowy.login/smtp.inny.pl/haslo123";
        QTest::newRow("server typed, another panel's account saved: the server and password stay, the login as saved")
            << QStringList{server, pass} << other << "biuro.kowalskich/smtp.nowy.pl/haslo123"
            << "biuro.kowalskich/smtp.nowy.pl/haslo123";
        QTest::newRow("nothing typed, another panel's account saved: refilled")
            << QStringList() << other << "biuro.kowalskich/smtp.inny.pl/" << "biuro.kowalskich/smtp.inny.pl/haslo123";
        QTest::newRow("login typed, nothing changed: the login and password stay")
            << QStringList{login, pass} << QString() << "nowy.login/smtp.example.com/haslo123"
            << "nowy.login/smtp.example.com/haslo123";
    }

    void reconnection()
    {
        QFETCH(QStringList, typed);
        QFETCH(QString, other);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        QVERIFY(openTab(0, QString()));
        QCOMPARE(ui->cp_loginEdit->text(), QStringLiteral("dom.kowalskich"));
        const auto type = [this](const QString &step) {
            auto *edit = ui->cp_saveEmail->window()->findChild<QLineEdit *>(step.section(QLatin1Char(':'), 0, 0));
            QVERIFY(edit);
            edit->selectAll();
            QTest::keyClicks(edit, step.section(QLatin1Char(':'), 1));
        };
        for (const QString &step : typed)
            type(step);
        QList<QDomDocument> away;
        if (!other.isEmpty()) {
            away << E2eRig::moduleRequest(QStringLiteral("server"),
                                          QStringLiteral("<saveEmailCfg login=\"%1\" pass=\"inne\" server=\"%2\" "
                                                         "test=\"\"/>")
                                              .arg(other.section(QLatin1Char('/'), 0, 0),
                                                   other.section(QLatin1Char('/'), 1)));
        }
        QVERIFY(E2eRig::reconnectAfter(session, away, waitMs));

        const auto form = [this] {
            return QStringList{ui->cp_loginEdit->text(), ui->cp_serverEdit->text(), ui->cp_passEdit->text()}.join(
                QLatin1Char('/'));
        };
        QCOMPARE(form(), shown);
        if (ui->cp_passEdit->text().isEmpty())
            type(QStringLiteral("cp_passEdit:haslo123"));
        const QString command = QStringLiteral("saveEmailCfg");
        QVERIFY(tapAndReceive(ui->cp_saveEmail, command));
        QCOMPARE(QStringList({this->received(command, QStringLiteral("login")).constLast(),
                              this->received(command, QStringLiteral("server")).constLast(),
                              this->received(command, QStringLiteral("pass")).constLast()})
                     .join(QLatin1Char('/')),
                 sent);
    }

    void serviceLink_data()
    {
        QTest::addColumn<int>("delay");
        QTest::addColumn<bool>("unanswered"); // the first switch is never answered
        QTest::addColumn<int>("taps");        // taps on the button before the answer
        QTest::addColumn<QString>("waiting"); // the button meanwhile
        QTest::addColumn<QString>("label");   // the link's state in the end
        QTest::addColumn<QString>("button");  // the button in the end
        QTest::addColumn<QString>("info");
        QTest::addColumn<QString>("received"); // the switches the controller received

        const QString open = QStringLiteral("Otwórz połączenie serwisowe");
        const QString close = QStringLiteral("Zamknij połączenie serwisowe");
        const QString opened = QStringLiteral("Połączenie serwisowe jest otwarte");
        const QString closed = QStringLiteral("Połączenie serwisowe jest zamknięte");
        QTest::newRow("answered late") << lateMs << false << 1 << close << opened << close << "" << "1";
        QTest::newRow("answered late, tapped again meanwhile")
            << lateMs << false << 2 << open << closed << open << "" << "1,0";
        QTest::newRow("refused without a word")
            << 0 << true << 1 << close << closed << open
            << "Sterownik nie potwierdził zmiany połączenia serwisowego" << "1";
    }

    void serviceLink()
    {
        QFETCH(int, delay);
        QFETCH(bool, unanswered);
        QFETCH(int, taps);
        QFETCH(QString, waiting);
        QFETCH(QString, label);
        QFETCH(QString, button);
        QFETCH(QString, info);
        QFETCH(QString, received);
        QVERIFY(openTab(delay, unanswered ? QStringLiteral("serviceConn") : QString()));
        const QString command = QStringLiteral("serviceConn");
        E2eRig::HeardUpdates heard(session.window.get(), &NetManager::updateServerInfo);
        for (int i = 0; i < taps; ++i)
            QVERIFY(tapAndReceive(ui->cp_serviceButton, command));
        // The button shows what was sent; the label what the controller says.
        QCOMPARE(ui->cp_serviceButton->text(), waiting);
        QCOMPARE(ui->cp_serviceLabel->text(), QStringLiteral("Połączenie serwisowe jest zamknięte"));
        const int answers = unanswered ? 0 : taps;
        QTRY_VERIFY_WITH_TIMEOUT(heard.commands.size() == answers && ui->cp_serviceButton->text() == button, waitMs);
        QCOMPARE(ui->cp_serviceLabel->text(), label);
        QCOMPARE(E2eRig::takeInfoText(session.window.get()), info);
        QCOMPARE(this->received(command, command).join(QLatin1Char(',')), received);
        // The next tap acts on what the button shows.
        QVERIFY(tapAndReceive(ui->cp_serviceButton, command));
        QCOMPARE(this->received(command, command).constLast(),
                 button == QStringLiteral("Otwórz połączenie serwisowe") ? QStringLiteral("1") : QStringLiteral("0"));
    }
};

TARVO_TEST(SettingsPageE2eTest)
#include "settings-page-e2e-test.moc"
