/*
 * Drives the remotes tab of the real main window against the simulator and checks what the user's
 * next tap sends while the controller's data changes underneath. Small builders make request
 * texts, which serve both as another panel's changes and as the expected result. RemotesRig turns
 * text steps into taps and keys, and reads the form back as text. It counts the "pilot" updates
 * reaching the window, so a step that brings updates ends when they have come. The table test runs
 * steps, then checks, then one tap, and compares the single request that follows. Two further
 * tests cover a login after a reconnection and a plan shown while the remotes tab is hidden.
 */
#include "access/access-rig.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/actor-list-model.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "floorplan/config-item-view.h"
#include "panels/control-panel-config.h"
#include "panels/pilot-config.h"
#include "rules/rule-lists.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"
#include "widgets/page-reveal.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLCDNumber>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QGraphicsItem>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTimer>
#include <QTest>

namespace {

// An upper bound, not a pause: the waits end as soon as their condition holds, so just a failing
// run takes this long. It must stay well above lateMs, or a late answer would count as one that
// never came.
const int waitMs = 20000;
// Beyond the three seconds that a page once waited for its own answer: a
// slow link or a busy controller.
const int lateMs = 3500;

// Wraps one command the way the page wraps its own, so that the result can be sent by the other
// panel and also be compared with what the page sent.
QDomDocument pilotRequest(const QString &command)
{
    // The command is pasted in as markup and parsed, so it must be one well-formed element; a name
    // holding a quote or an ampersand would have to come escaped.
    QDomDocument doc;
    doc.setContent(QStringLiteral("<request><module name=\"pilot\">") + command + QStringLiteral("</module></request>"));
    return doc;
}

// A command of the short up press of channel 2 ("Hol") of remote 1 ("Pilot
// salon"), aimed at a circuit: cmd_type 1 switches it on, 2 off. The house
// has command 1 there: circuit 8 on.
QString command(const char *tag, int cmd_id, int circuit, int cmd_type)
{
    // The arguments fill the markers in numeric order, not in the order of the parameters: the tag
    // goes into both %1, then circuit into %2 and cmd_id into %3. So command("modCommand", 1, 8,
    // 2) gives actor_id 8, cmd_id 1, cmd_type 2. An addCommand is written with cmd_id 0, as the
    // new command has no number yet.
    return QStringLiteral("<%1><cmd pilot_id=\"1\" channelno=\"2\" button_mode=\"1\" actor_type=\"10\" actor_vendor=\"1\""
                          " actor_id=\"%2\" cmd_id=\"%3\" cmd_type=\"%4\" cmd_data=\"100x100x100x200x0x0x0\"/></%1>")
        .arg(QLatin1String(tag))
        .arg(circuit)
        .arg(cmd_id)
        .arg(cmd_type);
}

// A delete names its command by press and cmd_id, with no target, so it still fits after another
// panel has aimed that command elsewhere.
QString deleteCommand(int cmd_id)
{
    return QStringLiteral("<delCommand><cmd pilot_id=\"1\" channelno=\"2\" button_mode=\"1\" cmd_id=\"%1\"/></delCommand>")
        .arg(cmd_id);
}

// The channel comes first here although funct_id comes first in the element: setFunction(4, 2)
// binds function 2 to channel 4. A funct_id of 0 is the request that clears a binding, as the
// "Usuń scene" rows expect.
QString setFunction(int channelno, int funct_id)
{
    return QStringLiteral("<setFunction funct_id=\"%1\" pilot_id=\"1\" channelno=\"%2\"/>").arg(funct_id).arg(channelno);
}

QString pilotName(int pilot_id, const QString &name)
{
    // The name is filled in before the number, so a name containing a marker such as %2 would be
    // changed by the second arg().
    return QStringLiteral("<setPilotName name=\"%1\" pilot_id=\"%2\"/>").arg(name).arg(pilot_id);
}

QString channelName(int channelno, const QString &name)
{
    // Takes the channel first and the name second, while the text fills the name first. The remote
    // is fixed to 1, the one that toPress opens.
    return QStringLiteral("<setChannelName name=\"%1\" pilot_id=\"1\" channelno=\"%2\"/>").arg(name).arg(channelno);
}

QString other(const QString &command)
{
    // RemotesRig::run() cuts a step at its first colon, so the request after this prefix reaches
    // it whole.
    return QStringLiteral("other:") + command;
}

// A second command on the press, from another panel, before the user comes:
// circuit 2 on, as command 2.
const QString secondCommand = other(command("addCommand", 0, 2, 1));

// The user's way to the short up press of channel 2 of remote 1.
const QStringList toPress = {QStringLiteral("remote:1"), QStringLiteral("channel:2"), QStringLiteral("press:1")};

// The remotes tab of the real window at the smallest screen against the
// simulator, and another panel on the same controller. Steps and checks
// are short texts, so that a table reads as what the user does and sees.
struct RemotesRig
{
    // Declared before otherPanel on purpose: members are destroyed in reverse order, so the second
    // panel, which is built from this session, goes before it.
    E2eRig::Session session;
    std::unique_ptr<E2eRig::AnotherPanel> otherPanel;
    // Not owned, it belongs to the window. start() sets it; a test that opens the window in
    // another way has to set it before it uses steps, button() or shown().
    Ui::MainWindow *ui = nullptr;
    // Filled from the page's own signal, so it grows during the tap itself, before any answer.
    // This lets a step tell at once whether a tap sent something. It stays empty unless start()
    // made the connection.
    QList<QDomDocument> pageSent; // what the page sent, at once
    // Counts updates from the page's requests and from the other panel's alike and never goes
    // back. Callers note the value before a request and wait for the difference.
    int pilotUpdates = 0;
    // The updates that the late answers of the page's requests bring, and
    // the count before the first of them was asked for.
    int lateUpdates = 0;
    int lateBefore = 0;

    // Must succeed before the steps that count updates or use the other panel. It leaves the
    // window on the configuration page with the remotes tab in front and nothing chosen by the
    // test yet.
    bool start()
    {
        if (!E2eRig::startSession(session, waitMs, QSize(800, 480)))
            return false;
        // The second panel joins the running session, so that its requests reach the same
        // controller and the window hears of them as "pilot" updates.
        otherPanel = std::make_unique<E2eRig::AnotherPanel>(session);
        if (!otherPanel->connect())
            return false;
        MainWindow *window = session.window.get();
        ui = window->parts().ui;
        // The window is the context object, so both connections end with it. The lambdas hold
        // this, so the rig must not be moved or copied after start().
        QObject::connect(window->findChild<NetManager *>(), &NetManager::updatePilotInfo, window,
                         [this] { ++pilotUpdates; });
        QObject::connect(window->findChild<PilotConfig *>(), &PilotConfig::sendToServer, window,
                         [this](const QDomDocument &doc) { pageSent << doc; });
        // First the page, then the tab within it, then one round of events, so that the form is
        // laid out before a step computes click positions.
        window->changePage(Singleton::getInstance()->configPageIdx, 0);
        ui->c_tabWidget->setCurrentWidget(ui->xcp_tab);
        QCoreApplication::processEvents();
        return true;
    }

    // The "pilot" updates that the controller sends for the request: a
    // command change comes with the channel's members.
    static int updatesFor(const QDomDocument &request)
    {
        // Steps down from request to module to the command element and looks at its name.
        // addCommand, modCommand and delCommand end in "Command" and count 2; setFunction,
        // setPilotName and setChannelName count 1. Waiting for just one after a command change
        // would let the second arrive in the middle of the next step.
        const QString tag = request.documentElement().firstChildElement().firstChildElement().tagName();
        return tag.endsWith(QLatin1String("Command")) ? 2 : 1;
    }

    // The window has every "pilot" update that the controller sends for the request.
    bool answered(const QDomDocument &request, int before)
    {
        // The count in before must be read before the request goes out, since an update may be
        // handled while sending. For a deletion sent at count 5 this waits until 7. qWaitFor runs
        // the event loop, which is what lets the updates in.
        return QTest::qWaitFor([&] { return pilotUpdates >= before + updatesFor(request); }, waitMs);
    }

    // Finds a button by the exact text the user reads, at any depth of the tab, and gives the
    // first match or null. Disabled buttons are found too; callers that need an enabled one check
    // that themselves.
    QPushButton *button(const QString &text) const
    {
        for (QPushButton *button : ui->xcp_tab->findChildren<QPushButton *>()) {
            if (button->text() == text)
                return button;
        }
        return nullptr;
    }

    // Works by the id stored in the item, not by its position, so a list that another panel's
    // change has refilled or reordered is still tapped correctly. It needs nothing but the list,
    // so the login test uses it for a list on another tab.
    bool tapRow(QListWidget *list, int id)
    {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            if (item->data(Qt::UserRole).toInt() != id)
                continue;
            // The rectangle is read after the row has been brought into view, because
            // visualItemRect is in viewport coordinates and changes with scrolling. A click
            // computed earlier could land on another row.
            PageReveal::showRow(list, list->model()->index(row, 0));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
            return true;
        }
        return false;
    }

    // Like tapRow(), but for a list with its own model: a target is matched by type and id
    // together, so equal ids of different types are not mixed up. Returns false when the list has
    // no such target, which fails the step.
    bool tapTarget(int actor_type, int actor_id)
    {
        QListView *list = ui->xcp_devList;
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            if (index.data(ActorListModel::ActorTypeRole).toInt() != actor_type
                || index.data(ActorListModel::ActorIdRole).toInt() != actor_id)
                continue;
            PageReveal::showRow(list, index);
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
            return true;
        }
        return false;
    }

    // Sends real key events instead of calling setText(), because QLineEdit emits textEdited just
    // for the user's editing and not for a text set by the program.
    static void type(QLineEdit *field, const QString &text)
    {
        // Select all and delete, so that the new text replaces the old one instead of being added
        // to it. The field passes through empty on the way, as it does under a user's hands.
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        // Key by key, as typed: Polish letters have no key code of their own.
        for (const QChar c : text)
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }

    // One step: "remote:<pilot_id>", "channel:<no>", "press:<button_mode>",
    // "row:<cmd_id>", "target:<actor_type>:<actor_id>", "command:<cmd_type>",
    // "remote name:<text>", "channel name:<text>", "function:<funct_id>",
    // "tap:<button text>" (the page's own request answered), "late
    // tap:<button text>" (the page's own request, answered late), "refused
    // tap:<tag>:<button text>" (the page's own request, which the controller
    // leaves unanswered), "answer" (the late answers come; false when one
    // came before), "other:<request>" (another panel's request answered), or
    // "away:<request>" (the link drops, another panel's request, if any, is
    // answered, the link comes back with the refreshing transfer, and the
    // user goes back to the configuration page).
    bool run(const QString &step)
    {
        // Cuts at the first colon, so "target:10:3" gives the verb "target" and "10:3" as its
        // argument. Without a colon the index is -1: left(-1) returns the whole text, so "answer"
        // is still recognised, and its argument goes unused.
        const int colon = step.indexOf(QLatin1Char(':'));
        const QString verb = step.left(colon);
        const QString arg = step.mid(colon + 1);
        if (verb == QLatin1String("remote"))
            return E2eRig::choose(ui->xcp_pilotCombo, arg.toInt());
        // Reaches a channel by the stepper buttons, as a user must. The direction is chosen once
        // from the number shown: from 1 to 4 it taps up three times. When the channel is already
        // shown, nothing is tapped.
        if (verb == QLatin1String("channel")) {
            QPushButton *stepper =
                arg.toInt() > ui->xcp_channel->intValue() ? ui->xcp_channelUp : ui->xcp_channelDown;
            // Ten taps at most, so that a stepper that stops short or passes the number ends in a
            // failed step and not in an endless loop.
            for (int taps = 0; taps < 10 && ui->xcp_channel->intValue() != arg.toInt(); ++taps)
                E2eRig::tap(stepper);
            return ui->xcp_channel->intValue() == arg.toInt();
        }
        // The keys are the button_mode values of the four presses. A number outside this map gives
        // a null button, so a table must keep to these.
        if (verb == QLatin1String("press")) {
            const QMap<int, QPushButton *> presses = {{1, ui->xcp_upShortButton},
                                                      {2, ui->xcp_downShortButton},
                                                      {3, ui->xcp_upLongButton},
                                                      {5, ui->xcp_downLongButton}};
            E2eRig::tap(presses.value(arg.toInt()));
            return true;
        }
        if (verb == QLatin1String("row"))
            return tapRow(ui->xcp_commandList, arg.toInt());
        if (verb == QLatin1String("function"))
            return tapRow(ui->xcp_functionList, arg.toInt());
        // What follows the verb holds a second colon: section 0 is the actor_type and section 1
        // the actor_id.
        if (verb == QLatin1String("target"))
            return tapTarget(arg.section(QLatin1Char(':'), 0, 0).toInt(), arg.section(QLatin1Char(':'), 1, 1).toInt());
        // The kind is picked by the cmd_type stored with the item, whatever the item's label or
        // place. setCurrentIndex emits currentIndexChanged but not activated, so this step reaches
        // the page through the former. An unknown cmd_type gives index -1, which clears the combo
        // and fails the step.
        if (verb == QLatin1String("command")) {
            const int idx = ui->xcp_commandCombo->findData(arg.toInt());
            ui->xcp_commandCombo->setCurrentIndex(idx);
            return idx >= 0;
        }
        if (verb == QLatin1String("remote name") || verb == QLatin1String("channel name")) {
            type(verb == QLatin1String("remote name") ? ui->xcp_pilotName : ui->xcp_channelName, arg);
            return true;
        }
        // Fails unless the tap makes the page send exactly one request and the window gets its
        // updates. Both counts are read before the tap. The size is compared first, which also
        // guards last() against an empty list.
        if (verb == QLatin1String("tap")) {
            QPushButton *tapped = button(arg);
            const int sent = pageSent.size();
            const int before = pilotUpdates;
            if (!tapped || !tapped->isEnabled())
                return false;
            E2eRig::tap(tapped);
            return pageSent.size() == sent + 1 && answered(pageSent.last(), before);
        }
        // Returns as soon as the request has been sent, with its answer still outstanding, so the
        // steps that follow act in the gap. The delay stays set on the server until an "answer"
        // step clears it.
        if (verb == QLatin1String("late tap")) {
            QPushButton *tapped = button(arg);
            const int sent = pageSent.size();
            if (!tapped || !tapped->isEnabled())
                return false;
            // The starting count is taken for the first outstanding tap alone; later ones add to
            // lateUpdates, so one "answer" waits for them together. Two late command changes from
            // count 5 would wait for 5 + 4 = 9.
            if (lateUpdates == 0)
                lateBefore = pilotUpdates;
            session.server->options().replyDelayMs = lateMs;
            E2eRig::tap(tapped);
            if (pageSent.size() != sent + 1)
                return false;
            lateUpdates += updatesFor(pageSent.last());
            return true;
        }
        // The argument is tag, colon, button text: the last section call takes everything after
        // the first colon. The mark must be set before the tap, as it has to be there when the
        // request arrives.
        if (verb == QLatin1String("refused tap")) {
            QPushButton *tapped = button(arg.section(QLatin1Char(':'), 1));
            const int sent = pageSent.size();
            if (!tapped || !tapped->isEnabled())
                return false;
            session.server->options().leaveUnanswered[arg.section(QLatin1Char(':'), 0, 0)] = 1;
            // No update follows a request left unanswered, so this waits for the request to show
            // up in session.requests. The next step, often another panel's change, is then known
            // to come after it.
            const int received = session.requests.size();
            E2eRig::tap(tapped);
            return pageSent.size() == sent + 1
                   && QTest::qWaitFor([&] { return session.requests.size() > received; }, waitMs);
        }
        if (verb == QLatin1String("answer")) {
            // Read before the wait, which lets updates in. An update that has come already means
            // that the steps in between did not run ahead of the answer, so the row would not test
            // what it says, and the step fails.
            const bool early = pilotUpdates != lateBefore;
            const bool came = QTest::qWaitFor([&] { return pilotUpdates >= lateBefore + lateUpdates; }, waitMs);
            // Cleared even when the wait failed, so that later requests are answered without delay
            // and the next late tap takes a new starting count.
            session.server->options().replyDelayMs = 0;
            lateUpdates = 0;
            return !early && came;
        }
        // "away:" with nothing after it is a plain loss of the link: the list of changes stays
        // empty and the window just reconnects. With a request, the change happens while this
        // window cannot hear it, so the page learns of it from the transfer alone.
        if (verb == QLatin1String("away")) {
            QList<QDomDocument> changes;
            if (!arg.isEmpty())
                changes << pilotRequest(arg);
            if (!E2eRig::reconnectAfter(session, changes, waitMs))
                return false;
            // The window comes back on its main page; the remotes tab stays the tab shown.
            session.window->changePage(Singleton::getInstance()->configPageIdx, 0);
            // Lets the page react to being shown again before the tab is checked. A window that
            // came back on another tab fails here and not in a later, less clear check.
            QCoreApplication::processEvents();
            return ui->c_tabWidget->currentWidget() == ui->xcp_tab;
        }
        // Waits for the window's updates and not just for the other panel's success, so that the
        // page has the change before the next step or check.
        if (verb == QLatin1String("other")) {
            const QDomDocument request = pilotRequest(arg);
            const int before = pilotUpdates;
            return otherPanel->send(request) && answered(request, before);
        }
        // A verb not known here fails the step, so a misspelt table entry stops its row and is not
        // skipped.
        return false;
    }

    // What one check names, as the form shows it: "row" (the chosen row's
    // cmd_id, "-" for none), "rows", "remote name", "channel name", "word"
    // (the info pages shown),
    // "remote <pilot_id>" (its item in the remote combo), "command" (the
    // command combo's cmd_type), "target" (the chosen target), or a
    // button's text ("on" or "off").
    QString shown(const QString &what) const
    {
        // Reads the selected rows and not the current one, since a list can keep a current row
        // with nothing selected. "-" keeps "no row" apart from an empty id.
        if (what == QLatin1String("row")) {
            const QList<QListWidgetItem *> chosen = ui->xcp_commandList->selectedItems();
            return chosen.isEmpty() ? QStringLiteral("-") : chosen.first()->data(Qt::UserRole).toString();
        }
        // Ids in the order shown, joined with commas: "1,2" for two commands. An empty list gives
        // an empty text, which a table writes as "rows=".
        if (what == QLatin1String("rows")) {
            QStringList ids;
            for (int row = 0; row < ui->xcp_commandList->count(); ++row)
                ids << ui->xcp_commandList->item(row)->data(Qt::UserRole).toString();
            return ids.join(QLatin1Char(','));
        }
        if (what == QLatin1String("remote name"))
            return ui->xcp_pilotName->text();
        if (what == QLatin1String("channel name"))
            return ui->xcp_channelName->text();
        // Must come after the exact test for "remote name", which starts with the same word. The 7
        // skips "remote ", so "remote 2" looks up id 2. An id not in the combo gives an empty
        // text.
        if (what.startsWith(QLatin1String("remote ")))
            return ui->xcp_pilotCombo->itemText(ui->xcp_pilotCombo->findData(what.mid(7).toInt()));
        if (what == QLatin1String("command"))
            return ui->xcp_commandCombo->currentData().toString();
        // Searches the whole application, because an info page need not be a child of the tab.
        // Hidden ones are left out. Several texts are joined with a bar, so a check for one text
        // also proves that no second page is showing.
        if (what == QLatin1String("word")) {
            QStringList words;
            for (QWidget *widget : QApplication::allWidgets()) {
                auto *info = qobject_cast<InfoPage *>(widget);
                if (info && info->isVisible())
                    words << info->findChild<QLabel *>(QStringLiteral("ip_text"))->text();
            }
            return words.join(QLatin1Char('|'));
        }
        // Written as type and id with a colon, such as "10:3", the same form that the "target"
        // step takes.
        if (what == QLatin1String("target")) {
            const QModelIndexList chosen = ui->xcp_devList->selectionModel()->selectedIndexes();
            if (chosen.isEmpty())
                return QStringLiteral("-");
            return QStringLiteral("%1:%2")
                .arg(chosen.first().data(ActorListModel::ActorTypeRole).toInt())
                .arg(chosen.first().data(ActorListModel::ActorIdRole).toInt());
        }
        // Anything not matched above is taken as a button's text. A misspelt name therefore gives
        // "no button", which matches neither "on" nor "off" and fails the check.
        const QPushButton *shownButton = button(what);
        if (!shownButton)
            return QStringLiteral("no button");
        return shownButton->isEnabled() ? QStringLiteral("on") : QStringLiteral("off");
    }
};

} // namespace

// The remotes page in the real main window against the simulator, while
// another panel changes the same remotes: the user's next tap sends what
// this user chose and typed.
class PilotE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs the method of the same name without "_data" once for each row added here.
    // Values go into a row in the order of the columns: steps, checks, the button tapped last, and
    // the request expected from that tap.
    void theNextTapSendsTheUsersChoice_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("checks");
        QTest::addColumn<QString>("tap");
        QTest::addColumn<QString>("sent"); // empty: nothing

        const QString chooseFirst = QStringLiteral("row:1");
        // Picks just the target, circuit 3. Whether the command switches it on or off comes from
        // the separate steps on and off, so building a command takes two steps.
        const QString lightOn3 = QStringLiteral("target:10:3");
        const QString on = QStringLiteral("command:1");
        const QString off = QStringLiteral("command:2");

        // Commands of the press.
        QTest::newRow("another's modify of another command")
            << (QStringList{secondCommand} + toPress + QStringList{chooseFirst, other(command("modCommand", 2, 2, 2))})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("rows=1,2")} << QStringLiteral("Usuń komendę")
            << deleteCommand(1);
        // The list shrinks under the user, yet the selection must stay on command 1: the last tap
        // has to delete 1, the command chosen, not whatever now stands in some row.
        QTest::newRow("another's delete of another command")
            << (QStringList{secondCommand} + toPress + QStringList{chooseFirst, other(deleteCommand(2))})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("rows=1")} << QStringLiteral("Usuń komendę")
            << deleteCommand(1);
        // The other panel's command becomes number 2 and must not be selected, or the user's
        // half-built command would turn into a change of it. The tap adds circuit 3, with cmd_id
        // 0.
        QTest::newRow("another's add while a command is built")
            << (toPress + QStringList{lightOn3, on, other(command("addCommand", 0, 5, 2))})
            << QStringList{QStringLiteral("row=-"), QStringLiteral("rows=1,2"), QStringLiteral("target=10:3")}
            << QStringLiteral("Dodaj komendę") << command("addCommand", 0, 3, 1);
        // Circuit 8 in the expected request was never tapped: it comes from the house's command 1
        // and must survive the refilling of the list together with the user's change to off.
        QTest::newRow("another's add while the chosen one is changed")
            << (toPress + QStringList{chooseFirst, off, other(command("addCommand", 0, 5, 2))})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("command=2")} << QStringLiteral("Modyfikuj komendę")
            << command("modCommand", 1, 8, 2);
        // The user's kind stays, and with it the target it was chosen for.
        QTest::newRow("another's modify of the chosen one being changed")
            << (toPress + QStringList{chooseFirst, off, other(command("modCommand", 1, 3, 1))})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("target=10:8"), QStringLiteral("command=2"),
                           QStringLiteral("Modyfikuj komendę=on")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 1, 8, 2);
        // With the chosen command gone, the form empties and does not move on to command 2. The
        // empty last column means that a tap on delete must send nothing, so command 2 is not lost
        // by accident.
        QTest::newRow("another's delete of the chosen one")
            << (QStringList{secondCommand} + toPress + QStringList{chooseFirst, off, other(deleteCommand(1))})
            << QStringList{QStringLiteral("row=-"), QStringLiteral("rows=2"), QStringLiteral("target=-"),
                           QStringLiteral("Dodaj komendę=off")}
            << QStringLiteral("Usuń komendę") << QString();
        // After its own add the form stays ready to build, with nothing selected though command 2
        // is new in the list. A second tap therefore sends the same add again, and not a change of
        // command 2.
        QTest::newRow("own add")
            << (toPress + QStringList{lightOn3, on, QStringLiteral("tap:Dodaj komendę")})
            << QStringList{QStringLiteral("row=-"), QStringLiteral("rows=1,2"), QStringLiteral("target=10:3"),
                           QStringLiteral("Usuń komendę=off")}
            << QStringLiteral("Dodaj komendę") << command("addCommand", 0, 3, 1);
        // Once the save is answered, form and controller agree, so the modify button goes off. The
        // row stays chosen, which the delete of command 2 proves.
        QTest::newRow("own modify")
            << (QStringList{secondCommand} + toPress
                + QStringList{QStringLiteral("row:2"), off, QStringLiteral("tap:Modyfikuj komendę")})
            << QStringList{QStringLiteral("row=2"), QStringLiteral("command=2"), QStringLiteral("Modyfikuj komendę=off")}
            << QStringLiteral("Usuń komendę") << deleteCommand(2);
        // Its own delete leaves the form as empty as another panel's does: command 2 is still
        // listed but not chosen, so a second tap on delete sends nothing.
        QTest::newRow("own delete")
            << (QStringList{secondCommand} + toPress + QStringList{chooseFirst, QStringLiteral("tap:Usuń komendę")})
            << QStringList{QStringLiteral("row=-"), QStringLiteral("rows=2"), QStringLiteral("Dodaj komendę=off")}
            << QStringLiteral("Usuń komendę") << QString();

        // The page's own answers, late: what the user went on to, or changed
        // again, meanwhile stays.
        const QString answer = QStringLiteral("answer");
        QTest::newRow("own add answered late")
            << (toPress + QStringList{lightOn3, on, QStringLiteral("late tap:Dodaj komendę"), answer})
            << QStringList{QStringLiteral("row=-"), QStringLiteral("rows=1,2"), QStringLiteral("target=10:3")}
            << QStringLiteral("Dodaj komendę") << command("addCommand", 0, 3, 1);
        // The answer is about circuit 3, but the user has moved on to circuit 2. The target must
        // stay 2, and the next add must carry it.
        QTest::newRow("own add answered late while another command is built")
            << (toPress
                + QStringList{lightOn3, on, QStringLiteral("late tap:Dodaj komendę"), QStringLiteral("target:10:2"),
                              answer})
            << QStringList{QStringLiteral("row=-"), QStringLiteral("rows=1,2"), QStringLiteral("target=10:2")}
            << QStringLiteral("Dodaj komendę") << command("addCommand", 0, 2, 1);
        // Command 2 starts as circuit 2 on. Off is sent, then the user goes back to on, and then
        // the answer says off. The form must keep on, which now differs from the controller, so
        // modify is offered and sends cmd_type 1.
        QTest::newRow("own modify answered late after another change")
            << (QStringList{secondCommand} + toPress
                + QStringList{QStringLiteral("row:2"), off, QStringLiteral("late tap:Modyfikuj komendę"), on, answer})
            << QStringList{QStringLiteral("row=2"), QStringLiteral("command=1"), QStringLiteral("Modyfikuj komendę=on")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 2, 2, 1);
        // The answer takes command 1 out of the list while command 2 is being edited. The
        // selection follows the id and not the row, so the unsaved off for command 2 stays.
        QTest::newRow("own delete answered late while another command is changed")
            << (QStringList{secondCommand} + toPress
                + QStringList{chooseFirst, QStringLiteral("late tap:Usuń komendę"), QStringLiteral("row:2"), off, answer})
            << QStringList{QStringLiteral("row=2"), QStringLiteral("rows=2"), QStringLiteral("command=2")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 2, 2, 2);
        // A command opened again while its save waits shows what was sent.
        const QStringList reopened{QStringLiteral("press:2"), QStringLiteral("press:1"), chooseFirst};
        // Going to press 2 and back closes and refills the form. It must show the saved off, with
        // nothing left to modify.
        QTest::newRow("own modify, the command opened again")
            << (toPress + QStringList{chooseFirst, off, QStringLiteral("tap:Modyfikuj komendę")} + reopened)
            << QStringList{QStringLiteral("row=1"), QStringLiteral("command=2"),
                           QStringLiteral("Modyfikuj komendę=off")}
            << QStringLiteral("Usuń komendę") << deleteCommand(1);
        // There is no "answer" step, so the checks run while the save is still outstanding. The
        // form shows the off that was sent and still offers it. The last tap sends it once more,
        // and the test waits for that request, not for its updates.
        QTest::newRow("own modify answered late, the command opened again before its answer")
            << (toPress + QStringList{chooseFirst, off, QStringLiteral("late tap:Modyfikuj komendę")} + reopened)
            << QStringList{QStringLiteral("row=1"), QStringLiteral("command=2"),
                           QStringLiteral("Modyfikuj komendę=on")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 1, 8, 2);
        // The same steps as above, but with the answer in: it confirms what the reopened form
        // shows, and modify goes from on to off.
        QTest::newRow("own modify answered late, the command opened again")
            << (toPress + QStringList{chooseFirst, off, QStringLiteral("late tap:Modyfikuj komendę")} + reopened
                + QStringList{answer})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("command=2"),
                           QStringLiteral("Modyfikuj komendę=off")}
            << QStringLiteral("Usuń komendę") << deleteCommand(1);
        // The target is changed to circuit 3 after the form was reopened and before the answer,
        // which says circuit 8 off. The user's 3 stays, and the next save carries circuit 3 with
        // the off already sent.
        QTest::newRow("own modify answered late, the command opened again and changed")
            << (toPress + QStringList{chooseFirst, off, QStringLiteral("late tap:Modyfikuj komendę")} + reopened
                + QStringList{lightOn3, answer})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("command=2"), QStringLiteral("target=10:3"),
                           QStringLiteral("Modyfikuj komendę=on")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 1, 3, 2);
        // A save the controller never answers, then another panel's change
        // of that command: no answer to the save. Coming while the save
        // waits, it counts as made before it: the form keeps what was sent,
        // offered.
        const QString refused = QStringLiteral("refused tap:modCommand:Modyfikuj komendę");
        // The updates that come belong to the other panel's change, circuit 3 on, and not to the
        // save. The page must not take them as its answer: it still shows circuit 8 off and sends
        // that on the next tap.
        QTest::newRow("own modify never answered, then another's modify of it")
            << (toPress + QStringList{chooseFirst, off, refused, other(command("modCommand", 1, 3, 1))})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("command=2"), QStringLiteral("target=10:8"),
                           QStringLiteral("Modyfikuj komendę=on")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 1, 8, 2);
        // As above, but the form has moved on from what was sent: circuit 2 and not 8. The latest
        // choice wins over both the unanswered save and the other panel's circuit 3.
        QTest::newRow("own modify never answered, changed since, then another's modify of it")
            << (toPress
                + QStringList{chooseFirst, off, refused, QStringLiteral("target:10:2"),
                              other(command("modCommand", 1, 3, 1))})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("command=2"), QStringLiteral("target=10:2"),
                           QStringLiteral("Modyfikuj komendę=on")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 1, 2, 2);

        // Functions bound to channels.
        QTest::newRow("another binds another channel while a command is built")
            << (toPress + QStringList{lightOn3, on, other(setFunction(4, 2))}) << QStringList{QStringLiteral("rows=1")}
            << QStringLiteral("Dodaj komendę") << command("addCommand", 0, 3, 1);
        // A bound channel has no commands of its own: the list empties and add goes off, although
        // a target and a kind were chosen. What remains for the user is to clear the binding,
        // which sends funct_id 0.
        QTest::newRow("another binds the channel while a command is built")
            << (toPress + QStringList{lightOn3, on, other(setFunction(2, 2))})
            << QStringList{QStringLiteral("rows="), QStringLiteral("Usuń scene=on"), QStringLiteral("Dodaj komendę=off")}
            << QStringLiteral("Usuń scene") << setFunction(2, 0);
        // Clearing a channel that has no binding still removes the commands of its press, so the
        // list is empty. The command being built refers to none of them, so it stays and can be
        // added.
        QTest::newRow("another clears the unbound channel while a command is built")
            << (toPress + QStringList{lightOn3, on, other(setFunction(2, 0))})
            << QStringList{QStringLiteral("rows="), QStringLiteral("target=10:3")} << QStringLiteral("Dodaj komendę")
            << command("addCommand", 0, 3, 1);
        // The same request, but here the form held command 1, which is gone. Nothing is left to
        // delete, and the old command's values must not be offered as a new one.
        QTest::newRow("another clears the unbound channel while a command is chosen")
            << (toPress + QStringList{chooseFirst, other(setFunction(2, 0))})
            << QStringList{QStringLiteral("rows="), QStringLiteral("Dodaj komendę=off")} << QStringLiteral("Usuń komendę")
            << QString();
        // The one row that binds a function from the page itself. Once answered, the set button
        // goes off, as the chosen function is the bound one, and the clear button comes on.
        QTest::newRow("own binding")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("channel:4"), QStringLiteral("function:2"),
                           QStringLiteral("tap:Ustaw scene")}
            << QStringList{QStringLiteral("Ustaw scene=off"), QStringLiteral("Usuń scene=on")}
            << QStringLiteral("Usuń scene") << setFunction(4, 0);

        // Names.
        QTest::newRow("another renames another remote")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("remote name:Pilot kuchnia"),
                           other(pilotName(2, QStringLiteral("Pilot gości")))}
            << QStringList{QStringLiteral("remote 2=Pilot gości"), QStringLiteral("remote name=Pilot kuchnia")}
            << QStringLiteral("Zapisz nazwę") << pilotName(1, QStringLiteral("Pilot kuchnia"));
        // Field and combo may differ: the combo shows the controller's name, while the field keeps
        // the typed one and save stays on, so the user can still overwrite it.
        QTest::newRow("another renames the remote being renamed")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("remote name:Pilot kuchnia"),
                           other(pilotName(1, QStringLiteral("Pilot gości")))}
            << QStringList{QStringLiteral("remote 1=Pilot gości"), QStringLiteral("remote name=Pilot kuchnia"),
                           QStringLiteral("Zapisz nazwę=on")}
            << QStringLiteral("Zapisz nazwę") << pilotName(1, QStringLiteral("Pilot kuchnia"));
        // The remote's name was not typed into, so it follows the other panel, while the typed
        // channel name stays. The save must then send the channel's name alone; a second request
        // for the remote would break the count.
        QTest::newRow("another renames the remote whose channel is renamed")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("channel:2"),
                           QStringLiteral("channel name:Wiatrołap"), other(pilotName(1, QStringLiteral("Pilot gości")))}
            << QStringList{QStringLiteral("remote name=Pilot gości"), QStringLiteral("channel name=Wiatrołap")}
            << QStringLiteral("Zapisz nazwę") << channelName(2, QStringLiteral("Wiatrołap"));
        QTest::newRow("another renames another channel")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("channel:2"),
                           QStringLiteral("channel name:Wiatrołap"), other(channelName(3, QStringLiteral("Okap")))}
            << QStringList{QStringLiteral("channel name=Wiatrołap")} << QStringLiteral("Zapisz nazwę")
            << channelName(2, QStringLiteral("Wiatrołap"));
        // Another panel has renamed the very channel being typed. The typed name stays and remains
        // savable, as it differs from the one now stored.
        QTest::newRow("another renames the channel being renamed")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("channel:2"),
                           QStringLiteral("channel name:Wiatrołap"), other(channelName(2, QStringLiteral("Sień")))}
            << QStringList{QStringLiteral("channel name=Wiatrołap"), QStringLiteral("Zapisz nazwę=on")}
            << QStringLiteral("Zapisz nazwę") << channelName(2, QStringLiteral("Wiatrołap"));
        // The answered rename equals the typed text, so nothing is unsaved: save goes off, and
        // tapping it sends nothing.
        QTest::newRow("own rename")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("remote name:Pilot kuchnia"),
                           QStringLiteral("tap:Zapisz nazwę")}
            << QStringList{QStringLiteral("remote 1=Pilot kuchnia"), QStringLiteral("Zapisz nazwę=off")}
            << QStringLiteral("Zapisz nazwę") << QString();
        // The answer brings the first name back while the field already holds a longer one. The
        // combo takes the answer, the field does not, and save is on for the difference.
        QTest::newRow("own rename answered late after more typing")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("remote name:Pilot kuchnia"),
                           QStringLiteral("late tap:Zapisz nazwę"), QStringLiteral("remote name:Pilot kuchnia 2"), answer}
            << QStringList{QStringLiteral("remote 1=Pilot kuchnia"), QStringLiteral("remote name=Pilot kuchnia 2"),
                           QStringLiteral("Zapisz nazwę=on")}
            << QStringLiteral("Zapisz nazwę") << pilotName(1, QStringLiteral("Pilot kuchnia 2"));
        // The same race for a channel's name. The combo lists just remotes, so the field and the
        // save button are what can be checked.
        QTest::newRow("own channel rename answered late after more typing")
            << QStringList{QStringLiteral("remote:1"), QStringLiteral("channel:2"), QStringLiteral("channel name:Sień"),
                           QStringLiteral("late tap:Zapisz nazwę"), QStringLiteral("channel name:Sień 2"), answer}
            << QStringList{QStringLiteral("channel name=Sień 2"), QStringLiteral("Zapisz nazwę=on")}
            << QStringLiteral("Zapisz nazwę") << channelName(2, QStringLiteral("Sień 2"));

        // Away while another panel changes the remotes: the refreshing
        // transfer shows what the controller holds, a name the user typed
        // stays, unsaved.
        const QString away = QStringLiteral("away:");
        // A name typed and never saved. The rows without it show a field that follows the
        // controller, those with it a field that does not.
        const QString typed = QStringLiteral("remote name:Pilot kuchnia");
        QTest::newRow("away, nothing changed, a name typed")
            << QStringList{QStringLiteral("remote:1"), typed, away}
            << QStringList{QStringLiteral("remote name=Pilot kuchnia"), QStringLiteral("Zapisz nazwę=on")}
            << QStringLiteral("Zapisz nazwę") << pilotName(1, QStringLiteral("Pilot kuchnia"));
        // With nothing typed, the transfer is free to replace the field's text, and the new name
        // then counts as saved.
        QTest::newRow("away, the remote renamed")
            << QStringList{QStringLiteral("remote:1"), away + pilotName(1, QStringLiteral("Pilot hol"))}
            << QStringList{QStringLiteral("remote name=Pilot hol"), QStringLiteral("remote 1=Pilot hol"),
                           QStringLiteral("Zapisz nazwę=off")}
            << QStringLiteral("Zapisz nazwę") << QString();
        // The same change as above, but with a typed name in the way: the combo follows the
        // transfer and the field does not.
        QTest::newRow("away, the remote renamed, a name typed")
            << QStringList{QStringLiteral("remote:1"), typed, away + pilotName(1, QStringLiteral("Pilot hol"))}
            << QStringList{QStringLiteral("remote name=Pilot kuchnia"), QStringLiteral("remote 1=Pilot hol"),
                           QStringLiteral("Zapisz nazwę=on")}
            << QStringLiteral("Zapisz nazwę") << pilotName(1, QStringLiteral("Pilot kuchnia"));
        // The press is opened again after the return, so this checks the data the page now holds
        // and not just a form left standing: command 2 is gone and nothing is selected.
        QTest::newRow("away, a command deleted")
            << (QStringList{secondCommand} + toPress
                + QStringList{QStringLiteral("row:2"), away + deleteCommand(2), QStringLiteral("press:1")})
            << QStringList{QStringLiteral("rows=1"), QStringLiteral("row=-")} << QStringLiteral("Usuń komendę")
            << QString();
        // Choosing command 1 again shows circuit 3, the other panel's target, and not the 8 seen
        // before the link dropped.
        QTest::newRow("away, a command changed")
            << (toPress + QStringList{chooseFirst, away + command("modCommand", 1, 3, 1), QStringLiteral("press:1"),
                                      chooseFirst})
            << QStringList{QStringLiteral("rows=1"), QStringLiteral("target=10:3"), QStringLiteral("command=1")}
            << QStringLiteral("Usuń komendę") << deleteCommand(1);
        // The press and its command stay over the transfer: refilled as the
        // controller holds them, or with the user's change kept unsaved.
        QTest::newRow("away, nothing changed, a command chosen")
            << (toPress + QStringList{chooseFirst, away})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("target=10:8"), QStringLiteral("command=1"),
                           QStringLiteral("Modyfikuj komendę=off")}
            << QStringLiteral("Usuń komendę") << deleteCommand(1);
        // The unsaved off is still offered after a transfer that repeats the old value: it differs
        // from the controller's on, so modify stays enabled.
        QTest::newRow("away, nothing changed, the chosen command changed")
            << (toPress + QStringList{chooseFirst, off, away})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("command=2"), QStringLiteral("Modyfikuj komendę=on")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 1, 8, 2);
        // A command being built has no id to find again after the transfer, so the page has to
        // keep its target and kind themselves.
        QTest::newRow("away, nothing changed, a command being built")
            << (toPress + QStringList{lightOn3, on, away})
            << QStringList{QStringLiteral("row=-"), QStringLiteral("rows=1"), QStringLiteral("target=10:3")}
            << QStringLiteral("Dodaj komendę") << command("addCommand", 0, 3, 1);
        // Both sides changed command 1. The user's off stays, and so does the target it was chosen
        // for, 8 and not the new 3: the two are never mixed into circuit 3 off.
        QTest::newRow("away, the chosen command changed there and here")
            << (toPress + QStringList{chooseFirst, off, away + command("modCommand", 1, 3, 1)})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("target=10:8"), QStringLiteral("command=2"),
                           QStringLiteral("Modyfikuj komendę=on")}
            << QStringLiteral("Modyfikuj komendę") << command("modCommand", 1, 8, 2);
        // Here the user had changed nothing, so the chosen row takes the controller's circuit 3,
        // and modify stays off because there is nothing to save.
        QTest::newRow("away, the chosen command changed there")
            << (toPress + QStringList{chooseFirst, away + command("modCommand", 1, 3, 1)})
            << QStringList{QStringLiteral("row=1"), QStringLiteral("target=10:3"), QStringLiteral("command=1"),
                           QStringLiteral("Modyfikuj komendę=off")}
            << QStringLiteral("Usuń komendę") << deleteCommand(1);
        // The unsaved change has nothing left to apply to. The form empties, an info page says so,
        // and the last tap on delete must not hit command 2, which remains.
        QTest::newRow("away, the chosen command deleted: gone, with a word")
            << (QStringList{secondCommand} + toPress + QStringList{chooseFirst, off, away + deleteCommand(1)})
            << QStringList{QStringLiteral("row=-"), QStringLiteral("rows=2"), QStringLiteral("target=-"),
                           QStringLiteral("word=Tej komendy już nie ma"), QStringLiteral("Dodaj komendę=off")}
            << QStringLiteral("Usuń komendę") << QString();
        // Tapping the press again is the user's way to close a chosen command. After a transfer it
        // must do the same: both commands listed, none chosen, and nothing to add.
        QTest::newRow("away, nothing changed, the press shown again")
            << (QStringList{secondCommand} + toPress + QStringList{chooseFirst, away, QStringLiteral("press:1")})
            << QStringList{QStringLiteral("rows=1,2"), QStringLiteral("row=-")} << QStringLiteral("Dodaj komendę")
            << QString();
    }

    // Each row builds its own rig. The steps must all succeed before the checks run, as a check on
    // a half-done path would say little; the failing step's text is shown as the message.
    void theNextTapSendsTheUsersChoice()
    {
        QFETCH(QStringList, steps);
        QFETCH(QStringList, checks);
        QFETCH(QString, tap);
        QFETCH(QString, sent);
        RemotesRig rig;
        QVERIFY(rig.start());
        for (const QString &step : qAsConst(steps))
            QVERIFY2(rig.run(step), qPrintable(step));
        for (const QString &check : qAsConst(checks)) {
            // Cuts at the first equals sign and compares the rebuilt "what=value" with the whole
            // check, so a failure message names the thing that differed as well as both values.
            const int equals = check.indexOf(QLatin1Char('='));
            QCOMPARE(check.left(equals) + QLatin1Char('=') + rig.shown(check.left(equals)), check);
        }

        // Looked up after the steps, and just required to exist. It may be disabled: in the rows
        // that expect nothing, that is how the tap is kept from sending.
        QPushButton *button = rig.button(tap);
        QVERIFY2(button, qPrintable(tap));
        const int before = rig.session.requests.size();
        const int emitted = rig.pageSent.size();
        E2eRig::tap(button);
        // The page's signal is emitted during the tap, so an unchanged count is a final answer
        // here and needs no waiting.
        if (sent.isEmpty()) {
            QCOMPARE(rig.pageSent.size(), emitted);
            return;
        }
        // The wait is for the request to arrive at the session. The exact count after it catches a
        // tap that sends two requests, and the empty diff means that the one request equals the
        // expected one.
        QTRY_VERIFY_WITH_TIMEOUT(rig.session.requests.size() > before, waitMs);
        QCOMPARE(rig.session.requests.size(), before + 1);
        QCOMPARE(XmlCompare::diff(rig.session.requests.last().documentElement(),
                                  pilotRequest(sent).documentElement()),
                 QString());
    }

    // A reconnection after which the controller asks for a login: the
    // remotes page and the wall-panel function page close their forms, so
    // that the next user is not offered this one's typing. Without a login
    // both forms stay, the typing unsaved.
    void aLoginClosesTheForms_data()
    {
        // One bool drives both outcomes: the test body takes the same path for both rows and picks
        // its expected values by it.
        QTest::addColumn<bool>("login");
        QTest::newRow("a login asked: nothing chosen") << true;
        QTest::newRow("no login: the forms stay") << false;
    }

    void aLoginClosesTheForms()
    {
        QFETCH(bool, login);
        const int loginMode = login ? AccessE2e::userLogin : AccessE2e::deviceLogin;
        RemotesRig rig;
        // Opens the window through the access rig and not through start(), so there is no second
        // panel and no counting of updates. The steps used below, from "remote" to "command", need
        // neither.
        QVERIFY(AccessE2e::openTab(rig.session, loginMode, QStringLiteral("vrm_tab")));
        Ui::MainWindow *ui = rig.session.window->parts().ui;
        // Set by hand because start() is not run; the steps would otherwise work on a null ui.
        rig.ui = ui;
        auto *functions = rig.session.window->findChild<ControlPanelConfig *>();
        // Leaves two forms unsaved on two tabs: function 2 with a typed name here, then command 1
        // switched to off on the remotes tab.
        QVERIFY(rig.tapRow(ui->vrm_functionList, 2));
        QCOMPARE(functions->selectedFunction(), 2);
        RemotesRig::type(ui->vrm_nameEdit, QStringLiteral("Wieczór"));
        ui->c_tabWidget->setCurrentWidget(ui->xcp_tab);
        QCoreApplication::processEvents();
        for (const QString &step : toPress + QStringList{QStringLiteral("row:1"), QStringLiteral("command:2")})
            QVERIFY2(rig.run(step), qPrintable(step));

        // Must exist before the link drops, as the login page appears during the reconnection. Its
        // asked count later proves that a login was demanded in the one row and not in the other.
        AccessE2e::LogInAgain logIn(ui);
        QVERIFY(E2eRig::reconnectAfter(rig.session, {}, waitMs));
        // The window may still be on the login page when the reconnection is done, and the forms
        // are not worth reading until it has left that page.
        QTRY_VERIFY_WITH_TIMEOUT(ui->stackedWidget->currentIndex() != Singleton::getInstance()->authPageIdx, waitMs);
        QCOMPARE(logIn.asked > 0, login);
        rig.session.window->changePage(Singleton::getInstance()->configPageIdx, 0);
        QCoreApplication::processEvents();

        // Zero stands for nothing chosen. After a login remote, press and command are all 0;
        // without one they are still the 1, 1 and 1 that the steps chose.
        const PilotConfigData &remote = rig.session.window->findChild<PilotConfig *>()->state();
        QCOMPARE(remote.pilot_id, login ? 0 : 1);
        QCOMPARE(remote.button_mode, login ? 0 : 1);
        QCOMPARE(remote.cmd_id, login ? 0 : 1);
        // Without a login the form still holds a target and a kind, so add stays enabled; an
        // emptied form has neither.
        QCOMPARE(ui->xcp_addCommand->isEnabled(), !login);
        QCOMPARE(functions->selectedFunction(), login ? 0 : 2);
        QCOMPARE(ui->vrm_nameEdit->text(), login ? QString() : QStringLiteral("Wieczór"));
        AccessE2e::forgetLogin();
    }

    // The user chose a command of a remote, went to the timed rules and chose
    // one there; another panel deletes the remote's command. The remotes
    // page, not shown, leaves the marks and the zoom of the plan the user
    // looks at.
    void aHiddenRemotesPageLeavesThePlan()
    {
        RemotesRig rig;
        QVERIFY(rig.start());
        // Chooses a command first, so that the remotes page has marks on the plan and a reason to
        // redraw them when that command is deleted.
        for (const QString &step : toPress + QStringList{QStringLiteral("row:1")})
            QVERIFY2(rig.run(step), qPrintable(step));
        Ui::MainWindow *ui = rig.ui;
        auto *plan = rig.session.window->findChild<ConfigItemView *>();
        // Kept for the comparison below, which makes sure that the plan really has moved on to the
        // rule.
        const QStringList remoteMarks = E2eRig::planMarks(plan);
        ui->c_tabWidget->setCurrentWidget(ui->cc_tab);
        QCoreApplication::processEvents();
        QTableWidget *rules = ui->cc_table;
        // The rule is found by its id, 2, and then turned into a row, so the test does not depend
        // on the order of the table.
        const QModelIndex rule = rules->model()->index(RuleLists::rowById(rules, 2), 0);
        PageReveal::showRow(rules, rule);
        // The spy is set up before the click. The signal may come during the click itself, and
        // wait() would then sit out its time for a second one, so the spy's list is looked at
        // first.
        QSignalSpy clicked(rules, &QTableWidget::cellClicked);
        QTest::mouseClick(rules->viewport(), Qt::LeftButton, {}, rules->visualRect(rule).center());
        QVERIFY(!clicked.isEmpty() || clicked.wait(waitMs));
        // Puts what the user sees of the plan into one list: marks, floor, scale and position. A
        // change of any of them shows up in a single comparison. Without a floor item the scale
        // and position are left out.
        const auto shown = [plan] {
            QStringList seen = E2eRig::planMarks(plan);
            seen << QString::number(plan->getCurrFloorId());
            if (QGraphicsItem *floor = plan->currentFloorItem())
                seen << QStringLiteral("%1 %2 %3").arg(floor->transform().m11()).arg(floor->x()).arg(floor->y());
            return seen;
        };
        const QStringList looking = shown();
        // If the plan still showed the remote's marks here, the last comparison could not tell a
        // rule's view from a remote's.
        QVERIFY(E2eRig::planMarks(plan) != remoteMarks);

        const int before = rig.pilotUpdates;
        // Deletes the very command that the hidden page has chosen, the case in which that page
        // has to empty its form.
        const QDomDocument deletion = pilotRequest(deleteCommand(1));
        QVERIFY(rig.otherPanel->send(deletion));
        QVERIFY(rig.answered(deletion, before));
        // The updates have been counted, but what they set off in the page may still be queued. It
        // has to run before the plan is compared, or the test could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(shown(), looking);
    }
};

// Registers the class with the shared test runner. The moc file is included after it because a
// Q_OBJECT class defined in a .cpp file needs its generated code in the same translation unit.
TARVO_TEST(PilotE2eTest)
#include "pilot-e2e-test.moc"
