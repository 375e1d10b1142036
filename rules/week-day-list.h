#pragma once

#include <QListWidget>

// The seven week days by name (1 Monday … 7 Sunday, the day in Qt::UserRole)
// in the settings' language, any number selected, each tap toggling a row.
// It asks its layout for room to show leastRows rows whole and the longest
// name whole, and never scrolls sideways: a row is as wide as the list.
class WeekDayList : public QListWidget
{
    Q_OBJECT

public:
    WeekDayList(QWidget *parent, int rowHeight, int leastRows);

    QSize minimumSizeHint() const override;

private:
    int rowHeight;
    int leastRows;
};
