#include "common/info-text.h"
#include "common/test-registry.h"
#include "panel-e2e-steps.h"
#include "panel-fixture.h"
#include "panels/control-panel-config-dev.h"
#include "panels/control-panel-config.h"
#include "simulator/sim-server.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSslSocket>

using namespace PanelE2e;

namespace {
const int waitMs = 20000;

QString hallCommand(int actor_id, int cmd_type)
{
    return QStringLiteral("<modCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"10\""
                          " actor_id=\"%1\" actor_vendor=\"1\" cmd_type=\"%2\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                          "</modCommand>")
        .arg(actor_id)
        .arg(cmd_type);
}

QString modFunction(const QString &name, const QString &description)
{
    return QStringLiteral("<modFunction><function funct_id=\"7\" name=\"%1\" description=\"%2\"/></modFunction>")
        .arg(name, description);
}

// A request of the remotes' module or of the wall panel's, by its command.
QDomDocument request(const QString &command)
{
    const bool remote = command.startsWith(QLatin1String("<setPilot"));
    return E2eRig::moduleRequest(remote ? QStringLiteral("pilot") : QStringLiteral("panel"), command);
}
} // namespace

// The link drops and is made again, and the controller comes back with
// another configuration (another panel changed it meanwhile). The function
// chosen on the wall-panel tab and its name field show what the controller
// sent; its "Aktorzy" page keeps the command loaded with the user's change,
// unsaved, whatever another panel saved meanwhile; a function that is gone
// leaves nothing chosen. The remote shown shows its name as the controller sent it.
class PanelReconnectionE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void theChoiceShowsWhatTheControllerSent_data()
    {
        // What another panel changes while this one is away.
        QTest::addColumn<QStringList>("changes");
        // After the link is back: the function chosen, its name field, and
        // the up-short rows on "Aktorzy".
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QList<int>>("rows");
        // What "Zapisz zmiany" sends: the first command as the user left it,
        // switched off, while the transfer holds under its id the command
        // the user loaded; else nothing, the command no longer loaded.
        QTest::addColumn<QString>("sent");
        // The name of the remote shown.
        QTest::addColumn<QString>("remote");

        QTest::newRow("the same configuration")
            << QStringList() << 7 << QStringLiteral("Goście") << QList<int>{1, 2, 3, 4, 5}
            << hallCommand(8, int(CmdOff)) << QStringLiteral("Pilot salon");
        QTest::newRow("the function renamed, its first command changed")
            << QStringList{QStringLiteral("<modFunction><function funct_id=\"7\" name=\"Goście 2\" description=\"d\"/>"
                                          "</modFunction>"),
                           hallCommand(2, int(CmdOn))}
            << 7 << QStringLiteral("Goście 2") << QList<int>{1, 2, 3, 4, 5} << QString()
            << QStringLiteral("Pilot salon");
        QTest::newRow("a command deleted")
            << QStringList{QStringLiteral(
                   "<delCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"3\"/></delCommand>")}
            << 7 << QStringLiteral("Goście") << QList<int>{1, 2, 4, 5} << hallCommand(8, int(CmdOff))
            << QStringLiteral("Pilot salon");
        QTest::newRow("the function deleted, the remote renamed")
            << QStringList{QStringLiteral("<delFunction><function funct_id=\"7\"/></delFunction>"),
                           QStringLiteral("<setPilotName pilot_id=\"1\" name=\"Pilot hol\"/>")}
            << 0 << QString() << QList<int>() << QString() << QStringLiteral("Pilot hol");
    }

    void theChoiceShowsWhatTheControllerSent()
    {
        QFETCH(QStringList, changes);
        QFETCH(int, chosen);
        QFETCH(QString, field);
        QFETCH(QList<int>, rows);
        QFETCH(QString, sent);
        QFETCH(QString, remote);
        E2eRig::Session session;
        QVERIFY(startOnFunctionList(session, waitMs));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *listPage = window->findChild<ControlPanelConfig *>();
        auto *dev = window->findChild<ControlPanelConfigDev *>();

        // The remote shown, and function 7 with its first up-short command
        // loaded and switched off, unsaved.
        ui->xcp_pilotCombo->setCurrentIndex(1);
        emit ui->xcp_pilotCombo->activated(1);
        tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, 7));
        E2eRig::tap(ui->vrm_devPageButton);
        E2eRig::tap(ui->vrm_upShortButton);
        tapRow(ui->vrm_commandList, rowOf(ui->vrm_commandList, 1));
        ui->vrm_commandCombo->setCurrentIndex(ui->vrm_commandCombo->findData(int(CmdOff)));
        QVERIFY(dev->data().modified);

        // The link drops; another panel changes the configuration; the link
        // is made again and the controller sends it whole.
        NetManager *net = window->parts().net;
        net->setReconnectInterval(600000);
        for (QSslSocket *socket : session.server->findChildren<QSslSocket *>())
            socket->abort();
        QTRY_VERIFY_WITH_TIMEOUT(net->reconnectScheduled(), waitMs);
        {
            E2eRig::AnotherPanel otherPanel(session);
            QVERIFY(otherPanel.connect());
            for (const QString &change : qAsConst(changes))
                QVERIFY2(otherPanel.send(request(change)), qPrintable(change));
        }
        int transfers = 0;
        QObject::connect(window, &MainWindow::settingsUpdated, window, [&transfers] { ++transfers; });
        net->reconnect();
        QTRY_COMPARE_WITH_TIMEOUT(transfers, 1, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(E2eRig::controlsEnabled(*window), waitMs);
        openFunctionList(window, ui);

        QCOMPARE(listPage->selectedFunction(), chosen);
        QCOMPARE(ui->vrm_nameEdit->text(), field);
        QVERIFY(!ui->vrm_saveFunction->isEnabled());
        QCOMPARE(ui->vrm_devPageButton->isEnabled(), chosen != 0);
        QCOMPARE(ui->xcp_pilotName->text(), remote);
        QCOMPARE(ui->xcp_pilotCombo->currentText(), remote);
        if (chosen == 0) {
            QCOMPARE(ui->vrm_stackedWidget->currentWidget(), ui->vrm_listPage);
            return;
        }
        if (ui->vrm_stackedWidget->currentWidget() == ui->vrm_listPage)
            E2eRig::tap(ui->vrm_devPageButton);
        const bool kept = !sent.isEmpty();
        QCOMPARE(PanelFixture::rowIds(ui->vrm_commandList), rows);
        QCOMPARE(dev->data().cmd_id, kept ? 1 : 0);
        QCOMPARE(ui->vrm_commandList->selectedItems().size(), kept ? 1 : 0);
        QCOMPARE(ui->vrm_modCommand->isEnabled(), kept);
        QCOMPARE(E2eRig::takeInfoText(window).contains(QStringLiteral("Tej komendy już nie ma")), !kept);

        session.requests.clear();
        E2eRig::checkTapSends(session, ui->vrm_modCommand, QStringLiteral("panel"), sent, waitMs);
    }

    void aTypedNameOutlivesTheTransfer_data()
    {
        // What another panel changes while this one is away, and the name
        // typed into function 7's form before (empty: none).
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QString>("typed");
        // After the link is back: whether function 7 is listed, its name
        // field, whether its save is offered, and what the save sends.
        QTest::addColumn<bool>("listed");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");

        const QString description = QStringLiteral("Przyjęcie gości");
        const QStringList renamed{modFunction(QStringLiteral("Goście 2"), description)};
        const QString typed = QStringLiteral("Goście X");
        QTest::newRow("nothing changed") << QStringList() << "" << true << "Goście" << false << "";
        QTest::newRow("nothing changed, a name typed")
            << QStringList() << typed << true << typed << true << modFunction(typed, description);
        QTest::newRow("renamed") << renamed << "" << true << "Goście 2" << false << "";
        QTest::newRow("renamed, a name typed") << renamed << typed << true << typed << true
                                               << modFunction(typed, description);
        QTest::newRow("deleted, a name typed")
            << QStringList{QStringLiteral("<delFunction><function funct_id=\"7\"/></delFunction>")} << typed << false
            << "" << false << "";
    }

    // The chosen function's form after a reconnection: a name the user
    // typed stays, unsaved, while the function is there; untouched, it
    // shows what the controller sent.
    void aTypedNameOutlivesTheTransfer()
    {
        QFETCH(QStringList, changes);
        QFETCH(QString, typed);
        QFETCH(bool, listed);
        QFETCH(QString, field);
        QFETCH(bool, offered);
        QFETCH(QString, sent);
        E2eRig::Session session;
        QVERIFY(startOnFunctionList(session, waitMs));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, 7));
        if (!typed.isEmpty()) {
            QTest::keyClick(ui->vrm_nameEdit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClick(ui->vrm_nameEdit, Qt::Key_Backspace);
            for (const QChar c : typed)
                QTest::sendKeyEvent(QTest::Click, ui->vrm_nameEdit, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QVERIFY(ui->vrm_saveFunction->isEnabled());
        }

        QList<QDomDocument> requests;
        for (const QString &change : qAsConst(changes))
            requests << request(change);
        QVERIFY(E2eRig::reconnectAfter(session, requests, waitMs));
        openFunctionList(window, ui);

        QCOMPARE(rowOf(ui->vrm_functionList, 7) != nullptr, listed);
        QCOMPARE(ui->vrm_nameEdit->text(), field);
        QCOMPARE(ui->vrm_saveFunction->isEnabled(), offered);
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->vrm_saveFunction, QStringLiteral("panel"), sent, waitMs);
    }
};

TARVO_TEST(PanelReconnectionE2eTest)
#include "panel-reconnection-e2e-test.moc"
