#pragma once

#include "core/form-fields.h"
#include "core/record-answer-wait.h"
#include "core/record-state.h"
#include "programs/copy-to-sp-ids.h"

#include <QDomDocument>
#include <QImage>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QTime>
#include <QVariant>
#include <QVariantMap>
#include <QVector>

class DialAskedStyle;
class GraphicsEllipseItem;
class GraphicsLineItem;
class GraphicsScene;
class MGraphicsView;
class QGraphicsLineItem;
class QGraphicsTextItem;
class SegmentAskedTemp;
class TempProgMgr;

namespace Ui {
class MainWindow;
}

// One axis of the editor's graph: its line, ticks and labels and where the
// values lie on it.
struct ProgramAxisStruct
{
    double x_pos = 0;
    double y_pos = 0;
    double width = 0;
    double scale = 0; // the part of the line that holds values
    double top = 30.0;
    double bottom = 5.0;
    int steps = 0;
    QMap<int, QGraphicsLineItem *> ticks;
    QMap<int, QGraphicsTextItem *> labels;
    QGraphicsLineItem *line = nullptr;
};

// One segment of the edited program: a bar from x1 to x2 at one height, with
// a handle at its right end and (from the second on) at its left end.
struct ProgEditItemStruct
{
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    double length = 0;
    int r = 16;
    int askedTemp = 0;
    QTime from;
    QTime to;
    GraphicsLineItem *line = nullptr;
    QGraphicsLineItem *prevJoin = nullptr;
    QGraphicsLineItem *nextJoin = nullptr;
    GraphicsEllipseItem *leftCircle = nullptr;
    GraphicsEllipseItem *rightCircle = nullptr;
    QGraphicsTextItem *tempText = nullptr;
};

// The thin line joining segment i to segment i + 1.
struct ProgEditInterItemStruct
{
    double x = 0;
    double top = 0;
    double length = 0;
    QGraphicsLineItem *line = nullptr;
};

// The program editor page: a 24-hour graph on which the user builds a
// program as a contiguous chain of segments (click to append, drag bars up
// and down and ends sideways, dial and buttons for the selected one), names
// it, and saves it as addProgram or changeProgram, optionally copied to
// other programs. A segment keeps the model's values until it is moved.
// A program opened while its save is on its way shows what was sent, and
// each segment's asked temperature as every other place shows it
// (SegmentAskedTemp). Every change of the program being edited, a save of
// it or a step of one of its segments, this panel's or another's, refills
// the editor while the user has not changed it; otherwise the fields the
// user changed stay (the segments count as one) and the rest follows the
// controller. Its deletion leaves nothing to save to. A save of a stored
// program waits for its answer as one request with the segments it changes,
// and is given up whole, with a word (gaveUpText).
class StoveProgramEdit : public QObject
{
    Q_OBJECT

public:
    StoveProgramEdit(Ui::MainWindow *ui, TempProgMgr *tempProgMgr);
    ~StoveProgramEdit() override;

    int itemCount() const { return items.size(); }
    const ProgEditItemStruct &item(int i) const { return items.at(i); }
    const ProgEditInterItemStruct &interItem(int i) const { return interItems.at(i); }
    int interItemCount() const { return interItems.size(); }
    const ProgramAxisStruct &xAxis() const { return X; }
    const ProgramAxisStruct &yAxis() const { return Y; }
    GraphicsScene *graphScene() const { return scene; }
    int fontSize() const { return font_size; }
    int labelWidth24() const { return w24; }
    bool isComplete() const { return programComplete; }
    QGraphicsTextItem *completenessText() const { return completeText; }
    int selected() const { return selectedItem; }
    int selectedSide() const { return selectedItemLR; }
    int programId() const { return sp_id; }
    QList<int> copyTargets() const { return spIds; }
    CopyToSpIds *copyPopup() const { return copyToSpIds; }
    // The graph has a size to lay segments out in.
    bool hasLayout() const { return X.scale > 0 && Y.scale > 0; }
    // The axes with their ticks and labels exist (from the first sizing on).
    bool graphPrepared() const { return X.line != nullptr; }
    // What it sends is the program tab's own (the tab opens it).
    void setRecordState(RecordState *state);
    // The segments' asked temperatures as this panel shows them; a save
    // tells it the temperatures it sends.
    void setAskedTemps(SegmentAskedTemp *state);
    // A stored program as the editor shows it and a save sends it, by the
    // names its confirmation carries (the segments as their ends and asked
    // temperatures); empty when there is no such program.
    static QVariantMap programValues(const TempProgMgr *programs, int sp_id);
    // How long a save waits for its answer before it is given up.
    void setAnswerWait(int ms);
    static QString gaveUpText();

signals:
    void sendProgramXml(QDomDocument xml);
    void closeProgram(int back_to_page, int f_id);

public slots:
    void setGraph(int width, int height);
    void resizeGraph(int width, int height);
    void calcBaseSize();
    void createProgramAxis();
    void createProgramXScale();
    void createProgramYScale();
    void redrawAxes();
    void redrawXScale();
    void redrawYScale();
    void setScene();
    void redrawItems();
    void addPath(double x, double y);

    double time2XCord(QTime time) const;
    QTime xCordToTime(double x) const;
    double temp2YCord(int temp) const;
    int yCord2Temp(double y) const;
    QRgb getColorForY(double y) const;
    QRgb getColorForTemp(int temp) const;

    void addProgramItem(double x, double y);
    void lineItemSelected(bool s, int item_idx);
    void lineItemChange(int item_idx, double y);
    void circleItemSelected(bool s, int lr, int item_idx);
    void circleItemChange(int item_idx, int lr, double x, double y);
    void setGauges();
    void unsetGauges();
    void tempDialChanged(int t);
    void tempUpClicked();
    void tempDownClicked();
    void tempChange(int c);
    void moveSelectedLineItem();
    void updateTemperatureItem(int item_idx);
    void timeUpClicked();
    void timeDownClicked();
    void moveRightCircle(double newx);
    void moveLeftCircle(double newx);
    void deselectItems();
    void clearOneItem();
    void clearProgram();
    void checkProgramComplete();

    void showEmpty(int back_to_page);
    void loadProgram(int sp_id, int back_to_page);
    void displayProgram();
    void saveProgram();
    bool finalCheck();
    void createProgramXml(int sp_id, const QString &sp_name);
    void copyProgram();
    void setCopyToSpIdsList(QList<int> list);
    void cancelClicked();

    // The controller's confirmations of programs changed or deleted.
    void programUpdated(int sp_id);
    void programRemoved(int sp_id);
    // The asked temperature of a segment of sp_id shown changed: the
    // controller told it, or this panel's change of it went out or was
    // given up.
    void segmentChanged(int sp_id);
    // A later transfer: the program edited is refilled, keeps the user's
    // change, or is gone.
    void settingsProgramsUpdated();

private:
    void setStyles();
    void initVariables();
    void prepareGraph();
    const QImage &colourBar() const;
    // Appends a segment with these values; it is laid out when the graph
    // has a size.
    void appendSegment(const QTime &from, const QTime &to, int askedTemp);
    void layoutSegment(int i);
    void placeJoin(int i);
    void placeLabel(int i);
    void setSegmentColor(int i, QRgb rgb);
    void connectGauges(bool withTime);
    void disconnectGauges();
    void updateMinX();
    int degreeLabelStep() const;
    int hourLabelStep() const;
    void placeCompleteText();
    void leave();
    // The program edited was deleted: nothing is left to save to.
    bool programGone() const;
    // An answer, a removal or a transfer refills the editor, or leaves it
    // nothing to save to.
    void followRecord(const RecordState::Followed &followed);
    // The save of sp_id was given up: nothing of it waits any more.
    void givenUp(int sp_id, bool told);
    // The name, strict flag, ends and asked temperatures shown, as
    // programValues gives them, read from the form.
    QVariantMap shownProgram() const;
    // The form's fields hold a temperature for each of count segments.
    void declareSegments(int count);
    // Writes values into the form: the name, the flag, the chain laid out
    // anew when its ends differ, then each segment's temperature.
    void fillForm(const QVariantMap &values);
    // The chain takes these ends; a segment keeps its temperature while it
    // is there, and the segment or end chosen stays chosen.
    void showEnds(const QVariantList &ends);
    // What the editor opens the program from.
    QVariantMap openValues() const;
    // The values with each segment's temperature as every place shows it.
    QVariantMap withAskedTemps(QVariantMap values) const;
    // Selects segment i (side 0), or its right (1) or left (-1) end.
    void choose(int i, int side);
    void setSegmentTemp(int i, int askedTemp);

    Ui::MainWindow *ui;
    TempProgMgr *tempProgMgr;
    int W = 0;
    int H = 0;
    ProgramAxisStruct Y;
    ProgramAxisStruct X;
    MGraphicsView *view;
    GraphicsScene *scene;
    DialAskedStyle *dialStyle;
    int sp_id = 0;
    QVector<ProgEditItemStruct> items;
    QVector<ProgEditInterItemStruct> interItems;
    int selectedItem = -1;
    int selectedItemLR = 0;
    QGraphicsTextItem *completeText = nullptr;
    mutable QImage tempBar; // loaded on the first colour asked
    bool programComplete = false;
    int back_to_page = 0;
    int font_size = 1;
    QSize size24;
    int w24 = 0;
    QList<int> spIds;
    QPointer<CopyToSpIds> copyToSpIds;
    QList<QMetaObject::Connection> gaugeConnections;
    RecordState ownRecords;
    RecordState *records = &ownRecords;
    RecordAnswerWait *answerWait = nullptr;
    int answerWaitMs = RecordAnswerWait::defaultWaitMs;
    SegmentAskedTemp *askedTemps = nullptr;
    FormFields form;
    int segmentFields = 0;
};
