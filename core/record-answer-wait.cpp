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
    const quint64 serial = records.sent(kind, key, values, madeFrom);
    QTimer::singleShot(waitMs, this, [this, kind, key, serial] { lapsed(kind, key, serial); });
}

void RecordAnswerWait::lapsed(const QString &kind, const QVariantList &key, quint64 serial)
{
    const RecordState::GiveUp end = records.gaveUp(kind, key, serial);
    if (end != RecordState::GiveUp::Nothing)
        emit gaveUp(kind, key, end == RecordState::GiveUp::Unheld);
}
