/*
 * Edits one timed rule by adding its trigger to the named fields that RuleEdit works with, so
 * loading and sending share one set of values. After construction setCronType is the way in: it
 * takes the page's trigger, lets the rule's own values replace it when a rule is being changed,
 * and then refreshes the widgets. writeRule turns the field values into the cron element to be
 * sent. The field names have to agree between the constructor, loadRule and writeRule.
 */
#include "rules/cron-edit.h"

#include "catalogue/actor-mgr.h"
#include "commands/rule-xml.h"
#include "core/request.h"
#include "rules/cron-mgr.h"

#include <QBoxLayout>
#include <QDebug>
#include <QLabel>
#include <QPushButton>

CronEdit::CronEdit(QWidget *parent, const Services &services, CronMgr *cronMgr)
    : RuleEdit(parent, services, Kind{QStringLiteral("Cron"), QStringLiteral("cron"), QStringLiteral("action"), 11, true})
    , cronMgr(cronMgr)
    , timeDesc(new QLabel)
{
    auto *caption = new QLabel(tr("Zdarzenie:"));
    caption->setObjectName(QStringLiteral("label"));
    timeDesc->setObjectName(QStringLiteral("timeDesc"));
    timeDesc->setWordWrap(true);
    timeDesc->setTextFormat(Qt::PlainText);
    triggerLayout()->addWidget(caption, 1);
    triggerLayout()->addWidget(timeDesc, 8);
    // The trigger comes from the page and shows as one line.
    fields.add(
        QStringLiteral("date_type"), [this] { return date_type; }, [this](const QVariant &value) { date_type = value.toInt(); });
    fields.add(
        QStringLiteral("date"), [this] { return date; }, [this](const QVariant &value) { date = value.toDate(); });
    fields.add(
        QStringLiteral("time"), [this] { return time; }, [this](const QVariant &value) { time = value.toTime(); });
    // QVariant has no constructor for a list of int, so the days are wrapped with fromValue here
    // and in loadRule, and taken out again by their exact type.
    fields.add(
        QStringLiteral("days"), [this] { return QVariant::fromValue(days); },
        [this](const QVariant &value) { days = value.value<QList<int>>(); });
    fillInDataStruct(0);
}

void CronEdit::setCronType(int newDateType, const QDate &newDate, const QTime &newTime, const QList<int> &newDays,
                           int newAddMode, int c_id, const CronDataStruct *rule)
{
    date_type = newDateType;
    date = newDate;
    time = newTime;
    days = newDays;
    ruleId = c_id;
    addMode = newAddMode;
    showEntryTexts(tr("Dodaj zdarzenie"), tr("Modyfikuj zdarzenie"));
    // The page's trigger is already set above, so loading only overrides it. A copy passed in wins
    // over the stored rule, and a positive id unknown to the manager leaves the page's trigger
    // standing.
    if (addMode == 0 && rule)
        loadRule(*rule);
    else if (addMode == 0)
        fillInDataStruct(c_id);
    // The text is built from the trigger and the active flag, so it has to wait until the load has
    // settled both.
    showTimeDesc();
    loadEmailList();
    markAllActors();
    setWidgets();
}

// Id 0 resets the editor to a blank rule with all seven days chosen; an id the manager does not
// know changes nothing.
void CronEdit::fillInDataStruct(int c_id)
{
    if (c_id == 0) {
        resetWorkingCopy();
        date_type = 0;
        date = QDate();
        time = QTime();
        days = {1, 2, 3, 4, 5, 6, 7};
        return;
    }
    if (const CronDataStruct *cron = cronMgr ? cronMgr->getTask(c_id) : nullptr)
        loadRule(*cron);
}

void CronEdit::loadRule(const CronDataStruct &cron)
{
    fields.fill({{QStringLiteral("active"), cron.active},
                 {QStringLiteral("date_type"), cron.date_type},
                 {QStringLiteral("date"), cron.date},
                 {QStringLiteral("time"), cron.time},
                 {QStringLiteral("days"), QVariant::fromValue(cron.days)},
                 {QStringLiteral("send_email"), cron.send_email},
                 {QStringLiteral("email"), cron.email},
                 {QStringLiteral("action"), QVariant::fromValue(cron.actions)}});
}

void CronEdit::activeBoxClicked(bool checked)
{
    // Set before showTimeDesc, which passes active on for the text.
    active = checked ? 1 : 0;
    showTimeDesc();
    RuleEdit::activeBoxClicked(checked);
}

// A rule deleted at the controller while being edited is not sent again.
bool CronEdit::checkInputValues()
{
    // A rule being added has no stored counterpart yet, so the lookup is made for addMode 0 only.
    if (addMode == 0 && cronMgr && !cronMgr->getTask(ruleId)) {
        qWarning() << "CronEdit::checkInputValues there is no cron task c_id:" << ruleId;
        showError(tr("Tego zdarzenia już nie ma"));
        return false;
    }
    return RuleEdit::checkInputValues();
}

void CronEdit::showTimeDesc()
{
    if (services.actorMgr)
        timeDesc->setText(services.actorMgr->getTimeDesc(date_type, date, time, days, active));
}

QDomElement CronEdit::writeRule(Request &request)
{
    const QVariantMap shown = fields.values();
    QDomElement cron = request.appendElement(QStringLiteral("cron"));
    cron.setAttribute(QStringLiteral("c_id"), ruleId);
    cron.setAttribute(QStringLiteral("date_type"), shown.value(QStringLiteral("date_type")).toInt());
    cron.setAttribute(QStringLiteral("date"), shown.value(QStringLiteral("date")).toDate().toString(QStringLiteral("yyyy-MM-dd")));
    // Five past seven becomes "07:05", the five-character layout that readTime in CronMgr accepts.
    // An invalid time or date is written as an empty string, which reads back as invalid.
    cron.setAttribute(QStringLiteral("time"), shown.value(QStringLiteral("time")).toTime().toString(QStringLiteral("hh:mm")));
    cron.setAttribute(QStringLiteral("active"), shown.value(QStringLiteral("active")).toInt());
    cron.setAttribute(QStringLiteral("send_email"), shown.value(QStringLiteral("send_email")).toInt());
    cron.setAttribute(QStringLiteral("email"), shown.value(QStringLiteral("email")).toString());
    // QDomDocument is a shared handle, so this copy still refers to the request's own document.
    QDomDocument doc = request.document();
    RuleXml::writeDays(doc, cron, shown.value(QStringLiteral("days")).value<QList<int>>());
    return cron;
}
