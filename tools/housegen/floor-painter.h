#pragma once

#include "house-plan.h"

#include <QPainterPath>

class QPainter;

// Draws one floor plan top-down: room floors, walls cut by doors and windows,
// stairs, furniture outlines and room names, on the dark page colour of the
// client so that the view's background continues the picture's edge.
class FloorPainter
{
public:
    explicit FloorPainter(const HousePlan::FloorPlan &plan);

    void paint(QPainter &p) const;

    // Picture rectangle of a room's outline (for placing icons on it).
    QRectF roomRect(const HousePlan::Room &room) const;

private:
    QPointF px(QPointF metres) const;
    double px(double metres) const;
    QPolygonF px(const QPolygonF &metres) const;
    QRectF px(const QRectF &metres) const;

    QPolygonF openingGap(const HousePlan::Opening &o, double depth) const;
    bool isOuter(const HousePlan::Opening &o) const;
    QPointF outwardNormal(const HousePlan::Opening &o) const;

    // Paints a room's floor, only inside `within` unless that is empty.
    void paintSurface(QPainter &p, const HousePlan::Room &room, const QPainterPath &within) const;
    void paintWalls(QPainter &p) const;
    void paintLowCeiling(QPainter &p) const;
    void paintStairs(QPainter &p, const HousePlan::Stairs &s) const;
    void paintFurniture(QPainter &p) const;
    void paintOpening(QPainter &p, const HousePlan::Opening &o) const;
    void paintLabel(QPainter &p, const HousePlan::Room &room, bool outdoor) const;
    void paintTitle(QPainter &p) const;

    HousePlan::FloorPlan plan;
};
