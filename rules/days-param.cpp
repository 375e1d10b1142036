/*
 * Lets the user pick week days in a popup and reports the choice when it is closed. setDays marks
 * the current days and remembers them as given; closeClicked compares the final choice with that
 * and emits daysSelected only if it differs. Each selection change passes through
 * selectionChanged, which keeps the close button in step.
 */
#include "rules/days-param.h"

#include "rules/week-day-list.h"
#include "widgets/popup-support.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Touch-sized rows, low enough that all seven days show in a popup on the
// smallest screen.
const int rowHeight = 36;
} // namespace

DaysParam::DaysParam(QWidget *parent)
    : FadingPopup(parent)
    , central(new QWidget(this))
    , frame(new QFrame(central))
    , days(new WeekDayList(frame, rowHeight, 7))
    , selectAll(new QPushButton(tr("Wybierz wszystkie"), frame))
    , closeDays(new QPushButton(tr("Zamknij"), frame))
{
    setObjectName(QStringLiteral("DaysParam"));
    central->setObjectName(QStringLiteral("centralwidget"));
    frame->setObjectName(QStringLiteral("frame"));
    days->setObjectName(QStringLiteral("dayList"));
    selectAll->setObjectName(QStringLiteral("selectAllDays"));
    closeDays->setObjectName(QStringLiteral("closeButton"));
    static_cast<QFrame *>(frame)->setFrameShape(QFrame::StyledPanel);
    static_cast<QFrame *>(frame)->setFrameShadow(QFrame::Raised);
    days->setSelectionBehavior(QAbstractItemView::SelectRows);

    auto *grid = new QGridLayout(central);
    grid->addWidget(frame);
    auto *column = new QVBoxLayout(frame);
    auto *listPart = new QVBoxLayout;
    listPart->addWidget(days, 6);
    listPart->addWidget(selectAll, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(closeDays, 2);
    buttons->addStretch(1);
    // With the inner 6 to 1 split, the stretch factors aim at 6/8 of the height for the list and
    // 1/8 for each button row.
    column->addLayout(listPart, 7);
    column->addLayout(buttons, 1);
    setCentralWidget(central);

    connect(closeDays, &QPushButton::clicked, this, &DaysParam::closeClicked);
    connect(days->selectionModel(), &QItemSelectionModel::selectionChanged, this, &DaysParam::selectionChanged);
    connect(selectAll, &QPushButton::clicked, this, &DaysParam::selectAllClicked);
    setStyles();
    // Called by hand because no selection signal has arrived yet to set the close button's state.
    selectionChanged();
}

void DaysParam::setDays(const QList<int> &selected)
{
    WeekDayList::chooseDays(days, selected);
    // Read back from the list instead of copying selected, so that both sides of the later
    // comparison are in week order. Days passed as 3, 1 and left untouched then do not count as a
    // change.
    given = WeekDayList::chosenDays(days);
    selectionChanged();
}

void DaysParam::calcPosition(QWidget *stop_item, int x_offset)
{
    const QSize size = stop_item ? stop_item->size() : QSize();
    const int w = size.width() / 3;
    const int h = size.height() / 2;
    // Centres the popup over stop_item: for 900 by 600 and an offset of 100, it is 300 by 300 at x
    // 400, y 150. Without stop_item the size is -1 by -1, and the integer divisions reduce the
    // rectangle to 0 by 0 at x_offset.
    Popup::place(this, QRect(x_offset + size.width() / 2 - w / 2, size.height() / 2 - h / 2, w, h));
    setAnimation();
}

void DaysParam::setStyles()
{
    setProperty("mainPage", true);
    days->setProperty("listView1Style", true);
    styleFrame(central, frame);
}

void DaysParam::selectionChanged()
{
    // An empty choice cannot be confirmed with the button.
    closeDays->setEnabled(!days->selectedItems().isEmpty());
}

void DaysParam::selectAllClicked()
{
    // Works as a toggle: with all seven chosen it clears them, which also disables closing; with
    // fewer it selects all.
    if (days->selectedItems().count() == days->count())
        days->clearSelection();
    else
        days->selectAll();
}

// Reports once, in week order whatever order the days were tapped in.
void DaysParam::closeClicked()
{
    if (!takeAnswer())
        return;
    const QList<int> chosen = WeekDayList::chosenDays(days);
    if (chosen != given)
        emit daysSelected(chosen);
    // Reached with or without a change, and only after the signal has been delivered to direct
    // connections.
    start(false);
}
