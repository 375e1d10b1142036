#pragma once

#include <QGraphicsRectItem>
#include <QObject>

// A plain rectangle that popups fade in and out behind their content.
class BackRectItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    BackRectItem(QRectF rect, QGraphicsItem *parent);
};
