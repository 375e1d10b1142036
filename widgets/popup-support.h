#pragma once

class QRect;
class QSize;
class QString;
class QWidget;

// What the popups share besides fading: placement and the texts they show.
namespace Popup {

// Geometry of a popup of the given size centred on the screen point
// (xOffset + W / 2, H / 2) of a W x H reference widget.
QRect centredOn(const QSize &reference, int xOffset, int width, int height);

// Gives a popup window the geometry, grown to what its content needs at
// least and kept centred on the same point.
void place(QWidget *window, const QRect &geometry);

// Messages come as rich text in which "<br>" breaks lines and callers have
// escaped what came from the controller. They are shown as plain text, so
// nothing in them can ever be read as markup: the line breaks become real
// ones, the escapes turn back into their characters, and any other tag is
// shown as it stands.
QString plainText(const QString &message);

// The application style sheet, which the popups' frames carry themselves.
QString styleSheet();

} // namespace Popup
