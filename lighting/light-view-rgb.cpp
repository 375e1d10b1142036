#include "lighting/light-view-rgb.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/button-base-item.h"
#include "floorplan/color-button.h"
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

namespace {
const int rowCount = 5;
const int programRow = 3;
const int colorRow = 4;
const Qt::GlobalColor channelColors[LightViewRgb::channels] = {Qt::red, Qt::green, Qt::blue};
} // namespace

LightViewRgb::LightViewRgb(QObject *parent, MainView *mainView)
    : QObject(parent)
    , mainView(mainView)
    , frame(new PopupFrame(this))
{
    connect(frame, &PopupFrame::closed, this, &LightViewRgb::rgbClosed);
}

QGraphicsItem *LightViewRgb::backdrop() const
{
    return frame->backdrop();
}

int LightViewRgb::programStripX() const
{
    return programStrip.first() ? int(programStrip.first()->x()) : 0;
}

int LightViewRgb::colorStripX() const
{
    return colorStrip.first() ? int(colorStrip.first()->x()) : 0;
}

void LightViewRgb::init()
{
    dismiss();
    programStrip.clear();
    colorStrip.clear();
    buttons.clear();
    swatches.clear();
    rows.clear();
    knobs.clear();

    Singleton *s = Singleton::getInstance();
    const double ratio = qMax(1, s->pixelRatio);
    Helper::dictToPix(QStringLiteral("dimmer_switch"), &knobPixmap);
    kw = qRound(knobPixmap.width() / ratio);
    kh = qRound(knobPixmap.height() / ratio);
    QPixmap buttonPixmap;
    Helper::dictToPix(QStringLiteral("program_button_on"), &buttonPixmap);
    bw = qRound(buttonPixmap.width() / ratio);
    bh = qRound(buttonPixmap.height() / ratio);
    w = s->cdType == Singleton::cdTypePhone ? s->viewWidth * 3 / 4 : s->viewWidth / 2;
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

    const int t = (w - 40) - kw;
    sliderScale = {t, kw, 0, 0};
    for (int c = 0; c < channels; ++c) {
        auto *track = new QGraphicsRectItem(0, 0, t, kh / 2, rows.at(c));
        QLinearGradient gradient(0, 0, t, 0);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, channelColors[c]);
        track->setBrush(gradient);
        track->setPen(Qt::NoPen);
        track->setPos(kw / 2, (kh - kh / 2) / 2);
        auto *knob = new SliderItem(track);
        knob->setPixmap(knobPixmap);
        knob->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
        knob->setFlag(QGraphicsItem::ItemIsMovable);
        knob->setFlag(QGraphicsItem::ItemSendsGeometryChanges);
        knob->setConstY(int(kh / 2 - kh) / 2);
        knob->setMinMaxX(-kw / 2, t - kw / 2);
        knob->setChannel(c);
        knob->setSendSmooth(sendSmooth);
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
    buttons.clear();
    QList<QGraphicsItem *> items;
    for (int prog_id : qAsConst(rgbPrograms)) {
        if (buttons.contains(prog_id))
            continue;
        auto *button = new ProgramButton(nullptr, prog_id);
        connect(button, &ProgramButton::clicked, this, &LightViewRgb::rgbProgramClicked);
        connect(button, &ProgramButton::press, this, &LightViewRgb::programLayerPressed);
        connect(button, &ProgramButton::release, this, &LightViewRgb::programLayerReleased);
        buttons.insert(prog_id, button);
        items.append(button);
    }
    programStrip.setItems(rows.value(programRow), kw / 4, items);
    qDebug() << "LightViewRgb::createProgramButtons min_x:" << programStrip.minX();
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
    if (values.size() != channels) {
        qWarning() << "LightViewRgb::setRgbVal ignored values of wrong length:" << values;
        return;
    }
    rgb_val = values;
}

void LightViewRgb::updateRgbProgramButton(int prog_id)
{
    currentProgram = prog_id;
    for (auto it = buttons.cbegin(); it != buttons.cend(); ++it)
        it.value()->setStatus(it.key() == prog_id ? 1 : 0);
}

void LightViewRgb::placeKnobs(const QList<int> &values)
{
    for (int c = 0; c < knobs.size() && c < values.size(); ++c) {
        SliderItem *knob = knobs.at(c);
        const bool blocked = knob->blockSignals(true);
        knob->setPos(qBound(sliderScale.minX(), sliderScale.knobX(values.at(c)), sliderScale.maxX()), knob->y());
        knob->blockSignals(blocked);
    }
}

void LightViewRgb::openRgb(int id, QPoint item_center, QPoint target_point, int rgb_upt, int rgb_downt)
{
    if (!frame->isBuilt() || open)
        return;
    frame->open(mainView->getScene(), item_center, target_point);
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
    for (const QMetaObject::Connection &c : qAsConst(openConnections))
        disconnect(c);
    openConnections.clear();
    if (!connectThem)
        return;
    if (MGraphicsScene *scene = mainView->getScene())
        openConnections << connect(scene, &MGraphicsScene::bckButtonXCord, this, &LightViewRgb::bckButtonXCord);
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
    if (value != rgb_val.at(channel))
        emit rgbPosition(id, value, channel);
}

void LightViewRgb::rgbProgramClicked(int prog_id)
{
    qDebug() << "LightViewRgb::rgbProgramClicked prog_id:" << prog_id << " icon_id:" << icon_id;
    if (icon_id == 0)
        return;
    emit rgbProgram(icon_id, prog_id == currentProgram ? 0 : prog_id);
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
    placeKnobs(values);
}

void LightViewRgb::setDragReporting(bool on, ActiveStrip strip)
{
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
    if (activeStrip == ProgramStrip) {
        qDebug() << "LightViewRgb::programButtonMoved x:" << x;
        programStrip.scroll(x);
    } else if (activeStrip == ColorStrip) {
        qDebug() << "LightViewRgb::colorButtonMoved x:" << x;
        colorStrip.scroll(x);
    }
}
