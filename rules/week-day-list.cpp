#include "rules/week-day-list.h"

#include "core/singleton.h"
#include "widgets/list-rows.h"

#include <QScrollBar>

WeekDayList::WeekDayList(QWidget *parent, int rowHeight, int leastRows)
    : QListWidget(parent)
    , rowHeight(rowHeight)
    , leastRows(leastRows)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setUniformItemSizes(true);
    const QLocale &locale = Singleton::getInstance()->locale;
    for (int day = 1; day <= 7; ++day) {
        auto *item = new QListWidgetItem(locale.dayName(day, QLocale::LongFormat), this);
        item->setData(Qt::UserRole, day);
        // No width of its own: a row takes the list's width.
        item->setSizeHint(QSize(0, rowHeight));
    }
}

QSize WeekDayList::minimumSizeHint() const
{
    int widest = 0;
    for (int row = 0; row < count(); ++row)
        widest = qMax(widest, fontMetrics().horizontalAdvance(item(row)->text()));
    int width = 2 * frameWidth() + widest + 2 * ListRows::textMargin(this);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || leastRows < count())
        width += verticalScrollBar()->sizeHint().width();
    const QSize least(width, ListRows::heightFor(this, qMin(leastRows, count()), rowHeight));
    return least.expandedTo(QListWidget::minimumSizeHint());
}
