#pragma once

#include "core/actor-source.h"
#include "panels/control-panel-data.h"

#include <QDomElement>
#include <QDomNode>
#include <QMap>
#include <QObject>
#include <QStringList>

// The wall-panel model (module "panel"): the function catalogue with the
// command lists of every press, the panel icons and the panel units with
// their function slots. Filled from the configuration, kept current by the
// update handlers (each takes the update's command element) and asked by
// the pages and the rule owners. Records are kept by value: a pointer that
// a lookup gives stays valid until the next document reaches the model.
class ControlPanelMgr : public QObject, public ActorSource
{
    Q_OBJECT

public:
    explicit ControlPanelMgr(QObject *parent);

    QMap<int, ControlPanelFunctionData> functionMap;
    QMap<int, ControlPanelIconData> iconMap;
    QMap<int, ControlPanelVrmData> vrmMap;

    // Lookups: true with the record's address in the out-parameter; false,
    // a warning and the out-parameter untouched when the model lacks it.
    bool getFunctionPointer(int funct_id, ControlPanelFunctionData **funct);
    bool getVrmPointer(int vrm_id, ControlPanelVrmData **vrm);
    bool getCommandPointer(int funct_id, int cmd_id, int button_mode, ControlPanelCmdData **cmd);
    bool getTempCommandPointer(int funct_id, int cmd_id, int button_mode, ControlPanelTempCmdData **cmd);
    bool getEventCommandPointer(int funct_id, int cmd_id, int button_mode, ControlPanelEventCmdData **cmd);

    QString getNameById(int funct_id) const;
    QString getDescById(int funct_id) const;
    int isUserFunction(int funct_id) const;
    // Whether a temperature command of some function applies the program;
    // *funct_id gets the lowest such function, and is left alone otherwise.
    bool isTempProgUsed(int sp_id, int *funct_id) const;
    // Whether an event command of some function targets the task of that kind
    // (100 schedule record, 110 timed rule, 120 logic rule, 130 motion task).
    bool isTaskUsed(PanelActorTypes actor_type, int task_id, int *funct_id) const;
    // The name of that function, or nothing when no function targets the task.
    std::optional<QString> functionUsing(PanelActorTypes actor_type, int task_id) const;
    // The names of the units holding the function, once per slot, by vrm_id and order_id.
    QStringList getVrmListByFunction(int funct_id) const;
    bool hasVrmFunction(int vrm_id, int funct_id) const;
    QString getVrmName(int vrm_id) const;
    // The funct_ids of a unit's slots in panel order; empty for an unknown unit.
    QList<int> getVrmFunctions(int vrm_id) const;

    std::optional<QString> actorText(PanelActorTypes type, Text what, int id) const override;
    QList<ActorRecord> actorRecords(PanelActorTypes type) const override;
    QMap<int, QList<int>> actorMembers(PanelActorTypes type, int id) const override;
    QList<IconDataStruct> actorIcons(PanelActorTypes type) const override;
    QGraphicsItem *createPlanIcon(PanelActorTypes type, const IconDataStruct &icon,
                                  std::function<void(int)> *setState) const override;

public slots:
    // A configuration document holds the whole set: each replaces what an
    // earlier one left (icons and units, or the catalogue).
    void xmlIconConfig(QDomNode node);
    void xmlFunctionConfig(QDomNode node);
    // Another installation: every record goes.
    void clear();

    void cmdModified(QDomElement er);
    void cmdAdded(QDomElement er);
    void cmdDeleted(QDomElement er);
    void cmdOrderChanged(QDomElement er);
    void updateMembers(QDomElement er);
    void functionModified(QDomElement er);
    void functionAdded(QDomElement er);
    void functionDeleted(QDomElement er);
    void functionRestored(QDomElement er);
    void vrmUpdated(QDomElement er);
    void tempCmdAdded(QDomElement er);
    void tempCmdDeleted(QDomElement er);
    void tempCmdModified(QDomElement er);
    void eventCmdAdded(QDomElement er);
    void eventCmdDeleted(QDomElement er);
    void eventCmdModified(QDomElement er);
    void eventCmdOrderChanged(QDomElement er);

signals:
    void settingsControlPanelReady();

private:
    void renameSlots(const ControlPanelFunctionData &funct);
    static void loadCommands(ControlPanelFunctionData *funct, const QDomElement &commands);
    static void readCommand(ControlPanelCmdData *cmd, const QDomElement &e);
    static void readTempCommand(ControlPanelTempCmdData *cmd, const QDomElement &e);
    static void readEventCommand(ControlPanelEventCmdData *cmd, const QDomElement &e);
    static void appendMembers(ControlPanelFunctionData *funct, QDomNode member);
    static void loadVrmFunction(const QDomElement &e, ControlPanelVrmData *vrm);
    template <class Map>
    bool reorder(Map *map, const QDomElement &payload, int funct_id, int button_mode, const char *handler,
                 bool (ControlPanelMgr::*lookup)(int, int, int, typename Map::mapped_type **));
};
