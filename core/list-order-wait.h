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
// tells the user wherever the user is (gaveUpText), and the next save of the
// list sends again. An answer ends the wait without a word; so does a
// dropped link or a transfer (RecordState::forgetAll). An order given up or
// cut off that way is the user's still: wherever the page shows the list
// anew, it offers the order again where the controller holds another
// (cutOff), so that a list shown elsewhere at that moment loses nothing.
class ListOrderWait : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultWaitMs = RecordState::holdMs;

    ListOrderWait(RecordState &records, const QString &orderKind, QObject *parent = nullptr);

    // The order of list went out naming ids, as the page's form made it from
    // madeFrom: the list's save, and its wait starts.
    void sent(const QVariantList &list, const QList<int> &ids, const QVariant &madeFrom = QVariant());
    // Whether an order of list waits for its answer.
    bool waits(const QVariantList &list) const;
    // The ids the order of list on its way names, in its order; empty when
    // none waits.
    QList<int> ids(const QVariantList &list) const;
    // The order list stands on, of held (the ids the controller holds, in its
    // order): the order on its way, those of its ids still held first, else
    // held.
    QList<int> standing(const QVariantList &list, const QList<int> &held) const;
    // Whether a list showing shown (its ids in the order it would send)
    // offers its order to be saved, marked unsaved with its save lit: exactly
    // while that differs from the order it stands on. A list showing no rows
    // offers none.
    bool offered(const QVariantList &list, const QList<int> &shown, const QList<int> &held) const;
    // The order of list is over without a word (its answer, say).
    void ended(const QVariantList &list);
    // The order of list that ended without its answer (given up, or cut off
    // by a dropped link or a transfer): what it was made from, once, and it
    // is over then; invalid when there is none.
    QVariant cutOff(const QVariantList &list);
    // Every order is over, without a word.
    void clear();
    // Every order that ended without its answer is over, not to be offered
    // again (a login: the next user starts from what the controller holds);
    // those still waiting wait on.
    void dropUnanswered();
    // Whether an add or delete of list's records (a save of one of kinds
    // whose key begins with list's key) went out a moment ago and waits: no
    // order of list goes out then, since it would not name what the
    // controller is about to hold.
    bool changesWait(const QVariantList &list, const QStringList &kinds) const;
    // Why an order of list naming ids may not go out now, or Held::No.
    // Held::Same: the order on its way saved again (nothing to say, nothing
    // offered). Held::Order: another order while one waits, since it would
    // name what the first one is about to change. Held::Changes: an add or
    // delete of one of changeKinds waits (changesWait). The last two are told
    // (heldText) and the user's order stays offered.
    enum class Held { No, Same, Order, Changes };
    Held held(const QVariantList &list, const QList<int> &ids, const QStringList &changeKinds) const;
    // How long an order waits before it is given up (tests shorten it).
    void setWait(int ms) { waitMs = ms; }

    // The ids of first that held names, in that order, then held's others in
    // their order: an id added since comes last, one gone is left out. An id
    // held twice (a function in two slots of a unit) is matched once each.
    static QList<int> orderedAs(const QList<int> &first, const QList<int> &held);

    // The word for a tap held while an order of its list waits.
    static QString orderWaitsText();
    // The word for an order given up.
    static QString gaveUpText();
    // The word for an order held while an add or delete of its list waits.
    static QString changesWaitText();
    // The word for an order held as held says; empty where nothing is told.
    static QString heldText(Held held);

signals:
    // The controller never answered the order of list that named ids: it is
    // over, and the list acts on the ids the page holds again. A page that
    // does not show the list then finds the order with cutOff when it does.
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
