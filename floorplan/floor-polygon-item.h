#pragma once

#include <QGraphicsPolygonItem>
#include <QObject>
#include <QPoint>

// A polygon over a floor area that reports a tap with its ids.
class FloorPolygonItem : public QObject, public QGraphicsPolygonItem
{
    Q_OBJECT

public:
    FloorPolygonItem(QPolygonF polygon, int real_id, int f_id, QGraphicsItem *parent);

signals:
    void clicked(int real_id, int f_id);

public slots:
    void setControlEnabled(bool controlEnabled);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int real_id;
    int f_id;
    bool pressed = false;
    QPoint pressPos;
    bool controlEnabled = true;
};
