#pragma once

#include "widgets/fading-popup.h"

#include <QList>

class QListWidget;
class QPushButton;

// The popup in which the week days of a cyclic timed rule are picked: the
// seven days by name (1 Monday … 7 Sunday), any number selected, "Wybierz
// wszystkie" toggles all, and "Zamknij" (only with a day chosen) reports them
// when they differ from the days it was given last: a picker that only
// looked hands back nothing.
class DaysParam : public FadingPopup
{
    Q_OBJECT

public:
    explicit DaysParam(QWidget *parent);

    QListWidget *dayList() const { return days; }
    QPushButton *closeButton() const { return closeDays; }
    QPushButton *selectAllButton() const { return selectAll; }

signals:
    // The chosen days in week order.
    void daysSelected(QList<int> days);

public slots:
    void setDays(const QList<int> &selected);
    void calcPosition(QWidget *stop_item, int x_offset);
    void setStyles();
    void closeClicked();
    void selectionChanged();
    void selectAllClicked();

private:
    QWidget *central;
    QWidget *frame;
    QListWidget *days;
    QPushButton *selectAll;
    QPushButton *closeDays;
    QList<int> given;
};
