#include "common/info-text.h"
#include "common/test-registry.h"
#include "dovanta-rig.h"
#include "lighting/area-point.h"
#include "lighting/dovanta-graph-editor.h"
#include "lighting/dv-bar-item.h"

#include <QDoubleSpinBox>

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
};

TARVO_TEST(DovantaGraphViewE2eTest)
#include "dovanta-graph-view-e2e-test.moc"
