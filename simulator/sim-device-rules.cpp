// Device changes sent from the devices page ("deviceUpdate" in the modules
// "device", "dovanta" and "wago"): the controller confirms each with a
// "deviceUpdated" settings document naming the device and the display-error
// kinds it now reports, which are the ones the request chose.
#include "simulator/sim-rule-table.h"

namespace {

QList<SimReply> confirmDeviceUpdate(const QDomElement &command)
{
    SimReply reply;
    QDomDocument &doc = reply.doc;
    QDomElement settings = doc.createElement(QStringLiteral("settings"));
    doc.appendChild(settings);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), QStringLiteral("device"));
    settings.appendChild(module);
    QDomElement updated = doc.createElement(QStringLiteral("deviceUpdated"));
    module.appendChild(updated);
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
    return {reply};
}

SimRuleTable::Registration deviceRules([](SimRuleTable &table) {
    for (const char *module : {"device", "dovanta", "wago"})
        table.addHandler(QStringLiteral("request"), QString::fromLatin1(module), QStringLiteral("deviceUpdate"),
                         confirmDeviceUpdate);
});

} // namespace
