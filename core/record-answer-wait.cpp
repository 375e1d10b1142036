#include "core/record-answer-wait.h"

#include <QTimer>

RecordAnswerWait::RecordAnswerWait(RecordState &records, QObject *parent)
    : QObject(parent)
    , records(records)
{
}

void RecordAnswerWait::sent(const QString &kind, const QVariantList &key, const QVariantMap &values,
                            const QVariant &madeFrom)
{
    const QList<QPair<QVariantList, quint64>> saves{{key, records.sent(kind, key, values, madeFrom)}};
    QTimer::singleShot(waitMs, this, [this, kind, saves] { lapsed(kind, saves); });
}

void RecordAnswerWait::sentTogether(const QString &kind, const QList<Save> &saves)
{
    QList<QPair<QVariantList, quint64>> serials;
    for (const Save &save : saves)
        serials.append({save.key, records.sent(kind, save.key, save.values, save.madeFrom)});
    if (!serials.isEmpty())
        QTimer::singleShot(waitMs, this, [this, kind, serials] { lapsed(kind, serials); });
}

void RecordAnswerWait::lapsed(const QString &kind, const QList<QPair<QVariantList, quint64>> &saves)
{
    bool told = false;
    for (const auto &save : saves) {
        const RecordState::GiveUp end = records.gaveUp(kind, save.first, save.second);
        if (end == RecordState::GiveUp::Nothing)
            continue;
        const bool tell = end == RecordState::GiveUp::Unheld && !told;
        told = told || tell;
        emit gaveUp(kind, save.first, tell);
    }
}
