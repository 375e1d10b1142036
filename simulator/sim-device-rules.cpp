// Device changes sent from the devices page ("deviceUpdate" in the modules
// "device", "dovanta" and "wago"). The controller renames the actor behind
// the device and announces it in the actor's own module, as any rename; it
// stores a dimmer's or RGB circuit's switching mode and time (announcing
// the circuit only with SimOptions::deviceCircuitUpdate); then it confirms
// the change with a "deviceUpdated" settings document naming the device and
// the display-error kinds it now reports, which are the ones the request
// chose. Every panel hears all of them, in this order, so that the
// confirmation finds the name already known. The display errors chosen stay with the
// device's data point, and the status of the xComfort data points (asked
// for by "getDeviceStatus" in module "device") reports them as kept.
#include "simulator/sim-rule-table.h"

#include "core/actor-types.h"
#include "simulator/sim-options.h"

namespace {

// Where a rename of one kind of actor is announced: the update element in
// the actor's module, with the id and name either on it or on its one
// record element.
struct NameUpdate
{
    int actor_type;
    const char *module;
    const char *update;
    const char *record; // nullptr: the update element carries the id and name
    const char *idAttr;
    const char *nameAttr;
};

const NameUpdate nameUpdates[] = {
    {ActorCircuit, "light", "updateLightStatus", "circuit", "lc_id", "name"},
    {ActorDimmer, "light", "updateLightStatus", "circuit", "lc_id", "name"},
    {ActorRgb, "light", "updateLightStatus", "circuit", "lc_id", "name"},
    {ActorJalo, "jalo", "updateJaloName", nullptr, "j_id", "name"},
    {ActorWindowMotor, "window", "updateWindowMotorName", nullptr, "wm_id", "name"},
    {ActorWindowSensor, "window", "updateWindowSensorName", nullptr, "ws_id", "name"},
    {ActorValve, "watering", "updateValveName", "v", "v_id", "name"},
    {ActorRadiator, "temp", "updateRadiatorName", nullptr, "r_id", "name"},
    {ActorMotionSensor, "motion", "motionSensorNameUpdate", nullptr, "ms_id", "name"},
    {ActorTempSensor, "temp", "updateTempSensorName", nullptr, "sensor_id", "name"},
    {ActorKontrakton, "stateMachine", "updateKontraktonName", nullptr, "k_id", "name"},
    {ActorHeatZone, "temp", "updateHeatZoneName", nullptr, "hz_id", "name"},
    {ActorHrv, "temp", "updateHrvName", nullptr, "hrv_id", "name"},
    {ActorHumiditySensor, "temp", "updateHumidityName", nullptr, "hs_id", "name"},
    {ActorCounter, "counter", "updateCounterName", nullptr, "ct_id", "ct_name"},
};

// A light update's entry of type 6 is a circuit's new name.
const int lightNameEntry = 6;

QString latin(const char *text)
{
    return QString::fromLatin1(text);
}

// <root><module name="module"><command/></module></root>; the command element.
QDomElement moduleDoc(QDomDocument &doc, const QString &root, const QString &module, const QString &command)
{
    QDomElement top = doc.createElement(root);
    doc.appendChild(top);
    QDomElement m = doc.createElement(QStringLiteral("module"));
    m.setAttribute(QStringLiteral("name"), module);
    top.appendChild(m);
    QDomElement e = doc.createElement(command);
    m.appendChild(e);
    return e;
}

QList<SimReply> renameActor(const QDomElement &command)
{
    const QString name = QStringLiteral("name");
    if (!command.hasAttribute(name))
        return {};
    const int actor_type = command.attribute(QStringLiteral("actor_type")).toInt();
    for (const NameUpdate &kind : nameUpdates) {
        if (kind.actor_type != actor_type)
            continue;
        SimReply reply;
        QDomElement e = moduleDoc(reply.doc, QStringLiteral("update"), latin(kind.module), latin(kind.update));
        if (kind.record) {
            QDomElement record = reply.doc.createElement(latin(kind.record));
            e.appendChild(record);
            e = record;
        }
        e.setAttribute(latin(kind.idAttr), command.attribute(QStringLiteral("actor_id")));
        if (QLatin1String(kind.module) == QLatin1String("light"))
            e.setAttribute(QStringLiteral("type"), lightNameEntry);
        e.setAttribute(latin(kind.nameAttr), command.attribute(name));
        return {reply};
    }
    return {};
}

QDomElement houseCircuit(const QList<QDomDocument> &house, const QString &lc_id)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != QLatin1String("light"))
            continue;
        const QDomElement circuits = module.firstChildElement(QStringLiteral("circuitsConfig"))
                                         .firstChildElement(QStringLiteral("circuits"));
        for (QDomElement c = circuits.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (c.attribute(QStringLiteral("lc_id")) == lc_id)
                return c;
        }
    }
    return QDomElement();
}

// The switching mode and time the request chose stay with a dimmer's or RGB
// circuit in the house. With SimOptions::deviceCircuitUpdate the circuit's
// update follows, with what such an update carries: its id, state, program,
// value and mode, never its time.
QList<SimReply> setSwitching(const QList<QDomDocument> &house, const QDomElement &command, bool announce)
{
    const QString onofftype = QStringLiteral("onofftype");
    const int actor_type = command.attribute(QStringLiteral("actor_type")).toInt();
    if ((actor_type != ActorDimmer && actor_type != ActorRgb) || !command.hasAttribute(onofftype))
        return {};
    QDomElement circuit = houseCircuit(house, command.attribute(QStringLiteral("actor_id")));
    if (circuit.isNull())
        return {};
    const bool rgb = circuit.attribute(QStringLiteral("rgb")).toInt() != 0;
    circuit.setAttribute(onofftype, command.attribute(onofftype));
    const QString time = command.attribute(QStringLiteral("dimmer_time"));
    if (!time.isEmpty())
        circuit.setAttribute(rgb ? QStringLiteral("rgb_time") : QStringLiteral("dimmer_time"), time);
    if (!announce)
        return {};
    SimReply reply;
    QDomElement update = moduleDoc(reply.doc, QStringLiteral("settings"), QStringLiteral("light"),
                                   QStringLiteral("circuitsUpdate"));
    QDomElement changed = reply.doc.createElement(QStringLiteral("circuit"));
    QStringList carried{QStringLiteral("lc_id"), QStringLiteral("status"), QStringLiteral("prog_id")};
    if (rgb)
        carried << QStringLiteral("rgb_val0") << QStringLiteral("rgb_val1") << QStringLiteral("rgb_val2");
    else if (circuit.attribute(QStringLiteral("dimmer")).toInt() != 0)
        carried << QStringLiteral("dimmer_val");
    carried << onofftype;
    for (const QString &attr : qAsConst(carried))
        changed.setAttribute(attr, circuit.attribute(attr));
    update.appendChild(changed);
    return {reply};
}

// The house's list of devices of one family: the xComfort data points
// ("datapointConfig") or the LED gateway's devices ("dovantaDevice").
QDomElement houseDevices(const QList<QDomDocument> &house, const QString &list)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != QLatin1String("device"))
            continue;
        const QDomElement devices = module.firstChildElement(list);
        if (!devices.isNull())
            return devices;
    }
    return QDomElement();
}

QDomElement houseDataPoints(const QList<QDomDocument> &house)
{
    return houseDevices(house, QStringLiteral("datapointConfig"));
}

// The confirmed device's display errors replace its record's; its last
// actions stay.
void keepDispErr(const QList<QDomDocument> &house, const QDomElement &device)
{
    const QString type = device.attribute(QStringLiteral("actor_type"));
    const QString id = device.attribute(QStringLiteral("actor_id"));
    for (const QString &list : {QStringLiteral("datapointConfig"), QStringLiteral("dovantaDevice")}) {
        for (QDomElement dp = houseDevices(house, list).firstChildElement(); !dp.isNull();
             dp = dp.nextSiblingElement()) {
            if (dp.attribute(QStringLiteral("actor_type")) != type || dp.attribute(QStringLiteral("actor_id")) != id)
                continue;
            const QDomNode kept =
                dp.ownerDocument().importNode(device.firstChildElement(QStringLiteral("dispErr")), true);
            const QDomElement old = dp.firstChildElement(QStringLiteral("dispErr"));
            if (old.isNull())
                dp.insertBefore(kept, dp.firstChild());
            else
                dp.replaceChild(kept, old);
            return;
        }
    }
}

// Every data point's status, as the house keeps it, to the asking panel.
QList<SimReply> dataPointStatuses(const QList<QDomDocument> &house)
{
    QList<SimReply> replies;
    for (QDomElement dp = houseDataPoints(house).firstChildElement(); !dp.isNull(); dp = dp.nextSiblingElement()) {
        SimReply reply(QDomDocument(), false);
        QDomElement status = moduleDoc(reply.doc, QStringLiteral("settings"), QStringLiteral("device"),
                                       QStringLiteral("xcDeviceStatus"));
        for (const char *attr : {"actor_type", "actor_id", "signal", "battery", "last_date", "last_value"})
            status.setAttribute(latin(attr), dp.attribute(latin(attr)));
        for (const QString &child : {QStringLiteral("dispErr"), QStringLiteral("devErrorList")}) {
            const QDomElement kept = dp.firstChildElement(child);
            status.appendChild(kept.isNull() ? reply.doc.createElement(child) : reply.doc.importNode(kept, true));
        }
        replies << reply;
    }
    return replies;
}

SimReply confirmDeviceUpdate(const QDomElement &command)
{
    SimReply reply;
    QDomDocument &doc = reply.doc;
    QDomElement updated = moduleDoc(doc, QStringLiteral("settings"), QStringLiteral("device"),
                                    QStringLiteral("deviceUpdated"));
    QDomElement device = doc.createElement(QStringLiteral("device"));
    device.setAttribute(QStringLiteral("actor_type"), command.attribute(QStringLiteral("actor_type")));
    device.setAttribute(QStringLiteral("actor_id"), command.attribute(QStringLiteral("actor_id")));
    updated.appendChild(device);
    QDomElement dispErr = doc.createElement(QStringLiteral("dispErr"));
    device.appendChild(dispErr);
    const QDomElement chosen = command.firstChildElement(QStringLiteral("dispErr"));
    for (QDomElement er = chosen.firstChildElement(QStringLiteral("er")); !er.isNull();
         er = er.nextSiblingElement(QStringLiteral("er"))) {
        QDomElement copy = doc.createElement(QStringLiteral("er"));
        copy.setAttribute(QStringLiteral("disp_err_id"), er.attribute(QStringLiteral("disp_err_id")));
        dispErr.appendChild(copy);
    }
    return reply;
}

SimRuleTable::Registration deviceRules([](SimRuleTable &table) {
    // The house's documents are shared, not copied: the handler sees the
    // circuits' state as the simulator keeps it.
    const QList<QDomDocument> house = table.house();
    const SimOptions *options = table.options();
    const auto update = [house, options](const QDomElement &command) {
        QList<SimReply> replies = renameActor(command);
        replies << setSwitching(house, command, options && options->deviceCircuitUpdate);
        const SimReply confirmed = confirmDeviceUpdate(command);
        keepDispErr(house, confirmed.doc.documentElement().firstChildElement().firstChildElement().firstChildElement());
        replies << confirmed;
        return replies;
    };
    for (const char *module : {"device", "dovanta", "wago"})
        table.addHandler(QStringLiteral("request"), latin(module), QStringLiteral("deviceUpdate"), update);
    table.addHandler(QStringLiteral("request"), QStringLiteral("device"), QStringLiteral("getDeviceStatus"),
                     [house](const QDomElement &) { return dataPointStatuses(house); });
});

} // namespace
