/*
 * Holds the installation's devices in a two-level map, actor type to actor id to record, and fills
 * it from the controller's XML. settingsDeviceConfig picks a reader by tag: configuration readers
 * build fresh records and hand them to storeDevice, while update and status readers change a held
 * record in place. Signals go out after the map is written, so a listener can read the new values
 * back through the queries. expectWholeSet has to come before a refreshing transfer and
 * transferDone after it, because the marks they set and clear decide whether a configuration
 * element replaces its kind or adds to it.
 */
#include "catalogue/device-mgr.h"

#include "catalogue/actor-mgr.h"

#include <QDebug>
#include <QDomElement>

#include <iterator>

namespace {

// A missing or unreadable number comes out as 0, because toInt gives 0 on failure. A record
// without its id therefore reaches storeDevice with id 0 and is refused there.
int intAttr(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name)).toInt();
}

// A missing attribute gives an empty string, which getLastDate and getLastValue turn into their
// no-data text.
QString textAttr(const QDomElement &element, const char *name)
{
    return element.attribute(QLatin1String(name));
}

} // namespace

DeviceMgr::DeviceMgr(QObject *parent, ActorMgr *actorMgr)
    : QObject(parent),
      actorMgr(actorMgr)
{
}

void DeviceMgr::settingsDeviceConfig(QDomNode node)
{
    // Only the first child element is read; siblings after it are not looked at. A node without
    // one gives an empty tag and ends in the unknown-tag warning.
    const QDomElement element = node.firstChildElement();
    const QString tag = element.tagName();
    if (tag == QLatin1String("datapointConfig"))
        datapointConfig(element);
    else if (tag == QLatin1String("datapointUpdate"))
        datapointUpdate(element);
    else if (tag == QLatin1String("usbConfig"))
        usbConfig(element);
    else if (tag == QLatin1String("xcDeviceStatus"))
        xcDeviceStatus(element);
    else if (tag == QLatin1String("dvDeviceStatus"))
        dvDeviceStatus(element);
    else if (tag == QLatin1String("wgDeviceStatus"))
        wgDeviceStatus(element);
    else if (tag == QLatin1String("deviceUpdated"))
        deviceUpdated(element);
    else if (tag == QLatin1String("dovantaGateway"))
        dovantaGateway(element);
    else if (tag == QLatin1String("dovantaDevice"))
        dovantaDevice(element);
    else if (tag == QLatin1String("dovantaDeviceUpdate"))
        dovantaDeviceUpdate(element);
    else if (tag == QLatin1String("wagoConfig"))
        wagoConfig(element);
    else if (tag == QLatin1String("wagoUpdate"))
        return; // carries nothing this client shows
    else
        qWarning().noquote() << "DeviceMgr::settingsDeviceConfig unknown tag:" + tag;
}

// Marks all six pairs of family and gateway flag, and leaves the records in place: the old devices
// stay readable until the first element of their kind arrives. A kind for which no element comes
// keeps its records.
void DeviceMgr::expectWholeSet()
{
    wholeSetNext.clear();
    for (int vendor : {VendorXComfort, VendorDovanta, VendorWago}) {
        for (bool gateways : {false, true})
            wholeSetNext.insert({vendor, gateways});
    }
}

// Marks that no element used up must go. Otherwise a later configuration element naming a single
// device would wipe the rest of its kind.
void DeviceMgr::transferDone()
{
    wholeSetNext.clear();
}

void DeviceMgr::clear()
{
    // Emits nothing, so lists built from the map keep their rows until they are rebuilt. Pointers
    // obtained from heldDevice are dead after this.
    devMap.clear();
    wholeSetNext.clear();
}

// ---------------------------------------------------------------- readers

void DeviceMgr::datapointConfig(const QDomElement &element)
{
    // Has to run before the loop, or it would erase the records just stored. It also runs for an
    // element without children, which then empties the kind if it was marked.
    beginKind(VendorXComfort, false);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // A fresh record for each child, so nothing carries over from the previous one. Storing it
        // replaces a held record whole: its last actions in errMap are gone until the next status
        // brings them again.
        DevDataStruct dev;
        dev.actor_vendor = VendorXComfort;
        dev.actor_id = intAttr(child, "actor_id");
        dev.actor_type = intAttr(child, "actor_type");
        dev.xc.dev_type = intAttr(child, "dev_type");
        dev.xc.dp = intAttr(child, "dp");
        dev.init = intAttr(child, "init");
        dev.xc.usbno = intAttr(child, "usbno");
        dev.xc.channelno = intAttr(child, "channelno");
        dev.xc.signal = textAttr(child, "signal");
        dev.xc.battery = textAttr(child, "battery");
        dev.last_date = textAttr(child, "last_date");
        dev.last_value = textAttr(child, "last_value");
        // Without a dispErr child this passes a null element, which readDispErr takes as no kinds
        // chosen.
        readDispErr(child.firstChildElement(QStringLiteral("dispErr")), &dev);
        storeDevice("DeviceMgr::datapointConfig", dev);
    }
    // Once for the whole element, after the last record is stored, so that a listener rebuilds its
    // rows once and sees the complete set.
    emit settingsDeviceReady();
}

void DeviceMgr::datapointUpdate(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // An update only touches devices already held; one for an unknown device is skipped
        // without a log line, since heldDevice does not warn.
        DevDataStruct *dev = heldDevice(intAttr(child, "actor_type"), intAttr(child, "actor_id"));
        if (!dev)
            continue;
        // The four texts are overwritten even when the update lacks the attribute, which leaves
        // them empty.
        dev->xc.signal = textAttr(child, "signal");
        dev->xc.battery = textAttr(child, "battery");
        dev->last_date = textAttr(child, "last_date");
        dev->last_value = textAttr(child, "last_value");
        readDispErr(child.firstChildElement(QStringLiteral("dispErr")), dev);
    }
    emit settingsDeviceReady();
}

// Files each xComfort gateway as a device of type ActorXcGateway, so that lists and queries treat
// it like the others. No signal is emitted here.
void DeviceMgr::usbConfig(const QDomElement &element)
{
    beginKind(VendorXComfort, true);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        DevDataStruct dev;
        dev.actor_vendor = VendorXComfort;
        dev.actor_type = ActorXcGateway;
        // The gateway's number serves both as map key and as usbno. A gateway numbered 0 is
        // refused by storeDevice.
        dev.actor_id = intAttr(child, "usbno");
        dev.xc.usbno = dev.actor_id;
        dev.xc.version = textAttr(child, "version");
        dev.xc.ip = textAttr(child, "ip");
        dev.xc.master = intAttr(child, "master");
        readDispErr(child.firstChildElement(QStringLiteral("dispErr")), &dev);
        storeDevice("DeviceMgr::usbConfig", dev);
    }
}

// The Dovanta counterpart of usbConfig: port_id is both the map key and the value that the
// family's devices refer to in their own port_id. No display errors are read for these gateways.
void DeviceMgr::dovantaGateway(const QDomElement &element)
{
    beginKind(VendorDovanta, true);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        DevDataStruct dev;
        dev.actor_vendor = VendorDovanta;
        dev.actor_type = ActorDvGateway;
        dev.actor_id = intAttr(child, "port_id");
        dev.dv.port_id = dev.actor_id;
        dev.dv.port = textAttr(child, "port");
        dev.dv.dev_type = intAttr(child, "dev_type");
        storeDevice("DeviceMgr::dovantaGateway", dev);
    }
}

void DeviceMgr::dovantaDevice(const QDomElement &element)
{
    // Clears only the family's devices, not its gateways, which are a kind of their own. The two
    // elements can therefore arrive in either order.
    beginKind(VendorDovanta, false);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        DevDataStruct dev;
        dev.actor_vendor = VendorDovanta;
        dev.actor_id = intAttr(child, "actor_id");
        dev.actor_type = intAttr(child, "actor_type");
        dev.dv.addr = intAttr(child, "addr");
        dev.dv.dev_type = intAttr(child, "dev_type");
        dev.dv.port_id = intAttr(child, "port_id");
        dev.dv.slave_id = intAttr(child, "slave_id");
        dev.last_date = textAttr(child, "last_date");
        dev.last_value = textAttr(child, "last_value");
        readDispErr(child.firstChildElement(QStringLiteral("dispErr")), &dev);
        storeDevice("DeviceMgr::dovantaDevice", dev);
    }
}

// Like datapointUpdate for Dovanta, but without signal and battery, which this family's records do
// not have, and without a signal to listeners.
void DeviceMgr::dovantaDeviceUpdate(const QDomElement &element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        DevDataStruct *dev = heldDevice(intAttr(child, "actor_type"), intAttr(child, "actor_id"));
        if (!dev)
            continue;
        dev->last_date = textAttr(child, "last_date");
        dev->last_value = textAttr(child, "last_value");
        readDispErr(child.firstChildElement(QStringLiteral("dispErr")), dev);
    }
}

void DeviceMgr::wagoConfig(const QDomElement &element)
{
    // Wago has no gateway reader and no display errors; beyond the common fields its records carry
    // only the position.
    beginKind(VendorWago, false);
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        DevDataStruct dev;
        dev.actor_vendor = VendorWago;
        dev.actor_id = intAttr(child, "actor_id");
        dev.actor_type = intAttr(child, "actor_type");
        dev.wg.position = textAttr(child, "position");
        dev.last_date = textAttr(child, "last_date");
        dev.last_value = textAttr(child, "last_value");
        storeDevice("DeviceMgr::wagoConfig", dev);
    }
}

// Here the attributes sit on the status element itself, not on children, because a status answers
// for one device. A device not held is logged and dropped: a status never creates a record.
void DeviceMgr::xcDeviceStatus(const QDomElement &element)
{
    const int actor_type = intAttr(element, "actor_type");
    const int actor_id = intAttr(element, "actor_id");
    DevDataStruct *dev = findDevice("DeviceMgr::xcDeviceStatus", actor_type, actor_id);
    if (!dev)
        return;
    dev->xc.battery = textAttr(element, "battery");
    dev->xc.signal = textAttr(element, "signal");
    dev->last_date = textAttr(element, "last_date");
    dev->last_value = textAttr(element, "last_value");
    readDispErr(element.firstChildElement(QStringLiteral("dispErr")), dev);
    // Replaces the list of last actions whole. The status readers are the only place that fills
    // errMap.
    readErrorList(element.firstChildElement(QStringLiteral("devErrorList")), dev);
    // Last, because DeviceView::deviceStatusUpdated reads the new values back from this object.
    emit deviceStatusUpdated(static_cast<PanelActorTypes>(actor_type), actor_id);
}

void DeviceMgr::dvDeviceStatus(const QDomElement &element)
{
    const int actor_type = intAttr(element, "actor_type");
    const int actor_id = intAttr(element, "actor_id");
    DevDataStruct *dev = findDevice("DeviceMgr::dvDeviceStatus", actor_type, actor_id);
    if (!dev)
        return;
    dev->last_date = textAttr(element, "last_date");
    dev->last_value = textAttr(element, "last_value");
    readDispErr(element.firstChildElement(QStringLiteral("dispErr")), dev);
    // As for xComfort, the list is replaced, so a status without devErrorList leaves it empty.
    readErrorList(element.firstChildElement(QStringLiteral("devErrorList")), dev);
    emit deviceStatusUpdated(static_cast<PanelActorTypes>(actor_type), actor_id);
}

// Reads neither display errors nor last actions, so errMap of a Wago device stays empty.
void DeviceMgr::wgDeviceStatus(const QDomElement &element)
{
    const int actor_type = intAttr(element, "actor_type");
    const int actor_id = intAttr(element, "actor_id");
    DevDataStruct *dev = findDevice("DeviceMgr::wgDeviceStatus", actor_type, actor_id);
    if (!dev)
        return;
    dev->last_date = textAttr(element, "last_date");
    dev->last_value = textAttr(element, "last_value");
    emit deviceStatusUpdated(static_cast<PanelActorTypes>(actor_type), actor_id);
}

void DeviceMgr::deviceUpdated(const QDomElement &element)
{
    // Unlike the status elements, a confirmation wraps the device in a child element. Without that
    // child both numbers read as 0 and findDevice ends the call with a warning.
    const QDomElement device = element.firstChildElement();
    const int actor_type = intAttr(device, "actor_type");
    const int actor_id = intAttr(device, "actor_id");
    DevDataStruct *dev = findDevice("DeviceMgr::deviceUpdated", actor_type, actor_id);
    if (!dev)
        return;
    // Before both signals, since their receivers compare the form with the kinds held here.
    readDispErr(device.firstChildElement(QStringLiteral("dispErr")), dev);
    // The confirmation goes first so that DeviceView settles its pending save before the status
    // makes it compare the form with the held values again.
    emit deviceSaved(static_cast<PanelActorTypes>(actor_type), actor_id);
    emit deviceStatusUpdated(static_cast<PanelActorTypes>(actor_type), actor_id);
}

void DeviceMgr::readDispErr(const QDomElement &dispErr, DevDataStruct *dev)
{
    // Cleared first, so the element always states the whole choice. Ids stay in the order sent;
    // DeviceView sorts them before comparing.
    dev->dispErr.clear();
    for (QDomElement er = dispErr.firstChildElement(); !er.isNull(); er = er.nextSiblingElement())
        dev->dispErr.append(intAttr(er, "disp_err_id"));
}

void DeviceMgr::readErrorList(const QDomElement &devErrorList, DevDataStruct *dev)
{
    // The map is keyed by la_id: readers get the actions in ascending la_id, and of two with the
    // same la_id the later one stays.
    dev->errMap.clear();
    for (QDomElement la = devErrorList.firstChildElement(); !la.isNull(); la = la.nextSiblingElement()) {
        DevErrorStruct error;
        error.la_id = intAttr(la, "la_id");
        error.la_date = textAttr(la, "la_date");
        error.actor_cmd = intAttr(la, "actor_cmd");
        error.actor_value = textAttr(la, "actor_value");
        error.la_error = intAttr(la, "la_error");
        dev->errMap.insert(error.la_id, error);
    }
}

void DeviceMgr::beginKind(int vendor, bool gateways)
{
    // remove returns true only while the pair is marked, so the test also uses the mark up.
    // Example: after expectWholeSet, a transfer sends 50 datapoints in one element and 20 others
    // in the next. The first call erases the old records, the second returns here, and 70 are
    // held.
    if (!wholeSetNext.remove({vendor, gateways}))
        return;
    for (auto typeIt = devMap.begin(); typeIt != devMap.end();) {
        // Whether a record is a gateway follows from its actor type, the outer key, while the
        // family is stored in the record. Both have to match for a record to go.
        const bool gateway = typeIt.key() == ActorXcGateway || typeIt.key() == ActorDvGateway;
        // erase returns the entry after the removed one, and the erased iterator must not be
        // advanced; hence the choice between erase and std::next.
        for (auto it = typeIt->begin(); it != typeIt->end();)
            it = it->actor_vendor == vendor && gateway == gateways ? typeIt->erase(it) : std::next(it);
        // An emptied type is removed as well, because DeviceViewModel would otherwise show a
        // header row with no device under it.
        typeIt = typeIt->isEmpty() ? devMap.erase(typeIt) : std::next(typeIt);
    }
}

void DeviceMgr::storeDevice(const char *reader, const DevDataStruct &dev)
{
    // Id 0 stands for no device throughout: in the list it marks a header row, and DeviceView
    // takes it as nothing chosen. The test comes before the map is touched, so a refused record
    // does not leave an empty type behind.
    if (dev.actor_id <= 0) {
        qWarning().nospace() << reader << " DISCARDED device actor_type:" << dev.actor_type
                             << " actor_id:" << dev.actor_id;
        return;
    }
    // Creates the type's inner map at its first device. A record with the same type and id is
    // replaced, not merged.
    devMap[dev.actor_type].insert(dev.actor_id, dev);
}

// Uses find instead of the index operator, which would insert an empty device for each miss. The
// pointer leads into the map itself, so writes through it change the held record, and it must not
// be kept once records may be erased.
DevDataStruct *DeviceMgr::heldDevice(int actor_type, int actor_id)
{
    const auto typeIt = devMap.find(actor_type);
    if (typeIt == devMap.end())
        return nullptr;
    const auto it = typeIt->find(actor_id);
    return it == typeIt->end() ? nullptr : &it.value();
}

// For callers that expect the device to exist. Readers of bulk updates use heldDevice instead,
// which stays silent about a miss.
DevDataStruct *DeviceMgr::findDevice(const char *caller, int actor_type, int actor_id)
{
    DevDataStruct *dev = heldDevice(actor_type, actor_id);
    if (!dev) {
        qWarning().nospace() << caller << " there is no device actor_type:" << actor_type
                             << " actor_id:" << actor_id;
    }
    return dev;
}

// ---------------------------------------------------------------- queries

QMap<int, DevErrorStruct> DeviceMgr::getErrMap(PanelActorTypes actor_type, int actor_id) const
{
    // value gives default objects for a missing type or id, so a miss neither inserts anything nor
    // logs a warning.
    return devMap.value(actor_type).value(actor_id).errMap;
}

// Signal is known for xComfort only; the other families get the not-applicable text. An xComfort
// device whose signal was not sent returns an empty string.
QString DeviceMgr::getSignalQuality(PanelActorTypes actor_type, int actor_id)
{
    const DevDataStruct *dev = findDevice("DeviceMgr::getSignalQuality", actor_type, actor_id);
    if (!dev)
        return tr("Nieznane urządzenie");
    return dev->actor_vendor == VendorXComfort ? dev->xc.signal : tr("Nie dotyczy");
}

QString DeviceMgr::getBatteryQuality(PanelActorTypes actor_type, int actor_id)
{
    const DevDataStruct *dev = findDevice("DeviceMgr::getBatteryQuality", actor_type, actor_id);
    if (!dev)
        return tr("Nieznane urządzenie");
    return dev->actor_vendor == VendorXComfort ? dev->xc.battery : tr("Nie dotyczy");
}

QString DeviceMgr::getLastDate(PanelActorTypes actor_type, int actor_id)
{
    const DevDataStruct *dev = findDevice("DeviceMgr::getLastDate", actor_type, actor_id);
    if (!dev)
        return tr("Nieznane urządzenie");
    // Empty until a configuration or status brings the attribute; the page then shows the no-data
    // text instead of a blank.
    return dev->last_date.isEmpty() ? tr("Brak danych") : dev->last_date;
}

QString DeviceMgr::getLastValue(PanelActorTypes actor_type, int actor_id)
{
    const DevDataStruct *dev = findDevice("DeviceMgr::getLastValue", actor_type, actor_id);
    if (!dev)
        return tr("Nieznane urządzenie");
    return dev->last_value.isEmpty() ? tr("Brak danych") : dev->last_value;
}

QList<int> DeviceMgr::getDispErr(PanelActorTypes actor_type, int actor_id)
{
    const DevDataStruct *dev = findDevice("DeviceMgr::getDispErr", actor_type, actor_id);
    // An empty list can mean that no kind is chosen or that the device is not held; only the log
    // tells them apart.
    return dev ? dev->dispErr : QList<int>();
}

// Built from the id alone: gateway 3 reads "Bramka nr:3". The caller has to know that the device
// is a gateway, as this is not tested here.
QString DeviceMgr::getGatewayName(PanelActorTypes actor_type, int actor_id)
{
    if (!findDevice("DeviceMgr::getGatewayName", actor_type, actor_id))
        return tr("Nieznane urządzenie");
    return tr("Bramka nr:%1").arg(actor_id);
}

QString DeviceMgr::getGatewayDesc(PanelActorTypes actor_type, int actor_id)
{
    const DevDataStruct *dev = findDevice("DeviceMgr::getGatewayDesc", actor_type, actor_id);
    if (!dev)
        return tr("Nieznane urządzenie");
    switch (dev->actor_vendor) {
    case VendorXComfort: {
        const QString kind = dev->xc.master != 0 ? tr("USB Stick") : tr("ECI ip:%1").arg(dev->xc.ip);
        // Both texts go in with one arg call, so a percent sign inside the address or version is
        // not taken for a placeholder.
        return tr("xComfort %1 wersja %2").arg(kind, dev->xc.version);
    }
    case VendorDovanta:
        return tr("Dovanta (%1) port:%2 port_id:%3")
            .arg(actorMgr->getDvGatewayName(static_cast<DvDevTypes>(dev->dv.dev_type)), dev->dv.port,
                 QString::number(dev->dv.port_id));
    // No description for a family without gateways, such as Wago.
    default:
        return QString();
    }
}

// The caller sets actor_type and actor_id, which select the record. On false the struct is
// unchanged; on true only the address fields are written, not the switching mode or time.
bool DeviceMgr::fillInXcData(DevData *dev)
{
    const DevDataStruct *held = findDevice("DeviceMgr::fillInXcData", dev->actor_type, dev->actor_id);
    if (!held)
        return false;
    dev->usbno = held->xc.usbno;
    dev->dp = held->xc.dp;
    dev->channelno = held->xc.channelno;
    dev->xc_dev_type = held->xc.dev_type;
    return true;
}

// The Dovanta counterpart; its device type goes to dv_dev_type, apart from xc_dev_type, because
// the two use different enumerations.
bool DeviceMgr::fillInDvData(DevData *dev)
{
    const DevDataStruct *held = findDevice("DeviceMgr::fillInDvData", dev->actor_type, dev->actor_id);
    if (!held)
        return false;
    dev->addr = held->dv.addr;
    dev->dv_dev_type = held->dv.dev_type;
    dev->port_id = held->dv.port_id;
    dev->slave_id = held->dv.slave_id;
    return true;
}

// Wago devices have only a position to copy; the same contract on false holds.
bool DeviceMgr::fillInWgData(DevData *dev)
{
    const DevDataStruct *held = findDevice("DeviceMgr::fillInWgData", dev->actor_type, dev->actor_id);
    if (!held)
        return false;
    dev->position = held->wg.position;
    return true;
}
