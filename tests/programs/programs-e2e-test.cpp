/*
 * Drives the whole application window against a simulated controller, from a click in the heating
 * pages to the controller's answer shown back in the lists. Each test starts a session, finds the
 * window's managers and widgets by type or object name, acts through clicks, slots and signals,
 * then compares the models with what the widgets show. Effects inside the window are checked at
 * once, while those that need the controller's answer are polled with a timeout. The outgoing
 * requests gathered by the session also let a test prove that something was not sent.
 */
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/list-rows.h"
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "heating/program-graph-item.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp-view.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-harmonogram.h"
#include "programs/stove-program-edit.h"
#include "programs/stove-program.h"
#include "programs/stove.h"
#include "simulator/sim-server.h"

#include <QCalendarWidget>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

// Upper limit in milliseconds, not a fixed delay: the polling checks go on as soon as their
// condition holds.
const int waitMs = 20000;

} // namespace

class ProgramsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // On the heating page the weekend program is opened in the editor, one
    // segment is raised by a tenth and saved; the controller confirms and
    // the list and its preview show the changed program, the other segments
    // as they were.
    void editedProgramComesBackConfirmed()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        // The names refer to the session's own members, so clearing requests later empties the
        // list the session holds, not a copy.
        auto &[server, window, requests] = session;

        auto *programs = window->findChild<TempProgMgr *>();
        auto *list = window->findChild<StoveProgram *>();
        auto *editor = window->findChild<StoveProgramEdit *>();
        auto *schedule = window->findChild<StoveHarmonogramMgr *>();
        auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QVERIFY(programs && list && editor && schedule && pages);
        QVERIFY(programs->progMap.contains(6));
        QCOMPARE(schedule->records().size(), 4);
        // A copy taken before the edit; it keeps the old segments when the confirmed program
        // replaces those in the map.
        const QMap<int, TempProgSeqStruct> before = programs->progMap.value(6).programData;

        // Opened from the side menu, the page shows the first listed room.
        window->changePage(Singleton::getInstance()->stovePageIdx, 0);
        auto *programList = window->findChild<QListWidget *>(QStringLiteral("stp_programList"));
        auto *roomList = window->findChild<QListWidget *>(QStringLiteral("stp_roomList"));
        auto *stove = window->findChild<Stove *>();
        QVERIFY(stove && roomList->count() > 0);
        const int firstRoom = roomList->item(0)->data(Qt::UserRole).toInt();
        QCOMPARE(stove->currentRoom(), firstRoom);
        QCOMPARE(list->currentRoom(), firstRoom);
        QVERIFY(roomList->item(0)->isSelected());
        list->roomItemClicked(ListRows::rowOf(roomList, 1));
        list->programItemClicked(ListRows::rowOf(programList, 6));
        window->findChild<QPushButton *>(QStringLiteral("stp_editProgram"))->click();
        QCOMPARE(pages->currentIndex(), Singleton::getInstance()->progEditPageIdx);
        QCOMPARE(editor->programId(), 6);
        QCOMPARE(editor->itemCount(), before.size());

        // The selection decides which segment the arrow button changes, so it has to come before
        // the click.
        editor->item(1).line->setSelected(true);
        window->findChild<QPushButton *>(QStringLiteral("sp_tempUp"))->click();
        window->findChild<QPushButton *>(QStringLiteral("sp_saveButton"))->click();
        // Saving leaves the editor without waiting for the controller; only the program data below
        // has to be polled for.
        QCOMPARE(pages->currentIndex(), Singleton::getInstance()->stovePageIdx);

        // Temperatures are whole tenths of a degree, so one click turns 200 (20.0) into 201
        // (20.1).
        QTRY_COMPARE_WITH_TIMEOUT(programs->progMap.value(6).programData.value(1).askedTemp,
                                  before.value(1).askedTemp + 1, waitMs);
        const QMap<int, TempProgSeqStruct> after = programs->progMap.value(6).programData;
        QCOMPARE(after.size(), before.size());
        // The sizes are compared first because this loop visits the old keys only and would miss a
        // surplus segment.
        for (int num : before.keys()) {
            QCOMPARE(after.value(num).from, before.value(num).from);
            QCOMPARE(after.value(num).to, before.value(num).to);
            if (num != 1)
                QCOMPARE(after.value(num).askedTemp, before.value(num).askedTemp);
        }
        QCOMPARE(ListRows::rowOf(programList, 6)->text(), QStringLiteral("Weekend"));
        QVERIFY(ListRows::rowOf(programList, 6)->isSelected());
        QVERIFY(list->graphDrawn());

        // A dropped link leaves the editor without sending its edits.
        requests.clear();
        // With the list just emptied, the loop at the end sees only requests sent from here on.
        window->findChild<QPushButton *>(QStringLiteral("stp_addProgram"))->click();
        QCOMPARE(pages->currentIndex(), Singleton::getInstance()->progEditPageIdx);
        // A program being added has id 0 in the editor, unlike the 6 of the existing one above.
        QCOMPARE(editor->programId(), 0);
        editor->addProgramItem(10000, editor->temp2YCord(200));
        // Completeness is checked so that an unfinished program cannot be the reason why nothing
        // is sent.
        QVERIFY(editor->isComplete());
        window->appDisconnected();
        QCOMPARE(pages->currentIndex(), Singleton::getInstance()->mainPageIdx);
        // An absence cannot be polled for, so events run for a fixed time in which a stray request
        // could still arrive.
        QTest::qWait(200);
        for (const QDomDocument &doc : qAsConst(requests))
            QVERIFY(doc.documentElement().firstChildElement().firstChildElement().tagName()
                    != QLatin1String("addProgram"));
    }

    // The room popup's "Konfig" opens the heating page on the room, and a
    // record composed on the schedule tab comes back from the controller
    // under a new id, listed and marked.
    void roomConfigAndANewScheduleRecord()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;

        auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        auto *layer = window->findChild<TempView *>();
        auto *stove = window->findChild<Stove *>();
        auto *list = window->findChild<StoveProgram *>();
        auto *schedule = window->findChild<StoveHarmonogramMgr *>();
        QVERIFY(pages && layer && stove && list && schedule);
        emit layer->tempConfigForRoom(4);
        QCOMPARE(pages->currentIndex(), Singleton::getInstance()->stovePageIdx);
        QCOMPARE(stove->currentRoom(), 4);
        QCOMPARE(list->currentRoom(), 4);

        auto *rooms = window->findChild<QListWidget *>(QStringLiteral("sth_roomList"));
        auto *programs = window->findChild<QListWidget *>(QStringLiteral("sth_programList"));
        auto *records = window->findChild<QListWidget *>(QStringLiteral("sth_recordList"));
        auto *calendar = window->findChild<QCalendarWidget *>(QStringLiteral("sth_calendarWidget"));
        auto *tab = window->findChild<StoveHarmonogram *>();
        QCOMPARE(records->count(), 4);
        // roomItemClicked takes no row, so the selection must be set before it is called.
        ListRows::rowOf(rooms, 6)->setSelected(true);
        tab->roomItemClicked();
        tab->programItemClicked(ListRows::rowOf(programs, 2));
        // Kept in one constant, since asking for today's date again after midnight would check
        // another day than the one clicked.
        const QDate date = QDate::currentDate().addDays(3);
        tab->calendarDateClicked(date);
        window->findChild<QPushButton *>(QStringLiteral("sth_addButton"))->click();
        // The record joins the four listed ones only once the controller has answered.
        QTRY_COMPARE_WITH_TIMEOUT(records->count(), 5, waitMs);
        QVERIFY(schedule->records().contains(5));
        QCOMPARE(schedule->records().value(5).rooms, QList<int>{6});
        QVERIFY(ListRows::rowOf(records, 5)->text().contains(QStringLiteral("\"Ekonomiczny\"")));
        // The calendar keeps a format per date, so the mark can be read without the day being
        // painted.
        QCOMPARE(calendar->dateTextFormat(date).background().color(), QColor(QStringLiteral("#ffa200")));
    }
};

// The .moc include that follows is needed because a Q_OBJECT class is defined in a source file;
// without it the meta-object code would be missing.
TARVO_TEST(ProgramsE2eTest)
#include "programs-e2e-test.moc"
