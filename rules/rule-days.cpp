#include "rules/rule-days.h"

#include "rules/rule-lists.h"
#include "rules/week-day-list.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const int dayRole = Qt::UserRole;
const QList<int> everyDay = {1, 2, 3, 4, 5, 6, 7};
// Rows of a finger's height; the list shows all seven whole.
const int rowHeight = 30;
} // namespace

RuleDays::RuleDays(QWidget *parent)
    : QObject(parent)
    , allDays(new QCheckBox(tr("Codziennie"), parent))
    , list(new WeekDayList(parent, rowHeight, everyDay.size()))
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

void RuleDays::setDays(const QList<int> &days)
{
    picked = days;
}

void RuleDays::showDays()
{
    {
        const QSignalBlocker blocker(list);
        list->clearSelection();
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            item->setSelected(picked.contains(item->data(dayRole).toInt()));
        }
    }
    allDays->setChecked(picked.count() == 7);
}

void RuleDays::allDaysClicked(bool checked)
{
    picked.clear();
    if (checked) {
        picked = everyDay;
        list->selectAll();
    } else {
        list->clearSelection();
    }
    emit edited();
}

void RuleDays::dayItemClicked(QListWidgetItem *item)
{
    if (!item)
        return;
    const int day = item->data(dayRole).toInt();
    if (item->isSelected()) {
        if (!picked.contains(day))
            picked.append(day);
    } else {
        picked.removeAll(day);
    }
    allDays->setChecked(picked.count() == 7);
    emit edited();
}
