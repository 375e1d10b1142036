#pragma once

#include "lighting/dovanta-request.h"
#include "lighting/dv-scene-point.h"

#include <QColor>
#include <QLinearGradient>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QPoint>

#include <functional>

struct DovantaLedProgram;
struct DovantaRgbProgram;
class DvBarItem;
class DvScene;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsTextItem;
struct DovantaPageState;

namespace Ui {
class MainWindow;
}

// The program half of the gateway page's editor: an LED program as one
// value/time curve, an RGB program as three, drawn over a result strip that
// previews the program as a gradient. 2 pixels per 1/100 s.
class DovantaGraphEditor : public QObject
{
    Q_OBJECT

public:
    // One curve: its bar, its points and the points associated with the one
    // in focus.
    struct Curve
    {
        DvBarItem *bar = nullptr;
        QLinearGradient gradient;
        QMap<int, DvScenePoint> points; // intermediate points by point_id
        DvScenePoint start;
        DvScenePoint end;
        QList<int> selection;
        QList<QGraphicsLineItem *> gridLines;
    };

    DovantaGraphEditor(QObject *parent, Ui::MainWindow *ui, DovantaPageState *state);
    ~DovantaGraphEditor() override;

    // Builds the items in the scene; once.
    void initGraphics(DvScene *scene);
    void setViewSize(int width, int height);

    // The Ctrl key test; replaceable where no keyboard is at hand.
    void setCtrlProbe(std::function<bool()> probe) { ctrlHeld = std::move(probe); }

    // Reading for the save requests and the tests: the program as the user
    // sees it, a level or time typed into the chosen point's fields and not
    // yet ended (Enter, or leaving the field) counted as the point's, a
    // length typed as the program's.
    int ledBaseValue() const;
    QList<int> rgbBaseValues() const;
    QList<DovantaRequest::Step> ledSteps() const;
    QList<DovantaRequest::Step> rgbSteps() const;
    const Curve &ledCurve() const { return led; }
    const Curve &rgbCurve(int channel) const { return *rgb.constFind(channel); }
    DvBarItem *resultStrip() const { return resultBar; }
    const QLinearGradient &resultPreview() const { return resultGradient; }
    int scrollMin() const { return scrollMinX; }
    int scrollMax() const { return scrollMaxX; }
    QList<QGraphicsTextItem *> axis() const { return axisLabels; }

    static int getPointValue(int position, int height, int radius);
    static int getPointValuePosition(int value, int height, int radius);
    static int getPointTimePosition(int point_time, int full_time, int width, int radius);
    static int getPointTime(int point_position, int full_time, int width, int radius);
    static int getNextPointId(const QMap<int, DvScenePoint> &map);
    // A point of a curve as what it is: its level, its time, and how long
    // after the point before it it comes.
    struct Step
    {
        int point_id = DvScenePoint::noPoint;
        int value = 0;
        int time = 0;
        int duration = 0;
    };
    // Which step of after each step of before is (its index; -1 when it is
    // gone). A step stays itself while it keeps its level and its time or
    // its duration (a step deleted or added before it keeps its level and
    // its time, or its duration), and the steps stay in their order: of the
    // matchings, the one that keeps most of what the steps are. A step whose
    // level changed is not the one chosen.
    static QList<int> matchSteps(const QList<Step> &before, const QList<Step> &after);
    static QColor calcRgbColor(int time, const QList<int> &startValues, const QList<QMap<int, int>> &valuePoints);

signals:
    // An edit of the program shown.
    void edited();
    // The point controls need a refresh.
    void controlsChanged();

public slots:
    // Opens a program at its start with no point chosen. Showing the program
    // shown again (a refill after an answer) keeps the view where the user
    // panned it and the points chosen that are still there.
    void showLedProgram(const DovantaLedProgram &prog);
    void showRgbProgram(const DovantaRgbProgram &prog);
    void hideItems();
    void repositionItems();

    void sceneXCord(int x);
    void sceneBarClicked(int x, int y);
    void sceneRgbBarClicked(int channel_id, int x, int y);
    void pointPressed(bool pressed);
    void pointPositionChanged(int p_id, QPoint point);
    void pointRgbPositionChanged(int channel_id, int p_id, QPoint point);
    void pointClicked(int point_id);
    void pointRgbClicked(int channel_id, int point_id);

    void markPoint(int point_id);
    void deletePoint();
    void pointUpValue();
    void pointDownValue();
    void pointUpTime();
    void pointDownTime();
    void pointTimeChanged();
    void pointValueChanged();
    void timeUpClicked();
    void timeDownClicked();
    void timeScaleUpClicked();
    void timeScaleDownClicked();
    void timeChanged();
    void timeScaleChanged();

    void createResultGradient();
    void setPointControlWidgets();

private:
    // What a refill of the program shown keeps: the pan, and the chosen
    // points by what they are (each curve's steps before the refill, in
    // time order), since a refill numbers them anew.
    struct View
    {
        bool again = false;
        qreal x = 0;
        QList<QList<Step>> steps; // by channel (one for an LED program)
        int focusChannel = 0;
        int focusId = DvScenePoint::noPoint;
        QList<QPair<int, int>> selection; // channel, point_id
    };

    bool programMode() const;
    // The view before the program prog_id is shown; again when it is the
    // one shown now.
    View viewBefore(int prog_id);
    // After the program is loaded: the view kept, or the program's start.
    void startView(const View &view);
    void keepChoice(const View &view);
    // A curve's points as steps, in time order.
    QList<Step> stepsOf(const Curve &curve) const;
    QList<Curve *> curves();
    QList<const Curve *> curves() const;
    Curve *curveOf(int channel);
    DvScenePoint *pointOf(Curve *curve, int point_id);
    DvScenePoint *focusPoint();
    DvScenePoint addPoint(int point_id, int value, int time, int channel_id, DvBarItem *parent);
    void loadCurve(Curve *curve, const QList<struct DovantaSeq> &steps, int base, int channel);
    void clearScenePoints(Curve *curve);
    void placeStartEnd(Curve *curve);
    void placePoint(DvScenePoint *p, DvBarItem *bar, bool x, bool y);
    void setPointsMaxXY();
    void createAxis();
    void clearAxis();
    void changeBarLength();
    void changeFullTime(int fullTime, bool rescale);
    void changePointsPositionScale(int prev_time);
    static int rescaledTime(int time, int from, int to);
    void processAssocPoints(int d_time, int d_value);
    void addPointDeltaTimeAndValue(Curve *curve, DvScenePoint *p, int d_time, int d_value);
    void changeFocusValue(int value);
    void changeFocusTime(int time);
    void barClicked(Curve *curve, int channel, int x, int y);
    void pointMoved(Curve *curve, int p_id, QPoint point);
    void pointFocused(int channel, int point_id);
    void clearFocus();
    void showSeconds(int fullTimeToShow, bool timeField, bool scaleField);
    QList<DovantaRequest::Step> curveSteps(const Curve &curve, int channel) const;
    // The curve of channel (0 for the LED curve) as the user sees it.
    Curve seenCurve(const Curve &curve, int channel) const;
    void setModified();

    Ui::MainWindow *ui;
    DovantaPageState *state;
    DvScene *scene = nullptr;
    int viewWidth = 0;
    int viewHeight = 0;
    const int vMargin = 10;
    const int hMargin = 10;
    std::function<bool()> ctrlHeld;

    DvBarItem *resultBar = nullptr;
    // The program shown; 0 when none (hidden).
    int shownProgId = 0;
    int scrollMinX = 0;
    int scrollMaxX = 0;
    QLinearGradient resultGradient;
    QList<QGraphicsTextItem *> axisLabels;
    Curve led;
    QMap<int, Curve> rgb;
    // The user typed into the chosen point's level or time field since the
    // fields last showed the point.
    bool valueTyped = false;
    bool timeTyped = false;
    // The same for the program's length, and the length to rescale it to.
    bool lengthTyped = false;
    bool scaleTyped = false;
};
