/*
 * Draws the room temperature icons: a picture chosen by mode, with the measured and asked
 * temperatures as text items on top, and a tap on the picture passed on as a signal with the
 * icon's id. The eid and mode go in first, since the picture's key is built from them; initItem
 * then makes the picture, and the texts follow because their font and place are measured from it.
 * Later updates change the text or picture in place and position the texts again.
 */
#include "heating/temp-view-elements.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "core/singleton.h"

#include <QDebug>
#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>

namespace {
const int tapSlop = 20;
const int modes = 5;
const qreal roomTempZ = 2;

QString tempString(int temp)
{
    return Singleton::getInstance()->locale.toString(temp / 10.0, 'g', 6);
}
} // namespace

BaseItem::BaseItem(QGraphicsItem *parent, int icon_id)
    : QGraphicsPixmapItem(parent)
    , icon_id(icon_id)
{
}

void BaseItem::setControlEnabled(bool controlEnabled)
{
    enabled = controlEnabled;
    // A press under way is dropped, so the release that follows does not count as a tap.
    if (!enabled)
        pressed = false;
}

void BaseItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    // The base handler runs first because it may ignore the event; accept afterwards makes this
    // item the mouse grabber, so the move and release arrive here.
    QGraphicsPixmapItem::mousePressEvent(event);
    if (!enabled) {
        event->ignore();
        return;
    }
    pressed = true;
    pressPos = event->screenPos();
    event->accept();
}

void BaseItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseMoveEvent(event);
    const QPoint d = event->screenPos() - pressPos;
    // Screen pixels are compared per axis, so the zoom of the view does not matter: a move of (20,
    // 20) is still a tap, (21, 0) is not, and moving back does not restore it.
    if (pressed && (qAbs(d.x()) > tapSlop || qAbs(d.y()) > tapSlop))
        pressed = false;
}

void BaseItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    qDebug() << "BaseItem::mouseReleaseEvent";
    if (!pressed)
        return;
    // Cleared before the signal, as a slot may disable this picture while it runs.
    pressed = false;
    emit clicked(icon_id);
}

RoomTempItem::RoomTempItem(QGraphicsItem *parent, int icon_id, int scale_x, int scale_y)
    : parentItem(parent)
    , icon_id(icon_id)
    , scale_x(scale_x)
    , scale_y(scale_y)
{
}

RoomTempItem::~RoomTempItem()
{
    delete item;
}

void RoomTempItem::setEid(int value)
{
    eid = value;
}

void RoomTempItem::setTempMode(int mode)
{
    tempMode = mode;
}

void RoomTempItem::setOther(int p1, int p2, int f1, int f2)
{
    qDebug() << "RoomTempItem::setOther p1:" << p1 << "p2:" << p2 << " f1:" << f1 << " f2:" << f2;
    other[0] = p1;
    other[1] = p2;
    other[2] = f1;
    other[3] = f2;
}

void RoomTempItem::initPixmaps()
{
    for (int mode = 0; mode < modes; ++mode) {
        // modePixmap builds the same key, so eid has to be set before this and stay unchanged
        // afterwards.
        const QString key = Helper::iconKey(IconRoomTemp, eid, mode, scale_x, scale_y);
        Helper::pixToDict(key + QStringLiteral(".png"), key);
    }
}

// A mode's picture is decoded when a room first shows it: most rooms keep one
// mode for the whole run.
QPixmap RoomTempItem::modePixmap(int mode) const
{
    QPixmap pixmap;
    // A mode outside 0 to 4 gives a null pixmap, which leaves the icon without a picture.
    if (mode >= 0 && mode < modes)
        Helper::dictToPix(Helper::iconKey(IconRoomTemp, eid, mode, scale_x, scale_y), &pixmap);
    return pixmap;
}

void RoomTempItem::initItem(int x, int y)
{
    initPixmaps();
    qDebug() << "RoomTempItem::initItem x:" << x << " y:" << y << " icon_id:" << icon_id << " mode:" << tempMode;
    delete item;
    item = new BaseItem(parentItem, icon_id);
    item->setPos(x, y);
    item->setZValue(roomTempZ);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setControlEnabled(enabled);
    connect(item, &BaseItem::clicked, this, &RoomTempItem::clicked);
    item->setPixmap(modePixmap(tempMode));
}

QFont RoomTempItem::textFont(qreal divisor) const
{
    QFont font(Singleton::getInstance()->fontName);
    font.setStyleStrategy(QFont::PreferQuality);
    // A picture 100 high gives 20 points for a divisor of 5 and 25 for 4; the minimum of 1 is
    // needed because Qt rejects a point size of 0.
    const int size = item ? int(item->boundingRect().height() / divisor) : 1;
    font.setPointSize(qMax(1, size));
    return font;
}

void RoomTempItem::setTempItem(int temp)
{
    if (!item)
        return;
    delete tempTextItem;
    tempTextItem = new QGraphicsTextItem(item);
    tempTextItem->setPlainText(tempString(temp));
    repositionTempItem();
}

void RoomTempItem::setATempItem(int temp)
{
    if (!item)
        return;
    askedTemp = temp;
    delete askedTextItem;
    askedTextItem = new QGraphicsTextItem(item);
    askedTextItem->setPlainText(tempString(temp));
    askedTextItem->setFont(textFont(4));
    askedTextItem->setDefaultTextColor(Qt::white);
    // Mode 0 shows no asked temperature; the text item still exists, and updateTempMode reveals it
    // when the mode changes.
    askedTextItem->setVisible(tempMode != 0);
    repositionATempItem();
}

void RoomTempItem::updateTemp(int temp)
{
    qDebug() << "RoomTempItem::updateTemp icon_id:" << icon_id << " temp:" << temp;
    if (!tempTextItem)
        return;
    tempTextItem->setPlainText(tempString(temp));
    repositionTempItem();
}

void RoomTempItem::updateAskedTemp(int asked)
{
    askedTemp = asked;
    if (!askedTextItem)
        return;
    askedTextItem->setPlainText(tempString(asked));
    repositionATempItem();
}

void RoomTempItem::updateTempMode(int mode)
{
    tempMode = mode;
    if (!item)
        return;
    // The picture is changed first, because both texts are placed by its bounds.
    item->setPixmap(modePixmap(mode));
    if (askedTextItem)
        askedTextItem->setVisible(mode != 0);
    repositionTempItem();
    repositionATempItem();
}

void RoomTempItem::setControlEnabled(bool controlEnabled)
{
    // Without a picture the call has no effect, not even on the stored flag, so it belongs after
    // initItem.
    if (!item)
        return;
    enabled = controlEnabled;
    item->setControlEnabled(controlEnabled);
}

void RoomTempItem::repositionTempItem()
{
    if (!tempTextItem || !item)
        return;
    if (tempMode < 0 || tempMode >= modes) {
        qWarning() << "RoomTempItem::repositionTempItem unknown tempMode:" << tempMode;
        return;
    }
    tempTextItem->setFont(textFont(5));
    tempTextItem->setDefaultTextColor(Qt::black);
    const QRectF pic = item->boundingRect();
    const QRectF r = tempTextItem->boundingRect();
    // A fifth of the text's width stays free on the right: a picture 100 wide and a text 40 wide
    // give x = 52, so the text ends at 92.
    tempTextItem->setPos(pic.width() - 1.2 * r.width(), pic.height() / 2 - r.height() / 2);
}

void RoomTempItem::repositionATempItem()
{
    if (!askedTextItem || !item)
        return;
    askedTextItem->setFont(textFont(4));
    const QRectF pic = item->boundingRect();
    const QRectF r = askedTextItem->boundingRect();
    askedTextItem->setPos(pic.width() / 2 - r.width() / 2, pic.height() / 2 - r.height() / 2);
}

QString RoomTempItem::tempText() const
{
    return tempTextItem ? tempTextItem->toPlainText() : QString();
}

QString RoomTempItem::askedText() const
{
    return askedTextItem ? askedTextItem->toPlainText() : QString();
}

bool RoomTempItem::askedVisible() const
{
    return askedTextItem && askedTextItem->isVisible();
}

RoomTempItem2::RoomTempItem2(int icon_id, int eid, int scale_x, int scale_y)
    : icon_id(icon_id)
    , eid(eid)
    , scale_x(scale_x)
    , scale_y(scale_y)
{
    setTransformationMode(Qt::SmoothTransformation);
    setPixmaps();
}

void RoomTempItem2::setPixmaps()
{
    const QString key = Helper::iconKey(IconRoomTemp, eid, 1, scale_x, scale_y);
    Helper::pixToDict(key + QStringLiteral(".png"), key);
    if (!Helper::dictToPix(key, &pixmap)) {
        qWarning() << "RoomTempItem2::setPixmaps unable to load pixmap";
        // A picture that fails to load leaves an item that draws nothing.
        pixmap = QPixmap();
    }
    setPixmap(pixmap);
}
