#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>

class QTabWidget;
class QWidget;

// The tabs of a tab widget as the form made them, so that tabs taken away
// (for missing rights) come back at their own place. Tabs are known by
// their page widget, never by an index.
class ConfigTabs
{
public:
    explicit ConfigTabs(QTabWidget *tabs);

    // Shows every recorded tab except the pages in hidden, in form order.
    void showAllBut(const QSet<QWidget *> &hidden);
    bool shows(QWidget *page) const;

private:
    struct Tab
    {
        QPointer<QWidget> page;
        QString text;
        QIcon icon;
    };

    QTabWidget *tabs;
    QList<Tab> recorded;
};
