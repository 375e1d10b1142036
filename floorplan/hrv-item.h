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

    QRectF boundingRect() const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    QString valveText() const { return valve; }
    QFont valveFont() const { return font; }
    // The font as last drawn: larger than valveFont where the icon shows small.
    QFont shownValveFont() const { return shownFont; }

public slots:
    void setValve(int valve);

private:
    QString valve = QStringLiteral("--- %");
    QFont font;
    QFont shownFont;
};
