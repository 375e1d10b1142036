/*
 * Checks the graph editor from programs given as XML to the points, preview and save request it
 * makes of them. Most tests load a program through the fixture, click its row and then call the
 * editor's handlers directly, reading the result from its curves or from the request the page
 * emits. Matching of steps and numbering of points are tested as static functions, with no page at
 * all. Times are in 1/100 s; a step holds its duration, while a point holds its time from the
 * start.
 */
#include "common/test-registry.h"
#include "core/xml-compare.h"
#include "dovanta-fixture.h"
#include "lighting/area-point.h"
#include "lighting/dovanta-graph-editor.h"
#include "lighting/dv-bar-item.h"

#include <QTest>

#include <limits>

class DovantaGraphEditorTest : public QObject
{
    Q_OBJECT

private:
    // Walks from the root of each request through its first child to the command and returns the
    // seq of the first command with that name. A null element comes back when no such command was
    // sent, which the comparison with the expected steps then shows as a difference.
    static QDomElement sentSeq(const DovantaFixture &f, const QString &command)
    {
        for (const QDomDocument &doc : f.sent) {
            const QDomElement c = doc.documentElement().firstChildElement().firstChildElement();
            if (c.tagName() == command)
                return c.firstChildElement(QStringLiteral("seq"));
        }
        return QDomElement();
    }

private slots:
    void saveReproducesTheProgram_data()
    {
        QTest::addColumn<bool>("rgb");
        QTest::addColumn<QString>("base");
        QTest::addColumn<QString>("seq");
        // The last step of a curve brings it back to the base level, here 10, and is shown as the
        // end point. The steps of 300, 100 and 200 thus give points at 300 and 400 and the end at
        // 600.
        QTest::newRow("led") << false << "led_value=\"10\""
                             << "<seq><s seq_id=\"0\" value=\"100\" duration=\"300\"/><s seq_id=\"1\" value=\"50\" duration=\"100\"/>"
                                "<s seq_id=\"2\" value=\"10\" duration=\"200\"/></seq>";
        // A first step of duration 0 puts a point at the same time as the start; it must survive
        // as a step of its own and not merge with the start.
        QTest::newRow("led point at time 0") << false << "led_value=\"0\""
                                             << "<seq><s seq_id=\"0\" value=\"200\" duration=\"0\"/><s seq_id=\"1\" value=\"50\" duration=\"300\"/>"
                                                "<s seq_id=\"2\" value=\"0\" duration=\"100\"/></seq>";
        // Both points lie at 200, so time alone cannot order them. Saved in the other order, 180
        // would get the duration 200 and 100 the duration 0.
        QTest::newRow("led equal times") << false << "led_value=\"30\""
                                         << "<seq><s seq_id=\"0\" value=\"100\" duration=\"200\"/><s seq_id=\"1\" value=\"180\" duration=\"0\"/>"
                                            "<s seq_id=\"2\" value=\"30\" duration=\"200\"/></seq>";
        // The channels have two, three and one step, but each lasts 600 in all: 300+300,
        // 200+200+200 and 600. Each seq_id count starts again at 0, and blue has no point between
        // its start and end.
        QTest::newRow("rgb unequal channel counts")
            << true << "rgb_value0=\"5\" rgb_value1=\"0\" rgb_value2=\"90\""
            << "<seq><s seq_id=\"0\" value=\"255\" duration=\"300\" channel=\"0\"/><s seq_id=\"1\" value=\"5\" duration=\"300\" channel=\"0\"/>"
               "<s seq_id=\"0\" value=\"40\" duration=\"200\" channel=\"1\"/><s seq_id=\"1\" value=\"80\" duration=\"200\" channel=\"1\"/>"
               "<s seq_id=\"2\" value=\"0\" duration=\"200\" channel=\"1\"/>"
               "<s seq_id=\"0\" value=\"90\" duration=\"600\" channel=\"2\"/></seq>";
    }

    void saveReproducesTheProgram()
    {
        QFETCH(bool, rgb);
        QFETCH(QString, base);
        QFETCH(QString, seq);
        DovantaFixture f;
        const QString collection = rgb ? QStringLiteral("rgbPrograms") : QStringLiteral("ledPrograms");
        f.settings(QStringLiteral("<%1><program prog_id=\"4\" order_id=\"1\" name=\"P\" %2>%3</program></%1>")
                       .arg(collection, base, seq));
        f.build();
        rgb ? f.page->showRgbPrograms() : f.page->showLedPrograms();
        f.clickRow(0);
        // Only the name is changed, so the steps must come out of the editor exactly as they went
        // in, after their turn into points and back.
        f.ui.dv_nameEdit->setText(QStringLiteral("Nowa nazwa"));
        f.page->setModified();
        f.page->saveClicked();
        QCOMPARE(f.sent.size(), 1);
        const QDomElement saved = sentSeq(f, rgb ? QStringLiteral("saveRgbProgram") : QStringLiteral("saveLedProgram"));
        QDomDocument expected;
        expected.setContent(seq);
        // An empty difference means equal; the name and id are checked apart because only the seq
        // is compared here.
        QCOMPARE(XmlCompare::diff(saved, expected.documentElement()), QString());
        const QDomElement command = saved.parentNode().toElement();
        QCOMPARE(command.attribute(QStringLiteral("name")), QStringLiteral("Nowa nazwa"));
        QCOMPARE(command.attribute(QStringLiteral("prog_id")), QStringLiteral("4"));
    }

    void rgbPreviewInterpolatesEachChannel()
    {
        DovantaFixture f;
        f.settings(QStringLiteral(
            "<rgbPrograms><program prog_id=\"1\" order_id=\"1\" name=\"P\" rgb_value0=\"0\" rgb_value1=\"0\" rgb_value2=\"0\"><seq>"
            "<s seq_id=\"0\" value=\"255\" duration=\"100\" channel=\"0\"/><s seq_id=\"1\" value=\"0\" duration=\"300\" channel=\"0\"/>"
            "<s seq_id=\"0\" value=\"100\" duration=\"200\" channel=\"1\"/><s seq_id=\"1\" value=\"0\" duration=\"200\" channel=\"1\"/>"
            "<s seq_id=\"0\" value=\"0\" duration=\"400\" channel=\"2\"/></seq></program></rgbPrograms>"));
        f.build();
        f.page->showRgbPrograms();
        f.clickRow(0);
        const QGradientStops stops = f.page->graphEditor()->resultPreview().stops();
        // Stops are looked up by position, as their number is not fixed here. The positions 0.25
        // and 0.5 are exact in binary, so they work as keys; a missing stop gives an invalid
        // colour and fails the comparison.
        QMap<qreal, QColor> byPosition;
        for (const QGradientStop &stop : stops)
            byPosition.insert(stop.first, stop.second);
        // The program lasts 400, so 0.25 is time 100: red is at its peak of 255 and green halfway
        // to 100, at 50. At 0.5, time 200, red has done 100 of the 300 units of its way down, 255
        // * 2/3 = 170, and green is at its own point, 100.
        QCOMPARE(byPosition.value(0.25), QColor(255, 50, 0));
        QCOMPARE(byPosition.value(0.5), QColor(170, 100, 0));
        QCOMPARE(byPosition.value(1.0), QColor(0, 0, 0));
    }

    void ledPreviewAndLayout()
    {
        DovantaFixture f;
        f.settings(QStringLiteral("<ledPrograms><program prog_id=\"1\" order_id=\"1\" name=\"P\" led_value=\"0\"><seq>"
                                  "<s seq_id=\"0\" value=\"128\" duration=\"250\"/><s seq_id=\"1\" value=\"0\" duration=\"250\"/>"
                                  "</seq></program></ledPrograms>"));
        f.build();
        f.page->showLedPrograms();
        f.clickRow(0);
        DovantaGraphEditor *editor = f.page->graphEditor();
        // The program lasts 500 and the strip is 1000 px wide, so 1/100 s takes 2 px.
        QCOMPARE(editor->resultStrip()->rect(), QRectF(0, 0, 1000, 123));
        QCOMPARE(editor->resultStrip()->pos(), QPointF(30, 10));
        QCOMPARE(editor->ledCurve().bar->rect(), QRectF(0, 0, 1000, 246));
        // A pan is added to the strip's resting x of 30, so at -230 the strip starts at -200 and
        // its right end meets the edge of the 800 px view.
        QCOMPARE(editor->scrollMin(), -230);
        QCOMPARE(editor->axis().size(), 10);
        // The point's time 250 lies at 500 px on the bar and its level 128 about halfway up the
        // 246 px, near 123; the item's position is 25 px less in both directions.
        QCOMPARE(editor->ledCurve().points.value(0).item->pos(), QPointF(475, 98));
        const QGradientStops stops = editor->resultPreview().stops();
        QCOMPARE(stops.size(), 3);
        QCOMPARE(stops.at(1), QGradientStop(0.5, QColor(128, 128, 128)));
    }

    // A new program has no length and a narrow view no bars: nothing divides
    // by them, clicks still add points at time 0.
    void emptyProgramAndNarrowView()
    {
        DovantaFixture f;
        f.settings(QStringLiteral("<ledPrograms><program prog_id=\"1\" order_id=\"1\" name=\"P\" led_value=\"5\"/></ledPrograms>"));
        f.page->init();
        // The view is given no size at all, so both the length of the program and the width of the
        // view are 0 when the row is clicked.
        f.page->graphViewResized(0, 0);
        f.page->showLedPrograms();
        f.clickRow(0);
        DovantaGraphEditor *editor = f.page->graphEditor();
        editor->sceneBarClicked(0, 0);
        QCOMPARE(editor->ledCurve().points.size(), 1);
        f.page->saveClicked();
        QCOMPARE(f.sent.size(), 1);
        // The added point becomes a first step of level 0, and the closing step returns to the
        // base level 5. Both last 0, since the point and the end share time 0.
        QCOMPARE(XmlCompare::diff(sentSeq(f, QStringLiteral("saveLedProgram")),
                                  DovantaFixture::element(QStringLiteral("<seq><s seq_id=\"0\" value=\"0\" duration=\"0\"/>"
                                                                         "<s seq_id=\"1\" value=\"5\" duration=\"0\"/></seq>"))),
                 QString());
    }

    void typedPointTimeIsRoundedAndClamped_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<int>("time");
        // In floating point 1.15 * 100 falls just below 115, so cutting off the fraction would
        // give 114.
        QTest::newRow("rounded") << 1.15 << 115;
        // The steps last 100 + 300, so 400 is the end of the program and the highest time a point
        // may take.
        QTest::newRow("full time allowed") << 4.0 << 400;
        QTest::newRow("zero raised") << 0.0 << 1;
    }

    void typedPointTimeIsRoundedAndClamped()
    {
        QFETCH(double, seconds);
        QFETCH(int, time);
        DovantaFixture f;
        f.settings(QStringLiteral("<ledPrograms><program prog_id=\"1\" order_id=\"1\" name=\"P\" led_value=\"0\"><seq>"
                                  "<s seq_id=\"0\" value=\"128\" duration=\"100\"/><s seq_id=\"1\" value=\"0\" duration=\"300\"/>"
                                  "</seq></program></ledPrograms>"));
        f.build();
        f.page->showLedPrograms();
        f.clickRow(0);
        DovantaGraphEditor *editor = f.page->graphEditor();
        editor->pointClicked(0);
        // With its usual minimum the spin box might raise 0 itself; lowered, it lets the value
        // through, and the check after setValue proves that the clamping seen is the editor's.
        f.ui.dv_pointTime->setMinimum(0);
        f.ui.dv_pointTime->setValue(seconds);
        QCOMPARE(f.ui.dv_pointTime->value(), seconds);
        editor->pointTimeChanged();
        QCOMPARE(editor->ledCurve().points.value(0).time, time);
    }

    void associatedStartPointTakesItsTwin()
    {
        DovantaFixture f;
        f.settings(QStringLiteral("<ledPrograms><program prog_id=\"1\" order_id=\"1\" name=\"P\" led_value=\"20\"><seq>"
                                  "<s seq_id=\"0\" value=\"128\" duration=\"100\"/><s seq_id=\"1\" value=\"20\" duration=\"300\"/>"
                                  "</seq></program></ledPrograms>"));
        f.build();
        f.page->showLedPrograms();
        f.clickRow(0);
        DovantaGraphEditor *editor = f.page->graphEditor();
        bool ctrl = false;
        // The probe stands in for the keyboard: it reads the local flag by reference, so assigning
        // the flag presses or releases Ctrl for the next click.
        editor->setCtrlProbe([&ctrl] { return ctrl; });
        // The start is clicked without Ctrl and point 0 with it, so point 0 becomes the current
        // point and the start stays chosen along with it. The end is never clicked.
        editor->pointClicked(-1);
        ctrl = true;
        editor->pointClicked(0);
        editor->pointUpValue();
        QCOMPARE(editor->ledCurve().points.value(0).value, 129);
        QCOMPARE(editor->ledCurve().start.value, 21);
        // Start and end both stand for the base level, so the end must follow from 20 to 21 though
        // only the start was chosen. Left at 20, the curve would begin and finish at different
        // levels.
        QCOMPARE(editor->ledCurve().end.value, 21);
        QCOMPARE(editor->ledCurve().end.item->y(), editor->ledCurve().start.item->y());
    }

    void aRefillKeepsThePanAndTheChosenPoints_data()
    {
        QTest::addColumn<int>("prog");
        QTest::addColumn<int>("blueTime"); // the blue point's time in the program shown again
        QTest::addColumn<bool>("kept");    // the same program shown again
        // In the first two rows the program is the same; 650 takes the blue point away from the
        // time it was chosen at, and its level alone must not be enough to keep it chosen.
        QTest::newRow("the same program") << 1 << 600 << true;
        QTest::newRow("the same program, the chosen point moved away") << 1 << 650 << true;
        QTest::newRow("another program") << 2 << 600 << false;
    }

    // Ten seconds of RGB program panned by 300 px, its blue point at 6 s
    // chosen and its red point at 2 s chosen with it. Shown again, the
    // program keeps the pan and both points chosen, renumbered or not, while
    // they are there; another program opens at its start, nothing chosen.
    void aRefillKeepsThePanAndTheChosenPoints()
    {
        QFETCH(int, prog);
        QFETCH(int, blueTime);
        QFETCH(bool, kept);
        const QString program = QStringLiteral(
            "<program prog_id=\"%1\" order_id=\"%1\" name=\"P\" rgb_value0=\"0\" rgb_value1=\"0\" rgb_value2=\"0\"><seq>"
            "<s seq_id=\"0\" value=\"255\" duration=\"200\" channel=\"0\"/><s seq_id=\"1\" value=\"0\" duration=\"800\" channel=\"0\"/>"
            "<s seq_id=\"0\" value=\"0\" duration=\"1000\" channel=\"1\"/>"
            "<s seq_id=\"0\" value=\"90\" duration=\"%2\" channel=\"2\"/><s seq_id=\"1\" value=\"0\" duration=\"%3\" channel=\"2\"/>"
            "</seq></program>");
        DovantaFixture f;
        // Each arg fills the lowest placeholder left, so the first sets both the id and the order,
        // the next two the blue durations. They add up to 1000, as the other channels do.
        f.settings(QStringLiteral("<rgbPrograms>%1%2</rgbPrograms>").arg(program.arg(1).arg(600).arg(400), program.arg(2).arg(600).arg(400)));
        f.build();
        f.page->showRgbPrograms();
        f.clickRow(0);
        DovantaGraphEditor *editor = f.page->graphEditor();
        bool ctrl = false;
        editor->setCtrlProbe([&ctrl] { return ctrl; });
        // The strip rests at x 30, so a pan of -300 leaves it at -270.
        editor->sceneXCord(-300);
        QCOMPARE(editor->resultStrip()->x(), -270.0);
        // Red is clicked first and blue then added with Ctrl, which makes blue the current point
        // and leaves red in the selection of its channel.
        editor->pointRgbClicked(0, 0);
        ctrl = true;
        editor->pointRgbClicked(2, 0);
        ctrl = false;

        const QDomElement shown = DovantaFixture::element(
            QStringLiteral("<saveRgbProgram>%1</saveRgbProgram>").arg(program.arg(prog).arg(blueTime).arg(1000 - blueTime)))
                                      .firstChildElement();
        // The program is handed straight to the editor, with no row clicked in between, as a
        // refill and not as a choice by the user.
        editor->showRgbProgram(DovantaMgr::readRgbProgram(shown));
        const DovantaPageState &state = f.page->pageState();
        QCOMPARE(editor->resultStrip()->x(), kept ? -270.0 : 30.0);
        // Blue stays chosen only in the same program with its time unchanged. When it is lost, the
        // current point is none and the channel falls back to 0, while red keeps its selection and
        // colour.
        const bool blue = kept && blueTime == 600;
        QCOMPARE(state.currentPointId, blue ? 0 : int(DvScenePoint::noPoint));
        QCOMPARE(state.currentChannel, blue ? 2 : 0);
        QCOMPARE(editor->rgbCurve(0).selection, kept ? QList<int>{0} : QList<int>());
        QCOMPARE(editor->rgbCurve(0).points.value(0).item->pointColor(), kept ? QColor(Qt::red) : QColor(0xa1, 0x9e, 0xe1));
        QCOMPARE(editor->rgbCurve(2).points.value(0).item->pointColor(), blue ? QColor(Qt::red) : QColor(0xa1, 0x9e, 0xe1));
    }

    void aStepIsFoundByWhatItIs_data()
    {
        // A curve's steps as level@time (1/100 s), in time order; match:
        // the index in after of each step of before, -1 gone.
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("after");
        QTest::addColumn<QList<int>>("match");
        const QString wakeUp = QStringLiteral("60@300 180@700 255@1000");
        // The durations in wakeUp are 300, 400 and 300. Without the first step, 180 ends at 400
        // and 255 at 700, the old time of 180: matching by time alone would take 255 for it. Level
        // and duration together find both.
        QTest::newRow("the first step deleted, the others' durations kept")
            << wakeUp << "180@400 255@700" << QList<int>{-1, 0, 1};
        // Here 180 now lasts 700 instead of 400, so its duration no longer helps, but level and
        // time still agree. A step is thus known by its level with either its time or its
        // duration.
        QTest::newRow("the first step deleted, the others' times kept")
            << wakeUp << "180@700 255@1000" << QList<int>{-1, 0, 1};
        QTest::newRow("the middle step deleted, the others' durations kept")
            << wakeUp << "60@300 255@600" << QList<int>{0, -1, 1};
        QTest::newRow("the middle step deleted, the others' times kept")
            << wakeUp << "60@300 255@1000" << QList<int>{0, -1, 1};
        QTest::newRow("a step added first") << wakeUp << "20@100 60@300 180@700 255@1000" << QList<int>{1, 2, 3};
        // The time and the duration of the middle step are unchanged, yet another level makes it
        // another step.
        QTest::newRow("the middle step's level changed: not the step chosen")
            << wakeUp << "60@300 200@700 255@1000" << QList<int>{0, -1, 2};
        // The first step keeps only its level: both time and duration go from 300 to 350, so it
        // counts as gone. The middle one lasts 350 instead of 400 but still ends at 700, and is
        // found.
        QTest::newRow("the first step moved, the middle one's time kept")
            << wakeUp << "60@350 180@700 255@1000" << QList<int>{-1, 1, 2};
        // Each step lasts 100, so the first 255 would also fit the 255 left. Matches must keep
        // their order, though, and pairing 40 and the last 255 finds two steps where that choice
        // finds one.
        QTest::newRow("repeated levels, the first step deleted")
            << "255@100 40@200 255@300" << "40@100 255@200" << QList<int>{-1, 0, 1};
        // The last 255 has the level and duration of the first, but that step is already matched;
        // one step of after never answers for two of before.
        QTest::newRow("repeated levels, the last step deleted")
            << "255@100 40@200 255@300" << "255@100 40@200" << QList<int>{0, 1, -1};
        QTest::newRow("every step gone") << wakeUp << "" << QList<int>{-1, -1, -1};
        // The result has one entry for each step of before, so an empty before gives an empty list
        // whatever comes after.
        QTest::newRow("none before") << "" << wakeUp << QList<int>{};
    }

    void aStepIsFoundByWhatItIs()
    {
        QFETCH(QString, before);
        QFETCH(QString, after);
        QFETCH(QList<int>, match);
        const auto steps = [](const QString &text) {
            QList<DovantaGraphEditor::Step> list;
            int previous = 0;
            for (const QString &step : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                const int value = step.section(QLatin1Char('@'), 0, 0).toInt();
                const int time = step.section(QLatin1Char('@'), 1).toInt();
                // The fields are index, level, time and duration, the last being the time since
                // the previous step: "60@300 180@700" gives 0, 60, 300, 300 and 1, 180, 700, 400.
                list.append({list.size(), value, time, time - previous});
                previous = time;
            }
            return list;
        };
        QCOMPARE(DovantaGraphEditor::matchSteps(steps(before), steps(after)), match);
    }

    void pointIdsStayBelowTheEndPoint()
    {
        QMap<int, DvScenePoint> map;
        QCOMPARE(DovantaGraphEditor::getNextPointId(map), 0);
        // The end point's id, 999, must not count as the highest in use, or the next point would
        // get 1000 and lie past it.
        map.insert(999, DvScenePoint());
        QCOMPARE(DovantaGraphEditor::getNextPointId(map), 0);
        map.insert(0, DvScenePoint());
        QCOMPARE(DovantaGraphEditor::getNextPointId(map), 1);
        map.insert(std::numeric_limits<int>::max(), DvScenePoint()); // a hostile id
        // Adding one to the largest int would overflow, so that id has to be passed over just like
        // the end point's.
        QCOMPARE(DovantaGraphEditor::getNextPointId(map), 1);
    }
};

TARVO_TEST(DovantaGraphEditorTest)
#include "dovanta-graph-editor-test.moc"
