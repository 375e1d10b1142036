/*
 * Finds the handler for an incoming request and returns its replies. Handlers come from registered
 * installers, run by installRegistered, and from rule elements in XML files, read by
 * loadDirectory; both end in addHandler under one key made of root, module and command. The answer
 * method builds the same key from a document, so the table has to be filled before requests are
 * answered. Replies that no request asked for come from followClock and produce.
 */
#include "simulator/sim-rule-table.h"
#include "simulator/sim-xml-folder.h"

#include "core/next-free-key.h"

#include <QDir>
#include <QRegularExpression>

namespace {

// Replaces each {name} by the command's attribute of that name: "lamp {lc_id}" with lc_id 4 gives
// "lamp 4". A missing attribute gives an empty string, and braces that do not enclose a plain name
// stay as they are. Inserted values are not searched again.
QString substitute(const QString &text, const QDomElement &command)
{
    static const QRegularExpression placeholder(QStringLiteral("\\{([A-Za-z_][A-Za-z0-9_]*)\\}"));
    if (!text.contains(QLatin1Char('{')))
        return text;
    QString result;
    int last = 0;
    auto it = placeholder.globalMatch(text);
    while (it.hasNext()) {
        const auto match = it.next();
        result += text.midRef(last, match.capturedStart() - last);
        result += command.attribute(match.captured(1));
        last = match.capturedEnd();
    }
    result += text.midRef(last);
    return result;
}

// Changes the tree in place, in attribute values and text at each depth; tag and attribute names
// are not substituted. It must therefore be given a copy of a template.
void fillIn(QDomNode node, const QDomElement &command)
{
    if (node.isElement()) {
        QDomNamedNodeMap attributes = node.attributes();
        for (int i = 0; i < attributes.count(); ++i) {
            QDomAttr attr = attributes.item(i).toAttr();
            attr.setValue(substitute(attr.value(), command));
        }
    } else if (node.isText()) {
        node.setNodeValue(substitute(node.nodeValue(), command));
    }
    for (QDomNode child = node.firstChild(); !child.isNull(); child = child.nextSibling())
        fillIn(child, command);
}

} // namespace

// Elements without the attribute count as id 0, and duplicates fall together in the map.
int simNextId(const QDomElement &parent, const QString &attr)
{
    QMap<int, bool> used;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        used.insert(e.attribute(attr).toInt(), true);
    return nextFreeKey(used);
}

QList<SimRuleTable::Installer> &SimRuleTable::installers()
{
    // Built on first use, so static objects in other source files can reach the list during
    // start-up, whatever the order of their initialization.
    static QList<Installer> list;
    return list;
}

void SimRuleTable::installRegistered()
{
    for (Installer installer : installers())
        installer(*this);
}

QList<SimReply> SimRuleTable::followClock() const
{
    QList<SimReply> replies;
    for (const Producer &follower : m_followers)
        replies << follower();
    return replies;
}

QList<SimReply> SimRuleTable::produce() const
{
    // The followers run first, so their replies come before those of the producers.
    QList<SimReply> replies = followClock();
    for (const Producer &producer : m_producers)
        replies << producer();
    return replies;
}

QString SimRuleTable::key(const QString &root, const QString &module, const QString &command)
{
    return root + QLatin1Char('/') + module + QLatin1Char('/') + command;
}

void SimRuleTable::addHandler(const QString &root, const QString &module, const QString &command, Handler handler)
{
    m_handlers.insert(key(root, module, command), std::move(handler));
}

bool SimRuleTable::loadDirectory(const QString &dir, QString *error)
{
    const QDir folder(dir);
    // A missing folder is not an error; it just adds no rules.
    if (!folder.exists())
        return true;
    QList<SimXmlFile> files;
    if (!readXmlFolder(dir, &files, error))
        return false;
    for (const SimXmlFile &file : files) {
        const QDomDocument &doc = file.doc;
        for (QDomElement keep = doc.documentElement().firstChildElement(QStringLiteral("keep")); !keep.isNull();
             keep = keep.nextSiblingElement(QStringLiteral("keep"))) {
            // The message gets the file's path in front, so error must point to a string.
            if (!m_keeping.add(keep, error)) {
                *error = file.path + QStringLiteral(": ") + *error;
                return false;
            }
        }
        for (QDomElement rule = doc.documentElement().firstChildElement(QStringLiteral("rule")); !rule.isNull();
             rule = rule.nextSiblingElement(QStringLiteral("rule"))) {
            QList<QDomElement> templates;
            for (QDomElement reply = rule.firstChildElement(); !reply.isNull(); reply = reply.nextSiblingElement())
                templates.append(reply);
            // Replies go to all unless the rule says "sender"; other values also mean all.
            const bool toAll = rule.attribute(QStringLiteral("to"), QStringLiteral("all")) != QLatin1String("sender");
            addHandler(rule.attribute(QStringLiteral("root"), QStringLiteral("request")),
                       rule.attribute(QStringLiteral("module")), rule.attribute(QStringLiteral("command")),
                       [templates, toAll](const QDomElement &command) {
                           QList<SimReply> replies;
                           for (const QDomElement &tmpl : templates) {
                               SimReply reply;
                               reply.toAll = toAll;
                               // The deep copy keeps the placeholders in the template intact for
                               // the next request.
                               reply.doc.appendChild(reply.doc.importNode(tmpl, true));
                               fillIn(reply.doc.documentElement(), command);
                               replies.append(reply);
                           }
                           return replies;
                       });
        }
    }
    return true;
}

QList<SimReply> SimRuleTable::answer(const QDomDocument &request, bool *known) const
{
    const QDomElement root = request.documentElement();
    const QDomElement module = root.firstChildElement(QStringLiteral("module"));
    // Without a module element the root's first child is the command, and the module part of the
    // key is empty.
    const QDomElement command = module.isNull() ? root.firstChildElement() : module.firstChildElement();
    const QString name = module.attribute(QStringLiteral("name"));
    auto it = m_handlers.constFind(key(root.tagName(), name, command.tagName()));
    if (it == m_handlers.constEnd() && command.isNull())
        it = m_handlers.constFind(key(root.tagName(), name, QString()));
    *known = it != m_handlers.constEnd();
    // With no command element the handler receives the root. Known is true even when the handler
    // returns no replies, which separates a refused request from one without a handler.
    return *known ? (*it)(command.isNull() ? root : command) : QList<SimReply>();
}
