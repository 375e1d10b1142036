/*
 * Opens the watering plan page of the sample house at each screen size and checks how it shows and
 * saves a plan. Each data row runs a session of its own: showHouse() starts it and sets the window
 * pointer the other helpers use, and cleanup() ends it. One test taps a plan and measures the
 * page's parts, fields and lists. The other changes the plan's duration, saves it and compares the
 * state of the page before and after the answer.
 */
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "shading/plan-frame.h"
#include "shading/watering-plan.h"

#include <QAbstractSpinBox>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>

#include <memory>

// The watering plan page on the screens of the panels the program runs on,
// with a plan of the sample house chosen: the page needs no sideways
// scrolling, its fields show the plan's values and its lists show a few rows.
class ScreenFitWateringTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;
    // Borrowed from the session, which owns the window. It is set by showHouse(), so widget() and
    // checkRows() may be used only after that call.
    MainWindow *window = nullptr;

    template<typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }

    // The window at the screen's size, showing the sample house.
    bool showHouse(const QSize &screen)
    {
        // The result is kept so that the window pointer is set in either case; the tests check the
        // result before they use the pointer.
        const bool shown = E2eRig::startSession(session, 20000, screen);
        window = session.window.get();
        return shown;
    }

    // Asks for no more rows than the list has: with least at 3, a list of two rows has to show
    // both. Only rows that are visible whole are counted.
    void checkRows(const char *name, int least, QStringList &problems)
    {
        auto *list = widget<QAbstractItemView>(name);
        const int wanted = qMin(least, list->model()->rowCount());
        const int shown = ScreenFit::wholeRowsShown(list);
        if (shown < wanted)
            problems << QStringLiteral("%1 shows %2 whole rows in %3, needs %4")
                            .arg(QLatin1String(name))
                            .arg(shown)
                            .arg(ScreenFit::sizeText(list->viewport()->size()))
                            .arg(wanted);
    }

private slots:
    // A run folder that does not connect at start.
    void initTestCase() { RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}}); }

    void cleanup()
    {
        E2eRig::endSession(session);
    }

    void chosenPlanShowsWhole_data()
    {
        ScreenFit::screens_data();
    }

    void chosenPlanShowsWhole()
    {
        QFETCH(QSize, screen);
        QVERIFY(showHouse(screen));
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        ScreenFit::settle();
        auto *page = window->findChild<WateringPlan *>();
        QCOMPARE(page->currentZone(), 1);
        // value() gives null when there is no such row, which the next check catches before the
        // row is used.
        PlanFrame *row = page->rows().value(1);
        QVERIFY(row && row->isVisible());
        ScreenFit::tap(row, row->rect().center());
        ScreenFit::settle();
        QCOMPARE(page->currentPlan(), 1);

        QStringList problems;
        auto *pageScroll = widget<QScrollArea>("wp_pageScroll");
        // A scroll bar whose maximum is 0 has nowhere to go, so any value above that is the number
        // of pixels the content is too wide.
        const QScrollBar *sideways = pageScroll->horizontalScrollBar();
        if (sideways->maximum() > 0)
            problems << QStringLiteral("the page scrolls sideways by %1 px").arg(sideways->maximum());
        const QRect shownPart = pageScroll->viewport()->rect();
        for (const char *name : {"wp_editGroup", "wp_logGroup", "wp_scrollArea"}) {
            auto *part = widget<QWidget>(name);
            // The part's place is worked out in viewport coordinates and compared sideways only,
            // since the page may scroll down. right() is the last pixel inside: in a viewport 700
            // px wide that is 699, so a part at x = 10 may be 690 px wide.
            const QRect at(part->mapTo(pageScroll->viewport(), QPoint(0, 0)), part->size());
            if (at.left() < shownPart.left() || at.right() > shownPart.right())
                problems << QStringLiteral("%1 at x %2-%3 leaves the shown part, 0-%4")
                                .arg(QLatin1String(name))
                                .arg(at.left())
                                .arg(at.right())
                                .arg(shownPart.right());
        }
        const QString where = ScreenFit::sizeText(screen);
        for (const char *name : {"wp_startTime", "wp_durationTime"})
            ScreenFit::checkShowsValue(widget<QAbstractSpinBox>(name), where, problems);
        QCOMPARE(widget<QAbstractSpinBox>("wp_startTime")->text(), QStringLiteral("06:00"));
        QCOMPARE(widget<QAbstractSpinBox>("wp_durationTime")->text(), QStringLiteral("20"));
        checkRows("wp_zone", 2, problems);
        checkRows("wp_days", 3, problems);
        const QSize plans = widget<QScrollArea>("wp_scrollArea")->viewport()->size();
        // A row higher than the list's viewport could not be seen whole at any scroll position.
        if (row->height() > plans.height())
            problems << QStringLiteral("a plan row is %1 px high, the plan list shows %2")
                            .arg(row->height())
                            .arg(plans.height());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // A changed plan saved with a tap on "Zapisz", the page scrolled to show
    // it: the page stays where it was, the plan stays chosen with its days,
    // and the controller's confirmation shows in its row.
    void pageKeepsItsPlaceAcrossASave_data()
    {
        ScreenFit::screens_data();
    }

    void pageKeepsItsPlaceAcrossASave()
    {
        QFETCH(QSize, screen);
        QVERIFY(showHouse(screen));
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        ScreenFit::settle();
        auto *page = window->findChild<WateringPlan *>();
        PlanFrame *row = page->rows().value(1);
        QVERIFY(row && row->isVisible());
        ScreenFit::fingerTap(row, row->rect().center(), 0);
        QCOMPARE(page->currentPlan(), 1);

        auto *pageScroll = widget<QScrollArea>("wp_pageScroll");
        auto *save = widget<QPushButton>("wp_save");
        // Brings the button into the shown part so that the tap can reach it, and where the page
        // is higher than the screen gives it a scroll position that could be lost by the save.
        pageScroll->ensureWidgetVisible(save);
        ScreenFit::settle();
        // Differs from the 20 that the sample plan starts with, so the text awaited below can
        // appear in the row only after the change.
        widget<QSpinBox>("wp_durationTime")->setValue(25);
        // Gathers everything that must survive the save into one string, read anew at each call,
        // so a failed comparison prints both states in full.
        const auto place = [&] {
            QStringList days;
            for (const QListWidgetItem *day : widget<QListWidget>("wp_days")->selectedItems())
                days << day->text();
            return QStringLiteral("page scrolled to %1,%2, plans to %3, plan %4 chosen, days %5")
                .arg(pageScroll->horizontalScrollBar()->value())
                .arg(pageScroll->verticalScrollBar()->value())
                .arg(widget<QScrollArea>("wp_scrollArea")->verticalScrollBar()->value())
                .arg(page->currentPlan())
                .arg(days.join(QLatin1Char(' ')));
        };
        // Taken after the scrolling and the new duration but before the tap, so that the save is
        // the only thing between the two states.
        const QString before = place();
        const int sent = session.requests.size();
        ScreenFit::fingerTap(save, save->rect().center(), 0);
        // The row gets its new text from the controller's answer, so this waits for up to 10
        // seconds. The number of requests is compared after that, when exactly one more must have
        // been sent.
        QTRY_VERIFY_WITH_TIMEOUT(page->rowText(1).contains(QLatin1String("trwania 25")), 10000);
        ScreenFit::settle();
        QCOMPARE(session.requests.size(), sent + 1);
        QCOMPARE(place(), before);
        QCOMPARE(widget<QSpinBox>("wp_durationTime")->value(), 25);
    }
};

TARVO_TEST(ScreenFitWateringTest)
#include "screen-fit-watering-test.moc"
