#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class QGraphicsTextItem;

// The picture of a room temperature icon on the floor: a tap (press and
// release without a move of more than 20 pixels) reports the icon.
class BaseItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    BaseItem(QGraphicsItem *parent, int icon_id);

public slots:
    void setControlEnabled(bool controlEnabled);

signals:
    void clicked(int icon_id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QPoint pressPos;
    int icon_id;
    bool pressed = false;
    bool enabled = true;
};

// One room temperature icon of the heating layer: the room's mode picture,
// the measured temperature at its right edge and the asked one in its middle.
class RoomTempItem : public QObject
{
    Q_OBJECT

public:
    RoomTempItem(QGraphicsItem *parent, int icon_id, int scale_x, int scale_y);
    ~RoomTempItem() override;

    BaseItem *picture() const { return item; }
    QString tempText() const;
    QString askedText() const;
    bool askedVisible() const;
    int mode() const { return tempMode; }

public slots:
    void setEid(int eid);
    void setTempMode(int tempMode);
    void setOther(int p1, int p2, int f1, int f2);
    void initItem(int x, int y);
    void setTempItem(int temp);
    void setATempItem(int temp);
    void updateTemp(int temp);
    void updateAskedTemp(int askedTemp);
    void updateTempMode(int tempMode);
    void setControlEnabled(bool controlEnabled);
    void initPixmaps();
    void repositionTempItem();
    void repositionATempItem();

signals:
    void clicked(int icon_id);

private:
    QFont textFont(qreal divisor) const;
    QPixmap modePixmap(int mode) const;

    BaseItem *item = nullptr;
    QGraphicsItem *parentItem;
    int eid = 0;
    int icon_id;
    int tempMode = 0;
    QGraphicsTextItem *tempTextItem = nullptr;
    QGraphicsTextItem *askedTextItem = nullptr;
    int askedTemp = 0;
    int other[4] = {0, 0, 0, 0};
    int scale_x;
    int scale_y;
    bool enabled = true;
};

// The static room picture of the read-only configuration plan: always the
// picture of mode 1.
class RoomTempItem2 : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    RoomTempItem2(int icon_id, int eid, int scale_x, int scale_y);

public slots:
    void setPixmaps();

private:
    int icon_id;
    int eid;
    int scale_x;
    int scale_y;
    QPixmap pixmap;
};
