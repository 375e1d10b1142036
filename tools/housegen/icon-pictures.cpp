#include "house-pictures.h"
#include "picture-files.h"

#include "core/icon-types.h"
#include "imagegen/palette.h"

#include <QPainter>
#include <QPainterPath>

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

using Draw = std::function<void(QPainter &, int state)>;

void writeIcon(PictureFiles &out, IconTypes type, int eid, int states, int sx, int sy, const Draw &draw)
{
    const QSize size(qRound(picture * sx / 100.0), qRound(picture * sy / 100.0));
    for (int state = 0; state < states; ++state) {
        out.paint(QStringLiteral("%1-%2-%3_%4_%5.png").arg(type).arg(eid).arg(state).arg(sx).arg(sy), size,
                  [&](QPainter &p) {
                      p.scale(size.width() / double(picture), size.height() / double(picture));
                      p.translate((picture - enlarged) / 2, (picture - enlarged) / 2);
                      p.scale(enlarged / design, enlarged / design);
                      draw(p, state);
                  });
    }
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

// Temperature sensors, IconTempSensor: one picture; the layer writes the value.
void thermometerIcon(QPainter &p, int)
{
    plate(p, c(Palette::slateDark), false, c(Palette::teal));
    p.setPen(QPen(c(Palette::white), 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 16), QPointF(32, 36));
    p.drawRoundedRect(QRectF(27, 12, 10, 28), 5, 5);
    p.setPen(Qt::NoPen);
    p.setBrush(c(Palette::red));
    p.drawEllipse(QPointF(32, 43), 7, 7);
    p.setPen(QPen(c(Palette::red), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(32, 24), QPointF(32, 40));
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
    plate(p, c(Palette::light), false, ring);
    p.setPen(QPen(ring, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(state == 1 ? ring : Qt::NoBrush);
    QPainterPath bowtie;
    bowtie.moveTo(22, 12);
    bowtie.lineTo(42, 22);
    bowtie.lineTo(42, 12);
    bowtie.lineTo(22, 22);
    bowtie.closeSubpath();
    p.drawPath(bowtie);
    p.setBrush(Qt::NoBrush);
    // The battery under the text line.
    p.setPen(QPen(state == 2 ? c(Palette::red) : c(Palette::slate), 2));
    p.drawRect(QRectF(25, 43, 14, 7));
    p.drawLine(QPointF(40, 45.5), QPointF(40, 47.5));
    p.setPen(Qt::NoPen);
    p.setBrush(state == 2 ? c(Palette::red) : c(Palette::green));
    p.drawRect(QRectF(26.5, 44.5, state == 2 ? 3 : 11, 4));
}

// Humidity sensors, IconHumidity: one picture; the layer writes the value in
// white across the middle, so the drop stays small at the top.
void humidityIcon(QPainter &p, int)
{
    plate(p, c(Palette::blueDark), false, c(Palette::blue));
    QPainterPath drop;
    drop.moveTo(32, 10);
    drop.cubicTo(36, 16, 38, 19, 38, 21);
    drop.cubicTo(38, 25, 35, 27, 32, 27);
    drop.cubicTo(29, 27, 26, 25, 26, 21);
    drop.cubicTo(26, 19, 28, 16, 32, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(c(Palette::light));
    p.drawPath(drop);
    p.setBrush(Qt::NoBrush);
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
    writeIcon(out, IconMotionSensor, 1, 2, 100, 100, motionIcon);
    writeIcon(out, IconTempSensor, 1, 1, 100, 100, thermometerIcon);
    // Heating devices; radiators and humidity sensors also on the attic.
    for (int scale : {100, 80}) {
        writeIcon(out, IconRadiator, 1, 3, scale, scale, radiatorIcon);
        writeIcon(out, IconHumidity, 1, 1, scale, scale, humidityIcon);
    }
    writeIcon(out, IconHeatZone, 1, 4, 100, 100, heatZoneIcon);
    writeIcon(out, IconHrv, 1, 3, 100, 100, hrvIcon);
}
