#include "widgets/row-height-delegate.h"

RowHeightDelegate::RowHeightDelegate(QObject *parent)
    : QItemDelegate(parent)
{
}

void RowHeightDelegate::setRowHeight(int rowHeight)
{
    height = rowHeight;
}

// The list view stretches every row to its own width.
QSize RowHeightDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return QSize(1, height);
}
