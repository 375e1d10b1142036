#pragma once

#include <QGraphicsScene>
#include <QPoint>

// The scene of the configuration plan: a drag of more than 20 px becomes
// pan steps; a press released without a drag is a click.
class VGraphicsScene : public QGraphicsScene
{
    Q_OBJECT

public:
    explicit VGraphicsScene(QObject *parent = nullptr);

signals:
    void sceneMoved(int x, int y);
    void sceneClicked();

protected slots:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    bool pressed = false;
    bool moved = false;
    QPoint lastPos;
};
