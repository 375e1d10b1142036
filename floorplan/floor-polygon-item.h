#pragma once

#include "floorplan/tap-polygon-item.h"

// A polygon over a floor area that reports a tap with its ids.
class FloorPolygonItem : public TapPolygonItem
{
    Q_OBJECT

public:
    FloorPolygonItem(QPolygonF polygon, int real_id, int f_id, QGraphicsItem *parent);

signals:
    void clicked(int real_id, int f_id);

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int real_id;
    int f_id;
};
