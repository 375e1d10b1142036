#pragma once

#include "rules/rule-edit.h"

#include <QDate>
#include <QList>
#include <QTime>

class CronMgr;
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
    // The page's trigger; addMode 0 loads the stored rule c_id instead.
    void setCronType(int date_type, const QDate &date, const QTime &time, const QList<int> &days, int addMode, int c_id);
    void fillInDataStruct(int c_id);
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
