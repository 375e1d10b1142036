/*
 * Builds a picture with centred text on a floor and later changes or removes it. The floor owns
 * the picture and the picture owns the text, so the other methods check the floor before they
 * touch either item.
 */
#include "floorplan/value-plate.h"

#include "core/helper.h"
#include "core/icon-data.h"
#include "core/singleton.h"
#include "floorplan/floor-item.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>

void ValuePlate::place(FloorItem *floorItem, const IconDataStruct &icon, const QString &pictureKey, qreal z,
                       const QString &text, const QString &widest)
{
    icon_id = icon.icon_id;
    floor = floorItem;
    Helper::dictToPix(pictureKey, &pixmap);
    pixmapItem = new QGraphicsPixmapItem(pixmap, floorItem);
    pixmapItem->setPos(icon.x, icon.y);
    pixmapItem->setRotation(icon.angle);
    pixmapItem->setZValue(z);
    // As a child of the picture, the text moves, turns and disappears with it.
    textItem = new QGraphicsTextItem(text, pixmapItem);
    font = QFont(Singleton::getInstance()->fontName);
    font.setStyleStrategy(QFont::PreferQuality);
    const QRectF iconRect = pixmapItem->boundingRect();
    // A missing picture has no height: the text keeps the default size.
    const int widestFits = Helper::fitFontToRect(font, QRectF(QPointF(0, 0), iconRect.size()), widest, 0.8).pointSize();
    // A picture 60 high allows size 20; if the widest value fits only at 14, 14 is used.
    const int pointSize = qMin(int(iconRect.height() / 3), widestFits);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    textItem->setFont(font);
    textItem->setDefaultTextColor(Qt::white);
    const QRectF textRect = textItem->boundingRect();
    textItem->setPos(iconRect.width() / 2 - textRect.width() / 2, iconRect.height() / 2 - textRect.height() / 2);
}

void ValuePlate::setText(const QString &text) const
{
    // Null before place() and after the floor is destroyed, when the item pointers must not be
    // used.
    if (!floor)
        return;
    textItem->setPlainText(text);
    centreText();
}

void ValuePlate::centreText() const
{
    if (!floor)
        return;
    textItem->setX(pixmapItem->boundingRect().width() / 2 - textItem->boundingRect().width() / 2);
}

void ValuePlate::remove() const
{
    // Deletes the text too. The pointers keep their old values, so only place() may follow.
    if (floor)
        delete pixmapItem;
}
