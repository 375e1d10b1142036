#include "widgets/wrapped-rows-delegate.h"

#include "widgets/list-rows.h"

#include <QListView>
#include <QStyle>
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

WrappedRowsDelegate::WrappedRowsDelegate(QListView *list, int minRowHeight)
    : QStyledItemDelegate(list)
    , list(list)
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

int WrappedRowsDelegate::textWidth(const QStyleOptionViewItem &option) const
{
    // The style keeps a margin on each side of the text and of the icon.
    const int margin = ListRows::textMargin(list);
    int width = list->viewport()->width() - 2 * margin;
    if (option.features & QStyleOptionViewItem::HasDecoration)
        width -= option.decorationSize.width() + 2 * margin;
    return width;
}

void WrappedRowsDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->features |= QStyleOptionViewItem::WrapText;
    option->text = breakLongWords(option->text, option->fontMetrics, textWidth(*option));
}

// The view asks with its own rectangle, frame and scroll bar included: the
// text wraps at the width a row is drawn in, the viewport's.
QSize WrappedRowsDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    item.rect.setWidth(list->viewport()->width());
    const QSize size = list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &item, QSize(), list);
    return QSize(qMin(size.width(), item.rect.width()), qMax(size.height(), minRowHeight));
}
