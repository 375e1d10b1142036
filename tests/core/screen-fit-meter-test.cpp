#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "floorplan/counter-item.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "sensors/counter-info.h"
#include "sensors/counter-view.h"

#include <QCalendarWidget>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace {

const int waitMs = 20000;

// Where the scene draws an item on the screen.
QRect onScreen(const QGraphicsView *view, const QGraphicsItem *item)
{
    const QRect inView = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    return QRect(view->viewport()->mapToGlobal(inView.topLeft()), inView.size());
}

} // namespace

// The meter popup's calendars (the range's first and last day) on the
// screens of the panels: a tap on a date button opens a calendar that lies
// whole on the plan, names its weekdays whole, shows every week row whole
// and a finger's height, and both month arrows.
class ScreenFitMeterTest : public QObject
{
    Q_OBJECT

    // The two date buttons, the range's first day and its last, left to right.
    static QList<QGraphicsProxyWidget *> dateButtons(const CounterInfo *popup)
    {
        QList<QGraphicsProxyWidget *> buttons;
        for (QGraphicsItem *child : popup->backdrop()->childItems()) {
            for (QGraphicsItem *item : child->childItems()) {
                auto *proxy = dynamic_cast<QGraphicsProxyWidget *>(item);
                auto *button = proxy ? qobject_cast<QPushButton *>(proxy->widget()) : nullptr;
                if (button && QDate::fromString(button->text(), QStringLiteral("yyyy-MM-dd")).isValid())
                    buttons << proxy;
            }
        }
        std::sort(buttons.begin(), buttons.end(), [](const auto *a, const auto *b) { return a->x() < b->x(); });
        return buttons;
    }

    // A tap on a button, where the plan shows it.
    static void tap(QGraphicsView *view, const QGraphicsProxyWidget *button)
    {
        const QRect shown = onScreen(view, button);
        ScreenFit::fingerTap(view->viewport(), view->viewport()->mapFromGlobal(shown.center()), 0);
    }

private slots:
    void cleanup() { RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}}); }

    void meterCalendarsFit_data() { ScreenFit::screens_data(); }

    void meterCalendarsFit()
    {
        QFETCH(QSize, screen);
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, screen));
        MainWindow &window = *session.window;
        auto *view = window.findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
        auto *meters = window.findChild<CounterView *>();
        // The first meter of the house, on its floor in the middle of the plan.
        window.changePage(0, 1);
        QTest::qWait(700); // the floor's fade
        CounterItem *icon = nullptr;
        for (QGraphicsItem *item : view->scene()->items()) {
            auto *meter = dynamic_cast<CounterItem *>(item);
            if (meter && meter->getIconId() == 1)
                icon = meter;
        }
        QVERIFY(icon);
        const QPointF middle = view->mapToScene(view->viewport()->rect()).boundingRect().center();
        icon->setPos(icon->pos() + icon->parentItem()->mapFromScene(middle)
                     - icon->parentItem()->mapFromScene(icon->sceneBoundingRect().center()));
        meters->showCounterLayer(1);
        CounterInfo *popup = meters->popup();
        QVERIFY(popup);
        QCalendarWidget *calendar = popup->calendar();
        const QRect plan(view->viewport()->mapToGlobal(QPoint(0, 0)), view->viewport()->size());
        QStringList problems;

        const QList<QGraphicsProxyWidget *> buttons = dateButtons(popup);
        QCOMPARE(buttons.size(), 2);
        QTRY_COMPARE(buttons.first()->effectiveOpacity(), 1.0);
        for (int i = 0; i < buttons.size(); ++i) {
            const QString where = QStringLiteral("meter calendar %1").arg(i == 0 ? "from" : "to");
            tap(view, buttons.at(i));
            QVERIFY2(calendar->graphicsProxyWidget()->isVisible(), qPrintable(where));
            ScreenFit::checkCalendar(calendar, onScreen(view, calendar->graphicsProxyWidget()), plan, ScreenFit::fingerPx,
                                     where, problems);
            // A second tap on the button closes it.
            tap(view, buttons.at(i));
            QVERIFY(!calendar->graphicsProxyWidget()->isVisible());
        }
        meters->closeCounterLayer();
        E2eRig::endSession(session);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

TARVO_TEST(ScreenFitMeterTest)
#include "screen-fit-meter-test.moc"
