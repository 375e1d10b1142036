// Requests of module "temp": the controller changes a room's program, a
// segment's asked temperature, adds, changes or deletes a program and
// confirms with the update of the same name (updateProgram for a change, a
// new sp_id for an added program); the room popup's history request is answered to
// the asking client with a history of the day so far. While the simulator
// runs live, room temperatures drift towards their asked values, rooms change
// their heating state with them, and programs move on with the clock.
#include "simulator/sim-rule-table.h"

#include "core/next-free-key.h"

#include <QDateTime>
#include <QMap>
#include <QTime>
#include <QtMath>

#include <memory>

namespace {

// Temperatures are whole tenths of a degree, so asked values stay between 5.0 and 30.0 degrees.
const int minAskedTemp = 50;
const int maxAskedTemp = 300;
// The room mode in which askedTemp takes the room's tempvent instead of its program.
const int windowsOpen = 4;
// History samples of the day, minutes apart.
const int historyStepMins = 15;

// A segment has no end of its own: it holds until the start of another one is reached.
struct SimSegment
{
    // Invalid if the text does not read as HH:mm:ss; segmentAt then passes the segment over.
    QTime from;
    int askedTemp = 0;
};

// A program is kept twice, in these fields and in houseElement, and a change has to reach both.
// setSegment, keepAskedTemp and storeProgram see to the element.
struct SimProgram
{
    // If not 0, askedTemp leaves out the room's wheel.
    int strict = 0;
    QMap<int, SimSegment> segments; // by num
    // The num of the segment in force. currTemp repeats that segment's askedTemp and has to be
    // updated whenever either of them changes.
    int currSeq = 0;
    int currTemp = 0;
    // The program's element in the house document that every handshake
    // sends: it follows the segment in force, so a client that connects
    // later starts from the right one.
    QDomElement houseElement;
};

// Put together from two house documents: tempConfig gives the first four fields, roomsHeatConfig
// the others. Afterwards only temp, mode and program change.
struct SimRoom
{
    int temp = 0;
    // An offset in tenths of a degree added to the program's temperature; below 0 it makes the
    // room cooler.
    int wheel = 0;
    bool heatcfg = false;
    bool coolcfg = false;
    // The producer works out 1 (within tolerance), 2 (too cold) and 3 (too warm, with cooling
    // configured); 4 is windowsOpen and comes from the house.
    int mode = 0;
    int tempvent = 0;
    int tolerance = 0;
    int program = 0;
};

// The handlers, the clock follower and the producer work on one such state: the follower sets a
// program's currTemp, and the producer reads it through askedTemp and moves the rooms towards it.
struct TempState
{
    QMap<int, SimRoom> rooms;
    QMap<int, SimProgram> programs;
    // The house document's list of programs: added, changed and deleted
    // programs follow in it, so a client that connects later sees them.
    QDomElement programsConfig;
};

// A missing or non-numeric attribute reads as 0.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}

// The order of the house's documents does not matter: the first one that mentions a room or
// program creates it in the map, and another that mentions the same room fills in its remaining
// fields.
void readHouse(const QList<QDomDocument> &house, TempState *state)
{
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != QLatin1String("temp"))
            continue;
        const QDomElement top = module.firstChildElement();
        for (QDomElement e = top.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (top.tagName() == QLatin1String("tempConfig")) {
                SimRoom &room = state->rooms[intAttr(e, "room_id")];
                room.temp = intAttr(e, "temp");
                room.wheel = intAttr(e, "wheel");
                room.heatcfg = intAttr(e, "heatcfg") != 0;
                room.coolcfg = intAttr(e, "coolcfg") != 0;
            } else if (top.tagName() == QLatin1String("roomsHeatConfig")) {
                SimRoom &room = state->rooms[intAttr(e, "room_id")];
                room.mode = intAttr(e, "mode");
                room.tempvent = intAttr(e, "tempvent");
                room.tolerance = intAttr(e, "tolerance");
                room.program = intAttr(e, "program");
            } else if (top.tagName() == QLatin1String("programsTempConfig")) {
                // A QDomElement is a handle to a shared node, not a copy. Later writes through
                // programsConfig and houseElement therefore change the house document itself,
                // although the list is const here.
                state->programsConfig = top;
                SimProgram &program = state->programs[intAttr(e, "sp_id")];
                program.strict = intAttr(e, "sp_strict");
                program.currSeq = intAttr(e, "currSpSeq");
                program.currTemp = intAttr(e, "currSpTemp");
                program.houseElement = e;
                const QDomElement data = e.firstChildElement(QStringLiteral("programData"));
                for (QDomElement s = data.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
                    SimSegment segment;
                    segment.from = QTime::fromString(s.attribute(QStringLiteral("from")), QStringLiteral("HH:mm:ss"));
                    segment.askedTemp = intAttr(s, "askedTemp");
                    program.segments.insert(intAttr(s, "num"), segment);
                }
            }
        }
    }
}

// Open windows go before the program, and a strict program before the wheel. Otherwise 210 with a
// wheel of 15 gives 225, while 295 with 15 gives 310 and is cut to 300.
int askedTemp(const TempState &state, const SimRoom &room)
{
    if (room.mode == windowsOpen)
        return room.tempvent;
    // A room whose program is not in the map gets an empty one with temperature 0, which the lower
    // bound below lifts to at least 50.
    const SimProgram program = state.programs.value(room.program);
    if (program.strict)
        return program.currTemp;
    return qBound(minAskedTemp, program.currTemp + room.wheel, maxAskedTemp);
}

// The segment in force at time: the last one that began before it.
int segmentAt(const SimProgram &program, QTime time)
{
    // Stays the answer if no segment has begun yet today: with the first start at 06:00, a program
    // at 05:00 remains in the segment it was in, such as that of the evening before.
    int found = program.currSeq;
    QTime foundFrom;
    for (auto it = program.segments.cbegin(); it != program.segments.cend(); ++it) {
        // Start times are compared because the order of the nums need not be that of the day; of
        // two equal starts the higher num wins. With starts at 00:00, 06:00 and 22:00, the time
        // 05:59 gives the first segment and 06:00 the second.
        if (it->from.isValid() && it->from <= time && (foundFrom.isNull() || it->from >= foundFrom)) {
            found = it.key();
            foundFrom = it->from;
        }
    }
    return found;
}

// <update><module name="temp"><command …/></module></update>
QDomElement newUpdate(QDomDocument &doc, const QString &command)
{
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), QStringLiteral("temp"));
    root.appendChild(module);
    QDomElement e = doc.createElement(command);
    module.appendChild(e);
    return e;
}

// Switches the segment in the state and in the house document together. A seq without a segment
// would give temperature 0, so callers pass what segmentAt returned.
void setSegment(SimProgram &program, int seq)
{
    program.currSeq = seq;
    program.currTemp = program.segments.value(seq).askedTemp;
    program.houseElement.setAttribute(QStringLiteral("currSpSeq"), seq);
    program.houseElement.setAttribute(QStringLiteral("currSpTemp"), program.currTemp);
}

// Every program moves to the segment in force at time; one update per
// program that moved.
QList<SimReply> followSegments(TempState &state, QTime time)
{
    QList<SimReply> replies;
    for (auto it = state.programs.begin(); it != state.programs.end(); ++it) {
        const int seq = segmentAt(*it, time);
        // Without this test each call would send an update for every program, moved or not.
        if (seq == it->currSeq)
            continue;
        // Has to come before the update is built, which reads the new currTemp from the program.
        setSegment(*it, seq);
        QDomDocument doc;
        QDomElement e = newUpdate(doc, QStringLiteral("updateProgramSeq"));
        e.setAttribute(QStringLiteral("sp_id"), it.key());
        e.setAttribute(QStringLiteral("sp_seq"), seq);
        e.setAttribute(QStringLiteral("sp_temp"), it->currTemp);
        replies.append(SimReply{doc, true});
    }
    return replies;
}

// The segment's asked temperature in the program's house element.
void keepAskedTemp(SimProgram &program, int seq, int asked)
{
    // Only the document is written here; setAskedTemp has already changed the segment and currTemp
    // in the state.
    const QDomElement data = program.houseElement.firstChildElement(QStringLiteral("programData"));
    for (QDomElement s = data.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        if (intAttr(s, "num") == seq)
            s.setAttribute(QStringLiteral("askedTemp"), asked);
    }
    // currSpTemp describes the segment in force, so a change to another segment leaves it alone.
    // setSegment brings the new value in when that segment begins.
    if (program.currSeq == seq)
        program.houseElement.setAttribute(QStringLiteral("currSpTemp"), asked);
}

// The segments of a program element as the editor sends them.
void readSegments(const QDomElement &program, SimProgram *sim)
{
    // The client sends the whole program, so segments it left out have to disappear here.
    sim->segments.clear();
    const QDomElement data = program.firstChildElement(QStringLiteral("programData"));
    for (QDomElement s = data.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        SimSegment segment;
        segment.from = QTime::fromString(s.attribute(QStringLiteral("from")), QStringLiteral("HH:mm:ss"));
        segment.askedTemp = intAttr(s, "askedTemp");
        sim->segments.insert(intAttr(s, "num"), segment);
    }
}

// Nothing is recorded during the day: the samples are worked out from the room's present
// temperature, so the whole curve shifts when the room has drifted between two requests.
SimReply history(const TempState &state, int room_id, QTime now)
{
    QDomDocument doc;
    QDomElement e = newUpdate(doc, QStringLiteral("getTempHistory"));
    e.setAttribute(QStringLiteral("room_id"), room_id);
    const SimRoom room = state.rooms.value(room_id);
    // A gentle daily swing around the room's temperature, cooler at night.
    for (int mins = 0; mins <= now.hour() * 60 + now.minute(); mins += historyStepMins) {
        // The quarter day taken off puts the low point at midnight and the high point at noon: 0
        // minutes give -0.25 of a turn and a sine of -1, 360 give 0, and 720 give 0.25 and a sine
        // of 1.
        const double phase = (mins / 1440.0 - 0.25) * 2 * M_PI;
        // The second sine adds a ripple of up to 0.3 degrees. For a room at 210, midnight gives
        // 210 - 12 = 198, and noon gives 210 + 12 + 1.7, rounded to 224.
        const int ct = room.temp + qRound(12 * qSin(phase) + 3 * qSin(mins / 37.0));
        QDomElement t = doc.createElement(QStringLiteral("t"));
        t.setAttribute(QStringLiteral("d"), QTime(0, 0).addSecs(mins * 60).toString(QStringLiteral("hh:mm")));
        t.setAttribute(QStringLiteral("ct"), ct);
        e.appendChild(t);
    }
    // false keeps the reply to the asking client; the updates that change the house are sent with
    // true.
    return SimReply{doc, false};
}

SimRuleTable::Registration tempRules([](SimRuleTable &table) {
    auto state = std::make_shared<TempState>();
    readHouse(table.house(), state.get());
    // The lambdas below capture the clock by value, since they are used after this function has
    // returned.
    const SimClock clock = table.clock();
    // The house's programs start at the segment of the controller's time,
    // before any client reads them.
    for (SimProgram &program : state->programs)
        setSegment(program, segmentAt(program, clock.now().time()));
    const QString request = QStringLiteral("request");
    const QString temp = QStringLiteral("temp");

    table.addHandler(request, temp, QStringLiteral("getTempHistory"),
                     [state, clock](const QDomElement &command) -> QList<SimReply> {
                         const int room_id = intAttr(command, "room_id");
                         // Without this check an unknown room would get a curve around 0.
                         if (!state->rooms.contains(room_id))
                             return {};
                         return {history(*state, room_id, clock.now().time())};
                     });

    table.addHandler(request, temp, QStringLiteral("setTempProg"),
                     [state](const QDomElement &command) -> QList<SimReply> {
                         const int room_id = intAttr(command, "room_id");
                         const int sp_id = intAttr(command, "sp_id");
                         if (!state->rooms.contains(room_id) || !state->programs.contains(sp_id))
                             return {};
                         // No temperature is sent here: the producer finds the new program through
                         // askedTemp the next time it runs.
                         state->rooms[room_id].program = sp_id;
                         QDomDocument doc;
                         QDomElement e = newUpdate(doc, QStringLiteral("setTempProg"));
                         e.setAttribute(QStringLiteral("room_id"), room_id);
                         e.setAttribute(QStringLiteral("sp_id"), sp_id);
                         // Tells the clients which segment of the newly chosen program is in
                         // force.
                         e.setAttribute(QStringLiteral("sp_seq"), state->programs.value(sp_id).currSeq);
                         return {SimReply{doc, true}};
                     });

    table.addHandler(request, temp, QStringLiteral("setAskedTemp"),
                     [state](const QDomElement &command) -> QList<SimReply> {
                         const int sp_id = intAttr(command, "sp_id");
                         const int sp_seq = intAttr(command, "sp_seq");
                         auto program = state->programs.find(sp_id);
                         if (program == state->programs.end() || !program->segments.contains(sp_seq))
                             return {};
                         // The bounded value is both stored and confirmed: a request for 350 is
                         // answered with 300, so clients show what was taken.
                         const int asked = qBound(minAskedTemp, intAttr(command, "askedTemp"), maxAskedTemp);
                         program->segments[sp_seq].askedTemp = asked;
                         // askedTemp reads currTemp, not the segment, so a change to the segment
                         // in force has to be copied there to reach the rooms.
                         if (program->currSeq == sp_seq)
                             program->currTemp = asked;
                         keepAskedTemp(*program, sp_seq, asked);
                         QDomDocument doc;
                         QDomElement e = newUpdate(doc, QStringLiteral("setAskedTemp"));
                         // Only echoed from the request: the change applies to the program and so
                         // to each room that runs it.
                         e.setAttribute(QStringLiteral("room_id"), intAttr(command, "room_id"));
                         e.setAttribute(QStringLiteral("askedTemp"), asked);
                         e.setAttribute(QStringLiteral("sp_id"), sp_id);
                         e.setAttribute(QStringLiteral("sp_seq"), sp_seq);
                         return {SimReply{doc, true}};
                     });

    table.addHandler(request, temp, QStringLiteral("deleteProgram"),
                     [state](const QDomElement &command) -> QList<SimReply> {
                         const int sp_id = intAttr(command, "sp_id");
                         if (!state->programs.contains(sp_id))
                             return {};
                         // A program a room runs stays.
                         for (const SimRoom &room : qAsConst(state->rooms)) {
                             if (room.program == sp_id)
                                 return {};
                         }
                         // The handle is fetched before the map entry goes, as the entry is where
                         // the node to take out of the house document is found.
                         const QDomElement houseElement = state->programs.value(sp_id).houseElement;
                         if (!houseElement.isNull())
                             state->programsConfig.removeChild(houseElement);
                         state->programs.remove(sp_id);
                         QDomDocument doc;
                         newUpdate(doc, QStringLiteral("deleteProgram")).setAttribute(QStringLiteral("sp_id"), sp_id);
                         return {SimReply{doc, true}};
                     });

    // A new or changed program: stored under sp_id, in the house document
    // too, and confirmed with the program as it now is.
    auto storeProgram = [state, clock](int sp_id, const QDomElement &sent, const QString &command) -> QList<SimReply> {
        // Creates the entry if sp_id is new. Its houseElement is then still null, which further
        // down tells an added program from a changed one.
        SimProgram &program = state->programs[sp_id];
        program.strict = intAttr(sent, "sp_strict");
        readSegments(sent, &program);
        // Without a segment the program's temperature would be 0. This one begins at midnight, so
        // segmentAt finds it at any time of day.
        if (program.segments.isEmpty())
            program.segments.insert(0, SimSegment{QTime(0, 0), minAskedTemp});
        // A handle to the house document itself. The sent element belongs to the request's
        // document, so a copy is imported before it joins the list.
        QDomDocument houseDoc = state->programsConfig.ownerDocument();
        QDomElement element = houseDoc.importNode(sent, true).toElement();
        // Overwrites the id the client sent; this is how an added program gets its new key.
        element.setAttribute(QStringLiteral("sp_id"), sp_id);
        // Replacing instead of removing and appending keeps a changed program's place in the list.
        if (program.houseElement.isNull())
            state->programsConfig.appendChild(element);
        else
            state->programsConfig.replaceChild(element, program.houseElement);
        // Has to come before setSegment, which writes currSpSeq and currSpTemp into houseElement.
        // The confirmation is copied from the element only after that, so it carries both.
        program.houseElement = element;
        setSegment(program, segmentAt(program, clock.now().time()));
        QDomDocument doc;
        QDomElement e = newUpdate(doc, command);
        QDomElement wrapper = doc.createElement(QStringLiteral("programs"));
        e.appendChild(wrapper);
        wrapper.appendChild(doc.importNode(element, true));
        return {SimReply{doc, true}};
    };

    table.addHandler(request, temp, QStringLiteral("addProgram"),
                     [state, storeProgram](const QDomElement &command) -> QList<SimReply> {
                         const QDomElement sent = command.firstChildElement(QStringLiteral("program"));
                         // programsConfig is set while a listed program is read, so if the house
                         // lists none there is no parent to add to and the request is refused.
                         if (sent.isNull() || state->programsConfig.isNull())
                             return {};
                         // The key is chosen before storeProgram runs, because storeProgram puts
                         // the entry into the map.
                         const int sp_id = nextFreeKey(state->programs);
                         return storeProgram(sp_id, sent, QStringLiteral("addProgram"));
                     });

    table.addHandler(request, temp, QStringLiteral("changeProgram"),
                     [state, storeProgram](const QDomElement &command) -> QList<SimReply> {
                         const QDomElement sent = command.firstChildElement(QStringLiteral("program"));
                         const int sp_id = intAttr(sent, "sp_id");
                         if (!state->programs.contains(sp_id) || state->programsConfig.isNull())
                             return {};
                         return storeProgram(sp_id, sent, QStringLiteral("updateProgram"));
                     });

    // Sends only the change of segment; the rooms take up the new temperature when the producer
    // runs.
    table.addClockFollower([state, clock] { return followSegments(*state, clock.now().time()); });

    // Each run moves a room by at most 0.2 degrees and then judges its mode by the new
    // temperature, so one room can give two updates, the temperature first.
    table.addProducer([state]() -> QList<SimReply> {
        QList<SimReply> replies;
        for (auto it = state->rooms.begin(); it != state->rooms.end(); ++it) {
            SimRoom &room = *it;
            const int asked = askedTemp(*state, room);
            // Heated rooms move a tenth or two towards their asked value; the
            // others cool slowly towards 14 degrees.
            const int target = room.heatcfg ? asked : 140;
            // The bounds keep the room from passing its target: 207 on the way to 210 becomes 209,
            // then 210, and after that the step is 0 and no update is sent.
            const int step = qBound(-2, target - room.temp, 2);
            if (step != 0) {
                room.temp += step;
                QDomDocument doc;
                QDomElement e = newUpdate(doc, QStringLiteral("updateTemp"));
                e.setAttribute(QStringLiteral("room_id"), it.key());
                e.setAttribute(QStringLiteral("temp"), room.temp);
                e.setAttribute(QStringLiteral("wheel"), room.wheel);
                replies.append(SimReply{doc, true});
            }
            // Rooms without heating keep the mode the house gave them, and windowsOpen must not be
            // replaced by a worked-out mode.
            if (!room.heatcfg || room.mode == windowsOpen)
                continue;
            // With 210 asked and a tolerance of 5, 204 gives 2 and 205 to 215 give 1; 216 gives 3
            // if cooling is configured, else 1.
            int mode = 1;
            if (room.temp < asked - room.tolerance)
                mode = 2;
            else if (room.coolcfg && room.temp > asked + room.tolerance)
                mode = 3;
            // Only a change is sent: a room in mode 1 warming from 200 towards 210 with a
            // tolerance of 5 reports 2 at 202, nothing at 204 and 1 at 206.
            if (mode != room.mode) {
                room.mode = mode;
                QDomDocument doc;
                QDomElement e = newUpdate(doc, QStringLiteral("updateRoomMode"));
                e.setAttribute(QStringLiteral("room_id"), it.key());
                e.setAttribute(QStringLiteral("mode"), mode);
                replies.append(SimReply{doc, true});
            }
        }
        return replies;
    });
});

} // namespace
