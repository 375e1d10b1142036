#include "common/info-text.h"
#include "common/test-registry.h"
#include "dovanta-rig.h"
#include "lighting/area-point.h"
#include "lighting/dovanta-graph-editor.h"
#include "lighting/dv-bar-item.h"

#include <QDoubleSpinBox>
#include <QSpinBox>

using namespace DovantaRig;

namespace {

// What comes while the user looks at the chosen step.
enum class Answer { Own, OthersRename, OthersOtherStep, OthersMovedTheStep, OrderGivenUp };

const QString lapseWord = QStringLiteral("Sterownik nie potwierdził kolejności komend");

// LED program 1 as the sample house holds it (steps ending at 3, 7, 10 and
// 12 s), saved by another panel with these changes.
QDomDocument othersSave(const QString &name, int firstDuration, int secondValue)
{
    return request(QStringLiteral("<saveLedProgram prog_id=\"1\" name=\"%1\" led_value=\"0\"><seq>"
                                  "<s seq_id=\"0\" value=\"60\" duration=\"%2\"/>"
                                  "<s seq_id=\"1\" value=\"%3\" duration=\"%4\"/>"
                                  "<s seq_id=\"2\" value=\"255\" duration=\"300\"/>"
                                  "<s seq_id=\"3\" value=\"0\" duration=\"200\"/></seq></saveLedProgram>")
                       .arg(name)
                       .arg(firstDuration)
                       .arg(secondValue)
                       .arg(700 - firstDuration));
}

// The point of the LED curve at a time; null when none is.
const DvScenePoint *pointAt(const DovantaGraphEditor *graph, int time)
{
    for (const DvScenePoint &p : graph->ledCurve().points) {
        if (p.time == time)
            return &p;
    }
    return nullptr;
}

// The point of a program's curve (an RGB channel, or -1 for the LED curve)
// at a time; null when none is.
const DvScenePoint *pointOn(const DovantaGraphEditor *graph, int channel, int time)
{
    const auto &points = channel < 0 ? graph->ledCurve().points : graph->rgbCurve(channel).points;
    for (const DvScenePoint &p : points) {
        if (p.time == time)
            return &p;
    }
    return nullptr;
}

// The steps the editor shows, as its save sends them: channel:value/duration.
QStringList shownSteps(const DovantaGraphEditor *graph, int mode)
{
    QStringList steps;
    for (const DovantaRequest::Step &step : mode == DovantaPageState::LedMode ? graph->ledSteps() : graph->rgbSteps())
        steps << QStringLiteral("%1:%2/%3").arg(step.channel).arg(step.value).arg(step.duration);
    return steps;
}

QStringList sentSteps(const QDomElement &save)
{
    QStringList steps;
    for (QDomElement s = save.firstChildElement(QStringLiteral("seq")).firstChildElement(); !s.isNull();
         s = s.nextSiblingElement()) {
        steps << QStringLiteral("%1:%2/%3")
                     .arg(s.attribute(QStringLiteral("channel"), QStringLiteral("-1")), s.attribute(QStringLiteral("value")),
                          s.attribute(QStringLiteral("duration")));
    }
    return steps;
}

// Another panel's save of a program: name, base levels and steps as given.
QDomDocument othersProgram(int mode, int prog, const QString &attributes, const QString &steps)
{
    const QString command =
        mode == DovantaPageState::LedMode ? QStringLiteral("saveLedProgram") : QStringLiteral("saveRgbProgram");
    return request(QStringLiteral("<%1 prog_id=\"%2\" %3><seq>%4</seq></%1>").arg(command).arg(prog).arg(attributes, steps));
}

} // namespace

// On the LED && RGB tab at 1024x600 the user pans the graph of LED program 1
// to its step at 3 s, chooses it and may move it to 3.21 s. Whatever answer
// comes then (the page's own answer to its save, another panel's change of
// the program, the give-up of the list's order), the graph stays where the
// user panned it and the step stays chosen while it is there: a tap where it
// shows chooses it again and adds no step.
class DovantaGraphViewE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void anAnswerKeepsTheViewAndTheChosenStep_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("moved");    // the user moved the step to 3.21 s
        QTest::addColumn<int>("chosenTime"); // the step chosen after the answer; 0 none
        QTest::addColumn<bool>("unsaved");
        QTest::newRow("the page's own answer, late") << int(Answer::Own) << true << 321 << false;
        QTest::newRow("another panel's rename, the step moved unsaved")
            << int(Answer::OthersRename) << true << 321 << true;
        QTest::newRow("another panel's change of another step") << int(Answer::OthersOtherStep) << false << 300 << false;
        QTest::newRow("another panel moved the chosen step away") << int(Answer::OthersMovedTheStep) << false << 0 << false;
        QTest::newRow("the list's order given up") << int(Answer::OrderGivenUp) << false << 300 << false;
    }

    void anAnswerKeepsTheViewAndTheChosenStep()
    {
        QFETCH(int, answer);
        QFETCH(bool, moved);
        QFETCH(int, chosenTime);
        QFETCH(bool, unsaved);
        Rig rig;
        QVERIFY(rig.start(QSize(1024, 600)));
        rig.page->setOrderWait(1000);
        rig.session.server->options().leaveUnanswered[QStringLiteral("saveLedOrder")] = 1;
        rig.showList(DovantaPageState::LedMode);
        rig.tapRow(1);
        const DovantaGraphEditor *graph = rig.page->graphEditor();
        const DvBarItem *strip = graph->resultStrip();
        QGraphicsView *view = rig.ui->dv_graphicsView;
        const qreal start = strip->x();

        // The step at 3 s lies past the right edge: the user pans to it.
        QVERIFY(pointAt(graph, 300));
        const QRect shown = view->viewport()->rect();
        QVERIFY(!shown.contains(view->mapFromScene(pointAt(graph, 300)->item->sceneBoundingRect().center())));
        const QPointF middle(view->mapToScene(shown.center()).x(), strip->sceneBoundingRect().center().y());
        rig.drag(middle, int(middle.x() - pointAt(graph, 300)->item->sceneBoundingRect().center().x()));
        QVERIFY(strip->x() < start);
        QVERIFY(rig.tapItem(pointAt(graph, 300)->item));
        QCOMPARE(rig.page->pageState().currentPointId, pointAt(graph, 300)->point_id);
        QCOMPARE(rig.ui->dv_pointTime->value(), 3.0);
        if (moved) {
            for (int tap = 0; tap < 21; ++tap)
                E2eRig::tap(rig.ui->dv_upPointTime);
            QVERIFY(pointAt(graph, 321));
            QCOMPARE(rig.page->pageState().currentPointId, pointAt(graph, 321)->point_id);
        }
        QCOMPARE(bool(rig.page->pageState().modified), moved);
        const qreal panned = strip->x();
        const QPointF where = pointAt(graph, moved ? 321 : 300)->item->sceneBoundingRect().center();
        const int points = graph->ledCurve().points.size();

        const auto heldFirstStep = [&] { return rig.mgr->ledPrograms().value(1).steps.value(0).end_time; };
        switch (Answer(answer)) {
        case Answer::Own:
            rig.session.server->options().replyDelayMs = 4000;
            E2eRig::tap(rig.ui->dv_saveButton);
            QTRY_COMPARE_WITH_TIMEOUT(heldFirstStep(), 321, waitMs);
            break;
        case Answer::OrderGivenUp:
            E2eRig::tap(rig.ui->dv_downButton);
            E2eRig::tap(rig.ui->dv_saveButton);
            QVERIFY(E2eRig::toldWithin(rig.session.window.get(), lapseWord, waitMs));
            break;
        default: {
            E2eRig::AnotherPanel other(rig.session);
            QVERIFY(other.connect());
            const bool away = Answer(answer) == Answer::OthersMovedTheStep;
            const int second = Answer(answer) == Answer::OthersOtherStep ? 90 : 180;
            QVERIFY(other.send(othersSave(QStringLiteral("Budzik"), away ? 350 : 300, second)));
            QTRY_COMPARE_WITH_TIMEOUT(rig.mgr->getLedProgName(1), QStringLiteral("Budzik"), waitMs);
            break;
        }
        }
        QCoreApplication::processEvents();

        QCOMPARE(strip->x(), panned);
        QCOMPARE(bool(rig.page->pageState().modified), unsaved);
        QCOMPARE(rig.ui->dv_saveButton->isEnabled(), unsaved || Answer(answer) == Answer::OrderGivenUp);
        if (!chosenTime) {
            QCOMPARE(rig.page->pageState().currentPointId, int(DvScenePoint::noPoint));
            QVERIFY(!rig.ui->dv_pointTime->isEnabled());
            return;
        }
        const DvScenePoint *chosen = pointAt(graph, chosenTime);
        QVERIFY(chosen);
        QCOMPARE(rig.page->pageState().currentPointId, chosen->point_id);
        QCOMPARE(chosen->item->pointColor(), QColor(Qt::red));
        QVERIFY(rig.ui->dv_pointTime->isEnabled());
        QCOMPARE(rig.ui->dv_pointTime->value(), chosenTime / 100.0);
        QCOMPARE(chosen->item->sceneBoundingRect().center(), where);

        // The next tap where the step shows chooses it: no step is added.
        QVERIFY(rig.tapScene(where));
        QCOMPARE(graph->ledCurve().points.size(), points);
        QCOMPARE(rig.page->pageState().currentPointId, pointAt(graph, chosenTime)->point_id);
        QCOMPARE(bool(rig.page->pageState().modified), unsaved);
    }

    void aStepChangedElsewhereStaysChosenByWhatItIs_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("prog");
        QTest::addColumn<int>("channel");     // -1 the LED curve
        QTest::addColumn<int>("chosenTime");  // the step the user chooses
        QTest::addColumn<QString>("base");    // the program's name and base levels, as held
        QTest::addColumn<QString>("steps");   // the steps another panel saves
        QTest::addColumn<int>("chosenAfter"); // where the chosen step lies then; 0 gone
        QTest::addColumn<int>("value");       // its level
        const QString wakeUp = QStringLiteral("name=\"Powolne budzenie\" led_value=\"0\"");
        QTest::newRow("LED, the first step deleted: the 180 step, not the 255 now at 7 s")
            << int(DovantaPageState::LedMode) << 1 << -1 << 700 << wakeUp
            << "<s seq_id=\"0\" value=\"180\" duration=\"400\"/><s seq_id=\"1\" value=\"255\" duration=\"300\"/>"
               "<s seq_id=\"2\" value=\"0\" duration=\"200\"/>"
            << 400 << 180;
        QTest::newRow("LED, the chosen step deleted: none")
            << int(DovantaPageState::LedMode) << 1 << -1 << 700 << wakeUp
            << "<s seq_id=\"0\" value=\"60\" duration=\"300\"/><s seq_id=\"1\" value=\"255\" duration=\"300\"/>"
               "<s seq_id=\"2\" value=\"0\" duration=\"200\"/>"
            << 0 << 0;
        QTest::newRow("LED, the chosen step deleted, another now at its time: none")
            << int(DovantaPageState::LedMode) << 2 << -1 << 200 << "name=\"Pulsowanie\" led_value=\"40\""
            << "<s seq_id=\"0\" value=\"255\" duration=\"100\"/><s seq_id=\"1\" value=\"255\" duration=\"100\"/>"
               "<s seq_id=\"2\" value=\"40\" duration=\"100\"/>"
            << 0 << 0;
        QTest::newRow("RGB, a green step added first: the green 80 step, now at 8 s")
            << int(DovantaPageState::RgbMode) << 2 << 1 << 600
            << "name=\"Zachód słońca\" rgb_value0=\"255\" rgb_value1=\"160\" rgb_value2=\"40\""
            << "<s seq_id=\"0\" value=\"255\" duration=\"500\" channel=\"0\"/>"
               "<s seq_id=\"1\" value=\"255\" duration=\"500\" channel=\"0\"/>"
               "<s seq_id=\"0\" value=\"40\" duration=\"200\" channel=\"1\"/>"
               "<s seq_id=\"1\" value=\"80\" duration=\"600\" channel=\"1\"/>"
               "<s seq_id=\"2\" value=\"160\" duration=\"400\" channel=\"1\"/>"
               "<s seq_id=\"0\" value=\"0\" duration=\"700\" channel=\"2\"/>"
               "<s seq_id=\"1\" value=\"40\" duration=\"300\" channel=\"2\"/>"
            << 800 << 80;
    }

    // At 800x480 the user pans to a step of a program and chooses it.
    // Another panel deletes or adds a step, and the program, unchanged here,
    // is refilled. The chosen step is the one the user chose, wherever it
    // lies now, and one tap on the value arrow changes it: the controller
    // receives that step one level higher. Gone, none is chosen, and the
    // arrow changes nothing: Save stays dark and sends nothing.
    void aStepChangedElsewhereStaysChosenByWhatItIs()
    {
        QFETCH(int, mode);
        QFETCH(int, prog);
        QFETCH(int, channel);
        QFETCH(int, chosenTime);
        QFETCH(QString, base);
        QFETCH(QString, steps);
        QFETCH(int, chosenAfter);
        QFETCH(int, value);
        Rig rig;
        QVERIFY(rig.start());
        rig.showList(mode);
        rig.tapRow(prog);
        const DovantaGraphEditor *graph = rig.page->graphEditor();
        QGraphicsView *view = rig.ui->dv_graphicsView;
        const QRect shown = view->viewport()->rect().adjusted(30, 0, -30, 0);
        const auto centre = [&] { return pointOn(graph, channel, chosenTime)->item->sceneBoundingRect().center(); };
        QVERIFY(pointOn(graph, channel, chosenTime));
        for (int drag = 0; drag < 40 && !shown.contains(view->mapFromScene(centre())); ++drag) {
            const QPointF middle(view->mapToScene(shown.center()).x(),
                                 graph->resultStrip()->sceneBoundingRect().center().y());
            const int dx = int(middle.x() - centre().x());
            rig.drag(middle, qBound(-shown.width() / 2, dx, shown.width() / 2));
        }
        QVERIFY(rig.tapItem(pointOn(graph, channel, chosenTime)->item));
        QCOMPARE(rig.page->pageState().currentPointId, pointOn(graph, channel, chosenTime)->point_id);
        QCOMPARE(rig.page->pageState().currentChannel, qMax(0, channel));
        QCOMPARE(rig.ui->dv_pointTime->value(), chosenTime / 100.0);
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());

        int news = 0;
        QObject context;
        connect(rig.session.window->parts().net, &NetManager::updateDovantaInfo, &context, [&] { ++news; });
        {
            E2eRig::AnotherPanel other(rig.session);
            QVERIFY(other.connect());
            QVERIFY(other.send(othersProgram(mode, prog, base, steps)));
            QTRY_COMPARE_WITH_TIMEOUT(news, 1, waitMs);
        }
        QCoreApplication::processEvents();
        const DovantaPageState &state = rig.page->pageState();
        QVERIFY(!rig.ui->dv_saveButton->isEnabled());
        QStringList expected = shownSteps(graph, mode);
        const QString command =
            mode == DovantaPageState::LedMode ? QStringLiteral("saveLedProgram") : QStringLiteral("saveRgbProgram");

        if (!chosenAfter) {
            QCOMPARE(state.currentPointId, int(DvScenePoint::noPoint));
            QVERIFY(!rig.ui->dv_upPointValue->isEnabled());
            rig.page->graphEditor()->pointUpValue();
            QCOMPARE(shownSteps(graph, mode), expected);
            QVERIFY(!rig.ui->dv_saveButton->isEnabled());
            rig.ui->dv_saveButton->click();
            QTest::qWait(500);
            QVERIFY(rig.sent(command).isEmpty());
            return;
        }
        const DvScenePoint *chosen = pointOn(graph, channel, chosenAfter);
        QVERIFY(chosen);
        QCOMPARE(chosen->value, value);
        QCOMPARE(state.currentPointId, chosen->point_id);
        QCOMPARE(state.currentChannel, qMax(0, channel));
        QCOMPARE(rig.ui->dv_pointValue->value(), value);
        QCOMPARE(rig.ui->dv_pointTime->value(), chosenAfter / 100.0);

        E2eRig::tap(rig.ui->dv_upPointValue);
        // The step of the channel that ends at chosenAfter.
        int at = -1;
        QString previousChannel;
        for (int i = 0, time = 0; i < expected.size(); ++i) {
            const QString stepChannel = expected.at(i).section(QLatin1Char(':'), 0, 0);
            if (stepChannel != previousChannel)
                time = 0;
            previousChannel = stepChannel;
            time += expected.at(i).section(QLatin1Char('/'), 1).toInt();
            if (stepChannel.toInt() == channel && time == chosenAfter)
                at = i;
        }
        QVERIFY(at >= 0);
        QCOMPARE(expected.at(at).section(QLatin1Char(':'), 1).section(QLatin1Char('/'), 0, 0).toInt(), value);
        expected[at] = QStringLiteral("%1:%2/%3").arg(channel).arg(value + 1).arg(expected.at(at).section(QLatin1Char('/'), 1));
        QCOMPARE(shownSteps(graph, mode), expected);
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 1, waitMs);
        QCOMPARE(sentSteps(rig.sent(command).first()), expected);
    }
};

TARVO_TEST(DovantaGraphViewE2eTest)
#include "dovanta-graph-view-e2e-test.moc"
