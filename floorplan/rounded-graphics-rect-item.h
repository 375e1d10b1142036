#pragma once

#include <QColor>
#include <QGraphicsRectItem>
#include <QObject>
#include <QPoint>

// The rounded background panel of a popup; a tap on it (without a drag)
// asks the popup to close.
class roundedGraphicsRectItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)
    Q_PROPERTY(QRectF geometry READ geometry WRITE setGeometry)
    Q_PROPERTY(QPointF pos READ pos WRITE setPos)

public:
    roundedGraphicsRectItem(QRectF rect, qreal radiusX, qreal radiusY, QGraphicsItem *parent);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    QRectF boundingRect() const override;
    // The inside of the border: a popup that clips its rows to its shape
    // never has them drawn over its border or out past its round corners.
    QPainterPath shape() const override;

public slots:
    QRectF geometry();
    void setGeometry(QRectF rect);
    void setDensePatern(bool densePatern);
    void setBckgrndColor(QColor bckgrndColor);
    void setPenColor(QColor penColor);

signals:
    void press();
    void release();
    void moved(int x);
    void closeButtonLayer();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QColor bckgrndColor;
    QColor penColor;
    QRectF rectGeometry;
    qreal radiusX;
    qreal radiusY;
    bool densePatern = false;
    QPointF pressScenePos;
    QPoint pressItemPos;
    bool moved_ = false;
};
