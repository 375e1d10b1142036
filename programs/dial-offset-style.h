#pragma once

#include "programs/dial-gauge-style.h"

// The gauge of a room's offset in tenths of a degree: the sector runs from
// the top, where 0 points, to the needle; it looks the same when disabled.
class DialOffsetStyle : public DialGaugeStyle
{
public:
    explicit DialOffsetStyle(bool editor);

protected:
    Look look(const QStyleOptionSlider &option) const override;
    QString valueText(int sliderValue) const override;
};
