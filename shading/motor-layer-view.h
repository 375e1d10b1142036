#pragma once

#include "core/icon-data.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

class ButtonsLayer;
class FloorItem;
class MainView;
class QGraphicsItem;
class QPropertyAnimation;
class RoomMgr;
class ShadingIconItem;

// The common part of the blind and window layers: one icon per placement on
// its floor's picture with an overlay that blinks while the motor runs, and
// the popup of up / stop / down rows that a tap on an icon opens. While the
// popup is open (or still closing) the layer's icons are off, the plan does
// not swipe, a tap on the floor closes it and the layer asks the other layers
// to switch their icons off too.
class MotorLayerView : public QObject
{
    Q_OBJECT

public:
    struct Entry
    {
        int owner_id = 0;
        int icon_id = 0;
        QPointer<ShadingIconItem> item;
        QPointer<ShadingIconItem> overlay;
        QPropertyAnimation *blink = nullptr;
    };

    // kind names the layer in its log lines: "Jalo" logs as JaloView::showJaloLayer.
    MotorLayerView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, const QString &kind);
    ~MotorLayerView() override;

    int getCurrIconId() const { return currIconId; }
    // Made by the first tap that opens it and kept for the run; nullptr until then.
    ButtonsLayer *popup() const { return buttonsLayer; }
    const QHash<int, Entry> &entries() const { return itemHash; }
    bool isControlEnabled() const { return controlEnabled; }

public slots:
    void floorClicked();
    void setControlEnabled(bool controlEnabled);
    void closeLayer();
    void showLayer(int icon_id);
    // Another installation: the icons go before their floors, an open popup at once.
    void clear();

signals:
    void sendToServer(QDomDocument xml);
    void setControlEnabledSig(bool enabled);

protected:
    // Builds the icons of every placement (a second build replaces them); the
    // popup is made when a tap first opens it.
    void buildLayer();
    void ownerUpdated(int owner_id, int status, int work);
    void send(const QDomDocument &doc) { emit sendToServer(doc); }

    virtual QList<IconDataStruct> placements() const = 0;
    virtual void loadPixmaps() = 0;
    // false when the model does not hold the owner.
    virtual bool ownerState(int owner_id, int *status, int *work) const = 0;
    virtual ShadingIconItem *createIcon(const IconDataStruct &icon) const = 0;
    virtual ShadingIconItem *createOverlay(ShadingIconItem *icon, const IconDataStruct &placement) const = 0;
    // The owner whose row a tap on the icon opens; 0: the icon opens nothing.
    virtual int popupOwner(int icon_id) const = 0;
    virtual QString rowText(int owner_id) const = 0;
    virtual void addRow(int owner_id) = 0;
    virtual void connectRows() = 0;
    virtual QPoint popupTarget(QGraphicsItem *icon) const;

    MainView *mainView;
    RoomMgr *roomMgr;
    ButtonsLayer *buttonsLayer = nullptr;

private:
    void prepareLayer();
    void startLayerAnimation(int icon_id, QPoint point);
    void layerClosed(int layer_id);
    void unlockPlan();
    void deleteIcons();

    QString logText(const QString &text) const;

    const QString logName;
    const QString logKind;
    QHash<int, Entry> itemHash;
    QPointer<FloorItem> lockedFloor;
    QPointer<QObject> frameGuard; // the popup's frame goes with its scene at exit
    int currIconId = 0;
    bool controlEnabled = true;
    // The view's size at the first build, which a phone's popup fills.
    QSize firstBuildView;
};
