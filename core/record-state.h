#pragma once

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

// What a configuration page edits, record by record: what the controller
// holds, this page's saves of it on their way (in order, with what each
// sent) and what the page's form was opened from. The page gives its keys
// and values; the judgements are made here, once for every page:
//
// - A form opened on a record shows the latest save of it on its way, else
//   what the controller holds (openFrom).
// - A confirmation is the page's own when it matches a waiting save of that
//   record on the fields that this kind of confirmation carries (declare).
//   The controller acts on requests in the order they came and confirms
//   each in that order, so it answers the oldest such save. Every earlier
//   save of the record was acted on before it: answered, or refused without
//   a word; they end with it, and nothing of them is held or offered again.
//   A field that the confirmation does not carry counts as saved as sent
//   (Answer::held, heldFor) until the controller says otherwise on that
//   field (announced).
// - Where the saves that follow the answered one agree with it too and
//   differ from it only in fields the confirmation does not carry, it cannot
//   tell them apart: the latest of that run counts as saved (the first ones
//   may have been refused without a word). The answers the controller still
//   owes the others of the run are the page's own all the same
//   (Answer::owed): in order, before any later save's, they change nothing
//   that the page shows, offer nothing and tell nothing.
// - Any other confirmation is another panel's change, made before the
//   page's saves still waiting: the record shows and opens from what the
//   page sent last until their answers come, they are given up (gaveUp), or
//   they were sent longer than the hold ago and count as refused.
// - A delete, an order that renumbers, or a transfer ends every waiting
//   save of the records it removes or renumbers (ended, forgetAll): a new
//   record under the same id starts clean.
// - What an answer, another panel's change, another kind of message, a
//   removal or a transfer does to the open form (follow, told, removed,
//   transferred), with the values it shows then: refilled when its user
//   changed nothing, else the fields the user changed kept and every other
//   taken from what the record opens from now; and whether the form shows
//   an unsaved change (unsaved: what it would send against what the
//   controller holds).
//
// Values are compared by field: two sets agree when they agree on every
// field both name. A save that nothing answers lapses after minutes, so that
// a change another panel makes much later is not taken for it; a dropped
// link, a transfer or another installation forget every save (forgetAll,
// called by the window).
class RecordState
{
public:
    static constexpr int defaultWaitMs = 5 * 60 * 1000;
    // How long a second tap of a request that waits is held back, an order
    // or a change that nothing answers is waited for before it is given up,
    // and a save that another panel's change overtook still shows: a request
    // refused without a word must not stop the user, nor show what the
    // controller does not hold, for long.
    static constexpr int holdMs = 15000;

    // What the page does with its open form.
    enum class FormStep {
        // Nothing: the form is not on that record (lists and names follow),
        // or shows what it showed.
        Stay,
        // The page's own answer, and the form shows what was sent: it shows
        // it as saved, and the answer does what the save was for.
        Saved,
        // Filled anew from openFrom: the user changed nothing that stays.
        Refill,
        // The form keeps the fields the user changed, takes what the record
        // opens from now on every other field, and shows an unsaved change
        // while that differs from what the controller holds.
        Unsaved,
        // The record is gone: nothing is chosen, or a save says so.
        Gone,
    };

    // What the open form does after its record changed, and the values it
    // shows from then on: on Refill what the record opens from now, on
    // Unsaved the fields the user changed as shown and every other field as
    // the record opens from now, on Saved what it shows; none on Stay and
    // Gone. The page fills its form from values on Refill and Unsaved alike
    // and never chooses between refilling and keeping.
    struct Followed
    {
        FormStep step = FormStep::Stay;
        QVariantMap values;
        operator FormStep() const { return step; }
    };

    struct Answer
    {
        bool own = false;
        // An own answer that an earlier one counted already (the later
        // saves of a run it could not tell apart): the page tells nothing,
        // and its form follows only what another panel changed since.
        bool owed = false;
        // What the page kept with its save, and what that save sent (own
        // answers only).
        QVariant madeFrom;
        QVariantMap sent;
        // What the controller now holds: the confirmed values and, for the
        // page's own answer, the sent values of the fields the confirmation
        // does not carry.
        QVariantMap held;
    };

    // This kind's confirmations carry these fields (none named: every field
    // a save sends). Fields that only make sense together (a command's
    // device, type and parameters) are named in one group of together: the
    // user's change of one of them keeps them all.
    void declare(const QString &kind, const QStringList &carried, const QList<QStringList> &together = {});

    // A save (or add, delete, order) of record key went out with these
    // values; the serial names it (gaveUp).
    quint64 sent(const QString &kind, const QVariantList &key, const QVariantMap &values = QVariantMap(),
                 const QVariant &madeFrom = QVariant());
    // Whether a save of key waits for its answer (one that an earlier answer
    // counted as saved does not).
    bool waiting(const QString &kind, const QVariantList &key) const;
    // Whether a save of kind waits whose key begins with key (an add or
    // delete within a list, say) and went out less than holdMs ago: a second
    // tap of the same request, or an order of that list, waits then.
    bool holds(const QString &kind, const QVariantList &key) const;
    // What the latest waiting save of key was made from; invalid when
    // none, or when another panel's change of the record came after it and
    // it went out longer than the hold ago (refused without a word, as far
    // as the page can tell).
    QVariant pending(const QString &kind, const QVariantList &key) const;
    // What a form opened on key starts from: pending, else held.
    QVariant openFrom(const QString &kind, const QVariantList &key, const QVariant &held) const;
    // A confirmation of key came with the controller's values (the page may
    // give more than the confirmation carries: only the carried ones count).
    // It answers the oldest save of key still owed an answer that it agrees
    // with.
    Answer confirmed(const QString &kind, const QVariantList &key, const QVariantMap &held = QVariantMap());
    // The controller refused the earliest save of key still owed an answer:
    // it and every earlier save of the record are over, and nothing of it is
    // held.
    Answer refused(const QString &kind, const QVariantList &key);
    // How a give-up of a save ended.
    enum class GiveUp {
        // Nothing shows otherwise: the save was over already, or a later
        // save of the record still waits.
        Nothing,
        // The record's last waiting save is over, and the controller's
        // latest word on the record agrees with what it sent (the same
        // values sent twice, one answer): nothing to tell.
        Held,
        // The record's last waiting save is over unanswered: the user is
        // told.
        Unheld,
    };
    // The wait of save serial of key is over: it and every earlier save of
    // the record still waiting end, refused without a word.
    GiveUp gaveUp(const QString &kind, const QVariantList &key, quint64 serial);
    // The controller refused a save of kind with a word that names no record
    // (an add's refusal): acting in order, it refused the oldest one of kind
    // still waiting, which alone ends; a later one may yet be answered.
    Answer refusedOldest(const QString &kind);
    // What the controller holds for key as this panel knows it: the model's
    // values with the fields an own answer did not carry as they were sent.
    QVariantMap heldFor(const QString &kind, const QVariantList &key, const QVariantMap &model) const;
    // Another of the controller's messages told these fields of key (the
    // page's model holds them now): its word stands over what an own answer
    // counted as saved as sent.
    void announced(const QString &kind, const QVariantList &key, const QStringList &fields);
    // Record key was deleted, renumbered or replaced: its waiting saves end.
    void ended(const QString &kind, const QVariantList &key);
    // Every save of kind ends (another panel's order of a whole list).
    void endedAll(const QString &kind);
    void clear();
    void setWait(int ms) { waitMs = ms; }
    void setHold(int ms) { holdWaitMs = ms; }

    // The form of kind now shows record key with these values (opened,
    // refilled, or just saved); closed when it shows none.
    void showing(const QString &kind, const QVariantList &key, const QVariantMap &values);
    void closed(const QString &kind);
    // The form of kind showing key from now shows it under key to (an order
    // renumbered its record): what it was opened from stays, so the user's
    // change stays a change.
    void moved(const QString &kind, const QVariantList &from, const QVariantList &to);
    bool isShowing(const QString &kind, const QVariantList &key) const;
    // The fields of the form of kind whose values differ from what it was
    // opened from (refilled from, or last sent): the ones the user changed,
    // with every field of a group declared together of which one changed.
    QStringList changedFields(const QString &kind, const QVariantMap &shown) const;
    // The form of kind shows a record and these values now: after a
    // confirmation of key (answer from confirmed), what the form does. The
    // record opens from the latest save of it still waiting, else from what
    // the answer says the controller holds.
    Followed follow(const QString &kind, const QVariantList &key, const Answer &answer, const QVariantMap &shown);
    // Another kind of message than this kind's saves (a save of one field
    // alone, a switch the controller announces) changed record key, which
    // the form shows with these values; now is what the record opens from
    // now: Refill when the user changed nothing since it was opened or last
    // sent, else Unsaved.
    Followed told(const QString &kind, const QVariantList &key, const QVariantMap &shown, const QVariantMap &now);
    // A form of kind that keeps the user's change takes now, what its
    // record opens from now, on every field the user has not changed since
    // it was opened (or a field it does not show), and counts as opened from
    // those: the values it shows from then on, so that its next save writes
    // back nothing the user did not set over what the controller holds.
    QVariantMap keepChange(const QString &kind, const QVariantMap &shown, const QVariantMap &now);
    // Record key is gone (deleted, or renumbered away): its saves end, and
    // Gone when the form shows it (the form counts as closed then).
    FormStep removed(const QString &kind, const QVariantList &key);
    // After a transfer: the form showing key shows these values; held is
    // what the transfer holds for it, null when it holds no such record.
    Followed transferred(const QString &kind, const QVariantList &key, const QVariantMap &shown,
                         const QVariantMap *held);
    // The same where a record's id is its position (an order renumbers the
    // list): a changed form keeps its record only while the transfer holds,
    // under key, the record it was opened on: what the panel held for it
    // before (origin) or what this page last sent for it; else the record is
    // gone. A form the user did not change (as opened or as last sent) is
    // refilled from whatever record the transfer holds under key.
    Followed transferredInPlace(const QString &kind, const QVariantList &key, const QVariantMap &shown,
                                const QVariantMap &origin, const QVariantMap *held);
    // The last save of key was given up unanswered (RecordAnswerWait's
    // gaveUp), while the form shows it with these values and the controller
    // holds held: a form that shows what the controller holds is refilled
    // from it; any other keeps what it shows, Unsaved, and counts as opened
    // from held, so it is marked unsaved and its next save sends it again.
    // It never shows as saved what the controller does not hold.
    Followed givenUp(const QString &kind, const QVariantList &key, const QVariantMap &shown, const QVariantMap &held);
    // Whether a form that would send shown holds a change the controller
    // does not hold.
    static bool unsaved(const QVariantMap &shown, const QVariantMap &held) { return !fieldsAgree(shown, held); }

    // Whether two sets of values agree on every field both name.
    static bool fieldsAgree(const QVariantMap &a, const QVariantMap &b);
    // Ids as a value.
    static QVariantList idList(const QList<int> &ids);
    // A digest of texts, kept with a save in their place: passwords and PINs
    // are never kept in the clear, nor twice.
    static QByteArray digest(const QStringList &texts);
    // The link dropped or a transfer came: nothing that any page sent before
    // is waited for any more.
    static void forgetAll();

private:
    struct Save
    {
        QString kind;
        QVariantList key;
        QVariant madeFrom;
        QVariantMap values;
        QDeadlineTimer deadline;
        quint64 generation;
        QDeadlineTimer held;
        quint64 serial = 0;
        // Another panel's change of the record came after it.
        bool overtaken = false;
        // An earlier answer counted it as saved; its own answer is still
        // owed. What the save before it in its run sent stands if the
        // controller refuses it.
        bool owed = false;
        QVariantMap before{};
    };
    // A confirmation's saves: the first it answers, and the latest of the
    // run it cannot tell apart from it (the same when none follows).
    struct Run
    {
        int first = -1;
        int last = -1;
    };
    struct Declared
    {
        QStringList carried;
        QList<QStringList> together;
    };
    struct Form
    {
        QVariantList key;
        QVariantMap opened;
    };
    struct Kept
    {
        QVariantMap values;
        quint64 generation;
    };

    bool live(const Save &save) const;
    // The saves that a confirmation agreeing on carriedHeld answers (first
    // -1 for none).
    Run answeredRun(const QString &kind, const QVariantList &key, const QVariantMap &carriedHeld) const;
    // Whether an answer of key is still owed: a save waits, or an earlier
    // answer counted it as saved.
    bool owesAnswers(const QString &kind, const QVariantList &key) const;
    // Ends the save at index and every earlier save of its record; the
    // answer names what it was made from and sent.
    Answer endThrough(int index);
    // The same for a refusal, which takes back what counted as saved.
    Answer refuse(int index);
    QVariantMap notCarried(const QString &kind, const QVariantMap &values) const;
    void keepAsSent(const QString &id, const QVariantMap &asSent);
    void dropLapsed();
    QVariantMap carried(const QString &kind, const QVariantMap &values) const;
    static QString recordId(const QString &kind, const QVariantList &key);
    // Whether shown is what this page last sent for key (its save over or
    // not), as long as the record has not changed elsewhere since: a value
    // the user puts back after another panel's change is the user's.
    bool showsLastSent(const QString &kind, const QVariantList &key, const QVariantMap &shown) const;
    // Whether the form shows the record as opened or as this page last
    // sent it: the user changed nothing that is not over.
    bool untouched(const QString &kind, const QVariantList &key, const QVariantMap &shown) const;
    // What a form that shows shown does when its record opens from now:
    // refilled when untouched, else it keeps the user's change.
    Followed changedForm(const QString &kind, const QVariantList &key, const QVariantMap &shown,
                         const QVariantMap &now);
    // The values of the latest save of key still waiting that the record
    // opens from (pending), else held.
    QVariantMap opensNow(const QString &kind, const QVariantList &key, const QVariantMap &held) const;

    QList<Save> saves;
    QHash<QString, Declared> declared;
    QHash<QString, Form> forms;
    // The values last sent per record (until the record changes elsewhere
    // or the save is given up), and the non-carried fields an own answer
    // confirmed, both of this generation only.
    QHash<QString, Kept> lastSent;
    QHash<QString, Kept> confirmedAsSent;
    // The carried values of the latest confirmation per record.
    QHash<QString, QVariantMap> lastWord;
    quint64 serials = 0;
    int waitMs = defaultWaitMs;
    int holdWaitMs = holdMs;
};
