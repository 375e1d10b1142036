#include "sensors/counter-draw.h"

#include "core/singleton.h"
#include "sensors/counter-mgr.h"

#include <QBrush>
#include <QDebug>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>

#include <cmath>
#include <limits>

namespace {
// The phone's smaller screen takes a smaller chart font.
const int phoneType = 2;
// Ticks stand this far below the axis line; bars stand on the ticks.
const int tickOffset = 3;
} // namespace

CounterDraw::CounterDraw(QGraphicsRectItem *chartArea, CounterMgr *counterMgr)
    : counterMgr(counterMgr)
    , chartArea(chartArea)
{
}

CounterDraw::~CounterDraw()
{
    // The items belong to the chart area, which may already be gone.
    days.clear();
    months.clear();
    yTicks.clear();
    yLabels.clear();
}

void CounterDraw::init()
{
    createProgramAxis();
}

void CounterDraw::createProgramAxis()
{
    yAxisItem = new QGraphicsLineItem(0, 0, 0, 10, chartArea);
    yAxisItem->setZValue(1);
    xAxisItem = new QGraphicsLineItem(0, 0, 10, 0, chartArea);
    xAxisItem->setZValue(1);
}

QGraphicsTextItem *CounterDraw::makeText(const QString &text, QGraphicsItem *parent) const
{
    auto *item = new QGraphicsTextItem(text, parent);
    item->setFont(font);
    return item;
}

void CounterDraw::draw(int id)
{
    ct_id = id;
    record = counterMgr->getCounterDataStruct(id);
    if (!record || !xAxisItem)
        return;
    calcBaseSize();
    positionProgramAxis();
    createProgramXScale();
    drawProgramXScale();
    drawProgramYScale();
    drawItems();
    hideCollidingScaleItems();
    record = nullptr;
}

void CounterDraw::deleteData()
{
    ct_id = 0;
}

void CounterDraw::calcBaseSize()
{
    fontSize = Singleton::getInstance()->cdType == phoneType ? 11 : 13;
    font = QFont(Singleton::getInstance()->fontName);
    font.setPointSize(fontSize);
    QGraphicsTextItem zero(QStringLiteral("0"));
    zero.setFont(font);
    zeroWidth = qRound(zero.boundingRect().width());
    zeroHeight = qRound(zero.boundingRect().height());
    const QRectF r = chartArea->rect();
    chartWidth = int(r.width() - r.width() / 50);
    chartHeight = int(r.height() - r.height() / 15);
}

void CounterDraw::positionProgramAxis()
{
    const QRectF r = chartArea->rect();
    ymax = counterMgr->getMaxDataValue(ct_id);
    QGraphicsTextItem widest(QString::number(ymax));
    const int maxWidth = int(widest.boundingRect().width());
    yAxisItem->setPos(zeroWidth + maxWidth, zeroHeight / 2);
    yLength = qMax(0, chartHeight - 2 * zeroHeight);
    xAxisItem->setLine(0, 0, chartWidth, 0);
    xAxisItem->setPos(zeroWidth / 2, int(r.height()) - 2 * zeroHeight);
    // The value axis ends where the day axis crosses it.
    yAxisItem->setLine(0, 0, 0, qMax<qreal>(0, xAxisItem->y() - yAxisItem->y()));
    xOrigin = int(yAxisItem->x() + 2 * zeroWidth);
}

void CounterDraw::createProgramXScale()
{
    deleteDataXScale();
    const QDate from = record->from;
    const QDate to = record->to;
    if (!from.isValid() || !to.isValid() || from > to || from.daysTo(to) >= maxDays) {
        qWarning() << "CounterDraw::createProgramXScale no drawable range from:" << from << " to:" << to;
        xLength = 0;
        return;
    }
    // A range of one day spans one step, like a range of two.
    const qint64 span = qMax<qint64>(from.daysTo(to), 1);
    xLength = qMax(0, int(chartWidth - yAxisItem->x()));
    xLength -= int(xLength / span);
    QGraphicsTextItem sample(QStringLiteral("Poniedziałek"));
    sample.setFont(font);
    const bool crowded = sample.boundingRect().width() * (from.daysTo(to) - 3) > xLength;
    const QLocale &locale = Singleton::getInstance()->locale;
    int k = 1;
    for (QDate d = from; d <= to; d = d.addDays(1), ++k) {
        CounterDayStruct day;
        day.index = k;
        day.date = d;
        day.tick = new QGraphicsLineItem(0, 0, 0, 6, xAxisItem);
        const QString text = crowded ? QString::number(d.day())
                                     : QStringLiteral("%1 (%2)").arg(locale.dayName(d.dayOfWeek(), QLocale::LongFormat))
                                           .arg(d.day());
        day.label = makeText(text, day.tick);
        day.label->setDefaultTextColor(Qt::black);
        day.label->setPos(-day.label->boundingRect().width() / 2, day.tick->boundingRect().height());
        days.insert(k, day);
        const int key = d.year() * 100 + d.month();
        auto it = months.find(key);
        if (it == months.end()) {
            CounterMonthStruct month;
            month.firstIndex = k;
            month.lastIndex = k;
            month.year = d.year();
            month.month = d.month();
            month.label = makeText(locale.standaloneMonthName(d.month(), QLocale::LongFormat), chartArea);
            months.insert(key, month);
        } else {
            it->lastIndex = k;
        }
    }
}

void CounterDraw::drawProgramXScale()
{
    const int n = days.size();
    if (n == 0)
        return;
    for (const CounterDayStruct &day : qAsConst(days))
        day.tick->setPos(xOrigin / 2 + qint64(day.index) * xLength / n, -tickOffset);
    const QRectF r = chartArea->rect();
    for (const CounterMonthStruct &month : qAsConst(months)) {
        const QRectF b = month.label->boundingRect();
        month.label->setY(r.height() - b.height());
        const qreal xf = days.value(month.firstIndex).tick->x();
        const qreal xl = days.value(month.lastIndex).tick->x();
        const int span = int(xl - xf);
        int x = int((span - b.width()) / 2 + xf);
        if (r.width() < x + b.width())
            x = int(r.width() - b.width());
        else if (yAxisItem->x() > x)
            x = int(yAxisItem->x());
        month.label->setX(x);
    }
}

qint64 CounterDraw::tickValue(int i) const
{
    // In two parts: the product itself could overflow for the largest values.
    const qint64 parts = divisions - i;
    return ymax / divisions * parts + ymax % divisions * parts / divisions;
}

int CounterDraw::heightOf(qint64 value) const
{
    if (ymax <= 0 || value <= 0)
        return 0;
    const qint64 percent = value <= std::numeric_limits<qint64>::max() / 100
                               ? qMin<qint64>(value * 100 / ymax, 100)
                               : qint64(100.0L * value / ymax);
    return int(yLength * percent / 100);
}

void CounterDraw::drawProgramYScale()
{
    deleteDataYScale();
    qDebug() << "CounterDraw::drawProgramYScale ymax:" << ymax << " ymin: 0 divisions:" << divisions
             << " yLength:" << yLength;
    // Each tick stands where a bar of its value ends.
    const qreal base = xAxisItem->y() - tickOffset - yAxisItem->y();
    const qreal spacing = qreal(yLength) / divisions;
    // On a short chart the labels would overlap: every second (third …)
    // tick keeps its label, counted from the top; with no height at all,
    // only the top one.
    const qreal labelHeight = QFontMetricsF(font).height();
    int labelEvery = divisions;
    if (spacing >= labelHeight)
        labelEvery = 1;
    else if (spacing > 0)
        labelEvery = int(std::ceil(labelHeight / spacing));
    for (int i = 0; i < divisions; ++i) {
        const qreal y = base - spacing * (divisions - i);
        auto *tick = new QGraphicsLineItem(0, 0, 6, 0, yAxisItem);
        tick->setPos(-tickOffset, y);
        tick->setZValue(1.5);
        QGraphicsTextItem *label = makeText(QString::number(tickValue(i)), tick);
        label->setPos(tick->boundingRect().width() / 2 - label->boundingRect().width(),
                      -label->boundingRect().height() / 2);
        label->setVisible(i % labelEvery == 0);
        yTicks.insert(i, tick);
        yLabels.insert(i, label);
    }
}

int CounterDraw::getRectHeight(QDate date) const
{
    if (!record)
        return 0;
    return heightOf(record->scaled(record->history.value(date, 0)));
}

void CounterDraw::drawItems()
{
    const int n = days.size();
    if (n == 0)
        return;
    const int w = (xLength / n) / 2;
    for (CounterDayStruct &day : days) {
        const int h = getRectHeight(day.date);
        day.bar = new QGraphicsRectItem(0, 0, w, h, day.tick);
        day.bar->setBrush(QBrush(Qt::gray, Qt::Dense5Pattern));
        day.bar->setPos(-w / 2, -h);
    }
}

void CounterDraw::hideCollidingScaleItems()
{
    QGraphicsTextItem *lastVisible = nullptr;
    for (const CounterDayStruct &day : qAsConst(days)) {
        if (lastVisible && day.label->sceneBoundingRect().intersects(lastVisible->sceneBoundingRect())) {
            day.label->hide();
            continue;
        }
        day.label->show();
        lastVisible = day.label;
    }
}

void CounterDraw::deleteDataXScale()
{
    qDebug() << "CounterDraw::deleteDataXScale";
    for (const CounterDayStruct &day : qAsConst(days))
        delete day.tick; // its label and bar go with it
    days.clear();
    for (const CounterMonthStruct &month : qAsConst(months))
        delete month.label;
    months.clear();
}

void CounterDraw::deleteDataYScale()
{
    qDebug() << "CounterDraw::deleteDataYScale";
    for (QGraphicsLineItem *tick : qAsConst(yTicks))
        delete tick;
    yTicks.clear();
    yLabels.clear();
}
