#include "widgets/my-calendar.h"

#include "widgets/date-edits.h"
#include "ui_my-calendar.h"

MyCalendar::MyCalendar(QObject *, QWidget *parent)
    : FadingPopup(parent)
    , ui(new Ui::MyCalendar)
{
    ui->setupUi(this);
    // A window of its own: it takes the configured language, not the system's.
    DateEdits::useConfiguredLocale(ui->calendarWidget);
    connect(ui->closeButton, &QPushButton::clicked, this, &MyCalendar::closeClicked);
    setStyles();
}

MyCalendar::~MyCalendar()
{
    delete ui;
}

QDate MyCalendar::selectedDate() const
{
    return ui->calendarWidget->selectedDate();
}

void MyCalendar::setDate(const QDate &date)
{
    ui->calendarWidget->setSelectedDate(date);
}

void MyCalendar::calcPosition(QWidget *stop_item, int x_offset)
{
    placeOn(stop_item, x_offset, 3);
    setAnimation();
}

void MyCalendar::setStyles()
{
    styleFrame(ui->centralwidget, ui->frame);
}

// Reports the date once, even if "Zamknij" is tapped again while fading out.
void MyCalendar::closeClicked()
{
    if (!takeAnswer())
        return;
    emit dateSelected(ui->calendarWidget->selectedDate());
    start(false);
}
