#pragma once

#include "core/record-state.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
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
//
// A request that saves several records waits and is given up as one, even
// where its records live in more than one record state (a program, and its
// segments as every place that steps them knows them): each state's wait
// records its own saves (record), and one of them waits for them all
// (waitTogether).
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

    // The saves of one request that one wait recorded, by their serials.
    struct Recorded
    {
        QPointer<RecordAnswerWait> wait;
        QString kind;
        QList<QPair<QVariantList, quint64>> serials;
    };
    // Records the saves of kind that a request made in this wait's record
    // state, without a wait of their own: waitTogether waits for them.
    Recorded record(const QString &kind, const QList<Save> &saves);
    // One request made these saves, recorded by one wait or more: they wait
    // this wait's time from now and are given up together. Each wait tells
    // its page of its own records; the user is told once, with the first
    // record given up that the controller does not hold as sent, in the
    // order given.
    void waitTogether(const QList<Recorded> &request);

    // How long each save waits before it is given up (tests shorten it).
    void setWait(int ms) { waitMs = ms; }

signals:
    // Nothing of record key of kind waits any more: its last save was given
    // up. told: the controller does not hold what it sent, and the user is
    // told so.
    void gaveUp(const QString &kind, const QVariantList &key, bool told);

private:
    static void lapsed(const QList<Recorded> &request);

    RecordState &records;
    int waitMs = defaultWaitMs;
};
