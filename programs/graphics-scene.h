#pragma once

#include <QGraphicsScene>

// The program editor's scene: a press right of the chain's end and between
// the top and bottom temperatures asks for a new segment ending there.
class GraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit GraphicsScene(QObject *parent);

    double minimumX() const { return minX; }
    double minimumY() const { return minY; }
    double maximumY() const { return maxY; }

signals:
    void setNewItemSig(double x, double y);

public slots:
    void setMinX(double x);
    void setMinY(double y);
    void setMaxY(double y);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *e) override;

private:
    // Until the first sizing no press lies between the limits.
    double minX = 0;
    double minY = 1;
    double maxY = 0;
};
