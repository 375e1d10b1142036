#pragma once

// The mapping between a popup knob's x on its track and a circuit value on
// the circuit's own scale 0..upt. The knob's x is its left edge, so its centre
// (x + knobWidth / 2) at the track's left end means 0 and at its right end upt.
// A scale without a positive upt or track maps everything to 0; the lower
// limit downt is clamped into 0..upt.
struct SliderScale
{
    int track = 0;
    int knobWidth = 0;
    int upt = 0;
    int downt = 0;

    bool valid() const;
    int lowerLimit() const;
    int knobX(int value) const;
    int value(int knobX) const;
    int minX() const;
    int maxX() const;
};
