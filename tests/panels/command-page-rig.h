#pragma once

#include "panel-e2e-steps.h"
#include "common/info-text.h"
#include "panel-fixture.h"
#include "panels/control-panel-config-dev.h"
#include "panels/control-panel-config-event.h"
#include "panels/control-panel-config-temp.h"

#include <QComboBox>
#include <QListView>
#include <QPushButton>

// The command pages of wall-panel function 7 in the real window against the
// simulator, for the command pages' end-to-end tests.
namespace CommandPageRig {

using namespace PanelE2e;

constexpr int waitMs = 20000;
// Beyond the three seconds that a page once waited for its own answer: a
// slow link or a busy controller.
constexpr int lateMs = 3500;

// The command pages' widgets that a test taps, and the page's edit buffer.
struct ShownPage
{
    QPushButton *pageButton;
    QPushButton *upShort;
    QListWidget *list;
    QPushButton *save;
    QPushButton *remove;
    QPushButton *add;
    QPushButton *cancel;
    QComboBox *kinds;
    const CommandPageBuffer *buffer;
};

inline ShownPage shownPage(MainWindow *window, Ui::MainWindow *ui, const QString &page)
{
    if (page == QLatin1String("event"))
        return {ui->vrm_eventPageButton, ui->vrm_upShortButton3, ui->vrm_commandList3, ui->vrm_modEvent,
                ui->vrm_delEvent,        ui->vrm_addEvent,       ui->vrm_cancelAddEvent, ui->vrm_eventCmdCombo,
                &window->findChild<ControlPanelConfigEvent *>()->data()};
    if (page == QLatin1String("temp"))
        return {ui->vrm_tempPageButton, ui->vrm_upShortButton2, ui->vrm_commandList2, ui->vrm_modProgram,
                ui->vrm_delProgram,     ui->vrm_addProgram,     ui->vrm_cancelAddProgram, nullptr,
                &window->findChild<ControlPanelConfigTemp *>()->data()};
    return {ui->vrm_devPageButton, ui->vrm_upShortButton, ui->vrm_commandList, ui->vrm_modCommand,
            ui->vrm_delCommand,    ui->vrm_addCommand,    ui->vrm_cancelAddCommand, ui->vrm_commandCombo,
            &window->findChild<ControlPanelConfigDev *>()->data()};
}

// The device list's row of a target.
inline QModelIndex targetRow(const QAbstractItemModel *targets, int actor_type, int actor_id)
{
    for (int row = 0; row < targets->rowCount(); ++row) {
        const QModelIndex index = targets->index(row, 0);
        if (index.data(Qt::UserRole).toInt() == actor_type && index.data(Qt::UserRole + 1).toInt() == actor_id)
            return index;
    }
    return QModelIndex();
}

// A command page of function 7 ("Goście") open on its up-short press in the
// real window against the simulator. Steps are short texts, so that a table
// reads as what the user does.
struct PressRig
{
    E2eRig::Session session;
    Ui::MainWindow *ui = nullptr;
    QString page;
    ShownPage shown{};

    bool open(const QString &pageName)
    {
        if (!startOnFunctionList(session, waitMs))
            return false;
        page = pageName;
        ui = session.window->parts().ui;
        tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, 7));
        shown = shownPage(session.window.get(), ui, page);
        E2eRig::tap(shown.pageButton);
        E2eRig::tap(shown.upShort);
        return shown.list->count() > 0;
    }

    // "save", "delete", "add", "cancel".
    QPushButton *button(const QString &name) const
    {
        if (name == QLatin1String("delete"))
            return shown.remove;
        if (name == QLatin1String("add"))
            return shown.add;
        if (name == QLatin1String("cancel"))
            return shown.cancel;
        return shown.save;
    }

    // One step: "load:<cmd_id>" (its row tapped), "kind:<cmd_type>" (picked
    // in the command combo), "edit" (the loaded command changed: devices
    // switched off, events deactivated, temperature program 2), "order" (the
    // first row dragged to the end), "target:<lc_id>" (that light circuit
    // tapped on the device list), "room:<room_id>" (that room tapped on the
    // temperature page), "compose" (the hall's light to be switched
    // on), "press:long" or "press:short" (the page's up-long or up-short
    // press), "function:<funct_id>" (that function chosen on the function
    // list, then this page), "page:<name>" (that command page), or a button
    // tapped ("cancel"). False when it cannot be done.
    bool run(const QString &step)
    {
        QListWidget *list = shown.list;
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step.startsWith(QLatin1String("load:"))) {
            QListWidgetItem *row = rowOf(list, arg.toInt());
            if (!row)
                return false;
            tapRow(list, row);
            return shown.buffer->cmd_id == arg.toInt();
        }
        if (step.startsWith(QLatin1String("kind:"))) {
            const int idx = shown.kinds->findData(arg.toInt());
            shown.kinds->setCurrentIndex(idx);
            return idx >= 0;
        }
        if (step == QLatin1String("edit")) {
            if (page == QLatin1String("dev"))
                return run(QStringLiteral("kind:%1").arg(int(CmdOff)));
            if (page == QLatin1String("event"))
                return run(QStringLiteral("kind:%1").arg(int(CmdTaskDeactivate)));
            tapRow(ui->vrm_programList, rowOf(ui->vrm_programList, 2));
            return shown.buffer->modified;
        }
        if (step == QLatin1String("order"))
            return list->model()->moveRow(QModelIndex(), 0, QModelIndex(), list->count()) && shown.buffer->order_modified;
        if (step.startsWith(QLatin1String("room:"))) {
            QListWidgetItem *room = rowOf(ui->vrm_roomList, arg.toInt());
            if (!room)
                return false;
            tapRow(ui->vrm_roomList, room);
            return true;
        }
        if (step.startsWith(QLatin1String("target:"))) {
            const QModelIndex target = targetRow(ui->vrm_devList->model(), ActorCircuit, arg.toInt());
            if (!target.isValid())
                return false;
            PageReveal::showRow(ui->vrm_devList, target);
            QTest::mouseClick(ui->vrm_devList->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ui->vrm_devList->visualRect(target).center());
            return true;
        }
        if (step.startsWith(QLatin1String("press:"))) {
            E2eRig::tap(arg == QLatin1String("long") ? ui->vrm_upLongButton : shown.upShort);
            return true;
        }
        if (step.startsWith(QLatin1String("function:"))) {
            E2eRig::tap(ui->vrm_listPageButton);
            QListWidgetItem *function = rowOf(ui->vrm_functionList, arg.toInt());
            if (!function)
                return false;
            tapRow(ui->vrm_functionList, function);
            E2eRig::tap(shown.pageButton);
            return true;
        }
        if (step.startsWith(QLatin1String("page:"))) {
            E2eRig::tap(shownPage(session.window.get(), ui, arg).pageButton);
            return true;
        }
        if (step == QLatin1String("compose"))
            return run(QStringLiteral("target:8")) && run(QStringLiteral("kind:%1").arg(int(CmdOn)));
        E2eRig::tap(button(step));
        return true;
    }

    // The first row dragged last and saved: true once the controller has
    // the order.
    bool saveOrder()
    {
        const QString tag = page == QLatin1String("event") ? QStringLiteral("saveEventCmdOrder")
                                                            : QStringLiteral("saveCmdOrder");
        const int before = panelRequests(session.requests, tag).size();
        if (!run(QStringLiteral("order")))
            return false;
        E2eRig::tap(shown.save);
        return QTest::qWaitFor([&] { return panelRequests(session.requests, tag).size() == before + 1; }, waitMs);
    }

    // The setup of a row: "edit" (the first command loaded and changed),
    // "loaded" (the first command loaded), "order", "compose".
    bool prepare(const QString &setup)
    {
        if (setup == QLatin1String("edit"))
            return run(QStringLiteral("load:1")) && run(setup);
        if (setup == QLatin1String("loaded"))
            return run(QStringLiteral("load:1"));
        return run(setup);
    }

    // The rows' ids, the command loaded and its row selected, and delete and
    // add lit only where a command is loaded or built.
    void checkShown(const QList<int> &rows, int loaded, bool building) const
    {
        QListWidget *list = shown.list;
        QCOMPARE(PanelFixture::rowIds(list), rows);
        QCOMPARE(shown.buffer->cmd_id, loaded);
        const QList<QListWidgetItem *> selected = list->selectedItems();
        QCOMPARE(selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt(), loaded);
        QCOMPARE(shown.remove->isEnabled(), loaded != 0);
        QCOMPARE(shown.add->isEnabled(), building);
    }
};

// The up-short commands of function 7 as the window holds them, in order:
// "actor_id/cmd_type" each on the devices page, "actor_type/actor_id" on the
// events page.
inline QStringList heldCommands(MainWindow *window, const QString &page = QStringLiteral("dev"))
{
    QStringList held;
    auto *mgr = window->findChild<ControlPanelMgr *>();
    const auto funct = mgr->functionMap.find(7);
    if (funct == mgr->functionMap.end())
        return held;
    if (page == QLatin1String("event")) {
        for (const ControlPanelEventCmdData &cmd : *funct->eventCmdMap(ButtonUpShort))
            held << QStringLiteral("%1/%2").arg(cmd.actor_type).arg(cmd.actor_id);
        return held;
    }
    for (const ControlPanelCmdData &cmd : *funct->cmdMap(ButtonUpShort))
        held << QStringLiteral("%1/%2").arg(cmd.actor_id).arg(cmd.cmd_type);
    return held;
}

// The command loaded on the page, named as heldCommands names it.
inline QString loadedCommand(MainWindow *window, const QString &page = QStringLiteral("dev"))
{
    if (page == QLatin1String("event")) {
        const CpEventData &cp = window->findChild<ControlPanelConfigEvent *>()->data();
        return QStringLiteral("%1/%2").arg(cp.actor_type).arg(cp.actor_id);
    }
    const CpDevData &cp = window->findChild<ControlPanelConfigDev *>()->data();
    return QStringLiteral("%1/%2").arg(cp.actor_id).arg(cp.cmd_type);
}

// Function 7's up-short commands in the sample house (heldCommands), and
// after the order that moves the first one last ("order"): command 1 (the
// hall's light) is 5 then, and 2 (a dimmer) is 1.
const QStringList house{QStringLiteral("8/1"), QStringLiteral("7/12"), QStringLiteral("1/99"), QStringLiteral("6/59"),
                        QStringLiteral("14/17")};
const QStringList rotated{QStringLiteral("7/12"), QStringLiteral("1/99"), QStringLiteral("6/59"),
                          QStringLiteral("14/17"), QStringLiteral("8/1")};
// The words of a tap held for an order, and of an order given up.
const QString orderWaitsWord = QStringLiteral("Poczekaj, aż sterownik potwierdzi kolejność komend");
const QString gaveUpWord = QStringLiteral("Sterownik nie potwierdził kolejności komend");

// The "panel" requests sent, each against its expected command.
inline void checkPanelRequests(const E2eRig::Session &session, const QStringList &expected)
{
    const QList<QDomDocument> sent = E2eRig::requestsOfModule(session, QStringLiteral("panel"));
    QCOMPARE(sent.size(), expected.size());
    for (int i = 0; i < sent.size(); ++i)
        QCOMPARE(XmlCompare::diff(sent.at(i), panelRequest(expected.at(i)).toString()), QString());
}

inline QString devCommand(const QString &tag, int cmd_id, int actor_id, int cmd_type, int button_mode = 1)
{
    return QStringLiteral("<%1><cmd funct_id=\"7\" button_mode=\"%5\" cmd_id=\"%2\" actor_type=\"10\" actor_id=\"%3\""
                          " actor_vendor=\"1\" cmd_type=\"%4\" cmd_data=\"100x100x100x200x0x0x0\"/></%1>")
        .arg(tag)
        .arg(cmd_id)
        .arg(actor_id)
        .arg(cmd_type)
        .arg(button_mode);
}

inline QString deleted(const QString &tag, int cmd_id, int button_mode = 1)
{
    return QStringLiteral("<%1><cmd funct_id=\"7\" button_mode=\"%3\" cmd_id=\"%2\"/></%1>")
        .arg(tag)
        .arg(cmd_id)
        .arg(button_mode);
}

inline QString order(const QString &tag, const QList<int> &ids)
{
    QString c;
    for (int i = 0; i < ids.size(); ++i)
        c += QStringLiteral("<c cmd_id=\"%1\" order_id=\"%2\"/>").arg(ids.at(i)).arg(i + 1);
    return QStringLiteral("<%1><order funct_id=\"7\" button_mode=\"1\">%2</order></%1>").arg(tag, c);
}
} // namespace CommandPageRig
