#pragma once

#include <QColor>
#include <QGraphicsItem>
#include <QObject>
#include <QSize>

// A draggable round handle of one point of a program curve. It keeps its
// top-left corner within the bounds the editor gives it and reports presses
// and every position change; it knows pixels and ids only.
class AreaPoint : public QObject, public QGraphicsItem
{
    Q_OBJECT
    Q_INTERFACES(QGraphicsItem)

public:
    AreaPoint(QGraphicsItem *parent, int point_id, int channel_id);

    QRectF boundingRect() const override;
    QColor pointColor() const { return color; }
    int pointId() const { return point_id; }
    int channelId() const { return channel_id; }

public slots:
    void setSceneMaxXY(int scene_x, int scene_y);
    // Takes effect only after setSceneMaxXY, which resets it.
    void setSceneMinX(int min_x);
    // Marked as chosen (as a press marks it), or not.
    void setClicked(bool clicked);
    void calcMaxXY();

signals:
    void pointPressed(bool pressed);
    void itemPosition(int point_id, QPoint position);
    void itemPosition(int channel_id, int point_id, QPoint position);
    void clicked(int point_id);
    void clicked(int channel_id, int point_id);

protected:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int point_id;
    int channel_id;
    QSize size{50, 50};
    QColor color;
    QColor baseColor;
    bool pressed = false;
    int sceneX = 0;
    int sceneY = 0;
    int maxX = 0;
    int maxY = 0;
    int minX = 0;
    int minY = 0;
};
