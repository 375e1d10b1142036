#pragma once

#include <QSize>

class QColor;
class QGraphicsItem;
class QPixmap;
class SliderItem;
struct SliderScale;

// The pieces the dimmer and RGB popups build their slider rows from.
namespace PopupSlider {

// Loads the knob picture; its size in scene units.
QSize loadKnob(QPixmap *knobPixmap);
// A popup's width: three quarters of the view on a phone, half elsewhere.
int popupWidth();
// A knob on a track of trackWidth shaded from black to end, centred in row;
// the knob moves sideways only, its centre along the track.
SliderItem *addKnob(QGraphicsItem *row, const QPixmap &knobPixmap, QSize knobSize, int trackWidth, const QColor &end);
// Puts the knob at value on scale without reporting the move.
void placeKnob(SliderItem *knob, const SliderScale &scale, int value);

} // namespace PopupSlider
