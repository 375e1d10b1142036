/*
 * Runs the date picker as a frameless, application-modal window that begins fully transparent.
 * start() hands both fades to the fader; closeButton emits the selected date and starts the fade
 * out, and the fader's fadedOut signal then closes the window.
 */
#include "widgets/my_calendar.h"

#include "ui_my_calendar.h"
#include "widgets/popup-fader.h"
#include "widgets/popup-support.h"

MyCalendar::MyCalendar(QObject *, QWidget *parent)
    : QMainWindow(parent)
    , ui(new Ui::MyCalendar)
    , fading(new PopupFader(this, this))
{
    ui->setupUi(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::ToolTip);
    // close() in closeFinished() thus destroys the object, so it must live on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::ApplicationModal);
    setWindowOpacity(0);
    connect(ui->closeButton, &QPushButton::clicked, this, &MyCalendar::closeClicked);
    connect(fading, &PopupFader::fadedOut, this, &MyCalendar::closeFinished);
    setStyles();
    setAnimation();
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

void MyCalendar::setId(int newId)
{
    id = newId;
}

void MyCalendar::calcPosition(QWidget *stop_item, int x_offset)
{
    // With no stop_item the size is -1 by -1, so both thirds come out as 0; a 300 by 90 item gives
    // 100 and 30.
    const QSize reference = stop_item ? stop_item->size() : QSize();
    Popup::place(this, Popup::centredOn(reference, x_offset, reference.width() / 3, reference.height() / 3));
    setAnimation();
}

void MyCalendar::start(bool show)
{
    if (show)
        fading->showFaded();
    else
        fading->hideFaded();
}

void MyCalendar::setStyles()
{
    ui->centralwidget->setStyleSheet(QStringLiteral("QWidget {background-color: gray}"));
    ui->frame->setStyleSheet(Popup::styleSheet());
}

void MyCalendar::setAnimation()
{
    fading->setDurations(fadeInDuration, fadeOutDuration);
}

// Reports the date once, even if "Zamknij" is tapped again while fading out.
void MyCalendar::closeClicked()
{
    if (answered)
        return;
    // Set before the signal, so a slot that leads back here cannot report twice.
    answered = true;
    emit dateSelected(ui->calendarWidget->selectedDate());
    start(false);
}

void MyCalendar::closeFinished()
{
    close();
}
