#pragma once

#include "widgets/user-input-mark.h"

#include <QDeadlineTimer>
#include <QList>
#include <QString>

#include <optional>

// The adds a page has sent and not yet seen confirmed, so that it can tell
// its own confirmation from another panel's. A confirmation is the page's own
// only while one of its adds waits and only when it carries the texts that
// add sent. The controller confirms within a second and never answers a
// refused add, so an add waits a few seconds at most.
class PendingAdds
{
public:
    static constexpr int defaultWaitMs = 3000;

    // Sent now, its answer to be shown on page.
    void sent(const QString &name, const QString &description, const QWidget *page);
    // The mark taken when a waiting add sent these texts, and that add done
    // with; nothing when no waiting add sent them.
    std::optional<UserInputMark> answered(const QString &name, const QString &description);
    void clear();
    void setWait(int ms) { waitMs = ms; }

private:
    struct Add
    {
        QString name;
        QString description;
        QDeadlineTimer deadline;
        UserInputMark mark;
    };

    QList<Add> adds;
    int waitMs = defaultWaitMs;
};
