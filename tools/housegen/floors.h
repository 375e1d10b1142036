#pragma once

#include <QImage>
#include <QString>
#include <QList>

// One floor of the sample house: its id, name and drawn plan.
struct HouseFloor
{
    int f_id;
    QString name;
    QImage picture;
};

QList<HouseFloor> drawHouseFloors();
