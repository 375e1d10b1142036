#pragma once

#include "catalogue/actor-mgr.h"

// An ActorMgr without domain models: every managed name is what its
// manager answers for an id it does not hold.
inline ActorMgr *newActorMgr(QObject *parent = nullptr)
{
    return new ActorMgr(parent, nullptr);
}

inline PanelActorTypes actorType(int value)
{
    return static_cast<PanelActorTypes>(value);
}

inline PanelCmdTypes cmdType(int value)
{
    return static_cast<PanelCmdTypes>(value);
}

inline VendorTypes vendorType(int value)
{
    return static_cast<VendorTypes>(value);
}
