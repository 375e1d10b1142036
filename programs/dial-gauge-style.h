#pragma once

#include <QColor>
#include <QCommonStyle>
#include <QGradientStops>
#include <QString>

class QStyleOptionSlider;

// A temperature dial drawn as a gauge: dark panel, a coloured sector from the
// dial's zero to the needle, a shaded knob, ticks, a rim, the needle and the
// value as text. The asked and offset styles differ only in the sector's
// start, their colours and the value they print.
class DialGaugeStyle : public QCommonStyle
{
public:
    // The sizes the gauge derives from the dial's rectangle.
    struct Geometry
    {
        int r = 0;      // side
        int cx = 0;     // centre
        int cy = 0;
        int rim = 0;    // rim width
        int margin = 0; // knob margin
        int knob = 0;   // knob diameter
        int pie = 0;    // sector diameter
        int needle = 0; // needle width
        int tick = 0;   // tick width
        int fontPixels = 0;
    };
    static Geometry geometry(int width, int height);
    // The needle's angle in radians, pi/4 at the minimum to 7pi/4 at the
    // maximum; a dial whose range is empty points at its minimum.
    static double valueAngle(int value, int minimum, int maximum);

    explicit DialGaugeStyle(bool editor);

    // Made for the program editor's dial (the heating page's are not).
    bool forEditor() const { return editor; }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override;

protected:
    struct Look
    {
        int pieStartDeg = 0;
        int pieSpanBaseDeg = 0; // span = base - value angle in degrees
        QGradientStops sector;
        QColor needleShadow;
        QColor needleLight;
        QColor text;
    };
    virtual Look look(const QStyleOptionSlider &option) const = 0;
    virtual QString valueText(int sliderValue) const = 0;

private:
    void drawGauge(const QStyleOptionSlider &option, QPainter *painter) const;

    bool editor;
};
