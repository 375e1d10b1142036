#pragma once

#include "core/icon-types.h"

#include <QGraphicsPixmapItem>
#include <QMap>
#include <QObject>
#include <QPixmap>

// A floor-plan icon that shows the state of a device or sensor with one of
// a few pictures from the pixmap dictionary.
class StateIconItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    StateIconItem(QGraphicsItem *parent, IconTypes iconType, int stateCount, int eid, int scale_x, int scale_y);

    int getStatus() const { return status; }
    int stateCount() const { return pixmaps.count(); }

public slots:
    void loadPixmaps();
    void setStatus(int status);

protected:
    int status = 0;
    int eid;
    int scale_x;
    int scale_y;
    QMap<int, QPixmap> pixmaps;

private:
    IconTypes iconType;
    int states;
};
