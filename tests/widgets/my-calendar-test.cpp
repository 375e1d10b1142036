/*
 * Drives the calendar popup as a user would and checks which date its dateSelected signal carries.
 * The date tests set a starting date, attach a QSignalSpy, call start(true) and then tap a day,
 * press a key or just close. Picking a day changes selectedDate at once, but the signal goes out
 * once, at close. Closing also starts a fade-out, and the popup is deleted after it ends. The
 * helpers find inner widgets by object name, so renaming those breaks the tests.
 */
#include "widgets/my-calendar.h"
#include "widgets/popup-fader.h"

#include "common/test-registry.h"

#include <QCalendarWidget>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

// QTest runs the private slots as tests; the two helpers stand under plain private so that they
// are not run.
class MyCalendarTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void closeWithoutTouchingReportsGivenDate();
    void tappedDayIsReportedAtClose();
    void keysMoveTheSelection();
    void formSettings();

private:
    static QTableView *dayGrid(MyCalendar *calendar);
    static void pressClose(MyCalendar *calendar);
};

void MyCalendarTest::initTestCase()
{
    // QSignalSpy keeps a signal's arguments as QVariants, so their type must be known to the
    // meta-type system.
    qRegisterMetaType<QDate>();
}

QTableView *MyCalendarTest::dayGrid(MyCalendar *calendar)
{
    // This is the name Qt itself gives the table inside QCalendarWidget, not one set by the form.
    // findChild returns null if no child bears it.
    return calendar->findChild<QTableView *>(QStringLiteral("qt_calendar_calendarview"));
}

void MyCalendarTest::pressClose(MyCalendar *calendar)
{
    QTest::mouseClick(calendar->findChild<QPushButton *>(QStringLiteral("closeButton")), Qt::LeftButton);
}

void MyCalendarTest::closeWithoutTouchingReportsGivenDate()
{
    QWidget central;
    central.resize(1200, 800);
    QPointer<MyCalendar> calendar = new MyCalendar(nullptr, &central);
    calendar->setDate(QDate(2026, 12, 24));
    calendar->calcPosition(&central, 150);
    QSignalSpy selected(calendar.data(), &MyCalendar::dateSelected);
    calendar->start(true);

    pressClose(calendar);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toDate(), QDate(2026, 12, 24));
    // A second press while the popup is still fading out must not report the date again.
    pressClose(calendar);
    QCOMPARE(selected.count(), 1);

    QPropertyAnimation *out = calendar->fader()->fadeOutAnimation();
    QCOMPARE(out->state(), QAbstractAnimation::Running);
    // Jumping to the end finishes the fade without waiting for it. The delete it leads to is only
    // posted, and no event loop runs here, so the next line delivers it by hand.
    out->setCurrentTime(out->duration());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(calendar.isNull());
}

void MyCalendarTest::tappedDayIsReportedAtClose()
{
    QWidget central;
    central.resize(2400, 1500);
    auto *calendar = new MyCalendar(nullptr, &central);
    calendar->setDate(QDate(2026, 3, 2));
    calendar->calcPosition(&central, 0);
    QSignalSpy selected(calendar, &MyCalendar::dateSelected);
    calendar->start(true);

    // Day 15 of the month shown appears once in the grid, whatever the layout.
    QTableView *grid = dayGrid(calendar);
    QVERIFY(grid);
    QModelIndex fifteenth;
    // The break below leaves only the inner loop; the isValid() check in this condition is what
    // ends the outer one.
    for (int row = 0; row < grid->model()->rowCount() && !fifteenth.isValid(); ++row) {
        for (int column = 0; column < grid->model()->columnCount(); ++column) {
            const QModelIndex index = grid->model()->index(row, column);
            if (grid->model()->data(index).toString() == QLatin1String("15")) {
                fifteenth = index;
                break;
            }
        }
    }
    QVERIFY(fifteenth.isValid());
    const QPoint centre = grid->visualRect(fifteenth).center();
    // An item view receives its mouse events through its viewport, and visualRect gives viewport
    // coordinates, so the tap is aimed there.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, centre);
    QCOMPARE(calendar->selectedDate(), QDate(2026, 3, 15));
    QCOMPARE(selected.count(), 0);
    QVERIFY(calendar->isVisible());
    QCOMPARE(calendar->fader()->fadeOutAnimation()->state(), QAbstractAnimation::Stopped);

    pressClose(calendar);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toDate(), QDate(2026, 3, 15));
}

void MyCalendarTest::keysMoveTheSelection()
{
    QWidget central;
    auto *calendar = new MyCalendar(nullptr, &central);
    calendar->setDate(QDate(2026, 1, 31));
    QSignalSpy selected(calendar, &MyCalendar::dateSelected);
    calendar->start(true);
    // One step right from 31 January has to cross into the next month, giving 1 February.
    QTest::keyClick(dayGrid(calendar), Qt::Key_Right);
    QCOMPARE(calendar->selectedDate(), QDate(2026, 2, 1));
    QCOMPARE(selected.count(), 0);
    calendar->closeClicked();
    QCOMPARE(selected.at(0).at(0).toDate(), QDate(2026, 2, 1));
}

// Neither setDate nor start is called, so these settings must hold right after construction.
void MyCalendarTest::formSettings()
{
    QWidget central;
    auto *calendar = new MyCalendar(nullptr, &central);
    auto *widget = calendar->findChild<QCalendarWidget *>(QStringLiteral("calendarWidget"));
    QVERIFY(widget);
    QCOMPARE(widget->firstDayOfWeek(), Qt::Monday);
    QVERIFY(widget->isGridVisible());
    QCOMPARE(widget->horizontalHeaderFormat(), QCalendarWidget::ShortDayNames);
    QCOMPARE(widget->verticalHeaderFormat(), QCalendarWidget::NoVerticalHeader);
    QVERIFY(widget->isNavigationBarVisible());
    QVERIFY(!widget->isDateEditEnabled());
    QCOMPARE(calendar->findChild<QPushButton *>(QStringLiteral("closeButton"))->text(), QStringLiteral("Zamknij"));
}

TARVO_TEST(MyCalendarTest)
#include "my-calendar-test.moc"
