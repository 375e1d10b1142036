/*
 * Offers a pressable colour rectangle that reports its id when tapped and signals the start and
 * end of each press.
 */
#pragma once

#include <QGraphicsRectItem>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QSize>

// A colour swatch of the colour popup.
class ColorButton : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    ColorButton(QGraphicsItem *parent, int color_id, QList<int> rgb_val, int width, int height);

signals:
    void clicked(int color_id);
    void press();
    void release();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    void setOutlineWidth(int width);

    int color_id;
    QList<int> rgbVal;
    // Kept in scene coordinates, so moves must be compared in the same ones.
    QPoint pressPos;
    // Reset by each press; true suppresses clicked.
    bool moved = false;
    QSize size;
};
