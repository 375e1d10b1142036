#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/request.h"
#include "panels/control-panel-config-dev.h"
#include "panels/control-panel-mgr.h"
#include "ui_main-window.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

const int waitMs = 20000;

} // namespace

// The devices page of a panel function in the real main window against the
// simulator: a command added to a press shows in the list once, when the
// controller has confirmed it.
class PanelConfigE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void addedDeviceCommandShowsOnceConfirmed()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        MainWindow &window = *session.window;
        Ui::MainWindow *ui = window.parts().ui;
        auto *mgr = window.findChild<ControlPanelMgr *>();
        auto *page = window.findChild<ControlPanelConfigDev *>();
        QVERIFY(mgr && page);

        // Function 3 ("Kuchnia") on the list page, its up-short press.
        QListWidgetItem *function = nullptr;
        for (int i = 0; i < ui->vrm_functionList->count(); ++i) {
            if (ui->vrm_functionList->item(i)->data(Qt::UserRole).toInt() == 3)
                function = ui->vrm_functionList->item(i);
        }
        QVERIFY(function);
        emit ui->vrm_functionList->itemClicked(function);
        QVERIFY(ui->vrm_devPageButton->isEnabled());
        ui->vrm_devPageButton->click();
        ui->vrm_upShortButton->click();
        QCOMPARE(ui->vrm_commandList->count(), 1);

        // The hall's light, switched on.
        QAbstractItemModel *targets = ui->vrm_devList->model();
        QModelIndex hall;
        for (int row = 0; row < targets->rowCount(); ++row) {
            const QModelIndex index = targets->index(row, 0);
            if (index.data(Qt::UserRole).toInt() == ActorCircuit && index.data(Qt::UserRole + 1).toInt() == 8)
                hall = index;
        }
        QVERIFY(hall.isValid());
        emit ui->vrm_devList->clicked(hall);
        ui->vrm_commandCombo->setCurrentIndex(ui->vrm_commandCombo->findData(int(CmdOn)));
        QVERIFY(ui->vrm_addCommand->isEnabled());
        ui->vrm_addCommand->click();
        // Nothing shows before the controller confirms.
        QCOMPARE(ui->vrm_commandList->count(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(ui->vrm_commandList->count(), 2, waitMs);
        QTest::qWait(300);
        QCOMPARE(ui->vrm_commandList->count(), 2);
        const int cmd_id = ui->vrm_commandList->item(1)->data(Qt::UserRole).toInt();
        QCOMPARE(cmd_id, 2);
        QCOMPARE(mgr->functionMap.value(3).upShortCmd.value(cmd_id).actor_id, 8);
        int adds = 0;
        for (const QDomDocument &request : qAsConst(session.requests))
            adds += request.elementsByTagName(QStringLiteral("addCommand")).size();
        QCOMPARE(adds, 1);
        // The page stays ready to add the same command again.
        QVERIFY(ui->vrm_addCommand->isEnabled());
    }

    // Another client deletes logic rule 2, on which function 7 ("Goście")
    // has an event command: the client asks the controller to delete that
    // command, and the model loses it with the confirmation.
    void deletedLogicRuleTakesItsEventCommands()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        MainWindow &window = *session.window;
        auto *mgr = window.findChild<ControlPanelMgr *>();
        auto onLogicRule = [mgr] {
            int funct_id = 0;
            return mgr->isTaskUsed(ActorLogicTask, 2, &funct_id) ? funct_id : 0;
        };
        QCOMPARE(onLogicRule(), 7);
        Request request(QStringLiteral("logic"), QStringLiteral("delTask"));
        request.appendElement(QStringLiteral("task")).setAttribute(QStringLiteral("l_id"), 2);
        window.findChild<NetManager *>()->sendToServer(request.document());
        QTRY_COMPARE_WITH_TIMEOUT(onLogicRule(), 0, waitMs);
        QCOMPARE(mgr->functionMap.value(7).upShortEventCmd.keys(), (QList<int>{1, 2}));
        int deletes = 0;
        for (const QDomDocument &request : qAsConst(session.requests))
            deletes += request.elementsByTagName(QStringLiteral("delEventCommand")).size();
        QCOMPARE(deletes, 1);
    }
};

TARVO_TEST(PanelConfigE2eTest)
#include "panel-config-e2e-test.moc"
