/*
 * Applies a record-state decision to a form of texts; a step of Gone, like Stay, leaves the form
 * untouched and returns false.
 */
#include "panels/name-follow.h"

bool NameFollow::take(RecordState &records, const QString &kind, const QVariantList &key,
                      const RecordState::Followed &followed, const std::function<void(const QVariantMap &)> &fill)
{
    if (followed.step == RecordState::FormStep::Stay || followed.step == RecordState::FormStep::Gone)
        return false;
    fill(followed.values);
    if (followed.step != RecordState::FormStep::Unsaved)
        records.showing(kind, key, followed.values);
    return true;
}
