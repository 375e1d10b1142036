#include "access/record-page.h"

#include "access/activity-history.h"
#include "access/record-list.h"
#include "core/helper.h"
#include "ui_main-window.h"
#include "widgets/date-edits.h"
#include "widgets/message-line.h"
#include "widgets/row-height-delegate.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QHeaderView>

#include <algorithm>

namespace {

int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)).toInt();
}

// A command's tag, attributes and children, comparing equal however the
// attributes are ordered.
QVariantMap contents(const QDomElement &e)
{
    QVariantMap map;
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        map.insert(QLatin1Char('@') + attributes.item(i).nodeName(), attributes.item(i).nodeValue());
    QVariantList children;
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        children << contents(child);
    map.insert(QStringLiteral("tag"), e.tagName());
    map.insert(QStringLiteral("children"), children);
    return map;
}

} // namespace

RecordPage::RecordPage(QObject *parent, Ui::MainWindow *form)
    : QObject(parent), ui(form)
{
}

RecordPage::~RecordPage() = default;

void RecordPage::setUpPage(const Widgets &widgets, const HistorySearch &historySearch, const QStringList &titles,
                           const QList<int> &stretches, int messageMs)
{
    w = widgets;
    search = historySearch;
    connect(ui->c_tabWidget, &QTabWidget::currentChanged, this, &RecordPage::tabIdxChanged);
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

    Helper::setStyleProperty(w.histTable, QStringLiteral("tableView1Style"), true);
    list = std::make_unique<RecordList>(w.tab, w.listArea, titles, stretches);
    for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(w.validTo), w.histFrom, w.histTo})
        DateEdits::useConfiguredLocale(edit);
    ActivityHistory::setLastMonth(w.histFrom, w.histTo);
    // The range's captions wrap with their dates on a narrow screen.
    w.histFromLabel->setBuddy(w.histFrom);
    w.histToLabel->setBuddy(w.histTo);
    messages = new MessageLine(w.message, messageMs, this);
    // The line below the pages speaks of the page it was said on.
    connect(w.stack, &QStackedWidget::currentChanged, messages, &MessageLine::clear);
    w.histWho->setItemDelegate(new RowHeightDelegate(w.histWho));
    w.histActivity->setItemDelegate(new RowHeightDelegate(w.histActivity));
    // The text box takes the dark list look of the page, as its lists do.
    Helper::setStyleProperty(w.descEdit, QStringLiteral("listView1Style"), true);
}

void RecordPage::tabIdxChanged(int idx)
{
    if (ui->c_tabWidget->widget(idx) == w.tab)
        enterPage();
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

int RecordPage::takeRecordReply(const QDomElement &e, const char *idName, const char *unknown)
{
    const int id = intAttr(e, idName);
    if (!hasRecord(id)) {
        qCritical() << unknown << id;
        return 0;
    }
    return takeReply(e) ? id : 0;
}

QDomDocument RecordPage::withoutSecret(const QDomDocument &request) const
{
    QDomDocument copy;
    copy.setContent(request.toString(-1));
    commandOf(copy).removeAttribute(secretName());
    return copy;
}

void RecordPage::sendForm(const QString &kind, const QVariantList &key, int id, const QDomDocument &request)
{
    const QDomDocument sent = withoutSecret(request);
    const QDomElement command = commandOf(sent);
    QVariantMap fields;
    for (const QString &name : formFields()) {
        if (command.hasAttribute(name))
            fields.insert(name, command.attribute(name));
    }
    const QVariantMap madeFrom{{QStringLiteral("id"), id},
                               {QStringLiteral("request"), sent.toString(-1)},
                               {QStringLiteral("secret"), digest(secretTexts())}};
    ownRequests.sent(kind, key, madeFrom, fields);
    emit sendToServer(request);
}

QDomDocument RecordPage::pendingSave(const QString &kind, const QVariantList &key) const
{
    const QVariant madeFrom = ownRequests.pending(kind, key);
    QDomDocument request;
    if (!madeFrom.isValid() || !request.setContent(madeFrom.toMap().value(QStringLiteral("request")).toString()))
        return QDomDocument();
    return request;
}

QDomElement RecordPage::commandOf(const QDomDocument &request)
{
    return request.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
}

bool RecordPage::formOn(int id) const
{
    return w.stack->currentWidget() == w.formPage && chosenId() == id;
}

bool RecordPage::formShows(const QVariantMap &madeFrom) const
{
    QDomDocument sent;
    if (!sent.setContent(madeFrom.value(QStringLiteral("request")).toString())
        || contents(commandOf(sent)) != contents(commandOf(withoutSecret(formRequest()))))
        return false;
    const QStringList secrets = secretTexts();
    return digest(secrets) == madeFrom.value(QStringLiteral("secret")).toByteArray()
        || std::all_of(secrets.cbegin(), secrets.cend(), [](const QString &text) { return text.isEmpty(); });
}

RecordPage::OwnAnswer RecordPage::ownAnswer(const QString &kind, const QVariantList &key, const QDomElement &reply)
{
    QVariantMap confirmed;
    const QDomNamedNodeMap attributes = reply.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        const QString name = attributes.item(i).nodeName();
        if (name != QLatin1String("msg") && name != QLatin1String("error"))
            confirmed.insert(name, attributes.item(i).nodeValue());
    }
    // Taken before the answer: another panel's change makes it void.
    const QVariantMap waited = ownRequests.pending(kind, key).toMap();
    QVariant madeFrom;
    if (!ownRequests.answered(kind, key, &madeFrom, confirmed)) {
        const bool changedSince = !waited.isEmpty() && formOn(waited.value(QStringLiteral("id")).toInt())
            && !formShows(waited);
        return changedSince ? OwnAnswer::Overtaken : OwnAnswer::Other;
    }
    const QVariantMap sent = madeFrom.toMap();
    if (!formOn(sent.value(QStringLiteral("id")).toInt()))
        return OwnAnswer::Elsewhere;
    return formShows(sent) ? OwnAnswer::AsSent : OwnAnswer::ChangedSince;
}

QByteArray RecordPage::digest(const QStringList &texts)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &text : texts) {
        const QByteArray bytes = text.toUtf8();
        // Each text's length first: two texts never read as another two.
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    }
    return hash.result();
}

bool RecordPage::recordAdded(const QDomElement &e, const char *idName, const char *discarded, OwnAnswer answer)
{
    if (!takeReply(e))
        return false;
    const bool twice = hasRecord(intAttr(e, idName));
    const int id = readRecord(e, discarded);
    if (id == 0)
        return false;
    if (twice) {
        clearList();
        createList();
    } else {
        addRow(id);
    }
    if (answer == OwnAnswer::AsSent) {
        backToList(e);
        return true;
    }
    loadHistoryFilter();
    // The add is done whatever the user went on to: the page says so where
    // the user is.
    if (answer == OwnAnswer::Elsewhere || answer == OwnAnswer::ChangedSince)
        showMessage(e.attribute(QStringLiteral("msg")));
    if ((answer == OwnAnswer::Other || answer == OwnAnswer::Elsewhere) && twice && id == chosenId())
        showSaved(id);
    return true;
}

bool RecordPage::recordModified(const QDomElement &e, const char *idName, const char *unknown)
{
    const int asked = intAttr(e, idName);
    const OwnAnswer answer = hasRecord(asked) ? ownAnswer(e.tagName(), {asked}, e) : OwnAnswer::Other;
    const int id = takeRecordReply(e, idName, unknown);
    if (id == 0)
        return false;
    rereadRecord(id, e);
    if (answer == OwnAnswer::AsSent) {
        backToList(e);
        return true;
    }
    loadHistoryFilter();
    // Changed since its save, the form keeps what the user typed last: the
    // next save sends it.
    if ((answer == OwnAnswer::Other || answer == OwnAnswer::Elsewhere) && id == chosenId())
        showSaved(id);
    return true;
}

bool RecordPage::recordDeleted(const QDomElement &e, const char *idName, const char *unknown)
{
    const int id = takeRecordReply(e, idName, unknown);
    if (id == 0)
        return false;
    // Deleted under the user's eyes, by this panel or another: nothing is
    // left to act on, and no other record takes its place. A user gone on
    // to another record stays there.
    const bool leave = isOnRecord(id);
    clearList();
    deleteRecord(id);
    createList();
    if (leave) {
        w.stack->setCurrentIndex(0);
        backToList(e);
    } else {
        loadHistoryFilter();
    }
    return true;
}

bool RecordPage::isOnRecord(int id) const
{
    const QWidget *page = w.stack->currentWidget();
    return (w.stack->currentIndex() == 0 && list->selected() == id)
        || (page == w.formPage && chosenId() == id);
}

void RecordPage::backToList(const QDomElement &reply)
{
    loadHistoryFilter();
    listClicked();
    // Said on the list, where the user now is.
    showMessage(reply.attribute(QStringLiteral("msg")));
}

void RecordPage::logDropped(const char *what, int id)
{
    qWarning() << what << id;
}

void RecordPage::logDropped(const char *what, const QString &tag)
{
    qWarning() << what << tag;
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
    w.stack->setCurrentIndex(0);
    list->select(0);
    enableRecordButtons(false);
    markButton(w.listButton);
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
    list->setTitles(titles);
    clearList();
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
    QString text;
    bool error = true;
    if (active == 0) {
        text = texts.inactive;
    } else if (dated && (!end.isValid() || today > end)) {
        text = texts.expired;
    } else if (dated && end < today.addDays(30)) {
        text = texts.endsSoon;
    } else if (validUnlimited != 0) {
        text = texts.unlimited;
        error = false;
    } else if (validTo.isEmpty()) {
        text = texts.undated;
        error = texts.undatedIsError;
    } else {
        text = validTo;
        error = false;
    }
    Helper::setStyleProperty(widget, QStringLiteral("error"), error);
    return text;
}

void RecordPage::showValidity(int validUnlimited, const QString &validTo, bool asSent)
{
    w.validUnlimited->setChecked(validUnlimited != 0);
    w.validTo->setEnabled(validUnlimited == 0);
    if (validUnlimited == 0 || asSent)
        w.validTo->setDate(Helper::dateFromText(validTo, QStringLiteral("yyyy-MM-dd")));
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
    w.stack->setCurrentIndex(search.page);
    enableRecordButtons(false);
    const int id = chosenId();
    if (id != 0 && hasRecord(id)) {
        const QSignalBlocker blocker(w.histWho);
        w.histWho->setCurrentIndex(w.histWho->findData(id));
        ActivityHistory::setLastMonth(w.histFrom, w.histTo);
        histSearchClicked();
    }
    markButton(w.historyButton);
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
