#include "common/test-registry.h"
#include "panel-e2e-steps.h"
#include "panel-fixture.h"
#include "panels/control-panel-config-dev.h"
#include "panels/control-panel-config-event.h"
#include "panels/control-panel-config-temp.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>

using namespace PanelE2e;

namespace {
const int waitMs = 20000;

// The command pages' widgets that a test taps, and the page's edit buffer.
struct ShownPage
{
    QPushButton *pageButton;
    QPushButton *upShort;
    QListWidget *list;
    QPushButton *save;
    QPushButton *remove;
    QPushButton *add;
    const CommandPageBuffer *buffer;
};

ShownPage shownPage(MainWindow *window, Ui::MainWindow *ui, const QString &page)
{
    if (page == QLatin1String("event"))
        return {ui->vrm_eventPageButton, ui->vrm_upShortButton3, ui->vrm_commandList3, ui->vrm_modEvent,
                ui->vrm_delEvent, ui->vrm_addEvent, &window->findChild<ControlPanelConfigEvent *>()->data()};
    if (page == QLatin1String("temp"))
        return {ui->vrm_tempPageButton, ui->vrm_upShortButton2, ui->vrm_commandList2, ui->vrm_modProgram,
                ui->vrm_delProgram, ui->vrm_addProgram, &window->findChild<ControlPanelConfigTemp *>()->data()};
    return {ui->vrm_devPageButton, ui->vrm_upShortButton, ui->vrm_commandList, ui->vrm_modCommand,
            ui->vrm_delCommand, ui->vrm_addCommand, &window->findChild<ControlPanelConfigDev *>()->data()};
}

// The device list's row of a target.
QModelIndex targetRow(const QAbstractItemModel *targets, int actor_type, int actor_id)
{
    for (int row = 0; row < targets->rowCount(); ++row) {
        const QModelIndex index = targets->index(row, 0);
        if (index.data(Qt::UserRole).toInt() == actor_type && index.data(Qt::UserRole + 1).toInt() == actor_id)
            return index;
    }
    return QModelIndex();
}

QString devCommand(const QString &tag, int cmd_id, int actor_id, int cmd_type, int button_mode = 1)
{
    return QStringLiteral("<%1><cmd funct_id=\"7\" button_mode=\"%5\" cmd_id=\"%2\" actor_type=\"10\" actor_id=\"%3\""
                          " actor_vendor=\"1\" cmd_type=\"%4\" cmd_data=\"100x100x100x200x0x0x0\"/></%1>")
        .arg(tag)
        .arg(cmd_id)
        .arg(actor_id)
        .arg(cmd_type)
        .arg(button_mode);
}

QString deleted(const QString &tag, int cmd_id, int button_mode = 1)
{
    return QStringLiteral("<%1><cmd funct_id=\"7\" button_mode=\"%3\" cmd_id=\"%2\"/></%1>")
        .arg(tag)
        .arg(cmd_id)
        .arg(button_mode);
}

QString order(const QString &tag, const QList<int> &ids)
{
    QString c;
    for (int i = 0; i < ids.size(); ++i)
        c += QStringLiteral("<c cmd_id=\"%1\" order_id=\"%2\"/>").arg(ids.at(i)).arg(i + 1);
    return QStringLiteral("<%1><order funct_id=\"7\" button_mode=\"1\">%2</order></%1>").arg(tag, c);
}
} // namespace

// The three command pages of a panel function while another panel changes
// the commands of the same function: the command loaded, its unsaved change
// and an unsaved order stay, so that the next tap sends what the user chose;
// another panel's change of the loaded command shows it as saved, and its
// delete leaves nothing loaded. The page's own answers do what its requests
// were for.
class CommandPagesOtherPanelE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void theUsersWorkStays_data()
    {
        // The page of function 7 ("Goście") and its up-short press, and what
        // the user did there: "edit", the first command loaded and changed
        // (devices: switched off; events: deactivated; temperature: program
        // 2); "order", the first row dragged to the end; "loaded", the first
        // command loaded; "compose", the hall's light to be switched on.
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("setup");
        // The user's own tap: "save", "delete", "add"; or the other panel's
        // request.
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        // After the confirmation: the rows' ids and the command loaded.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("loaded");
        // What the next tap sends (on "Zapisz zmiany" after "edit" and
        // "order", "Usuń" after "loaded", "Dodaj" after "compose"); empty:
        // nothing.
        QTest::addColumn<QString>("sent");

        const QString userEdit = devCommand(QStringLiteral("modCommand"), 1, 8, 2);
        const QString addHall = devCommand(QStringLiteral("addCommand"), 0, 8, 1);
        QTest::newRow("devices: another panel's delete of another command")
            << "dev" << "edit" << "" << deleted(QStringLiteral("delCommand"), 3) << QList<int>{1, 2, 4, 5} << 1
            << userEdit;
        QTest::newRow("devices: another panel's delete of the loaded command")
            << "dev" << "edit" << "" << deleted(QStringLiteral("delCommand"), 1) << QList<int>{2, 3, 4, 5} << 0
            << "";
        QTest::newRow("devices: another panel's delete, an unsaved order")
            << "dev" << "order" << "" << deleted(QStringLiteral("delCommand"), 3) << QList<int>{2, 4, 5, 1} << 0
            << order(QStringLiteral("saveCmdOrder"), {2, 4, 5, 1});
        QTest::newRow("devices: another panel's delete in another press")
            << "dev" << "loaded" << "" << deleted(QStringLiteral("delCommand"), 1, 2) << QList<int>{1, 2, 3, 4, 5}
            << 1 << deleted(QStringLiteral("delCommand"), 1);
        QTest::newRow("devices: another panel's add")
            << "dev" << "edit" << "" << devCommand(QStringLiteral("addCommand"), 0, 2, 1)
            << QList<int>{1, 2, 3, 4, 5, 6} << 1 << userEdit;
        QTest::newRow("devices: another panel's add, an unsaved order")
            << "dev" << "order" << "" << devCommand(QStringLiteral("addCommand"), 0, 2, 1)
            << QList<int>{2, 3, 4, 5, 1, 6} << 0 << order(QStringLiteral("saveCmdOrder"), {2, 3, 4, 5, 1, 6});
        QTest::newRow("devices: another panel's change of another command")
            << "dev" << "edit" << "" << devCommand(QStringLiteral("modCommand"), 3, 2, 1)
            << QList<int>{1, 2, 3, 4, 5} << 1 << userEdit;
        QTest::newRow("devices: another panel's change of the loaded command")
            << "dev" << "edit" << "" << devCommand(QStringLiteral("modCommand"), 1, 2, 1)
            << QList<int>{1, 2, 3, 4, 5} << 1 << "";
        QTest::newRow("devices: another panel's order")
            << "dev" << "edit" << "" << order(QStringLiteral("saveCmdOrder"), {5, 4, 3, 2, 1})
            << QList<int>{1, 2, 3, 4, 5} << 5 << devCommand(QStringLiteral("modCommand"), 5, 8, 2);
        QTest::newRow("devices: another panel's order, an unsaved order")
            << "dev" << "order" << "" << order(QStringLiteral("saveCmdOrder"), {5, 4, 3, 2, 1})
            << QList<int>{4, 3, 2, 1, 5} << 0 << order(QStringLiteral("saveCmdOrder"), {4, 3, 2, 1, 5});
        QTest::newRow("devices: its own delete")
            << "dev" << "loaded" << "delete" << "" << QList<int>{2, 3, 4, 5} << 2
            << deleted(QStringLiteral("delCommand"), 2);
        QTest::newRow("devices: its own change")
            << "dev" << "edit" << "save" << "" << QList<int>{1, 2, 3, 4, 5} << 1 << "";
        QTest::newRow("devices: its own add")
            << "dev" << "compose" << "add" << "" << QList<int>{1, 2, 3, 4, 5, 6} << 0 << addHall;
        QTest::newRow("devices: its own order")
            << "dev" << "order" << "save" << "" << QList<int>{1, 2, 3, 4, 5} << 0 << "";
        QTest::newRow("events: another panel's delete of the loaded command")
            << "event" << "edit" << "" << deleted(QStringLiteral("delEventCommand"), 1) << QList<int>{2, 3} << 0 << "";
        QTest::newRow("events: another panel's change of another command")
            << "event" << "edit" << ""
            << "<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"3\" actor_type=\"120\" actor_id=\"2\""
               " cmd_type=\"100\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>"
            << QList<int>{1, 2, 3} << 1
            << "<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"110\" actor_id=\"1\""
               " cmd_type=\"100\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>";
        QTest::newRow("temperature: another panel's add")
            << "temp" << "edit" << ""
            << "<addTempCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"0\" sp_id=\"1\"><rooms><r room_id=\"1\"/>"
               "</rooms></cmd></addTempCommand>"
            << QList<int>{1, 2} << 1
            << "<modTempCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" sp_id=\"2\"><rooms><r room_id=\"3\"/>"
               "</rooms></cmd></modTempCommand>";
    }

    void theUsersWorkStays()
    {
        QFETCH(QString, page);
        QFETCH(QString, setup);
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(QList<int>, rows);
        QFETCH(int, loaded);
        QFETCH(QString, sent);
        E2eRig::Session session;
        QVERIFY(startOnFunctionList(session, waitMs));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, 7));
        const ShownPage shown = shownPage(window.get(), ui, page);
        E2eRig::tap(shown.pageButton);
        E2eRig::tap(shown.upShort);
        QListWidget *list = shown.list;
        QVERIFY(list->count() > 0);

        if (setup == QLatin1String("edit") || setup == QLatin1String("loaded")) {
            tapRow(list, list->item(0));
            QCOMPARE(shown.buffer->cmd_id, 1);
        }
        if (setup == QLatin1String("edit")) {
            if (page == QLatin1String("dev"))
                ui->vrm_commandCombo->setCurrentIndex(ui->vrm_commandCombo->findData(int(CmdOff)));
            else if (page == QLatin1String("event"))
                ui->vrm_eventCmdCombo->setCurrentIndex(ui->vrm_eventCmdCombo->findData(int(CmdTaskDeactivate)));
            else
                tapRow(ui->vrm_programList, rowOf(ui->vrm_programList, 2));
            QVERIFY(shown.buffer->modified);
        } else if (setup == QLatin1String("order")) {
            QVERIFY(list->model()->moveRow(QModelIndex(), 0, QModelIndex(), list->count()));
            QVERIFY(shown.buffer->order_modified);
        } else if (setup == QLatin1String("compose")) {
            const QModelIndex hall = targetRow(ui->vrm_devList->model(), ActorCircuit, 8);
            QVERIFY(hall.isValid());
            PageReveal::showRow(ui->vrm_devList, hall);
            QTest::mouseClick(ui->vrm_devList->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ui->vrm_devList->visualRect(hall).center());
            ui->vrm_commandCombo->setCurrentIndex(ui->vrm_commandCombo->findData(int(CmdOn)));
        }
        QPushButton *next = setup == QLatin1String("loaded")    ? shown.remove
                            : setup == QLatin1String("compose") ? shown.add
                                                                : shown.save;

        PanelUpdates updates(window.get());
        const int before = updates.count();
        E2eRig::AnotherPanel otherPanel(session);
        if (own.isEmpty()) {
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(panelRequest(other)));
        } else {
            E2eRig::tap(next);
        }
        // A device command's change is followed by the function's members.
        QVERIFY(updates.waitUntil(before + (page == QLatin1String("dev") ? 2 : 1), waitMs));

        QCOMPARE(PanelFixture::rowIds(list), rows);
        QCOMPARE(shown.buffer->cmd_id, loaded);
        const QList<QListWidgetItem *> selected = list->selectedItems();
        QCOMPARE(selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt(), loaded);
        QCOMPARE(shown.remove->isEnabled(), loaded != 0);
        if (setup == QLatin1String("edit") && own.isEmpty() && loaded != 0 && sent.isEmpty()) {
            // Refilled as saved: the target and kind the other panel saved.
            const CpDevData &dev = window->findChild<ControlPanelConfigDev *>()->data();
            QCOMPARE(dev.actor_id, 2);
            QCOMPARE(ui->vrm_commandCombo->currentData().toInt(), int(CmdOn));
            QCOMPARE(ui->vrm_devList->selectionModel()->selectedIndexes(),
                     QModelIndexList({targetRow(ui->vrm_devList->model(), ActorCircuit, 2)}));
        }

        requests.clear();
        E2eRig::checkTapSends(session, next, QStringLiteral("panel"), sent, waitMs);
    }
};

TARVO_TEST(CommandPagesOtherPanelE2eTest)
#include "command-pages-other-panel-e2e-test.moc"
