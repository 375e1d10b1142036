/*
 * Picks the QScroller gesture by the client type read from Singleton; a type matching neither
 * branch grabs nothing.
 */
#include "widgets/kinetic-scroll.h"

#include "core/singleton.h"
#include "widgets/own-drag-guard.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QScroller>

namespace KineticScroll {

void grab(QAbstractScrollArea *area)
{
    const int cdType = Singleton::getInstance()->cdType;
    if (cdType == Singleton::cdTypePanelPc)
        QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    else if (cdType == Singleton::cdTypeTablet)
        QScroller::grabGesture(area->viewport(), QScroller::TouchGesture);
}

void enable(QAbstractItemView *list)
{
    // Scrolling per item would make the list jump by whole rows under the finger.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    grab(list);
}

void grabPage(QAbstractScrollArea *page)
{
    // A guard directly under the viewport marks a page already set up: a second call adds neither
    // gesture nor guard.
    if (page->viewport()->findChild<OwnDragGuard *>(QString(), Qt::FindDirectChildrenOnly))
        return;
    grab(page);
    new OwnDragGuard(page);
}

} // namespace KineticScroll
