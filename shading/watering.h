#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QObject>

class MainView;
class RoomMgr;
class WateringMgr;
class WateringPlan;
class WateringView;

// The front of module "watering": hands each settings and update document
// first to the model, then to the watering layer and the plan page, and
// sends the request that switches a valve.
class Watering : public QObject
{
    Q_OBJECT

public:
    Watering(QObject *parent, MainView *mainView, RoomMgr *roomMgr, WateringMgr *mgr, WateringPlan *planPage);

    WateringView *view() const { return wateringView; }

public slots:
    void settingsWateringConfig(QDomNode node);
    void updateWateringInfo(QDomNode node);
    void setWateringState(int icon_id, int state);

signals:
    void sendToServer(QDomDocument xml);

private:
    WateringView *wateringView;
    WateringPlan *planPage;
    WateringMgr *mgr;
};
