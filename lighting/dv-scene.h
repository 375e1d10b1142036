#pragma once

#include <QGraphicsScene>
#include <QPoint>

// The editor's scene: besides the usual handling it reports horizontal drags
// of the background, with which a program graph wider than the view scrolls.
class DvScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit DvScene(QObject *parent);

public slots:
    void setSendXCord(bool sendCord);

signals:
    // Horizontal drag delta in screen pixels, positive to the right.
    void xCord(int x);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool sendXCord = false;
    bool pressed = false;
    bool dragging = false;
    QPoint lastScreenPos;
};
