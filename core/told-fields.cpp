/*
 * Decides by comparing values, not by tracking edits, which fields of an open form the user has
 * changed, and merges incoming values around them.
 */
#include "core/told-fields.h"

bool ToldFields::unchanged(const QVariantMap &shown, const QVariantMap &before)
{
    for (auto it = shown.cbegin(); it != shown.cend(); ++it) {
        // A key that before lacks reads as an invalid QVariant; keys found only in before are not
        // looked at.
        if (before.value(it.key()) != it.value())
            return false;
    }
    return true;
}

QVariantMap ToldFields::follow(const QVariantMap &shown, const QVariantMap &before, const QVariantMap &after,
                               const QStringList &told)
{
    QVariantMap values = shown;
    for (const QString &field : told) {
        // With before 5 and after 7, a shown 5 becomes 7 while a shown 6 stays. A told field the
        // form does not show is not added.
        if (shown.contains(field) && after.contains(field) && shown.value(field) == before.value(field))
            values.insert(field, after.value(field));
    }
    return values;
}

QVariantMap ToldFields::reopened(const QVariantMap &before, const QVariantMap &after, const QStringList &told)
{
    QVariantMap values = before;
    for (const QString &field : told) {
        if (after.contains(field))
            values.insert(field, after.value(field));
    }
    return values;
}
