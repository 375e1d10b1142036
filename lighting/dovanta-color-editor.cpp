/*
 * Draws and edits one RGB colour in a graphics scene, keeping the working levels in rgbValues.
 * Showing a colour, picking a shade, dragging a knob and stepping or ending the value field all
 * write that list, then bring the swatch, its text and the knobs into line with it.
 * selectedChannel links the knobs to the value field and is -1 when no channel is chosen. User
 * actions end in edited or controlsChanged, and the page answers by calling
 * setPointControlWidgets, so the selection must be settled before either signal goes out.
 * initGraphics has to build the items before a colour can be shown.
 */
#include "lighting/dovanta-color-editor.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/slider-item.h"
#include "lighting/dovanta-page-state.h"
#include "lighting/dovanta-request.h"
#include "lighting/dv-bar-item.h"
#include "lighting/dv-scene.h"
#include "ui_main-window.h"

#include <QBrush>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QSignalBlocker>
#include <QTextDocument>

namespace {

const int channelCount = 3;
// Laid out as six rows of six, which the row and column arithmetic in repositionItems relies on.
const int paletteSize = 36;

// Channel 1 gives (0, 255, 0); an index outside 0..2 gives black.
QColor pureColor(int channel)
{
    return QColor(channel == 0 ? 255 : 0, channel == 1 ? 255 : 0, channel == 2 ? 255 : 0);
}

} // namespace

DovantaColorEditor::DovantaColorEditor(QObject *parent, Ui::MainWindow *ui, DovantaPageState *state)
    : QObject(parent)
    , ui(ui)
    , state(state)
{
    // The field is written with its signals blocked: a change heard is the
    // user's.
    connect(ui->dv_pointValue, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { valueTyped = true; });
}

void DovantaColorEditor::setViewSize(int width, int height)
{
    // Stores the size without laying anything out; a caller with a colour on screen follows with
    // repositionItems.
    viewWidth = width;
    viewHeight = height;
}

void DovantaColorEditor::initGraphics(DvScene *scene, const QPixmap &pixmap)
{
    sliderPixmap = pixmap;
    selectedChannel = -1;
    // The sizes given to the items here are placeholders until repositionItems runs.
    colorBar = new DvBarItem(nullptr, QRectF(0, 0, 100, 50), 10, -1);
    colorBar->setZValue(1);
    scene->addItem(colorBar);
    const Singleton *s = Singleton::getInstance();
    for (int k = 0; k < channelCount; ++k) {
        auto *item = new DvBarItem(colorBar, QRectF(0, 0, 100, 50), 10, k);
        item->setColor(pureColor(k));
        connect(item, QOverload<int, QColor>::of(&DvBarItem::clicked), this, &DovantaColorEditor::baseColorItemClicked);
        baseColorItems.insert(k, item);
    }
    for (int l = 0; l < paletteSize; ++l) {
        auto *item = new DvBarItem(baseColorItems[0], QRectF(0, 0, 100, 50), 10, l);
        // The palette starts with the shades of base swatch 0; baseColorItemClicked swaps in
        // another set.
        item->setColor(s->rgbColors.value(0).value(l));
        connect(item, QOverload<int, QColor>::of(&DvBarItem::clicked), this, &DovantaColorEditor::colorItemClicked);
        paletteItems.insert(l, item);
    }
    for (int m = 0; m < channelCount; ++m) {
        auto *bar = new DvBarItem(colorBar, QRectF(0, 0, 100, 50), 10, m);
        bar->setColor(QColor(30, 30, 30));
        sliderBars.insert(m, bar);
        auto *track = new QGraphicsRectItem(0, 0, 100, 50, bar);
        QLinearGradient gradient(0, 0, 250, 0);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, pureColor(m));
        track->setBrush(gradient);
        // The brush holds its own copy of the gradient, so this one is kept for repositionItems to
        // stretch and apply again.
        sliderGradients.insert(m, gradient);
        sliderTracks.insert(m, track);
        auto *knob = new SliderItem(track);
        knob->setPixmap(sliderPixmap);
        knob->setId(m);
        knob->setSendSmooth(true);
        // The whole pixmap rectangle takes the mouse, transparent corners included, which makes
        // the knob easier to grab.
        knob->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
        // Without ItemSendsGeometryChanges Qt does not notify an item of its position changes, and
        // a drag could not be followed.
        knob->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
        connect(knob, QOverload<int, QPoint>::of(&SliderItem::positionChanged), this,
                &DovantaColorEditor::rgbColorPositionChanged);
        connect(knob, &SliderItem::clicked, this, &DovantaColorEditor::rgbSliderClicked);
        sliders.insert(m, knob);
    }
    colorText = new QGraphicsTextItem(colorBar);
    // Taken before any fitting, so that it stays the upper limit for centreText.
    textFont = colorText->font();
    colorBar->hide();
}

void DovantaColorEditor::showColor(const QList<int> &rgb)
{
    if (!colorBar)
        return;
    colorBar->show();
    // The levels are made valid first, because the layout, the text and the value field below all
    // read them: a list of two becomes black, and a level of 300 becomes 255.
    rgbValues = rgb.size() == channelCount ? rgb : QList<int>{0, 0, 0};
    for (int &v : rgbValues)
        v = qBound(0, v, 255);
    // The colour shown, shown again (a refill after an answer), keeps the
    // channel chosen.
    if (shownColorId == 0 || shownColorId != state->currentColorId)
        selectedChannel = -1;
    shownColorId = state->currentColorId;
    repositionItems();
    createResultColor();
    setPointControlWidgets();
}

QList<int> DovantaColorEditor::values() const
{
    // The typed level goes into a copy and rgbValues stays as it was. With levels 10, 20, 30,
    // channel 1 chosen and 200 typed, the result is 10, 200, 30.
    QList<int> values = rgbValues;
    if (valueTyped && selectedChannel >= 0 && selectedChannel < channelCount && shownColorId != 0)
        values[selectedChannel] = qBound(0, ui->dv_pointValue->value(), 255);
    return values;
}

void DovantaColorEditor::hideItems()
{
    if (colorBar)
        colorBar->hide();
    // Forgetting the id makes the next showColor start with no channel chosen, even for the same
    // colour, and makes values() ignore a typed level.
    shownColorId = 0;
}

void DovantaColorEditor::repositionItems()
{
    // Skipped in the program modes; showColor lays the items out when a colour is shown again.
    if (!colorBar || state->dvMode != DovantaPageState::ColorMode)
        return;
    const int W = viewWidth;
    const int H = viewHeight;
    const int V = vMargin;
    const int Hm = hMargin;
    // A view of 790 by 650 gives a bar of 360 by 100, base swatches 116 wide and shades of 57 by
    // 82. Six shades with their gaps take 6 * 57 + 5 * 5 = 367, next to 368 for the row of base
    // swatches. The qMax calls keep sizes from going negative while the view is tiny or its size
    // is still 0.
    const int barWidth = qMax(0, (W - 7 * Hm) / 2);
    const int barHeight = qMax(0, (H - 5 * V) / 6);
    colorBar->setRect(0, 0, barWidth, barHeight);
    colorBar->setPos(3 * Hm, V);
    const int baseWidth = qMax(0, (W - 9 * Hm) / 6);
    for (int k = 0; k < channelCount; ++k) {
        baseColorItems[k]->setRect(0, 0, baseWidth, barHeight);
        baseColorItems[k]->setPos(barWidth + Hm + k * (baseWidth + Hm), 0);
    }
    const int swatchWidth = qMax(0, (W - 7 * Hm) / 12 - Hm / 3);
    const int swatchHeight = qMax(0, 5 * (H - 5 * V) / 36 - V / 6);
    for (int l = 0; l < paletteSize; ++l) {
        // Shade 8 lands in row 1, column 2.
        const int r = l / 6;
        const int c = l % 6;
        paletteItems[l]->setRect(0, 0, swatchWidth, swatchHeight);
        paletteItems[l]->setPos(c * (swatchWidth + Hm / 2.0), barHeight + V + r * (swatchHeight + V / 2.0));
    }
    const int sliderBarHeight = qMax(0, 5 * (H - 5 * V) / 18);
    for (int m = 0; m < channelCount; ++m) {
        sliderBars[m]->setRect(0, 0, barWidth, sliderBarHeight);
        sliderBars[m]->setPos(0, barHeight + V + m * (sliderBarHeight + V));
        const qreal trackWidth = qMax(0, barWidth - Hm);
        const qreal trackHeight = sliderBarHeight / 2.0;
        QGraphicsRectItem *track = sliderTracks[m];
        track->setRect(0, 0, trackWidth, trackHeight);
        track->setPos(Hm / 2.0, sliderBarHeight / 2.0 - trackHeight / 2.0);
        sliderGradients[m].setFinalStop(trackWidth, 0);
        track->setBrush(sliderGradients[m]);
        SliderItem *knob = sliders[m];
        // Placing the knob must not come back through rgbColorPositionChanged as a user's edit.
        const QSignalBlocker blocker(knob);
        const QRectF k = knob->boundingRect();
        const qreal y = -(k.height() - trackHeight) / 2;
        knob->setConstY(int(y));
        knob->setY(y);
        // The limits are for the knob's left edge, so that its centre runs from 0 to the track's
        // width: a 40 wide knob on a 350 wide track moves from -20 to 330.
        knob->setMinMaxX(int(-k.width() / 2), int(trackWidth - k.width() / 2));
    }
    centreText();
    // The same level sits at another x once the track's width has changed, so the knobs are placed
    // last.
    setSliders(rgbValues);
}

// The whole text inside the swatch: a swatch too small for the scene's font
// takes a smaller one, never a larger one.
void DovantaColorEditor::centreText()
{
    const QRectF bar = colorBar->rect();
    const qreal margin = colorText->document()->documentMargin();
    // Fitting starts from textFont, not from the font now set, so the text grows back when the
    // swatch does. The document margin is taken off because the text item adds it around the text.
    const QFont fitted =
        Helper::fitFontToRect(textFont, bar.adjusted(margin, margin, -margin, -margin), colorText->toPlainText(), 1.0);
    colorText->setFont(fitted.pointSizeF() < textFont.pointSizeF() ? fitted : textFont);
    const QRectF t = colorText->boundingRect();
    colorText->setPos(bar.width() / 2 - t.width() / 2, bar.height() / 2 - t.height() / 2);
}

QString DovantaColorEditor::text() const
{
    return colorText ? colorText->toPlainText() : QString();
}

void DovantaColorEditor::setSliders(QList<int> rgb_val)
{
    if (rgb_val.size() != channelCount || sliders.isEmpty())
        return;
    for (int m = 0; m < channelCount; ++m) {
        SliderItem *knob = sliders[m];
        const QSignalBlocker blocker(knob);
        const qreal trackWidth = sliderTracks[m]->rect().width();
        // The inverse of the sum in rgbColorPositionChanged. Level 51 on a 350 wide track with a
        // 40 wide knob gives 70 - 20 = 50.
        knob->setX(rgb_val.at(m) * trackWidth / 255.0 - knob->boundingRect().width() / 2);
    }
}

void DovantaColorEditor::createResultColor()
{
    if (!colorBar)
        return;
    colorText->setPlainText(QStringLiteral("RGB(%1,%2,%3)").arg(rgbValues[0]).arg(rgbValues[1]).arg(rgbValues[2]));
    colorBar->setColor(QColor(rgbValues[0], rgbValues[1], rgbValues[2], 255));
    centreText();
}

void DovantaColorEditor::baseColorItemClicked(int item_id, QColor)
{
    const QMap<int, QColor> shades = Singleton::getInstance()->rgbColors.value(item_id);
    for (int l = 0; l < paletteSize; ++l)
        paletteItems[l]->setColor(shades.value(l));
    // Only the palette changed, not the colour, so controlsChanged is emitted rather than edited
    // and the page does not count it as a modification.
    selectedChannel = -1;
    emit controlsChanged();
}

void DovantaColorEditor::colorItemClicked(int, QColor color)
{
    rgbValues = {color.red(), color.green(), color.blue()};
    createResultColor();
    setSliders(rgbValues);
    // Cleared before edited, whose handler refreshes the value field from the selection.
    selectedChannel = -1;
    emit edited();
}

void DovantaColorEditor::rgbColorPositionChanged(int channel_id, QPoint point)
{
    if (channel_id < 0 || channel_id >= channelCount)
        return;
    const qreal trackWidth = sliderTracks[channel_id]->rect().width();
    // The track has no width until it is laid out in a wide enough view, and the level below
    // divides by it.
    if (trackWidth <= 0)
        return;
    const qreal knobWidth = sliders[channel_id]->boundingRect().width();
    // The knob's centre decides the level: x 50 with a 40 wide knob on a 350 wide track gives 70 *
    // 255 / 350 = 51. The knob already stands where it was dragged, so setSliders is not called.
    rgbValues[channel_id] = qBound(0, int(((knobWidth / 2 + point.x()) * 255) / trackWidth), 255);
    createResultColor();
    selectedChannel = channel_id;
    emit edited();
    if (state->testCircuitId != 0)
        setRgbChannel(channel_id, rgbValues[channel_id]);
}

void DovantaColorEditor::rgbSliderClicked(int channel_id)
{
    selectedChannel = channel_id;
    emit controlsChanged();
}

void DovantaColorEditor::setRgbChannel(int channel_id, int value)
{
    // Sends without checking for a test circuit; the callers here do that first.
    emit sendToServer(DovantaRequest::rgbValue(state->testCircuitId, value, channel_id));
}

// The common path for the step buttons and the ended field. The value is stored as given, so
// callers keep it within 0..255; play also sends it to the test circuit.
void DovantaColorEditor::changeChannel(int value, bool play)
{
    if (selectedChannel < 0 || selectedChannel >= channelCount)
        return;
    rgbValues[selectedChannel] = value;
    {
        // Unblocked, this write would set valueTyped as if the user had typed it.
        const QSignalBlocker blocker(ui->dv_pointValue);
        ui->dv_pointValue->setValue(value);
    }
    setSliders(rgbValues);
    createResultColor();
    emit edited();
    if (play && state->testCircuitId != 0)
        setRgbChannel(selectedChannel, value);
}

void DovantaColorEditor::pointUpValue()
{
    // The last step goes from 254 to 255; at 255 nothing changes and no signal is emitted.
    if (selectedChannel >= 0 && selectedChannel < channelCount && rgbValues[selectedChannel] <= 254)
        changeChannel(rgbValues[selectedChannel] + 1, true);
}

void DovantaColorEditor::pointDownValue()
{
    if (selectedChannel >= 0 && selectedChannel < channelCount && rgbValues[selectedChannel] > 0)
        changeChannel(rgbValues[selectedChannel] - 1, true);
}

void DovantaColorEditor::pointValueChanged()
{
    // A typed level changes the colour without being played on the test circuit.
    changeChannel(qBound(0, ui->dv_pointValue->value(), 255), false);
}

void DovantaColorEditor::setPointControlWidgets()
{
    for (int m = 0; m < sliderBars.size(); ++m)
        sliderBars[m]->setColor(m == selectedChannel ? QColor(70, 70, 70) : QColor(30, 30, 30));
    const bool selected = selectedChannel >= 0 && selectedChannel < channelCount;
    // Listeners to these fields take a change as the user's and would mark the item modified, so
    // the fields are filled silently.
    const QSignalBlocker b1(ui->dv_pointValue);
    const QSignalBlocker b2(ui->dv_pointTime);
    const QSignalBlocker b3(ui->dv_time);
    const QSignalBlocker b4(ui->dv_timeScale);
    // The field is about to show the stored level again, so nothing typed is pending any more.
    valueTyped = false;
    for (QWidget *w : {static_cast<QWidget *>(ui->dv_upPointValue), static_cast<QWidget *>(ui->dv_downPointValue),
                       static_cast<QWidget *>(ui->dv_pointValue)})
        w->setEnabled(selected);
    ui->dv_pointValue->setValue(selected ? rgbValues[selectedChannel] : 0);
    // These controls act on a program's times and points, which a colour does not have, so they
    // are disabled and their fields set to 0.
    for (QWidget *w : {static_cast<QWidget *>(ui->dv_upTime), static_cast<QWidget *>(ui->dv_downTime),
                       static_cast<QWidget *>(ui->dv_upTimeScale), static_cast<QWidget *>(ui->dv_downTimeScale),
                       static_cast<QWidget *>(ui->dv_time), static_cast<QWidget *>(ui->dv_timeScale),
                       static_cast<QWidget *>(ui->dv_pointDelete), static_cast<QWidget *>(ui->dv_upPointTime),
                       static_cast<QWidget *>(ui->dv_downPointTime), static_cast<QWidget *>(ui->dv_pointTime)})
        w->setEnabled(false);
    ui->dv_time->setValue(0);
    ui->dv_timeScale->setValue(0);
    ui->dv_pointTime->setValue(0);
}
