/*
 * Builds a layer of button rows inside a rounded frame, with the animations that open and close
 * it. init has to run first, because addItem refuses rows until rowsItem exists; setupCompleted
 * then aligns the added rows and sizes the layer, and clearLayer empties it for another filling.
 * The signals of the frame and of each row are wired to the layer, and the end of closeGroup
 * detaches the frame and announces the close with layer_id.
 */
#include "floorplan/graphics-buttons.h"

#include "core/singleton.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/buttons-item.h"
#include "floorplan/buttons-text-item.h"
#include "floorplan/rounded-graphics-rect-item.h"

#include <QDebug>
#include <QGraphicsScene>
#include <QParallelAnimationGroup>
#include <QPen>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
QPropertyAnimation *animation(QObject *target, const char *property, int duration, const QVariant &from,
                              const QVariant &to)
{
    // Created without a parent: the caller has to add it to a group, which then owns it.
    auto *a = new QPropertyAnimation(target, property);
    a->setDuration(duration);
    a->setStartValue(from);
    a->setEndValue(to);
    return a;
}
}

ButtonsLayer::ButtonsLayer(int id)
    : layer_id(id)
{
}

ButtonsLayer::~ButtonsLayer()
{
    // The rows were built on rowsItem, a child of frame, so they go before the frame does.
    qDeleteAll(items);
    // Each sequential group deletes its nested parallel group and their animations with it.
    delete openGroup;
    delete closeGroup;
    // A frame still in a scene is left to that scene, which deletes its items.
    if (frameGuard && !frame->scene())
        delete frame;
}

void ButtonsLayer::init()
{
    frame = new roundedGraphicsRectItem(QRectF(0, 0, 0, 10), 10, 10, nullptr);
    frameGuard = frame;
    frame->setBckgrndColor(Qt::black);
    frame->setPenColor(QColor(QStringLiteral("#ff9500")));
    frame->setZValue(10);
    // The frame stops at opacity 0.5. This flag, and ItemIgnoresParentOpacity on rowsItem, let the
    // rows become fully opaque on the half-transparent background.
    frame->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
    // Rows reaching past the frame are cut off at its edge, both while it grows and when the layer
    // is shorter than its rows.
    frame->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    frame->setOpacity(0);
    connect(frame, &roundedGraphicsRectItem::press, this, &ButtonsLayer::layerPressed);
    connect(frame, &roundedGraphicsRectItem::release, this, &ButtonsLayer::layerReleased);
    connect(frame, &roundedGraphicsRectItem::closeButtonLayer, this, &ButtonsLayer::closeButtonLayer);

    rowsItem = new BackRectItem(QRectF(0, 0, width, height), frame);
    rowsItem->setPen(Qt::NoPen);
    rowsItem->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    rowsItem->setPos(0, 0);
    rowsItem->setOpacity(0);

    const QRectF strip(0, 0, 0, 10);
    // Uses the size known before any row is measured; setSize replaces it on panel PCs and
    // tablets.
    const QRectF full(0, 0, width, height);
    rowsFadeIn = animation(rowsItem, "opacity", 200, 0.0, 1.0);
    rowsFadeOut = animation(rowsItem, "opacity", 100, 1.0, 0.0);
    openGeometry = animation(frame, "geometry", 300, strip, full);
    openPosAnimation = new QPropertyAnimation(frame, "pos");
    openPosAnimation->setDuration(300);
    openOpacity = animation(frame, "opacity", 300, 0.0, 0.5);
    closeGeometry = animation(frame, "geometry", 200, full, strip);
    closePosAnimation = new QPropertyAnimation(frame, "pos");
    closePosAnimation->setDuration(200);
    closeOpacity = animation(frame, "opacity", 200, 0.5, 0.0);

    openParallel = new QParallelAnimationGroup;
    openParallel->addAnimation(openGeometry);
    openParallel->addAnimation(openPosAnimation);
    openParallel->addAnimation(openOpacity);
    // Opening grows the frame for 300 ms and only then fades the rows in for 200. Closing mirrors
    // this: rows out in 100 ms, then the frame shrinks in 200.
    openGroup = new QSequentialAnimationGroup;
    openGroup->addAnimation(openParallel);
    openGroup->addAnimation(rowsFadeIn);

    closeParallel = new QParallelAnimationGroup;
    closeParallel->addAnimation(closePosAnimation);
    closeParallel->addAnimation(closeGeometry);
    closeParallel->addAnimation(closeOpacity);
    closeGroup = new QSequentialAnimationGroup;
    closeGroup->addAnimation(rowsFadeOut);
    closeGroup->addAnimation(closeParallel);
    connect(closeGroup, &QAbstractAnimation::finished, this, &ButtonsLayer::layerClosed);
}

void ButtonsLayer::addItem(int item_id, int order_id, QString text, int button_eid, int upShortActive,
                           int upLongActive, int downShortActive, int downLongActive, int stopActive)
{
    if (!rowsItem) {
        qWarning() << "ButtonsLayer::addItem before init";
        return;
    }
    if (ButtonsItem *old = items.take(order_id)) {
        qWarning() << "ButtonsLayer::addItem replaces order_id:" << order_id;
        delete old;
    }
    if (items.isEmpty())
        firstOrderId = order_id;
    // Strictly longer, so among equally long texts the first one added stays the reference.
    // Characters are counted, not pixels.
    if (text.length() > longestText) {
        longestText = text.length();
        referenceOrderId = order_id;
    }
    auto *row = new ButtonsItem(rowsItem, text, button_eid, item_id);
    row->setActiveMode(upShortActive, upLongActive, downShortActive, downLongActive, stopActive);
    row->init();
    connect(row, &ButtonsItem::upShortClicked, this, &ButtonsLayer::upShortClicked);
    connect(row, &ButtonsItem::upLongPressed, this, &ButtonsLayer::upLongPressed);
    connect(row, &ButtonsItem::upLongReleased, this, &ButtonsLayer::upLongReleased);
    connect(row, &ButtonsItem::downShortClicked, this, &ButtonsLayer::downShortClicked);
    connect(row, &ButtonsItem::downLongPressed, this, &ButtonsLayer::downLongPressed);
    connect(row, &ButtonsItem::downLongReleased, this, &ButtonsLayer::downLongReleased);
    connect(row, &ButtonsItem::stopClicked, this, &ButtonsLayer::stopClicked);
    connect(row, &ButtonsItem::layerPressed, this, &ButtonsLayer::layerPressed);
    connect(row, &ButtonsItem::layerReleased, this, &ButtonsLayer::layerReleased);
    items.insert(order_id, row);
}

void ButtonsLayer::setupCompleted()
{
    if (items.isEmpty())
        return;
    // When all texts are empty longestText is still 0 and no reference was recorded, so the first
    // row added is used.
    ButtonsItem *reference = items.value(longestText > 0 ? referenceOrderId : firstOrderId);
    if (!reference)
        reference = items.first();
    // Width and font are taken from the reference row before the loop and given to every row, so
    // that the cells line up and their texts match.
    const int cellWidth = reference->stopCell()->calcWidth();
    const QFont font = reference->stopCell()->getFont();
    // Rows are stacked with a margin of 10 above and below: three rows of height 40 end at 130 and
    // make total 140.
    int y = 10;
    qreal rowWidth = 0;
    for (ButtonsItem *row : qAsConst(items)) {
        row->stopCell()->setWidth(cellWidth);
        row->stopCell()->setFont(font);
        row->alignItems();
        row->rowItem()->setY(y);
        rowWidth = row->rowItem()->boundingRect().width();
        y = int(y + row->rowItem()->boundingRect().height());
    }
    int total = y + 10;
    rowsItem->setRect(0, 0, rowWidth, total);
    const Singleton *s = Singleton::getInstance();
    int layerHeight = total;
    // The layer may take two thirds of the view height: a view of 900 caps it at 600, so rows
    // totalling 700 get a layer of 600 while rowsItem keeps 700. On a phone the layer fills the
    // view instead.
    const int cap = 2 * s->viewHeight / 3;
    if (cap < total) {
        layerHeight = cap;
        rowsItem->setData(3, 1);
    }
    if (s->cdType == Singleton::cdTypePhone)
        setSize(s->viewWidth, s->viewHeight);
    else
        setSize(int(rowWidth), layerHeight);
}

void ButtonsLayer::clearLayer()
{
    qDeleteAll(items);
    items.clear();
    // The text tracking is reset with the rows: a leftover longestText would keep shorter new
    // texts from becoming the reference.
    width = height = 10;
    longestText = 0;
    referenceOrderId = 0;
    firstOrderId = 0;
    // Removes the mark for rows over the height cap, which setupCompleted sets but does not take
    // back when later rows fit.
    if (rowsItem)
        rowsItem->setData(3, QVariant());
}

void ButtonsLayer::setSize(int w, int h)
{
    width = w;
    height = h;
    const int type = Singleton::getInstance()->cdType;
    // The geometry animations exist only after init. The end of opening and the start of closing
    // change together, so closing begins at the size opening reached.
    if ((type == Singleton::cdTypePanelPc || type == Singleton::cdTypeTablet) && openGeometry) {
        openGeometry->setEndValue(QRectF(0, 0, w, h));
        closeGeometry->setStartValue(QRectF(0, 0, w, h));
    }
}

void ButtonsLayer::setItemText(int order_id, QString text)
{
    ButtonsItem *row = items.value(order_id);
    if (!row) {
        qWarning() << "ButtonsLayer::setItemText unknown order_id:" << order_id;
        return;
    }
    // longestText and the layer's size are not updated here; they stay as the last filling left
    // them.
    row->setText(text);
}

void ButtonsLayer::layerClosed()
{
    // Without a parent the frame stays in its scene as a top-level item, and deleting the former
    // parent no longer deletes it.
    frame->setParentItem(nullptr);
    emit layerClosedSig(layer_id);
}
