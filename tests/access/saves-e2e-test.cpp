#include "access-rig.h"
#include "access/users-config.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"

#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTextEdit>

using namespace AccessE2e;

// The controller answers a panel's saves in the order they came, and may
// refuse one without a word: a confirmed save ends every earlier save of its
// record, and a deleted record ends every save of it still waiting, so that
// nothing of them is offered again.
class AccessSavesE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        AccessE2e::forgetLogin();
    }

    void refusedThenConfirmed_data()
    {
        QTest::addColumn<bool>("refused"); // the first save is never answered

        QTest::newRow("first save refused without a word") << true;
        QTest::newRow("first save answered") << false;
    }

    // Account 3 saved with "A", then with "B", which is confirmed: opened
    // again it shows "B", and its save sends "B".
    void refusedThenConfirmed()
    {
        QFETCH(bool, refused);
        E2eRig::Session session;
        QVERIFY(openTab(session, userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        QWidget *list = ui->us_scrollArea->widget();
        const QString module = QStringLiteral("users");

        E2eRig::tap(row(list, 3));
        E2eRig::tap(ui->us_mod);
        ui->us_descEdit->setPlainText(QStringLiteral("A"));
        if (refused)
            session.server->options().leaveUnanswered[QStringLiteral("modUser")] = 1;
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        if (refused) {
            QCOMPARE(ui->us_stackedWidget->currentIndex(), 1);
            QCOMPARE(ui->us_accPageText->text(), QString());
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(usersShown(users).contains(QStringLiteral("3:piotr:A")), waitMs);
            QCOMPARE(ui->us_stackedWidget->currentIndex(), 0);
            E2eRig::tap(row(list, 3));
            E2eRig::tap(ui->us_mod);
            QCOMPARE(ui->us_descEdit->toPlainText(), QStringLiteral("A"));
        }
        ui->us_descEdit->setPlainText(QStringLiteral("B"));
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        QTRY_VERIFY_WITH_TIMEOUT(usersShown(users).contains(QStringLiteral("3:piotr:B")), waitMs);
        QCOMPARE(ui->us_stackedWidget->currentIndex(), 0);
        QCOMPARE(ui->us_accPageText->text(), QStringLiteral("Zmiany zostały zapisane"));

        E2eRig::tap(row(list, 3));
        E2eRig::tap(ui->us_mod);
        QCOMPARE(ui->us_descEdit->toPlainText(), QStringLiteral("B"));
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), QStringLiteral("modUser"));
        QCOMPARE(mismatch(sent, QStringLiteral("us_id=3;us_name=piotr;us_desc=B")), QString());
    }

    void idReused_data()
    {
        QTest::addColumn<bool>("replaced"); // another panel deletes account 4 and adds "ola"
        QTest::addColumn<int>("page");      // the page shown then
        QTest::addColumn<QString>("sends"); // what account 4's form, opened again, sends unchanged

        QTest::newRow("deleted, its id given to a new account")
            << true << 0 << "us_id=4;us_name=ola;us_desc=Konto z innego panelu";
        QTest::newRow("no other panel") << false << 1 << "us_id=4;us_name=gosc;us_desc=Konto gościa";
    }

    // Account 4 ("gosc") saved and never answered. Once another panel deleted
    // it and added "ola" under its id, account 4 opens as "ola", and its
    // save leaves "ola" as she is.
    void idReused()
    {
        QFETCH(bool, replaced);
        QFETCH(int, page);
        QFETCH(QString, sends);
        E2eRig::Session session;
        QVERIFY(openTab(session, userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        QWidget *list = ui->us_scrollArea->widget();
        const QString module = QStringLiteral("users");

        E2eRig::tap(row(list, 4));
        E2eRig::tap(ui->us_mod);
        ui->us_descEdit->setPlainText(QStringLiteral("Konto gościa"));
        session.server->options().leaveUnanswered[QStringLiteral("modUser")] = 1;
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        if (replaced) {
            E2eRig::AnotherPanel other(session);
            QVERIFY(connectOther(other, userLogin));
            QVERIFY(other.send(deleteRequest(module, QStringLiteral("delUser"), QStringLiteral("us_id"), 4)));
            QVERIFY(other.send(accountRequest(QStringLiteral("addUser"), 0, QStringLiteral("ola"),
                                              QStringLiteral("Konto z innego panelu"))));
            QTRY_VERIFY_WITH_TIMEOUT(usersShown(users).contains(QStringLiteral("4:ola:")), waitMs);
        }
        QCOMPARE(ui->us_stackedWidget->currentIndex(), page);

        E2eRig::tap(ui->us_list);
        E2eRig::tap(row(list, 4));
        E2eRig::tap(ui->us_mod);
        QVERIFY(tapAndSend(session, ui->us_saveUser, module));
        const QDomElement sent = lastSent(session, module);
        QCOMPARE(sent.tagName(), QStringLiteral("modUser"));
        QCOMPARE(mismatch(sent, sends), QString());
    }
};

TARVO_TEST(AccessSavesE2eTest)
#include "saves-e2e-test.moc"
