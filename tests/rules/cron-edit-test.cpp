/*
 * Drives the rule editor from opening to the request it sends, for new and for stored rules.
 * Editor builds it over the rig's installation, gives it a trigger through open and collects what
 * it sends. A test picks a target, then a command, then adds, changes or deletes rows, and saves
 * at the end. The expected XML shows that commands are numbered by row when saved, while the
 * manager keeps the stored rule unchanged. Since the editor closes and deletes itself, it is
 * watched through a QPointer.
 */
#include "commands/cmd-param-pause.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "rules-rig.h"
#include "rules/cron-edit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace RulesRig;

namespace {

// The editor over the rig's installation, as the page opens it.
struct Editor
{
    Installation house;
    // Turns null when the editor deletes itself, which closing() waits for.
    QPointer<CronEdit> edit;
    QList<QDomDocument> sent;

    // Add mode 1 with c_id 0 starts a new rule, and mode 0 with a c_id loads a stored one. A
    // stored rule has to be in the manager before this call.
    CronEdit *open(int addMode, int c_id)
    {
        edit = new CronEdit(nullptr, RuleEdit::Services{nullptr, &house.targets, &house.names}, &house.cronMgr);
        QObject::connect(edit, &CronEdit::sendToServer, edit, [this](const QDomDocument &doc) { sent << doc; });
        // A new rule is sent with these days, 1 and 2. For stored rule 5 the request has the
        // rule's own days, 3 and 1.
        edit->setCronType(1, QDate(2026, 1, 5), QTime(7, 30), {1, 2}, addMode, c_id);
        return edit;
    }
    // The editor has no parent, so it is deleted here, before the installation it points to. If it
    // has already deleted itself the pointer is null, and deleting null does nothing.
    ~Editor() { delete edit; }

    // An actor_id of 0 gives the section header of that type instead of a target.
    void pickTarget(int actor_type, int actor_id) { edit->actorItemClicked(house.target(actor_type, actor_id)); }
    // The user picks a command in the combo box.
    void pickCommand(int cmd_type)
    {
        QComboBox *combo = edit->form().cmdTypeCombo;
        const int idx = combo->findData(cmd_type);
        // A failed check returns from this helper only. The test is marked as failed but goes on
        // in its caller.
        QVERIFY(idx >= 0);
        // Setting the index in code is not a pick by the user, so the slot is called by hand
        // afterwards.
        combo->setCurrentIndex(idx);
        edit->cmdTypeChanged(idx);
    }
    void clickRow(int row) { edit->cmdItemClicked(edit->form().cmdListWidget->item(row)); }
    QStringList rows() const
    {
        QStringList texts;
        for (int r = 0; r < edit->form().cmdListWidget->count(); ++r)
            texts << edit->form().cmdListWidget->item(r)->text();
        return texts;
    }
};

// The keys 2, 5 and 9 leave gaps, so the numbering 1, 2, 3 of a save can be told from the stored
// keys. The days are out of week order for the same reason. The last command is a pause, and the
// 30 at the end of its data is the length.
const char *const storedRule = "<cronConfig>"
                               "<cron c_id=\"5\" date_type=\"1\" date=\"2026-01-05\" time=\"07:30\" active=\"1\" send_email=\"0\" email=\"\">"
                               "<days><d day=\"3\"/><d day=\"1\"/></days><action>"
                               "<cmd cmd_id=\"2\" cmd_type=\"1\" actor_id=\"4\" actor_type=\"10\" actor_vendor=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                               "<cmd cmd_id=\"5\" cmd_type=\"20\" actor_id=\"5\" actor_type=\"30\" actor_vendor=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>"
                               "<cmd cmd_id=\"9\" cmd_type=\"99\" actor_id=\"1\" actor_type=\"180\" actor_vendor=\"0\" cmd_data=\"100x100x100x200x0x0x30\"/>"
                               "</action></cron></cronConfig>";

// The request expected for a save of storedRule. Everything but the commands repeats the stored
// rule, so a save that alters the trigger, the notice or the active flag fails the comparison.
QString modTask(const QString &commands)
{
    return QStringLiteral("<request><module name=\"cron\"><modTask>"
                          "<cron c_id=\"5\" date_type=\"1\" date=\"2026-01-05\" time=\"07:30\" active=\"1\" send_email=\"0\" email=\"\">"
                          "<days><d day=\"3\"/><d day=\"1\"/></days><action>%1</action></cron></modTask></module></request>")
        .arg(commands);
}

// Takes actor_id before actor_type, the other way round from pickTarget.
QString sentCmd(int cmd_id, int cmd_type, int actor_id, int actor_type, int vendor, const char *data)
{
    return QStringLiteral("<cmd cmd_id=\"%1\" cmd_type=\"%2\" actor_id=\"%3\" actor_type=\"%4\" actor_vendor=\"%5\" cmd_data=\"%6\"/>")
        .arg(cmd_id)
        .arg(cmd_type)
        .arg(actor_id)
        .arg(actor_type)
        .arg(vendor)
        .arg(QString::fromLatin1(data));
}

} // namespace

class CronEditTest : public QObject
{
    Q_OBJECT

private slots:
    // The address list is shared by the whole process, so it is emptied before each test and each
    // data row.
    void init() { Singleton::getInstance()->emailList.clear(); }

    // A stored rule loads in cmd_id order; dragging the last row to the top
    // and saving renumbers 1..n in the new order; the model keeps the stored
    // rule until the controller confirms.
    void loadDragSave()
    {
        Editor e;
        e.house.cronMgr.settingsCronConfig(element(QString::fromLatin1(storedRule)));
        CronEdit *edit = e.open(0, 5);
        QCOMPARE(edit->form().cmdListWidget->count(), 3);
        QCOMPARE(edit->form().saveButton->text(), QStringLiteral("Modyfikuj zdarzenie"));
        // The drag tells the page, which judges whether the save is offered.
        QSignalSpy edited(edit, &RuleEdit::edited);
        // Moves row 2 in front of row 0 through the list's model, as a drag inside the list does.
        QVERIFY(edit->form().cmdListWidget->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0));
        QCOMPARE(edited.count(), 1);
        edit->saveClicked();
        QCOMPARE(e.sent.size(), 1);
        // The rows now hold the stored keys 9, 2, 5, which are sent as 1, 2, 3.
        QCOMPARE(diff(e.sent.first(), modTask(sentCmd(1, 99, 1, 180, 0, "100x100x100x200x0x0x30")
                                              + sentCmd(2, 1, 4, 10, 1, "100x100x100x200x0x0x0")
                                              + sentCmd(3, 20, 5, 30, 1, "100x100x100x200x0x0x0"))),
                 QString());
        QCOMPARE(e.house.cronMgr.getTask(5)->actions.keys(), (QList<int>{2, 5, 9}));
        // A second tap while fading out sends nothing more.
        edit->saveClicked();
        QCOMPARE(e.sent.size(), 1);
    }

    // A stored command keyed at the top of the int range: added commands
    // take free keys and replace none; all of them are sent in row order.
    void addAfterLargestKey()
    {
        Editor e;
        // With 2147483647 in use, taking the largest key plus one would overflow an int, so a free
        // key has to be found another way.
        e.house.cronMgr.settingsCronConfig(element(
            QString::fromLatin1(storedRule).replace(QLatin1String("cmd_id=\"9\""), QLatin1String("cmd_id=\"2147483647\""))));
        CronEdit *edit = e.open(0, 5);
        e.pickTarget(ActorCircuit, 7);
        e.pickCommand(1);
        // Both clicks add the same command. Each needs a key of its own, or the second would
        // replace the first and leave four rows.
        edit->cmdAddClicked();
        edit->cmdAddClicked();
        QCOMPARE(edit->form().cmdListWidget->count(), 5);
        edit->saveClicked();
        QCOMPARE(e.sent.size(), 1);
        QList<int> actors;
        // Steps down from request through module, modTask and cron to action.
        const QDomElement action = e.sent.first().documentElement().firstChildElement().firstChildElement()
                                       .firstChildElement().firstChildElement(QStringLiteral("action"));
        for (QDomElement c = action.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            // The size before appending is the number of commands already read, so the ids must
            // run 1 to 5 without a gap.
            QCOMPARE(c.attribute(QStringLiteral("cmd_id")).toInt(), actors.size() + 1);
            actors << c.attribute(QStringLiteral("actor_id")).toInt();
        }
        // Stored targets 4, 5 and 1 come first, in key order, and the two added ones follow.
        QCOMPARE(actors, (QList<int>{4, 5, 1, 7, 7}));
    }

    // Modify a loaded command, delete another, add one: the list sent is
    // exactly what the rows show.
    void modifyDeleteAdd()
    {
        Editor e;
        e.house.cronMgr.settingsCronConfig(element(QString::fromLatin1(storedRule)));
        CronEdit *edit = e.open(0, 5);
        e.clickRow(0);
        // The key is the stored cmd_id of row 0, not its row number.
        QCOMPARE(edit->editKey(), 2);
        // While a row is loaded it can be changed but not added again.
        QVERIFY(edit->form().cmdModButton->isEnabled());
        QVERIFY(!edit->form().cmdAddButton->isEnabled());
        e.pickTarget(ActorCircuit, 7); // same kind: the command stays
        QCOMPARE(edit->commandBuffer().cmd_type, 1);
        // The button is lit because the buffer now has target 7 while the row still has 4;
        // cmdModClicked writes it into the row and puts the light out.
        QCOMPARE(edit->form().cmdModButton->property("active").toBool(), true);
        e.pickCommand(2);
        edit->cmdModClicked();
        QCOMPARE(edit->form().cmdModButton->property("active").toBool(), false);
        // Row 1 is the blind command with key 5. Once it is deleted no row is loaded, which
        // editKey reports as 0.
        e.clickRow(1);
        edit->cmdDelClicked();
        QCOMPARE(edit->form().cmdListWidget->count(), 2);
        QCOMPARE(edit->editKey(), 0);
        e.pickTarget(ActorJalo, 5);
        e.pickCommand(21);
        edit->cmdAddClicked();
        // The changed target is in the editor's own list; the manager still has target 4 for key
        // 2.
        QCOMPARE(e.house.cronMgr.getTask(5)->actions.value(2).actor_id, 4);
        edit->saveClicked();
        QCOMPARE(e.sent.size(), 1);
        // Rows with keys 2 and 9 are left and become 1 and 2, and the new command is 3.
        QCOMPARE(diff(e.sent.first(), modTask(sentCmd(1, 2, 7, 10, 1, "100x100x100x200x0x0x0")
                                              + sentCmd(2, 99, 1, 180, 0, "100x100x100x200x0x0x30")
                                              + sentCmd(3, 21, 5, 30, 1, "100x100x100x200x0x0x0"))),
                 QString());
    }

    // A new rule: "Dodaj" twice adds two equal commands and stays enabled;
    // a target of another family sets its default values; a target of
    // another kind without the command leaves none chosen.
    void addMode()
    {
        Editor e;
        CronEdit *edit = e.open(1, 0);
        QCOMPARE(edit->form().saveButton->text(), QStringLiteral("Dodaj zdarzenie"));
        QCOMPARE(edit->timeDescLabel()->text(), e.house.names.getTimeDesc(1, QDate(2026, 1, 5), QTime(7, 30), {1, 2}, 1));
        QVERIFY(!edit->form().cmdAddButton->isEnabled());
        e.pickTarget(ActorCircuit, 4);
        QCOMPARE(edit->commandBuffer().v1, 100);
        // A target alone is not enough: the command type is still 0, so there is nothing to add.
        QVERIFY(!edit->form().cmdAddButton->isEnabled());
        e.pickCommand(1);
        QVERIFY(edit->form().cmdAddButton->isEnabled());
        edit->cmdAddClicked();
        edit->cmdAddClicked();
        QVERIFY(edit->form().cmdAddButton->isEnabled());
        QCOMPARE(edit->form().cmdListWidget->count(), 2);
        // Command 1 was chosen for a circuit and does not exist for this kind, so the choice falls
        // back to 0 and adding is off again.
        e.pickTarget(ActorJalo, 5);
        QCOMPARE(edit->commandBuffer().cmd_type, 0);
        QVERIFY(!edit->form().cmdAddButton->isEnabled());
        // Picking a target changes nothing that the save sends.
        QSignalSpy edited(edit, &RuleEdit::edited);
        e.pickTarget(ActorRgb, 9);
        // The default comes with the family: 255 here, where the circuit had 100.
        QCOMPARE(edit->commandBuffer().v1, 255);
        QCOMPARE(edited.count(), 0);
        edit->activeBoxClicked(false);
        QVERIFY(edit->timeDescLabel()->text().endsWith(QStringLiteral(". NIE AKTYWNE")));
        edit->saveClicked();
        QCOMPARE(e.sent.size(), 1);
        // The request has active 0 and exactly the two added commands. The target picked last was
        // not added as a row, so it is left out.
        QCOMPARE(diff(e.sent.first(),
                      QStringLiteral("<request><module name=\"cron\"><addTask>"
                                     "<cron c_id=\"0\" date_type=\"1\" date=\"2026-01-05\" time=\"07:30\" active=\"0\" send_email=\"0\" email=\"\">"
                                     "<days><d day=\"1\"/><d day=\"2\"/></days><action>%1%2</action></cron></addTask></module></request>")
                          .arg(sentCmd(1, 1, 4, 10, 1, "100x100x100x200x0x0x0"), sentCmd(2, 1, 4, 10, 1, "100x100x100x200x0x0x0"))),
                 QString());
    }

    // A section header is no target: the controls stay off and nothing with
    // actor_id 0 can be added.
    void headerIsNoTarget()
    {
        Editor e;
        CronEdit *edit = e.open(1, 0);
        e.pickTarget(ActorCircuit, 4);
        e.pickCommand(1);
        // An actor_id of 0 asks the rig for the header. Clicking it drops the circuit chosen
        // before.
        edit->actorItemClicked(e.house.target(ActorJalo, 0));
        QCOMPARE(edit->commandBuffer().actor_id, 0);
        QVERIFY(!edit->form().cmdAddButton->isEnabled());
        QVERIFY(!edit->form().cmdTypeCombo->isEnabled());
        QVERIFY(edit->form().cmdCancelButton->isEnabled());
        // Calls the slot directly, past the disabled button, so the slot itself has to refuse.
        edit->cmdAddClicked();
        QCOMPARE(edit->form().cmdListWidget->count(), 0);
    }

    // Deleting the only command resets the command editor.
    void deleteOnly()
    {
        Editor e;
        CronEdit *edit = e.open(1, 0);
        e.pickTarget(ActorCircuit, 4);
        e.pickCommand(1);
        edit->cmdAddClicked();
        // Loads the added row, so that the deletion also has to clear the buffer and the buttons
        // filled from it.
        e.clickRow(0);
        edit->cmdDelClicked();
        QCOMPARE(edit->form().cmdListWidget->count(), 0);
        QCOMPARE(edit->commandBuffer().actor_id, 0);
        QVERIFY(!edit->form().cmdDelButton->isEnabled());
        QVERIFY(!edit->form().cmdParamButton->isEnabled());
    }

    // The save checks: an address when the notice is on, else a command.
    void saveChecks_data()
    {
        QTest::addColumn<bool>("notice");
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("withCommand");
        QTest::addColumn<bool>("sent");
        QTest::newRow("nothing") << false << QString() << false << false;
        // With the notice on and a valid address, a rule is sent without any command.
        QTest::newRow("notice, no command") << true << "jan@example.com" << false << true;
        // This address and the next are refused although a command is present, so the command does
        // not make up for a bad address.
        QTest::newRow("five-letter domain") << true << "jan@example.abcde" << true << false;
        QTest::newRow("no dot") << true << "jan@example" << true << false;
        // With the notice off the address is not checked, but it is still sent as typed, together
        // with send_email 0.
        QTest::newRow("notice off, bad address") << false << "nonsense" << true << true;
    }
    void saveChecks()
    {
        QFETCH(bool, notice);
        QFETCH(QString, address);
        QFETCH(bool, withCommand);
        Editor e;
        CronEdit *edit = e.open(1, 0);
        if (withCommand) {
            e.pickTarget(ActorCircuit, 7);
            e.pickCommand(2);
            edit->cmdAddClicked();
        }
        edit->form().emailEdit->setText(address);
        // setText does not report the end of an edit, so the slot is called by hand.
        edit->emailEdited();
        edit->sendEmailClicked(notice);
        edit->saveClicked();
        // Compares with the "sent" column of the current row.
        QTEST(!e.sent.isEmpty(), "sent");
        if (!e.sent.isEmpty()) {
            const QDomElement cron = e.sent.first().documentElement().firstChildElement().firstChildElement().firstChildElement();
            QCOMPARE(cron.attribute(QStringLiteral("email")), address);
            QCOMPARE(cron.attribute(QStringLiteral("send_email")), notice ? QStringLiteral("1") : QStringLiteral("0"));
            // The action element may be empty, as it is for a rule that only sends a notice.
            QCOMPARE(cron.firstChildElement(QStringLiteral("action")).childNodes().count(), withCommand ? 1 : 0);
        }
    }

    void saveSendsTheAddressShown_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("sent");
        QTest::newRow("another address") << "ola@b.pl" << true;
        // The address stored before typing is valid, so a save that checked the stored one instead
        // of the field would send it.
        QTest::newRow("spoilt address") << "jan@example.com@" << false;
    }

    // Typed into the field with no end of the edit heard (no Enter, the
    // focus kept): the save checks and sends the address the field shows.
    void saveSendsTheAddressShown()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        Editor e;
        CronEdit *edit = e.open(1, 0);
        edit->form().emailEdit->setText(QStringLiteral("jan@example.com"));
        edit->emailEdited();
        edit->sendEmailClicked(true);
        QLineEdit *field = edit->form().emailEdit;
        // With everything selected, the typed keys replace the old address instead of extending
        // it.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QCOMPARE(field->text(), typed);
        edit->saveClicked();
        QCOMPARE(!e.sent.isEmpty(), sent);
        if (sent) {
            const QDomElement cron = e.sent.first().documentElement().firstChildElement().firstChildElement().firstChildElement();
            QCOMPARE(cron.attribute(QStringLiteral("email")), typed);
        }
    }

    // Cancel or a close from the window system: nothing sent, the editor goes.
    void closing()
    {
        Editor e;
        CronEdit *edit = e.open(1, 0);
        e.pickTarget(ActorCircuit, 7);
        e.pickCommand(2);
        edit->cmdAddClicked();
        edit->show();
        edit->close();
        // The close does not take effect at once: the editor is still visible here and is deleted
        // later from the event loop.
        QVERIFY(edit->isVisible());
        QTRY_VERIFY(e.edit.isNull());
        QVERIFY(e.sent.isEmpty());
    }

    // A stored rule deleted while its editor is open: nothing is sent for it.
    void ruleGoneMeanwhile()
    {
        Editor e;
        e.house.cronMgr.settingsCronConfig(element(QString::fromLatin1(storedRule)));
        CronEdit *edit = e.open(0, 5);
        e.house.cronMgr.updateCronInfo(cronUpdate(QStringLiteral("<taskDeleted><cron c_id=\"5\"/></taskDeleted>")));
        // The editor still shows its three rows, but rule 5 is no longer in the manager, so the
        // save must find that out.
        edit->saveClicked();
        QVERIFY(e.sent.isEmpty());
    }

    // The pause popup edits the command in place: OK writes the length
    // back and marks the loaded command changed; Anuluj leaves it.
    void pauseParameters()
    {
        Editor e;
        e.house.cronMgr.settingsCronConfig(element(QString::fromLatin1(storedRule)));
        CronEdit *edit = e.open(0, 5);
        // Row 2 is the pause, loaded with a length of 30.
        e.clickRow(2);
        QVERIFY(edit->form().cmdParamButton->isEnabled());
        // Cancel comes first, in the same editor. If its two taps leaked into the command, OK
        // would start from 32 and end at 34 instead of 32.
        for (const bool ok : {false, true}) {
            edit->cmdParamClicked();
            QPointer<CmdParamPause> popup = edit->findChild<CmdParamPause *>();
            QVERIFY(popup);
            popup->pauseUpClicked();
            popup->pauseUpClicked();
            if (ok)
                popup->okClicked();
            else
                popup->cancelClicked();
            // The old popup has to be gone before the next round, or findChild could return it
            // again.
            QTRY_VERIFY(popup.isNull());
            QCOMPARE(edit->commandBuffer().cmd_pause, ok ? 32 : 30);
            QCOMPARE(edit->form().cmdModButton->property("active").toBool(), ok);
        }
        // OK changed the buffer only; this writes it into the row, which is what the save sends.
        edit->cmdModClicked();
        edit->saveClicked();
        QCOMPARE(diff(e.sent.first(), modTask(sentCmd(1, 1, 4, 10, 1, "100x100x100x200x0x0x0")
                                              + sentCmd(2, 20, 5, 30, 1, "100x100x100x200x0x0x0")
                                              + sentCmd(3, 99, 1, 180, 0, "100x100x100x200x0x0x32"))),
                 QString());
    }

    void paramPopupChoice_data()
    {
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("popup");
        // The popup is compared as an int, so the enum does not have to be registered as a meta
        // type for the column.
        QTest::newRow("xComfort blind") << 1 << 30 << int(RuleEdit::ParamPopup::Xc);
        QTest::newRow("gateway dimmer") << 2 << 20 << int(RuleEdit::ParamPopup::DvDimmer);
        QTest::newRow("Wago RGB") << 3 << 25 << int(RuleEdit::ParamPopup::DvRgb);
        QTest::newRow("pause") << 0 << 180 << int(RuleEdit::ParamPopup::Pause);
        // This vendor has a popup for type 25 but none for type 10, so vendor and type decide
        // together.
        QTest::newRow("Wago circuit") << 3 << 10 << int(RuleEdit::ParamPopup::None);
    }
    void paramPopupChoice()
    {
        QFETCH(int, vendor);
        QFETCH(int, type);
        QTEST(int(RuleEdit::paramPopupFor(vendor, type)), "popup");
    }
};

TARVO_TEST(CronEditTest)
#include "cron-edit-test.moc"
