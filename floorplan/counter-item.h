#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPoint>

// A meter's icon on the plan; the layer writes the value on it. A tap (a
// press and release without a drag) is reported while control is enabled.
class CounterItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    CounterItem(int ct_id, int icon_id, int eid, int scale_x, int scale_y, QGraphicsItem *parent = nullptr);

    int getCtId() const { return ct_id; }
    int getIconId() const { return icon_id; }
    bool isControlEnabled() const { return controlEnabled; }

public slots:
    void setControlEnabled(bool enabled);
    void setPixmap();

signals:
    void clicked(int icon_id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int ct_id;
    int icon_id;
    int eid;
    int scale_x;
    int scale_y;
    bool pressed = false;
    QPoint pressPos;
    bool controlEnabled = true;
};
