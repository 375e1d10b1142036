#pragma once

#include "core/icon-data.h"

#include <QDomElement>
#include <QList>
#include <QMap>

// Reading of the heating devices' settings: the device records and the icon
// placements that radiators, heat zones, humidity sensors and HRV valves share.
namespace DeviceIcons {

// A decimal attribute; missing or not a number reads as 0.
int intAttr(const QDomElement &e, const char *name);

// The child elements of `parent`'s first child `listName`, in document order;
// none when it is missing.
QList<QDomElement> listOf(const QDomElement &parent, const char *listName);

// Adds or replaces the placements of `parent`'s child "icons" in `icons` by
// icon_id; `ownerAttr` names the device id. A placement whose icon_id or
// device id is not positive is logged under `who` and skipped.
void readIcons(const QDomElement &parent, const char *ownerAttr, const char *who, QMap<int, IconDataStruct> &icons);

} // namespace DeviceIcons
