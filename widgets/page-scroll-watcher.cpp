#include "widgets/page-scroll-watcher.h"

#include "widgets/kinetic-scroll.h"

#include <QCoreApplication>
#include <QEvent>
#include <QScrollArea>

PageScrollWatcher::PageScrollWatcher(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

// The application's filter sees every event: anything but a widget being
// shown passes at the cost of a type check.
bool PageScrollWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show)
        return false;
    if (auto *area = qobject_cast<QScrollArea *>(watched))
        KineticScroll::grabPage(area);
    return false;
}
