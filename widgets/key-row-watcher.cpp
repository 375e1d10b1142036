#include "widgets/key-row-watcher.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QItemSelectionModel>
#include <QTimer>

KeyRowWatcher::KeyRowWatcher(QAbstractItemView *view)
    : QObject(view)
    , view(view)
    , viewport(view->viewport())
    , afterKey(new QTimer(this))
{
    afterKey->setSingleShot(true);
    afterKey->setInterval(0);
    connect(afterKey, &QTimer::timeout, this, &KeyRowWatcher::report);
    view->installEventFilter(this);
    viewport->installEventFilter(this);
}

// The filter runs before the view handles the key: the answer waits until
// the view has moved its current cell.
bool KeyRowWatcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view && event->type() == QEvent::KeyPress)
        afterKey->start();
    else if (watched == viewport && event->type() == QEvent::MouseButtonPress)
        afterKey->stop();
    return false;
}

void KeyRowWatcher::report()
{
    const QModelIndex current = view->currentIndex();
    if (current.isValid() && view->selectionModel() && view->selectionModel()->isSelected(current))
        emit rowMarked(current);
}
