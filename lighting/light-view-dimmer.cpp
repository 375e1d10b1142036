/*
 * Runs the dimmer popup: a slider row and, below it, an optional strip of program buttons that
 * scrolls sideways. init builds the graphics and must come before openDimmer, which does nothing
 * on an unbuilt frame; the program list and the smooth setting may be given earlier, as init
 * applies them. Knob moves and button clicks leave as signals with the id of the open popup.
 */
#include "lighting/light-view-dimmer.h"

#include "floorplan/button-base-item.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "floorplan/popup-frame.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/slider-item.h"
#include "lighting/popup-slider.h"
#include "lighting/program-button-strip.h"

#include <QDebug>

LightViewDimmer::LightViewDimmer(QObject *parent, MainView *mainView)
    : QObject(parent)
    , mainView(mainView)
    , frame(new PopupFrame(this))
    , programs(new ProgramButtonStrip(this))
{
    connect(frame, &PopupFrame::closed, this, &LightViewDimmer::dimmerClosed);
    connect(programs, &ProgramButtonStrip::clicked, this, &LightViewDimmer::dimmerProgramClicked);
    connect(programs, &ProgramButtonStrip::pressed, this, &LightViewDimmer::programLayerPressed);
    connect(programs, &ProgramButtonStrip::released, this, &LightViewDimmer::programLayerReleased);
}

QGraphicsItem *LightViewDimmer::backdrop() const
{
    return frame->backdrop();
}

const QMap<int, ProgramButton *> &LightViewDimmer::programButtons() const
{
    return programs->buttons();
}

int LightViewDimmer::programStripX() const
{
    return programs->x();
}

// Dismisses an open popup first, which also cuts the connections to the old strip before its
// pointer is replaced.
void LightViewDimmer::init(int width)
{
    dismiss();
    programs->clear();

    const QSize knobSize = PopupSlider::loadKnob(&knobPixmap);
    kw = knobSize.width();
    kh = knobSize.height();
    w = width;
    // The strip hangs directly under the slider row, with a margin of 10 above and below the two.
    // For a knob 40 high the row covers 10 to 50 and the strip 50 to 90, so the height is 100, or
    // 60 without the strip.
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

    // The travel is the row width less the knob, so that the knob stays inside the row: a width of
    // 300 and a knob of 40 give 260 - 40 = 220. The last two fields stay 0 until openDimmer sets
    // upt and downt.
    const int t = (w - 40) - kw;
    sliderScale = {t, kw, 0, 0};
    slider = PopupSlider::addKnob(sliderRow, knobPixmap, knobSize, t, Qt::white);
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
    programs->build(strip, kw / 4, ledPrograms);
    qDebug() << "LightViewDimmer::createProgramButtons min_x:" << programs->minX();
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

// Only remembers the value; the next openDimmer places the knob from it, and an open slider is not
// moved here.
void LightViewDimmer::setDimmerVal(int value)
{
    dimmer_val = value;
}

void LightViewDimmer::updateDimmerProgramButton(int prog_id)
{
    programs->setRunning(prog_id);
}

// A call while open is ignored, so switching to another id needs closeDimmer or dismiss first. The
// scale gets its new upt and downt before the slider's range and the knob position are derived
// from it.
void LightViewDimmer::openDimmer(int id, QPoint item_center, QPoint target_point, int dimmer_upt, int dimmer_downt)
{
    if (!frame->isBuilt() || open)
        return;
    sliderScale.upt = dimmer_upt;
    sliderScale.downt = dimmer_downt;
    frame->open(mainView->getScene(), item_center, target_point);
    slider->setId(id);
    slider->setMinMaxX(sliderScale.minX(), sliderScale.maxX());
    PopupSlider::placeKnob(slider, sliderScale, dimmer_val);
    icon_id = id;
    open = true;
    connectWhileOpen(true);
}

// Old connections are dropped even when connecting, so repeated calls never deliver a drag twice.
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

// Answers false while the user holds the knob, even for the open id.
bool LightViewDimmer::isSet(int id) const
{
    const bool held = slider && slider->scene() && slider->scene()->mouseGrabberItem() == slider;
    return open && icon_id == id && !held;
}

// The new value is not stored here: with dimmer_val 120, a knob at 120 sends nothing, and one at
// 121 is sent at each report until setDimmerVal stores 121.
void LightViewDimmer::dimmerPositionChanged(int id, QPoint point)
{
    const int value = sliderScale.value(point.x());
    if (sliderScale.valid() && value != dimmer_val)
        emit dimmerPosition(id, value);
}

void LightViewDimmer::dimmerProgramClicked(int prog_id)
{
    // An icon_id of 0 means that no popup is open, so a late click is dropped.
    if (icon_id == 0)
        return;
    emit dimmerProgram(icon_id, programs->toggled(prog_id));
}

// A press on the strip or on a button lets the scene report sideways moves, which bckButtonXCord
// turns into scrolling; the release ends this.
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
    programs->scroll(x);
}
