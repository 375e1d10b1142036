#pragma once

#include <QColor>
#include <QGraphicsRectItem>
#include <QObject>
#include <QPen>
#include <QPixmap>

class QLinearGradient;

// A rounded rectangle of the gateway editor painting up to three layers (a
// chequered background, a gradient, a plain colour) and reporting a click:
// the program strips and value bars, the colour swatches and slider bars.
class DvBarItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    DvBarItem(QGraphicsItem *parent, QRectF rect, int radius, int channel_id);

    QColor barColor() const { return color; }
    const QLinearGradient *barGradient() const { return gradient; }

public slots:
    // Not owned; the caller keeps it alive while the bar shows it.
    void setGradient(QLinearGradient *gradient);
    void setColor(QColor color);

signals:
    void clicked(int x, int y);
    void clicked(int channel_id, int x, int y);
    void clicked(int channel_id, QColor color);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    QPixmap background;
    QLinearGradient *gradient = nullptr;
    QColor color;
    QPen pen = Qt::NoPen;
    bool hasColor = false;
    bool pressed = false;
    int radius;
    int channel_id;
};
