/*
 * Rebuilds a tab widget's tabs from the snapshot taken at construction, so that a removed page
 * returns with its text and icon in form order.
 */
#include "access/config-tabs.h"

#include <QTabWidget>

ConfigTabs::ConfigTabs(QTabWidget *tabs) : tabs(tabs)
{
    for (int i = 0; i < tabs->count(); ++i)
        recorded.append({tabs->widget(i), tabs->tabText(i), tabs->tabIcon(i)});
}

void ConfigTabs::showAllBut(const QSet<QWidget *> &hidden)
{
    int position = 0;
    for (const Tab &tab : qAsConst(recorded)) {
        if (!tab.page)
            continue;
        const int index = tabs->indexOf(tab.page);
        if (hidden.contains(tab.page)) {
            if (index >= 0)
                tabs->removeTab(index);
            continue;
        }
        if (index < 0)
            tabs->insertTab(position, tab.page, tab.icon, tab.text);
        // Only shown tabs advance the position: with the first hidden, the second belongs at 0.
        ++position;
    }
}

bool ConfigTabs::shows(QWidget *page) const
{
    return tabs->indexOf(page) >= 0;
}
