/*
 * Serves a history search from form to result: the fields are preset, their choices become one
 * request, and each found entry is turned into text. It keeps no state, so the caller hands in the
 * widgets and the actor manager at every call.
 */
#include "access/activity-history.h"

#include "catalogue/actor-mgr.h"
#include "core/request.h"

#include <QComboBox>
#include <QDateTimeEdit>

namespace {

// A missing or non-numeric attribute reads as 0.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)).toInt();
}

QString dateTimeText(const QDateTime &dateTime)
{
    // Seconds are cut: the 23:59:59 that setLastMonth sets goes out as 23:59.
    return dateTime.toString(QStringLiteral("yyyy-MM-dd hh:mm"));
}

} // namespace

void ActivityHistory::setLastMonth(QDateTimeEdit *from, QDateTimeEdit *to)
{
    const QDate today = QDate::currentDate();
    // On 31 March this gives 1 March.
    from->setDate(today.addDays(-30));
    to->setDateTime(QDateTime(today, QTime(23, 59, 59)));
}

void ActivityHistory::fillActivities(QComboBox *combo, const QDomNode &node)
{
    // Clearing and filling would otherwise signal a changed choice that the user never made.
    const QSignalBlocker blocker(combo);
    combo->clear();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        combo->addItem(e.attribute(QStringLiteral("text")), intAttr(e, "usa_id"));
}

QDomDocument ActivityHistory::searchRequest(const QString &module, const QString &command, const QString &idName,
                                            const QComboBox *who, const QDateTimeEdit *from,
                                            const QDateTimeEdit *to, const QComboBox *activity)
{
    Request request(module, command);
    // With nothing chosen currentData is invalid, and the id goes out as 0.
    request.setAttribute(idName, who->currentData().toInt())
        .setAttribute(QStringLiteral("la_from"), dateTimeText(from->dateTime()))
        .setAttribute(QStringLiteral("la_to"), dateTimeText(to->dateTime()))
        .setAttribute(QStringLiteral("la_activity"), activity->currentData().toInt());
    return request.document();
}

QString ActivityHistory::commandText(ActorMgr *actorMgr, const QDomElement &entry)
{
    const QString value = entry.attribute(QStringLiteral("actor_value"));
    // Without the actor manager the raw value has to do as the text.
    if (!actorMgr)
        return value;
    return actorMgr->createLaMsg(PanelActorTypes(intAttr(entry, "actor_type")), intAttr(entry, "actor_id"),
                                 PanelCmdTypes(intAttr(entry, "actor_cmd")), value, intAttr(entry, "la_error"));
}
