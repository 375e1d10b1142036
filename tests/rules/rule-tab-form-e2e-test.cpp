#include "common/info-text.h"
#include "common/test-registry.h"
#include "rule-tab-session.h"
#include "rules/days-param.h"
#include "rules/week-day-list.h"
#include "widgets/info-page.h"
#include "widgets/my-calendar.h"

#include <QCalendarWidget>
#include <QTableView>

using namespace RuleTabRig;

namespace {

// What a timed rule's change in place sends: its date type, date, time and
// days ("1 2026-01-01 07:45 1,2,3").
QString dateSent(const QDomElement &command)
{
    const QDomElement rule = command.firstChildElement();
    QStringList days;
    const QDomElement list = rule.firstChildElement(QStringLiteral("days"));
    for (QDomElement d = list.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
        days << d.attribute(QStringLiteral("day"));
    return QStringList{rule.attribute(QStringLiteral("date_type")), rule.attribute(QStringLiteral("date")),
                       rule.attribute(QStringLiteral("time")), days.join(QLatin1Char(','))}
        .join(QLatin1Char(' '));
}

// Another panel's change in place of timed rule c_id to these values.
QDomDocument dateChange(int c_id, const QString &values)
{
    const QStringList parts = values.split(QLatin1Char(' '));
    QString days;
    for (const QString &day : parts.value(3).split(QLatin1Char(','), Qt::SkipEmptyParts))
        days += QStringLiteral("<d day=\"%1\"/>").arg(day);
    return request(QStringLiteral("cron"), QStringLiteral("<modTaskDate><cron c_id=\"%1\" date_type=\"%2\" date=\"%3\" "
                                                          "time=\"%4\"><days>%5</days></cron></modTaskDate>")
                                               .arg(c_id)
                                               .arg(parts.value(0), parts.value(1), parts.value(2), days));
}

// The days the open picker shows ("1,2,3").
QString pickerDays(const DaysParam *picker)
{
    QStringList days;
    for (int day : WeekDayList::chosenDays(picker->dayList()))
        days << QString::number(day);
    return days.join(QLatin1Char(','));
}

MyCalendar *openCalendar(const Rig &rig)
{
    for (MyCalendar *calendar : rig.session.window->findChildren<MyCalendar *>()) {
        if (calendar->isVisible() && !calendar->isAnswered())
            return calendar;
    }
    return nullptr;
}

} // namespace

// The timed rules' form is everything the user sees of it and will send: the
// time as it stands in its edit, and the days picker or calendar open on it.
class RuleTabFormE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void pickerFollowsTheForm_data()
    {
        QTest::addColumn<bool>("calendar"); // the calendar, else the days picker
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("otherPanel"); // its change of the rule, as dateSent
        QTest::addColumn<bool>("picked");        // the user picks a day in the picker
        QTest::addColumn<QString>("inPicker");   // what the picker shows then
        QTest::addColumn<QString>("sent");       // after the picker closed and an hour later
        // Rule 1 runs at 06:45 on days 1-5; rule 3 once, at 17:00 on 2026-12-24.
        QTest::newRow("days picker, only looked") << false << 1 << "1 2026-01-01 06:45 6,7" << false << "6,7"
                                                  << "1 2026-01-01 07:45 6,7";
        QTest::newRow("calendar, only looked") << true << 3 << "2 2026-12-31 17:00 " << false << "2026-12-31"
                                               << "2 2026-12-31 18:00 ";
        QTest::newRow("days picker, a day picked")
            << false << 1 << "1 2026-01-01 05:00 1,2,3,4,5" << true << "1,2,3,4,5,6" << "1 2026-01-01 06:00 1,2,3,4,5,6";
        QTest::newRow("calendar, a day picked") << true << 3 << "2 2026-12-24 19:00 " << true << "2026-12-25"
                                                << "2 2026-12-25 20:00 ";
    }

    // A picker is open on the chosen timed rule when another panel changes
    // the rule. One the user only looked at follows the form; one the user
    // picked in keeps the user's pick while the form takes the other
    // panel's other fields. Closed, an hour later, the change sends what the
    // picker showed, with the other panel's values everywhere else.
    void pickerFollowsTheForm()
    {
        QFETCH(bool, calendar);
        QFETCH(int, rule);
        QFETCH(QString, otherPanel);
        QFETCH(bool, picked);
        QFETCH(QString, inPicker);
        QFETCH(QString, sent);
        Rig rig;
        QVERIFY(rig.start(timed));
        QVERIFY(rig.choose(rule));
        CronConfig *page = rig.session.window->findChild<CronConfig *>();
        QPointer<DaysParam> days;
        QPointer<MyCalendar> dates;
        if (calendar) {
            E2eRig::tap(rig.find<QPushButton>(QStringLiteral("cc_selectDate")));
            QTRY_VERIFY_WITH_TIMEOUT((dates = openCalendar(rig)) != nullptr, waitMs);
            if (picked) {
                auto *grid = dates->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
                QVERIFY(grid);
                grid->setFocus();
                QTest::keyClick(grid, Qt::Key_Right);
            }
        } else {
            E2eRig::tap(rig.find<QPushButton>(QStringLiteral("cc_selectDays")));
            QTRY_VERIFY_WITH_TIMEOUT((days = page->daysPicker()) && days->isVisible(), waitMs);
            if (picked) {
                QListWidget *list = days->dayList();
                QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  list->visualItemRect(list->item(5)).center());
            }
        }
        const QString text = rig.textOf(rule);
        QVERIFY(rig.other->send(dateChange(rule, otherPanel)));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rule) != text, waitMs);
        QCoreApplication::processEvents();

        if (calendar) {
            QVERIFY(dates && !dates->isAnswered());
            QCOMPARE(dates->selectedDate().toString(Qt::ISODate), inPicker);
            E2eRig::tap(dates->findChild<QPushButton *>(QStringLiteral("closeButton")));
        } else {
            QVERIFY(days && !days->isAnswered());
            QCOMPARE(pickerDays(days), inPicker);
            E2eRig::tap(days->closeButton());
        }
        QTRY_VERIFY_WITH_TIMEOUT(!days && !dates, waitMs);
        E2eRig::tap(rig.find<QPushButton>(QStringLiteral("cc_hourUp")));
        const QDomElement change = rig.sendChange();
        QCOMPARE(change.tagName(), QStringLiteral("modTaskDate"));
        QCOMPARE(change.firstChildElement().attribute(QStringLiteral("c_id")), QString::number(rule));
        QCOMPARE(dateSent(change), sent);
    }

    // The user puts back an hour this page saved before, after another
    // panel's change of it: the hour is the user's, and another panel's
    // later change of the rule's days leaves it, so the change sends it.
    void hourPutBack()
    {
        Rig rig;
        QVERIFY(rig.start(timed));
        QVERIFY(rig.choose(1));
        E2eRig::tap(rig.find<QPushButton>(QStringLiteral("cc_hourUp")));
        QCOMPARE(dateSent(rig.sendChange()), QStringLiteral("1 2026-01-01 07:45 1,2,3,4,5"));
        QTRY_VERIFY_WITH_TIMEOUT(!rig.changed() && rig.textOf(1).contains(QStringLiteral("07:45")), waitMs);
        QVERIFY(rig.other->send(dateChange(1, QStringLiteral("1 2026-01-01 08:45 1,2,3,4,5"))));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(1).contains(QStringLiteral("08:45")), waitMs);
        QCOMPARE(rig.shownValues().first(), QStringLiteral("08:45"));
        E2eRig::tap(rig.find<QPushButton>(QStringLiteral("cc_hourDown")));
        QVERIFY(rig.changed());
        const QString text = rig.textOf(1);
        QVERIFY(rig.other->send(dateChange(1, QStringLiteral("1 2026-01-01 08:45 6,7"))));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(1) != text, waitMs);
        QCoreApplication::processEvents();

        QCOMPARE(rig.shownValues(), (QStringList{QStringLiteral("07:45"), QStringLiteral("6"), QStringLiteral("7")}));
        QVERIFY(rig.saveOffered());
        QCOMPARE(dateSent(rig.sendChange()), QStringLiteral("1 2026-01-01 07:45 6,7"));
    }

    void changeGivenUp_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("putBack"); // the user puts the form back before the give-up
        QTest::addColumn<QString>("word");
        const QString rule = QStringLiteral("Sterownik nie potwierdził zmiany zadania");
        const QString binding = QStringLiteral("Sterownik nie potwierdził zmiany powiązania");
        QTest::newRow("cc") << "cc" << false << rule;
        QTest::newRow("lc") << "lc" << false << rule;
        QTest::newRow("mc") << "mc" << false << binding;
        QTest::newRow("cc, put back") << "cc" << true << rule;
    }

    // A change in place that the controller leaves unanswered is given up
    // after the wait, with one word. The rule's row shows what the
    // controller holds; the form keeps the user's change, marked unsaved,
    // or, put back meanwhile, shows what the controller holds. Opened again
    // it shows what the controller holds, and nothing to save.
    void changeGivenUp()
    {
        QFETCH(QString, tab);
        QFETCH(bool, putBack);
        QFETCH(QString, word);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        rig.rulePage()->setAnswerWait(1500);
        rig.session.server->options().leaveUnanswered[rig.tab.change] = 1;
        QVERIFY(rig.choose(rig.tab.chosen));
        const QString text = rig.textOf(rig.tab.chosen);
        const QStringList held = rig.shownValues();
        rig.changeInForm();
        const QStringList changed = rig.shownValues();
        QVERIFY(!rig.sendChange().isNull());
        if (putBack) {
            E2eRig::tap(rig.find<QPushButton>(QStringLiteral("cc_hourDown")));
            QCOMPARE(rig.shownValues(), held);
        }
        MainWindow *window = rig.session.window.get();
        QTRY_VERIFY_WITH_TIMEOUT(!window->findChildren<InfoPage *>().isEmpty(), waitMs);

        QCOMPARE(E2eRig::takeInfoText(window), word);
        QCOMPARE(rig.textOf(rig.tab.chosen), text);
        QCOMPARE(rig.chosenId(), rig.tab.chosen);
        QCOMPARE(rig.shownValues(), putBack ? held : changed);
        QCOMPARE(rig.changed(), !putBack);
        QCOMPARE(rig.saveOffered(), !putBack);

        QVERIFY(rig.choose(rig.tab.other));
        QVERIFY(rig.choose(rig.tab.chosen));
        QCOMPARE(rig.shownValues(), held);
        QVERIFY(!rig.changed());
        QCOMPARE(rig.textOf(rig.tab.chosen), text);
    }
};

TARVO_TEST(RuleTabFormE2eTest)
#include "rule-tab-form-e2e-test.moc"
