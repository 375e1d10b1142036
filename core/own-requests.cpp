/*
 * Remembers requests sent and pairs each later confirmation with the oldest live one of the same
 * kind, key and agreeing fields. An entry waits until it is answered, cleared, past its deadline
 * or from an earlier generation. The generation counter is shared by the objects of this class, so
 * one bump ends the wait in all of them.
 */
#include "core/own-requests.h"

#include <algorithm>

namespace {
// Bumped by forgetAll: a request sent in an earlier generation waits no more.
quint64 generation = 0;
} // namespace

void OwnRequests::sent(const QString &kind, const QVariantList &key, const QVariant &madeFrom,
                       const QVariantMap &fields)
{
    requests.append({kind, key, madeFrom, fields, QDeadlineTimer(waitMs), generation});
}

bool OwnRequests::live(const Request &request) const
{
    return request.generation == generation && !request.deadline.hasExpired();
}

int OwnRequests::find(const QString &kind, const QVariantList &key, const QVariantMap &confirmed) const
{
    for (int i = 0; i < requests.size(); ++i) {
        const Request &request = requests.at(i);
        if (live(request) && request.kind == kind && request.key == key && fieldsAgree(request.fields, confirmed))
            return i;
    }
    return -1;
}

// Consumes one entry per confirmation, so two identical requests need two. Without a match,
// *madeFrom stays untouched.
bool OwnRequests::answered(const QString &kind, const QVariantList &key, QVariant *madeFrom,
                           const QVariantMap &confirmed)
{
    const int found = find(kind, key, confirmed);
    if (found >= 0) {
        if (madeFrom)
            *madeFrom = requests.at(found).madeFrom;
        requests.removeAt(found);
    } else {
        // Another panel's change of that record: what this page sent before
        // it is no longer what the record holds.
        for (Request &request : requests) {
            // An overtaken entry stays listed: its own confirmation can still match it, but
            // pending() no longer offers its value.
            if (request.kind == kind && request.key == key)
                request.overtaken = true;
        }
    }
    // What lapsed is done with too, so that the list stays short.
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [this](const Request &request) { return !live(request); }),
                   requests.end());
    return found >= 0;
}

bool OwnRequests::waiting(const QString &kind, const QVariantList &key) const
{
    return find(kind, key) >= 0;
}

// Searches from the newest entry and stops at the first match; if that one is overtaken, the
// result is invalid even when an older one is not.
QVariant OwnRequests::pending(const QString &kind, const QVariantList &key) const
{
    for (int i = requests.size() - 1; i >= 0; --i) {
        const Request &request = requests.at(i);
        if (live(request) && request.kind == kind && request.key == key)
            return request.overtaken ? QVariant() : request.madeFrom;
    }
    return QVariant();
}

void OwnRequests::clear()
{
    requests.clear();
}

// Compares shared names only: {a:1, b:2} agrees with {b:2, c:3} but not with {b:5}. An empty map
// agrees with everything.
bool OwnRequests::fieldsAgree(const QVariantMap &a, const QVariantMap &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        const auto same = a.constFind(it.key());
        if (same != a.cend() && same.value() != it.value())
            return false;
    }
    return true;
}

QVariantList OwnRequests::idList(const QList<int> &ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (int id : ids)
        list << id;
    return list;
}

void OwnRequests::forgetAll()
{
    // Lists are not touched here; stale entries fail live() and are erased by the next answered().
    ++generation;
}
