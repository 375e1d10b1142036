#pragma once

#include <QList>

// What the logic-rule editor offers for each kind of watched object: the
// event page, the events of its combo box (the first is a new rule's), the
// values a new rule starts with and the bounds of the stepped value.
struct LogicEventKind
{
    int lc_type = 0;
    int actor_type = 0; // of the watched actors
    int page = 0;       // index in the editor's event pages
    QList<int> events;  // LogicTypes, in the order offered
    bool setsValues = false; // a new rule takes the two values below
    int logic_val1 = 0;
    int logic_val2 = 0;
    bool stepped = false; // the page has a value box with Up and Down
    int low = 0;
    int high = 0;
};

namespace LogicEventKinds {

// The kind of a rule; kind 1 (weather) is told apart by the watched actors'
// type. Null for a kind or type the editor does not know.
const LogicEventKind *find(int lc_type, int actor_type);
// The kind whose watched actors are of this type; null when none.
const LogicEventKind *byActorType(int actor_type);

} // namespace LogicEventKinds
