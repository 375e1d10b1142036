#include "floorplan/hrv-item.h"

#include "core/helper.h"

#include <QGuiApplication>
#include <QPainter>

HrvItem::HrvItem(QGraphicsItem *parent, int eid, int scale_x, int scale_y)
    : StateIconItem(parent, IconHrv, 3, eid, scale_x, scale_y)
{
    setStatus(0);
    const QRectF rect = QGraphicsPixmapItem::boundingRect().toRect();
    font = Helper::fitFontToRect(QGuiApplication::font(), rect, QStringLiteral("--- %"), 0.75);
    // Digits are wider than the dashes: a full opening must fit the plate too.
    const QFont widest = Helper::fitFontToRect(QGuiApplication::font(), rect, QStringLiteral("100 %"), 0.75);
    if (widest.pointSize() < font.pointSize())
        font = widest;
}

void HrvItem::setValve(int value)
{
    valve = QStringLiteral("%1 %").arg(value);
    update();
}

// A text grown to stay readable on a small screen may pass the picture's
// edges: the item's area takes it in, while taps still hit the picture only.
QRectF HrvItem::boundingRect() const
{
    const QRectF picture = QGraphicsPixmapItem::boundingRect();
    return picture.adjusted(-picture.width() / 2, -picture.height() / 2, picture.width() / 2, picture.height() / 2);
}

void HrvItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    QGraphicsPixmapItem::paint(painter, option, widget);
    painter->save();
    painter->setPen(QPen(Qt::black, 1));
    shownFont = Helper::readableFont(font, Helper::shownScale(painter->worldTransform()));
    painter->setFont(shownFont);
    painter->drawText(QGraphicsPixmapItem::boundingRect(), Qt::AlignCenter | Qt::TextDontClip, valve);
    painter->restore();
}
