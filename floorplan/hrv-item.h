#pragma once

#include "floorplan/state-icon-item.h"

#include <QFont>

// Heat-recovery ventilation icon: states 0 to 2 with the valve percentage
// written over the picture.
class HrvItem : public StateIconItem
{
    Q_OBJECT

public:
    HrvItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    QString valveText() const { return valve; }
    QFont valveFont() const { return font; }

public slots:
    void setValve(int valve);

private:
    QString valve = QStringLiteral("--- %");
    QFont font;
};
