/*
 * Keeps the chosen week days as the selected rows of a list, with no copy of its own. A tap on the
 * everyday box or on a day updates the other control and emits edited(); setDays updates both
 * silently.
 */
#include "rules/rule-days.h"

#include "rules/rule-lists.h"
#include "rules/week-day-list.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace {
const int weekDays = 7;
// Rows of a finger's height; the list shows all seven whole.
const int rowHeight = 30;
} // namespace

RuleDays::RuleDays(QWidget *parent)
    : QObject(parent)
    , allDays(new QCheckBox(tr("Codziennie"), parent))
    , list(new WeekDayList(parent, rowHeight, weekDays))
    , layout(new QVBoxLayout)
{
    allDays->setObjectName(QStringLiteral("allDaysBox"));
    list->setObjectName(QStringLiteral("daysList"));
    list->setProperty("listView1Style", true);
    RuleLists::setScrolling(list);
    layout->addWidget(allDays);
    layout->addWidget(list, 1);
    connect(allDays, &QCheckBox::clicked, this, &RuleDays::allDaysClicked);
    connect(list, &QListWidget::itemClicked, this, &RuleDays::dayItemClicked);
}

QList<int> RuleDays::days() const
{
    return WeekDayList::chosenDays(list);
}

void RuleDays::setDays(const QList<int> &days)
{
    WeekDayList::chooseDays(list, days);
    showAllDays();
}

void RuleDays::allDaysClicked(bool checked)
{
    if (checked)
        list->selectAll();
    else
        list->clearSelection();
    emit edited();
}

void RuleDays::dayItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    showAllDays();
    emit edited();
}

void RuleDays::showAllDays()
{
    // Ticked for seven chosen rows only, so taking one day off clears it. setChecked does not emit
    // clicked(), so allDaysClicked does not run in turn.
    allDays->setChecked(days().count() == weekDays);
}
