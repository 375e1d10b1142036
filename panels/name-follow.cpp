#include "panels/name-follow.h"

bool NameFollow::take(RecordState &records, const QString &kind, const QVariantList &key, RecordState::FormStep step,
                      const QVariantMap &held, const std::function<void()> &fill)
{
    if (step == RecordState::FormStep::Stay)
        return false;
    if (step != RecordState::FormStep::Unsaved) {
        fill();
        records.showing(kind, key, held);
    }
    return true;
}
