#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "floorplan/counter-item.h"
#include "floorplan/scene-touch.h"
#include "heating/draw-program.h"
#include "heating/temp-room-info.h"
#include "heating/temp-view-elements.h"
#include "heating/temp-view.h"
#include "lighting/dovanta-config.h"
#include "programs/stove-program.h"
#include "sensors/counter-draw.h"
#include "sensors/counter-info.h"
#include "sensors/counter-view.h"

#include <QApplication>
#include <QDial>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QListWidget>
#include <QPushButton>
#include <QSet>
#include <QTest>

namespace {

const int waitMs = 20000;
// What the pages may add to the scenes for one hostile value: at most a
// day's worth of one-minute segments in two graphs, never an item per unit
// of the value.
const int itemMargin = 20000;

QString temp(const QString &inner)
{
    return QStringLiteral("<settings><module name=\"temp\">%1</module></settings>").arg(inner);
}

QString tempUpdate(const QString &inner)
{
    return QStringLiteral("<update><module name=\"temp\">%1</module></update>").arg(inner);
}

// Program 1, which the living room runs, with segments of the given asked
// temperatures over the day.
QString program(const QStringList &askedTemps, const QString &currSpTemp = QStringLiteral("180"))
{
    QString segments;
    const int n = askedTemps.size();
    for (int i = 0; i < n; ++i) {
        const QTime from = QTime(0, 0).addSecs(86400 / n * i);
        const QTime to = i == n - 1 ? QTime(23, 59, 59) : QTime(0, 0).addSecs(86400 / n * (i + 1));
        segments += QStringLiteral("<spSeq num=\"%1\" from=\"%2\" to=\"%3\" askedTemp=\"%4\"/>")
                        .arg(i)
                        .arg(from.toString(QStringLiteral("HH:mm:ss")), to.toString(QStringLiteral("HH:mm:ss")),
                             askedTemps.at(i));
    }
    return temp(QStringLiteral("<programsTempConfig><program sp_id=\"1\" sp_strict=\"0\" sp_name=\"X\" "
                               "currSpTemp=\"%1\" currSpSeq=\"0\"><programData>%2</programData></program>"
                               "</programsTempConfig>")
                    .arg(currSpTemp, segments));
}

QString ledProgram(const QString &duration)
{
    return QStringLiteral("<settings><module name=\"dovanta\"><dovantaConfig><ledPrograms>"
                          "<program prog_id=\"1\" order_id=\"1\" name=\"X\" led_value=\"0\"><seq>"
                          "<s seq_id=\"0\" value=\"60\" duration=\"%1\"/><s seq_id=\"1\" value=\"180\" duration=\"%1\"/>"
                          "<s seq_id=\"2\" value=\"0\" duration=\"%1\"/></seq></program></ledPrograms>"
                          "</dovantaConfig></module></settings>")
        .arg(duration);
}

QString meterHistory(const QString &from, const QString &to, const QString &count)
{
    return QStringLiteral("<update><module name=\"counter\"><counterData ct_id=\"1\" from=\"%1\" to=\"%2\" "
                          "range_type=\"1\"><row ct_date=\"%1\" ct_counter=\"%3\"/><row ct_date=\"%2\" "
                          "ct_counter=\"%3\"/></counterData></module></update>")
        .arg(from, to, count);
}

QListWidgetItem *row(QListWidget *list, int id)
{
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->data(Qt::UserRole).toInt() == id)
            return list->item(i);
    }
    return nullptr;
}

void tap(QGraphicsItem *item)
{
    const QPoint at = item->sceneBoundingRect().center().toPoint();
    SceneTouch::pressItem(item, at);
    SceneTouch::releaseItem(item, at);
}

// Every item of every scene that a view of the program shows.
int sceneItems()
{
    QSet<QGraphicsScene *> scenes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *view = qobject_cast<QGraphicsView *>(widget); view && view->scene())
            scenes.insert(view->scene());
    }
    int n = 0;
    for (QGraphicsScene *scene : qAsConst(scenes))
        n += scene->items().size();
    return n;
}

} // namespace

// Every value from the controller that sizes a drawing, a loop or an
// allocation, pushed out of range after the sample house's transfer: the
// document goes through the real link into the real window, whose pages and
// popups showing it (the heating page with its dials and program preview,
// the room popup's day graph, the meter chart, the LED program editor) are
// then opened. Each finishes at once with as many scene items as before,
// give or take a page's worth.
class HostileValuesE2eTest : public QObject
{
    Q_OBJECT

private:
    E2eRig::Session session;
    int baseline = 0;
    // The most scene items seen while a page or popup was open.
    int peak = 0;

    void measure() { peak = qMax(peak, sceneItems()); }

    // Sends doc and the end of a transfer, so the window refreshes as after
    // a reconnection; back when the window has answered the end.
    bool deliver(const QString &text)
    {
        QDomDocument doc;
        if (!doc.setContent(text))
            return false;
        const int before = session.requests.size();
        session.server->broadcast(doc);
        QDomDocument complete;
        complete.setContent(QStringLiteral("<settings><complete type=\"0\"/></settings>"));
        session.server->broadcast(complete);
        return QTest::qWaitFor(
            [this, before] {
                for (int i = before; i < session.requests.size(); ++i) {
                    const QDomElement root = session.requests.at(i).documentElement();
                    if (!root.firstChildElement(QStringLiteral("settingsComplete")).isNull())
                        return true;
                }
                return false;
            },
            waitMs);
    }

    // The pages and popups that draw from the heating, meter and LED models.
    void openEverything()
    {
        MainWindow &window = *session.window;
        const Singleton *s = Singleton::getInstance();

        window.changePage(s->stovePageIdx, 0);
        auto *programs = window.findChild<QListWidget *>(QStringLiteral("stp_programList"));
        auto *preview = window.findChild<StoveProgram *>();
        QVERIFY(programs && preview);
        if (QListWidgetItem *item = row(programs, 1))
            preview->programItemClicked(item);
        QCOMPARE(preview->currentProgram(), 1);
        auto *offset = window.findChild<QDial *>(QStringLiteral("st_offsetTempDial"));
        QVERIFY(offset);
        QVERIFY(offset->maximum() <= 99 && offset->minimum() >= -99);
        measure();
        window.changePage(s->mainPageIdx, 1);

        auto *layer = window.findChild<TempView *>();
        QVERIFY(layer);
        RoomTempItem *salon = layer->iconItem(1);
        QVERIFY(salon);
        tap(salon->picture());
        QVERIFY(layer->roomInfo()->isShown());
        const DrawProgram *graph = layer->roomInfo()->programGraph();
        QVERIFY(graph->yMax() - graph->yMin() <= 4 * 999 + 100);
        measure();
        layer->floorClicked();
        QVERIFY(QTest::qWaitFor([layer] { return layer->getCurrIconId() == 0; }, waitMs));

        auto *meters = window.findChild<CounterView *>();
        QVERIFY(meters);
        const CounterIconStruct *meter = meters->entry(1);
        QVERIFY(meter);
        tap(meter->item);
        QVERIFY(meters->popup() && meters->popup()->isOpened());
        QVERIFY(meters->popup()->chart()->dayMap().size() <= 731);
        measure();
        meters->floorClicked();
        QVERIFY(QTest::qWaitFor([meters] { return !meters->popup()->isClosing() && !meters->popup()->isOpened(); },
                                waitMs));

        window.changePage(s->configPageIdx, 0);
        auto *led = window.findChild<QPushButton *>(QStringLiteral("dv_ledButton"));
        auto *list = window.findChild<QListWidget *>(QStringLiteral("dv_listWidget"));
        auto *page = window.findChild<DovantaConfig *>();
        QVERIFY(led && list && page);
        led->click();
        if (QListWidgetItem *item = row(list, 1)) {
            list->setCurrentItem(item);
            page->dvItemClicked(item);
            QVERIFY(page->pageState().fullTime <= 9999);
        }
        measure();
        window.changePage(s->mainPageIdx, 1);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(E2eRig::startSession(session, waitMs));
        openEverything();
        QVERIFY(!QTest::currentTestFailed());
        baseline = peak;
    }

    void cleanupTestCase() { session.window.reset(); }

    void outOfRangeValueFinishesAtOnce_data()
    {
        QTest::addColumn<QString>("document");
        const QString huge = QStringLiteral("2000000000");
        const QString hugeNegative = QStringLiteral("-2000000000");
        QTest::newRow("asked temperature") << program({QStringLiteral("200"), huge});
        QTest::newRow("negative asked temperature") << program({hugeNegative, QStringLiteral("200")});
        QTest::newRow("asked temperatures at both ends") << program({QStringLiteral("-2147483648"),
                                                                     QStringLiteral("2147483647")});
        QTest::newRow("current asked temperature") << program({QStringLiteral("200")}, huge);
        QTest::newRow("twenty thousand") << program({QStringLiteral("20000"), QStringLiteral("200")});
        QStringList many;
        for (int i = 0; i < 5000; ++i)
            many << QString::number(100 + i % 200);
        QTest::newRow("segment count") << program(many);
        QTest::newRow("room temperature and offset")
            << temp(QStringLiteral("<tempConfig><room room_id=\"1\" heatcfg=\"1\" coolcfg=\"0\" temp=\"%1\" "
                                   "wheel=\"%1\" wheelMax=\"%1\" wheelType=\"1\" windowsClosed=\"1\" "
                                   "accessCard=\"0\"/></tempConfig>")
                        .arg(huge));
        QTest::newRow("negative offset")
            << temp(QStringLiteral("<tempConfig><room room_id=\"1\" heatcfg=\"1\" coolcfg=\"0\" temp=\"%1\" "
                                   "wheel=\"-2147483648\" wheelMax=\"-2147483648\" wheelType=\"1\" "
                                   "windowsClosed=\"0\" accessCard=\"0\"/></tempConfig>")
                        .arg(hugeNegative));
        QTest::newRow("open-window temperature")
            << temp(QStringLiteral("<roomsHeatConfig><room room_id=\"1\" stoveon=\"1\" mode=\"4\" tolerance=\"%1\" "
                                   "tempvent=\"%1\" program=\"1\"/></roomsHeatConfig>")
                        .arg(huge));
        QTest::newRow("temperature history")
            << tempUpdate(QStringLiteral("<getTempHistory room_id=\"1\"><t d=\"01:00\" ct=\"%1\"/>"
                                         "<t d=\"02:00\" ct=\"%2\"/></getTempHistory>")
                              .arg(huge, hugeNegative));
        QTest::newRow("asked temperature update")
            << tempUpdate(QStringLiteral("<setAskedTemp room_id=\"1\" sp_id=\"1\" sp_seq=\"0\" askedTemp=\"%1\"/>")
                              .arg(huge));
        QTest::newRow("segment change")
            << tempUpdate(QStringLiteral("<updateProgramSeq sp_id=\"1\" sp_seq=\"0\" sp_temp=\"%1\"/>").arg(hugeNegative));
        QTest::newRow("room temperature update")
            << tempUpdate(QStringLiteral("<updateTemp room_id=\"1\" temp=\"%1\" wheel=\"%1\"/>").arg(huge));
        QTest::newRow("LED step durations") << ledProgram(huge);
        QTest::newRow("LED steps past the largest int") << ledProgram(QStringLiteral("2147483647"));
        QTest::newRow("meter range of centuries")
            << meterHistory(QStringLiteral("0001-01-01"), QStringLiteral("9999-12-31"), QStringLiteral("2147483647"));
        QTest::newRow("meter range backwards")
            << meterHistory(QStringLiteral("2030-01-01"), QStringLiteral("2020-01-01"), QStringLiteral("-2147483648"));
    }

    void outOfRangeValueFinishesAtOnce()
    {
        QFETCH(QString, document);
        QVERIFY(deliver(document));
        peak = 0;
        openEverything();
        QVERIFY(session.window->isVisible());
        QVERIFY2(peak <= baseline + itemMargin,
                 qPrintable(QStringLiteral("%1 scene items, %2 before").arg(peak).arg(baseline)));
    }
};

TARVO_TEST(HostileValuesE2eTest)
#include "hostile-values-e2e-test.moc"
