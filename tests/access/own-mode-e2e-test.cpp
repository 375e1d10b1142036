#include "access-rig.h"
#include "access/client-device-mgr.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"

#include <QComboBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

using namespace AccessE2e;

// This client's PIN mode is saved alone, on its PIN page, and kept in its
// device's record, which the device's form saves whole: the form opens with
// the mode last sent, follows the mode's answer as it follows a device's
// change, and its save sends the mode the user chose last, never the one
// before it.
class AccessOwnModeE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        AccessE2e::forgetLogin();
    }

    void deviceSavedAfterTheMode_data()
    {
        QTest::addColumn<int>("delay");      // the controller's reply delay
        QTest::addColumn<bool>("openFirst"); // the device's form opened before the mode's answer
        QTest::addColumn<int>("cd_id");      // the device opened: this client's (5) or another
        QTest::addColumn<int>("mode");       // the mode its form shows and its save sends

        QTest::newRow("answered, then the own device saved") << 0 << false << 5 << 1;
        QTest::newRow("own device changed before the answer") << 2500 << true << 5 << 1;
        QTest::newRow("another device keeps its mode") << 2500 << true << 4 << 2;
    }

    // The mode "Przy połączeniu przez internet" chosen on the PIN page, then
    // a device's description changed on its form and saved.
    void deviceSavedAfterTheMode()
    {
        QFETCH(int, delay);
        QFETCH(bool, openFirst);
        QFETCH(int, cd_id);
        QFETCH(int, mode);
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        session.server->options().replyDelayMs = delay;
        Ui::MainWindow *ui = session.window->parts().ui;
        const QString module = QStringLiteral("clientDeviceMgr");
        auto modeTold = [&session] {
            return QTest::qWaitFor([&session] { return !session.window->findChildren<InfoPage *>().isEmpty(); },
                                   waitMs)
                && takeInfoText(session.window.get()) == QStringLiteral("Tryb autoryzacji został zmieniony");
        };

        E2eRig::tap(ui->cd_pinPageButton);
        QCOMPARE(ui->cd_pinAuthMode_2->currentData().toInt(), 0);
        QVERIFY(E2eRig::choose(ui->cd_pinAuthMode_2, 1));
        QTRY_COMPARE_WITH_TIMEOUT(lastSent(session, module).tagName(), QStringLiteral("setAuthMode"), waitMs);
        if (!openFirst)
            QVERIFY(modeTold());
        E2eRig::tap(ui->cd_list);
        E2eRig::tap(row(ui->cd_scrollArea->widget(), cd_id));
        E2eRig::tap(ui->cd_mod);
        QCOMPARE(ui->cd_pinAuthMode->currentData().toInt(), mode);
        ui->cd_descEdit->setPlainText(QStringLiteral("Opis zmieniony"));
        if (openFirst) {
            QVERIFY(modeTold());
            QCOMPARE(ui->cd_stackedWidget->currentWidget(), ui->cd_devPage);
            QCOMPARE(ui->cd_descEdit->toPlainText(), QStringLiteral("Opis zmieniony"));
            QCOMPARE(ui->cd_pinAuthMode->currentData().toInt(), mode);
        }
        QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), QStringLiteral("modDev"));
        QCOMPARE(mismatch(sent, QStringLiteral("cd_id=%1;cd_desc=Opis zmieniony;pin_auth_mode=%2").arg(cd_id).arg(mode)),
                 QString());
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        QTRY_COMPARE_WITH_TIMEOUT(devices->devices().value(cd_id)->cd_desc, QStringLiteral("Opis zmieniony"), waitMs);
        QCOMPARE(devices->devices().value(5)->pin_auth_mode, 1);
        E2eRig::tap(ui->cd_pinPageButton);
        QCOMPARE(ui->cd_pinAuthMode_2->currentData().toInt(), 1);
    }

    // The controller leaves the mode's save unanswered: after the wait the
    // user is told, and the PIN page and the device's form, opened on the
    // mode on its way, show the mode the controller holds; the form's save
    // sends that one.
    void modeGivenUp()
    {
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        session.server->options().leaveUnanswered[QStringLiteral("setAuthMode")] = 1;
        Ui::MainWindow *ui = session.window->parts().ui;
        session.window->findChild<ClientDeviceMgr *>()->setAnswerWait(1000);
        const QString module = QStringLiteral("clientDeviceMgr");

        E2eRig::tap(ui->cd_pinPageButton);
        QVERIFY(E2eRig::choose(ui->cd_pinAuthMode_2, 1));
        QTRY_COMPARE_WITH_TIMEOUT(lastSent(session, module).tagName(), QStringLiteral("setAuthMode"), waitMs);
        E2eRig::tap(ui->cd_list);
        E2eRig::tap(row(ui->cd_scrollArea->widget(), 5));
        E2eRig::tap(ui->cd_mod);
        QCOMPARE(ui->cd_pinAuthMode->currentData().toInt(), 1);
        QVERIFY(E2eRig::toldWithin(session.window.get(),
                                   QStringLiteral("Sterownik nie potwierdził zmiany trybu autoryzacji"), waitMs));
        QCOMPARE(ui->cd_pinAuthMode->currentData().toInt(), 0);
        QVERIFY(!ui->cd_saveDev->property("active").toBool());
        QVERIFY(tapAndSend(session, ui->cd_saveDev, module));
        QCOMPARE(mismatch(lastSent(session, module), QStringLiteral("cd_id=5;pin_auth_mode=0")), QString());
        E2eRig::tap(ui->cd_pinPageButton);
        QCOMPARE(ui->cd_pinAuthMode_2->currentData().toInt(), 0);
    }

    void modeToldOnce_data()
    {
        QTest::addColumn<int>("delay");         // the controller's reply delay
        QTest::addColumn<QList<int>>("modes");  // chosen in turn on the PIN page
        QTest::addColumn<bool>("eachAnswered"); // each choice's answer came before the next choice
        QTest::addColumn<int>("told");          // the times the change is told

        QTest::newRow("chosen once") << 0 << QList<int>{1} << true << 1;
        QTest::newRow("chosen twice, each answered") << 0 << QList<int>{1, 2} << true << 2;
        QTest::newRow("chosen twice before the first answer") << 1500 << QList<int>{1, 2} << false << 1;
        QTest::newRow("chosen three times before the first answer") << 1500 << QList<int>{1, 2, 1} << false << 1;
    }

    // The mode's answer carries nothing: when the user chose again before
    // it came, it cannot tell the choices apart, and the mode chosen last
    // stands. The answers still owed to the earlier choices tell nothing.
    void modeToldOnce()
    {
        QFETCH(int, delay);
        QFETCH(QList<int>, modes);
        QFETCH(bool, eachAnswered);
        QFETCH(int, told);
        E2eRig::Session session;
        QVERIFY(openTab(session, deviceLogin, QStringLiteral("cd_tab")));
        session.server->options().replyDelayMs = delay;
        Ui::MainWindow *ui = session.window->parts().ui;
        E2eRig::HeardUpdates updates(session.window.get(), &NetManager::updateDevInfo);
        const QString word = QStringLiteral("Tryb autoryzacji został zmieniony");
        QString shown;
        auto answers = [&] { return updates.commands.count(QStringLiteral("authModeUpdate")); };

        E2eRig::tap(ui->cd_pinPageButton);
        for (int i = 0; i < modes.size(); ++i) {
            QVERIFY(E2eRig::choose(ui->cd_pinAuthMode_2, modes.at(i)));
            if (eachAnswered)
                QTRY_COMPARE_WITH_TIMEOUT(answers(), i + 1, waitMs);
            shown += takeInfoText(session.window.get());
        }
        QTRY_COMPARE_WITH_TIMEOUT(answers(), modes.size(), waitMs);
        QCoreApplication::processEvents();
        shown += takeInfoText(session.window.get());
        QCOMPARE(shown.count(word), told);
        QCOMPARE(shown, QString(word).repeated(told));
        // The mode chosen last is this client's device's, and the page's.
        const int last = modes.constLast();
        QCOMPARE(session.window->findChild<ClientDeviceMgr *>()->devices().value(5)->pin_auth_mode, last);
        QCOMPARE(ui->cd_pinAuthMode_2->currentData().toInt(), last);
    }
};

TARVO_TEST(AccessOwnModeE2eTest)
#include "own-mode-e2e-test.moc"
