/*
 * Builds, on first use, one table of the event kinds and looks entries up in it by the kind and
 * actor type of a rule or by actor type alone. The table is not changed after that, so the
 * pointers handed out stay valid for the rest of the run. Null means no entry matched.
 */
#include "rules/logic-event-kinds.h"

#include "core/actor-types.h"
#include "rules/logic-mgr.h"

namespace {

QList<LogicEventKind> makeKinds()
{
    QList<LogicEventKind> kinds;
    auto add = [&kinds](int lc_type, int actor_type, int page, QList<int> events) -> LogicEventKind & {
        LogicEventKind kind;
        kind.lc_type = lc_type;
        kind.actor_type = actor_type;
        kind.page = page;
        kind.events = std::move(events);
        kinds.append(kind);
        // The reference points into the list, and the next append may move its elements, so a kind
        // must get its values and bounds before add runs again.
        return kinds.last();
    };
    auto values = [](LogicEventKind &kind, int val1, int val2) {
        kind.setsValues = true;
        kind.logic_val1 = val1;
        kind.logic_val2 = val2;
    };
    auto bounds = [](LogicEventKind &kind, int low, int high) {
        kind.stepped = true;
        kind.low = low;
        kind.high = high;
    };
    LogicEventKind &rain = add(LogicConfigWeather, ActorRainSensor, 0, {LogicRainStart, LogicRainEnd});
    values(rain, 0, 1);
    bounds(rain, 1, 3600);
    LogicEventKind &wind = add(LogicConfigWeather, ActorWindSensor, 1, {LogicWindStart, LogicWindEnd});
    values(wind, 0, 1);
    bounds(wind, 1, 3600);
    LogicEventKind &dusk = add(LogicConfigWeather, ActorDuskSensor, 2, {LogicSunrise, LogicSunset});
    values(dusk, 0, 0);
    bounds(dusk, -1000, 1000);
    LogicEventKind &temp = add(LogicConfigTemperature, ActorTempSensor, 3, {LogicTempAbove, LogicTempBelow});
    // In tenths of a degree: a new rule starts at 20.0, and the bounds below run from -100.0 to
    // 100.0.
    values(temp, 0, 200);
    bounds(temp, -1000, 1000);
    add(LogicConfigObject, ActorStateMachine, 4, {LogicObjectOpen, LogicObjectClosed});
    add(LogicConfigCircuit, ActorCircuit, 5, {LogicCircuitOn, LogicCircuitOff});
    add(LogicConfigJalo, ActorJalo, 6, {LogicJaloOpen, LogicJaloClosed});
    add(LogicConfigWindow, ActorLogicWindow, 7, {LogicWindowOpen, LogicWindowClosed});
    add(LogicConfigMotion, ActorMotionSensor, 8, {LogicMotion});
    LogicEventKind &counter = add(LogicConfigCounter, ActorCounter, 9, {LogicCounterExceeded});
    values(counter, 0, 100);
    bounds(counter, 1, 10000);
    return kinds;
}

const QList<LogicEventKind> &kinds()
{
    static const QList<LogicEventKind> all = makeKinds();
    return all;
}

} // namespace

namespace LogicEventKinds {

const LogicEventKind *find(int lc_type, int actor_type)
{
    for (const LogicEventKind &kind : kinds()) {
        // The weather entries share one lc_type, so there the actor type decides; for other kinds
        // it is ignored, and a temperature rule matches whatever actor_type is passed.
        if (kind.lc_type == lc_type && (lc_type != LogicConfigWeather || kind.actor_type == actor_type))
            return &kind;
    }
    return nullptr;
}

const LogicEventKind *byActorType(int actor_type)
{
    for (const LogicEventKind &kind : kinds()) {
        if (kind.actor_type == actor_type)
            return &kind;
    }
    return nullptr;
}

} // namespace LogicEventKinds
