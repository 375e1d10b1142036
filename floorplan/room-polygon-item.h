#pragma once

#include "floorplan/tap-polygon-item.h"

#include <QPoint>

class QTimer;

// An invisible-edged polygon over a room area reporting taps and 500 ms
// long presses.
class RoomPolygonItem : public TapPolygonItem
{
    Q_OBJECT

public:
    RoomPolygonItem(QPolygonF polygon, int ra_id, QGraphicsItem *parent);

signals:
    void clicked(int ra_id, QPoint point);
    void longClick(int ra_id, QPoint point);

public slots:
    void longClickTimeout();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void tapStarted(QGraphicsSceneMouseEvent *event) override;
    void tapCancelled() override;

private:
    int ra_id;
    QPoint pressScenePos;
    QTimer *longClickTimer;
};
