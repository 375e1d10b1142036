#pragma once

#include <QDate>
#include <QFont>
#include <QMap>
#include <QObject>
#include <QString>

class CounterMgr;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsTextItem;
struct CounterDataStruct;

// One day of the drawn range.
struct CounterDayStruct
{
    int index = 0; // from 1
    QDate date;
    QGraphicsLineItem *tick = nullptr;  // child of the x axis
    QGraphicsTextItem *label = nullptr; // child of the tick
    QGraphicsRectItem *bar = nullptr;   // child of the tick
};

// One month of the drawn range, under its days.
struct CounterMonthStruct
{
    int firstIndex = 0;
    int lastIndex = 0;
    int year = 0;
    int month = 0;
    QGraphicsTextItem *label = nullptr; // child of the chart area
};

// A meter's daily history as a bar chart in the meter popup's chart area:
// a value axis labelled at round steps (at most five, as many as the height
// holds apart) up to a round top at or above the largest value, one tick per
// day of the range, the months under the days, and one bar per day against
// the value axis. Day labels read "day name (day)" when every day has room
// for it, the short name or the day alone when not; crowded, they fall on
// every 2nd, 5th, 10th or 15th day of each month counted from its 1st (the
// 1st always labelled, the last one before the next 1st left out when it
// would stand too close), or on the 1sts alone.
class CounterDraw : public QObject
{
    Q_OBJECT

public:
    // Ranges longer than this draw the axes only: the controller's dates
    // must not make the chart allocate without bound.
    static constexpr int maxDays = 731;
    // The most value ticks.
    static constexpr int divisions = 5;

    CounterDraw(QGraphicsRectItem *chartArea, CounterMgr *counterMgr);
    ~CounterDraw() override;

    int getCtId() const { return ct_id; }
    const QMap<int, CounterDayStruct> &dayMap() const { return days; }
    // Keyed by year * 100 + month.
    const QMap<int, CounterMonthStruct> &monthMap() const { return months; }
    const QMap<int, QGraphicsTextItem *> &yLabelMap() const { return yLabels; }
    const QMap<int, QGraphicsLineItem *> &yTickMap() const { return yTicks; }
    qint64 getYMax() const { return ymax; }
    int getYLength() const { return yLength; }
    int getXLength() const { return xLength; }
    QGraphicsLineItem *xAxis() const { return xAxisItem; }
    QGraphicsLineItem *yAxis() const { return yAxisItem; }
    // The value of tick i (0 the top), as its label shows it.
    qint64 tickValue(int i) const;
    // The value axis: its top (a full bar), the step between ticks, the ticks.
    qint64 getScaleTop() const { return scaleTop; }
    qint64 getStep() const { return step; }
    int getTickCount() const { return tickCount; }
    // Days labelled: every one, or every n-th of a month; 0 the 1sts alone.
    int getDayLabelEvery() const { return dayLabelEvery; }

public slots:
    void init();
    void draw(int ct_id);
    void deleteData();
    void createProgramAxis();
    void createProgramXScale();
    void positionProgramAxis();
    void calcBaseSize();
    void drawProgramYScale();
    void drawItems();
    int getRectHeight(QDate date) const;
    void deleteDataXScale();
    void deleteDataYScale();
    void hideCollidingScaleItems();
    void drawProgramXScale();

private:
    QGraphicsTextItem *makeText(const QString &text, QGraphicsItem *parent) const;
    // The height above the x axis's ticks that a value reaches.
    int heightOf(qint64 value) const;
    void chooseValueScale();
    void chooseDayLabels();
    bool dayLabelled(QDate date, QDate last) const;

    int ct_id = 0;
    CounterMgr *counterMgr;
    QGraphicsRectItem *chartArea;
    QGraphicsLineItem *xAxisItem = nullptr;
    QGraphicsLineItem *yAxisItem = nullptr;
    QMap<int, CounterDayStruct> days;
    QMap<int, CounterMonthStruct> months;
    QMap<int, QGraphicsLineItem *> yTicks;
    QMap<int, QGraphicsTextItem *> yLabels;
    qint64 ymax = 0;
    qint64 scaleTop = 0;
    qint64 step = 1;
    int tickCount = 0;
    int dayLabelEvery = 1;
    int chartWidth = 0;
    int chartHeight = 0;
    int xOrigin = 0;
    int xLength = 0;
    int yLength = 0;
    int fontSize = 13;
    QFont font;
    int zeroWidth = 0;
    int zeroHeight = 0;
    const CounterDataStruct *record = nullptr; // during a draw only
};
