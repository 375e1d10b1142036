/*
 * Gives a popup row a tappable text cell whose size, font and outline are set from outside through
 * slots and whose presses go out as signals.
 */
#pragma once

#include "floorplan/buttons-pixmap-item.h"

#include <QFont>
#include <QGraphicsRectItem>
#include <QLinearGradient>
#include <QObject>
#include <QPoint>

class QGraphicsTextItem;

// The stop cell in the middle of a popup row, with the row's text.
class ButtonsTextItem : public QObject, public QGraphicsRectItem
{
    Q_OBJECT

public:
    ButtonsTextItem(QGraphicsItem *parent, QString text, int item_id, int stopActive);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget = nullptr) override;
    QString text() const;
    QGraphicsTextItem *textItem() const { return textItemPtr; }
    const QLinearGradient &outline() const { return gradient; }

public slots:
    void setText(QString text);
    // Besides returning the width, it leaves the fitted font set, which getFont then returns.
    int calcWidth();
    QFont getFont();
    void setFont(QFont font);
    void setHeight(int height);
    void setWidth(int width);
    // leftOrRight is -1 for the left side and 1 for the right; other values select the symmetrical
    // pattern.
    void setDecoration(PixmapStatus pixStatus, int leftOrRight);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    void stopClicked(int item_id);
    void layerPressed();
    void layerReleased();

private:
    void centreText();

    int item_id;
    int stopActive;
    // Full height, before setWidth takes two thirds of it; 0 until setHeight is called.
    int height = 0;
    QGraphicsTextItem *textItemPtr;
    QFont font;
    QPoint pressPos;
    bool pressed = false;
    int lastStatus = 0;
    int lastSide = 0;
    QLinearGradient gradient;
};
