#pragma once

#include "core/actor-list-model.h"

class CircuitMgr;
class ControlPanelMgr;
class JaloMgr;
class WindowMgr;

// One row of the command-target list: a header (id 0) or a target.
using ConfigItemDataStruct = ActorListItem;

// The list of things a rule command can be aimed at, in sections with a
// header row each. Built once per installation from the domain models; only
// renames of circuits, blinds and window motors follow later.
class ConfigItemModel : public ActorListModel
{
    Q_OBJECT

public:
    ConfigItemModel(QObject *parent, CircuitMgr *circuitMgr, JaloMgr *jaloMgr, WindowMgr *windowMgr,
                    ControlPanelMgr *controlPanelMgr);

    // Sections as the domain models hand them over (rows in ascending id).
    void addCircuitSections(const QList<ConfigItemDataStruct> &circuits, const QList<ConfigItemDataStruct> &groups);
    void addWindowMotorSections(const QList<ConfigItemDataStruct> &motors, const QList<ConfigItemDataStruct> &groups);
    void addJaloSections(const QList<ConfigItemDataStruct> &blinds, const QList<ConfigItemDataStruct> &groups);
    void addControlPanelSection(const QList<ConfigItemDataStruct> &functions);

    // Drops every row: the next builders start an empty list.
    void clear();

public slots:
    void settingsPauseReady();
    QModelIndex findItem(int actor_type, int exec_id);
    QString getItemName(int actor_type, int exec_id);
    void circuitNameUpdated(int lc_id, QString name);
    void jaloNameUpdated(int j_id, QString name);
    void windowMotorNameUpdated(int wm_id, QString name);

private:
    void addHeader(int actor_type, const QString &text);
    void addRows(const QList<ConfigItemDataStruct> &rows);
    void removeKind(int actor_type);
    void rename(const QList<int> &kinds, int id, const QString &name);

    CircuitMgr *circuitMgr;
    JaloMgr *jaloMgr;
    WindowMgr *windowMgr;
    ControlPanelMgr *controlPanelMgr;
};
