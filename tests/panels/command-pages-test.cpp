/*
 * Drives the device, event and temperature command pages of a panel function without a controller.
 * Each test builds its own CommandPages fixture, selects a function and a press, then acts through
 * the widgets or calls the page's slots directly, and compares the requests collected in the
 * fixture's sent list with expected XML. Controller answers and other panels' changes are played
 * in two steps: the model (mgr) takes the XML element first, then the page is told the ids. The
 * page gets no more than ids, so it has to find the new values in the model already.
 */
#include "command-pages-fixture.h"

#include "commands/cmd-param-pause.h"
#include "commands/cmd-param-xc.h"
#include "widgets/info-page.h"
#include "widgets/popup-fader.h"

#include "common/test-registry.h"
#include "core/xml-compare.h"

#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

namespace {

// Ends a popup's fade without waiting for it. The animation is set to its last moment, which stops
// it, and the deletions posted by then are carried out. Call it once the popup is closing, for
// instance after okClicked(); the popup pointer must not be used afterwards.
void finishFadeOut(CmdParamPopup *popup)
{
    QPropertyAnimation *out = popup->fader()->fadeOutAnimation();
    out->setCurrentTime(out->duration());
    // Objects released with deleteLater() go when control returns to an event loop. A test
    // function runs straight through, so the deletions are asked for by event type here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Closes the information popups that refused requests open.
void dropInfoPopups()
{
    // topLevelWidgets() returns a list by value, so closing widgets does not disturb the loop.
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->inherits("InfoPage"))
            w->close();
    }
    // Carries out deletions that closing may have posted, so that they do not run in the middle of
    // the next test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The event commands that requests delete, as "funct_id/button_mode/cmd_id".
QStringList deletedEventCommands(const QList<QDomDocument> &sent)
{
    // The path followed is request, module, delEventCommand, cmd. A document of another kind gives
    // null elements with empty attributes and so adds "//" instead of being skipped: an unexpected
    // request makes the comparison fail. The result keeps the order of sending.
    QStringList deleted;
    for (const QDomDocument &doc : sent) {
        const QDomElement cmd = doc.documentElement().firstChildElement().firstChildElement(QStringLiteral("delEventCommand"))
                                    .firstChildElement(QStringLiteral("cmd"));
        deleted << QStringLiteral("%1/%2/%3").arg(cmd.attribute(QStringLiteral("funct_id")),
                                                  cmd.attribute(QStringLiteral("button_mode")),
                                                  cmd.attribute(QStringLiteral("cmd_id")));
    }
    return deleted;
}

} // namespace

// Tests of the page whose commands act on devices. Targets are chosen by their row in the target
// list, where headings count as rows too, and function 4 starts with the up-short commands 1, 2
// and 3 in that order. Several tests lean on this and use id - 1 as the row.
class DevicePageTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this after each data row as well. The fixture is a local of the test function
    // and is destroyed by then, so this deals with the popups that outlive it.
    void cleanup() { dropInfoPopups(); }

    // A command composed right after start carries the family's values and
    // the standard time; nothing else has touched them.
    void newCommandCarriesTheDefaults_data()
    {
        // The cmd column holds the attributes that differ by family and goes into the request at
        // %1. The first three values of cmd_data are 100, 255 or 0 depending on the target, while
        // the fourth is 200 in each row.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cmdType");
        QTest::addColumn<QString>("cmd");
        QTest::newRow("xComfort circuit") << 1 << int(CmdOn)
                                          << "actor_type=\"10\" actor_id=\"1\" actor_vendor=\"1\" cmd_type=\"1\" "
                                             "cmd_data=\"100x100x100x200x0x0x0\"";
        QTest::newRow("gateway dimmer") << 3 << int(CmdDimOn)
                                        << "actor_type=\"20\" actor_id=\"3\" actor_vendor=\"2\" cmd_type=\"10\" "
                                           "cmd_data=\"255x255x255x200x0x0x0\"";
        QTest::newRow("pause") << 6 << int(CmdPause)
                               << "actor_type=\"180\" actor_id=\"1\" actor_vendor=\"0\" cmd_type=\"99\" "
                                  "cmd_data=\"0x0x0x200x0x0x0\"";
    }

    void newCommandCarriesTheDefaults()
    {
        QFETCH(int, row);
        QFETCH(int, cmdType);
        QFETCH(QString, cmd);
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        // The target comes before the kind: without an actor chosen the kind combo is disabled, as
        // aHeadingIsNeverSentAsAnActor checks.
        f.clickTarget(row);
        f.chooseCommand(f.ui.vrm_commandCombo, cmdType);
        QVERIFY(f.ui.vrm_addCommand->isEnabled());
        f.ui.vrm_addCommand->click();
        QCOMPARE(f.sent.size(), 1);
        // cmd_id is 0 because a new command has no id yet; the confirmation brings it. An empty
        // diff means that the two documents match.
        QCOMPARE(XmlCompare::diff(f.sent.at(0),
                                  QStringLiteral("<request><module name=\"panel\"><addCommand><cmd funct_id=\"4\" "
                                                 "button_mode=\"1\" cmd_id=\"0\" %1/></addCommand></module></request>")
                                      .arg(cmd)),
                 QString());
    }

    // The confirmation appends the row; target and kind stay chosen.
    void confirmedAddAppendsItsRow()
    {
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        f.clickTarget(2);
        f.chooseCommand(f.ui.vrm_commandCombo, CmdOff);
        // The model has to store the command first: the page's cmdAdded() below gets only the
        // function, the command's id and the press, and needs the target and kind to build the
        // row.
        f.mgr->cmdAdded(f.element(QStringLiteral("<addCommand><cmd cmd_id=\"4\" funct_id=\"4\" button_mode=\"1\" "
                                                 "actor_type=\"10\" actor_id=\"2\" actor_vendor=\"1\" cmd_type=\"2\" "
                                                 "cmd_data=\"100x100x100x200x0x0x0\"/></addCommand>")));
        f.dev->cmdAdded(4, 4, ButtonUpShort);
        QCOMPARE(CommandPages::ids(f.ui.vrm_commandList), (QList<int>{1, 2, 3, 4}));
        // Add stays lit because target and kind are still chosen, so the same command can be added
        // again with one tap.
        QVERIFY(f.ui.vrm_addCommand->isEnabled());
        // A confirmation for the other press adds no row here.
        f.mgr->cmdAdded(f.element(QStringLiteral("<addCommand><cmd cmd_id=\"2\" funct_id=\"4\" button_mode=\"2\" "
                                                 "actor_type=\"10\" actor_id=\"2\" actor_vendor=\"1\" cmd_type=\"2\"/></addCommand>")));
        // The model now holds this command under the down-short press. The page shows up-short, so
        // its list must stay at 4 rows.
        f.dev->cmdAdded(4, 2, ButtonDownShort);
        QCOMPARE(f.ui.vrm_commandList->count(), 4);
    }

    // from and to follow QAbstractItemModel::moveRow(): to is the row, counted before the move, in
    // front of which the moved row lands. In a list of three, 0 to 3 therefore means the end.
    void movedRowsAreRenumberedOnSave_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QList<int>>("sentOrder");
        QTest::newRow("third to the top") << 2 << 0 << QList<int>{3, 1, 2};
        QTest::newRow("top to the end") << 0 << 3 << QList<int>{2, 3, 1};
        // Moving down by one needs to = from + 2. A move from 1 to 2 would put the row in front of
        // its own successor, which is no move, and moveRow() would return false.
        QTest::newRow("middle down one") << 1 << 3 << QList<int>{1, 3, 2};
    }

    // The order goes out numbered from 1 at the top; the confirmation
    // re-keys the model and the list shows the commands under their new ids.
    void movedRowsAreRenumberedOnSave()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QList<int>, sentOrder);
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        // The texts are kept before the move, because after the confirmation the ids alone no
        // longer tell which command is which.
        const QStringList before = CommandPages::rows(f.ui.vrm_commandList);
        QVERIFY(f.ui.vrm_commandList->model()->moveRow(QModelIndex(), from, QModelIndex(), to));
        // Moving a row is an unsaved change by itself: save lights up with no command loaded.
        QVERIFY(f.ui.vrm_modCommand->isEnabled());
        QVERIFY(f.ui.vrm_modCommand->property("active").toBool());
        f.ui.vrm_modCommand->click();
        QCOMPARE(f.sent.size(), 1);
        QString children;
        // For the order 3, 1, 2 this gives the pairs 3 to 1, 1 to 2 and 2 to 3: cmd_id is the id a
        // command has now, order_id its new place counted from 1.
        for (int i = 0; i < sentOrder.size(); ++i)
            children += QStringLiteral("<c cmd_id=\"%1\" order_id=\"%2\"/>").arg(sentOrder.at(i)).arg(i + 1);
        QCOMPARE(XmlCompare::diff(f.sent.at(0), QStringLiteral("<request><module name=\"panel\"><saveCmdOrder>"
                                                               "<order funct_id=\"4\" button_mode=\"1\">%1</order>"
                                                               "</saveCmdOrder></module></request>")
                                                    .arg(children)),
                 QString());

        const QDomElement command = f.sent.at(0).documentElement().firstChildElement().firstChildElement();
        // The controller's answer repeats the pairs that were sent, so the same children serve for
        // both. The model is renumbered before the page is told.
        f.mgr->cmdOrderChanged(f.element(QStringLiteral("<saveCmdOrder>%1</saveCmdOrder>")
                                             .arg(QStringLiteral("<order funct_id=\"4\" button_mode=\"1\">%1</order>").arg(children))));
        // Maps old id to new id. For the order 3, 1, 2 it holds 3 to 1, 1 to 2 and 2 to 3, the
        // same pairs that the model has just applied.
        QMap<int, int> renumbered;
        for (int i = 0; i < sentOrder.size(); ++i)
            renumbered.insert(sentOrder.at(i), i + 1);
        f.dev->cmdOrderChanged(4, ButtonUpShort, renumbered);
        // The ids run from 1 again whatever the move was, so this check alone would not notice a
        // wrong order; the texts compared below do.
        QCOMPARE(CommandPages::ids(f.ui.vrm_commandList), (QList<int>{1, 2, 3}));
        QStringList expected;
        // Before the move the ids were 1 to 3 from the top, so the text of command id is at id -
        // 1. The order 3, 1, 2 expects the old texts 2, 0, 1 by index.
        for (int id : sentOrder)
            expected << before.at(id - 1);
        QCOMPARE(CommandPages::rows(f.ui.vrm_commandList), expected);
        // With the order confirmed there is nothing left to save.
        QVERIFY(!f.ui.vrm_modCommand->isEnabled());
        QVERIFY(!command.isNull());
    }

    // Another client deletes the command loaded here while its popup is open:
    // the popup goes without writing, the row goes, and nothing stale is sent.
    void commandDeletedRemotelyWhileItsPopupIsOpen()
    {
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        f.dev->cmdItemClicked(f.ui.vrm_commandList->item(0));
        QCOMPARE(f.dev->data().cmd_id, 1);
        f.ui.vrm_cmdParamsButton->setEnabled(true);
        f.dev->cmdParamClicked();
        // The QPointer turns null when the popup is destroyed, which is how its end is checked
        // below without touching a dead object.
        QPointer<CmdParamPopup> popup = f.dev->openPopup();
        QVERIFY(qobject_cast<CmdParamXc *>(popup));
        // Leaves a value in the popup that was not confirmed. If closing wrote it back, v1 would
        // be 5 at the end instead of 100.
        popup->findChild<QSlider *>(QStringLiteral("vrm_valueSlider"))->setValue(5);

        f.mgr->cmdDeleted(f.element(QStringLiteral("<delCommand><cmd cmd_id=\"1\" funct_id=\"4\" button_mode=\"1\"/></delCommand>")));
        f.dev->cmdDeleted(4, 1, ButtonUpShort);
        // The popup's deletion may only be posted at this point, so it is carried out before the
        // pointer is looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!popup);
        // cmd_id 0 stands for no command loaded.
        QCOMPARE(f.dev->data().cmd_id, 0);
        QCOMPARE(f.dev->data().v1, 100);
        QCOMPARE(CommandPages::ids(f.ui.vrm_commandList), (QList<int>{2, 3}));
        QVERIFY(!f.ui.vrm_modCommand->isEnabled());
        QVERIFY(!f.ui.vrm_delCommand->isEnabled());
        // The slots are called directly because a click on a disabled button does nothing. This
        // shows that the slots themselves refuse when no command is loaded, not just the buttons.
        f.dev->deleteCommandClicked();
        f.dev->modCommandClicked();
        QVERIFY(f.sent.isEmpty());
    }

    void aRestoreShowsTheRestoredCommands_data()
    {
        // The restored press holds commands 1 and 2. Loaded command 1 stays loaded, while loaded
        // command 3 is missing from it and leaves 0, no command loaded.
        QTest::addColumn<int>("loaded");
        QTest::addColumn<int>("after");
        QTest::newRow("the loaded command kept") << 1 << 1;
        QTest::newRow("the loaded command gone") << 3 << 0;
    }

    // A restore, asked for here or by another panel, rewrites the press's
    // rows: a loaded command the restore kept shows as restored, its unsaved
    // change gone; one it took is no longer loaded.
    void aRestoreShowsTheRestoredCommands()
    {
        QFETCH(int, loaded);
        QFETCH(int, after);
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        f.dev->cmdItemClicked(f.ui.vrm_commandList->item(loaded - 1));
        // Picks actor 2 for the loaded command, so that there is an unsaved change for the restore
        // to drop.
        f.clickTarget(2);
        QVERIFY(f.dev->data().modified);
        // This replaces the commands of the press as a whole: whatever the element does not list
        // is gone, here command 3. Command 1 comes back with kind 2, switched off, on actor 1.
        f.mgr->functionRestored(f.element(QStringLiteral(
            "<functionRestored><f funct_id=\"4\"><commands><upShortCmd>"
            "<cmd cmd_id=\"1\" actor_type=\"10\" actor_id=\"1\" actor_vendor=\"1\" cmd_type=\"2\" cmd_data=\"\"/>"
            "<cmd cmd_id=\"2\" actor_type=\"10\" actor_id=\"2\" actor_vendor=\"1\" cmd_type=\"1\" cmd_data=\"\"/>"
            "</upShortCmd></commands><members/></f></functionRestored>")));
        // The page learns only which function was restored. It has to rebuild its rows from the
        // model and look there for the command it had loaded.
        f.dev->functionRestored(4);
        QCOMPARE(CommandPages::ids(f.ui.vrm_commandList), (QList<int>{1, 2}));
        QCOMPARE(f.dev->data().cmd_id, after);
        QCOMPARE(f.dev->data().modified, 0);
        QVERIFY(!f.ui.vrm_modCommand->isEnabled());
        // Delete follows whether a command is still loaded; save is off in both cases because the
        // restored values count as saved.
        QCOMPARE(f.ui.vrm_delCommand->isEnabled(), after != 0);
        QCOMPARE(f.ui.vrm_commandList->selectedItems().size(), after != 0 ? 1 : 0);
        if (after != 0) {
            // Actor 1 comes from the restored command. Had the unsaved change survived, this would
            // be 2, the target tapped above.
            QCOMPARE(f.dev->data().actor_id, 1);
            QCOMPARE(f.dev->data().cmd_type, CmdOff);
            QCOMPARE(f.ui.vrm_commandCombo->currentData().toInt(), int(CmdOff));
        }
    }

    // A heading of the target list picks a kind, not an actor.
    void aHeadingIsNeverSentAsAnActor()
    {
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        // A complete command is built first, so that the tap on the heading has an actor to take
        // away.
        f.clickTarget(1);
        f.chooseCommand(f.ui.vrm_commandCombo, CmdOn);
        f.clickTarget(0);
        // The heading clears the actor but keeps the kind. Both add and the kind combo go off,
        // since a kind without an actor cannot be sent.
        QCOMPARE(f.dev->data().actor_id, 0);
        QCOMPARE(f.dev->data().cmd_type, CmdOn);
        QVERIFY(!f.ui.vrm_addCommand->isEnabled());
        QVERIFY(!f.ui.vrm_commandCombo->isEnabled());
        // Called directly to get past the disabled button: the slot has to check the actor itself.
        f.dev->addCommandClicked();
        QVERIFY(f.sent.isEmpty());
    }

    void gatewayProgramsAndColoursMustBeChosen_data()
    {
        // These kinds need one more choice, a program or a colour, which is made in the parameters
        // popup. Target and kind alone do not make a complete command.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cmdType");
        QTest::newRow("dimmer program") << 3 << int(CmdDimProgram);
        QTest::newRow("rgb program") << 4 << int(CmdRgbProgram);
        QTest::newRow("rgb colour") << 4 << int(CmdRgbColor);
    }

    void gatewayProgramsAndColoursMustBeChosen()
    {
        QFETCH(int, row);
        QFETCH(int, cmdType);
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        f.clickTarget(row);
        f.chooseCommand(f.ui.vrm_commandCombo, cmdType);
        // Add is tapped without opening the parameters, so the program or colour is still unset
        // and nothing may go out.
        f.ui.vrm_addCommand->click();
        QVERIFY(f.sent.isEmpty());
    }

    void parametersOpenThePopupOfTheFamily_data()
    {
        // The popup column is the exact class name expected; empty means that no popup opens for
        // that target.
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("cmdType");
        QTest::addColumn<QString>("popup");
        QTest::newRow("xComfort circuit") << 1 << int(CmdOn) << "CmdParamXc";
        QTest::newRow("gateway dimmer") << 3 << int(CmdDimSmoothOn) << "CmdParamDvDimmer";
        QTest::newRow("gateway RGB") << 4 << int(CmdRgbColor) << "CmdParamDvRgb";
        QTest::newRow("pause") << 6 << int(CmdPause) << "CmdParamPause";
        // The dimmer popup serves the gateway family only.
        QTest::newRow("Wago dimmer") << 7 << int(CmdDimOn) << "";
    }

    void parametersOpenThePopupOfTheFamily()
    {
        QFETCH(int, row);
        QFETCH(int, cmdType);
        QFETCH(QString, popup);
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        f.clickTarget(row);
        f.chooseCommand(f.ui.vrm_commandCombo, cmdType);
        f.dev->cmdParamClicked();
        CmdParamPopup *open = f.dev->openPopup();
        // metaObject() gives the class of the object itself, so a popup of a derived or sibling
        // class would not pass. With no popup open both sides are empty strings, which compare
        // equal.
        QCOMPARE(open ? QString::fromLatin1(open->metaObject()->className()) : QString(), popup);
        if (open)
            open->close();
    }

    // The function is deleted by another client: nothing goes out for it.
    void functionDeletedRemotelySendsNothing()
    {
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        f.clickTarget(1);
        f.chooseCommand(f.ui.vrm_commandCombo, CmdOn);
        f.mgr->functionDeleted(f.element(QStringLiteral("<functionDeleted><f funct_id=\"4\"/></functionDeleted>")));
        f.dev->functionDeleted(4);
        // The target and kind chosen before are still there, so only the loss of the function
        // keeps this from being sent. The slot is called directly in case the button is off.
        f.dev->addCommandClicked();
        QVERIFY(f.sent.isEmpty());
        // Nothing reads a released record after the list page selects none.
        f.selectFunction(0);
        // A confirmation that arrives after the page has let go of function 4. The page must
        // ignore it and not take the function up again: funct_id stays 0.
        f.dev->cmdAdded(4, 1, ButtonUpShort);
        QCOMPARE(f.dev->data().funct_id, 0);
    }

    // The model lost the command or function that the page shows (a
    // transfer the page has not followed yet): the tap sends nothing and
    // tells the user.
    void aSaveThatFindsItsRecordGoneSaysSo_data()
    {
        // If the function is gone its commands are gone too, and the message then names the
        // function, not the command.
        QTest::addColumn<QString>("gone"); // "function" or "command" 2 of the up-short press
        QTest::addColumn<QString>("tap");  // "add" (a command built), "save", "delete" (command 2 loaded)
        QTest::addColumn<QString>("message");
        const QString noFunction = QStringLiteral("Tej funkcji już nie ma");
        const QString noCommand = QStringLiteral("Tej komendy już nie ma");
        QTest::newRow("function gone, add") << "function" << "add" << noFunction;
        QTest::newRow("function gone, save") << "function" << "save" << noFunction;
        QTest::newRow("command gone, save") << "command" << "save" << noCommand;
        QTest::newRow("command gone, delete") << "command" << "delete" << noCommand;
    }

    void aSaveThatFindsItsRecordGoneSaysSo()
    {
        QFETCH(QString, gone);
        QFETCH(QString, tap);
        QFETCH(QString, message);
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        if (tap == QLatin1String("add")) {
            f.clickTarget(1);
            f.chooseCommand(f.ui.vrm_commandCombo, CmdOn);
        } else {
            // Row 1 is command 2. Picking another target for it makes a change, without which save
            // would not be lit.
            f.dev->cmdItemClicked(f.ui.vrm_commandList->item(1));
            f.clickTarget(1);
        }
        // Only the model is told here; the page's functionDeleted() or cmdDeleted() is left out on
        // purpose. That leaves the page showing a record that no longer exists.
        if (gone == QLatin1String("function"))
            f.mgr->functionDeleted(f.element(QStringLiteral("<functionDeleted><f funct_id=\"4\"/></functionDeleted>")));
        else
            f.mgr->cmdDeleted(f.element(
                QStringLiteral("<delCommand><cmd funct_id=\"4\" button_mode=\"1\" cmd_id=\"2\"/></delCommand>")));
        QPushButton *button = tap == QLatin1String("add")    ? f.ui.vrm_addCommand
                              : tap == QLatin1String("save") ? f.ui.vrm_modCommand
                                                             : f.ui.vrm_delCommand;
        // Still lit because the page has not heard of the loss. The check therefore has to happen
        // at the tap, against the model.
        QVERIFY(button->isEnabled());
        button->click();
        QVERIFY(f.sent.isEmpty());
        // Exactly one popup: the refusal is told once, and not again by a second check on the way.
        const QList<InfoPage *> infos = f.ui.stackedWidget->findChildren<InfoPage *>();
        QCOMPARE(infos.size(), 1);
        QCOMPARE(infos.first()->findChild<QLabel *>(QStringLiteral("ip_text"))->text(), message);
    }

    // Loading a stored command and picking another target saves it as a change.
    void changedTargetIsSavedUnderTheLoadedId()
    {
        // Only the target is tapped, so the kind must come from the stored command: command 2
        // keeps cmd_type 2 while its actor becomes 1. The id sent is that of the loaded command,
        // where an add would send 0.
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        f.dev->cmdItemClicked(f.ui.vrm_commandList->item(1));
        f.clickTarget(1);
        QVERIFY(f.ui.vrm_modCommand->isEnabled());
        f.ui.vrm_modCommand->click();
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(f.sent.at(0),
                                  QStringLiteral("<request><module name=\"panel\"><modCommand><cmd funct_id=\"4\" "
                                                 "button_mode=\"1\" actor_type=\"10\" actor_id=\"1\" actor_vendor=\"1\" "
                                                 "cmd_id=\"2\" cmd_type=\"2\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                                                 "</modCommand></module></request>")),
                 QString());
    }
};

// Tests of the page whose commands act on periodic and logic tasks, motion sensors, temperature
// schedules and pauses. Its list of tasks is filled by enterPage(), so tests that pick or check a
// task call that first.
class EventPageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { dropInfoPopups(); }

    void taskListHasItsSections()
    {
        // A section without entries keeps its heading, as the motion sensors and temperature
        // schedules show here. Headings are ordinary rows, so row numbers in this list count them.
        CommandPages f;
        f.event->enterPage();
        QCOMPARE(CommandPages::rows(f.ui.vrm_eventList),
                 (QStringList{"####    Funkcje okresowe    ####", "Okresowa 5", "####    Funkcje logiczne    ####",
                              "Logiczna 7", "####    Czujniki ruchu    ####", "####    Harmonogramy temperatury    ####",
                              "####    Pauza wykonania    ####", "Pauza wykonania"}));
    }

    // A new pause after a full reset: the values' defaults and the length
    // set in the popup.
    void newPauseCarriesItsLength()
    {
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked3();
        f.event->enterPage();
        // The pause section comes last and has a single entry, so the last row is the pause
        // however many tasks stand above it.
        QListWidgetItem *pause = f.ui.vrm_eventList->item(f.ui.vrm_eventList->count() - 1);
        f.event->eventItemClicked(pause);
        QCOMPARE(f.dev->data().funct_id, 4);
        QCOMPARE(f.event->data().cmd_type, CmdPause);
        QVERIFY(f.ui.vrm_addEvent->isEnabled());
        f.event->cmdParamClicked();
        CmdParamPause *popup = f.event->openPopup();
        QVERIFY(popup);
        // The length starts at 0 and each tap adds 1, so 90 taps give the 90 checked below.
        for (int i = 0; i < 90; ++i)
            popup->pauseUpClicked();
        popup->okClicked();
        // The value is read after the popup is gone, to show that it reached the page and does not
        // live in the popup.
        finishFadeOut(popup);
        QCOMPARE(f.event->data().cmd_pause, 90);
        f.ui.vrm_addEvent->click();
        QCOMPARE(f.sent.size(), 1);
        // The pause length is the last of the seven values. The others are this page's defaults,
        // 100x100x100x200x0x0, which differ from the zeros that a pause on the devices page starts
        // with.
        QCOMPARE(XmlCompare::diff(f.sent.at(0),
                                  QStringLiteral("<request><module name=\"panel\"><addEventCommand><cmd cmd_id=\"0\" "
                                                 "funct_id=\"4\" button_mode=\"1\" actor_id=\"1\" actor_type=\"180\" "
                                                 "cmd_type=\"99\" cmd_data=\"100x100x100x200x0x0x90\"/>"
                                                 "</addEventCommand></module></request>")),
                 QString());
    }

    // Deleting a logic rule deletes every event command on it, of every
    // function and both presses, and its row.
    void deletedLogicRuleTakesItsCommands()
    {
        // No function is selected: the commands to delete are found in the model, across
        // functions, not in the rows the page happens to show. The rule's own row goes without
        // waiting for the answers.
        CommandPages f;
        f.event->enterPage();
        f.event->panelTaskDeleted(ActorLogicTask, 7);
        QVERIFY(!CommandPages::rows(f.ui.vrm_eventList).contains(QStringLiteral("Logiczna 7")));
        QCOMPARE(deletedEventCommands(f.sent), (QStringList{"4/1/2", "4/2/4", "6/2/2"}));
    }

    void aDeletedRulesCommandsWaitForTheOrder_data()
    {
        // If the order is answered first, the delete can use the new id at once. If not, it has to
        // be held back until the answer settles which id the command has.
        QTest::addColumn<bool>("answered");
        QTest::newRow("the order on its way") << false;
        QTest::newRow("the order answered") << true;
    }

    // Function 4's up-short event commands reordered (the logic rule's
    // command 2 becomes 1): while that order waits for its answer, the rule's
    // delete of that command waits too, and then names its new id; the
    // other lists' deletes go at once.
    void aDeletedRulesCommandsWaitForTheOrder()
    {
        QFETCH(bool, answered);
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked3();
        f.event->enterPage();
        // In a list of two rows, moving row 0 in front of position 2 swaps them.
        QVERIFY(f.ui.vrm_commandList3->model()->moveRow(QModelIndex(), 0, QModelIndex(), 2));
        f.ui.vrm_modEvent->click();
        QCOMPARE(f.sent.size(), 1);
        // Drops the order request, so that only the deletes are read below.
        f.sent.clear();
        // The controller's answer to the order: the model is renumbered first, then the page gets
        // the map from old to new ids, where 2 becomes 1 and 1 becomes 2.
        const auto answer = [&f] {
            f.mgr->eventCmdOrderChanged(f.element(QStringLiteral(
                "<saveEventCmdOrder><order funct_id=\"4\" button_mode=\"1\"><c cmd_id=\"2\" order_id=\"1\"/>"
                "<c cmd_id=\"1\" order_id=\"2\"/></order></saveEventCmdOrder>")));
            f.event->cmdOrderChanged(4, ButtonUpShort, {{2, 1}, {1, 2}});
        };
        if (answered)
            answer();
        f.event->panelTaskDeleted(ActorLogicTask, 7);
        const QStringList others{"4/2/4", "6/2/2"};
        // Without the answer the delete for function 4's up-short press is missing, while those
        // for the down-short press and for function 6 are sent, since no order is pending for
        // their lists.
        QCOMPARE(deletedEventCommands(f.sent), answered ? QStringList{"4/1/1"} + others : others);
        if (answered)
            return;
        answer();
        // The answer itself releases the held delete. It comes last and names id 1; with the old
        // id 2 it would remove the periodic task's command instead.
        QCOMPARE(deletedEventCommands(f.sent), others + QStringList{"4/1/1"});
    }

    void rowsShowActivationAndTask()
    {
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked3();
        QCOMPARE(CommandPages::rows(f.ui.vrm_commandList3), (QStringList{"Okresowa 5", "Logiczna 7"}));
        // Command 2 is pointed from the logic rule to periodic task 5. The row must take its text
        // from the changed command and keep its place.
        f.mgr->eventCmdModified(f.element(QStringLiteral("<modEventCommand><cmd cmd_id=\"2\" funct_id=\"4\" button_mode=\"1\" "
                                                         "actor_type=\"110\" actor_id=\"5\" cmd_type=\"101\"/></modEventCommand>")));
        f.event->cmdModified(4, 2, ButtonUpShort);
        QCOMPARE(CommandPages::rows(f.ui.vrm_commandList3), (QStringList{"Okresowa 5", "Okresowa 5"}));
    }
};

// Tests of the selector that the three pages share. It has a set of press buttons and a caption
// for each page, told apart by the endings 2 and 3 of the widget names, and a tap on one set
// brings all three captions up to date.
class ButtonModeSelectorTest : public QObject
{
    Q_OBJECT

private slots:
    void captions_data()
    {
        // The tap column is a button's object name. The event page's caption has a column of its
        // own because its text can differ: in the stop row it has no space after the colon.
        QTest::addColumn<QString>("tap");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("eventCaption");
        QTest::newRow("down long") << "vrm_downLongButton" << 5 << "<b>Hol</b>: Długie naciśnięcie w dół"
                                   << "<b>Hol</b>: Długie naciśnięcie w dół";
        QTest::newRow("stop") << "vrm_stopButton" << 7 << "<b>Hol</b>: Stop środkowym przyciskiem"
                              << "<b>Hol</b>:Stop środkowym przyciskiem";
        QTest::newRow("temperature up") << "vrm_upShortButton2" << 1 << "<b>Hol</b>: Krótkie naciśnięcie w górę"
                                        << "<b>Hol</b>: Krótkie naciśnięcie w górę";
    }

    // A tap marks its button and writes the press into every caption; a
    // function's name is shown as it is, never read as markup.
    void captions()
    {
        QFETCH(QString, tap);
        QFETCH(int, mode);
        QFETCH(QString, caption);
        QFETCH(QString, eventCaption);
        CommandPages f;
        // The name is escaped for XML, so the parsed name is literally <b>Hol</b>, characters that
        // a label could take for markup.
        f.mgr->functionAdded(f.element(QStringLiteral("<functionAdded><f funct_id=\"8\" name=\"&lt;b&gt;Hol&lt;/b&gt;\"/></functionAdded>")));
        f.selector->functSelected(8);
        QCOMPARE(f.ui.vrm_buttonModeLabel->text(), QStringLiteral("<b>Hol</b>: Wybierz przycisk"));
        // Connected after the function is selected, so that it counts only what the tap emits.
        QSignalSpy devModes(f.selector, &ControlPanelConfigUi::buttonModeSelected);
        auto *button = f.window.findChild<QPushButton *>(tap);
        button->click();
        QVERIFY(button->property("active").toBool());
        QCOMPARE(f.selector->buttonMode(), ButtonModes(mode));
        // The signal belongs to the devices page's own buttons. The button whose name ends in 2 is
        // the temperature page's and must not emit it, though it changes the mode and the captions
        // just the same.
        QCOMPARE(devModes.count(), tap.endsWith(QLatin1Char('2')) ? 0 : 1);
        QCOMPARE(f.ui.vrm_buttonModeLabel->text(), caption);
        QCOMPARE(f.ui.vrm_buttonModeLabel2->text(), caption);
        QCOMPARE(f.ui.vrm_buttonModeLabel3->text(), eventCaption);
        // A QLabel left on its default Qt::AutoText would detect the tags and show a bold name.
        // The text compared above would be the same either way, so the format is checked too.
        QCOMPARE(f.ui.vrm_buttonModeLabel->textFormat(), Qt::PlainText);
    }
};

// Tests of the page whose commands set a heating program for rooms. Both lists keep the id of
// their entry in Qt::UserRole, and a command needs a program and at least one room.
class TempPageTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { dropInfoPopups(); }

    void addSendsRoomsInChoiceOrder()
    {
        CommandPages f;
        f.selectFunction(4);
        f.selector->downShortClicked2();
        // Room 3 is put in before room 1 on purpose: a request with rooms sorted by id would then
        // differ from the expected one.
        for (int room : {3, 1}) {
            auto *item = new QListWidgetItem(QStringLiteral("Pokój %1").arg(room));
            item->setData(Qt::UserRole, room);
            f.ui.vrm_roomList->addItem(item);
        }
        auto *program = new QListWidgetItem(QStringLiteral("Dzień"));
        program->setData(Qt::UserRole, 12);
        f.ui.vrm_programList->addItem(program);
        QVERIFY(!f.ui.vrm_addProgram->isEnabled());
        f.ui.vrm_roomList->item(0)->setSelected(true);
        f.ui.vrm_roomList->item(1)->setSelected(true);
        // Only the second item is passed, yet both rooms are sent: the page reads the list's
        // selection, so the selection has to be set before this call.
        f.temp->roomItemClicked(f.ui.vrm_roomList->item(1));
        f.temp->programItemClicked(program);
        // Add lights up only now, with both rooms and a program chosen; it was still off before
        // the first choice.
        QVERIFY(f.ui.vrm_addProgram->isEnabled());
        f.ui.vrm_addProgram->click();
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(f.sent.at(0),
                                  QStringLiteral("<request><module name=\"panel\"><addTempCommand><cmd funct_id=\"4\" "
                                                 "button_mode=\"2\" cmd_id=\"0\" sp_id=\"12\"><rooms><r room_id=\"3\"/>"
                                                 "<r room_id=\"1\"/></rooms></cmd></addTempCommand></module></request>")),
                 QString());
    }

    void savingWithoutRoomsIsRefused()
    {
        CommandPages f;
        // Function 4 has no temperature command of its own, so one is put into the model before
        // the press is selected and the page fills its list.
        f.mgr->tempCmdAdded(f.element(QStringLiteral("<addTempCommand><cmd cmd_id=\"1\" funct_id=\"4\" button_mode=\"1\" "
                                                     "sp_id=\"12\"><rooms><r room_id=\"3\"/></rooms></cmd></addTempCommand>")));
        f.selectFunction(4);
        f.selector->upShortClicked2();
        QCOMPARE(f.ui.vrm_commandList2->count(), 1);
        f.temp->cmdItemClicked(f.ui.vrm_commandList2->item(0));
        QCOMPARE(f.temp->data().rooms, QList<int>{3});
        // A room tap that leaves nothing selected. The page takes its rooms from the selection and
        // not from the item passed, so the loaded room 3 is dropped.
        f.temp->roomItemClicked(nullptr);
        QVERIFY(f.temp->data().rooms.isEmpty());
        // The command is still loaded and changed, but a command for no room must not replace the
        // stored one.
        f.temp->modClicked();
        QVERIFY(f.sent.isEmpty());
    }
};

// What the pages share goes out under each page's own request names.
class CommandPageRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { dropInfoPopups(); }

    void aDeleteWhileTheOrderWaits_data()
    {
        // The up-short commands 1 2 3 saved in the order 1 3 2, no answer
        // yet; then this command (by its id before) loaded and deleted.
        QTest::addColumn<int>("loaded");
        // What the delete sends at once; empty: nothing, the user told.
        QTest::addColumn<QString>("sent");
        // In the order 1 3 2 command 1 keeps its id, so the delete means the same command whether
        // the controller handles it before or after the order.
        QTest::newRow("a command the order keeps")
            << 1 << "<delCommand><cmd funct_id=\"4\" button_mode=\"1\" cmd_id=\"1\"/></delCommand>";
        // Command 3 is about to become 2 and command 2 to become 3. A delete naming 3 could hit
        // the wrong one once the order is applied, so the page refuses it.
        QTest::newRow("a command the order moves") << 3 << "";
    }

    void aDeleteWhileTheOrderWaits()
    {
        QFETCH(int, loaded);
        QFETCH(QString, sent);
        CommandPages f;
        f.selectFunction(4);
        f.selector->upShortClicked();
        // Row 1 goes in front of position 3, the end of the list, which turns 1 2 3 into 1 3 2.
        QVERIFY(f.ui.vrm_commandList->model()->moveRow(QModelIndex(), 1, QModelIndex(), 3));
        f.ui.vrm_modCommand->click();
        QCOMPARE(f.sent.size(), 1);
        f.sent.clear();
        // The rows have moved but carry their old ids until the answer comes, so the row is looked
        // up by id: command 3 is now in row 1.
        f.dev->cmdItemClicked(f.ui.vrm_commandList->item(CommandPages::ids(f.ui.vrm_commandList).indexOf(loaded)));
        f.ui.vrm_delCommand->click();
        QCOMPARE(f.sent.size(), sent.isEmpty() ? 0 : 1);
        if (!sent.isEmpty())
            QCOMPARE(XmlCompare::diff(f.sent.at(0), QStringLiteral("<request><module name=\"panel\">%1</module></request>")
                                                        .arg(sent)),
                     QString());
        // The user is told only when the delete was refused. Unlike the deletes that follow a
        // removed logic rule, this one is not kept for later; the user has to tap again.
        QCOMPARE(f.window.findChildren<InfoPage *>().size(), sent.isEmpty() ? 1 : 0);
    }

    void eachPageSendsItsOwnRequests_data()
    {
        // One row for each page's delete, and one for the event page's order. The devices page's
        // order is covered by movedRowsAreRenumberedOnSave.
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("reorder");
        QTest::addColumn<QString>("expected");
        QTest::newRow("device delete")
            << "dev" << false << "<delCommand><cmd funct_id=\"4\" button_mode=\"1\" cmd_id=\"1\"/></delCommand>";
        QTest::newRow("temperature delete")
            << "temp" << false << "<delTempCommand><cmd funct_id=\"4\" button_mode=\"1\" cmd_id=\"1\"/></delTempCommand>";
        QTest::newRow("event delete")
            << "event" << false << "<delEventCommand><cmd funct_id=\"4\" button_mode=\"1\" cmd_id=\"1\"/></delEventCommand>";
        QTest::newRow("event order")
            << "event" << true
            << "<saveEventCmdOrder><order funct_id=\"4\" button_mode=\"1\"><c cmd_id=\"2\" order_id=\"1\"/>"
               "<c cmd_id=\"1\" order_id=\"2\"/></order></saveEventCmdOrder>";
    }

    // The first command of the up-short press is loaded and deleted, or the
    // list's two top rows are swapped and saved.
    void eachPageSendsItsOwnRequests()
    {
        QFETCH(QString, page);
        QFETCH(bool, reorder);
        QFETCH(QString, expected);
        CommandPages f;
        // Gives the temperature page a command to delete; the fixture's function 4 has device and
        // event commands but no temperature command.
        f.mgr->tempCmdAdded(f.element(QStringLiteral("<addTempCommand><cmd cmd_id=\"1\" funct_id=\"4\" button_mode=\"1\" "
                                                     "sp_id=\"12\"><rooms><r room_id=\"3\"/></rooms></cmd></addTempCommand>")));
        f.selectFunction(4);
        // One entry per page: the page through its base class, the selector's up-short slot for
        // that page, its list, and its delete and save buttons. The test body below can then be
        // the same for all three.
        const struct
        {
            ControlPanelCommandPage *page;
            void (ControlPanelConfigUi::*upShort)();
            QListWidget *list;
            QPushButton *del;
            QPushButton *save;
        } pages[] = {
            {f.dev, &ControlPanelConfigUi::upShortClicked, f.ui.vrm_commandList, f.ui.vrm_delCommand, f.ui.vrm_modCommand},
            {f.temp, &ControlPanelConfigUi::upShortClicked2, f.ui.vrm_commandList2, f.ui.vrm_delProgram, f.ui.vrm_modProgram},
            {f.event, &ControlPanelConfigUi::upShortClicked3, f.ui.vrm_commandList3, f.ui.vrm_delEvent, f.ui.vrm_modEvent},
        };
        // The names here must stand in the same order as the entries of pages, since the position
        // found is used as the index. A page name that is not in the list would give -1.
        const auto &shown = pages[QStringList{"dev", "temp", "event"}.indexOf(page)];
        (f.selector->*shown.upShort)();
        if (reorder) {
            // Moving the top row in front of position 2 swaps the first two rows, so command 2 is
            // sent with order_id 1 and command 1 with order_id 2.
            QVERIFY(shown.list->model()->moveRow(QModelIndex(), 0, QModelIndex(), 2));
            shown.save->click();
        } else {
            // Delete works on the loaded command, so the first row is loaded before its button can
            // light up.
            shown.page->cmdItemClicked(shown.list->item(0));
            QVERIFY(shown.del->isEnabled());
            shown.del->click();
        }
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(f.sent.at(0), QStringLiteral("<request><module name=\"panel\">%1</module></request>")
                                                    .arg(expected)),
                 QString());
    }
};

// The classes with Q_OBJECT are declared in this source file and not in a header, so the moc
// output has to be included at the end, after their declarations.
TARVO_TEST(DevicePageTest)
TARVO_TEST(EventPageTest)
TARVO_TEST(ButtonModeSelectorTest)
TARVO_TEST(TempPageTest)
TARVO_TEST(CommandPageRequestsTest)
#include "command-pages-test.moc"
