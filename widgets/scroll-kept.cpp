/*
 * Records a view's scroll position on construction, with an id role also the rows in view, and
 * restores it on destruction. The view must outlive this object.
 */
#include "widgets/scroll-kept.h"

#include <QAbstractItemView>
#include <QScrollBar>

ScrollKept::ScrollKept(QAbstractItemView *view, int idRole)
    : view(view)
    , idRole(idRole)
    , scrolled(view->verticalScrollBar()->value())
    , autoScroll(view->hasAutoScroll())
{
    view->setAutoScroll(false);
    const QAbstractItemModel *model = view->model();
    if (idRole < 0 || !model)
        return;
    const int height = view->viewport()->height();
    for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
        const QModelIndex index = model->index(row, 0, view->rootIndex());
        const QRect rect = view->visualRect(index);
        if (rect.isEmpty() || rect.bottom() < 0)
            continue;
        // Rows run from top to bottom, so none after this one is in view.
        if (rect.top() >= height)
            break;
        inView.append({index.data(idRole), rect.top(), row});
    }
}

// The rows are laid out first: until then the scroll bar has no range to
// hold the value.
ScrollKept::~ScrollKept()
{
    view->setAutoScroll(autoScroll);
    view->doItemsLayout();
    if (!putBackRows())
        view->verticalScrollBar()->setValue(scrolled);
}

bool ScrollKept::putBackRows()
{
    const QAbstractItemModel *model = view->model();
    if (inView.isEmpty() || !model)
        return false;
    const int rows = model->rowCount(view->rootIndex());
    QScrollBar *bar = view->verticalScrollBar();
    // If the first saved row is gone, the next one still present becomes the anchor.
    for (const InView &was : qAsConst(inView)) {
        for (int row = 0; row < rows; ++row) {
            const QModelIndex index = model->index(row, 0, view->rootIndex());
            if (index.data(idRole) != was.id)
                continue;
            bar->setValue(scrolled);
            // Per item the bar counts rows: scrolled 5 with row 7 now at 9 gives 7. Per pixel, a
            // bar at 100 and a row now at 60 that was at 20 give 140.
            if (view->verticalScrollMode() == QAbstractItemView::ScrollPerItem)
                bar->setValue(scrolled + row - was.row);
            else
                bar->setValue(bar->value() + view->visualRect(index).top() - was.top);
            return true;
        }
    }
    return false;
}
