#include "widgets/wrapped-rows-delegate.h"

#include "widgets/list-rows.h"
#include "widgets/table-row-heights.h"

#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTableView>
#include <QTextBoundaryFinder>

namespace {

const QChar zeroWidthSpace(0x200B);

// A word wider than the row breaks between two letters where it must (a
// zero-width space lets the text wrap there) rather than being cut short.
QString breakLongWords(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList words = text.split(QLatin1Char(' '));
    for (QString &word : words) {
        if (metrics.horizontalAdvance(word) <= width)
            continue;
        QString broken;
        QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, word);
        int from = 0;
        while (letters.toNextBoundary() > 0) {
            if (from > 0)
                broken += zeroWidthSpace;
            broken += word.mid(from, letters.position() - from);
            from = letters.position();
        }
        word = broken;
    }
    return words.join(QLatin1Char(' '));
}

} // namespace

WrappedRowsDelegate::WrappedRowsDelegate(QAbstractItemView *view, int minRowHeight)
    : QStyledItemDelegate(view)
    , view(view)
    , minRowHeight(minRowHeight)
{
}

void WrappedRowsDelegate::install(QListView *list, int minRowHeight)
{
    list->setItemDelegate(new WrappedRowsDelegate(list, minRowHeight));
    list->setWordWrap(true);
    list->setTextElideMode(Qt::ElideNone);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A new width lays the rows out again, with the lines the width gives.
    list->setResizeMode(QListView::Adjust);
}

void WrappedRowsDelegate::install(QTableView *table, int minRowHeight)
{
    table->setItemDelegate(new WrappedRowsDelegate(table, minRowHeight));
    table->setWordWrap(true);
    table->setTextElideMode(Qt::ElideNone);
    QHeaderView *rows = table->verticalHeader();
    rows->setMinimumSectionSize(minRowHeight);
    rows->setDefaultSectionSize(minRowHeight);
    new TableRowHeights(table);
}

int WrappedRowsDelegate::cellWidth(const QModelIndex &index) const
{
    if (const auto *table = qobject_cast<const QTableView *>(view))
        return table->columnWidth(index.column()) - (table->showGrid() ? 1 : 0);
    return view->viewport()->width();
}

int WrappedRowsDelegate::textWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The style keeps a margin on each side of the text and of the icon.
    const int margin = ListRows::textMargin(view);
    int width = cellWidth(index) - 2 * margin;
    if (option.features & QStyleOptionViewItem::HasDecoration)
        width -= option.decorationSize.width() + 2 * margin;
    return width;
}

void WrappedRowsDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::WrapText;
    option->text = breakLongWords(option->text, option->fontMetrics, textWidth(*option, index));
}

// A list asks with its own rectangle, frame and scroll bar included, a
// table's measure of one cell with none: the text wraps at the width a row is
// drawn in (the style wraps only in a rectangle of some height).
QSize WrappedRowsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.rect.setSize(QSize(cellWidth(index), qMax(1, item.rect.height())));
    const QSize size = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), view);
    return QSize(qMin(size.width(), item.rect.width()), qMax(size.height(), minRowHeight));
}
