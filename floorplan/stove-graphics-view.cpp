#include "floorplan/stove-graphics-view.h"

StoveGraphicsView::StoveGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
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
