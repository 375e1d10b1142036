/*
 * Checks how a meter's history becomes a bar chart, by drawing into a bare graphics scene and
 * reading the items back. A test builds a Chart, feeds its manager a configuration and a history
 * reply as XML through loadMeter, then calls draw with meter id 7 and compares bars, ticks and
 * labels. Order matters: the area gets its size and the manager its data before draw, which works
 * from both. Values on the axis are count times factor, and days are numbered from 1 at the left.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "sensors/counter-draw.h"
#include "sensors/counter-mgr.h"

#include <QDomDocument>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QPair>
#include <QFontMetricsF>
#include <QTest>

#include <limits>

namespace {

// Parses xml and returns its root element. The static list holds on to the document, which copies
// share rather than duplicate, so the element still belongs to a living tree after the local doc
// is gone.
QDomElement element(const QString &xml)
{
    static QList<QDomDocument> keep;
    QDomDocument doc;
    doc.setContent(xml);
    keep.append(doc);
    return doc.documentElement();
}

// A meter with factor `factor` whose last reply covered from..to with the
// given rows ("yyyy-MM-dd=count;…").
void loadMeter(CounterMgr &mgr, int factor, const QString &from, const QString &to, const QString &rows)
{
    // The meter goes in before its history, so the manager already knows id 7 when the counterData
    // reply arrives. The factor travels as ct_type_value; with a factor of 10 a row count of 9 is
    // charted as 90.
    mgr.xmlCounterConfig(element(QStringLiteral("<countersConfig><counters><c ct_id=\"7\" ct_counter=\"5\" "
                                                "ct_name=\"Licznik\" ct_type=\"3\" ct_type_value=\"%1\"/>"
                                                "</counters></countersConfig>")
                                     .arg(factor)));
    // The two dates are passed on as raw text, which lets ticksForARange hand over an empty or
    // impossible date.
    QString xml = QStringLiteral("<counterData ct_id=\"7\" from=\"%1\" to=\"%2\" range_type=\"3\">").arg(from, to);
    // An empty rows string yields no parts and so a reply without r elements, the case of a meter
    // with no history. Counts stay text, so a negative one such as -5 goes through unchanged.
    for (const QString &row : rows.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QStringList parts = row.split(QLatin1Char('='));
        xml += QStringLiteral("<r ct_date=\"%1\" ct_counter=\"%2\"/>").arg(parts.at(0), parts.at(1));
    }
    mgr.updateCounterData(element(xml + QStringLiteral("</counterData>")));
}

// A chart ready to draw. The declaration order is also the lifetime order: draw holds pointers to
// area and mgr, so it is built after them and destroyed before them, and the scene, which owns the
// area once it is added, goes last.
struct Chart
{
    QGraphicsScene scene;
    QGraphicsRectItem *area = new QGraphicsRectItem(0, 0, 1000, 400);
    CounterMgr mgr{nullptr};
    CounterDraw draw{area, &mgr};

    Chart()
    {
        scene.addItem(area);
        draw.init();
    }

    // Bar heights rounded to whole pixels, left to right: dayMap is keyed by day number and a QMap
    // iterates in key order. Days without a row are in the list too, as 0.
    QList<int> barHeights() const
    {
        QList<int> heights;
        for (const CounterDayStruct &day : draw.dayMap())
            heights << qRound(day.bar->rect().height());
        return heights;
    }

    QStringList yLabels() const
    {
        QStringList labels;
        for (QGraphicsTextItem *label : draw.yLabelMap())
            labels << label->toPlainText();
        return labels;
    }
};

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data fills the table for the slot of
// the same name, which then runs once per row.
class CounterDrawTest : public QObject
{
    Q_OBJECT

private slots:
    void init() { Singleton::getInstance()->cdType = Singleton::cdTypePanelPc; }

    // The largest value, the tick labels (round steps from a round top at or
    // above it, each the value at its own height), and the bars relative to
    // the y length and that top.
    void historyTable_data()
    {
        QTest::addColumn<int>("factor");
        QTest::addColumn<QString>("rows");
        // This column is 64 bits wide because the last row multiplies 2000000 by 1000000, and the
        // product is far above the int limit of 2147483647.
        QTest::addColumn<qint64>("ymax");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QList<int>>("percent"); // per day, Monday to Sunday

        // 12 does not fall on a step of 5, so the axis goes up to 15 and the bars are 12/15 = 80,
        // 6/15 = 40 and 3/15 = 20 percent. Days without a row stay at 0.
        QTest::newRow("twelve") << 1 << QStringLiteral("2024-03-04=12;2024-03-05=6;2024-03-07=3") << qint64(12)
                                << QStringList{"15", "10", "5"} << QList<int>{80, 40, 0, 20, 0, 0, 0};
        // The factor applies before the scale is chosen: 9 * 10 = 90 is the largest value, the top
        // is 100, and 3 * 10 makes a bar of 30 percent.
        QTest::newRow("scaled") << 10 << QStringLiteral("2024-03-04=3;2024-03-05=9;2024-03-06=4") << qint64(90)
                                << QStringList{"100", "80", "60", "40", "20"} << QList<int>{30, 90, 40, 0, 0, 0, 0};
        QTest::newRow("round top") << 1 << QStringLiteral("2024-03-04=10;2024-03-05=5") << qint64(10)
                                   << QStringList{"10", "8", "6", "4", "2"} << QList<int>{100, 50, 0, 0, 0, 0, 0};
        // With nothing to show the largest value is 0, yet the axis keeps a top of 1, so bar
        // heights still have something to be divided by.
        QTest::newRow("no history") << 1 << QString() << qint64(0) << QStringList{"1"}
                                    << QList<int>{0, 0, 0, 0, 0, 0, 0};
        // Negative counts do not pull the largest value below 0, and their bars have no height.
        QTest::newRow("negative counts") << 1 << QStringLiteral("2024-03-04=-5;2024-03-05=-1") << qint64(0)
                                         << QStringList{"1"} << QList<int>{0, 0, 0, 0, 0, 0, 0};
        // Count times factor beyond 32 bits.
        QTest::newRow("64-bit") << 1000000 << QStringLiteral("2024-03-04=2000000;2024-03-06=1000000")
                                << qint64(2000000000000)
                                << QStringList{"2000000000000", "1500000000000", "1000000000000", "500000000000"}
                                << QList<int>{100, 0, 50, 0, 0, 0, 0};
    }
    void historyTable()
    {
        QFETCH(int, factor);
        QFETCH(QString, rows);
        Chart chart;
        loadMeter(chart.mgr, factor, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-10"), rows);
        chart.draw.draw(7);
        QTEST(chart.draw.getYMax(), "ymax");
        QTEST(chart.yLabels(), "labels");
        QFETCH(QList<int>, percent);
        const int yLength = chart.draw.getYLength();
        // With a y length of 0 the expected heights would all be 0 and the comparison below would
        // prove nothing.
        QVERIFY(yLength > 0);
        // Integer arithmetic that multiplies first and cuts off the fraction last: at a y length
        // of 333, 80 percent is 26640 / 100 = 266. A bar rounded up to 267 would fail.
        QList<int> expected;
        for (int p : percent)
            expected << yLength * p / 100;
        QCOMPARE(chart.barHeights(), expected);
    }

    // Each value tick stands level with the top of a bar of its value.
    void ticksStandAtTheirValues()
    {
        Chart chart;
        // The largest value, 10, is itself the top, with steps of 2, so tick i and day i + 1 both
        // stand for 10 - 2 * i: tick 0 and Monday for 10, tick 4 and Friday for 2.
        loadMeter(chart.mgr, 1, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-08"),
                  QStringLiteral("2024-03-04=10;2024-03-05=8;2024-03-06=6;2024-03-07=4;2024-03-08=2"));
        chart.draw.draw(7);
        const QMap<int, CounterDayStruct> &days = chart.draw.dayMap();
        for (int i = 0; i < CounterDraw::divisions; ++i) {
            const qreal tickY = chart.draw.yTickMap().value(i)->scenePos().y();
            // A rectangle item's bounding rectangle reaches out by half its pen width, so the
            // bar's top can read slightly higher than its value; the tolerance of 1.5 below takes
            // in that and pixel rounding.
            const qreal barTop = days.value(i + 1).bar->sceneBoundingRect().top();
            QVERIFY2(qAbs(tickY - barTop) <= 1.5, qPrintable(QStringLiteral("tick %1: %2 vs %3").arg(i).arg(tickY).arg(barTop)));
        }
        // Bars stay inside the chart area.
        for (const CounterDayStruct &day : days)
            QVERIFY(chart.area->sceneBoundingRect().contains(day.bar->sceneBoundingRect()));
    }

    // On a short chart the value labels thin out instead of overlapping;
    // the top one always stays.
    void valueLabelsNeverOverlap_data()
    {
        QTest::addColumn<int>("height");
        // A count of -1 leaves the exact number of visible labels open; it just has to be below
        // the number of divisions.
        QTest::addColumn<int>("visible");
        QTest::newRow("tall") << 400 << int(CounterDraw::divisions);
        QTest::newRow("short") << 110 << -1;
        QTest::newRow("tiny") << 70 << -1;
    }

    void valueLabelsNeverOverlap()
    {
        QFETCH(int, height);
        QFETCH(int, visible);
        Chart chart;
        chart.area->setRect(0, 0, 1000, height);
        loadMeter(chart.mgr, 1, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-10"),
                  QStringLiteral("2024-03-05=100"));
        chart.draw.draw(7);
        QList<qreal> shown;
        for (QGraphicsTextItem *label : chart.draw.yLabelMap()) {
            if (label->isVisible())
                shown << label->sceneBoundingRect().center().y();
        }
        QVERIFY(chart.draw.yLabelMap().value(0)->isVisible());
        if (visible >= 0)
            QCOMPARE(shown.size(), visible);
        else
            QVERIFY(shown.size() < CounterDraw::divisions);
        // Centre distance is measured against the font's line height, not the item rectangles,
        // which also contain the text document's margin. Half a pixel is allowed for rounding.
        const qreal lineHeight = QFontMetricsF(chart.draw.yLabelMap().value(0)->font()).height();
        for (int i = 1; i < shown.size(); ++i)
            QVERIFY2(qAbs(shown.at(i) - shown.at(i - 1)) >= lineHeight - 0.5,
                     qPrintable(QStringLiteral("%1 vs %2").arg(shown.at(i)).arg(shown.at(i - 1))));
    }

    // A chart as the popup shows it on each screen, for ranges a user picks:
    // values at round, evenly spaced steps from a round top just above the
    // largest one; days labelled at one step through each month with every
    // 1st labelled; no two labels of an axis overlap.
    void axesReadAtRoundSteps_data()
    {
        QTest::addColumn<QSize>("chart");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("rows");
        const QList<QPair<const char *, QSize>> charts{
            {"1280x800", QSize(1004, 296)}, {"1024x600", QSize(799, 216)}, {"800x480", QSize(620, 168)}};
        for (const auto &chart : charts) {
            QTest::addRow("%s, week, 13", chart.first)
                << chart.second << "2024-03-04" << "2024-03-10" << "2024-03-04=13;2024-03-05=7;2024-03-06=2";
            QTest::addRow("%s, across a month end, 18", chart.first)
                << chart.second << "2024-11-17" << "2024-12-16" << "2024-11-20=18;2024-12-01=3";
            QTest::addRow("%s, month, 487", chart.first)
                << chart.second << "2024-02-01" << "2024-02-29" << "2024-02-10=487";
            QTest::addRow("%s, two years, 9", chart.first)
                << chart.second << "2023-01-01" << "2024-12-31" << "2024-01-01=9";
        }
    }

    void axesReadAtRoundSteps()
    {
        QFETCH(QSize, chart);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, rows);
        Chart c;
        c.area->setRect(QRectF(QPointF(0, 0), chart));
        loadMeter(c.mgr, 1, from, to, rows);
        c.draw.draw(7);
        QStringList problems;
        const auto overlapping = [&problems](const QList<QGraphicsTextItem *> &labels, const char *axis) {
            for (int i = 1; i < labels.size(); ++i) {
                if (labels.at(i)->sceneBoundingRect().intersects(labels.at(i - 1)->sceneBoundingRect()))
                    problems << QStringLiteral("%1 labels %2 and %3 overlap")
                                    .arg(QLatin1String(axis), labels.at(i - 1)->toPlainText(), labels.at(i)->toPlainText());
            }
        };

        QList<qint64> values;
        QList<qreal> heights;
        for (QGraphicsTextItem *label : c.draw.yLabelMap()) {
            // At these chart sizes no value label may be hidden: the step has to be coarse enough
            // for the labels to fit, unlike the thinning that valueLabelsNeverOverlap accepts.
            if (!label->isVisible())
                problems << QStringLiteral("value label %1 hidden").arg(label->toPlainText());
            values << label->toPlainText().toLongLong();
            // The height comes from the parent item, so the spacing check measures the tick and
            // not the text beside it.
            heights << label->parentItem()->scenePos().y();
        }
        overlapping(c.draw.yLabelMap().values(), "value");
        QVERIFY(!values.isEmpty());
        // With a single label there is no neighbour to subtract, and the step is its distance from
        // zero, the label itself.
        const qint64 step = values.size() > 1 ? values.at(0) - values.at(1) : values.at(0);
        qint64 mantissa = step;
        // Dropping trailing zeros leaves the leading figures of the step: 100 becomes 1 and 20
        // becomes 2, while 25 stays 25 and is reported.
        while (mantissa % 10 == 0)
            mantissa /= 10;
        if (mantissa != 1 && mantissa != 2 && mantissa != 5)
            problems << QStringLiteral("value step %1 is not round").arg(step);
        for (int i = 0; i < values.size(); ++i) {
            // The lowest label has to be one step above zero: for 15, 10, 5 the step is 5 and the
            // expected values are 5 * 3, 5 * 2 and 5 * 1.
            if (values.at(i) != step * (values.size() - i))
                problems << QStringLiteral("value label %1 is off the steps of %2").arg(values.at(i)).arg(step);
            if (i > 1 && qAbs((heights.at(i) - heights.at(i - 1)) - (heights.at(i - 1) - heights.at(i - 2))) > 1)
                problems << QStringLiteral("value ticks unevenly spaced at %1").arg(values.at(i));
        }
        // The top must reach the largest value, but one step less must not. For 13 with a step of
        // 5, 15 passes because 10 is too low; 20 would fail because 15 is enough.
        if (values.first() < c.draw.getYMax() || values.first() - step >= c.draw.getYMax())
            problems << QStringLiteral("top %1 for a largest value of %2").arg(values.first()).arg(c.draw.getYMax());

        QList<QGraphicsTextItem *> shownDays;
        QDate previous;
        // 0 stands for a step not yet measured; the first gap inside a month sets it, and later
        // months are held to the same step.
        int dayStep = 0;
        for (const CounterDayStruct &day : c.draw.dayMap()) {
            if (!day.label->isVisible()) {
                if (day.date.day() == 1)
                    problems << QStringLiteral("%1 unlabelled").arg(day.date.toString(Qt::ISODate));
                continue;
            }
            shownDays << day.label;
            // Within a month the labelled days keep one step.
            if (previous.isValid() && previous.month() == day.date.month()) {
                // A gap over a month end is not measured, because the 1st has to be labelled
                // wherever the step stands at that point.
                const int gap = int(previous.daysTo(day.date));
                if (dayStep == 0)
                    dayStep = gap;
                else if (gap != dayStep)
                    problems << QStringLiteral("days labelled %1 apart, then %2 apart at %3")
                                    .arg(dayStep)
                                    .arg(gap)
                                    .arg(day.date.toString(Qt::ISODate));
            }
            previous = day.date;
        }
        overlapping(shownDays, "day");
        QList<QGraphicsTextItem *> shownMonths;
        for (const CounterMonthStruct &month : c.draw.monthMap()) {
            if (month.label->isVisible())
                shownMonths << month.label;
        }
        overlapping(shownMonths, "month");
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // One tick per day of the range, both ends included; what cannot be
    // drawn leaves the axes alone, never a division by zero.
    void ticksForARange_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<int>("ticks");
        QTest::newRow("week") << "2024-03-04" << "2024-03-10" << 7;
        QTest::newRow("month") << "2024-02-01" << "2024-02-29" << 29;
        QTest::newRow("one day") << "2024-03-04" << "2024-03-04" << 1;
        QTest::newRow("reversed") << "2024-03-10" << "2024-03-04" << 0;
        QTest::newRow("no from") << "" << "2024-03-04" << 0;
        QTest::newRow("malformed to") << "2024-03-04" << "2024-13-40" << 0;
        // 365 days of 2023 plus 366 of the leap year 2024, still within what the chart draws.
        QTest::newRow("two years") << "2023-01-01" << "2024-12-31" << 731;
        QTest::newRow("beyond two years") << "1900-01-01" << "2100-01-01" << 0;
    }
    void ticksForARange()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(int, ticks);
        Chart chart;
        loadMeter(chart.mgr, 1, from, to, QStringLiteral("2024-03-04=5"));
        chart.draw.draw(7);
        QCOMPARE(chart.draw.dayMap().size(), ticks);
        QVERIFY(chart.draw.xAxis()->isVisible());
        QCOMPARE(chart.draw.yLabelMap().size(), CounterDraw::divisions);
        for (const CounterDayStruct &day : chart.draw.dayMap())
            QVERIFY(day.tick->x() >= 0 && day.tick->x() <= chart.area->rect().width());
        // The single day has the chart's largest value, 5, which is a round top already, so its
        // bar fills the whole y length.
        if (ticks == 1)
            QCOMPARE(chart.barHeights(), QList<int>{chart.draw.getYLength()});
    }

    void dayLabels()
    {
        const QLocale &locale = Singleton::getInstance()->locale;
        {
            // Room for the names in full.
            Chart chart;
            chart.area->setRect(0, 0, 1600, 400);
            loadMeter(chart.mgr, 1, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-10"), QString());
            chart.draw.draw(7);
            QCOMPARE(chart.draw.dayMap().value(1).label->toPlainText(),
                     QStringLiteral("%1 (4)").arg(locale.dayName(1, QLocale::LongFormat)));
            QCOMPARE(chart.draw.dayMap().value(7).label->toPlainText(),
                     QStringLiteral("%1 (10)").arg(locale.dayName(7, QLocale::LongFormat)));
        }
        Chart crowded;
        loadMeter(crowded.mgr, 1, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), QString());
        crowded.draw.draw(7);
        QCOMPARE(crowded.draw.dayMap().value(17).label->toPlainText(), QStringLiteral("17"));
        // Thinned left to right: the first stays, no two visible ones overlap.
        QVERIFY(crowded.draw.dayMap().value(1).label->isVisible());
        QGraphicsTextItem *last = nullptr;
        for (const CounterDayStruct &day : crowded.draw.dayMap()) {
            if (!day.label->isVisible())
                continue;
            if (last)
                QVERIFY(!day.label->sceneBoundingRect().intersects(last->sceneBoundingRect()));
            last = day.label;
        }
    }

    // Months are told apart by year: December and January across a year
    // end, and the two Januaries of a range longer than a year.
    void monthLabels()
    {
        const QLocale &locale = Singleton::getInstance()->locale;
        Chart chart;
        loadMeter(chart.mgr, 1, QStringLiteral("2024-12-28"), QStringLiteral("2025-01-03"), QString());
        chart.draw.draw(7);
        const QMap<int, CounterMonthStruct> &months = chart.draw.monthMap();
        // Keys are year * 100 + month, so they sort by time and 202501 follows 202412; bare month
        // numbers would put January first.
        QCOMPARE(months.keys(), (QList<int>{202412, 202501}));
        QCOMPARE(months.value(202412).firstIndex, 1);
        QCOMPARE(months.value(202412).lastIndex, 4);
        QCOMPARE(months.value(202501).firstIndex, 5);
        QCOMPARE(months.value(202501).lastIndex, 7);
        QCOMPARE(months.value(202412).label->toPlainText(), locale.standaloneMonthName(12, QLocale::LongFormat));
        QCOMPARE(months.value(202501).label->toPlainText(), locale.standaloneMonthName(1, QLocale::LongFormat));
        // Left to right and inside the chart area.
        QVERIFY(months.value(202412).label->x() < months.value(202501).label->x());
        for (const CounterMonthStruct &m : months) {
            QVERIFY(m.label->x() >= 0);
            QVERIFY(m.label->x() + m.label->boundingRect().width() <= chart.area->rect().width());
        }

        Chart year;
        loadMeter(year.mgr, 1, QStringLiteral("2024-01-15"), QStringLiteral("2025-01-20"), QString());
        year.draw.draw(7);
        // The first month holds 15 to 31 January, 17 days. The last holds 20 of the 372 days in
        // the range, so it starts at 372 - 19 = 353.
        QCOMPARE(year.draw.monthMap().size(), 13);
        QCOMPARE(year.draw.monthMap().value(202401).lastIndex, 17);
        QCOMPARE(year.draw.monthMap().value(202501).firstIndex, year.draw.dayMap().size() - 19);
    }

    // A redraw replaces the scales; an unknown meter changes nothing; a
    // chart area of no size draws without dividing by zero.
    void redrawAndDegenerateCases()
    {
        Chart chart;
        loadMeter(chart.mgr, 1, QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), QStringLiteral("2024-03-02=4"));
        chart.draw.draw(7);
        QCOMPARE(chart.draw.dayMap().size(), 31);
        loadMeter(chart.mgr, 1, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-05=4"));
        chart.draw.draw(7);
        QCOMPARE(chart.draw.dayMap().size(), 7);
        // Items of the first draw left hanging on the area would raise this count. One month is
        // shown now, so three children are expected.
        QCOMPARE(chart.area->childItems().size(), 2 + chart.draw.monthMap().size());
        chart.draw.draw(99);
        QCOMPARE(chart.draw.dayMap().size(), 7);
        chart.draw.deleteData();
        QCOMPARE(chart.draw.getCtId(), 0);

        Chart empty;
        // With no width or height the seven days still get their items, but the bars come out at
        // 0.
        empty.area->setRect(0, 0, 0, 0);
        loadMeter(empty.mgr, 1, QStringLiteral("2024-03-04"), QStringLiteral("2024-03-10"), QStringLiteral("2024-03-05=4"));
        empty.draw.draw(7);
        QCOMPARE(empty.draw.dayMap().size(), 7);
        QCOMPARE(empty.barHeights(), (QList<int>{0, 0, 0, 0, 0, 0, 0}));
    }
};

TARVO_TEST(CounterDrawTest)
#include "counter-draw-test.moc"
