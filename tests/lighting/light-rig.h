/*
 * Assembles the floor plan, the managers, the light layer and the light object into one working
 * set, so a test can feed server XML in and read requests out. The constructor runs in a fixed
 * order: floors and pictures first, then the main view and its floor settings, then the layer, the
 * light object and the circuit configuration. Configuration and updates enter through `light`, and
 * what it emits through sendToServer lands in `sent`. The constructor does not call
 * layer->settingsLoaded(), so a test that needs icons calls it.
 */
#pragma once

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/floor-fixture.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-view.h"
#include "heating/room-mgr.h"
#include "lighting/button-mgr.h"
#include "lighting/circuit-mgr.h"
#include "lighting/light-view.h"
#include "lighting/light.h"

#include <QDomDocument>
#include <QImage>

// The lighting domain over a real main view with two floors: a 1280-pixel
// view, a 60 x 60 knob and 80 x 60 program buttons, so that the popups are
// 640 wide with a 540-pixel track. Requests sent are collected in `sent`.
//
// Circuits: 1 xComfort dimmer 0..100 (lower limit 20, value 50, off) with
// icons 1 (floor 1) and 2 (floor 2); 2 gateway dimmer 0..100 (value 50, on),
// icon 3; 3 gateway RGB 0..255, icon 4; 4 xComfort RGB 0..255, icon 5;
// 5 dimmer without a scale, icon 6; icon 7 shows a circuit that does not
// exist; 6 plain circuit, icon 8.
struct LightRig
{
    // Declaration order matters: members are built top to bottom, and the managers below take the
    // addresses of `floors` and `rooms`, which must exist by then. The raw pointers stay null
    // until the constructor body fills them.
    FloorFixture fx;
    MGraphicsView view;
    FloorMgr floors;
    MainView *mainView = nullptr;
    RoomMgr rooms{nullptr, &floors};
    CircuitMgr circuits{nullptr, &rooms};
    ButtonMgr buttons{nullptr, &rooms};
    LightView *layer = nullptr;
    Light *light = nullptr;
    QList<QDomDocument> sent;

    static QDomElement element(const QString &xml)
    {
        // A QDomElement only refers into its document's tree, which goes away with the document.
        // Holding each document in this static list keeps returned elements valid until the
        // process ends, at the price of a list that grows with each call.
        static QList<QDomDocument> keep;
        QDomDocument doc;
        doc.setContent(xml);
        keep.append(doc);
        return doc.documentElement();
    }

    LightRig()
    {
        fx.addFloor(1, QSize(1280, 800));
        fx.addFloor(2, QSize(1280, 800));
        // The pictures are written as files under the names that the pixToDict calls below ask
        // for, so this loop has to come before them.
        for (const auto &picture : {std::make_pair("dimmer_switch", QSize(60, 60)),
                                    std::make_pair("program_button_on", QSize(80, 60)),
                                    std::make_pair("program_button_off", QSize(80, 60))}) {
            QImage image(picture.second, QImage::Format_ARGB32);
            image.fill(Qt::gray);
            image.save(fx.dir.filePath(QString::fromLatin1(picture.first) + QStringLiteral(".png")));
        }
        fx.activate(1280, 800);
        for (const char *name : {"dimmer_switch", "program_button_on", "program_button_off"})
            Helper::pixToDict(QString::fromLatin1(name) + QStringLiteral(".png"), QString::fromLatin1(name));
        mainView = new MainView(nullptr, &view, &floors);
        mainView->setView(1280, 800);
        floors.settingsFloorsConfig(element(FloorFixture::floorsXml({1, 2})));
        mainView->settingsFloorsReady();
        mainView->showFloor(1, true);
        layer = new LightView(nullptr, mainView, &rooms, &circuits);
        light = new Light(nullptr, &circuits, &buttons, layer);
        // Connected before the configuration is loaded, so a request sent during loading would be
        // collected too. With `light` as context object, the connection ends when the destructor
        // deletes it, while `sent` still exists.
        QObject::connect(light, &Light::sendToServer, light, [this](const QDomDocument &doc) { sent << doc; });

        settings(QStringLiteral(
            "<circuitsConfig><circuits>"
            "<c lc_id=\"1\" lc_type=\"1\" status=\"0\" dimmer=\"1\" dimmer_val=\"50\" dimmer_upt=\"100\" dimmer_downt=\"20\"/>"
            "<c lc_id=\"2\" lc_type=\"2\" status=\"1\" dimmer=\"1\" dimmer_val=\"50\" dimmer_upt=\"100\"/>"
            "<c lc_id=\"3\" lc_type=\"2\" status=\"1\" rgb=\"1\" rgb_val0=\"10\" rgb_val1=\"20\" rgb_val2=\"30\" rgb_upt=\"255\"/>"
            "<c lc_id=\"4\" lc_type=\"1\" status=\"0\" rgb=\"1\" rgb_val0=\"0\" rgb_val1=\"0\" rgb_val2=\"0\" rgb_upt=\"255\"/>"
            "<c lc_id=\"5\" lc_type=\"1\" dimmer=\"1\" dimmer_val=\"5\"/>"
            "<c lc_id=\"6\" lc_type=\"3\" status=\"1\"/>"
            "</circuits><icons>"
            "<i icon_id=\"1\" lc_id=\"1\" f_id=\"1\" x=\"100\" y=\"100\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i icon_id=\"2\" lc_id=\"1\" f_id=\"2\" x=\"100\" y=\"600\" eid=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
            "<i icon_id=\"3\" lc_id=\"2\" f_id=\"1\" x=\"300\" y=\"100\" eid=\"1\"/>"
            "<i icon_id=\"4\" lc_id=\"3\" f_id=\"1\" x=\"500\" y=\"100\" eid=\"3\"/>"
            "<i icon_id=\"5\" lc_id=\"4\" f_id=\"1\" x=\"700\" y=\"100\" eid=\"3\"/>"
            "<i icon_id=\"6\" lc_id=\"5\" f_id=\"1\" x=\"900\" y=\"100\" eid=\"1\"/>"
            "<i icon_id=\"7\" lc_id=\"99\" f_id=\"1\" x=\"900\" y=\"300\" eid=\"1\"/>"
            "<i icon_id=\"8\" lc_id=\"6\" f_id=\"1\" x=\"900\" y=\"500\" eid=\"1\"/>"
            "</icons></circuitsConfig>"));
    }

    ~LightRig()
    {
        // Reverse order of creation: `light` was given the layer, and the layer was given the main
        // view. The body runs before the members are destroyed, so the managers and `view` outlive
        // these three objects.
        delete light;
        delete layer;
        delete mainView;
    }

    void settings(const QString &xml) { light->settingsLightConfig(element(xml)); }
    // Takes only the inner elements and adds the envelope. Several <c> elements can be passed in
    // one string and then arrive as one message.
    void update(const QString &statusChildren)
    {
        light->updateLightInfo(element(QStringLiteral("<module name=\"light\"><updateLightStatus>") + statusChildren +
                                       QStringLiteral("</updateLightStatus></module>")));
    }
    QGraphicsScene *scene() const { return mainView->getScene(); }
};
