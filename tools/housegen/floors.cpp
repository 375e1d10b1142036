/*
 * Renders the three storeys of a sample house as raster floor plans, with every coordinate given
 * directly in picture pixels. Each storey function lists its rooms, doors and windows as plain
 * data and hands them to one shared routine, which paints them in layers: floors, furniture,
 * walls, door gaps, window glass, name labels. The order matters because each layer covers parts
 * of those before it. Text is measured and drawn with Qt fonts, so a QGuiApplication must exist
 * before the plans are requested.
 */
#include "floors.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace {

const QColor paper("#f4f1ea");
const QColor wall("#37474f");
const QColor windowGlass("#81d4fa");
const QColor wood("#e2c9a0");
const QColor tiles("#dfe6e9");
const QColor blueTiles("#cfe3f0");
const QColor stone("#d7d2c8");
const QColor concrete("#c9cccf");
const QColor carpet("#e8dccb");
const QColor furniture("#8d6e63");
const QColor fabric("#90a4ae");

// Selects the drawing in drawFurniture(); None leaves the floor bare.
enum Furniture { None, Sofa, Table, Kitchen, Bath, Car, Stairs, Bed, Desk, Boiler, Washer, Shelves, Wardrobe };

struct Room
{
    // Walls are stroked centred on this rectangle's edges, so neighbouring rooms should share an
    // edge coordinate: one that starts at x 60 with width 700 meets the next at x 760.
    QRect rect;
    // An empty name suppresses the label.
    QString name;
    // Also decides the pattern: pattern() compares this colour with the named constants.
    QColor floor;
    Furniture furniture;
};

// A door: a gap in a wall with the leaf's swing drawn as a quarter circle.
struct Door
{
    // Left or upper end of the gap, on the centre line of the wall; the gap extends right or down
    // from here by the width.
    QPoint at;
    bool horizontalWall;
    int width;
};

struct Window
{
    // Left or upper end of the glass, on the centre line of the wall.
    QPoint at;
    bool horizontalWall;
    int length;
};

// Fills a room's floor and adds lines in a slightly darker shade of the same colour.
void pattern(QPainter &p, const QRect &r, const QColor &floor)
{
    p.fillRect(r, floor);
    // The clip set next must not outlive this room, or later floors would be cut off by it.
    p.save();
    p.setClipRect(r);
    p.setPen(QPen(floor.darker(112), 1));
    if (floor == wood || floor == carpet) {
        for (int y = r.top(); y < r.bottom(); y += 24)
            p.drawLine(r.left(), y, r.right(), y);
    } else if (floor != concrete) {
        for (int x = r.left(); x < r.right(); x += 40)
            p.drawLine(x, r.top(), x, r.bottom());
        for (int y = r.top(); y < r.bottom(); y += 40)
            p.drawLine(r.left(), y, r.right(), y);
    }
    p.restore();
}

// Draws fixed-size symbols anchored to the sides or centre of the room's inset rectangle. Nothing
// is scaled or clipped in general, so a small room can be overrun by its furniture.
void drawFurniture(QPainter &p, const Room &room)
{
    // Keeps furniture clear of the walls, which are stroked later and reach a few pixels into the
    // room.
    const QRect r = room.rect.adjusted(30, 30, -30, -30);
    p.save();
    p.setPen(QPen(furniture.darker(130), 2));
    switch (room.furniture) {
    case Sofa:
        p.setBrush(fabric);
        p.drawRoundedRect(QRect(r.left(), r.bottom() - 90, 260, 90), 14, 14);
        p.setBrush(furniture.lighter(140));
        // The table spans 220 to 140 px above the bottom edge, leaving 50 px to the sofa, which is
        // 90 px deep.
        p.drawRoundedRect(QRect(r.left() + 70, r.bottom() - 220, 130, 80), 8, 8);
        p.setBrush(QColor("#455a64"));
        p.drawRect(QRect(r.right() - 30, r.top() + 40, 20, 180));
        break;
    case Table:
        p.setBrush(furniture.lighter(130));
        p.drawEllipse(r.center(), 80, 60);
        p.setBrush(fabric);
        for (int i = 0; i < 6; ++i) {
            // Six chairs at 60 degree steps on an ellipse wider than the table. For i = 1 the
            // offset is (57, 77) after truncation to whole pixels.
            const qreal a = i * M_PI / 3;
            p.drawEllipse(r.center() + QPoint(int(115 * qCos(a)), int(90 * qSin(a))), 18, 18);
        }
        break;
    case Kitchen:
        p.setBrush(QColor("#b0bec5"));
        p.drawRect(QRect(r.left(), r.top(), r.width(), 60));
        p.drawRect(QRect(r.right() - 60, r.top(), 60, r.height() - 40));
        p.setBrush(Qt::white);
        p.drawEllipse(QRect(r.left() + 40, r.top() + 12, 36, 36));
        p.drawEllipse(QRect(r.left() + 90, r.top() + 12, 36, 36));
        break;
    case Bath:
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRect(r.left(), r.top(), 70, 150), 30, 30);
        p.drawEllipse(QRect(r.right() - 50, r.bottom() - 60, 50, 60));
        break;
    case Car:
        p.setBrush(QColor("#607d8b"));
        p.drawRoundedRect(QRect(r.center().x() - 90, r.center().y() - 180, 180, 360), 40, 40);
        p.setBrush(windowGlass);
        p.drawRoundedRect(QRect(r.center().x() - 70, r.center().y() - 110, 140, 70), 16, 16);
        break;
    case Stairs:
        p.setBrush(Qt::NoBrush);
        for (int y = r.top(); y < r.bottom(); y += 22)
            p.drawLine(r.left(), y, r.left() + qMin(120, r.width()), y);
        // Stairs are at most 120 px wide; the attic's 140 px room leaves only 80 px after the
        // inset, so there they take the full inset width.
        p.drawRect(QRect(r.left(), r.top(), qMin(120, r.width()), r.height()));
        break;
    case Bed:
        p.setBrush(Qt::white);
        p.drawRect(QRect(r.center().x() - 90, r.top(), 180, 220));
        p.setBrush(fabric.lighter(120));
        // The blanket starts 70 px down and ends level with the mattress (70 + 150 = 220), so the
        // white strip above it reads as the pillow end.
        p.drawRect(QRect(r.center().x() - 90, r.top() + 70, 180, 150));
        break;
    case Desk:
        p.setBrush(furniture.lighter(130));
        p.drawRect(QRect(r.left(), r.top(), 160, 70));
        p.setBrush(fabric);
        p.drawEllipse(QRect(r.left() + 55, r.top() + 80, 44, 44));
        break;
    case Boiler:
        p.setBrush(QColor("#eceff1"));
        p.drawRoundedRect(QRect(r.left(), r.top(), 90, 90), 10, 10);
        p.setBrush(QColor("#ef5350"));
        p.drawEllipse(QRect(r.left() + 30, r.top() + 30, 30, 30));
        break;
    case Washer:
        p.setBrush(Qt::white);
        for (int i = 0; i < 2; ++i) {
            p.drawRect(QRect(r.left() + i * 80, r.top(), 70, 70));
            p.drawEllipse(QRect(r.left() + i * 80 + 15, r.top() + 15, 40, 40));
        }
        break;
    case Shelves:
        p.setBrush(furniture.lighter(150));
        p.drawRect(QRect(r.left(), r.top(), 40, r.height()));
        p.drawRect(QRect(r.right() - 40, r.top(), 40, r.height()));
        break;
    case Wardrobe:
        p.setBrush(furniture.lighter(140));
        p.drawRect(QRect(r.left(), r.top(), r.width(), 60));
        break;
    case None:
        break;
    }
    p.restore();
}

// Paints one storey from its lists. The outline is stroked separately, with a thicker pen, over
// the room walls.
QImage drawPlan(QSize size, const QList<Room> &rooms, const QList<Door> &doors, const QList<Window> &windows,
                const QRect &outline)
{
    QImage image(size, QImage::Format_RGB32);
    // A new QImage holds uninitialised pixels, so it must be filled before anything is drawn.
    image.fill(paper);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // All floors go first, so that no floor can cover furniture reaching over from a neighbouring
    // room.
    for (const Room &room : rooms)
        pattern(p, room.rect, room.floor);
    for (const Room &room : rooms)
        drawFurniture(p, room);
    // The wall rectangles, and later the window frames, must be stroked only; a brush would fill
    // them in and hide what lies inside.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(wall, 10, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    for (const Room &room : rooms)
        p.drawRect(room.rect);
    p.setPen(QPen(wall, 18, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.drawRect(outline);
    for (const Door &d : doors) {
        // At 20 px the gap is thicker than both the 10 px inner and the 18 px outer walls, so it
        // cuts right through either.
        const QRect gap = d.horizontalWall ? QRect(d.at.x(), d.at.y() - 10, d.width, 20)
                                           : QRect(d.at.x() - 10, d.at.y(), 20, d.width);
        p.fillRect(gap, paper);
        p.setPen(QPen(wall, 3));
        // Qt measures arcs in sixteenths of a degree, counter-clockwise from three o'clock. A door
        // in a horizontal wall at (880, 360) with width 80 gets an arc from (960, 360) down to
        // (880, 440).
        p.drawArc(QRect(d.at.x() - d.width, d.at.y() - d.width, 2 * d.width, 2 * d.width), 0,
                  d.horizontalWall ? -90 * 16 : 90 * 16);
    }
    for (const Window &w : windows) {
        // Glass 12 px thick leaves 3 px of the 18 px outer wall visible on either side.
        const QRect glass = w.horizontalWall ? QRect(w.at.x(), w.at.y() - 6, w.length, 12)
                                             : QRect(w.at.x() - 6, w.at.y(), 12, w.length);
        p.fillRect(glass, windowGlass);
        p.setPen(QPen(wall.lighter(150), 2));
        p.drawRect(glass);
    }
    QFont font(QStringLiteral("Helvetica"));
    // A pixel size keeps the text in proportion to the plan whatever the image's resolution
    // setting.
    font.setPixelSize(26);
    font.setBold(true);
    p.setFont(font);
    p.setPen(QColor("#455a64"));
    // Names on a light label so they stay legible over furniture.
    for (const Room &room : rooms) {
        if (room.name.isEmpty())
            continue;
        // Centring in the upper two thirds puts the name about a third of the way down: 160 px
        // below the top of a room 480 px high.
        const QRect area = room.rect.adjusted(0, 0, 0, -room.rect.height() / 3);
        // The bounding rectangle is relative to the text's baseline origin, so it serves only for
        // its size until it is moved into the room.
        QRect label = p.fontMetrics().boundingRect(room.name).adjusted(-10, -4, 10, 4);
        label.moveCenter(area.center());
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 255, 255, 200));
        p.drawRoundedRect(label, 8, 8);
        p.setPen(QColor("#455a64"));
        p.drawText(label, Qt::AlignCenter, room.name);
    }
    return image;
}

QImage groundFloor()
{
    // The rooms tile the outline passed to drawPlan() without gaps or overlaps; moving one edge
    // means moving its neighbours, and the doors and windows on it.
    const QList<Room> rooms{
        {{60, 60, 700, 480}, QStringLiteral("Salon"), wood, Sofa},
        {{760, 60, 380, 300}, QStringLiteral("Jadalnia"), wood, Table},
        {{1140, 60, 400, 300}, QStringLiteral("Kuchnia"), tiles, Kitchen},
        {{760, 360, 380, 260}, QStringLiteral("Przedpokój"), stone, None},
        {{1140, 360, 400, 260}, QStringLiteral("Łazienka dolna"), blueTiles, Bath},
        {{60, 540, 700, 400}, QStringLiteral("Garaż"), concrete, Car},
        {{760, 620, 380, 320}, QStringLiteral("Wiatrołap"), stone, Stairs},
        {{1140, 620, 400, 320}, QStringLiteral("Spiżarnia"), tiles, Shelves},
    };
    const QList<Door> doors{{{760, 400}, false, 80}, {{880, 360}, true, 80}, {{1200, 360}, true, 70},
                            {{900, 620}, true, 90}, {{1140, 700}, false, 80}, {{760, 650}, false, 90},
                            {{900, 940}, true, 100}, {{1140, 200}, false, 80}};
    const QList<Window> windows{{{140, 60}, true, 220}, {{450, 60}, true, 220}, {{60, 160}, false, 260},
                                {{860, 60}, true, 180}, {{1260, 60}, true, 180}, {{1540, 130}, false, 160},
                                {{1540, 420}, false, 140}, {{1540, 700}, false, 160}, {{200, 940}, true, 420}};
    return drawPlan(QSize(1600, 1000), rooms, doors, windows, QRect(60, 60, 1480, 880));
}

QImage upperFloor()
{
    // The balcony is listed as an ordinary room, so it lies inside the thick outline.
    const QList<Room> rooms{
        {{60, 60, 520, 440}, QStringLiteral("Sypialnia"), carpet, Bed},
        {{580, 60, 400, 440}, QStringLiteral("Pokój dziecięcy"), carpet, Bed},
        {{980, 60, 360, 440}, QStringLiteral("Gabinet"), wood, Desk},
        {{60, 500, 300, 440}, QStringLiteral("Garderoba"), wood, Wardrobe},
        {{360, 500, 620, 200}, QStringLiteral("Korytarz"), wood, None},
        {{360, 700, 380, 240}, QStringLiteral("Łazienka górna"), blueTiles, Bath},
        {{740, 700, 240, 240}, QStringLiteral("Schody"), stone, Stairs},
        {{980, 500, 360, 440}, QStringLiteral("Balkon"), stone, None},
    };
    const QList<Door> doors{{{400, 500}, true, 80}, {{640, 500}, true, 80}, {{1000, 500}, false, 80},
                            {{360, 560}, false, 80}, {{440, 700}, true, 80}, {{800, 700}, true, 90},
                            {{980, 560}, false, 90}};
    const QList<Window> windows{{{140, 60}, true, 300}, {{680, 60}, true, 200}, {{1060, 60}, true, 200},
                                {{60, 600}, false, 200}, {{1340, 200}, false, 200}};
    return drawPlan(QSize(1400, 1000), rooms, doors, windows, QRect(60, 60, 1280, 880));
}

// The attic: narrower under the roof, with the roof slopes hatched.
QImage attic()
{
    const QList<Room> rooms{
        {{60, 160, 640, 480}, QStringLiteral("Strych"), wood, Shelves},
        {{700, 160, 300, 480}, QStringLiteral("Pralnia"), tiles, Washer},
        {{1000, 160, 140, 480}, QString(), stone, Stairs},
    };
    const QList<Door> doors{{{700, 400}, false, 80}, {{1000, 500}, false, 80}};
    const QList<Window> windows{{{200, 160}, true, 120}, {{500, 640}, true, 120}, {{800, 160}, true, 120}};
    // The outline leaves 160 px free above and below it, which the hatching needs.
    QImage image = drawPlan(QSize(1200, 800), rooms, doors, windows, QRect(60, 160, 1080, 480));
    QPainter p(&image);
    p.setPen(QPen(QColor("#a1887f"), 2));
    // The strokes end at y 150 and 650, just short of the outer walls. The last pair starts at x
    // 1110 and ends at 1170, still inside the 1200 px picture.
    for (int x = 60; x < 1140; x += 30) {
        p.drawLine(x, 40, x + 60, 150);
        p.drawLine(x, 760, x + 60, 650);
    }
    return image;
}

} // namespace

// Draws all plans anew on each call, so a caller that needs them repeatedly should keep the list.
QList<HouseFloor> drawHouseFloors()
{
    return {{1, QStringLiteral("Parter"), groundFloor()},
            {2, QStringLiteral("Piętro"), upperFloor()},
            {3, QStringLiteral("Poddasze"), attic()}};
}
