/*
 * Supplies the look and text of a dial whose slider holds tenths of a degree directly, in one set
 * of colours for each state.
 */
#include "programs/dial-offset-style.h"

#include "core/singleton.h"

#include <QStyleOptionSlider>

DialOffsetStyle::DialOffsetStyle(bool editor)
    : DialGaugeStyle(editor)
{
}

DialGaugeStyle::Look DialOffsetStyle::look(const QStyleOptionSlider &option) const
{
    Look look;
    // At 225 degrees the span is 180 - 225 = -45, clockwise from the top; at 135 it is 45, to the
    // left.
    look.pieStartDeg = 90;
    look.pieSpanBaseDeg = 180;
    const QColor dark = option.palette.color(QPalette::Dark);
    look.sector = {{0, QColor(124, 1, 1)},   {0.3, QColor(255, 1, 1)}, {0.5, QColor(255, 255, 0)},
                   {0.6, QColor(1, 188, 255)}, {0.9, QColor(1, 1, 200)}, {1, QColor(1, 1, 130)}};
    look.needleShadow = dark.darker(140);
    look.needleLight = dark.lighter(150);
    look.text = Qt::black;
    return look;
}

QString DialOffsetStyle::valueText(int sliderValue) const
{
    return Singleton::getInstance()->locale.toString(sliderValue / 10.0, 'g', 6);
}
