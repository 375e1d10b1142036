#pragma once

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/floor-fixture.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-view.h"

#include <QColor>
#include <QDomDocument>
#include <QImage>

// Floors 1 and 2 on a real main view, with the sensors' and meters' icon
// pictures: eid 1 at scale 100 x 100, each state a colour of its own (red
// component 10·(state+1)), 40 x 40; the meter picture is 160 x 64.
struct SensorRig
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

    static QColor stateColour(int state) { return QColor(10 * (state + 1), 0, 0); }

    SensorRig()
    {
        Helper::clearPixmapDict();
        fx.addFloor(1, QSize(1280, 800));
        fx.addFloor(2, QSize(1280, 800));
        fx.activate(1280, 800);
        for (int type : {12, 26, 27, 28, 29, 30}) {
            for (int state = 0; state < 4; ++state)
                addPicture(Helper::iconKey(type, 1, state, 100, 100), QSize(40, 40), stateColour(state));
        }
        addPicture(Helper::iconKey(32, 1, 0, 100, 100), QSize(160, 64), Qt::darkGray);
        mainView = new MainView(nullptr, &view, &floors);
        mainView->setView(1280, 800);
        floors.settingsFloorsConfig(element(FloorFixture::floorsXml({1, 2})));
        mainView->settingsFloorsReady();
    }

    ~SensorRig()
    {
        delete mainView;
        Helper::clearPixmapDict();
    }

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
