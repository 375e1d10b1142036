/*
 * Runs the real main window against a simulated controller in the same process and follows meter,
 * sensor and motion-light data from the controller's answers to what the plan and its popups show.
 * Each test starts a server, writes its port to the run folder, builds the window and waits until
 * the controls are enabled; the checks after that point count on the configuration having arrived.
 * Requests are watched on the server's side, so the tests count what was really sent and not what
 * the client meant to send.
 */
#include "app/tarvo-multi.h"
#include "catalogue/actor-mgr.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "floorplan/config-item-view.h"
#include "floorplan/counter-item.h"
#include "floorplan/scene-touch.h"
#include "sensors/counter-draw.h"
#include "sensors/counter-info.h"
#include "sensors/counter-mgr.h"
#include "sensors/counter-view.h"
#include "sensors/motion-mgr.h"
#include "sensors/motion-view.h"
#include "sensors/state-machine-view.h"
#include "sensors/temp-sensor-view.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"

#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// The upper bound for each wait. The QTRY macros return as soon as their condition holds, so a
// long bound costs time only when a test fails. It has to stay well above the delays the tests set
// themselves, 1500 and 3500 ms.
const int waitMs = 20000;

// Presses and releases at one and the same scene point, the centre of the item rounded to whole
// units, so the gesture has no movement in it.
void tap(QGraphicsItem *item)
{
    const QPoint at = item->sceneBoundingRect().center().toPoint();
    SceneTouch::pressItem(item, at);
    SceneTouch::releaseItem(item, at);
}

// The sample house in dir, its motion-light bindings sent in two elements:
// the first binding in one, the others in the next.
bool writeSplitHouse(const QString &dir)
{
    const QString source = RunFolder::sourceDir() + QStringLiteral("/simulator/house");
    const QString bindings = QStringLiteral("/71-motion-light.xml");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // What follows the source folder in the path keeps its leading slash, so source +
        // "/a/b.xml" becomes dir + "/a/b.xml".
        const QString target = dir + path.mid(source.size());
        // QFile::copy does not create folders, so the parent comes first; mkpath also succeeds
        // when the folder is already there.
        QDir().mkpath(QFileInfo(target).path());
        // The bindings file is passed over here because the loop at the end writes a shortened one
        // under the same name.
        if (path.mid(source.size()) != bindings && !QFile::copy(path, target))
            return false;
    }
    QFile in(source + bindings);
    QDomDocument first;
    if (!in.open(QIODevice::ReadOnly) || !first.setContent(&in))
        return false;
    // Copies of a QDomDocument share one tree. Only the deep clone lets the two documents lose
    // different bindings.
    QDomDocument rest = first.cloneNode(true).toDocument();
    const auto list = [](const QDomDocument &doc) {
        return doc.documentElement().firstChildElement().firstChildElement(QStringLiteral("motionLightConfig"));
    };
    QDomElement firstList = list(first);
    // Takes bindings off the end until the first is also the last: of three, the third goes, then
    // the second. For an empty list both sides are null elements, which compare equal, so the loop
    // ends at once.
    while (firstList.firstChildElement() != firstList.lastChildElement())
        firstList.removeChild(firstList.lastChildElement());
    QDomElement restList = list(rest);
    // With the first binding gone from this half, the two files together hold each binding exactly
    // once.
    restList.removeChild(restList.firstChildElement());
    for (const auto &[name, doc] : {std::pair{bindings, first}, std::pair{QStringLiteral("/71b-motion-light.xml"), rest}}) {
        QFile out(dir + name);
        if (!out.open(QIODevice::WriteOnly) || out.write(doc.toByteArray()) < 0)
            return false;
    }
    return true;
}

} // namespace

// Every test function builds its own server and window, so nothing carries over from one to the
// next. Qt calls a _data slot first and then runs its test once for each row.
class SensorsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // The electricity meter's popup, opened with a tap, asks the simulator
    // for this week and charts the history it answered; the same week again
    // is drawn without asking; a reset brings the reading to zero.
    void meterPopupChartsTheAnsweredHistory()
    {
        std::unique_ptr<SimServer> server = E2eRig::startController();
        QList<QDomElement> requests;
        // Only the two meter commands are kept, so the indexes used below are not shifted by the
        // requests of the connection itself. The command sits two levels under the root, inside
        // the module element.
        QObject::connect(server.get(), &SimServer::requestReceived, server.get(), [&requests](const QDomDocument &doc) {
            const QDomElement e = doc.documentElement().firstChildElement().firstChildElement();
            if (e.tagName() == QLatin1String("getCounterData") || e.tagName() == QLatin1String("resetCounter"))
                requests << e;
        });
        // The port is known only once the server has started, and it is written before the window
        // exists so that the client finds it when it starts.
        RunFolder::write(server->serverPort());
        auto window = std::make_unique<MainWindow>();
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(E2eRig::controlsEnabled(*window), waitMs);

        // The other layers of the domain are on the plan too.
        QVERIFY(window->findChild<MotionView *>()->iconCount() > 0);
        QVERIFY(window->findChild<StateMachineView *>()->layer().iconCount() > 0);
        QVERIFY(window->findChild<TempSensorView *>()->iconCount() > 0);
        // Their names reach the catalogue and their icons the configuration plan.
        auto *names = window->findChild<ActorMgr *>();
        // These names, and the icon counts below, are those of the sample house; a change to the
        // house has to be followed here.
        QCOMPARE(names->getActorName(ActorCounter, 1), QStringLiteral("Licznik prądu"));
        QCOMPARE(names->getActorName(ActorMotionSensor, 2), QStringLiteral("Ruch przedpokój"));
        QCOMPARE(names->getActorName(ActorStateMachine, 1), QStringLiteral("Drzwi wejściowe"));
        QCOMPARE(names->getActorName(ActorKontrakton, 2), QStringLiteral("Kontrakton okno tarasowe lewe"));
        auto *plan = window->findChild<ConfigItemView *>();
        QCOMPARE(plan->icons(ConfigItemView::Motion).size(), 5);
        QCOMPARE(plan->icons(ConfigItemView::Objects).size(), 3);
        QCOMPARE(plan->icons(ConfigItemView::TempSensors).size(), 3);
        QCOMPARE(plan->icons(ConfigItemView::Wind).size(), 1);
        QCOMPARE(plan->icons(ConfigItemView::Rain).size(), 1);
        QCOMPARE(plan->icons(ConfigItemView::Dusk).size(), 1);

        auto *layer = window->findChild<CounterView *>();
        auto *meters = window->findChild<CounterMgr *>();
        QVERIFY(layer && meters);
        // The meter is looked up by the ct_id its icon carries, since the entry's key need not be
        // the meter's id.
        const CounterIconStruct *icon = layer->entry(1);
        QVERIFY(icon);
        const CounterDataStruct *meter = meters->getCounterDataStruct(icon->ct_id);
        // The plan shows the scaled count, not the raw one the record holds.
        QCOMPARE(icon->textItem->toPlainText(), QString::number(meter->scaled(meter->ct_counter)));

        tap(icon->item);
        CounterInfo *popup = layer->popup();
        // The popup has to be open right after the tap, without waiting for the controller; only
        // the request is waited for.
        QVERIFY(popup->isOpened());
        QTRY_COMPARE_WITH_TIMEOUT(requests.size(), 1, waitMs);
        const QDate today = QDate::currentDate();
        // dayOfWeek runs from 1 for Monday to 7 for Sunday. On a Thursday this adds 1 - 4 = -3
        // days, on a Monday 0, on a Sunday -6.
        const QDate monday = today.addDays(1 - today.dayOfWeek());
        QCOMPARE(requests.at(0).attribute("from"), monday.toString(Qt::ISODate));
        QCOMPARE(requests.at(0).attribute("range_type"), QStringLiteral("1"));

        CounterDraw *chart = popup->chart();
        // The chart has seven days whatever the weekday, while the history ends today: on a Monday
        // there is one row of history and still seven bars.
        QTRY_COMPARE_WITH_TIMEOUT(chart->dayMap().size(), 7, waitMs);
        // Fetched again after the answer, so the checks do not rely on the record having stayed
        // where it was.
        meter = meters->getCounterDataStruct(icon->ct_id);
        QCOMPARE(meter->from, monday);
        QCOMPARE(meter->to, monday.addDays(6));
        QCOMPARE(meter->history.firstKey(), monday);
        QCOMPARE(meter->history.lastKey(), today);
        qint64 max = 0;
        for (int raw : meter->history)
            max = qMax(max, meter->scaled(raw));
        // A history of zeros would let the bar checks pass without showing anything. As the top is
        // at least this value, it also keeps the division by the top away from zero.
        QVERIFY(max > 0);
        QCOMPARE(chart->getYMax(), max);
        // The value axis tops out at the first round step at or above it.
        const qint64 top = chart->getScaleTop();
        // With a maximum of 43 and a step of 10 the top must be 50: 50 is not below 43, and 40 is.
        // A top of 60 fails, because 50 is still not below 43.
        QVERIFY(top >= max && top - chart->getStep() < max);
        QCOMPARE(chart->yLabelMap().value(0)->toPlainText(), QString::number(top));
        for (const CounterDayStruct &day : chart->dayMap()) {
            // Days after today have no history row; value() then gives 0 and the bar must have no
            // height.
            const qint64 value = meter->scaled(meter->history.value(day.date));
            // The expected height is cut to a whole number: a length of 120 with value 43 and top
            // 50 gives 103.2, so 103.
            QCOMPARE(qRound(day.bar->rect().height()), int(chart->getYLength() * value / top));
        }

        layer->floorClicked();
        // Closing takes a while, so both states are waited for; a tap during the closing would not
        // test a fresh opening.
        QTRY_VERIFY_WITH_TIMEOUT(!popup->isClosing() && !popup->isOpened(), waitMs);
        // Created after the first exchange, so it counts only what the second opening sends. The
        // full chart is checked without a wait, which shows that it came from the history already
        // held.
        QSignalSpy sent(layer, &CounterView::sendToServer);
        tap(icon->item);
        QVERIFY(popup->isOpened());
        QCOMPARE(chart->dayMap().size(), 7);
        QCOMPARE(sent.count(), 0);

        popup->resetButtonClicked();
        popup->button(QStringLiteral("Tak"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(icon->textItem->toPlainText(), QStringLiteral("0"), waitMs);
        // One history request and one reset: this also confirms on the server's side that the
        // second opening asked for nothing.
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests.at(1).attribute("ct_id"), QString::number(icon->ct_id));
        // The colon and both spaces are part of the match, so that a reading such as ": 10 " does
        // not pass for zero.
        QTRY_VERIFY_WITH_TIMEOUT(popup->valueText().contains(QStringLiteral(": 0 ")), waitMs);

        // The client goes first, so it does not lose its connection while it is still running.
        window.reset();
        server.reset();
    }

    // "Tak" tapped again while the controller has not answered the first
    // reset (late, or never): the simulator receives one reset, and the
    // popup says why nothing else went.
    void meterResetTappedTwice_data()
    {
        QTest::addColumn<bool>("refused");
        QTest::newRow("answered late: the count comes back nought") << false;
        QTest::newRow("refused without a word: the count stays, the give-up told") << true;
    }

    void meterResetTappedTwice()
    {
        QFETCH(bool, refused);
        std::unique_ptr<SimServer> server = E2eRig::startController();
        int resets = 0;
        QObject::connect(server.get(), &SimServer::requestReceived, server.get(), [&resets](const QDomDocument &doc) {
            // The comparison counts as 1 or 0, so only reset commands raise the number.
            resets += doc.documentElement().firstChildElement().firstChildElement().tagName() == QLatin1String("resetCounter");
        });
        RunFolder::write(server->serverPort());
        auto window = std::make_unique<MainWindow>();
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(E2eRig::controlsEnabled(*window), waitMs);
        auto *layer = window->findChild<CounterView *>();
        // Set only after the start-up exchange is over, which is therefore neither delayed nor
        // left open. The short answer wait brings the give-up well inside waitMs, and the 3500 ms
        // delay keeps the first reset pending while the second tap comes.
        if (refused) {
            server->options().leaveUnanswered[QStringLiteral("resetCounter")] = 1;
            layer->setAnswerWait(1500);
        } else {
            server->options().replyDelayMs = 3500;
        }
        const CounterIconStruct *icon = layer->entry(1);
        QVERIFY(icon);
        const QString before = icon->textItem->toPlainText();
        // If the meter already stood at zero, the later wait for "0" would pass at once and prove
        // nothing.
        QVERIFY(before != QStringLiteral("0"));
        tap(icon->item);
        CounterInfo *popup = layer->popup();
        QVERIFY(popup->isOpened());
        // There is no wait between the two rounds, so the second confirmation falls while the
        // first reset is still unanswered.
        for (int tapped = 0; tapped < 2; ++tapped) {
            popup->resetButtonClicked();
            popup->button(QStringLiteral("Tak"))->click();
        }
        QVERIFY(popup->questionShown());
        QCOMPARE(popup->questionText(), QStringLiteral("Poczekaj, aż sterownik potwierdzi zerowanie licznika"));
        QTRY_COMPARE_WITH_TIMEOUT(resets, 1, waitMs);
        if (refused) {
            // These 200 ms give a wrongly sent second reset time to arrive, and they end before
            // the 1500 ms answer wait does. The label is thus checked once while the answer is
            // awaited and once after the give-up.
            QTest::qWait(200);
            QCOMPARE(icon->textItem->toPlainText(), before);
            // Given up, it is told, and the count shown stays the controller's.
            QVERIFY(E2eRig::toldWithin(window.get(), CounterView::gaveUpText(), waitMs));
            QCOMPARE(icon->textItem->toPlainText(), before);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(icon->textItem->toPlainText(), QStringLiteral("0"), waitMs);
        }
        // The wait above proved only that one reset arrived. Counting again at the end also
        // catches one sent later.
        QCOMPARE(resets, 1);
        window.reset();
        server.reset();
    }

    // The motion-light bindings over transfers: a list split over two
    // elements keeps both elements' bindings, the first transfer's and the
    // refreshing one's; the refreshing transfer drops a binding that another
    // panel deleted while the link was down, and only that one.
    void bindingsOverTransfers_data()
    {
        QTest::addColumn<bool>("split");
        QTest::addColumn<int>("deleted"); // by another panel while away; 0: none
        // The ids expected after the reconnection; before it every row starts from 1, 2 and 3.
        QTest::addColumn<QList<int>>("held");
        QTest::newRow("one list, nothing deleted") << false << 0 << QList<int>{1, 2, 3};
        QTest::newRow("one list, a binding deleted while away") << false << 2 << QList<int>{1, 3};
        QTest::newRow("a list in two elements, nothing deleted") << true << 0 << QList<int>{1, 2, 3};
    }

    void bindingsOverTransfers()
    {
        QFETCH(bool, split);
        QFETCH(int, deleted);
        QFETCH(QList<int>, held);
        // Declared before the session and so destroyed after it: the folder stays until the server
        // that was started on it is gone.
        QTemporaryDir house;
        QVERIFY(house.isValid());
        if (split)
            QVERIFY(writeSplitHouse(house.path()));
        E2eRig::Session session;
        session.server = E2eRig::startController(split ? house.path() : QString());
        QObject::connect(session.server.get(), &SimServer::requestReceived, session.server.get(),
                         [&session](const QDomDocument &doc) { session.requests << doc; });
        RunFolder::write(session.server->serverPort());
        session.window = std::make_unique<MainWindow>();
        session.window->show();
        QTRY_VERIFY_WITH_TIMEOUT(E2eRig::controlsEnabled(*session.window), waitMs);
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        const MotionMgr *bindings = window->findChild<MotionMgr *>();
        QCOMPARE(bindings->taskMap.keys(), (QList<int>{1, 2, 3}));

        QList<QDomDocument> changes;
        // With nothing deleted the list stays empty, and the reconnection alone must leave the
        // bindings as they were.
        if (deleted != 0)
            changes << E2eRig::moduleRequest(QStringLiteral("motion"),
                                             QStringLiteral("<delTask><task mc_id=\"%1\"/></delTask>").arg(deleted));
        // The checks that follow do not wait, so the refreshing transfer has to be complete when
        // this returns.
        QVERIFY(E2eRig::reconnectAfter(session, changes, waitMs));
        // The same manager object is read before and after, so a refresh has to update it in
        // place. The keys come in ascending order, as the expected lists do.
        QCOMPARE(bindings->taskMap.keys(), held);
        // The page and its tab are brought up and pending events handled before the rows are
        // counted, so that the table has had its chance to fill from the refreshed bindings.
        window->changePage(Singleton::getInstance()->configPageIdx, 0);
        ui->c_tabWidget->setCurrentWidget(ui->mc_tab);
        QCoreApplication::processEvents();
        QCOMPARE(ui->mc_table->rowCount(), held.size());
    }
};

// Registers the class with the shared test runner. The moc include after it is needed because a
// class with Q_OBJECT is defined in a .cpp file.
TARVO_TEST(SensorsE2eTest)
#include "sensors-e2e-test.moc"
