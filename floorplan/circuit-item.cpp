/*
 * Shows a circuit's state picture, paints a gradient glow beneath it while the circuit is on, and
 * tells taps from holds. The glow text is kept unparsed until something needs the gradient; level
 * and colour changes arriving before that are noted and replayed by prepareGlow. Dimmer and RGB
 * values reach the gradient through applyLevel and setRgbStop, whether they come from a setter or
 * from a program timer. A press moves the status to its pressed twin, and a drag, a release or the
 * hold timer moves it back through cancelPress.
 */
#include "floorplan/circuit-item.h"

#include "core/helper.h"
#include "core/icon-types.h"
#include "core/message-handler.h"
#include "core/singleton.h"
#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QLoggingCategory>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>
#include <QtMath>

#include <utility>

namespace {

// Text that is not a number becomes 0 and keeps its place, so "10xax5" gives 10, 0, 5.
QList<int> numbers(const QString &text, QChar separator)
{
    QList<int> list;
    for (const QString &part : text.split(separator))
        list.append(part.toInt());
    return list;
}
}

CircuitItem::CircuitItem(int lc, int icon, int e, int sx, int sy)
    : eid(e)
    , lc_id(lc)
    , icon_id(icon)
    , scale_x(sx)
    , scale_y(sy)
{
    setTransformationMode(Qt::SmoothTransformation);
    loadPixmaps();
}

// Defined here because the header only forward-declares QGradient, and unique_ptr needs the
// complete type to delete it.
CircuitItem::~CircuitItem() = default;

int CircuitItem::dimmerLevel(int dimmer_val, int dimmer_upt)
{
    if (dimmer_upt <= 0)
        return 0;
    // Multiplying before dividing keeps the fraction: 50 of 100 gives 12750 / 100 = 127, where 50
    // / 100 first would give 0.
    return qBound(0, dimmer_val * 255 / dimmer_upt, 255);
}

void CircuitItem::loadPixmaps()
{
    // A glow not drawn yet keeps the size it was given with.
    prepareGlow();
    // Clearing the flags makes statePixmap fetch each state again on its next use; state 0 is
    // fetched at once because the item's size comes from it.
    for (bool &loaded : pixmapLoaded)
        loaded = false;
    const QPixmap &off = statePixmap(0);
    const double ratio = qMax(1, Singleton::getInstance()->pixelRatio);
    // Has to come before the size changes, since boundingRect is computed from it and the scene
    // must drop the old area first.
    prepareGeometryChange();
    size = QSize(qRound(off.width() / ratio), qRound(off.height() / ratio));
}

// The state must be 0 to 3, as it indexes the arrays unchecked; setCurrentPixmap tests the status
// before calling.
const QPixmap &CircuitItem::statePixmap(int state)
{
    if (!pixmapLoaded[state]) {
        pixmapLoaded[state] = true;
        Helper::dictToPix(Helper::iconKey(IconCircuit, eid, state, scale_x, scale_y), &pixmaps[state]);
    }
    return pixmaps[state];
}

void CircuitItem::setCurrentPixmap()
{
    // An unknown status stays stored, but the picture shown before it remains.
    if (status < 0 || status > 3) {
        qWarning() << "CircuitItem::setStatus unknown status:" << status;
        return;
    }
    setPixmap(statePixmap(status));
}

void CircuitItem::setStatus(int s)
{
    status = s;
    setCurrentPixmap();
    update();
}

int CircuitItem::isStatus()
{
    return status;
}

// Maps 0 to 2 and 1 to 3 for a press, and back again. Repeating a call changes nothing, so
// cancelPress may run more than once per gesture. The picture is not touched here; callers follow
// up with setCurrentPixmap.
void CircuitItem::setPressStatus(bool set)
{
    if (set) {
        if (status == 0)
            status = 2;
        else if (status == 1)
            status = 3;
    } else {
        if (status == 2)
            status = 0;
        else if (status == 3)
            status = 1;
    }
}

void CircuitItem::setGradient(QString cfg)
{
    // An empty text keeps the present glow instead of removing it.
    if (cfg.isEmpty())
        return;
    // An earlier glow not drawn yet may leave its level stop to this one.
    prepareGlow();
    glowText = cfg;
    glowPending = true;
    update();
}

void CircuitItem::prepareGlow()
{
    if (!glowPending)
        return;
    // Cleared before the replay below; otherwise applyLevel and setRgbStop would note their values
    // again instead of changing the gradient.
    glowPending = false;
    buildGlow(std::exchange(glowText, QString()));
    const std::optional<int> level = std::exchange(pendingLevel, std::nullopt);
    const std::optional<QColor> rgbStop = std::exchange(pendingRgbStop, std::nullopt);
    // The two changes are replayed in the order they arrived, because when both stops lie at 0.9
    // the later one must win.
    if (!rgbStopLast && rgbStop)
        setRgbStop(*rgbStop);
    if (level)
        applyLevel(*level);
    if (rgbStopLast && rgbStop)
        setRgbStop(*rgbStop);
}

const QGradient *CircuitItem::glowGradient()
{
    prepareGlow();
    return gradient.get();
}

QPolygonF CircuitItem::glowArea()
{
    prepareGlow();
    return area;
}

int CircuitItem::levelAlpha()
{
    prepareGlow();
    return levelColor.alpha();
}

// Expects four parts separated by spaces: corners, kind (0 radial, 1 linear), geometry and colour
// stops. With fewer parts the former glow stays; with another kind or bad geometry the gradient
// becomes null and paint draws no glow.
void CircuitItem::buildGlow(const QString &cfg)
{
    const QStringList parts = cfg.split(QLatin1Char(' '));
    if (parts.count() < 4) {
        qWarning() << "CircuitItem::setGradient DISCARDED gradient:" << cfg;
        return;
    }
    glowKind = parts.at(1).toInt();
    QGradient *made = nullptr;
    if (glowKind == 0)
        made = createRadialGradient(parts.at(2), parts.at(3));
    else if (glowKind == 1)
        made = createLinearGradient(parts.at(2), parts.at(3));
    gradient.reset(made);

    area.clear();
    for (const QString &corner : parts.at(0).split(QLatin1Char('x'))) {
        const QStringList xy = corner.split(QLatin1Char(':'));
        if (xy.count() < 2)
            continue;
        // Corners are percentages of the icon size: on an 80 by 60 icon "50:100" becomes the point
        // (40, 60).
        area.append(QPointF(int(size.width() * xy.at(0).toInt() / 100.0), int(size.height() * xy.at(1).toInt() / 100.0)));
    }
}

// Takes centre x and y, focal x and y, and radius, all in percent, the radius of half the width:
// 50 on an 80 wide icon gives 20. The caller owns the returned gradient.
QGradient *CircuitItem::createRadialGradient(QString item, QString color)
{
    const QList<int> g = numbers(item, QLatin1Char('x'));
    if (g.count() < 5) {
        qWarning() << "CircuitItem::createRadialGradient DISCARDED geometry:" << item;
        return nullptr;
    }
    const QPointF centre(int(size.width() * g.at(0) / 100.0), int(size.height() * g.at(1) / 100.0));
    const QPointF focal(int(size.width() * g.at(2) / 100.0), int(size.height() * g.at(3) / 100.0));
    const qreal radius = int((size.width() / 2) * g.at(4) / 100.0);
    auto *radial = new QRadialGradient(centre, radius, focal);
    setColorForGradient(radial, color);
    return radial;
}

// Takes start x and y, then end x and y, in percent of the icon size. The caller owns the result,
// as with the radial one.
QGradient *CircuitItem::createLinearGradient(QString item, QString color)
{
    const QList<int> g = numbers(item, QLatin1Char('x'));
    if (g.count() < 4) {
        qWarning() << "CircuitItem::createLinearGradient DISCARDED geometry:" << item;
        return nullptr;
    }
    auto *linear = new QLinearGradient(QPointF(int(size.width() * g.at(0) / 100.0), int(size.height() * g.at(1) / 100.0)),
                                       QPointF(int(size.width() * g.at(2) / 100.0), int(size.height() * g.at(3) / 100.0)));
    setColorForGradient(linear, color);
    return linear;
}

// Reads stops written as position:colour:alpha and joined by x; "50:red:128" puts half-transparent
// red at 0.5. A bad stop is skipped but still counts in the index.
void CircuitItem::setColorForGradient(QGradient *target, QString color)
{
    qCDebug(lcDefault) << "CircuitItem::setColorForGradient color:" << color;
    const QStringList stops = color.split(QLatin1Char('x'));
    for (int i = 0; i < stops.count(); ++i) {
        const QStringList f = stops.at(i).split(QLatin1Char(':'));
        if (f.count() < 3 || !QColor::isValidColor(f.at(1))) {
            qWarning() << "CircuitItem::setColorForGradient DISCARDED stop:" << stops.at(i);
            continue;
        }
        const int pos = qBound(0, f.at(0).toInt(), 100);
        QColor c(f.at(1));
        c.setAlpha(qBound(0, f.at(2).toInt(), 255));
        qCDebug(lcDefault) << "CircuitItem::setColorForGradient i:" << i << " color:" << c << " alpha:" << c.alpha()
                           << " at:" << pos / 100;
        target->setColorAt(pos / 100.0, c);
        // The second stop is the one applyLevel later fades, so its position and colour are
        // remembered.
        if (i == 1) {
            levelPos = pos / 100.0;
            levelColor = c;
        }
    }
}

void CircuitItem::applyLevel(int alpha)
{
    if (glowPending) {
        pendingLevel = alpha;
        rgbStopLast = false;
        return;
    }
    // A negative position means that no second stop has been read yet, so there is nothing to
    // fade.
    if (!gradient || levelPos < 0)
        return;
    levelColor.setAlpha(qBound(0, alpha, 255));
    gradient->setColorAt(levelPos, levelColor);
}

void CircuitItem::setRgbStop(const QColor &colour)
{
    if (glowPending) {
        pendingRgbStop = colour;
        rgbStopLast = true;
        return;
    }
    if (gradient)
        gradient->setColorAt(0.9, colour);
}

// rgbVal can be indexed up to 2 here because it starts with three values and the setters store
// exactly three.
void CircuitItem::applyRgbStop()
{
    setRgbStop(QColor(qBound(0, rgbVal.at(0), 255), qBound(0, rgbVal.at(1), 255), qBound(0, rgbVal.at(2), 255), 100));
}

void CircuitItem::applyRgbColour()
{
    // The mean of the channels sets the level: 255, 140 and 0 give 131. The colour stop follows,
    // so it wins if the level stop is also at 0.9.
    applyLevel((rgbVal.at(0) + rgbVal.at(1) + rgbVal.at(2)) / 3);
    applyRgbStop();
}

// Dimmer and RGB share this timer, so whichever is set up first creates it and the second call
// returns early.
void CircuitItem::createHoldTimer()
{
    if (holdTimer)
        return;
    holdTimer = new QTimer(this);
    holdTimer->setObjectName(QStringLiteral("holdTimer"));
    holdTimer->setSingleShot(true);
    holdTimer->setInterval(500);
    connect(holdTimer, &QTimer::timeout, this, &CircuitItem::dimmerTimerTimeout);
}

void CircuitItem::setDimmer(bool d, int value)
{
    dimmer = d;
    if (!d)
        return;
    qCDebug(lcDefault) << "CircuitItem::setDimmer icon_id:" << icon_id << " dimmer_val:" << value;
    createHoldTimer();
    dimmerVal = value;
    applyLevel(value);
    if (!dimmerProgramTimer) {
        dimmerProgramTimer = new QTimer(this);
        dimmerProgramTimer->setObjectName(QStringLiteral("dimmerProgramTimer"));
        dimmerProgramTimer->setInterval(100);
        connect(dimmerProgramTimer, &QTimer::timeout, this, &CircuitItem::dimmerProgramTimerTimeout);
    }
}

// A value set directly ends a running program, which would otherwise overwrite it on its next
// tick.
void CircuitItem::setDimmerVal(int value)
{
    dimmerVal = value;
    if (dimmerProgramTimer)
        dimmerProgramTimer->stop();
    applyLevel(value);
    update();
}

int CircuitItem::getDimmerVal()
{
    return dimmerVal;
}

void CircuitItem::setRgb(bool r, QList<int> values)
{
    rgb = r;
    if (!r)
        return;
    qCDebug(lcDefault) << "CircuitItem::setRgb icon_id:" << icon_id << " rgb_val:" << values;
    if (values.count() >= 3)
        rgbVal = values.mid(0, 3);
    else
        qWarning() << "CircuitItem::setRgb DISCARDED rgb_val:" << values;
    createHoldTimer();
    // The brightest channel sets the level here, whereas applyRgbColour uses the mean.
    applyLevel(qMax(rgbVal.at(0), qMax(rgbVal.at(1), rgbVal.at(2))));
    applyRgbStop();
    if (!rgbProgramTimer) {
        rgbProgramTimer = new QTimer(this);
        rgbProgramTimer->setObjectName(QStringLiteral("rgbProgramTimer"));
        rgbProgramTimer->setInterval(100);
        connect(rgbProgramTimer, &QTimer::timeout, this, &CircuitItem::rgbProgramTimerTimeout);
    }
}

void CircuitItem::setRgbVal(QList<int> values)
{
    if (values.count() < 3) {
        qWarning() << "CircuitItem::setRgbVal DISCARDED rgb_val:" << values;
        return;
    }
    rgbVal = values.mid(0, 3);
    if (rgbProgramTimer)
        rgbProgramTimer->stop();
    applyRgbColour();
    update();
}

// Id 0 stops the program; other ids all start the same ramp, with RGB taking precedence over the
// dimmer.
void CircuitItem::setProgram(int prog_id)
{
    if (prog_id == 0) {
        if (dimmer && dimmerProgramTimer)
            dimmerProgramTimer->stop();
        if (rgb && rgbProgramTimer)
            rgbProgramTimer->stop();
        return;
    }
    direction = 1;
    if (rgb && rgbProgramTimer) {
        rgbVal = {0, 0, 0};
        rgbChannel = 0;
        applyLevel(0);
        rgbProgramTimer->start();
    } else if (dimmer && dimmerProgramTimer) {
        dimmerProgramTimer->start();
    }
}

// Ramps between 110 and 255 in steps of 5 every 100 ms. The turn at either end costs a tick
// without movement, so a round takes 29 + 1 + 29 + 1 = 60 ticks, about 6 seconds. A value below
// 110 jumps to 110 on the first tick.
void CircuitItem::dimmerProgramTimerTimeout()
{
    if (direction > 0 && dimmerVal <= 254)
        dimmerVal += 5;
    else if (direction < 0 && dimmerVal > 110)
        dimmerVal -= 5;
    else
        direction = -direction;
    dimmerVal = qBound(110, dimmerVal, 255);
    applyLevel(dimmerVal);
    update();
}

// Takes one channel from 140 up to 255 and back, then passes to the next, red after blue.
void CircuitItem::rgbProgramTimerTimeout()
{
    int &v = rgbVal[rgbChannel];
    if (direction > 0 && v <= 254) {
        v += 5;
    } else if (direction < 0 && v > 140) {
        v -= 5;
    } else {
        direction = -direction;
        if (direction == 1)
            rgbChannel = (rgbChannel + 1) % 3;
    }
    // The index may just have moved on, so this also lifts the next channel from 0 to 140 at once.
    rgbVal[rgbChannel] = qBound(140, rgbVal.at(rgbChannel), 255);
    applyRgbColour();
    update();
}

void CircuitItem::setControlEnabled(bool enable)
{
    controlEnabled = enable;
}

// Rectangles given as x, y, width and height in item coordinates add up over calls. Until the
// first one, shape is empty and the icon has no spot to press.
void CircuitItem::setOpaqueArea(QString text)
{
    const QStringList parts = text.split(QLatin1Char('x'));
    if (parts.count() < 4) {
        qWarning() << "CircuitItem::setOpaqueArea DISCARDED ta:" << text;
        return;
    }
    prepareGeometryChange();
    touchArea.addRect(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt(), parts.at(3).toInt());
}

void CircuitItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    const bool lit = status != 0 && status != 2;
    // Parsing waits until here so that an icon never drawn lit does not pay for it.
    if (lit)
        prepareGlow();
    if (lit && gradient) {
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(QBrush(*gradient));
        painter->drawPolygon(area, Qt::OddEvenFill);
        painter->restore();
    }
    QGraphicsPixmapItem::paint(painter, option, widget);
}

QPainterPath CircuitItem::shape() const
{
    return touchArea;
}

QRectF CircuitItem::boundingRect() const
{
    // Follows the state 0 picture in logical pixels, whichever picture is shown.
    return QRectF(0, 0, size.width(), size.height());
}

void CircuitItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    if (!controlEnabled)
        return;
    // The base handler ignores presses on items that are neither movable nor selectable, so
    // accepting must come after it for moves and the release to arrive here.
    event->accept();
    pressed = true;
    setPressStatus(true);
    setCurrentPixmap();
    pressPos = event->screenPos();
    if ((dimmer || rgb) && holdTimer)
        holdTimer->start();
}

void CircuitItem::cancelPress()
{
    pressed = false;
    setPressStatus(false);
    setCurrentPixmap();
}

void CircuitItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    if (!pressed || movedPastTap(pressPos, event->screenPos())) {
        cancelPress();
        if ((dimmer || rgb) && holdTimer && holdTimer->isActive())
            holdTimer->stop();
    }
    QGraphicsPixmapItem::mouseMoveEvent(event);
}

void CircuitItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    if ((dimmer || rgb) && holdTimer && holdTimer->isActive())
        holdTimer->stop();
    // Saved first because cancelPress clears the flag; the signal then goes out with the status
    // already restored.
    const bool tap = pressed;
    cancelPress();
    if (tap)
        emit circuitClicked(lc_id);
    QGraphicsPixmapItem::mouseReleaseEvent(event);
}

void CircuitItem::dimmerTimerTimeout()
{
    // Clearing the press first keeps the release after a hold from also counting as a tap.
    cancelPress();
    qCDebug(lcDefault) << "CircuitItem::dimmerTimerTimeout";
    if (dimmer)
        emit dimmerPressed(icon_id);
    else if (rgb)
        emit rgbPressed(icon_id);
    else
        qWarning() << "CircuitItem::dimmerTimerTimeout no dimmer - error";
}
