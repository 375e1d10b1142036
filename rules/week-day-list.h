#pragma once

#include <QListWidget>

// The seven week days by name (1 Monday … 7 Sunday, the day in Qt::UserRole)
// in the settings' language, any number selected, each tap toggling a row.
// The chosen days are read in week order, whatever order they were tapped in:
// of this list or of any list of the seven days built alike.
// It asks its layout for room to show leastRows rows whole and the longest
// name whole, and never scrolls sideways: a row is as wide as the list.
class WeekDayList : public QListWidget
{
    Q_OBJECT

public:
    WeekDayList(QWidget *parent, int rowHeight, int leastRows);

    QSize minimumSizeHint() const override;

    // The list's selected days, in week order.
    static QList<int> chosenDays(const QListWidget *list);
    // Exactly the rows of these days are selected; other numbers select none.
    static void chooseDays(QListWidget *list, const QList<int> &days);

    // The least size of a list of the week days that shows leastRows rows
    // of rowHeight whole and its longest name whole, without scrolling
    // sideways (its rows as wide as the list).
    static QSize leastSize(const QListWidget *list, int rowHeight, int leastRows);

private:
    int rowHeight;
    int leastRows;
};
