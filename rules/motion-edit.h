#pragma once

#include "rules/rule-edit.h"

#include <QList>
#include <QTime>

class CircuitMgr;
class CircuitTargetModel;
class MotionMgr;
struct MotionLightDataStruct;
class QCheckBox;
class QComboBox;
class QSpinBox;
class QStackedWidget;
class QTimeEdit;
class RuleDays;

// The editor of one motion-light binding: its kind and on-time, the time
// window (all day, from a time or dusk, until a time or dawn), the week days,
// the active flag and the commands on lighting circuits. The sensors come
// from the page; the save sends the whole binding as addTask or modTask.
class MotionEdit : public RuleEdit
{
    Q_OBJECT

public:
    // The shortest and longest on-time in minutes and the widest offsets the
    // boxes show: the working copy stays within them.
    static constexpr int minTime = 1;
    static constexpr int maxTime = 3600;
    static constexpr int maxOffset = 999;

    MotionEdit(QWidget *parent, const Services &services, MotionMgr *motionMgr, const CircuitMgr *circuitMgr);

    QComboBox *configTypeCombo() const { return typeCombo; }
    QSpinBox *motionTimeBox() const { return timeBox; }
    QCheckBox *allDayBox() const { return allDay; }
    QCheckBox *fromDuskBox() const { return fromDusk; }
    QCheckBox *tillDawnBox() const { return tillDawn; }
    QStackedWidget *fromStack() const { return from.stack; }
    QStackedWidget *toStack() const { return to.stack; }
    QTimeEdit *fromTimeEdit() const { return from.time; }
    QTimeEdit *toTimeEdit() const { return to.time; }
    QSpinBox *fromOffsetBox() const { return from.offset; }
    QSpinBox *toOffsetBox() const { return to.offset; }
    RuleDays *dayPicker() const { return daysPicker; }
    int motionType() const { return mc_type; }
    int motionTime() const { return mc_time; }

public slots:
    // The page's sensors and mode; addMode 0 loads binding mc_id instead:
    // the copy given (the binding as a save on its way leaves it), else the
    // stored binding.
    void setMotionConfigType(int actor_type, const QList<int> &actorIds, int addMode, int mc_id,
                             const MotionLightDataStruct *rule = nullptr);
    void fillInDataStruct(int mc_id);
    void loadRule(const MotionLightDataStruct &motion);
    void configTypeChanged(int idx);
    void motionTimeUp();
    void motionTimeDown();
    void allDayClicked(bool checked);
    void fromDuskClicked(bool checked);
    void tillDawnClicked(bool checked);
    void cmdModClicked() override;
    void setWidgets() override;
    bool checkInputValues() override;
    QString addNotConfirmed() const override;

protected:
    QDomElement writeRule(Request &request) override;
    void fillCmdCombo() override;

private:
    // One end of the time window: a time with hour and minute arrows, or an
    // offset from dusk or dawn with its arrows.
    struct WindowEnd
    {
        QStackedWidget *stack = nullptr;
        QTimeEdit *time = nullptr;
        QSpinBox *offset = nullptr;
        QTime value;
        int offsetValue = 0;
    };

    QStackedWidget *buildEnd(WindowEnd &end, bool isFrom);
    void declareMotionFields();
    void stepHour(WindowEnd &end, int hours);
    void stepMinute(WindowEnd &end, int minutes);
    void stepOffset(WindowEnd &end, int step);
    void setMotionWidgets();

    MotionMgr *motionMgr;
    CircuitTargetModel *circuits;
    QComboBox *typeCombo;
    QSpinBox *timeBox;
    QCheckBox *allDay;
    QCheckBox *fromDusk;
    QCheckBox *tillDawn;
    WindowEnd from;
    WindowEnd to;
    RuleDays *daysPicker;

    int mc_type = 1;
    int mc_time = 1;
    int mc_all_day = 1;
    int mc_from_dusk = 0;
    int mc_till_dawn = 0;
};
