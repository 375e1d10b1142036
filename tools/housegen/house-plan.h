#pragma once

#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QVector>

// The sample house "Dom Kowalskich" as an architect would describe it: rooms,
// openings and furniture in metres. The painter turns a plan into a picture.
namespace HousePlan {

enum class Surface { Wood, Carpet, Tiles, Bath, Hall, Attic, Laundry, Deck, Lawn, Soil, Roof };

struct Room
{
    int roomId = 0; // the controller's room id; 0 for spaces that are no room of the installation
    QString name;
    QPolygonF outline;
    Surface surface = Surface::Wood;
    QPointF label; // where the name goes, in metres; (0, 0): the middle of the outline's bounds
};

struct Opening
{
    enum Kind { Door, Passage, SlidingDoor, Window };
    Kind kind = Door;
    QPointF hinge; // one end of the opening on the wall line; a door's leaf turns here
    QPointF end;
    // Which side of the wall a door leaf opens to: +1 or -1, the sign of the
    // normal (-dy, dx) of the direction hinge -> end.
    int swing = 1;
};

struct Furniture
{
    enum Shape { Box, Round, Ellipse };
    Shape shape = Box;
    QRectF rect;
};

struct Stairs
{
    QRectF rect;
    int steps = 14;
    bool up = true; // arrow towards the top of the rectangle when up
};

struct FloorPlan
{
    int fId = 0;
    QString name;
    QChar decimalPoint = QLatin1Char(','); // in the rooms' areas
    QSize size;             // picture size in pixels
    double pxPerMetre = 100;
    // Names are sized in metres; a plan of a large area, shown scaled down,
    // enlarges them so that they stay readable on the panel.
    double labelScale = 1;
    QPointF origin;         // picture position of the footprint's top-left corner, in metres
    QRectF footprint;       // inner outline of the outer walls, in metres
    QVector<Room> rooms;
    QVector<Room> outdoor;  // terrace, balcony: drawn outside the walls
    QVector<Opening> openings;
    QVector<Furniture> furniture;
    QVector<Stairs> stairs;
    QVector<QRectF> lowCeiling; // attic areas under the roof slopes
    QVector<QRectF> skylights;
    QVector<QRectF> chimneys;
};

constexpr double outerWall = 0.36;
constexpr double innerWall = 0.14;

QVector<FloorPlan> sampleHouse();

// The same floor named in English, for the demo projects in English.
FloorPlan inEnglish(FloorPlan plan);

} // namespace HousePlan
