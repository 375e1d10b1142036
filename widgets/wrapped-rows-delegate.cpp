#include "widgets/wrapped-rows-delegate.h"

#include "widgets/list-rows.h"

#include <QEvent>
#include <QHeaderView>
#include <QListView>
#include <QStyle>
#include <QTableView>
#include <QTextBoundaryFinder>
#include <QTimer>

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
    auto *delegate = new WrappedRowsDelegate(table, minRowHeight);
    table->setItemDelegate(delegate);
    table->setWordWrap(true);
    table->setTextElideMode(Qt::ElideNone);
    QHeaderView *rows = table->verticalHeader();
    rows->setMinimumSectionSize(minRowHeight);
    rows->setDefaultSectionSize(minRowHeight);
    // The rows are laid out again when texts or a column's width change, once
    // for all the changes of one pass (a transfer fills thousands of rules, a
    // page sets its widths one after another) and only while the table shows:
    // measuring every row at each change made a large house's transfer slow.
    delegate->rewrap = new QTimer(delegate);
    delegate->rewrap->setSingleShot(true);
    delegate->rewrap->setInterval(0);
    connect(delegate->rewrap, &QTimer::timeout, delegate, [table] {
        if (table->isVisible())
            table->resizeRowsToContents();
    });
    auto later = [timer = delegate->rewrap] { timer->start(); };
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, delegate, later);
    const QAbstractItemModel *model = table->model();
    connect(model, &QAbstractItemModel::rowsInserted, delegate, later);
    connect(model, &QAbstractItemModel::dataChanged, delegate, later);
    connect(model, &QAbstractItemModel::modelReset, delegate, later);
    connect(model, &QAbstractItemModel::layoutChanged, delegate, later);
    table->installEventFilter(delegate);
}

bool WrappedRowsDelegate::eventFilter(QObject *watched, QEvent *event)
{
    if (rewrap && watched == view && event->type() == QEvent::Show)
        rewrap->start();
    return QStyledItemDelegate::eventFilter(watched, event);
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

// A list asks with its own rectangle, frame and scroll bar included: the
// text wraps at the width a row is drawn in.
QSize WrappedRowsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.rect.setWidth(cellWidth(index));
    const QSize size = view->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), view);
    return QSize(qMin(size.width(), item.rect.width()), qMax(size.height(), minRowHeight));
}
