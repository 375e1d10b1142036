#pragma once

#include <QRect>
#include <QVector>

class QMargins;
class QSize;
class QString;
class QWidget;

// What the popups share besides fading: placement and the texts they show.
namespace Popup {

// Geometry of a popup of the given size centred on the screen point
// (xOffset + W / 2, H / 2) of a W x H reference widget.
QRect centredOn(const QSize &reference, int xOffset, int width, int height);

// Gives a popup window the geometry, grown to what its content needs at
// least (wrapped text at the popup's width included) and kept centred on
// the same point.
void place(QWidget *window, const QRect &geometry);

// The size a popup window of the given size grows to for its content: no
// smaller than its content needs, wrapped text at that width included.
QSize grownSize(QWidget *window, const QSize &size);

// A part of the screen that a popup had better leave uncovered, and what
// covering all of it weighs.
struct KeptClear
{
    QRect rect;
    qreal weight;
};

// What the popup at that place covers of the parts kept clear: each part's
// weight times the share of it covered.
qreal coveredWeight(const QRect &place, const QVector<KeptClear> &kept);

// Where a popup lies that covers the least of what it should keep clear of:
// each part weighs its weight times the share of it that the popup covers.
// Among the places that weigh the least, the wanted geometry, else a place
// of the size that comes first among sizes (each one its content fits), the
// one nearest to the wanted centre. Every place lies within area.
QRect leastCovering(const QRect &wanted, const QVector<QSize> &sizes, const QRect &area,
                    const QVector<KeptClear> &kept);

// The window manager's frame around a top-level window. The window system
// tells it once the window is shown; until then the frame that the last shown
// one had is the best guess (the window manager frames them alike); before
// any, one no smaller than the frame of the window it opens over or a title
// bar of a line and a half with a border.
QMargins frameMargins(const QWidget *window);

// Where a top-level window that opens over another one may lie, frame
// included: the screen's available area, within the window it opens over
// (the main window fills the panel's screen; a smaller one keeps its
// editors).
QRect availableArea(const QWidget *window);

// The geometry for a framed top-level window that wants the given geometry:
// with its frame around it, it keeps inside the available area of the
// screen, smaller where it would not fit and moved where it would reach out.
QRect keepFramedInside(const QRect &wanted, const QMargins &frame, const QRect &available);

// Messages come as rich text in which "<br>" breaks lines and callers have
// escaped what came from the controller. They are shown as plain text, so
// nothing in them can ever be read as markup: the line breaks become real
// ones, the escapes turn back into their characters, and any other tag is
// shown as it stands.
QString plainText(const QString &message);

// The application style sheet, which the popups' frames carry themselves.
QString styleSheet();

} // namespace Popup
