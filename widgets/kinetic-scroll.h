#pragma once

class QAbstractItemView;
class QAbstractScrollArea;

// How lists follow a finger on the client device this program runs as.
namespace KineticScroll {

// Kinetic scrolling of the area's viewport: by a left-button drag on a panel
// PC, by touch on a tablet, none on a phone.
void grab(QAbstractScrollArea *area);
// A list scrolled per pixel, kinetically as grab() decides.
void enable(QAbstractItemView *list);
// A page taller than the screen, scrolled kinetically as grab() decides by a
// drag on anything but what takes drags itself (OwnDragGuard); once only.
void grabPage(QAbstractScrollArea *page);

} // namespace KineticScroll
