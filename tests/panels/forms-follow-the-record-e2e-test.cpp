#include "command-page-rig.h"
#include "commands/cmd-param-popup.h"
#include "common/test-registry.h"
#include "panels/control-panel-config.h"
#include "panels/pilot-config.h"

#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>

using namespace CommandPageRig;

namespace {

// A form of the wall-panel tab or of the remotes tab, open on one record in
// the real window against the simulator, by its page: "function" (function
// 1, "Światło salonu"), "dev", "event", "temp" (command 1 of the up-short
// press of function 7, "Goście"), "remote" (the name of remote 1, "Pilot
// salon"), "channel" (the name of its channel 2, "Hol"), "command" (command
// 1 of that channel's up-short press: circuit 8 on) and "binding" (the
// function chosen for its channel 1, bound to function 1).
struct FormRig
{
    PressRig press;
    QString page;
    Ui::MainWindow *ui = nullptr;

    E2eRig::Session &session() { return press.session; }
    bool remotes() const
    {
        return QStringList{QStringLiteral("remote"), QStringLiteral("channel"), QStringLiteral("command"),
                           QStringLiteral("binding")}
            .contains(page);
    }
    QString module() const { return remotes() ? QStringLiteral("pilot") : QStringLiteral("panel"); }
    const PilotConfigData &remote() const { return press.session.window->findChild<PilotConfig *>()->state(); }

    bool open(const QString &name)
    {
        page = name;
        if (page == QLatin1String("dev") || page == QLatin1String("event") || page == QLatin1String("temp")) {
            if (!press.open(page) || !press.run(QStringLiteral("load:1")))
                return false;
            ui = press.ui;
            return true;
        }
        if (!startOnFunctionList(session(), waitMs))
            return false;
        ui = session().window->parts().ui;
        if (page == QLatin1String("function")) {
            tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, 1));
            return session().window->findChild<ControlPanelConfig *>()->selectedFunction() == 1;
        }
        ui->c_tabWidget->setCurrentWidget(ui->xcp_tab);
        QCoreApplication::processEvents();
        if (!E2eRig::choose(ui->xcp_pilotCombo, 1))
            return false;
        if (page == QLatin1String("remote") || page == QLatin1String("binding"))
            return remote().channelno == 1;
        E2eRig::tap(ui->xcp_channelUp);
        if (page == QLatin1String("command")) {
            E2eRig::tap(ui->xcp_upShortButton);
            QListWidgetItem *row = rowOf(ui->xcp_commandList, 1);
            if (!row)
                return false;
            tapRow(ui->xcp_commandList, row);
            return remote().cmd_id == 1;
        }
        return remote().channelno == 2;
    }

    // The user's change of one field: " kuchnia" typed at the end of a
    // name; the command's kind switched to off (devices, remote), its task
    // deactivated (events), program 2 chosen (temperature); function 4
    // chosen for the channel.
    bool edit()
    {
        if (page == QLatin1String("function")) {
            QTest::keyClicks(ui->vrm_nameEdit, QStringLiteral(" kuchnia"));
            return true;
        }
        if (page == QLatin1String("remote") || page == QLatin1String("channel")) {
            QTest::keyClicks(page == QLatin1String("remote") ? ui->xcp_pilotName : ui->xcp_channelName,
                             QStringLiteral(" kuchnia"));
            return true;
        }
        if (page == QLatin1String("command")) {
            const int idx = ui->xcp_commandCombo->findData(int(CmdOff));
            ui->xcp_commandCombo->setCurrentIndex(idx);
            return idx >= 0 && remote().modified;
        }
        if (page == QLatin1String("binding")) {
            tapRow(ui->xcp_functionList, rowOf(ui->xcp_functionList, 4));
            return remote().selectedFunction == 4;
        }
        return press.run(QStringLiteral("edit"));
    }

    // What the form shows: "name|description", the command's
    // "target/kind" (events "actor_type/actor_id/cmd_type", temperature
    // "program/rooms"; empty when none is loaded), a name, the function
    // chosen.
    QString shown() const
    {
        if (page == QLatin1String("function"))
            return ui->vrm_nameEdit->text() + QLatin1Char('|') + ui->vrm_descEdit->text();
        if (page == QLatin1String("remote"))
            return ui->xcp_pilotName->text();
        if (page == QLatin1String("channel"))
            return ui->xcp_channelName->text();
        if (page == QLatin1String("binding"))
            return QString::number(remote().selectedFunction);
        if (page == QLatin1String("command"))
            return remote().cmd_id == 0 ? QString() : QStringLiteral("%1/%2").arg(remote().actor_id).arg(remote().cmd_type);
        MainWindow *window = press.session.window.get();
        if (press.shown.buffer->cmd_id == 0)
            return QString();
        if (page == QLatin1String("event")) {
            const CpEventData &cp = window->findChild<ControlPanelConfigEvent *>()->data();
            return QStringLiteral("%1/%2/%3").arg(int(cp.actor_type)).arg(cp.actor_id).arg(int(cp.cmd_type));
        }
        if (page == QLatin1String("temp")) {
            const CpTempData &cp = window->findChild<ControlPanelConfigTemp *>()->data();
            QStringList rooms;
            for (int room : cp.rooms)
                rooms << QString::number(room);
            return QStringLiteral("%1/%2").arg(cp.sp_id).arg(rooms.join(QLatin1Char(',')));
        }
        return loadedCommand(window);
    }

    QPushButton *save() const
    {
        if (page == QLatin1String("function"))
            return ui->vrm_saveFunction;
        if (page == QLatin1String("remote") || page == QLatin1String("channel"))
            return ui->xcp_setName;
        if (page == QLatin1String("command"))
            return ui->xcp_addCommand;
        if (page == QLatin1String("binding"))
            return ui->xcp_setScene;
        return press.shown.save;
    }

    // The updates the controller sends for another panel's change: a
    // command's change comes with the members of its function or channel.
    int updatesFor() const
    {
        return page == QLatin1String("dev") || page == QLatin1String("command") ? 2 : 1;
    }

    // How long the pages' saves wait for their answers.
    void setAnswerWait(int ms)
    {
        MainWindow *window = session().window.get();
        window->findChild<ControlPanelConfig *>()->setAnswerWait(ms);
        window->findChild<PilotConfig *>()->setAnswerWait(ms);
        for (ControlPanelCommandPage *page : window->findChildren<ControlPanelCommandPage *>())
            page->setAnswerWait(ms);
    }

    // Another panel's request, and its updates heard here.
    bool otherPanelSends(const QString &request)
    {
        E2eRig::HeardUpdates heard(session().window.get(),
                                   remotes() ? &NetManager::updatePilotInfo : &NetManager::updatePanelInfo);
        E2eRig::AnotherPanel otherPanel(session());
        return otherPanel.connect() && otherPanel.send(E2eRig::moduleRequest(module(), request))
               && QTest::qWaitFor([&] { return heard.commands.size() >= updatesFor(); }, waitMs);
    }
};

// A form with the parameter popup open on its command: "command" (the
// remote's, FormRig: an xComfort circuit's value, 100) or "dev" (command 2
// of function 7's up-short press: gateway dimmer 7 switched on softly,
// value 180 over 5 s).
struct PopupRig
{
    FormRig form;

    bool open(const QString &page)
    {
        if (page == QLatin1String("dev")) {
            form.page = page;
            if (!form.press.open(page) || !form.press.run(QStringLiteral("load:2")))
                return false;
            form.ui = form.press.ui;
        } else if (!form.open(page)) {
            return false;
        }
        E2eRig::tap(page == QLatin1String("dev") ? form.ui->vrm_cmdParamsButton : form.ui->xcp_cmdParamsButton);
        return popup() != nullptr;
    }

    CmdParamPopup *popup() const
    {
        MainWindow *window = form.press.session.window.get();
        if (form.page == QLatin1String("dev"))
            return window->findChild<ControlPanelConfigDev *>()->openPopup();
        return window->findChild<PilotConfig *>()->openPopup();
    }

    // The user's change of the command's kind: the remote's switched off,
    // the dimmer switched on at once.
    bool edit()
    {
        if (form.page == QLatin1String("dev"))
            return form.press.run(QStringLiteral("kind:%1").arg(int(CmdDimOn)));
        return form.edit();
    }
};

QString modFunction(const QString &name, const QString &description)
{
    return QStringLiteral("<modFunction><function funct_id=\"1\" name=\"%1\" description=\"%2\"/></modFunction>")
        .arg(name, description);
}

QString eventCommand(int actor_type, int actor_id, int cmd_type)
{
    return QStringLiteral("<modEventCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"%1\""
                          " actor_id=\"%2\" cmd_type=\"%3\" cmd_data=\"100x100x100x200x0x0x0\"/></modEventCommand>")
        .arg(actor_type)
        .arg(actor_id)
        .arg(cmd_type);
}

QString tempCommand(int sp_id, int room_id)
{
    return QStringLiteral("<modTempCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" sp_id=\"%1\"><rooms>"
                          "<r room_id=\"%2\"/></rooms></cmd></modTempCommand>")
        .arg(sp_id)
        .arg(room_id);
}

QString remoteCommand(int circuit, int cmd_type, int value = 100)
{
    return QStringLiteral("<modCommand><cmd pilot_id=\"1\" channelno=\"2\" button_mode=\"1\" actor_type=\"10\""
                          " actor_vendor=\"1\" actor_id=\"%1\" cmd_id=\"1\" cmd_type=\"%2\""
                          " cmd_data=\"%3x100x100x200x0x0x0\"/></modCommand>")
        .arg(circuit)
        .arg(cmd_type)
        .arg(value);
}

// Command 2 of function 7's up-short press: gateway dimmer 7.
QString dimmerCommand(int cmd_type, int value)
{
    return QStringLiteral("<modCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"2\" actor_type=\"20\""
                          " actor_id=\"7\" actor_vendor=\"2\" cmd_type=\"%1\" cmd_data=\"%2x255x255x500x0x0x0\"/>"
                          "</modCommand>")
        .arg(cmd_type)
        .arg(value);
}

QString pilotName(const QString &name)
{
    return QStringLiteral("<setPilotName name=\"%1\" pilot_id=\"1\"/>").arg(name);
}

QString channelName(const QString &name)
{
    return QStringLiteral("<setChannelName name=\"%1\" pilot_id=\"1\" channelno=\"2\"/>").arg(name);
}

QString binding(int funct_id)
{
    return QStringLiteral("<setFunction funct_id=\"%1\" pilot_id=\"1\" channelno=\"1\"/>").arg(funct_id);
}

// The list of a page whose view an answer must leave alone, with enough
// rows to scroll, by its name: "functions" (the wall-panel tab's
// functions), "unit" (the functions of unit 1, "Panel salon", on that tab),
// "commands" (the up-short commands of function 7 on "Aktorzy"), "remote"
// (the up-short commands of channel 2 of remote 1).
struct ListRig
{
    // The updates the controller sends for a request: a command's change
    // comes with the members of its function or channel.
    static int updatesFor(const QString &request) { return request.contains(QLatin1String("Command>")) ? 2 : 1; }

    PressRig press;
    QListWidget *list = nullptr;

    Ui::MainWindow *ui() const { return press.session.window->parts().ui; }

    // Another panel's requests before the user comes: more rows.
    bool open(const QString &name, const QStringList &before)
    {
        if (name == QLatin1String("commands")) {
            if (!press.open(QStringLiteral("dev")))
                return false;
        } else if (!startOnFunctionList(press.session, waitMs)) {
            return false;
        }
        if (!before.isEmpty()) {
            PanelUpdates panel(press.session.window.get());
            E2eRig::HeardUpdates remote(press.session.window.get(), &NetManager::updatePilotInfo);
            E2eRig::AnotherPanel otherPanel(press.session);
            if (!otherPanel.connect())
                return false;
            for (const QString &request : before) {
                const bool pilot = request.contains(QLatin1String("pilot_id"));
                if (!otherPanel.send(E2eRig::moduleRequest(pilot ? QStringLiteral("pilot") : QStringLiteral("panel"),
                                                           request)))
                    return false;
            }
            int expected = 0;
            for (const QString &request : before)
                expected += updatesFor(request);
            if (!QTest::qWaitFor([&] { return panel.count() + remote.commands.size() >= expected; }, waitMs))
                return false;
        }
        Ui::MainWindow *ui = this->ui();
        if (name == QLatin1String("functions")) {
            list = ui->vrm_functionList;
        } else if (name == QLatin1String("unit")) {
            if (!E2eRig::choose(ui->vrm_vrmCombo, 1))
                return false;
            list = ui->vrm_vrmFunctionList;
        } else if (name == QLatin1String("commands")) {
            list = press.shown.list;
        } else {
            ui->c_tabWidget->setCurrentWidget(ui->xcp_tab);
            QCoreApplication::processEvents();
            if (!E2eRig::choose(ui->xcp_pilotCombo, 1))
                return false;
            E2eRig::tap(ui->xcp_channelUp);
            E2eRig::tap(ui->xcp_upShortButton);
            list = ui->xcp_commandList;
        }
        QCoreApplication::processEvents();
        return list->count() > 0;
    }

    // The list's first row tapped, then the list scrolled to its end, away
    // from it; its id.
    int chooseAndScrollAway()
    {
        QListWidgetItem *first = list->item(0);
        tapRow(list, first);
        list->scrollToBottom();
        QCoreApplication::processEvents();
        return first->data(Qt::UserRole).toInt();
    }

    int chosen() const
    {
        const QList<QListWidgetItem *> selected = list->selectedItems();
        return selected.isEmpty() ? 0 : selected.first()->data(Qt::UserRole).toInt();
    }
};

QString panelCommand(const QString &tag, int actor_id)
{
    return devCommand(tag, 0, actor_id, int(CmdOn));
}

QString remoteAdd(int circuit)
{
    return QStringLiteral("<addCommand><cmd pilot_id=\"1\" channelno=\"2\" button_mode=\"1\" actor_type=\"10\""
                          " actor_vendor=\"1\" actor_id=\"%1\" cmd_id=\"0\" cmd_type=\"1\""
                          " cmd_data=\"100x100x100x200x0x0x0\"/></addCommand>")
        .arg(circuit);
}

QString addToUnit(int funct_id)
{
    return QStringLiteral("<addToVrm><vrm vrm_id=\"1\" funct_id=\"%1\"/></addToVrm>").arg(funct_id);
}
} // namespace

// The forms of the wall-panel and remotes tabs while their record changes
// under the user: another panel saves it, or the link drops, another panel
// changes it, and the refreshing transfer holds it. A form the user changed
// keeps the fields the user changed (a command's target, kind and
// parameters as one) and shows the rest as the controller holds it now;
// one the user did not change is refilled. The next save sends nothing the
// user did not set over what the controller holds. Where a command's id is
// its place, a changed command the transfer no longer holds as it was
// opened is closed: another command may have its place.
class FormsFollowTheRecordE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void theNextSaveSendsTheUsersFieldsOnly_data()
    {
        // The form (FormRig), how the news of the record comes ("other":
        // another panel's save; "reconnect": while the link is down), and
        // whether the user changed a field first (FormRig::edit).
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("news");
        QTest::addColumn<bool>("edited");
        // The other panel's change of the record.
        QTest::addColumn<QString>("other");
        // What the form shows then (FormRig::shown). A form the user did
        // not change offers no save; the user then makes the change.
        QTest::addColumn<QString>("shown");
        // What the next save sends; empty: nothing.
        QTest::addColumn<QString>("sent");

        const QString salon = modFunction(QStringLiteral("Salon"), QStringLiteral("Salon opis"));
        const QString hallOn = devCommand(QStringLiteral("modCommand"), 1, 2, int(CmdOn));
        const QString taskOn = eventCommand(120, 2, 101);
        const QString bathroom = tempCommand(3, 1);
        const QString circuit3On = remoteCommand(3, 1);
        for (const QString &news : {QStringLiteral("other"), QStringLiteral("reconnect")}) {
            const bool other = news == QLatin1String("other");
            const auto row = [&news](const QString &name) -> QTestData & {
                return QTest::newRow(qPrintable(QStringLiteral("%1 (%2)").arg(name, news)));
            };
            row("function: its name typed") << "function" << news << true << salon
                                             << QStringLiteral("Światło salonu kuchnia|Salon opis")
                                             << modFunction(QStringLiteral("Światło salonu kuchnia"),
                                                            QStringLiteral("Salon opis"));
            row("function: nothing changed") << "function" << news << false << salon
                                              << QStringLiteral("Salon|Salon opis")
                                              << modFunction(QStringLiteral("Salon kuchnia"), QStringLiteral("Salon opis"));
            row("devices: its kind switched") << "dev" << news << true << hallOn << (other ? "8/2" : "")
                                               << (other ? devCommand(QStringLiteral("modCommand"), 1, 8, int(CmdOff))
                                                         : QString());
            row("devices: nothing changed") << "dev" << news << false << hallOn << "2/1"
                                             << devCommand(QStringLiteral("modCommand"), 1, 2, int(CmdOff));
            row("events: its kind switched") << "event" << news << true << taskOn << (other ? "110/1/100" : "")
                                              << (other ? eventCommand(110, 1, 100) : QString());
            row("events: nothing changed") << "event" << news << false << taskOn << "120/2/101"
                                            << eventCommand(120, 2, 100);
            row("temperature: its program chosen") << "temp" << news << true << bathroom << (other ? "2/3" : "")
                                                    << (other ? tempCommand(2, 3) : QString());
            row("temperature: nothing changed") << "temp" << news << false << bathroom << "3/1" << tempCommand(2, 1);
            row("remote: its name typed") << "remote" << news << true << pilotName(QStringLiteral("Pilot gości"))
                                           << "Pilot salon kuchnia" << pilotName(QStringLiteral("Pilot salon kuchnia"));
            row("remote: nothing changed") << "remote" << news << false << pilotName(QStringLiteral("Pilot gości"))
                                            << "Pilot gości" << pilotName(QStringLiteral("Pilot gości kuchnia"));
            row("channel: its name typed") << "channel" << news << true << channelName(QStringLiteral("Sień"))
                                            << "Hol kuchnia" << channelName(QStringLiteral("Hol kuchnia"));
            row("channel: nothing changed") << "channel" << news << false << channelName(QStringLiteral("Sień"))
                                             << "Sień" << channelName(QStringLiteral("Sień kuchnia"));
            row("remote's command: its kind switched") << "command" << news << true << circuit3On << "8/2"
                                                        << remoteCommand(8, int(CmdOff));
            row("remote's command: nothing changed") << "command" << news << false << circuit3On << "3/1"
                                                      << remoteCommand(3, int(CmdOff));
            row("channel's function: another chosen") << "binding" << news << true << binding(0) << "4"
                                                       << binding(4);
            row("channel's function: nothing changed") << "binding" << news << false << binding(0) << "0"
                                                        << binding(4);
        }
    }

    void theNextSaveSendsTheUsersFieldsOnly()
    {
        QFETCH(QString, page);
        QFETCH(QString, news);
        QFETCH(bool, edited);
        QFETCH(QString, other);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        FormRig rig;
        QVERIFY(rig.open(page));
        if (edited)
            QVERIFY(rig.edit());

        const QDomDocument change = E2eRig::moduleRequest(rig.module(), other);
        if (news == QLatin1String("other")) {
            MainWindow *window = rig.session().window.get();
            E2eRig::HeardUpdates heard(window, rig.remotes() ? &NetManager::updatePilotInfo
                                                             : &NetManager::updatePanelInfo);
            E2eRig::AnotherPanel otherPanel(rig.session());
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(change));
            QTRY_VERIFY_WITH_TIMEOUT(heard.commands.size() >= rig.updatesFor(), waitMs);
        } else {
            QVERIFY(E2eRig::reconnectAfter(rig.session(), {change}, waitMs));
        }
        QCoreApplication::processEvents();

        QCOMPARE(rig.shown(), shown);
        const bool offered = edited && !sent.isEmpty();
        QCOMPARE(rig.save()->isEnabled(), offered);
        // Lit alike, where the page lights its save.
        if (rig.save()->property("active").isValid())
            QCOMPARE(rig.save()->property("active").toBool(), offered);
        if (!edited)
            QVERIFY(rig.edit());
        rig.session().requests.clear();
        E2eRig::checkTapSends(rig.session(), rig.save(), rig.module(), sent, waitMs);
    }

    void anAnswerLeavesTheListsView_data()
    {
        // The list (ListRig) and another panel's requests that give it
        // rows enough to scroll.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("before");
        // The answer once the user chose the first row and scrolled away
        // from it: another panel's request ("reconnect": a refreshing
        // transfer after the link dropped).
        QTest::addColumn<QString>("answer");

        const QStringList unitRows{addToUnit(3), addToUnit(4), addToUnit(6)};
        QStringList commandRows;
        QStringList remoteRows;
        for (int circuit = 1; circuit <= 6; ++circuit)
            commandRows << panelCommand(QStringLiteral("addCommand"), circuit);
        for (int circuit = 1; circuit <= 9; ++circuit)
            remoteRows << remoteAdd(circuit);
        QTest::newRow("functions: another panel's rename of the chosen one")
            << "functions" << QStringList()
            << modFunction(QStringLiteral("Salon"), QStringLiteral("Salon opis"));
        QTest::newRow("functions: a refreshing transfer") << "functions" << QStringList() << "reconnect";
        QTest::newRow("a unit's functions: another panel's add to the unit")
            << "unit" << unitRows << addToUnit(7);
        QTest::newRow("a unit's functions: a refreshing transfer") << "unit" << unitRows << "reconnect";
        QTest::newRow("commands: another panel's change of another command")
            << "commands" << commandRows << devCommand(QStringLiteral("modCommand"), 2, 2, int(CmdOff));
        QTest::newRow("commands: another panel's add") << "commands" << commandRows
                                                       << panelCommand(QStringLiteral("addCommand"), 7);
        QTest::newRow("remote's commands: another panel's change of the chosen one")
            << "remote" << remoteRows << remoteCommand(3, 2);
        QTest::newRow("remote's commands: another panel's add") << "remote" << remoteRows << remoteAdd(7);
    }

    void anAnswerLeavesTheListsView()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, before);
        QFETCH(QString, answer);
        ListRig rig;
        QVERIFY(rig.open(list, before));
        const int chosen = rig.chooseAndScrollAway();
        QScrollBar *scroll = rig.list->verticalScrollBar();
        const int scrolled = scroll->value();
        QVERIFY2(scrolled > 0, "the list has too few rows to scroll");
        QCOMPARE(rig.chosen(), chosen);

        MainWindow *window = rig.press.session.window.get();
        if (answer == QLatin1String("reconnect")) {
            QVERIFY(E2eRig::reconnectAfter(rig.press.session, {}, waitMs));
        } else {
            const bool pilot = answer.contains(QLatin1String("pilot_id"));
            E2eRig::HeardUpdates heard(window, pilot ? &NetManager::updatePilotInfo : &NetManager::updatePanelInfo);
            E2eRig::AnotherPanel otherPanel(rig.press.session);
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(
                E2eRig::moduleRequest(pilot ? QStringLiteral("pilot") : QStringLiteral("panel"), answer)));
            QTRY_VERIFY_WITH_TIMEOUT(heard.commands.size() >= ListRig::updatesFor(answer), waitMs);
        }
        QCoreApplication::processEvents();

        QCOMPARE(scroll->value(), scrolled);
        QCOMPARE(rig.chosen(), chosen);
    }

    void theUsersOwnAddComesIntoView_data()
    {
        // The list (ListRig) and another panel's requests that give it rows
        // enough to scroll.
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("before");
        QStringList commandRows;
        QStringList remoteRows;
        for (int circuit = 1; circuit <= 6; ++circuit)
            commandRows << panelCommand(QStringLiteral("addCommand"), circuit);
        for (int circuit = 1; circuit <= 9; ++circuit)
            remoteRows << remoteAdd(circuit);
        QTest::newRow("a function's commands") << "commands" << commandRows;
        QTest::newRow("a remote's commands") << "remote" << remoteRows;
    }

    // The list scrolled to its top, the user adds a command (the hall's
    // light switched on): its row, listed last, comes into view.
    void theUsersOwnAddComesIntoView()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, before);
        ListRig rig;
        QVERIFY(rig.open(list, before));
        rig.list->scrollToTop();
        QCoreApplication::processEvents();
        const int count = rig.list->count();
        QVERIFY2(!rig.list->viewport()->rect().contains(rig.list->visualItemRect(rig.list->item(count - 1))),
                 "the list has too few rows to scroll");
        Ui::MainWindow *ui = rig.ui();
        QPushButton *add = ui->vrm_addCommand;
        if (list == QLatin1String("commands")) {
            QVERIFY(rig.press.run(QStringLiteral("compose")));
        } else {
            const QModelIndex target = targetRow(ui->xcp_devList->model(), ActorCircuit, 8);
            QVERIFY(target.isValid());
            PageReveal::showRow(ui->xcp_devList, target);
            QTest::mouseClick(ui->xcp_devList->viewport(), Qt::LeftButton, Qt::NoModifier,
                              ui->xcp_devList->visualRect(target).center());
            ui->xcp_commandCombo->setCurrentIndex(ui->xcp_commandCombo->findData(int(CmdOn)));
            add = ui->xcp_addCommand;
        }
        QVERIFY(add->isEnabled());
        E2eRig::tap(add);
        QTRY_COMPARE_WITH_TIMEOUT(rig.list->count(), count + 1, waitMs);
        QCoreApplication::processEvents();
        QVERIFY(rig.list->viewport()->rect().contains(rig.list->visualItemRect(rig.list->item(count))));
    }

    void anOpenParameterPopupIsPartOfTheForm_data()
    {
        // The form (PopupRig) and what the user does in its popup before
        // another panel saves another value of the command: nothing (-1), or
        // the value moved there.
        QTest::addColumn<QString>("page");
        QTest::addColumn<int>("moved");
        QTest::addColumn<QString>("other");
        // What the save sends once the popup is gone (its OK tapped where
        // it stays) and the user changed the command's kind.
        QTest::addColumn<QString>("sent");
        QTest::newRow("remote's command: the popup only looked") << "command" << -1 << remoteCommand(8, int(CmdOn), 60)
                                                                 << remoteCommand(8, int(CmdOff), 60);
        QTest::newRow("remote's command: its value moved") << "command" << 30 << remoteCommand(8, int(CmdOn), 60)
                                                           << remoteCommand(8, int(CmdOff), 30);
        QTest::newRow("devices: the popup only looked") << "dev" << -1 << dimmerCommand(int(CmdDimSmoothOn), 60)
                                                        << dimmerCommand(int(CmdDimOn), 60);
        QTest::newRow("devices: its value moved") << "dev" << 200 << dimmerCommand(int(CmdDimSmoothOn), 60)
                                                  << dimmerCommand(int(CmdDimOn), 200);
    }

    // The popup open on a command's parameters is part of the form: left
    // as it opened, it follows another panel's save or closes, and an OK
    // hands back nothing; its value moved is the user's change, kept with
    // the popup over that save and sent.
    void anOpenParameterPopupIsPartOfTheForm()
    {
        QFETCH(QString, page);
        QFETCH(int, moved);
        QFETCH(QString, other);
        QFETCH(QString, sent);
        PopupRig rig;
        QVERIFY(rig.open(page));
        QPointer<CmdParamPopup> popup = rig.popup();
        if (moved >= 0)
            popup->findChild<QSlider *>(QStringLiteral("vrm_valueSlider"))->setValue(moved);

        QVERIFY(rig.form.otherPanelSends(other));
        QCoreApplication::processEvents();
        if (moved >= 0)
            QVERIFY2(popup && popup->isVisible(), "the user's value went with the popup");
        if (popup)
            popup->okClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!popup, waitMs);

        QVERIFY(rig.edit());
        rig.form.session().requests.clear();
        E2eRig::checkTapSends(rig.form.session(), rig.form.save(), rig.form.module(), sent, waitMs);
    }

    void anUnansweredSaveIsTold_data()
    {
        // The form (FormRig), changed by the user (FormRig::edit) and saved;
        // the controller leaves the save unanswered (its command's tag).
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("request");
        // The word said once the page gave the save up.
        QTest::addColumn<QString>("word");
        // What the form shows then: the user's change (FormRig::shown).
        QTest::addColumn<QString>("shown");
        QTest::newRow("function") << "function" << "modFunction" << "Sterownik nie potwierdził zmiany funkcji"
                                  << "Światło salonu kuchnia|Światło salonu";
        QTest::newRow("remote's name") << "remote" << "setPilotName"
                                       << "Sterownik nie potwierdził zmiany nazwy pilota" << "Pilot salon kuchnia";
        QTest::newRow("channel's name") << "channel" << "setChannelName"
                                        << "Sterownik nie potwierdził zmiany nazwy kanału" << "Hol kuchnia";
        QTest::newRow("remote's command") << "command" << "modCommand" << "Sterownik nie potwierdził zmiany komendy"
                                          << "8/2";
        // The function of channel 1 unbound ("Usuń"): the channel shows the
        // function it is bound to again, and the button offers the unbinding.
        QTest::newRow("channel's function") << "binding" << "setFunction"
                                            << "Sterownik nie potwierdził zmiany funkcji kanału" << "1";
        QTest::newRow("devices' command") << "dev" << "modCommand" << "Sterownik nie potwierdził zmiany komendy"
                                          << "8/2";
        QTest::newRow("events' command") << "event" << "modEventCommand"
                                         << "Sterownik nie potwierdził zmiany komendy" << "110/1/100";
        QTest::newRow("temperatures' command") << "temp" << "modTempCommand"
                                               << "Sterownik nie potwierdził zmiany komendy" << "2/3";
    }

    // A save the controller leaves unanswered is given up after the wait
    // with one word naming what was not confirmed; the form shows the
    // user's values marked unsaved, and the next save sends them again.
    void anUnansweredSaveIsTold()
    {
        QFETCH(QString, page);
        QFETCH(QString, request);
        QFETCH(QString, word);
        QFETCH(QString, shown);
        FormRig rig;
        QVERIFY(rig.open(page));
        const bool unbind = page == QLatin1String("binding");
        QPushButton *save = unbind ? rig.ui->xcp_delScene : rig.save();
        if (!unbind)
            QVERIFY(rig.edit());
        rig.setAnswerWait(1500);
        rig.session().server->options().leaveUnanswered[request] = 1;
        rig.session().requests.clear();
        E2eRig::tap(save);
        QTRY_COMPARE_WITH_TIMEOUT(E2eRig::requestsOfModule(rig.session(), rig.module()).size(), 1, waitMs);
        const QDomDocument first = E2eRig::requestsOfModule(rig.session(), rig.module()).first();

        QVERIFY(E2eRig::toldWithin(rig.session().window.get(), word, waitMs));
        QCOMPARE(rig.shown(), shown);
        QVERIFY(save->isEnabled());
        if (!unbind && save->property("active").isValid())
            QVERIFY(save->property("active").toBool());
        rig.session().requests.clear();
        E2eRig::tap(save);
        QTRY_COMPARE_WITH_TIMEOUT(E2eRig::requestsOfModule(rig.session(), rig.module()).size(), 1, waitMs);
        QCOMPARE(XmlCompare::diff(E2eRig::requestsOfModule(rig.session(), rig.module()).first(), first.toString()),
                 QString());
    }

    // A function's name saved and answered, another panel's rename, the
    // user's name set again, then another panel's change of the
    // description: the name put back is the user's, kept and sent.
    void aValuePutBackIsTheUsers()
    {
        FormRig rig;
        QVERIFY(rig.open(QStringLiteral("function")));
        QVERIFY(rig.edit());
        PanelUpdates updates(rig.session().window.get());
        E2eRig::tap(rig.save());
        QVERIFY(updates.waitUntil(1, waitMs));
        QVERIFY(rig.otherPanelSends(modFunction(QStringLiteral("Salon"), QStringLiteral("Światło salonu"))));
        QCOMPARE(rig.shown(), QStringLiteral("Salon|Światło salonu"));
        // Typed over the whole name, as the keys would (keyClicks types no
        // Polish letters).
        rig.ui->vrm_nameEdit->selectAll();
        rig.ui->vrm_nameEdit->insert(QStringLiteral("Światło salonu kuchnia"));

        QVERIFY(rig.otherPanelSends(modFunction(QStringLiteral("Salon"), QStringLiteral("Salon opis"))));
        QCOMPARE(rig.shown(), QStringLiteral("Światło salonu kuchnia|Salon opis"));
        QVERIFY(rig.save()->isEnabled());
        rig.session().requests.clear();
        E2eRig::checkTapSends(rig.session(), rig.save(), rig.module(),
                              modFunction(QStringLiteral("Światło salonu kuchnia"), QStringLiteral("Salon opis")),
                              waitMs);
    }
};

TARVO_TEST(FormsFollowTheRecordE2eTest)
#include "forms-follow-the-record-e2e-test.moc"
