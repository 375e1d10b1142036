#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

// The pieces of rule XML that timed rules, logic rules and motion-light
// tasks share: the week-day list and the e-mail addresses the rules name.
namespace RuleXml {

// The `day` of every child of the rule's first `days` element, in document
// order (1 Monday … 7 Sunday); child names are not checked, the list is
// neither sorted nor freed of repeats. A day that is no number from 1 to 7
// is logged and left out.
QList<int> readDays(const QDomElement &rule);
// The `actor_id` of every child of the rule's first `actors` element, in
// document order: the actors a logic rule or motion-light task watches.
QList<int> readActors(const QDomElement &rule);
// A `days` child of the rule with one `d day="n"` per entry, in list order.
void writeDays(QDomDocument &doc, QDomElement &rule, const QList<int> &days);
// Adds a rule's address to the controller's e-mail list offered by the rule
// editors, unless empty or already listed (exact match), under the next free key.
void addEmail(const QString &email);

} // namespace RuleXml
