/*
 * Declares the picker as a window of its own that hands its fades to a PopupFader and gives its
 * answer through dateSelected.
 */
#pragma once

#include <QDate>
#include <QMainWindow>

class PopupFader;

namespace Ui {
class MyCalendar;
}

// Fading date picker: a month calendar and "Zamknij", which reports the
// selected date.
class MyCalendar : public QMainWindow
{
    Q_OBJECT

public:
    MyCalendar(QObject *owner, QWidget *parent);
    ~MyCalendar() override;

    PopupFader *fader() const { return fading; }
    QDate selectedDate() const;

signals:
    void dateSelected(const QDate &date);

public slots:
    void setDate(const QDate &date);
    void setId(int id);
    void calcPosition(QWidget *stop_item, int x_offset);
    void start(bool show);
    void setStyles();
    void setAnimation();
    void closeClicked();
    void closeFinished();

private:
    // Created in the constructor and deleted in the destructor.
    Ui::MyCalendar *ui;
    PopupFader *fading;
    int id = 0;
    int fadeInDuration = 300;
    int fadeOutDuration = 200;
    // Never reset, so one object gives a single answer.
    bool answered = false;
};
