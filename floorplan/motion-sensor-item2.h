#pragma once

#include <QGraphicsRectItem>
#include <QObject>

// The glowing patch behind a motion-sensor icon while motion is reported.
class MotionSensorItem2 : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    MotionSensorItem2(QRectF rect, QGraphicsItem *parent);

public slots:
    void init();
};
