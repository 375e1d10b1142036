/*
 * Exercises the MotionEdit form from opening to the request it sends. The fixture supplies
 * circuits, sensor names and, where a test needs one, a stored binding; the form copies these into
 * its widgets and a command buffer, which the tests change through slots and button clicks. Saving
 * either emits one addTask document, collected by the fixture, or shows an info page with the
 * reason for refusing. A stored binding has to be in the motion manager before the form is opened
 * on it.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "lighting/circuit-mgr.h"
#include "rules-rig.h"
#include "rules/motion-edit.h"
#include "rules/rule-days.h"
#include "sensors/motion-mgr.h"
#include "widgets/info-page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QTimeEdit>

using namespace RulesRig;

namespace {

// Listed in this order in the form, so row 0 is circuit 2, row 1 the dimmer 7 and row 2 the colour
// circuit 9. Tests pick circuits by these row numbers.
const QString circuits = QStringLiteral(
    "<c><circuits><circuit lc_id=\"2\" lc_type=\"1\" dimmer=\"0\" name=\"Kinkiety\"/>"
    "<circuit lc_id=\"7\" lc_type=\"2\" dimmer=\"1\" name=\"Lampa\"/>"
    "<circuit lc_id=\"9\" lc_type=\"2\" rgb=\"1\" name=\"Taśma\"/></circuits></c>");

const QString everyDay = QStringLiteral("<days><d day=\"1\"/><d day=\"2\"/><d day=\"3\"/><d day=\"4\"/><d day=\"5\"/>"
                                        "<d day=\"6\"/><d day=\"7\"/></days>");

// Holds everything one open form depends on. The form is given pointers to the managers and the
// name table, so the destructor deletes it while these members still exist.
struct MotionEditor
{
    Installation house;
    CircuitMgr circuitMgr{nullptr, nullptr};
    MotionMgr motionMgr{nullptr};
    QPointer<MotionEdit> edit;
    QList<QDomDocument> sent;

    MotionEditor()
    {
        circuitMgr.settingsCircuitsConfig(element(circuits));
        // Motion sensors and the names of the binding kinds both come from the motion manager, so
        // it is registered once for each purpose.
        house.actors.addSource(&motionMgr, {ActorMotionSensor});
        house.actors.addNames(&motionMgr, {NameTable::MotionConfigType});
    }
    ~MotionEditor() { delete edit; }

    // Loads bindings into the manager. The twilight value is an attribute of the whole
    // configuration, not of a single binding.
    void store(const QString &tasks, int twilight = 0)
    {
        motionMgr.settingsMotionLightConfig(element(
            QStringLiteral("<motionLightConfig useTwilightSensor=\"%1\">%2</motionLightConfig>").arg(twilight).arg(tasks)));
    }

    // Opens a new binding with addMode 1 and id 0, or a stored one with addMode 0 and its id. The
    // form has no parent, so the fixture has to delete it.
    MotionEdit *open(const QList<int> &sensors, int addMode, int mc_id)
    {
        edit = new MotionEdit(nullptr, RuleEdit::Services{nullptr, nullptr, &house.names}, &motionMgr, &circuitMgr);
        QObject::connect(edit, &MotionEdit::sendToServer, edit, [this](const QDomDocument &doc) { sent << doc; });
        edit->setMotionConfigType(ActorMotionSensor, sensors, addMode, mc_id);
        return edit;
    }

    void pickCircuit(int row, int cmd_type)
    {
        edit->actorItemClicked(edit->form().actorList->model()->index(row, 0));
        QComboBox *combo = edit->form().cmdTypeCombo;
        const int idx = combo->findData(cmd_type);
        // On failure this returns from the helper, so an index of -1 never reaches the combo box.
        QVERIFY(idx >= 0);
        combo->setCurrentIndex(idx);
        // Called by hand because setting an index that is already current emits no change signal,
        // and the buffer must take the command in that case too.
        edit->cmdTypeChanged(idx);
    }

    // Gives the text of the last info page found, so a test that provokes two errors in turn reads
    // the later one. Without a page the result is empty.
    QString error() const
    {
        const QList<InfoPage *> pages = edit->form().centralwidget->findChildren<InfoPage *>();
        return pages.isEmpty() ? QString() : pages.last()->findChild<QLabel *>(QStringLiteral("ip_text"))->text();
    }
};

// Wraps the expected binding in its request. All four parts are inserted in one call, so none is
// searched for placeholders.
QString addTask(const QString &attrs, const QString &days, const QString &actors, const QString &cmds)
{
    return QStringLiteral("<request><module name=\"motion\"><addTask><motion %1>%2<actors>%3</actors><assign>%4</assign>"
                          "</motion></addTask></module></request>")
        .arg(attrs, days, actors, cmds);
}

} // namespace

class MotionEditTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland); }

    // A new binding: lights on for a minute, all day, every day; a gateway
    // dimmer command takes the family's full values.
    void newBindingStartsAllDay()
    {
        MotionEditor e;
        MotionEdit *edit = e.open({3, 4}, 1, 0);
        QCOMPARE(edit->configTypeCombo()->currentText(), QStringLiteral("Włącz światła na okres"));
        QCOMPARE(edit->configTypeCombo()->count(), 2);
        QCOMPARE(edit->motionTimeBox()->value(), 1);
        QVERIFY(edit->allDayBox()->isChecked());
        // All-day switches off the controls of the time range, yet their values stay: 12:00 and
        // 23:00 are still part of the request below.
        for (QWidget *w : {static_cast<QWidget *>(edit->fromDuskBox()), static_cast<QWidget *>(edit->tillDawnBox()),
                           static_cast<QWidget *>(edit->fromStack()), static_cast<QWidget *>(edit->toStack())})
            QVERIFY(!w->isEnabled());
        QCOMPARE(edit->fromTimeEdit()->time(), QTime(12, 0));
        QCOMPARE(edit->toTimeEdit()->time(), QTime(23, 0));
        QVERIFY(edit->dayPicker()->allDaysBox()->isChecked());
        QCOMPARE(edit->form().actorList->model()->rowCount(), 3);
        QCOMPARE(edit->form().saveButton->text(), QStringLiteral("Dodaj powiązanie"));

        // Row 1 is the dimmer, whose values go up to 255. The plain circuit added next is sent
        // with 100 instead, so the scale follows the circuit and not the form.
        e.pickCircuit(1, CmdDimSmoothOn);
        QCOMPARE(edit->commandBuffer().actor_type, int(ActorDimmer));
        QCOMPARE(edit->commandBuffer().v1, 255);
        // Commands are numbered in the order they are added: the dimmer gets cmd_id 1, the plain
        // circuit 2.
        edit->cmdAddClicked();
        e.pickCircuit(0, CmdOn);
        edit->cmdAddClicked();
        edit->saveClicked();
        QCOMPARE(e.sent.size(), 1);
        QCOMPARE(diff(e.sent.first(),
                      addTask(QStringLiteral("mc_type=\"1\" mc_id=\"0\" active=\"1\" mc_time=\"1\" mc_all_day=\"1\" "
                                             "mc_from_dusk=\"0\" mc_from_time=\"12:00\" mc_till_dawn=\"0\" "
                                             "mc_to_time=\"23:00\" mc_from_offset=\"0\" mc_to_offset=\"0\" "
                                             "actor_type=\"60\""),
                              everyDay, QStringLiteral("<a actor_id=\"3\"/><a actor_id=\"4\"/>"),
                              QStringLiteral("<cmd cmd_id=\"1\" cmd_type=\"12\" actor_id=\"7\" actor_type=\"20\" "
                                             "actor_vendor=\"2\" cmd_data=\"255x255x255x200x0x0x0\"/>"
                                             "<cmd cmd_id=\"2\" cmd_type=\"1\" actor_id=\"2\" actor_type=\"10\" "
                                             "actor_vendor=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>"))),
                 QString());
    }

    // The other kind offers the switching-off commands.
    void kindChangesTheCommandsOffered()
    {
        MotionEditor e;
        MotionEdit *edit = e.open({3}, 1, 0);
        e.pickCircuit(0, CmdOn);
        edit->configTypeCombo()->setCurrentIndex(1);
        // Index 1 of the combo box is kind 2, the one that switches lights off.
        edit->configTypeChanged(1);
        QCOMPARE(edit->motionType(), 2);
        QVERIFY(edit->form().cmdTypeCombo->findData(CmdOff) > 0);
        QCOMPARE(edit->form().cmdTypeCombo->findData(CmdOn), -1);
        // Changing the kind replaces the list of commands on offer but not the buffer, which keeps
        // the earlier choice although the list no longer has it.
        QCOMPARE(edit->commandBuffer().cmd_type, int(CmdOn));
    }

    void timeWindowSteps()
    {
        MotionEditor e;
        // The values sit at the edges: one minute is the shortest time, 23:30 is one step from the
        // end of the hours, and 10:59 one step from the end of the minutes.
        e.store(QStringLiteral("<task mc_id=\"4\" active=\"1\" mc_type=\"2\" actor_type=\"60\" mc_time=\"1\" "
                               "mc_all_day=\"0\" mc_from_dusk=\"0\" mc_till_dawn=\"0\" mc_from_time=\"23:30\" "
                               "mc_to_time=\"10:59\">%1<actors><a actor_id=\"3\"/></actors><assign>"
                               "<cmd cmd_id=\"1\" cmd_type=\"2\" actor_id=\"2\" actor_type=\"10\" actor_vendor=\"1\" "
                               "cmd_data=\"100x100x100x200x0x0x0\"/></assign></task>")
                    .arg(everyDay));
        MotionEdit *edit = e.open({3}, 0, 4);
        QCOMPARE(edit->configTypeCombo()->currentText(), QStringLiteral("Wyłącz światła po czasie"));
        QVERIFY(edit->fromStack()->isEnabled());
        // A step at the bound changes nothing; every step of the window
        // changes what the save sends, and tells the page.
        QSignalSpy edited(edit, &RuleEdit::edited);
        edit->motionTimeDown();
        QCOMPARE(edit->motionTime(), 1);
        QCOMPARE(edited.count(), 0);
        // The hour wraps within the day and leaves the minutes alone: 23:30 becomes 0:30.
        edit->findChild<QPushButton *>(QStringLiteral("upFromHour"))->click();
        QCOMPARE(edit->fromTimeEdit()->time(), QTime(0, 30));
        // Minutes wrap without a carry: 10:59 goes to 10:00, not 11:00, and one step down returns
        // to 10:59.
        edit->findChild<QPushButton *>(QStringLiteral("upToMinute"))->click();
        QCOMPARE(edit->toTimeEdit()->time(), QTime(10, 0));
        edit->findChild<QPushButton *>(QStringLiteral("downToMinute"))->click();
        QCOMPARE(edit->toTimeEdit()->time(), QTime(10, 59));
        edit->findChild<QPushButton *>(QStringLiteral("downFromHour"))->click();
        QCOMPARE(edit->fromTimeEdit()->time(), QTime(23, 30));
        // One signal for each of the four clicks; the refused step of the on-time added none.
        QCOMPARE(edited.count(), 4);
    }

    // With the twilight sensor the offsets are the sensor's: their controls
    // are off; offsets and the on-time stay within what their boxes show.
    void offsetsAndOnTimeStayShowable()
    {
        MotionEditor e;
        // The stored time of 5000 and the offset of -2000 lie outside what the form can show, so
        // opening has to pull them to the nearest limit.
        e.store(QStringLiteral("<task mc_id=\"4\" active=\"1\" mc_type=\"1\" actor_type=\"60\" mc_time=\"5000\" "
                               "mc_all_day=\"0\" mc_from_dusk=\"1\" mc_till_dawn=\"1\" mc_from_offset=\"998\" "
                               "mc_to_offset=\"-2000\">%1</task>")
                    .arg(everyDay),
                1);
        MotionEdit *edit = e.open({3}, 0, 4);
        // A start at dusk turns the stack to its second page, which shows an offset in place of a
        // clock time.
        QCOMPARE(edit->fromStack()->currentIndex(), 1);
        QVERIFY(edit->fromDuskBox()->isChecked());
        QVERIFY(!edit->fromOffsetBox()->isEnabled());
        QVERIFY(!edit->findChild<QPushButton *>(QStringLiteral("upFromOffset"))->isEnabled());
        QCOMPARE(edit->motionTime(), MotionEdit::maxTime);
        QCOMPARE(edit->toOffsetBox()->value(), -MotionEdit::maxOffset);
        edit->motionTimeUp();
        QCOMPARE(edit->motionTime(), MotionEdit::maxTime);

        MotionEditor f;
        f.store(QStringLiteral("<task mc_id=\"4\" active=\"1\" mc_type=\"1\" actor_type=\"60\" mc_time=\"5\" "
                               "mc_all_day=\"0\" mc_from_dusk=\"1\" mc_from_offset=\"998\">%1</task>").arg(everyDay));
        MotionEdit *own = f.open({3}, 0, 4);
        QVERIFY(own->fromOffsetBox()->isEnabled());
        // The offset starts at 998, just under the limit; after three clicks it must rest exactly
        // at maxOffset.
        for (int i = 0; i < 3; ++i)
            own->findChild<QPushButton *>(QStringLiteral("upFromOffset"))->click();
        QCOMPARE(own->fromOffsetBox()->value(), MotionEdit::maxOffset);
    }

    void modifyEndsTheEdit()
    {
        MotionEditor e;
        e.store(QStringLiteral("<task mc_id=\"4\" active=\"1\" mc_type=\"1\" actor_type=\"60\" mc_time=\"5\" "
                               "mc_all_day=\"1\">%1<actors><a actor_id=\"3\"/></actors><assign>"
                               "<cmd cmd_id=\"1\" cmd_type=\"1\" actor_id=\"2\" actor_type=\"10\" actor_vendor=\"1\" "
                               "cmd_data=\"100x100x100x200x0x0x0\"/></assign></task>")
                    .arg(everyDay));
        MotionEdit *edit = e.open({3}, 0, 4);
        QListWidget *list = edit->form().cmdListWidget;
        list->item(0)->setSelected(true);
        edit->cmdItemClicked(list->item(0));
        // The key 1 marks the command being edited; 0 means that none is.
        QCOMPARE(edit->editKey(), 1);
        e.pickCircuit(1, CmdDimOn);
        // Puts circuit 7 in place of circuit 2 and ends the edit, which clears the selection and
        // frees the add button.
        edit->cmdModClicked();
        QCOMPARE(edit->editKey(), 0);
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(edit->form().cmdAddButton->isEnabled());
        // The buffer survives the modification, so adding now appends a second command for circuit
        // 7. The list accepts the duplicate.
        edit->cmdAddClicked();
        QCOMPARE(list->count(), 2);
        QCOMPARE(edit->commandList().at(0).actor_id, 7);
        QCOMPARE(edit->commandList().at(1).actor_id, 7);
    }

    void savingChecksDaysAndCircuits()
    {
        MotionEditor e;
        MotionEdit *edit = e.open({3}, 1, 0);
        // A new binding starts with every day ticked, so one click clears them all.
        edit->dayPicker()->allDaysBox()->click();
        edit->saveClicked();
        // Days and circuits are both missing here, and the days are reported first. Once they are
        // ticked again, the second save gets as far as the circuits.
        QCOMPARE(e.error(), QStringLiteral("Proszę wybrać przynajmniej jeden dzień z listy w prawym górnym rogu"));
        edit->dayPicker()->allDaysBox()->click();
        edit->saveClicked();
        QCOMPARE(e.error(), QStringLiteral("Nie dodałeś żadnych obwodów elektrycznych"));
        QVERIFY(e.sent.isEmpty());
        // No sensors: saved all the same.
        MotionEditor f;
        MotionEdit *none = f.open({}, 1, 0);
        f.pickCircuit(0, CmdOn);
        none->cmdAddClicked();
        none->saveClicked();
        QCOMPARE(f.sent.size(), 1);
        // An indent of -1 writes the XML without added line breaks or spaces. The empty sensor
        // list still produces its element.
        QVERIFY(f.sent.first().toString(-1).contains(QStringLiteral("<actors/>")));
    }
};

TARVO_TEST(MotionEditTest)
#include "motion-edit-test.moc"
