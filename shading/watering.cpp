/*
 * Routes watering documents to the model and on to the view and the plan page, and turns a valve
 * switch in the popup into a request to the server. The model is updated first because the view
 * reads the changed plans, states and log lines back from it. The plan page is optional and is
 * skipped when null.
 */
#include "shading/watering.h"

#include "heating/device-icons.h"
#include "shading/shading-request.h"
#include "shading/watering-mgr.h"
#include "shading/watering-plan.h"
#include "shading/watering-view.h"

#include <QDebug>
#include <QDomElement>

using DeviceIcons::intAttr;

Watering::Watering(QObject *parent, MainView *mainView, RoomMgr *roomMgr, WateringMgr *mgr, WateringPlan *planPage)
    : QObject(parent)
    , wateringView(new WateringView(this, mainView, mgr, roomMgr))
    , planPage(planPage)
    , mgr(mgr)
{
    // The popup's wish to edit a zone goes straight to the page, without passing through this
    // class.
    if (planPage)
        connect(wateringView, &WateringView::planEditForZone, planPage, &WateringPlan::showZone);
    connect(wateringView, &WateringView::setWateringState, this, &Watering::setWateringState);
}

// The element's own tag chooses between a full configuration and an update; another tag is
// ignored.
void Watering::settingsWateringConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("config"))
        mgr->settingsWateringConfig(node);
    else if (tag == QLatin1String("update"))
        mgr->settingsWateringUpdate(node);
}

void Watering::updateWateringInfo(QDomNode node)
{
    // The first child names the update and its own first child holds the values: planDeleted
    // around an element with w_id 7 and wz_id 3 ends in planDeleted(7, 3) on the view and page. An
    // empty node gives an empty tag and ends in the warning.
    const QDomElement update = node.firstChildElement();
    qDebug() << "Watering::updateWateringInfo nodeName:" << update.nodeName();
    const QDomElement payload = update.firstChildElement();
    const QString tag = update.tagName();
    const int w_id = intAttr(payload, "w_id");
    const int wz_id = intAttr(payload, "wz_id");
    const int v_id = intAttr(payload, "v_id");
    if (tag == QLatin1String("planAdded")) {
        mgr->planAdded(payload);
        wateringView->planAdded(w_id);
        if (planPage)
            planPage->planAdded(w_id);
    } else if (tag == QLatin1String("planModified")) {
        mgr->planModified(payload);
        wateringView->planModified(w_id);
        if (planPage)
            planPage->planModified(w_id);
    } else if (tag == QLatin1String("planDeleted")) {
        mgr->planDeleted(payload);
        wateringView->planDeleted(w_id, wz_id);
        if (planPage)
            planPage->planDeleted(w_id, wz_id);
    } else if (tag == QLatin1String("wateringStateChanged")) {
        mgr->updateWateringState(payload);
        wateringView->updateWateringState(v_id, intAttr(payload, "state"));
    } else if (tag == QLatin1String("lastLogUpdate")) {
        mgr->lastLogUpdate(payload);
        wateringView->lastLogUpdate(v_id);
    } else if (tag == QLatin1String("updateValveName")) {
        mgr->updateValveName(payload);
    } else {
        qWarning() << "Watering::updateWateringInfo unknown update:" << tag;
    }
}

// The popup knows icons, the request needs a valve; an icon without one sends nothing. No icon
// changes here: the display follows when wateringStateChanged arrives.
void Watering::setWateringState(int icon_id, int state)
{
    const int v_id = mgr->getVIdByIconId(icon_id);
    if (v_id == 0)
        return;
    emit sendToServer(ShadingRequest::valveState(v_id, state));
}
