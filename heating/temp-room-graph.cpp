/*
 * Shows a room as a grid of SVG tiles: tile 0 is the room itself, over a background for its mode,
 * and tiles from 1 up are its devices. init has to come first, because it creates the scene, the
 * picture paths and tile 0. setRoomId then numbers the devices afresh in deviceTiles, and the
 * later state updates find their tile there. Tiles are hidden and reused from room to room, not
 * deleted. The view's signals bring the size, and a resize lays the grid out again.
 */
#include "heating/temp-room-graph.h"

#include "floorplan/stove-graphics-view.h"
#include "heating/room-mgr.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsSvgItem>
#include <QSvgRenderer>

#include <cmath>

namespace {
// Indexed by DeviceKind, so the order must follow that enum; the same holds for the warnings in
// loadDeviceRenderer.
const char *const deviceWarnings[3] = {"TempRoomGraph::updateRadiatorItem unknown r_id:",
                                       "TempRoomGraph::updateHeatZoneItem unknown hz_id:",
                                       "TempRoomGraph::updateHrvItem unknown hrv_id:"};

void fillGradient(QLinearGradient *gradient, int width, int height, const QColor &color)
{
    *gradient = QLinearGradient(width / 2, 0, width / 2, height);
    // Both end points share one x, so the colour changes only from top to bottom: black, the
    // colour at half height, black.
    gradient->setColorAt(0, Qt::black);
    gradient->setColorAt(0.5, color);
    gradient->setColorAt(1, Qt::black);
}
} // namespace

TempRoomGraph::TempRoomGraph(QObject *parent, StoveGraphicsView *view, RoomMgr *roomMgr)
    : QObject(parent)
    , view(view)
    , roomMgr(roomMgr)
{
}

void TempRoomGraph::setDeviceLister(DeviceLister deviceLister)
{
    lister = std::move(deviceLister);
}

QSize TempRoomGraph::gridFor(int visible_num)
{
    // Sizes are columns by rows. A lone room tile still gets 2 by 2, 5 to 8 tiles get 3 by 3, and
    // 9 already get 4 by 4, the largest grid.
    if (visible_num == 2)
        return QSize(2, 1);
    if (visible_num <= 4)
        return QSize(2, 2);
    if (visible_num <= 8)
        return QSize(3, 3);
    return QSize(4, 4);
}

void TempRoomGraph::init()
{
    // The scene marks that init has run; a second pass would append the paths again and connect
    // the view's signals twice.
    if (scene)
        return;
    for (int mode = 0; mode < 5; ++mode)
        roomStatePaths << QStringLiteral(":images/room_state%1.svg").arg(mode);
    for (int state = 0; state < 3; ++state)
        deviceStatePaths << QStringLiteral(":images/radiator_state%1.svg").arg(state);
    if (view) {
        view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        connect(view, &StoveGraphicsView::viewSet, this, &TempRoomGraph::viewSet);
        connect(view, &StoveGraphicsView::viewResized, this, &TempRoomGraph::viewResized);
        scene = new QGraphicsScene(view);
        view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        view->setScene(scene);
    } else {
        // Without a view no signal brings a size, so it has to come from a direct call of viewSet
        // or viewResized.
        scene = new QGraphicsScene(this);
    }
    // updateMainItem uses entry 0 of both maps without a check, so this tile must exist from here
    // on. It stays hidden until then.
    ensureTile(0);
    rendererMap.value(0)->load(roomStatePaths.at(0));
    itemMap.value(0)->setSharedRenderer(rendererMap.value(0));
}

void TempRoomGraph::ensureTile(int number)
{
    if (itemMap.contains(number))
        return;
    auto *renderer = new QSvgRenderer(this);
    auto *item = new QGraphicsSvgItem();
    item->setVisible(false);
    // The scene takes ownership of the item, while the renderer belongs to this object.
    scene->addItem(item);
    rendererMap.insert(number, renderer);
    itemMap.insert(number, item);
}

void TempRoomGraph::viewSet(int w, int h)
{
    width = w;
    height = h;
    // The size is kept even when it comes before init.
    if (scene)
        scene->setSceneRect(0, 0, width, height);
    setGradientsGeometry(width, height);
}

void TempRoomGraph::viewResized(int w, int h)
{
    // The size and the grid have to be set before placeItems, which computes the cells from both.
    viewSet(w, h);
    calcGrid();
    placeItems();
}

void TempRoomGraph::setRoomId(int id)
{
    if (!scene)
        return;
    room_id = id;
    // A room with fewer devices than the last one would otherwise leave old tiles on show.
    hideAllItems();
    updateMainItem();
    // Counts the room's own tile, and is at the same time the number of the next free one: the
    // first device gets tile 1 and raises it to 2.
    visible_num = 1;
    // Forgets the last room's devices, so a later update for one of them ends at the warning
    // instead of redrawing a tile that now shows something else.
    for (QHash<int, int> &tiles : deviceTiles)
        tiles.clear();
    if (lister) {
        const QList<RoomDevice> devices = lister(room_id);
        for (const RoomDevice &device : devices)
            showDevice(device);
    }
    calcGrid();
    placeItems();
}

void TempRoomGraph::showDevice(const RoomDevice &device)
{
    const int number = visible_num;
    ensureTile(number);
    QSvgRenderer *renderer = rendererMap.value(number);
    loadDeviceRenderer(renderer, device.kind, device.state);
    QGraphicsSvgItem *item = itemMap.value(number);
    item->setSharedRenderer(renderer);
    item->setVisible(true);
    deviceTiles[device.kind].insert(device.id, number);
    ++visible_num;
}

void TempRoomGraph::updateMainItem()
{
    if (!scene)
        return;
    const int mode = roomMgr ? int(roomMgr->getTempMode(room_id)) : 0;
    // Modes 3 and 4 share the cool background but have their own pictures.
    const QLinearGradient *backgrounds[5] = {&offGradient, &optimalGradient, &heatGradient, &coolGradient,
                                             &coolGradient};
    if (mode >= 0 && mode < 5) {
        rendererMap.value(0)->load(roomStatePaths.at(mode));
        scene->setBackgroundBrush(QBrush(*backgrounds[mode]));
    } else {
        qWarning() << "TempRoomGraph::updateMainItem room_id:" << room_id << " unknown tempMode:" << mode;
    }
    // Setting the same renderer again makes the item take its size from the picture just loaded.
    itemMap.value(0)->setSharedRenderer(rendererMap.value(0));
    itemMap.value(0)->setVisible(true);
}

bool TempRoomGraph::loadDeviceRenderer(QSvgRenderer *renderer, DeviceKind kind, int state)
{
    // A state outside 0 to 2 leaves the renderer as it was. The three kinds share one set of
    // pictures; the kind only chooses the warning.
    if (state < 0 || state > 2) {
        static const char *const warnings[3] = {"TempRoomGraph::loadRadiatorRenderer unknown radiator state:",
                                                "TempRoomGraph::loadHeatZoneRenderer unknown heatZone state:",
                                                "TempRoomGraph::loadHrvRenderer unknown hrv state:"};
        qWarning() << warnings[kind] << state;
        return false;
    }
    return renderer->load(deviceStatePaths.at(state));
}

void TempRoomGraph::updateDeviceItem(DeviceKind kind, int id, int state)
{
    // Ids are looked up within their kind, so radiator 3 and heat zone 3 are different tiles.
    if (!deviceTiles[kind].contains(id)) {
        qWarning() << deviceWarnings[kind] << id;
        return;
    }
    const int number = deviceTiles[kind].value(id);
    loadDeviceRenderer(rendererMap.value(number), kind, state);
    itemMap.value(number)->setSharedRenderer(rendererMap.value(number));
}

void TempRoomGraph::updateRadiatorItem(int r_id, int state)
{
    updateDeviceItem(Radiator, r_id, state);
}

void TempRoomGraph::updateHeatZoneItem(int hz_id, int state)
{
    updateDeviceItem(HeatZone, hz_id, state);
}

void TempRoomGraph::updateHrvItem(int hrv_id, int state)
{
    updateDeviceItem(Hrv, hrv_id, state);
}

void TempRoomGraph::hideAllItems()
{
    for (QGraphicsSvgItem *item : qAsConst(itemMap))
        item->setVisible(false);
}

void TempRoomGraph::calcGrid()
{
    const QSize grid = gridFor(visible_num);
    rows = grid.height();
    cols = grid.width();
}

// A tile that is hidden or has no picture yet (width 0) is skipped: it takes
// no cell and is never scaled by a zero width.
void TempRoomGraph::placeItems()
{
    qDebug() << "TempRoomGraph::placeItems visible_num:" << visible_num << " rows:" << rows;
    // calcGrid must have run before, since rows and cols are divisors here.
    const int cw = width / cols;
    const int ch = height / rows;
    const int side = qMin(cw, ch);
    for (auto it = itemMap.constBegin(); it != itemMap.constEnd(); ++it) {
        QGraphicsSvgItem *item = it.value();
        const int k = it.key();
        // The item's own width, without its scale, so repeated layouts do not multiply the scale.
        const qreal natural = item->boundingRect().width();
        if (!item->isVisible() || natural <= 0 || side <= 0)
            continue;
        // In a 3 by 3 grid of 600 by 450, tile 4 is in row 2, column 2, with its cell at 200, 150.
        // The side is 150, so a square picture 100 wide is scaled by 1.5 and moved 25 right to
        // centre it, ending at 225, 150.
        const int row = k / cols + 1;
        const int col = k % cols + 1;
        const int x0 = (col - 1) * width / cols;
        const int y0 = (row - 1) * height / rows;
        const qreal scale = side / natural;
        item->setScale(scale);
        // Measured after setScale, because the centring needs the scaled size; only width and
        // height are used, so the old position does not matter.
        const QRect scaled = item->sceneBoundingRect().toAlignedRect();
        const int dx = (cw - scaled.width()) / 2;
        const int dy = (ch - scaled.height()) / 2;
        item->setPos(x0 + dx, y0 + dy);
        qDebug() << "TempRoomGraph::placeItems tile:" << k << " pos:" << item->pos() << " row:" << row
                 << " col:" << col << " grid:" << rows << "x" << cols << " side:" << side << " scale:" << scale;
    }
}

void TempRoomGraph::setGradientsGeometry(int w, int h)
{
    // The end points are pixel positions, so the gradients have to be rebuilt for a new size.
    fillGradient(&offGradient, w, h, Qt::gray);
    fillGradient(&optimalGradient, w, h, Qt::green);
    fillGradient(&heatGradient, w, h, Qt::red);
    fillGradient(&coolGradient, w, h, Qt::blue);
}
