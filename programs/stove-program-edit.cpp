/*
 * Draws a day's temperature program as a chain of bars on a graph of time and temperature, lets
 * the user reshape it, and sends it as XML. The list items is the chain: a segment starts where
 * the one before it ends, and interItems holds the joins between neighbours. Drags, the dial and
 * the buttons change a segment's times or temperature together with its pixels, through
 * conversions that need the sizes set by calcBaseSize and then redrawAxes. The form reads and
 * writes the program as named values, and RecordState compares those with the controller's to
 * decide what followRecord does with the form.
 */
#include "programs/stove-program-edit.h"

#include "core/helper.h"
#include "core/request.h"
#include "core/singleton.h"
#include "floorplan/m-graphics-view.h"
#include "heating/program-graph-item.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-prog-mgr.h"
#include "programs/copy-to-sp-ids.h"
#include "programs/dial-asked-style.h"
#include "programs/graphics-scene.h"
#include "ui_main-window.h"
#include "widgets/axis-steps.h"
#include "widgets/info-page1.h"
#include "widgets/style.h"

#include <QCheckBox>
#include <QDebug>
#include <QFontMetricsF>
#include <QGraphicsLineItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTextDocument>

#include <iterator>

namespace {
// Asked temperatures are whole tenths of a degree: 50 is 5.0 and 300 is 30.0, the two ends of the
// vertical scale. Values from outside are clamped to this range before they reach a segment.
const int minAskedTemp = 50;
const int maxAskedTemp = 300;
const int secondsPerDay = 86400;
const int hourTicks = 24;
// The labels run from 30 down to 5 with both ends counted, so 26 ticks leave 25 gaps. The Y scale
// is therefore divided by 25, not by 26.
const int degreeTicks = 26;
const int maxFontSize = 15;
// The scales' digits stand at least this many pixels high (the view draws
// the scene unscaled), so that they read on the smallest panel.
const double minDigitHeight = 9.0;
const int completeFontSize = 45;
const int minCompleteFontSize = 14;
const int repeatDelayMs = 500;
const int repeatIntervalMs = 100;
const int timeStepSecs = 60;
// A last segment ending at 23:59:00 or later counts as reaching the end of the day. finalCheck
// then stretches it to lastSecond, so a chain that ends at 23:59:10 is sent as ending at 23:59:59.
const QTime completeFrom(23, 59, 0);
const QTime lastSecond(23, 59, 59);
const QString timeFormat = QStringLiteral("HH:mm:ss");
const QString changeKind = QStringLiteral("changeProgram");
const QString addKind = QStringLiteral("addProgram");
// A program's values by the names its confirmation carries them under.
const QString nameField = QStringLiteral("sp_name");
const QString strictField = QStringLiteral("sp_strict");
// The segments' ends in order: one field, as the chain's times make sense
// only together (a segment starts where the one before it ends).
const QString endsField = QStringLiteral("segmentEnds");

// Each segment's asked temperature is a field of its own: another panel's
// step changes one alone, and the user's change of another keeps it.
QString askedField(int num)
{
    // Segments are numbered from 0, as in items: the first one's field is askedTemp0.
    return QStringLiteral("askedTemp%1").arg(num);
}

// What a new program, or one that is not there, opens with.
QVariantMap emptyProgram()
{
    // Strict is the number 0, not false, because the form's own reading of the checkbox gives 1 or
    // 0 and the two are compared as values.
    return {{nameField, QString()}, {strictField, 0}, {endsField, QVariantList()}};
}

// A map without the field gives an empty list, so an absent program counts as one with no
// segments.
QVariantList endsOf(const QVariantMap &values)
{
    return values.value(endsField).toList();
}

// Half the width of a drag handle. The graph also uses it as the smallest unit of room: the limits
// of a handle and the place for the next segment are multiples of it.
int handleRadius()
{
    return Singleton::getInstance()->progGraphMargin;
}

// The 'g' format drops trailing zeros: 215 becomes 21.5 and 200 becomes 20, with the locale's
// decimal sign.
QString temperatureText(int askedTemp)
{
    return Singleton::getInstance()->locale.toString(askedTemp / 10.0, 'g', 6);
}

QFont labelFont(int size)
{
    return QFont(Singleton::getInstance()->fontName, size);
}

// The height of the lowest digit.
double digitHeight(int fontSize)
{
    // The digits are measured one by one because their ink differs in height; the lowest of them
    // must still be readable, so the minimum is taken and not the height of the whole row.
    const QFontMetricsF metrics(labelFont(fontSize));
    double lowest = metrics.tightBoundingRect(QStringLiteral("0")).height();
    for (char digit = '1'; digit <= '9'; ++digit)
        lowest = qMin(lowest, metrics.tightBoundingRect(QString(QChar::fromLatin1(digit))).height());
    return lowest;
}

// The smallest font whose digits reach minDigitHeight.
int readableFontSize()
{
    // Stops at maxFontSize even when the digits are still too low there. The result therefore
    // never exceeds that cap, which calcBaseSize needs for a valid lower bound in its qBound.
    int size = 1;
    while (size < maxFontSize && digitHeight(size) < minDigitHeight)
        ++size;
    return size;
}

// A handle moved by the editor itself, not dragged: no bounds, no signal.
void placeHandle(GraphicsEllipseItem *handle, double x, double y)
{
    // The check is on again when this returns, even if the caller had turned it off for the same
    // handle before. A caller that needs it to stay off must turn it off anew.
    handle->disablePositionCheck(true);
    handle->setPos(x, y);
    handle->disablePositionCheck(false);
}
} // namespace

// Starts on the editor's own record state, so that answerWait exists before any setter is called;
// setRecordState can replace it later. The axes are not built here: the view's size signals bring
// them in through setGraph or resizeGraph.
StoveProgramEdit::StoveProgramEdit(Ui::MainWindow *ui, TempProgMgr *tempProgMgr)
    : ui(ui)
    , tempProgMgr(tempProgMgr)
    , view(ui->sp_graphicsView)
    , dialStyle(new DialAskedStyle(true))
{
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    connect(view, qOverload<int, int>(&MGraphicsView::viewSet), this, &StoveProgramEdit::setGraph);
    connect(view, qOverload<int, int>(&MGraphicsView::viewResized), this, &StoveProgramEdit::resizeGraph);
    setRecordState(&ownRecords);
    scene = new GraphicsScene(view);
    connect(scene, &GraphicsScene::setNewItemSig, this, &StoveProgramEdit::addProgramItem);
    // The axes, labels and joins are black: the graph gets the light ground
    // of the program previews.
    const Style *style = Singleton::getInstance()->style;
    scene->setBackgroundBrush(style ? style->color1 : QColor(QStringLiteral("#d2dae1")));
    view->setScene(scene);

    ui->sp_fromLabel->setText(tr("zakres od"));
    ui->sp_saveButton->setEnabled(false);
    ui->sp_tempDial->setStyle(dialStyle);
    // A button held down repeats its click after half a second, ten times a second. As one click
    // is 0.1 degree or one minute, holding it moves about one degree or ten minutes a second.
    for (QPushButton *button : {ui->sp_tempUp, ui->sp_tempDown, ui->sp_timeToUp, ui->sp_timeToDown}) {
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(repeatDelayMs);
        button->setAutoRepeatInterval(repeatIntervalMs);
        button->setEnabled(false);
    }
    ui->sp_tempDial->setEnabled(false);
    ui->sp_timeFrom->setDisplayFormat(QStringLiteral("hh:mm"));
    ui->sp_timeTo->setDisplayFormat(QStringLiteral("hh:mm"));
    initVariables();
    setStyles();
    connect(ui->sp_delButton, &QPushButton::clicked, this, &StoveProgramEdit::clearOneItem);
    connect(ui->sp_cancelButton, &QPushButton::clicked, this, &StoveProgramEdit::cancelClicked);
    connect(ui->sp_saveButton, &QPushButton::clicked, this, &StoveProgramEdit::saveProgram);
    connect(ui->sp_copyButton, &QPushButton::clicked, this, &StoveProgramEdit::copyProgram);

    form.addLine(nameField, ui->sp_nameEdit);
    QCheckBox *strict = ui->sp_strictCheckbox;
    form.add(
        strictField, [strict] { return QVariant(strict->isChecked() ? 1 : 0); },
        [strict](const QVariant &value) { strict->setChecked(value.toInt() != 0); });
    // Reading the field lists the ends in chain order; writing it rebuilds the chain through
    // showEnds. The temperatures are left out on purpose: declareSegments gives each segment a
    // field of its own as the chain grows.
    form.add(
        endsField,
        [this] {
            QVariantList ends;
            for (const ProgEditItemStruct &item : qAsConst(items))
                ends << item.to;
            return QVariant(ends);
        },
        [this](const QVariant &value) { showEnds(value.toList()); });
}

StoveProgramEdit::~StoveProgramEdit()
{
    // The dial may outlive the editor and must not keep its style. Under a
    // style sheet the dial reports the sheet's style, not this one, so it is
    // reset whatever it reports.
    ui->sp_tempDial->setStyle(nullptr);
    // A widget does not take ownership of a style set on it, so the editor deletes it, and only
    // after the dial has let go of it.
    delete dialStyle;
}

// No selection is -1, since 0 is the first segment. selectedItemLR tells what of the segment is
// selected: 0 the bar, 1 its right handle, -1 its left handle. An sp_id of 0 stands for a program
// the controller has not stored yet.
void StoveProgramEdit::initVariables()
{
    selectedItem = -1;
    selectedItemLR = 0;
    programComplete = false;
    sp_id = 0;
    back_to_page = 0;
}

void StoveProgramEdit::setStyles()
{
    Helper::setStyleProperty(ui->sp_group, QStringLiteral("box2Style"), true);
    Helper::setStyleProperty(ui->progEditPage, QStringLiteral("mainPage"), true);
    Helper::setStyleProperty(view, QStringLiteral("graphView1Style"), true);
    Helper::setStyleProperty(ui->sp_line1, QStringLiteral("lineV1Style"), true);
    Helper::setStyleProperty(ui->sp_line2, QStringLiteral("lineV1Style"), true);
    for (QPushButton *button : {ui->sp_timeToUp, ui->sp_timeToDown, ui->sp_tempUp, ui->sp_tempDown})
        Helper::setStyleProperty(button, QStringLiteral("iconButtonStyle"), true);
}

// ---------------------------------------------------------------------------
// Axes and scales

// The axes and their fifty labels cost more to build than the whole rest of
// the page: they wait until the graph is first sized.
void StoveProgramEdit::prepareGraph()
{
    // The line doubles as the mark that the scales exist, so the many callers can ask for them
    // freely and a second call adds nothing to the scene.
    if (X.line)
        return;
    createProgramAxis();
    createProgramXScale();
    createProgramYScale();
}

void StoveProgramEdit::createProgramAxis()
{
    const QPen pen(QBrush(Qt::black), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    X.line = scene->addLine(0, 0, 10, 0, pen);
    X.line->setZValue(3);
    Y.line = scene->addLine(0, 0, 0, 10, pen);
    Y.line->setZValue(3);
}

// Each label is a child of its tick and each tick a child of the axis line. redrawAxes moves a
// whole scale by moving the line, and positions set on ticks and labels are relative to their
// parent. The ticks stay hidden until redrawXScale has a layout for them.
void StoveProgramEdit::createProgramXScale()
{
    X.steps = hourTicks;
    for (int i = 1; i <= hourTicks; ++i) {
        auto *tick = new QGraphicsLineItem(0, 0, 0, 10, X.line);
        auto *label = new QGraphicsTextItem(QString::number(i), tick);
        label->setFont(labelFont(1));
        tick->setVisible(false);
        X.ticks.insert(i, tick);
        X.labels.insert(i, label);
    }
}

// Index 0 is the top of the scale, labelled 30, and index 25 the bottom, labelled 5. The numbers
// fall as y grows, which is why temperature and y run in opposite directions in the conversions.
void StoveProgramEdit::createProgramYScale()
{
    Y.steps = degreeTicks;
    Y.top = 30.0;
    Y.bottom = 5.0;
    for (int i = 0; i < degreeTicks; ++i) {
        auto *tick = new QGraphicsLineItem(0, 0, 10, 0, Y.line);
        tick->setZValue(4);
        auto *label = new QGraphicsTextItem(QString::number(30 - i), tick);
        Y.ticks.insert(i, tick);
        Y.labels.insert(i, label);
    }
}

// The order matters. calcBaseSize needs W and gives w24, redrawAxes turns w24 into positions and
// scales, the ticks and the scene's limits use those, and redrawItems comes last because it places
// the segments from the finished scales. The completeness text is created here once, after the
// axes, since its place depends on Y.
void StoveProgramEdit::setGraph(int width, int height)
{
    qDebug() << "StoveProgramEdit::setGraph width:" << width << " height:" << height;
    prepareGraph();
    W = width;
    H = height;
    calcBaseSize();
    view->setSceneRect(0, 0, W, H);
    view->style()->polish(view);
    redrawAxes();
    redrawXScale();
    redrawYScale();
    setScene();
    if (!completeText) {
        completeText = new QGraphicsTextItem;
        completeText->setDefaultTextColor(Qt::red);
        completeText->setOpacity(0.4);
        completeText->setZValue(1);
        scene->addItem(completeText);
        checkProgramComplete();
    }
    redrawItems();
}

// Runs the same chain of steps for a new size, without creating the completeness text. If that
// does not exist yet, placeCompleteText simply returns and setGraph adds it later.
void StoveProgramEdit::resizeGraph(int width, int height)
{
    prepareGraph();
    W = width;
    H = height;
    view->setSceneRect(0, 0, W, H);
    view->style()->polish(view);
    calcBaseSize();
    redrawAxes();
    redrawXScale();
    redrawYScale();
    setScene();
    redrawItems();
}

void StoveProgramEdit::calcBaseSize()
{
    prepareGraph();
    // Tries growing sizes until the 24 labels, each with half its width as a gap and two more
    // widths for the last, no longer fit in W. font_size is raised after each measurement: if size
    // 9 is the first too wide, the loop ends with 10, and 10 - 2 = 8 is the last that fitted. With
    // W at 0 nothing is measured and the bound below lifts the result to the readable size.
    font_size = 1;
    int sum = 0;
    // Past the cap a bigger font is never used: stop measuring there.
    while (sum < W && font_size <= maxFontSize + 2) {
        sum = 0;
        for (int i = 1; i <= hourTicks; ++i) {
            QGraphicsTextItem *label = X.labels.value(i);
            label->setFont(labelFont(font_size));
            const double w = label->boundingRect().width();
            sum = int(w * 3.0 / 2.0 + sum);
            if (i == hourTicks)
                sum = int(2 * w + sum);
        }
        ++font_size;
    }
    // Where the 24 hours do not fit at a readable size, the labels keep it
    // and only some hours are labelled.
    font_size = qBound(readableFontSize(), font_size - 2, maxFontSize);
    for (QGraphicsTextItem *label : qAsConst(X.labels))
        label->setFont(labelFont(font_size));
    for (QGraphicsTextItem *label : qAsConst(Y.labels))
        label->setFont(labelFont(font_size));
    qDebug() << "StoveProgramEdit::calcBaseSize font_size:" << font_size;
    // The box of the label 24 at the final font is the unit for the graph's margins. It must be
    // read after the fonts are set, or the axes would be laid out for the last size tried in the
    // loop.
    size24 = X.labels.value(hourTicks)->boundingRect().size().toSize();
    w24 = size24.width();
}

// With w24 = 20, W = 400 and H = 300, the X axis runs from x 20 to 380 at y 260, and the Y axis
// stands at x 30 from y 20. X.scale is 340 and Y.scale 230, so a day spans x 30 to 370 and the
// temperatures y 20 to 250. The scales are shorter than the lines, which leaves the lines some
// overhang. On a tiny view a scale can be zero or negative; the lines are then cut to zero length
// and the conversions guard themselves.
void StoveProgramEdit::redrawAxes()
{
    prepareGraph();
    X.x_pos = w24;
    X.y_pos = H - 2 * w24;
    X.width = int(W - X.x_pos - w24);
    X.scale = X.width - w24;
    X.line->setLine(0, 0, qMax(0.0, X.width), 0);
    X.line->setPos(X.x_pos, X.y_pos);
    Y.x_pos = (3 * w24) / 2;
    Y.y_pos = w24;
    Y.width = H - 2 * w24;
    Y.scale = Y.width - (3 * w24) / 2;
    Y.line->setLine(0, 0, 0, qMax(0.0, Y.width));
    Y.line->setPos(Y.x_pos, Y.y_pos);
    qDebug() << "StoveProgramEdit::redrawAxes X x_pos:" << X.x_pos << " y_pos:" << X.y_pos << " width:" << X.width
             << " scale:" << X.scale;
    qDebug() << "StoveProgramEdit::redrawAxes Y x_pos:" << Y.x_pos << " y_pos:" << Y.y_pos << " width:" << Y.width
             << " scale:" << Y.scale;
}

void StoveProgramEdit::redrawXScale()
{
    prepareGraph();
    const int every = hourLabelStep();
    for (int i = 1; i <= hourTicks; ++i) {
        QGraphicsLineItem *tick = X.ticks.value(i);
        QGraphicsTextItem *label = X.labels.value(i);
        // The position is relative to the axis line, which starts at w24. Half of w24 more brings
        // it to the Y axis, the origin that time2XCord uses. With the sizes above, hour 12 stands
        // at 10 + 170 = 180 on the line and at 200 in the scene, just where 12:00 is drawn.
        tick->setPos(w24 / 2 + i * X.scale / 24.0, -5);
        const QRectF t = tick->boundingRect();
        const QRectF l = label->boundingRect();
        label->setPos(t.width() / 2 - l.width() / 2, t.height());
        // Multiples of the step are labelled, so with a step of 12 the labels 12 and 24 remain.
        // The tick itself stays.
        label->setVisible(i % every == 0);
        tick->setVisible(hasLayout());
    }
}

void StoveProgramEdit::redrawYScale()
{
    prepareGraph();
    const int every = degreeLabelStep();
    for (int i = 0; i < degreeTicks; ++i) {
        QGraphicsLineItem *tick = Y.ticks.value(i);
        QGraphicsTextItem *label = Y.labels.value(i);
        // Must agree with temp2YCord. With Y.scale 230 and the axis at y 20, tick 10, labelled 20,
        // lies at 20 + 92 = 112, and a segment asking for 200 is drawn at the same 112.
        tick->setPos(-5, i * Y.scale / 25.0);
        const QRectF l = label->boundingRect();
        label->setPos(-l.width(), -l.height() / 2);
        label->setVisible(i % every == 0);
        tick->setVisible(hasLayout());
    }
}

// Every degree keeps its tick; on a low graph only every 2nd, 5th or 10th
// label is drawn (on a tiny one only the ends), so that neighbouring numbers
// never overlap.
int StoveProgramEdit::degreeLabelStep() const
{
    const QFontMetricsF metrics(labelFont(font_size));
    // The digits' ink and a quarter of it as a gap.
    const double needed = metrics.tightBoundingRect(QStringLiteral("0123456789")).height() * 1.25;
    // If the ink is 9 pixels high, 11.25 are needed. With Y.scale 230 the degrees are 9.2 apart,
    // too close for each to have a label, while two of them give 18.4.
    const double spacing = Y.scale / 25.0;
    const int every = AxisSteps::labelEvery({1, 2, 5, 10}, spacing, needed);
    // A result of 0 means that none of the steps leaves enough room. The fallback of 25 labels
    // index 0 and index 25, the numbers 30 and 5.
    return every != 0 ? every : degreeTicks - 1;
}

// Every hour keeps its tick; on a narrow graph only every 2nd, 3rd, 4th, 6th
// or 12th hour is labelled, so that neighbouring numbers never overlap.
int StoveProgramEdit::hourLabelStep() const
{
    const QFontMetricsF metrics(labelFont(font_size));
    // The widest number's ink and a quarter of it as a gap.
    double widest = 0;
    // Measured over the real numbers because digits can differ in width: the widest label need not
    // be 24.
    for (int i = 1; i <= hourTicks; ++i)
        widest = qMax(widest, metrics.tightBoundingRect(QString::number(i)).width());
    const double needed = widest * 1.25;
    const double spacing = X.scale / double(hourTicks);
    const int every = AxisSteps::labelEvery({1, 2, 3, 4, 6}, spacing, needed);
    // Twelve is not in the list because it is the fallback: when no smaller step fits, the labels
    // 12 and 24 are drawn without a further test.
    return every != 0 ? every : hourTicks / 2;
}

// Sets where a press may add a segment. The left limit given here is the one for an empty chain;
// updateMinX moves it behind the last segment, so it has to run after this whenever segments
// exist.
void StoveProgramEdit::setScene()
{
    scene->setMinX(Y.x_pos + handleRadius());
    if (hasLayout()) {
        scene->setMinY(Y.y_pos);
        scene->setMaxY(Y.y_pos + Y.scale);
    } else {
        // Without room for values no press may add a segment.
        scene->setMinY(1);
        scene->setMaxY(0);
    }
}

// ---------------------------------------------------------------------------
// Conversions

double StoveProgramEdit::time2XCord(QTime time) const
{
    // Linear from the Y axis: with X.scale 340 and the axis at x 30, 06:00 is 21600 of 86400
    // seconds and lies at 30 + 85 = 115.
    return Y.x_pos + QTime(0, 0).secsTo(time) * (X.scale / double(secondsPerDay));
}

// The inverse of time2XCord, rounded to the second. With X.scale 340 one pixel is about 254
// seconds, so a drag moves in steps of some four minutes, and single minutes need the buttons.
// Places left of the axis give midnight. The end of the day gives 23:59:59, as QTime has no 24:00
// and adding a full day would wrap round to 00:00.
QTime StoveProgramEdit::xCordToTime(double x) const
{
    if (X.scale <= 0)
        return QTime(0, 0);
    const int s = qRound((x - Y.x_pos) / (X.scale / double(secondsPerDay)));
    if (s <= 0)
        return QTime(0, 0);
    if (s >= secondsPerDay)
        return lastSecond;
    return QTime(0, 0).addSecs(s);
}

double StoveProgramEdit::temp2YCord(int temp) const
{
    // The top of the scale is 300 and the bottom 50, a span of 250. With the axis at y 20 and
    // Y.scale 230, 200 gives 20 + 230 * 100 / 250 = 112.
    return Y.y_pos + Y.scale * (250 - (temp - minAskedTemp)) / 250.0;
}

// The inverse of temp2YCord, clamped so that a place outside the scale still gives a valid
// temperature: y 112 gives 300 - 92 * 250 / 230 = 200. Without a scale it returns the lowest value
// rather than divide by zero.
int StoveProgramEdit::yCord2Temp(double y) const
{
    if (Y.scale <= 0)
        return minAskedTemp;
    return qBound(minAskedTemp, qRound(maxAskedTemp - (y - Y.y_pos) * 250.0 / Y.scale), maxAskedTemp);
}

// Loaded on first use and kept. If loading fails the image stays null with height 0, and both
// colour methods answer grey instead of reading a pixel.
const QImage &StoveProgramEdit::colourBar() const
{
    if (tempBar.isNull())
        tempBar.load(QStringLiteral(":images/temp_bar.jpg"));
    return tempBar;
}

QRgb StoveProgramEdit::getColorForTemp(int temp) const
{
    const QImage &bar = colourBar();
    // Has to pick about the same row as getColorForY, since a segment is coloured by either. 300
    // gives row 0, raised to 1, and 50 gives row 141; 200 gives 100 * 340 / 600 = 56, and its y of
    // 112 in the example gives 92 * 142 / 230 = 56 as well.
    int row = qAbs(temp - maxAskedTemp) * 340 / 600;
    if (row > 339)
        row = 339;
    if (row <= 0)
        row = 1;
    if (row >= bar.height())
        return qRgb(128, 128, 128);
    return bar.pixel(1, row);
}

QRgb StoveProgramEdit::getColorForY(double y) const
{
    const QImage &bar = colourBar();
    int row = Y.scale > 0 ? int((y - Y.y_pos) * 142.0 / Y.scale) : 2;
    if (row <= 1)
        row = 2;
    // Caps the row at the image's last one. For a null image that is -1, which the next test turns
    // into grey.
    row = qMin(row, bar.height() - 1);
    if (row < 0)
        return qRgb(128, 128, 128);
    return bar.pixel(1, row);
}

// ---------------------------------------------------------------------------
// Segments

void StoveProgramEdit::addPath(double x, double y)
{
    // The press sets only the end and the temperature of the new segment. Its start is the end of
    // the last one, or midnight for the first, so the chain has no gap to fill.
    const QTime from = items.isEmpty() ? QTime(0, 0) : items.last().to;
    appendSegment(from, xCordToTime(x), yCord2Temp(y));
}

// Adds one segment at the end with its bar, label and handles. It takes the times as given, so
// callers pass an end later than from. The form field for its temperature is declared before the
// segment is laid out. Without a layout the segment exists but has no place yet; redrawItems gives
// it one once the graph has a size.
void StoveProgramEdit::appendSegment(const QTime &from, const QTime &to, int askedTemp)
{
    const int n = items.size();
    const int r = handleRadius();
    // A join is made only when there is a segment before this one. interItems is therefore one
    // shorter than items, and join i links segments i and i + 1.
    if (n > 0) {
        ProgEditInterItemStruct join;
        join.line = new QGraphicsLineItem(0, 0, 0, 0);
        join.line->setPen(QPen(QBrush(Qt::black), 1, Qt::DashDotDotLine));
        scene->addItem(join.line);
        interItems.append(join);
    }
    ProgEditItemStruct seg;
    seg.r = r;
    seg.askedTemp = askedTemp;
    seg.from = from;
    seg.to = to;
    seg.line = new GraphicsLineItem(0, 0, 0, 0);
    // Without ItemSendsGeometryChanges Qt does not tell the item about its moves, and dragging it
    // would not reach the slots connected below.
    seg.line->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                       | QGraphicsItem::ItemSendsGeometryChanges);
    seg.line->setZValue(2);
    scene->addItem(seg.line);
    connect(seg.line, &GraphicsLineItem::newPosSignal, this, &StoveProgramEdit::lineItemChange);
    connect(seg.line, &GraphicsLineItem::itemSelected, this, &StoveProgramEdit::lineItemSelected);
    seg.tempText = new QGraphicsTextItem(temperatureText(askedTemp), seg.line);
    // A handle carries its segment's index and side for the slots to use. The index can stay fixed
    // because segments are added and removed at the end of the chain alone.
    auto makeHandle = [this, r, n](GraphicsLineItem *line, int lr) {
        auto *handle = new GraphicsEllipseItem(0, 0, 2 * r, 2 * r);
        handle->setParentItem(line);
        handle->setIdx(n);
        handle->setLR(lr);
        handle->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable
                         | QGraphicsItem::ItemSendsGeometryChanges);
        connect(handle, &GraphicsEllipseItem::newPosSignal, this, &StoveProgramEdit::circleItemChange);
        connect(handle, &GraphicsEllipseItem::itemSelected, this, &StoveProgramEdit::circleItemSelected);
        return handle;
    };
    seg.rightCircle = makeHandle(seg.line, 1);
    // The first segment gets no left handle, since its start is midnight. Code that uses
    // leftCircle has to test it for null.
    if (n > 0) {
        seg.leftCircle = makeHandle(seg.line, -1);
        // Both neighbours point to the same join. It belongs to interItems, and clearOneItem
        // deletes it from there.
        seg.prevJoin = interItems.last().line;
        items[n - 1].nextJoin = seg.prevJoin;
    }
    items.append(seg);
    declareSegments(items.size());
    layoutSegment(n);
    updateMinX();
    checkProgramComplete();
}

// Places segment i from its times and temperature.
void StoveProgramEdit::layoutSegment(int i)
{
    if (!hasLayout())
        return;
    ProgEditItemStruct &seg = items[i];
    const int r = seg.r;
    QList<GraphicsEllipseItem *> handles{seg.rightCircle};
    if (seg.leftCircle)
        handles.append(seg.leftCircle);
    // The checks are off for the bar and its handles while they are placed, so that setting a
    // position is not taken for a drag, which would write a time or temperature worked back from
    // pixels into the segment.
    seg.line->disablePositionCheck(true);
    for (GraphicsEllipseItem *handle : handles)
        handle->disablePositionCheck(true);
    seg.y1 = seg.y2 = temp2YCord(seg.askedTemp);
    seg.x1 = time2XCord(seg.from);
    seg.x2 = time2XCord(seg.to);
    seg.length = seg.x2 - seg.x1;
    seg.line->setIdxAndMinMaxY(i, Y.y_pos, Y.y_pos + Y.scale);
    seg.line->setLine(0, 0, seg.length, 0);
    seg.line->setPos(seg.x1, seg.y1);
    setSegmentColor(i, getColorForY(seg.y1));
    // The handles go back under the bar and are placed relative to it: the right one at the bar's
    // length, the left one at 0, each shifted by r because a circle's position is its top left
    // corner. Calling this for a segment whose handle is selected would pull that handle off its
    // scene position.
    seg.rightCircle->setParentItem(seg.line);
    seg.rightCircle->setPos(seg.length - r, -r);
    if (seg.leftCircle) {
        seg.leftCircle->setParentItem(seg.line);
        seg.leftCircle->setPos(-r, -r);
    }
    for (GraphicsEllipseItem *handle : handles)
        handle->setMinMaxY(Y.y_pos - r, Y.y_pos + Y.scale - r);
    // Places the join to the segment before. The one to the next segment is left to that segment's
    // own layout, so a caller that lays out a single segment must place join i itself.
    if (i > 0)
        placeJoin(i - 1);
    seg.line->disablePositionCheck(false);
    for (GraphicsEllipseItem *handle : handles)
        handle->disablePositionCheck(false);
    placeLabel(i);
}

// The vertical line at the end of segment i, from its height to that of segment i + 1. Callers
// pass i and i - 1 without testing them: an index with no segment on either side is ignored, as
// happens at both ends of the chain.
void StoveProgramEdit::placeJoin(int i)
{
    if (i < 0 || i >= interItems.size() || i + 1 >= items.size())
        return;
    ProgEditInterItemStruct &join = interItems[i];
    const double upper = items.at(i).y2;
    const double lower = items.at(i + 1).y1;
    join.x = items.at(i).x2;
    join.length = qAbs(upper - lower);
    join.top = qMin(upper, lower);
    join.line->setLine(0, 0, 0, join.length);
    join.line->setPos(join.x, join.top);
}

void StoveProgramEdit::placeLabel(int i)
{
    const ProgEditItemStruct &seg = items.at(i);
    const QRectF l = seg.tempText->boundingRect();
    // Centred over the bar and lifted by four fifths of its height plus 5 pixels. A label 20 high
    // starts 21 above the bar, relative to it.
    seg.tempText->setPos(seg.length / 2 - l.width() / 2, -(4.0 / 5.0) * l.height() - 10 / 2);
}

void StoveProgramEdit::setSegmentColor(int i, QRgb rgb)
{
    const ProgEditItemStruct &seg = items.at(i);
    seg.line->setColor(rgb);
    seg.rightCircle->setColor(rgb);
    if (seg.leftCircle)
        seg.leftCircle->setColor(rgb);
}

// A new segment can only end behind the last one, at least a handle's radius further on. Call this
// whenever the last segment's end moves or the last segment changes.
void StoveProgramEdit::updateMinX()
{
    scene->setMinX(items.isEmpty() ? Y.x_pos + handleRadius() : items.last().x2 + items.last().r);
}

// The selection is dropped first, because a selected handle stands in scene coordinates with
// limits worked out for the old size. The segments go from first to last: each one's join reads
// the end of the segment before, which must have its new place by then.
void StoveProgramEdit::redrawItems()
{
    deselectItems();
    for (int i = 0; i < items.size(); ++i) {
        qDebug() << "StoveProgramEdit::redrawItems prev y1:" << items.at(i).y1;
        layoutSegment(i);
    }
    updateMinX();
    placeCompleteText();
}

// The completeness text keeps its large type where the graph is wide enough;
// on a narrow graph it shrinks to the graph's width, and only below a
// readable size is it cut with an ellipsis.
void StoveProgramEdit::placeCompleteText()
{
    if (!completeText)
        return;
    const QString text = programComplete ? tr("Program Kompletny") : tr("Program Niekompletny");
    const double margin = 2 * completeText->document()->documentMargin();
    const double room = W - 2 * Y.x_pos;
    QFont font(QStringLiteral("Times New Roman"), completeFontSize);
    // Besides measuring, this leaves font at the size asked for. After the search the font is
    // therefore the one measured last, and that is the one used for the text.
    const auto widthAt = [&](int size) {
        font.setPointSize(size);
        return QFontMetricsF(font).horizontalAdvance(text) + margin;
    };
    double width = widthAt(completeFontSize);
    if (width > room) {
        // Text width grows about with the type size: start from that guess.
        int size = qBound(minCompleteFontSize, int(completeFontSize * (room - margin) / (width - margin)),
                          completeFontSize);
        while ((width = widthAt(size)) > room && size > minCompleteFontSize)
            --size;
    }
    completeText->setFont(font);
    // Still too wide here means the minimum size was reached; only then is the text shortened. The
    // room is held at zero or above for views narrower than the margins.
    completeText->setPlainText(width > room ? QFontMetricsF(font).elidedText(text, Qt::ElideRight, qMax(0.0, room - margin))
                                            : text);
    completeText->setPos(W / 2 - completeText->boundingRect().width() / 2, Y.y_pos);
}

// ---------------------------------------------------------------------------
// Editing

void StoveProgramEdit::addProgramItem(double x, double y)
{
    qDebug() << "StoveProgramEdit::addProgramItem";
    if (!hasLayout())
        return;
    const int r = handleRadius();
    if (!items.isEmpty()) {
        const double hour23 = w24 / 2 + 23 * X.scale / 24;
        if (items.last().x2 > hour23 - 2 * r)
            return;
    }
    // The axis line runs a little past the end of the day. A press there is accepted, and
    // xCordToTime makes it 23:59:59.
    x = qMin(x, X.x_pos + X.width);
    // The limits of a selected handle were worked out for the chain as it was. The last segment's
    // right handle could move to the end of the day, which is no longer so once another segment
    // follows.
    if (selectedItem >= 0)
        deselectItems();
    addPath(x, y);
}

// Earlier connections are dropped first, or a second selection would make one click count twice. A
// selected bar connects the temperature controls only, as its times are changed by the handles.
void StoveProgramEdit::connectGauges(bool withTime)
{
    disconnectGauges();
    gaugeConnections << connect(ui->sp_tempDial, &QDial::valueChanged, this, &StoveProgramEdit::tempDialChanged)
                     << connect(ui->sp_tempUp, &QPushButton::clicked, this, &StoveProgramEdit::tempUpClicked)
                     << connect(ui->sp_tempDown, &QPushButton::clicked, this, &StoveProgramEdit::tempDownClicked);
    if (withTime) {
        gaugeConnections << connect(ui->sp_timeToUp, &QPushButton::clicked, this, &StoveProgramEdit::timeUpClicked)
                         << connect(ui->sp_timeToDown, &QPushButton::clicked, this,
                                    &StoveProgramEdit::timeDownClicked);
    }
}

void StoveProgramEdit::disconnectGauges()
{
    for (const QMetaObject::Connection &c : qAsConst(gaugeConnections))
        disconnect(c);
    gaugeConnections.clear();
}

// A selected bar can change its temperature but not its times. Deselecting disconnects the
// controls before unsetGauges resets them, so that the reset is not read as a new temperature.
void StoveProgramEdit::lineItemSelected(bool s, int item_idx)
{
    if (item_idx < 0 || item_idx >= items.size())
        return;
    if (s) {
        selectedItem = item_idx;
        selectedItemLR = 0;
        setGauges();
        connectGauges(false);
    } else {
        disconnectGauges();
        selectedItem = -1;
        unsetGauges();
    }
}

// The user dragged the bar up or down: y is its new height. Only the temperature follows from it;
// the times stay, so completeness need not be checked again.
void StoveProgramEdit::lineItemChange(int item_idx, double y)
{
    qDebug() << "StoveProgramEdit::lineItemChange";
    if (item_idx < 0 || item_idx >= items.size())
        return;
    ProgEditItemStruct &seg = items[item_idx];
    seg.y1 = seg.y2 = y;
    seg.askedTemp = yCord2Temp(y);
    setSegmentColor(item_idx, getColorForY(y));
    view->viewport()->update();
    {
        // Unblocked, the dial would report the new value to tempDialChanged, which would move the
        // bar to the rounded temperature's height while it is being dragged.
        const QSignalBlocker blocker(ui->sp_tempDial);
        ui->sp_tempDial->setValue(seg.askedTemp - minAskedTemp);
    }
    updateTemperatureItem(item_idx);
    // The height changed at both ends of the bar, so the joins on both sides are drawn again.
    placeJoin(item_idx);
    placeJoin(item_idx - 1);
}

// A selected handle is taken off its bar and hung in the scene, so that the bar can follow the
// handle instead of carrying it. Its limits are set from the neighbours before it is moved there.
// Deselecting puts it back under the bar in the bar's coordinates. Both ways must stay paired: a
// handle left in the scene would not move with its bar, nor be deleted with it.
void StoveProgramEdit::circleItemSelected(bool s, int lr, int item_idx)
{
    if (item_idx < 0 || item_idx >= items.size())
        return;
    ProgEditItemStruct &seg = items[item_idx];
    const int r = seg.r;
    const double origin = Y.x_pos;
    if (s) {
        qDebug() << "StoveProgramEdit::circleItemSelected lr:" << lr << " item_idx:" << item_idx;
        selectedItem = item_idx;
        selectedItemLR = lr;
        setGauges();
        seg.line->disablePositionCheck(true);
        auto detach = [](GraphicsEllipseItem *handle, double x, double y) {
            handle->disablePositionCheck(true);
            handle->setParentItem(nullptr);
            handle->setPos(x, y);
            handle->disablePositionCheck(false);
        };
        // Segments loaded shorter than the handles leave an end no room to
        // move; it then stays where it is rather than pass its neighbour's.
        auto limit = [](GraphicsEllipseItem *handle, double minX, double maxX, double at) {
            if (maxX < minX)
                minX = maxX = at;
            handle->setMinMaxX(true, minX, maxX);
        };
        if (lr == 1) {
            // The limits are for the circle's left edge, which is r left of the segment's end.
            // With r = 10 and the previous segment ending at x 100, the edge stops at 110 and the
            // end at 120, so 2 * r of bar remain. To the right, 3 * r leaves the next segment the
            // same 2 * r. The last segment may go as far as the end of the day.
            const double minX = item_idx > 0 ? items.at(item_idx - 1).x2 + r : origin;
            const double maxX = item_idx + 1 < items.size() ? items.at(item_idx + 1).x2 - 3 * r
                                                             : origin + X.scale - r;
            limit(seg.rightCircle, minX, maxX, seg.x2 - r);
            detach(seg.rightCircle, seg.x2 - r, seg.y2 - r);
        } else if (seg.leftCircle) {
            // The same room for the start: the previous segment and this one both keep at least 2
            // * r. For the second segment the limit is the origin, as its neighbour starts at
            // midnight.
            const double minX = item_idx > 1 ? items.at(item_idx - 1).x1 + r : origin;
            const double maxX = seg.x2 - 3 * r;
            limit(seg.leftCircle, minX, maxX, seg.x1 - r);
            detach(seg.leftCircle, seg.x1 - r, seg.y1 - r);
            // The right handle is freed as well. The bar's own position is its left end, so moving
            // the start would otherwise drag the right handle along although the segment's end
            // stays.
            detach(seg.rightCircle, seg.x2 - r, seg.y2 - r);
        }
        connectGauges(true);
        return;
    }
    qDebug() << "StoveProgramEdit::circleItemSelected DESELECT lr:" << lr << " item_idx:" << item_idx;
    disconnectGauges();
    auto attach = [&seg](GraphicsEllipseItem *handle, double x, double y) {
        handle->disablePositionCheck(true);
        handle->setParentItem(seg.line);
        handle->setPos(x, y);
        handle->disablePositionCheck(false);
    };
    // Put back whichever side was selected, since both cases above free the right handle.
    attach(seg.rightCircle, seg.length - r, -r);
    if (lr == -1 && seg.leftCircle)
        attach(seg.leftCircle, -r, -r);
    seg.line->disablePositionCheck(true);
    seg.line->setPos(seg.x1, seg.y1);
    seg.line->disablePositionCheck(false);
    unsetGauges();
    selectedItem = -1;
    selectedItemLR = 0;
}

// Handles a drag of a selected handle. The position is the circle's corner in the scene, so adding
// r gives the end of the bar. A drag changes the temperature as well as the time, and the
// neighbour's touching end moves with it, which keeps the chain closed. The pixel fields are set
// first and the times are worked out from them.
void StoveProgramEdit::circleItemChange(int item_idx, int lr, double x, double y)
{
    if (item_idx < 0 || item_idx >= items.size())
        return;
    ProgEditItemStruct &seg = items[item_idx];
    const int r = seg.r;
    if (lr == 1) {
        qDebug() << "StoveProgramEdit::circleItemChange circle2 boundingRect:" << seg.rightCircle->boundingRect();
        seg.x2 = x + r;
        seg.length = seg.x2 - seg.x1;
        seg.y1 = seg.y2 = y + r;
        seg.askedTemp = yCord2Temp(y + r);
        seg.to = xCordToTime(seg.x2);
        seg.line->disablePositionCheck(true);
        seg.line->setLine(0, 0, seg.length, 0);
        seg.line->setPos(seg.x1, seg.y1);
        setSegmentColor(item_idx, getColorForY(y + r));
        if (item_idx + 1 < items.size()) {
            ProgEditItemStruct &next = items[item_idx + 1];
            next.line->disablePositionCheck(true);
            next.rightCircle->disablePositionCheck(true);
            if (next.leftCircle)
                next.leftCircle->disablePositionCheck(true);
            // The next segment keeps its end and gives up or gains time at its start. Its bar
            // moves and changes length, so its right handle has to be placed again; its left one
            // sits at the bar's origin and follows by itself.
            next.x1 = seg.x2;
            next.from = xCordToTime(next.x1);
            next.length = next.x2 - next.x1;
            next.line->setLine(0, 0, next.length, 0);
            next.line->setPos(next.x1, next.y1);
            next.rightCircle->setPos(next.length - r, -r);
            next.line->disablePositionCheck(false);
            next.rightCircle->disablePositionCheck(false);
            if (next.leftCircle)
                next.leftCircle->disablePositionCheck(false);
            placeLabel(item_idx + 1);
        }
        placeJoin(item_idx - 1);
        placeJoin(item_idx);
        if (item_idx == items.size() - 1)
            updateMinX();
    } else {
        qDebug() << "StoveProgramEdit::circleItemChange LR=-1 x:" << x << " y:" << y;
        // The first segment starts at midnight and has no segment before it to adjust.
        if (item_idx == 0)
            return;
        seg.x1 = x + r;
        seg.length = seg.x2 - seg.x1;
        seg.y1 = seg.y2 = y + r;
        seg.askedTemp = yCord2Temp(y + r);
        seg.from = xCordToTime(seg.x1);
        seg.line->disablePositionCheck(true);
        seg.line->setLine(0, 0, seg.length, 0);
        seg.line->setPos(seg.x1, seg.y1);
        setSegmentColor(item_idx, getColorForY(y + r));
        seg.rightCircle->disablePositionCheck(true);
        // In scene coordinates, unlike the previous segment's handle below: this one was freed
        // from the bar when the left handle was selected.
        seg.rightCircle->setPos(seg.x2 - r, seg.y2 - r);
        seg.rightCircle->disablePositionCheck(false);
        ProgEditItemStruct &prev = items[item_idx - 1];
        // The previous segment ends where this one now starts. Its own start stays, so its bar
        // needs a new length but no new position.
        prev.x2 = seg.x1;
        prev.to = xCordToTime(prev.x2);
        prev.length = prev.x2 - prev.x1;
        prev.line->disablePositionCheck(true);
        prev.rightCircle->disablePositionCheck(true);
        prev.line->setLine(0, 0, prev.length, 0);
        prev.rightCircle->setPos(prev.length - r, -r);
        prev.rightCircle->disablePositionCheck(false);
        prev.line->disablePositionCheck(false);
        placeJoin(item_idx - 1);
        placeJoin(item_idx);
        placeLabel(item_idx - 1);
    }
    // Shows the new times and temperature, and checks completeness again, since a dragged end may
    // have reached or left the end of the day.
    setGauges();
    updateTemperatureItem(item_idx);
}

void StoveProgramEdit::setGauges()
{
    qDebug() << "StoveProgramEdit::setGauges";
    if (selectedItem < 0 || selectedItem >= items.size())
        return;
    const ProgEditItemStruct &seg = items.at(selectedItem);
    ui->sp_tempDial->setEnabled(true);
    ui->sp_tempUp->setEnabled(true);
    ui->sp_tempDown->setEnabled(true);
    {
        const QSignalBlocker blocker(ui->sp_tempDial);
        // The dial counts from 0 at the lowest temperature: 215 is shown as 165. tempDialChanged
        // adds the 50 back.
        ui->sp_tempDial->setValue(seg.askedTemp - minAskedTemp);
    }
    ui->sp_timeFrom->setEnabled(true);
    ui->sp_timeTo->setEnabled(true);
    ui->sp_timeFrom->setTime(seg.from);
    ui->sp_timeTo->setTime(seg.to);
    // The time buttons move an end, so they need a selected handle; with the bar selected there is
    // no end to move.
    const bool handle = selectedItemLR != 0;
    ui->sp_timeToUp->setEnabled(handle);
    ui->sp_timeToDown->setEnabled(handle);
    checkProgramComplete();
}

void StoveProgramEdit::unsetGauges()
{
    ui->sp_tempDial->setEnabled(false);
    ui->sp_tempUp->setEnabled(false);
    ui->sp_tempDown->setEnabled(false);
    {
        // Blocked because 0 on the dial means 5.0 degrees: with the controls still connected, the
        // reset would write that into the selected segment.
        const QSignalBlocker blocker(ui->sp_tempDial);
        ui->sp_tempDial->setValue(0);
    }
    ui->sp_timeFrom->setEnabled(false);
    ui->sp_timeTo->setEnabled(false);
    ui->sp_timeFrom->setTime(QTime(0, 0));
    ui->sp_timeTo->setTime(QTime(0, 0));
    ui->sp_timeToUp->setEnabled(false);
    ui->sp_timeToDown->setEnabled(false);
}

void StoveProgramEdit::tempDialChanged(int t)
{
    qDebug() << "StoveProgramEdit::tempDialChanged";
    if (selectedItem < 0 || selectedItem >= items.size())
        return;
    // Dial 165 becomes 215. The clamp holds whatever range the dial itself is set to.
    items[selectedItem].askedTemp = qBound(minAskedTemp, t + minAskedTemp, maxAskedTemp);
    moveSelectedLineItem();
}

void StoveProgramEdit::tempUpClicked()
{
    qDebug() << "StoveProgramEdit::tempUpClicked";
    if (selectedItem >= 0 && selectedItem < items.size() && items.at(selectedItem).askedTemp <= maxAskedTemp - 1)
        tempChange(1);
}

void StoveProgramEdit::tempDownClicked()
{
    qDebug() << "StoveProgramEdit::tempDownClicked";
    if (selectedItem >= 0 && selectedItem < items.size() && items.at(selectedItem).askedTemp > minAskedTemp)
        tempChange(-1);
}

// One step of a tenth of a degree. The callers have checked that a segment is selected and that
// the step stays within the range; nothing is checked again here.
void StoveProgramEdit::tempChange(int c)
{
    ProgEditItemStruct &seg = items[selectedItem];
    qDebug() << "StoveProgramEdit::tempChange before temp:" << seg.askedTemp;
    seg.askedTemp += c;
    {
        const QSignalBlocker blocker(ui->sp_tempDial);
        ui->sp_tempDial->setValue(seg.askedTemp - minAskedTemp);
    }
    moveSelectedLineItem();
    qDebug() << "StoveProgramEdit::tempChange after tempInt:" << seg.askedTemp;
}

// Brings the picture in line with the selected segment's askedTemp, which the caller has already
// set. Used for the dial, the buttons and, through setSegmentTemp, for values that come from
// outside while the segment is selected.
void StoveProgramEdit::moveSelectedLineItem()
{
    const int i = selectedItem;
    if (i < 0 || i >= items.size())
        return;
    ProgEditItemStruct &seg = items[i];
    const int r = seg.r;
    seg.line->disablePositionCheck(true);
    seg.y1 = seg.y2 = temp2YCord(seg.askedTemp);
    seg.line->setPos(seg.x1, seg.y1);
    setSegmentColor(i, getColorForTemp(seg.askedTemp));
    placeJoin(i - 1);
    placeJoin(i);
    // A selected handle hangs in the scene on its own and moves with the bar.
    if (selectedItemLR == -1 && seg.leftCircle) {
        qDebug() << "selectedItem:" << i << " selectedItemLR:" << selectedItemLR;
        placeHandle(seg.leftCircle, seg.x1 - r, seg.y1 - r);
        placeHandle(seg.rightCircle, seg.x2 - r, seg.y2 - r);
    } else if (selectedItemLR == 1) {
        qDebug() << "selectedItem:" << i << " selectedItemLR:" << selectedItemLR;
        placeHandle(seg.rightCircle, seg.x2 - r, seg.y2 - r);
    } else {
        // The bar's check comes back on only when the bar itself is selected. With a handle
        // selected it stays off, as circleItemSelected left it, until the handle is deselected.
        seg.line->disablePositionCheck(false);
    }
    updateTemperatureItem(i);
}

void StoveProgramEdit::updateTemperatureItem(int item_idx)
{
    if (item_idx < 0 || item_idx >= items.size())
        return;
    items.at(item_idx).tempText->setPlainText(temperatureText(items.at(item_idx).askedTemp));
    placeLabel(item_idx);
}

// Moves the selected end one minute later. The step starts from the time shown, goes through the
// pixel position, and is refused when it would pass the handle's limit, so the buttons keep the
// same room between segments as a drag.
void StoveProgramEdit::timeUpClicked()
{
    qDebug() << "StoveProgramEdit::timeUpClicked";
    if (selectedItem < 0 || selectedItem >= items.size())
        return;
    const ProgEditItemStruct &seg = items.at(selectedItem);
    if (selectedItemLR == 1) {
        const QTime shown = ui->sp_timeTo->time();
        const QTime next = shown.addSecs(timeStepSecs);
        const double maxX = seg.rightCircle->getMaxX();
        qDebug() << "StoveProgramEdit::timeUpClicked LR==1 time:" << next << " new x:" << time2XCord(next)
                 << " maxX:" << maxX;
        // Adding a minute to 23:59:00 gives 00:00:00, which is earlier than the time shown: that
        // wrap is refused. The limit is for the circle's left edge, so r is added to compare it
        // with the segment's end.
        if (next < shown || time2XCord(next) > maxX + seg.r)
            return;
        moveRightCircle(time2XCord(next));
        ui->sp_timeTo->setTime(next);
    } else if (selectedItemLR == -1 && seg.leftCircle) {
        const QTime next = ui->sp_timeFrom->time().addSecs(timeStepSecs);
        qDebug() << "StoveProgramEdit::timeUpClicked LR==-1 time:" << next;
        if (time2XCord(next) > seg.leftCircle->getMaxX() + seg.r)
            return;
        moveLeftCircle(time2XCord(next));
        ui->sp_timeFrom->setTime(next);
    }
    checkProgramComplete();
}

void StoveProgramEdit::timeDownClicked()
{
    qDebug() << "StoveProgramEdit::timeDownClicked";
    if (selectedItem < 0 || selectedItem >= items.size())
        return;
    const ProgEditItemStruct &seg = items.at(selectedItem);
    if (selectedItemLR == 1) {
        const QTime shown = ui->sp_timeTo->time();
        if (seg.rightCircle->getMinX() + seg.r > time2XCord(shown.addSecs(timeStepSecs)) - 1.0)
            return;
        const QTime earlier = shown.addSecs(-timeStepSecs);
        moveRightCircle(time2XCord(earlier));
        ui->sp_timeTo->setTime(earlier);
    } else if (selectedItemLR == -1 && seg.leftCircle) {
        const QTime earlier = ui->sp_timeFrom->time().addSecs(-timeStepSecs);
        // Half a pixel of tolerance, since a minute is a fraction of a pixel: with X.scale 340 it
        // is about 0.24.
        if (seg.leftCircle->getMinX() + seg.r > time2XCord(earlier) + 0.5)
            return;
        moveLeftCircle(time2XCord(earlier));
        ui->sp_timeFrom->setTime(earlier);
    }
    checkProgramComplete();
}

// Sets the selected segment's end to newx and moves the next segment's start with it. The caller
// has checked the limits and selected the right handle, which is therefore placed in scene
// coordinates, while the next segment's handles are still under their bar and are placed relative
// to it.
void StoveProgramEdit::moveRightCircle(double newx)
{
    const int i = selectedItem;
    ProgEditItemStruct &seg = items[i];
    const int r = seg.r;
    seg.line->disablePositionCheck(true);
    seg.x2 = newx;
    seg.to = xCordToTime(newx);
    seg.length = seg.x2 - seg.x1;
    seg.line->setLine(0, 0, seg.length, 0);
    placeHandle(seg.rightCircle, seg.x2 - r, seg.y2 - r);
    seg.line->disablePositionCheck(false);
    if (i + 1 < items.size()) {
        ProgEditItemStruct &next = items[i + 1];
        next.line->disablePositionCheck(true);
        next.x1 = newx;
        next.from = xCordToTime(newx);
        next.length = next.x2 - next.x1;
        next.line->setLine(0, 0, next.length, 0);
        next.line->setPos(next.x1, next.y1);
        if (next.leftCircle)
            placeHandle(next.leftCircle, -r, -r);
        placeHandle(next.rightCircle, next.length - r, -r);
        next.line->disablePositionCheck(false);
        placeLabel(i + 1);
    }
    placeJoin(i);
    placeLabel(i);
    if (i == items.size() - 1)
        updateMinX();
}

// The counterpart for the start: the previous segment's end follows. The first segment is refused,
// since it has no segment before it. The selected segment's right handle hangs in the scene and so
// stays in place while the bar's origin moves.
void StoveProgramEdit::moveLeftCircle(double newx)
{
    const int i = selectedItem;
    if (i < 1)
        return;
    ProgEditItemStruct &seg = items[i];
    const int r = seg.r;
    seg.line->disablePositionCheck(true);
    seg.x1 = newx;
    seg.from = xCordToTime(newx);
    seg.length = seg.x2 - seg.x1;
    seg.line->setLine(0, 0, seg.length, 0);
    seg.line->setPos(seg.x1, seg.y1);
    seg.line->disablePositionCheck(false);
    placeHandle(seg.leftCircle, seg.x1 - r, seg.y1 - r);
    ProgEditItemStruct &prev = items[i - 1];
    prev.x2 = newx;
    prev.to = xCordToTime(newx);
    prev.length = prev.x2 - prev.x1;
    prev.line->disablePositionCheck(true);
    prev.line->setLine(0, 0, prev.length, 0);
    placeHandle(prev.rightCircle, prev.length - r, -r);
    prev.line->disablePositionCheck(false);
    placeLabel(i - 1);
    placeJoin(i - 1);
    placeLabel(i);
}

// The selected item is released in the scene while selectedItem still names it. The reset
// afterwards does not depend on that, so calling this without a selection is harmless and leaves
// the controls disabled.
void StoveProgramEdit::deselectItems()
{
    if (selectedItem >= 0 && selectedItem < items.size()) {
        const ProgEditItemStruct &seg = items.at(selectedItem);
        if (selectedItemLR == 1)
            seg.rightCircle->setSelected(false);
        else if (selectedItemLR == -1 && seg.leftCircle)
            seg.leftCircle->setSelected(false);
        else
            seg.line->setSelected(false);
    }
    unsetGauges();
    selectedItem = -1;
    selectedItemLR = 0;
}

// Removes the last segment, whichever one is selected; the indexes held by the remaining handles
// stay right that way. The selection goes first: a freed handle has to be back under its bar, or
// deleting the bar would leave it in the scene.
void StoveProgramEdit::clearOneItem()
{
    if (items.isEmpty())
        return;
    deselectItems();
    ProgEditItemStruct last = items.takeLast();
    // The handles and the label are children of the bar.
    delete last.line;
    // The join that led to the removed segment goes with it, and the segment before must not keep
    // a pointer to it. Removing the only segment finds no join.
    if (!interItems.isEmpty()) {
        delete interItems.takeLast().line;
        if (!items.isEmpty())
            items.last().nextJoin = nullptr;
    }
    updateMinX();
    checkProgramComplete();
}

// Goes from the end backwards, so at each step the joins and the indexes fit the segments that are
// left.
void StoveProgramEdit::clearProgram()
{
    while (!items.isEmpty())
        clearOneItem();
}

void StoveProgramEdit::checkProgramComplete()
{
    // An end of 23:58:59 is incomplete, 23:59:00 is complete. Saving also needs the program to be
    // there still. The button is set before the test for the text, because segments can exist
    // before the graph has been sized.
    programComplete = !items.isEmpty() && items.last().to >= completeFrom;
    ui->sp_saveButton->setEnabled(programComplete && !programGone());
    if (!completeText)
        return;
    completeText->setDefaultTextColor(programComplete ? Qt::darkBlue : Qt::red);
    placeCompleteText();
}

// ---------------------------------------------------------------------------
// Opening and saving

void StoveProgramEdit::setRecordState(RecordState *state)
{
    // The state is used but not deleted here, so one passed in must outlive the editor. The wait
    // is bound to the state it was made with and is therefore made anew, with the same waiting
    // time. A state may report other kinds of change too; those are passed over.
    records = state;
    records->declare(changeKind, {});
    delete answerWait;
    answerWait = new RecordAnswerWait(*records, this);
    answerWait->setWait(answerWaitMs);
    connect(answerWait, &RecordAnswerWait::gaveUp, this, [this](const QString &kind, const QVariantList &key, bool told) {
        if (kind == changeKind)
            givenUp(key.value(0).toInt(), told);
    });
}

void StoveProgramEdit::setAnswerWait(int ms)
{
    // Kept in a field as well, so that a wait created later by setRecordState gets the same time.
    answerWaitMs = ms;
    answerWait->setWait(ms);
}

QString StoveProgramEdit::gaveUpText()
{
    return tr("Sterownik nie potwierdził zmiany programu");
}

// Nothing of the program's save waits any more: the editor open on it shows
// what the controller holds where the user changed nothing since.
void StoveProgramEdit::givenUp(int sp_id, bool told)
{
    // The form is touched only when the program given up is the open one. The message does not
    // depend on that, since a copy's save can go unanswered too.
    if (sp_id == this->sp_id)
        followRecord(records->told(changeKind, {sp_id}, shownProgram(), openValues()));
    if (told)
        Helper::showInfoPage(gaveUpText(), ui, 1);
}

void StoveProgramEdit::setAskedTemps(SegmentAskedTemp *state)
{
    askedTemps = state;
    // A step sent elsewhere, or given up.
    connect(askedTemps, &SegmentAskedTemp::shownChanged, this, [this](int sp_id) { segmentChanged(sp_id); });
}

// Opens the editor for a new program. With sp_id 0 programGone is false and createProgramXml sends
// addProgram. The chosen copy targets are dropped, so they do not carry over from the program
// edited before.
void StoveProgramEdit::showEmpty(int back_to_page)
{
    records->closed(changeKind);
    ui->sp_copyButton->setEnabled(true);
    this->back_to_page = back_to_page;
    spIds.clear();
    clearProgram();
    fillForm(emptyProgram());
    sp_id = 0;
    checkProgramComplete();
}

void StoveProgramEdit::loadProgram(int sp_id, int back_to_page)
{
    // followRecord turns this button off when the open program is deleted, so each opening turns
    // it on again.
    ui->sp_copyButton->setEnabled(true);
    this->back_to_page = back_to_page;
    spIds.clear();
    this->sp_id = sp_id;
    displayProgram();
}

void StoveProgramEdit::displayProgram()
{
    qDebug() << "StoveProgramEdit::displayProgram sp_id:" << sp_id;
    clearProgram();
    const QVariantMap values = openValues();
    // An empty map means that there is no such program; the form then gets the empty one, so that
    // no values of the previous program remain.
    fillForm(values.isEmpty() ? emptyProgram() : values);
    updateMinX();
    unsetGauges();
    checkProgramComplete();
    // Comes last and uses what the form reads back, not the values put in. The fields are later
    // compared with this, so a clamped or normalised value does not pass for a change by the user.
    records->showing(changeKind, {sp_id}, shownProgram());
}

// While this page's save of the program is on its way, the editor shows
// what was sent: the model still holds the program from before it. Each
// segment's temperature is what every other place shows for it: the last
// one sent, by a step or a program save, else the controller's.
QVariantMap StoveProgramEdit::openValues() const
{
    return withAskedTemps(records->openFrom(changeKind, {sp_id}, programValues(tempProgMgr, sp_id)).toMap());
}

QVariantMap StoveProgramEdit::withAskedTemps(QVariantMap values) const
{
    // An empty map is passed on empty because the callers read it as a program that is not there.
    // A single temperature added here would make a deleted program look present.
    if (!askedTemps || sp_id == 0 || values.isEmpty())
        return values;
    const QMap<int, TempProgSeqStruct> held = tempProgMgr->progMap.value(sp_id).programData;
    for (int num = 0; num < endsOf(values).size(); ++num) {
        // Where the controller's program has no segment of that number, the value already in the
        // map is used as the base. This happens when the values are a save still on its way with
        // more segments than the controller holds.
        const auto segment = held.constFind(num);
        const int controller = segment != held.cend() ? segment->askedTemp : values.value(askedField(num)).toInt();
        values.insert(askedField(num),
                      qBound(minAskedTemp, askedTemps->programAsked(sp_id, num, controller), maxAskedTemp));
    }
    return values;
}

// Once only, and never while the form is filled: a field is added to the
// form before the fill that may lay out as many segments.
void StoveProgramEdit::declareSegments(int count)
{
    // The count only grows. With 3 fields declared, a call for 5 adds numbers 3 and 4, and a call
    // for 2 adds nothing. A field may thus outlast its segment: it then reads as an invalid value,
    // which shownProgram leaves out, and writing to it does nothing.
    for (; segmentFields < count; ++segmentFields) {
        const int num = segmentFields;
        form.add(
            askedField(num),
            [this, num] { return num < items.size() ? QVariant(items.at(num).askedTemp) : QVariant(); },
            [this, num](const QVariant &value) {
                if (num < items.size() && value.isValid())
                    setSegmentTemp(num, qBound(minAskedTemp, value.toInt(), maxAskedTemp));
            });
    }
}

void StoveProgramEdit::fillForm(const QVariantMap &values)
{
    // Counts both the segments to come and those on the screen, so that a field exists for each
    // segment before, during and after the fill.
    declareSegments(qMax(endsOf(values).size(), items.size()));
    form.fill(values);
}

void StoveProgramEdit::showEnds(const QVariantList &ends)
{
    // With the ends unchanged the bars stay as they are, and the user's selection with them; new
    // temperatures are written through their own fields.
    if (ends == form.value(endsField).toList())
        return;
    // The temperatures and the selection are saved before clearProgram removes them. If the chain
    // had 200 and 180 and now gets three ends, the third segment starts with 180; an empty chain
    // starts with the lowest temperature.
    QList<int> temps;
    for (const ProgEditItemStruct &item : qAsConst(items))
        temps << item.askedTemp;
    const int chosen = selectedItem;
    const int chosenSide = selectedItemLR;
    clearProgram();
    QTime previous(0, 0);
    for (int num = 0; num < ends.size(); ++num) {
        const QTime to = ends.at(num).toTime();
        // A segment the chain did not have takes the temperature of the
        // last one until its own is written.
        const int askedTemp = num < temps.size() ? temps.at(num) : temps.isEmpty() ? minAskedTemp : temps.last();
        appendSegment(previous, to, askedTemp);
        previous = to;
    }
    updateMinX();
    unsetGauges();
    checkProgramComplete();
    // After the rebuild the same segment and side are selected again. If the chain became shorter
    // and the index is gone, choose ignores it.
    choose(chosen, chosenSide);
}

// Selects through the scene item, so the usual slots set the fields, limits and controls. A left
// side asked of the first segment selects nothing.
void StoveProgramEdit::choose(int i, int side)
{
    if (i < 0 || i >= items.size())
        return;
    const ProgEditItemStruct &seg = items.at(i);
    if (side == 1)
        seg.rightCircle->setSelected(true);
    else if (side == -1 && seg.leftCircle)
        seg.leftCircle->setSelected(true);
    else if (side == 0)
        seg.line->setSelected(true);
}

void StoveProgramEdit::setSegmentTemp(int i, int askedTemp)
{
    // An equal value leaves the picture alone. The caller has checked the index.
    if (items.at(i).askedTemp == askedTemp)
        return;
    items[i].askedTemp = askedTemp;
    // The selected segment must not go through layoutSegment, which would put its freed handle
    // back under the bar in the middle of the selection. moveSelectedLineItem moves the freed
    // handles where they are.
    if (i == selectedItem) {
        {
            const QSignalBlocker blocker(ui->sp_tempDial);
            ui->sp_tempDial->setValue(askedTemp - minAskedTemp);
        }
        moveSelectedLineItem();
        return;
    }
    layoutSegment(i);
    // layoutSegment has placed the join before the segment; the one after it depends on this
    // height as well.
    placeJoin(i);
    updateTemperatureItem(i);
}

// The controller's program in the form's terms, with the same keys and the same 1 or 0 for strict,
// so that the two can be compared. A program that is not there gives an empty map, while one
// without segments still has its name and an empty list of ends.
QVariantMap StoveProgramEdit::programValues(const TempProgMgr *programs, int sp_id)
{
    const auto it = programs->progMap.constFind(sp_id);
    if (it == programs->progMap.constEnd())
        return QVariantMap();
    QVariantMap values{{nameField, it->sp_name}, {strictField, it->sp_strict != 0 ? 1 : 0}};
    QVariantList ends;
    QTime previous(0, 0);
    for (const TempProgSeqStruct &seq : it->programData) {
        // Each segment starts where the last ended; one that would not
        // end later than that has no span and cannot be drawn or dragged.
        if (!seq.to.isValid() || seq.to <= previous) {
            qWarning() << "StoveProgramEdit::programValues skipped num:" << seq.num << " to:" << seq.to;
            continue;
        }
        // Numbered by the segments kept so far, not by seq.num. With ends 06:00, 06:00 and 22:00
        // the second is skipped and the third becomes askedTemp1, matching its place in the list
        // of ends.
        values.insert(askedField(ends.size()), qBound(minAskedTemp, seq.askedTemp, maxAskedTemp));
        ends << seq.to;
        previous = seq.to;
    }
    values.insert(endsField, ends);
    return values;
}

// Sends the open program first, then the same segments and strict setting to each chosen copy
// target under the target's own name. The checks come before anything is sent, so a refused save
// leaves the page open with nothing on its way.
void StoveProgramEdit::saveProgram()
{
    if (programGone()) {
        Helper::showInfoPage(tr("Tego programu już nie ma"), ui, 1);
        return;
    }
    if (ui->sp_nameEdit->text().isEmpty()) {
        InfoPage1::showOver(ui->centralWidget, tr("Podaj nazwę programu"), tr("Podaj nazwę programu temperatury"));
        return;
    }
    if (!finalCheck()) {
        qWarning() << "StoveProgramEdit::saveProgram finalCheck returned false";
        return;
    }
    createProgramXml(sp_id, ui->sp_nameEdit->text());
    for (int target : qAsConst(spIds)) {
        // A target deleted since it was chosen would come back as a nameless copy.
        if (!tempProgMgr->progMap.contains(target)) {
            qWarning() << "StoveProgramEdit::saveProgram skipped deleted copy target sp_id:" << target;
            continue;
        }
        createProgramXml(target, tempProgMgr->getProgramName(target));
    }
    leave();
}

// The record state is told before the page closes that no form is open any more.
void StoveProgramEdit::leave()
{
    records->closed(changeKind);
    emit closeProgram(back_to_page, 0);
}

// Settles the times before they are sent: the first segment starts at midnight, each further one
// where its neighbour ends, and the last ends with the day. It would stretch any last segment that
// far; that it is already close to it is ensured by the save button, which is enabled for a
// complete chain only.
bool StoveProgramEdit::finalCheck()
{
    if (items.isEmpty()) {
        qWarning() << "StoveProgramEdit::finalCheck item_count==0";
        return false;
    }
    items.first().from = QTime(0, 0);
    for (int i = 1; i < items.size(); ++i)
        items[i].from = items.at(i - 1).to;
    items.last().to = lastSecond;
    return true;
}

void StoveProgramEdit::createProgramXml(int sp_id, const QString &sp_name)
{
    const QString kind = sp_id != 0 ? changeKind : addKind;
    Request request(QStringLiteral("temp"), kind);
    QDomElement program = request.appendElement(QStringLiteral("program"));
    program.setAttribute(nameField, sp_name);
    program.setAttribute(strictField, ui->sp_strictCheckbox->isChecked() ? 1 : 0);
    program.setAttribute(QStringLiteral("sp_id"), sp_id);
    QDomElement data = request.appendElement(program, QStringLiteral("programData"));
    for (int i = 0; i < items.size(); ++i) {
        QDomElement seq = request.appendElement(data, QStringLiteral("spSeq"));
        seq.setAttribute(QStringLiteral("from"), items.at(i).from.toString(timeFormat));
        seq.setAttribute(QStringLiteral("to"), items.at(i).to.toString(timeFormat));
        seq.setAttribute(QStringLiteral("askedTemp"), items.at(i).askedTemp);
        seq.setAttribute(QStringLiteral("num"), i);
    }
    // Read after finalCheck, so the recorded ends are those in the request. The name is replaced
    // because a copy goes out under its target's name, not the one in the form.
    QVariantMap values = shownProgram();
    values.insert(nameField, sp_name);
    if (sp_id == 0) {
        // A new program is known by its name until the controller gives it an id.
        records->sent(kind, {sp_name}, values, values);
    } else {
        // The program and the segments it changes wait as one request, and are
        // given up together.
        QList<RecordAnswerWait::Recorded> request{answerWait->record(kind, {{{sp_id}, values, values}})};
        if (askedTemps) {
            QList<int> temps;
            for (const ProgEditItemStruct &item : qAsConst(items))
                temps << item.askedTemp;
            request << askedTemps->programSent(sp_id, temps);
        }
        answerWait->waitTogether(request);
    }
    // Sent after it has been recorded, so that an answer finds the change it belongs to already
    // waiting.
    emit sendProgramXml(request.document());
}

void StoveProgramEdit::copyProgram()
{
    const int xOffset = ui->menuGraphicsView->viewport()->width();
    copyToSpIds = new CopyToSpIds(this, ui->stackedWidget);
    copyToSpIds->setProgramList(tempProgMgr, sp_id);
    copyToSpIds->calcPosition(ui->stackedWidget, xOffset);
    connect(copyToSpIds, &CopyToSpIds::closeClicked, this, &StoveProgramEdit::setCopyToSpIdsList);
    copyToSpIds->start(true);
}

void StoveProgramEdit::setCopyToSpIdsList(QList<int> list)
{
    // The targets are only remembered here. The copies go out with the next save, and cancelling
    // the editor sends none.
    spIds = list;
}

void StoveProgramEdit::cancelClicked()
{
    if (copyToSpIds)
        copyToSpIds->close();
    leave();
}

void StoveProgramEdit::programUpdated(int sp_id)
{
    // Done for any program, open or not, because copies sent by a save wait for their answers
    // under their own ids. Only the open program goes on to change the form.
    RecordState::Answer answer = records->confirmed(changeKind, {sp_id}, programValues(tempProgMgr, sp_id));
    if (sp_id != this->sp_id)
        return;
    answer.held = withAskedTemps(answer.held);
    followRecord(records->follow(changeKind, {sp_id}, answer, shownProgram()));
}

QVariantMap StoveProgramEdit::shownProgram() const
{
    QVariantMap values = form.values();
    // The fields of segments the chain no longer has.
    for (auto it = values.begin(); it != values.end();)
        it = it.value().isValid() ? std::next(it) : values.erase(it);
    return values;
}

void StoveProgramEdit::segmentChanged(int sp_id)
{
    if (sp_id == 0 || sp_id != this->sp_id)
        return;
    // Not this kind's answer: no save of the program is answered by it.
    RecordState::Answer answer;
    // Built from what the record state gives as held for the program, with the newest temperatures
    // laid over it. The form then follows as it does for a program update, so a temperature the
    // user has changed can be kept.
    answer.held = withAskedTemps(records->heldFor(changeKind, {sp_id}, programValues(tempProgMgr, sp_id)));
    followRecord(records->follow(changeKind, {sp_id}, answer, shownProgram()));
}

void StoveProgramEdit::programRemoved(int sp_id)
{
    // Passed on for any id: the record state decides whether the form is concerned.
    followRecord({records->removed(changeKind, {sp_id}), {}});
}

void StoveProgramEdit::settingsProgramsUpdated()
{
    const QVariantMap held = withAskedTemps(programValues(tempProgMgr, sp_id));
    // The whole list of programs came anew, so the open one may have changed or be gone. A null
    // pointer says that it is not there; otherwise the values are those in the local map, which
    // exists until this method returns.
    followRecord(records->transferred(changeKind, {sp_id}, shownProgram(), held.isEmpty() ? nullptr : &held));
}

bool StoveProgramEdit::programGone() const
{
    return sp_id != 0 && !tempProgMgr->progMap.contains(sp_id);
}

void StoveProgramEdit::followRecord(const RecordState::Followed &followed)
{
    switch (followed.step) {
    case RecordState::FormStep::Refill:
        fillForm(followed.values);
        // After a refill the form shows what is held, so this becomes the new base for telling the
        // user's changes. The Unsaved case below fills the form without setting it, and what the
        // user changed still counts as changed.
        records->showing(changeKind, {sp_id}, shownProgram());
        break;
    case RecordState::FormStep::Unsaved:
        fillForm(followed.values);
        break;
    case RecordState::FormStep::Gone:
        // The values stay on the screen for the user to read, but copying is turned off, and
        // checkProgramComplete turns off saving because programGone is now true.
        ui->sp_copyButton->setEnabled(false);
        checkProgramComplete();
        break;
    default:
        break;
    }
}
