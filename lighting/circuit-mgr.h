#pragma once

#include "core/actor-source.h"
#include "core/actor-types.h"

#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

class RoomMgr;

// One light circuit of module "light". Dimmer values lie on the circuit's own
// scale 0..dimmer_upt, each RGB channel on 0..rgb_upt.
struct CircuitCircStruct
{
    int lc_id = 0;
    int room_id = 0;
    int status = 0;
    int prog_id = 0;
    QString name;
    int lc_type = 0; // VendorTypes
    bool dimmer = false;
    int dimmer_val = 0;
    int dimmer_upt = 0;
    int dimmer_downt = 0;
    int dimmer_time = 0;
    int onofftype = 0;
    bool rgb = false;
    QList<int> rgb_val; // red, green, blue; three values when rgb, else empty
    int rgb_upt = 0;
    int rgb_downt = 0;
    int rgb_time = 0;
};

// One circuit icon on a floor.
struct CircuitIconStruct
{
    int lc_id = 0;
    int f_id = 0;
    int icon_id = 0;
    int x = 0;
    int y = 0;
    int angle = 0;
    int scale_x = 0;
    int scale_y = 0;
    int cd_id = 0;
    QString ta;
    QString ta_orig;
    int eid = 0;
    QString gradient;
};

struct CircuitGroupStruct
{
    int lcg_id = 0;
    int lcg_type = 0;
    QString name;
    int dimmer = 0;
    int dimmer_upt = 0;
    int dimmer_downt = 0;
    int dimmer_time = 0;
    QList<int> members; // lc_ids in document order
};

// The installation's light circuits, their icons on the floors and their
// groups, as module "light" describes them. Records are kept by value and
// replaced in place by id; readers get copies or a pointer used at once.
class CircuitMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    CircuitMgr(QObject *parent, RoomMgr *roomMgr);

    const QMap<int, CircuitCircStruct> &circuits() const { return circuitMap; }
    const QMap<int, CircuitIconStruct> &icons() const { return circuitIconMap; }
    const QMap<int, CircuitGroupStruct> &groups() const { return circuitGroupMap; }

    // The stored circuit, valid until the next document or update; null
    // (with a warning) for an unknown id.
    const CircuitCircStruct *getCircuitCircStruct(int lc_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    int actorRoomId(PanelActorTypes type, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;

public slots:
    void settingsCircuitsConfig(QDomNode node);
    void settingsCircuitsGroupConfig(QDomNode node);
    void settingsCircuitsUpdate(QDomNode node);
    void updateCircuitStatus(int lc_id, int status, int prog_id);
    void updateDimmer(int lc_id, int dimmer_val);
    void updateRgb(int lc_id, QList<int> rgb_val);
    void updateName(int lc_id, QString name);
    QString getNameById(int lc_id) const;
    QString getGNameById(int lcg_id) const;
    QString getRoomName(int lc_id) const;
    int getDimmerVal(int lc_id) const;
    int getDimmerUpt(int lc_id) const;
    int getLcIdByIconId(int icon_id) const;
    PanelActorTypes getActorType(int lc_id) const;
    VendorTypes getVendorType(int lc_id) const;
    void getOnOffType(int lc_id, int *onofftype, int *dimmer_time) const;
    // A device save the controller confirmed without these values: the
    // circuit keeps them as sent. The time is the dimmer's or RGB's, as
    // getOnOffType reads it; a circuit that neither dims nor mixes has none.
    void setOnOffType(int lc_id, int onofftype, int dimmer_time);
    // Another installation: every circuit, icon and group goes.
    void clear();

signals:
    void circuitNameUpdated(int lc_id, QString name);
    // The controller's update told a dimmer's or RGB circuit's switching
    // mode, and its time when timeTold.
    void switchingUpdated(PanelActorTypes actor_type, int lc_id, bool timeTold);

private:
    RoomMgr *roomMgr;
    QMap<int, CircuitCircStruct> circuitMap;
    QMap<int, CircuitIconStruct> circuitIconMap;
    QMap<int, CircuitGroupStruct> circuitGroupMap;
};
