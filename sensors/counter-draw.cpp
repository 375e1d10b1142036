#include "sensors/counter-draw.h"

#include "core/singleton.h"
#include "sensors/counter-mgr.h"
#include "widgets/axis-steps.h"

#include <QBrush>
#include <QDebug>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>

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
    yLength = qMax(0, chartHeight - 2 * zeroHeight);
    chooseValueScale();
    // The top's label is the widest.
    QGraphicsTextItem widest(QString::number(scaleTop));
    widest.setFont(font);
    const int maxWidth = int(widest.boundingRect().width());
    yAxisItem->setPos(zeroWidth + maxWidth, zeroHeight / 2);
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
    const QLocale &locale = Singleton::getInstance()->locale;
    int k = 1;
    for (QDate d = from; d <= to; d = d.addDays(1), ++k) {
        CounterDayStruct day;
        day.index = k;
        day.date = d;
        day.tick = new QGraphicsLineItem(0, 0, 0, 6, xAxisItem);
        day.label = makeText(QString(), day.tick);
        day.label->setDefaultTextColor(Qt::black);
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
    chooseDayLabels();
}

void CounterDraw::chooseDayLabels()
{
    const int n = days.size();
    if (n == 0)
        return;
    const QLocale &locale = Singleton::getInstance()->locale;
    // Names as long as every day has room for them, else the days alone.
    enum Form { LongName, ShortName, DayOnly };
    const auto textOf = [&locale](QDate d, Form form) {
        if (form == DayOnly)
            return QString::number(d.day());
        return QStringLiteral("%1 (%2)")
            .arg(locale.dayName(d.dayOfWeek(), form == LongName ? QLocale::LongFormat : QLocale::ShortFormat))
            .arg(d.day());
    };
    const QFontMetricsF metrics(font);
    // A label's box is its text and the text item's own margins; one pixel
    // more, as the ticks stand on whole pixels.
    const qreal margins = zeroWidth - metrics.horizontalAdvance(QStringLiteral("0")) + 1;
    const auto widest = [&](Form form) {
        qreal w = 0;
        for (const CounterDayStruct &day : qAsConst(days))
            w = qMax(w, metrics.horizontalAdvance(textOf(day.date, form)) + margins);
        return w;
    };
    const qreal spacing = qreal(xLength) / n;
    Form form = LongName;
    while (form != DayOnly && widest(form) > spacing)
        form = Form(form + 1);
    dayLabelEvery = form == DayOnly ? AxisSteps::labelEvery({1, 2, 5, 10, 15}, spacing, widest(DayOnly)) : 1;
    const QDate last = days.last().date;
    for (const CounterDayStruct &day : qAsConst(days)) {
        day.label->setPlainText(textOf(day.date, form));
        day.label->setPos(-day.label->boundingRect().width() / 2, day.tick->boundingRect().height());
        day.label->setVisible(dayLabelled(day.date, last));
    }
}

bool CounterDraw::dayLabelled(QDate date, QDate last) const
{
    if (dayLabelEvery == 1)
        return true;
    if (dayLabelEvery == 0)
        return date.day() == 1;
    if ((date.day() - 1) % dayLabelEvery != 0)
        return false;
    // The 1st of the next month keeps its label: the one before it goes
    // when it would stand closer than the step.
    const QDate nextFirst = QDate(date.year(), date.month(), 1).addMonths(1);
    return nextFirst > last || date.daysTo(nextFirst) >= dayLabelEvery;
}

void CounterDraw::drawProgramXScale()
{
    const int n = days.size();
    if (n == 0)
        return;
    for (const CounterDayStruct &day : qAsConst(days))
        day.tick->setPos(xOrigin / 2 + qint64(day.index) * xLength / n, -tickOffset);
    const QRectF r = chartArea->rect();
    const QLocale &locale = Singleton::getInstance()->locale;
    // Under its days; a name that would run into the one before it takes
    // its short form, and goes when even that does not fit.
    QGraphicsTextItem *lastShown = nullptr;
    for (const CounterMonthStruct &month : qAsConst(months)) {
        const auto place = [&] {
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
            return !lastShown || !month.label->sceneBoundingRect().intersects(lastShown->sceneBoundingRect());
        };
        if (!place()) {
            month.label->setPlainText(locale.standaloneMonthName(month.month, QLocale::ShortFormat));
            if (!place()) {
                month.label->hide();
                continue;
            }
        }
        lastShown = month.label;
    }
}

qint64 CounterDraw::tickValue(int i) const
{
    return scaleTop - i * step;
}

// As many ticks as the height holds a label apart, at most five; the step
// the smallest round one that reaches the largest value with them.
void CounterDraw::chooseValueScale()
{
    // A label's box is as high as the zero's.
    const int room = zeroHeight > 0 ? yLength / zeroHeight : divisions;
    step = AxisSteps::roundStep(ymax, qBound(1, room, divisions));
    tickCount = ymax > 0 ? int((ymax - 1) / step + 1) : 1;
    scaleTop = step * tickCount;
}

int CounterDraw::heightOf(qint64 value) const
{
    if (scaleTop <= 0 || value <= 0)
        return 0;
    // Against the value axis, so that a bar ends level with the tick of its value.
    if (value >= scaleTop)
        return yLength;
    return int(static_cast<long double>(value) * yLength / scaleTop);
}

void CounterDraw::drawProgramYScale()
{
    deleteDataYScale();
    qDebug() << "CounterDraw::drawProgramYScale ymax:" << ymax << " top:" << scaleTop << " step:" << step
             << " yLength:" << yLength;
    // Each tick stands where a bar of its value ends.
    const qreal base = xAxisItem->y() - tickOffset - yAxisItem->y();
    const qreal spacing = qreal(yLength) / tickCount;
    for (int i = 0; i < tickCount; ++i) {
        const qreal y = base - spacing * (tickCount - i);
        auto *tick = new QGraphicsLineItem(0, 0, 6, 0, yAxisItem);
        tick->setPos(-tickOffset, y);
        tick->setZValue(1.5);
        QGraphicsTextItem *label = makeText(QString::number(tickValue(i)), tick);
        label->setPos(tick->boundingRect().width() / 2 - label->boundingRect().width(),
                      -label->boundingRect().height() / 2);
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

// What the labelling rule keeps never overlaps on a chart of any use; on
// a chart too small even for the 1sts the later of two labels goes.
void CounterDraw::hideCollidingScaleItems()
{
    QGraphicsTextItem *lastVisible = nullptr;
    for (const CounterDayStruct &day : qAsConst(days)) {
        if (!day.label->isVisibleTo(day.tick))
            continue;
        if (lastVisible && day.label->sceneBoundingRect().intersects(lastVisible->sceneBoundingRect())) {
            day.label->hide();
            continue;
        }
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
