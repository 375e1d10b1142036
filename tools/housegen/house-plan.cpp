#include "house-plan.h"

#include "simulator/english-house-names.h"

#include <QHash>

namespace HousePlan {

namespace {

QPolygonF box(double x1, double y1, double x2, double y2)
{
    return QPolygonF(QVector<QPointF>{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}});
}

Room room(int id, const char *name, const QPolygonF &outline, Surface surface, QPointF label = QPointF())
{
    return Room{id, QString::fromUtf8(name), outline, surface, label};
}

Opening opening(Opening::Kind kind, QPointF hinge, QPointF end, int swing = 1)
{
    return Opening{kind, hinge, end, swing};
}

Furniture item(Furniture::Shape shape, double x, double y, double w, double h)
{
    return Furniture{shape, QRectF(x, y, w, h)};
}

// Ground floor: entrance hall with the stairs, kitchen open to the dining
// room, a large living room with the terrace door.
FloorPlan parter()
{
    FloorPlan f;
    f.fId = 1;
    f.name = QStringLiteral("Parter");
    f.size = QSize(1600, 1000);
    f.pxPerMetre = 100;
    f.origin = QPointF(1.2, 1.0);
    f.footprint = QRectF(0, 0, 11, 8);
    f.rooms = {
        room(1, "Salon", box(3.4, 3.2, 11, 8), Surface::Wood),
        room(2, "Kuchnia", box(2.6, 0, 6.4, 3.2), Surface::Tiles),
        room(3, "Jadalnia", box(6.4, 0, 11, 3.2), Surface::Wood),
        room(4, "Przedpokój", box(0, 3.2, 3.4, 8), Surface::Hall, {2.1, 4.6}),
        room(5, "Łazienka dolna", box(0, 0, 2.6, 3.2), Surface::Bath),
    };
    f.outdoor = {room(0, "Taras", box(11.36, 3.4, 13.9, 7.8), Surface::Deck)};
    using O = Opening;
    f.openings = {
        opening(O::Door, {1.5, 8}, {2.5, 8}, -1),          // entrance
        opening(O::Door, {0.7, 3.2}, {1.5, 3.2}, -1),      // bathroom
        opening(O::Door, {3.4, 5.0}, {3.4, 5.9}, -1),      // hall -> living room
        opening(O::Passage, {6.4, 1.0}, {6.4, 2.6}),       // kitchen -> dining room
        opening(O::Passage, {7.2, 3.2}, {10.2, 3.2}),      // dining room -> living room
        opening(O::SlidingDoor, {11, 4.3}, {11, 6.7}),     // terrace
        opening(O::Window, {1.0, 0}, {1.8, 0}),
        opening(O::Window, {3.6, 0}, {5.4, 0}),
        opening(O::Window, {7.4, 0}, {10.0, 0}),
        opening(O::Window, {11, 0.8}, {11, 2.4}),
        opening(O::Window, {4.8, 8}, {6.8, 8}),
        opening(O::Window, {8.0, 8}, {10.0, 8}),
        opening(O::Window, {0, 7.0}, {0, 7.7}),
    };
    using F = Furniture;
    f.furniture = {
        // living room: sofa facing the television, armchairs by the terrace
        item(F::Box, 4.0, 4.3, 0.9, 2.8), item(F::Ellipse, 5.3, 5.0, 1.0, 1.4),
        item(F::Box, 7.4, 4.5, 0.4, 2.4), item(F::Round, 9.4, 6.6, 0.8, 0.8),
        item(F::Round, 9.4, 4.6, 0.8, 0.8), item(F::Box, 4.2, 7.45, 2.4, 0.45),
        // dining table with six chairs
        item(F::Box, 7.6, 1.0, 2.2, 1.1),
        item(F::Box, 7.8, 0.5, 0.45, 0.4), item(F::Box, 8.5, 0.5, 0.45, 0.4), item(F::Box, 9.2, 0.5, 0.45, 0.4),
        item(F::Box, 7.8, 2.2, 0.45, 0.4), item(F::Box, 8.5, 2.2, 0.45, 0.4), item(F::Box, 9.2, 2.2, 0.45, 0.4),
        // kitchen: counters along two walls and an island
        item(F::Box, 2.7, 0.08, 3.6, 0.6), item(F::Box, 2.7, 0.68, 0.6, 1.9), item(F::Box, 4.0, 1.7, 1.6, 0.8),
        item(F::Round, 3.85, 0.18, 0.4, 0.4), item(F::Round, 4.4, 0.18, 0.4, 0.4),
        // bathroom: tub, toilet, washbasin
        item(F::Box, 0.1, 0.1, 0.75, 1.7), item(F::Ellipse, 1.95, 0.15, 0.45, 0.6), item(F::Box, 1.9, 1.3, 0.6, 0.5),
        // hall: wardrobe
        item(F::Box, 2.8, 6.1, 0.55, 1.8),
    };
    f.stairs = {{QRectF(0.08, 3.6, 1.0, 3.2), 14, true}};
    return f;
}

// First floor: bathroom over the one below, a study, the children's room and
// an L-shaped bedroom with a balcony.
FloorPlan pietro()
{
    FloorPlan f;
    f.fId = 2;
    f.name = QStringLiteral("Piętro");
    f.size = QSize(1400, 1000);
    f.pxPerMetre = 100;
    f.origin = QPointF(0.6, 1.0);
    f.footprint = QRectF(0, 0, 11, 8);
    const QPolygonF hall(QVector<QPointF>{{0, 3.2}, {3.4, 3.2}, {3.4, 4.0}, {8.0, 4.0}, {8.0, 5.2},
                                          {4.6, 5.2}, {4.6, 8}, {0, 8}});
    const QPolygonF bedroom(QVector<QPointF>{{4.6, 5.2}, {8.0, 5.2}, {8.0, 4.0}, {11, 4.0}, {11, 8}, {4.6, 8}});
    f.rooms = {
        room(6, "Sypialnia", bedroom, Surface::Wood, {6.6, 6.4}),
        room(7, "Pokój dziecięcy", box(6.6, 0, 11, 4.0), Surface::Carpet),
        room(8, "Gabinet", box(3.4, 0, 6.6, 4.0), Surface::Wood),
        room(9, "Łazienka górna", box(0, 0, 3.4, 3.2), Surface::Bath, {1.7, 0.6}),
        room(0, "Hol", hall, Surface::Hall, {2.6, 6.6}),
    };
    f.outdoor = {room(0, "Balkon", box(11.36, 4.7, 13.0, 7.3), Surface::Deck)};
    using O = Opening;
    f.openings = {
        opening(O::Door, {1.8, 3.2}, {2.6, 3.2}, -1),      // bathroom
        opening(O::Door, {3.6, 4.0}, {4.4, 4.0}, -1),      // study
        opening(O::Door, {6.9, 4.0}, {7.7, 4.0}, -1),      // children's room
        opening(O::Door, {8.0, 4.25}, {8.0, 5.05}, -1),    // bedroom
        opening(O::SlidingDoor, {11, 5.3}, {11, 6.8}),     // balcony
        opening(O::Window, {1.1, 0}, {2.1, 0}),
        opening(O::Window, {4.2, 0}, {5.8, 0}),
        opening(O::Window, {7.4, 0}, {9.0, 0}),
        opening(O::Window, {11, 1.0}, {11, 2.6}),
        opening(O::Window, {6.0, 8}, {8.2, 8}),
        opening(O::Window, {9.0, 8}, {10.4, 8}),
        opening(O::Window, {1.5, 8}, {2.6, 8}),
    };
    using F = Furniture;
    f.furniture = {
        // bedroom: double bed with night stands, wardrobe
        item(F::Box, 9.0, 5.4, 1.8, 2.1), item(F::Box, 10.45, 4.95, 0.45, 0.4), item(F::Box, 10.45, 7.55, 0.45, 0.4),
        item(F::Box, 4.75, 7.3, 2.4, 0.6),
        // children's room: bed, desk under the window, round rug
        item(F::Box, 9.9, 0.2, 0.95, 2.0), item(F::Box, 7.5, 0.1, 1.4, 0.6), item(F::Ellipse, 7.4, 1.6, 1.8, 1.5),
        // study: desk, chair, bookcase
        item(F::Box, 4.1, 0.1, 1.8, 0.7), item(F::Round, 4.75, 0.95, 0.5, 0.5), item(F::Box, 6.05, 0.5, 0.45, 2.8),
        // bathroom: shower, toilet, washbasin, bath tub
        item(F::Box, 0.1, 0.1, 0.9, 0.9), item(F::Ellipse, 2.8, 0.15, 0.45, 0.6), item(F::Box, 0.1, 1.5, 0.55, 1.2),
        item(F::Box, 1.4, 0.1, 1.2, 0.75),
    };
    f.stairs = {{QRectF(0.08, 3.6, 1.0, 3.2), 14, true}};
    return f;
}

// Attic under a gable roof: the laundry over the bathrooms, the rest a
// storage loft; low areas under the slopes are hatched.
FloorPlan poddasze()
{
    FloorPlan f;
    f.fId = 3;
    f.name = QStringLiteral("Poddasze");
    f.size = QSize(1200, 800);
    f.pxPerMetre = 80;
    f.origin = QPointF(1.25, 1.0);
    f.footprint = QRectF(0, 0, 11, 8);
    const QPolygonF loft(QVector<QPointF>{{3.4, 0}, {11, 0}, {11, 8}, {0, 8}, {0, 3.2}, {3.4, 3.2}});
    f.rooms = {
        room(10, "Strych", loft, Surface::Attic, {5.2, 4.6}),
        room(11, "Pralnia", box(0, 0, 3.4, 3.2), Surface::Laundry, {1.7, 1.75}),
    };
    using O = Opening;
    f.openings = {
        opening(O::Door, {1.6, 3.2}, {2.4, 3.2}, -1),      // laundry
        opening(O::Window, {11, 3.3}, {11, 4.7}),
        opening(O::Window, {0, 4.6}, {0, 5.4}),
    };
    using F = Furniture;
    f.furniture = {
        // laundry: washing machine, dryer, sink, drying rack
        item(F::Box, 0.1, 1.6, 0.6, 0.6), item(F::Box, 0.1, 2.25, 0.6, 0.6), item(F::Box, 2.6, 1.6, 0.7, 0.5),
        item(F::Box, 1.1, 0.15, 1.2, 0.5),
        // loft: shelves and stored boxes
        item(F::Box, 1.6, 6.9, 2.6, 0.45), item(F::Box, 9.4, 2.2, 1.45, 0.45), item(F::Box, 9.4, 5.0, 1.45, 0.45),
        item(F::Box, 9.4, 6.9, 0.7, 0.6), item(F::Box, 10.2, 6.95, 0.55, 0.55),
    };
    f.stairs = {{QRectF(0.08, 3.6, 1.0, 3.2), 14, false}};
    f.lowCeiling = {QRectF(0, 0, 11, 1.4), QRectF(0, 6.6, 11, 1.4)};
    f.skylights = {QRectF(5.0, 0.25, 0.8, 1.1), QRectF(8.0, 0.25, 0.8, 1.1), QRectF(5.0, 6.65, 0.8, 1.1),
                   QRectF(8.0, 6.65, 0.8, 1.1)};
    f.chimneys = {QRectF(6.3, 3.7, 0.6, 0.6)};
    return f;
}

// The garden around the house seen from above: the roof in the middle, a
// lawn behind the house, vegetable beds on the west side, flower beds on
// the east side and the drive in front.
FloorPlan ogrod()
{
    FloorPlan f;
    f.fId = 4;
    f.name = QStringLiteral("Ogród");
    f.size = QSize(1500, 900);
    f.pxPerMetre = 50;
    f.labelScale = 2.4;
    f.origin = QPointF(10.0, 2.5);
    f.footprint = QRectF(0, 0, 11, 8);
    f.rooms = {room(0, "Dom", box(0, 0, 11, 8), Surface::Roof)};
    f.outdoor = {
        room(0, "Trawnik", box(-9.0, 9.0, 19.5, 14.0), Surface::Lawn),
        room(0, "Warzywnik", box(-9.0, -1.5, -1.5, 8.0), Surface::Soil),
        room(0, "Rabaty", box(12.5, -1.5, 19.5, 8.0), Surface::Soil),
        room(0, "Podjazd", box(1.5, -2.4, 9.5, -0.6), Surface::Deck, {5.5, -1.5}),
    };
    f.furniture = {
        // garden shed, a bench and two trees
        item(Furniture::Box, -8.5, 11.4, 2.2, 2.2), item(Furniture::Box, 8.0, 13.0, 2.0, 0.6),
        item(Furniture::Round, 15.5, 10.5, 2.0, 2.0), item(Furniture::Round, -4.5, 9.8, 1.6, 1.6),
    };
    return f;
}

} // namespace

QVector<FloorPlan> sampleHouse()
{
    return {parter(), pietro(), poddasze(), ogrod()};
}

FloorPlan inEnglish(FloorPlan plan)
{
    const QHash<QString, QString> &english = EnglishHouseNames::names();
    plan.name = english.value(plan.name, plan.name);
    plan.decimalPoint = QLatin1Char('.');
    for (QVector<Room> *rooms : {&plan.rooms, &plan.outdoor}) {
        for (Room &room : *rooms)
            room.name = english.value(room.name, room.name);
    }
    return plan;
}

} // namespace HousePlan
