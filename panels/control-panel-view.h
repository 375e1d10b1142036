#pragma once

#include <QDomDocument>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QSize>

class ButtonsLayer;
class ControlPanelMgr;
class CtrlPanelItem;
class FloorItem;
class FloorMgr;
class MainView;

// The wall-panel layer of the main floor plan: one icon per panel; a tap
// opens a popup with one rocker row per function slot of the panel's unit,
// and every press of a row is sent as a "panel" button request (1 up short,
// 2 down short, 3/4 up held/released, 5/6 down held/released, 7 stop).
// While the popup is open (or closing) the icons of every layer are off,
// the plan does not swipe and a tap on the floor closes it.
class ControlPanelView : public QObject
{
    Q_OBJECT

public:
    ControlPanelView(QObject *parent, MainView *mainView, FloorMgr *floorMgr, ControlPanelMgr *mgr);
    ~ControlPanelView() override;

    int getCurrIconId() const { return currIconId; }
    // Made by the first tap that opens it; nullptr until then.
    ButtonsLayer *popup() const { return buttonsLayer; }
    const QMap<int, QPointer<CtrlPanelItem>> &icons() const { return items; }
    bool isControlEnabled() const { return controlEnabled; }

public slots:
    // Builds the icons of the model's panels again (the earlier ones go first).
    void settingsControlPanelReady();
    void setControlEnabled(bool controlEnabled);
    void floorClicked();
    // The unit's slots changed: its open popup closes, the next tap shows the new rows.
    void vrmFunctionUpdated(int vrm_id);
    void closeButtonLayer();
    void showButtonsLayer(int icon_id);
    // Another installation: the icons go before their floors, an open popup at once.
    void clear();
    void sendPanelXml(int funct_id, int button_mode);

signals:
    void sendToServer(QDomDocument xml);
    void setControlEnabledSig(bool enabled);

private:
    void prepareButtonsLayer();
    // false when the unit is unknown: such an icon opens nothing.
    bool addFunctions(int vrm_id);
    void startButtonLayerAnimation(int icon_id, QPoint point);
    void buttonLayerClosed(int layer_id);
    void bckButtonYCord(int y);
    void unlockPlan();
    void deleteIcons();

    MainView *mainView;
    FloorMgr *floorMgr;
    ControlPanelMgr *mgr;
    ButtonsLayer *buttonsLayer = nullptr;
    QPointer<QObject> frameGuard;
    QMap<int, QPointer<CtrlPanelItem>> items;
    QPointer<FloorItem> lockedFloor;
    int currIconId = 0;
    bool controlEnabled = true;
    QSize firstBuildView;
};
