// The e-mail account's refresh: the controller answers the asking client
// with the account as it keeps it (saved ones included), with no message.
#include "simulator/sim-rule-table.h"

namespace {

SimRuleTable::Registration serverRules([](SimRuleTable &table) {
    // Copies of a QDomDocument share their nodes, so this list shows what is later changed in
    // place in the table's documents.
    const QList<QDomDocument> house = table.house();
    table.addHandler(QStringLiteral("request"), QStringLiteral("server"), QStringLiteral("refreshEmailCfg"),
                     [house](const QDomElement &) -> QList<SimReply> {
                         for (const QDomDocument &doc : house) {
                             const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
                             const QDomElement account = module.firstChildElement(QStringLiteral("emailConfig"));
                             // Both the module name and the emailConfig child must match; the
                             // first such document answers.
                             if (module.attribute(QStringLiteral("name")) != QLatin1String("server") || account.isNull())
                                 continue;
                             SimReply reply(QDomDocument(), false);
                             // A deep copy into the reply's own document: setting msg on the
                             // original would change the house, and with it later transfers.
                             QDomElement copy = reply.doc.importNode(doc.documentElement(), true).toElement();
                             reply.doc.appendChild(copy);
                             copy.firstChildElement(QStringLiteral("module"))
                                 .firstChildElement(QStringLiteral("emailConfig"))
                                 .setAttribute(QStringLiteral("msg"), QString());
                             return {reply};
                         }
                         // A house without an account gives no reply.
                         return {};
                     });
});

} // namespace
