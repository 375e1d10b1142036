/*
 * Keeps the press state that the mouse handlers and the timer slot share, so that a release can be
 * matched to the half and the kind of press that began it.
 */
#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class QTimer;

// A two-half rocker button: the upper half is up, the lower half down;
// short taps and 500 ms holds with their releases are told apart.
class S2ButtonItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT
    Q_PROPERTY(qreal opacity READ opacity WRITE setOpacity)

public:
    S2ButtonItem(QGraphicsItem *parent, int lb_id);

    // qgraphicsitem_cast compares this value with type(), so the two must agree.
    enum { Type = UserType + 2 };
    int type() const override;
    int getStatus() const { return status; }

signals:
    void press();
    void release();
    void clickedUp(int lb_id);
    void clickedDown(int lb_id);
    void pressedUp(int lb_id);
    void releasedUp(int lb_id);
    void pressedDown(int lb_id);
    void releasedDown(int lb_id);
    void currentStatus(int status);

public slots:
    void setStatus(int status);
    void setPixmaps();
    void setCurrentPixmap();
    void pressTimeout();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;

private:
    int lb_id;
    // Index of the picture: 0 idle, 1 and 2 upper half tapped and held, 3 and 4 lower half tapped
    // and held.
    int status = 0;
    QPixmap pixmaps[5];
    QPoint pressPos;
    bool upperPressed = false;
    bool lowerPressed = false;
    bool longPress = false;
    bool cancelled = false;
    // Child of this object, which deletes it.
    QTimer *timer;
};
