#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QString>

// The adds a page has sent and not yet seen confirmed, so that it can tell
// its own confirmation from another panel's. A confirmation is the page's own
// only while one of its adds waits and only when it carries the texts that
// add sent. The controller confirms within a second and never answers a
// refused add, so an add waits a few seconds at most.
class PendingAdds
{
public:
    static constexpr int defaultWaitMs = 3000;

    void sent(const QString &name, const QString &description);
    // True, and that add done with, when a waiting add sent these texts.
    bool answered(const QString &name, const QString &description);
    void clear();
    void setWait(int ms) { waitMs = ms; }

private:
    struct Add
    {
        QString name;
        QString description;
        QDeadlineTimer deadline;
    };

    QList<Add> adds;
    int waitMs = defaultWaitMs;
};
