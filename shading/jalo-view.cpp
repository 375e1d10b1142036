/*
 * Supplies the blind data and pictures that the shared motor layer asks for, and turns the popup's
 * button signals into requests. settingsJaloReady starts buildLayer, which calls back into
 * loadPixmaps, placements, ownerState, createIcon and createOverlay. Later changes come from the
 * manager through jaloUpdated and end in ownerUpdated. The view keeps no blind state of its own:
 * whatever it shows is read from jaloMgr at the time.
 */
#include "shading/jalo-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "core/singleton.h"
#include "floorplan/graphics-buttons.h"
#include "shading/jalo-item.h"
#include "shading/jalo-item2.h"
#include "shading/jalo-mgr.h"
#include "shading/shading-request.h"

JaloView::JaloView(QObject *parent, MainView *mainView, RoomMgr *roomMgr, JaloMgr *jaloMgr)
    : MotorLayerView(parent, mainView, roomMgr, QStringLiteral("Jalo"))
    , jaloMgr(jaloMgr)
{
    // An update that arrives before the first build finds no icons and changes nothing; buildLayer
    // reads the state afresh.
    connect(jaloMgr, &JaloMgr::jaloUpdated, this, &JaloView::jaloUpdated);
}

void JaloView::settingsJaloReady()
{
    buildLayer();
}

void JaloView::settingsJaloUpdated()
{
    // Refreshes existing icons in place. Blinds or placements added since the last build get no
    // icon here; that takes buildLayer.
    for (const JaloDataStruct &j : qAsConst(jaloMgr->jaloMap))
        jaloUpdated(j.j_id, j.status, j.work);
}

void JaloView::jaloUpdated(int j_id, int status, int work)
{
    ownerUpdated(j_id, status, work);
}

QList<IconDataStruct> JaloView::placements() const
{
    return jaloMgr->iconMap.values();
}

void JaloView::loadPixmaps()
{
    for (const IconDataStruct &icon : qAsConst(jaloMgr->iconMap)) {
        // Five pictures per placement, states 0 to 4. They have to be in the dictionary before
        // createIcon runs, which is why buildLayer calls this first.
        for (int state = 0; state <= 4; ++state) {
            const QString key = Helper::iconKey(IconBlind, icon.eid, state, icon.scale_x, icon.scale_y);
            Helper::pixToDict(key + QStringLiteral(".png"), key);
        }
    }
}

bool JaloView::ownerState(int owner_id, int *status, int *work) const
{
    // On false the two outputs stay untouched, and buildLayer skips the icon.
    const JaloDataStruct *j = jaloMgr->getJaloDataStruct(owner_id);
    if (!j)
        return false;
    *status = j->status;
    *work = j->work;
    return true;
}

ShadingIconItem *JaloView::createIcon(const IconDataStruct &icon) const
{
    return new JaloItem(icon.owner_id, icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
}

ShadingIconItem *JaloView::createOverlay(ShadingIconItem *item, const IconDataStruct &icon) const
{
    // The overlay gets the icon as its parent item: centreOn places it in the icon's coordinates,
    // and deleteIcons deletes the icon alone.
    return new JaloItem2(item, icon.owner_id, icon.icon_id, icon.eid, icon.scale_x, icon.scale_y);
}

int JaloView::popupOwner(int icon_id) const
{
    // An unknown icon_id yields a default Entry whose owner_id is 0, which startLayerAnimation
    // takes as "nothing to open".
    return entries().value(icon_id).owner_id;
}

QString JaloView::rowText(int j_id) const
{
    // The last percent sign has no digit after it, so arg leaves it as text: "Attic" at 40 reads
    // "Attic 40%".
    return QStringLiteral("%1 %2%").arg(jaloMgr->getNameById(j_id)).arg(jaloMgr->getJaloPercent(j_id));
}

void JaloView::addRow(int j_id)
{
    // The row goes by the blind's id because ownerUpdated later calls setItemText with that same
    // id.
    buttonsLayer->addItem(j_id, j_id, rowText(j_id), 2, 1, 1, 1, 1, 1);
}

void JaloView::connectRows()
{
    // Runs once, when prepareLayer has just made the popup; a second run would send every request
    // twice.
    connect(buttonsLayer, &ButtonsLayer::upShortClicked, this, &JaloView::jaloClickedUp);
    connect(buttonsLayer, &ButtonsLayer::downShortClicked, this, &JaloView::jaloClickedDown);
    connect(buttonsLayer, &ButtonsLayer::upLongPressed, this, &JaloView::jaloPressedUp);
    connect(buttonsLayer, &ButtonsLayer::upLongReleased, this, &JaloView::jaloReleasedUp);
    connect(buttonsLayer, &ButtonsLayer::downLongPressed, this, &JaloView::jaloPressedDown);
    connect(buttonsLayer, &ButtonsLayer::downLongReleased, this, &JaloView::jaloReleasedDown);
    connect(buttonsLayer, &ButtonsLayer::stopClicked, this, &JaloView::jaloStopClicked);
}

QPoint JaloView::popupTarget(QGraphicsItem *icon) const
{
    // Panel PCs and tablets get a place worked out from the icon; the other types open the popup
    // at the view's corner.
    const int type = Singleton::getInstance()->cdType;
    if (type == Singleton::cdTypePanelPc || type == Singleton::cdTypeTablet)
        return MotorLayerView::popupTarget(icon);
    return QPoint(0, 0);
}

// Status gives the direction, 0 for down and 1 for up. A hold sends two requests, jaloPressed and
// then jaloReleased with the same direction.
void JaloView::jaloClickedDown(int j_id) { send(ShadingRequest::jalo(QStringLiteral("jaloClicked"), j_id, 0)); }
void JaloView::jaloClickedUp(int j_id) { send(ShadingRequest::jalo(QStringLiteral("jaloClicked"), j_id, 1)); }
void JaloView::jaloPressedDown(int j_id) { send(ShadingRequest::jalo(QStringLiteral("jaloPressed"), j_id, 0)); }
void JaloView::jaloPressedUp(int j_id) { send(ShadingRequest::jalo(QStringLiteral("jaloPressed"), j_id, 1)); }
void JaloView::jaloReleasedDown(int j_id) { send(ShadingRequest::jalo(QStringLiteral("jaloReleased"), j_id, 0)); }
void JaloView::jaloReleasedUp(int j_id) { send(ShadingRequest::jalo(QStringLiteral("jaloReleased"), j_id, 1)); }
void JaloView::jaloStopClicked(int j_id) { send(ShadingRequest::jalo(QStringLiteral("jaloStop"), j_id)); }
