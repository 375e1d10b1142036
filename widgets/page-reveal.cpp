#include "widgets/page-reveal.h"

#include <QAbstractItemView>
#include <QScrollArea>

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
        // A margin of half the rectangle and a pixel reaches its last pixel too.
        const QPoint centre = inner->mapTo(area->widget(), rect.center());
        area->ensureVisible(centre.x(), centre.y(), rect.width() / 2 + 1, rect.height() / 2 + 1);
    }
}

void showRow(QAbstractItemView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    showRect(view->viewport(), view->visualRect(index));
}

} // namespace PageReveal
