#pragma once

#include "core/actor-types.h"
#include "catalogue/device-data.h"

#include <QDomNode>
#include <QObject>
#include <QPair>
#include <QSet>

class ActorMgr;

// The installation's physical devices of the three families (xComfort,
// Dovanta, Wago), filled only from the controller's "device" module: the
// start-up batch, status replies and change confirmations. A configuration
// element adds records and replaces those it names; only a refreshing
// transfer's (expectWholeSet) holds the whole set of its kind. Sends nothing.
class DeviceMgr : public QObject
{
    Q_OBJECT

public:
    using DeviceMap = QMap<int, QMap<int, DevDataStruct>>; // actor type -> actor id -> device

    DeviceMgr(QObject *parent, ActorMgr *actorMgr);

    const DeviceMap &getDevMap() const { return devMap; }
    // The device's last actions by la_id; empty for a device not held.
    QMap<int, DevErrorStruct> getErrMap(PanelActorTypes actor_type, int actor_id) const;

signals:
    void settingsDeviceReady();
    void deviceStatusUpdated(PanelActorTypes actor_type, int actor_id);
    // The controller confirmed a save of the device's settings, by any
    // panel; its status update follows.
    void deviceSaved(PanelActorTypes actor_type, int actor_id);

public slots:
    void settingsDeviceConfig(QDomNode node);
    // The link dropped: the next transfer holds every device the controller
    // has. Its first configuration element of each kind (a family's gateways,
    // or its other devices) replaces that kind's records; later elements of
    // the kind, as a transfer split over several, add to it.
    void expectWholeSet();
    // The transfer is done: configuration elements add and replace again.
    void transferDone();
    // Forgets every device: another installation is about to be loaded.
    void clear();

    QString getSignalQuality(PanelActorTypes actor_type, int actor_id);
    QString getBatteryQuality(PanelActorTypes actor_type, int actor_id);
    QString getLastDate(PanelActorTypes actor_type, int actor_id);
    QString getLastValue(PanelActorTypes actor_type, int actor_id);
    QList<int> getDispErr(PanelActorTypes actor_type, int actor_id);
    QString getGatewayName(PanelActorTypes actor_type, int actor_id);
    QString getGatewayDesc(PanelActorTypes actor_type, int actor_id);
    bool fillInXcData(DevData *dev);
    bool fillInDvData(DevData *dev);
    bool fillInWgData(DevData *dev);

private:
    void datapointConfig(const QDomElement &element);
    void datapointUpdate(const QDomElement &element);
    void usbConfig(const QDomElement &element);
    void dovantaGateway(const QDomElement &element);
    void dovantaDevice(const QDomElement &element);
    void dovantaDeviceUpdate(const QDomElement &element);
    void wagoConfig(const QDomElement &element);
    void xcDeviceStatus(const QDomElement &element);
    void dvDeviceStatus(const QDomElement &element);
    void wgDeviceStatus(const QDomElement &element);
    void deviceUpdated(const QDomElement &element);

    static void readDispErr(const QDomElement &dispErr, DevDataStruct *dev);
    static void readErrorList(const QDomElement &devErrorList, DevDataStruct *dev);
    // A configuration element of a kind begins: after expectWholeSet, the
    // first one forgets the family's gateways, or its other devices.
    void beginKind(int vendor, bool gateways);
    // Stores a new record; refuses (with a log line) ids that are not positive.
    void storeDevice(const char *reader, const DevDataStruct &dev);
    // The held record, or null after a warning naming the caller.
    DevDataStruct *findDevice(const char *caller, int actor_type, int actor_id);
    DevDataStruct *heldDevice(int actor_type, int actor_id);

    DeviceMap devMap;
    ActorMgr *actorMgr;
    // The kinds (vendor, gateways) whose next configuration element holds
    // the whole set.
    QSet<QPair<int, bool>> wholeSetNext;
};
