#include "widgets/calendar-fit.h"

#include "common/test-registry.h"

#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QListWidget>
#include <QtTest>

#include <memory>

namespace {

// A page as the heating schedule lays it out: the calendar at the width it
// asks for, a list taking the rest; placed by hand in a window of a fixed
// size, so that a narrow page squeezes the calendar.
struct SchedulePage
{
    SchedulePage()
    {
        window.resize(800, 400);
        auto *layout = new QHBoxLayout(page);
        calendar->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Ignored);
        CalendarFit::apply(calendar);
        auto *list = new QListWidget;
        list->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);
        layout->addWidget(calendar);
        layout->addWidget(list);
    }

    // The page at width, once every layout took the change.
    void resize(int width)
    {
        page->resize(width, 320);
        if (!window.isVisible()) {
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
        }
        for (int pass = 0; pass < 3; ++pass)
            QCoreApplication::processEvents();
    }

    QWidget window;
    QWidget *page = new QWidget(&window);
    QCalendarWidget *calendar = new QCalendarWidget;
};

} // namespace

// A calendar fitted to a finger names the weekdays as the room its page has
// allows, however the page came to that width: squeezed to one-letter names
// and given room again, it shows the short names as it would have from the
// start.
class CalendarFitTest : public QObject
{
    Q_OBJECT

private slots:
    void headersFollowTheRoom_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::newRow("squeezed, then room again") << QList<int>{700, 200, 500};
        QTest::newRow("narrow at first, then room") << QList<int>{200, 500};
        QTest::newRow("squeezed twice") << QList<int>{700, 200, 500, 200, 700};
        QTest::newRow("room, then squeezed") << QList<int>{500, 200};
    }

    void headersFollowTheRoom()
    {
        QFETCH(QList<int>, widths);
        SchedulePage page;
        QSet<int> formats;
        for (int width : widths) {
            page.resize(width);
            SchedulePage fresh;
            fresh.resize(width);
            const QCalendarWidget::HorizontalHeaderFormat expected = fresh.calendar->horizontalHeaderFormat();
            formats << expected;
            QVERIFY2(page.calendar->horizontalHeaderFormat() == expected,
                     qPrintable(QStringLiteral("%1 px: %2 px wide, %3 px fresh").arg(width)
                                    .arg(page.calendar->width()).arg(fresh.calendar->width())));
        }
        // The widths reach both formats.
        QCOMPARE(formats.size(), 2);
    }
};

TARVO_TEST(CalendarFitTest)
#include "calendar-fit-test.moc"
