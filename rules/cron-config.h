#pragma once

#include "rules/rule-page.h"

#include <QDate>
#include <QList>
#include <QPointer>
#include <QTime>

class ActorMgr;
class ConfigItemModel;
class ConfigItemView;
class CronEdit;
class CronMgr;
class DaysParam;
class DovantaMgr;
class MyCalendar;
struct CronDataStruct;
struct TaskCmdDataStruct;

// The page's edit buffer: the selected rule's trigger, or (c_id 0) the
// trigger of a rule to be added.
struct CCDataStruct
{
    int c_id = 0;
    int date_type = 1;
    QDate date;
    QTime time;
    QList<int> days;
    int active = 1;
};

// The timed-rule tab of the configuration page (the form's cc_ widgets): the
// rules in a table, the selected rule's description and marked targets, its
// date changed in place (modTaskDate), the editor for adding and changing,
// and deleting. The table follows the model's confirmed changes only.
class CronConfig : public RulePage
{
    Q_OBJECT

public:
    // The table's column titles in the current language.
    void retranslate();
    // taskUsers is asked whether a rule is in use before it is deleted.
    CronConfig(QObject *parent, Ui::MainWindow *ui, CronMgr *cronMgr, ConfigItemModel *itemModel,
               ConfigItemView *itemView, const TaskUsers *taskUsers, ActorMgr *actorMgr, DovantaMgr *dovantaMgr);

    const CCDataStruct &buffer() const { return data; }
    bool isDateModified() const { return unsaved(); }
    // The editor and pickers opened last, while they live.
    CronEdit *editor() const;
    DaysParam *daysPicker() const;

public slots:
    void settingsCronReady();
    void settingsCronUpdated();
    void addTask(int c_id);
    void updateTask(int c_id);
    void deleteTask(int c_id);
    QString getTaskString(int c_id, bool addActiveInfo = false) const;

    void actionAddClicked();
    void cancelClicked() override;
    void deleteTaskClicked();
    void deleteTaskOk(int c_id) override;
    void actionEditClicked();
    void dateTypeChanged(int idx);
    void hourUpClicked();
    void hourDownClicked();
    void minUpClicked();
    void minDownClicked();
    void selectDateClicked();
    void selectDaysClicked();
    void timeTyped(const QTime &time);
    void dateSelcted(const QDate &date);
    void daysSelected(const QList<int> &days);

private:
    void setTableHeaders();
    void declareForm();
    bool calendarOpen() const;
    bool daysPickerOpen() const;
    void closePickers();
    void setWidgets();
    void fillInDataStruct(CCDataStruct *buffer);
    void takeRule(int c_id, const QVariant &rule) override;
    void refillEditor(int c_id, const QVariant &rule) override;
    void showChosen() override;
    QVariant storedRule(int id) const override;
    QVariantMap fieldsOf(const QVariant &rule) const override;
    QVariant ruleSent(const QDomElement &rule) const override;
    QVariant shownRule() const override;
    QVariant withFields(const QVariant &rule, const QVariant &from, const QStringList &fields) const override;
    void markAllActors() override;
    int chosenId() const override { return data.c_id; }
    QString getActionDesc(const CronDataStruct &cron) const;
    void displayTaskDesc(int c_id);
    void createTableWidgets(const CronDataStruct &cron, int row);
    void adjustView() override;
    void fillTable();
    void openEditor(int addMode, int c_id);

    CronMgr *cronMgr;
    ConfigItemModel *itemModel;
    ActorMgr *actorMgr;
    DovantaMgr *dovantaMgr;
    CCDataStruct data;
    QPointer<MyCalendar> calendar;
    // The date the open calendar was given last: what it hands back when
    // only looked at.
    QDate calendarGiven;
    QPointer<DaysParam> daysParam;
};
