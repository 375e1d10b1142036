#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QString>
#include <QVariantList>

// The requests a page has sent and still waits to see confirmed, so that it
// tells the answer to its own request from another panel's change. The
// controller confirms every change to every panel and tags no answer with
// its request: a confirmation is the page's own only when it matches a
// waiting request of the same kind that this page sent, with the same key
// (the record's id, or for an add the texts it sent). Any other confirmation
// is another panel's: it updates the lists and names it concerns and leaves
// what the user is on alone.
//
// The controller confirms within a second and answers no refused request,
// so a request waits a few seconds at most. A dropped link or a transfer
// forgets every page's waiting requests (forgetAll, called by the window):
// an answer after them is never taken for a page's own.
class OwnRequests
{
public:
    static constexpr int defaultWaitMs = 3000;

    void sent(const QString &kind, const QVariantList &key);
    // True, and that request done with, when a waiting request of this kind
    // was sent with this key.
    bool answered(const QString &kind, const QVariantList &key);
    // Whether such a request waits, leaving it waiting.
    bool waiting(const QString &kind, const QVariantList &key) const;
    void clear();
    void setWait(int ms) { waitMs = ms; }

    // The link dropped or a transfer came: nothing that any page sent
    // before is waited for any more.
    static void forgetAll();

private:
    struct Request
    {
        QString kind;
        QVariantList key;
        QDeadlineTimer deadline;
        quint64 generation;
    };

    int find(const QString &kind, const QVariantList &key) const;

    QList<Request> requests;
    int waitMs = defaultWaitMs;
};
