#pragma once

#include <QString>

// Placement of one icon on a floor, as the controller sends it in a domain's
// `icons` element; each domain manager keeps its own map of them by icon_id.
struct IconDataStruct
{
    int owner_id = 0; // the id of the actor the icon shows
    int icon_id = 0;
    int x = 0;
    int y = 0;
    int angle = 0;
    int eid = 0;
    int cd_id = 0;
    int f_id = 0;
    int scale_x = 0;
    int scale_y = 0;
    QString ta;       // circuits: touch area
    QString gradient; // circuits: glow
};
