// The gateway family's requests that a plain substitution cannot answer: an
// added program or colour gets a new id from the controller, and saved
// programs and orders come back with every step or row they carried.
#include "simulator/sim-rule-table.h"

namespace {

// Ids above those of the sample house.
int nextId = 100;

// Wraps one command element in the envelope each reply here uses: an update root holding a single
// dovanta module. The callback receives the reply's own document so that the element is created
// in, or imported into, the tree that will hold it.
SimReply update(const std::function<QDomElement(QDomDocument &)> &command)
{
    SimReply reply;
    QDomDocument &doc = reply.doc;
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), QStringLiteral("dovanta"));
    root.appendChild(module);
    module.appendChild(command(doc));
    return reply;
}

// A new program: half-way up and back, five seconds.
QDomElement newProgram(QDomDocument &doc, const QString &tag, bool rgb)
{
    // LED programs, RGB programs and colours draw on this one counter, so an id is not handed out
    // twice in a run, even across kinds. It is raised before use, so the first id is 101.
    const int id = ++nextId;
    QDomElement e = doc.createElement(tag);
    e.setAttribute(QStringLiteral("prog_id"), id);
    e.setAttribute(QStringLiteral("order_id"), id);
    e.setAttribute(QStringLiteral("name"), QStringLiteral("Nowy program %1").arg(id));
    if (rgb) {
        for (int c = 0; c < 3; ++c)
            e.setAttribute(QStringLiteral("rgb_value%1").arg(c), 0);
    } else {
        e.setAttribute(QStringLiteral("led_value"), 0);
    }
    QDomElement seq = doc.createElement(QStringLiteral("seq"));
    e.appendChild(seq);
    // An LED program gets one pass and two steps; an RGB program gets three passes and six steps.
    // seq_id starts again at 0 for each colour, so an RGB step is told apart by channel and seq_id
    // together.
    for (int c = 0; c < (rgb ? 3 : 1); ++c) {
        for (int step = 0; step < 2; ++step) {
            QDomElement s = doc.createElement(QStringLiteral("s"));
            s.setAttribute(QStringLiteral("seq_id"), step);
            s.setAttribute(QStringLiteral("value"), step == 0 ? 255 : 0);
            s.setAttribute(QStringLiteral("duration"), 250);
            if (rgb)
                s.setAttribute(QStringLiteral("channel"), c);
            seq.appendChild(s);
        }
    }
    return e;
}

QDomElement newColor(QDomDocument &doc)
{
    const int id = ++nextId;
    QDomElement e = doc.createElement(QStringLiteral("rgbColorAdded"));
    e.setAttribute(QStringLiteral("color_id"), id);
    e.setAttribute(QStringLiteral("order_id"), id);
    e.setAttribute(QStringLiteral("name"), QStringLiteral("Nowy kolor %1").arg(id));
    for (int c = 0; c < 3; ++c)
        e.setAttribute(QStringLiteral("rgb_val%1").arg(c), 255);
    return e;
}

// The confirmation repeats the request's command whole.
SimRuleTable::Handler echo()
{
    return [](const QDomElement &command) {
        // The deep import brings the child elements along, which is how steps and order rows come
        // back. Capturing command by reference works because update runs the callback before it
        // returns.
        return QList<SimReply>{update([&command](QDomDocument &doc) { return doc.importNode(command, true).toElement(); })};
    };
}

// The three add handlers ignore the request element, so nothing the client sent shapes the new
// record.
SimRuleTable::Registration dovantaRules([](SimRuleTable &table) {
    const QString request = QStringLiteral("request");
    const QString module = QStringLiteral("dovanta");
    table.addHandler(request, module, QStringLiteral("addLedProgram"), [](const QDomElement &) {
        return QList<SimReply>{
            update([](QDomDocument &doc) { return newProgram(doc, QStringLiteral("ledProgramAdded"), false); })};
    });
    table.addHandler(request, module, QStringLiteral("addRgbProgram"), [](const QDomElement &) {
        return QList<SimReply>{
            update([](QDomDocument &doc) { return newProgram(doc, QStringLiteral("rgbProgramAdded"), true); })};
    });
    table.addHandler(request, module, QStringLiteral("addRgbColor"), [](const QDomElement &) {
        return QList<SimReply>{update(newColor)};
    });
    // One handler serves all five commands, because echo takes the tag from the request itself.
    for (const char *command : {"saveLedProgram", "saveRgbProgram", "saveColorOrder", "saveLedOrder", "saveRgbOrder"})
        table.addHandler(request, module, QString::fromLatin1(command), echo());
});

} // namespace
