/*
 * Tests the heating schedule through its manager and its tab, joined in one rig with real widgets.
 * Records come in as XML through the manager, as if the controller had sent them; the user's part
 * is played by clicking widgets or calling the tab's slots. Results are read from the record list,
 * the form, the calendar, the tab's working copy and the requests it emits with sendToServer. A
 * request alone does not settle an edit: the tests feed the controller's answer to the manager by
 * hand, and the tab follows it. Date expectations rest on the rig's fixed clock.
 */
#include "common/list-rows.h"
#include "common/test-registry.h"
#include "core/record-state.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "heating/heating-fixture.h"
#include "programs-rig.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-harmonogram.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTimeEdit>

#include <algorithm>

using HeatingFixture::element;
using HeatingFixture::programXml;

namespace {

// <record …><rooms><r room_id=…/>…</rooms></record>
QString record(int sth_id, int active, int program, int serial, const QString &date, const QString &time,
               const QList<int> &rooms)
{
    // The numbers are filled in one by one, then date and time together for the two markers left.
    // Nothing is checked, so tests can pass ids below 1 or a date such as 2026-13-45.
    QString xml = QStringLiteral("<record sth_id=\"%1\" sth_active=\"%2\" sth_program=\"%3\" sth_serial=\"%4\" "
                                 "sth_date=\"%5\" sth_time=\"%6\"><rooms>")
                      .arg(sth_id)
                      .arg(active)
                      .arg(program)
                      .arg(serial)
                      .arg(date, time);
    // Rooms are written in the order given; an empty list leaves an empty rooms element.
    for (int room_id : rooms)
        xml += QStringLiteral("<r room_id=\"%1\"/>").arg(room_id);
    return xml + QStringLiteral("</rooms></record>");
}

// Adds the schedule's manager and tab to the programs rig, whose rooms, programs and widgets they
// work on.
struct ScheduleRig : ProgramsRig
{
    // The declaration order counts: the tab takes the manager's address, so the manager is built
    // before it and destroyed after it. Both have no parent and belong to the rig.
    StoveHarmonogramMgr mgr{nullptr, &rooms, &programs};
    StoveHarmonogram tab{nullptr, &ui, &rooms, &programs, &mgr};

    // Brings the rig to the state before any record arrives: two programs, two rooms, a fixed
    // clock, and the tab told that programs and rooms are there. Tests then look up rows for rooms
    // 1 and 2 and programs 1 and 2 in the tab's lists.
    ScheduleRig()
    {
        const QString day = QStringLiteral("0/00:00:00/23:59:59/200");
        // Apart from id and name, the programs differ in the second argument; program 2 is the one
        // that task texts show with "[Niezmienny]" after its name.
        setPrograms(programXml(1, 0, QStringLiteral("Dom"), 0, 200, day)
                    + programXml(2, 1, QStringLiteral("Stały"), 0, 200, day));
        addRoom(1, QStringLiteral("Salon"), 200, 0, 1, 120, 1);
        addRoom(2, QStringLiteral("Kuchnia"), 200, 0, 1, 120, 1);
        // Wednesday, 8:00.
        tab.setDateTime(QDateTime(QDate(2026, 12, 16), QTime(8, 0)));
        tab.settingsProgramsReady();
        tab.settingsRoomsReady();
    }

    // Hands the records to the manager as one configuration. It can be called again in a test to
    // play a later transfer; records are then merged by id unless the manager was told to expect
    // the whole set.
    void load(const QString &records)
    {
        mgr.settingsStoveHarmonogramConfig(
            element(QStringLiteral("<stoveHarmonogramConfig>%1</stoveHarmonogramConfig>").arg(records)));
    }
};

} // namespace

// Every test makes its own rig, so records, form state and widgets do not carry over from one test
// or data row to the next. The application-wide locale does, which is why init() sets it each
// time.
class StoveHarmonogramTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function and each data row.
    void init()
    {
        // The expected texts are Polish, down to the weekday name "środa", so the result must not
        // depend on the machine's locale.
        Singleton::getInstance()->locale = QLocale(QLocale::Polish);
    }

    // Records by id: the later of two with one id wins, ids <= 0 are
    // skipped, updates replace rooms, activity changes tell the panels.
    void recordsFromDocuments()
    {
        ScheduleRig rig;
        // Four records go in and one stays: the second with id 3 replaces the first, which moves
        // it from program 1 to program 2, and ids 0 and -4 are dropped.
        rig.load(record(3, 1, 1, 0, QStringLiteral("2027-01-01"), QStringLiteral("06:30"), {1})
                 + record(3, 1, 2, 1, QStringLiteral("2026-12-16"), QStringLiteral("06:30"), {1, 2})
                 + record(0, 1, 1, 0, QStringLiteral("2027-01-01"), QStringLiteral("06:30"), {1})
                 + record(-4, 1, 1, 0, QStringLiteral("2027-01-01"), QStringLiteral("06:30"), {1}));
        QCOMPARE(rig.mgr.records().keys(), (QList<int>{3}));
        QCOMPARE(rig.mgr.records().value(3).sth_program, 2);
        // Program 1 was named by the replaced record and by the skipped ones, so it must not count
        // as used.
        QVERIFY(rig.mgr.isProgramUsed(2));
        QVERIFY(!rig.mgr.isProgramUsed(1));
        // A weekly record is described by the weekday of its date: 2026-12-16 is a Wednesday.
        // After the change below to serial 0 the text gives the date itself.
        QCOMPARE(rig.mgr.getTaskString(3, false),
                 QStringLiteral("Data: środa 06:30 Program: \"Stały [Niezmienny]\" Salon Kuchnia "));
        QCOMPARE(rig.mgr.getTaskMembers(3), (QMap<int, QList<int>>{{55, {1, 2}}}));
        // An unknown id gives an empty map and a fixed text, not an entry made up on the way.
        QVERIFY(rig.mgr.getTaskMembers(8).isEmpty());
        QCOMPARE(rig.mgr.getTaskString(8, false), QStringLiteral("Nieznany harmonogram"));

        // The room list of the update is the whole new list: rooms 1 and 2 become room 2 alone.
        rig.mgr.recordChanged(element(
            QStringLiteral("<modifyHarmonogramRecord sth_id=\"3\" sth_active=\"1\" sth_program=\"1\" sth_serial=\"0\" "
                           "sth_date=\"2027-01-02\" sth_time=\"07:00\"><rooms><r room_id=\"2\"/></rooms>"
                           "</modifyHarmonogramRecord>")));
        QCOMPARE(rig.mgr.records().value(3).rooms, (QList<int>{2}));
        QCOMPARE(rig.mgr.getTaskString(3, false), QStringLiteral("Data: 2027-01-02 07:00 Program: \"Dom\" Kuchnia "));

        // The spy is set up after the load and the change, so it counts the signals of the
        // activity switch alone; the second argument is the record's id.
        QSignalSpy panel(&rig.mgr, &StoveHarmonogramMgr::panelTaskModified);
        rig.mgr.taskActivated(element(QStringLiteral("<taskActivated><t sth_id=\"3\" active=\"0\"/></taskActivated>")));
        QCOMPARE(rig.mgr.records().value(3).sth_active, 0);
        QCOMPARE(panel.count(), 1);
        QCOMPARE(panel.at(0).at(1).toInt(), 3);
        // A null QIcon has cache key 0, so this checks that the row still has an icon after the
        // switch.
        QCOMPARE(ListRows::rowOf(rig.ui.sth_recordList, 3)->icon().cacheKey() != 0, true);

        // Neither message may touch the list: an added record needs an id above 0, and id 9 is not
        // held.
        rig.mgr.recordAdded(element(QStringLiteral("<addHarmonogramRecord sth_id=\"0\"/>")));
        rig.mgr.recordRemoved(element(QStringLiteral("<delHarmonogramRecord sth_id=\"9\"/>")));
        QCOMPARE(rig.mgr.records().keys(), (QList<int>{3}));
        rig.mgr.recordRemoved(element(QStringLiteral("<delHarmonogramRecord sth_id=\"3\"/>")));
        QVERIFY(rig.mgr.records().isEmpty());
        QCOMPARE(rig.ui.sth_recordList->count(), 0);
    }

    // Calendar marks: weekly records mark their weekday, one-off ones their
    // date; a record without a valid date marks nothing.
    void calendarMarks()
    {
        ScheduleRig rig;
        // Record 1 is weekly and active on a Saturday, record 2 is a one-off, inactive, on Tuesday
        // 22 December, and record 3 has month 13, which is no date.
        rig.load(record(1, 1, 1, 1, QStringLiteral("2026-12-19"), QStringLiteral("06:30"), {1})
                 + record(2, 0, 1, 0, QStringLiteral("2026-12-22"), QStringLiteral("06:30"), {1})
                 + record(3, 1, 1, 0, QStringLiteral("2026-13-45"), QStringLiteral("06:30"), {1}));
        QCalendarWidget *calendar = rig.ui.sth_calendarWidget;
        const QTextCharFormat saturday = calendar->weekdayTextFormat(Qt::Saturday);
        // QCalendarWidget draws weekend days in red by itself, so it is the background below that
        // tells the mark from an ordinary Saturday.
        QCOMPARE(saturday.foreground().color(), QColor(Qt::red));
        QCOMPARE(saturday.background().color(), QColor(QStringLiteral("#ffa200")));
        const QTextCharFormat tuesday = calendar->dateTextFormat(QDate(2026, 12, 22));
        QCOMPARE(tuesday.foreground().color(), QColor(Qt::black));
        QCOMPARE(tuesday.background().color(), QColor(Qt::gray));
        // Without an argument this returns all formats set for single dates. One entry means that
        // the weekly record did not mark its date as well and that the invalid date added nothing.
        QCOMPARE(calendar->dateTextFormat().size(), 1);
        // Sunday has no record, so its background has to stay unset.
        QCOMPARE(calendar->weekdayTextFormat(Qt::Sunday).background().style(), Qt::NoBrush);
    }

    // A new record's calendar marks the date its label shows (the
    // controller's day, not this machine's), in Polish and in English.
    void newRecordMarksTheLabelsDate_data()
    {
        // The rows below stream plain literals; Qt Test turns them into QString, which matches
        // this column's type.
        QTest::addColumn<QString>("language");
        QTest::newRow("pl") << "pl";
        QTest::newRow("en") << "en";
    }

    void newRecordMarksTheLabelsDate()
    {
        QFETCH(QString, language);
        // The language has to be set before the rig is built, so that the widgets start with it.
        // It is put back before the first comparison, because a failing QCOMPARE leaves the
        // function at once and would skip anything after it.
        const QLocale saved = Singleton::getInstance()->locale;
        Singleton::getInstance()->locale = QLocale(language);
        ScheduleRig rig;
        // Cancelling returns the form to a new record, dated by the rig's clock and not by the
        // machine's.
        rig.tab.cancelRecord();
        Singleton::getInstance()->locale = saved;
        // The label keeps the year-month-day form in both languages.
        QCOMPARE(rig.ui.sth_dateLabel->text(), QStringLiteral("2026-12-16"));
        QCalendarWidget *calendar = rig.ui.sth_calendarWidget;
        QCOMPARE(calendar->selectedDate(), QDate(2026, 12, 16));
        // This is the object name of QCalendarWidget's inner grid. Looking into it shows which
        // cell the user sees marked, which selectedDate() alone does not prove.
        auto *grid = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        const QModelIndexList marked = grid->selectionModel()->selectedIndexes();
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked.first().data().toString(), QStringLiteral("16"));
    }

    // Active records carry the "ok" icon and inactive ones the "error"
    // icon, through every rebuild of the list.
    void recordIconsFollowActivity()
    {
        ScheduleRig rig;
        const QSize size(16, 16);
        // The icons are compared as pictures of one size, since two QIcon objects made from the
        // same file need not share a cache key.
        const QImage ok = QIcon(QStringLiteral(":/images/icon-ok.png")).pixmap(size).toImage();
        const QImage error = QIcon(QStringLiteral(":/images/icon-error.png")).pixmap(size).toImage();
        // Guards the comparisons below: if the two images could not be loaded, both would be empty
        // and equal, and every check would pass without proving anything.
        QVERIFY(ok != error);
        rig.load(record(1, 1, 1, 0, QStringLiteral("2027-01-01"), QStringLiteral("06:30"), {1})
                 + record(2, 0, 1, 0, QStringLiteral("2027-01-02"), QStringLiteral("06:30"), {1}));
        // The row is looked up at each call, because a rebuild of the list can replace the items.
        auto iconOf = [&rig, size](int sth_id) {
            return ListRows::rowOf(rig.ui.sth_recordList, sth_id)->icon().pixmap(size).toImage();
        };
        QCOMPARE(iconOf(1), ok);
        QCOMPARE(iconOf(2), error);
        // The two records swap their activity, so an icon left over from the first build shows up
        // in either row.
        rig.mgr.taskActivated(element(QStringLiteral("<taskActivated><t sth_id=\"2\" active=\"1\"/></taskActivated>")));
        rig.mgr.taskActivated(element(QStringLiteral("<taskActivated><t sth_id=\"1\" active=\"0\"/></taskActivated>")));
        QCOMPARE(iconOf(1), error);
        QCOMPARE(iconOf(2), ok);
    }

    void activityChangedWhileEditing_data()
    {
        QTest::addColumn<bool>("serialTapped"); // the user's change of the form
        QTest::addColumn<bool>("activeTapped"); // the user switched the record off too
        QTest::addColumn<int>("announced");     // the controller's switch of the record
        QTest::addColumn<int>("active");        // the form's activity then
        QTest::addColumn<int>("serial");        // the form's weekly box then
        QTest::addColumn<bool>("unsaved");

        // Record 5 is opened active and not weekly. Untouched, the form goes with the controller's
        // switch to 0 and has nothing to save.
        QTest::newRow("left as opened: shows the record") << false << false << 0 << 0 << 0 << false;
        // The user's tap makes the record weekly, and the controller's 0 is taken into the form
        // beside it.
        QTest::newRow("changed: keeps the change, takes the switch") << true << false << 0 << 0 << 1 << true;
        // The user's tap sets the activity to 0; the controller then announces 1, and the form has
        // to keep 0 for the save.
        QTest::newRow("switched off by the user, on as it was: the user's stays") << true << true << 1 << 0 << 1 << true;
    }

    // The controller switching the record being edited (a wall panel's
    // doing): a form left as opened shows the record as it now is; a changed
    // one keeps the user's change, unsaved, and takes the switch unless the
    // user set the activity too, so that its save never puts back an
    // activity the user did not choose. Another record's switch leaves the
    // edit alone.
    void activityChangedWhileEditing()
    {
        QFETCH(bool, serialTapped);
        QFETCH(bool, activeTapped);
        QFETCH(int, announced);
        QFETCH(int, active);
        QFETCH(int, serial);
        QFETCH(bool, unsaved);
        ScheduleRig rig;
        rig.load(record(5, 1, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("06:30"), {1})
                 + record(6, 1, 2, 1, QStringLiteral("2027-03-02"), QStringLiteral("07:30"), {2}));
        rig.tab.recordItemClicked(ListRows::rowOf(rig.ui.sth_recordList, 5));
        // Record 5 starts with serial 0 and active 1, so a click makes it weekly and a click on
        // the other box switches it off.
        if (serialTapped)
            rig.ui.sth_serialBox->click();
        if (activeTapped)
            rig.ui.sth_activeBox->click();
        // Record 6 is not the one being edited; its switch comes first and must leave the form as
        // the user has it.
        rig.mgr.taskActivated(element(QStringLiteral("<taskActivated><t sth_id=\"6\" active=\"0\"/></taskActivated>")));
        QCOMPARE(rig.ui.sth_serialBox->isChecked(), serialTapped);
        rig.mgr.taskActivated(element(
            QStringLiteral("<taskActivated><t sth_id=\"5\" active=\"%1\"/></taskActivated>").arg(announced)));
        QCOMPARE(rig.tab.workingCopy().sth_active, active);
        QCOMPARE(rig.tab.workingCopy().sth_serial, serial);
        QCOMPARE(rig.ui.sth_activeBox->isChecked(), active != 0);
        QCOMPARE(rig.ui.sth_serialBox->isChecked(), serial != 0);
        QCOMPARE(rig.ui.sth_modifyButton->isEnabled(), unsaved);
        // The switches update the record list, so the selection of the record, its room and its
        // program has to survive that.
        QVERIFY(ListRows::rowOf(rig.ui.sth_recordList, 5)->isSelected());
        QVERIFY(ListRows::rowOf(rig.ui.sth_roomList, 1)->isSelected());
        QVERIFY(ListRows::rowOf(rig.ui.sth_programList, 1)->isSelected());
        // With nothing to save there is no request to look at, so the first row ends here.
        if (!unsaved)
            return;
        QSignalSpy sent(&rig.tab, &StoveHarmonogram::sendToServer);
        rig.ui.sth_modifyButton->click();
        QCOMPARE(sent.count(), 1);
        // The request is the signal's first argument. It has to carry what the form shows: active
        // 0 and serial 1 in both rows that get this far.
        const QDomElement save = commandOf(sent.at(0).at(0).value<QDomDocument>());
        QCOMPARE(save.attribute(QStringLiteral("sth_active")).toInt(), active);
        QCOMPARE(save.attribute(QStringLiteral("sth_serial")).toInt(), serial);
    }

    // Loading a weekly record selects the next date on its weekday, today
    // included; a one-off record its own date.
    void chosenDateOfALoadedRecord_data()
    {
        QTest::addColumn<int>("serial");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QDate>("selected");
        // 8 January 2024 is a Monday. Counted from Wednesday 16 December 2026, the next Monday is
        // the 21st.
        QTest::newRow("weekly on Monday, seen on Wednesday") << 1 << QStringLiteral("2024-01-08") << QDate(2026, 12, 21);
        // The weekday is today's, so today is chosen and not the 23rd.
        QTest::newRow("weekly on Wednesday, seen on Wednesday") << 1 << QStringLiteral("2020-01-01") << QDate(2026, 12, 16);
        // The record's own date was yesterday, so the next Tuesday is six days ahead, on the 22nd.
        QTest::newRow("weekly on Tuesday") << 1 << QStringLiteral("2026-12-15") << QDate(2026, 12, 22);
        QTest::newRow("once") << 0 << QStringLiteral("2027-03-01") << QDate(2027, 3, 1);
    }

    void chosenDateOfALoadedRecord()
    {
        QFETCH(int, serial);
        QFETCH(QString, date);
        QFETCH(QDate, selected);
        ScheduleRig rig;
        rig.load(record(5, 1, 2, serial, date, QStringLiteral("06:30"), {2}));
        rig.tab.recordItemClicked(ListRows::rowOf(rig.ui.sth_recordList, 5));
        QCOMPARE(rig.ui.sth_calendarWidget->selectedDate(), selected);
        // The label keeps the stored date even where the calendar selects a later one: for the
        // first row 2024-01-08 against 2026-12-21.
        QCOMPARE(rig.ui.sth_dateLabel->text(), date);
        QCOMPARE(rig.ui.sth_serialBox->isChecked(), serial == 1);
        // Room 1 is checked as well, since a selection that is added to and not replaced would
        // leave it marked.
        QVERIFY(ListRows::rowOf(rig.ui.sth_roomList, 2)->isSelected());
        QVERIFY(!ListRows::rowOf(rig.ui.sth_roomList, 1)->isSelected());
        QVERIFY(ListRows::rowOf(rig.ui.sth_programList, 2)->isSelected());
    }

    // The buttons of a loaded record: add off, save only after a change
    // and off again once the controller confirms; delete asks first.
    void buttonsOfAStoredRecord()
    {
        ScheduleRig rig;
        QSignalSpy sent(&rig.tab, &StoveHarmonogram::sendToServer);
        rig.load(record(5, 1, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("06:30"), {1}));
        // Loading records does not open one: the form still holds a new record, so adding is
        // possible while saving and deleting are not.
        QVERIFY(rig.ui.sth_addButton->isEnabled());
        QVERIFY(!rig.ui.sth_modifyButton->isEnabled());
        QVERIFY(!rig.ui.sth_deleteButton->isEnabled());
        rig.tab.recordItemClicked(ListRows::rowOf(rig.ui.sth_recordList, 5));
        QVERIFY(!rig.ui.sth_addButton->isEnabled());
        QVERIFY(!rig.ui.sth_modifyButton->isEnabled());
        QVERIFY(rig.ui.sth_deleteButton->isEnabled());
        rig.ui.sth_activeBox->click();
        QVERIFY(rig.ui.sth_modifyButton->isEnabled());
        QVERIFY(rig.ui.sth_modifyButton->property("active").toBool());
        rig.ui.sth_modifyButton->click();
        QCOMPARE(sent.count(), 1);
        // The save names every field of the record and not just the changed one; the click shows
        // up as sth_active 0.
        QDomDocument want;
        want.setContent(QStringLiteral(
            "<request><module name=\"temp\"><modifyHarmonogramRecord sth_id=\"5\" sth_serial=\"0\" "
            "sth_date=\"2027-03-01\" sth_time=\"06:30\" sth_program=\"1\" sth_active=\"0\"><rooms>"
            "<r room_id=\"1\"/></rooms></modifyHarmonogramRecord></module></request>"));
        // diff() returns a description of the first difference or nothing, so an empty string
        // means that the documents match and a failure prints where they do not.
        QCOMPARE(XmlCompare::diff(sent.at(0).at(0).value<QDomDocument>().documentElement(), want.documentElement()),
                 QString());
        // Sending is not enough: the button stays on until the controller's answer, fed in below,
        // holds the same values as the form.
        QVERIFY(rig.ui.sth_modifyButton->isEnabled());
        rig.mgr.recordChanged(element(record(5, 0, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("06:30"), {1})));
        QVERIFY(!rig.ui.sth_modifyButton->isEnabled());
        // Calls the slot for the confirmed question directly, so no dialog has to be answered. The
        // request is the second one sent, after the save.
        rig.tab.deleteRecordOk();
        QCOMPARE(commandOf(sent.at(1).at(0).value<QDomDocument>()).attribute(QStringLiteral("sth_id")),
                 QStringLiteral("5"));
        // The confirmed deletion returns the tab to a new record.
        rig.mgr.recordRemoved(element(QStringLiteral("<delHarmonogramRecord sth_id=\"5\"/>")));
        // Id 0 marks a record that the controller does not hold yet.
        QCOMPARE(rig.tab.workingCopy().sth_id, 0);
        QVERIFY(rig.ui.sth_addButton->isEnabled());
        QVERIFY(!rig.ui.sth_deleteButton->isEnabled());
    }

    // A configuration adds and replaces records by id; the one of a
    // refreshing transfer, after the link dropped, holds the whole schedule,
    // while an update names only what changed.
    void configurationAfterALostLink_data()
    {
        // The column's type needs its template argument spelled out, as the rows stream QList<int>
        // values.
        QTest::addColumn<bool>("linkLost");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QList<int>>("held");

        const QString config = QStringLiteral("stoveHarmonogramConfig");
        // The manager holds record 3 and receives record 5. Merging gives 3 and 5, replacing gives
        // 5 alone.
        QTest::newRow("a configuration, the link held: merged") << false << config << QList<int>{3, 5};
        QTest::newRow("a configuration after a lost link: replaced") << true << config << QList<int>{5};
        QTest::newRow("an update after a lost link: merged")
            << true << QStringLiteral("stoveHarmonogramUpdate") << QList<int>{3, 5};
    }

    void configurationAfterALostLink()
    {
        QFETCH(bool, linkLost);
        QFETCH(QString, tag);
        QFETCH(QList<int>, held);

        ScheduleRig rig;
        rig.load(record(3, 1, 1, 0, QStringLiteral("2027-01-01"), QStringLiteral("06:30"), {1}));
        // Has to come before the next configuration, which is then taken as the complete schedule:
        // held records that it does not name are dropped.
        if (linkLost)
            rig.mgr.expectWholeSet();
        // Both %1 markers get the tag, and passing the two values in one call keeps the record's
        // text from being searched for markers.
        const QDomElement e = element(QStringLiteral("<%1>%2</%1>")
                                          .arg(tag, record(5, 1, 2, 1, QStringLiteral("2026-12-16"),
                                                           QStringLiteral("06:30"), {2})));
        if (tag == QLatin1String("stoveHarmonogramConfig"))
            rig.mgr.settingsStoveHarmonogramConfig(e);
        else
            rig.mgr.settingsStoveHarmonogramUpdate(e);
        QCOMPARE(rig.mgr.records().keys(), held);
        // The list on screen must lose the dropped record too, not just the manager.
        QCOMPARE(rig.ui.sth_recordList->count(), held.size());
    }

    // A later transfer (a reconnection to a controller changed meanwhile):
    // the record being edited shows what the controller sent, but for the
    // fields the user changed, which stay unsaved; a save lost with the link is
    // shown as the controller holds the record.
    void transferFollowed_data()
    {
        // The user's actions between the two transfers, in order: "active" taps the activity box,
        // and any other word taps save.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("program");
        QTest::addColumn<QTime>("time");
        QTest::addColumn<int>("active");
        QTest::addColumn<bool>("unsaved");

        QTest::newRow("unchanged: as sent") << QStringList() << 2 << QTime(7, 0) << 1 << false;
        // The tap gives activity 0, which stays although the transfer says 1; program and time,
        // which the user left alone, take the sent values.
        QTest::newRow("changed by the user: the change stays, the rest follows")
            << QStringList{QStringLiteral("active")} << 2 << QTime(7, 0) << 0 << true;
        // The save goes out but is never confirmed. The change then no longer counts as the
        // user's, and the form returns to the activity 1 that the controller sent.
        QTest::newRow("saved, the link lost before the answer: as sent")
            << QStringList{QStringLiteral("active"), QStringLiteral("save")} << 2 << QTime(7, 0) << 1 << false;
    }

    void transferFollowed()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, program);
        QFETCH(QTime, time);
        QFETCH(int, active);
        QFETCH(bool, unsaved);

        ScheduleRig rig;
        // The first transfer has program 1, 06:30 and room 1; the second has program 2, 07:00 and
        // rooms 1 and 2. Activity is 1 in both, so a 0 at the end can come from the user alone.
        rig.load(record(5, 1, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("06:30"), {1}));
        rig.tab.recordItemClicked(ListRows::rowOf(rig.ui.sth_recordList, 5));
        for (const QString &step : steps) {
            if (step == QLatin1String("active"))
                rig.ui.sth_activeBox->click();
            else
                rig.ui.sth_modifyButton->click();
        }
        // Stands between the user's steps and the second transfer, where the link would have been
        // lost, so a save sent before it is still without an answer.
        RecordState::forgetAll();
        rig.load(record(5, 1, 2, 0, QStringLiteral("2027-03-01"), QStringLiteral("07:00"), {1, 2}));
        // Rooms and programs are announced again after the records. The lists may be refilled by
        // that, and the selections checked below must still match the working copy.
        rig.tab.settingsRoomsUpdated();
        rig.tab.settingsProgramsUpdated();

        const StoveHarmonogramDataStruct &copy = rig.tab.workingCopy();
        QCOMPARE(copy.sth_id, 5);
        QCOMPARE(copy.sth_program, program);
        QCOMPARE(copy.time, time);
        QCOMPARE(copy.sth_active, active);
        QCOMPARE(rig.ui.sth_timeEdit->time(), time);
        QCOMPARE(rig.ui.sth_activeBox->isChecked(), active != 0);
        QCOMPARE(rig.ui.sth_modifyButton->isEnabled(), unsaved);
        // Collects every selected row, so an old program left marked beside the new one fails the
        // check.
        QList<int> chosenPrograms;
        for (QListWidgetItem *item : rig.ui.sth_programList->selectedItems())
            chosenPrograms << item->data(Qt::UserRole).toInt();
        QCOMPARE(chosenPrograms, QList<int>{program});
        QList<int> chosenRooms;
        for (QListWidgetItem *item : rig.ui.sth_roomList->selectedItems())
            chosenRooms << item->data(Qt::UserRole).toInt();
        // selectedItems() promises no order, while the record's rooms were sent in ascending
        // order.
        std::sort(chosenRooms.begin(), chosenRooms.end());
        QCOMPARE(chosenRooms, copy.rooms);
    }

    // A record that a wall-panel function's event command targets is not
    // deleted: the refusal names the function and no question is asked.
    void aRecordOfAPanelFunctionIsRefused()
    {
        ScheduleRig rig;
        // The callback answers for a record id with the name of the function that uses it, or with
        // nothing when the record is free to be deleted.
        rig.tab.setPanelUsage([](int sth_id) -> std::optional<QString> {
            if (sth_id == 5)
                return QStringLiteral("Wieczór");
            return std::nullopt;
        });
        rig.load(record(5, 1, 1, 0, QStringLiteral("2027-03-01"), QStringLiteral("06:30"), {1}));
        rig.tab.recordItemClicked(ListRows::rowOf(rig.ui.sth_recordList, 5));
        rig.ui.sth_deleteButton->click();
        QString text;
        // findChildren() returns a list of its own, so a page can be deleted while the loop goes
        // through it. Deleting the pages also clears the message away before the rig is torn down.
        for (InfoPage *page : rig.window.findChildren<InfoPage *>()) {
            for (QLabel *label : page->findChildren<QLabel *>())
                text += label->text();
            delete page;
        }
        QVERIFY2(text.startsWith(QStringLiteral("Zadanie jest używane w funkcji \"Wieczór\"")), qPrintable(text));
        for (QWidget *top : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<AskPage1 *>(top));
    }

    // A new record needs rooms and a program; it is sent with the rooms in
    // the order chosen. Clicking a date takes it into the working copy.
    void addingANewRecord()
    {
        ScheduleRig rig;
        QSignalSpy sent(&rig.tab, &StoveHarmonogram::sendToServer);
        // Nothing is chosen yet, so the click sends no request; nor does the next one, made with a
        // room but no program.
        rig.ui.sth_addButton->click();
        QCOMPARE(sent.count(), 0);
        QListWidgetItem *kitchen = ListRows::rowOf(rig.ui.sth_roomList, 2);
        // Selecting a row from code does not emit the list's click signal, so the tab's slot is
        // called by hand to take the selection over.
        kitchen->setSelected(true);
        rig.tab.roomItemClicked();
        rig.ui.sth_addButton->click();
        QCOMPARE(sent.count(), 0);
        rig.tab.programItemClicked(ListRows::rowOf(rig.ui.sth_programList, 1));
        rig.tab.calendarDateClicked(QDate(2026, 12, 24));
        // The field and the slot get the same value, so the form shows the time that the working
        // copy holds.
        rig.ui.sth_timeEdit->setTime(QTime(21, 15));
        rig.tab.timeChanged(QTime(21, 15));
        rig.ui.sth_serialBox->click();
        QCOMPARE(rig.ui.sth_dateLabel->text(), QStringLiteral("2026-12-24"));
        rig.ui.sth_addButton->click();
        QCOMPARE(sent.count(), 1);
        // A new record is sent without sth_id, which is for the controller to give. Its activity
        // is 1 although the box was never touched: a new record starts active.
        QDomDocument want;
        want.setContent(QStringLiteral(
            "<request><module name=\"temp\"><addHarmonogramRecord sth_date=\"2026-12-24\" sth_time=\"21:15\" "
            "sth_serial=\"1\" sth_program=\"1\" sth_active=\"1\"><rooms><r room_id=\"2\"/></rooms>"
            "</addHarmonogramRecord></module></request>"));
        QCOMPARE(XmlCompare::diff(sent.at(0).at(0).value<QDomDocument>().documentElement(), want.documentElement()),
                 QString());
        // Cancelling drops the choices and goes back to the rig's clock, 16 December at 8:00, not
        // to the date and time entered before.
        rig.ui.sth_cancelButton->click();
        QVERIFY(rig.tab.workingCopy().rooms.isEmpty());
        QCOMPARE(rig.tab.workingCopy().date, QDate(2026, 12, 16));
        QCOMPARE(rig.tab.workingCopy().time, QTime(8, 0));
    }
};

// The moc output has to follow the class, because a Q_OBJECT class defined in a .cpp file has no
// header for moc to work from.
TARVO_TEST(StoveHarmonogramTest)
#include "stove-harmonogram-test.moc"
