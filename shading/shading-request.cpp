/*
 * Builds the XML requests of the shading domain. Blind and window commands share motor and carry
 * their values as attributes of the request itself, while the watering requests put theirs into
 * child elements. Nothing is sent here; the caller gets the finished document.
 */
#include "shading/shading-request.h"

#include "core/request.h"

namespace ShadingRequest {

namespace {
QDomDocument motor(const QString &module, const char *idName, const QString &command, int id, int status)
{
    Request request(module, command);
    request.setAttribute(QString::fromLatin1(idName), id);
    // A negative status means the command has none and the attribute is left out. 0 is a real
    // value and is written: jaloClicked with 0 moves the blind down.
    if (status >= 0)
        request.setAttribute(QStringLiteral("status"), status);
    return request.document();
}
} // namespace

QDomDocument jalo(const QString &command, int j_id, int status)
{
    return motor(QStringLiteral("jalo"), "j_id", command, j_id, status);
}

QDomDocument window(const QString &command, int w_id, int status)
{
    return motor(QStringLiteral("window"), "w_id", command, w_id, status);
}

QDomDocument valveState(int v_id, int state)
{
    Request request(QStringLiteral("watering"), QStringLiteral("setWateringState"));
    QDomElement v = request.appendElement(QStringLiteral("v"));
    v.setAttribute(QStringLiteral("v_id"), v_id);
    v.setAttribute(QStringLiteral("state"), state);
    return request.document();
}

QDomDocument plan(const PlanFields &p)
{
    // A plan without an id yet is a new one: w_id 7 gives savePlan with that id, w_id 0 gives
    // newPlan with no w_id attribute.
    Request request(QStringLiteral("watering"), p.w_id > 0 ? QStringLiteral("savePlan") : QStringLiteral("newPlan"));
    QDomElement e = request.appendElement(QStringLiteral("plan"));
    if (p.w_id > 0)
        e.setAttribute(QStringLiteral("w_id"), p.w_id);
    e.setAttribute(QStringLiteral("wz_id"), p.wz_id);
    e.setAttribute(QStringLiteral("starttime"), p.starttime);
    e.setAttribute(QStringLiteral("duration"), p.duration);
    e.setAttribute(QStringLiteral("check_damp_sensor"), p.checkDamp ? 1 : 0);
    e.setAttribute(QStringLiteral("check_rain_sensor"), p.checkRain ? 1 : 0);
    e.setAttribute(QStringLiteral("active"), p.active ? 1 : 0);
    QDomElement days = request.appendElement(e, QStringLiteral("days"));
    // One element per day, in the order given; with no days the days element is still there, but
    // empty.
    for (int d : p.days) {
        QDomElement day = request.appendElement(days, QStringLiteral("d"));
        day.setAttribute(QStringLiteral("num"), d);
    }
    return request.document();
}

QDomDocument deletePlan(int w_id, int wz_id)
{
    Request request(QStringLiteral("watering"), QStringLiteral("deletePlan"));
    QDomElement e = request.appendElement(QStringLiteral("plan"));
    e.setAttribute(QStringLiteral("w_id"), w_id);
    e.setAttribute(QStringLiteral("wz_id"), wz_id);
    return request.document();
}

} // namespace ShadingRequest
