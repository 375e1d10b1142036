/*
 * Shows the meters on the floor plan, each icon with its count on it, and runs the one popup they
 * share. settingsCounterReady() builds the items from the manager's maps; after that the manager's
 * signals refresh the texts and, if it is open for the same meter, the popup. The popup's own
 * signals come back here and are answered from the stored history or leave as requests through
 * sendToServer(). A reset stays noted in the pending records until a count confirms it or the wait
 * gives up. While the popup is open, floor swiping is off and a floor click closes it.
 */
#include "sensors/counter-view.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "core/request.h"
#include "core/singleton.h"
#include "floorplan/counter-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "sensors/counter-info.h"

#include <QDebug>
#include <QFontMetricsF>
#include <QGraphicsTextItem>

namespace {
const qreal counterZ = 1.6;
// The part of the plate's width and height a value text may take.
const qreal textShare = 0.8;
const int phoneType = 2;
const QString dateFormat = QStringLiteral("yyyy-MM-dd");
const QString resetKind = QStringLiteral("resetCounter");
const QString countField = QStringLiteral("ct_counter");

// The scales are part of the key, so one picture used at two sizes has two entries.
QString pictureKey(const IconDataStruct &icon)
{
    return Helper::iconKey(IconCounter, icon.eid, 0, icon.scale_x, icon.scale_y);
}
} // namespace

CounterView::CounterView(MainView *mainView, FloorMgr *floorMgr, CounterMgr *counterMgr, QObject *parent)
    : QObject(parent)
    , mainView(mainView)
    , floorMgr(floorMgr)
    , counterMgr(counterMgr)
    , answerWait(new RecordAnswerWait(records, this))
{
    // The answer is the meter's count, nought after a reset.
    records.declare(resetKind, {countField});
    // Kind and key are ignored because resetKind is the one kind declared here. A give-up with
    // told unset is not passed on.
    connect(answerWait, &RecordAnswerWait::gaveUp, this, [this](const QString &, const QVariantList &, bool told) {
        if (told)
            emit gaveUp();
    });
    connect(counterMgr, &CounterMgr::counterValueUpdated, this, &CounterView::counterValueUpdated);
    connect(counterMgr, &CounterMgr::counterDataUpdated, this, &CounterView::counterDataUpdated);
    connect(counterMgr, &CounterMgr::counterNameUpdated, this, &CounterView::counterNameUpdated);
}

CounterView::~CounterView()
{
    // The items belong to the floors, not to this object, so QObject's clean-up would not remove
    // them. The popup is a child of this object and still exists at this point.
    clear();
}

// The pointer is into counterItems and does not survive the next clear(), which
// settingsCounterReady() also calls. An unknown icon gives null without a warning.
const CounterIconStruct *CounterView::entry(int icon_id) const
{
    const auto it = counterItems.constFind(icon_id);
    return it == counterItems.constEnd() ? nullptr : &it.value();
}

QString CounterView::gaveUpText()
{
    return tr("Sterownik nie potwierdził zerowania licznika");
}

void CounterView::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

QString CounterView::valueText(qint64 value)
{
    return QString::number(value);
}

void CounterView::loadIconPixmap()
{
    for (const IconDataStruct &icon : qAsConst(counterMgr->iconHash)) {
        const QString key = pictureKey(icon);
        Helper::pixToDict(key + QStringLiteral(".png"), key);
    }
}

void CounterView::settingsCounterReady()
{
    // Makes a repeated configuration start from nothing; otherwise items and floor connections
    // would double.
    clear();
    if (floorMgr) {
        for (const FloorDataStruct *floor : floorMgr->floors()) {
            if (floor && floor->item)
                floorConnections << connect(floor->item, &FloorItem::floorClicked, this, &CounterView::floorClicked);
        }
    }
    // Has to precede the items: one without a picture has no height, and the plate's size decides
    // the font below.
    loadIconPixmap();
    qDebug() << "CounterView::settingsCounterReady counterHash:" << counterMgr->iconHash.size();
    for (const IconDataStruct &icon : qAsConst(counterMgr->iconHash)) {
        // An icon whose meter has no record is left out; the lookup has already logged it.
        const CounterDataStruct *record = counterMgr->getCounterDataStruct(icon.owner_id);
        if (!record)
            continue;
        FloorItem *floor = mainView ? mainView->getFloorItem(icon.f_id) : nullptr;
        if (!floor) {
            qWarning() << "CounterView::settingsCounterReady no floor picture f_id:" << icon.f_id
                       << " icon_id:" << icon.icon_id;
            continue;
        }
        CounterIconStruct e;
        e.ct_id = icon.owner_id;
        e.icon_id = icon.icon_id;
        e.floor = floor;
        // The floor is the parent and deletes the item with itself, which is why the other methods
        // test e.floor before they touch e.item.
        e.item = new CounterItem(e.ct_id, e.icon_id, icon.eid, icon.scale_x, icon.scale_y, floor);
        e.item->setPos(icon.x, icon.y);
        e.item->setRotation(icon.angle);
        e.item->setZValue(counterZ);
        e.item->setControlEnabled(controlEnabled);
        // As a child of the icon the text moves, turns and is deleted with it.
        e.textItem = new QGraphicsTextItem(valueText(record->scaled(record->ct_counter)), e.item);
        e.font = QFont(Singleton::getInstance()->fontName);
        e.font.setStyleStrategy(QFont::PreferQuality);
        const QRectF iconRect = e.item->boundingRect();
        // A missing picture has no height: the text keeps the default size.
        // A count of six digits stays within the plate.
        const int widest =
            Helper::fitFontToRect(e.font, QRectF(QPointF(0, 0), iconRect.size()), valueText(888888), textShare)
                .pointSize();
        // The smaller of a third of the height and the width's limit wins: a plate 90 high allows
        // 30, but if six digits fit at 22, the size is 22. A plate 2 high gives 0, which QFont
        // does not accept as a point size.
        const int pointSize = qMin(int(iconRect.height() / 3), widest);
        if (pointSize > 0)
            e.font.setPointSize(pointSize);
        e.textItem->setFont(e.font);
        e.textItem->setDefaultTextColor(Qt::white);
        connect(e.item, &CounterItem::clicked, this, &CounterView::showCounterLayer);
        // Must come before positionCounterText(), which finds the entry by its icon id.
        counterItems.insert(e.icon_id, e);
        positionCounterText(e.icon_id);
    }
    takePopupSize();
}

// The popup is built on its first opening, at the size the view had at the
// first build, so that a transfer does not pay for a popup never opened.
void CounterView::takePopupSize()
{
    // Later calls keep the first valid size, and clear() does not reset it.
    if (!popupSize.isValid())
        popupSize = Helper::infoPopupSize();
}

// Safe to call before each opening: the popup is built and connected once, then reused for all
// meters.
void CounterView::prepareCounterLayer()
{
    if (info)
        return;
    takePopupSize();
    info = new CounterInfo(this, counterMgr);
    info->setSize(popupSize.width(), popupSize.height());
    info->init();
    connect(info, &CounterInfo::closed, this, &CounterView::counterLayerClosed);
    connect(info, &CounterInfo::getCounterData, this, &CounterView::getCounterData);
    connect(info, &CounterInfo::resetCounter, this, &CounterView::resetCounter);
}

// Runs the whole path of a single update for each record, so a count from a batch can also confirm
// a pending reset.
void CounterView::settingsCounterUpdated()
{
    for (const CounterDataStruct &c : qAsConst(counterMgr->counterHash))
        counterValueUpdated(c.ct_id, c.ct_counter);
}

void CounterView::setControlEnabled(bool enabled)
{
    // Kept for items created later, which settingsCounterReady() sets to this state.
    controlEnabled = enabled;
    for (const CounterIconStruct &e : qAsConst(counterItems)) {
        if (e.floor)
            e.item->setControlEnabled(enabled);
    }
}

void CounterView::floorClicked()
{
    qDebug() << "CounterView::floorClicked";
    // 0 stands for no popup, so floor clicks at other times do nothing.
    if (currIconId != 0)
        closeCounterLayer();
}

void CounterView::closeCounterLayer()
{
    if (info && info->isOpened())
        info->hideInfo();
    // Set at once, not when the hide animation ends, so a second floor click does not start
    // another closing. The scene is tidied up later in counterLayerClosed().
    currIconId = 0;
}

void CounterView::positionCounterText(int icon_id)
{
    const auto it = counterItems.constFind(icon_id);
    if (it == counterItems.constEnd() || !it->floor)
        return;
    // A count longer than the font was sized for takes a smaller one, so that
    // it stays within the plate; it goes back to the font when it fits again.
    const QRectF plate = it->item->boundingRect();
    const QString text = it->textItem->toPlainText();
    // Starts from the stored font, not the one now on the item, so a text that was shrunk can grow
    // back. On a plate 100 wide, a text measuring 80 or more is fitted anew.
    QFont font = it->font;
    if (!plate.isEmpty() && QFontMetricsF(font).horizontalAdvance(text) >= plate.width() * textShare)
        font = Helper::fitFontToRect(font, QRectF(QPointF(0, 0), plate.size()), text, textShare);
    // Readable before all: where the floor shows small, the count may pass its plate.
    font = Helper::readableFont(font, Helper::shownScale(it->item->sceneTransform()));
    it->textItem->setFont(font);
    // Measured after setFont(), since the size depends on it. A text 30 by 20 on a plate 60 by 40
    // goes to (15, 10); one 60 wide on a plate 40 wide goes to x = -10 and overhangs both sides
    // equally.
    const QRectF textRect = it->textItem->boundingRect();
    it->textItem->setPos((plate.width() - textRect.width()) / 2, (plate.height() - textRect.height()) / 2);
}

// The popup is shared, so news about one meter must not reach it while it shows another.
bool CounterView::popupOpenFor(int ct_id) const
{
    return info && info->isOpened() && info->getCtId() == ct_id;
}

void CounterView::showCounterLayer(int icon_id)
{
    if (info && info->isOpened()) {
        qDebug() << "CounterView::showCounterLayer view already opened for ct_id:" << info->getCtId();
        return;
    }
    // Still leaving the scene: a tap now would open a popup that the end of
    // the closing takes out again.
    if (info && info->isClosing()) {
        qDebug() << "CounterView::showCounterLayer popup still closing, icon_id:" << icon_id;
        return;
    }
    const auto it = counterItems.constFind(icon_id);
    if (it == counterItems.constEnd() || !it->floor)
        return;
    // Comes after the checks that can refuse the tap, so a refused tap builds nothing.
    prepareCounterLayer();
    const Singleton *settings = Singleton::getInstance();
    info->setCounter(icon_id, it->ct_id);
    info->setStartPoint(Helper::calcItemCenterScreenPosition(it->item));
    if (settings->cdType == phoneType)
        info->setEndPoint(QPoint(0, 0));
    else
        // Placed by the popup's own size, so that it comes inside the view
        // whole wherever its icon is.
        info->setEndPoint(Helper::calcDimmerRgbGraphicPosition(it->item, popupSize.width(), popupSize.height(),
                                                              settings->viewWidth, settings->viewHeight));
    MGraphicsScene *scene = mainView ? mainView->getScene() : nullptr;
    // The backdrop is added only when it is in no scene, since it is taken out at each closing and
    // the popup object is kept.
    if (scene && info->backdrop() && !info->backdrop()->scene())
        scene->addItem(info->backdrop());
    info->showInfo();
    currIconId = icon_id;
    // Lets the floor report clicks while the popup is open, which is how floorClicked() gets to
    // close it. counterLayerClosed() undoes this, the swipe lock and the disabled controls.
    if (FloorItem *floor = mainView ? mainView->getCurrentFloorItem() : nullptr)
        floor->setSendFloorClick(true);
    if (scene)
        scene->setFloorSwipeDisabled(true);
    emit setControlEnabledSig(false);
}

void CounterView::counterLayerClosed()
{
    // removeItem() hands the backdrop back to the caller instead of deleting it, so the next
    // opening can add it again.
    if (info && info->backdrop() && info->backdrop()->scene())
        info->backdrop()->scene()->removeItem(info->backdrop());
    if (FloorItem *floor = mainView ? mainView->getCurrentFloorItem() : nullptr)
        floor->setSendFloorClick(false);
    if (MGraphicsScene *scene = mainView ? mainView->getScene() : nullptr)
        scene->setFloorSwipeDisabled(false);
    currIconId = 0;
    emit setControlEnabledSig(true);
}

void CounterView::getCounterData(int ct_id, QDate from, QDate to, CtRangeType range_type)
{
    const CounterDataStruct *record = counterMgr->getCounterDataStruct(ct_id);
    if (!record)
        return;
    // The stored history answers only if the kind matches as well as both dates: the same seven
    // days asked for as a week and as a custom range count as two ranges. A match redraws the
    // popup without a request.
    if (record->from == from && record->to == to && record->range_type == range_type) {
        if (info)
            info->counterDataUpdated(ct_id);
        return;
    }
    Request request(QStringLiteral("counter"), QStringLiteral("getCounterData"));
    request.setAttribute(QStringLiteral("ct_id"), ct_id)
        .setAttribute(QStringLiteral("from"), from.toString(dateFormat))
        .setAttribute(QStringLiteral("to"), to.toString(dateFormat))
        .setAttribute(QStringLiteral("range_type"), int(range_type));
    // The reply arrives through the manager and reaches the popup in counterDataUpdated().
    emit sendToServer(request.document());
}

void CounterView::resetCounter(int ct_id)
{
    // One reset per meter may be pending. The id is part of the key, so another meter can be reset
    // meanwhile.
    if (records.holds(resetKind, {ct_id})) {
        if (popupOpenFor(ct_id))
            info->showWarning(tr("Poczekaj, aż sterownik potwierdzi zerowanie licznika"));
        return;
    }
    Request request(QStringLiteral("counter"), resetKind);
    request.setAttribute(QStringLiteral("ct_id"), ct_id);
    // Noted before the request goes out, so that even an answer arriving during the emit finds it
    // pending.
    answerWait->sent(resetKind, {ct_id}, {{countField, 0}});
    emit sendToServer(request.document());
}

// A reply for a meter no longer shown is not drawn, but its record keeps it and can answer the
// same range later.
void CounterView::counterDataUpdated(int ct_id)
{
    if (popupOpenFor(ct_id))
        info->counterDataUpdated(ct_id);
}

void CounterView::counterValueUpdated(int ct_id, int ct_counter)
{
    records.confirmed(resetKind, {ct_id}, {{countField, ct_counter}});
    // Widened before multiplying: 300000000 times 10 is 3000000000, above the int limit of
    // 2147483647.
    const qint64 value = qint64(ct_counter) * counterMgr->getTypeValue(ct_id);
    // Goes through all items without stopping at the first match, as one meter may have several
    // icons.
    for (const CounterIconStruct &e : qAsConst(counterItems)) {
        if (e.ct_id != ct_id || !e.floor)
            continue;
        e.textItem->setPlainText(valueText(value));
        positionCounterText(e.icon_id);
    }
    // The popup takes the raw count, not the multiplied value used on the plan.
    if (popupOpenFor(ct_id))
        info->counterValueUpdated(ct_counter);
}

void CounterView::counterNameUpdated(int ct_id, QString ct_name)
{
    if (popupOpenFor(ct_id))
        info->counterNameUpdated(ct_name);
}

void CounterView::clear()
{
    // Tests for the scene and not isOpened(), so a popup still in its hide animation is taken out
    // too. The popup object stays for the next opening.
    if (info && info->backdrop() && info->backdrop()->scene()) {
        info->hideInfo();
        info->backdrop()->scene()->removeItem(info->backdrop());
    }
    currIconId = 0;
    // Floors that outlive a rebuild would otherwise be connected twice and call floorClicked()
    // twice per click.
    for (const QMetaObject::Connection &c : qAsConst(floorConnections))
        disconnect(c);
    floorConnections.clear();
    for (const CounterIconStruct &e : qAsConst(counterItems)) {
        // If the floor is gone, it has deleted the item already, and a second delete would be
        // undefined behaviour.
        if (e.floor)
            delete e.item;
    }
    counterItems.clear();
}
