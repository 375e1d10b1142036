#pragma once

#include "app/tarvo-multi.h"
#include "core/run-folder.h"
#include "floorplan/bck-menu-item.h"
#include "floorplan/main-menu.h"
#include "floorplan/menu-item.h"
#include "simulator/sim-server.h"

#include <QString>
#include <QStringList>

#include <memory>

// What the end-to-end tests of the real main window against the controller
// simulator share.
namespace E2eRig {

// The simulator serving houseDir (the sample house when empty) with the test
// PKI's controller certificate, without periodic updates or live changes.
inline SimOptions controllerOptions(const QString &houseDir = QString())
{
    SimOptions options;
    const QString pki = RunFolder::sourceDir() + QStringLiteral("/simulator/pki/controller/");
    options.houseDir = houseDir.isEmpty() ? RunFolder::sourceDir() + QStringLiteral("/simulator/house") : houseDir;
    options.certFile = pki + QStringLiteral("cert.crt");
    options.keyFile = pki + QStringLiteral("key.key");
    options.clientCaFile = pki + QStringLiteral("cacert.pem");
    options.tickIntervalMs = 0;
    options.liveIntervalMs = 0;
    return options;
}

// That simulator listening on a free local port; a rig that cannot start
// stops the test program.
inline std::unique_ptr<SimServer> startController(const QString &houseDir = QString())
{
    auto controller = std::make_unique<SimServer>(controllerOptions(houseDir));
    QString error;
    if (!controller->setUp(&error))
        qFatal("simulator set-up failed: %s", qPrintable(error));
    if (!controller->listen(QHostAddress::LocalHost, 0))
        qFatal("simulator cannot listen");
    return controller;
}

// The first transfer is done: the side menu holds the house's entries and
// every entry takes taps.
inline bool controlsEnabled(const MainWindow &window)
{
    const MainMenu *menu = window.findChild<MainMenu *>();
    if (!menu || menu->entries().size() < 2)
        return false;
    for (MenuItem *entry : menu->entries()) {
        if (!entry->background()->isEnabled())
            return false;
    }
    return true;
}

// The side menu's entries drawn lit: chosen or highlighted.
inline QStringList litEntries(const MainWindow &window)
{
    QStringList names;
    for (MenuItem *entry : window.findChild<MainMenu *>()->entries()) {
        if (entry->isSelected() || entry->background()->isHovered())
            names << entry->text();
    }
    return names;
}

} // namespace E2eRig
