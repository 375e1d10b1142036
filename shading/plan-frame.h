#pragma once

#include <QFrame>
#include <QPoint>

// One row of the watering plan list: a tap reports the plan, a vertical drag
// of more than 20 pixels scrolls the list instead.
class PlanFrame : public QFrame
{
    Q_OBJECT

public:
    explicit PlanFrame(QWidget *parent);

    int planId() const { return wId; }

public slots:
    void setWId(int w_id);

signals:
    void clicked(int w_id);
    void moveY(int dy);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int wId = 0;
    bool pressed = false;
    bool dragging = false;
    QPoint lastPos;
};
