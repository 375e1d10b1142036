#pragma once

#include "shading/motor-layer-view.h"

class WindowMgr;

// The window layer of the main floor plan: a tap on a window with a motor
// opens a row with up, stop (the name and open percentage) and down; a tap on
// an arrow moves the window to its end (holding does the same).
class WindowView : public MotorLayerView
{
    Q_OBJECT

public:
    WindowView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, WindowMgr *windowMgr);

public slots:
    void settingsWindowReady();
    void settingsWindowUpdated();
    void windowUpdated(int w_id, int status, int work);
    void closeWindowLayer() { closeLayer(); }
    void windowClickedDown(int w_id);
    void windowClickedUp(int w_id);
    void windowStopClicked(int w_id);

protected:
    QList<IconDataStruct> placements() const override;
    void loadPixmaps() override;
    bool ownerState(int owner_id, int *status, int *work) const override;
    ShadingIconItem *createIcon(const IconDataStruct &icon) const override;
    ShadingIconItem *createOverlay(ShadingIconItem *icon, const IconDataStruct &placement) const override;
    int popupOwner(int icon_id) const override;
    QString rowText(int owner_id) const override;
    void addRow(int owner_id) override;
    void connectRows() override;

private:
    WindowMgr *windowMgr;
};
