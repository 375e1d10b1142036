#pragma once

#include "sensors/status-icon-layer.h"

#include <QObject>

class MainView;
class StateMachineMgr;

// The objects' layer of the main plan: one icon per placement, showing the
// object's status 0…3 by picture. The icons take no taps.
class StateMachineView : public QObject
{
    Q_OBJECT

public:
    StateMachineView(MainView *mainView, StateMachineMgr *stateMachineMgr, QObject *parent = nullptr);

    const StatusIconLayer &layer() const { return icons; }

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsStateMachineReady();
    // Later transfers: the stored statuses reach the icons.
    void settingsStateMachineUpdated();
    void stateMachineUpdated(int sm_id, int status);
    void loadStateMachinePixmap();
    void clear();

private:
    StateMachineMgr *stateMachineMgr;
    StatusIconLayer icons;
};
