#pragma once

#include "core/form-fields.h"
#include "core/record-state.h"

#include <QByteArray>
#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <initializer_list>
#include <memory>
#include <utility>

class MessageLine;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QTableWidget;
class QTextEdit;
class QWidget;
class RecordAnswerWait;
class RecordList;
class Request;

namespace Ui {
class MainWindow;
}

// What the client-device and the users tab do alike: a stack of pages under
// a bar of buttons (list, add, modify, delete, history), the list of records
// with one chosen row, a message line below the pages that clears itself, a
// validity with its end date, and the activity history searched for the
// chosen record. Each tab keeps its records, its fields and its texts.
//
// The controller confirms every add, change and delete to every panel. The
// tab's record state judges each answer and what it does to the form (see
// RecordState): the tab gives the values its form shows and would send, the
// values the controller holds, and how to fill its form. A save keeps its
// request's values without the password or PIN, and of the password and PIN
// edits only a digest. Empty password and PIN edits count as unchanged, as
// a form opened again leaves them empty. Whoever changes the record being
// edited and however the news comes (another panel's save, another kind of
// message, a transfer), the form keeps the fields its user changed and a
// typed password or PIN, and takes what the controller holds on every other
// field; its save is lit while it would send what the controller does not
// hold. The deletion of the record the user is on, by any panel, returns to
// the list.
class RecordPage : public QObject
{
    Q_OBJECT

public:
    // The tab's widgets in the form.
    struct Widgets
    {
        QWidget *tab;
        QStackedWidget *stack;
        // The stack's page with the chosen record's form.
        QWidget *formPage;
        QPushButton *listButton;
        QPushButton *addButton;
        QPushButton *modButton;
        QPushButton *delButton;
        QPushButton *historyButton;
        // The bar's buttons of which the one of the page shown is marked.
        QList<QPushButton *> pageButtons;
        // On the record's form: its save (lit while unsaved), back to the
        // list, and delete.
        QPushButton *saveButton;
        QPushButton *cancelButton;
        QPushButton *formDelButton;
        QLabel *message;
        QTextEdit *descEdit;
        QCheckBox *validUnlimited;
        QDateEdit *validTo;
        QScrollArea *listArea;
        QComboBox *histWho;
        QComboBox *histActivity;
        QLabel *histFromLabel;
        QDateTimeEdit *histFrom;
        QLabel *histToLabel;
        QDateTimeEdit *histTo;
        QPushButton *histSearch;
        QPushButton *histClear;
        QTableWidget *histTable;
    };

    // The tab's history search: the request, the attribute that names the
    // record, and the stack's page that shows it.
    struct HistorySearch
    {
        QString module;
        QString command;
        QString idName;
        int page;
    };

    ~RecordPage() override;

    // How long a second tap of an add or delete that waits is held back
    // (RecordState::holdMs); tests shorten it.
    void setHold(int ms) { records.setHold(ms); }
    // How long a save waits for its answer before it is given up
    // (RecordAnswerWait::defaultWaitMs); tests shorten it.
    void setAnswerWait(int ms);
    // The word that tells the user the controller did not confirm a save of
    // kind.
    static QString gaveUpText(const QString &kind);

signals:
    void sendToServer(QDomDocument xml);

public slots:
    virtual void enterPage();
    virtual void listClicked() = 0;
    virtual void addClicked() = 0;
    virtual void modClicked() = 0;
    virtual void delClicked() = 0;
    // The history of the chosen record, searched at once; without one (or
    // one deleted since it was chosen) the page shows what it showed.
    void historyClicked();
    void validUnlimitedChecked(bool checked);
    // The activity kinds of the login data; replaces the earlier ones.
    void xmlAllActivities(QDomNode node);
    void histSearchClicked();
    void histClearClicked();
    // A login took the screen: the record's form closes to the list,
    // nothing stays chosen and nothing typed on the tab stays, so that the
    // next user starts from what the controller holds. Another page of the
    // tab stays shown: the login's rights choose the users tab's.
    void closeForLogin();

protected:
    // What a list shows of a record's validity: a dated record that is
    // neither expired nor ending soon shows its date.
    struct ValidityTexts
    {
        QString inactive;
        QString expired;
        QString endsSoon;
        QString unlimited;
        QString undated;
        bool undatedIsError;
    };

    RecordPage(QObject *parent, Ui::MainWindow *form);

    // Connects the tab's shared widgets and gives them their look; called
    // once by the tab's constructor. The shared widgets' fields are the
    // description, the unlimited validity and its date, named after prefix
    // ("us_desc", "us_valid_unlimited", "us_valid_to"); the tab declares its
    // own (declareFields). The form saves under the kinds given,
    // a record's changes under the first; their confirmations carry every
    // field the form sets, but the password or PIN. A record is deleted by
    // the command deleteKind, whose confirmation carries only its id.
    void setUpPage(const Widgets &widgets, const HistorySearch &search, const QString &prefix,
                   const QStringList &formKinds, const QString &deleteKind, const QStringList &titles,
                   const QList<int> &stretches, int messageMs);
    // Declares the tab's own fields in form, beside the shared ones.
    virtual void declareFields() = 0;
    // A plain text box's field.
    void declareText(const QString &name, QTextEdit *edit);
    // A tick box's field, "1" or "0" as the controller writes it.
    void declareFlag(const QString &name, QCheckBox *box);

    virtual bool hasRecord(int id) const = 0;
    // The record the form shows, 0 for none.
    virtual int chosenId() const = 0;
    // The record the user is on was added anew under its id: its form,
    // where it shows, opens on the new one.
    virtual void showSaved(int id) = 0;
    // Reads a new record from e and keeps it in place of one with its id;
    // one with an id <= 0 is logged with the text given and dropped (0).
    virtual int readRecord(const QDomElement &e, const char *discarded) = 0;
    // Reads a kept record again from e and shows it in its row.
    virtual void rereadRecord(int id, const QDomElement &e) = 0;
    virtual void deleteRecord(int id) = 0;
    // One row per record after the header row.
    virtual void createList() = 0;
    virtual void addRow(int id) = 0;
    virtual void loadHistoryFilter() = 0;
    // What the page says when the record the user was on is gone.
    virtual QString goneText() const = 0;
    // Empties what the user typed on the tab's pages beside the record's
    // form (a password or PIN of one's own), and the chosen record.
    virtual void dropTyping() = 0;
    // True, and said so, when the record is gone: nothing is sent for it.
    bool recordGone(int id);
    // True, and said so, when a delete of the record went out a moment ago
    // and waits for its answer: another one would only be refused.
    bool deleteWaits(int id);
    // The delete of record id, sent unless the record is gone or its delete
    // waits.
    void sendDelete(const Request &request, int id);

    // The form's save as its button would send it now, with these values
    // of its fields.
    virtual Request formRequest(const QVariantMap &values) const = 0;
    // The save's fields that the form sets, by which its values are compared:
    // attributes, or child lists (the ids of their entries); never a
    // password or PIN.
    QStringList formFields() const { return form.names(); }
    // Groups of those fields that only make sense together: the user's
    // change of one keeps them all.
    virtual QList<QStringList> fieldGroups() const { return {}; }
    // Fields of record id that a save of another kind on its way sets: they
    // stand over what the controller holds, in the form and in its save.
    virtual QVariantMap onItsWay(int) const { return {}; }
    // The edits that hold the form's password or PIN.
    virtual QList<QLineEdit *> secretEdits() const = 0;
    // The record as the controller holds it, on the form's fields.
    virtual QVariantMap heldValues(int id) const = 0;
    // Shows on the form what belongs to record id beside its fields (its
    // id, ranges, read-only texts), before the fields are filled.
    virtual void showRecord(int id) = 0;
    // Fills the form of record id with these values (what the controller
    // holds, or what a save on its way sent), through every field that
    // shows them; a typed password or PIN stays.
    void fillForm(int id, const QVariantMap &values);
    // A save of kind for key was given up unanswered (told: the user is
    // told): the form that shows the record shows what the controller holds,
    // or keeps what it shows marked unsaved.
    virtual void saveGivenUp(const QString &kind, const QVariantList &key, bool told);

    // The values of a save or a confirmation, on the form's fields that it
    // carries.
    QVariantMap valuesOf(const QDomElement &e) const;
    // An attribute's number; 0 where it is missing or no number.
    static int intAttr(const QDomElement &e, const char *name);
    // Ids as a value, in ascending order.
    static QString idText(QList<int> ids);
    // What the form shows and would send now; a typed password or PIN as
    // its digest.
    QVariantMap formValues() const;
    // The form of record id, opened from what opening gives.
    void openForm(int id);
    // What a form opened on record id shows now: the latest save of it on
    // its way, else what the controller holds; what is on its way (onItsWay)
    // over it.
    QVariantMap opening(int id) const;
    // Another kind of message than the form's saves told these fields of
    // record id, which the model holds now: an open form of the record
    // follows (followForm).
    void followTold(int id, const QStringList &fields);
    // The open form of record id after its record changed: on Refill and
    // Unsaved it shows the values given (the user's changed fields kept),
    // a typed password or PIN kept, and its save lit as judged.
    void followForm(int id, const RecordState::Followed &followed);
    // Lights the form's save while the form is a record's edit that would
    // send what the controller does not hold: a field of its own, or a
    // typed password or PIN.
    void judgeForm();
    // Sends the form's save under that kind and key (the record's id, or for
    // an add the name it sends), its password or PIN emptied where asked;
    // returns the save's serial.
    quint64 sendForm(const QString &kind, const QVariantList &key, bool dropSecrets = false);
    void clearSecrets();
    // The form shows no record (a new one's form, or another page).
    void closeForm();

    // The controller's replies about a record, each named by its attribute
    // idName: true when the model changed. The page's own add or modify
    // answered while the form shows what was sent, and a delete of the
    // record the user is on, show the list again with the reply's message;
    // the page's own add, modify or delete answered otherwise says so where
    // the user is, the change typed since kept unsaved. A
    // record added twice keeps one row; a reply about a record the tab does
    // not know is logged with the text given.
    bool recordAdded(const QDomElement &e, const char *idName, const char *discarded, const RecordState::Answer &answer,
                     RecordState::FormStep step);
    // True when the reply refuses an add of kind (kept in adds): its word
    // shows where the user is, and it answers the oldest of them waiting, so
    // that a second tap of that add sends again at once.
    bool addRefused(const QDomElement &e, RecordState *adds, const QString &kind);
    bool recordModified(const QDomElement &e, const char *idName, const char *unknown);
    bool recordDeleted(const QDomElement &e, const char *idName, const char *unknown);
    // After a transfer read the records anew: the form follows what the
    // transfer holds (followForm), or is gone with the record, back to the
    // list.
    void followTransfer();
    // The list and the history filter anew, for the records kept now.
    void showRecords();
    // After a reply changed the records: the history filter anew and, where
    // the user leaves the form or list choice, the list with the reply's
    // message; the page's own answer (own) says it where the user stays.
    // Returns leave.
    bool backToList(const QDomElement &reply, bool leave, bool own = false);

    // Hands the first reply of a module to the handler of its tag; another
    // tag is logged with the text given.
    template <class Page>
    void dispatchReply(const QDomNode &node,
                       std::initializer_list<std::pair<const char *, void (Page::*)(const QDomElement &)>> handlers,
                       const char *unknown)
    {
        const QDomElement e = node.firstChildElement();
        const QString tag = e.tagName();
        for (const auto &handler : handlers) {
            if (tag == QLatin1String(handler.first)) {
                (static_cast<Page *>(this)->*handler.second)(e);
                return;
            }
        }
        qWarning() << unknown << tag;
    }

    // The message line below the pages, scrolled into view and cleared
    // again after a while or when another page shows.
    void showMessage(const QString &text);
    void clearMessage();
    // True when the controller did what was asked; a refusal's message shows
    // on the page the user is on (the record's form, kept for a retry). What
    // a success says shows after the page has turned (backToList).
    bool takeReply(const QDomElement &e);
    // The id of the record named by a reply's attribute idName; 0 for one
    // the tab does not know, logged with the text given.
    int knownRecord(const QDomElement &e, const char *idName, const char *unknown) const;
    // Keeps a record that the controller sent in place of one with its id;
    // one with an id <= 0 is logged with the text given and dropped.
    template <class Record>
    static bool keepRecord(QMap<int, Record *> *records, Record *record, int id, const char *discarded)
    {
        if (id <= 0) {
            qWarning() << discarded << id;
            delete record;
            return false;
        }
        delete records->value(id);
        records->insert(id, record);
        return true;
    }

    void showPage(int page, QPushButton *button);
    void markButton(QPushButton *button);
    // The list page with no row chosen.
    void showList();
    // A tapped row: it is chosen, and may be modified or deleted.
    void chooseRow(int id);
    void enableRecordButtons(bool chosen);
    // New header titles (another language), the no-date text and the rows
    // again.
    void relist(const QStringList &titles);

    // The validity text of a record; the widget that shows it is marked as
    // an error where the record is not valid.
    static QString validityText(int active, int validUnlimited, const QString &validTo, const ValidityTexts &texts,
                                QWidget *widget);
    static void showPlainly(const QList<QLineEdit *> &edits, bool plain);

    void setHistoryHeader(const QStringList &titles);
    // The filter of whose history is searched: everyone, the system, then
    // the records; the value chosen stays where it still exists.
    void loadWhoFilter(const QString &everyone, const QString &system, const QMap<int, QString> &names);
    // The found entries, their date and time whole.
    void showHistory(const QList<QStringList> &rows, const QList<bool> &failed);

    Ui::MainWindow *ui;
    std::unique_ptr<RecordList> list;
    // This tab's saves and requests on their way, and its open form.
    RecordState records;
    // The waits of the saves on their way.
    RecordAnswerWait *answerWait;
    // The record's form, field by field.
    FormFields form;

private:
    // The date of validity's field: a record with no date (or none that
    // reads as one) shows the edit's no-date text and reads as the text it
    // holds, until the user picks a date.
    void declareValidTo(const QString &name, QDateEdit *edit);

    Widgets w = {};
    HistorySearch search;
    QStringList kinds;
    QString deleteKind;
    MessageLine *messages = nullptr;
};
