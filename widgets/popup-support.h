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

// Messages are shown as plain text, so that names and texts from the
// controller can never be read as markup; the line breaks that the program
// writes into its own messages ("<br>") become real line breaks.
QString plainText(const QString &message);

// The application style sheet, which the popups' frames carry themselves.
QString styleSheet();

} // namespace Popup
