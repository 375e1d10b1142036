#pragma once

#include <QList>
#include <QObject>

class QCheckBox;
class QListWidget;
class QListWidgetItem;
class QVBoxLayout;
class QWidget;

// The week days of a logic rule or motion-light binding in its editor:
// "Codziennie" above the seven days by name (1 Monday … 7 Sunday), each tap
// toggling a day. The days are the rows chosen, in week order whatever order
// they were tapped or stored in, and the request keeps that order.
class RuleDays : public QObject
{
    Q_OBJECT

public:
    explicit RuleDays(QWidget *parent);

    QCheckBox *allDaysBox() const { return allDays; }
    QListWidget *daysList() const { return list; }
    // The box above the list, for the editor's layout.
    QVBoxLayout *column() const { return layout; }

    QList<int> days() const;
    // The rows and the box show these days.
    void setDays(const QList<int> &days);

signals:
    // The user changed the days.
    void edited();

public slots:
    void allDaysClicked(bool checked);
    void dayItemClicked(QListWidgetItem *item);

private:
    void showAllDays();

    QCheckBox *allDays;
    QListWidget *list;
    QVBoxLayout *layout;
};
