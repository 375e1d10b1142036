#pragma once

#include <QStringList>
#include <QVariantMap>

// Fields of a record that another kind of message than a form's whole save
// told (the answer of a save of that field alone, a switch the controller
// announces). The form that saves the whole record follows them as it
// follows its own kind: one the user left as opened is filled anew, one the
// user changed keeps the change and takes the controller's word on every
// told field the user did not set, so that its next save never writes back
// a value the user did not choose.
class ToldFields
{
public:
    // Whether the form shows what it was opened from (before: what a form
    // opened on the record showed until the message came).
    static bool unchanged(const QVariantMap &shown, const QVariantMap &before);
    // The form's values once the fields told came: a told field the user
    // left as it was opened takes what a form opened now shows (after).
    static QVariantMap follow(const QVariantMap &shown, const QVariantMap &before, const QVariantMap &after,
                              const QStringList &told);
    // What the form now counts as opened from: before, with the told fields
    // as after has them.
    static QVariantMap reopened(const QVariantMap &before, const QVariantMap &after, const QStringList &told);
};
