/*
 * Paints a set of icons and buttons in memory and returns them as a map from PNG file name to
 * picture. Most icons start as a transparent 48 x 48 canvas, get a round badge whose fill tells
 * the state, and then a white line drawing on top. The bulb and radiator draw their own filled
 * shapes on the badge instead, while the popup buttons, program buttons and home picture use
 * larger canvases without it. The state loops in drawHouseIcons pick the colours, and the helpers
 * keep nothing between calls.
 */
#include "icons.h"

#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <QtMath>

namespace {

const QSize iconSize(48, 48);
const QColor outline("#263238");
const QColor off("#b0bec5");
const QColor amber("#ffb300");
const QColor orange("#fb8c00");
const QColor red("#e53935");
const QColor blue("#1e88e5");
const QColor green("#43a047");
const QColor teal("#00897b");

// A new QImage holds undefined pixels, so the transparent fill has to come before any painting; it
// also keeps the corners around a round badge clear.
QImage canvas(QSize size = iconSize)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// A round badge every state icon sits on, so icons read on any floor.
void badge(QPainter &p, const QColor &fill, bool pressed = false)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The pen straddles the circle's edge: with the pressed width of 4 the ring reaches from 1 to
    // 47, still inside the 48-pixel canvas. A wider pen or a larger circle would be cut off.
    p.setPen(QPen(pressed ? QColor("#ff9500") : outline, pressed ? 4 : 2));
    p.setBrush(fill);
    p.drawEllipse(QRectF(3, 3, 42, 42));
}

QImage bulb(bool on, bool pressed)
{
    QImage image = canvas();
    QPainter p(&image);
    badge(p, on ? QColor("#fff8e1") : QColor("#eceff1"), pressed);
    p.setPen(QPen(outline, 2));
    p.setBrush(on ? amber : off);
    p.drawEllipse(QRectF(15, 10, 18, 18));
    p.drawRect(QRectF(19, 27, 10, 9));
    if (on) {
        p.setPen(QPen(amber, 2));
        for (int i = 0; i < 5; ++i) {
            // Angles run from pi to 2 pi, and y grows downwards, so the five rays fan out over the
            // top half of the bulb. For i = 2 the ray goes straight up from (24, 6) to (24, 2).
            const qreal a = M_PI + i * M_PI / 4;
            p.drawLine(QPointF(24 + 13 * qCos(a), 19 + 13 * qSin(a)), QPointF(24 + 17 * qCos(a), 19 + 17 * qSin(a)));
        }
    }
    return image;
}

QImage radiator(const QColor &heat)
{
    QImage image = canvas();
    QPainter p(&image);
    badge(p, Qt::white);
    p.setPen(QPen(outline, 1.5));
    p.setBrush(heat);
    // Fins are 5 wide at a pitch of 6.5, so they start at 12, 18.5, 25 and 31.5 and the last one
    // ends at 36.5, within the badge.
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(12 + i * 6.5, 14, 5, 20), 2, 2);
    return image;
}

// The callback receives a painter with antialiasing on, a white round-capped pen and no brush, so
// the glyph functions below need only draw outlines, in the 48-unit coordinates of the canvas.
QImage glyph(const QColor &fill, const std::function<void(QPainter &)> &draw)
{
    QImage image = canvas();
    QPainter p(&image);
    badge(p, fill);
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    draw(p);
    return image;
}

void motionGlyph(QPainter &p)
{
    p.drawEllipse(QPointF(24, 13), 3, 3);
    p.drawLine(QPointF(24, 17), QPointF(22, 28));
    p.drawLine(QPointF(22, 28), QPointF(17, 36));
    p.drawLine(QPointF(22, 28), QPointF(28, 35));
    p.drawLine(QPointF(23, 20), QPointF(30, 24));
    p.drawLine(QPointF(23, 20), QPointF(16, 23));
}

void windGlyph(QPainter &p)
{
    QPainterPath path;
    path.moveTo(12, 20);
    path.cubicTo(24, 20, 32, 20, 32, 15);
    // A second moveTo starts a separate gust in the same path, so no line joins the two.
    path.moveTo(12, 27);
    path.cubicTo(26, 27, 36, 27, 36, 32);
    p.drawPath(path);
}

void rainGlyph(QPainter &p)
{
    // Qt counts arc angles in sixteenths of a degree. The half circle ends at y = 18, the middle
    // of its rectangle, where the next line closes the cloud.
    p.drawArc(QRectF(12, 10, 24, 16), 0, 180 * 16);
    p.drawLine(QPointF(12, 18), QPointF(36, 18));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(17 + i * 7, 25), QPointF(15 + i * 7, 33));
}

void sunGlyph(QPainter &p)
{
    p.drawEllipse(QPointF(24, 24), 6, 6);
    for (int i = 0; i < 8; ++i) {
        const qreal a = i * M_PI / 4;
        p.drawLine(QPointF(24 + 10 * qCos(a), 24 + 10 * qSin(a)), QPointF(24 + 14 * qCos(a), 24 + 14 * qSin(a)));
    }
}

void lockGlyph(QPainter &p)
{
    p.drawRect(QRectF(16, 22, 16, 13));
    // The shackle's ends stop at y = 20 and the body starts at 22; the 3-wide round-capped strokes
    // bridge that gap.
    p.drawArc(QRectF(18, 12, 12, 16), 0, 180 * 16);
}

void zoneGlyph(QPainter &p)
{
    p.drawLine(QPointF(24, 12), QPointF(24, 30));
    p.drawEllipse(QPointF(24, 33), 4, 4);
}

void fanGlyph(QPainter &p)
{
    for (int i = 0; i < 3; ++i) {
        const qreal a = i * 2 * M_PI / 3;
        p.drawLine(QPointF(24, 24), QPointF(24 + 12 * qCos(a), 24 + 12 * qSin(a)));
    }
    p.drawEllipse(QPointF(24, 24), 14, 14);
}

void dropGlyph(QPainter &p)
{
    QPainterPath drop;
    drop.moveTo(24, 11);
    drop.cubicTo(32, 22, 32, 34, 24, 35);
    drop.cubicTo(16, 34, 16, 22, 24, 11);
    p.drawPath(drop);
}

void thermoGlyph(QPainter &p)
{
    p.drawLine(QPointF(24, 11), QPointF(24, 28));
    p.drawEllipse(QPointF(24, 32), 5, 5);
}

// The up (left) or down (right) button of a popup row.
QImage sideButton(bool up, int state)
{
    static const QColor fills[] = {QColor("#37474f"), orange, red, QColor("#212121")};
    QImage image = canvas(QSize(80, 80));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(state == 3 ? QColor("#424242") : QColor("#ff9500"), 2));
    p.setBrush(fills[state]);
    p.drawRoundedRect(QRectF(4, 4, 72, 72), 14, 14);
    QPolygonF arrow;
    if (up)
        arrow << QPointF(40, 20) << QPointF(62, 52) << QPointF(18, 52);
    else
        arrow << QPointF(40, 60) << QPointF(62, 28) << QPointF(18, 28);
    p.setPen(Qt::NoPen);
    p.setBrush(state == 3 ? QColor("#616161") : Qt::white);
    p.drawPolygon(arrow);
    return image;
}

QImage programButton(bool on)
{
    QImage image = canvas(QSize(60, 60));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2));
    p.setBrush(on ? green : QColor("#455a64"));
    p.drawEllipse(QRectF(4, 4, 52, 52));
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    // The triangle's centroid is (30, 30), the middle of the circle, so it looks centred although
    // its bounds lie to the right.
    p.drawPolygon(QPolygonF() << QPointF(24, 18) << QPointF(42, 30) << QPointF(24, 42));
    return image;
}

QImage homeIcon()
{
    QImage image = canvas(QSize(400, 400));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor("#1e88e5"));
    p.setPen(QPen(Qt::white, 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPolygonF house;
    house << QPointF(200, 40) << QPointF(370, 190) << QPointF(330, 190) << QPointF(330, 360) << QPointF(70, 360)
          << QPointF(70, 190) << QPointF(30, 190);
    p.drawPolygon(house);
    p.setBrush(amber);
    p.setPen(Qt::NoPen);
    // The door ends at 250 + 110 = 360, level with the bottom of the walls.
    p.drawRoundedRect(QRectF(170, 250, 60, 110), 8, 8);
    p.setBrush(QColor("#bbdefb"));
    p.drawRect(QRectF(100, 220, 50, 50));
    p.drawRect(QRectF(250, 220, 50, 50));
    return image;
}

// Only type and state vary, the other numbers are fixed: key(10, 3) gives "10-1-3_1_1.png".
QString key(int type, int state)
{
    return QStringLiteral("%1-1-%2_1_1.png").arg(type).arg(state);
}

} // namespace

// Inserting a name again replaces the earlier picture without notice, so each new icon needs a
// type and state pair of its own. The colour tables must have an entry for every state their loop
// visits.
QMap<QString, QImage> drawHouseIcons()
{
    QMap<QString, QImage> out;
    // States 2 and 3 are the pressed forms of 0 and 1: state 3 gives a lit bulb with the wide
    // ring.
    for (int state = 0; state < 4; ++state)
        out.insert(key(10, state), bulb(state == 1 || state == 3, state >= 2));
    const QColor heat[] = {off, orange, red};
    for (int state = 0; state < 3; ++state)
        out.insert(key(4, state), radiator(heat[state]));
    out.insert(key(12, 0), glyph(QColor("#78909c"), motionGlyph));
    out.insert(key(12, 1), glyph(red, motionGlyph));
    const QColor zones[] = {off, blue, orange, red};
    for (int state = 0; state < 4; ++state)
        out.insert(key(24, state), glyph(zones[state], zoneGlyph));
    out.insert(key(27, 0), glyph(teal, windGlyph));
    out.insert(key(27, 1), glyph(red, windGlyph));
    // The factor is a percentage, so 130 makes the blue 30 % brighter for state 0 and leaves the
    // full blue to state 1.
    out.insert(key(28, 0), glyph(blue.lighter(130), rainGlyph));
    out.insert(key(28, 1), glyph(blue, rainGlyph));
    const QColor objects[] = {green, orange, red, QColor("#8e24aa")};
    for (int state = 0; state < 4; ++state)
        out.insert(key(29, state), glyph(objects[state], lockGlyph));
    const QColor light[] = {QColor("#37474f"), amber.darker(120), amber};
    for (int state = 0; state < 3; ++state)
        out.insert(key(30, state), glyph(light[state], sunGlyph));
    const QColor hrv[] = {off, teal, green};
    for (int state = 0; state < 3; ++state)
        out.insert(key(31, state), glyph(hrv[state], fanGlyph));
    out.insert(key(25, 0), glyph(blue, dropGlyph));
    out.insert(key(26, 0), glyph(orange, thermoGlyph));

    for (int state = 0; state < 4; ++state) {
        out.insert(QStringLiteral("button-1-state-%1-left.png").arg(state), sideButton(true, state));
        out.insert(QStringLiteral("button-1-state-%1-right.png").arg(state), sideButton(false, state));
    }
    // The second button style has just states 0 and 1 and reuses the pictures of the first under
    // its own names.
    for (int state = 0; state < 2; ++state) {
        out.insert(QStringLiteral("button-2-state-%1-left.png").arg(state), sideButton(true, state));
        out.insert(QStringLiteral("button-2-state-%1-right.png").arg(state), sideButton(false, state));
    }
    out.insert(QStringLiteral("program_button_off.png"), programButton(false));
    out.insert(QStringLiteral("program_button_on.png"), programButton(true));
    out.insert(QStringLiteral("home-icon.png"), homeIcon());
    return out;
}
