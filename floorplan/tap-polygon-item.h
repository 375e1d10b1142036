#pragma once

#include <QGraphicsPolygonItem>
#include <QObject>
#include <QPoint>

// An edgeless polygon over a plan area that tells a tap from a drag; it
// ignores presses while its control is off.
class TapPolygonItem : public QObject, public QGraphicsPolygonItem
{
    Q_OBJECT

public slots:
    void setControlEnabled(bool controlEnabled);

protected:
    TapPolygonItem(QPolygonF polygon, QGraphicsItem *parent);

    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

    // A press has started a tap that no drag has ended yet.
    bool tapPending() const { return pressed; }
    void endTap() { pressed = false; }
    // Hooks for the moment a tap starts and the drag that ends one.
    virtual void tapStarted(QGraphicsSceneMouseEvent *event);
    virtual void tapCancelled();

private:
    bool pressed = false;
    QPoint pressPos;
    bool controlEnabled = true;
};
