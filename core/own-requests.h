#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The requests a page has sent and still waits to see confirmed, so that it
// tells the answer to its own request from another panel's change. The
// controller confirms every change to every panel and tags no answer with
// its request: a confirmation is the page's own only when it matches a
// waiting request of the same kind that this page sent, with the same key
// (the record's id, or for an add the texts it sent). Any other confirmation
// is another panel's: it updates the lists and names it concerns and leaves
// what the user is on alone.
//
// A request waits for its answer as long as the link holds, however slow the
// controller is: the wait ends with its answer (or the controller's refusal
// of it, where the controller answers one), a dropped link, a transfer or
// another installation (forgetAll, called by the window). Only a request
// that nothing ever answers lapses, after minutes, so that a change another
// panel makes much later is not taken for it.
//
// A page may keep with a request what it was made from (the record and the
// values sent): its own answer does what the request was for only while the
// form on that record still shows what was sent, however the user got back
// to it. A form that shows something else keeps it, marked unsaved.
//
// A request may also name the values it sent, by field: a confirmation of
// the same record is then the page's own only when it carries the same
// values on every field both name. The controller may refuse a change
// without a word; the next confirmation of that record, with other values,
// is another panel's change and no answer to the refused request. After it
// the record holds those values, so pending() no longer offers what was
// sent before it.
class OwnRequests
{
public:
    static constexpr int defaultWaitMs = 5 * 60 * 1000;

    void sent(const QString &kind, const QVariantList &key, const QVariant &madeFrom = QVariant(),
              const QVariantMap &fields = QVariantMap());
    // True, and that request done with, when a waiting request of this kind
    // was sent with this key and agrees with the confirmed fields; madeFrom,
    // where given, then gets what the page kept with it.
    bool answered(const QString &kind, const QVariantList &key, QVariant *madeFrom = nullptr,
                  const QVariantMap &confirmed = QVariantMap());
    // Whether such a request waits, leaving it waiting.
    bool waiting(const QString &kind, const QVariantList &key) const;
    // What the latest waiting request of this kind and key was made from,
    // unless a confirmation of that record with other values came after it;
    // invalid when there is none. A form opened on a record while its save
    // is on its way opens from this, never from what the record held before
    // the save.
    QVariant pending(const QString &kind, const QVariantList &key) const;
    void clear();
    void setWait(int ms) { waitMs = ms; }

    // Whether two sets of values agree on every field both name.
    static bool fieldsAgree(const QVariantMap &a, const QVariantMap &b);

    // Ids as a key, or as part of what a request was made from.
    static QVariantList idList(const QList<int> &ids);

    // The link dropped or a transfer came: nothing that any page sent
    // before is waited for any more.
    static void forgetAll();

private:
    struct Request
    {
        QString kind;
        QVariantList key;
        QVariant madeFrom;
        QVariantMap fields;
        QDeadlineTimer deadline;
        quint64 generation;
        // A confirmation of the record with other values came after it.
        bool overtaken = false;
    };

    bool live(const Request &request) const;
    int find(const QString &kind, const QVariantList &key, const QVariantMap &confirmed = QVariantMap()) const;

    QList<Request> requests;
    int waitMs = defaultWaitMs;
};
