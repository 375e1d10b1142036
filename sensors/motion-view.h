#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>

class FloorItem;
class MainView;
class MotionMgr;
class MotionSensorItem;
class MotionSensorItem2;
class QPropertyAnimation;
class QTimer;

// One motion-sensor icon on the plan.
struct MVSensorDataStruct
{
    int ms_id = 0;
    int icon_id = 0;
    MotionSensorItem *item = nullptr;    // child of its floor's picture
    QPropertyAnimation *blink = nullptr; // the item's opacity, 1 → 0 → 1
    QTimer *restTimer = nullptr;         // back to rest after the latest event
    MotionSensorItem2 *halo = nullptr;   // child of the item, behind it
    QPointer<FloorItem> floor;
};

// The motion layer of the main plan: one passive icon per placement of the
// motion model. A motion event makes every icon of the sensor blink with a
// halo behind it; 10 s after the sensor's latest event the icon rests again.
class MotionView : public QObject
{
    Q_OBJECT

public:
    static constexpr int restIntervalMs = 10000;
    static constexpr int blinkDurationMs = 1500;

    MotionView(MainView *mainView, MotionMgr *motionMgr, QObject *parent = nullptr);
    ~MotionView() override;

    const MVSensorDataStruct *entry(int icon_id) const;
    int iconCount() const { return sensorItems.size(); }

public slots:
    // Build of a first transfer; a second build leaves one icon per placement.
    void settingsMotionReady();
    // Status 1 is a motion event; any other status puts the sensor at rest.
    void setSensorStatus(int ms_id, int status);
    void loadPixmaps();
    void sensorSignalTimeout(int icon_id);
    // Another installation: the icons go before their floors do.
    void clear();

private:
    void addItemTimer(MVSensorDataStruct *entry);
    void addMotionItem2(MVSensorDataStruct *entry);
    void rest(MVSensorDataStruct &entry);

    MainView *mainView;
    MotionMgr *motionMgr;
    QMap<int, MVSensorDataStruct> sensorItems;
};
