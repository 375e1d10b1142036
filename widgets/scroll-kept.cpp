#include "widgets/scroll-kept.h"

#include <QAbstractItemView>
#include <QScrollBar>

ScrollKept::ScrollKept(QAbstractItemView *view)
    : view(view)
    , scrolled(view->verticalScrollBar()->value())
    , autoScroll(view->hasAutoScroll())
{
    view->setAutoScroll(false);
}

// The rows are laid out first: until then the scroll bar has no range to
// hold the value.
ScrollKept::~ScrollKept()
{
    view->setAutoScroll(autoScroll);
    view->doItemsLayout();
    view->verticalScrollBar()->setValue(scrolled);
}
