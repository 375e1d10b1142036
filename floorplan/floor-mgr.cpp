/*
 * Builds one FloorItem per floor from the floorsConfig XML, keeps scale and position for each and
 * switches between them by fading opacity. Loading has two steps: loadFloorPicture reads the
 * picture's size from the header to fix scale and position, and decodeFloorPicture reads the
 * pixels once the floor is shown or floorPicture asks for them. floorMap holds the floors sorted
 * by f_id, and currFloorId names the current one, 0 for none. Methods that change the current
 * floor or a scale end by publishing the shown scale to the Singleton.
 */
#include "floorplan/floor-mgr.h"

#include "core/input-bounds.h"
#include "core/singleton.h"
#include "floorplan/floor-item.h"

#include <QCursor>
#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QPropertyAnimation>
#include <QtMath>

namespace {

QString picturePath(int f_id)
{
    // Floor 3 gives destGeneratedDir followed directly by 1-3.jpg; no separator is added here.
    return Singleton::getInstance()->destGeneratedDir + QStringLiteral("1-%1.jpg").arg(f_id);
}

// The picture's size from its header, invalid when unreadable or too large:
// a header may claim any size, and a floor over the bound is refused rather
// than allocated.
QSize pictureSize(QImageReader &reader)
{
    const QSize size = reader.size();
    return InputBounds::pictureFits(size, InputBounds::maxPictureSide, "FloorMgr " + reader.fileName()) ? size
                                                                                                        : QSize();
}
} // namespace

FloorMgr::FloorMgr(QObject *parent)
    : QObject(parent)
{
}

FloorMgr::~FloorMgr()
{
    // Items still in a scene belong to it; the rest are ours.
    for (FloorDataStruct *floor : qAsConst(floorMap)) {
        if (floor->item && !floor->item->scene())
            delete floor->item;
        // An item left in its scene still has a destroyed connection that writes to this floor.
        // QObject's destructor, which runs after this body, drops that connection.
        delete floor;
    }
}

void FloorMgr::clear()
{
    for (FloorDataStruct *floor : qAsConst(floorMap)) {
        // The item goes before its record: its destroyed signal runs the lambda from
        // createFloorItem, which writes to floor.
        delete floor->item;
        delete floor;
    }
    floorMap.clear();
    currFloorId = 0;
    publishShownScale();
}

void FloorMgr::settingsFloorsConfig(QDomNode node)
{
    const QDomElement config = node.firstChildElement(QStringLiteral("floorsConfig"));
    // Without floorsConfig the known floors stay as they are and settingsFloorsReady is not
    // emitted.
    if (config.isNull()) {
        qDebug() << "FloorMgr::settingsFloorsConfig no floorsConfig";
        return;
    }
    createFloorsMap(config);
}

// Adds and updates floors but removes none: a floor in the map that this node does not list stays
// until clear.
void FloorMgr::createFloorsMap(QDomNode node)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const int f_id = e.attribute(QStringLiteral("f_id")).toInt();
        const QString name = e.attribute(QStringLiteral("name"));
        qDebug() << "FloorMgr::settingsFloorsConfig id:" << f_id << " name:" << name;
        // toInt gives 0 for a missing or non-numeric attribute, and 0 also means "no floor" in
        // currFloorId, so it cannot serve as an id.
        if (f_id <= 0) {
            qDebug() << "FloorMgr::settingsFloorsConfig DISCARDED f_id:" << f_id;
            continue;
        }
        FloorDataStruct *floor = floorMap.value(f_id);
        if (floor) {
            // A resent floor keeps its item: icons of the layers hang on it.
            floor->name = name;
            loadFloorPicture(floor);
        } else {
            floor = new FloorDataStruct;
            floor->f_id = f_id;
            floor->name = name;
            createFloorItem(floor);
            createFloorAnimation(floor);
            floorMap.insert(f_id, floor);
        }
        // The first valid floor becomes current so that there is a scale to publish, but its new
        // item stays at opacity 0 until changeFloor shows it.
        if (currFloorId == 0)
            currFloorId = f_id;
    }
    qDebug() << "FloorMgr::settingsFloorsConfig floorMap.count:" << floorMap.count();
    publishShownScale();
    emit settingsFloorsReady();
}

void FloorMgr::createFloorItem(FloorDataStruct *floor)
{
    floor->item = new FloorItem(QPixmap());
    floor->item->setCursor(Qt::OpenHandCursor);
    floor->item->setTransformationMode(Qt::SmoothTransformation);
    connect(floor->item, &FloorItem::floorDoubleClicked, this, &FloorMgr::floorDoubleClicked);
    // The scene that shows the item may delete it before us.
    connect(floor->item, &QObject::destroyed, this, [floor] { floor->item = nullptr; });
    loadFloorPicture(floor);
}

void FloorMgr::loadFloorPicture(FloorDataStruct *floor)
{
    const Singleton *s = Singleton::getInstance();
    // A floor on screen shows its new picture at once; the others only the
    // size for now, which scale and positions need.
    const bool onScreen = floor->f_id == currFloorId && floor->item->hasPicture();
    QImageReader reader(picturePath(floor->f_id));
    const QSize size = pictureSize(reader);
    if (!size.isValid())
        qWarning() << "FloorMgr::createFloorItem unable to load pixmap:" << reader.fileName();
    // A picture 2000 pixels wide at pixelRatio 2 measures 1000 units, the same as the decoded
    // pixmap will with its device pixel ratio. An unreadable one has size -1 by -1, which
    // calcScale answers with 100.
    floor->item->setPendingSize(QSizeF(size) / qMax(1, s->pixelRatio));
    floor->picturePending = size.isValid();
    floor->bck_color = QColor(Qt::gray);

    // A resent floor starts over from here: its zoom returns to the fit and its pan offsets to
    // zero.
    floor->min_scale = calcScale(floor->item);
    applyScale(floor, floor->min_scale);
    const QRectF scaled = floor->transform.mapRect(floor->item->boundingRect());
    // Centres the scaled picture: a view 1000 wide and a scaled width of 800 give pos_x 100.
    floor->pos_x = (s->viewWidth - int(scaled.width())) / 2;
    floor->pos_y = (s->viewHeight - int(scaled.height())) / 2;
    floor->pos_x_scale = floor->pos_y_scale = floor->pos_x_move = floor->pos_y_move = 0;
    floor->min_size = scaled.size().toSize();
    floor->item->setPos(floor->pos_x, floor->pos_y);
    if (onScreen)
        decodeFloorPicture(floor);
}

void FloorMgr::decodeFloorPicture(FloorDataStruct *floor)
{
    if (!floor->picturePending)
        return;
    // Cleared before the read, so a file that fails is not tried again on every show; only
    // loadFloorPicture can set it again.
    floor->picturePending = false;
    QImageReader reader(picturePath(floor->f_id));
    // The file may have changed since its size was read.
    const QSize size = pictureSize(reader);
    const QImage image = size.isValid() ? reader.read() : QImage();
    // After a failed read the item keeps its pending size, so the scale and position worked out
    // from it still hold.
    if (image.isNull()) {
        qWarning() << "FloorMgr::createFloorItem unable to load pixmap:" << reader.fileName();
        return;
    }
    // The background colour is sampled one pixel in from the top left corner; an image one pixel
    // wide or high has no such point and gets grey.
    floor->bck_color = image.width() > 1 && image.height() > 1 ? image.pixelColor(1, 1) : QColor(Qt::gray);
    QPixmap pixmap = QPixmap::fromImage(image);
    // Has to match the division by pixelRatio in loadFloorPicture, or the item would change size
    // when its pixels arrive.
    pixmap.setDevicePixelRatio(qMax(1, Singleton::getInstance()->pixelRatio));
    floor->item->setPixmap(pixmap);
}

QPixmap FloorMgr::floorPicture(int f_id)
{
    FloorDataStruct *floor = floorMap.value(f_id);
    if (!floor || !floor->item)
        return QPixmap();
    decodeFloorPicture(floor);
    return floor->item->pixmap();
}

void FloorMgr::createFloorAnimation(FloorDataStruct *floor)
{
    floor->item->setOpacity(0);
    // Both animations are children of the item and are deleted with it, so nothing here deletes
    // them.
    floor->show_animation = new QPropertyAnimation(floor->item, "opacity", floor->item);
    floor->show_animation->setDuration(500);
    floor->show_animation->setStartValue(0.0);
    floor->show_animation->setEndValue(1.0);
    floor->hide_animation = new QPropertyAnimation(floor->item, "opacity", floor->item);
    floor->hide_animation->setDuration(200);
    floor->hide_animation->setStartValue(1.0);
    floor->hide_animation->setEndValue(0.0);
}

int FloorMgr::calcScale(QGraphicsItem *item)
{
    const Singleton *s = Singleton::getInstance();
    const QRectF r = item->boundingRect();
    // A missing picture or an unknown view size has no fit: natural size.
    if (r.width() < 1 || r.height() < 1 || s->viewWidth <= 0 || s->viewHeight <= 0) {
        qDebug() << "FloorMgr::createFloorItem no size, scale 100";
        return 100;
    }
    // Percent that fits each axis, rounded to the nearest. A view of 1000 by 600 and a picture of
    // 2000 by 1000 give 50 and 60; the smaller, 50, keeps the whole picture in view.
    const int xscale = qFloor(s->viewWidth * 100.0 / r.width() + 0.5);
    const int yscale = qFloor(s->viewHeight * 100.0 / r.height() + 0.5);
    // A picture 40000 wide in a view 100 wide rounds to 0 percent; the lower bound of 1 keeps the
    // transform invertible.
    const int scale = qMax(1, qMin(xscale, yscale));
    qDebug() << "FloorMgr::createFloorItem xscale:" << xscale << " yscale:" << yscale << " scale:" << scale;
    return scale;
}

void FloorMgr::applyScale(FloorDataStruct *floor, int scale)
{
    // The record's scale, its transform and the item's transform are set together here so that
    // they agree. Scaling is about the item's origin, so pos stays the same.
    floor->scale = scale;
    floor->transform = QTransform::fromScale(scale / 100.0, scale / 100.0);
    floor->item->setTransform(floor->transform);
}

void FloorMgr::changeFloor(int f_id, bool skipAnimation)
{
    if (!floorMap.contains(f_id)) {
        qWarning() << "FloorMgr::changeFloor there is no f_id:" << f_id;
        return;
    }
    for (FloorDataStruct *floor : qAsConst(floorMap)) {
        if (floor->f_id == currFloorId && floor->f_id != f_id) {
            // Both animations write the same opacity, so the fade in is stopped before the fade
            // out takes over.
            floor->show_animation->stop();
            if (skipAnimation)
                floor->item->setOpacity(0);
            else
                floor->hide_animation->start();
        }
    }
    FloorDataStruct *next = floorMap.value(f_id);
    // Decoded before the fade starts, so that there is a picture to fade in.
    decodeFloorPicture(next);
    next->hide_animation->stop();
    // A floor that is already opaque is not faded again, because the animation would restart it
    // from 0.
    if (skipAnimation)
        next->item->setOpacity(1);
    else if (next->item->opacity() < 1.0)
        next->show_animation->start();
    // Set before the publish and the signal, so receivers of floorChanged already find the new
    // floor and its scale.
    currFloorId = f_id;
    publishShownScale();
    emit floorChanged(currFloorId);
}

int FloorMgr::getCurrFloorId()
{
    return currFloorId;
}

FloorDataStruct *FloorMgr::getCurrFloorData()
{
    return floorMap.value(currFloorId);
}

FloorDataStruct *FloorMgr::getFloorData(int f_id)
{
    return floorMap.value(f_id);
}

QString FloorMgr::getFloorName(int f_id)
{
    const FloorDataStruct *floor = floorMap.value(f_id);
    if (!floor) {
        qDebug() << "FloorMgr::getFloorName there is no floor f_id:" << f_id;
        return QString();
    }
    return floor->name;
}

QGraphicsItem *FloorMgr::getMainViewFloorItem(int f_id)
{
    const FloorDataStruct *floor = floorMap.value(f_id);
    return floor ? floor->item : nullptr;
}

int FloorMgr::getNextFloorId(int direction)
{
    qDebug() << "FloorMgr::getNextFloorId direction:" << direction;
    const QList<int> ids = floorMap.keys();
    int result = 0;
    if (!ids.isEmpty()) {
        // Nonzero steps to the next higher id, 0 to the next lower, and both wrap round. With
        // floors 1, 3 and 7, up from 3 gives 7 and up from 7 gives 1; down from 1 gives 7. The
        // searches rely on keys() being sorted. A single floor returns itself, an empty map 0.
        if (direction) {
            auto it = std::upper_bound(ids.cbegin(), ids.cend(), currFloorId);
            result = it == ids.cend() ? ids.first() : *it;
        } else {
            auto it = std::lower_bound(ids.cbegin(), ids.cend(), currFloorId);
            result = it == ids.cbegin() ? ids.last() : *(it - 1);
        }
    }
    qDebug() << "FloorMgr::getNextFloorId f_id:" << result;
    return result;
}

void FloorMgr::changeScale(int change, int f_id)
{
    if (!floorMap.contains(f_id)) {
        qWarning() << "FloorMgr::setScale there is no f_id:" << f_id;
        return;
    }
    for (FloorDataStruct *floor : qAsConst(floorMap)) {
        // The step goes to every floor, not just f_id. Zooming out skips a floor already at its
        // min_scale, so floors with different fits can end up at different distances from their
        // own minimum.
        if (change > 0 || (change < 0 && floor->min_scale < floor->scale)) {
            // Never down to nothing: a zero transform has no inverse.
            applyScale(floor, qMax(1, floor->scale + change));
            qDebug() << "FloorMgr::changeScale scale:" << floor->scale;
        }
    }
    publishShownScale();
    // f_id selects only the item that may report a click, which it does just when its
    // sendFloorClick is set.
    floorMap.value(f_id)->item->triggerFloorClicked();
}

void FloorMgr::setMinimalScale()
{
    // Resets the zoom alone; positions and pan offsets stay as they were.
    for (FloorDataStruct *floor : qAsConst(floorMap))
        applyScale(floor, floor->min_scale);
    publishShownScale();
}

int FloorMgr::shownScale() const
{
    const FloorDataStruct *floor = floorMap.value(currFloorId);
    return floor ? floor->scale : 0;
}

// The only writer of Singleton::floorScale, which the configuration plan
// (ConfigItemView::setFloorScale) reads for the zoom of the floor shown.
void FloorMgr::publishShownScale()
{
    Singleton::getInstance()->floorScale = shownScale();
}

void FloorMgr::setFloorCords(int pos_x_move, int pos_y_move, int pos_x_scale, int pos_y_scale, int new_x, int new_y,
                             int f_id)
{
    // Gives every floor except f_id the same pan offsets and item position; an unknown f_id
    // excludes none. pos_x and pos_y keep the centred start from loadFloorPicture.
    for (FloorDataStruct *floor : qAsConst(floorMap)) {
        if (floor->f_id == f_id)
            continue;
        floor->pos_x_move = pos_x_move;
        floor->pos_y_move = pos_y_move;
        floor->pos_x_scale = pos_x_scale;
        floor->pos_y_scale = pos_y_scale;
        floor->item->setPos(new_x, new_y);
    }
}

void FloorMgr::setControlEnabled(bool enabled)
{
    Q_UNUSED(enabled)
}
