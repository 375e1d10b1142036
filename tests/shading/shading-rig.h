#pragma once

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/floor-fixture.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-view.h"
#include "heating/room-mgr.h"

#include <QDomDocument>
#include <QImage>
#include <QList>

// A real main view with two 1280 x 800 floors and the pictures of blinds
// (6-1-*), windows (7-1-*) and valves (13-1-*): icons 80 x 80, overlays and
// the droplet 40 x 40; the popup's arrow buttons 80 x 80 and the plan-line
// picture 32 x 32.
struct ShadingRig
{
    FloorFixture fx;
    MGraphicsView view;
    FloorMgr floors;
    MainView *mainView = nullptr;
    RoomMgr rooms{nullptr, &floors};

    static QDomElement element(const QString &xml)
    {
        static QList<QDomDocument> keep;
        QDomDocument doc;
        doc.setContent(xml);
        keep.append(doc);
        return doc.documentElement();
    }

    void picture(const QString &name, QSize size, QColor colour = Qt::darkCyan)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(fx.dir.filePath(name + QStringLiteral(".png")));
    }

    ShadingRig()
    {
        Helper::clearPixmapDict();
        fx.addFloor(1, QSize(1280, 800));
        fx.addFloor(2, QSize(1280, 800));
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
        for (const QString &name : fixed)
            picture(name, name == QLatin1String("watering_plan_item") ? QSize(32, 32) : QSize(80, 80));
        fx.activate(1280, 800);
        Singleton::getInstance()->cdType = Singleton::cdTypePanelPc;
        for (const QString &name : fixed)
            Helper::pixToDict(name + QStringLiteral(".png"), name);
        mainView = new MainView(nullptr, &view, &floors);
        mainView->setView(1280, 800);
        floors.settingsFloorsConfig(element(FloorFixture::floorsXml({1, 2})));
        mainView->settingsFloorsReady();
        mainView->showFloor(1, true);
    }

    ~ShadingRig()
    {
        delete mainView;
        Helper::clearPixmapDict();
    }
};
