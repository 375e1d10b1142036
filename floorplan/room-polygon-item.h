#pragma once

#include <QGraphicsPolygonItem>
#include <QObject>
#include <QPoint>

class QTimer;

// An invisible-edged polygon over a room area reporting taps and 500 ms
// long presses.
class RoomPolygonItem : public QObject, public QGraphicsPolygonItem
{
    Q_OBJECT

public:
    RoomPolygonItem(QPolygonF polygon, int ra_id, QGraphicsItem *parent);

signals:
    void clicked(int ra_id, QPoint point);
    void longClick(int ra_id, QPoint point);

public slots:
    void setControlEnabled(bool controlEnabled);
    void longClickTimeout();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int ra_id;
    bool pressed = false;
    QPoint pressPos;
    QPoint pressScenePos;
    bool controlEnabled = true;
    QTimer *longClickTimer;
};
