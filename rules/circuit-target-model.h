#pragma once

#include "core/actor-list-model.h"

class CircuitMgr;

// The command targets of a motion-light binding: the lighting circuits in
// ascending lc_id, each with the actor type of its commands (10, 20 dimmer,
// 25 RGB) and its device family.
class CircuitTargetModel : public ActorListModel
{
    Q_OBJECT

public:
    CircuitTargetModel(QObject *parent, const CircuitMgr *circuitMgr);
};
