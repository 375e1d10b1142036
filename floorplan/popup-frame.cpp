/*
 * Builds a popup's backdrop with one animation sequence for opening and one for closing, and plays
 * them on request. build comes first, then addRow for the rows, then open and close as often as
 * needed. open sets the end points of both sequences, so close needs no position. When closing has
 * run out, the backdrop leaves the scene but is kept for the next opening, and closed is emitted.
 */
#include "floorplan/popup-frame.h"

#include "floorplan/button-base-item.h"
#include "floorplan/rounded-graphics-rect-item.h"

#include <QGraphicsScene>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

namespace {
const int growMs = 300;
const int fadeInMs = 200;
const int fadeOutMs = 100;
const int shrinkMs = 200;
const qreal backdropOpacity = 0.5;
const QRectF collapsed(0, 0, 0, 10);

// The owner is only the first parent: adding the animation to a group hands it over to that group,
// which goes with the owner in turn.
QPropertyAnimation *animation(QObject *target, const char *property, int ms, const QVariant &from,
                              const QVariant &to, QObject *owner)
{
    auto *a = new QPropertyAnimation(target, property, owner);
    a->setDuration(ms);
    a->setStartValue(from);
    a->setEndValue(to);
    return a;
}
} // namespace

PopupFrame::PopupFrame(QObject *parent)
    : QObject(parent)
{
}

PopupFrame::~PopupFrame()
{
    teardown();
}

void PopupFrame::teardown()
{
    // The animations go before the items they act on. Deleting the backdrop then takes the rows
    // below it along.
    delete animations;
    animations = nullptr;
    if (base && base->scene())
        base->scene()->removeItem(base);
    delete base;
    base = nullptr;
}

void PopupFrame::build(int width, int height)
{
    teardown();
    base = new ButtonBaseItem(QRectF(0, 0, 10, 10), true);
    base->setZValue(10);
    // The backdrop stops at opacity 0.5; without this flag its children would be dimmed with it.
    base->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
    base->setOpacity(0);

    animations = new QObject(this);
    // The empty points are placeholders, filled in by open when the icon and the target are known.
    openPos = animation(base, "pos", growMs, QPointF(), QPointF(), animations);
    openGeometry = animation(base, "geometry", growMs, collapsed, QRectF(0, 0, width, height), animations);
    closePos = animation(base, "pos", shrinkMs, QPointF(), QPointF(), animations);
    closeGeometry = animation(base, "geometry", shrinkMs, QRectF(0, 0, width, height), collapsed, animations);

    auto *grow = new QParallelAnimationGroup(animations);
    grow->addAnimation(openPos);
    grow->addAnimation(openGeometry);
    grow->addAnimation(animation(base, "opacity", growMs, 0.0, backdropOpacity, animations));
    auto *shrink = new QParallelAnimationGroup(animations);
    shrink->addAnimation(closePos);
    shrink->addAnimation(closeGeometry);
    shrink->addAnimation(animation(base, "opacity", shrinkMs, backdropOpacity, 0.0, animations));
    // Both groups start empty and are filled by addRow.
    fadeIn = new QParallelAnimationGroup(animations);
    fadeOut = new QParallelAnimationGroup(animations);

    opening = new QSequentialAnimationGroup(animations);
    opening->addAnimation(grow);
    opening->addAnimation(fadeIn);
    closing = new QSequentialAnimationGroup(animations);
    closing->addAnimation(fadeOut);
    closing->addAnimation(shrink);
    connect(closing, &QAbstractAnimation::finished, this, &PopupFrame::closingFinished);
}

// Needs a finished build, because the row joins the fade groups made there. It starts invisible
// and appears once the backdrop has grown.
void PopupFrame::addRow(roundedGraphicsRectItem *row)
{
    row->setOpacity(0);
    row->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    fadeIn->addAnimation(animation(row, "opacity", fadeInMs, 0.0, 1.0, animations));
    fadeOut->addAnimation(animation(row, "opacity", fadeOutMs, 1.0, 0.0, animations));
}

// Changes only the values the animations use; a backdrop resting open keeps its size until the
// next sequence runs.
void PopupFrame::setSize(int width, int height)
{
    if (!base)
        return;
    openGeometry->setEndValue(QRectF(0, 0, width, height));
    closeGeometry->setStartValue(QRectF(0, 0, width, height));
}

void PopupFrame::open(QGraphicsScene *scene, QPoint itemCenter, QPoint target)
{
    if (!base || !scene)
        return;
    // A closing still under way would otherwise end later and take the reopened backdrop out of
    // the scene.
    closing->stop();
    if (base->scene() != scene) {
        if (base->scene())
            base->scene()->removeItem(base);
        scene->addItem(base);
    }
    // Closing runs the same path in reverse: with the icon at (40, 60) and the target at (200,
    // 100), it goes from (200, 100) back to (40, 60).
    openPos->setStartValue(QPointF(itemCenter));
    openPos->setEndValue(QPointF(target));
    closePos->setStartValue(QPointF(target));
    closePos->setEndValue(QPointF(itemCenter));
    opening->start();
}

void PopupFrame::close()
{
    if (!base)
        return;
    // Both sequences write the same position, geometry and opacity, so only one may run.
    opening->stop();
    closing->start();
}

// A closing stopped midway does not reach its finished signal, so closed is not emitted for it.
void PopupFrame::dismiss()
{
    if (!base)
        return;
    opening->stop();
    closing->stop();
    if (base->scene())
        base->scene()->removeItem(base);
}

void PopupFrame::closingFinished()
{
    if (base && base->scene())
        base->scene()->removeItem(base);
    // Emitted after the removal, so listeners find the backdrop already out of the scene.
    emit closed();
}
