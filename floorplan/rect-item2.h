/*
 * Declares a QObject graphics item that keeps its own rectangle and brush, which its painting and
 * bounds read in place of the base class's.
 */
#pragma once

#include <QBrush>
#include <QGraphicsRectItem>
#include <QObject>
#include <QPoint>

// A rounded, clickable row of the disconnected screen's list.
class RectItem2 : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    RectItem2(QRectF rect, qreal xRadius, qreal yRadius, QGraphicsItem *parent);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    QRectF boundingRect() const override;
    int itemId() const { return item_id; }
    QBrush currentBrush() const { return brush; }

public slots:
    void setItemId(int item_id);
    // This and setRect hide the base class's non-virtual functions. Called through a
    // QGraphicsRectItem pointer, the base versions would run and leave the members below
    // unchanged.
    void setBrush(QBrush brush);
    void setRect(QRectF rect);

signals:
    void clicked(int item_id);
    void pressed(int item_id);
    void released(int item_id);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QRectF rect;
    int xRadius;
    int yRadius;
    QBrush brush = Qt::NoBrush;
    int item_id = 0;
    QPoint pressPos;
    // Set by a press and cleared when the pointer strays; it decides whether a release counts as a
    // click.
    bool isPressed = false;
};
