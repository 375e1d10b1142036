#include "core/record-state.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {
// Bumped by forgetAll: a save sent in an earlier generation waits no more.
quint64 generation = 0;
} // namespace

void RecordState::declare(const QString &kind, const QStringList &carried, const QList<QStringList> &together)
{
    declared.insert(kind, {carried, together});
}

QString RecordState::recordId(const QString &kind, const QVariantList &key)
{
    QString id = kind;
    for (const QVariant &part : key)
        id += QChar(0x1f) + part.toString();
    return id;
}

bool RecordState::live(const Save &save) const
{
    return save.generation == generation && !save.deadline.hasExpired();
}

void RecordState::dropLapsed()
{
    saves.erase(std::remove_if(saves.begin(), saves.end(), [this](const Save &save) { return !live(save); }),
                saves.end());
}

QVariantMap RecordState::carried(const QString &kind, const QVariantMap &values) const
{
    const QStringList names = declared.value(kind).carried;
    if (names.isEmpty())
        return values;
    QVariantMap part;
    for (const QString &name : names) {
        const auto value = values.constFind(name);
        if (value != values.cend())
            part.insert(name, value.value());
    }
    return part;
}

quint64 RecordState::sent(const QString &kind, const QVariantList &key, const QVariantMap &values,
                          const QVariant &madeFrom)
{
    dropLapsed();
    saves.append({kind, key, madeFrom, values, QDeadlineTimer(waitMs), generation, QDeadlineTimer(holdWaitMs),
                  ++serials});
    lastSent.insert(recordId(kind, key), {values, generation});
    // The form that sent it shows what was sent: that is what it now stands on.
    auto form = forms.find(kind);
    if (form != forms.end() && form->key == key)
        form->opened = values;
    return serials;
}

bool RecordState::waiting(const QString &kind, const QVariantList &key) const
{
    return std::any_of(saves.cbegin(), saves.cend(), [&](const Save &save) {
        return live(save) && !save.owed && save.kind == kind && save.key == key;
    });
}

bool RecordState::owesAnswers(const QString &kind, const QVariantList &key) const
{
    return std::any_of(saves.cbegin(), saves.cend(), [&](const Save &save) {
        return live(save) && save.kind == kind && save.key == key;
    });
}

bool RecordState::holds(const QString &kind, const QVariantList &key) const
{
    return std::any_of(saves.cbegin(), saves.cend(), [&](const Save &save) {
        return live(save) && !save.owed && !save.held.hasExpired() && save.kind == kind
            && save.key.mid(0, key.size()) == key;
    });
}

QVariant RecordState::pending(const QString &kind, const QVariantList &key) const
{
    for (int i = saves.size() - 1; i >= 0; --i) {
        const Save &save = saves.at(i);
        if (live(save) && !save.owed && save.kind == kind && save.key == key)
            return save.overtaken && save.held.hasExpired() ? QVariant() : save.madeFrom;
    }
    return QVariant();
}

QVariantMap RecordState::opensNow(const QString &kind, const QVariantList &key, const QVariantMap &held) const
{
    for (int i = saves.size() - 1; i >= 0; --i) {
        const Save &save = saves.at(i);
        if (!live(save) || save.owed || save.kind != kind || save.key != key)
            continue;
        if (save.overtaken && save.held.hasExpired())
            break;
        QVariantMap now = held;
        for (auto it = save.values.cbegin(); it != save.values.cend(); ++it)
            now.insert(it.key(), it.value());
        return now;
    }
    return held;
}

QVariant RecordState::openFrom(const QString &kind, const QVariantList &key, const QVariant &held) const
{
    const QVariant sentLast = pending(kind, key);
    return sentLast.isValid() ? sentLast : held;
}

RecordState::Run RecordState::answeredRun(const QString &kind, const QVariantList &key,
                                          const QVariantMap &carriedHeld) const
{
    Run run;
    for (int i = 0; i < saves.size() && run.first < 0; ++i) {
        const Save &save = saves.at(i);
        if (save.kind == kind && save.key == key && fieldsAgree(save.values, carriedHeld))
            run.first = i;
    }
    if (run.first < 0)
        return run;
    // The saves right after it that agree as well: the same values sent
    // again wait for answers of their own, but saves that differ only in
    // what the confirmation does not carry cannot be told apart, and the
    // latest of them stands.
    int last = run.first;
    bool differ = false;
    for (int i = run.first + 1; i < saves.size(); ++i) {
        const Save &save = saves.at(i);
        if (save.kind != kind || save.key != key)
            continue;
        if (!fieldsAgree(save.values, carriedHeld))
            break;
        last = i;
        differ = differ || save.values != saves.at(run.first).values;
    }
    run.last = differ ? last : run.first;
    return run;
}

RecordState::Answer RecordState::confirmed(const QString &kind, const QVariantList &key, const QVariantMap &held)
{
    dropLapsed();
    const QVariantMap carriedHeld = carried(kind, held);
    const QString id = recordId(kind, key);
    lastWord.insert(id, carriedHeld);
    // The oldest save it agrees with: the controller acts on requests in the
    // order they came and confirms each in that order, so a save before it
    // was answered already, or refused.
    const Run run = answeredRun(kind, key, carriedHeld);
    if (run.first < 0) {
        // Another panel's change, made before the saves still waiting: they
        // show until their answers come, unless they are old enough to have
        // been refused.
        for (Save &save : saves) {
            if (save.kind == kind && save.key == key)
                save.overtaken = true;
        }
        // What this page sent before is no longer what the record holds: a
        // form that shows it again shows the user's choice.
        lastSent.remove(id);
        // What an own answer confirmed as sent stands until the controller
        // says otherwise on that field.
        Answer answer;
        answer.held = heldFor(kind, key, held);
        return answer;
    }
    // The latest save of the run stands; the answers the controller still
    // owes the others are this page's own, and change nothing.
    const Save &latest = saves.at(run.last);
    Answer answer;
    answer.own = true;
    answer.owed = latest.owed;
    answer.madeFrom = latest.madeFrom;
    answer.sent = latest.values;
    QVariantMap before = saves.at(run.first).values;
    for (int i = run.first + 1; i <= run.last; ++i) {
        Save &save = saves[i];
        if (save.kind != kind || save.key != key)
            continue;
        save.owed = true;
        save.before = before;
        before = save.values;
    }
    endThrough(run.first);
    answer.held = held;
    // The fields that this kind's confirmation does not carry hold what was sent.
    const QVariantMap asSent = notCarried(kind, answer.sent);
    keepAsSent(id, asSent);
    for (auto it = asSent.cbegin(); it != asSent.cend(); ++it)
        answer.held.insert(it.key(), it.value());
    return answer;
}

QVariantMap RecordState::notCarried(const QString &kind, const QVariantMap &values) const
{
    const QStringList carriedNames = declared.value(kind).carried;
    QVariantMap part;
    if (carriedNames.isEmpty())
        return part;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        if (!carriedNames.contains(it.key()))
            part.insert(it.key(), it.value());
    }
    return part;
}

void RecordState::keepAsSent(const QString &id, const QVariantMap &asSent)
{
    if (asSent.isEmpty())
        confirmedAsSent.remove(id);
    else
        confirmedAsSent.insert(id, {asSent, generation});
}

RecordState::Answer RecordState::endThrough(int found)
{
    const Save ended = saves.at(found);
    Answer answer;
    answer.own = true;
    answer.owed = ended.owed;
    answer.madeFrom = ended.madeFrom;
    answer.sent = ended.values;
    // Answered in order: every earlier save of the record is over too.
    int index = 0;
    saves.erase(std::remove_if(saves.begin(), saves.end(),
                               [&](const Save &save) {
                                   return index++ <= found && save.kind == ended.kind && save.key == ended.key;
                               }),
                saves.end());
    return answer;
}

RecordState::Answer RecordState::refuse(int index)
{
    const Save refusedSave = saves.at(index);
    const Answer answer = endThrough(index);
    if (!refusedSave.owed)
        return answer;
    // An earlier answer counted it as saved: the save before it in its run
    // stands instead, unless the answer of a later one is still owed.
    const auto next = std::find_if(saves.begin(), saves.end(), [&](const Save &save) {
        return save.owed && save.kind == refusedSave.kind && save.key == refusedSave.key;
    });
    if (next != saves.end())
        next->before = refusedSave.before;
    else
        keepAsSent(recordId(refusedSave.kind, refusedSave.key), notCarried(refusedSave.kind, refusedSave.before));
    return answer;
}

RecordState::Answer RecordState::refused(const QString &kind, const QVariantList &key)
{
    dropLapsed();
    for (int i = 0; i < saves.size(); ++i) {
        if (saves.at(i).kind == kind && saves.at(i).key == key)
            return refuse(i);
    }
    return Answer();
}

RecordState::GiveUp RecordState::gaveUp(const QString &kind, const QVariantList &key, quint64 serial)
{
    dropLapsed();
    const auto given = std::find_if(saves.cbegin(), saves.cend(), [&](const Save &save) {
        return save.serial == serial && save.kind == kind && save.key == key;
    });
    if (given == saves.cend())
        return GiveUp::Nothing;
    const QVariantMap values = given->values;
    const bool owed = given->owed;
    endThrough(int(given - saves.cbegin()));
    lastSent.remove(recordId(kind, key));
    // An answer still owed a save that an earlier answer counted as saved
    // changes nothing when it does not come.
    if (owed || waiting(kind, key))
        return GiveUp::Nothing;
    const auto word = lastWord.constFind(recordId(kind, key));
    return word != lastWord.cend() && !word->isEmpty() && fieldsAgree(values, *word) ? GiveUp::Held
                                                                                       : GiveUp::Unheld;
}

RecordState::Answer RecordState::refusedOldest(const QString &kind)
{
    dropLapsed();
    for (int i = 0; i < saves.size(); ++i) {
        if (saves.at(i).kind == kind)
            return refuse(i);
    }
    return Answer();
}

QVariantMap RecordState::heldFor(const QString &kind, const QVariantList &key, const QVariantMap &model) const
{
    const auto kept = confirmedAsSent.constFind(recordId(kind, key));
    if (kept == confirmedAsSent.cend() || kept->generation != generation)
        return model;
    QVariantMap held = model;
    for (auto it = kept->values.cbegin(); it != kept->values.cend(); ++it)
        held.insert(it.key(), it.value());
    return held;
}

void RecordState::announced(const QString &kind, const QVariantList &key, const QStringList &fields)
{
    const auto kept = confirmedAsSent.find(recordId(kind, key));
    if (kept == confirmedAsSent.end())
        return;
    for (const QString &field : fields)
        kept->values.remove(field);
    if (kept->values.isEmpty())
        confirmedAsSent.erase(kept);
}

void RecordState::ended(const QString &kind, const QVariantList &key)
{
    saves.erase(std::remove_if(saves.begin(), saves.end(),
                               [&](const Save &save) { return save.kind == kind && save.key == key; }),
                saves.end());
    const QString id = recordId(kind, key);
    lastSent.remove(id);
    confirmedAsSent.remove(id);
    lastWord.remove(id);
}

void RecordState::endedAll(const QString &kind)
{
    saves.erase(std::remove_if(saves.begin(), saves.end(), [&](const Save &save) { return save.kind == kind; }),
                saves.end());
    const QString prefix = kind + QChar(0x1f);
    const auto ofKind = [&](const QString &id) { return id.startsWith(prefix) || id == kind; };
    for (QHash<QString, Kept> *kept : {&lastSent, &confirmedAsSent}) {
        for (auto it = kept->begin(); it != kept->end();)
            it = ofKind(it.key()) ? kept->erase(it) : std::next(it);
    }
    for (auto it = lastWord.begin(); it != lastWord.end();)
        it = ofKind(it.key()) ? lastWord.erase(it) : std::next(it);
}

void RecordState::clear()
{
    saves.clear();
    lastSent.clear();
    confirmedAsSent.clear();
    lastWord.clear();
}

void RecordState::showing(const QString &kind, const QVariantList &key, const QVariantMap &values)
{
    forms.insert(kind, {key, values});
}

void RecordState::closed(const QString &kind)
{
    forms.remove(kind);
}

void RecordState::moved(const QString &kind, const QVariantList &from, const QVariantList &to)
{
    const auto form = forms.find(kind);
    if (form != forms.end() && form->key == from)
        form->key = to;
}

bool RecordState::isShowing(const QString &kind, const QVariantList &key) const
{
    const auto form = forms.constFind(kind);
    return form != forms.cend() && form->key == key;
}

QStringList RecordState::changedFields(const QString &kind, const QVariantMap &shown) const
{
    const QVariantMap opened = forms.value(kind).opened;
    QStringList changed;
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        const auto was = opened.constFind(it.key());
        if (was == opened.cend() || was.value() != it.value())
            changed << it.key();
    }
    // A field that makes sense only with others changes them all.
    for (const QStringList &group : declared.value(kind).together) {
        if (!std::any_of(group.cbegin(), group.cend(), [&](const QString &field) { return changed.contains(field); }))
            continue;
        for (const QString &field : group) {
            if (!changed.contains(field))
                changed << field;
        }
    }
    return changed;
}

bool RecordState::showsLastSent(const QString &kind, const QVariantList &key, const QVariantMap &shown) const
{
    const auto kept = lastSent.constFind(recordId(kind, key));
    return kept != lastSent.cend() && kept->values == shown;
}

bool RecordState::untouched(const QString &kind, const QVariantList &key, const QVariantMap &shown) const
{
    return forms.value(kind).opened == shown || showsLastSent(kind, key, shown);
}

RecordState::Followed RecordState::changedForm(const QString &kind, const QVariantList &key,
                                               const QVariantMap &shown, const QVariantMap &now)
{
    if (untouched(kind, key, shown) || fieldsAgree(shown, now)) {
        forms[kind].opened = now;
        return {FormStep::Refill, now};
    }
    return {FormStep::Unsaved, keepChange(kind, shown, now)};
}

RecordState::Followed RecordState::follow(const QString &kind, const QVariantList &key, const Answer &answer,
                                          const QVariantMap &shown)
{
    if (!isShowing(kind, key))
        return {};
    if (answer.owed) {
        // Counted as saved already: only what another panel changed since
        // is followed.
        if (fieldsAgree(shown, answer.held))
            return {};
    } else if (answer.own && fieldsAgree(shown, answer.sent)) {
        return {FormStep::Saved, shown};
    }
    return changedForm(kind, key, shown, opensNow(kind, key, answer.held));
}

RecordState::Followed RecordState::told(const QString &kind, const QVariantList &key, const QVariantMap &shown,
                                        const QVariantMap &now)
{
    if (!isShowing(kind, key)) {
        lastSent.remove(recordId(kind, key));
        return {};
    }
    const Followed followed = changedForm(kind, key, shown, now);
    lastSent.remove(recordId(kind, key));
    return followed;
}

QVariantMap RecordState::keepChange(const QString &kind, const QVariantMap &shown, const QVariantMap &now)
{
    const auto form = forms.find(kind);
    if (form == forms.end())
        return shown;
    const QStringList changed = changedFields(kind, shown);
    QVariantMap kept = shown;
    for (auto it = now.cbegin(); it != now.cend(); ++it) {
        if (!changed.contains(it.key())) {
            kept.insert(it.key(), it.value());
            form->opened.insert(it.key(), it.value());
        }
    }
    return kept;
}

RecordState::FormStep RecordState::removed(const QString &kind, const QVariantList &key)
{
    ended(kind, key);
    if (!isShowing(kind, key))
        return FormStep::Stay;
    closed(kind);
    return FormStep::Gone;
}

RecordState::Followed RecordState::transferred(const QString &kind, const QVariantList &key,
                                               const QVariantMap &shown, const QVariantMap *held)
{
    if (!isShowing(kind, key)) {
        lastSent.remove(recordId(kind, key));
        return {};
    }
    if (!held)
        return {removed(kind, key), {}};
    const Followed followed = changedForm(kind, key, shown, *held);
    lastSent.remove(recordId(kind, key));
    return followed;
}

RecordState::Followed RecordState::givenUp(const QString &kind, const QVariantList &key, const QVariantMap &shown,
                                           const QVariantMap &held)
{
    lastSent.remove(recordId(kind, key));
    if (!isShowing(kind, key))
        return {};
    const QVariantMap now = opensNow(kind, key, held);
    forms[kind].opened = now;
    if (fieldsAgree(shown, now))
        return {FormStep::Refill, now};
    return {FormStep::Unsaved, shown};
}

RecordState::Followed RecordState::transferredInPlace(const QString &kind, const QVariantList &key,
                                                      const QVariantMap &shown, const QVariantMap &origin,
                                                      const QVariantMap *held)
{
    if (held && !fieldsAgree(origin, *held)) {
        const auto kept = lastSent.constFind(recordId(kind, key));
        if (kept == lastSent.cend() || !fieldsAgree(kept->values, *held)) {
            // Another record under key: a form the user did not change
            // loses nothing by showing it; a changed one is closed, since its
            // change was made to a record the transfer no longer holds there.
            if (isShowing(kind, key) && untouched(kind, key, shown)) {
                forms[kind].opened = *held;
                return {FormStep::Refill, *held};
            }
            held = nullptr;
        }
    }
    return transferred(kind, key, shown, held);
}

bool RecordState::fieldsAgree(const QVariantMap &a, const QVariantMap &b)
{
    for (auto it = b.cbegin(); it != b.cend(); ++it) {
        const auto same = a.constFind(it.key());
        if (same != a.cend() && same.value() != it.value())
            return false;
    }
    return true;
}

QVariantList RecordState::idList(const QList<int> &ids)
{
    QVariantList list;
    list.reserve(ids.size());
    for (int id : ids)
        list << id;
    return list;
}

QByteArray RecordState::digest(const QStringList &texts)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &text : texts) {
        const QByteArray bytes = text.toUtf8();
        // Each text's length first: two texts never read as another two.
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    }
    return hash.result();
}

void RecordState::forgetAll()
{
    ++generation;
}
