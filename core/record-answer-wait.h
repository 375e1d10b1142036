#pragma once

#include "core/record-state.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// The give-up of a page's saves of single records (a segment's asked
// temperature, the e-mail account, the service link), as ListOrderWait is
// for orders. Each save is recorded in the page's record state and waited
// for on its own: the wait after it went out, whatever else is sent
// meanwhile, it ends unanswered (RecordState::gaveUp). Once the last save
// of a record that waits is given up, the record shows what the controller
// holds and gaveUp tells the page, which tells the user wherever the user
// is, unless the controller holds what was sent. An answer, a dropped link
// or a transfer ends a save's wait without a word.
class RecordAnswerWait : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultWaitMs = RecordState::holdMs;

    explicit RecordAnswerWait(RecordState &records, QObject *parent = nullptr);

    // A save of record key of kind went out with these values (as
    // RecordState::sent): its wait starts.
    void sent(const QString &kind, const QVariantList &key, const QVariantMap &values,
              const QVariant &madeFrom = QVariant());
    // A save of one record within a request that saves several (as sent).
    struct Save
    {
        QVariantList key;
        QVariantMap values;
        QVariant madeFrom;
    };
    // One request saved these records of kind at once (a program's
    // segments): they wait together and are given up together, the user
    // told once.
    void sentTogether(const QString &kind, const QList<Save> &saves);
    // How long each save waits before it is given up (tests shorten it).
    void setWait(int ms) { waitMs = ms; }

signals:
    // Nothing of record key of kind waits any more: its last save was given
    // up. told: the controller does not hold what it sent, and the user is
    // told so.
    void gaveUp(const QString &kind, const QVariantList &key, bool told);

private:
    void lapsed(const QString &kind, const QList<QPair<QVariantList, quint64>> &saves);

    RecordState &records;
    int waitMs = defaultWaitMs;
};
