#pragma once

#include "programs/dial-gauge-style.h"

// The gauge of an asked temperature: the slider value is the temperature in
// tenths of a degree minus 50; the sector runs from the minimum clockwise.
class DialAskedStyle : public DialGaugeStyle
{
public:
    explicit DialAskedStyle(bool editor);

protected:
    Look look(const QStyleOptionSlider &option) const override;
    QString valueText(int sliderValue) const override;
};
