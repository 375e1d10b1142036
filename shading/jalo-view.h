#pragma once

#include "shading/motor-layer-view.h"

class JaloMgr;

// The blind layer of the main floor plan: a tap on a blind opens a row with
// up, stop (the name and open percentage) and down; a short tap on an arrow
// moves the blind to its end, a hold moves it while the finger is down.
class JaloView : public MotorLayerView
{
    Q_OBJECT

public:
    JaloView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, JaloMgr *jaloMgr);

public slots:
    void settingsJaloReady();
    void settingsJaloUpdated();
    void jaloUpdated(int j_id, int status, int work);
    void closeJaloLayer() { closeLayer(); }
    void jaloClickedDown(int j_id);
    void jaloClickedUp(int j_id);
    void jaloPressedDown(int j_id);
    void jaloPressedUp(int j_id);
    void jaloReleasedDown(int j_id);
    void jaloReleasedUp(int j_id);
    void jaloStopClicked(int j_id);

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
    QPoint popupTarget(QGraphicsItem *icon) const override;

private:
    JaloMgr *jaloMgr;
};
