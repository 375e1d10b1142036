#pragma once

#include "core/actor-source.h"
#include "core/actor-types.h"

#include <QDate>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTime>

#include <optional>

class QComboBox;
class QListWidget;

class ActorDirectory;

// The one place that turns the controller's integer codes into words: actor
// kinds and names, commands, device models, device errors, the command
// pickers of the configuration pages and the one-line descriptions.
// It keeps no installation data: names are asked of the owning domain
// managers at the moment a text is built, so renames show up at once.
// Button modes, motion-binding kinds, logic kinds and timed-rule date kinds
// are taken as plain integers; their enums belong to their own subsystems.
class ActorMgr : public QObject
{
    Q_OBJECT

public:
    // The domain models are reached through the directory; without one
    // every managed name is the unknown-id text.
    ActorMgr(QObject *parent, const ActorDirectory *actors);

public slots:
    // Actors and device models.
    QString getActorName(PanelActorTypes actor_type, int actor_id);
    QString getActorTypeName(PanelActorTypes actor_type);
    QString getXcDevTypeName(DeviceTypes dev_type);
    QString getDvDevTypeName(DvDevTypes dev_type);
    QString getDvGatewayName(DvDevTypes dev_type);
    QString getLogicConfigName(int logic_config_type);
    QString getLogicName(int logic_type);
    QString getMotionConfigTypeName(int mc_type);

    // Commands and their parameters.
    QString getCmdName(PanelCmdTypes cmd_type);
    QString getActorCmdName(PanelCmdTypes actor_cmd, QString actor_value);
    bool hasCmdParams(PanelCmdTypes cmd_type, VendorTypes actor_vendor);
    bool hasCmdParams(int button_mode, PanelCmdTypes cmd_type);
    void setDefaultCmdValues(int *cmd_value1, int *cmd_value2, int *cmd_value3,
                             VendorTypes actor_vendor);
    QString getPauseTimeString(int cmd_pause);
    QString getTimeDesc(int date_type, QDate date, QTime time, QList<int> days, int active);

    // Command descriptions.
    QString createCmdDesc(PanelCmdTypes cmd_type, PanelActorTypes actor_type, int actor_id,
                          VendorTypes actor_vendor, int v1, int v2, int v3, int cmd_pause,
                          int cmd_time, int cmd_program, int cmd_color);
    QString getCmdParamString(PanelCmdTypes cmd_type, VendorTypes actor_vendor, int v1, int v2,
                              int v3, int cmd_pause, int cmd_time, int cmd_program,
                              int cmd_color);

    // Pickers.
    void fillInCmdCombo(QComboBox *combo, PanelActorTypes actor_type, int button_mode,
                        VendorTypes actor_vendor);
    void fillInMotionCmdCombo(QComboBox *combo, PanelActorTypes actor_type, int mc_type,
                              VendorTypes actor_vendor);
    void fillInActorListWidget(QListWidget *widget, int LCType);
    QMap<int, QString> getLedCircuits();
    QMap<int, QString> getRgbCircuits();

    // Device errors and last actions.
    void fillInDispXcErrTypes(QListWidget *widget, PanelActorTypes actor_type, DeviceTypes dev_type);
    void fillInDispDvErrTypes(QListWidget *widget, PanelActorTypes actor_type, DvDevTypes dev_type);
    void xmlAllCmdErrors(QDomNode node);
    QString getCmdErrStr(int er_id);
    QString createLaMsg(PanelActorTypes actor_type, int actor_id, PanelCmdTypes actor_cmd,
                        QString actor_value, int la_error);
    QString createShortLaMsg(PanelActorTypes actor_type, int actor_id, PanelCmdTypes actor_cmd,
                             QString actor_value, int la_error);

    // Devices.
    QString getDeviceName(int actor_id, PanelActorTypes actor_type, int channelno);
    QString getXcDeviceDesc(int actor_id, PanelActorTypes actor_type, DeviceTypes dev_type,
                            int channelno, int usbno, int dp);
    QString getDvDeviceDesc(int actor_id, PanelActorTypes actor_type, DvDevTypes dev_type,
                            int slave_id, int addr);
    QString getWgDeviceDesc(int actor_id, PanelActorTypes actor_type, QString position);
    // The name that the actor behind a device keeps at the controller, for
    // requests about devices whose list name is a generated label (a remote
    // channel shows "<remote> kanał:N", but the remote is named "<remote>").
    QString getDeviceStoredName(int actor_id, PanelActorTypes actor_type);

    // Builds the tables of device models, display errors and commands again
    // in the current language.
    void retranslate();

private slots:
    void createDevTypeMaps();
    void createDisplayErrorMap();
    void prepareCmdMap();
    QString getTimeString(int cmd_time);

private:
    enum class CircuitQuery { Name, GroupName, RoomName };
    enum class ButtonQuery { Name, RoomName };
    enum class JaloQuery { Name, GroupName };
    enum class WindowQuery { WindowName, WindowGroupName, MotorName, MotorGroupName,
                             WindowNameByMotor, SensorName };
    enum class DovantaQuery { LedProgram, RgbProgram, RgbColor };
    enum class TempSensorQuery { Name, RoomName };
    enum class RoomOwnerQuery { Name, RoomId };
    enum class StateMachineQuery { Name, KontraktonName, NameByKontrakton };
    enum class LogicQuery { ConfigName, Name };
    enum class MotionQuery { SensorName, ConfigTypeName };

    // Lookups in the domain models, one per manager, all kept in
    // actor-mgr-lookups.cpp. A kind that no domain has registered answers
    // like its manager answers an unknown id.
    QString actorText(PanelActorTypes type, int id, const QString &unknown,
                      ActorSource::Text what = ActorSource::Text::Name) const;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const;
    QString roomMgrLookup(int room_id) const;
    QString circuitMgrLookup(CircuitQuery query, int id) const;
    QList<ActorRecord> circuitMgrCircuits() const;
    QString buttonMgrLookup(ButtonQuery query, int lb_id) const;
    QString jaloMgrLookup(JaloQuery query, int id) const;
    QList<ActorRecord> jaloMgrBlinds() const;
    QString windowMgrLookup(WindowQuery query, int id) const;
    QList<ActorRecord> windowMgrWindows() const;
    QString dovantaMgrLookup(DovantaQuery query, int id) const;
    QString wateringMgrLookup(int v_id) const;
    QString motionMgrLookup(MotionQuery query, int id) const;
    QList<ActorRecord> motionMgrSensors() const;
    QString tempSensorMgrLookup(TempSensorQuery query, int sensor_id) const;
    QList<ActorRecord> tempSensorMgrSensors() const;
    QString radiatorMgrName(int r_id) const;
    int radiatorMgrRoomId(int r_id) const;
    QString heatZoneMgrName(int hz_id) const;
    int heatZoneMgrRoomId(int hz_id) const;
    QString hrvMgrName(int hrv_id) const;
    int hrvMgrRoomId(int hrv_id) const;
    QString humidityMgrLookup(int hs_id) const;
    QString stateMachineMgrLookup(StateMachineQuery query, int id) const;
    QList<ActorRecord> stateMachineMgrObjects() const;
    QString pilotMgrLookup(int pilot_id) const;
    QList<ActorRecord> windSensorMgrSensors() const;
    QList<ActorRecord> rainSensorMgrSensors() const;
    QList<ActorRecord> lightSensorMgrSensors() const;
    QString logicMgrLookup(LogicQuery query, int kind) const;
    QString controlPanelMgrLookup(int funct_id) const;
    QString counterMgrLookup(int ct_id) const;

    QMap<int, QString> gatewayCircuits(bool rgb) const;
    // The name of an actor type that commands and devices both show; none
    // for the other types.
    std::optional<QString> commonActorName(int actor_type, int actor_id) const;

    const ActorDirectory *actors;

    QMap<int, QString> xcDevTypeMap;
    QMap<int, QString> cmdErrorMap;
    QMap<int, QString> displayErrorMap;
    QMap<int, QString> cmdMap;
    QMap<int, QString> dvDevTypeMap;
};
