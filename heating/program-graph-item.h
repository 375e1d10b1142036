#pragma once

#include <QColor>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QObject>

// The bar of one program segment in the program editor: dragged up and down
// within its limits to change the segment's asked temperature.
class GraphicsLineItem : public QObject, public QGraphicsLineItem
{
    Q_OBJECT

public:
    GraphicsLineItem(qreal x1, qreal y1, qreal x2, qreal y2);

public slots:
    void setIdxAndMinMaxY(int item_idx, double min_y, double max_y);
    void setColor(QRgb rgb);
    void disablePositionCheck(bool a);

signals:
    void newPosSignal(int num, double y);
    void itemSelected(bool s, int num);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    double x_const = 0;
    double min_y = 0;
    double max_y = 0;
    int item_idx = 0;
    bool checkOff = false;
};

// A handle at one end of a program segment in the program editor: dragged
// within its limits to change the segment's start or end time.
class GraphicsEllipseItem : public QObject, public QGraphicsEllipseItem
{
    Q_OBJECT

public:
    GraphicsEllipseItem(qreal x, qreal y, qreal w, qreal h);

public slots:
    void setIdx(int item_idx);
    void setMinMaxX(bool a, double min_x, double max_x);
    void setMinMaxY(double min_y, double max_y);
    void setLR(int lr);
    void setColor(QRgb rgb);
    void disablePositionCheck(bool a);
    double getMinX() const { return min_x; }
    double getMaxX() const { return max_x; }

signals:
    void newPosSignal(int item_idx, int lr, double x, double y);
    void itemSelected(bool s, int lr, int item_idx);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant &value) override;

private:
    bool checkOff = false;
    int item_idx = 0;
    int lr = 0;
    double min_x = 0;
    double max_x = 0;
    double min_y = 0;
    double max_y = 0;
};
