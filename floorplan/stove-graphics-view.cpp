#include "floorplan/stove-graphics-view.h"

StoveGraphicsView::StoveGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
    // Its graphs are only shown: a finger drag on one scrolls its page.
    setInteractive(false);
}

void StoveGraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    emit viewResized(viewport()->width(), viewport()->height());
}

void StoveGraphicsView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    if (!shown) {
        shown = true;
        emit viewSet(viewport()->width(), viewport()->height());
    }
}
