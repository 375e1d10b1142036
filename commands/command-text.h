#pragma once

#include "catalogue/actor-mgr.h"

#include <QString>

// The one line a command list shows for a command: a rule's, a wall-panel
// press's or a remote button's record, all with the same command fields.
namespace CommandText {

// Empty without an actor manager.
template<typename Command>
QString of(ActorMgr *actorMgr, const Command &cmd)
{
    if (!actorMgr)
        return QString();
    return actorMgr->createCmdDesc(PanelCmdTypes(cmd.cmd_type), PanelActorTypes(cmd.actor_type), cmd.actor_id,
                                   VendorTypes(cmd.actor_vendor), cmd.v1, cmd.v2, cmd.v3, cmd.cmd_pause,
                                   cmd.cmd_time, cmd.cmd_program, cmd.cmd_color);
}

} // namespace CommandText
