#include "lighting/light-view-dimmer.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/button-base-item.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "floorplan/program-button.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/slider-item.h"
#include "lighting/popup-frame.h"

#include <QBrush>
#include <QDebug>
#include <QGraphicsRectItem>
#include <QLinearGradient>
#include <QPen>

LightViewDimmer::LightViewDimmer(QObject *parent, MainView *mainView)
    : QObject(parent)
    , mainView(mainView)
    , frame(new PopupFrame(this))
{
    connect(frame, &PopupFrame::closed, this, &LightViewDimmer::dimmerClosed);
}

QGraphicsItem *LightViewDimmer::backdrop() const
{
    return frame->backdrop();
}

int LightViewDimmer::programStripX() const
{
    return programStrip.first() ? int(programStrip.first()->x()) : 0;
}

void LightViewDimmer::init()
{
    dismiss();
    programStrip.clear();
    buttons.clear();

    Singleton *s = Singleton::getInstance();
    Helper::dictToPix(QStringLiteral("dimmer_switch"), &knobPixmap);
    const double ratio = qMax(1, s->pixelRatio);
    kw = qRound(knobPixmap.width() / ratio);
    kh = qRound(knobPixmap.height() / ratio);
    w = s->cdType == Singleton::cdTypePhone ? s->viewWidth * 3 / 4 : s->viewWidth / 2;
    h = stripShown ? 2 * (kh + 10) : kh + 20;

    frame->build(w, h);
    sliderRow = new roundedGraphicsRectItem(QRectF(0, 0, w - 40, kh), 10, 10, frame->backdrop());
    sliderRow->setBckgrndColor(Qt::darkGray);
    sliderRow->setPenColor(Qt::black);
    sliderRow->setPos(20, 10);
    frame->addRow(sliderRow);

    strip = new roundedGraphicsRectItem(QRectF(0, 0, w - 40, kh), 10, 10, sliderRow);
    strip->setBckgrndColor(QColor(0, 0, 0, 100));
    strip->setPenColor(Qt::black);
    strip->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    strip->setPos(0, kh);
    strip->setVisible(stripShown);
    frame->addRow(strip);
    createProgramButtons();

    const int t = (w - 40) - kw;
    track = new QGraphicsRectItem(0, 0, t, kh / 2, sliderRow);
    QLinearGradient gradient(0, 0, t, 0);
    gradient.setColorAt(0, Qt::black);
    gradient.setColorAt(1, Qt::white);
    track->setBrush(gradient);
    track->setPen(Qt::NoPen);
    track->setPos(kw / 2, (kh - kh / 2) / 2);

    sliderScale = {t, kw, 0, 0};
    slider = new SliderItem(track);
    slider->setPixmap(knobPixmap);
    slider->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    slider->setFlag(QGraphicsItem::ItemIsMovable);
    slider->setFlag(QGraphicsItem::ItemSendsGeometryChanges);
    slider->setConstY(int(kh / 2 - kh) / 2);
    slider->setMinMaxX(-kw / 2, t - kw / 2);
    slider->setSendSmooth(sendSmooth);
    connect(slider, qOverload<int, QPoint>(&SliderItem::positionChanged), this,
            &LightViewDimmer::dimmerPositionChanged);
    frame->setSize(w, h);
}

void LightViewDimmer::setLedPrograms(QList<int> prog_ids)
{
    ledPrograms = prog_ids;
    if (frame->isBuilt())
        createProgramButtons();
}

void LightViewDimmer::createProgramButtons()
{
    buttons.clear();
    QList<QGraphicsItem *> items;
    for (int prog_id : qAsConst(ledPrograms)) {
        if (buttons.contains(prog_id))
            continue;
        auto *button = new ProgramButton(nullptr, prog_id);
        connect(button, &ProgramButton::clicked, this, &LightViewDimmer::dimmerProgramClicked);
        connect(button, &ProgramButton::press, this, &LightViewDimmer::programLayerPressed);
        connect(button, &ProgramButton::release, this, &LightViewDimmer::programLayerReleased);
        buttons.insert(prog_id, button);
        items.append(button);
    }
    programStrip.setItems(strip, kw / 4, items);
    qDebug() << "LightViewDimmer::createProgramButtons min_x:" << programStrip.minX();
}

void LightViewDimmer::showDvDimmer(bool show)
{
    stripShown = show;
    h = show ? 2 * (kh + 10) : kh + 20;
    if (strip)
        strip->setVisible(show);
    frame->setSize(w, h);
}

void LightViewDimmer::setSendSmooth(bool smooth)
{
    sendSmooth = smooth;
    if (slider)
        slider->setSendSmooth(smooth);
}

void LightViewDimmer::setDimmerVal(int value)
{
    dimmer_val = value;
}

void LightViewDimmer::updateDimmerProgramButton(int prog_id)
{
    currentProgram = prog_id;
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        it.value()->setStatus(it.key() == prog_id ? 1 : 0);
}

void LightViewDimmer::openDimmer(int id, QPoint item_center, QPoint target_point, int dimmer_upt, int dimmer_downt)
{
    if (!frame->isBuilt() || open)
        return;
    sliderScale.upt = dimmer_upt;
    sliderScale.downt = dimmer_downt;
    frame->open(mainView->getScene(), item_center, target_point);
    slider->setId(id);
    slider->setMinMaxX(sliderScale.minX(), sliderScale.maxX());
    const bool blocked = slider->blockSignals(true);
    slider->setPos(qBound(sliderScale.minX(), sliderScale.knobX(dimmer_val), sliderScale.maxX()), slider->y());
    slider->blockSignals(blocked);
    icon_id = id;
    open = true;
    connectWhileOpen(true);
}

void LightViewDimmer::connectWhileOpen(bool connectThem)
{
    for (const QMetaObject::Connection &c : qAsConst(openConnections))
        disconnect(c);
    openConnections.clear();
    if (!connectThem)
        return;
    if (MGraphicsScene *scene = mainView->getScene())
        openConnections << connect(scene, &MGraphicsScene::bckButtonXCord, this, &LightViewDimmer::bckButtonXCord);
    openConnections << connect(strip, &roundedGraphicsRectItem::press, this, &LightViewDimmer::programLayerPressed);
    openConnections << connect(strip, &roundedGraphicsRectItem::release, this,
                               &LightViewDimmer::programLayerReleased);
}

void LightViewDimmer::closeDimmer()
{
    frame->close();
    icon_id = 0;
    open = false;
    connectWhileOpen(false);
}

void LightViewDimmer::dismiss()
{
    frame->dismiss();
    icon_id = 0;
    open = false;
    connectWhileOpen(false);
}

bool LightViewDimmer::isSet(int id) const
{
    const bool held = slider && slider->scene() && slider->scene()->mouseGrabberItem() == slider;
    return open && icon_id == id && !held;
}

void LightViewDimmer::dimmerPositionChanged(int id, QPoint point)
{
    const int value = sliderScale.value(point.x());
    if (sliderScale.valid() && value != dimmer_val)
        emit dimmerPosition(id, value);
}

void LightViewDimmer::dimmerProgramClicked(int prog_id)
{
    if (icon_id == 0)
        return;
    emit dimmerProgram(icon_id, prog_id == currentProgram ? 0 : prog_id);
}

void LightViewDimmer::programLayerPressed()
{
    qDebug() << "LightViewDimmer::programLayerPressed";
    if (MGraphicsScene *scene = mainView->getScene())
        scene->setSendBckButtonXCord(true);
}

void LightViewDimmer::programLayerReleased()
{
    qDebug() << "LightViewDimmer::programLayerReleased";
    if (MGraphicsScene *scene = mainView->getScene())
        scene->setSendBckButtonXCord(false);
}

void LightViewDimmer::bckButtonXCord(int x)
{
    programStrip.scroll(x);
}
