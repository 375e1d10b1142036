/*
 * Draws a day's temperature program on a host item: axes, scales, a coloured bar for each segment,
 * measured history, a time marker and a mode text. draw() first fixes the font and the temperature
 * range, then the axis lengths, because the functions that turn times and temperatures into
 * coordinates depend on these. updateProgram() follows changed temperatures, redrawProgram() fits
 * the same program to the host's current size, and deleteProgram() takes the drawing down. Axes
 * and hour labels are made once and reused; the other parts are created for each drawing.
 */
#include "heating/draw-program.h"

#include "core/singleton.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-prog-mgr.h"

#include <QDebug>
#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsPathItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsTextItem>
#include <QPen>

#include <cmath>
#include <cstdlib>

namespace {
const int hours = 24;
// Temperatures are in tenths of a degree, so these limits are 5 and 30 degrees.
const int minTemp = 50;
const int maxTemp = 300;
} // namespace

DrawProgram::DrawProgram(QGraphicsItem *host, TempProgMgr *programs, RoomMgr *rooms, int programType)
    : host(host)
    , programs(programs)
    , rooms(rooms)
    , programType(programType)
    , colorBar(QStringLiteral(":/images/temp_bar.jpg"))
{
    // The hour ticks become children of the x axis, so the axis must exist first.
    createProgramAxis();
    createProgramXScale();
    modeItem = new QGraphicsTextItem(host);
    modeItem->setZValue(7);
    modeItem->hide();
}

QFont DrawProgram::labelFont(int size) const
{
    QFont font(Singleton::getInstance()->fontName);
    // Qt rejects point sizes of 0 or less.
    font.setPointSize(qMax(1, size));
    return font;
}

qreal DrawProgram::hostWidth() const
{
    return host ? host->boundingRect().width() : 0;
}

qreal DrawProgram::hostHeight() const
{
    return host ? host->boundingRect().height() : 0;
}

QString DrawProgram::tempText(int temp) const
{
    // 215 becomes 21.5 with the locale's decimal mark, and 210 becomes 21.
    return Singleton::getInstance()->locale.toString(temp / 10.0, 'g', 6);
}

void DrawProgram::setItemThick(int thick)
{
    item_thick = thick;
}

void DrawProgram::createProgramAxis()
{
    yAxis = new QGraphicsLineItem(host);
    yAxis->setZValue(1);
    yAxis->hide();
    xAxis = new QGraphicsLineItem(host);
    xAxis->setZValue(1);
    xAxis->hide();
}

void DrawProgram::createProgramXScale()
{
    for (int i = 1; i <= hours; ++i) {
        auto *tick = new QGraphicsLineItem(0, 0, 0, 6, xAxis);
        // The label hangs on its tick, so showing, hiding or moving the tick carries the label
        // along.
        auto *label = new QGraphicsTextItem(QString::number(i), tick);
        label->setDefaultTextColor(Qt::black);
        tick->hide();
        hourTicks.insert(i, tick);
        hourLabels.insert(i, label);
    }
}

double DrawProgram::time2XCord(QTime time) const
{
    const int s = 3600 * time.hour() + 60 * time.minute() + time.second();
    // Maps seconds since midnight to the host's x. With lw 20 and x_scale_len 480, 06:00 gives 20
    // + 120 = 140.
    return lw + s * (x_scale_len / 86400.0);
}

double DrawProgram::temp2YCord(int temp) const
{
    qDebug() << "DrawProgram::temp2YCord y_scale_len:" << y_scale_len << " temp:" << temp << " ymax:" << ymax
             << " ymin:" << ymin << " font_height:" << lh << " base_height:" << hostHeight();
    // Warmer means higher up, so a smaller y. With y_scale_len 200, range 150 to 250 and lh 20, a
    // temperature of 200 gives 10 + 100 + 10 = 120. The range must be set beforehand, or the
    // division has no valid span.
    return 10.0 + double(y_scale_len * (ymax - temp)) / (ymax - ymin) + lh / 2;
}

QRgb DrawProgram::getColorForTemp(int t) const
{
    // Finds the row of the colour bar picture, with 30 degrees at the top: 300 gives row 0, raised
    // to 1, 210 gives 51 and 50 gives 141.
    int v = std::abs(t - 300) * 340 / 600;
    v = qBound(1, v, 339);
    // Column 1 and row v are read below, so a picture that failed to load or is too small gives
    // grey instead.
    if (colorBar.isNull() || colorBar.width() < 2 || colorBar.height() <= v)
        return QColor(Qt::gray).rgb();
    return colorBar.pixel(1, v);
}

const TempProgDataStruct *DrawProgram::program() const
{
    if (!programs)
        return nullptr;
    // constFind() adds no entry for an unknown id. The pointer leads into the manager's map, so it
    // is fetched anew for each use and not stored.
    const auto it = programs->progMap.constFind(sp_id);
    return it == programs->progMap.constEnd() ? nullptr : &it.value();
}

int DrawProgram::segmentAsked(int num) const
{
    // Callers must have checked that the program exists; there is no null check here.
    const TempProgDataStruct *program = this->program();
    const int held = program->programData.value(num).askedTemp;
    return askedTemps ? askedTemps->programAsked(sp_id, num, held) : held;
}

int DrawProgram::getTemp(int sp_seq) const
{
    const TempProgDataStruct *program = this->program();
    if (!program || !program->programData.contains(sp_seq))
        return minTemp;
    int t = segmentAsked(sp_seq);
    // The wheel offset shifts only programs that are not strict: 290 with an offset of 20 gives
    // 310, limited to 300, while a strict program stays at 290.
    if (!program->sp_strict)
        t += wheel;
    return qBound(minTemp, t, maxTemp);
}

void DrawProgram::calcBaseSize()
{
    const qreal W = hostWidth();
    const int cap = programType == 2 ? 15 : 13;
    font_size = 1;
    int sum = 0;
    // Past cap + 2 the result is the cap anyway: a very wide host stops there.
    while (W > sum && font_size <= cap + 2) {
        sum = 0;
        // Adds up the room the 24 labels need at this size, each with a quarter of its width as a
        // gap and the last with extra space.
        for (int i = 1; i <= hours; ++i) {
            QGraphicsTextItem *label = hourLabels.value(i);
            label->setFont(labelFont(font_size));
            const qreal w = label->boundingRect().width();
            sum = int(sum + 5 * w / 4);
            if (i == hours)
                sum = int(sum + 5 * w / 2);
        }
        ++font_size;
    }
    // The loop ends one past the size that overflowed, so the last one that fitted is two back: if
    // 9 is too wide, font_size is 10 here and becomes 8. A host without width skips the loop and
    // gets 1.
    font_size = qBound(1, font_size - 2, cap);
    // The labels still carry the last size tried, so they need the final one before the hour 24
    // label is measured below.
    for (QGraphicsTextItem *label : qAsConst(hourLabels))
        label->setFont(labelFont(font_size));
    modeItem->setFont(labelFont(font_size * 3 / 2));
    qDebug() << "DrawProgram::calcBaseSize programType:" << programType << " font_size:" << font_size;
    const QRectF labelRect = hourLabels.value(hours)->boundingRect();
    // These two sizes are the margins for the axes and for both coordinate functions, so
    // calcBaseSize() has to run before anything is placed.
    lw = qRound(labelRect.width());
    lh = qRound(labelRect.height());
}

void DrawProgram::redrawProgramAxis()
{
    const qreal W = hostWidth();
    const qreal H = hostHeight();
    const int yLen = int(H - lh);
    const int xLen = int(W - lw);
    yAxis->setLine(0, 0, 0, H - lh);
    yAxis->setPos(lw, lh / 2);
    y_scale_len = yLen - lh / 2;
    xAxis->setLine(0, 0, W - lw, 0);
    xAxis->setPos(lw / 2, H - lh);
    // Leaves room for half of the last label. With W 500 and lw 20 the length is 470, hour 24
    // falls at x 490, and its label ends near 500.
    x_scale_len = xLen - lw / 2;
    yAxis->show();
    xAxis->show();
}

void DrawProgram::redrawProgramXScale()
{
    for (int i = 1; i <= hours; ++i) {
        QGraphicsLineItem *tick = hourTicks.value(i);
        // The axis itself starts at lw / 2, so adding lw / 2 again puts the tick at the x that
        // time2XCord() gives for the same hour. The -3 centres the 6 px tick on the axis.
        tick->setPos(x_scale_len * i / hours + lw / 2, -3);
        tick->show();
        QGraphicsTextItem *label = hourLabels.value(i);
        label->setPos(-label->boundingRect().width() / 2, tick->boundingRect().height());
    }
}

// Picks the range of the y scale from the program's limits, pending changes, the wheel offset and
// the room's history. Without program limits it starts from 5 to 30 degrees.
QList<int> DrawProgram::programYScaleSet() const
{
    int low = minTemp;
    int high = maxTemp;
    const QList<int> programRange = programs ? programs->getMinMaxTemp(sp_id) : QList<int>();
    if (programRange.size() >= 2) {
        low = programRange.at(0);
        high = programRange.at(1);
        // A change on its way may lie outside what the controller holds.
        if (const TempProgDataStruct *program = askedTemps ? this->program() : nullptr) {
            for (int num : program->programData.keys()) {
                const int asked = segmentAsked(num);
                low = qMin(low, asked);
                high = qMax(high, asked);
            }
        }
        // The range has to shift with the bars, which getTemp() moves by the same offset.
        if (!programs->isProgramStrict(sp_id)) {
            low += wheel;
            high += wheel;
        }
    }
    if (rooms) {
        const QList<int> withHistory = rooms->getTempHistoryMinMax(room_id, low, high);
        if (withHistory.size() >= 2) {
            low = withHistory.at(0);
            high = withHistory.at(1);
        }
    }
    // Rounds outwards to whole degrees and leaves a degree free below: 185 to 220 becomes 170 to
    // 220.
    if (low % 10 != 0)
        low = low / 10 * 10;
    low -= 10;
    if (high % 10 != 0)
        high = high / 10 * 10 + 10;
    // Widens a narrow range to at least 5 degrees, upwards and downwards in turn: 190 to 210
    // becomes 180 to 230 after three passes.
    for (int pass = 1; high - low < 50; ++pass) {
        if (pass % 2)
            high += 10;
        else
            low -= 10;
    }
    return {low, high};
}

void DrawProgram::setRange(const QList<int> &range)
{
    ymin = range.at(0);
    ymax = range.at(1);
    // One division for each degree. The range spans at least 50 tenths, so l_num is at least 5 and
    // placeDivision() can divide by it.
    l_num = (ymax - ymin) / 10;
    // Labels each t_num-th division so that no more than seven appear: 26 divisions give a step of
    // 4 and labels at 0, 4 and so on to 24.
    t_num = l_num / 7 + 1;
}

void DrawProgram::placeDivision(int i)
{
    QGraphicsLineItem *tick = divisionTicks.value(i);
    // The same 10 px offset as in temp2YCord() keeps the divisions level with the bars.
    const int y_i = i * (y_scale_len / l_num) + 10;
    tick->setPos(-3, y_i);
    // Divisions that would fall below the x axis are hidden.
    tick->setVisible(yAxis->y() + y_i <= xAxis->y());
    if (QGraphicsTextItem *label = divisionLabelItems.value(i)) {
        label->setFont(labelFont(font_size));
        const QRectF r = label->boundingRect();
        label->setPos(tick->boundingRect().width() / 2 - r.width(), -r.height() / 2);
        label->setVisible(yAxis->y() + tick->y() + r.height() / 2 <= xAxis->y());
    }
}

void DrawProgram::drawProgramYScale()
{
    qDebug() << "DrawProgram::drawProgramYScale ymin:" << ymin << " ymax:" << ymax << " l_num:" << l_num
             << " t_num:" << t_num << " y_scale_len:" << y_scale_len;
    for (int i = 0; i < l_num; ++i) {
        // Adds new ticks without removing old ones, so an earlier scale must be deleted first.
        auto *tick = new QGraphicsLineItem(0, 0, 6, 0, yAxis);
        tick->setZValue(1.5);
        divisionTicks.insert(i, tick);
        QGraphicsTextItem *label = nullptr;
        if (i % t_num == 0)
            label = new QGraphicsTextItem(QString::number((ymax - 10 * i) / 10), tick);
        divisionLabelItems.insert(i, label);
        placeDivision(i);
    }
}

void DrawProgram::redrawProgramYScale()
{
    for (int i : divisionTicks.keys())
        placeDivision(i);
}

void DrawProgram::deleteProgramYScale()
{
    qDebug() << "DrawProgram::deleteProgramYScale";
    for (auto it = divisionTicks.constBegin(); it != divisionTicks.constEnd(); ++it) {
        qDebug() << "DrawProgram::deleteProgramYScale i:" << it.key();
        // Deletes the label too, since it is a child of the tick; the label map then only needs
        // clearing.
        delete it.value();
    }
    divisionTicks.clear();
    divisionLabelItems.clear();
}

QStringList DrawProgram::divisionLabels() const
{
    QStringList texts;
    for (QGraphicsTextItem *label : divisionLabelItems) {
        if (label)
            texts << label->toPlainText();
    }
    return texts;
}

QPen DrawProgram::barPen(int temp) const
{
    // The flat cap makes a bar end exactly at its times, where a square one would stick out by
    // half the thickness.
    return QPen(QBrush(QColor(getColorForTemp(temp)), Qt::SolidPattern), item_thick, Qt::SolidLine, Qt::FlatCap,
                Qt::BevelJoin);
}

void DrawProgram::drawProgramItems()
{
    const TempProgDataStruct *program = this->program();
    for (const TempProgSeqStruct &segment : program->programData) {
        const TempProgSeqStruct *seq = &segment;
        SegmentItems items;
        items.num = seq->num;
        const double x_from = time2XCord(seq->from);
        const double x_to = time2XCord(seq->to);
        const int t = getTemp(seq->num);
        // Only a segment whose predecessor exists gets a connector, a vertical line at the moment
        // of change.
        if (seq->num > 0 && program->programData.contains(seq->num - 1)) {
            const int t_prev = getTemp(seq->num - 1);
            items.connector = new QGraphicsLineItem(0, 0, 0, std::abs(temp2YCord(t_prev) - temp2YCord(t)), host);
            QPen pen;
            pen.setStyle(Qt::DashDotDotLine);
            items.connector->setPen(pen);
            // The line is drawn downwards, so it starts at the warmer of the two temperatures:
            // between y 120 and 160 it starts at 120 with length 40.
            items.connector->setPos(x_from, temp2YCord(qMax(t_prev, t)));
            items.connector->setZValue(2);
        }
        items.bar = new QGraphicsLineItem(0, 0, x_to - x_from, 0, host);
        items.bar->setPen(barPen(t));
        items.bar->setPos(x_from, temp2YCord(t));
        items.bar->setZValue(2);
        // As a child of the bar, the label follows it and is deleted with it.
        items.label = new QGraphicsTextItem(tempText(t), items.bar);
        items.label->setFont(labelFont(font_size));
        const QRectF r = items.label->boundingRect();
        items.label->setPos((x_to - x_from) / 2 - r.width() / 2, -4 * r.height() / 5 - item_thick / 2);
        segmentMap.insert(seq->num, items);
    }
}

void DrawProgram::redrawProgramItems()
{
    const TempProgDataStruct *program = this->program();
    if (!program)
        return;
    for (SegmentItems &items : segmentMap) {
        // A segment that has left the program has no times to read, so its items stay where they
        // are.
        if (!program->programData.contains(items.num))
            continue;
        const TempProgSeqStruct *seq = &program->programData.find(items.num).value();
        const double x_from = time2XCord(seq->from);
        const double x_to = time2XCord(seq->to);
        const int t = getTemp(items.num);
        if (items.connector) {
            const int t_prev = getTemp(items.num - 1);
            items.connector->setLine(0, 0, 0, std::abs(temp2YCord(t_prev) - temp2YCord(t)));
            items.connector->setPos(x_from, temp2YCord(qMax(t_prev, t)));
        }
        items.bar->setLine(0, 0, x_to - x_from, 0);
        items.bar->setPos(x_from, temp2YCord(t));
        items.label->setFont(labelFont(font_size));
        const QRectF r = items.label->boundingRect();
        items.label->setPos((x_to - x_from) / 2 - r.width() / 2, -4 * r.height() / 5 - item_thick / 2);
    }
}

void DrawProgram::deleteProgramItems()
{
    for (const SegmentItems &items : qAsConst(segmentMap)) {
        // The connector may be null, which delete accepts; the label goes with its bar.
        delete items.connector;
        delete items.bar;
    }
    segmentMap.clear();
    delete pathItem;
    // drawTempHistory() deletes this pointer again, so it must not keep the old address.
    pathItem = nullptr;
    historyPath = QPainterPath();
}

void DrawProgram::repositionSegment(int num)
{
    if (!segmentMap.contains(num))
        return;
    SegmentItems &items = segmentMap[num];
    const int t = getTemp(num);
    // Only heights, colour and text are renewed here; times are read again in
    // redrawProgramItems().
    const int y = int(temp2YCord(t));
    qDebug() << "TempView::programRepositionAllItems seq:" << num;
    qDebug() << "TempView::programRepositionAllItems askedTemp+wheel:" << t;
    if (items.connector) {
        const int y_prev = int(temp2YCord(getTemp(num - 1)));
        items.connector->setLine(0, 0, 0, std::abs(y_prev - y));
        items.connector->setY(qMin(y_prev, y));
    }
    items.bar->setPen(barPen(t));
    items.bar->setY(y);
    items.label->setPlainText(tempText(t));
}

void DrawProgram::programRepositionAllItems()
{
    qDebug() << "TempView::programRepositionAllItems sp_id:" << sp_id;
    // Covers the whole program because a connector also depends on the temperature of the segment
    // before it.
    for (int num : segmentMap.keys())
        repositionSegment(num);
}

void DrawProgram::positionModeItem()
{
    qreal opacity = 1.0;
    switch (tempMode) {
    case 0:
        modeItem->setPlainText(tr("Kontrola wyłączona"));
        modeItem->show();
        opacity = 0.7;
        break;
    case 1:
    case 2:
    case 3:
        modeItem->hide();
        break;
    case 4:
        modeItem->setPlainText(tr("Otwarte okna"));
        modeItem->show();
        opacity = 0.7;
        break;
    default:
        // An unknown mode leaves text and opacity as they were.
        return;
    }
    // Measured after the text is set, as its size depends on the words.
    const QRectF r = modeItem->boundingRect();
    modeItem->setPos(hostWidth() / 2 - r.width() / 2, hostHeight() / 2 - r.height() / 2);
    // Qt passes opacity on to child items, so ticks and labels fade with their axis or bar.
    yAxis->setOpacity(opacity);
    xAxis->setOpacity(opacity);
    for (const SegmentItems &items : qAsConst(segmentMap)) {
        items.bar->setOpacity(opacity);
        if (items.connector)
            items.connector->setOpacity(opacity);
    }
}

// The unknown program (or one without segments) leaves the graph empty:
// drawing it would only show axes around nothing.
void DrawProgram::draw(int program_id, int room, int mode, int offset)
{
    // Leaves before any field changes, so a refused call does not disturb the current state.
    if (!programs || !programs->progMap.contains(program_id) || !host) {
        qWarning() << "DrawProgram::draw there is no sp_id:" << program_id;
        return;
    }
    sp_id = program_id;
    room_id = room;
    tempMode = mode;
    wheel = offset;
    calcBaseSize();
    setRange(programYScaleSet());
    redrawProgramAxis();
    redrawProgramXScale();
    // This step and the next create items and overwrite the map entries of old ones, so an earlier
    // drawing has to be removed with deleteProgram() first.
    drawProgramYScale();
    drawProgramItems();
    // Comes after the bars exist, because it sets their opacity.
    positionModeItem();
    drawTempHistory();
}

void DrawProgram::drawProgramGauge(QTime time)
{
    qDebug() << "DrawProgram::drawProgramGauge time:" << time;
    if (gaugeIsShown)
        deleteTimeGauge();
    gaugeTime = time;
    gaugeIsShown = true;
    gaugeLine = new QGraphicsLineItem(0, 0, 0, hostHeight(), host);
    QPen pen;
    pen.setStyle(Qt::DotLine);
    gaugeLine->setPen(pen);
    gaugeLine->setZValue(7);
    // The triangles are children of the line and go with it. Each is 20 wide with its tip at 10,
    // so an x of -10 puts the tip on the line.
    auto *top = new QGraphicsPolygonItem(QPolygonF({QPointF(0, 0), QPointF(20, 0), QPointF(10, 10)}), gaugeLine);
    auto *bottom = new QGraphicsPolygonItem(QPolygonF({QPointF(0, 10), QPointF(10, 0), QPointF(20, 10)}), gaugeLine);
    for (QGraphicsPolygonItem *triangle : {top, bottom}) {
        triangle->setBrush(QBrush(Qt::red, Qt::SolidPattern));
        triangle->setZValue(8);
    }
    top->setPos(-10, 0);
    bottom->setPos(-10, gaugeLine->boundingRect().height() - 10);
    updateProgramGauge(time);
}

void DrawProgram::updateProgramGauge(QTime time)
{
    if (gaugeIsShown)
        gaugeLine->setPos(time2XCord(time), 0);
}

void DrawProgram::redrawProgramGauge()
{
    gaugeLine->setLine(0, 0, 0, hostHeight());
    // Siblings with equal z are listed in the order they were added, so the top triangle comes
    // first. The gauge must be shown, or gaugeLine is null.
    const QList<QGraphicsItem *> triangles = gaugeLine->childItems();
    if (triangles.size() == 2) {
        triangles.at(0)->setPos(-10, 0);
        triangles.at(1)->setPos(-10, gaugeLine->boundingRect().height() - 10);
    }
    updateProgramGauge(gaugeTime);
}

void DrawProgram::deleteTimeGauge()
{
    if (!gaugeIsShown)
        return;
    delete gaugeLine;
    gaugeLine = nullptr;
    gaugeIsShown = false;
}

void DrawProgram::updateWheel(int offset)
{
    wheel = offset;
    updateProgram();
}

// Any segment may have changed, not only the one in force when the graph
// was drawn: the clock moves on, and a change may be waiting for its answer.
void DrawProgram::updateProgram()
{
    if (!room_id || !program())
        return;
    const QList<int> range = programYScaleSet();
    // The scale is rebuilt only when the range changes, and before the bars move, since their
    // heights are computed from ymin and ymax.
    if (range.at(0) != ymin || range.at(1) != ymax) {
        deleteProgramYScale();
        setRange(range);
        drawProgramYScale();
    }
    programRepositionAllItems();
    drawTempHistory();
}

void DrawProgram::redrawProgram()
{
    if (!sp_id)
        return;
    // Follows the order of draw(), because each step uses sizes set by the one before. The
    // temperature range is kept.
    calcBaseSize();
    redrawProgramAxis();
    redrawProgramXScale();
    redrawProgramYScale();
    redrawProgramItems();
    if (gaugeIsShown)
        redrawProgramGauge();
    positionModeItem();
    drawTempHistory();
}

void DrawProgram::hideProgramXScale()
{
    for (QGraphicsLineItem *tick : qAsConst(hourTicks))
        tick->hide();
}

void DrawProgram::hideProgramAxis()
{
    yAxis->hide();
    xAxis->hide();
}

void DrawProgram::deleteProgram()
{
    deleteTimeGauge();
    deleteProgramItems();
    deleteProgramYScale();
    // Ticks and axes are only hidden, ready for the next draw().
    hideProgramXScale();
    hideProgramAxis();
    modeItem->hide();
    // Zero ids mark the graph as empty: redrawProgram(), updateProgram() and drawTempHistory()
    // then return at once.
    sp_id = 0;
    room_id = 0;
}

void DrawProgram::drawTempHistory()
{
    if (!room_id || !rooms)
        return;
    const QMap<QTime, int> history = rooms->getTempHistory(room_id);
    if (history.isEmpty())
        return;
    delete pathItem;
    historyPath = QPainterPath();
    // Starts at midnight with the first reading, so a first value of 205 at 02:00 gives a level
    // line from 00:00 to 02:00. QMap keeps its keys sorted, so the path runs on from left to
    // right.
    historyPath.moveTo(time2XCord(QTime(0, 0, 0)), temp2YCord(history.first()));
    for (auto it = history.constBegin(); it != history.constEnd(); ++it)
        historyPath.lineTo(time2XCord(it.key()), temp2YCord(it.value()));
    pathItem = new QGraphicsPathItem(historyPath, host);
    pathItem->setPen(QPen(QBrush(Qt::black, Qt::SolidPattern), 2, Qt::DotLine, Qt::FlatCap, Qt::BevelJoin));
}
