#include "core/record-answer-wait.h"

#include <QTimer>

#include <algorithm>

RecordAnswerWait::RecordAnswerWait(RecordState &records, QObject *parent)
    : QObject(parent)
    , records(records)
{
}

void RecordAnswerWait::sent(const QString &kind, const QVariantList &key, const QVariantMap &values,
                            const QVariant &madeFrom)
{
    sentTogether(kind, {{key, values, madeFrom}});
}

void RecordAnswerWait::sentTogether(const QString &kind, const QList<Save> &saves)
{
    waitTogether({record(kind, saves)});
}

RecordAnswerWait::Recorded RecordAnswerWait::record(const QString &kind, const QList<Save> &saves)
{
    Recorded recorded{this, kind, {}};
    for (const Save &save : saves)
        recorded.serials.append({save.key, records.sent(kind, save.key, save.values, save.madeFrom)});
    return recorded;
}

void RecordAnswerWait::waitTogether(const QList<Recorded> &request)
{
    const bool any = std::any_of(request.cbegin(), request.cend(),
                                 [](const Recorded &recorded) { return !recorded.serials.isEmpty(); });
    if (any)
        QTimer::singleShot(waitMs, this, [request] { lapsed(request); });
}

// Every save of the request ends before any page hears of it: a page that
// follows one record's give-up finds the others given up too.
void RecordAnswerWait::lapsed(const QList<Recorded> &request)
{
    struct Ended
    {
        QPointer<RecordAnswerWait> wait;
        QString kind;
        QVariantList key;
        RecordState::GiveUp end;
    };
    QList<Ended> ended;
    for (const Recorded &recorded : request) {
        if (!recorded.wait)
            continue;
        for (const auto &save : recorded.serials) {
            const RecordState::GiveUp end = recorded.wait->records.gaveUp(recorded.kind, save.first, save.second);
            if (end != RecordState::GiveUp::Nothing)
                ended.append({recorded.wait, recorded.kind, save.first, end});
        }
    }
    bool told = false;
    for (const Ended &end : qAsConst(ended)) {
        if (!end.wait)
            continue;
        const bool tell = end.end == RecordState::GiveUp::Unheld && !told;
        told = told || tell;
        emit end.wait->gaveUp(end.kind, end.key, tell);
    }
}
