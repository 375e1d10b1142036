#pragma once

#include <QGraphicsPixmapItem>
#include <QObject>
#include <QPixmap>
#include <QPoint>

class QTimer;

// Look of a popup row's side button.
enum PixmapStatus { PixNormal = 0, PixPressed = 1, PixHeld = 2, PixInactive = 3 };

// The up (left) or down (right) button of a popup row: a short tap, a
// 500 ms hold and the release after a hold are told apart.
class ButtonsPixmapItem : public QObject, public QGraphicsPixmapItem
{
    Q_OBJECT

public:
    ButtonsPixmapItem(QGraphicsItem *parent, int button_eid, int item_id, int shortActive, int longActive,
                      int leftOrRight);

    int getStatus() const { return status; }
    QTimer *longPressTimer() const { return timer; }

public slots:
    void setCurrentPixmap();
    void timerTimeout();

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

signals:
    void shortClicked(int item_id);
    void longPressed(int item_id);
    void longReleased(int item_id);
    void pixmapStatusChanged(PixmapStatus pixStatus, int leftOrRight);
    void layerPressed();
    void layerReleased();

private:
    int item_id;
    int leftOrRight;
    int shortActive;
    int longActive;
    QPixmap pixmaps[4];
    QPoint pressPos;
    QTimer *timer;
    int status = PixNormal;
};
