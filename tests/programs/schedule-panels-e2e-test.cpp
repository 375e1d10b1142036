/*
 * Drives the heating schedule tab of a running main window against a simulated controller, with
 * the user's taps scripted as short strings and a second panel changing the same data. The test
 * functions start a session of their own, bring up the tab, run the steps, wait for a confirmation
 * or a reconnection, and then compare the form with the tab's working copy. Most of them finish by
 * tapping a save button and comparing the request that leaves with the expected one. Order matters
 * throughout: listeners are set up before the steps they listen to, and recorded requests are
 * cleared just before the last tap, so that earlier traffic is not counted.
 */
#include "access/access-rig.h"
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/list-rows.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-harmonogram.h"
#include "programs/stove-program.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

namespace {

// Upper limit for a wait, not a pause: the waiting macros return as soon as their condition holds,
// so a large value costs time only when a test fails.
const int waitMs = 20000;
// Beyond the few seconds an answer was once waited for.
const int lateMs = 3500;

// Row ids are kept in the items' user role, so the result does not depend on row order or text. A
// set is returned because the order of a selection carries no meaning here; no selection gives an
// empty set.
QSet<int> selectedIds(QListWidget *list)
{
    QSet<int> ids;
    for (QListWidgetItem *item : list->selectedItems())
        ids << item->data(Qt::UserRole).toInt();
    return ids;
}

// Unlike selectedIds, this keeps the order of the rows, so comparing it with a list checks both
// which records are shown and where they stand.
QList<int> rowIds(QListWidget *list)
{
    QList<int> ids;
    for (int row = 0; row < list->count(); ++row)
        ids << list->item(row)->data(Qt::UserRole).toInt();
    return ids;
}

// A record as the schedule's requests and updates carry it.
QString record(const QString &tag, int sth_id, int active, int program, int serial, const QString &date,
               const QString &time, const QList<int> &rooms)
{
    // The placeholders are filled in three stages: tag and id together, then the three numbers one
    // by one, each taking the lowest placeholder left, then date and time together. Changing the
    // order of the arg calls would put values in the wrong attributes. An id of 0 leaves the
    // sth_id attribute out, which is how a new record is written.
    QString xml = QStringLiteral("<%1 %2sth_active=\"%3\" sth_program=\"%4\" sth_serial=\"%5\" sth_date=\"%6\" "
                                 "sth_time=\"%7\"><rooms>")
                      .arg(tag, sth_id ? QStringLiteral("sth_id=\"%1\" ").arg(sth_id) : QString())
                      .arg(active)
                      .arg(program)
                      .arg(serial)
                      .arg(date, time);
    // Rooms are written in the order given, so a caller that uses the text as an expected request
    // must list them in the order the tab sends them. No rooms gives an empty rooms element.
    for (int room_id : rooms)
        xml += QStringLiteral("<r room_id=\"%1\"/>").arg(room_id);
    return xml + QStringLiteral("</rooms></%1>").arg(tag);
}

// The user's steps on the schedule tab: "record:<sth_id>", "room:<room_id>"
// and "program:<sp_id>" tap a row of the record, room or program list,
// "tap:<objectName>" a button or box, "ok" the open question's OK,
// "time:<hh:mm>" types the time.
bool userSteps(Ui::MainWindow *ui, const QStringList &steps)
{
    // Steps run in order and the first one that cannot be done ends the run with false, leaving
    // the later ones undone. Callers wrap the call in QVERIFY, so a missing row or a disabled
    // button fails the test there.
    for (const QString &step : steps) {
        // Only the first colon separates the word from its argument: "time:11:30" splits into
        // "time" and "11:30", and "ok" gets an empty argument.
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("tap")) {
            // The widget is looked up by object name below the stove page. A disabled one counts
            // as a failed step, because tapping it would do nothing and the test would go on from
            // a wrong state.
            auto *widget = ui->stovePage->findChild<QWidget *>(arg);
            if (!widget || !widget->isEnabled())
                return false;
            E2eRig::tap(widget);
        } else if (what == QLatin1String("ok")) {
            // Fails when no question could be answered, so the step also checks that the tap
            // before it did open one.
            if (!E2eRig::tapQuestionOk())
                return false;
        } else if (what == QLatin1String("time")) {
            // The time is typed through the keyboard as a user would do it. Selecting a section
            // first makes the digits replace that section instead of being added next to the old
            // ones; hours are typed before minutes.
            QTimeEdit *edit = ui->sth_timeEdit;
            edit->setFocus();
            edit->setSelectedSection(QDateTimeEdit::HourSection);
            QTest::keyClicks(edit, arg.section(QLatin1Char(':'), 0, 0));
            edit->setSelectedSection(QDateTimeEdit::MinuteSection);
            QTest::keyClicks(edit, arg.section(QLatin1Char(':'), 1, 1));
            // Reads the time back, since the editor can refuse or alter typed digits. The
            // comparison is on text, so the argument needs two digits on both sides, as in
            // "09:05".
            if (edit->time().toString(QStringLiteral("hh:mm")) != arg)
                return false;
        } else {
            // Any word not handled above ends here, and one that is neither "record" nor "room"
            // means the program list. A new kind of step therefore needs its own branch ahead of
            // this one.
            QListWidget *list = what == QLatin1String("record") ? ui->sth_recordList
                                : what == QLatin1String("room") ? ui->sth_roomList
                                                                : ui->sth_programList;
            // The number is a record, room or program id, not a row position, so the steps keep
            // their meaning when the list is rebuilt or reordered.
            QListWidgetItem *item = ListRows::rowOf(list, arg.toInt());
            if (!item)
                return false;
            E2eRig::tapRow(list, item);
        }
    }
    return true;
}

// The tab shows its working copy, and offers to save it only when changed.
void checkFormShowsWorkingCopy(Ui::MainWindow *ui, const StoveHarmonogram &tab)
{
    // A failing QCOMPARE returns from this function only, not from the test that called it. A
    // caller with more steps to run must ask QTest::currentTestFailed() afterwards, as the tests
    // below do.
    const StoveHarmonogramDataStruct &copy = tab.workingCopy();
    // An id of 0 in the working copy stands for "none", so the list must then have no row
    // selected. The program list follows the same rule.
    QCOMPARE(selectedIds(ui->sth_recordList), copy.sth_id ? QSet<int>{copy.sth_id} : QSet<int>());
    QCOMPARE(selectedIds(ui->sth_programList), copy.sth_program ? QSet<int>{copy.sth_program} : QSet<int>());
    // Rooms are compared as sets, so the order in which they were ticked does not matter.
    QCOMPARE(selectedIds(ui->sth_roomList), QSet<int>(copy.rooms.cbegin(), copy.rooms.cend()));
    QCOMPARE(ui->sth_dateLabel->text(), copy.date.toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(ui->sth_timeEdit->time(), copy.time);
    QCOMPARE(ui->sth_activeBox->isChecked(), copy.sth_active != 0);
    QCOMPARE(ui->sth_serialBox->isChecked(), copy.sth_serial != 0);
    // The three buttons follow from the id and the unsaved state. With id 3 and no change, only
    // deleting is offered; after a change, modifying too; with id 0, only adding.
    QCOMPARE(ui->sth_modifyButton->isEnabled(), copy.sth_id != 0 && tab.unsaved());
    QCOMPARE(ui->sth_deleteButton->isEnabled(), copy.sth_id != 0);
    QCOMPARE(ui->sth_addButton->isEnabled(), copy.sth_id == 0);
}

} // namespace

// The heating schedule tab while another panel changes the schedule and the
// programs: the controller confirms to every panel, and the tab tells its own
// answers from the other panel's changes.
class SchedulePanelsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each data row. The locale sits in a singleton shared by the whole
    // process, so setting it here gives a row the same start whatever ran before it.
    void init() { Singleton::getInstance()->locale = QLocale(QLocale::Polish); }

    // A row reads in the order of the test: the user's steps, the other panel's request, the
    // update to wait for, the record expected in the form, further steps, the button tapped last
    // and the request it must send. The values streamed into a row must follow the order and types
    // of the columns.
    void confirmedChanges_data()
    {
        QTest::addColumn<QStringList>("before");
        // An empty text means that no other panel acts, and the update waited for is then the
        // answer to the tab's own request.
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("heard");
        // The sth_id expected in the working copy after the update; 0 means that the form holds a
        // new record.
        QTest::addColumn<int>("chosen");
        // Needed where the form ends up equal to what is saved: the modify button is enabled only
        // after a change, so one more tap makes the form's contents visible in a request.
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("save");
        // The whole request expected from the last tap. The empty text belongs to rows where that
        // tap must send nothing.
        QTest::addColumn<QString>("sent");
        QTest::addColumn<bool>("late");
        // The controller leaves the tab's change of a record unanswered.
        QTest::addColumn<bool>("unanswered");

        const QString modify = QStringLiteral("modifyHarmonogramRecord");
        const QString add = QStringLiteral("addHarmonogramRecord");
        const QString modifyButton = QStringLiteral("sth_modifyButton");
        const QString addButton = QStringLiteral("sth_addButton");
        // Record 3: once, 2027-02-14 09:00, inactive, program 5, rooms 6 7 8;
        // the user switches it on.
        const QStringList editRecord3{QStringLiteral("record:3"), QStringLiteral("tap:sth_activeBox")};
        // A save carries the whole record, not just the changed field, so the expected text
        // repeats the untouched date, time, program and rooms beside the new active flag.
        const QString record3Active =
            record(modify, 3, 1, 5, 0, QStringLiteral("2027-02-14"), QStringLiteral("09:00"), {6, 7, 8});
        // A new weekly record for room 4 on program 3, at the date and time shown.
        const QStringList newRecord{QStringLiteral("room:4"), QStringLiteral("program:3"),
                                    QStringLiteral("tap:sth_serialBox")};
        // A new record takes the date and time the form happens to show, which are not known when
        // the rows are built. The test replaces {date} and {time} with the values it reads from
        // the form.
        const QString newRecordSent = record(add, 0, 1, 3, 1, QStringLiteral("{date}"), QStringLiteral("{time}"), {4});

        // The other panel moves record 4 to 23:00 while record 3 is being edited. The list is
        // affected but the form is not, so the save still sends the user's version of record 3.
        QTest::newRow("another record changed: the edit stays")
            << editRecord3
            << record(modify, 4, 1, 2, 1, QStringLiteral("2024-01-10"), QStringLiteral("23:00"), {4, 6}) << modify
            << 3 << QStringList() << modifyButton << record3Active << false << false;
        // Another panel's change of record 3: once, 2027-03-01 10:15,
        // inactive, program 1, room 6.
        const QString record3Elsewhere =
            record(modify, 3, 0, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("10:15"), {6});
        // The expected merge: the other panel's program 1, date 2027-03-01, time 10:15 and room 6,
        // with only the active flag, 1 instead of 0, coming from the user.
        const QString record3ElsewhereActive =
            record(modify, 3, 1, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("10:15"), {6});
        // The form has no change of its own here, so it takes over the other panel's record
        // completely. The tap afterwards switches it on, and the request shows that the remaining
        // fields were taken over as well.
        QTest::newRow("the record being edited changed: the form shows it as saved")
            << QStringList{QStringLiteral("record:3")} << record3Elsewhere << modify << 3
            << QStringList{QStringLiteral("tap:sth_activeBox")} << modifyButton << record3ElsewhereActive << false
            << false;
        // The user's tick stays; the time, date, program and rooms are the
        // other panel's.
        QTest::newRow("the record being edited changed, changed in the form: the user's tick stays, the rest follows")
            << editRecord3 << record3Elsewhere << modify << 3 << QStringList() << modifyButton << record3ElsewhereActive
            << false << false;
        // The same merge with another field: the time 11:30 is the user's, while active 0, program
        // 1, the date and room 6 come from the other panel.
        QTest::newRow("the record being edited changed, its time changed in the form: the user's time stays")
            << QStringList{QStringLiteral("record:3"), QStringLiteral("time:11:30")} << record3Elsewhere << modify << 3
            << QStringList() << modifyButton
            << record(modify, 3, 0, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("11:30"), {6}) << false
            << false;
        // With its record gone the form falls back to id 0, where modifying is disabled, so the
        // tap on that button must send nothing.
        QTest::newRow("the record being edited deleted: none chosen")
            << editRecord3 << QStringLiteral("<delHarmonogramRecord sth_id=\"3\"/>")
            << QStringLiteral("delHarmonogramRecord") << 0 << QStringList() << modifyButton << QString() << false
            << false;
        // Another panel's addition must not be taken for the answer to an addition of this tab:
        // the form stays on id 0 and still holds room 4, program 3 and the weekly tick.
        QTest::newRow("a record added while composing one: the new one stays")
            << newRecord << record(add, 0, 1, 1, 0, QStringLiteral("2027-05-05"), QStringLiteral("06:00"), {1}) << add
            << 0 << QStringList() << addButton << newRecordSent << false << false;
        // The update concerns the programs, not the schedule. Rebuilding the program list for it
        // must not lose the selected program 3, which the request sent afterwards still has to
        // carry.
        QTest::newRow("a program added while composing: its program stays chosen")
            << newRecord
            << QStringLiteral("<addProgram><program sp_name=\"Gość\" sp_strict=\"0\" sp_id=\"0\"><programData>"
                              "<spSeq from=\"00:00:00\" to=\"23:59:59\" askedTemp=\"200\" num=\"0\"/>"
                              "</programData></program></addProgram>")
            << QStringLiteral("addProgram") << 0 << QStringList() << addButton << newRecordSent << false << false;
        // The add button stays enabled, because the form still has id 0, but the composed record
        // has lost its program. Tapping it must therefore send nothing rather than a record
        // without one.
        QTest::newRow("its program deleted while composing: none chosen, nothing sent")
            << QStringList{QStringLiteral("room:4"), QStringLiteral("program:6"), QStringLiteral("tap:sth_serialBox")}
            << QStringLiteral("<deleteProgram sp_id=\"6\"/>") << QStringLiteral("deleteProgram") << 0 << QStringList()
            << addButton << QString() << false << false;

        // The tab's own answers.
        // However late the answer to a change comes, it marks the form saved
        // only while the form shows what was sent; the user's newer work stays.
        const QStringList saveRecord3 = editRecord3 + QStringList{QStringLiteral("tap:sth_modifyButton")};
        // Record 3 as saved, then switched off.
        const QString record3SentInactive =
            record(modify, 3, 0, 5, 0, QStringLiteral("2027-02-14"), QStringLiteral("09:00"), {6, 7, 8});
        // The rows in this loop are made twice, with the answer at once and delayed by lateMs, and
        // expect the same result both times: the outcome must not depend on how long the
        // controller takes.
        for (const bool late : {false, true}) {
            const char *when = late ? ", answered late" : "";
            // With nothing changed after the save, the answer leaves the form equal to the saved
            // record. Modifying is then disabled, and the last tap sends nothing.
            QTest::addRow("own change%s: saved as the form shows it", when)
                << saveRecord3 << QString() << modify << 3 << QStringList() << modifyButton << QString() << late
                << false;
            // The answer concerns record 3 while the form shows record 4, switched off by the
            // user. It must neither bring record 3 back nor mark record 4 as saved, so the tap
            // sends record 4 with active 0.
            QTest::addRow("own change%s, the user on another record: its edit stays", when)
                << (saveRecord3 + QStringList{QStringLiteral("record:4"), QStringLiteral("tap:sth_activeBox")})
                << QString() << modify << 4 << QStringList() << modifyButton
                << record(modify, 4, 0, 2, 1, QStringLiteral("2024-01-10"), QStringLiteral("22:00"), {4, 6}) << late
                << false;
            // Going to record 4 and back reloads record 3 into the form, which must show it
            // switched on. The tap afterwards switches it off, so active 0 in the request proves
            // that the form held 1.
            QTest::addRow("own change%s, the record opened again: shown as saved", when)
                << (saveRecord3 + QStringList{QStringLiteral("record:4"), QStringLiteral("record:3")}) << QString()
                << modify << 3 << QStringList{QStringLiteral("tap:sth_activeBox")} << modifyButton
                << record(modify, 3, 0, 5, 0, QStringLiteral("2027-02-14"), QStringLiteral("09:00"), {6, 7, 8})
                << late << false;
            // The answer confirms program 5, but the form already holds program 1. It therefore
            // stays unsaved, and the next save carries the confirmed active flag together with the
            // newer program.
            QTest::addRow("own change%s, changed again since: the newer change stays unsaved", when)
                << (saveRecord3 + QStringList{QStringLiteral("program:1")}) << QString() << modify << 3
                << QStringList() << modifyButton
                << record(modify, 3, 1, 1, 0, QStringLiteral("2027-02-14"), QStringLiteral("09:00"), {6, 7, 8})
                << late << false;
            // Opened again before the answer, the record shows what was sent.
            QTest::addRow("own change%s, the record opened again and changed: both changes sent", when)
                << (saveRecord3 + QStringList{QStringLiteral("record:4"), QStringLiteral("record:3"),
                                              QStringLiteral("program:1")})
                << QString() << modify << 3 << QStringList() << modifyButton
                << record(modify, 3, 1, 1, 0, QStringLiteral("2027-02-14"), QStringLiteral("09:00"), {6, 7, 8})
                << late << false;
            // The controller refused the change without a word; another
            // panel's change of the record is no answer to it. Coming while
            // the change waits, it counts as made before it: the form keeps
            // what was sent.
            QTest::addRow("own change never answered, then another panel's%s: the form keeps what it sent",
                          late ? ", answered late" : "")
                << saveRecord3 << record3Elsewhere << modify << 3 << QStringList{QStringLiteral("tap:sth_activeBox")}
                << modifyButton << record3SentInactive << late << true;
        }
        // The form differs both from what was sent and from the other panel's record. The request
        // expected is the form as it stands, with active 1 and program 1 at 2027-02-14 09:00 for
        // rooms 6, 7 and 8; nothing of the other panel's 10:15 or single room 6 gets in.
        QTest::newRow("own change never answered, changed since, then another panel's: the user's change stays")
            << (saveRecord3 + QStringList{QStringLiteral("program:1")}) << record3Elsewhere << modify << 3
            << QStringList() << modifyButton
            << record(modify, 3, 1, 1, 0, QStringLiteral("2027-02-14"), QStringLiteral("09:00"), {6, 7, 8}) << false
            << true;
        // Opening record 3 again while its change still waits shows the sent values, not the
        // stored ones. After the other panel's update they must still be there, so the tap turns
        // active 1 into 0 and leaves the other fields as sent.
        QTest::newRow("own change never answered, opened again, then another panel's: the form keeps what it sent")
            << (saveRecord3 + QStringList{QStringLiteral("record:4"), QStringLiteral("record:3")}) << record3Elsewhere
            << modify << 3 << QStringList{QStringLiteral("tap:sth_activeBox")} << modifyButton << record3SentInactive
            << false << true;
        // After the confirmed deletion the form is back on id 0, so the modify button tapped last
        // is disabled and nothing is sent.
        QTest::newRow("own deletion: a new record")
            << QStringList{QStringLiteral("record:3"), QStringLiteral("tap:sth_deleteButton"), QStringLiteral("ok")}
            << QString() << QStringLiteral("delHarmonogramRecord") << 0 << QStringList() << modifyButton << QString()
            << false << false;
        // The simulated schedule starts with records 1 to 4, so the added one becomes 5. Switching
        // it off and saving must then send a modification of record 5, not a second addition.
        QTest::newRow("own addition: the record listed, the form goes on as its edit")
            << (newRecord + QStringList{QStringLiteral("tap:sth_addButton")}) << QString() << add << 5
            << QStringList{QStringLiteral("tap:sth_activeBox")} << modifyButton
            << record(modify, 5, 0, 3, 1, QStringLiteral("{date}"), QStringLiteral("{time}"), {4}) << false << false;
    }

    // The user's steps, then another panel's request (or, without one, the
    // tab's own) confirmed to the window: the form shows what a save would
    // send, and the user's next tap sends what they chose.
    void confirmedChanges()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, other);
        QFETCH(QString, heard);
        QFETCH(int, chosen);
        QFETCH(QStringList, after);
        QFETCH(QString, save);
        QFETCH(QString, sent);
        QFETCH(bool, late);
        QFETCH(bool, unanswered);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        // The names bind to the session's members by position, so their order must match the order
        // in which the struct declares them. They are references: clearing requests below clears
        // the session's own record.
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto *tab = window->findChild<StoveHarmonogram *>();
        QVERIFY(tab);
        // The page and the tab are brought up and the pending events handled before the first
        // step, because the steps tap the widgets on the visible tab.
        window->changePage(Singleton::getInstance()->stovePageIdx, 0);
        ui->st_tabWidget->setCurrentWidget(ui->sth_harmonogramTab);
        QCoreApplication::processEvents();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        // The delay and the unanswered command are set only after both panels have connected, so
        // that setting up the session runs with ordinary answers.
        if (late)
            server->options().replyDelayMs = lateMs;
        if (unanswered)
            server->options().leaveUnanswered[QStringLiteral("modifyHarmonogramRecord")] = 1;

        // Must exist before the steps run: in rows without another panel the awaited update
        // answers one of those steps, and a listener created later could miss it.
        E2eRig::HeardUpdates updates(window.get(), &NetManager::updateTempInfo);
        QVERIFY(userSteps(ui, before));
        // Read after the user's steps and before the other panel acts, so the expected request
        // holds the date and time the user saw. If the update changed them, the final comparison
        // would show it.
        const QString date = ui->sth_dateLabel->text();
        const QString time = ui->sth_timeEdit->time().toString(QStringLiteral("hh:mm"));
        // Sent after the steps, so the change reaches a form in which the user has already done
        // something.
        if (!other.isEmpty())
            QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("temp"), other)));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(heard), waitMs);

        QCOMPARE(tab->workingCopy().sth_id, chosen);
        checkFormShowsWorkingCopy(ui, *tab);
        // The helper's failed comparison does not end this function, so the test stops here
        // instead of tapping on in a form already known to be wrong.
        if (QTest::currentTestFailed())
            return;
        QVERIFY(userSteps(ui, after));
        // The steps before may have saved something themselves. Clearing the list leaves only the
        // request caused by the last tap for the comparison.
        requests.clear();
        // Changes the local copy made by QFETCH, not the table. Texts without the two placeholders
        // stay as they are.
        sent.replace(QStringLiteral("{date}"), date).replace(QStringLiteral("{time}"), time);
        // The schedule's requests only: the tab's save of a record.
        const auto scheduleRequest = [](const QDomDocument &doc) {
            // The command is two levels below the root: the root element, the module inside it,
            // the command inside that. Matching part of the name covers adding, modifying and
            // deleting records, and leaves program requests out.
            return doc.documentElement().firstChildElement().firstChildElement().tagName().contains(
                QLatin1String("Harmonogram"));
        };
        E2eRig::checkTapSends(session, ui->stovePage->findChild<QPushButton *>(save), QStringLiteral("temp"), sent,
                              waitMs, scheduleRequest);
    }

    void listKeepsItsView_data()
    {
        QTest::addColumn<bool>("chosenChanged"); // the other panel changes the chosen record, else another

        QTest::newRow("another record changed") << false;
        QTest::newRow("the chosen record changed") << true;
    }

    // A schedule long enough to scroll, scrolled to its end, its last record
    // chosen: another panel's change (record 3 switched on: its row keeps its
    // height) rebuilds the list, which stays where the user scrolled it, the
    // record still chosen.
    void listKeepsItsView()
    {
        // The two rows differ in whether the update touches the chosen record itself, as
        // rebuilding the list and reloading the form could each lose the selection or the scroll
        // position.
        QFETCH(bool, chosenChanged);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->stovePageIdx, 0);
        ui->st_tabWidget->setCurrentWidget(ui->sth_harmonogramTab);
        QCoreApplication::processEvents();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        const QString add = QStringLiteral("addHarmonogramRecord");
        // Together with the four records of the simulated schedule this makes sixteen rows, meant
        // to be more than the list can show in the 800 by 480 window.
        const int added = 12;
        for (int day = 1; day <= added; ++day) {
            // The day is padded to two digits, so the dates run from 2027-05-01 to 2027-05-12 and
            // the added records differ from one another.
            QVERIFY(panel.send(E2eRig::moduleRequest(
                QStringLiteral("temp"),
                record(add, 0, 1, 1, 0, QStringLiteral("2027-05-%1").arg(day, 2, 10, QLatin1Char('0')),
                       QStringLiteral("06:00"), {1}))));
        }
        QListWidget *list = ui->sth_recordList;
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), 4 + added, waitMs);
        QScrollBar *scroll = list->verticalScrollBar();
        // Without a scroll range the position would be 0 before and after, and the comparison at
        // the end would hold without testing anything.
        QVERIFY(scroll->maximum() > 0);
        scroll->setValue(scroll->maximum());
        // The id is read from the bottom row rather than worked out from the count, so the test
        // does not rely on how the list is sorted.
        const int last = list->item(list->count() - 1)->data(Qt::UserRole).toInt();
        QVERIFY(userSteps(ui, {QStringLiteral("record:%1").arg(last)}));
        // Taken after the tap and not from the maximum set above, because choosing a row can
        // itself move the list a little.
        const int scrolled = scroll->value();

        // Created after the additions, so that only the change sent next is listened for.
        E2eRig::HeardUpdates updates(window, &NetManager::updateTempInfo);
        const QString modify = QStringLiteral("modifyHarmonogramRecord");
        QVERIFY(panel.send(E2eRig::moduleRequest(
            QStringLiteral("temp"),
            chosenChanged ? record(modify, last, 0, 1, 0, QStringLiteral("2027-06-01"), QStringLiteral("07:00"), {1})
                          : record(modify, 3, 1, 5, 0, QStringLiteral("2027-02-14"), QStringLiteral("09:00"), {6, 7, 8}))));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(modify), waitMs);
        // The update has been heard by now, so the list has to be back at the same position with
        // the same row selected, and the form still on that record.
        QCOMPARE(scroll->value(), scrolled);
        QCOMPARE(selectedIds(list), QSet<int>{last});
        QCOMPARE(window->findChild<StoveHarmonogram *>()->workingCopy().sth_id, last);
    }

    // An add or delete tapped again while the controller has not answered
    // the first (late, or never): the simulator receives one request, and
    // the user is told why nothing else went. The add's answer makes the
    // form the new record's edit while it shows what was sent, and says so
    // otherwise.
    void repeatedTaps_data()
    {
        // The last step is the one whose message is compared, so the repeated tap, or the change
        // made while waiting, has to come at the end.
        QTest::addColumn<QStringList>("steps");
        // When empty, the answers come after lateMs instead, which leaves time for the remaining
        // steps to run before the answer.
        QTest::addColumn<QString>("unanswered"); // the command the controller leaves unanswered
        QTest::addColumn<QString>("command");    // counted among the requests
        QTest::addColumn<QString>("waitWord");   // said at the last step
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("doneWord"); // said at the answer

        const QString add = QStringLiteral("addHarmonogramRecord");
        const QStringList newRecord{QStringLiteral("room:4"), QStringLiteral("program:3"),
                                    QStringLiteral("tap:sth_serialBox"), QStringLiteral("tap:sth_addButton")};
        const QString addWait = QStringLiteral("Poczekaj, aż sterownik potwierdzi dodanie wpisu");
        // The second tap falls within the delay, so it must send nothing and show the waiting
        // message. The answer then makes the form the edit of record 5, as it still shows what was
        // sent.
        QTest::newRow("added twice, answered late: the form on the new record")
            << (newRecord + QStringList{QStringLiteral("tap:sth_addButton")}) << QString() << add << addWait << true
            << 5 << QString();
        // The active box is tapped after the addition was sent, so the form no longer matches it.
        // It stays a new record with id 0, and the message is the user's only sign that the first
        // version was added.
        QTest::newRow("added, answered late, changed meanwhile: still a new record, told")
            << (newRecord + QStringList{QStringLiteral("tap:sth_activeBox")}) << QString() << add << QString() << true
            << 0 << QStringLiteral("Wpis został dodany do harmonogramu");
        // With no answer at all, the second tap must still be held back, and the form stays on id
        // 0, since nothing has confirmed a new record.
        QTest::newRow("added, refused without a word: added again, nothing sent")
            << (newRecord + QStringList{QStringLiteral("tap:sth_addButton")}) << add << add << addWait << false << 0
            << QString();
        // The steps hold a single "ok": the second tap on delete must bring the waiting message
        // instead of another question. After the answer the form is on id 0.
        QTest::newRow("deleted, asked again before the answer: no question, the record gone")
            << QStringList{QStringLiteral("record:3"), QStringLiteral("tap:sth_deleteButton"), QStringLiteral("ok"),
                           QStringLiteral("tap:sth_deleteButton")}
            << QString() << QStringLiteral("delHarmonogramRecord")
            << QStringLiteral("Poczekaj, aż sterownik potwierdzi usunięcie wpisu") << true << 0 << QString();
    }

    void repeatedTaps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, unanswered);
        QFETCH(QString, command);
        QFETCH(QString, waitWord);
        QFETCH(bool, answered);
        QFETCH(int, chosen);
        QFETCH(QString, doneWord);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *tab = window->findChild<StoveHarmonogram *>();
        window->changePage(Singleton::getInstance()->stovePageIdx, 0);
        ui->st_tabWidget->setCurrentWidget(ui->sth_harmonogramTab);
        QCoreApplication::processEvents();
        // The two cases exclude each other: either the answers are delayed, or the one named
        // command gets none.
        if (unanswered.isEmpty())
            session.server->options().replyDelayMs = lateMs;
        else
            session.server->options().leaveUnanswered[unanswered] = 1;
        E2eRig::HeardUpdates updates(window, &NetManager::updateTempInfo);
        QVERIFY(userSteps(ui, steps));
        // Counts afresh at each call, so the same lambda serves for waiting and for the final
        // check. It compares the complete command name, so other schedule commands do not count.
        const auto sent = [&] {
            return E2eRig::requestsOf(session, [&command](const QDomDocument &doc) {
                return doc.documentElement().firstChildElement().firstChildElement().tagName() == command;
            });
        };
        QTRY_COMPARE_WITH_TIMEOUT(sent().size(), 1, waitMs);
        // Read before the answer is awaited, because the answer can bring a message of its own,
        // which is compared separately below.
        QCOMPARE(E2eRig::takeInfoText(window), waitWord);
        if (answered) {
            QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(command), waitMs);
            QCOMPARE(E2eRig::takeInfoText(window), doneWord);
        } else {
            // There is no answer to wait for, so this runs the event loop for a short while, in
            // which a second request would have time to arrive before the count is checked.
            QTest::qWait(200);
        }
        QCOMPARE(sent().size(), 1);
        QCOMPARE(tab->workingCopy().sth_id, chosen);
        checkFormShowsWorkingCopy(ui, *tab);
    }

    void changeGivenUp_data()
    {
        // Whether record 3 is opened again after the word; then whether its
        // change is offered, and what "Modyfikuj" sends.
        QTest::addColumn<bool>("openAgain");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");

        // The expected request equals the one already sent: giving up the wait must leave the
        // user's values in the form and offer them for saving again.
        QTest::newRow("left as sent: the change stays, unsaved, and is sent again")
            << false << true
            << record(QStringLiteral("modifyHarmonogramRecord"), 3, 1, 5, 0, QStringLiteral("2027-02-14"),
                      QStringLiteral("09:00"), {6, 7, 8});
        // Opening the record again loads it from the stored schedule, where it is still switched
        // off. Nothing differs then, so modifying is not offered and nothing is sent.
        QTest::newRow("opened again after the word: the record as the controller holds it")
            << true << false << QString();
    }

    // Record 3 switched on and saved; the controller never answers. The
    // change is given up after the wait, the user told once; the record's
    // row shows what the controller holds, and the form never shows as
    // saved what the controller does not hold.
    void changeGivenUp()
    {
        QFETCH(bool, openAgain);
        QFETCH(bool, offered);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *tab = window->findChild<StoveHarmonogram *>();
        window->changePage(Singleton::getInstance()->stovePageIdx, 0);
        ui->st_tabWidget->setCurrentWidget(ui->sth_harmonogramTab);
        QCoreApplication::processEvents();
        // Set before the change is sent, and well below waitMs, so that the tab gives up long
        // before the test itself stops waiting for the message.
        tab->setAnswerWait(3000);
        const QString modify = QStringLiteral("modifyHarmonogramRecord");
        session.server->options().leaveUnanswered[modify] = 1;
        const auto scheduleRequest = [](const QDomDocument &doc) {
            return doc.documentElement().firstChildElement().firstChildElement().tagName().contains(
                QLatin1String("Harmonogram"));
        };

        QVERIFY(userSteps(ui, {QStringLiteral("record:3"), QStringLiteral("tap:sth_activeBox"),
                               QStringLiteral("tap:sth_modifyButton")}));
        // Makes sure that the change really left the panel, so the message awaited next concerns a
        // request that was sent and not answered.
        QTRY_COMPARE_WITH_TIMEOUT(E2eRig::requestsOf(session, scheduleRequest).size(), 1, waitMs);
        QVERIFY(E2eRig::toldWithin(window, StoveHarmonogram::gaveUpText(), waitMs));
        // Done only after the message: while the change still waits, opening the record again
        // would show the sent values instead of the stored ones.
        if (openAgain)
            QVERIFY(userSteps(ui, {QStringLiteral("record:4"), QStringLiteral("record:3")}));
        const StoveHarmonogramMgr *mgr = window->findChild<StoveHarmonogramMgr *>();
        // The row's text and the stored record must both be back at the inactive state, whatever
        // the form shows. The form is checked separately below.
        QCOMPARE(ListRows::rowOf(ui->sth_recordList, 3)->text(), mgr->getTaskString(3, false));
        QCOMPARE(mgr->records().value(3).sth_active, 0);
        QCOMPARE(tab->workingCopy().sth_id, 3);
        // A form left alone keeps the user's 1, while one opened again shows the stored 0. The
        // modify button follows from that difference.
        QCOMPARE(tab->workingCopy().sth_active, openAgain ? 0 : 1);
        checkFormShowsWorkingCopy(ui, *tab);
        QCOMPARE(ui->sth_modifyButton->isEnabled(), offered);
        // The message was already received above, so a second one within half a second would mean
        // that the user is told twice about one change.
        QVERIFY(!E2eRig::toldWithin(window, StoveHarmonogram::gaveUpText(), 500));
        if (QTest::currentTestFailed())
            return;
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->sth_modifyButton, QStringLiteral("temp"), sent, waitMs, scheduleRequest);
    }

    void valuePutBack_data()
    {
        QTest::addColumn<bool>("reconnect"); // the last change made while the link is down

        QTest::newRow("another change live") << false;
        QTest::newRow("another change across a reconnection") << true;
    }

    // Record 3 switched on, saved and answered; another panel switches it
    // off, and the form follows; the user switches it on again; another
    // panel moves it to 10:15. The form keeps the user's switch, takes the
    // time, and "Modyfikuj" sends both.
    void valuePutBack()
    {
        QFETCH(bool, reconnect);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *tab = window->findChild<StoveHarmonogram *>();
        // Kept as a lambda because the reconnecting row needs the tab brought up a second time
        // before the form is checked.
        const auto showTab = [&] {
            window->changePage(Singleton::getInstance()->stovePageIdx, 0);
            ui->st_tabWidget->setCurrentWidget(ui->sth_harmonogramTab);
            QCoreApplication::processEvents();
        };
        showTab();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        E2eRig::HeardUpdates updates(window, &NetManager::updateTempInfo);
        const QString modify = QStringLiteral("modifyHarmonogramRecord");
        // Only the active flag and the time vary in this test; the other fields stay as in the
        // stored record, so a difference in the final request points to one of those two.
        const auto record3 = [&modify](int active, const QString &time) {
            return record(modify, 3, active, 5, 0, QStringLiteral("2027-02-14"), time, {6, 7, 8});
        };

        QVERIFY(userSteps(ui, {QStringLiteral("record:3"), QStringLiteral("tap:sth_activeBox"),
                               QStringLiteral("tap:sth_modifyButton")}));
        // The tab's own answer is awaited before the other panel acts. Otherwise the other change
        // would arrive while the own one still waits and would count as made before it.
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(modify), 1, waitMs);
        QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("temp"), record3(0, QStringLiteral("09:00")))));
        // The count is cumulative: the first confirmation was the tab's own, the second is the
        // other panel's.
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(modify), 2, waitMs);
        QCOMPARE(tab->workingCopy().sth_active, 0);
        // The flag goes back to 1, the value the tab itself saved earlier, while the controller
        // now holds 0. It must count as a new change by the user, so comparing with the last value
        // saved here would not be enough.
        QVERIFY(userSteps(ui, {QStringLiteral("tap:sth_activeBox")}));
        // Carries active 0 along with the new time, so the tab has to see that only the time
        // differs from what it last heard and must not take the 0 as a new switch-off.
        const QDomDocument moved = E2eRig::moduleRequest(QStringLiteral("temp"), record3(0, QStringLiteral("10:15")));
        // Across a reconnection the tab gets the whole schedule rather than a single update, so
        // there is no third confirmation to count and the helper does the waiting.
        if (reconnect) {
            QVERIFY(E2eRig::reconnectAfter(session, {moved}, waitMs));
            showTab();
        } else {
            QVERIFY(panel.send(moved));
            QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(modify), 3, waitMs);
        }
        QCOMPARE(tab->workingCopy().sth_id, 3);
        // The merged result: 1 from the user and 10:15 from the other panel. It differs from the
        // stored record in the flag, so modifying has to be offered.
        QCOMPARE(tab->workingCopy().sth_active, 1);
        QCOMPARE(tab->workingCopy().time, QTime(10, 15));
        checkFormShowsWorkingCopy(ui, *tab);
        QVERIFY(ui->sth_modifyButton->isEnabled());
        if (QTest::currentTestFailed())
            return;
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->sth_modifyButton, QStringLiteral("temp"), record3(1, QStringLiteral("10:15")),
                              waitMs);
    }

    // The link drops and another panel changes the schedule while this panel
    // is away; the controller's refreshing transfer holds the whole schedule.
    void reconnection_data()
    {
        // The changes are requests applied while this panel is away, and listed gives the record
        // ids expected afterwards, in row order. The remaining columns work as in
        // confirmedChanges_data.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("sent");

        const QString modify = QStringLiteral("modifyHarmonogramRecord");
        const QString modifyButton = QStringLiteral("sth_modifyButton");
        const QStringList editRecord3{QStringLiteral("record:3"), QStringLiteral("tap:sth_activeBox")};
        const QString record3Active =
            record(modify, 3, 1, 5, 0, QStringLiteral("2027-02-14"), QStringLiteral("09:00"), {6, 7, 8});
        const QString record3Elsewhere =
            record(modify, 3, 0, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("10:15"), {6});
        const QString delete3 = QStringLiteral("<delHarmonogramRecord sth_id=\"3\"/>");

        // The transfer brings the same record 3 as before. Receiving it again must not overwrite
        // the user's tick or mark it as saved.
        QTest::newRow("nothing changed: the user's change stays unsaved")
            << editRecord3 << QStringList() << QList<int>{1, 2, 3, 4} << 3 << QStringList() << modifyButton
            << record3Active;
        // Nothing reports the deletion itself: the tab has to notice that record 3 is absent from
        // the transferred schedule, drop its row and go back to id 0.
        QTest::newRow("the record deleted: gone from the list, none chosen")
            << editRecord3 << QStringList{delete3} << QList<int>{1, 2, 4} << 0 << QStringList() << modifyButton
            << QString();
        // The untouched form follows the transferred record. The tap is needed to enable
        // modifying, and the request then shows the other panel's values with active 1.
        QTest::newRow("the record changed, the form untouched: it shows what the controller holds")
            << QStringList{QStringLiteral("record:3")} << QStringList{record3Elsewhere} << QList<int>{1, 2, 3, 4} << 3
            << QStringList{QStringLiteral("tap:sth_activeBox")} << modifyButton
            << record(modify, 3, 1, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("10:15"), {6});
        QTest::newRow("the record changed, changed in the form: the user's tick stays, the rest follows")
            << editRecord3 << QStringList{record3Elsewhere} << QList<int>{1, 2, 3, 4} << 3 << QStringList()
            << modifyButton << record(modify, 3, 1, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("10:15"), {6});
        // Gives the same result as the live case: 11:30 from the user, and the other fields from
        // the record changed in the meantime.
        QTest::newRow("the record changed, its time changed in the form: the user's time stays, the rest follows")
            << QStringList{QStringLiteral("record:3"), QStringLiteral("time:11:30")} << QStringList{record3Elsewhere}
            << QList<int>{1, 2, 3, 4} << 3 << QStringList() << modifyButton
            << record(modify, 3, 0, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("11:30"), {6});
        QTest::newRow("a record added: listed, the edit stays")
            << editRecord3
            << QStringList{record(QStringLiteral("addHarmonogramRecord"), 0, 1, 1, 0, QStringLiteral("2027-05-05"),
                                  QStringLiteral("06:00"), {1})}
            << QList<int>{1, 2, 3, 4, 5} << 3 << QStringList() << modifyButton << record3Active;
        // The question asked before the link dropped is about a record that
        // is gone: its OK sends nothing and says so.
        QTest::newRow("the record deleted while its deletion was asked: OK sends nothing")
            << QStringList{QStringLiteral("record:3"), QStringLiteral("tap:sth_deleteButton")} << QStringList{delete3}
            << QList<int>{1, 2, 4} << 0 << QStringList() << QStringLiteral("ok") << QString();
    }

    void reconnection()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, changes);
        QFETCH(QList<int>, listed);
        QFETCH(int, chosen);
        QFETCH(QStringList, after);
        QFETCH(QString, save);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *tab = window->findChild<StoveHarmonogram *>();
        const auto showTab = [&] {
            window->changePage(Singleton::getInstance()->stovePageIdx, 0);
            ui->st_tabWidget->setCurrentWidget(ui->sth_harmonogramTab);
            QCoreApplication::processEvents();
        };
        showTab();
        QVERIFY(userSteps(ui, before));
        QList<QDomDocument> requests;
        // qAsConst keeps the range-based loop from detaching the shared list. The requests are
        // built before the link drops and handed over together.
        for (const QString &change : qAsConst(changes))
            requests << E2eRig::moduleRequest(QStringLiteral("temp"), change);
        QVERIFY(E2eRig::reconnectAfter(session, requests, waitMs));
        showTab();

        // Compares ids and order, so a leftover row, a missing one or a duplicate shows up here.
        QCOMPARE(rowIds(ui->sth_recordList), listed);
        const StoveHarmonogramMgr *mgr = window->findChild<StoveHarmonogramMgr *>();
        // Right ids are not enough, since a row could keep its old text. The text has to match
        // what the manager builds from the transferred record.
        for (int sth_id : listed)
            QCOMPARE(ListRows::rowOf(ui->sth_recordList, sth_id)->text(), mgr->getTaskString(sth_id, false));
        QCOMPARE(tab->workingCopy().sth_id, chosen);
        checkFormShowsWorkingCopy(ui, *tab);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(userSteps(ui, after));
        session.requests.clear();
        // Here "ok" is not a button name but the question left open since before the link dropped,
        // so this row ends in a branch of its own.
        if (save == QLatin1String("ok")) {
            QVERIFY(E2eRig::tapQuestionOk());
            // The information page is awaited first: once it is there, the OK has been handled,
            // and the empty list of requests below means that nothing was sent rather than not yet
            // sent.
            QTRY_VERIFY_WITH_TIMEOUT(!window->findChildren<InfoPage *>().isEmpty(), waitMs);
            QVERIFY(E2eRig::requestsOfModule(session, QStringLiteral("temp")).isEmpty());
            return;
        }
        E2eRig::checkTapSends(session, ui->stovePage->findChild<QPushButton *>(save), QStringLiteral("temp"), sent,
                              waitMs);
    }

    // A reconnection after which the controller asks for a login: the
    // schedule's changed record and the program chosen for a room on the
    // program tab are dropped, so that the next user starts from what the
    // controller holds. Without a login both stay, unsaved.
    void reconnectionWithALogin_data()
    {
        QTest::addColumn<bool>("login");
        QTest::newRow("a login asked: nothing chosen") << true;
        QTest::newRow("no login: the changes stay") << false;
    }

    void reconnectionWithALogin()
    {
        QFETCH(bool, login);
        E2eRig::Session session;
        // The kind of login used to open the session decides whether the controller asks again
        // after the reconnection, which is what the two rows compare.
        QVERIFY(AccessE2e::openTab(session, login ? AccessE2e::userLogin : AccessE2e::deviceLogin,
                                   QStringLiteral("xcp_tab")));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        const auto showTab = [&](QWidget *tab) {
            window->changePage(Singleton::getInstance()->stovePageIdx, 0);
            ui->st_tabWidget->setCurrentWidget(tab);
            QCoreApplication::processEvents();
        };
        // The kitchen (room 4, program 2) given program 3, not saved.
        showTab(ui->stp_programTab);
        // The room has to be tapped before the program, because the program tapped is the choice
        // for the room selected at that moment.
        for (const auto &[list, id] : {std::pair{ui->stp_roomList, 4}, std::pair{ui->stp_programList, 3}})
            E2eRig::tapRow(list, ListRows::rowOf(list, id));
        auto *programTab = window->findChild<StoveProgram *>();
        // Confirms the starting point: program 3 is chosen but not saved. Without it, the program
        // 2 expected after a login could simply be the state from before.
        QCOMPARE(programTab->currentProgram(), 3);
        QVERIFY(ui->stp_saveSelectedProgram->isEnabled());
        showTab(ui->sth_harmonogramTab);
        QVERIFY(userSteps(ui, {QStringLiteral("record:3"), QStringLiteral("tap:sth_activeBox")}));

        // Has to exist before the link drops, since the login page can appear while reconnectAfter
        // is still running.
        AccessE2e::LogInAgain logIn(ui);
        QVERIFY(E2eRig::reconnectAfter(session, {}, waitMs));
        // Waits until the login page is no longer shown, so the tabs are checked only when the
        // panel is usable again.
        QTRY_VERIFY_WITH_TIMEOUT(ui->stackedWidget->currentIndex() != Singleton::getInstance()->authPageIdx, waitMs);
        // Guards the meaning of the row: without a login request in the first, or with one in the
        // second, the checks below would test the wrong case.
        QCOMPARE(logIn.asked > 0, login);

        showTab(ui->sth_harmonogramTab);
        auto *schedule = window->findChild<StoveHarmonogram *>();
        // With a login the schedule form is empty and has nothing to save; without one it still
        // holds record 3 with the user's change.
        QCOMPARE(schedule->workingCopy().sth_id, login ? 0 : 3);
        QCOMPARE(schedule->unsaved(), !login);
        checkFormShowsWorkingCopy(ui, *schedule);
        showTab(ui->stp_programTab);
        // After a login the room is back on program 2, which it had before the tap, and saving is
        // not offered. Without a login the unsaved 3 remains.
        QCOMPARE(programTab->currentProgram(), login ? 2 : 3);
        QCOMPARE(ui->stp_saveSelectedProgram->isEnabled(), !login);
        AccessE2e::forgetLogin();
    }
};

// The class is declared with Q_OBJECT in a source file, not in a header, so the generated moc code
// has to be included after it for the slots to be found.
TARVO_TEST(SchedulePanelsE2eTest)
#include "schedule-panels-e2e-test.moc"
