#include "house-pictures.h"
#include "picture-files.h"

#include "core/icon-types.h"
#include "imagegen/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <functional>

namespace {

// Icons are drawn on a 64-unit design, enlarged to 80 pixels in the middle
// of a 96 x 96 picture: the free border is where a lit circuit's glow shows
// around the plate. A scale code of 100 is the 96 x 96 picture, 80 is 80 %
// of it, per axis.
constexpr int picture = 96;
constexpr double design = 64;
constexpr double enlarged = 80;
const QPointF centre(32, 32);

// Icons that carry a value text size it by their picture, so their plate
// fills a picture of the design's size: the text then fits the plate, and the
// plate is as large on the plan as that of the other icons.
constexpr int textPicture = 64;

using Draw = std::function<void(QPainter &, int state)>;

void writePicture(PictureFiles &out, IconTypes type, int eid, int states, int sx, int sy, int side, double margin,
                  const Draw &draw)
{
    const QSize size(qRound(side * sx / 100.0), qRound(side * sy / 100.0));
    for (int state = 0; state < states; ++state) {
        out.paint(QStringLiteral("%1-%2-%3_%4_%5.png").arg(type).arg(eid).arg(state).arg(sx).arg(sy), size,
                  [&](QPainter &p) {
                      p.scale(size.width() / double(side), size.height() / double(side));
                      p.translate(margin, margin);
                      p.scale((side - 2 * margin) / design, (side - 2 * margin) / design);
                      draw(p, state);
                  });
    }
}

void writeIcon(PictureFiles &out, IconTypes type, int eid, int states, int sx, int sy, const Draw &draw)
{
    writePicture(out, type, eid, states, sx, sy, picture, (picture - enlarged) / 2, draw);
}

void writeTextIcon(PictureFiles &out, IconTypes type, int eid, int states, int sx, int sy, const Draw &draw)
{
    writePicture(out, type, eid, states, sx, sy, textPicture, 0, draw);
}

QColor c(const char *name)
{
    return QColor(QLatin1String(name));
}

// A round plate: the shape of every switchable icon. Pressed states get a
// wider blue ring so the finger sees the touch before the controller answers.
void plate(QPainter &p, const QColor &fill, bool pressed, const QColor &ring)
{
    p.setPen(QPen(pressed ? c(Palette::blue) : ring, pressed ? 5 : 3));
    p.setBrush(fill);
    p.drawEllipse(centre, 24, 24);
    p.setBrush(Qt::NoBrush);
}

// The plate of an icon with a value text, filling its picture.
void textPlate(QPainter &p, const QColor &fill, const QColor &ring)
{
    p.setPen(QPen(ring, 2.5));
    p.setBrush(fill);
    p.drawEllipse(centre, 30.5, 30.5);
    p.setBrush(Qt::NoBrush);
}

// Lighting circuits, IconCircuit: states 0 off, 1 on, 2 off pressed, 3 on pressed.
void lightIcon(QPainter &p, int state, bool wallLamp)
{
    const bool on = state == 1 || state == 3;
    const bool pressed = state >= 2;
    plate(p, on ? c(pressed ? Palette::orange : Palette::amber) : c(pressed ? "#37474f" : Palette::slateDark), pressed,
          on ? c(Palette::white) : c(Palette::grey));
    const QColor glyph = on ? c(Palette::slateDark) : c(Palette::grey);
    p.setPen(QPen(glyph, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (wallLamp) {
        // Wall bracket with a shade opening downwards.
        p.drawLine(QPointF(18, 20), QPointF(18, 44));
        p.drawLine(QPointF(18, 26), QPointF(28, 26));
        QPainterPath shade;
        shade.moveTo(24, 40);
        shade.lineTo(30, 24);
        shade.lineTo(40, 24);
        shade.lineTo(46, 40);
        shade.closeSubpath();
        p.setBrush(glyph);
        p.drawPath(shade);
        p.setBrush(Qt::NoBrush);
        if (on)
            p.drawLine(QPointF(35, 44), QPointF(35, 48));
    } else {
        // Bulb with its screw base.
        QPainterPath bulb;
        bulb.moveTo(27, 38);
        bulb.cubicTo(27, 33, 21, 31, 21, 25);
        bulb.cubicTo(21, 18, 26, 14, 32, 14);
        bulb.cubicTo(38, 14, 43, 18, 43, 25);
        bulb.cubicTo(43, 31, 37, 33, 37, 38);
        bulb.closeSubpath();
        if (on)
            p.setBrush(c(Palette::white));
        p.drawPath(bulb);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(27, 42), QPointF(37, 42));
        p.drawLine(QPointF(28, 46), QPointF(36, 46));
    }
}

// LED strips of RGB circuits (eid 3): a bar of diodes, in the three channel
// colours while on.
void ledStripIcon(QPainter &p, int state)
{
    const bool on = state == 1 || state == 3;
    const bool pressed = state >= 2;
    plate(p, on ? c(pressed ? "#455a64" : "#263238") : c(pressed ? "#37474f" : Palette::slateDark), pressed,
          on ? c(Palette::white) : c(Palette::grey));
    p.setPen(QPen(on ? c(Palette::white) : c(Palette::grey), 2));
    p.drawRoundedRect(QRectF(14, 27, 36, 10), 3, 3);
    const QColor diodes[] = {QColor(255, 64, 64), QColor(64, 220, 64), QColor(64, 128, 255), QColor(255, 64, 64),
                             QColor(64, 220, 64)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(on ? diodes[i] : c(Palette::grey));
        p.drawEllipse(QPointF(18 + i * 7, 32), 2.5, 2.5);
    }
    p.setBrush(Qt::NoBrush);
}

// Blinds, IconBlind: 0 raised, 1 lowered, 2 part-way; 3 and 4 are the blinking
// overlays while the motor runs up or down (transparent but for an arrow).
void blindIcon(QPainter &p, int state)
{
    if (state >= 3) {
        const bool up = state == 3;
        QPainterPath arrow;
        const double tip = up ? 12 : 52;
        const double base = up ? 30 : 34;
        arrow.moveTo(32, tip);
        arrow.lineTo(48, base);
        arrow.lineTo(38, base);
        arrow.lineTo(38, up ? 50 : 14);
        arrow.lineTo(26, up ? 50 : 14);
        arrow.lineTo(26, base);
        arrow.lineTo(16, base);
        arrow.closeSubpath();
        p.setPen(QPen(c(Palette::slateDark), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(c(Palette::amber));
        p.drawPath(arrow);
        return;
    }
    const QRectF frame(9, 9, 46, 46);
    p.setPen(QPen(c(Palette::grey), 3));
    p.setBrush(c(Palette::slateDark));
    p.drawRoundedRect(frame, 8, 8);
    const QRectF glassArea = frame.adjusted(6, 6, -6, -6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(144, 202, 249, 150));
    p.drawRect(glassArea);
    // Slats come down from the box at the top.
    const double covered = state == 0 ? 0.15 : state == 1 ? 1.0 : 0.55;
    const double bottom = glassArea.top() + glassArea.height() * covered;
    p.setPen(QPen(c(Palette::slateDark), 1.5));
    p.setBrush(c(Palette::light));
    for (double y = glassArea.top(); y < bottom - 0.5; y += 5)
        p.drawRect(QRectF(glassArea.left(), y, glassArea.width(), qMin(5.0, bottom - y)));
    p.setPen(QPen(c(Palette::grey), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(frame, 8, 8);
}

// Wall panels, IconPanel: a rocker panel seen from the front, one state.
void panelIcon(QPainter &p, int)
{
    const QRectF plate(14, 6, 36, 52);
    p.setPen(QPen(c(Palette::grey), 3));
    p.setBrush(c(Palette::slateDark));
    p.drawRoundedRect(plate, 6, 6);
    p.setPen(QPen(c(Palette::light), 2));
    p.setBrush(c(Palette::grey));
    for (int row = 0; row < 3; ++row)
        p.drawRoundedRect(QRectF(20, 12 + row * 15, 24, 10), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(c(Palette::amber));
    p.drawEllipse(QPointF(32, 52), 2.5, 2.5);
    p.setBrush(Qt::NoBrush);
}

// Roof windows, IconWindow: 0 closed, 1 open, 2 part-way, 3 fault; 4 and 5
// the motor's up and down overlays (the blind's arrows).
void windowIcon(QPainter &p, int state)
{
    if (state >= 4) {
        blindIcon(p, state - 1);
        return;
    }
    // A skylight seen from above: frame, sash tilted open by the state.
    const QRectF frame(10, 8, 44, 48);
    p.setPen(QPen(state == 3 ? c(Palette::red) : c(Palette::grey), 3));
    p.setBrush(c(Palette::slateDark));
    p.drawRoundedRect(frame, 6, 6);
    const double open = state == 1 ? 1.0 : state == 2 ? 0.5 : 0.0;
    const QRectF sash = frame.adjusted(6, 6 + 14 * open, -6, -6);
    p.setPen(QPen(c(Palette::light), 2));
    p.setBrush(QColor(144, 202, 249, open > 0 ? 110 : 170));
    p.drawRect(sash);
    p.drawLine(QPointF(sash.center().x(), sash.top()), QPointF(sash.center().x(), sash.bottom()));
    if (open > 0) {
        p.setPen(QPen(c(Palette::amber), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(frame.left() + 6, frame.top() + 6), QPointF(sash.left(), sash.top()));
        p.drawLine(QPointF(frame.right() - 6, frame.top() + 6), QPointF(sash.right(), sash.top()));
    }
    if (state == 3) {
        p.setPen(QPen(c(Palette::red), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 22), QPointF(42, 42));
        p.drawLine(QPointF(42, 22), QPointF(22, 42));
    }
}

// A water drop.
QPainterPath drop(QPointF top, double size)
{
    QPainterPath path;
    path.moveTo(top);
    path.cubicTo(top + QPointF(size * 0.55, size * 0.55), top + QPointF(size * 0.55, size),
                 top + QPointF(0, size));
    path.cubicTo(top + QPointF(-size * 0.55, size), top + QPointF(-size * 0.55, size * 0.55), top);
    return path;
}

// Watering valves, IconValve: 0 off, 1 watering, 2 and 3 the same pressed;
// 4 the droplet laid over a watering valve.
void valveIcon(QPainter &p, int state)
{
    if (state == 4) {
        p.setPen(QPen(c(Palette::white), 2));
        p.setBrush(c(Palette::blue));
        p.drawPath(drop(QPointF(32, 2), 14));
        return;
    }
    const bool on = state == 1 || state == 3;
    const bool pressed = state >= 2;
    plate(p, on ? c(Palette::blueDark) : c(pressed ? "#37474f" : Palette::slateDark), pressed,
          on ? c(Palette::white) : c(Palette::grey));
    // A sprinkler head with its spray.
    const QColor glyph = on ? c(Palette::light) : c(Palette::grey);
    p.setPen(QPen(glyph, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(glyph);
    p.drawRect(QRectF(27, 36, 10, 10));
    p.drawLine(QPointF(32, 36), QPointF(32, 30));
    p.setBrush(Qt::NoBrush);
    if (on) {
        p.setPen(QPen(c(Palette::white), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(18, 16, 28, 28), 30 * 16, 120 * 16);
        p.drawArc(QRectF(12, 10, 40, 40), 35 * 16, 110 * 16);
    } else {
        p.setBrush(glyph);
        p.setPen(Qt::NoPen);
        p.drawPath(drop(QPointF(32, 14), 10));
    }
}

// Motion sensors, IconMotionSensor: 0 quiet, 1 motion seen.
void motionIcon(QPainter &p, int state)
{
    const bool motion = state == 1;
    plate(p, motion ? c(Palette::red) : c(Palette::slateDark), false, motion ? c(Palette::white) : c(Palette::grey));
    const QColor glyph = motion ? c(Palette::white) : c(Palette::grey);
    p.setPen(QPen(glyph, 3, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(glyph);
    p.drawPie(QRectF(24, 30, 16, 16), 0, 180 * 16);
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(18, 22, 28, 28), 40 * 16, 100 * 16);
    p.drawArc(QRectF(12, 16, 40, 40), 45 * 16, 90 * 16);
}

// Temperature sensors, IconTempSensor: one picture; the layer writes the
// value in white across the middle, so the thermometer stays small at the top.
void thermometerIcon(QPainter &p, int)
{
    textPlate(p, c(Palette::slateDark), c(Palette::teal));
    p.setPen(QPen(c(Palette::light), 1.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(30, 4.5, 4, 10), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(c(Palette::red));
    p.drawEllipse(QPointF(32, 15.5), 3, 3);
    p.drawRect(QRectF(31.25, 8, 1.5, 7));
    p.setBrush(Qt::NoBrush);
}

// Wind sensors, IconWind: 0 calm, 1 strong wind; streamlines across the plate.
void windIcon(QPainter &p, int state)
{
    const bool wind = state == 1;
    plate(p, wind ? c(Palette::orangeDark) : c(Palette::slateDark), false, wind ? c(Palette::amber) : c(Palette::grey));
    p.setPen(QPen(wind ? c(Palette::white) : c(Palette::grey), 3, Qt::SolidLine, Qt::RoundCap));
    QPainterPath lines;
    lines.moveTo(16, 26);
    lines.lineTo(38, 26);
    lines.cubicTo(46, 26, 46, 16, 40, 17);
    lines.moveTo(14, 34);
    lines.lineTo(44, 34);
    lines.cubicTo(52, 34, 52, 44, 45, 43);
    lines.moveTo(18, 42);
    lines.lineTo(32, 42);
    p.drawPath(lines);
}

// Rain sensors, IconRain: 0 dry, 1 raining; a cloud, with drops when wet.
void rainIcon(QPainter &p, int state)
{
    const bool rain = state == 1;
    plate(p, rain ? c(Palette::blueDark) : c(Palette::slateDark), false, rain ? c(Palette::blue) : c(Palette::grey));
    p.setPen(Qt::NoPen);
    p.setBrush(rain ? c(Palette::light) : c(Palette::grey));
    p.drawEllipse(QPointF(26, 30), 8, 7);
    p.drawEllipse(QPointF(34, 26), 9, 9);
    p.drawEllipse(QPointF(41, 31), 6, 6);
    p.drawRoundedRect(QRectF(18, 30, 29, 7), 3, 3);
    if (rain) {
        p.setPen(QPen(c(Palette::blue), 3, Qt::SolidLine, Qt::RoundCap));
        for (int x : {24, 32, 40})
            p.drawLine(QPointF(x, 41), QPointF(x - 3, 48));
    }
    p.setBrush(Qt::NoBrush);
}

// Light-level (dusk) sensors, IconLightSensor: 0 night, 1 dusk, 2 day.
void lightSensorIcon(QPainter &p, int level)
{
    const QColor sky[] = {c(Palette::night), c(Palette::purple), c(Palette::blue)};
    plate(p, sky[qBound(0, level, 2)], false, c(Palette::amber));
    p.setPen(Qt::NoPen);
    if (level == 0) {
        p.setBrush(c(Palette::light));
        p.drawEllipse(QPointF(32, 32), 11, 11);
        p.setBrush(sky[0]);
        p.drawEllipse(QPointF(38, 28), 10, 10);
    } else {
        p.setBrush(c(Palette::amber));
        p.drawEllipse(QPointF(32, level == 1 ? 38 : 32), 9, 9);
        p.setPen(QPen(c(Palette::amber), 3, Qt::SolidLine, Qt::RoundCap));
        const int rays = level == 1 ? 3 : 8;
        for (int i = 0; i < rays; ++i) {
            p.save();
            p.translate(32, level == 1 ? 38 : 32);
            p.rotate(level == 1 ? -135 + i * 45 : i * 45);
            p.drawLine(QPointF(13, 0), QPointF(18, 0));
            p.restore();
        }
        if (level == 1) {
            p.setPen(QPen(c(Palette::light), 3));
            p.drawLine(QPointF(14, 42), QPointF(50, 42));
        }
    }
    p.setBrush(Qt::NoBrush);
}

// Objects (doors, windows, gates), IconStateMachine: 0 closed, 1 open,
// 2 ajar, 3 alarm; a door leaf swung by the state, its frame coloured.
void stateMachineIcon(QPainter &p, int state)
{
    const QColor ring[] = {c(Palette::green), c(Palette::orange), c(Palette::amber), c(Palette::red)};
    const QColor colour = ring[qBound(0, state, 3)];
    plate(p, c(Palette::slateDark), false, colour);
    p.setPen(QPen(c(Palette::light), 2.5));
    p.drawRect(QRectF(22, 16, 20, 32));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    if (state == 0) {
        p.drawRect(QRectF(24, 18, 16, 28));
    } else {
        const qreal swing = state == 2 ? 7 : 12;
        p.drawPolygon(QPolygonF({QPointF(24, 18), QPointF(24 + swing, 21), QPointF(24 + swing, 49), QPointF(24, 46)}));
    }
    if (state == 3) {
        p.setPen(QPen(c(Palette::white), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(47, 18), QPointF(47, 30));
        p.drawPoint(QPointF(47, 36));
    }
    p.setBrush(Qt::NoBrush);
}

// Meters, IconCounter: a dark plate of 160 x 64 pixels at scale 100 with a
// small gauge mark in its upper left corner, above the line where the layer
// writes the value in white, so a long value may take the plate's width.
void writeCounterIcon(PictureFiles &out, int eid, int sx, int sy)
{
    const QSize size(qRound(160 * sx / 100.0), qRound(64 * sy / 100.0));
    out.paint(QStringLiteral("%1-%2-0_%3_%4.png").arg(IconCounter).arg(eid).arg(sx).arg(sy), size, [&](QPainter &p) {
        p.scale(size.width() / 160.0, size.height() / 64.0);
        p.setPen(QPen(c(Palette::teal), 3));
        p.setBrush(c(Palette::slateDark));
        p.drawRoundedRect(QRectF(2, 2, 156, 60), 12, 12);
        p.setPen(QPen(c(Palette::amber), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(10, 7, 14, 14), 0, 180 * 16);
        p.drawLine(QPointF(17, 14), QPointF(21, 10));
        p.setPen(QPen(c(Palette::grey), 2));
        p.drawLine(QPointF(14, 52), QPointF(146, 52));
    });
}

// Radiators, IconRadiator: 0 cold, 1 warm, 2 hot; a panel of fins whose
// colour and rising heat waves follow the state.
void radiatorIcon(QPainter &p, int state)
{
    const QColor body = state == 0 ? c(Palette::grey) : state == 1 ? c(Palette::amber) : c(Palette::red);
    plate(p, c(Palette::slateDark), false, state == 0 ? c(Palette::grey) : c(Palette::white));
    p.setPen(QPen(c(Palette::slateDark), 1.5));
    p.setBrush(body);
    for (int i = 0; i < 5; ++i)
        p.drawRoundedRect(QRectF(17 + i * 6.2, 30, 5.2, 18), 2, 2);
    p.drawRect(QRectF(15, 44, 34, 3));
    if (state == 0)
        return;
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(body, 2.5, Qt::SolidLine, Qt::RoundCap));
    const int waves = state == 1 ? 2 : 3;
    for (int i = 0; i < waves; ++i) {
        const double x = 32 + (i - (waves - 1) / 2.0) * 9;
        QPainterPath wave;
        wave.moveTo(x, 27);
        wave.cubicTo(x - 4, 23, x + 4, 20, x, 15);
        p.drawPath(wave);
    }
}

// Heat zones (floor heating), IconHeatZone: 0 off, 1 warm, 2 hot, 3 fault;
// a heating loop snaking under the floor line.
void heatZoneIcon(QPainter &p, int state)
{
    const QColor loop = state == 0 ? c(Palette::grey)
                        : state == 1 ? c(Palette::amber)
                        : state == 2 ? c(Palette::orangeDark)
                                     : c(Palette::grey);
    plate(p, c(Palette::slateDark), false, state == 3 ? c(Palette::red) : c(Palette::grey));
    p.setPen(QPen(loop, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath path;
    path.moveTo(18, 22);
    for (int i = 0; i < 4; ++i) {
        const double y = 22 + i * 6;
        path.lineTo(i % 2 ? 18 : 46, y);
        path.lineTo(i % 2 ? 18 : 46, y + 6);
    }
    p.drawPath(path);
    p.setPen(QPen(c(Palette::light), 2));
    p.drawLine(QPointF(14, 50), QPointF(50, 50));
    if (state == 3) {
        p.setPen(QPen(c(Palette::red), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(22, 20), QPointF(42, 44));
        p.drawLine(QPointF(42, 20), QPointF(22, 44));
    }
}

// HRV battery valves, IconHrv: 0 closed, 1 open, 2 low battery. The layer
// writes the opening in black across the middle, so the plate stays light
// and the valve glyph sits in its upper part.
void hrvIcon(QPainter &p, int state)
{
    const QColor ring = state == 0 ? c(Palette::grey) : state == 1 ? c(Palette::teal) : c(Palette::amber);
    textPlate(p, c(Palette::light), ring);
    p.setPen(QPen(ring, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(state == 1 ? ring : Qt::NoBrush);
    QPainterPath bowtie;
    bowtie.moveTo(24, 6);
    bowtie.lineTo(40, 15);
    bowtie.lineTo(40, 6);
    bowtie.lineTo(24, 15);
    bowtie.closeSubpath();
    p.drawPath(bowtie);
    p.setBrush(Qt::NoBrush);
    // The battery under the text line.
    p.setPen(QPen(state == 2 ? c(Palette::red) : c(Palette::slate), 1.5));
    p.drawRect(QRectF(26, 49, 12, 6));
    p.drawLine(QPointF(39, 51), QPointF(39, 53));
    p.setPen(Qt::NoPen);
    p.setBrush(state == 2 ? c(Palette::red) : c(Palette::green));
    p.drawRect(QRectF(27.5, 50.5, state == 2 ? 3 : 9, 3));
}

// Humidity sensors, IconHumidity: one picture; the layer writes the value in
// white across the middle, so the drop stays small at the top.
void humidityIcon(QPainter &p, int)
{
    textPlate(p, c(Palette::blueDark), c(Palette::blue));
    QPainterPath drop;
    drop.moveTo(32, 4);
    drop.cubicTo(35, 8.5, 36.5, 10.5, 36.5, 12);
    drop.cubicTo(36.5, 15, 34.5, 16.5, 32, 16.5);
    drop.cubicTo(29.5, 16.5, 27.5, 15, 27.5, 12);
    drop.cubicTo(27.5, 10.5, 29, 8.5, 32, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(c(Palette::light));
    p.drawPath(drop);
    p.setBrush(Qt::NoBrush);
}

// Room temperature icons, IconRoomTemp: a pill of 192 x 64 pixels at scale
// code 100, one state per heating mode (0 control off, 1 optimal, 2 heating,
// 3 cooling, 4 windows open). The layer writes the asked temperature in white
// in the middle and the measured one in black near the right edge, so the pill
// is the mode's colour with the mode's sign on the left and a light panel on
// the right. Drawn in picture pixels; the scale code shrinks the whole picture.
constexpr int roomWidth = 192;
constexpr int roomHeight = 64;
constexpr double roomPanel = 134;

const char *roomColour(int mode)
{
    switch (mode) {
    case 1:
        return Palette::greenDark;
    case 2:
        return Palette::orangeDark;
    case 3:
        return Palette::blueDark;
    case 4:
        return Palette::purple;
    default:
        return Palette::slate;
    }
}

void roomSign(QPainter &p, int mode)
{
    const QPointF mid(32, 32);
    p.setPen(QPen(c(Palette::white), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (mode) {
    case 0:
        // Power sign: control is off.
        p.drawArc(QRectF(18, 18, 28, 28), 120 * 16, 300 * 16);
        p.drawLine(QPointF(32, 13), QPointF(32, 31));
        break;
    case 1: {
        // Tick: the room is where it should be.
        QPainterPath tick;
        tick.moveTo(18, 33);
        tick.lineTo(28, 43);
        tick.lineTo(46, 21);
        p.drawPath(tick);
        break;
    }
    case 2: {
        // Flame: heating.
        QPainterPath flame;
        flame.moveTo(32, 12);
        flame.cubicTo(40, 22, 46, 28, 46, 37);
        flame.cubicTo(46, 45, 40, 51, 32, 51);
        flame.cubicTo(24, 51, 18, 45, 18, 37);
        flame.cubicTo(18, 30, 23, 26, 26, 20);
        flame.cubicTo(28, 26, 30, 28, 32, 29);
        flame.cubicTo(33, 23, 33, 18, 32, 12);
        p.setBrush(c(Palette::white));
        p.setPen(Qt::NoPen);
        p.drawPath(flame);
        QPainterPath core;
        core.moveTo(32, 34);
        core.cubicTo(37, 39, 39, 42, 39, 45);
        core.cubicTo(39, 48, 36, 50, 32, 50);
        core.cubicTo(28, 50, 25, 48, 25, 45);
        core.cubicTo(25, 41, 29, 38, 32, 34);
        p.setBrush(c(Palette::amber));
        p.drawPath(core);
        break;
    }
    case 3:
        // Snowflake: cooling.
        for (int arm = 0; arm < 3; ++arm) {
            p.save();
            p.translate(mid);
            p.rotate(arm * 60);
            p.drawLine(QPointF(0, -19), QPointF(0, 19));
            for (int end : {-1, 1}) {
                p.drawLine(QPointF(0, end * 12), QPointF(-6, end * 18));
                p.drawLine(QPointF(0, end * 12), QPointF(6, end * 18));
            }
            p.restore();
        }
        break;
    case 4:
        // Window with one casement swung open.
        p.setPen(QPen(c(Palette::white), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawRect(QRectF(14, 14, 36, 36));
        p.drawLine(QPointF(32, 14), QPointF(32, 50));
        p.setBrush(QColor(255, 255, 255, 90));
        p.drawPolygon(QPolygonF(QVector<QPointF>{QPointF(32, 14), QPointF(44, 20), QPointF(44, 56), QPointF(32, 50)}));
        break;
    default:
        break;
    }
}

void roomTempIcon(QPainter &p, int mode)
{
    const QRectF pill(2, 2, roomWidth - 4, roomHeight - 4);
    const double radius = pill.height() / 2;
    QPainterPath outline;
    outline.addRoundedRect(pill, radius, radius);
    p.setPen(Qt::NoPen);
    p.setBrush(c(roomColour(mode)));
    p.drawPath(outline);
    p.save();
    p.setClipPath(outline);
    p.setBrush(c(Palette::light));
    p.drawRect(QRectF(roomPanel, 0, roomWidth - roomPanel, roomHeight));
    p.restore();
    p.setPen(QPen(c(Palette::slateDark), 3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(outline);
    p.drawLine(QPointF(roomPanel, pill.top()), QPointF(roomPanel, pill.bottom()));
    roomSign(p, mode);
}

void writeRoomIcon(PictureFiles &out, int eid, int sx, int sy)
{
    const QSize size(qRound(roomWidth * sx / 100.0), qRound(roomHeight * sy / 100.0));
    for (int mode = 0; mode < 5; ++mode) {
        out.paint(QStringLiteral("%1-%2-%3_%4_%5.png").arg(IconRoomTemp).arg(eid).arg(mode).arg(sx).arg(sy), size,
                  [&](QPainter &p) {
                      p.scale(size.width() / double(roomWidth), size.height() / double(roomHeight));
                      roomTempIcon(p, mode);
                  });
    }
}

} // namespace

void HousePictures::icons(PictureFiles &out)
{
    // Ceiling lights (eid 1), wall lights (eid 2) and LED strips (eid 3) in
    // full size on the two lower floors and at 80 % for the smaller attic picture.
    for (int scale : {100, 80}) {
        writeIcon(out, IconCircuit, 1, 4, scale, scale, [](QPainter &p, int s) { lightIcon(p, s, false); });
        writeIcon(out, IconCircuit, 2, 4, scale, scale, [](QPainter &p, int s) { lightIcon(p, s, true); });
        writeIcon(out, IconCircuit, 3, 4, scale, scale, ledStripIcon);
    }
    writeIcon(out, IconBlind, 1, 5, 100, 100, blindIcon);
    writeIcon(out, IconWindow, 1, 6, 100, 100, windowIcon);
    writeIcon(out, IconValve, 1, 5, 100, 100, valveIcon);
    writeIcon(out, IconPanel, 1, 1, 100, 100, panelIcon);
    writeIcon(out, IconMotionSensor, 1, 2, 100, 100, motionIcon);
    writeTextIcon(out, IconTempSensor, 1, 1, 100, 100, thermometerIcon);
    // Heating devices; radiators and humidity sensors also on the attic.
    for (int scale : {100, 80}) {
        writeIcon(out, IconRadiator, 1, 3, scale, scale, radiatorIcon);
        writeTextIcon(out, IconHumidity, 1, 1, scale, scale, humidityIcon);
    }
    writeIcon(out, IconHeatZone, 1, 4, 100, 100, heatZoneIcon);
    writeTextIcon(out, IconHrv, 1, 3, 100, 100, hrvIcon);
    // Outdoor sensors, objects and meters.
    writeIcon(out, IconWind, 1, 2, 100, 100, windIcon);
    writeIcon(out, IconRain, 1, 2, 100, 100, rainIcon);
    writeIcon(out, IconLightSensor, 1, 3, 100, 100, lightSensorIcon);
    writeIcon(out, IconStateMachine, 1, 4, 100, 100, stateMachineIcon);
    writeCounterIcon(out, 1, 100, 100);
    // Room temperature icons: full size on the two lower floors, 80 % in the attic.
    for (int scale : {100, 80})
        writeRoomIcon(out, 1, scale, scale);
}
