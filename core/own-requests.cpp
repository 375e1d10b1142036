#include "core/own-requests.h"

#include <algorithm>

namespace {
// Bumped by forgetAll: a request sent in an earlier generation waits no more.
quint64 generation = 0;
} // namespace

void OwnRequests::sent(const QString &kind, const QVariantList &key, const QVariant &madeFrom)
{
    requests.append({kind, key, madeFrom, QDeadlineTimer(waitMs), generation});
}

int OwnRequests::find(const QString &kind, const QVariantList &key) const
{
    for (int i = 0; i < requests.size(); ++i) {
        const Request &request = requests.at(i);
        if (request.generation == generation && !request.deadline.hasExpired() && request.kind == kind
            && request.key == key)
            return i;
    }
    return -1;
}

bool OwnRequests::answered(const QString &kind, const QVariantList &key, QVariant *madeFrom)
{
    const int found = find(kind, key);
    if (found >= 0) {
        if (madeFrom)
            *madeFrom = requests.at(found).madeFrom;
        requests.removeAt(found);
    }
    // What lapsed is done with too, so that the list stays short.
    requests.erase(std::remove_if(requests.begin(), requests.end(),
                                  [](const Request &request) {
                                      return request.generation != generation || request.deadline.hasExpired();
                                  }),
                   requests.end());
    return found >= 0;
}

bool OwnRequests::waiting(const QString &kind, const QVariantList &key) const
{
    return find(kind, key) >= 0;
}

void OwnRequests::clear()
{
    requests.clear();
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
    ++generation;
}
