#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPoint>

// The picture of one wall panel on a floor (picture type 20, state 0). A
// tap reports clicked(icon_id); a press that drags more than 20 px is never
// a tap. The configuration plan shows copies with their controls off.
class CtrlPanelItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    CtrlPanelItem(int icon_id, int eid, int scale_x, int scale_y);

    int iconId() const { return icon_id; }
    bool isControlEnabled() const { return controlEnabled; }

public slots:
    void setControlEnabled(bool controlEnabled);
    void setPixmaps();

signals:
    void clicked(int icon_id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int icon_id;
    int eid;
    int scale_x;
    int scale_y;
    bool pressed = false;
    QPoint pressPos;
    bool controlEnabled = true;
};
