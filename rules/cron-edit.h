#pragma once

#include "rules/rule-edit.h"

#include <QDate>
#include <QList>
#include <QTime>

class CronMgr;
struct CronDataStruct;
class QLabel;

// The editor of one timed rule: its active flag, e-mail notice and commands.
// The trigger (date kind, date, time, days) is chosen on the page, shown
// here as one line and sent back unchanged.
class CronEdit : public RuleEdit
{
    Q_OBJECT

public:
    CronEdit(QWidget *parent, const Services &services, CronMgr *cronMgr);

    QLabel *timeDescLabel() const { return timeDesc; }

public slots:
    // The page's trigger; addMode 0 loads rule c_id instead: the copy given
    // (the rule as a save on its way leaves it), else the stored rule.
    void setCronType(int date_type, const QDate &date, const QTime &time, const QList<int> &days, int addMode, int c_id,
                     const CronDataStruct *rule = nullptr);
    void fillInDataStruct(int c_id);
    void loadRule(const CronDataStruct &cron);
    void activeBoxClicked(bool checked) override;
    bool checkInputValues() override;

protected:
    QDomElement writeRule(Request &request) override;

private:
    void showTimeDesc();

    CronMgr *cronMgr;
    QLabel *timeDesc;
    int date_type = 0;
    QDate date;
    QTime time;
    QList<int> days;
};
