// Requests of module "light": the controller switches the circuit and
// confirms with "updateLightStatus" (type 1 status and program, 2 dimmer
// value, 3 RGB values). It starts from the circuits of the house and, while
// the simulator runs live, switches one circuit after another on its own.
#include "simulator/sim-rule-table.h"

#include <QMap>

#include <iterator>
#include <memory>

namespace {

// State of one circuit as requests and live changes alter it. The dimmer and rgb flags come from
// the house and no handler changes them; they decide which extra entries a reply carries.
struct SimCircuit
{
    int status = 0;
    int prog_id = 0;
    bool dimmer = false;
    int dimmer_val = 0;
    int dimmer_upt = 0;
    bool rgb = false;
    QList<int> rgb_val{0, 0, 0};
};

// The handlers and the live producer share one instance through a shared_ptr, so a circuit
// switched live is seen in its new state by the next request.
struct LightState
{
    // Keyed by lc_id; the map's key order is also the order in which live changes visit the
    // circuits.
    QMap<int, SimCircuit> circuits;
    int nextLive = 0; // the circuit the next live change switches
};

// A missing or non-numeric attribute reads as 0, because QString::toInt returns 0 when it fails.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// Looks only at the first module element of each document. Circuits of several light documents
// merge into one map, and a repeated lc_id keeps the values read last.
void readHouse(const QList<QDomDocument> &house, LightState *state)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != QLatin1String("light"))
            continue;
        const QDomElement circuits = module.firstChildElement(QStringLiteral("circuitsConfig"))
                                         .firstChildElement(QStringLiteral("circuits"));
        // A document without the circuit list yields a null element here, so the loop body does
        // not run.
        for (QDomElement e = circuits.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            SimCircuit c;
            c.status = intAttr(e, "status");
            c.prog_id = intAttr(e, "prog_id");
            c.dimmer = intAttr(e, "dimmer") != 0;
            c.dimmer_val = intAttr(e, "dimmer_val");
            c.dimmer_upt = intAttr(e, "dimmer_upt");
            c.rgb = intAttr(e, "rgb") != 0;
            // Without rgb the list keeps its three zeros, so the handlers can index channels 0 to
            // 2 on every circuit.
            if (c.rgb)
                c.rgb_val = {intAttr(e, "rgb_val0"), intAttr(e, "rgb_val1"), intAttr(e, "rgb_val2")};
            state->circuits.insert(intAttr(e, "lc_id"), c);
        }
    }
}

// One update document; each entry is appended as a child of updateLightStatus.
class StatusUpdate
{
public:
    StatusUpdate()
    {
        QDomElement root = doc.createElement(QStringLiteral("update"));
        doc.appendChild(root);
        QDomElement module = doc.createElement(QStringLiteral("module"));
        module.setAttribute(QStringLiteral("name"), QStringLiteral("light"));
        root.appendChild(module);
        status = doc.createElement(QStringLiteral("updateLightStatus"));
        module.appendChild(status);
    }

    void addStatus(int lc_id, const SimCircuit &c)
    {
        QDomElement e = add(lc_id, 1);
        e.setAttribute(QStringLiteral("status"), c.status);
        e.setAttribute(QStringLiteral("prog_id"), c.prog_id);
    }
    void addDimmer(int lc_id, const SimCircuit &c)
    {
        add(lc_id, 2).setAttribute(QStringLiteral("dimmer_val"), c.dimmer_val);
    }
    void addRgb(int lc_id, const SimCircuit &c)
    {
        QDomElement e = add(lc_id, 3);
        for (int i = 0; i < 3; ++i)
            e.setAttribute(QStringLiteral("rgb_val%1").arg(i), c.rgb_val.value(i));
    }

    QList<SimReply> replies() const { return {SimReply{doc, true}}; }

private:
    // QDomElement copies refer to the same node, so attributes the caller sets on the returned
    // element still end up in doc.
    QDomElement add(int lc_id, int type)
    {
        QDomElement e = doc.createElement(QStringLiteral("circuit"));
        e.setAttribute(QStringLiteral("lc_id"), lc_id);
        e.setAttribute(QStringLiteral("type"), type);
        status.appendChild(e);
        return e;
    }

    QDomDocument doc;
    QDomElement status;
};

SimRuleTable::Registration lightRules([](SimRuleTable &table) {
    auto state = std::make_shared<LightState>();
    readHouse(table.house(), state.get());

    // Registers one command: find the circuit, let change alter it, then report its new state. The
    // stored handler holds state by value, which keeps the shared state alive after this function
    // returns.
    auto handle = [&table, state](const char *command, auto change) {
        table.addHandler(QStringLiteral("request"), QStringLiteral("light"), QString::fromLatin1(command),
                         [state, change](const QDomElement &request) -> QList<SimReply> {
                             const int lc_id = intAttr(request, "lc_id");
                             const auto it = state->circuits.find(lc_id);
                             // An unknown lc_id changes nothing and gets an empty reply list.
                             if (it == state->circuits.end())
                                 return {};
                             StatusUpdate update;
                             // The change must come before the entries are added, since they copy
                             // the circuit's values. A dimmer circuit then gets entry type 2
                             // followed by type 1.
                             change(request, *it);
                             if (it->dimmer)
                                 update.addDimmer(lc_id, *it);
                             if (it->rgb)
                                 update.addRgb(lc_id, *it);
                             update.addStatus(lc_id, *it);
                             return update.replies();
                         });
    };

    handle("circuitClicked", [](const QDomElement &, SimCircuit &c) { c.status = c.status ? 0 : 1; });
    // Not a client request: the wall-panel and remote rules switch a circuit
    // on or off through it when a function runs.
    handle("circuitSet", [](const QDomElement &r, SimCircuit &c) { c.status = intAttr(r, "status") ? 1 : 0; });
    handle("dimmerValue", [](const QDomElement &r, SimCircuit &c) {
        // qMax keeps the upper bound from falling below the lower one, which qBound requires. With
        // dimmer_upt 80 a requested 95 becomes 80 and the circuit is on; a requested -5 becomes 0
        // and it is off.
        c.dimmer_val = qBound(0, intAttr(r, "dimmer_val"), qMax(0, c.dimmer_upt));
        c.status = c.dimmer_val > 0 ? 1 : 0;
    });
    handle("rgbValue", [](const QDomElement &r, SimCircuit &c) {
        const int channel = intAttr(r, "channel");
        // A channel outside 0 to 2 leaves the colour alone; the status is still derived from the
        // present values.
        if (channel >= 0 && channel < 3)
            c.rgb_val[channel] = intAttr(r, "rgb_val");
        // Setting the last non-zero channel to 0 switches the circuit off: 0, 40, 0 with channel 1
        // set to 0 gives status 0.
        c.status = (c.rgb_val.at(0) || c.rgb_val.at(1) || c.rgb_val.at(2)) ? 1 : 0;
    });
    handle("rgbColor", [](const QDomElement &r, SimCircuit &c) {
        c.rgb_val = {intAttr(r, "rgb_value0"), intAttr(r, "rgb_value1"), intAttr(r, "rgb_value2")};
        c.status = 1;
    });
    // Shared by both program commands. A non-zero program switches the circuit on, while program 0
    // leaves the status as it was.
    const auto program = [](const QDomElement &r, SimCircuit &c) {
        c.prog_id = intAttr(r, "prog_id");
        if (c.prog_id)
            c.status = 1;
    };
    handle("dimmerProgram", program);
    handle("rgbProgram", program);

    table.addProducer([state]() -> QList<SimReply> {
        if (state->circuits.isEmpty())
            return {};
        // nextLive is a key and starts at 0, which need not exist, hence lowerBound rather than
        // find. With circuits 3, 7 and 9 the calls switch 3, 7, 9 and then 3 again.
        auto it = state->circuits.lowerBound(state->nextLive);
        if (it == state->circuits.end())
            it = state->circuits.begin();
        const auto following = std::next(it);
        state->nextLive = following == state->circuits.end() ? state->circuits.firstKey() : following.key();
        it->status = it->status ? 0 : 1;
        StatusUpdate update;
        // Only the on/off state changed, so no dimmer or colour entry is sent.
        update.addStatus(it.key(), *it);
        return update.replies();
    });
});

} // namespace
