#pragma once

#include "rules/rule-edit.h"

#include <QList>

class LogicMgr;
struct LogicDataStruct;
class QAbstractSpinBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class RuleDays;
struct LogicEventKind;

// The editor of one logic rule: the event of the watched actors with its
// values, the week days, the active flag, the e-mail notice and the
// commands. The kind of watched object and the actors come from the page
// and stay; the save sends the whole rule as addTask or modTask.
class LogicEdit : public RuleEdit
{
    Q_OBJECT

public:
    // One event page of the trigger: its event combo box or label, and the
    // option, value box and Up and Down buttons where the kind has them.
    struct EventPage
    {
        QWidget *page = nullptr;
        QComboBox *combo = nullptr;
        QCheckBox *option = nullptr;
        QAbstractSpinBox *box = nullptr;
        QPushButton *up = nullptr;
        QPushButton *down = nullptr;
    };

    LogicEdit(QWidget *parent, const Services &services, LogicMgr *logicMgr);

    QStackedWidget *eventPages() const { return stack; }
    const EventPage &eventPage(int index) const { return pages[index]; }
    RuleDays *dayPicker() const { return daysPicker; }

    int lcType() const { return lc_type; }
    int logicType() const { return logic_type; }
    int logicVal1() const { return logic_val1; }
    // The value as its box shows it, as typed so far.
    int logicVal2() const;

public slots:
    // The page's kind, watched actors and mode; addMode 0 loads rule l_id:
    // the copy given (the rule as a save on its way leaves it), else the
    // stored rule.
    void setLogicType(int lc_type, int actor_type, const QList<int> &actorIds, int addMode, int l_id,
                      const LogicDataStruct *rule = nullptr);
    void fillInDataStruct(int l_id);
    void loadRule(const LogicDataStruct &logic);
    void logicChanged(int idx);
    void valueOptionClicked(bool checked);
    void logicVal2Edited();
    void logicVal2Up();
    void logicVal2Down();
    void setWidgets() override;
    bool checkInputValues() override;

protected:
    QDomElement writeRule(Request &request) override;

private:
    void buildEventPages();
    void declareLogicFields();
    // The value box of the watched kind; none for a kind without one.
    QAbstractSpinBox *shownBox() const;
    void setLogicWidgets();
    void setLogicValues();
    void fillInLogicNameCombo(QComboBox *combo, const LogicEventKind &kind);
    const LogicEventKind *shownKind(const char *who) const;
    void displayLogic2Value();
    void clampToBox(const QAbstractSpinBox *box);

    LogicMgr *logicMgr;
    QStackedWidget *stack;
    EventPage pages[10];
    RuleDays *daysPicker;

    int lc_type = 0;
    int logic_type = 0;
    int logic_val1 = 0;
    int logic_val2 = 1;
};
