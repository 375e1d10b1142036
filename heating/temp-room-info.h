#pragma once

#include <QDateTime>
#include <QObject>
#include <QPoint>
#include <QSize>

class DrawProgram;
class PopupFrame;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsTextItem;
class QPushButton;
class RoomMgr;
class SegmentAskedTemp;
class TempProgMgr;
class roundedGraphicsRectItem;

// The popup of a room's temperature icon: the room's program name with its
// offset, the measured temperature, the day program graph (or a notice when
// control is off or the windows are open), and buttons that raise or lower
// the asked temperature of the program's current segment, open the program
// editor, open the room's heating page and close the popup. One popup serves
// every room. The arrows step the segment through the state the heating page
// shares (SegmentAskedTemp), and the graph shows what was sent last for each
// segment until the controller answers; its other requests leave as signals.
class TempRoomInfo : public QObject
{
    Q_OBJECT

public:
    TempRoomInfo(QObject *parent, RoomMgr *rooms, TempProgMgr *programs, SegmentAskedTemp *askedTemp);

    QSize size() const { return QSize(width, height); }
    // From showInfo until hideInfo.
    bool isShown() const { return shown; }
    // From hideInfo until the closing animation has finished.
    bool isClosing() const { return closing; }
    DrawProgram *programGraph() const { return drawProgram; }
    QPushButton *upButton() const { return tempUp; }
    QPushButton *downButton() const { return tempDown; }
    QPushButton *editButton() const { return editBtn; }
    QPushButton *configButton() const { return configBtn; }
    QPushButton *exitButton() const { return exitBtn; }
    QString titleText() const;
    QString tempText() const;
    QString noticeText() const;

public slots:
    void setSize(int width, int height);
    void init();
    void setRoom(int icon_id, int room_id, QDateTime dateTime);
    void setStartPoint(QPoint start_point);
    void setEndPoint(QPoint end_point);
    void showProgramInfo();
    void showVentInfo();
    void showDisabledInfo();
    void showInfo(QGraphicsScene *scene);
    void hideInfo();
    // Out of the scene at once, without animation (another installation).
    void dismiss();
    void updateTemp(int temp);
    void updateWheel(int wheel);
    void updateTime(QDateTime dateTime);
    void tempHistoryUpdated(int room_id);
    int getRoomId() const { return room_id; }
    int getSpId() const { return sp_id; }

signals:
    void closed();
    void tempConfigForRoom(int room_id);
    void editProgram(int sp_id, int back_to_page);

private slots:
    void tempUpClicked();
    void tempDownClicked();
    void tempConfigForRoomClicked();
    void editProgramClicked();
    void infoClosed();
    void segmentShownChanged(int sp_id);

private:
    void setTitle();
    void setTempItem();
    void placeTempItem();
    void setInfoItem(const QString &text);
    void showControlButtons(bool show);
    void tempChangeTemp(int c);
    bool programKnown() const;
    QPushButton *createButton(const QString &text);

    RoomMgr *rooms;
    TempProgMgr *programs;
    SegmentAskedTemp *askedTemp;
    PopupFrame *frame;
    int width = 0;
    int height = 0;
    int icon_id = 0;
    int room_id = 0;
    int sp_id = 0;
    int wheel = 0;
    QDateTime time;
    QPoint startPoint;
    QPoint endPoint;
    bool shown = false;
    bool closing = false;
    roundedGraphicsRectItem *content = nullptr;
    QGraphicsTextItem *title = nullptr;
    QGraphicsTextItem *tempItem = nullptr;
    QGraphicsRectItem *graphArea = nullptr;
    QGraphicsTextItem *notice = nullptr;
    DrawProgram *drawProgram = nullptr;
    QPushButton *tempUp = nullptr;
    QPushButton *tempDown = nullptr;
    QPushButton *editBtn = nullptr;
    QPushButton *configBtn = nullptr;
    QPushButton *exitBtn = nullptr;
};
