#pragma once

#include "core/actor-types.h"
#include "heating/heating-fixture.h"
#include "heating/room-mgr.h"
#include "heating/temp-prog-mgr.h"
#include "ui_main-window.h"

#include <QDomDocument>
#include <QMainWindow>
#include <QSignalSpy>
#include <QString>

Q_DECLARE_METATYPE(QDomDocument)

// The main window's form with the heating models filled from documents, for
// the heating pages' tests.
struct ProgramsRig
{
    QMainWindow window;
    Ui::MainWindow ui;
    TempProgMgr programs;
    RoomMgr rooms{nullptr, nullptr, &programs};

    ProgramsRig()
    {
        qRegisterMetaType<QDomDocument>();
        qRegisterMetaType<PanelActorTypes>();
        ui.setupUi(&window);
    }

    // programXml entries, concatenated.
    void setPrograms(const QString &programXmls)
    {
        programs.settingsProgramsConfig(
            HeatingFixture::element(QStringLiteral("<programsTempConfig>%1</programsTempConfig>").arg(programXmls)));
    }

    // One room: name, heating flag, temperature and offset, then its mode,
    // open-window temperature and program.
    void addRoom(int room_id, const QString &name, int temp, int wheel, int mode, int tempvent, int program,
                 const QString &wheelAttrs = QString())
    {
        rooms.createRoomsMap(HeatingFixture::element(
            QStringLiteral("<roomsConfig><room room_id=\"%1\" name=\"%2\"/></roomsConfig>").arg(room_id).arg(name)));
        rooms.settingsTempRoomsConfig(HeatingFixture::element(
            QStringLiteral("<tempConfig><r room_id=\"%1\" heatcfg=\"1\" temp=\"%2\" wheel=\"%3\" %4/></tempConfig>")
                .arg(room_id)
                .arg(temp)
                .arg(wheel)
                .arg(wheelAttrs)));
        rooms.settingsHeatRoomsConfig(HeatingFixture::element(
            QStringLiteral("<roomsHeatConfig><r room_id=\"%1\" mode=\"%2\" tempvent=\"%3\" program=\"%4\"/>"
                           "</roomsHeatConfig>")
                .arg(room_id)
                .arg(mode)
                .arg(tempvent)
                .arg(program)));
    }
};

// The command element of a request document.
inline QDomElement commandOf(const QDomDocument &doc)
{
    return doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
}
