/*
 * Copies the lighting circuits into list rows once, while the model is built; without a circuit
 * manager the constructor adds no rows.
 */
#include "rules/circuit-target-model.h"

#include "lighting/circuit-mgr.h"

CircuitTargetModel::CircuitTargetModel(QObject *parent, const CircuitMgr *circuitMgr)
    : ActorListModel(parent)
{
    if (!circuitMgr)
        return;
    QVector<ActorListItem> rows;
    for (const CircuitCircStruct &circuit : circuitMgr->circuits())
        rows.append({circuitMgr->getActorType(circuit.lc_id), circuitMgr->getVendorType(circuit.lc_id), circuit.lc_id,
                     circuit.name});
    resetItems(rows);
}
