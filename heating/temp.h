#pragma once

#include <QDateTime>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QObject>
#include <QString>

class RoomMgr;
class TempProgMgr;

namespace Ui {
class MainWindow;
}

// The front object of heating and climate: routes the "temp" settings
// documents to the models that read them, applies the update commands of
// modules "temp", "heat" and "cool" (model first, then the heating page, then
// the floor-plan layers), fans the controller's clock out, and builds the
// requests of module "temp".
//
// The device models (radiators, heat zones, HRV valves, humidity and
// temperature sensors), the floor-plan layers and the heating pages connect
// to the signals below in the plug; for one signal, the order of connection
// is the order of the calls, so a model is connected before its views.
class Temp : public QObject
{
    Q_OBJECT

public:
    // ui may be null (no program editor page to switch to).
    Temp(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempProgMgr *tempProgMgr);

    int getDayOfWeek() const { return dayOfWeek; }

signals:
    void sendToServer(QDomDocument xml);

    // Settings elements of module "temp" that other models read.
    void settingsRadiatorsConfig(QDomNode node);
    void settingsRadiatorsUpdate(QDomNode node);
    void settingsHrvsConfig(QDomNode node);
    void settingsHrvsUpdate(QDomNode node);
    void settingsHeatZonesConfig(QDomNode node);
    void settingsHeatZonesUpdate(QDomNode node);
    void settingsHumidityConfig(QDomNode node);
    void settingsHumidityUpdate(QDomNode node);
    void settingsTempSensorsConfig(QDomNode node);
    void settingsTempSensorsUpdate(QDomNode node);
    void settingsStoveHarmonogramConfig(QDomNode node);
    void settingsStoveHarmonogramUpdate(QDomNode node);

    // Update commands, emitted after the rooms and programs models took them.
    void tempUpdated(int room_id);
    void programSeqUpdated(int sp_id, int sp_seq);
    void roomModeUpdated(int room_id, int mode);
    void updateRadiatorState(int room_id, int r_id, int graphState);
    void updateRadiatorName(int r_id, QString name);
    void updateHrvState(int room_id, int hrv_id, int graphState, int valve);
    void updateHrvName(int hrv_id, QString name);
    void updateHeatZoneState(int room_id, int hz_id, int graphState);
    void updateHeatZoneName(int hz_id, QString name);
    void updateHumidityState(int hs_id, int humidity);
    void updateHumidityName(int hs_id, QString name);
    void updateTempSensorState(int sensor_id, int temp);
    void updateTempSensorName(int sensor_id, QString name);
    void programUpdated(int sp_id);
    void programAdded(int sp_id);
    void programDeleted(int sp_id);
    void tempProgForRoomUpdated(int room_id, int sp_id, int sp_seq);
    // A segment's asked temperature changed; every room on sp_id, and the
    // room named, may show another asked temperature.
    void askedTempUpdated(int room_id, int sp_id, int sp_seq);
    void tempHistoryUpdated(int room_id);
    void windowsClosedUpdated(int room_id, bool windowsClosed);
    void accessCardUpdated(int room_id, bool accessCard);
    void harmonogramRecordAdded(QDomElement record);
    void harmonogramRecordDeleted(QDomElement record);
    void harmonogramRecordModified(QDomElement record);
    void harmonogramTaskActivated(QDomElement record);

    // The controller's clock, after the rooms model took it.
    void dateTimeSet(QDateTime time);
    void timeTicked(QDateTime time);
    void dayShifted(int dayOfWeek);

    // The program editor: load a program (sp_id > 0) or start an empty one.
    void loadProgram(int sp_id, int back_to_page);
    void showEmptyProgram(int back_to_page);

public slots:
    void settingsTempConfig(QDomNode node);
    void updateTempInfo(QDomNode node);

    void setDateTime(QDateTime time);
    void updateTimeTick(QDateTime dateTime);
    void dayShift(int dayOfWeek);

    void getTempHistory(int room_id);
    void setTempProg(int room_id, int sp_id);
    void setAskedTemp(int room_id, int askedTemp, int sp_id, int sp_seq);
    void deleteProgram(int sp_id);

    void showEditProgram(int sp_id, int back_to_page);
    void closeStoveProgram(int back_to_page, int f_id);

private:
    Ui::MainWindow *ui;
    RoomMgr *roomMgr;
    TempProgMgr *tempProgMgr;
    int dayOfWeek = 1;
};
