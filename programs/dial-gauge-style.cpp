/*
 * Paints a dial as a gauge in place of the common style's drawing. drawComplexControl passes a
 * dial's option to drawGauge, which takes sizes from geometry, the needle's direction from
 * valueAngle, and colours and text from the subclass through look and valueText. The parts are
 * painted from back to front, so their order decides what stays visible.
 */
#include "programs/dial-gauge-style.h"

#include "core/singleton.h"

#include <QConicalGradient>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QStyleOptionSlider>
#include <QtMath>

namespace {
const double travel = 3 * M_PI / 2;
const int tickCount = 26;

// The point at distance from the centre, with angle 0 straight down and growing clockwise: pi/2 is
// left, pi is up. Qt's own arc angles start at the right and grow anticlockwise, so a needle at d
// degrees lies at 270 - d there.
QPointF atAngle(double cx, double cy, double distance, double angle)
{
    return QPointF(cx - distance * qSin(angle), cy + distance * qCos(angle));
}
} // namespace

DialGaugeStyle::DialGaugeStyle(bool editor)
    : editor(editor)
{
}

// The added constants keep the line widths at 1 or more on a tiny dial. A 200 x 200 dial gives rim
// 3, margin 32, knob 136, pie 194 and needle 8, with the centre 5 pixels below the middle.
DialGaugeStyle::Geometry DialGaugeStyle::geometry(int width, int height)
{
    Geometry g;
    g.r = qMin(width, height);
    g.cx = width / 2;
    g.cy = height / 2 + 5;
    g.rim = g.r / 100 + 1;
    g.margin = int(0.15 * g.r) + 2;
    g.knob = g.r - 2 * g.margin;
    g.pie = g.r - 2 * g.rim;
    g.needle = g.r / 30 + 2;
    g.tick = g.r / 400 + 1;
    g.fontPixels = g.r / 5;
    return g;
}

double DialGaugeStyle::valueAngle(int value, int minimum, int maximum)
{
    // An empty range would divide by zero.
    const double fraction = maximum == minimum ? 0.0 : double(value - minimum) / double(maximum - minimum);
    // Value 50 in 0 to 100 gives 0.5 * 3pi/2 + pi/4 = pi, straight up.
    return fraction * travel + M_PI / 4;
}

void DialGaugeStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                        const QWidget *widget) const
{
    if (control != CC_Dial) {
        QCommonStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option))
        drawGauge(*slider, painter);
}

void DialGaugeStyle::drawGauge(const QStyleOptionSlider &option, QPainter *painter) const
{
    const int width = option.rect.width();
    const int height = option.rect.height();
    const Geometry g = geometry(width, height);
    const double a = valueAngle(option.sliderValue, option.minimum, option.maximum);
    const int deg = int(a * 180 / M_PI);
    const Look style = look(option);
    const QColor grey(230, 230, 230);
    const QColor mid = option.palette.color(QPalette::Mid);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);

    painter->setPen(QColor(QStringLiteral("#FFD700")));
    painter->setBrush(QColor(QStringLiteral("#515151")));
    // The parts below use only the width and height, so the rectangle is expected to start at 0,0.
    painter->drawRoundedRect(option.rect, 5, 5);

    // The gradient begins at the bottom and runs anticlockwise: 0.125 is the maximum's end, 0.5
    // the top and 0.875 the minimum's end.
    QConicalGradient sector(g.cx, g.cy, -90);
    sector.setStops(style.sector);
    painter->setBrush(sector);
    painter->setPen(Qt::transparent);
    // Qt counts in sixteenths of a degree, and a negative span runs clockwise.
    painter->drawPie(QRect(g.cx - g.pie / 2, g.cy - g.pie / 2, g.pie, g.pie), style.pieStartDeg * 16,
                     (style.pieSpanBaseDeg - deg) * 16);

    // Covers the middle of the sector and leaves a ring of it, 29 pixels wide on the 200 pixel
    // dial.
    QRadialGradient knob(g.cx, g.cy, 4 * (g.knob / 5), g.cx, g.cy);
    knob.setColorAt(0.2, mid.lighter(150).lighter(150));
    knob.setColorAt(0.5, mid);
    knob.setColorAt(1, mid.darker(150));
    painter->setPen(QPen(mid, 0));
    painter->setBrush(knob);
    painter->drawEllipse(QRect(g.cx - g.knob / 2, g.cy - g.knob / 2, g.knob, g.knob));
    painter->setBrush(Qt::NoBrush);

    if (option.subControls & SC_DialTickmarks) {
        painter->setPen(QPen(Qt::black, g.tick));
        const double radius = (g.r - g.rim) / 2.0;
        for (int i = 0; i < tickCount; ++i) {
            // 26 ticks make 25 steps of 10.8 degrees, with the first and last on the range's ends.
            const double t = i * travel / (tickCount - 1) + M_PI / 4;
            painter->drawLine(atAngle(g.cx, g.cy, radius - radius / 4, t), atAngle(g.cx, g.cy, radius - 1, t));
        }
    }

    QLinearGradient rim(g.cx - g.r / 3, g.cy - g.r / 3, g.cx + g.r / 3, g.cy + g.r / 3);
    rim.setColorAt(0, grey.darker(200).darker(200));
    rim.setColorAt(1, grey.lighter(150).lighter(150));
    painter->setPen(QPen(QBrush(rim), g.rim, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // From the lower right over the top to the lower left, the needle's whole travel. Half a rim
    // of inset keeps the stroke inside the side r.
    painter->drawArc(QRect(g.cx - g.r / 2 + g.rim / 2, g.cy - g.r / 2 + g.rim / 2, g.r - g.rim, g.r - g.rim), -45 * 16,
                     270 * 16);

    // Ends one pixel inside the knob's edge. The wider dark line goes first and shows as a shadow
    // beside the shifted light one.
    const double length = g.r / 2.0 - g.margin - 1;
    const QPointF end = atAngle(g.cx, g.cy, length, a);
    painter->setPen(QPen(style.needleShadow, g.needle + 2));
    painter->drawLine(QPointF(g.cx, g.cy), end);
    painter->setPen(QPen(style.needleLight, g.needle));
    painter->drawLine(QPointF(g.cx - 1, g.cy - 1), end - QPointF(1, 1));

    painter->setPen(QPen(style.text, g.needle + 2));
    QFont font(Singleton::getInstance()->fontName);
    // fontPixels is 0 on a dial under 5 pixels, which setPixelSize does not accept.
    font.setPixelSize(qMax(1, g.fontPixels));
    painter->setFont(font);
    painter->drawText(QRect(0, height / 2, width, height / 2 - 15), Qt::AlignCenter, valueText(option.sliderValue));

    painter->restore();
}
