/*
 * Builds and positions the slider rows of the popups. loadKnob comes first, since its size fixes
 * the track's height and the knob's limits in addKnob; placeKnob then needs a SliderScale with the
 * same track and knob widths.
 */
#include "lighting/popup-slider.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/slider-item.h"
#include "lighting/slider-scale.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QLinearGradient>
#include <QPen>

namespace PopupSlider {

QSize loadKnob(QPixmap *knobPixmap)
{
    Helper::dictToPix(QStringLiteral("dimmer_switch"), knobPixmap);
    // A ratio below 1 counts as 1. A picture 96 pixels wide at ratio 2 gives 48 scene units.
    const double ratio = qMax(1, Singleton::getInstance()->pixelRatio);
    return QSize(qRound(knobPixmap->width() / ratio), qRound(knobPixmap->height() / ratio));
}

int popupWidth()
{
    Singleton *s = Singleton::getInstance();
    return s->cdType == Singleton::cdTypePhone ? s->viewWidth * 3 / 4 : s->viewWidth / 2;
}

SliderItem *addKnob(QGraphicsItem *row, const QPixmap &knobPixmap, QSize knobSize, int trackWidth, const QColor &end)
{
    const int kw = knobSize.width();
    const int kh = knobSize.height();
    auto *track = new QGraphicsRectItem(0, 0, trackWidth, kh / 2, row);
    QLinearGradient gradient(0, 0, trackWidth, 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, end);
    track->setBrush(gradient);
    track->setPen(Qt::NoPen);
    // With a 40 by 40 knob and a trackWidth of 300, the track sits at (20, 10) in the row and the
    // knob's x runs from -20 to 280 in track coordinates, so its left edge starts at the row's 0.
    track->setPos(kw / 2, (kh - kh / 2) / 2);
    auto *knob = new SliderItem(track);
    knob->setPixmap(knobPixmap);
    knob->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    knob->setFlag(QGraphicsItem::ItemIsMovable);
    knob->setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    knob->setConstY(int(kh / 2 - kh) / 2);
    knob->setMinMaxX(-kw / 2, trackWidth - kw / 2);
    return knob;
}

void placeKnob(SliderItem *knob, const SliderScale &scale, int value)
{
    // The former blocking state is put back afterwards, so a caller that had already blocked the
    // signals keeps them blocked.
    const bool blocked = knob->blockSignals(true);
    knob->setPos(qBound(scale.minX(), scale.knobX(value), scale.maxX()), knob->y());
    knob->blockSignals(blocked);
}

} // namespace PopupSlider
