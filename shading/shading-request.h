#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

// Every request of the blinds, windows and watering modules.
namespace ShadingRequest {

// A plan as the plan page sends it; w_id 0 for a new plan.
struct PlanFields
{
    int w_id = 0;
    int wz_id = 0;
    QString starttime; // "hh:mm"
    int duration = 0;
    bool checkDamp = false;
    bool checkRain = false;
    bool active = false;
    QList<int> days;
};

// Module "jalo": jaloClicked, jaloPressed, jaloReleased (with status 1 up,
// 0 down) and jaloStop (without status: status < 0).
QDomDocument jalo(const QString &command, int j_id, int status = -1);
// Module "window": windowClicked (status 1 up, 0 down) and windowStop.
QDomDocument window(const QString &command, int w_id, int status = -1);
// Module "watering": switches a valve on (1) or off (0).
QDomDocument valveState(int v_id, int state);
// newPlan (without w_id) or savePlan.
QDomDocument plan(const PlanFields &plan);
QDomDocument deletePlan(int w_id, int wz_id);

} // namespace ShadingRequest
