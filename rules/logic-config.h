#pragma once

#include "rules/rule-page.h"

#include <QList>
#include <QString>

class ActorMgr;
class ConfigItemModel;
class ConfigItemView;
class DovantaMgr;
class LogicEdit;
class LogicMgr;
class QListWidgetItem;
class QTableWidgetItem;
struct LogicDataStruct;

// The page's edit buffer: the selected rule, or the kind and watched actors
// of a rule to be added.
struct LCDataStruct
{
    int l_id = 0;
    int active = 0;
    int actor_type = ActorNone;
    QList<int> actors;
    int lc_type = 0;
    int logic_type = 0;
};

// The "Funkcje logiczne" tab: the logic rules in a table, the selected rule's
// description and marks on the configuration plan, the kind of watched object
// with its actors; opens the editor and sends the watched-actor changes and
// deletions. The table follows the model's confirmed updates only.
class LogicConfig : public RulePage
{
    Q_OBJECT

public:
    // The table's column titles in the current language.
    void retranslate();
    // taskUsers is asked whether a rule is in use before it is deleted.

    LogicConfig(QObject *parent, Ui::MainWindow *ui, LogicMgr *logicMgr, ConfigItemModel *configItemModel,
                ConfigItemView *itemView, const TaskUsers *taskUsers, ActorMgr *actorMgr, DovantaMgr *dovantaMgr);
    ~LogicConfig() override;

    const LCDataStruct &buffer() const { return data; }
    bool isActorsModified() const { return unsaved(); }
    // The editor opened last, while it is open.
    LogicEdit *editor() const;

public slots:
    void settingsLogicReady();
    void settingsLogicUpdated();
    void addTask(int l_id);
    void updateTask(int l_id);
    void deleteTask(int l_id);
    QString getTaskString(int l_id, bool addActiveInfo = true);
    // Another installation: no rows, no selection.
    void clear();

    void actorItemClicked(QListWidgetItem *item);
    void logicTypeChanged(int idx);
    void actionAddClicked();
    void cancelClicked() override;
    void deleteTaskClicked();
    void deleteTaskOk(int l_id) override;
    void actionEditClicked();

    QString getTaskEventDesc(const LogicDataStruct &logic) const;
    QString getDaysListString(const QList<int> &days, int active) const;
    QString getActionDesc(const LogicDataStruct &logic) const;

private:
    QVariant storedRule(int id) const override;
    QVariantMap fieldsOf(const QVariant &rule) const override;
    QVariant ruleSent(const QDomElement &rule) const override;
    QVariant shownRule() const override;
    QVariant withFields(const QVariant &rule, const QVariant &from, const QStringList &fields) const override;
    void setTableHeaders();
    void declareForm();
    void setWidgets();
    void fillInDataStruct();
    void takeRule(int l_id, const QVariant &rule) override;
    void refillEditor(int l_id, const QVariant &rule) override;
    void showChosen() override;
    void fillInLogicTypeCombo();
    void fillInActorList();
    void setActorSelectionMode();
    void markLCActors();
    void markAllActors() override;
    int chosenId() const override { return data.l_id; }
    void displayTaskDesc(int l_id);
    void createTableWidgets(const LogicDataStruct &logic, int row);
    void fillTable();
    void openEditor(int addMode, int l_id);

    LogicMgr *logicMgr;
    ConfigItemModel *configItemModel;
    ActorMgr *actorMgr;
    DovantaMgr *dovantaMgr;

    LCDataStruct data;
};
