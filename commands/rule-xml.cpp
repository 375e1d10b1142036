/*
 * Reads and writes the day, actor and e-mail parts of rule XML. The readers walk a container's
 * child elements and return plain lists, empty when the container is missing. The address list is
 * shared state reached through the singleton.
 */
#include "commands/rule-xml.h"

#include "core/singleton.h"

#include <QDebug>

namespace RuleXml {

QList<int> readDays(const QDomElement &rule)
{
    QList<int> days;
    const QDomElement list = rule.firstChildElement(QStringLiteral("days"));
    for (QDomElement d = list.firstChildElement(); !d.isNull(); d = d.nextSiblingElement()) {
        const QString text = d.attribute(QStringLiteral("day"));
        bool ok = false;
        const int day = text.toInt(&ok);
        if (!ok || day < 1 || day > 7) {
            qWarning() << "RuleXml::readDays malformed day:" << text;
            continue;
        }
        days.append(day);
    }
    return days;
}

QList<int> readActors(const QDomElement &rule)
{
    QList<int> ids;
    const QDomElement list = rule.firstChildElement(QStringLiteral("actors"));
    // Unlike the days, ids are not checked: a missing or non-numeric one is kept as 0.
    for (QDomElement a = list.firstChildElement(); !a.isNull(); a = a.nextSiblingElement())
        ids.append(a.attribute(QStringLiteral("actor_id")).toInt());
    return ids;
}

void writeDays(QDomDocument &doc, QDomElement &rule, const QList<int> &days)
{
    QDomElement list = doc.createElement(QStringLiteral("days"));
    for (int day : days) {
        QDomElement d = doc.createElement(QStringLiteral("d"));
        d.setAttribute(QStringLiteral("day"), day);
        list.appendChild(d);
    }
    // Since readDays takes the first `days` element, the rule must not hold one already.
    rule.appendChild(list);
}

void addEmail(const QString &email)
{
    QMap<int, QString> &list = Singleton::getInstance()->emailList;
    if (email.isEmpty() || list.values().contains(email))
        return;
    // The controller's keys need not run without gaps: never overwrite one.
    int key = list.count() + 1;
    // With keys 1, 2 and 4 the count suggests 4, which is taken, so the address goes under 5.
    while (list.contains(key))
        ++key;
    list.insert(key, email);
}

} // namespace RuleXml
