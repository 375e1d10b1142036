#pragma once

#include "core/record-state.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// A page's orders of its lists on their way, one wait for every list that
// has an order (a press's commands, a list of programs or colours). An order
// is the list's save: it is recorded in the page's record state under the
// page's order kind and the list's key, with the ids it names as its value
// (the order kind's confirmation carries them), and is waited for a while.
// An order the controller leaves unanswered that long is given up alike on
// every list: it ends in the record state, gaveUp tells the page, the page
// tells the user (gaveUpText), and the next save of the list sends again. An
// answer ends the wait without a word; so does a dropped link or a transfer
// (RecordState::forgetAll), after which the order is cut off: the page shows
// the list as the transfer holds it and offers the order again only where it
// differs (cutOff).
class ListOrderWait : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultWaitMs = 15000;

    ListOrderWait(RecordState &records, const QString &orderKind, QObject *parent = nullptr);

    // The order of list went out naming ids, as the page's form made it from
    // madeFrom: the list's save, and its wait starts.
    void sent(const QVariantList &list, const QList<int> &ids, const QVariant &madeFrom = QVariant());
    // Whether an order of list waits for its answer.
    bool waits(const QVariantList &list) const;
    // The ids the order of list on its way names, in its order; empty when
    // none waits.
    QList<int> ids(const QVariantList &list) const;
    // The order of list is over without a word (its answer, say).
    void ended(const QVariantList &list);
    // The order of list that a dropped link or a transfer cut off before its
    // answer (neither answered nor given up): what it was made from, once,
    // and it is over then; invalid when there is none.
    QVariant cutOff(const QVariantList &list);
    // Every order is over, without a word.
    void clear();
    // Whether an add or delete of list's records (a save of one of kinds
    // whose key begins with list's key) waits: no order of list goes out
    // then, since it would not name what the controller is about to hold.
    bool changesWait(const QVariantList &list, const QStringList &kinds) const;
    // How long an order waits before it is given up (tests shorten it).
    void setWait(int ms) { waitMs = ms; }

    // The word for a tap held while an order of its list waits.
    static QString orderWaitsText();
    // The word for an order given up.
    static QString gaveUpText();
    // The word for an order held while an add or delete of its list waits.
    static QString changesWaitText();

signals:
    // The controller never answered the order of list that named ids: it is
    // over, and the list acts on the ids the page holds again.
    void gaveUp(const QVariantList &list, const QList<int> &ids);

private:
    struct Order
    {
        QVariantList list;
        QList<int> ids;
        QVariant madeFrom;
        int serial = 0;
    };

    int indexOf(const QVariantList &list) const;
    void lapsed(const QVariantList &list, int serial);

    RecordState &records;
    QString kind;
    QList<Order> orders;
    int serial = 0;
    int waitMs = defaultWaitMs;
};
