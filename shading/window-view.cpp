/*
 * Ties the records of WindowMgr to the icons, overlays and popup rows of MotorLayerView. The
 * overridden functions read placements, states and row texts from windowMgr when asked, so no copy
 * of them is kept here. Changes come in through windowUpdated and go on to ownerUpdated; button
 * clicks go out through send as ShadingRequest messages.
 */
#include "shading/window-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "floorplan/graphics-buttons.h"
#include "shading/shading-request.h"
#include "shading/window-item.h"
#include "shading/window-item2.h"
#include "shading/window-mgr.h"

WindowView::WindowView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, WindowMgr *windowMgr)
    : MotorLayerView(parent, mainView, roomMgr, QStringLiteral("Window"))
    , windowMgr(windowMgr)
{
    connect(windowMgr, &WindowMgr::windowUpdated, this, &WindowView::windowUpdated);
}

void WindowView::settingsWindowReady()
{
    buildLayer();
}

void WindowView::settingsWindowUpdated()
{
    // The bulk update brings no signal per window, so each stored window is replayed as if it had
    // changed alone.
    for (const WindowWinStruct &w : qAsConst(windowMgr->windowMap))
        windowUpdated(w.w_id, w.status, w.work);
}

void WindowView::windowUpdated(int w_id, int status, int work)
{
    ownerUpdated(w_id, status, work);
}

QList<IconDataStruct> WindowView::placements() const
{
    return windowMgr->iconMap.values();
}

void WindowView::loadPixmaps()
{
    for (const IconDataStruct &icon : qAsConst(windowMgr->iconMap)) {
        // States 0 to 3 are the pictures of WindowItem, 4 and 5 those of WindowItem2. The key has
        // to be built from the same values as in their constructors, or the items would ask for
        // other keys.
        for (int state = 0; state <= 5; ++state) {
            const QString key = Helper::iconKey(IconWindow, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

bool WindowView::ownerState(int owner_id, int *status, int *work) const
{
    const WindowWinStruct *w = windowMgr->getWindowWinStruct(owner_id);
    // On false neither output is written.
    if (!w)
        return false;
    *status = w->status;
    *work = w->work;
    return true;
}

ShadingIconItem *WindowView::createIcon(const IconDataStruct &icon) const
{
    return new WindowItem(icon.owner_id, icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
}

ShadingIconItem *WindowView::createOverlay(ShadingIconItem *item, const IconDataStruct &icon) const
{
    return new WindowItem2(item, icon.owner_id, icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
}

int WindowView::popupOwner(int icon_id) const
{
    // A window without a motor cannot be moved from the plan.
    const int w_id = icon_id ? windowMgr->getWIdByIconId(icon_id) : 0;
    // Id 0 is not looked up, which spares a second warning for an unknown icon.
    const WindowWinStruct *w = w_id ? windowMgr->getWindowWinStruct(w_id) : nullptr;
    return w && w->wm_id != 0 ? w_id : 0;
}

QString WindowView::rowText(int w_id) const
{
    // The last percent sign stays as text: "Attic" at 40 gives "Attic 40%".
    return QStringLiteral("%1 %2%").arg(windowMgr->getWindowNameById(w_id)).arg(windowMgr->getWindowOpenPercent(w_id));
}

void WindowView::addRow(int w_id)
{
    buttonsLayer->addItem(w_id, w_id, rowText(w_id), 2, 1, 0, 1, 0, 1);
}

void WindowView::connectRows()
{
    connect(buttonsLayer, &ButtonsLayer::upShortClicked, this, &WindowView::windowClickedUp);
    connect(buttonsLayer, &ButtonsLayer::downShortClicked, this, &WindowView::windowClickedDown);
    connect(buttonsLayer, &ButtonsLayer::stopClicked, this, &WindowView::windowStopClicked);
}

// The last argument is the direction: 0 down, 1 up. Stop has none.
void WindowView::windowClickedDown(int w_id) { send(ShadingRequest::window(QStringLiteral("windowClicked"), w_id, 0)); }
void WindowView::windowClickedUp(int w_id) { send(ShadingRequest::window(QStringLiteral("windowClicked"), w_id, 1)); }
void WindowView::windowStopClicked(int w_id) { send(ShadingRequest::window(QStringLiteral("windowStop"), w_id)); }
