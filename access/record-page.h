#pragma once

#include "core/own-requests.h"

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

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
class RecordList;

namespace Ui {
class MainWindow;
}

// What the client-device and the users tab do alike: a stack of pages under
// a bar of buttons (list, add, modify, delete, history), the list of records
// with one chosen row, a message line below the pages that clears itself, a
// validity with its end date, and the activity history searched for the
// chosen record. Each tab keeps its records, its requests, its fields and its
// texts.
//
// The controller confirms every add, change and delete to every panel. What
// a save was made from is the record and the values sent: its own answer
// turns the page back to its list only while the form on that record shows
// what was sent, however the user got back to it; a form that shows
// something else keeps it for the next save. A form opened on a record while
// its save is on its way opens from what was sent. An answer is the page's
// own only when it confirms the values sent; any other confirmation (of
// another panel's change, or of an own request after the user went on to
// another page or record) updates the rows and names and leaves the page,
// the chosen record and the form being filled as they are, but for the
// record the user is on: deleted, the page returns to its list; changed, its
// form shows it anew as it was saved, unless the form was changed since a
// save of it that this page still waits for.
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
        // On the record's form: back to the list, and delete.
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

signals:
    void sendToServer(QDomDocument xml);

public slots:
    void tabIdxChanged(int idx);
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
    // once by the tab's constructor.
    void setUpPage(const Widgets &widgets, const HistorySearch &search, const QStringList &titles,
                   const QList<int> &stretches, int messageMs);

    virtual bool hasRecord(int id) const = 0;
    // The record the form shows, 0 for none.
    virtual int chosenId() const = 0;
    // Another panel changed the chosen record: what the tab keeps of it, and
    // its form where it shows, are filled anew from the saved record, so that
    // a save sends what the form shows.
    virtual void showSaved(int id) = 0;
    // Reads a new record from e and keeps it in place of one with its id;
    // one with an id <= 0 is logged with the text given and dropped (0).
    virtual int readRecord(const QDomElement &e, const char *discarded) = 0;
    // Reads a kept record again from e and shows it in its row.
    virtual void rereadRecord(int id, const QDomElement &e) = 0;
    virtual void deleteRecord(int id) = 0;
    // One row per record after the header row.
    virtual void createList() = 0;
    // The records forget their rows, which the next rebuild deletes.
    virtual void clearList() = 0;
    virtual void addRow(int id) = 0;
    virtual void loadHistoryFilter() = 0;

    // Where the answer to a request finds the page. Another panel's change
    // (Other), or one that came while this page's save of that record waits
    // and the form on it was changed since the save (Overtaken: the form
    // keeps the user's change). The page's own answer: the user gone on to
    // another page or record since (Elsewhere), or on the form it was sent
    // from, or on that record's form again, showing what was sent (AsSent) or
    // changed since (ChangedSince).
    enum class OwnAnswer { Other, Overtaken, Elsewhere, AsSent, ChangedSince };

    // The form's save as its button would send it now.
    virtual QDomDocument formRequest() const = 0;
    // The attributes of the save that the form sets, by which a confirmation
    // is told to carry what was sent; never a password or PIN.
    virtual QStringList formFields() const = 0;
    // The save's attribute with a password or PIN, and the texts of the
    // edits that hold it: kept with a request only as a digest.
    virtual QString secretName() const = 0;
    virtual QStringList secretTexts() const = 0;
    // Sends the form's save of the record id (0 for an add), to wait in
    // ownRequests under its kind and key with what it was made from.
    void sendForm(const QString &kind, const QVariantList &key, int id, const QDomDocument &request);
    // The answer to a request sent by sendForm, done with when it is the
    // page's own.
    OwnAnswer ownAnswer(const QString &kind, const QVariantList &key, const QDomElement &reply);
    // The latest save of that kind and key that waits for its answer,
    // without its password or PIN; null when none waits. A form opened on
    // the record opens from it.
    QDomDocument pendingSave(const QString &kind, const QVariantList &key) const;
    // A request's command element.
    static QDomElement commandOf(const QDomDocument &request);
    // A digest of texts, kept with a request in their place: the passwords
    // and PINs among them are not kept twice.
    static QByteArray digest(const QStringList &texts);

    // The controller's replies about a record, each named by its attribute
    // idName: true when the model changed. An add answered AsSent, a modify
    // sent under the reply's tag and the record's id and answered AsSent,
    // and a delete of the record the user is on show the list again with the
    // reply's message; the page's own add answered otherwise says so where
    // the user is. Any other leaves the page (see the class comment). A
    // record added twice keeps one row; a reply about a record the tab does
    // not know is logged with the text given.
    bool recordAdded(const QDomElement &e, const char *idName, const char *discarded, OwnAnswer answer);
    bool recordModified(const QDomElement &e, const char *idName, const char *unknown);
    bool recordDeleted(const QDomElement &e, const char *idName, const char *unknown);
    // The list and the history filter anew, for the records kept now.
    void showRecords();
    // After a reply changed the records: the history filter anew, and the
    // list with the reply's message.
    void backToList(const QDomElement &reply);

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
        logDropped(unknown, tag);
    }

    // The message line below the pages, scrolled into view and cleared
    // again after a while or when another page shows.
    void showMessage(const QString &text);
    void clearMessage();
    // True when the controller did what was asked; a refusal's message shows
    // on the page the user is on (the record's form, kept for a retry). What
    // a success says shows after the page has turned (backToList).
    bool takeReply(const QDomElement &e);
    // As takeReply, for a reply about the record named by its attribute
    // idName: its id when the controller did what was asked, else 0. A
    // record the tab does not know is logged with the text given, and
    // nothing is shown.
    int takeRecordReply(const QDomElement &e, const char *idName, const char *unknown);
    // Keeps a record that the controller sent in place of one with its id;
    // one with an id <= 0 is logged with the text given and dropped.
    template <class Record>
    static bool keepRecord(QMap<int, Record *> *records, Record *record, int id, const char *discarded)
    {
        if (id <= 0) {
            logDropped(discarded, id);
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
    // New header titles (another language) and the rows again.
    void relist(const QStringList &titles);

    // The validity text of a record; the widget that shows it is marked as
    // an error where the record is not valid.
    static QString validityText(int active, int validUnlimited, const QString &validTo, const ValidityTexts &texts,
                                QWidget *widget);
    // The form's validity fields for a record. A form opened from a save on
    // its way shows the date sent with it even where it is unlimited, as the
    // save sends the date either way.
    void showValidity(int validUnlimited, const QString &validTo, bool asSent = false);
    static void showPlainly(const QList<QLineEdit *> &edits, bool plain);

    void setHistoryHeader(const QStringList &titles);
    // The filter of whose history is searched: everyone, the system, then
    // the records; the value chosen stays where it still exists.
    void loadWhoFilter(const QString &everyone, const QString &system, const QMap<int, QString> &names);
    // The found entries, their date and time whole.
    void showHistory(const QList<QStringList> &rows, const QList<bool> &failed);

    Ui::MainWindow *ui;
    std::unique_ptr<RecordList> list;
    // This tab's requests waiting for their answers, by command and key: the
    // record's id, or for an add the texts its confirmation carries back.
    OwnRequests ownRequests;

private:
    // The user is on the record: its row chosen on the list, or its form.
    bool isOnRecord(int id) const;
    // The form of the record shows, or for 0 the form of a new one.
    bool formOn(int id) const;
    // The form shows what a save was made from: the values sent, and the
    // password or PIN sent or none (a form opened again leaves it empty).
    bool formShows(const QVariantMap &madeFrom) const;
    // The save's command without its password or PIN.
    QDomDocument withoutSecret(const QDomDocument &request) const;

    static void logDropped(const char *what, int id);
    static void logDropped(const char *what, const QString &tag);

    Widgets w = {};
    HistorySearch search;
    MessageLine *messages = nullptr;
};
