/*
 * Drives StoveProgramEdit, the editor of a daily heating program, through its scene, form widgets
 * and public calls, and checks what it holds, draws and sends. Each test builds its own
 * ProgramsRig and editor; many store a program with programXml, size the graph with setGraph and
 * open the program with loadProgram, in either order, since both must work. Presses, drags and
 * button clicks then change the segments, and verifyChain checks that they still join up across
 * the day. Saves are caught by a QSignalSpy on sendProgramXml and read back as XML. Temperatures
 * are in tenths of a degree: 50 to 300 means 5 to 30.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "heating/heating-fixture.h"
#include "heating/program-graph-item.h"
#include "programs-rig.h"
#include "programs/graphics-scene.h"
#include "programs/stove-program-edit.h"

#include <QCheckBox>
#include <QDial>
#include <QFontMetricsF>
#include <QGridLayout>
#include <QLabel>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextDocument>

using HeatingFixture::programXml;

namespace {

// A press on the editor's scene at p.
void pressScene(GraphicsScene *scene, QPointF p)
{
    // The event goes straight to the scene, so no view has to be shown, and the position must be
    // filled in by hand. sendEvent delivers it before returning, so callers can check the segment
    // count on the next line.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    press.setScenePos(p);
    press.setButtonDownScenePos(Qt::LeftButton, p);
    QCoreApplication::sendEvent(scene, &press);
}

// Text items of the scene that are neither the completeness text nor a
// segment's temperature: the labels of the scales.
int scaleLabelCount(const StoveProgramEdit &editor)
{
    // Counts by exclusion: each segment owns one temperature text and the completeness text exists
    // at most once, so what remains belongs to the scales. With both scales made that is 24 hours
    // + 26 degrees = 50, however many segments are open.
    int labels = 0;
    for (QGraphicsItem *item : editor.graphScene()->items()) {
        if (qgraphicsitem_cast<QGraphicsTextItem *>(item))
            ++labels;
    }
    return labels - (editor.completenessText() ? 1 : 0) - editor.itemCount();
}

// Where the digits of a scale label are drawn, in scene coordinates.
QRectF inkOf(const QGraphicsTextItem *label)
{
    // tightBoundingRect is measured from the baseline, so its top is negative; adding the document
    // margin and the ascent moves it into the item. With margin 4, ascent 12 and digits 9 high,
    // the top lands at 4 + 12 - 9 = 7. The item's own boundingRect would not do, as it includes
    // margins and line spacing and could overlap a neighbour while the digits stay clear.
    const QFontMetricsF metrics(label->font());
    const double margin = label->document()->documentMargin();
    return label->mapRectToScene(
        metrics.tightBoundingRect(label->toPlainText()).translated(margin, margin + metrics.ascent()));
}

// Unpacks the first argument of each recorded emission, in the order sent. A save with copy
// targets emits several times, so the position in the list tells the program's own document from
// the copies.
QList<QDomDocument> sentDocuments(const QSignalSpy &spy)
{
    QList<QDomDocument> docs;
    for (const QVariantList &args : spy)
        docs << args.at(0).value<QDomDocument>();
    return docs;
}

} // namespace

// Each private slot is a test, and a slot ending in _data supplies the rows for its namesake,
// which runs once per row. The editors and rigs are local to a test; the Singleton is shared by
// them all, so a test that changed it would affect those that follow.
class StoveProgramEditTest : public QObject
{
    Q_OBJECT

private:
    // The chain has no gap, every segment keeps its least length and none
    // passes 24:00.
    static void verifyChain(const StoveProgramEdit &editor)
    {
        // r is the radius of a drag handle: an ellipse's position is its top left corner, so its
        // centre lies r further on. The first segment has no left handle and may shrink to r,
        // while the others carry one at each end and need 2 * r.
        const int r = Singleton::getInstance()->progGraphMargin;
        const double origin = editor.yAxis().x_pos;
        const double end = origin + editor.xAxis().scale;
        // A failed QCOMPARE returns from verifyChain only, not from the test that called it. The
        // failure is still recorded, but the caller runs on, so later messages may be consequences
        // of the first.
        QCOMPARE(editor.item(0).x1, origin);
        QCOMPARE(editor.item(0).from, QTime(0, 0));
        for (int i = 0; i < editor.itemCount(); ++i) {
            const ProgEditItemStruct &seg = editor.item(i);
            // The 1e-6 absorbs rounding in lengths that come from subtracting scene coordinates; a
            // segment pushed exactly to its limit must still pass.
            QVERIFY2(seg.length >= (i == 0 ? r : 2 * r) - 1e-6,
                     qPrintable(QStringLiteral("segment %1 length %2").arg(i).arg(seg.length)));
            QVERIFY(seg.x2 <= end + 1e-6);
            QCOMPARE(seg.line->pos().x(), seg.x1);
            if (i > 0) {
                // Position and time are checked separately, because a drag changes both and they
                // could drift apart: the ends may meet on screen while the times leave a gap, or
                // the reverse.
                QCOMPARE(seg.x1, editor.item(i - 1).x2);
                QCOMPARE(seg.from, editor.item(i - 1).to);
                const ProgEditInterItemStruct &join = editor.interItem(i - 1);
                QCOMPARE(join.x, seg.x1);
                // Scene y grows downwards, so the smaller y is the warmer of the two neighbours,
                // and the join has to start there to reach both bars.
                QCOMPARE(join.top, qMin(seg.y1, editor.item(i - 1).y2));
            }
        }
    }

private slots:
    void init()
    {
        // Runs before each test and each data row. The expected temperature texts depend on it:
        // 215 is written "21,5" with the Polish decimal comma.
        Singleton::getInstance()->locale = QLocale(QLocale::Polish);
    }

    // Axes fitted to the view from the width of the label "24", and the
    // conversions between times, temperatures and scene coordinates.
    void geometryFollowsTheView_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::newRow("800 x 400") << QSize(800, 400);
        QTest::newRow("1105 x 600") << QSize(1105, 600);
        QTest::newRow("640 x 260") << QSize(640, 260);
        QTest::newRow("1920 x 900") << QSize(1920, 900);
    }

    // The expected numbers are derived from the measured label width, not fixed, because the font
    // differs between machines. With w24 = 20 in an 800 x 400 view, the day starts at x 30 and is
    // 740 wide, and the temperatures start at y 20 and span 400 - 40 - 30 = 330.
    void geometryFollowsTheView()
    {
        QFETCH(QSize, view);
        // The rig must be declared before the editor. The editor is given the addresses of its ui
        // and programs, and locals are destroyed in reverse order, so the editor goes first.
        ProgramsRig rig;
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(view.width(), view.height());
        const int w24 = editor.labelWidth24();
        QVERIFY(w24 > 0);
        QVERIFY(editor.fontSize() >= 1 && editor.fontSize() <= 15);
        const ProgramAxisStruct &X = editor.xAxis();
        const ProgramAxisStruct &Y = editor.yAxis();
        QCOMPARE(X.x_pos, double(w24));
        QCOMPARE(X.y_pos, double(view.height() - 2 * w24));
        QCOMPARE(X.width, double(view.width() - 2 * w24));
        QCOMPARE(X.scale, double(view.width() - 3 * w24));
        // Integer division on purpose: an odd width of 21 gives 31, not 31.5, and Y.scale below
        // subtracts the same whole number. Writing 1.5 * w24 here would fail for odd widths.
        QCOMPARE(Y.x_pos, double(3 * w24 / 2));
        QCOMPARE(Y.y_pos, double(w24));
        QCOMPARE(Y.scale, double(view.height() - 2 * w24 - 3 * w24 / 2));
        // With w24 = 20 and a view 800 wide, noon falls at 30 + 740 / 2 = 400. Temperatures run
        // the other way: 300 is at the top and 50 at the bottom, at y 20 and 350 in a view 400
        // high.
        QCOMPARE(editor.time2XCord(QTime(12, 0)), Y.x_pos + X.scale / 2);
        QCOMPARE(editor.temp2YCord(300), Y.y_pos);
        QCOMPARE(editor.temp2YCord(50), Y.y_pos + Y.scale);
        QCOMPARE(editor.xCordToTime(Y.x_pos), QTime(0, 0));
        // The drawn axis runs on past the end of the day. With w24 = 20 at 800 wide it ends at 20
        // + 760 = 780 while the day ends at 770, so the conversion has to stop at the last second
        // instead of wrapping to the next day.
        QCOMPARE(editor.xCordToTime(X.x_pos + X.width), QTime(23, 59, 59));
        // Hour i's tick stands at the scene x of hour i.
        QCOMPARE(X.ticks.value(6)->scenePos().x(), editor.time2XCord(QTime(6, 0)));
        QCOMPARE(Y.ticks.value(0)->scenePos().y(), editor.temp2YCord(300));
        QCOMPARE(editor.graphScene()->minimumX(), Y.x_pos + 16);
        // Takes 87 times from 00:00:00 to 23:49:02, which fall on varied minutes and seconds. In
        // the 640 wide view a pixel covers over two minutes, so the exact second returns only if
        // the coordinate stays fractional.
        for (int s = 0; s < 86400; s += 997) {
            const QTime t = QTime(0, 0).addSecs(s);
            QCOMPARE(editor.xCordToTime(editor.time2XCord(t)), t);
        }
        // In the lowest view, with w24 = 20, 250 steps share 260 - 70 = 190 pixels, less than one
        // each. Rounding y to whole pixels would merge neighbouring temperatures.
        for (int t = 50; t <= 300; ++t)
            QCOMPARE(editor.yCord2Temp(editor.temp2YCord(t)), t);
    }

    // The scales are made when the graph is first sized, however that
    // comes, and only then; a program opened before waits with its
    // segments and is laid out with the scales.
    void scalesWaitForTheFirstSizing_data()
    {
        QTest::addColumn<QString>("first");
        QTest::newRow("first sizing") << QStringLiteral("set");
        QTest::newRow("resize before the first sizing") << QStringLiteral("resize");
        QTest::newRow("page shown in the window") << QStringLiteral("window");
    }

    // Holds three states against each other: nothing in the scene after construction, segments
    // without scales after loading, and both after the first sizing, whichever of the three routes
    // brings it.
    void scalesWaitForTheFirstSizing()
    {
        QFETCH(QString, first);
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180,
                                   QStringLiteral("0/00:00:00/06:00:00/180;1/06:00:00/23:59:59/215")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        QVERIFY(!editor.graphPrepared());
        QVERIFY(editor.xAxis().ticks.isEmpty() && editor.xAxis().labels.isEmpty());
        QVERIFY(editor.yAxis().ticks.isEmpty() && editor.yAxis().labels.isEmpty());
        QVERIFY(editor.graphScene()->items().isEmpty());
        editor.loadProgram(7, 1);
        QCOMPARE(editor.itemCount(), 2);
        QVERIFY(!editor.graphPrepared());
        // The scene already holds the texts of the two segments, which scaleLabelCount takes off,
        // so zero here means that no hour or degree label exists yet.
        QCOMPARE(scaleLabelCount(editor), 0);
        if (first == QLatin1String("set")) {
            editor.setGraph(800, 400);
        } else if (first == QLatin1String("resize")) {
            editor.resizeGraph(800, 400);
        } else {
            // Here the test never calls the editor's sizing itself. It turns to the editor's page
            // and shows the real window, and the layout that follows has to size the graph, hence
            // the wait for exposure before checking.
            rig.ui.stackedWidget->setCurrentIndex(Singleton::getInstance()->progEditPageIdx);
            rig.window.resize(1024, 700);
            rig.window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        }
        QVERIFY(editor.graphPrepared());
        QVERIFY(editor.hasLayout());
        QCOMPARE(editor.xAxis().ticks.size(), 24);
        QCOMPARE(editor.xAxis().labels.size(), 24);
        QCOMPARE(editor.yAxis().ticks.size(), 26);
        QCOMPARE(editor.yAxis().labels.size(), 26);
        QCOMPARE(scaleLabelCount(editor), 50);
        QCOMPARE(editor.item(1).from, QTime(6, 0));
        QCOMPARE(editor.item(1).x1, editor.time2XCord(QTime(6, 0)));
        QCOMPARE(editor.xAxis().ticks.value(6)->scenePos().x(), editor.time2XCord(QTime(6, 0)));
        verifyChain(editor);
        // Keeps the pointers, not the texts. The comparison after the next three calls then proves
        // that sizing and redrawing again move the existing labels; a rebuilt set with the same
        // texts would fail.
        const QList<QGraphicsTextItem *> labels = editor.xAxis().labels.values() + editor.yAxis().labels.values();
        editor.setGraph(1105, 600);
        editor.resizeGraph(900, 450);
        editor.redrawXScale();
        QCOMPARE(editor.xAxis().labels.values() + editor.yAxis().labels.values(), labels);
        QCOMPARE(scaleLabelCount(editor), 50);
        QCOMPARE(editor.yAxis().ticks.value(0)->scenePos().y(), editor.temp2YCord(300));
        verifyChain(editor);
    }

    // A segment dragged and saved gives the same sequence whether the
    // program was opened before or after the graph was first sized, and
    // whatever the editor went through unseen.
    void dragThenSaveWhateverTheOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("sized, then opened") << QStringLiteral("sized-first");
        QTest::newRow("opened, then sized") << QStringLiteral("opened-first");
        QTest::newRow("opened, resized, then sized") << QStringLiteral("resized-unseen");
        QTest::newRow("cancelled and reopened unseen") << QStringLiteral("reopened-unseen");
    }

    // The four orders converge on the same 1000 x 500 graph, so one drag and one expected document
    // serve them all. A difference in the result can only come from what happened before that
    // sizing.
    void dragThenSaveWhateverTheOrder()
    {
        QFETCH(QString, order);
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180,
                                   QStringLiteral("0/00:00:00/06:00:00/180;1/06:00:00/23:59:59/215")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        QSignalSpy closed(&editor, &StoveProgramEdit::closeProgram);
        if (order == QLatin1String("sized-first")) {
            editor.setGraph(1000, 500);
            editor.loadProgram(7, 1);
        } else if (order == QLatin1String("opened-first")) {
            editor.loadProgram(7, 1);
            editor.setGraph(1000, 500);
        } else if (order == QLatin1String("resized-unseen")) {
            editor.loadProgram(7, 1);
            editor.resizeGraph(700, 350);
            editor.setGraph(1000, 500);
        } else {
            editor.loadProgram(7, 1);
            editor.cancelClicked();
            editor.showEmpty(0);
            editor.deselectItems();
            editor.loadProgram(7, 1);
            // Cancelling, emptying, deselecting and reopening must not count as a sizing;
            // otherwise the setGraph below would no longer be the first and the row would test
            // nothing new.
            QVERIFY(!editor.graphPrepared());
            editor.setGraph(1000, 500);
        }
        QCOMPARE(editor.itemCount(), 2);
        QVERIFY(editor.isComplete());
        QCOMPARE(editor.completenessText()->toPlainText(), QStringLiteral("Program Kompletny"));
        const int r = Singleton::getInstance()->progGraphMargin;
        GraphicsEllipseItem *handle = editor.item(0).rightCircle;
        // A drag is imitated by selecting the handle, moving it and deselecting it. The selection
        // comes first because it tells the editor which segment and side are being moved, as
        // dragsKeepTheChain checks.
        handle->setSelected(true);
        // Moves in both directions at once: sideways the end goes from 06:00 to 07:30, which also
        // moves the start of the second segment, and upwards the first temperature goes from 180
        // to 205. The second keeps its 215.
        handle->setPos(editor.time2XCord(QTime(7, 30)) - r, editor.temp2YCord(205) - r);
        handle->setSelected(false);
        verifyChain(editor);
        QSignalSpy sent(&editor, &StoveProgramEdit::sendProgramXml);
        rig.ui.sp_saveButton->click();
        QCOMPARE(sent.count(), 1);
        QDomDocument want;
        want.setContent(QStringLiteral(
            "<request><module name=\"temp\"><changeProgram><program sp_name=\"Dom\" sp_strict=\"0\" sp_id=\"7\">"
            "<programData><spSeq from=\"00:00:00\" to=\"07:30:00\" askedTemp=\"205\" num=\"0\"/>"
            "<spSeq from=\"07:30:00\" to=\"23:59:59\" askedTemp=\"215\" num=\"1\"/></programData></program>"
            "</changeProgram></module></request>"));
        // The expected text is parsed so that two element trees are compared, not two strings. An
        // empty result from diff means that no difference was found.
        QCOMPARE(XmlCompare::diff(sentDocuments(sent).at(0).documentElement(), want.documentElement()), QString());
        // The spy has been listening since before the program was opened, so in the reopened row
        // the earlier cancel counts as one close and the save as the second.
        QCOMPARE(closed.count(), order == QLatin1String("reopened-unseen") ? 2 : 1);
    }

    // A graph with room for them labels every degree and every hour; a low
    // one draws every 2nd, 5th or 10th degree label, from 30 down, a narrow
    // one every 2nd, 3rd, 4th, 6th or 12th hour, so that no two overlap and
    // every digit keeps a readable height. The title keeps its large type
    // where it fits, else shrinks to the graph's width, the ellipsis only
    // past the least size.
    void scaleLabelsAndTitleFitTheGraph_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::addColumn<bool>("everyDegree");
        QTest::addColumn<bool>("everyHour");
        QTest::addColumn<bool>("fullTitle");
        QTest::newRow("1105 x 900") << QSize(1105, 900) << true << true << true;
        QTest::newRow("626 x 280, a panel of 800 x 480") << QSize(626, 280) << false << true << true;
        QTest::newRow("400 x 300") << QSize(400, 300) << false << false << false;
        QTest::newRow("120 x 300") << QSize(120, 300) << false << false << false;
    }

    // The program is a single segment over the whole day, so it is complete and the title carries
    // the longer of its settled forms under test, "Program Kompletny". It is opened before the
    // sizing, so the first layout has to fit title and labels together.
    void scaleLabelsAndTitleFitTheGraph()
    {
        QFETCH(QSize, view);
        QFETCH(bool, everyDegree);
        QFETCH(bool, everyHour);
        QFETCH(bool, fullTitle);
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180, QStringLiteral("0/00:00:00/23:59:59/180")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.loadProgram(7, 1);
        editor.setGraph(view.width(), view.height());
        QVERIFY(editor.isComplete());

        // The labels drawn on an axis, at every step-th tick from first on,
        // apart from each other, with digits at least 9 pixels high.
        const auto checkAxis = [](const ProgramAxisStruct &axis, int first, int last, const QList<int> &steps) {
            // Returns a text because QVERIFY leaves by a plain return, which does not fit a
            // function that yields a value. The text names the first problem met, or the spacing
            // found, such as "every 5".
            QList<int> shown;
            QRectF before;
            for (int i = first; i <= last; ++i) {
                const QGraphicsTextItem *label = axis.labels.value(i);
                if (!axis.ticks.value(i)->isVisible())
                    return QStringLiteral("tick %1 hidden").arg(i);
                // Ticks must all stay visible, as checked just before, while labels may be thinned
                // out. A hidden label is skipped and the one before it stays the neighbour to
                // compare with.
                if (!label->isVisible())
                    continue;
                shown << i;
                const QRectF ink = inkOf(label);
                // For the first label the rectangle before is still null, and a null rectangle
                // intersects nothing, so no special case is needed.
                if (ink.intersects(before))
                    return QStringLiteral("label %1 overlaps the one before").arg(label->toPlainText());
                if (ink.height() < 9.0)
                    return QStringLiteral("label %1 is %2 px high").arg(label->toPlainText()).arg(ink.height());
                before = ink;
            }
            // One label gives no spacing to measure, and reading shown.at(1) below would run past
            // the list.
            if (shown.size() < 2)
                return QStringLiteral("%1 labels shown").arg(shown.size());
            // The first two labels set the spacing and the loop below holds the rest to it. Labels
            // 0, 5, 10 give 5 and pass; 0, 5, 11 fail at 11, since 0 + 2 * 5 is 10.
            const int every = shown.at(1) - shown.at(0);
            if (!steps.contains(every))
                return QStringLiteral("every %1th label shown").arg(every);
            for (int k = 0; k < shown.size(); ++k) {
                if (shown.at(k) != shown.at(0) + k * every)
                    return QStringLiteral("label %1 out of step").arg(shown.at(k));
            }
            return QStringLiteral("every %1").arg(every);
        };
        // Degree labels are numbered from the top, 0 for 30 degrees down to 25 for 5 degrees,
        // whereas hour labels carry the hour itself, 1 to 24. The two calls therefore differ in
        // their bounds.
        const QString degrees = checkAxis(editor.yAxis(), 0, 25, {1, 2, 5, 10});
        QVERIFY2(degrees.startsWith(QLatin1String("every ")), qPrintable(degrees));
        QVERIFY(editor.yAxis().labels.value(0)->isVisible());
        // The whole text is compared, because "every 10" and "every 12" also begin with "every 1".
        QCOMPARE(degrees == QLatin1String("every 1"), everyDegree);
        const QString hours = checkAxis(editor.xAxis(), 1, 24, {1, 2, 3, 4, 6, 12});
        QVERIFY2(hours.startsWith(QLatin1String("every ")), qPrintable(hours));
        QCOMPARE(hours == QLatin1String("every 1"), everyHour);

        const QGraphicsTextItem *title = editor.completenessText();
        // Compares two truths, so it works both ways: a title expected in full must have exactly
        // 45 points, and one expected to shrink must not.
        QCOMPARE(title->font().pointSize() == 45, fullTitle);
        QVERIFY(title->font().pointSize() >= 14);
        QVERIFY(title->toPlainText() == QLatin1String("Program Kompletny")
                || (title->toPlainText().endsWith(QChar(0x2026)) && title->font().pointSize() == 14));
        QVERIFY2(title->sceneBoundingRect().left() >= 0 && title->sceneBoundingRect().right() <= view.width(),
                 qPrintable(QStringLiteral("%1..%2").arg(title->sceneBoundingRect().left()).arg(title->sceneBoundingRect().right())));

        // Back to a wide graph, the title is whole and large again.
        editor.resizeGraph(1105, 900);
        // Reads through the pointer taken before the resize, so the editor has to refit the same
        // text item. It must also start again from the full text and size, not from the shortened
        // ones.
        QCOMPARE(title->toPlainText(), QStringLiteral("Program Kompletny"));
        QCOMPARE(title->font().pointSize(), 45);
    }

    // A view too small for values lays nothing out and takes no click;
    // fonts never fall below 1 and nothing divides by a zero scale.
    void tooSmallAViewTakesNoClick_data()
    {
        QTest::addColumn<QSize>("view");
        QTest::newRow("nothing") << QSize(0, 0);
        QTest::newRow("narrow") << QSize(20, 600);
        QTest::newRow("flat") << QSize(900, 30);
    }

    // Whether a scale comes out negative depends on the font. For the 900 x 30 view, w24 = 9 gives
    // 30 - 18 - 13 = -1 and w24 = 8 gives 30 - 16 - 12 = 2, but neither leaves a usable layout.
    void tooSmallAViewTakesNoClick()
    {
        QFETCH(QSize, view);
        ProgramsRig rig;
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(view.width(), view.height());
        QVERIFY(editor.fontSize() >= 1);
        QVERIFY(!editor.hasLayout());
        editor.showEmpty(1);
        pressScene(editor.graphScene(), QPointF(view.width() / 2.0, view.height() / 2.0));
        // Calls the editor directly as well, so the refusal does not rest on the scene turning the
        // press away.
        editor.addProgramItem(view.width() / 2.0, view.height() / 2.0);
        QCOMPARE(editor.itemCount(), 0);
        // Checked only where the scale is not positive, since the font decides that. The
        // conversions must then give the lower end of their ranges, midnight and 50, without
        // dividing by the scale.
        if (editor.xAxis().scale <= 0)
            QCOMPARE(editor.xCordToTime(100), QTime(0, 0));
        if (editor.yAxis().scale <= 0)
            QCOMPARE(editor.yCord2Temp(100), 50);
    }

    // Presses left of the chain's end or outside the temperatures add
    // nothing; one far right makes a complete day.
    void clicksAddSegments()
    {
        ProgramsRig rig;
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.showEmpty(1);
        QVERIFY(!editor.isComplete());
        QVERIFY(!rig.ui.sp_saveButton->isEnabled());
        QCOMPARE(editor.completenessText()->toPlainText(), QStringLiteral("Program Niekompletny"));
        const ProgramAxisStruct &Y = editor.yAxis();
        GraphicsScene *scene = editor.graphScene();
        // Lies well inside the temperatures, so only x can refuse it: a press exactly on the
        // minimum is still too far left. The next two have a good x and miss the temperatures by
        // one pixel, above and below.
        pressScene(scene, QPointF(scene->minimumX(), Y.y_pos + 10));
        pressScene(scene, QPointF(300, Y.y_pos - 1));
        pressScene(scene, QPointF(300, Y.y_pos + Y.scale + 1));
        QCOMPARE(editor.itemCount(), 0);
        pressScene(scene, QPointF(editor.time2XCord(QTime(6, 0)), editor.temp2YCord(180)));
        QCOMPARE(editor.itemCount(), 1);
        // A press lands on a whole pixel, a minute or two wide here.
        QVERIFY(qAbs(editor.item(0).to.secsTo(QTime(6, 0))) < 120);
        QCOMPARE(editor.item(0).askedTemp, 180);
        // The first segment starts at midnight and cannot be moved there, so it gets no left
        // handle. Code that reaches for leftCircle must expect null on segment 0.
        QVERIFY(!editor.item(0).leftCircle);
        QCOMPARE(editor.interItemCount(), 0);
        // 05:00 lies before the end of the chain at about 06:00. Segments are only added at the
        // end, so this press does not split the first one.
        pressScene(scene, QPointF(editor.time2XCord(QTime(5, 0)), editor.temp2YCord(200)));
        QCOMPARE(editor.itemCount(), 1);
        // Far beyond the right edge, the end is cut to 23:59:59, which is the end that makes the
        // program complete and enables saving.
        pressScene(scene, QPointF(10000, editor.temp2YCord(215)));
        QCOMPARE(editor.itemCount(), 2);
        QCOMPARE(editor.item(1).to, QTime(23, 59, 59));
        QVERIFY(editor.isComplete());
        QVERIFY(rig.ui.sp_saveButton->isEnabled());
        QCOMPARE(editor.completenessText()->toPlainText(), QStringLiteral("Program Kompletny"));
        QCOMPARE(editor.completenessText()->defaultTextColor(), QColor(Qt::darkBlue));
        verifyChain(editor);
        // "Usuń" takes the last segment whatever is selected.
        editor.item(0).line->setSelected(true);
        rig.ui.sp_delButton->click();
        QCOMPARE(editor.itemCount(), 1);
        QCOMPARE(editor.interItemCount(), 0);
        QVERIFY(!editor.isComplete());
        QVERIFY(!rig.ui.sp_saveButton->isEnabled());
        // The remaining segment was the selected one, yet the selection is gone: deleting leaves
        // nothing selected, even when the selected segment survives.
        QCOMPARE(editor.selected(), -1);
    }

    // Handles dragged in steps, past every limit: after each step the chain
    // is contiguous, each segment keeps its least length, and the last end
    // stops at 24:00.
    void dragsKeepTheChain_data()
    {
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("side");
        QTest::addColumn<QList<double>>("steps"); // x of the handle's centre
        QTest::newRow("right end of the first, far right then far left")
            << 0 << 1 << QList<double>{200, 400, 700, 1200, 300, 50, -100};
        QTest::newRow("right end of a middle one, both ways")
            << 1 << 1 << QList<double>{300, 500, 900, 2000, 100, -50};
        QTest::newRow("right end of the last, past midnight") << 3 << 1 << QList<double>{900, 980, 1100, 5000};
        QTest::newRow("left end of a middle one, both ways")
            << 2 << -1 << QList<double>{100, 20, -300, 600, 1000, 3000};
        QTest::newRow("left end of the last") << 3 << -1 << QList<double>{800, 990, 2000, 0};
    }

    // One handle is moved through several positions without being released, so each step starts
    // from the chain the step before left behind. That catches limits that hold for a single move
    // but creep over several.
    void dragsKeepTheChain()
    {
        QFETCH(int, segment);
        QFETCH(int, side);
        QFETCH(QList<double>, steps);
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180,
                                   QStringLiteral("0/00:00:00/06:00:00/180;1/06:00:00/08:00:00/215;"
                                                  "2/08:00:00/22:00:00/195;3/22:00:00/23:59:59/180")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(1000, 500);
        editor.loadProgram(7, 1);
        QCOMPARE(editor.itemCount(), 4);
        // Confirms the starting point: the two-hour segments are already long enough for their
        // handles, so a later failure comes from the drag. With w24 = 20 two hours take 940 / 12,
        // about 78 pixels.
        verifyChain(editor);
        const int r = Singleton::getInstance()->progGraphMargin;
        const ProgEditItemStruct &seg = editor.item(segment);
        GraphicsEllipseItem *handle = side == 1 ? seg.rightCircle : seg.leftCircle;
        handle->setSelected(true);
        QCOMPARE(editor.selected(), segment);
        QCOMPARE(editor.selectedSide(), side);
        QVERIFY(rig.ui.sp_timeToUp->isEnabled());
        // Taken once before the loop, so the steps change x only and the temperature stays as
        // stored.
        const double y = editor.temp2YCord(seg.askedTemp) - r;
        for (double x : steps) {
            handle->setPos(x - r, y);
            verifyChain(editor);
        }
        // The end shown in the time field is the segment's own.
        QCOMPARE(rig.ui.sp_timeTo->time(), editor.item(segment).to);
        handle->setSelected(false);
        QCOMPARE(editor.selected(), -1);
        QVERIFY(!rig.ui.sp_tempDial->isEnabled());
        // Back on its bar, the handle sits on the segment's end.
        QCOMPARE(seg.rightCircle->scenePos().x() + r, editor.item(segment).x2);
        verifyChain(editor);
        // The last step of that row is at x 5000, far past the end of the day, so the end must
        // have been held at the last second.
        if (segment == 3 && side == 1)
            QCOMPARE(editor.item(3).to, QTime(23, 59, 59));
    }

    // Segments stored shorter than the handles: their ends cannot be
    // dragged past a neighbour's, so no segment ever runs backwards.
    void shortStoredSegmentsStayInOrder_data()
    {
        QTest::addColumn<int>("segment");
        QTest::addColumn<int>("side");
        QTest::newRow("right end before a short one") << 0 << 1;
        QTest::newRow("right end of a short one") << 1 << 1;
        QTest::newRow("left end of a short one") << 2 << -1;
        QTest::newRow("left end after a short one") << 3 << -1;
    }

    // verifyChain cannot be used here: five minutes on an 800 wide view are about 2.6 pixels with
    // w24 = 20, so the least length is broken from the start. Only order and contiguity are
    // checked, and a segment may shrink to nothing but not turn round.
    void shortStoredSegmentsStayInOrder()
    {
        QFETCH(int, segment);
        QFETCH(int, side);
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180,
                                   QStringLiteral("0/00:00:00/06:00:00/180;1/06:00:00/06:05:00/215;"
                                                  "2/06:05:00/06:10:00/195;3/06:10:00/23:59:59/180")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.loadProgram(7, 1);
        const int r = Singleton::getInstance()->progGraphMargin;
        const ProgEditItemStruct &seg = editor.item(segment);
        GraphicsEllipseItem *handle = side == 1 ? seg.rightCircle : seg.leftCircle;
        handle->setSelected(true);
        // One position far left of the graph, one inside it and one far right, so the handle is
        // pushed against its neighbours from both sides.
        for (double x : {-500.0, 300.0, 2000.0}) {
            handle->setPos(x - r, editor.temp2YCord(seg.askedTemp) - r);
            for (int i = 0; i < editor.itemCount(); ++i) {
                QVERIFY(editor.item(i).from <= editor.item(i).to);
                QVERIFY(editor.item(i).x1 <= editor.item(i).x2);
                if (i > 0)
                    QCOMPARE(editor.item(i).from, editor.item(i - 1).to);
            }
        }
        // The handle is still selected, so the minute buttons act on the same end. They must
        // respect the neighbours too, not just the drags.
        rig.ui.sp_timeToUp->click();
        rig.ui.sp_timeToDown->click();
        for (int i = 0; i < editor.itemCount(); ++i)
            QVERIFY(editor.item(i).from <= editor.item(i).to);
    }

    // The one-minute buttons move the selected end and refuse to pass
    // midnight.
    void timeButtonsStepAMinute()
    {
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180,
                                   QStringLiteral("0/00:00:00/06:00:00/180;1/06:00:00/23:59:59/215")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(1000, 500);
        editor.loadProgram(7, 1);
        editor.item(0).rightCircle->setSelected(true);
        rig.ui.sp_timeToUp->click();
        // The shared boundary moves as one: the end of the first segment and the start of the
        // second both become 06:01. Two steps back then give 05:59.
        QCOMPARE(editor.item(0).to, QTime(6, 1));
        QCOMPARE(editor.item(1).from, QTime(6, 1));
        rig.ui.sp_timeToDown->click();
        rig.ui.sp_timeToDown->click();
        QCOMPARE(editor.item(0).to, QTime(5, 59));
        verifyChain(editor);
        editor.deselectItems();
        editor.item(1).rightCircle->setSelected(true);
        // 23:59:59 plus a minute would wrap to 00:00:59 in QTime and put the end before the start,
        // so the step has to be refused.
        rig.ui.sp_timeToUp->click();
        QCOMPARE(editor.item(1).to, QTime(23, 59, 59));
        verifyChain(editor);
    }

    // The temperature buttons hold the selected segment within 5..30
    // degrees and move its bar.
    void temperatureButtonsStopAtTheEnds()
    {
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180,
                                   QStringLiteral("0/00:00:00/12:00:00/299;1/12:00:00/23:59:59/51")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.loadProgram(7, 1);
        QVERIFY(!rig.ui.sp_tempUp->isEnabled());
        editor.item(0).line->setSelected(true);
        QVERIFY(rig.ui.sp_tempUp->isEnabled());
        // The dial counts from the lowest temperature: 299 - 50 = 249. The same offset works
        // backwards further down, where setting 165 gives 215.
        QCOMPARE(rig.ui.sp_tempDial->value(), 249);
        rig.ui.sp_tempUp->click();
        QCOMPARE(editor.item(0).askedTemp, 300);
        // From 299 the first click reaches 300 and the second must change nothing. The other
        // segment does the same downwards, from 51 to 50.
        rig.ui.sp_tempUp->click();
        QCOMPARE(editor.item(0).askedTemp, 300);
        QCOMPARE(editor.item(0).y1, editor.temp2YCord(300));
        QCOMPARE(editor.item(0).tempText->toPlainText(), QStringLiteral("30"));
        // The first bar is not deselected beforehand, and setSelected alone does not clear other
        // items. The editor has to follow the newest selection, otherwise the down clicks would
        // lower segment 0.
        editor.item(1).line->setSelected(true);
        QCOMPARE(editor.selected(), 1);
        rig.ui.sp_tempDown->click();
        rig.ui.sp_tempDown->click();
        QCOMPARE(editor.item(1).askedTemp, 50);
        rig.ui.sp_tempDial->setValue(165);
        QCOMPARE(editor.item(1).askedTemp, 215);
        QCOMPARE(editor.item(1).tempText->toPlainText(), QStringLiteral("21,5"));
        verifyChain(editor);
    }

    // A bar dragged to a temperature of another width keeps its label
    // centred above it.
    void draggedBarKeepsItsLabelCentred()
    {
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180, QStringLiteral("0/00:00:00/23:59:59/200")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.loadProgram(7, 1);
        const ProgEditItemStruct &seg = editor.item(0);
        seg.line->setSelected(true);
        // Keeps x at the start of the segment and changes only the height, from 200 to 215. The
        // text grows from "20" to "21,5", so a label that kept its old position would sit off
        // centre.
        seg.line->setPos(seg.x1, editor.temp2YCord(215));
        QCOMPARE(editor.item(0).askedTemp, 215);
        QCOMPARE(seg.tempText->toPlainText(), QStringLiteral("21,5"));
        const QRectF label = seg.tempText->boundingRect();
        // The label's position counts from the start of its bar, so x1 does not appear: a bar of
        // 740 with a label 30 wide puts it at 370 - 15 = 355.
        QCOMPARE(seg.tempText->pos().x(), editor.item(0).length / 2 - label.width() / 2);
    }

    // Saving a loaded program unchanged sends the model's own segments; a
    // resize between does not change them either.
    void unchangedSaveSendsTheStoredProgram()
    {
        ProgramsRig rig;
        // The odd seconds and tenths are deliberate. Times rebuilt from whole pixels, each worth a
        // minute or more here, could not return 05:17:31.
        const QString segments = QStringLiteral("0/00:00:00/05:17:31/183;1/05:17:31/07:45:00/217;"
                                                "2/07:45:00/21:59:59/196;3/21:59:59/23:59:59/181");
        // The name is escaped because it goes into XML. The model holds a plain ampersand, and
        // saving has to escape it again exactly once.
        rig.setPrograms(programXml(7, 1, QStringLiteral("Dom &amp; ogród"), 0, 183, segments));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.loadProgram(7, 1);
        editor.resizeGraph(1105, 523);
        QSignalSpy sent(&editor, &StoveProgramEdit::sendProgramXml);
        QSignalSpy closed(&editor, &StoveProgramEdit::closeProgram);
        rig.ui.sp_saveButton->click();
        QCOMPARE(sent.count(), 1);
        const QString expected = QStringLiteral(
            "<request><module name=\"temp\"><changeProgram><program sp_name=\"Dom &amp; ogród\" sp_strict=\"1\" "
            "sp_id=\"7\"><programData>"
            "<spSeq from=\"00:00:00\" to=\"05:17:31\" askedTemp=\"183\" num=\"0\"/>"
            "<spSeq from=\"05:17:31\" to=\"07:45:00\" askedTemp=\"217\" num=\"1\"/>"
            "<spSeq from=\"07:45:00\" to=\"21:59:59\" askedTemp=\"196\" num=\"2\"/>"
            "<spSeq from=\"21:59:59\" to=\"23:59:59\" askedTemp=\"181\" num=\"3\"/>"
            "</programData></program></changeProgram></module></request>");
        QDomDocument want;
        want.setContent(expected);
        QCOMPARE(XmlCompare::diff(sentDocuments(sent).at(0).documentElement(), want.documentElement()), QString());
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.at(0), (QVariantList{1, 0}));
    }

    // A new program built by clicks is sent as addProgram with sp_id 0.
    void newProgramIsAdded()
    {
        ProgramsRig rig;
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.showEmpty(0);
        // Calls addProgramItem directly instead of pressing the scene, which lands on whole
        // pixels. The fractional x keeps 06:00:00 exact, as the expected document requires.
        editor.addProgramItem(editor.time2XCord(QTime(6, 0)), editor.temp2YCord(180));
        editor.addProgramItem(5000, editor.temp2YCord(215));
        QSignalSpy sent(&editor, &StoveProgramEdit::sendProgramXml);
        rig.ui.sp_saveButton->click();
        // The program is complete at this point, so only the missing name holds the save back.
        // Nothing may be sent, and the editor must stay usable for the second attempt.
        QCOMPARE(sent.count(), 0); // no name yet
        rig.ui.sp_nameEdit->setText(QStringLiteral("Dom"));
        rig.ui.sp_saveButton->click();
        QCOMPARE(sent.count(), 1);
        QDomDocument want;
        want.setContent(QStringLiteral(
            "<request><module name=\"temp\"><addProgram><program sp_name=\"Dom\" sp_strict=\"0\" sp_id=\"0\">"
            "<programData><spSeq from=\"00:00:00\" to=\"06:00:00\" askedTemp=\"180\" num=\"0\"/>"
            "<spSeq from=\"06:00:00\" to=\"23:59:59\" askedTemp=\"215\" num=\"1\"/></programData></program>"
            "</addProgram></module></request>"));
        QCOMPARE(XmlCompare::diff(sentDocuments(sent).at(0).documentElement(), want.documentElement()), QString());
    }

    // A stored segment that does not end later than the one before has no
    // span and is left out; an unknown program opens empty.
    void loadingSkipsSegmentsWithoutSpan()
    {
        // The stored segments cover the cases in turn: a good one, one ending before it starts,
        // one of no length, one with unreadable times, and a good one to close the day. The two
        // good ones meet at 06:00, so dropping the rest leaves no gap.
        ProgramsRig rig;
        rig.setPrograms(programXml(7, 0, QStringLiteral("Dom"), 0, 180,
                                   QStringLiteral("0/00:00:00/06:00:00/180;1/06:00:00/05:00:00/215;"
                                                  "2/06:00:00/06:00:00/190;3/xx/bad/200;4/06:00:00/23:59:59/195")));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.loadProgram(7, 1);
        QCOMPARE(editor.itemCount(), 2);
        QCOMPARE(editor.item(1).from, QTime(6, 0));
        QCOMPARE(editor.item(1).askedTemp, 195);
        verifyChain(editor);
        // Opened over a loaded program, so the segments and name of the program before must be
        // cleared, not merely left unfilled.
        editor.loadProgram(99, 1);
        QCOMPARE(editor.itemCount(), 0);
        QCOMPARE(rig.ui.sp_nameEdit->text(), QString());
    }

    // Copies go to every chosen program still held, under its own name.
    void copiesSkipDeletedTargets()
    {
        ProgramsRig rig;
        const QString day = QStringLiteral("0/00:00:00/23:59:59/200");
        rig.setPrograms(programXml(2, 0, QStringLiteral("A"), 0, 200, day) + programXml(5, 0, QStringLiteral("B"), 0, 200, day)
                        + programXml(7, 0, QStringLiteral("C"), 0, 200, day));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.loadProgram(5, 1);
        editor.setCopyToSpIdsList({7, 2});
        // Deleted after being chosen, so the target list still contains 7 when saving. The targets
        // have to be looked up at that moment, which leaves the program's own document and one
        // copy.
        rig.programs.programDeleted(7);
        QSignalSpy sent(&editor, &StoveProgramEdit::sendProgramXml);
        rig.ui.sp_saveButton->click();
        const QList<QDomDocument> docs = sentDocuments(sent);
        QCOMPARE(docs.size(), 2);
        const QDomElement copy = commandOf(docs.at(1));
        QCOMPARE(copy.tagName(), QStringLiteral("changeProgram"));
        QCOMPARE(copy.firstChildElement().attribute(QStringLiteral("sp_id")), QStringLiteral("2"));
        // The copy takes the segments of program 5 but keeps the target's name; sending "B" here
        // would rename program 2.
        QCOMPARE(copy.firstChildElement().attribute(QStringLiteral("sp_name")), QStringLiteral("A"));
        // Opening again forgets the choice.
        editor.loadProgram(5, 1);
        QVERIFY(editor.copyTargets().isEmpty());
    }

    // The copy popup lists the other programs, names as plain text, and
    // hands back the ticked ones.
    void copyPopupHandsBackTickedPrograms()
    {
        ProgramsRig rig;
        const QString day = QStringLiteral("0/00:00:00/23:59:59/200");
        rig.setPrograms(programXml(2, 0, QStringLiteral("&lt;b&gt;A"), 0, 200, day)
                        + programXml(5, 0, QStringLiteral("B"), 0, 200, day)
                        + programXml(7, 0, QStringLiteral("C"), 0, 200, day));
        StoveProgramEdit editor(&rig.ui, &rig.programs);
        editor.setGraph(800, 400);
        editor.loadProgram(5, 1);
        rig.ui.sp_copyButton->click();
        CopyToSpIds *popup = editor.copyPopup();
        QVERIFY(popup);
        QGridLayout *table = popup->programTable();
        // The two other programs stand in rows 1 and 2, with the box in column 0 and the name in
        // column 1. Program 5 is missing because it is the one being edited.
        QCOMPARE(table->rowCount(), 4);
        auto *name = qobject_cast<QLabel *>(table->itemAtPosition(1, 1)->widget());
        QCOMPARE(name->text(), QStringLiteral("<b>A"));
        // By default QLabel guesses the format and would take "<b>A" for rich text, dropping the
        // tag from view. Plain text has to be set explicitly to show the name as stored.
        QCOMPARE(name->textFormat(), Qt::PlainText);
        auto *seven = qobject_cast<QCheckBox *>(table->itemAtPosition(2, 0)->widget());
        // The box carries the program's id itself, so the choice does not depend on the row
        // number.
        QCOMPARE(seven->property("sp_id").toInt(), 7);
        seven->setChecked(true);
        popup->closeButton()->click();
        QCOMPARE(editor.copyTargets(), (QList<int>{7}));
        // The popup may go away only once events are processed, hence the retry. After this the
        // popup pointer and the widgets taken from its table must not be used.
        QTRY_VERIFY(!editor.copyPopup());
    }
};

TARVO_TEST(StoveProgramEditTest)
#include "stove-program-edit-test.moc"
