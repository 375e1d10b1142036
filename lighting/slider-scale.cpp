/*
 * Converts between circuit values and knob positions, clamping values to the scale and avoiding
 * division by a zero upt or track.
 */
#include "lighting/slider-scale.h"

#include <QtGlobal>

bool SliderScale::valid() const
{
    return upt > 0 && track > 0;
}

int SliderScale::lowerLimit() const
{
    return qBound(0, downt, qMax(0, upt));
}

int SliderScale::knobX(int v) const
{
    if (!valid())
        return -knobWidth / 2;
    // The product is taken in 64 bits so that it cannot overflow. With track 300, knobWidth 40 and
    // upt 100, 50 gives 130, and value(130) gives 50 again.
    return int(qint64(track) * qBound(0, v, upt) / upt) - knobWidth / 2;
}

int SliderScale::value(int x) const
{
    if (!valid())
        return 0;
    return qBound(0, int(qint64(upt) * (x + knobWidth / 2) / track), upt);
}

int SliderScale::minX() const
{
    return knobX(lowerLimit());
}

int SliderScale::maxX() const
{
    return track - knobWidth / 2;
}
