/*
 * Fills a list with one row per week day and keeps the day's number in the row's data. Reading,
 * choosing and measuring are static and take a plain list, so they serve other widgets whose rows
 * carry the same data.
 */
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
    // Takes the larger of the two hints in each direction, so the base class's own minimum still
    // holds.
    return leastSize(this, rowHeight, leastRows).expandedTo(QListWidget::minimumSizeHint());
}

QList<int> WeekDayList::chosenDays(const QListWidget *list)
{
    QList<int> days;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected())
            days.append(list->item(row)->data(Qt::UserRole).toInt());
    }
    return days;
}

void WeekDayList::chooseDays(QListWidget *list, const QList<int> &days)
{
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setSelected(days.contains(list->item(row)->data(Qt::UserRole).toInt()));
}

QSize WeekDayList::leastSize(const QListWidget *list, int rowHeight, int leastRows)
{
    int widest = 0;
    for (int row = 0; row < list->count(); ++row)
        widest = qMax(widest, list->fontMetrics().horizontalAdvance(list->item(row)->text()));
    int width = 2 * list->frameWidth() + widest + 2 * ListRows::textMargin(list);
    // The scroll bar needs width only when it can show: with seven rows, leastRows 5 adds it,
    // while 7 adds it only under the always-on policy.
    if (list->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn || leastRows < list->count())
        width += list->verticalScrollBar()->sizeHint().width();
    // A list with fewer rows asks for no empty space: leastRows 10 with seven rows gives the
    // height of seven.
    return QSize(width, ListRows::heightFor(list, qMin(leastRows, list->count()), rowHeight));
}
