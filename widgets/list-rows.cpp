/*
 * Adds up pixel sizes from the view's own style, frame, header and font, and turns them into
 * minimum sizes.
 */
#include "widgets/list-rows.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

namespace ListRows {

int textMargin(const QAbstractItemView *view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

int outerHeight(const QAbstractItemView *view)
{
    int height = 2 * view->frameWidth();
    if (const auto *table = qobject_cast<const QTableView *>(view)) {
        const QHeaderView *header = table->horizontalHeader();
        // Asks isHidden(), not isVisible(): a header on a page not shown yet is not visible, but
        // still needs its room.
        if (!header->isHidden())
            height += header->sizeHint().height();
    }
    if (view->horizontalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        height += view->horizontalScrollBar()->sizeHint().height();
    return height;
}

int heightFor(const QAbstractItemView *view, int rows, int rowHeight)
{
    // With a frame of 1, a header of 30 and no fixed scroll bar, 3 rows of 40 need 2 + 30 + 120 =
    // 152.
    return outerHeight(view) + rows * rowHeight;
}

void keepRows(QAbstractItemView *view)
{
    // Applies the style first, since it can change the frame and font measured below. The minimums
    // are only ever raised: a larger one already set stays.
    view->ensurePolished();
    view->setMinimumHeight(qMax(view->minimumHeight(), heightFor(view, shownRows, rowHeight)));
    const int width = 2 * view->frameWidth() + shownChars * view->fontMetrics().averageCharWidth()
        + view->verticalScrollBar()->sizeHint().width();
    view->setMinimumWidth(qMax(view->minimumWidth(), width));
}

} // namespace ListRows
