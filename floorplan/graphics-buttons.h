/*
 * Declares a panel of control rows with its frame and its open and close animations. The rows sit
 * in an int-keyed map, and what the user does leaves as signals carrying the row's item_id. Short
 * clicks, long presses and long releases have signals of their own, so a receiver can start
 * something on a long press and end it on the release.
 */
#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

class BackRectItem;
class ButtonsItem;
class QParallelAnimationGroup;
class QPropertyAnimation;
class QSequentialAnimationGroup;
class roundedGraphicsRectItem;

// The popup of up / stop / down rows that opens out of a tapped blind,
// window or wall-panel icon. It only relays presses; the view that opened
// it turns them into requests.
class ButtonsLayer : public QObject
{
    Q_OBJECT

public:
    explicit ButtonsLayer(int layer_id);
    ~ButtonsLayer() override;

    int layerWidth() const { return width; }
    int layerHeight() const { return height; }
    // A reference to the live map, not a copy: don't hold iterators from it over a call that
    // changes the rows. Iteration goes by ascending key.
    const QMap<int, ButtonsItem *> &rows() const { return items; }

    bool layerActive = false;
    roundedGraphicsRectItem *frame = nullptr;
    BackRectItem *rowsItem = nullptr;
    QPropertyAnimation *openPosAnimation = nullptr;
    QPropertyAnimation *closePosAnimation = nullptr;
    QSequentialAnimationGroup *openGroup = nullptr;
    QSequentialAnimationGroup *closeGroup = nullptr;

public slots:
    void init();
    void addItem(int item_id, int order_id, QString text, int button_eid, int upShortActive, int upLongActive,
                 int downShortActive, int downLongActive, int stopActive);
    void setupCompleted();
    void clearLayer();
    void setSize(int width, int height);
    void setItemText(int order_id, QString text);
    void layerClosed();

signals:
    void upShortClicked(int item_id);
    void downShortClicked(int item_id);
    void upLongPressed(int item_id);
    void downLongPressed(int item_id);
    void upLongReleased(int item_id);
    void downLongReleased(int item_id);
    void stopClicked(int item_id);
    void layerPressed();
    void layerReleased();
    void closeButtonLayer();
    void layerClosedSig(int layer_id);

private:
    int layer_id;
    int width = 10;
    int height = 10;
    QPropertyAnimation *rowsFadeIn = nullptr;
    QPropertyAnimation *rowsFadeOut = nullptr;
    QPropertyAnimation *openGeometry = nullptr;
    QPropertyAnimation *openOpacity = nullptr;
    QPropertyAnimation *closeGeometry = nullptr;
    QPropertyAnimation *closeOpacity = nullptr;
    QParallelAnimationGroup *openParallel = nullptr;
    QParallelAnimationGroup *closeParallel = nullptr;
    QMap<int, ButtonsItem *> items;
    // A QPointer turns null by itself when the object it tracks is destroyed, which a raw pointer
    // such as frame cannot do.
    QPointer<QObject> frameGuard;
    int longestText = 0;
    int referenceOrderId = 0;
    int firstOrderId = 0;
};
