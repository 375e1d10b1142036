// The controller's own updates ("updateServer" requests): its release notes,
// an announced version, and an update run that reports its progress,
// rewriting its last line, and then asks to shut down. A stop ends the run.
#include "simulator/sim-rule-table.h"

#include <memory>

namespace {

// Gap between the steps of an update run, in milliseconds: the five messages carry delays of 700
// to 3500 and the closing question 4200.
constexpr int stepMs = 700;

// Nests the tag in a module named serverUpdate under the update root and hands the innermost
// element back through *element. That handle shares its node with the returned document, so
// attributes and children a caller adds afterwards still end up in the reply. element must not be
// null.
QDomDocument serverUpdate(const QString &tag, QDomElement *element)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), QStringLiteral("serverUpdate"));
    root.appendChild(module);
    *element = doc.createElement(tag);
    module.appendChild(*element);
    return doc;
}

// The HTML travels as a CDATA section inside one child element.
void addHtml(QDomDocument &doc, QDomElement &element, const QString &html)
{
    QDomElement info = doc.createElement(QStringLiteral("info"));
    info.appendChild(doc.createCDATASection(html));
    element.appendChild(info);
}

SimReply toSender(const QDomDocument &doc, int delayMs = 0, std::function<bool()> stillValid = {})
{
    return SimReply(doc, false, delayMs, std::move(stillValid));
}

QList<SimReply> serverInfo(const QDomElement &)
{
    QDomElement e;
    QDomDocument doc = serverUpdate(QStringLiteral("serverInfo"), &e);
    addHtml(doc, e,
            QStringLiteral("<b>Serwer Velmora 2.0</b><br>Symulator sterownika: dom pokazowy, "
                           "obsługa paneli, pilotów i reguł."));
    return {toSender(doc)};
}

QList<SimReply> updateInfo(const QDomElement &)
{
    QDomElement e;
    QDomDocument doc = serverUpdate(QStringLiteral("updateInfo"), &e);
    e.setAttribute(QStringLiteral("new_version"), 21);
    e.setAttribute(QStringLiteral("min_client"), 20);
    e.setAttribute(QStringLiteral("error"), 0);
    addHtml(doc, e,
            QStringLiteral("<b>Wersja 2.1</b><ul><li>Szybsze wczytywanie pięter</li>"
                           "<li>Nowe reguły czujników</li></ul>"));
    return {toSender(doc)};
}

// The handlers that capture run share one counter, which lives as long as they do. Each call of
// this lambda makes a new one, so separate tables do not cancel each other's runs.
SimRuleTable::Registration updateRules([](SimRuleTable &table) {
    // One update run at a time; a stop or a new run drops the steps still due.
    auto run = std::make_shared<int>(0);
    const QString root = QStringLiteral("request");
    const QString module = QStringLiteral("updateServer");
    table.addHandler(root, module, QStringLiteral("getServerInfo"), serverInfo);
    table.addHandler(root, module, QStringLiteral("checkServerUpdate"), updateInfo);
    table.addHandler(root, module, QStringLiteral("updateServer"), [run](const QDomElement &) {
        const int thisRun = ++*run;
        // thisRun keeps the counter's value from the start of the run: if run 1 is under way and a
        // new request raises the counter to 2, the check carried by run 1's replies turns false.
        const auto current = [run, thisRun] { return *run == thisRun; };
        // A rewrite of 1 replaces the line before, so the three download messages share one line
        // and a full run leaves three lines.
        const struct
        {
            const char *msg;
            int rewrite;
        } steps[] = {
            {"Pobieranie pakietu 0%", 0}, {"Pobieranie pakietu 50%", 1}, {"Pobieranie pakietu 100%", 1},
            {"Sprawdzanie pakietu", 0},   {"Pakiet gotowy do instalacji", 0},
        };
        QList<SimReply> replies;
        int delay = stepMs;
        for (const auto &step : steps) {
            QDomElement e;
            QDomDocument doc = serverUpdate(QStringLiteral("updateResponse"), &e);
            e.setAttribute(QStringLiteral("rewrite"), step.rewrite);
            e.setAttribute(QStringLiteral("msg"), QString::fromUtf8(step.msg));
            e.setAttribute(QStringLiteral("error"), 0);
            replies << toSender(doc, delay, current);
            delay += stepMs;
        }
        // serverUpdate needs a place for the element; the question carries no attributes, so
        // nothing more is done with it.
        QDomElement question;
        replies << toSender(serverUpdate(QStringLiteral("updateQuestion"), &question), delay, current);
        return replies;
    });
    // Raising the counter outdates every earlier run. With no run under way the stop is still
    // confirmed.
    table.addHandler(root, module, QStringLiteral("stopUpdate"), [run](const QDomElement &) {
        ++*run;
        QDomElement e;
        return QList<SimReply>{toSender(serverUpdate(QStringLiteral("updateStopped"), &e))};
    });
    // Answers nothing, but still outdates whatever the run had due.
    table.addHandler(root, module, QStringLiteral("confirmUpdate"), [run](const QDomElement &) {
        ++*run;
        return QList<SimReply>();
    });
});

} // namespace
