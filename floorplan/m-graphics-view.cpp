/*
 * Turns events of the view into signals for its owner. Show and resize events end in reportSize,
 * with the shown flag deciding when reports start; keys and pinches end in changeFloorItemScale.
 * Each handler also calls the QGraphicsView one, so the normal view behaviour goes on.
 */
#include "floorplan/m-graphics-view.h"

#include "core/singleton.h"

#include <QDebug>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QPinchGesture>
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

void MGraphicsView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up)
        emit changeFloorItemScale(1);
    else if (event->key() == Qt::Key_Down)
        emit changeFloorItemScale(-1);
    else
        event->ignore();
    QGraphicsView::keyPressEvent(event);
}

bool MGraphicsView::viewportEvent(QEvent *event)
{
    if (event->type() == QEvent::Gesture) {
        auto *gesture = static_cast<QGestureEvent *>(event);
        if (auto *pinch = static_cast<QPinchGesture *>(gesture->gesture(Qt::PinchGesture))) {
            const qreal f = pinch->scaleFactor();
            qDebug() << "MGraphicsView::viewportEvent pinch gesture scaleFactor:" << f
                     << " finished:" << (pinch->state() == Qt::GestureFinished);
            emit changeFloorItemScale(pinchChange(f, Singleton::getInstance()->pinchValue));
        }
    }
    return QGraphicsView::viewportEvent(event);
}

// Only small steps count: 1.05 gives pinchValue and 0.95 gives -pinchValue, while exactly 1.0, or
// a jump to 1.1 or 0.9 and beyond, gives 0.
int MGraphicsView::pinchChange(qreal factor, int pinchValue)
{
    if (factor > 1.0 && factor < 1.1)
        return pinchValue;
    if (factor > 0.9 && factor < 1.0)
        return -pinchValue;
    return 0;
}

void MGraphicsView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    qDebug() << "MGraphicsView::resizeEvent width:" << viewport()->width() << " height:" << viewport()->height();
    // Sizes that arrive before the first show are not reported, so viewSet comes before any
    // viewResized.
    if (shown)
        reportSize(false);
}

void MGraphicsView::showEvent(QShowEvent *event)
{
    QGraphicsView::showEvent(event);
    qDebug() << "MGraphicsView::showEvent width:" << viewport()->width() << " height:" << viewport()->height();
    if (!shown) {
        shown = true;
        reportSize(true);
    }
}

void MGraphicsView::reportSize(bool first)
{
    const int w = viewport()->width();
    const int h = viewport()->height();
    // Id 0 means untagged; setId has to run before the first show for viewSet to carry the id.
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
