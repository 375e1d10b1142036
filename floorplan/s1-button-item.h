/*
 * Couples a two-picture button with signals: the mouse handlers drive the status and the picture,
 * while the slots let other code set the status or load the pictures again.
 */
#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>
#include <QPoint>

// A single up or down button with a pressed picture.
class S1ButtonItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    S1ButtonItem(QGraphicsItem *parent, int lb_id, bool up);

    enum { Type = UserType + 1 };
    int type() const override;
    int getStatus() const { return status; }

signals:
    void press();
    void release();
    void clicked(int lb_id);
    void currentStatus(int status);

public slots:
    void setStatus(int status);
    void setPixmaps();
    void setCurrentPixmap();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int lb_id;
    bool up;
    // 0 is released and 2 is pressed; setStatus() refuses other values.
    int status = 0;
    QPixmap pixNormal;
    QPixmap pixPressed;
    QPoint pressPos;
    // Stays set when the finger comes back; only the next press clears it.
    bool cancelled = false;
};
