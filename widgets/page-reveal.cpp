#include "widgets/page-reveal.h"

#include <QAbstractItemView>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The scroll bar's value that shows the span from first to last (inclusive)
// in shown pixels, moved as little as it takes; a span longer than what
// shows keeps its start in view.
int valueShowing(const QScrollBar *bar, int first, int last, int shown)
{
    int value = bar->value();
    if (last + 1 > value + shown)
        value = last + 1 - shown;
    if (first < value)
        value = first;
    return value;
}

} // namespace

namespace PageReveal {

void showRect(QWidget *inner, const QRect &rect)
{
    if (!inner || !rect.isValid())
        return;
    // Each area's scroll moves the rectangle within the next one out.
    for (QWidget *w = inner->parentWidget(); w; w = w->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(w);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(inner))
            continue;
        const QRect at(inner->mapTo(area->widget(), rect.topLeft()), rect.size());
        const QSize shown = area->viewport()->size();
        QScrollBar *down = area->verticalScrollBar();
        down->setValue(valueShowing(down, at.top(), at.bottom(), shown.height()));
        QScrollBar *across = area->horizontalScrollBar();
        across->setValue(valueShowing(across, at.left(), at.right(), shown.width()));
    }
}

void showRow(QAbstractItemView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    showRect(view->viewport(), view->visualRect(index));
}

} // namespace PageReveal
