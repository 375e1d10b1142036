#pragma once

#include "common/plan-rig.h"
#include "heating/room-mgr.h"

// The plan rig with the pictures of blinds (6-1-*), windows (7-1-*) and
// valves (13-1-*): icons 80 x 80, overlays and the droplet 40 x 40; the
// popup's arrow buttons 80 x 80 and the plan-line picture 32 x 32.
struct ShadingRig : PlanRig
{
    RoomMgr rooms{nullptr, &floors};

    void picture(const QString &name, QSize size, QColor colour = Qt::darkCyan) { addPicture(name, size, colour); }

    ShadingRig()
    {
        for (int s = 0; s < 5; ++s)
            picture(Helper::iconKey(6, 1, s, 100, 100), s < 3 ? QSize(80, 80) : QSize(40, 40));
        for (int s = 0; s < 6; ++s)
            picture(Helper::iconKey(7, 1, s, 100, 100), s < 4 ? QSize(80, 80) : QSize(40, 40));
        for (int s = 0; s < 5; ++s)
            picture(Helper::iconKey(13, 1, s, 100, 100), s < 4 ? QSize(80, 80) : QSize(40, 40));
        QStringList fixed{QStringLiteral("watering_plan_item")};
        for (const char *side : {"left", "right"}) {
            for (int s = 0; s < 2; ++s)
                fixed << QStringLiteral("button-2-state-%1-%2").arg(s).arg(QLatin1String(side));
        }
        for (const QString &name : fixed) {
            picture(name, name == QLatin1String("watering_plan_item") ? QSize(32, 32) : QSize(80, 80));
            Helper::pixToDict(name + QStringLiteral(".png"), name);
        }
        mainView->showFloor(1, true);
    }
};
