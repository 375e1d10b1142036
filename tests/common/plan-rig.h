#pragma once

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/floor-fixture.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-view.h"

#include <QColor>
#include <QDomDocument>
#include <QImage>
#include <QList>

// Floors 1 and 2 (1280 x 800) on a real main view of a wall panel, with an
// empty pixmap dictionary before and after. A layer's test rig adds the icon
// pictures its layer loads to fx.dir.
struct PlanRig
{
    FloorFixture fx;
    MGraphicsView view;
    FloorMgr floors;
    MainView *mainView = nullptr;

    static QDomElement element(const QString &xml)
    {
        static QList<QDomDocument> keep;
        QDomDocument doc;
        doc.setContent(xml);
        keep.append(doc);
        return doc.documentElement();
    }

    // Each state's picture a colour of its own: red component 10·(state+1).
    static QColor stateColour(int state) { return QColor(10 * (state + 1), 0, 0); }

    PlanRig()
    {
        Helper::clearPixmapDict();
        fx.addFloor(1, QSize(1280, 800));
        fx.addFloor(2, QSize(1280, 800));
        fx.activate(1280, 800);
        Singleton::getInstance()->cdType = Singleton::cdTypePanelPc;
        mainView = new MainView(nullptr, &view, &floors);
        mainView->setView(1280, 800);
        floors.settingsFloorsConfig(element(FloorFixture::floorsXml({1, 2})));
        mainView->settingsFloorsReady();
    }

    ~PlanRig()
    {
        delete mainView;
        Helper::clearPixmapDict();
    }

    PlanRig(const PlanRig &) = delete;
    PlanRig &operator=(const PlanRig &) = delete;

    void addPicture(const QString &key, QSize size, QColor colour)
    {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        image.save(fx.dir.filePath(key + QStringLiteral(".png")));
    }

    // The colour in the middle of an icon's current picture.
    static QColor shown(const QPixmap &pixmap)
    {
        if (pixmap.isNull())
            return QColor();
        const QImage image = pixmap.toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }
};
