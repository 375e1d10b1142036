#pragma once

#include "core/record-state.h"

#include <functional>

// How a form of plain texts (a name, a description) takes the record
// state's call on a confirmation of its record: the texts take what the
// controller holds, unless the call keeps what the user typed, unsaved.
class NameFollow
{
public:
    // False, with nothing done, when the form is not on that record (Stay).
    // Otherwise, unless the step is Unsaved, fill puts held in the form and
    // the record state learns that the form shows it.
    static bool take(RecordState &records, const QString &kind, const QVariantList &key, RecordState::FormStep step,
                     const QVariantMap &held, const std::function<void()> &fill);
};
