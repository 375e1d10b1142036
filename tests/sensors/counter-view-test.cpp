/*
 * Drives the meter layer from a tap on an icon to the requests it sends and the popup it shows.
 * MeterRig loads two meters and their icons and records what the view sends; a test opens the
 * popup, plays the controller by handing XML to the manager, and reads icon texts, popup texts and
 * chart days back. showCounterLayer takes an icon id, while requests and replies carry a meter id:
 * icons 1 and 2 stand for meter 1, icon 4 for meter 2. The popup closes with an animation, and
 * reopening has to wait for its end.
 */
#include "common/test-registry.h"
#include "core/helper.h"
#include "core/xml-compare.h"
#include "floorplan/counter-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/scene-touch.h"
#include "sensor-rig.h"
#include "sensors/counter-draw.h"
#include "sensors/counter-info.h"
#include "sensors/counter-mgr.h"
#include "sensors/counter-view.h"

#include <QCalendarWidget>
#include <QFile>
#include <QFontMetricsF>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

namespace {

// Meter 1 has a factor of 10, so its count of 125 shows as 1250. It has an icon on each of two
// floors, icon 4 shows meter 2, and icon 3 names a meter 9 that is not configured. The text holds
// Polish letters and is therefore read as UTF-8 below.
const char *config = "<countersConfig><counters>"
                     "<c ct_id=\"1\" ct_counter=\"125\" ct_name=\"Licznik prądu\" ct_flow_type=\"0\" ct_type=\"3\" ct_type_value=\"10\"/>"
                     "<c ct_id=\"2\" ct_counter=\"7\" ct_name=\"Licznik wody\" ct_type=\"2\" ct_type_value=\"1\"/>"
                     "</counters><icons>"
                     "<i ct_id=\"1\" icon_id=\"1\" x=\"100\" y=\"100\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                     "<i ct_id=\"1\" icon_id=\"2\" x=\"400\" y=\"100\" eid=\"1\" f_id=\"2\" scale_x=\"100\" scale_y=\"100\"/>"
                     "<i ct_id=\"9\" icon_id=\"3\" x=\"600\" y=\"100\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                     "<i ct_id=\"2\" icon_id=\"4\" x=\"700\" y=\"300\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                     "</icons></countersConfig>";

// A history reply for the given range with a single row, dated on its first day. The first arg
// call uses up %1, the second fills %2, which occurs twice, and %3, and the last fills %4, so the
// calls have to follow the order of the place numbers.
QString reply(int ct_id, const QDate &from, const QDate &to, int range_type)
{
    return QStringLiteral("<module name=\"counter\"><counterData ct_id=\"%1\" from=\"%2\" to=\"%3\" range_type=\"%4\">"
                          "<r ct_date=\"%2\" ct_counter=\"4\"/></counterData></module>")
        .arg(ct_id)
        .arg(from.toString(Qt::ISODate), to.toString(Qt::ISODate))
        .arg(range_type);
}

// The contrast ratio of two colours, 1 to 21 (as accessibility guides count it).
qreal contrast(const QColor &a, const QColor &b)
{
    // Relative luminance: the channels are first turned from their stored, curved values into
    // linear light and then weighted, green counting most.
    const auto luminance = [](const QColor &c) {
        const auto channel = [](qreal v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    // The lighter colour goes on top, so the order of the arguments does not matter. White and
    // black give 1.05 / 0.05 = 21, two equal colours give 1.
    const qreal la = luminance(a);
    const qreal lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

// The sensor rig with the meter layer added. mgr is declared before view because the view is given
// its address; mainView and floors come from the base class and so exist before both.
struct MeterRig : SensorRig
{
    CounterMgr mgr{nullptr};
    CounterView view{mainView, &floors, &mgr};
    QList<QDomDocument> sent;

    MeterRig()
    {
        // Connected before the icons are built, so that no request slips by unrecorded; several
        // tests take an empty list to mean that nothing was sent.
        QObject::connect(&view, &CounterView::sendToServer, [this](const QDomDocument &doc) { sent << doc; });
        // The configuration has to be in the manager before the view is told it is ready, as the
        // icons are built from it.
        mgr.settingsCounterConfig(element(QString::fromUtf8(config)));
        view.settingsCounterReady();
    }

    // Waits out the popup's hide animation.
    void closePopup()
    {
        // QTRY_VERIFY below keeps the event loop running while it waits, which the animation needs
        // to advance. Without the wait the next showCounterLayer would open nothing.
        view.closeCounterLayer();
        QTRY_VERIFY(!view.popup() || !view.popup()->isClosing());
    }
};

} // namespace

// Each test builds its own manager and its own view or popup, so icons, history and recorded
// requests start fresh. What the tests share is the singleton, and those that change it put it
// back.
class CounterViewTest : public QObject
{
    Q_OBJECT

private slots:
    void iconsShowScaledValues()
    {
        MeterRig rig;
        // An icon of an unknown meter is skipped; the popup waits for a tap.
        QCOMPARE(rig.view.iconCount(), 3);
        QVERIFY(!rig.view.entry(3));
        QVERIFY(!rig.view.popup());
        const CounterIconStruct *first = rig.view.entry(1);
        QCOMPARE(first->textItem->toPlainText(), QStringLiteral("1250"));
        // The cast gives both sides the same pointer type, which QCOMPARE asks for.
        QCOMPARE(first->item->parentItem(), static_cast<QGraphicsItem *>(rig.mainView->getFloorItem(1)));
        QCOMPARE(rig.view.entry(2)->item->parentItem(), static_cast<QGraphicsItem *>(rig.mainView->getFloorItem(2)));

        // Both icons of the meter follow one update, centred again.
        rig.mgr.updateCounterInfo(SensorRig::element(
            QStringLiteral("<module><updateCounterValue ct_id=\"1\" ct_counter=\"0\"/></module>")));
        // A count of 0 is shown as a figure, not as an empty text. It is narrower than 1250, so
        // the text stays centred only if its x is worked out anew after the update.
        for (int icon_id : {1, 2}) {
            const CounterIconStruct *e = rig.view.entry(icon_id);
            QCOMPARE(e->textItem->toPlainText(), QStringLiteral("0"));
            QCOMPARE(qRound(e->textItem->x()),
                     qRound((e->item->boundingRect().width() - e->textItem->boundingRect().width()) / 2));
        }
        // The product of count and factor is taken in 64 bits.
        rig.mgr.updateCounterValue(1, 2000000000);
        QCOMPARE(rig.view.entry(1)->textItem->toPlainText(), QStringLiteral("20000000000"));

        // A second build leaves one icon per placement and the one popup.
        rig.view.showCounterLayer(1);
        CounterInfo *popup = rig.view.popup();
        QVERIFY(popup);
        rig.view.settingsCounterReady();
        QCOMPARE(rig.view.iconCount(), 3);
        QCOMPARE(rig.view.popup(), popup);
        int items = 0;
        // Floor 1 carries icons 1 and 4, so a rebuild that left the old items in place would count
        // 4. The two casts together add 1 for a child that is a counter icon and 0 for other
        // children.
        for (QGraphicsItem *child : rig.mainView->getFloorItem(1)->childItems())
            items += qgraphicsitem_cast<QGraphicsPixmapItem *>(child) && dynamic_cast<CounterItem *>(child);
        QCOMPARE(items, 2);
    }

    void valueTextFitsItsPlate_data()
    {
        QTest::addColumn<QSize>("plate");
        QTest::addColumn<int>("count");
        for (const QSize &plate : {QSize(160, 64), QSize(128, 51), QSize(80, 32), QSize(40, 16)}) {
            for (int count : {0, 48215, 999999, 1999999999})
                QTest::addRow("%dx%d, %d", plate.width(), plate.height(), count) << plate << count;
        }
    }

    // The value, at creation and after a live change, takes at most the
    // share of the plate the font rule gives it, never less than 1 point; a
    // third of the plate's height stays the upper bound of the size. A plate
    // too small for a readable text gets the smallest readable size instead.
    void valueTextFitsItsPlate()
    {
        QFETCH(QSize, plate);
        QFETCH(int, count);
        SensorRig rig;
        // The picture has to be in place before settingsCounterReady builds the icon, as it gives
        // the plate the size of this row.
        rig.addPicture(Helper::iconKey(32, 2, 0, 100, 100), plate, Qt::darkGray);
        CounterMgr mgr(nullptr);
        CounterView view(rig.mainView, &rig.floors, &mgr);
        mgr.settingsCounterConfig(SensorRig::element(
            QStringLiteral("<countersConfig><counters><c ct_id=\"1\" ct_counter=\"%1\" ct_type_value=\"1\"/></counters>"
                           "<icons><i ct_id=\"1\" icon_id=\"1\" eid=\"2\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                           "</icons></countersConfig>")
                .arg(count)));
        view.settingsCounterReady();
        // Reads text and font afresh at each call, since an update may change both. On a 160 by 64
        // plate the normal branch wants at most 64 / 3 = 21 points, a width below 128 and a height
        // below 51.2 pixels.
        const auto fits = [&] {
            const QGraphicsTextItem *text = view.entry(1)->textItem;
            const QFont font = text->font();
            const QFontMetricsF metrics(font);
            // Font sizes move in whole points here, so the metrics may miss the smallest readable
            // height; the window from half a pixel below it to one and a half above takes in a
            // near size.
            const bool smallestReadable = metrics.height() >= Helper::minReadableTextPx - 0.5
                && metrics.height() <= Helper::minReadableTextPx + 1.5;
            return font.pointSize() >= 1
                && (smallestReadable
                    || (font.pointSize() <= plate.height() / 3
                        && metrics.horizontalAdvance(text->toPlainText()) < plate.width() * 0.8
                        && metrics.height() < plate.height() * 0.8));
        };
        QVERIFY(fits());
        const QFont first = view.entry(1)->textItem->font();
        // A third of the count changes the text, and may shorten it: 1999999999 becomes 666666666,
        // one digit less. Returning to the first count must bring back the first font, so the size
        // follows from the value and does not drift with the number of updates.
        mgr.updateCounterValue(1, count / 3);
        QVERIFY(fits());
        mgr.updateCounterValue(1, count);
        QVERIFY(fits());
        QCOMPARE(view.entry(1)->textItem->font(), first);
    }

    void popupButtonTextsFitTheirButtons_data()
    {
        QTest::addColumn<QSize>("popup");
        QTest::newRow("800 x 480 screen") << QSize(600, 320); // the minimum size
        QTest::newRow("1024 x 600 screen") << QSize(695, 280);
        QTest::newRow("1280 x 800 screen") << QSize(900, 390);
    }

    // Each range button's text, in the application's style, fits inside the
    // button's contents, in a font of at least 1 point.
    void popupButtonTextsFitTheirButtons()
    {
        QFETCH(QSize, popup);
        QFile style(QStringLiteral(":/qss/default.qss"));
        QVERIFY(style.open(QIODevice::ReadOnly));
        // The buttons are to be measured under the application's style, so the sheet goes into the
        // singleton before the popup is made. The size set below likewise has to precede init.
        Singleton::getInstance()->styleSheet = QString::fromUtf8(style.readAll());
        CounterMgr mgr(nullptr);
        CounterInfo info(nullptr, &mgr);
        info.setSize(popup.width(), popup.height());
        info.init();
        const QDate today = QDate::currentDate();
        // Buttons are looked up by their text. The two dates are the custom range a new popup
        // starts with, from 30 days ago to yesterday.
        const QStringList texts{today.addDays(-30).toString(Qt::ISODate), today.addDays(-1).toString(Qt::ISODate),
                                QStringLiteral("Miesiąc"), QStringLiteral("Tydzień"), QStringLiteral("Reset"),
                                QStringLiteral("Exit")};
        for (const QString &text : texts) {
            QPushButton *button = info.button(text);
            QVERIFY2(button, qPrintable(text));
            // The contents rectangle is what the style leaves inside border and padding, so the
            // text is measured against the space it can really use instead of the button's full
            // width.
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = text;
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            // pointSize gives -1 for a font sized in pixels, so this also asks for a size set in
            // points.
            QVERIFY(button->font().pointSize() >= 1);
            QVERIFY2(QFontMetrics(button->font()).horizontalAdvance(text) <= contents.width(), qPrintable(text));
        }
        // The singleton outlives this test, and the style would otherwise carry over into later
        // ones.
        Singleton::getInstance()->styleSheet.clear();
    }

    // Opening asks for the current week once; the reply that echoes the
    // range is drawn, and the same range is then answered from the model.
    void historyCache()
    {
        MeterRig rig;
        rig.view.showCounterLayer(1);
        CounterInfo *popup = rig.view.popup();
        QVERIFY(popup->isOpened());
        QCOMPARE(rig.view.getCurrIconId(), 1);
        QCOMPARE(popup->nameText(), QStringLiteral("Licznik prądu"));
        QCOMPARE(popup->valueText(), QStringLiteral("Aktualny licznik: 1250 KWh"));
        const QDate today = QDate::currentDate();
        // dayOfWeek is 1 for Monday, so on a Wednesday this adds 1 - 3 = -2 days, and on a Monday
        // it adds none.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        QCOMPARE(rig.sent.size(), 1);
        // An empty diff means that the two documents agree.
        QCOMPARE(XmlCompare::diff(rig.sent.at(0),
                                  QStringLiteral("<request><module name=\"counter\"><getCounterData ct_id=\"1\" from=\"%1\" "
                                                 "to=\"%2\" range_type=\"1\"/></module></request>")
                                      .arg(monday.toString(Qt::ISODate), monday.addDays(6).toString(Qt::ISODate))),
                 QString());

        // The reply names the same meter, dates and range type as the request, which lets it be
        // drawn now and reused at the next opening.
        rig.mgr.updateCounterInfo(SensorRig::element(reply(1, monday, monday.addDays(6), 1)));
        QCOMPARE(popup->chart()->dayMap().size(), 7);
        rig.closePopup();
        QVERIFY(!popup->isOpened());

        // The same week again: drawn from the model, nothing sent.
        rig.view.showCounterLayer(2);
        // Icon 2 belongs to the same meter as icon 1, so history is kept by meter and not by icon.
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(popup->chart()->getCtId(), 1);
        QCOMPARE(popup->chart()->dayMap().size(), 7);

        // Another range is asked again; a reply that does not echo it leaves
        // the next request for that range going out again.
        popup->monthButtonClicked();
        QCOMPARE(rig.sent.size(), 2);
        // The month's end is checked below as the day before the next 1st: for February 2024, 1
        // March less one day is the 29th.
        const QDate first(today.year(), today.month(), 1);
        const QDomElement month = rig.sent.at(1).documentElement().firstChildElement().firstChildElement();
        QCOMPARE(month.attribute("from"), first.toString(Qt::ISODate));
        QCOMPARE(month.attribute("to"), first.addMonths(1).addDays(-1).toString(Qt::ISODate));
        QCOMPARE(month.attribute("range_type"), QStringLiteral("2"));
        // This reply runs one day past the requested end, to the 1st of the next month, and so
        // does not count as the answer.
        rig.mgr.updateCounterInfo(SensorRig::element(reply(1, first, first.addMonths(1), 2)));
        popup->monthButtonClicked();
        QCOMPARE(rig.sent.size(), 3);
        // The week, served from the model earlier, goes out again: after the month's request and
        // reply it is no longer the cached range.
        popup->weekButtonClicked();
        QCOMPARE(rig.sent.size(), 4);

        // Another meter never uses this meter's history.
        rig.closePopup();
        rig.view.showCounterLayer(4);
        QCOMPARE(rig.sent.size(), 5);
        QCOMPARE(rig.sent.at(4).documentElement().firstChildElement().firstChildElement().attribute("ct_id"),
                 QStringLiteral("2"));
    }

    // While open, other layers are off and a floor tap closes; a tap while
    // the popup still animates out opens nothing.
    void openingAndClosing()
    {
        MeterRig rig;
        QSignalSpy enabled(&rig.view, &CounterView::setControlEnabledSig);
        rig.view.showCounterLayer(1);
        CounterInfo *popup = rig.view.popup();
        // takeFirst removes the signal it reads, so the next takeFirst further down sees the one
        // sent for closing.
        QCOMPARE(enabled.takeFirst().at(0).toBool(), false);
        QCOMPARE(popup->backdrop()->scene(), static_cast<QGraphicsScene *>(rig.mainView->getScene()));
        // Showing a second icon while the popup is open is ignored; the popup stays with meter 1.
        rig.view.showCounterLayer(4);
        QCOMPARE(popup->getCtId(), 1);

        rig.view.floorClicked();
        QVERIFY(popup->isClosing());
        // The current icon is already cleared while the popup is still animating out.
        QCOMPARE(rig.view.getCurrIconId(), 0);
        rig.view.showCounterLayer(4);
        QVERIFY(!popup->isOpened());
        // By the end of the animation the other layers have been switched on again and the
        // backdrop is out of the scene.
        QTRY_VERIFY(!popup->isClosing());
        QCOMPARE(enabled.takeFirst().at(0).toBool(), true);
        QVERIFY(!popup->backdrop()->scene());

        rig.view.showCounterLayer(4);
        QVERIFY(popup->isOpened());
        QCOMPARE(popup->getCtId(), 2);
    }

    void iconTaps_data()
    {
        QTest::addColumn<bool>("enabled");
        // Sideways movement in pixels between press and release: 20 still counts as a tap, 21 does
        // not.
        QTest::addColumn<int>("drag");
        QTest::addColumn<bool>("opens");
        QTest::newRow("tap") << true << 0 << true;
        QTest::newRow("drift of 20") << true << 20 << true;
        QTest::newRow("drag of 21") << true << 21 << false;
        QTest::newRow("disabled") << false << 0 << false;
    }
    void iconTaps()
    {
        QFETCH(bool, enabled);
        QFETCH(int, drag);
        MeterRig rig;
        rig.view.setControlEnabled(enabled);
        CounterItem *item = rig.view.entry(1)->item;
        const QPoint at(300, 300);
        SceneTouch::pressItem(item, at);
        SceneTouch::moveItem(item, at + QPoint(drag, 0));
        SceneTouch::releaseItem(item, at + QPoint(drag, 0));
        // A tap that opens nothing makes no popup either.
        QTEST(rig.view.popup() != nullptr, "opens");
        QTEST(rig.view.popup() && rig.view.popup()->isOpened(), "opens");
    }

    // A reversed range is refused with a warning and the last valid range
    // stays the one asked for; equal dates are a valid range.
    void customRange()
    {
        MeterRig rig;
        rig.view.showCounterLayer(1);
        CounterInfo *popup = rig.view.popup();
        popup->fromButtonClicked();
        QVERIFY(popup->calendar()->graphicsProxyWidget()->isVisible());
        // 10 March 2017 lies before the end date in force, yesterday, so the range is valid: the
        // calendar closes and the request goes out at once, the second after the week asked for on
        // opening.
        popup->dateSelected(QDate(2017, 3, 10));
        QVERIFY(!popup->calendar()->graphicsProxyWidget()->isVisible());
        const QDate yesterday = QDate::currentDate().addDays(-1);
        QCOMPARE(rig.sent.size(), 2);
        QCOMPARE(popup->rangeFrom(), QDate(2017, 3, 10));
        QCOMPARE(popup->rangeTo(), yesterday);
        QCOMPARE(popup->rangeType(), CtRangeCustom);

        popup->toButtonClicked();
        // The 5th lies before the start of 10 March, so the pick is refused and the number of
        // requests stays at 2.
        popup->dateSelected(QDate(2017, 3, 5));
        QVERIFY(popup->questionShown());
        QCOMPARE(popup->questionText(), QStringLiteral("Data od jest później niż do"));
        QCOMPARE(popup->rangeFrom(), QDate(2017, 3, 10));
        QCOMPARE(popup->rangeTo(), yesterday);
        QCOMPARE(rig.sent.size(), 2);
        // The button shows the date in force, not the refused one.
        QVERIFY(popup->button(yesterday.toString(QStringLiteral("yyyy-MM-dd"))));
        QVERIFY(!popup->button(QStringLiteral("2017-03-05")));
        QVERIFY(popup->button(QStringLiteral("2017-03-10")));
        popup->button(QStringLiteral("OK"))->click();
        QVERIFY(!popup->questionShown());

        popup->toButtonClicked();
        popup->dateSelected(QDate(2017, 3, 10));
        QCOMPARE(rig.sent.size(), 3);
        // The first child of the request is the module, and the module's first child is the
        // command with the range.
        const QDomElement e = rig.sent.at(2).documentElement().firstChildElement().firstChildElement();
        QCOMPARE(e.attribute("from"), QStringLiteral("2017-03-10"));
        QCOMPARE(e.attribute("to"), QStringLiteral("2017-03-10"));
        QCOMPARE(e.attribute("range_type"), QStringLiteral("3"));

        // The next opening asks for that range again.
        rig.closePopup();
        // Icon 4 is another meter, so the custom range belongs to the popup and carries over from
        // meter to meter as well as over a closing.
        rig.view.showCounterLayer(4);
        QCOMPARE(rig.sent.last().documentElement().firstChildElement().firstChildElement().attribute("from"),
                 QStringLiteral("2017-03-10"));
    }

    void resetAsksFirst()
    {
        MeterRig rig;
        rig.view.showCounterLayer(1);
        CounterInfo *popup = rig.view.popup();
        // Drops the history request made on opening, so the counts below are of resets.
        rig.sent.clear();
        popup->resetButtonClicked();
        QCOMPARE(popup->questionText(), QStringLiteral("Wyzerować aktualny licznik?"));
        // The question's buttons are found by their Polish texts: Nie declines and sends nothing,
        // Tak sends the reset.
        popup->button(QStringLiteral("Nie"))->click();
        QVERIFY(!popup->questionShown());
        QVERIFY(rig.sent.isEmpty());
        popup->resetButtonClicked();
        popup->button(QStringLiteral("Tak"))->click();
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(rig.sent.at(0), QStringLiteral("<request><module name=\"counter\">"
                                                                 "<resetCounter ct_id=\"1\"/></module></request>")),
                 QString());
        // Before the controller's answer a second reset sends nothing and says so.
        popup->resetButtonClicked();
        popup->button(QStringLiteral("Tak"))->click();
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(popup->questionText(), QStringLiteral("Poczekaj, aż sterownik potwierdzi zerowanie licznika"));
        // Answered, the button is wired once however often the question was shown.
        rig.mgr.updateCounterValue(1, 0);
        // The new value from the controller served as the answer and frees the reset again. This
        // is the fourth time the question is shown; a click connected anew at each showing would
        // send several requests instead of the one that takes the count to 2.
        popup->resetButtonClicked();
        popup->button(QStringLiteral("Tak"))->click();
        QCOMPARE(rig.sent.size(), 2);
    }
    // The reset question and the date warning stand on a solid dark plate
    // in a light colour, whatever the chart shows beneath.
    void questionsAreReadable()
    {
        MeterRig rig;
        rig.view.showCounterLayer(1);
        CounterInfo *popup = rig.view.popup();
        // The popup fades in, and a shot taken before full opacity would mix the scene behind it
        // into the colours.
        QTRY_COMPARE(popup->chart()->xAxis()->parentItem()->effectiveOpacity(), 1.0);
        const auto check = [popup](const char *what) {
            QGraphicsTextItem *text = popup->questionItem();
            QGraphicsItem *plate = text->parentItem();
            QVERIFY2(plate->isVisible(), what);
            QCOMPARE(text->effectiveOpacity(), 1.0);
            // The plate just inside its border, above the text's first line.
            const QRectF at = plate->sceneBoundingRect();
            // Rendering the scene over the plate's rectangle yields the pixels as they appear,
            // with what lies beneath and above the plate, which the plate's own brush would not
            // tell.
            QImage shot(at.size().toSize(), QImage::Format_RGB32);
            QPainter painter(&shot);
            plate->scene()->render(&painter, QRectF(shot.rect()), at);
            painter.end();
            const qreal ratio = contrast(text->defaultTextColor(), shot.pixelColor(shot.width() / 2, 2));
            QVERIFY2(ratio >= 7, qPrintable(QStringLiteral("%1: contrast %2").arg(QLatin1String(what)).arg(ratio)));
        };
        popup->resetButtonClicked();
        check("reset question");
        popup->button(QStringLiteral("Nie"))->click();
        popup->fromButtonClicked();
        // A start five days ahead is later than the end in force, yesterday, which brings up the
        // warning.
        popup->dateSelected(QDate::currentDate().addDays(5));
        QCOMPARE(popup->questionText(), QStringLiteral("Data od jest później niż do"));
        check("date warning");
    }

    // The popup is made by the first tap that opens it, at the size the view
    // had when the layer was first built, and serves every later opening.
    void firstTapMakesThePopup()
    {
        // viewWidth and viewHeight are shared settings; they are set back at the end so that later
        // tests find 1280 by 800 again.
        Singleton *s = Singleton::getInstance();
        MeterRig rig;
        QVERIFY(!rig.view.popup());
        QVERIFY(rig.view.findChildren<CounterInfo *>().isEmpty());
        QVERIFY(rig.sent.isEmpty());

        // A resize and a second transfer before the first tap change nothing.
        s->viewWidth = 1024;
        s->viewHeight = 600;
        rig.view.settingsCounterReady();
        QVERIFY(!rig.view.popup());
        QSignalSpy enabled(&rig.view, &CounterView::setControlEnabledSig);
        // Icon 4 is looked up after the second transfer, as that may have made the items anew. Its
        // centre in scene coordinates is where the finger goes down and up, a tap without
        // movement.
        const QPoint at = rig.view.entry(4)->item->sceneBoundingRect().center().toPoint();
        SceneTouch::pressItem(rig.view.entry(4)->item, at);
        SceneTouch::releaseItem(rig.view.entry(4)->item, at);
        CounterInfo *popup = rig.view.popup();
        QVERIFY(popup && popup->isOpened());
        // 1024 by 400, worked out from 1280 by 800. Had the size been taken at the tap, 1024 by
        // 600 would have given 819 by 300.
        QCOMPARE(popup->size(), QSize(1280 * 4 / 5, 800 / 2));
        QCOMPARE(popup->backdrop()->scene(), static_cast<QGraphicsScene *>(rig.mainView->getScene()));
        QCOMPARE(popup->nameText(), QStringLiteral("Licznik wody"));
        QCOMPARE(popup->valueText(), QStringLiteral("Aktualny licznik: 7 m³"));
        QVERIFY(popup->button(QStringLiteral("Reset")));
        QCOMPARE(enabled.count(), 1);
        QCOMPARE(enabled.at(0).at(0).toBool(), false);
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(rig.sent.at(0).documentElement().firstChildElement().firstChildElement().attribute("ct_id"),
                 QStringLiteral("2"));

        // A transfer while it is open closes it; the next tap reuses it.
        rig.view.settingsCounterReady();
        // The transfer starts the closing animation, and a tap before its end would open nothing.
        QTRY_VERIFY(!popup->isClosing());
        QVERIFY(!popup->isOpened());
        rig.view.showCounterLayer(1);
        QCOMPARE(rig.view.popup(), popup);
        QCOMPARE(rig.view.findChildren<CounterInfo *>().size(), 1);
        QCOMPARE(popup->size(), QSize(1280 * 4 / 5, 800 / 2));
        QCOMPARE(popup->nameText(), QStringLiteral("Licznik prądu"));
        s->viewWidth = 1280;
        s->viewHeight = 800;
    }

    void updatesBeforeTheFirstOpening_data()
    {
        QTest::addColumn<QString>("update");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("value");
        // Requests expected on opening: 1 when the history has to be asked for, 0 when the model
        // already holds the week.
        QTest::addColumn<int>("requests");
        // 300 times the meter's factor of 10 makes 3000.
        QTest::newRow("value") << QStringLiteral("<updateCounterValue ct_id=\"1\" ct_counter=\"300\"/>")
                               << QStringLiteral("Licznik prądu") << QStringLiteral("Aktualny licznik: 3000 KWh") << 1;
        QTest::newRow("name") << QStringLiteral("<updateCounterName ct_id=\"1\" ct_name=\"Prąd garaż\"/>")
                              << QStringLiteral("Prąd garaż") << QStringLiteral("Aktualny licznik: 1250 KWh") << 1;
        // The popup opens on meter 1, so a value for meter 2 must leave its texts alone.
        QTest::newRow("another meter") << QStringLiteral("<updateCounterValue ct_id=\"2\" ct_counter=\"300\"/>")
                                       << QStringLiteral("Licznik prądu")
                                       << QStringLiteral("Aktualny licznik: 1250 KWh") << 1;
        // The week's history, come in before the popup existed, is drawn
        // from the model without asking again.
        const QDate today = QDate::currentDate();
        // The dates have to be those of the week the popup asks for on opening, or the history in
        // the model would not match and a request would go out.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        QTest::newRow("this week's history")
            << QStringLiteral("<counterData ct_id=\"1\" from=\"%1\" to=\"%2\" range_type=\"1\">"
                              "<r ct_date=\"%1\" ct_counter=\"4\"/></counterData>")
                   .arg(monday.toString(Qt::ISODate), monday.addDays(6).toString(Qt::ISODate))
            << QStringLiteral("Licznik prądu") << QStringLiteral("Aktualny licznik: 1250 KWh") << 0;
    }

    // What arrived while no popup existed is what the first opening shows.
    void updatesBeforeTheFirstOpening()
    {
        QFETCH(QString, update);
        QFETCH(QString, name);
        QFETCH(QString, value);
        QFETCH(int, requests);
        MeterRig rig;
        rig.mgr.updateCounterInfo(
            SensorRig::element(QStringLiteral("<module name=\"counter\">%1</module>").arg(update)));
        // The notice about changed values has to cope with there being no popup, and must not make
        // one.
        rig.view.settingsCounterUpdated();
        QVERIFY(!rig.view.popup());
        rig.view.showCounterLayer(1);
        CounterInfo *popup = rig.view.popup();
        QVERIFY(popup && popup->isOpened());
        QCOMPARE(popup->nameText(), name);
        QCOMPARE(popup->valueText(), value);
        QCOMPARE(rig.sent.size(), requests);
        // The chart has days at once when nothing had to be asked for; otherwise it is still
        // empty, waiting for a reply.
        QCOMPARE(popup->chart()->dayMap().isEmpty(), requests != 0);
    }

    void closingBeforeTheFirstOpening_data()
    {
        // The number picks the case in the switch of the test; the row name says what it stands
        // for.
        QTest::addColumn<int>("path");
        QTest::newRow("floor switch") << 0;
        QTest::newRow("back chain") << 1;
        QTest::newRow("controls off and on") << 2;
        QTest::newRow("installation reset") << 3;
        QTest::newRow("history request") << 4;
    }

    // Every path that closes or reaches the popup is harmless while none
    // exists, and the next tap opens the one popup.
    void closingBeforeTheFirstOpening()
    {
        QFETCH(int, path);
        MeterRig rig;
        QSignalSpy enabled(&rig.view, &CounterView::setControlEnabledSig);
        switch (path) {
        case 0:
            rig.view.floorClicked();
            break;
        case 1:
            rig.view.closeCounterLayer();
            break;
        case 2:
            // Switching the layer itself off and on must not be reported through
            // setControlEnabledSig, which the signal count of 0 below checks.
            rig.view.setControlEnabled(false);
            rig.view.setControlEnabled(true);
            break;
        case 3:
            // clear takes the icons away, so showing icon 1 finds nothing to open. The
            // configuration is still in the manager, and settingsCounterReady builds the icons
            // from it again for the opening at the end.
            rig.view.clear();
            QCOMPARE(rig.view.iconCount(), 0);
            rig.view.showCounterLayer(1);
            QVERIFY(!rig.view.popup());
            rig.view.settingsCounterReady();
            break;
        default: {
            // A cached range answered while there is no chart to draw on.
            const QDate today = QDate::currentDate();
            const QDate monday = today.addDays(1 - today.dayOfWeek());
            // The reply puts the week into the model first, so the getCounterData call that
            // follows is answered from there and has no reason to send.
            rig.mgr.updateCounterInfo(SensorRig::element(reply(1, monday, monday.addDays(6), 1)));
            rig.view.getCounterData(1, monday, monday.addDays(6), CtRangeWeek);
            QVERIFY(rig.sent.isEmpty());
        }
        }
        // The paths share one end state: no popup, no current icon and no signal. The single
        // signal counted after the opening can therefore come from that opening alone.
        QVERIFY(!rig.view.popup());
        QCOMPARE(rig.view.getCurrIconId(), 0);
        QCOMPARE(enabled.count(), 0);

        rig.view.showCounterLayer(1);
        QVERIFY(rig.view.popup() && rig.view.popup()->isOpened());
        QCOMPARE(rig.view.getCurrIconId(), 1);
        QCOMPARE(rig.view.findChildren<CounterInfo *>().size(), 1);
        QCOMPARE(enabled.count(), 1);
    }
};

// The Q_OBJECT class is defined in a source file, so its moc output is included at the end, once
// the class is complete.
TARVO_TEST(CounterViewTest)
#include "counter-view-test.moc"
