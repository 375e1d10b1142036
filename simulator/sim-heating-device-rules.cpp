// Live changes of the heating devices of module "temp": radiators, heat
// zones and HRV valves change their state and humidity sensors their value
// now and then, one device per tick in turn. The client sends no request for
// these devices, so there is nothing to confirm.
#include "simulator/sim-rule-table.h"

#include <QList>
#include <QMap>

#include <memory>

namespace {

struct SimDevice
{
    QString kind; // the list element of the settings document
    int id = 0;
    int room_id = 0;
    int graphState = 0;
    int value = 0; // HRV opening, humidity
};

struct DeviceState
{
    QList<SimDevice> devices;
    int next = 0;
};

int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

void readList(const QDomElement &config, const char *list, const char *kind, const char *idAttr, DeviceState *state)
{
    const QDomElement items = config.firstChildElement(QString::fromLatin1(list));
    for (QDomElement e = items.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        SimDevice d;
        d.kind = QString::fromLatin1(kind);
        d.id = intAttr(e, idAttr);
        d.room_id = intAttr(e, "room_id");
        d.graphState = intAttr(e, "graphState");
        d.value = e.hasAttribute(QStringLiteral("valve")) ? intAttr(e, "valve") : intAttr(e, "humidity");
        if (d.id > 0)
            state->devices.append(d);
    }
}

void readHouse(const QList<QDomDocument> &house, DeviceState *state)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != QLatin1String("temp"))
            continue;
        readList(module.firstChildElement(QStringLiteral("radiatorsConfig")), "radiators", "radiator", "r_id", state);
        readList(module.firstChildElement(QStringLiteral("heatZonesConfig")), "zones", "zone", "hz_id", state);
        readList(module.firstChildElement(QStringLiteral("hrvsConfig")), "hrvs", "hrv", "hrv_id", state);
        readList(module.firstChildElement(QStringLiteral("humidityConfig")), "sensors", "humidity", "hs_id", state);
    }
}

// The next state of a device and the update command that reports it.
QDomDocument change(SimDevice &d)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), QStringLiteral("temp"));
    root.appendChild(module);
    QDomElement command;
    if (d.kind == QLatin1String("radiator")) {
        d.graphState = (d.graphState + 1) % 3;
        command = doc.createElement(QStringLiteral("updateRadiatorState"));
        command.setAttribute(QStringLiteral("r_id"), d.id);
        command.setAttribute(QStringLiteral("room_id"), d.room_id);
        command.setAttribute(QStringLiteral("graphState"), d.graphState);
    } else if (d.kind == QLatin1String("zone")) {
        d.graphState = (d.graphState + 1) % 3;
        command = doc.createElement(QStringLiteral("updateHeatZoneState"));
        command.setAttribute(QStringLiteral("hz_id"), d.id);
        command.setAttribute(QStringLiteral("room_id"), d.room_id);
        command.setAttribute(QStringLiteral("graphState"), d.graphState);
    } else if (d.kind == QLatin1String("hrv")) {
        // The valve opens in steps of a fifth and closes again.
        d.value = d.value >= 100 ? 0 : d.value + 20;
        d.graphState = d.value > 0 ? 1 : 0;
        command = doc.createElement(QStringLiteral("updateHrvState"));
        command.setAttribute(QStringLiteral("hrv_id"), d.id);
        command.setAttribute(QStringLiteral("room_id"), d.room_id);
        command.setAttribute(QStringLiteral("graphState"), d.graphState);
        command.setAttribute(QStringLiteral("valve"), d.value);
    } else {
        // Humidity drifts between 40 % and 70 %.
        d.value = d.value >= 700 ? 405 : d.value + 35;
        command = doc.createElement(QStringLiteral("updateHumidityState"));
        command.setAttribute(QStringLiteral("hs_id"), d.id);
        command.setAttribute(QStringLiteral("humidity"), d.value);
    }
    module.appendChild(command);
    return doc;
}

SimRuleTable::Registration heatingDeviceRules([](SimRuleTable &table) {
    auto state = std::make_shared<DeviceState>();
    readHouse(table.house(), state.get());
    table.addProducer([state]() -> QList<SimReply> {
        if (state->devices.isEmpty())
            return {};
        SimDevice &device = state->devices[state->next % state->devices.size()];
        state->next = (state->next + 1) % state->devices.size();
        return {SimReply{change(device), true}};
    });
});

} // namespace
