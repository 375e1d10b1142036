/*
 * Combines a draggable picture with signals, using stored track limits to constrain it and a moved
 * flag to tell a click from a slide.
 */
#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>

// The knob of a value slider: moves only along a horizontal track.
class SliderItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)

public:
    explicit SliderItem(QGraphicsItem *parent);

    enum { Type = UserType + 1 };
    int type() const override;

public slots:
    void setMinMaxX(int min_x, int max_x);
    void setConstY(int const_y);
    void setId(int icon_id);
    void setChannel(int channel);
    void setSendSmooth(bool sendSmooth);

signals:
    void positionChanged(int id, QPoint point);
    void positionChanged(int id, QPoint point, int channel);
    void clicked(int id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    void reportPosition(QPoint point);

    int id = 0;
    int min_x = 0;
    int max_x = 0;
    int const_y = 0;
    // Negative means no channel, and positions then go out through the signal with two arguments.
    int channel = -1;
    // When on, positions inside the limits are also reported during the move, not just at the
    // release.
    bool sendSmooth = false;
    // Cleared by a press and set by a position change, including one made with setPos().
    bool moved = false;
};
