/*
 * Holds three pointers, to the days, the offset and the event type, and lets the slots write
 * through them as the user taps, so a change is in the caller's variables before the popup closes.
 * setContent aims the pointers and fills the widgets, calcPosition places the window and start
 * fades it in. Closing runs from closeClicked through the fade-out to closeFinished, which reports
 * modified and closes the window; the window's destruction then deletes this object.
 */
#include "rules/logic-param.h"

#include "core/helper.h"
#include "rules/logic-mgr.h"
#include "rules/week-day-list.h"
#include "ui_logic-param.h"
#include "widgets/popup-fader.h"
#include "widgets/popup-support.h"
#include "widgets/row-height-delegate.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace {
const int dayRole = Qt::UserRole;
// Rows of a finger's height.
const int dayRowHeight = 30;
} // namespace

// The three pointers start on the object's own variables, so a slot that fires before setContent
// has somewhere to write.
LogicParam::LogicParam(QObject *parent, QWidget *parentWidget)
    : QObject(parent)
    , widget(new QWidget(parentWidget, Qt::ToolTip | Qt::FramelessWindowHint))
    , ui(new Ui::LogicParam)
    , fader(new PopupFader(widget, this))
    , days(&ownDays)
    , offset(&ownOffset)
    , logic_type(&ownLogicType)
{
    widget->setWindowModality(Qt::ApplicationModal);
    widget->setAttribute(Qt::WA_NoSystemBackground);
    // The close() in closeFinished deletes the window because of this, and the connection to
    // destroyed below then takes this object along.
    widget->setAttribute(Qt::WA_DeleteOnClose);
    widget->setWindowOpacity(0);
    ui->setupUi(widget);
    // The popup lives as long as its window.
    connect(widget, &QObject::destroyed, this, &QObject::deleteLater);

    setStyles();
    fader->setDurations(300, 200);
    connect(fader, &PopupFader::fadedOut, this, &LogicParam::closeFinished);
    connect(ui->closeButton, &QPushButton::clicked, this, &LogicParam::closeClicked);
    connect(ui->offsetDown, &QPushButton::clicked, this, &LogicParam::offsetDown);
    connect(ui->offsetUp, &QPushButton::clicked, this, &LogicParam::offsetUp);
    connect(ui->dayList, &QListWidget::itemClicked, this, &LogicParam::dayItemClicked);
    connect(ui->selectAllDays, &QPushButton::clicked, this, &LogicParam::selectAllDays);
    connect(ui->logicCombo, qOverload<int>(&QComboBox::currentIndexChanged), this, &LogicParam::logicIdxChanged);

    QListWidget *dayList = ui->dayList;
    dayList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int i = 0; i < dayList->count(); ++i) {
        // Days count from 1 in row order: row 0 is day 1, row 6 is day 7. selectAllDays numbers
        // them the same way.
        dayList->item(i)->setData(dayRole, i + 1);
        // No width of its own: a row takes the list's width.
        dayList->item(i)->setSizeHint(QSize(0, dayRowHeight));
    }
    // Every day shows by its whole name; the popup grows to hold them.
    dayList->ensurePolished();
    dayList->setMinimumSize(WeekDayList::leastSize(dayList, dayRowHeight, dayList->count()));
    {
        // The first addItem into an empty combo box moves its index from -1 to 0, which would run
        // logicIdxChanged and set modified before the user touched anything.
        const QSignalBlocker blocker(ui->logicCombo);
        ui->logicCombo->addItem(tr("Wybierz zdarzenie"), 0);
        ui->logicCombo->addItem(tr("Wschód słońca"), LogicSunrise);
        ui->logicCombo->addItem(tr("Zachód słońca"), LogicSunset);
        ui->logicCombo->addItem(tr("Początek deszczu"), LogicRainStart);
        ui->logicCombo->addItem(tr("Koniec deszczu"), LogicRainEnd);
    }
    ui->logicCombo->setItemDelegate(new RowHeightDelegate(ui->logicCombo));
}

// A popup dropped before its window closed takes the window with it.
LogicParam::~LogicParam()
{
    // When the window went first the QPointer is null, and deleting null does nothing.
    delete widget;
    delete ui;
}

void LogicParam::setStyles()
{
    Helper::setStyleProperty(widget, QStringLiteral("mainPage"), true);
    Helper::setStyleProperty(ui->dayList, QStringLiteral("listView1Style"), true);
}

void LogicParam::start(bool show)
{
    if (show)
        fader->showFaded();
    else
        fader->hideFaded();
}

// Half the reference's size, grown where the content needs more.
void LogicParam::calcPosition(QWidget *stop_item, int x_offset)
{
    const int w = stop_item->width();
    const int h = stop_item->height();
    // The popup is centred on the reference: 800 by 600 with x_offset 100 gives x 300, y 150 and a
    // size of 400 by 300.
    Popup::place(widget, QRect(x_offset + w / 2 - (w / 2) / 2, h / 2 - (h / 2) / 2, w / 2, h / 2));
}

// The pointers are kept and not the values, so the caller's variables must outlive the popup.
void LogicParam::setContent(QList<int> *days, int *offset, int *logic_type, int useTwilightSensor)
{
    this->days = days;
    this->offset = offset;
    this->logic_type = logic_type;
    this->useTwilightSensor = useTwilightSensor;
    WeekDayList::chooseDays(ui->dayList, *days);
    ui->offsetSpinBox->setValue(*offset);
    // Filling the box must not count as a choice by the user. A type without an entry makes
    // findData return -1, which leaves the box with nothing chosen.
    const QSignalBlocker blocker(ui->logicCombo);
    ui->logicCombo->setCurrentIndex(ui->logicCombo->findData(*logic_type));
}

void LogicParam::logicIdxChanged(int idx)
{
    *logic_type = ui->logicCombo->itemData(idx).toInt();
    modified = true;
}

void LogicParam::dayItemClicked()
{
    *days = WeekDayList::chosenDays(ui->dayList);
    modified = true;
}

void LogicParam::selectAllDays()
{
    // The button is a toggle: with 3 days chosen the list is refilled from day 1 on, with 7 chosen
    // it is emptied.
    const bool all = days->count() == 7;
    days->clear();
    for (int i = 0; i < ui->dayList->count(); ++i) {
        ui->dayList->item(i)->setSelected(!all);
        if (!all)
            days->append(i + 1);
    }
    modified = true;
}

void LogicParam::offsetUp()
{
    ++*offset;
    ui->offsetSpinBox->setValue(*offset);
    modified = true;
}

void LogicParam::offsetDown()
{
    // Only sunrise and sunset move before the event, and only when the
    // controller does not take them from the twilight sensor.
    const bool sunEvent = *logic_type == LogicSunrise || *logic_type == LogicSunset;
    modified = true;
    // At offset 0 a rain event stops here, and so does a sunrise taken from the twilight sensor; a
    // sunrise without the sensor goes on to -1.
    if (*offset < 1 && (useTwilightSensor != 0 || !sunEvent))
        return;
    --*offset;
    ui->offsetSpinBox->setValue(*offset);
}

void LogicParam::closeClicked()
{
    start(false);
}

void LogicParam::closeFinished()
{
    // The signal goes out before the close, so a directly connected slot still finds the window.
    emit paramClosed(modified);
    widget->close();
}
