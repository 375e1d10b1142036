#pragma once

#include <QGraphicsView>

// The graphics view placed in the forms: reports its viewport size on the
// first show and after every later resize, optionally tagged with an id, and
// turns the Up and Down keys and pinch gestures into zoom steps.
class MGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit MGraphicsView(QWidget *parent = nullptr);

    // Zoom step of one pinch event with the given scale factor.
    static int pinchChange(qreal factor, int pinchValue);

public slots:
    void setId(int mg_id);

signals:
    void viewSet(int width, int height);
    void viewSet(int mg_id, int width, int height);
    void viewResized(int width, int height);
    void viewResized(int mg_id, int width, int height);
    void changeFloorItemScale(int change);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void reportSize(bool first);

    bool shown = false;
    int mg_id = 0;
};
