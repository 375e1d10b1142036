/*
 * Checks the remote model and the remote settings page by feeding them small XML documents and
 * comparing what they store, show and send. The model tests drive a PilotMgr alone, while the page
 * tests go through PageRig, which wires the manager to a real page and records outgoing requests.
 * A page test usually picks a remote, steps to a channel, clicks, compares the request, then plays
 * the server by passing a confirmation to the manager, whose signals reach the page. The tests
 * share no objects, but they all lean on the numbers in pilotConfig(), so a change there moves
 * many expectations.
 */
#include "catalogue/actor-mgr.h"
#include "common/test-registry.h"
#include "core/actor-directory.h"
#include "core/xml-compare.h"
#include "panel-fixture.h"
#include "panels/control-panel-mgr.h"
#include "panels/control-panel-model.h"
#include "panels/pilot-config.h"
#include "panels/pilot-mgr.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"

#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace PanelFixture;

namespace {

// Builds one command element as the configuration holds it. The default data has seven distinct
// parts, so a value read from the wrong position shows up: the seventh part is expected back as
// cmd_pause 7. Vendor is fixed at 1.
QString command(int cmd_id, int actor_type, int actor_id, int cmd_type, const QString &data = QStringLiteral("1x2x3x4x5x6x7"))
{
    return QStringLiteral("<cmd cmd_id=\"%1\" actor_type=\"%2\" actor_vendor=\"1\" actor_id=\"%3\" cmd_type=\"%4\""
                          " cmd_data=\"%5\"/>")
        .arg(cmd_id)
        .arg(actor_type)
        .arg(actor_id)
        .arg(cmd_type)
        .arg(data);
}

// Remote 1 "Salon" with six channels of which 3 is missing; remote 2 "Hol"
// with four. Channel 1 of remote 1 runs function 4.
QString pilotConfig()
{
    // Channel 3 is left out on purpose: tests step onto it to see how a channel number within
    // max_channels but without a record behaves.
    QString channels;
    for (int no : {1, 2, 4, 5, 6}) {
        // Both %1 markers take the channel number, so channel 2 is named K2. Only channel 1 gets a
        // function; the others carry funct_id 0, which leaves their commands editable.
        channels += QStringLiteral("<c channelno=\"%1\" funct_id=\"%2\" name=\"K%1\">").arg(no).arg(no == 1 ? 4 : 0);
        // Channel 2 holds the awkward cases: cmd_id 1 is used under two presses, command 2 has
        // data of three parts instead of seven, and the same member is listed twice. Up long and
        // down short stay without commands, which the list and picture tests rely on.
        if (no == 2) {
            channels += QStringLiteral("<commands><upShortCmd>") + command(1, 10, 1, 1) + command(2, 10, 2, 1, QStringLiteral("1x2x3"))
                        + QStringLiteral("</upShortCmd><downLongCmd>") + command(1, 20, 3, 15)
                        + QStringLiteral("</downLongCmd></commands><members><m actor_type=\"10\" actor_id=\"1\"/>"
                                         "<m actor_type=\"10\" actor_id=\"1\"/></members>");
        }
        channels += QStringLiteral("</c>");
    }
    QString second;
    // These channels have a name but no funct_id and no commands, so remote 2 serves the naming
    // and channel range checks.
    for (int no = 1; no <= 4; ++no)
        second += QStringLiteral("<c channelno=\"%1\" name=\"H%1\"/>").arg(no);
    return QStringLiteral("<pilotConfig><p pilot_id=\"1\" name=\"Salon\" max_channels=\"6\"><channels>") + channels
           + QStringLiteral("</channels></p><p pilot_id=\"2\" name=\"Hol\" max_channels=\"4\"><channels>") + second
           + QStringLiteral("</channels></p></pilotConfig>");
}

// Wraps an update in the module element that updatePilotInfo() is given here; the tests use it to
// stand in for the server's answers.
QDomElement pilotUpdate(const QString &command)
{
    return element(QStringLiteral("<module name=\"pilot\">") + command + QStringLiteral("</module>"));
}

// A page with its managers and models, ready for clicking. Members are destroyed in reverse order,
// so page, declared after the window, ui, managers and models it gets pointers to, goes before
// them. Keep it below them.
struct PageRig
{
    QMainWindow window;
    Ui::MainWindow ui;
    ActorDirectory directory;
    ControlPanelMgr panelMgr{nullptr};
    PilotMgr pilotMgr{nullptr};
    ActorMgr actorMgr{nullptr, &directory};
    ControlPanelModel targets{nullptr, &directory};
    std::unique_ptr<PilotConfig> page;
    QList<QDomDocument> sent;

    // Functions, remotes and targets are loaded before the page exists, and the page fills itself
    // from them in the closing settingsPilotReady() call. Only three manager signals are
    // connected, not the manager's own settingsPilotReady, so a test that loads a new
    // configuration has to call the page's slot itself.
    PageRig()
    {
        ui.setupUi(&window);
        panelMgr.xmlFunctionConfig(element(functionConfig()));
        pilotMgr.settingsPilotConfig(element(pilotConfig()));
        targets.settingsReady();
        page = std::make_unique<PilotConfig>(nullptr, &ui, &pilotMgr, &targets, nullptr, &panelMgr, &actorMgr, nullptr);
        QObject::connect(&pilotMgr, &PilotMgr::commandsChanged, page.get(), &PilotConfig::commandsChanged);
        QObject::connect(&pilotMgr, &PilotMgr::pilotNameChanged, page.get(), &PilotConfig::pilotNameChanged);
        QObject::connect(&pilotMgr, &PilotMgr::functionChanged, page.get(), &PilotConfig::functionChanged);
        QObject::connect(page.get(), &PilotConfig::sendToServer, [this](const QDomDocument &doc) { sent << doc; });
        page->settingsPilotReady();
    }

    // Setting the index from code does not emit activated(), which Qt keeps for a choice made by
    // the user, so the signal is sent by hand afterwards. The id must be in the combo; otherwise
    // findData() gives -1.
    void choosePilot(int pilot_id)
    {
        const int idx = ui.xcp_pilotCombo->findData(pilot_id);
        ui.xcp_pilotCombo->setCurrentIndex(idx);
        emit ui.xcp_pilotCombo->activated(idx);
    }

    // Reads the rows through the command id kept in Qt::UserRole, so the checks do not depend on
    // the displayed text.
    QStringList commandRows() const
    {
        QStringList rows;
        for (int i = 0; i < ui.xcp_commandList->count(); ++i)
            rows << ui.xcp_commandList->item(i)->data(Qt::UserRole).toString();
        return rows;
    }

    // Joins the label texts of the info pages under the window and deletes those pages, so a later
    // call sees only new messages. Deleting inside the loop works because findChildren() returns a
    // separate list.
    QString takeInfoText()
    {
        QString text;
        for (InfoPage *info : window.findChildren<InfoPage *>()) {
            for (QLabel *label : info->findChildren<QLabel *>())
                text += label->text();
            delete info;
        }
        return text;
    }
};

} // namespace

// The remote model and the remote page.
class PilotTest : public QObject
{
    Q_OBJECT

private slots:
    void modelReadsRemotesAndDropsTheGoneOnes()
    {
        PilotMgr mgr(nullptr);
        // The spy has to exist before the configuration is passed in, since it records only
        // signals emitted after its creation.
        QSignalSpy ready(&mgr, &PilotMgr::settingsPilotReady);
        mgr.settingsPilotConfig(element(pilotConfig()));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(mgr.pilotMap.keys(), QList<int>({1, 2}));
        // A copy is enough here, as nothing below changes this channel; modelUpdates() needs the
        // live record and asks for a pointer instead.
        const PilotChannelDataStruct channel = mgr.pilotMap.value(1).channels.value(2);
        QCOMPARE(channel.upShortCmd.keys(), QList<int>({1, 2}));
        QCOMPARE(channel.upShortCmd.value(1).cmd_pause, 7);
        // Only exactly seven parts are taken.
        QCOMPARE(channel.upShortCmd.value(2).v1, 100);
        QCOMPARE(channel.downLongCmd.value(1).actor_type, 20);
        // The configuration lists actor 1 of type 10 twice, yet the member list holds it once.
        QCOMPARE(channel.members.value(10), QList<int>({1}));
        QVERIFY(!mgr.pilotMap.value(1).channels.contains(3));
        QCOMPARE(mgr.getPilotNameById(2), QStringLiteral("Hol"));
        // An id without a remote yields this fallback name rather than an empty string.
        QCOMPARE(mgr.getPilotNameById(9), QStringLiteral("Nieznany pilot"));
        // A second configuration replaces the first as a whole: remote 1 is absent from it and
        // disappears, while remote 2 stays under its new name.
        mgr.settingsPilotConfig(element(QStringLiteral("<pilotConfig><p pilot_id=\"2\" name=\"Nowy\"/></pilotConfig>")));
        QCOMPARE(mgr.pilotMap.keys(), QList<int>({2}));
        QCOMPARE(mgr.getPilotNameById(2), QStringLiteral("Nowy"));
        QSignalSpy updated(&mgr, &PilotMgr::settingsPilotUpdated);
        // The root element decides which signal follows: pilotConfig led to settingsPilotReady,
        // pilotUpdate leads to settingsPilotUpdated.
        mgr.settingsPilotConfig(element(QStringLiteral("<pilotUpdate/>")));
        QCOMPARE(updated.count(), 1);
    }

    void modelUpdates()
    {
        PilotMgr mgr(nullptr);
        mgr.settingsPilotConfig(element(pilotConfig()));
        QSignalSpy commands(&mgr, &PilotMgr::commandsChanged);
        QSignalSpy function(&mgr, &PilotMgr::functionChanged);
        mgr.updatePilotInfo(pilotUpdate(QStringLiteral("<functionSet><c funct_id=\"7\" pilot_id=\"1\" channelno=\"2\"/>"
                                                       "</functionSet>")));
        QCOMPARE(function.count(), 1);
        // This pointer is read again after the later updates, so the checks also require the
        // manager to change the channel's record in place.
        PilotChannelDataStruct *channel = nullptr;
        QVERIFY(mgr.getChannelPointer(1, 2, &channel));
        QCOMPARE(channel->funct_id, 7);
        // Binding a function empties the command lists of the channel but leaves its members
        // alone.
        QVERIFY(channel->upShortCmd.isEmpty() && channel->downLongCmd.isEmpty());
        QCOMPARE(channel->members.value(10), QList<int>({1}));
        // An add of a mode without a list stores nothing but is still reported.
        QTest::ignoreMessage(QtWarningMsg, "PilotMgr::appendCommand unknown button_mode: 7");
        mgr.updatePilotInfo(pilotUpdate(QStringLiteral("<cmdAdded><c cmd_id=\"4\" pilot_id=\"1\" channelno=\"2\" button_mode=\"7\""
                                                       " actor_type=\"10\" actor_id=\"1\"/></cmdAdded>")));
        QCOMPARE(commands.count(), 1);
        // Argument 3 of commandsChanged tells the kind of change: 1 for an added command, 2 for a
        // deleted one, 3 for a modified one. Argument 4 is the button mode, here the unknown 7.
        QCOMPARE(commands.at(0).at(3).toInt(), 1);
        QCOMPARE(commands.at(0).at(4).toInt(), 7);
        mgr.updatePilotInfo(pilotUpdate(QStringLiteral("<cmdAdded><c cmd_id=\"4\" pilot_id=\"1\" channelno=\"2\" button_mode=\"3\""
                                                       " actor_type=\"10\" actor_id=\"1\" cmd_type=\"1\"/></cmdAdded>")));
        // Button mode 3 is the up long press, and the list is keyed by cmd_id.
        QCOMPARE(channel->upLongCmd.keys(), QList<int>({4}));
        mgr.updatePilotInfo(pilotUpdate(QStringLiteral("<cmdModified><c cmd_id=\"4\" pilot_id=\"1\" channelno=\"2\" button_mode=\"3\""
                                                       " actor_type=\"10\" actor_id=\"6\" cmd_type=\"2\"/></cmdModified>")));
        QCOMPARE(channel->upLongCmd.value(4).actor_id, 6);
        QCOMPARE(commands.last().at(3).toInt(), 3);
        // ignoreMessage() also makes the warning compulsory: the test fails if the text does not
        // appear. It must be set up before the call that logs.
        QTest::ignoreMessage(QtWarningMsg, "PilotMgr::cmdDeleted unknown button_mode: 4");
        mgr.updatePilotInfo(pilotUpdate(QStringLiteral("<cmdDeleted><c cmd_id=\"4\" pilot_id=\"1\" channelno=\"2\" button_mode=\"4\"/>"
                                                       "</cmdDeleted>")));
        // As with adding, a deletion with an unknown mode is still reported, while command 4 under
        // mode 3 stays stored.
        QCOMPARE(commands.last().at(3).toInt(), 2);
        QCOMPARE(channel->upLongCmd.size(), 1);
        mgr.updatePilotInfo(pilotUpdate(QStringLiteral("<updateMembers><c pilot_id=\"1\" channelno=\"2\"><m actor_type=\"30\""
                                                       " actor_id=\"2\"/><m actor_type=\"30\" actor_id=\"2\"/></c></updateMembers>")));
        // The update replaces the member set instead of adding to it: type 10 is gone, and the
        // repeated actor 2 is again kept once.
        QCOMPARE(channel->members.keys(), QList<int>({30}));
        QCOMPARE(channel->members.value(30), QList<int>({2}));
        // For the missing channel the expected warning is the whole check; the name update has no
        // record to land on.
        QTest::ignoreMessage(QtWarningMsg, "PilotMgr::getChannelPointer there is no channelno: 3");
        mgr.updatePilotInfo(pilotUpdate(QStringLiteral("<channelNameSet><c pilot_id=\"1\" channelno=\"3\" name=\"x\"/></channelNameSet>")));
    }

    void choosingRemotesAndChannels()
    {
        PageRig rig;
        // Two remotes plus the entry that stands before them, at index 0.
        QCOMPARE(rig.ui.xcp_pilotCombo->count(), 3);
        QVERIFY(!rig.ui.xcp_frame2->isEnabled());
        rig.choosePilot(1);
        QCOMPARE(rig.page->state().channelno, 1);
        // Channel 1 runs a function: its commands cannot be edited.
        QCOMPARE(rig.page->state().funct_id, 4);
        QVERIFY(!rig.ui.xcp_frame2->isEnabled());
        QVERIFY(rig.ui.xcp_delScene->isEnabled());
        rig.ui.xcp_channelDown->click();
        // Stepping down from channel 1 stays at 1 instead of wrapping round to the last channel.
        QCOMPARE(rig.page->state().channelno, 1);
        for (int i = 0; i < 7; ++i)
            rig.ui.xcp_channelUp->click();
        // Five clicks lead from channel 1 to 6, and the other two must have no effect, because
        // max_channels is 6.
        QCOMPARE(rig.page->state().channelno, 6);
        // Coming from channel 6 to a remote of four shows its last channel.
        rig.choosePilot(2);
        // The channel number is carried over to the new remote and cut to its range: 6 becomes 4.
        // Going back to remote 1 keeps 4, so one step down lands on the missing channel 3.
        QCOMPARE(rig.page->state().channelno, 4);
        QCOMPARE(rig.ui.xcp_channelName->text(), QStringLiteral("H4"));
        // A channel the remote has no record for is empty and disabled.
        rig.choosePilot(1);
        rig.ui.xcp_channelDown->click();
        QCOMPARE(rig.page->state().channelno, 3);
        QVERIFY(!rig.ui.xcp_frame2->isEnabled());
        QVERIFY(!rig.ui.xcp_channelName->isEnabled());
        QVERIFY(!rig.ui.xcp_setScene->isEnabled());
        QVERIFY(!rig.ui.xcp_delScene->isEnabled());
        QVERIFY(rig.ui.xcp_channelName->text().isEmpty());
    }

    void commandListsPerPress()
    {
        PageRig rig;
        rig.choosePilot(1);
        rig.ui.xcp_channelUp->click();
        QVERIFY(rig.ui.xcp_frame2->isEnabled());
        // Choosing an editable channel is not enough for the command combo; it also needs a
        // target, which addingACommand() supplies.
        QVERIFY(!rig.ui.xcp_commandCombo->isEnabled());
        rig.ui.xcp_upShortButton->click();
        QCOMPARE(rig.commandRows(), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        QVERIFY(rig.ui.xcp_upShortButton->property("active").toBool());
        rig.ui.xcp_downShortButton->click();
        QVERIFY(rig.commandRows().isEmpty());
        rig.ui.xcp_downLongButton->click();
        // This is the down long command with id 1, not the up short one with the same id, so a
        // command is identified by its press and id together.
        QCOMPARE(rig.commandRows(), QStringList({QStringLiteral("1")}));
        // A listed command: "Modyfikuj komendę" waits for a change; "Usuń" sends at once.
        emit rig.ui.xcp_commandList->itemClicked(rig.ui.xcp_commandList->item(0));
        QCOMPARE(rig.page->state().cmd_id, 1);
        QCOMPARE(rig.ui.xcp_addCommand->text(), QStringLiteral("Modyfikuj komendę"));
        QVERIFY(!rig.ui.xcp_addCommand->isEnabled());
        // The request names button_mode 5, the down long press. Clicking does not remove the row;
        // that waits for the server's confirmation below.
        rig.ui.xcp_delCommand->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"pilot\"><delCommand><cmd pilot_id=\"1\""
                                                         " channelno=\"2\" button_mode=\"5\" cmd_id=\"1\"/></delCommand>"
                                                         "</module></request>"))),
                 QString());
        // A confirmed deletion of another press leaves this list.
        rig.pilotMgr.updatePilotInfo(pilotUpdate(QStringLiteral(
            "<cmdDeleted><c cmd_id=\"2\" pilot_id=\"1\" channelno=\"2\" button_mode=\"1\"/></cmdDeleted>")));
        QCOMPARE(rig.commandRows(), QStringList({QStringLiteral("1")}));
        rig.pilotMgr.updatePilotInfo(pilotUpdate(QStringLiteral(
            "<cmdDeleted><c cmd_id=\"1\" pilot_id=\"1\" channelno=\"2\" button_mode=\"5\"/></cmdDeleted>")));
        QVERIFY(rig.commandRows().isEmpty());
        // Once the selected command is confirmed as deleted, the form drops its id, so 0 stands
        // for no existing command.
        QCOMPARE(rig.page->state().cmd_id, 0);
    }

    // The rocker pictures tell which presses of the chosen channel have
    // commands; a channel chosen while the tab is hidden shows its own when
    // the tab comes back.
    void rockerPicturesOnTheShownTab()
    {
        PageRig rig;
        rig.ui.stackedWidget->setCurrentWidget(rig.ui.configPage);
        rig.ui.c_tabWidget->setCurrentWidget(rig.ui.xcp_tab);
        // The window is shown once and hidden again so that the remote and channel are chosen
        // while the tab is not visible.
        rig.window.show();
        rig.window.hide();
        rig.choosePilot(1);
        rig.ui.xcp_channelUp->click();
        QCOMPARE(rig.page->state().channelno, 2);
        // Expected pictures for channel 2: up short and down long have commands and use state 1,
        // the two presses without commands use state 3. Left pictures belong to up, right ones to
        // down.
        const struct
        {
            QPushButton *button;
            const char *picture;
        } rockers[] = {{rig.ui.xcp_upShortButton, ":/images/button-1-state-1-left.png"},
                       {rig.ui.xcp_upLongButton, ":/images/button-1-state-3-left.png"},
                       {rig.ui.xcp_downShortButton, ":/images/button-1-state-3-right.png"},
                       {rig.ui.xcp_downLongButton, ":/images/button-1-state-1-right.png"}};
        rig.window.show();
        const QSize size(40, 40);
        // Icons are compared as images drawn at one size, since QIcon offers no comparison of its
        // own.
        const auto picture = [&size](const QIcon &icon) { return icon.pixmap(size).toImage(); };
        for (const auto &rocker : rockers)
            QCOMPARE(picture(rocker.button->icon()), picture(QIcon(QString::fromLatin1(rocker.picture))));
        // On the shown tab they follow another channel at once.
        rig.ui.xcp_channelUp->click();
        // The step went from channel 2 to 3, which has no record, so up short changes from state 1
        // to state 3.
        QCOMPARE(picture(rig.ui.xcp_upShortButton->icon()),
                 picture(QIcon(QStringLiteral(":/images/button-1-state-3-left.png"))));
    }

    void addingACommand()
    {
        PageRig rig;
        rig.choosePilot(1);
        rig.ui.xcp_channelUp->click();
        rig.ui.xcp_upLongButton->click();
        // A section header gives no target: the command combo stays off.
        const QModelIndex header = rig.targets.findItem(ActorPause, 0);
        emit rig.ui.xcp_devList->clicked(header);
        QVERIFY(!rig.ui.xcp_commandCombo->isEnabled());
        QVERIFY(!rig.ui.xcp_addCommand->isEnabled());
        // The pause's only command is taken with the target.
        emit rig.ui.xcp_devList->clicked(rig.targets.findItem(ActorPause, 1));
        QVERIFY(rig.ui.xcp_commandCombo->isEnabled());
        // Clicking the target alone selects command 99, so the add button is ready without
        // touching the combo.
        QCOMPARE(rig.ui.xcp_commandCombo->currentData().toInt(), 99);
        QVERIFY(rig.ui.xcp_addCommand->isEnabled());
        // A new command is sent with cmd_id 0; the real id, 1 in this test, comes with the
        // confirmation.
        rig.ui.xcp_addCommand->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"pilot\"><addCommand><cmd pilot_id=\"1\""
                                                         " channelno=\"2\" button_mode=\"3\" actor_type=\"180\""
                                                         " actor_vendor=\"0\" actor_id=\"1\" cmd_id=\"0\" cmd_type=\"99\""
                                                         " cmd_data=\"100x100x100x200x0x0x0\"/></addCommand></module>"
                                                         "</request>"))),
                 QString());
        // The confirmation lists it; the form stays on a new command like it.
        rig.pilotMgr.updatePilotInfo(pilotUpdate(QStringLiteral(
            "<cmdAdded><c cmd_id=\"1\" pilot_id=\"1\" channelno=\"2\" button_mode=\"3\" actor_type=\"180\" actor_vendor=\"0\""
            " actor_id=\"1\" cmd_type=\"99\" cmd_data=\"100x100x100x200x0x0x0\"/></cmdAdded>")));
        QCOMPARE(rig.commandRows(), QStringList({QStringLiteral("1")}));
        QCOMPARE(rig.page->state().cmd_id, 0);
        QCOMPARE(rig.page->state().actor_type, 180);
        QCOMPARE(rig.page->state().cmd_type, 99);
        QCOMPARE(rig.ui.xcp_addCommand->text(), QStringLiteral("Dodaj komendę"));
        QVERIFY(rig.ui.xcp_addCommand->isEnabled());
        // A pause of other values that this page did not send is another
        // panel's: it is listed, and the form keeps what the user built.
        rig.pilotMgr.updatePilotInfo(pilotUpdate(QStringLiteral(
            "<cmdAdded><c cmd_id=\"2\" pilot_id=\"1\" channelno=\"2\" button_mode=\"3\" actor_type=\"180\" actor_vendor=\"0\""
            " actor_id=\"1\" cmd_type=\"99\" cmd_data=\"100x100x100x200x0x0x5\"/></cmdAdded>")));
        QCOMPARE(rig.commandRows(), QStringList({QStringLiteral("1"), QStringLiteral("2")}));
        // The other panel's pause has 5 as its seventh part, the pause value. Had the form taken
        // it over, cmd_pause would now be 5 instead of 0.
        QCOMPARE(rig.page->state().cmd_pause, 0);
        QCOMPARE(rig.page->state().cmd_id, 0);
    }

    void aGatewayColourCommandNeedsAColour()
    {
        PageRig rig;
        rig.choosePilot(1);
        rig.ui.xcp_channelUp->click();
        rig.ui.xcp_upShortButton->click();
        emit rig.ui.xcp_commandList->itemClicked(rig.ui.xcp_commandList->item(0));
        // The command taken from the list, aimed at a gateway RGB circuit with "Włącz kolor".
        auto &state = const_cast<PilotConfigData &>(rig.page->state());
        // These values are written straight into the page's state, bypassing the target list, so
        // the widgets do not follow; the combo entry has to be added by hand below. The zero
        // cmd_color is the case under test, a command without a chosen colour.
        state.actor_vendor = 2;
        state.actor_type = 25;
        state.cmd_type = 59;
        state.cmd_color = 0;
        rig.ui.xcp_commandCombo->addItem(QStringLiteral("Włącz kolor"), 59);
        rig.ui.xcp_commandCombo->setCurrentIndex(rig.ui.xcp_commandCombo->count() - 1);
        const int before = rig.sent.size();
        rig.ui.xcp_addCommand->click();
        // The message quotes the command's name as the combo shows it, and the unchanged request
        // count proves that the click was refused.
        QCOMPARE(rig.takeInfoText(), QStringLiteral("Wybierz kolor dla komendy \"Włącz kolor\""));
        QCOMPARE(rig.sent.size(), before);
    }

    void oneNameRequestPerClick()
    {
        PageRig rig;
        rig.choosePilot(2);
        // Typed characters go to the end of the existing texts, so both names are now changed: Hol
        // becomes Hol! and H1 becomes H1?.
        QTest::keyClicks(rig.ui.xcp_pilotName, QStringLiteral("!"));
        QTest::keyClicks(rig.ui.xcp_channelName, QStringLiteral("?"));
        rig.ui.xcp_setName->click();
        // With both names changed, one click sends only the remote's name. The channel's name
        // follows on the next click, after the first change is confirmed.
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"pilot\"><setPilotName name=\"Hol!\""
                                                         " pilot_id=\"2\"/></module></request>"))),
                 QString());
        rig.pilotMgr.updatePilotInfo(pilotUpdate(QStringLiteral("<pilotNameSet><p pilot_id=\"2\" name=\"Hol!\"/></pilotNameSet>")));
        QCOMPARE(rig.ui.xcp_pilotCombo->currentText(), QStringLiteral("Hol!"));
        rig.ui.xcp_setName->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"pilot\"><setChannelName name=\"H1?\""
                                                         " pilot_id=\"2\" channelno=\"1\"/></module></request>"))),
                 QString());
        // Binding the chosen function, and unbinding.
        emit rig.ui.xcp_functionList->itemClicked(rig.ui.xcp_functionList->item(0));
        rig.ui.xcp_setScene->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"pilot\"><setFunction funct_id=\"3\""
                                                         " pilot_id=\"2\" channelno=\"1\"/></module></request>"))),
                 QString());
    }

    void anotherInstallationShowsOnlyItsRemotes()
    {
        PageRig rig;
        // Remote 1 is selected first so that the page holds a choice which the next configuration
        // no longer contains.
        rig.choosePilot(1);
        rig.pilotMgr.settingsPilotConfig(element(QStringLiteral(
            "<pilotConfig><p pilot_id=\"5\" name=\"Taras\" max_channels=\"1\"/></pilotConfig>")));
        rig.panelMgr.xmlFunctionConfig(element(QStringLiteral("<panelFunctionConfig><f funct_id=\"12\" name=\"T\"/>"
                                                              "</panelFunctionConfig>")));
        // The second call checks that refilling does not append: the combo still has its leading
        // entry plus one remote, and the function list one row.
        rig.page->settingsPilotReady();
        rig.page->settingsPilotReady();
        QCOMPARE(rig.ui.xcp_pilotCombo->count(), 2);
        QCOMPARE(rig.ui.xcp_pilotCombo->itemText(1), QStringLiteral("Taras"));
        QCOMPARE(rig.ui.xcp_functionList->count(), 1);
        // The chosen remote is gone, so the page falls back to no remote, pilot_id 0, rather than
        // keeping the old id.
        QCOMPARE(rig.page->state().pilot_id, 0);
    }
};

// The moc include below must stay after the class: with Q_OBJECT in a .cpp file, the generated
// code needs the full class definition above it.
TARVO_TEST(PilotTest)
#include "pilot-test.moc"
