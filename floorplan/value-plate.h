#pragma once

#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QString>

class FloorItem;
class QGraphicsPixmapItem;
class QGraphicsTextItem;
struct IconDataStruct;

// A plan icon that shows a measured value (humidity, temperature): its
// picture on the floor with the value written across the middle in white.
// The text is at most a third of the picture's height, and small enough that
// the widest value of its kind stays within the plate.
struct ValuePlate
{
    int icon_id = 0;
    QPixmap pixmap;
    QFont font;
    QGraphicsPixmapItem *pixmapItem = nullptr; // child of its floor's picture
    QGraphicsTextItem *textItem = nullptr;     // child of the picture item
    // The picture item belongs to its floor; it is deleted only while the floor lives.
    QPointer<FloorItem> floor;

    // Puts the dictionary's picture pictureKey on floor where icon says, at
    // stacking order z, showing text.
    void place(FloorItem *floor, const IconDataStruct &icon, const QString &pictureKey, qreal z, const QString &text,
               const QString &widest);
    // Shows another value, centred again across the picture.
    void setText(const QString &text) const;
    void centreText() const;
    // Takes the icon off its floor.
    void remove() const;
};
