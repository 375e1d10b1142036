#include "core/singleton.h"
#include "widgets/date-edits.h"

#include "common/test-registry.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

// The calendar popup of a date edit is a window of its own, built on the
// first press: it names the months in the configured language, also after
// the user picks another one.
class DateEditsTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { savedLocale = Singleton::getInstance()->locale; }
    void cleanup() { Singleton::getInstance()->locale = savedLocale; }

    void calendarPopupFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("openedBeforeSwitch");
        QTest::newRow("pl, then en, opened before") << "pl" << "en" << true;
        QTest::newRow("pl, then en, first opened after") << "pl" << "en" << false;
        QTest::newRow("en, then pl, opened before") << "en" << "pl" << true;
        QTest::newRow("en, then pl, first opened after") << "en" << "pl" << false;
    }

    void calendarPopupFollowsTheLanguage()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, openedBeforeSwitch);
        Singleton *s = Singleton::getInstance();
        s->locale = QLocale(first);
        QDateEdit edit(QDate(2026, 3, 15));
        edit.setCalendarPopup(true);
        DateEdits::useConfiguredLocale(&edit);
        edit.resize(240, 48);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));

        if (openedBeforeSwitch) {
            QCOMPARE(shownMonth(&edit), QLocale(first).standaloneMonthName(3));
            edit.calendarWidget()->window()->hide();
        }
        // What installing another translation delivers to every widget.
        s->locale = QLocale(second);
        QEvent change(QEvent::LanguageChange);
        QCoreApplication::sendEvent(&edit, &change);
        QCOMPARE(shownMonth(&edit), QLocale(second).standaloneMonthName(3));
    }

    // A calendar marks the date it was given whatever day the language
    // starts its week on (Monday in Polish, Sunday in English), also after
    // a switch of language, and a tap on the marked date keeps it marked.
    void calendarMarksItsDate_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("switchedTo");
        QTest::newRow("pl") << "pl" << "pl" << "";
        QTest::newRow("en") << "pl" << "en" << "";
        QTest::newRow("en, built in C") << "C" << "en" << "";
        QTest::newRow("pl, built in en") << "en_US" << "pl" << "";
        QTest::newRow("pl, then en") << "pl" << "pl" << "en";
        QTest::newRow("en, then pl") << "en_US" << "en" << "pl";
    }

    void calendarMarksItsDate()
    {
        QFETCH(QString, built);
        QFETCH(QString, configured);
        QFETCH(QString, switchedTo);
        const QLocale saved;
        QLocale::setDefault(QLocale(built));
        QCalendarWidget calendar;
        QLocale::setDefault(saved);
        const QDate today(2026, 12, 15);
        calendar.setSelectedDate(today);
        Singleton::getInstance()->locale = QLocale(configured);
        DateEdits::useConfiguredLocale(&calendar);
        calendar.resize(420, 320);
        calendar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&calendar));
        if (!switchedTo.isEmpty()) {
            Singleton::getInstance()->locale = QLocale(switchedTo);
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&calendar, &change);
        }
        QCOMPARE(calendar.selectedDate(), today);
        QCOMPARE(markedDay(&calendar), QStringLiteral("15"));

        auto *grid = calendar.findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        for (const QString &day : {QStringLiteral("15"), QStringLiteral("17"), QStringLiteral("15")}) {
            const QPoint at = grid->visualRect(cellOf(grid, day)).center();
            QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(calendar.selectedDate().day(), day.toInt());
            QCOMPARE(markedDay(&calendar), day);
        }
    }

    // One first day of the week per language (Monday in Polish, Sunday in
    // English) for a date field's popup and a calendar of its own alike,
    // whatever the locale they were built in, also after a switch.
    void oneFirstDayPerLanguage_data()
    {
        QTest::addColumn<QString>("built");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("switchedTo");
        QTest::addColumn<int>("firstDay");
        QTest::newRow("pl") << "C" << "pl" << "" << int(Qt::Monday);
        QTest::newRow("en") << "C" << "en" << "" << int(Qt::Sunday);
        QTest::newRow("en, built in en") << "en_US" << "en" << "" << int(Qt::Sunday);
        QTest::newRow("pl, built in en") << "en_US" << "pl" << "" << int(Qt::Monday);
        QTest::newRow("pl, then en") << "C" << "pl" << "en" << int(Qt::Sunday);
        QTest::newRow("en, then pl") << "en_US" << "en" << "pl" << int(Qt::Monday);
    }

    void oneFirstDayPerLanguage()
    {
        QFETCH(QString, built);
        QFETCH(QString, configured);
        QFETCH(QString, switchedTo);
        QFETCH(int, firstDay);
        Singleton *s = Singleton::getInstance();
        s->locale = QLocale(configured);
        const QLocale saved;
        QLocale::setDefault(QLocale(built));
        QDateEdit edit(QDate(2026, 3, 15));
        edit.setCalendarPopup(true);
        QCalendarWidget calendar;
        QLocale::setDefault(saved);
        DateEdits::useConfiguredLocale(&edit);
        DateEdits::useConfiguredLocale(&calendar);
        edit.resize(240, 48);
        edit.show();
        QVERIFY(QTest::qWaitForWindowExposed(&edit));
        QCOMPARE(shownMonth(&edit), QLocale(configured).standaloneMonthName(3));
        edit.calendarWidget()->window()->hide();
        if (!switchedTo.isEmpty()) {
            s->locale = QLocale(switchedTo);
            QEvent change(QEvent::LanguageChange);
            QCoreApplication::sendEvent(&edit, &change);
            QCoreApplication::sendEvent(&calendar, &change);
            QCOMPARE(shownMonth(&edit), QLocale(switchedTo).standaloneMonthName(3));
        }
        QCOMPARE(int(edit.calendarWidget()->firstDayOfWeek()), firstDay);
        QCOMPARE(int(calendar.firstDayOfWeek()), firstDay);
    }

private:
    // The day that the calendar's grid shows marked.
    static QString markedDay(QCalendarWidget *calendar)
    {
        auto *grid = calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
        const QModelIndexList marked = grid->selectionModel()->selectedIndexes();
        return marked.size() == 1 ? marked.first().data().toString() : QStringLiteral("%1 marked").arg(marked.size());
    }

    // The cell of a day of the shown month from 15 on: it shows once.
    static QModelIndex cellOf(QTableView *grid, const QString &day)
    {
        const QAbstractItemModel *model = grid->model();
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < model->columnCount(); ++column) {
                if (model->index(row, column).data().toString() == day)
                    return model->index(row, column);
            }
        }
        return {};
    }

    // Opens the popup with a press on the edit's arrow, as a finger does, and
    // reads the month its calendar names.
    static QString shownMonth(QDateEdit *edit)
    {
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
        QCalendarWidget *calendar = edit->calendarWidget();
        if (!calendar->isVisible())
            return QStringLiteral("popup not open");
        auto *month = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_monthbutton"));
        return month ? month->text() : QString();
    }

    QLocale savedLocale;
};

TARVO_TEST(DateEditsTest)
#include "date-edits-test.moc"
