/*
 * Paints its gradient only while hovered or selected and turns mouse input into signals. A press
 * arms a click, a vertical move of more than 20 pixels disarms it as a scroll, and a release
 * reports clicked only while still armed.
 */
#pragma once

#include <QGraphicsRectItem>
#include <QLinearGradient>
#include <QObject>
#include <QPoint>

// The rounded background of a side-menu entry; it takes the entry's hover,
// press and click input.
class BckMenuItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)

public:
    BckMenuItem(QRectF rect, int xRadius, int yRadius, int item_id);

    bool isSelected() const { return selected; }
    bool isHovered() const { return hovered; }

public slots:
    void setRect(QRectF rect);
    // Moves hovered along with the selection, so hoverIn or hoverOut is emitted only when that
    // flag really changes.
    void setSelected(bool selected);

signals:
    void itemPressed();
    void itemReleased();
    void hoverIn();
    void hoverOut();
    // Sent after the entry has selected itself; the entry with id 100 is reported without being
    // selected.
    void clicked(int item_id);

public:
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;
    QRectF boundingRect() const override;

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void dropHover();

    int item_id;
    int xRadius;
    int yRadius;
    // A copy of the base class's rectangle, used for painting and bounds; setRect keeps both
    // equal.
    QRectF rect;
    bool hovered = false;
    QLinearGradient gradient;
    bool selected = false;
    QPoint pressPos;
    bool pressed = false;
};
