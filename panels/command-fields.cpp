/*
 * Pairs names with values by position, and supplies the names for a device command.
 */
#include "panels/command-fields.h"

QVariantMap CommandFields::of(const QStringList &names, const QVariantList &values)
{
    QVariantMap fields;
    // Stops at the shorter list, so surplus names or values are left out.
    for (int i = 0; i < names.size() && i < values.size(); ++i)
        fields.insert(names.at(i), values.at(i));
    return fields;
}

QStringList CommandFields::deviceNames()
{
    return {QStringLiteral("actor_type"), QStringLiteral("actor_id"), QStringLiteral("actor_vendor"),
            QStringLiteral("cmd_type"), QStringLiteral("cmd_data")};
}
