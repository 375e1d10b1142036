#include "rules/rule-days.h"

#include "core/singleton.h"
#include "rules/rule-lists.h"

#include <QCheckBox>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {
const int dayRole = Qt::UserRole;
const QList<int> everyDay = {1, 2, 3, 4, 5, 6, 7};
} // namespace

RuleDays::RuleDays(QWidget *parent)
    : QObject(parent)
    , allDays(new QCheckBox(tr("Codziennie"), parent))
    , list(new QListWidget(parent))
    , layout(new QVBoxLayout)
{
    allDays->setObjectName(QStringLiteral("allDaysBox"));
    list->setObjectName(QStringLiteral("daysList"));
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->setProperty("listView1Style", true);
    RuleLists::setScrolling(list);
    const QLocale &locale = Singleton::getInstance()->locale;
    for (int day : everyDay) {
        auto *item = new QListWidgetItem(locale.dayName(day, QLocale::LongFormat), list);
        item->setData(dayRole, day);
        item->setSizeHint(QSize(100, 30));
    }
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
