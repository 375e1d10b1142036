#pragma once

#include "core/record-state.h"

#include <functional>

// How a form of plain texts (a name, a description) takes the record
// state's call on a change of its record: the texts take the values the
// call gives (what the controller holds, but for the texts the user changed
// when the call keeps them, unsaved).
class NameFollow
{
public:
    // False, with nothing done, when the form is not on that record (Stay).
    // Otherwise fill puts the call's values in the form and, unless they
    // keep the user's change (Unsaved), the record state learns that the
    // form shows them.
    static bool take(RecordState &records, const QString &kind, const QVariantList &key,
                     const RecordState::Followed &followed, const std::function<void(const QVariantMap &)> &fill);
};
