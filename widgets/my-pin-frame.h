#pragma once

#include <QFrame>

// Frame of a list row that reports a tap with the row's id.
class MyPinFrame : public QFrame
{
    Q_OBJECT

public:
    explicit MyPinFrame(QWidget *parent = nullptr);

    int frameId() const { return frame_id; }

signals:
    void clicked(int frame_id);

public slots:
    void setFrameId(int frame_id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int frame_id = 0;
};
