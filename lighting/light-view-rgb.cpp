/*
 * Builds a popup of three channel sliders, a row of program buttons and a row of colour swatches,
 * and turns their use into signals that carry the icon id. init() must run before openRgb(), which
 * does nothing until the frame is built, and setRgbVal() stores the values that opening shows. A
 * strip is dragged through the scene: a press switches the scene's x reports on and records the
 * strip, and bckButtonXCord() scrolls that strip until the release. While the popup is closed,
 * icon_id is 0.
 */
#include "lighting/light-view-rgb.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/button-base-item.h"
#include "floorplan/color-button.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/main-view.h"
#include "floorplan/popup-frame.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/slider-item.h"
#include "lighting/popup-slider.h"
#include "lighting/program-button-strip.h"

#include <QDebug>

namespace {
const int rowCount = 5;
// Rows 0 to 2 hold the sliders, with the row index equal to the channel, so the two strips take
// the indices after them.
const int programRow = 3;
const int colorRow = 4;
const Qt::GlobalColor channelColors[LightViewRgb::channels] = {Qt::red, Qt::green, Qt::blue};
} // namespace

LightViewRgb::LightViewRgb(QObject *parent, MainView *mainView)
    : QObject(parent)
    , mainView(mainView)
    , frame(new PopupFrame(this))
    , programs(new ProgramButtonStrip(this))
{
    connect(frame, &PopupFrame::closed, this, &LightViewRgb::rgbClosed);
    connect(programs, &ProgramButtonStrip::clicked, this, &LightViewRgb::rgbProgramClicked);
    connect(programs, &ProgramButtonStrip::pressed, this, &LightViewRgb::programLayerPressed);
    connect(programs, &ProgramButtonStrip::released, this, &LightViewRgb::programLayerReleased);
}

QGraphicsItem *LightViewRgb::backdrop() const
{
    return frame->backdrop();
}

const QMap<int, ProgramButton *> &LightViewRgb::programButtons() const
{
    return programs->buttons();
}

int LightViewRgb::programStripX() const
{
    return programs->x();
}

int LightViewRgb::colorStripX() const
{
    return colorStrip.first() ? int(colorStrip.first()->x()) : 0;
}

void LightViewRgb::init(int width)
{
    // An open popup is taken down first, so that its connections are gone before its items are
    // replaced. The lists are emptied because the loops below append: old entries would make
    // rows.at(programRow) return an item of the earlier build.
    dismiss();
    programs->clear();
    colorStrip.clear();
    swatches.clear();
    rows.clear();
    knobs.clear();

    const QSize knobSize = PopupSlider::loadKnob(&knobPixmap);
    kw = knobSize.width();
    kh = knobSize.height();
    // The pixmap size is divided by the pixel ratio to get layout units: 120 pixels at a ratio of
    // 2 give a swatch width of 60. qMax keeps a ratio of 0 from becoming the divisor.
    const double ratio = qMax(1, Singleton::getInstance()->pixelRatio);
    QPixmap buttonPixmap;
    Helper::dictToPix(QStringLiteral("program_button_on"), &buttonPixmap);
    bw = qRound(buttonPixmap.width() / ratio);
    bh = qRound(buttonPixmap.height() / ratio);
    w = width;
    // Five rows of knob height plus a margin of 10 above and below: with kh 40 the popup is 220
    // high, the rows start at 10, 50, 90, 130 and 170, and the last ends at 210.
    h = rowCount * kh + 20;

    frame->build(w, h);
    for (int i = 0; i < rowCount; ++i) {
        auto *row = new roundedGraphicsRectItem(QRectF(0, 0, w - 40, kh), 10, 10, frame->backdrop());
        row->setPenColor(Qt::black);
        if (i < channels) {
            row->setBckgrndColor(Qt::darkGray);
        } else {
            row->setBckgrndColor(QColor(0, 0, 0, 100));
            row->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
        }
        row->setPos(20, 10 + i * kh);
        frame->addRow(row);
        rows.append(row);
    }

    // A knob can travel the row width less its own width: w 600 and kw 80 give a row of 560 and a
    // travel of 480. The circuit's upt and downt are filled in later by openRgb().
    const int t = (w - 40) - kw;
    sliderScale = {t, kw, 0, 0};
    for (int c = 0; c < channels; ++c) {
        SliderItem *knob = PopupSlider::addKnob(rows.at(c), knobPixmap, knobSize, t, channelColors[c]);
        knob->setChannel(c);
        knob->setSendSmooth(sendSmooth);
        // positionChanged is overloaded; qOverload picks the form with the channel, by which
        // rgbPositionChanged() tells the three knobs apart.
        connect(knob, qOverload<int, QPoint, int>(&SliderItem::positionChanged), this,
                &LightViewRgb::rgbPositionChanged);
        knobs.append(knob);
    }
    createProgramButtons();
    createColorButtons();
    frame->setSize(w, h);
}

void LightViewRgb::setRgbPrograms(QList<int> prog_ids)
{
    rgbPrograms = prog_ids;
    if (frame->isBuilt())
        createProgramButtons();
}

void LightViewRgb::setRgbColors(QList<LightColor> colors)
{
    rgbColors = colors;
    if (frame->isBuilt())
        createColorButtons();
}

void LightViewRgb::createProgramButtons()
{
    programs->build(rows.value(programRow), kw / 4, rgbPrograms);
    qDebug() << "LightViewRgb::createProgramButtons min_x:" << programs->minX();
}

void LightViewRgb::createColorButtons()
{
    swatches.clear();
    QList<QGraphicsItem *> items;
    for (const LightColor &color : qAsConst(rgbColors)) {
        if (swatches.contains(color.color_id) || color.rgb.size() != channels)
            continue;
        auto *swatch = new ColorButton(nullptr, color.color_id, color.rgb, bw, bh);
        connect(swatch, &ColorButton::clicked, this, &LightViewRgb::rgbColorClicked);
        connect(swatch, &ColorButton::press, this, &LightViewRgb::colorLayerPressed);
        connect(swatch, &ColorButton::release, this, &LightViewRgb::colorLayerReleased);
        swatches.insert(color.color_id, swatch);
        items.append(swatch);
    }
    colorStrip.setItems(rows.value(colorRow), kw / 4, items);
    qDebug() << "LightViewRgb::createColorButtons min_x:" << colorStrip.minX();
}

void LightViewRgb::setRgbVal(QList<int> values)
{
    // rgbPositionChanged() indexes the stored list by channel, so it must keep exactly three
    // values. Storing them does not move the knobs; openRgb() places them from this list.
    if (values.size() != channels) {
        qWarning() << "LightViewRgb::setRgbVal ignored values of wrong length:" << values;
        return;
    }
    rgb_val = values;
}

void LightViewRgb::updateRgbProgramButton(int prog_id)
{
    programs->setRunning(prog_id);
}

void LightViewRgb::placeKnobs(const QList<int> &values)
{
    for (int c = 0; c < knobs.size() && c < values.size(); ++c)
        PopupSlider::placeKnob(knobs.at(c), sliderScale, values.at(c));
}

void LightViewRgb::openRgb(int id, QPoint item_center, QPoint target_point, int rgb_upt, int rgb_downt)
{
    if (!frame->isBuilt() || open)
        return;
    frame->open(mainView->getScene(), item_center, target_point);
    // The scale must be complete before the loop and placeKnobs(), because the knob limits and
    // positions are both taken from it.
    sliderScale.upt = rgb_upt;
    sliderScale.downt = rgb_downt;
    for (SliderItem *knob : qAsConst(knobs)) {
        knob->setId(id);
        knob->setMinMaxX(sliderScale.minX(), sliderScale.maxX());
    }
    placeKnobs(rgb_val);
    icon_id = id;
    open = true;
    connectWhileOpen(true);
}

void LightViewRgb::setSendSmooth(bool smooth)
{
    sendSmooth = smooth;
    for (SliderItem *knob : qAsConst(knobs))
        knob->setSendSmooth(smooth);
}

void LightViewRgb::connectWhileOpen(bool connectThem)
{
    // Dropping the old connections in both cases keeps a repeated call with true from connecting
    // twice and scrolling a strip twice per report.
    for (const QMetaObject::Connection &c : qAsConst(openConnections))
        disconnect(c);
    openConnections.clear();
    if (!connectThem)
        return;
    if (MGraphicsScene *scene = mainView->getScene())
        openConnections << connect(scene, &MGraphicsScene::bckButtonXCord, this, &LightViewRgb::bckButtonXCord);
    // This local is the row item and hides the button strip member of the same name.
    roundedGraphicsRectItem *programs = rows.at(programRow);
    roundedGraphicsRectItem *colors = rows.at(colorRow);
    openConnections << connect(programs, &roundedGraphicsRectItem::press, this, &LightViewRgb::programLayerPressed);
    openConnections << connect(programs, &roundedGraphicsRectItem::release, this,
                               &LightViewRgb::programLayerReleased);
    openConnections << connect(colors, &roundedGraphicsRectItem::press, this, &LightViewRgb::colorLayerPressed);
    openConnections << connect(colors, &roundedGraphicsRectItem::release, this, &LightViewRgb::colorLayerReleased);
}

void LightViewRgb::closeRgb()
{
    frame->close();
    icon_id = 0;
    open = false;
    connectWhileOpen(false);
}

void LightViewRgb::dismiss()
{
    frame->dismiss();
    icon_id = 0;
    open = false;
    activeStrip = NoStrip;
    connectWhileOpen(false);
}

bool LightViewRgb::isSet(int id) const
{
    if (!open || icon_id != id)
        return false;
    for (SliderItem *knob : knobs) {
        // A knob held by the mouse makes the result false, so that LightView passes no circuit
        // values or program to the popup during a drag.
        if (knob->scene() && knob->scene()->mouseGrabberItem() == knob)
            return false;
    }
    return true;
}

void LightViewRgb::rgbPositionChanged(int id, QPoint point, int channel)
{
    if (!sliderScale.valid() || channel < 0 || channel >= channels)
        return;
    const int value = sliderScale.value(point.x());
    // A value equal to the stored one is not sent: with rgb_val 10, 20, 30, the green knob at 20
    // sends nothing and at 25 sends rgbPosition(id, 25, 1). rgb_val itself changes through
    // setRgbVal(), not here.
    if (value != rgb_val.at(channel))
        emit rgbPosition(id, value, channel);
}

void LightViewRgb::rgbProgramClicked(int prog_id)
{
    qDebug() << "LightViewRgb::rgbProgramClicked prog_id:" << prog_id << " icon_id:" << icon_id;
    if (icon_id == 0)
        return;
    emit rgbProgram(icon_id, programs->toggled(prog_id));
}

void LightViewRgb::rgbColorClicked(int color_id)
{
    qDebug() << "LightViewRgb::rgbColorClicked color_id:" << color_id << " icon_id:" << icon_id;
    if (icon_id == 0)
        return;
    QList<int> values{0, 0, 0};
    for (const LightColor &color : qAsConst(rgbColors)) {
        if (color.color_id == color_id && color.rgb.size() == channels)
            values = color.rgb;
    }
    qDebug() << "LightViewRgb::rgbColorClicked r_val:" << values;
    emit rgbColor(icon_id, values.at(0), values.at(1), values.at(2));
    // The knobs move to the chosen colour at once, while rgb_val keeps its old values until
    // setRgbVal() is called.
    placeKnobs(values);
}

void LightViewRgb::setDragReporting(bool on, ActiveStrip strip)
{
    // The scene reports an x but not the strip it belongs to, so activeStrip has to remember that
    // for bckButtonXCord().
    if (MGraphicsScene *scene = mainView->getScene())
        scene->setSendBckButtonXCord(on);
    activeStrip = strip;
}

void LightViewRgb::programLayerPressed()
{
    qDebug() << "LightViewRgb::programLayerPressed";
    setDragReporting(true, ProgramStrip);
}

void LightViewRgb::programLayerReleased()
{
    qDebug() << "LightViewRgb::programLayerReleased";
    setDragReporting(false, NoStrip);
}

void LightViewRgb::colorLayerPressed()
{
    qDebug() << "LightViewRgb::colorLayerPressed";
    setDragReporting(true, ColorStrip);
}

void LightViewRgb::colorLayerReleased()
{
    qDebug() << "LightViewRgb::colorLayerReleased";
    setDragReporting(false, NoStrip);
}

void LightViewRgb::bckButtonXCord(int x)
{
    // With NoStrip a report matches neither branch and moves nothing.
    if (activeStrip == ProgramStrip) {
        qDebug() << "LightViewRgb::programButtonMoved x:" << x;
        programs->scroll(x);
    } else if (activeStrip == ColorStrip) {
        qDebug() << "LightViewRgb::colorButtonMoved x:" << x;
        colorStrip.scroll(x);
    }
}
