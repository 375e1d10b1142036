#pragma once

class ClientDeviceMgr;
class DemoMgr;
class DomainHost;
class FileMgr;
class InstallMgr;
class QSettings;
class UpdateMgr;

// The first page, demo mode, pairing, received files and updates: made as
// children of the window, wired to the controller link. The window connects
// their page changes and quitting to its own slots.
struct InstallParts
{
    FileMgr *fileMgr = nullptr;
    DemoMgr *demoMgr = nullptr;
    UpdateMgr *updateMgr = nullptr;
    InstallMgr *installMgr = nullptr;
};

InstallParts plugInstall(DomainHost &host, QSettings *settings);

// A controller update asks first about the client devices that the new
// version would leave behind.
void linkStaleDevices(UpdateMgr *update, const ClientDeviceMgr *devices);
