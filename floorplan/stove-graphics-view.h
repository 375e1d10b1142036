#pragma once

#include <QGraphicsView>

// The view of the heating pages' graphs; it only reports its size.
class StoveGraphicsView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit StoveGraphicsView(QWidget *parent = nullptr);

signals:
    void viewSet(int width, int height);
    void viewResized(int width, int height);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    bool shown = false;
};
