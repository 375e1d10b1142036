/*
 * Declares a picture item that is also a QObject, so that it can send signals and have its opacity
 * animated.
 */
#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>
#include <QPoint>

// An on/off button for a light program in the dimmer and colour popups.
class ProgramButton : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    ProgramButton(QGraphicsItem *parent, int lb_id);

    int getStatus() const { return status; }

public slots:
    void setStatus(int status);
    void setPixmaps();
    void setCurrentPixmap();

signals:
    // Sent between press and release, and left out when the pointer was dragged.
    void clicked(int lb_id);
    void press();
    void release();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    // 0 shows the off picture, 1 the on picture.
    int status = 0;
    QPixmap pixOff;
    QPixmap pixOn;
    int lb_id;
    QPoint pressPos;
    // Once set it stays set until the next press, even if the pointer returns to pressPos.
    bool moved = false;
};
