#include "access/record-page.h"

#include "access/activity-history.h"
#include "access/record-list.h"
#include "core/helper.h"
#include "core/record-answer-wait.h"
#include "core/request.h"
#include "ui_main-window.h"
#include "widgets/date-edits.h"
#include "widgets/message-line.h"
#include "widgets/row-height-delegate.h"

#include <QCalendarWidget>
#include <QDebug>
#include <QHash>
#include <QHeaderView>
#include <QLineEdit>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

// A typed password or PIN among a form's values, as its digest.
const QString secretField = QStringLiteral("secret");

} // namespace

RecordPage::RecordPage(QObject *parent, Ui::MainWindow *form)
    : QObject(parent), ui(form), answerWait(new RecordAnswerWait(records, this))
{
    connect(answerWait, &RecordAnswerWait::gaveUp, this, &RecordPage::saveGivenUp);
}

RecordPage::~RecordPage() = default;

int RecordPage::intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)).toInt();
}

void RecordPage::setUpPage(const Widgets &widgets, const HistorySearch &historySearch, const QString &prefix,
                           const QStringList &formKinds, const QString &deleteCommand, const QStringList &titles,
                           const QList<int> &stretches, int messageMs)
{
    w = widgets;
    search = historySearch;
    declareText(prefix + QStringLiteral("desc"), w.descEdit);
    const QPointer<QCheckBox> unlimited(w.validUnlimited);
    const QPointer<QDateEdit> validTo(w.validTo);
    form.add(
        prefix + QStringLiteral("valid_unlimited"),
        [unlimited] { return unlimited ? QVariant(QString::number(unlimited->isChecked() ? 1 : 0)) : QVariant(); },
        [unlimited, validTo](const QVariant &value) {
            if (!unlimited || !validTo)
                return;
            unlimited->setChecked(value.toInt() != 0);
            validTo->setEnabled(!unlimited->isChecked());
        });
    declareValidTo(prefix + QStringLiteral("valid_to"), w.validTo);
    declareFields();
    kinds = formKinds;
    deleteKind = deleteCommand;
    for (const QString &kind : kinds)
        records.declare(kind, formFields(), fieldGroups());
    records.declare(deleteKind, {});
    connect(ui->c_tabWidget, &QTabWidget::currentChanged, this, [this](int idx) {
        if (ui->c_tabWidget->widget(idx) == w.tab)
            enterPage();
    });
    connect(w.listButton, &QPushButton::clicked, this, &RecordPage::listClicked);
    connect(w.addButton, &QPushButton::clicked, this, &RecordPage::addClicked);
    connect(w.modButton, &QPushButton::clicked, this, &RecordPage::modClicked);
    connect(w.delButton, &QPushButton::clicked, this, &RecordPage::delClicked);
    connect(w.historyButton, &QPushButton::clicked, this, &RecordPage::historyClicked);
    connect(w.cancelButton, &QPushButton::clicked, this, &RecordPage::listClicked);
    connect(w.formDelButton, &QPushButton::clicked, this, &RecordPage::delClicked);
    connect(w.validUnlimited, &QCheckBox::clicked, this, &RecordPage::validUnlimitedChecked);
    connect(w.histSearch, &QPushButton::clicked, this, &RecordPage::histSearchClicked);
    connect(w.histClear, &QPushButton::clicked, this, &RecordPage::histClearClicked);
    // The shared edits of the form; each tab connects its own.
    connect(w.descEdit, &QTextEdit::textChanged, this, &RecordPage::judgeForm);
    connect(w.validUnlimited, &QCheckBox::toggled, this, &RecordPage::judgeForm);
    connect(w.validTo, &QDateEdit::dateChanged, this, &RecordPage::judgeForm);
    for (QLineEdit *edit : secretEdits())
        connect(edit, &QLineEdit::textChanged, this, &RecordPage::judgeForm);

    Helper::setStyleProperty(w.histTable, QStringLiteral("tableView1Style"), true);
    list = std::make_unique<RecordList>(w.tab, w.listArea, titles, stretches);
    for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(w.validTo), w.histFrom, w.histTo})
        DateEdits::useConfiguredLocale(edit);
    ActivityHistory::setLastMonth(w.histFrom, w.histTo);
    // The range's captions wrap with their dates on a narrow screen.
    w.histFromLabel->setBuddy(w.histFrom);
    w.histToLabel->setBuddy(w.histTo);
    messages = new MessageLine(w.message, messageMs, this);
    connect(w.stack, &QStackedWidget::currentChanged, this, [this] {
        // The line below the pages speaks of the page it was said on.
        messages->clear();
        if (w.stack->currentWidget() != w.formPage)
            closeForm();
    });
    w.histWho->setItemDelegate(new RowHeightDelegate(w.histWho));
    w.histActivity->setItemDelegate(new RowHeightDelegate(w.histActivity));
    // The text box takes the dark list look of the page, as its lists do.
    Helper::setStyleProperty(w.descEdit, QStringLiteral("listView1Style"), true);
}

void RecordPage::enterPage()
{
    listClicked();
}

// ---------------------------------------------------------------------------
// Messages and replies

void RecordPage::showMessage(const QString &text)
{
    messages->show(text);
}

void RecordPage::clearMessage()
{
    messages->clear();
}

bool RecordPage::takeReply(const QDomElement &e)
{
    if (intAttr(e, "error") == 0)
        return true;
    showMessage(e.attribute(QStringLiteral("msg")));
    return false;
}

int RecordPage::knownRecord(const QDomElement &e, const char *idName, const char *unknown) const
{
    const int id = intAttr(e, idName);
    if (hasRecord(id))
        return id;
    qCritical() << unknown << id;
    return 0;
}

QVariantMap RecordPage::valuesOf(const QDomElement &e) const
{
    QVariantMap values;
    for (const QString &name : formFields()) {
        if (e.hasAttribute(name)) {
            values.insert(name, e.attribute(name));
            continue;
        }
        const QDomElement entries = e.firstChildElement(name);
        if (entries.isNull())
            continue;
        QList<int> ids;
        // Each entry names one id (cd_id, ri_id).
        for (QDomElement entry = entries.firstChildElement(); !entry.isNull(); entry = entry.nextSiblingElement())
            ids.append(entry.attributes().item(0).nodeValue().toInt());
        values.insert(name, idText(ids));
    }
    return values;
}

QString RecordPage::idText(QList<int> ids)
{
    std::sort(ids.begin(), ids.end());
    QStringList texts;
    for (int id : qAsConst(ids))
        texts << QString::number(id);
    return texts.join(QLatin1Char(','));
}

void RecordPage::declareText(const QString &name, QTextEdit *edit)
{
    const QPointer<QTextEdit> text(edit);
    form.add(
        name, [text] { return text ? QVariant(text->toPlainText()) : QVariant(); },
        [text](const QVariant &value) {
            // Rewritten only when it differs: the caret stays where the user left it.
            if (text && text->toPlainText() != value.toString())
                text->setPlainText(value.toString());
        });
}

void RecordPage::declareFlag(const QString &name, QCheckBox *box)
{
    const QPointer<QCheckBox> check(box);
    form.add(
        name, [check] { return check ? QVariant(QString::number(check->isChecked() ? 1 : 0)) : QVariant(); },
        [check](const QVariant &value) {
            if (check)
                check->setChecked(value.toInt() != 0);
        });
}

void RecordPage::declareValidTo(const QString &name, QDateEdit *edit)
{
    const QPointer<QDateEdit> date(edit);
    const QString format = QStringLiteral("yyyy-MM-dd");
    // No date rests on the day before the first the user may pick, under
    // the edit's no-date text: no date the user picks reads as none.
    const QDate first = edit->minimumDate();
    const QDate none = first.addDays(-1);
    // What the record holds while the edit shows no date: empty, or a text
    // that reads as no date, sent back as it was.
    const auto held = std::make_shared<QString>();
    const auto showsNone = [date, none] { return date->date() == none && !date->specialValueText().isEmpty(); };
    form.add(
        name,
        [date, held, showsNone, format] {
            if (!date)
                return QVariant();
            return QVariant(showsNone() ? *held : date->date().toString(format));
        },
        [date, held, first, none, format](const QVariant &value) {
            if (!date)
                return;
            const QString text = value.toString();
            const QDate day = Helper::dateFromText(text, format);
            // The calendar open on the edit was opened on the date it showed.
            QCalendarWidget *calendar = date->calendarPopup() ? date->calendarWidget() : nullptr;
            if (calendar && calendar->isVisible() && date->date() != (day.isValid() ? day : none))
                calendar->window()->close();
            *held = text;
            if (day.isValid()) {
                date->setSpecialValueText(QString());
                // A date before the first offered (an expired record) shows
                // as it is.
                date->setMinimumDate(qMin(first, day));
                date->setDate(day);
            } else {
                date->setMinimumDate(none);
                date->setSpecialValueText(tr("brak daty"));
                date->setDate(none);
            }
        });
    // A date picked or stepped to leaves no date behind.
    connect(edit, &QDateEdit::dateChanged, this, [this, edit, first, none](const QDate &day) {
        if (form.filling() || day == none || edit->specialValueText().isEmpty())
            return;
        edit->setSpecialValueText(QString());
        edit->setMinimumDate(first);
    });
}

QVariantMap RecordPage::formValues() const
{
    QVariantMap values = form.values();
    QStringList secrets;
    for (const QLineEdit *edit : secretEdits())
        secrets << edit->text();
    if (std::any_of(secrets.cbegin(), secrets.cend(), [](const QString &text) { return !text.isEmpty(); }))
        values.insert(secretField, RecordState::digest(secrets));
    return values;
}

void RecordPage::fillForm(int id, const QVariantMap &values)
{
    showRecord(id);
    form.fill(values);
    clearMessage();
}

void RecordPage::openForm(int id)
{
    // A password or PIN typed for a record before is not this one's.
    clearSecrets();
    fillForm(id, opening(id));
    records.showing(kinds.constFirst(), {id}, formValues());
    judgeForm();
}

QVariantMap RecordPage::opening(int id) const
{
    QVariantMap values = records.openFrom(kinds.constFirst(), {id}, heldValues(id)).toMap();
    const QVariantMap coming = onItsWay(id);
    for (auto it = coming.cbegin(); it != coming.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

void RecordPage::followTold(int id, const QStringList &fields)
{
    const QString &kind = kinds.constFirst();
    records.announced(kind, {id}, fields);
    followForm(id, records.told(kind, {id}, formValues(), opening(id)));
}

void RecordPage::followForm(int id, const RecordState::Followed &followed)
{
    if (followed.step != RecordState::FormStep::Refill && followed.step != RecordState::FormStep::Unsaved)
        return;
    // The typed password or PIN is no field: it stays as typed.
    fillForm(id, followed.values);
    // Refilled, the form stands on what it shows: the record as it opens
    // now. Unsaved, the record state counts it as opened from values on the
    // fields the user did not change, and the user's change stays one.
    if (followed.step == RecordState::FormStep::Refill)
        records.showing(kinds.constFirst(), {id}, formValues());
    judgeForm();
}

void RecordPage::judgeForm()
{
    const int id = chosenId();
    bool offered = false;
    if (id != 0 && hasRecord(id) && records.isShowing(kinds.constFirst(), {id})) {
        QVariantMap shown = formValues();
        const bool typed = shown.remove(secretField) > 0;
        const QVariantMap held = records.heldFor(kinds.constFirst(), {id}, heldValues(id));
        offered = typed || RecordState::unsaved(shown, held);
    }
    Helper::setStyleProperty(w.saveButton, QStringLiteral("active"), offered);
}

quint64 RecordPage::sendForm(const QString &kind, const QVariantList &key, bool dropSecrets)
{
    QVariantMap values = formValues();
    const Request request = formRequest(values);
    const QVariant secret = values.take(secretField);
    const QVariantMap madeFrom = values;
    // Sent without a password or PIN, the save stands for none: one typed
    // since is a change.
    values.insert(secretField, secret.isValid() ? secret : QByteArray());
    const RecordAnswerWait::Recorded recorded = answerWait->record(kind, {{key, values, madeFrom}});
    answerWait->waitTogether({recorded});
    const quint64 serial = recorded.serials.value(0).second;
    if (dropSecrets)
        clearSecrets();
    records.showing(kind, key, formValues());
    judgeForm();
    emit sendToServer(request.document());
    return serial;
}

void RecordPage::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

QString RecordPage::gaveUpText(const QString &kind)
{
    static const QHash<QString, const char *> words{
        {QStringLiteral("modUser"), QT_TR_NOOP("Sterownik nie potwierdził zmiany konta")},
        {QStringLiteral("addUser"), QT_TR_NOOP("Sterownik nie potwierdził dodania konta")},
        {QStringLiteral("modUserPass"), QT_TR_NOOP("Sterownik nie potwierdził zmiany hasła")},
        {QStringLiteral("modDev"), QT_TR_NOOP("Sterownik nie potwierdził zmiany urządzenia")},
        {QStringLiteral("setAuthMode"), QT_TR_NOOP("Sterownik nie potwierdził zmiany trybu autoryzacji")},
        {QStringLiteral("setPin"), QT_TR_NOOP("Sterownik nie potwierdził zmiany PINu")},
    };
    const char *word = words.value(kind);
    return word ? tr(word) : QString();
}

void RecordPage::saveGivenUp(const QString &kind, const QVariantList &key, bool told)
{
    const int id = key.value(0).toInt();
    // The controller holds what it held: the form shows it where the user
    // changed nothing since, else keeps what the user sees, unsaved. The
    // rows show what the controller holds already.
    if (kind == kinds.constFirst() && hasRecord(id) && records.isShowing(kind, key))
        followForm(id, records.givenUp(kind, key, formValues(), opening(id)));
    if (told)
        Helper::showInfoPage(gaveUpText(kind), ui, 1);
}

void RecordPage::clearSecrets()
{
    for (QLineEdit *edit : secretEdits())
        edit->clear();
}

void RecordPage::closeForm()
{
    for (const QString &kind : qAsConst(kinds))
        records.closed(kind);
    judgeForm();
}

bool RecordPage::recordAdded(const QDomElement &e, const char *idName, const char *discarded,
                             const RecordState::Answer &answer, RecordState::FormStep step)
{
    if (!takeReply(e))
        return false;
    const bool twice = hasRecord(intAttr(e, idName));
    const int id = readRecord(e, discarded);
    if (id == 0)
        return false;
    if (twice)
        createList();
    else
        addRow(id);
    if (backToList(e, step == RecordState::FormStep::Saved, answer.own))
        return true;
    // Added anew under the id of the record the user is on: what was saved
    // of the record before is over, and the form shows the new one.
    if (twice) {
        records.ended(kinds.constFirst(), {id});
        if (id == chosenId())
            showSaved(id);
    }
    return true;
}

bool RecordPage::addRefused(const QDomElement &e, RecordState *adds, const QString &kind)
{
    if (takeReply(e))
        return false;
    // The refusal names no record, and the controller tells it to the asking
    // panel alone, acting on requests in order: it answers this page's
    // oldest add still waiting. A later one stays held until its own answer.
    adds->refusedOldest(kind);
    return true;
}

bool RecordPage::recordModified(const QDomElement &e, const char *idName, const char *unknown)
{
    const QString &kind = kinds.constFirst();
    const int id = knownRecord(e, idName, unknown);
    if (id == 0)
        return false;
    // A refusal carries none of the values: it answers the earliest save.
    if (!takeReply(e)) {
        records.refused(kind, {id});
        return false;
    }
    RecordState::Answer answer = records.confirmed(kind, {id}, valuesOf(e));
    rereadRecord(id, e);
    const QVariantMap coming = onItsWay(id);
    for (auto it = coming.cbegin(); it != coming.cend(); ++it)
        answer.held.insert(it.key(), it.value());
    const RecordState::Followed followed = records.follow(kind, {id}, answer, formValues());
    followForm(id, followed);
    backToList(e, followed.step == RecordState::FormStep::Saved, answer.own && !answer.owed);
    return true;
}

bool RecordPage::recordDeleted(const QDomElement &e, const char *idName, const char *unknown)
{
    const int id = knownRecord(e, idName, unknown);
    if (id == 0)
        return false;
    if (!takeReply(e)) {
        records.refused(deleteKind, {id});
        return false;
    }
    const bool own = records.confirmed(deleteKind, {id}).own;
    // Deleted under the user's eyes, by this panel or another: nothing is
    // left to act on, and no other record takes its place. A user gone on
    // to another record stays there, told of this page's own delete.
    const bool leave = records.removed(kinds.constFirst(), {id}) == RecordState::FormStep::Gone
        || (w.stack->currentIndex() == 0 && list->selected() == id);
    deleteRecord(id);
    createList();
    backToList(e, leave, own);
    return true;
}

void RecordPage::closeForLogin()
{
    // Back to the list from any page: neither a form nor the activity
    // history this user searched stays for the next one.
    listClicked();
    histClearClicked();
    closeForm();
    list->select(0);
    enableRecordButtons(false);
    clearSecrets();
    dropTyping();
}

bool RecordPage::recordGone(int id)
{
    if (hasRecord(id))
        return false;
    showMessage(goneText());
    return true;
}

bool RecordPage::deleteWaits(int id)
{
    if (!records.holds(deleteKind, {id}))
        return false;
    showMessage(tr("Poczekaj, aż sterownik potwierdzi usunięcie"));
    return true;
}

void RecordPage::sendDelete(const Request &request, int id)
{
    if (recordGone(id) || deleteWaits(id))
        return;
    records.sent(deleteKind, {id});
    emit sendToServer(request.document());
}

void RecordPage::followTransfer()
{
    const int id = chosenId();
    const bool kept = hasRecord(id);
    const QVariantMap held = kept ? opening(id) : QVariantMap();
    const RecordState::Followed followed =
        records.transferred(kinds.constFirst(), {id}, formValues(), kept ? &held : nullptr);
    followForm(id, followed);
    // A row chosen on the list whose record is gone leaves nothing chosen.
    const int chosenRow = w.stack->currentIndex() == 0 ? list->selected() : 0;
    if (followed.step == RecordState::FormStep::Gone || (chosenRow != 0 && !hasRecord(chosenRow))) {
        listClicked();
        showMessage(goneText());
    }
}

bool RecordPage::backToList(const QDomElement &reply, bool leave, bool own)
{
    loadHistoryFilter();
    if (leave)
        listClicked();
    // Said where the user now is: the page's own save is done whatever the
    // user typed or went on to since.
    if (leave || own)
        showMessage(reply.attribute(QStringLiteral("msg")));
    return leave;
}

void RecordPage::showRecords()
{
    createList();
    loadHistoryFilter();
}

// ---------------------------------------------------------------------------
// Pages, buttons and the list

void RecordPage::showPage(int page, QPushButton *button)
{
    w.stack->setCurrentIndex(page);
    markButton(button);
}

void RecordPage::markButton(QPushButton *button)
{
    for (QPushButton *b : qAsConst(w.pageButtons))
        Helper::setStyleProperty(b, QStringLiteral("selected"), b == button);
}

void RecordPage::showList()
{
    showPage(0, w.listButton);
    list->select(0);
    enableRecordButtons(false);
}

void RecordPage::chooseRow(int id)
{
    list->select(id);
    enableRecordButtons(true);
}

void RecordPage::enableRecordButtons(bool chosen)
{
    w.modButton->setEnabled(chosen);
    w.addButton->setEnabled(!chosen);
    w.delButton->setEnabled(chosen);
}

void RecordPage::relist(const QStringList &titles)
{
    if (!w.validTo->specialValueText().isEmpty())
        w.validTo->setSpecialValueText(tr("brak daty"));
    list->setTitles(titles);
    createList();
}

// ---------------------------------------------------------------------------
// Validity

QString RecordPage::validityText(int active, int validUnlimited, const QString &validTo, const ValidityTexts &texts,
                                 QWidget *widget)
{
    const QDate today = QDate::currentDate();
    const QDate end = Helper::dateFromText(validTo, QStringLiteral("yyyy-MM-dd"));
    const bool dated = validUnlimited == 0 && !validTo.isEmpty();
    auto marked = [widget](const QString &text, bool error) {
        Helper::setStyleProperty(widget, QStringLiteral("error"), error);
        return text;
    };
    if (active == 0)
        return marked(texts.inactive, true);
    if (dated && (!end.isValid() || today > end))
        return marked(texts.expired, true);
    if (dated && end < today.addDays(30))
        return marked(texts.endsSoon, true);
    if (validUnlimited != 0)
        return marked(texts.unlimited, false);
    if (validTo.isEmpty())
        return marked(texts.undated, texts.undatedIsError);
    return marked(validTo, false);
}

void RecordPage::validUnlimitedChecked(bool checked)
{
    w.validTo->setEnabled(!checked);
    if (!checked && w.validTo->date() <= QDate::currentDate())
        w.validTo->setDate(QDate::currentDate().addDays(90));
}

void RecordPage::showPlainly(const QList<QLineEdit *> &edits, bool plain)
{
    for (QLineEdit *edit : edits)
        edit->setEchoMode(plain ? QLineEdit::Normal : QLineEdit::Password);
}

// ---------------------------------------------------------------------------
// Activity history

void RecordPage::historyClicked()
{
    showPage(search.page, w.historyButton);
    enableRecordButtons(false);
    const int id = chosenId();
    if (id != 0 && hasRecord(id)) {
        const QSignalBlocker blocker(w.histWho);
        w.histWho->setCurrentIndex(w.histWho->findData(id));
        ActivityHistory::setLastMonth(w.histFrom, w.histTo);
        histSearchClicked();
    }
}

void RecordPage::setHistoryHeader(const QStringList &titles)
{
    w.histTable->setColumnCount(titles.size());
    w.histTable->setHorizontalHeaderLabels(titles);
    w.histTable->horizontalHeader()->setStretchLastSection(true);
}

void RecordPage::loadWhoFilter(const QString &everyone, const QString &system, const QMap<int, QString> &names)
{
    QComboBox *combo = w.histWho;
    const int remembered = combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
    const QSignalBlocker blocker(combo);
    combo->clear();
    combo->addItem(everyone, -1);
    combo->addItem(system, 0);
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        combo->addItem(it.value(), it.key());
    combo->setCurrentIndex(combo->findData(remembered));
}

void RecordPage::xmlAllActivities(QDomNode node)
{
    ActivityHistory::fillActivities(w.histActivity, node);
}

void RecordPage::histSearchClicked()
{
    // A record deleted since it was chosen leaves no filter to search by.
    if (w.histWho->currentIndex() < 0)
        return;
    emit sendToServer(ActivityHistory::searchRequest(search.module, search.command, search.idName, w.histWho,
                                                     w.histFrom, w.histTo, w.histActivity));
}

void RecordPage::histClearClicked()
{
    w.histTable->clearContents();
}

void RecordPage::showHistory(const QList<QStringList> &rows, const QList<bool> &failed)
{
    RecordList::showHistory(w.histTable, rows, failed);
}
