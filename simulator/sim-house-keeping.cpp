/*
 * Applies the simulator's confirmations to the house documents by way of keep rules. add parses a
 * rule and stores it under its module and command; keep walks each command of a confirmed
 * document, looks up its rules, finds the list each one names and hands the records to apply. The
 * rules are the only state held here. The house is changed in place although its list is passed as
 * const, because QDom objects are handles to shared nodes.
 */
#include "simulator/sim-house-keeping.h"

#include <QDebug>

namespace {

// Used both to store and to look up rules, so the two agree on the form, for example
// "watering/planModified".
QString ruleKey(const QString &module, const QString &update)
{
    return module + QLatin1Char('/') + update;
}

QStringList listOf(const QString &text, QChar separator)
{
    // An absent attribute becomes an empty list, which is how a rule without key or attrs is
    // recognised later.
    return text.split(separator, Qt::SkipEmptyParts);
}

// The element at the path below the module element of one of the house's
// documents.
QDomElement findList(const QList<QDomDocument> &house, const QString &module, const QStringList &path)
{
    for (const QDomDocument &doc : house) {
        for (QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module")); !m.isNull();
             m = m.nextSiblingElement(QStringLiteral("module"))) {
            if (m.attribute(QStringLiteral("name")) != module)
                continue;
            QDomElement e = m;
            // A step that is not there gives a null element, and each further step from null stays
            // null, so one check after the loop is enough. The search then goes on with the next
            // module or document.
            for (const QString &step : path)
                e = e.firstChildElement(step);
            if (!e.isNull())
                return e;
        }
    }
    return QDomElement();
}

void replaceChildElements(QDomElement target, const QDomElement &source)
{
    for (QDomElement old = target.firstChildElement(); !old.isNull();) {
        // Fetched before the removal, since a removed node no longer leads to its siblings.
        const QDomElement next = old.nextSiblingElement();
        target.removeChild(old);
        old = next;
    }
    QDomDocument doc = target.ownerDocument();
    for (QDomElement e = source.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        target.appendChild(doc.importNode(e, true));
}

} // namespace

bool SimHouseKeeping::add(const QDomElement &keep, QString *error)
{
    Rule rule;
    rule.module = keep.attribute(QStringLiteral("module"));
    rule.update = keep.attribute(QStringLiteral("update"));
    rule.path = listOf(keep.attribute(QStringLiteral("list")), QLatin1Char('/'));
    rule.record = keep.attribute(QStringLiteral("record"));
    rule.key = listOf(keep.attribute(QStringLiteral("key")), QLatin1Char(','));
    rule.as = keep.attribute(QStringLiteral("as"));
    const QString action = keep.attribute(QStringLiteral("action"));
    // An unknown action empties the path, so the completeness check below turns the rule down.
    if (action == QLatin1String("put"))
        rule.action = Put;
    else if (action == QLatin1String("merge"))
        rule.action = Merge;
    else if (action == QLatin1String("drop"))
        rule.action = Drop;
    else
        rule.path.clear();
    for (const QString &attr : listOf(keep.attribute(QStringLiteral("attrs")), QLatin1Char(','))) {
        const int eq = attr.indexOf(QLatin1Char('='));
        // "state=newState" gives the house name state and the sent name newState; a plain "state"
        // serves as both.
        rule.attrs.append(eq < 0 ? qMakePair(attr, attr) : qMakePair(attr.left(eq), attr.mid(eq + 1)));
    }
    // A drop needs a key: without one, apply would take the list element itself as the record to
    // remove.
    if (rule.module.isEmpty() || rule.update.isEmpty() || rule.path.isEmpty()
        || (rule.action == Drop && rule.key.isEmpty())) {
        *error = QStringLiteral("incomplete keep rule at line %1").arg(keep.lineNumber());
        return false;
    }
    add(rule);
    return true;
}

void SimHouseKeeping::add(const Rule &rule)
{
    // The multi-hash keeps earlier rules under the same key, so one command can update several
    // lists.
    m_rules.insert(ruleKey(rule.module, rule.update), rule);
}

QStringList SimHouseKeeping::unplaced(const QList<QDomDocument> &house) const
{
    QStringList found;
    for (const Rule &rule : m_rules) {
        if (findList(house, rule.module, rule.path).isNull())
            found << rule.module + QLatin1Char(' ') + rule.update + QLatin1Char(' ') + rule.path.join(QLatin1Char('/'));
    }
    return found;
}

void SimHouseKeeping::keep(const QDomDocument &confirmed, const QList<QDomDocument> &house) const
{
    if (m_rules.isEmpty())
        return;
    for (QDomElement module = confirmed.documentElement().firstChildElement(QStringLiteral("module"));
         !module.isNull(); module = module.nextSiblingElement(QStringLiteral("module"))) {
        const QString name = module.attribute(QStringLiteral("name"));
        for (QDomElement command = module.firstChildElement(); !command.isNull();
             command = command.nextSiblingElement()) {
            // Entries with equal keys lie next to each other in a QMultiHash, so the walk starts
            // at the first and stops when the key changes.
            for (auto it = m_rules.constFind(ruleKey(name, command.tagName()));
                 it != m_rules.constEnd() && it.key() == ruleKey(name, command.tagName()); ++it) {
                const Rule &rule = it.value();
                const QDomElement list = findList(house, rule.module, rule.path);
                if (list.isNull()) {
                    qWarning().noquote() << "SimHouseKeeping: the house has no" << rule.path.join(QLatin1Char('/'))
                                         << "for" << name << command.tagName();
                    continue;
                }
                if (rule.record.isEmpty()) {
                    apply(rule, list, command);
                    continue;
                }
                for (QDomElement record = command.firstChildElement(rule.record); !record.isNull();
                     record = record.nextSiblingElement(rule.record))
                    apply(rule, list, record);
            }
        }
    }
}

void SimHouseKeeping::apply(const Rule &rule, QDomElement list, const QDomElement &record) const
{
    QDomElement target;
    if (rule.key.isEmpty()) {
        target = list;
    } else {
        // A record lacking a key attribute is ignored. The missing value would read as an empty
        // string and could match a house record that lacks it too.
        for (const QString &attr : rule.key) {
            if (!record.hasAttribute(attr))
                return;
        }
        for (QDomElement e = list.firstChildElement(); !e.isNull() && target.isNull(); e = e.nextSiblingElement()) {
            bool same = true;
            // All key attributes must agree, compared as text, so "07" does not match "7". The
            // first match is taken.
            for (const QString &attr : rule.key)
                same = same && e.attribute(attr) == record.attribute(attr);
            if (same)
                target = e;
        }
    }
    if (rule.action == Drop) {
        if (!target.isNull())
            list.removeChild(target);
        return;
    }
    if (target.isNull()) {
        if (rule.action == Merge)
            return;
        target = list.ownerDocument().createElement(rule.as.isEmpty() ? record.tagName() : rule.as);
        // Sets the key even when attrs leaves it out, so that the next confirmation finds this
        // record instead of adding another.
        for (const QString &attr : rule.key)
            target.setAttribute(attr, record.attribute(attr));
        list.appendChild(target);
    }
    if (!rule.attrs.isEmpty()) {
        for (const auto &attr : rule.attrs) {
            // An attribute the confirmation does not carry keeps its value in the house.
            if (record.hasAttribute(attr.second))
                target.setAttribute(attr.first, record.attribute(attr.second));
        }
        return;
    }
    const QDomNamedNodeMap attributes = record.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        target.setAttribute(attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    // A confirmation without child elements leaves the house's children as they are.
    if (!record.firstChildElement().isNull())
        replaceChildElements(target, record);
}
