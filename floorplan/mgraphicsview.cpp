/*
 * Reports the viewport's size through signals: viewSet once, at the first show, and viewResized
 * for resizes after it. Resizes that arrive before the first show are not reported.
 */
#include "floorplan/mgraphicsview.h"

#include <QDebug>
#include <QResizeEvent>
#include <QShowEvent>

MGraphicsView::MGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
}

void MGraphicsView::setId(int id)
{
    mg_id = id;
}

void MGraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    qDebug() << "MGraphicsView::resizeEvent width:" << viewport()->width() << " height:" << viewport()->height();
    if (shown)
        reportSize(false);
}

void MGraphicsView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    qDebug() << "MGraphicsView::showEvent width:" << viewport()->width() << " height:" << viewport()->height();
    // Later shows, such as a return to a tab, emit nothing.
    if (!shown) {
        shown = true;
        reportSize(true);
    }
}

// Id 0 selects the signals without an id; with id 3 and an 800 x 600 viewport the first report is
// viewSet(3, 800, 600).
void MGraphicsView::reportSize(bool first)
{
    const int w = viewport()->width();
    const int h = viewport()->height();
    if (mg_id == 0) {
        if (first)
            emit viewSet(w, h);
        else
            emit viewResized(w, h);
    } else {
        if (first)
            emit viewSet(mg_id, w, h);
        else
            emit viewResized(mg_id, w, h);
    }
}
