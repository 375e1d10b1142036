#include "widgets/own-drag-guard.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QApplication>
#include <QGraphicsView>
#include <QScrollBar>
#include <QScrollPrepareEvent>

OwnDragGuard::OwnDragGuard(QAbstractScrollArea *page)
    : QObject(page->viewport())
    , page(page)
{
    page->viewport()->installEventFilter(this);
}

// A direction whose scroll bar is always off is not scrolled: a list of
// records a few pixels wider than its area still passes a drag to its page.
bool OwnDragGuard::hasMoreToShow(const QAbstractScrollArea *area)
{
    auto scrolls = [](Qt::ScrollBarPolicy policy, const QScrollBar *bar) {
        return policy != Qt::ScrollBarAlwaysOff && bar->maximum() > 0;
    };
    return scrolls(area->verticalScrollBarPolicy(), area->verticalScrollBar())
        || scrolls(area->horizontalScrollBarPolicy(), area->horizontalScrollBar());
}

bool OwnDragGuard::takesDrag(QWidget *w)
{
    if (qobject_cast<QAbstractSlider *>(w))
        return true;
    if (auto *graph = qobject_cast<QGraphicsView *>(w))
        return graph->isInteractive() && graph->scene();
    if (auto *list = qobject_cast<QAbstractItemView *>(w); list && list->dragEnabled())
        return true;
    if (auto *area = qobject_cast<QAbstractScrollArea *>(w))
        return hasMoreToShow(area);
    return false;
}

// The scroller asks its area whether it may start where the finger went
// down; an ignored question leaves it idle and the press goes on at once.
// A page that fits the screen has nothing to scroll: its taps are not held
// back while the scroller waits for a drag. A held-back press is handed on
// to the widget the screen shows under the finger: where that is none of
// this page's (the point lies off the screen), the press is not held back.
bool OwnDragGuard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::ScrollPrepare)
        return false;
    if (!hasMoreToShow(page))
        return true;
    auto *viewport = static_cast<QWidget *>(watched);
    const QPoint at = static_cast<QScrollPrepareEvent *>(event)->startPos().toPoint();
    const QWidget *shown = QApplication::widgetAt(viewport->mapToGlobal(at));
    if (!shown || !(shown == viewport || viewport->isAncestorOf(shown)))
        return true;
    for (QWidget *w = viewport->childAt(at); w && w != viewport; w = w->parentWidget()) {
        if (takesDrag(w))
            return true;
    }
    return false;
}
