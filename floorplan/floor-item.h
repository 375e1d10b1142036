#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPoint>
#include <QSizeF>

class QTimer;

// The picture of one floor. Presses become a single click (reported only
// while a layer asks for it) or a double click (resets the zoom).
// Until its pixels are decoded (a floor not shown yet) the item measures as
// the picture would, so that zoom, positions and icons are right before.
class FloorItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    explicit FloorItem(const QPixmap &pixmap);

    bool isSendFloorClick() const { return sendFloorClick; }

    // Drops the pixels; the item keeps the given size until setPixmap.
    void setPendingSize(const QSizeF &size);
    bool hasPicture() const { return !pixmap().isNull(); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

public slots:
    void setSendFloorClick(bool sendFloorClick);
    void setDisableDoubleClick(bool disableDoubleClick);
    void triggerFloorClicked();
    void secondClickTimeout();

signals:
    void floorClicked();
    void floorDoubleClicked();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool sendFloorClick = false;
    bool disableDoubleClick = false;
    bool moved = false;
    int clickState = 0;
    QTimer *secondClickTimer;
    QPoint pressPos;
    QSizeF pendingSize;
};
