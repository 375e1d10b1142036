#pragma once

#include "rules/rule-page.h"

#include <QList>
#include <QString>

class ActorMgr;
class CircuitMgr;
class ConfigItemView;
class DovantaMgr;
class MotionEdit;
class MotionMgr;
class QListWidgetItem;
struct MotionLightDataStruct;

// The page's edit buffer: the selected binding, or the sensors of a binding
// to be added.
struct MCDataStruct
{
    int mc_id = 0;
    int active = 1;
    int actor_type = ActorNone;
    QList<int> actorIds;
    int mc_type = 0;
};

// The "Czujniki ruchu" tab: the motion-light bindings of MotionMgr in a
// table, the motion sensors in a list, the selected binding's description and
// marks on the configuration plan; opens the editor, sends sensor changes and
// deletions. The table follows the model's confirmed updates only.
class MotionConfig : public RulePage
{
    Q_OBJECT

public:
    // The table's column titles in the current language.
    void retranslate();
    // taskUsers is asked whether a rule is in use before it is deleted.

    MotionConfig(QObject *parent, Ui::MainWindow *ui, MotionMgr *motionMgr, ConfigItemView *itemView,
                 CircuitMgr *circuitMgr, const TaskUsers *taskUsers, ActorMgr *actorMgr, DovantaMgr *dovantaMgr);
    ~MotionConfig() override;

    const MCDataStruct &buffer() const { return data; }
    bool isActorsModified() const { return unsaved(); }
    // The editor opened last, while it is open.
    MotionEdit *editor() const;

public slots:
    void settingsMotionLightsReady();
    void settingsMotionLightsUpdated();
    void addTask(int mc_id);
    void updateTask(int mc_id);
    void deleteTask(int mc_id);
    void motionSensorNameUpdated(int ms_id, QString name);
    QString getTaskString(int mc_id, bool addActiveInfo = true, bool addBr = false);
    // Another installation: no rows, no sensors, no selection.
    void clear();

    void actorItemClicked(QListWidgetItem *item);
    void assignAddClicked();
    void assignEditClicked();
    void cancelClicked() override;
    void deleteTaskClicked();
    void deleteTaskOk(int mc_id) override;

    QString getSensorList(const MotionLightDataStruct &mc) const;
    QString getDayList(const MotionLightDataStruct &mc) const;
    QString getCircuitList(const MotionLightDataStruct &mc) const;

private:
    QVariant storedRule(int id) const override;
    QVariantMap fieldsOf(const QVariant &rule) const override;
    QVariant ruleSent(const QDomElement &rule) const override;
    QVariant shownRule() const override;
    QVariant withFields(const QVariant &rule, const QVariant &from, const QStringList &fields) const override;
    void loadSensorList();
    void loadTaskRows();
    void createTableWidgets(const MotionLightDataStruct &motion, int row);
    void displayTaskDesc(int mc_id);
    void setWidgets();
    void setTableHeaders();
    void declareForm();
    void fillInDataStruct();
    void takeRule(int mc_id, const QVariant &rule) override;
    void refillEditor(int mc_id, const QVariant &rule) override;
    void showChosen() override;
    void markMotionConfigSelected();
    void markAllActors() override;
    int chosenId() const override { return data.mc_id; }
    void openEditor(int addMode, int mc_id);

    MotionMgr *motionMgr;
    CircuitMgr *circuitMgr;
    ActorMgr *actorMgr;
    DovantaMgr *dovantaMgr;

    MCDataStruct data;
};
