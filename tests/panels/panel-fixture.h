/*
 * Builds panel XML in memory, so parsing and list code can be exercised without a controller. The
 * two catalogue builders return plain text, which becomes a DOM tree once passed through
 * element(); update() does that step itself and returns the finished module element. Nothing is
 * shared between calls, so each test gets its own copy to change.
 */
#pragma once

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QListWidget>
#include <QString>

// Small wall-panel documents shared by the panel tests: two units (2 "Hall"
// with function 4 in two slots and the temperature function 9; 1 "Kuchnia"
// with function 4), three icons, and a catalogue of functions 3, 4 and 9.
namespace PanelFixture {

// The ids of a list's rows, in order.
inline QList<int> rowIds(const QListWidget *list)
{
    QList<int> ids;
    // Duplicates and row order are kept, and a row with no number under Qt::UserRole yields 0.
    for (int row = 0; row < list->count(); ++row)
        ids << list->item(row)->data(Qt::UserRole).toInt();
    return ids;
}

// The returned handle is reference counted, so the element and its children outlive the local
// document.
inline QDomElement element(const QString &xml)
{
    QDomDocument doc;
    doc.setContent(xml);
    return doc.documentElement();
}

// One value of flags fills all five press attributes, so a slot has its presses all on or all off.
inline QString slot(int funct_id, int order_id, const QString &name, int temp = 0, int flags = 1)
{
    // Each arg() replaces the lowest marker left, at every place it occurs, so the calls must
    // follow the numbering. slot(4, 2, "Hall") gives name "Hall", description "Hall opis",
    // temp_function 0 and five flags of 1. The name goes in unescaped, so it must be valid inside
    // an attribute.
    return QStringLiteral("<f funct_id=\"%1\" order_id=\"%2\" button_eid=\"1\" description=\"%3 opis\" name=\"%3\""
                          " upShortActive=\"%5\" upLongActive=\"%5\" downShortActive=\"%5\" downLongActive=\"%5\""
                          " stopActive=\"%5\" temp_function=\"%4\"/>")
        .arg(funct_id)
        .arg(order_id)
        .arg(name)
        .arg(temp)
        .arg(flags);
}

inline QString panelConfig()
{
    // Document order differs from id order on purpose-relevant points: unit 2 precedes unit 1, and
    // Hall lists order_id 2 before 1. The icon with vrm_id 77 matches no unit.
    return QStringLiteral("<panelConfig><icons>"
                          "<i vrm_id=\"2\" icon_id=\"5\" x=\"100\" y=\"120\" scale_x=\"40\" scale_y=\"40\" f_id=\"1\""
                          " eid=\"1\" angle=\"0\"/>"
                          "<i vrm_id=\"1\" icon_id=\"6\" x=\"300\" y=\"200\" scale_x=\"40\" scale_y=\"40\" f_id=\"1\""
                          " eid=\"1\" angle=\"90\"/>"
                          "<i vrm_id=\"77\" icon_id=\"7\" x=\"10\" y=\"10\" scale_x=\"40\" scale_y=\"40\" f_id=\"1\""
                          " eid=\"1\" angle=\"0\"/>"
                          "</icons><f2vrm>"
                          "<vrm vrm_id=\"2\" name=\"Hall\">")
        + slot(4, 2, QStringLiteral("Światło")) + slot(4, 1, QStringLiteral("Światło")) + slot(9, 3, QStringLiteral("Ciepło"), 1)
        + QStringLiteral("</vrm><vrm vrm_id=\"1\" name=\"Kuchnia\">") + slot(4, 1, QStringLiteral("Światło"))
        + QStringLiteral("</vrm></f2vrm></panelConfig>");
}

inline QString functionConfig()
{
    // The cmd_data values vary in length: six, seven or eight fields split by "x", one with an
    // empty second field ("1xx3"), and some wholly empty. Function 4 lists member 10/2 twice and
    // commands 30/2, which is not a member. Function 3's command has no rooms, unlike function
    // 9's.
    return QStringLiteral(
        "<panelFunctionConfig>"
        "<f funct_id=\"4\" name=\"Światło\" description=\"Światło opis\" user_function=\"0\"><commands>"
        "<upShortCmd><cmd cmd_id=\"1\" actor_type=\"10\" actor_id=\"1\" actor_vendor=\"1\" cmd_type=\"1\""
        " cmd_data=\"10x20x30x400x1x2x3\"/><cmd cmd_id=\"2\" actor_type=\"10\" actor_id=\"2\" actor_vendor=\"1\""
        " cmd_type=\"1\" cmd_data=\"10x20x30x400x1x2\"/></upShortCmd>"
        "<downShortCmd><cmd cmd_id=\"1\" actor_type=\"10\" actor_id=\"1\" actor_vendor=\"1\" cmd_type=\"2\""
        " cmd_data=\"1x2x3x4x5x6x7x8\"/></downShortCmd>"
        "<stopCmd><cmd cmd_id=\"3\" actor_type=\"30\" actor_id=\"1\" actor_vendor=\"1\" cmd_type=\"22\""
        " cmd_data=\"1xx3x4x5x6x7\"/><cmd cmd_id=\"5\" actor_type=\"30\" actor_id=\"2\" actor_vendor=\"1\""
        " cmd_type=\"22\" cmd_data=\"\"/></stopCmd>"
        "<upShortEventCmd><cmd cmd_id=\"1\" actor_type=\"110\" actor_id=\"5\" cmd_type=\"1\" cmd_data=\"\"/>"
        "</upShortEventCmd>"
        "<downShortEventCmd><cmd cmd_id=\"1\" actor_type=\"110\" actor_id=\"5\" cmd_type=\"2\" cmd_data=\"\"/>"
        "</downShortEventCmd>"
        "</commands><members><m actor_type=\"10\" actor_id=\"2\"/><m actor_type=\"10\" actor_id=\"1\"/>"
        "<m actor_type=\"10\" actor_id=\"2\"/><m actor_type=\"30\" actor_id=\"1\"/></members></f>"
        "<f funct_id=\"9\" name=\"Ciepło\" description=\"Ciepło opis\" user_function=\"1\"><commands>"
        "<downShortTempCmd><cmd cmd_id=\"1\" sp_id=\"12\"><rooms><r room_id=\"1\"/><r room_id=\"2\"/></rooms>"
        "</cmd></downShortTempCmd></commands></f>"
        "<f funct_id=\"3\" name=\"Rolety\" description=\"Rolety opis\" user_function=\"1\"><commands>"
        "<downShortTempCmd><cmd cmd_id=\"1\" sp_id=\"12\"/></downShortTempCmd></commands></f>"
        "</panelFunctionConfig>");
}

// An update document's panel module with one command element.
inline QDomElement update(const QString &command)
{
    // The command is inserted as markup, so it must be a whole element; a bare word would become
    // text.
    return element(QStringLiteral("<module name=\"panel\">") + command + QStringLiteral("</module>"));
}

} // namespace PanelFixture
