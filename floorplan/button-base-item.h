/*
 * Adds signals and properties to a graphics rectangle, which is no QObject by itself. With
 * geometry, pos and opacity declared as properties, a QPropertyAnimation can drive them.
 */
#pragma once

#include <QGraphicsRectItem>
#include <QObject>

// A black rounded-rectangle button base (the disconnected screen's
// background, the base of the dimmer and colour popups).
class ButtonBaseItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(QRectF geometry READ geometry WRITE setGeometry)
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    ButtonBaseItem(QRectF rect, bool outline);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;

public slots:
    QRectF geometry();
    void setGeometry(QRectF rect);
    void setRadius(int radiusx, int radiusy);

signals:
    void press();
    // Also sent when the pointer has left the button by then, since the item holds the mouse grab
    // until the release.
    void release();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int radiusx = 20;
    int radiusy = 20;
    // Fixed at construction; paint chooses its pen by it.
    bool outline;
};
