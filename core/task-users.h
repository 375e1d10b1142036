#pragma once

#include "core/actor-types.h"

#include <QString>

#include <functional>
#include <optional>

// Whether a rule (a timed rule, a logic rule or a motion-light task) is used
// by something that would break without it, so that the rule pages refuse
// to delete it. The domain keeping such users (the wall-panel functions,
// plugged after the rules) registers its answer when it plugs in; with none
// registered, no rule is in use.
class TaskUsers
{
public:
    // The name of what uses the task of kind actor_type, or nothing.
    using Lookup = std::function<std::optional<QString>(PanelActorTypes actor_type, int task_id)>;

    void setLookup(Lookup lookup) { usersOf = std::move(lookup); }
    std::optional<QString> userOf(PanelActorTypes actor_type, int task_id) const
    {
        return usersOf ? usersOf(actor_type, task_id) : std::nullopt;
    }

private:
    Lookup usersOf;
};
