/*
 * Draws the popup buttons, the dimmer and watering symbols and the home icons, and stores each
 * through PictureFiles::paint(). standard() picks the file names and canvas sizes; the helpers
 * draw at absolute coordinates made for those sizes, 80 x 80 for buttons and 128 x 128 for home
 * tiles, so a size and its coordinates must change together. The callbacks capture loop variables
 * by reference, which works because paint() runs them before it returns. Failed writes are not
 * checked here, since PictureFiles counts them.
 */
#include "house-pictures.h"
#include "picture-files.h"

#include "imagegen/palette.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QColor c(const char *name)
{
    return QColor(QLatin1String(name));
}

// The sign of depth sets the direction. Both ends lie depth below the tip, and y grows downwards,
// so a positive depth points up and a negative one points down.
void chevron(QPainter &p, QPointF tip, double half, double depth, const QColor &colour, double width)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF(QVector<QPointF>{tip + QPointF(-half, depth), tip, tip + QPointF(half, depth)}));
}

// Side buttons of the popup rows, set 1 (wall panels): "left" moves up,
// "right" moves down. 0 normal, 1 pressed, 2 held, 3 no command.
void rowButton(QPainter &p, int state, bool up)
{
    // state indexes this table directly, so it must stay within 0 to 3.
    const char *fills[] = {Palette::slate, Palette::blue, Palette::orange, "#37474f"};
    p.setPen(QPen(state == 3 ? c(Palette::slateDark) : c(Palette::light), 3));
    p.setBrush(c(fills[state]));
    // The inset of 4 leaves room for the outer half of the 3 pixel pen, which would otherwise be
    // cut off at the canvas edge.
    p.drawRoundedRect(QRectF(4, 4, 72, 72), 16, 16);
    const QColor glyph = state == 3 ? c(Palette::grey) : c(Palette::white);
    const double dir = up ? 1 : -1;
    // The single chevron reaches from its tip to mid-height: 26 to 40 when pointing up, 54 to 40
    // when pointing down.
    const QPointF tip(40, up ? 26 : 54);
    chevron(p, tip, 16, 14 * dir, glyph, 7);
    // The second chevron starts where the first one's ends lie, so the held pair spans 26 to 54
    // and is centred on the button.
    if (state == 2)
        chevron(p, tip + QPointF(0, 14 * dir), 16, 14 * dir, glyph, 7);
}

// Side buttons of set 2 (blinds, windows, wall panels): solid arrows;
// 0 normal, 1 pressed, 2 held (the motor runs while it is held), 3 no command.
void motorButton(QPainter &p, int state, bool up)
{
    const char *fills[] = {Palette::slateDark, Palette::blue, Palette::orange, "#37474f"};
    const char *arrows[] = {Palette::amber, Palette::white, Palette::white, Palette::grey};
    p.setPen(QPen(state == 3 ? c(Palette::slateDark) : c(Palette::light), 3));
    p.setBrush(c(fills[state]));
    p.drawEllipse(QRectF(4, 4, 72, 72));
    const double dir = up ? 1 : -1;
    // Builds a triangle from its tip. The base lies 30 behind it, so tip 18 gives a base at 48 and
    // tip 62 mirrors that with a base at 32.
    auto arrow = [&](double tipY) {
        QPainterPath path;
        path.moveTo(40, tipY);
        path.lineTo(60, tipY + 30 * dir);
        path.lineTo(20, tipY + 30 * dir);
        path.closeSubpath();
        return path;
    };
    p.setPen(Qt::NoPen);
    p.setBrush(c(arrows[state]));
    // The first arrow loses the part covered by a triangle 18 further back, and the second arrow
    // starts 4 behind that cut. Pointing up, the tips are 12, 30 and 34, which leaves a strip of
    // button colour between the two arrows.
    if (state == 2) {
        // Held: a double arrow, as the wall panels' held buttons show.
        p.drawPath(arrow(up ? 12 : 68).subtracted(arrow(up ? 30 : 50)));
        p.drawPath(arrow(up ? 34 : 46));
        return;
    }
    p.drawPath(arrow(up ? 18 : 62));
}

// A gabled house on a rounded tile; the client's own destination picture
// shows this house with its attic window and lit rooms.
void homeTile(QPainter &p, const char *tile, bool thisHouse)
{
    p.setPen(Qt::NoPen);
    p.setBrush(c(tile));
    p.drawRoundedRect(QRectF(6, 6, 116, 116), 26, 26);
    QPainterPath roof;
    roof.moveTo(20, 62);
    roof.lineTo(64, 22);
    roof.lineTo(108, 62);
    roof.closeSubpath();
    p.setBrush(thisHouse ? c(Palette::orangeDark) : c(Palette::white));
    p.drawPath(roof);
    // The walls start at 58, above the roof's base at 62, so the overlap leaves no seam between
    // the two shapes.
    p.setBrush(c(Palette::white));
    p.drawRect(QRectF(32, 58, 64, 46));
    // The door is painted in the tile colour and so looks like an opening. It ends at 104, level
    // with the bottom of the walls.
    p.setBrush(c(tile));
    p.drawRoundedRect(QRectF(57, 76, 14, 28), 2, 2);
    if (thisHouse) {
        p.setBrush(c(Palette::amber));
        p.drawRect(QRectF(39, 66, 12, 11));
        p.drawRect(QRectF(77, 66, 12, 11));
        p.drawEllipse(QPointF(64, 47), 6, 6);
        p.setBrush(c(Palette::slate));
        p.drawRect(QRectF(84, 28, 9, 18));
    }
}

} // namespace

void HousePictures::standard(PictureFiles &out)
{
    const QSize button(80, 80);
    for (int state = 0; state < 4; ++state) {
        // State and side make up the file name, for example button-1-state-2-left.png for the held
        // button that points up.
        out.paint(QStringLiteral("button-1-state-%1-left.png").arg(state), button,
                  [&](QPainter &p) { rowButton(p, state, true); });
        out.paint(QStringLiteral("button-1-state-%1-right.png").arg(state), button,
                  [&](QPainter &p) { rowButton(p, state, false); });
    }
    for (int state = 0; state < 4; ++state) {
        out.paint(QStringLiteral("button-2-state-%1-left.png").arg(state), button,
                  [&](QPainter &p) { motorButton(p, state, true); });
        out.paint(QStringLiteral("button-2-state-%1-right.png").arg(state), button,
                  [&](QPainter &p) { motorButton(p, state, false); });
    }

    // Light-program buttons of the dimmer popup; also the size of its colour swatches.
    for (bool on : {false, true}) {
        out.paint(on ? QStringLiteral("program_button_on.png") : QStringLiteral("program_button_off.png"),
                  QSize(72, 72), [&](QPainter &p) {
                      p.setPen(QPen(on ? c(Palette::white) : c(Palette::grey), 3));
                      p.setBrush(on ? c(Palette::amber) : c(Palette::slateDark));
                      p.drawRoundedRect(QRectF(4, 4, 64, 64), 14, 14);
                      // A wave: the light rising and falling.
                      QPainterPath wave;
                      wave.moveTo(16, 40);
                      wave.cubicTo(24, 16, 32, 16, 36, 36);
                      // The control points on both sides of (36, 36) lie on one line through it,
                      // at (32, 16) and (40, 56), so the two curves join without a kink.
                      wave.cubicTo(40, 56, 48, 56, 56, 32);
                      p.setPen(QPen(on ? c(Palette::slateDark) : c(Palette::light), 5, Qt::SolidLine, Qt::RoundCap));
                      // The tile's brush is still set here and would fill the open curve as an
                      // area.
                      p.setBrush(Qt::NoBrush);
                      p.drawPath(wave);
                  });
    }

    // Knob of the dimmer slider.
    out.paint(QStringLiteral("dimmer_switch.png"), QSize(64, 64), [](QPainter &p) {
        // The gradient centre lies up and left of the knob's centre at (32, 32), which puts the
        // highlight there and the darker tone at the lower right.
        QRadialGradient shade(QPointF(26, 24), 34);
        shade.setColorAt(0, c(Palette::white));
        shade.setColorAt(1, QColor(0xcf, 0xd8, 0xdc));
        p.setPen(QPen(c(Palette::slate), 3));
        p.setBrush(shade);
        p.drawEllipse(QRectF(4, 4, 56, 56));
        p.setPen(QPen(c(Palette::grey), 3, Qt::SolidLine, Qt::RoundCap));
        for (int x : {24, 32, 40})
            p.drawLine(QPointF(x, 22), QPointF(x, 42));
    });

    // First picture of every watering plan row: a drop over a clock face.
    out.paint(QStringLiteral("watering_plan_item.png"), QSize(64, 64), [](QPainter &p) {
        // The clock comes first because the drop has to cover part of it.
        p.setPen(QPen(c(Palette::light), 3));
        p.setBrush(c(Palette::slateDark));
        p.drawEllipse(QPointF(38, 38), 22, 22);
        p.setPen(QPen(c(Palette::light), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(38, 38), QPointF(38, 24));
        p.drawLine(QPointF(38, 38), QPointF(48, 44));
        QPainterPath drop;
        drop.moveTo(18, 4);
        drop.cubicTo(24, 14, 32, 22, 32, 30);
        drop.cubicTo(32, 38, 26, 42, 18, 42);
        drop.cubicTo(10, 42, 4, 38, 4, 30);
        // This curve returns to the starting point, so the outline is closed without
        // closeSubpath().
        drop.cubicTo(4, 22, 12, 14, 18, 4);
        p.setPen(QPen(c(Palette::white), 2));
        p.setBrush(c(Palette::blue));
        p.drawPath(drop);
    });

    out.paint(QStringLiteral("home-icon.png"), QSize(128, 128), [](QPainter &p) { homeTile(p, Palette::teal, false); });
    out.paint(QStringLiteral("client-home-icon.png"), QSize(128, 128),
              [](QPainter &p) { homeTile(p, Palette::blueDark, true); });
}
