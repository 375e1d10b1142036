/*
 * Runs a callback at once and again at each LanguageChange event target receives; being target's
 * child lets a later call find the old follower.
 */
#include "widgets/locale-follower.h"

#include <QEvent>
#include <QWidget>

LocaleFollower::LocaleFollower(QWidget *target, std::function<void()> apply)
    : QObject(target)
    , apply(std::move(apply))
{
    target->installEventFilter(this);
}

void LocaleFollower::follow(QWidget *target, std::function<void()> apply)
{
    // A second call replaces the first: one follower per widget.
    delete target->findChild<LocaleFollower *>(QString(), Qt::FindDirectChildrenOnly);
    // Must run before the move below, which may leave apply empty: calling an empty std::function
    // throws.
    apply();
    new LocaleFollower(target, std::move(apply));
}

bool LocaleFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        apply();
    return QObject::eventFilter(watched, event);
}
