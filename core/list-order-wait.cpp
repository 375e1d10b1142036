/*
 * Keeps at most one sent order per list and decides, together with the shared record state,
 * whether it still waits. An order waits only while both its entry in orders and its record exist.
 * sent() makes both and starts a timer; ended() and clear() remove both, while lapsed() ends the
 * record alone. The entry left behind is what cutOff() later hands out, once.
 */
#include "core/list-order-wait.h"

#include <QTimer>

#include <algorithm>

ListOrderWait::ListOrderWait(RecordState &records, const QString &orderKind, QObject *parent)
    : QObject(parent)
    , records(records)
    , kind(orderKind)
{
}

int ListOrderWait::indexOf(const QVariantList &list) const
{
    for (int i = 0; i < orders.size(); ++i) {
        if (orders.at(i).list == list)
            return i;
    }
    return -1;
}

void ListOrderWait::sent(const QVariantList &list, const QList<int> &ids, const QVariant &madeFrom)
{
    records.sent(kind, list, {{kind, RecordState::idList(ids)}}, madeFrom);
    const int index = indexOf(list);
    if (index >= 0)
        orders.removeAt(index);
    // The new serial tells this sending apart from an earlier one of the same list, whose timer
    // still runs and must not end it.
    orders.append({list, ids, madeFrom, ++serial});
    const int mine = serial;
    QTimer::singleShot(waitMs, this, [this, list, mine] { lapsed(list, mine); });
}

bool ListOrderWait::waits(const QVariantList &list) const
{
    return indexOf(list) >= 0 && records.waiting(kind, list);
}

QList<int> ListOrderWait::ids(const QVariantList &list) const
{
    return waits(list) ? orders.at(indexOf(list)).ids : QList<int>();
}

QList<int> ListOrderWait::standing(const QVariantList &list, const QList<int> &held) const
{
    return orderedAs(ids(list), held);
}

QList<int> ListOrderWait::orderedAs(const QList<int> &first, const QList<int> &held)
{
    QList<int> rest = held;
    QList<int> order;
    // With first 3, 1, 9 and held 1, 2, 3 the loop takes 3 and 1, skips 9 and leaves 2, so the
    // result is 3, 1, 2.
    for (int id : first) {
        if (rest.removeOne(id))
            order << id;
    }
    return order + rest;
}

bool ListOrderWait::offered(const QVariantList &list, const QList<int> &shown, const QList<int> &held) const
{
    return !shown.isEmpty() && shown != standing(list, held);
}

void ListOrderWait::ended(const QVariantList &list)
{
    const int index = indexOf(list);
    if (index >= 0)
        orders.removeAt(index);
    records.ended(kind, list);
}

QVariant ListOrderWait::cutOff(const QVariantList &list)
{
    const int index = indexOf(list);
    if (index < 0 || records.waiting(kind, list))
        return QVariant();
    return orders.takeAt(index).madeFrom;
}

void ListOrderWait::clear()
{
    orders.clear();
    records.endedAll(kind);
}

void ListOrderWait::dropUnanswered()
{
    // Entries whose record still waits stay, as their answer or their timer is yet to come.
    orders.erase(std::remove_if(orders.begin(), orders.end(),
                                [this](const Order &order) { return !records.waiting(kind, order.list); }),
                 orders.end());
}

bool ListOrderWait::changesWait(const QVariantList &list, const QStringList &kinds) const
{
    for (const QString &change : kinds) {
        if (records.holds(change, list))
            return true;
    }
    return false;
}

ListOrderWait::Held ListOrderWait::held(const QVariantList &list, const QList<int> &ids,
                                        const QStringList &changeKinds) const
{
    // The waiting order is looked at before the changes, so saving it again gives Same even while
    // an add or delete waits too.
    if (waits(list))
        return ids == this->ids(list) ? Held::Same : Held::Order;
    return changesWait(list, changeKinds) ? Held::Changes : Held::No;
}

// An order a dropped link or a transfer forgot stays, cut off, for the page
// to find; so does one given up, wherever the user is when it is.
void ListOrderWait::lapsed(const QVariantList &list, int serial)
{
    const int index = indexOf(list);
    // The timer comes too late when the entry is gone, when a later order has replaced it, or when
    // the record has already ended.
    if (index < 0 || orders.at(index).serial != serial || !records.waiting(kind, list))
        return;
    // Taken as a copy, so that the signal carries the ids even if orders changes meanwhile.
    const QList<int> named = orders.at(index).ids;
    records.ended(kind, list);
    emit gaveUp(list, named);
}

QString ListOrderWait::orderWaitsText()
{
    return tr("Poczekaj, aż sterownik potwierdzi kolejność komend");
}

QString ListOrderWait::gaveUpText()
{
    return tr("Sterownik nie potwierdził kolejności komend");
}

QString ListOrderWait::changesWaitText()
{
    return tr("Poczekaj, aż sterownik potwierdzi dodanie lub usunięcie komendy");
}

QString ListOrderWait::heldText(Held held)
{
    switch (held) {
    case Held::Order:
        return orderWaitsText();
    case Held::Changes:
        return changesWaitText();
    case Held::No:
    case Held::Same:
        break;
    }
    return QString();
}
