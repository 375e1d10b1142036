#pragma once

#include "simulator/sim-clock.h"
#include "simulator/sim-house-keeping.h"

#include <QDomDocument>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>

#include <functional>

struct SimOptions;

// An id for a new record among the children of `parent` keyed by `attr`
// (see nextFreeKey).
int simNextId(const QDomElement &parent, const QString &attr);

// One document the simulator sends in answer to a request.
struct SimReply
{
    SimReply(QDomDocument doc = QDomDocument(), bool toAll = true, int delayMs = 0,
             std::function<bool()> stillValid = {})
        : doc(doc), toAll(toAll), delayMs(delayMs), stillValid(std::move(stillValid))
    {
    }

    QDomDocument doc;
    bool toAll;  // every connected client, or only the one that asked
    int delayMs; // sent this long after the request (a motor that runs for a while)
    // A delayed reply is dropped when this says it no longer holds (the
    // motor was stopped or moved again meanwhile).
    std::function<bool()> stillValid;
};

// Requests and the confirming documents they cause. A request is keyed by its
// root element, its module name (empty without a `module`) and its command
// element's tag. Rules come from XML files (one per module, in the house
// folder's "rules" folder) or from code registered with addHandler.
//
// Rule file format:
//   <rules>
//     <rule module="light" command="setCircuit" to="all">
//       <update><module name="light"><circuitsUpdate>
//         <circuit lc_id="{lc_id}" status="{status}"/>
//       </circuitsUpdate></module></update>
//     </rule>
//   </rules>
// Each child element of a rule is one reply document; "{attr}" in an
// attribute value or text is replaced by that attribute of the command.
// A rule may carry root="demo" (default "request"); to="sender" answers the
// asking client only. A file may also hold <keep> elements: where what the
// simulator confirms lands in the house (see SimHouseKeeping).
//
// Rules that need code live in a source file of their own in simulator/:
//   static SimRuleTable::Registration lightRules([](SimRuleTable &table) {
//       table.addHandler("request", "light", "someCommand", ...);
//   });
class SimRuleTable
{
public:
    using Handler = std::function<QList<SimReply>(const QDomElement &command)>;
    // A change the controller makes on its own, sent to every client.
    using Producer = std::function<QList<SimReply>()>;
    using Installer = void (*)(SimRuleTable &table);

    struct Registration
    {
        explicit Registration(Installer installer) { installers().append(installer); }
    };

    // Adds the rules of every Registration; rule files loaded later win.
    // Installers that keep state read the house's settings documents from
    // house() and the controller's time from clock(), both set before.
    void installRegistered();
    void setHouse(const QList<QDomDocument> &settings) { m_house = settings; }
    const QList<QDomDocument> &house() const { return m_house; }
    void setClock(const SimClock &clock) { m_clock = clock; }
    const SimClock &clock() const { return m_clock; }
    // The server's options, read by handlers when a request comes (tests
    // change them while the server runs).
    void setOptions(const SimOptions *options) { m_options = options; }
    const SimOptions *options() const { return m_options; }

    // Changes "now and then" (SimOptions::liveIntervalMs): each tick asks
    // every producer for its documents, those that follow the clock first.
    void addProducer(Producer producer) { m_producers.append(std::move(producer)); }
    QList<SimReply> produce() const;
    // Changes that follow the clock alone (a program's segment in force):
    // asked at each live tick and before every settings transfer, so that a
    // transfer shows the house at the controller's present time.
    void addClockFollower(Producer follower) { m_followers.append(std::move(follower)); }
    QList<SimReply> followClock() const;

    // Keeps what a document sent to the clients confirms in the house.
    void keep(const QDomDocument &confirmed) const { m_keeping.keep(confirmed, m_house); }
    SimHouseKeeping &keeping() { return m_keeping; }

    bool loadDirectory(const QString &dir, QString *error);
    void addHandler(const QString &root, const QString &module, const QString &command, Handler handler);

    // Replies for a request document; *known is false when no rule matches.
    QList<SimReply> answer(const QDomDocument &request, bool *known) const;

    static QString key(const QString &root, const QString &module, const QString &command);

private:
    static QList<Installer> &installers();

    QHash<QString, Handler> m_handlers;
    QList<Producer> m_producers;
    QList<Producer> m_followers;
    QList<QDomDocument> m_house;
    SimClock m_clock;
    const SimOptions *m_options = nullptr;
    SimHouseKeeping m_keeping;
};
