/*
 * Supplies the colours, the sector's start and the printed value for a dial whose slider counts
 * tenths from 5.0 degrees; the base class does the drawing.
 */
#include "programs/dial-asked-style.h"

#include "core/singleton.h"

#include <QStyleOptionSlider>

DialAskedStyle::DialAskedStyle(bool editor)
    : DialGaugeStyle(editor)
{
}

DialGaugeStyle::Look DialAskedStyle::look(const QStyleOptionSlider &option) const
{
    Look look;
    // Start and base add up to 270, which makes the sector end at the needle: at 180 degrees the
    // span is 45 - 180 = -135, clockwise from the lower left to the top.
    look.pieStartDeg = 225;
    look.pieSpanBaseDeg = 45;
    const QColor dark = option.palette.color(QPalette::Dark);
    if (option.state & State_Enabled) {
        look.sector = {{0, QColor(124, 1, 1)},   {0.3, QColor(255, 1, 1)},   {0.5, QColor(255, 255, 0)},
                       {0.6, QColor(0, 255, 1)}, {0.9, QColor(0, 255, 255)}, {1, QColor(0, 255, 255)}};
        look.needleShadow = dark.darker(140);
        look.needleLight = dark.lighter(150);
        look.text = Qt::black;
    } else {
        const QColor grey(230, 230, 230);
        look.sector = {{0, grey.darker(200)}, {0.5, grey}, {1, grey.lighter(150).lighter(150)}};
        look.needleShadow = dark;
        look.needleLight = dark.lighter(140);
        look.text = Qt::gray;
    }
    return look;
}

QString DialAskedStyle::valueText(int sliderValue) const
{
    // Slider 165 gives 21.5; the 'g' format drops a trailing zero, so 150 prints as 20.
    return Singleton::getInstance()->locale.toString((sliderValue + 50) / 10.0, 'g', 6);
}
