/*
 * Reads integer attributes and child lists from XML elements and turns icon entries into placement
 * records keyed by icon id.
 */
#include "heating/device-icons.h"

#include <QDebug>

namespace DeviceIcons {

int intAttr(const QDomElement &e, const char *name)
{
    // A missing attribute gives an empty string, and toInt() returns 0 for that, for text such as
    // "abc" and for numbers too large for int.
    return e.attribute(QString::fromLatin1(name)).toInt();
}

QList<QDomElement> listOf(const QDomElement &parent, const char *listName)
{
    QList<QDomElement> elements;
    const QDomElement list = parent.firstChildElement(QString::fromLatin1(listName));
    // Children are taken whatever their tag name. A missing list is a null element, whose first
    // child is null too, so the loop does not run.
    for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        elements.append(e);
    return elements;
}

void readIcons(const QDomElement &parent, const char *ownerAttr, const char *who, QMap<int, IconDataStruct> &icons)
{
    for (const QDomElement &e : listOf(parent, "icons")) {
        IconDataStruct icon;
        icon.owner_id = intAttr(e, ownerAttr);
        icon.icon_id = intAttr(e, "icon_id");
        // Unreadable ids arrive here as 0, so this check drops them too; the log shows the raw
        // text instead.
        if (icon.icon_id <= 0 || icon.owner_id <= 0) {
            qDebug() << who << "DISCARDED icon icon_id:" << e.attribute(QStringLiteral("icon_id"))
                     << ownerAttr << e.attribute(QString::fromLatin1(ownerAttr));
            continue;
        }
        icon.x = intAttr(e, "x");
        icon.y = intAttr(e, "y");
        icon.angle = intAttr(e, "angle");
        icon.eid = intAttr(e, "eid");
        icon.cd_id = intAttr(e, "cd_id");
        icon.f_id = intAttr(e, "f_id");
        icon.scale_x = intAttr(e, "scale_x");
        icon.scale_y = intAttr(e, "scale_y");
        // A later entry with the same icon_id replaces the earlier one; other entries already in
        // the map stay.
        icons.insert(icon.icon_id, icon);
    }
}

} // namespace DeviceIcons
