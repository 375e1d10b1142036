// Every question that ActorMgr asks of the domain models, through the actor
// directory. A kind that no domain has registered answers as its manager
// answers for an id it does not hold.

#include "core/actor-directory.h"
#include "catalogue/actor-mgr.h"

namespace {
using Text = ActorSource::Text;
}

// Gives the fallback in two cases: when there is no directory at all, and when the directory
// returns an empty optional for the id. A name that exists but is an empty string is passed
// through as it is, because value_or replaces only a missing value.
QString ActorMgr::actorText(PanelActorTypes type, int id, const QString &unknown, ActorSource::Text what) const
{
    return actors ? actors->text(type, what, id).value_or(unknown) : unknown;
}

// Without a directory the result is an empty list, so callers can loop over it with no check of
// their own.
QList<ActorRecord> ActorMgr::actorRecords(PanelActorTypes type) const
{
    return actors ? actors->records(type) : QList<ActorRecord>();
}

QString ActorMgr::roomMgrLookup(int room_id) const
{
    // Rooms are filed in the directory under the heating kind, so the id passed here is a room id.
    // getActorName reaches the same entry for ActorHeating.
    return actorText(ActorHeating, room_id, tr("Nieznany pokój"));
}

QString ActorMgr::circuitMgrLookup(CircuitQuery query, int id) const
{
    switch (query) {
    case CircuitQuery::Name:
        return actorText(ActorCircuit, id, tr("Nieznany obwód"));
    case CircuitQuery::RoomName:
        return actorText(ActorCircuit, id, tr("Nieznany obwód"), Text::RoomName);
    case CircuitQuery::GroupName:
        // Leaves the switch for the return below it, which also gives the function a result on the
        // path where no case matches. Groups have their own kind, and an unknown one yields an
        // empty string, not a "Nieznany" text.
        break;
    }
    return actorText(ActorCircuitGroup, id, QString());
}

QList<ActorRecord> ActorMgr::circuitMgrCircuits() const
{
    return actorRecords(ActorCircuit);
}

QString ActorMgr::buttonMgrLookup(ButtonQuery query, int lb_id) const
{
    // The same button id is used for both questions; only the requested text and the wording of
    // the fallback differ.
    if (query == ButtonQuery::RoomName)
        return actorText(ActorButton, lb_id, tr("Nieznany przycisk"), Text::RoomName);
    return actorText(ActorButton, lb_id, tr("Nieznany włącznik"));
}

QString ActorMgr::jaloMgrLookup(JaloQuery query, int id) const
{
    if (query == JaloQuery::GroupName)
        return actorText(ActorJaloGroup, id, QString());
    return actorText(ActorJalo, id, tr("Nieznana roleta"));
}

QList<ActorRecord> ActorMgr::jaloMgrBlinds() const
{
    return actorRecords(ActorJalo);
}

QString ActorMgr::windowMgrLookup(WindowQuery query, int id) const
{
    switch (query) {
    case WindowQuery::WindowName:
        return actorText(ActorWindow, id, tr("Nieznane okno"));
    // Here the id is that of a motor, not of a window. OwnerName asks for the window the motor
    // belongs to, so a miss is worded as an unknown window.
    case WindowQuery::WindowNameByMotor:
        return actorText(ActorWindowMotor, id, tr("Nieznane okno"), Text::OwnerName);
    case WindowQuery::WindowGroupName:
        return actorText(ActorWindowGroup, id, tr("Nieznana grupa okien"));
    case WindowQuery::MotorName:
        return actorText(ActorWindowMotor, id, tr("Nieznany silnik"));
    case WindowQuery::MotorGroupName:
        return actorText(ActorWindowMotorGroup, id, QString());
    case WindowQuery::SensorName:
        break;
    }
    return actorText(ActorWindowSensor, id, QString());
}

QList<ActorRecord> ActorMgr::windowMgrWindows() const
{
    return actorRecords(ActorWindow);
}

QString ActorMgr::dovantaMgrLookup(DovantaQuery query, int id) const
{
    // Every query other than the two program ones ends up at the colour table, so a new
    // DovantaQuery value needs its own branch here.
    const NameTable table = query == DovantaQuery::LedProgram   ? NameTable::LedProgram
                            : query == DovantaQuery::RgbProgram ? NameTable::RgbProgram
                                                                : NameTable::RgbColor;
    // Chosen after the table, so that a missing colour is not reported as a missing program.
    const QString unknown = table == NameTable::RgbColor ? tr("Nieznany kolor") : tr("Nieznany program");
    return actors ? actors->tableName(table, id).value_or(unknown) : unknown;
}

QString ActorMgr::wateringMgrLookup(int v_id) const
{
    return actorText(ActorValve, v_id, tr("Nieznany zawór"));
}

QString ActorMgr::motionMgrLookup(MotionQuery query, int id) const
{
    // Assignment types are entries of a name table and not actors, so this branch bypasses
    // actorText and has to test the directory pointer itself.
    if (query == MotionQuery::ConfigTypeName) {
        const QString unknown = tr("Nieznane przypisanie");
        return actors ? actors->tableName(NameTable::MotionConfigType, id).value_or(unknown) : unknown;
    }
    return actorText(ActorMotionSensor, id, tr("Nieznany czujnik"));
}

QList<ActorRecord> ActorMgr::motionMgrSensors() const
{
    return actorRecords(ActorMotionSensor);
}

QString ActorMgr::tempSensorMgrLookup(TempSensorQuery query, int sensor_id) const
{
    return actorText(ActorTempSensor, sensor_id, tr("Nieznany czujnik"),
                     query == TempSensorQuery::RoomName ? Text::RoomName : Text::Name);
}

QList<ActorRecord> ActorMgr::tempSensorMgrSensors() const
{
    return actorRecords(ActorTempSensor);
}

QString ActorMgr::radiatorMgrName(int r_id) const
{
    return actorText(ActorRadiator, r_id, tr("Nieznany radiator"));
}

int ActorMgr::radiatorMgrRoomId(int r_id) const
{
    // Zero is the answer when there is no directory. Passing it on to roomMgrLookup is harmless
    // then, since that gives its own unknown-room text.
    return actors ? actors->roomId(ActorRadiator, r_id) : 0;
}

QString ActorMgr::heatZoneMgrName(int hz_id) const
{
    return actorText(ActorHeatZone, hz_id, tr("Nieznana strefa"));
}

int ActorMgr::heatZoneMgrRoomId(int hz_id) const
{
    return actors ? actors->roomId(ActorHeatZone, hz_id) : 0;
}

QString ActorMgr::hrvMgrName(int hrv_id) const
{
    return actorText(ActorHrv, hrv_id, tr("Nieznany hrv"));
}

int ActorMgr::hrvMgrRoomId(int hrv_id) const
{
    return actors ? actors->roomId(ActorHrv, hrv_id) : 0;
}

QString ActorMgr::humidityMgrLookup(int hs_id) const
{
    return actorText(ActorHumiditySensor, hs_id, tr("Nieznany czujnik"));
}

QString ActorMgr::stateMachineMgrLookup(StateMachineQuery query, int id) const
{
    switch (query) {
    case StateMachineQuery::Name:
        return actorText(ActorStateMachine, id, tr("Nieznany obiekt"));
    // Takes the id of a kontrakton and returns the name of the object that owns it, whereas the
    // last return gives the kontrakton's own name.
    case StateMachineQuery::NameByKontrakton:
        return actorText(ActorKontrakton, id, tr("Nieznany kontrakton"), Text::OwnerName);
    case StateMachineQuery::KontraktonName:
        break;
    }
    return actorText(ActorKontrakton, id, tr("Nieznany kontrakton"));
}

QList<ActorRecord> ActorMgr::stateMachineMgrObjects() const
{
    return actorRecords(ActorStateMachine);
}

QString ActorMgr::pilotMgrLookup(int pilot_id) const
{
    return actorText(ActorPilot, pilot_id, tr("Nieznany pilot"));
}

QList<ActorRecord> ActorMgr::windSensorMgrSensors() const
{
    return actorRecords(ActorWindSensor);
}

QList<ActorRecord> ActorMgr::rainSensorMgrSensors() const
{
    return actorRecords(ActorRainSensor);
}

QList<ActorRecord> ActorMgr::lightSensorMgrSensors() const
{
    // Light sensors are registered under the dusk sensor kind.
    return actorRecords(ActorDuskSensor);
}

QString ActorMgr::logicMgrLookup(LogicQuery query, int kind) const
{
    const QString unknown = tr("Nieznane zdarzenie");
    if (!actors)
        return unknown;
    // Both queries share one fallback text and differ only in the table they read, with kind as
    // the key.
    return actors->tableName(query == LogicQuery::ConfigName ? NameTable::LogicConfig : NameTable::Logic, kind)
        .value_or(unknown);
}

QString ActorMgr::controlPanelMgrLookup(int funct_id) const
{
    return actorText(ActorPanelFunction, funct_id, QString());
}

QString ActorMgr::counterMgrLookup(int ct_id) const
{
    return actorText(ActorCounter, ct_id, tr("Nieznany licznik"));
}
