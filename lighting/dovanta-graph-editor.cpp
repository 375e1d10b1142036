/*
 * Draws light programs as movable points on bars in a graphics scene and turns the points back
 * into steps for a save. A show call loads one curve (LED) or three (RGB), lays them out and
 * paints the result strip; drags, clicks, buttons and typed fields then change points, repaint and
 * report the edit. Mode, length, focused point and its channel live in the shared
 * DovantaPageState. initGraphics must run before a show call, since it creates the bars, and
 * dvMode must be set by then, because it decides which curves are worked on.
 */
#include "lighting/dovanta-graph-editor.h"

#include "core/singleton.h"
#include "lighting/area-point.h"
#include "lighting/dovanta-data.h"
#include "lighting/dovanta-page-state.h"
#include "lighting/dv-bar-item.h"
#include "lighting/dv-scene.h"
#include "ui_main-window.h"

#include <QApplication>
#include <QDebug>
#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QHash>
#include <QSignalBlocker>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {

const int channelCount = 3;
const int pointSize = 50;
// A point item's position lies one radius left of and above the spot it marks, so the conversions
// below add or subtract this. Clicks on a bar give the spot itself and pass a radius of 0.
const int pointRadius = pointSize / 2;
// Program length limits of the buttons: half a second, and what fits the
// time fields.
const int minFullTime = 50;
// The time fields show seconds; their maximum must hold any program length
// the buttons can reach.
const double maxSeconds = 99999.99;

int seconds100(double seconds)
{
    // Rounded, not cut: 0.29 * 100.0 is slightly below 29 in floating point, and a plain cast to
    // int would lose a hundredth.
    return qRound(seconds * 100.0);
}

int clampValue(int value)
{
    return qBound(0, value, 255);
}

} // namespace

// The typed flags set here mark a field the user has changed but that may not have been applied to
// the curve yet; seenCurve reads the field while its flag is set, and setPointControlWidgets
// resets them all. Code that writes one of these fields must therefore block its signals, or its
// own value would count as typed.
DovantaGraphEditor::DovantaGraphEditor(QObject *parent, Ui::MainWindow *ui, DovantaPageState *state)
    : QObject(parent)
    , ui(ui)
    , state(state)
    , ctrlHeld([] { return QApplication::keyboardModifiers().testFlag(Qt::ControlModifier); })
{
    // A spin box cuts a value set above its maximum, so the limit is raised before a program's
    // length is written to the fields.
    for (QDoubleSpinBox *field : {ui->dv_time, ui->dv_timeScale})
        field->setMaximum(maxSeconds);
    // The fields are written with their signals blocked: a change heard is
    // the user's.
    connect(ui->dv_pointValue, QOverload<int>::of(&QSpinBox::valueChanged), this, [this] { valueTyped = true; });
    connect(ui->dv_pointTime, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { timeTyped = true; });
    connect(ui->dv_time, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { lengthTyped = true; });
    connect(ui->dv_timeScale, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this, [this] { scaleTyped = true; });
}

DovantaGraphEditor::~DovantaGraphEditor()
{
    // The items belong to the scene, which the view deletes.
}

// ------------------------------------------------------------- conversions

int DovantaGraphEditor::getPointValue(int position, int height, int radius)
{
    if (height <= 0)
        return 0;
    // The scene's y grows downwards while levels grow upwards, hence the subtraction. With height
    // 200, radius 25 and position 75 the spot is at 100, 100 * 255 / 200 gives 127, and the level
    // is 128. A spot outside the bar ends at 0 or 255.
    return clampValue(255 - ((position + radius) * 255) / height);
}

int DovantaGraphEditor::getPointValuePosition(int value, int height, int radius)
{
    // The inverse of getPointValue: level 128 on a bar 200 high gives 200 - 100 - 25 = 75. The
    // value has to be within 0..255 already, as nothing is clamped here.
    return height - (value * height) / 255 - radius;
}

int DovantaGraphEditor::getPointTimePosition(int point_time, int full_time, int width, int radius)
{
    // An empty program has length 0, and dividing by it would crash; its points then sit at
    // position 0.
    if (full_time == 0)
        return 0;
    // Time 150 of 500 on a bar 1000 wide lies at 300, so the item is put at 275.
    return (point_time * width) / full_time - radius;
}

int DovantaGraphEditor::getPointTime(int point_position, int full_time, int width, int radius)
{
    if (width <= 0)
        return 0;
    // Not limited to the program: a position left of the bar gives a negative time and one to the
    // right a time past the end. The callers bound the result to 0..fullTime.
    return ((point_position + radius) * full_time) / width;
}

// The id after the highest; ids stay below the end point's, taking the
// lowest free one when the top is used up. -2 when the curve is full.
int DovantaGraphEditor::getNextPointId(const QMap<int, DvScenePoint> &map)
{
    if (map.isEmpty())
        return 0;
    // Compared before adding: a hostile id at the top of the int range must not overflow.
    if (map.lastKey() < DvScenePoint::endId - 1)
        return map.lastKey() + 1;
    // Reached when the highest id is taken, even though deleted points may have left gaps below
    // it. With ids 0 and endId - 1 in use the next one is 1.
    for (int id = 0; id < DvScenePoint::endId; ++id) {
        if (!map.contains(id))
            return id;
    }
    return DvScenePoint::noPoint;
}

// ------------------------------------------------------------------ building

void DovantaGraphEditor::initGraphics(DvScene *scene)
{
    // The sizes given to the bars here are placeholders; repositionItems sets the real ones once a
    // program is shown. The length in the page state is read for the end points, but placeStartEnd
    // writes it again at each layout.
    this->scene = scene;
    connect(scene, &DvScene::xCord, this, &DovantaGraphEditor::sceneXCord);

    resultBar = new DvBarItem(nullptr, QRectF(0, 0, 100, 50), 10, -1);
    resultBar->setZValue(1);
    scene->addItem(resultBar);
    resultGradient = QLinearGradient(0, 0, 250, 0);

    // The curve bars are children of the result strip, so panning means moving the strip alone,
    // and hiding it hides the curves, points and axis with it. Their positions are relative to the
    // strip.
    led.bar = new DvBarItem(resultBar, QRectF(0, 0, 100, 50), 0, -1);
    connect(led.bar, QOverload<int, int>::of(&DvBarItem::clicked), this, &DovantaGraphEditor::sceneBarClicked);
    led.gradient = QLinearGradient(0, 0, 0, 250);
    led.gradient.setColorAt(0, QColor(255, 255, 255));
    led.gradient.setColorAt(1, Qt::black);
    led.start = addPoint(DvScenePoint::startId, 0, 0, -1, led.bar);
    led.end = addPoint(DvScenePoint::endId, 0, state->fullTime, -1, led.bar);

    const QColor pure[channelCount] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255)};
    for (int i = 0; i < channelCount; ++i) {
        Curve &c = rgb[i];
        c.bar = new DvBarItem(resultBar, QRectF(0, 0, 100, 50), 0, i);
        c.bar->setZValue(2);
        connect(c.bar, QOverload<int, int, int>::of(&DvBarItem::clicked), this,
                &DovantaGraphEditor::sceneRgbBarClicked);
        c.gradient = QLinearGradient(0, 0, 0, 250);
        c.gradient.setColorAt(0, pure[i]);
        c.gradient.setColorAt(1, Qt::black);
    }
    for (int i = 0; i < channelCount; ++i) {
        Curve &c = rgb[i];
        // The start and end points live as long as their bar and are not kept in the curve's point
        // map. clearScenePoints leaves them alone, and pointOf finds them by their reserved ids.
        c.start = addPoint(DvScenePoint::startId, 0, 0, i, c.bar);
        c.end = addPoint(DvScenePoint::endId, 0, state->fullTime, i, c.bar);
        c.start.item->setZValue(10);
        c.end.item->setZValue(10);
    }
    resultBar->hide();
}

void DovantaGraphEditor::setViewSize(int width, int height)
{
    viewWidth = width;
    viewHeight = height;
}

// Creates the item for a point and connects it, but does not store the point: the caller puts the
// result in its curve. The bar's current size and state->fullTime give the position, so the length
// must be set first. A negative channel means the LED curve, whose items are connected to the
// signals without a channel.
DvScenePoint DovantaGraphEditor::addPoint(int point_id, int value, int time, int channel_id, DvBarItem *parent)
{
    DvScenePoint p;
    p.time = time;
    p.value = value;
    p.point_id = point_id;
    p.item = new AreaPoint(parent, point_id, channel_id);
    p.item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemSendsGeometryChanges);
    const QRectF bar = parent->rect();
    p.item->setSceneMaxXY(int(bar.width()) - 2, int(bar.height()));
    p.item->setSceneMinX(4);
    {
        // With ItemSendsGeometryChanges set, an item can react to being placed by code. A heard
        // itemPosition is handled as a drag, so signals are blocked wherever this class places an
        // item.
        const QSignalBlocker blocker(p.item);
        p.item->setPos(getPointTimePosition(time, state->fullTime, int(bar.width()), pointRadius),
                       getPointValuePosition(value, int(bar.height()), pointRadius));
    }
    connect(p.item, &AreaPoint::pointPressed, this, &DovantaGraphEditor::pointPressed);
    if (channel_id < 0) {
        connect(p.item, QOverload<int, QPoint>::of(&AreaPoint::itemPosition), this,
                &DovantaGraphEditor::pointPositionChanged);
        connect(p.item, QOverload<int>::of(&AreaPoint::clicked), this, &DovantaGraphEditor::pointClicked);
    } else {
        connect(p.item, QOverload<int, int, QPoint>::of(&AreaPoint::itemPosition), this,
                &DovantaGraphEditor::pointRgbPositionChanged);
        connect(p.item, QOverload<int, int>::of(&AreaPoint::clicked), this, &DovantaGraphEditor::pointRgbClicked);
    }
    return p;
}

void DovantaGraphEditor::clearScenePoints(Curve *curve)
{
    // Deleting a graphics item also takes it out of its scene. The map is emptied straight after,
    // so that no entry keeps a pointer to a deleted item.
    for (const DvScenePoint &p : qAsConst(curve->points))
        delete p.item;
    curve->points.clear();
}

bool DovantaGraphEditor::programMode() const
{
    return state->dvMode == DovantaPageState::LedMode || state->dvMode == DovantaPageState::RgbMode;
}

// The index in the list is the channel, with 0 for the LED curve. In a mode without programs the
// list is empty, so loops over it do nothing.
QList<const DovantaGraphEditor::Curve *> DovantaGraphEditor::curves() const
{
    if (state->dvMode == DovantaPageState::LedMode)
        return {&led};
    if (state->dvMode == DovantaPageState::RgbMode)
        return {&rgbCurve(0), &rgbCurve(1), &rgbCurve(2)};
    return {};
}

QList<DovantaGraphEditor::Curve *> DovantaGraphEditor::curves()
{
    if (state->dvMode == DovantaPageState::LedMode)
        return {&led};
    if (state->dvMode == DovantaPageState::RgbMode)
        return {&rgb[0], &rgb[1], &rgb[2]};
    return {};
}

// In LED mode the channel is ignored, so both 0, as held in the page state, and -1, as used for
// the items, lead to the LED curve.
DovantaGraphEditor::Curve *DovantaGraphEditor::curveOf(int channel)
{
    if (state->dvMode == DovantaPageState::LedMode)
        return &led;
    if (state->dvMode == DovantaPageState::RgbMode && channel >= 0 && channel < channelCount)
        return &rgb[channel];
    return nullptr;
}

// Accepts a null curve, so that it can be chained with curveOf. The pointer leads into the curve
// itself: for an inner point it is valid only until that point is removed.
DvScenePoint *DovantaGraphEditor::pointOf(Curve *curve, int point_id)
{
    if (!curve)
        return nullptr;
    if (point_id == DvScenePoint::startId)
        return &curve->start;
    if (point_id == DvScenePoint::endId)
        return &curve->end;
    auto it = curve->points.find(point_id);
    return it == curve->points.end() ? nullptr : &*it;
}

DvScenePoint *DovantaGraphEditor::focusPoint()
{
    // Ids below startId stand for no focus, while the start point itself can have the focus.
    if (state->currentPointId < DvScenePoint::startId)
        return nullptr;
    return pointOf(curveOf(state->currentChannel), state->currentPointId);
}

// --------------------------------------------------------------- showing

// Every step but the closing return to the base value becomes a point,
// numbered in document order; the last step stays a point too when it does
// not close the curve at the base value and the program's end.
void DovantaGraphEditor::loadCurve(Curve *curve, const QList<DovantaSeq> &steps, int base, int channel)
{
    // state->fullTime must already be the new program's length, because the closing test and
    // addPoint use it. The selection is dropped along with the points, since its ids name points
    // that are about to be deleted.
    clearScenePoints(curve);
    curve->selection.clear();
    curve->start.value = base;
    curve->end.value = base;
    curve->end.time = state->fullTime;
    for (int i = 0; i < steps.size(); ++i) {
        const DovantaSeq &s = steps.at(i);
        // With base 0 and length 300, the steps 255 at 100 and 0 at 300 give one point: the second
        // step is what the end point stands for, and curveSteps adds it again on saving. Were the
        // last step 80 at 300, it would stay a point and be followed by a closing step of duration
        // 0.
        const bool closing = i == steps.size() - 1 && s.value == base && s.end_time == state->fullTime;
        if (closing)
            break;
        if (i >= DvScenePoint::endId) {
            qWarning() << "DovantaGraphEditor::loadCurve too many steps, the rest ignored:" << steps.size();
            break;
        }
        curve->points.insert(i, addPoint(i, clampValue(s.value), s.end_time, channel, curve->bar));
    }
}

void DovantaGraphEditor::showLedProgram(const DovantaLedProgram &prog)
{
    // Taken before anything else changes, because it reads the old points, their length and the
    // typed fields. The order below matters too: startView sets the pan that repositionItems
    // bounds, repositionItems pulls points past the end back before the gradient divides their
    // times by the length, and keepChoice needs the new points.
    const View view = viewBefore(prog.prog_id);
    state->fullTime = prog.length;
    resultBar->show();
    led.bar->show();
    for (Curve &c : rgb)
        c.bar->hide();
    loadCurve(&led, prog.steps, clampValue(prog.led_value), -1);
    qDebug() << "DovantaConfig::createScenePoints seqMap.count:" << prog.steps.size();
    startView(view);
    repositionItems();
    createResultGradient();
    keepChoice(view);
    // pointPressed turns panning off while a point is held. The refill may have deleted that very
    // point, whose release would then not be heard, so panning is turned on again here.
    scene->setSendXCord(true);
}

void DovantaGraphEditor::showRgbProgram(const DovantaRgbProgram &prog)
{
    const View view = viewBefore(prog.prog_id);
    state->fullTime = prog.length;
    resultBar->show();
    led.bar->hide();
    for (Curve &c : rgb)
        c.bar->show();
    qDebug() << "DovantaConfig::createScenePoints seqMap";
    // A channel without steps or base level in the program yields an empty list or 0 from value(),
    // so it shows as a flat curve.
    for (int i = 0; i < channelCount; ++i)
        loadCurve(&rgb[i], prog.steps.value(i), clampValue(prog.rgb_values.value(i)), i);
    startView(view);
    repositionItems();
    createResultGradient();
    keepChoice(view);
    scene->setSendXCord(true);
}

void DovantaGraphEditor::hideItems()
{
    if (resultBar)
        resultBar->hide();
    // Forgetting the program makes the next show call start afresh, with the pan at the beginning
    // and no point chosen, even for the same program.
    shownProgId = 0;
}

DovantaGraphEditor::View DovantaGraphEditor::viewBefore(int prog_id)
{
    View view;
    // Pan and choice are carried over only when the same program is filled again, as after another
    // panel's save. For a different program the returned view stays at its defaults.
    view.again = shownProgId != 0 && shownProgId == prog_id;
    shownProgId = prog_id;
    if (!view.again)
        return view;
    view.x = resultBar->x();
    const QList<Curve *> list = curves();
    for (int i = 0; i < list.size(); ++i) {
        // The steps are taken as the user sees them, with typed but unapplied values included, so
        // that a refill with just those values still finds the same points.
        view.steps << stepsOf(seenCurve(*list.at(i), i));
        for (int id : qAsConst(list.at(i)->selection))
            view.selection << qMakePair(i, id);
    }
    if (focusPoint()) {
        view.focusChannel = state->currentChannel;
        view.focusId = state->currentPointId;
    }
    return view;
}

void DovantaGraphEditor::startView(const View &view)
{
    // Bound to the program's length by repositionItems.
    resultBar->setX(view.again ? view.x : 3 * hMargin);
}

// The points chosen before the refill are chosen again where they are still
// there, whatever now lies where they lay.
void DovantaGraphEditor::keepChoice(const View &view)
{
    const QList<Curve *> list = curves();
    QList<QHash<int, int>> ids;
    for (int i = 0; i < list.size(); ++i) {
        list.at(i)->selection.clear();
        // Start and end exist on both sides of a refill and map to themselves. Inner points are
        // numbered anew by loadCurve, so an old id means nothing by itself: if a step was put in
        // front, the point that was 0 may now be 1.
        QHash<int, int> same{{DvScenePoint::startId, DvScenePoint::startId}, {DvScenePoint::endId, DvScenePoint::endId}};
        const QList<Step> before = view.steps.value(i);
        const QList<Step> after = stepsOf(*list.at(i));
        const QList<int> match = matchSteps(before, after);
        for (int k = 0; k < before.size(); ++k) {
            if (match.at(k) >= 0)
                same.insert(before.at(k).point_id, after.at(match.at(k)).point_id);
        }
        ids << same;
    }
    // A focused point that has no counterpart falls back to noPoint, and the channel is reset to 0
    // with it.
    const int focus = ids.value(view.focusChannel).value(view.focusId, DvScenePoint::noPoint);
    state->currentPointId = focus;
    state->currentChannel = focus == DvScenePoint::noPoint ? 0 : view.focusChannel;
    for (const auto &chosen : view.selection) {
        const int id = ids.value(chosen.first).value(chosen.second, DvScenePoint::noPoint);
        if (id != DvScenePoint::noPoint && chosen.first < list.size() && !list.at(chosen.first)->selection.contains(id))
            list.at(chosen.first)->selection.append(id);
    }
    // The marks and the fields still show the state before the refill. setPointControlWidgets also
    // resets the typed flags, which viewBefore has made use of by now.
    markPoint(state->currentPointId);
    setPointControlWidgets();
}

// Points of equal time all stay, in id order, so that no step of a loaded
// program is lost.
QList<DovantaGraphEditor::Step> DovantaGraphEditor::stepsOf(const Curve &curve) const
{
    QList<DvScenePoint> points = curve.points.values();
    std::stable_sort(points.begin(), points.end(), [](const DvScenePoint &a, const DvScenePoint &b) {
        return a.time != b.time ? a.time < b.time : a.point_id < b.point_id;
    });
    // A duration is the distance to the previous point in time: points at 100, 300 and 300 give
    // durations 100, 200 and 0. This turns the absolute times of the curve back into the form a
    // program is stored in.
    QList<Step> steps;
    int previous = 0;
    for (const DvScenePoint &p : qAsConst(points)) {
        steps.append({p.point_id, p.value, p.time, p.time - previous});
        previous = p.time;
    }
    return steps;
}

// The heaviest matching that keeps the order (weighted by how much of each
// pair agrees), found from the end so that it is read from the start. A
// curve holds fewer than DvScenePoint::endId points: the table stays small.
QList<int> DovantaGraphEditor::matchSteps(const QList<Step> &before, const QList<Step> &after)
{
    const int n = before.size();
    const int m = after.size();
    const auto agree = [&](int i, int j) {
        const Step &a = before.at(i);
        const Step &b = after.at(j);
        // A different level rules a pair out. Otherwise the time and the duration count 1 each:
        // after an earlier step was lengthened, later ones keep their duration but not their time,
        // and can still be recognised.
        if (a.value != b.value)
            return 0;
        return int(a.time == b.time) + int(a.duration == b.duration);
    };
    // best(i, j): the weight of the best matching of before[i..] with after[j..].
    QVector<int> best((n + 1) * (m + 1), 0);
    // The table has one row and one column more than there are steps. They stay 0 and stand for
    // nothing left to match, so the loops need no special case at the ends.
    const auto at = [&](int i, int j) -> int & { return best[i * (m + 1) + j]; };
    for (int i = n - 1; i >= 0; --i) {
        for (int j = m - 1; j >= 0; --j) {
            const int pair = agree(i, j);
            at(i, j) = std::max({at(i + 1, j), at(i, j + 1), pair ? pair + at(i + 1, j + 1) : 0});
        }
    }
    QList<int> match;
    int i = 0;
    int j = 0;
    while (i < n) {
        const int pair = j < m ? agree(i, j) : 0;
        // A pair is taken only where it reaches the best weight. Failing that, the old step is
        // given up if this costs nothing, and otherwise the new step is skipped. Once after is
        // used up, the remaining old steps get -1.
        if (pair && at(i, j) == pair + at(i + 1, j + 1)) {
            match << j++;
            ++i;
        } else if (j >= m || at(i, j) == at(i + 1, j)) {
            match << -1;
            ++i;
        } else {
            ++j;
        }
    }
    return match;
}

// ------------------------------------------------------------------ layout

void DovantaGraphEditor::repositionItems()
{
    if (!resultBar || !programMode())
        return;
    const int W = viewWidth;
    const int H = viewHeight;
    const int V = vMargin;
    const int FT = state->fullTime;
    const bool ledMode = state->dvMode == DovantaPageState::LedMode;
    // For LED the height less three margins is split 1:2 between strip and curve: height 630 with
    // margin 10 gives 200 and 400. For RGB five margins come off, a sixth goes to the strip and
    // 5/18 to each curve: height 590 gives 90 and three times 150.
    const int stripHeight = ledMode ? (H - 3 * V) / 3 : (H - 5 * V) / 6;
    resultBar->setRect(0, 0, 2 * FT, qMax(0, stripHeight));
    // The leftmost pan position, at which the end of the program is in view. For a program shorter
    // than the view it lies to the right of scrollMaxX.
    scrollMinX = int(W - resultBar->rect().width() - 3 * V);
    scrollMaxX = 3 * hMargin;
    // The pan stays, within the program's length.
    resultBar->setPos(qMin(qreal(scrollMaxX), qMax(qreal(scrollMinX), resultBar->x())), V);
    const int barHeight = qMax(0, ledMode ? 2 * (H - 3 * V) / 3 : 5 * (H - 5 * V) / 18);
    const QList<Curve *> list = curves();
    for (int i = 0; i < list.size(); ++i) {
        Curve *c = list.at(i);
        c->bar->setRect(0, 0, 2 * FT, barHeight);
        c->bar->setPos(0, ledMode ? stripHeight + V : stripHeight + V * (i + 1) + i * barHeight);
        c->gradient.setFinalStop(0, barHeight);
        c->bar->setGradient(&c->gradient);
    }
    setPointsMaxXY();
    createAxis();
}

void DovantaGraphEditor::placePoint(DvScenePoint *p, DvBarItem *bar, bool x, bool y)
{
    // Without this the move could come back through itemPosition as a drag, changing the point
    // again from rounded pixels and shifting the associated points a second time.
    const QSignalBlocker blocker(p->item);
    const QRectF r = bar->rect();
    QPointF pos = p->item->pos();
    if (x)
        pos.setX(getPointTimePosition(p->time, state->fullTime, int(r.width()), pointRadius));
    if (y)
        pos.setY(getPointValuePosition(p->value, int(r.height()), pointRadius));
    p->item->setPos(pos);
}

// The start point's value is the one that counts: the end point's value and time are overwritten
// here from it and from the program's length. Both items get a fixed x, so dragging them changes
// the level alone.
void DovantaGraphEditor::placeStartEnd(Curve *curve)
{
    const QRectF r = curve->bar->rect();
    const int w = int(r.width());
    const int h = int(r.height());
    {
        const QSignalBlocker blocker(curve->start.item);
        curve->start.item->setSceneMaxXY(0, h);
        curve->start.item->setPos(-pointRadius, getPointValuePosition(curve->start.value, h, pointRadius));
    }
    {
        const QSignalBlocker blocker(curve->end.item);
        curve->end.time = state->fullTime;
        curve->end.value = curve->start.value;
        curve->end.item->setSceneMaxXY(w, h);
        curve->end.item->setSceneMinX(w);
        curve->end.item->setPos(w - pointRadius, getPointValuePosition(curve->end.value, h, pointRadius));
    }
}

void DovantaGraphEditor::setPointsMaxXY()
{
    for (Curve *c : curves()) {
        const QRectF r = c->bar->rect();
        for (DvScenePoint &p : c->points) {
            // Shortening a program changes the points for good: a point at 400 goes to 300 with a
            // new length of 300 and stays there when the length grows to 500 again.
            if (p.time > state->fullTime)
                p.time = state->fullTime;
            const QSignalBlocker blocker(p.item);
            p.item->setSceneMaxXY(int(r.width()) - 2, int(r.height()));
            p.item->setSceneMinX(4);
            placePoint(&p, c->bar, true, true);
        }
        placeStartEnd(c);
    }
}

void DovantaGraphEditor::clearAxis()
{
    qDeleteAll(axisLabels);
    axisLabels.clear();
    // All four curves are cleared, not just those of the current mode, because the lines may come
    // from a program shown in the other mode.
    for (Curve *c : {&led, &rgb[0], &rgb[1], &rgb[2]}) {
        qDeleteAll(c->gridLines);
        c->gridLines.clear();
    }
}

void DovantaGraphEditor::createAxis()
{
    clearAxis();
    const int FT = state->fullTime;
    const QLocale &locale = Singleton::getInstance()->locale;
    // At two pixels per hundredth, half a second is 100 pixels and a full second 200. The third
    // label thus reads 1.5 and is centred at 300, and the grid lines below stand at whole seconds.
    // A change of scale in repositionItems has to be made here too.
    for (int i = 1; i <= FT / 50; ++i) {
        auto *label = new QGraphicsTextItem(QStringLiteral("%1").arg(locale.toString(i * 0.5, 'g', 6)), resultBar);
        const QRectF b = label->boundingRect();
        label->setPos(i * 100 - b.width() / 2, resultBar->rect().height() - b.height());
        axisLabels.append(label);
    }
    for (Curve *c : curves()) {
        for (int j = 1; j <= FT / 100; ++j) {
            auto *line = new QGraphicsLineItem(0, 0, 0, c->bar->rect().height(), c->bar);
            line->setPos(j * 200, 0);
            c->gridLines.append(line);
        }
    }
}

// --------------------------------------------------------------- scrolling

void DovantaGraphEditor::sceneXCord(int x)
{
    if (!resultBar)
        return;
    const qreal current = resultBar->x();
    // x is a distance to move by, not a position. A step past a limit is shortened to end on it:
    // at -90 with the limit -100, a step of -25 becomes -10.
    if (x < 0 && current > scrollMinX) {
        if (current + x < scrollMinX)
            x = int(scrollMinX - current);
        resultBar->moveBy(x, 0);
    } else if (x > 0 && current < scrollMaxX) {
        if (current + x > scrollMaxX)
            x = int(scrollMaxX - current);
        resultBar->moveBy(x, 0);
    }
    // Ctrl is held while points are being gathered, and a small pan in between must not lose them.
    if (!ctrlHeld())
        clearFocus();
}

void DovantaGraphEditor::clearFocus()
{
    state->currentPointId = DvScenePoint::noPoint;
    for (Curve *c : {&led, &rgb[0], &rgb[1], &rgb[2]})
        c->selection.clear();
    markPoint(DvScenePoint::noPoint);
    setPointControlWidgets();
}

// ------------------------------------------------------ focus, association

void DovantaGraphEditor::pointFocused(int channel, int point_id)
{
    Curve *target = curveOf(channel);
    if (!target)
        return;
    if (ctrlHeld()) {
        qDebug() << "DovantaConfig::pointClicked ctrl";
        // The point that had the focus joins the selection before the focus moves on, so
        // Ctrl-clicking a second point associates both. This has to happen before currentPointId
        // is overwritten below.
        if (state->currentPointId >= DvScenePoint::startId) {
            Curve *focus = curveOf(state->currentChannel);
            if (focus && !focus->selection.contains(state->currentPointId))
                focus->selection.append(state->currentPointId);
        }
        if (!target->selection.contains(point_id))
            target->selection.append(point_id);
    } else {
        for (Curve *c : {&led, &rgb[0], &rgb[1], &rgb[2]})
            c->selection.clear();
    }
    state->currentPointId = point_id;
    state->currentChannel = state->dvMode == DovantaPageState::RgbMode ? channel : 0;
    markPoint(point_id);
    emit controlsChanged();
}

void DovantaGraphEditor::pointClicked(int point_id)
{
    pointFocused(0, point_id);
}

void DovantaGraphEditor::pointRgbClicked(int channel_id, int point_id)
{
    pointFocused(channel_id, point_id);
}

void DovantaGraphEditor::markPoint(int point_id)
{
    const QList<Curve *> list = curves();
    for (int i = 0; i < list.size(); ++i) {
        Curve *c = list.at(i);
        // Ids repeat between the RGB curves, so the focused id is marked only in the focused
        // channel. Otherwise choosing point 0 of red would mark point 0 of green and blue as well.
        const bool focusChannel = state->dvMode == DovantaPageState::LedMode || i == state->currentChannel;
        auto keep = [&](int id) { return (focusChannel && id == point_id) || c->selection.contains(id); };
        c->start.item->setClicked(keep(DvScenePoint::startId));
        c->end.item->setClicked(keep(DvScenePoint::endId));
        for (DvScenePoint &p : c->points)
            p.item->setClicked(keep(p.point_id));
    }
}

void DovantaGraphEditor::pointPressed(bool pressed)
{
    // Panning is off while a point is held, so that dragging it does not move the whole program
    // along.
    if (scene)
        scene->setSendXCord(!pressed);
}

// ------------------------------------------------------------ bar clicks

void DovantaGraphEditor::barClicked(Curve *curve, int channel, int x, int y)
{
    // A click on a bar adds a point only when no point has the focus. With a focus, the click just
    // clears it, and a Ctrl-click changes nothing. The new point does not get the focus, so
    // several can be set by clicking in a row.
    if (state->currentPointId < DvScenePoint::startId) {
        const QRectF r = curve->bar->rect();
        const int id = getNextPointId(curve->points);
        if (id == DvScenePoint::noPoint) {
            qWarning() << "DovantaConfig::sceneBarClicked the curve is full";
            return;
        }
        // Click at x 301 on a bar 1000 wide in a program of length 500: 301 * 500 / 1000 gives
        // time 150. The radius is 0 because the click is the spot itself.
        const int time = qBound(0, getPointTime(x, state->fullTime, int(r.width()), 0), state->fullTime);
        const int value = getPointValue(y, int(r.height()), 0);
        curve->points.insert(id, addPoint(id, value, time, channel, curve->bar));
        createResultGradient();
        setModified();
    } else if (!ctrlHeld()) {
        clearFocus();
    }
}

void DovantaGraphEditor::sceneBarClicked(int x, int y)
{
    qDebug() << "DovantaConfig::sceneBarClicked x:" << x << " y:" << y;
    if (state->dvMode == DovantaPageState::LedMode)
        barClicked(&led, -1, x, y);
}

void DovantaGraphEditor::sceneRgbBarClicked(int channel_id, int x, int y)
{
    qDebug() << "DovantaConfig::sceneRgbBarClicked channel_id:" << channel_id << " x:" << x << " y:" << y;
    if (state->dvMode != DovantaPageState::RgbMode || channel_id < 0 || channel_id >= channelCount)
        return;
    state->currentChannel = channel_id;
    barClicked(&rgb[channel_id], channel_id, x, y);
}

// ---------------------------------------------------------------- dragging

void DovantaGraphEditor::pointMoved(Curve *curve, int p_id, QPoint point)
{
    DvScenePoint *p = pointOf(curve, p_id);
    if (!p)
        return;
    // Set before processAssocPoints runs, which skips the focused point; otherwise a selected
    // point would be moved once by the drag and once more by its own delta.
    state->currentPointId = p_id;
    const QRectF r = curve->bar->rect();
    const int value = getPointValue(point.y(), int(r.height()), pointRadius);
    if (p_id == DvScenePoint::startId || p_id == DvScenePoint::endId) {
        // The differences must be taken while the point still holds its old value. Start and end
        // get the new value afterwards, which also overrides a twin that was in the selection and
        // moved along.
        processAssocPoints(0, value - p->value);
        curve->start.value = value;
        curve->end.value = value;
        DvScenePoint *twin = p_id == DvScenePoint::startId ? &curve->end : &curve->start;
        placePoint(twin, curve->bar, false, true);
        const QSignalBlocker blocker(ui->dv_pointValue);
        ui->dv_pointValue->setValue(value);
    } else {
        const int time = qBound(0, getPointTime(point.x(), state->fullTime, int(r.width()), pointRadius),
                                state->fullTime);
        processAssocPoints(time - p->time, value - p->value);
        p->time = time;
        p->value = value;
        const QSignalBlocker valueBlocker(ui->dv_pointValue);
        ui->dv_pointValue->setValue(value);
        const QSignalBlocker timeBlocker(ui->dv_pointTime);
        ui->dv_pointTime->setValue(time / 100.0);
    }
    createResultGradient();
    setModified();
}

void DovantaGraphEditor::pointPositionChanged(int p_id, QPoint point)
{
    if (state->dvMode == DovantaPageState::LedMode)
        pointMoved(&led, p_id, point);
}

void DovantaGraphEditor::pointRgbPositionChanged(int channel_id, int p_id, QPoint point)
{
    if (state->dvMode != DovantaPageState::RgbMode || channel_id < 0 || channel_id >= channelCount)
        return;
    state->currentChannel = channel_id;
    pointMoved(&rgb[channel_id], p_id, point);
}

void DovantaGraphEditor::processAssocPoints(int d_time, int d_value)
{
    const QList<Curve *> list = curves();
    for (int i = 0; i < list.size(); ++i) {
        Curve *c = list.at(i);
        const bool focusChannel = state->dvMode == DovantaPageState::LedMode || i == state->currentChannel;
        for (int id : qAsConst(c->selection)) {
            // The caller sets the focused point itself, to an exact value. The selected points of
            // the other curves move along, even one with the same id.
            if (focusChannel && id == state->currentPointId)
                continue;
            DvScenePoint *p = pointOf(c, id);
            if (p)
                addPointDeltaTimeAndValue(c, p, d_time, d_value);
        }
    }
}

// An associated start or end point takes its twin along: both stand for the
// base value.
void DovantaGraphEditor::addPointDeltaTimeAndValue(Curve *curve, DvScenePoint *p, int d_time, int d_value)
{
    p->value = clampValue(p->value + d_value);
    if (p->point_id == DvScenePoint::startId || p->point_id == DvScenePoint::endId) {
        curve->start.value = p->value;
        curve->end.value = p->value;
        placePoint(&curve->start, curve->bar, false, true);
        placePoint(&curve->end, curve->bar, false, true);
        return;
    }
    // Associated inner points stay strictly inside the program, within 1..fullTime - 1. In a
    // program of 500, a point at 480 moved by 50 stops at 499, and moved back by 50 it is at 449,
    // so its distance to the others is not kept once it meets a limit.
    p->time += d_time;
    if (p->time < 1)
        p->time = 1;
    if (p->time >= state->fullTime)
        p->time = qMax(1, state->fullTime - 1);
    placePoint(p, curve->bar, d_time != 0, d_value != 0);
}

// ------------------------------------------------------------ point controls

void DovantaGraphEditor::changeFocusValue(int value)
{
    Curve *curve = curveOf(state->currentChannel);
    DvScenePoint *p = focusPoint();
    if (!p)
        return;
    value = clampValue(value);
    if (value != p->value) {
        processAssocPoints(0, value - p->value);
        p->value = value;
        if (p->point_id == DvScenePoint::startId || p->point_id == DvScenePoint::endId) {
            curve->start.value = value;
            curve->end.value = value;
            placePoint(&curve->start, curve->bar, false, true);
            placePoint(&curve->end, curve->bar, false, true);
        } else {
            placePoint(p, curve->bar, false, true);
        }
    }
    {
        const QSignalBlocker blocker(ui->dv_pointValue);
        // Written back even when nothing changed, so that the field agrees with the point. If
        // valueTyped is still set, seenCurve then reads the value the point already has.
        ui->dv_pointValue->setValue(p->value);
    }
    createResultGradient();
    setModified();
}

void DovantaGraphEditor::pointUpValue()
{
    if (DvScenePoint *p = focusPoint())
        changeFocusValue(p->value < 255 ? p->value + 1 : p->value);
}

void DovantaGraphEditor::pointDownValue()
{
    if (DvScenePoint *p = focusPoint())
        changeFocusValue(p->value > 0 ? p->value - 1 : p->value);
}

void DovantaGraphEditor::pointValueChanged()
{
    if (focusPoint())
        changeFocusValue(ui->dv_pointValue->value());
}

// A typed or stepped time stays within 1..fullTime.
void DovantaGraphEditor::changeFocusTime(int time)
{
    DvScenePoint *p = focusPoint();
    if (!p || p->point_id == DvScenePoint::startId || p->point_id == DvScenePoint::endId)
        return;
    // The lower bound gives way for a program of length 0: both bounds are then 0, as qBound needs
    // a minimum that is not above the maximum.
    time = qBound(qMin(1, state->fullTime), time, state->fullTime);
    processAssocPoints(time - p->time, 0);
    p->time = time;
    placePoint(p, curveOf(state->currentChannel)->bar, true, false);
    {
        const QSignalBlocker blocker(ui->dv_pointTime);
        ui->dv_pointTime->setValue(p->time / 100.0);
    }
    createResultGradient();
    setModified();
}

void DovantaGraphEditor::pointUpTime()
{
    if (DvScenePoint *p = focusPoint())
        changeFocusTime(p->time < state->fullTime ? p->time + 1 : p->time);
}

void DovantaGraphEditor::pointDownTime()
{
    if (DvScenePoint *p = focusPoint())
        changeFocusTime(p->time > 10 ? p->time - 1 : p->time);
}

void DovantaGraphEditor::pointTimeChanged()
{
    changeFocusTime(seconds100(ui->dv_pointTime->value()));
}

void DovantaGraphEditor::deletePoint()
{
    const int id = state->currentPointId;
    // The start and end points are part of each curve and cannot be deleted, and without a focus
    // there is nothing to delete.
    if (id == DvScenePoint::startId || id == DvScenePoint::endId || id < DvScenePoint::startId)
        return;
    Curve *curve = curveOf(state->currentChannel);
    for (Curve *c : {&led, &rgb[0], &rgb[1], &rgb[2]})
        c->selection.clear();
    if (!curve || !curve->points.contains(id))
        return;
    delete curve->points.take(id).item;
    // The focus must be dropped before the controls are set, since its id no longer leads to a
    // point.
    state->currentPointId = DvScenePoint::noPoint;
    markPoint(DvScenePoint::noPoint);
    setPointControlWidgets();
    createResultGradient();
    setModified();
}

// --------------------------------------------------------------- full time

void DovantaGraphEditor::showSeconds(int fullTimeToShow, bool timeField, bool scaleField)
{
    for (auto [field, show] : {qMakePair(ui->dv_time, timeField), qMakePair(ui->dv_timeScale, scaleField)}) {
        if (!show)
            continue;
        const QSignalBlocker blocker(field);
        field->setValue(fullTimeToShow / 100.0);
    }
}

// The one way to change the length of the program shown. With rescale the points keep their share
// of it; without, they keep their times and those past the new end are moved onto it.
void DovantaGraphEditor::changeFullTime(int fullTime, bool rescale)
{
    if (!programMode() || state->currentProgId == 0)
        return;
    const int prev = state->fullTime;
    state->fullTime = fullTime;
    if (rescale)
        changePointsPositionScale(prev);
    changeBarLength();
    createResultGradient();
    setModified();
}

void DovantaGraphEditor::timeUpClicked()
{
    showSeconds(state->fullTime + 1, true, true);
    changeFullTime(state->fullTime + 1, false);
}

void DovantaGraphEditor::timeDownClicked()
{
    // The button does not shorten below half a second. A program that is already shorter keeps its
    // length.
    const int ft = state->fullTime > minFullTime ? state->fullTime - 1 : state->fullTime;
    showSeconds(ft, true, true);
    changeFullTime(ft, false);
}

void DovantaGraphEditor::timeScaleUpClicked()
{
    showSeconds(state->fullTime + 1, true, true);
    changeFullTime(state->fullTime + 1, true);
}

void DovantaGraphEditor::timeScaleDownClicked()
{
    const int ft = state->fullTime > minFullTime ? state->fullTime - 1 : state->fullTime;
    showSeconds(ft, true, true);
    changeFullTime(ft, true);
}

void DovantaGraphEditor::timeChanged()
{
    const int ft = seconds100(ui->dv_time->value());
    showSeconds(ft, false, true);
    changeFullTime(ft, false);
}

void DovantaGraphEditor::timeScaleChanged()
{
    const int ft = seconds100(ui->dv_timeScale->value());
    showSeconds(ft, true, false);
    changeFullTime(ft, true);
}

void DovantaGraphEditor::changePointsPositionScale(int prev_time)
{
    if (prev_time <= 0)
        return;
    for (Curve *c : curves()) {
        for (DvScenePoint &p : c->points) {
            p.time = rescaledTime(p.time, prev_time, state->fullTime);
            // The bar still has its old width here, so this position is provisional;
            // setPointsMaxXY places the points again once changeBarLength has set the new width.
            placePoint(&p, c->bar, true, false);
        }
    }
}

// A point's time in a program rescaled from length from to length to: its
// share of the program, in whole percent.
int DovantaGraphEditor::rescaledTime(int time, int from, int to)
{
    if (from <= 0)
        return time;
    // Whole percent loses detail: time 333 of 1000 counts as 33, which gives 660 in a program of
    // 2000, not 666. seenCurve uses the same function, so a length typed but not applied yet is
    // saved with the times that applying it would give.
    const int percent = int(std::floor(time * 100.0 / from + 0.5));
    return int(std::floor(to * percent / 100.0 + 0.5));
}

// Follows a change of length without a full layout: the widths and pan limits are set anew, while
// heights and vertical places stay as repositionItems made them.
void DovantaGraphEditor::changeBarLength()
{
    const int FT = state->fullTime;
    QRectF r = resultBar->rect();
    r.setWidth(2 * FT);
    resultBar->setRect(r);
    scrollMinX = int(viewWidth - r.width() - 3 * vMargin);
    scrollMaxX = 3 * hMargin;
    for (Curve *c : curves()) {
        QRectF b = c->bar->rect();
        b.setWidth(2 * FT);
        c->bar->setRect(b);
        c->end.time = FT;
    }
    setPointsMaxXY();
    createAxis();
}

// ------------------------------------------------------------ result strip

void DovantaGraphEditor::createResultGradient()
{
    if (!resultBar)
        return;
    // setColorAt adds to the stops already there, so the old ones have to go first, or moved and
    // deleted points would leave their colours behind.
    resultGradient.setStops({});
    resultGradient.setStart(0, 0);
    resultGradient.setFinalStop(resultBar->rect().width(), 0);
    const int FT = state->fullTime;
    auto grey = [](int v) { return QColor(v, v, v); };
    if (state->dvMode == DovantaPageState::LedMode) {
        resultGradient.setColorAt(0, grey(led.start.value));
        if (FT > 0) {
            for (const DvScenePoint &p : qAsConst(led.points))
                resultGradient.setColorAt(qreal(p.time) / FT, grey(p.value));
        }
        resultGradient.setColorAt(1, grey(led.end.value));
    } else if (state->dvMode == DovantaPageState::RgbMode) {
        QList<int> starts;
        QList<QMap<int, int>> maps;
        QList<int> times;
        for (int i = 0; i < channelCount; ++i) {
            starts.append(rgb[i].start.value);
            QMap<int, int> map;
            for (const DvScenePoint &p : qAsConst(rgb[i].points)) {
                // Of points with equal time in one channel, the one with the highest id counts, as
                // insert replaces. The same holds for a point at the very end, which gives way to
                // the end point's value below.
                map.insert(p.time, p.value);
                if (!times.contains(p.time))
                    times.append(p.time);
            }
            map.insert(FT, rgb[i].end.value);
            maps.append(map);
        }
        std::sort(times.begin(), times.end());
        qDebug() << "DovantaConfig::createResultGradient time_points:" << times;
        resultGradient.setColorAt(0, QColor(starts[0], starts[1], starts[2]));
        if (FT > 0) {
            for (int t : qAsConst(times)) {
                // The colour at 0 is the base colour set above. The times are collected from all
                // channels, because a point in one channel bends the mixed colour while the others
                // are between two of their points.
                if (t > 0)
                    resultGradient.setColorAt(qreal(t) / FT, calcRgbColor(t, starts, maps));
            }
        }
        resultGradient.setColorAt(1, QColor(rgb[0].end.value, rgb[1].end.value, rgb[2].end.value));
    }
    resultBar->setGradient(&resultGradient);
}

// Mixes the colour at a time by linear interpolation in each channel. From 0 at time 0 to 200 at
// time 400, time 100 gives 0 + 100 * 200 / 400 = 50. The maps must hold an entry at or after the
// time, which the caller ensures with the end point; a channel without one stays 0.
QColor DovantaGraphEditor::calcRgbColor(int time, const QList<int> &startValues, const QList<QMap<int, int>> &valuePoints)
{
    int rgbValues[channelCount] = {0, 0, 0};
    for (int k = 0; k < channelCount && k < valuePoints.size(); ++k) {
        int from_time = 0;
        int from_value = startValues.value(k);
        const QMap<int, int> &map = valuePoints.at(k);
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            if (it.key() >= time) {
                int value;
                // Guards the division below. As the keys rise, this can be true only for a first
                // entry at time 0.
                if (it.key() == from_time)
                    value = from_value;
                else
                    value = from_value + ((time - from_time) * (it.value() - from_value)) / (it.key() - from_time);
                qDebug() << "DovantaConfig::calcRgbColor from_time:" << from_time << " from_value:" << from_value
                         << " x_time:" << time << " k:" << k << " x_value:" << value;
                rgbValues[k] = clampValue(value);
                break;
            }
            from_time = it.key();
            from_value = it.value();
        }
    }
    return QColor(rgbValues[0], rgbValues[1], rgbValues[2], 255);
}

// ---------------------------------------------------------------- controls

void DovantaGraphEditor::setPointControlWidgets()
{
    const QList<QWidget *> pointControls{ui->dv_upPointValue, ui->dv_downPointValue, ui->dv_pointValue,
                                         ui->dv_upPointTime,  ui->dv_downPointTime,  ui->dv_pointTime};
    const QList<QWidget *> timeControls{ui->dv_upTime,      ui->dv_downTime, ui->dv_upTimeScale,
                                        ui->dv_downTimeScale, ui->dv_time,     ui->dv_timeScale};
    const QSignalBlocker b1(ui->dv_pointValue);
    const QSignalBlocker b2(ui->dv_pointTime);
    const QSignalBlocker b3(ui->dv_time);
    const QSignalBlocker b4(ui->dv_timeScale);
    // From here the fields show the curve's own values, so nothing counts as typed. A typed value
    // not applied by now is dropped, which is why viewBefore reads it before a refill.
    valueTyped = false;
    timeTyped = false;
    lengthTyped = false;
    scaleTyped = false;
    if (!programMode()) {
        for (QWidget *w : pointControls + timeControls)
            w->setEnabled(false);
        ui->dv_pointDelete->setEnabled(false);
        for (QDoubleSpinBox *f : {ui->dv_pointTime, ui->dv_time, ui->dv_timeScale})
            f->setValue(0);
        ui->dv_pointValue->setValue(0);
        return;
    }
    const int id = state->currentPointId;
    Curve *curve = curveOf(state->currentChannel);
    if (id == DvScenePoint::startId || id == DvScenePoint::endId) {
        ui->dv_pointDelete->setEnabled(false);
        ui->dv_pointTime->setValue(0);
        ui->dv_pointValue->setValue(curve ? curve->start.value : 0);
        // Relies on the order of the list above, whose first three entries are the controls of the
        // value. A start or end point has a level to change but no time.
        for (int i = 0; i < pointControls.size(); ++i)
            pointControls.at(i)->setEnabled(i < 3);
    } else if (id < DvScenePoint::startId) {
        ui->dv_pointDelete->setEnabled(false);
        ui->dv_pointTime->setValue(0);
        for (QWidget *w : pointControls)
            w->setEnabled(false);
    } else if (const DvScenePoint *p = pointOf(curve, id)) {
        ui->dv_pointDelete->setEnabled(true);
        // The maximum is set before the value, which the spin box would otherwise cut to the limit
        // of an earlier, shorter program.
        ui->dv_pointTime->setMaximum(qMax(0.01, state->fullTime / 100.0));
        ui->dv_pointTime->setValue(p->time / 100.0);
        ui->dv_pointValue->setValue(p->value);
        for (QWidget *w : pointControls)
            w->setEnabled(true);
    } else {
        return;
    }
    const bool shown = state->currentProgId != 0;
    for (QWidget *w : timeControls)
        w->setEnabled(shown);
    ui->dv_time->setValue(shown ? state->fullTime / 100.0 : 0);
    ui->dv_timeScale->setValue(shown ? state->fullTime / 100.0 : 0);
}

void DovantaGraphEditor::setModified()
{
    // Called after a change to the curve is complete, so that whoever hears edited can already
    // read the new steps.
    state->modified = 1;
    emit edited();
}

// ------------------------------------------------------------------ saving

// The points in time order, then the return to the base value at the end.
QList<DovantaRequest::Step> DovantaGraphEditor::curveSteps(const Curve &curve, int channel) const
{
    QList<DovantaRequest::Step> steps;
    int previous = 0;
    for (const Step &p : stepsOf(curve)) {
        steps.append({steps.size(), p.value, p.duration, channel});
        previous = p.time;
    }
    // With base 0, length 300 and one point of 255 at 100 the steps are 255 in 100 and 0 in 200:
    // the durations add up to the length. The closing step is added even when a point lies at the
    // end, with duration 0, and loadCurve recognises it when the program is shown again.
    steps.append({steps.size(), curve.end.value, qMax(0, curve.end.time - previous), channel});
    return steps;
}

// Returns a copy of the curve with typed but unapplied field values put in, so that a save sends
// what the user sees. Neither the curve nor the scene changes; the copy shares the item pointers,
// which must not be deleted through it.
DovantaGraphEditor::Curve DovantaGraphEditor::seenCurve(const Curve &curve, int channel) const
{
    Curve seen = curve;
    // Compared by address, so the argument has to be one of the class's own curves, not a copy. A
    // curve of the other mode is returned as it is, since the fields do not describe it.
    if (!curves().contains(&curve))
        return seen;
    // A length typed: the points past it end with it; one typed to rescale
    // to: the points keep their share of it.
    if (lengthTyped || scaleTyped) {
        const int length = seconds100((scaleTyped ? ui->dv_timeScale : ui->dv_time)->value());
        // In a program of 500 with 300 typed, a point at 400 goes to 300 for a plain length and to
        // 240, its 80 percent, for a rescale. The old length is still needed here, so end.time is
        // set after the loop.
        for (DvScenePoint &p : seen.points)
            p.time = scaleTyped ? rescaledTime(p.time, seen.end.time, length) : qMin(p.time, length);
        seen.end.time = length;
    }
    const int id = state->currentPointId;
    if ((!valueTyped && !timeTyped) || channel != state->currentChannel)
        return seen;
    if (id == DvScenePoint::startId || id == DvScenePoint::endId) {
        if (valueTyped)
            seen.start.value = seen.end.value = clampValue(ui->dv_pointValue->value());
        return seen;
    }
    const auto point = seen.points.find(id);
    if (point == seen.points.end())
        return seen;
    if (valueTyped)
        point->value = clampValue(ui->dv_pointValue->value());
    // Bounded by the copy's end, which may just have been changed by a typed length, and by the
    // same rule as in changeFocusTime.
    if (timeTyped)
        point->time = qBound(qMin(1, seen.end.time), seconds100(ui->dv_pointTime->value()), seen.end.time);
    return seen;
}

int DovantaGraphEditor::ledBaseValue() const
{
    return seenCurve(led, 0).start.value;
}

QList<DovantaRequest::Step> DovantaGraphEditor::ledSteps() const
{
    // Two channel numbers on purpose: 0 is what the page state holds as the focused channel in LED
    // mode, so the typed fields are found, and -1 marks the steps as belonging to no colour.
    return curveSteps(seenCurve(led, 0), -1);
}

QList<DovantaRequest::Step> DovantaGraphEditor::rgbSteps() const
{
    QList<DovantaRequest::Step> steps;
    // The steps follow one another as red, green and blue, and the numbering starts at 0 again in
    // each channel, so a step is identified by its channel and number together.
    for (int i = 0; i < channelCount; ++i)
        steps += curveSteps(seenCurve(rgbCurve(i), i), i);
    return steps;
}

QList<int> DovantaGraphEditor::rgbBaseValues() const
{
    QList<int> levels;
    // Read through seenCurve like the steps, so that the base level sent matches the closing steps
    // of rgbSteps when the start or end value has just been typed.
    for (int i = 0; i < channelCount; ++i)
        levels << seenCurve(rgbCurve(i), i).start.value;
    return levels;
}
