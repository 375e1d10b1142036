#pragma once

#include <QImage>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPainterPath>
#include <QTime>
#include <QColor>

class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsPathItem;
class QGraphicsTextItem;
class RoomMgr;
class SegmentAskedTemp;
class TempProgMgr;
struct TempProgDataStruct;

// The 24-hour graph of one temperature program for one room, drawn into a
// host item and sized from it: hour and degree axes, one bar per segment
// coloured by its temperature, connectors between segments, a time marker,
// the room's measured history and a notice when control is off or the
// windows are open.
class DrawProgram : public QObject
{
    Q_OBJECT

public:
    struct SegmentItems
    {
        int num = 0;
        QGraphicsLineItem *bar = nullptr;
        QGraphicsLineItem *connector = nullptr;
        QGraphicsTextItem *label = nullptr;
    };

    DrawProgram(QGraphicsItem *host, TempProgMgr *programs, RoomMgr *rooms, int programType);

    // Segments show what this panel last asked for them while it waits for
    // the answer (the room popup, the heating page's preview); without it,
    // what the controller holds.
    void setAskedTemps(const SegmentAskedTemp *askedTemps) { this->askedTemps = askedTemps; }

    int spId() const { return sp_id; }
    int yMin() const { return ymin; }
    int yMax() const { return ymax; }
    int fontSize() const { return font_size; }
    int divisionStep() const { return t_num; }
    // The texts of the division labels from the top of the range down.
    QStringList divisionLabels() const;
    const QMap<int, SegmentItems> &segments() const { return segmentMap; }
    QGraphicsTextItem *modeNotice() const { return modeItem; }
    bool gaugeShown() const { return gaugeIsShown; }
    QGraphicsPathItem *historyItem() const { return pathItem; }

public slots:
    void setItemThick(int item_thick);
    void draw(int sp_id, int room_id, int tempMode, int wheel);
    void drawProgramGauge(QTime time);
    void updateProgramGauge(QTime time);
    void deleteTimeGauge();
    void updateWheel(int wheel);
    void updateProgram();
    void redrawProgram();
    void deleteProgram();

    double time2XCord(QTime time) const;
    double temp2YCord(int temp) const;
    QRgb getColorForTemp(int t) const;
    int getTemp(int sp_seq) const;
    QList<int> programYScaleSet() const;

private:
    void createProgramAxis();
    void createProgramXScale();
    void calcBaseSize();
    void redrawProgramAxis();
    void redrawProgramXScale();
    void drawProgramYScale();
    void redrawProgramYScale();
    void deleteProgramYScale();
    void drawProgramItems();
    void redrawProgramItems();
    void deleteProgramItems();
    void programRepositionAllItems();
    // The program's own temperature of segment num as shown, no offset.
    int segmentAsked(int num) const;
    void repositionSegment(int num);
    void positionModeItem();
    void redrawProgramGauge();
    void hideProgramXScale();
    void hideProgramAxis();
    void drawTempHistory();
    void placeDivision(int i);
    const TempProgDataStruct *program() const;
    QFont labelFont(int size) const;
    QPen barPen(int temp) const;
    QString tempText(int temp) const;
    qreal hostWidth() const;
    qreal hostHeight() const;
    void setRange(const QList<int> &range);

    QGraphicsItem *host;
    TempProgMgr *programs;
    RoomMgr *rooms;
    const SegmentAskedTemp *askedTemps = nullptr;
    int programType;
    QImage colorBar;
    int item_thick = 6;
    int sp_id = 0;
    int room_id = 0;
    int tempMode = 0;
    int wheel = 0;
    int font_size = 1;
    int lw = 0;
    int lh = 0;
    int x_scale_len = 0;
    int y_scale_len = 0;
    int ymin = 180;
    int ymax = 230;
    int l_num = 5;
    int t_num = 1;
    QGraphicsLineItem *yAxis = nullptr;
    QGraphicsLineItem *xAxis = nullptr;
    QMap<int, QGraphicsLineItem *> hourTicks;
    QMap<int, QGraphicsTextItem *> hourLabels;
    QMap<int, QGraphicsLineItem *> divisionTicks;
    QMap<int, QGraphicsTextItem *> divisionLabelItems;
    QMap<int, SegmentItems> segmentMap;
    QGraphicsTextItem *modeItem = nullptr;
    QGraphicsLineItem *gaugeLine = nullptr;
    QTime gaugeTime;
    bool gaugeIsShown = false;
    QPainterPath historyPath;
    QGraphicsPathItem *pathItem = nullptr;
};
