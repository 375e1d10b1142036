#pragma once

#include <QObject>
#include <QPointer>

class QCalendarWidget;
class QTableView;

// Makes a month calendar usable by a finger: its size hint asks for week
// rows a finger can hit and a layout gives it that height at least; where
// less room is given (placed by hand) the rows shrink evenly, never cut.
// Week numbers give their column to the days, and the weekday headers take
// the locale's short day names where its cells hold them whole, its narrow
// ones where not; a page that grows offers the short ones their room again.
// The navigation arrows are sized in the style sheet. Owned by the calendar.
class CalendarFit : public QObject
{
    Q_OBJECT

public:
    // Height of a week row the size hint asks for.
    static constexpr int rowPx = 32;

    static void apply(QCalendarWidget *calendar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CalendarFit(QCalendarWidget *calendar, QTableView *grid);

    void fitRows();
    void chooseHeaders();
    void offerShortNames();
    void watchPage();

    QCalendarWidget *calendar;
    QTableView *grid;
    // Only compared with the watched object.
    const QObject *calendarObject;
    const QObject *gridViewport;
    // The widget whose layout places the calendar.
    QPointer<QWidget> page;
};
