#pragma once

#include <QList>
#include <QObject>
#include <QPoint>

class ButtonBaseItem;
class QGraphicsScene;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QSequentialAnimationGroup;
class roundedGraphicsRectItem;

// The backdrop of a floor-plan popup and its animations: the backdrop grows
// out of the held icon to its place in 300 ms, then the rows fade in over
// 200 ms; closing fades the rows out in 100 ms and shrinks the backdrop back
// into the icon in 200 ms, after which it leaves the scene. Built once per
// popup and re-used for every opening; a rebuild replaces every item.
class PopupFrame : public QObject
{
    Q_OBJECT

public:
    explicit PopupFrame(QObject *parent);
    ~PopupFrame() override;

    // A new backdrop of width x height; the previous one and its rows go.
    void build(int width, int height);
    // A row of the popup: a child of the backdrop or of another row, faded
    // in and out with the others.
    void addRow(roundedGraphicsRectItem *row);
    void setSize(int width, int height);

    ButtonBaseItem *backdrop() const { return base; }
    bool isBuilt() const { return base != nullptr; }

    void open(QGraphicsScene *scene, QPoint itemCenter, QPoint target);
    void close();
    // Out of the scene at once, without animation (another installation).
    void dismiss();

signals:
    void closed();

private:
    void closingFinished();
    void teardown();

    ButtonBaseItem *base = nullptr;
    QObject *animations = nullptr; // owns every animation of the current build
    QPropertyAnimation *openPos = nullptr;
    QPropertyAnimation *openGeometry = nullptr;
    QPropertyAnimation *closePos = nullptr;
    QPropertyAnimation *closeGeometry = nullptr;
    QParallelAnimationGroup *fadeIn = nullptr;
    QParallelAnimationGroup *fadeOut = nullptr;
    QSequentialAnimationGroup *opening = nullptr;
    QSequentialAnimationGroup *closing = nullptr;
};
