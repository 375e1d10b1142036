// Every question that ActorMgr asks of a domain manager, one function per
// manager. A domain wires its manager in here by including its header and
// answering from it when the pointer is set; until then (and when a page is
// built without that manager) the function answers as the manager answers
// for an id it does not hold.

#include "catalogue/actor-mgr.h"

QString ActorMgr::roomMgrLookup(int room_id) const
{
    Q_UNUSED(room_id)
    return tr("Nieznany pokój");
}

QString ActorMgr::circuitMgrLookup(CircuitQuery query, int id) const
{
    Q_UNUSED(id)
    switch (query) {
    case CircuitQuery::Name:
    case CircuitQuery::RoomName:
        return tr("Nieznany obwód");
    case CircuitQuery::GroupName:
        break;
    }
    return QString();
}

QList<ActorMgr::ActorRecord> ActorMgr::circuitMgrCircuits() const
{
    return {};
}

QString ActorMgr::buttonMgrLookup(ButtonQuery query, int lb_id) const
{
    Q_UNUSED(lb_id)
    if (query == ButtonQuery::RoomName)
        return tr("Nieznany przycisk");
    return tr("Nieznany włącznik");
}

QString ActorMgr::jaloMgrLookup(JaloQuery query, int id) const
{
    Q_UNUSED(id)
    if (query == JaloQuery::GroupName)
        return QString();
    return tr("Nieznana roleta");
}

QList<ActorMgr::ActorRecord> ActorMgr::jaloMgrBlinds() const
{
    return {};
}

QString ActorMgr::windowMgrLookup(WindowQuery query, int id) const
{
    Q_UNUSED(id)
    switch (query) {
    case WindowQuery::WindowName:
    case WindowQuery::WindowNameByMotor:
        return tr("Nieznane okno");
    case WindowQuery::WindowGroupName:
        return tr("Nieznana grupa okien");
    case WindowQuery::MotorName:
        return tr("Nieznany silnik");
    case WindowQuery::MotorGroupName:
    case WindowQuery::SensorName:
        break;
    }
    return QString();
}

QList<ActorMgr::ActorRecord> ActorMgr::windowMgrWindows() const
{
    return {};
}

QString ActorMgr::dovantaMgrLookup(DovantaQuery query, int id) const
{
    Q_UNUSED(id)
    if (query == DovantaQuery::RgbColor)
        return tr("Nieznany kolor");
    return tr("Nieznany program");
}

QString ActorMgr::wateringMgrLookup(int v_id) const
{
    Q_UNUSED(v_id)
    return tr("Nieznany zawór");
}

QString ActorMgr::motionMgrLookup(MotionQuery query, int id) const
{
    Q_UNUSED(id)
    if (query == MotionQuery::ConfigTypeName)
        return tr("Nieznane przypisanie");
    return tr("Nieznany czujnik");
}

QList<ActorMgr::ActorRecord> ActorMgr::motionMgrSensors() const
{
    return {};
}

QString ActorMgr::tempSensorMgrLookup(TempSensorQuery query, int sensor_id) const
{
    Q_UNUSED(query)
    Q_UNUSED(sensor_id)
    return tr("Nieznany czujnik");
}

QList<ActorMgr::ActorRecord> ActorMgr::tempSensorMgrSensors() const
{
    return {};
}

QString ActorMgr::radiatorMgrName(int r_id) const
{
    Q_UNUSED(r_id)
    return tr("Nieznany radiator");
}

int ActorMgr::radiatorMgrRoomId(int r_id) const
{
    Q_UNUSED(r_id)
    return 0;
}

QString ActorMgr::heatZoneMgrName(int hz_id) const
{
    Q_UNUSED(hz_id)
    return tr("Nieznana strefa");
}

int ActorMgr::heatZoneMgrRoomId(int hz_id) const
{
    Q_UNUSED(hz_id)
    return 0;
}

QString ActorMgr::hrvMgrName(int hrv_id) const
{
    Q_UNUSED(hrv_id)
    return tr("Nieznany hrv");
}

int ActorMgr::hrvMgrRoomId(int hrv_id) const
{
    Q_UNUSED(hrv_id)
    return 0;
}

QString ActorMgr::humidityMgrLookup(int hs_id) const
{
    Q_UNUSED(hs_id)
    return tr("Nieznany czujnik");
}

QString ActorMgr::stateMachineMgrLookup(StateMachineQuery query, int id) const
{
    Q_UNUSED(id)
    if (query == StateMachineQuery::Name)
        return tr("Nieznany obiekt");
    return tr("Nieznany kontrakton");
}

QList<ActorMgr::ActorRecord> ActorMgr::stateMachineMgrObjects() const
{
    return {};
}

QString ActorMgr::pilotMgrLookup(int pilot_id) const
{
    Q_UNUSED(pilot_id)
    return tr("Nieznany pilot");
}

QList<int> ActorMgr::windSensorMgrIds() const
{
    return {};
}

QList<int> ActorMgr::rainSensorMgrIds() const
{
    return {};
}

QList<int> ActorMgr::lightSensorMgrIds() const
{
    return {};
}

QString ActorMgr::logicMgrLookup(LogicQuery query, int kind) const
{
    Q_UNUSED(query)
    Q_UNUSED(kind)
    return tr("Nieznane zdarzenie");
}

QString ActorMgr::controlPanelMgrLookup(int funct_id) const
{
    Q_UNUSED(funct_id)
    return QString();
}

QString ActorMgr::counterMgrLookup(int ct_id) const
{
    Q_UNUSED(ct_id)
    return tr("Nieznany licznik");
}
