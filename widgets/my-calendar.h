#pragma once

#include "widgets/fading-popup.h"

#include <QDate>

namespace Ui {
class MyCalendar;
}

// Fading date picker: a month calendar and "Zamknij", which reports the
// selected date.
class MyCalendar : public FadingPopup
{
    Q_OBJECT

public:
    MyCalendar(QObject *owner, QWidget *parent);
    ~MyCalendar() override;

    QDate selectedDate() const;

signals:
    void dateSelected(const QDate &date);

public slots:
    void setDate(const QDate &date);
    void calcPosition(QWidget *stop_item, int x_offset);
    void setStyles();
    void closeClicked();

private:
    Ui::MyCalendar *ui;
};
