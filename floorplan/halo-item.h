#pragma once

#include <QGraphicsRectItem>
#include <QObject>
#include <QRadialGradient>

// A yellow glow behind a marked icon on the configuration plan.
class HaloItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    HaloItem(QRectF rect, QGraphicsItem *parent);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    const QRadialGradient &gradient() const { return halo; }

private:
    QRadialGradient halo;
};
