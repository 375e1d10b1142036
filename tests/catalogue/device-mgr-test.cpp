/*
 * Feeds XML modules to a DeviceMgr and checks the records, query answers, warnings and signals
 * that result. A test passes an element body to feed, which wraps it in a settings document and
 * hands the module node to the model; the test then reads the device map or the getters, often
 * with a QSignalSpy created just before the step of interest. Configuration elements create
 * records, while update and status elements change only records already held. Each test function
 * and data row gets a new DeviceMgr, but they share one ActorMgr.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"

#include "catalogue/device-mgr.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Hands one "device" module to the model, as the net layer does.
void feed(DeviceMgr *mgr, const QString &body)
{
    // The body is inserted by a single arg call, which does not scan the inserted text again, so a
    // value such as "%MX1.2" arrives unchanged. A body that does not parse aborts the whole run,
    // since it means the test itself is broken.
    QDomDocument doc;
    const bool parsed = doc.setContent(QStringLiteral("<settings><module name=\"device\">%1</module></settings>").arg(body));
    if (!parsed)
        qFatal("test document does not parse");
    mgr->settingsDeviceConfig(doc.documentElement().firstChildElement(QStringLiteral("module")));
}

// Two data points that many tests start from: 20/5 with every attribute and one display error, and
// 60/7 without signal, battery, last message or errors. Callers convert this with fromLatin1, so
// the text has to stay within Latin-1; Polish letters such as "ł" would be garbled.
const char *const datapoints =
    "<datapointConfig>"
    "<dp actor_id=\"5\" actor_type=\"20\" dev_type=\"17\" dp=\"14\" init=\"1\" usbno=\"2\" channelno=\"1\""
    " signal=\"Dobry\" battery=\"Brak\" last_date=\"2026-12-01 10:00\" last_value=\"40\">"
    "<dispErr><er disp_err_id=\"1\"/></dispErr></dp>"
    "<dp actor_id=\"7\" actor_type=\"60\" dev_type=\"29\" dp=\"3\" usbno=\"2\" channelno=\"0\"/>"
    "</datapointConfig>";

} // namespace

// The device model fed from the controller's "device" module.
class DeviceMgrTest : public QObject
{
    Q_OBJECT

private:
    // Declared before mgr, so it is destroyed after it; each DeviceMgr is given a raw pointer to
    // this object.
    std::unique_ptr<ActorMgr> actorMgr{newActorMgr()};
    std::unique_ptr<DeviceMgr> mgr;

private slots:
    void initTestCase()
    {
        // QSignalSpy can record an enum argument only if its type is registered, and the tests
        // read it back with value<PanelActorTypes>(). QTest runs this slot once, ahead of all the
        // tests.
        qRegisterMetaType<PanelActorTypes>("PanelActorTypes");
    }

    void init()
    {
        // QTest calls init before each test function and each data row, so devices held by one
        // cannot show up in another.
        mgr.reset(new DeviceMgr(nullptr, actorMgr.get()));
    }

    void datapointConfigStoresRecords()
    {
        QSignalSpy ready(mgr.get(), &DeviceMgr::settingsDeviceReady);
        feed(mgr.get(), QString::fromLatin1(datapoints));
        // The signal comes once for the element, not once for each of its two data points.
        QCOMPARE(ready.count(), 1);
        // The map is keyed by actor type, then by actor id. value() gives a default record for a
        // missing key, so a lost device shows up as a failed comparison rather than a crash.
        const DevDataStruct dimmer = mgr->getDevMap().value(20).value(5);
        // The vendor follows from the kind of element that created the record: 1 here, 2 for
        // dovantaDevice and 3 for wagoConfig.
        QCOMPARE(dimmer.actor_vendor, 1);
        QCOMPARE(dimmer.xc.dev_type, 17);
        QCOMPARE(dimmer.xc.dp, 14);
        QCOMPARE(dimmer.init, 1);
        QCOMPARE(dimmer.xc.usbno, 2);
        QCOMPARE(dimmer.xc.channelno, 1);
        QCOMPARE(mgr->getSignalQuality(ActorDimmer, 5), QStringLiteral("Dobry"));
        QCOMPARE(mgr->getBatteryQuality(ActorDimmer, 5), QStringLiteral("Brak"));
        QCOMPARE(mgr->getLastDate(ActorDimmer, 5), QStringLiteral("2026-12-01 10:00"));
        QCOMPARE(mgr->getLastValue(ActorDimmer, 5), QStringLiteral("40"));
        QCOMPARE(mgr->getDispErr(ActorDimmer, 5), QList<int>{1});
        // The second data point has no display errors and no last message.
        QCOMPARE(mgr->getDispErr(ActorMotionSensor, 7), QList<int>());
        // A missing last date or value is replaced by a text for the user, whereas a missing
        // signal attribute stays an empty string.
        QCOMPARE(mgr->getLastDate(ActorMotionSensor, 7), QStringLiteral("Brak danych"));
        QCOMPARE(mgr->getLastValue(ActorMotionSensor, 7), QStringLiteral("Brak danych"));
        QCOMPARE(mgr->getSignalQuality(ActorMotionSensor, 7), QString());
    }

    // The data points held, then perhaps a dropped link, then configuration
    // elements (each a list of "type/id" data points, or "usb" for a gateway
    // list, or "dovanta" for an LED gateway device list), then perhaps more
    // after the transfer: the data points' keys held in the end. Only the
    // first element of a kind in a refreshing transfer replaces the kind;
    // gateways and other families stay.
    void configElements_data()
    {
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QStringList>("transfer");
        QTest::addColumn<QStringList>("later");
        QTest::addColumn<QStringList>("held");

        // Keys are listed in map order, by type and then by id, because the test collects them
        // that way and compares whole lists.
        const QStringList both{"20/5", "60/7"};
        // 20/5 is named again and replaced, 20/9 is new, and 60/7 stays because nothing announced
        // a refresh.
        QTest::newRow("an element outside a refreshing transfer adds and replaces")
            << false << QStringList{"20/5 20/9"} << QStringList() << QStringList{"20/5", "20/9", "60/7"};
        // The same element after a dropped link removes 60/7, which the transfer did not name.
        QTest::newRow("a refreshing transfer replaces the data points")
            << true << QStringList{"20/5 20/9"} << QStringList() << QStringList{"20/5", "20/9"};
        // Only the first data point element clears the old set. If "20/9" cleared it too, 20/5
        // from the same transfer would be lost; the other kinds in between must not restart the
        // clearing either.
        QTest::newRow("a refreshing transfer split over two elements keeps both")
            << true << QStringList{"20/5", "dovanta", "usb", "20/9"} << QStringList() << QStringList{"20/5", "20/9"};
        QTest::newRow("other kinds in a refreshing transfer leave the data points")
            << true << QStringList{"dovanta", "usb"} << QStringList() << both;
        // transferDone has ended the refresh by the time 20/9 arrives, so 20/5 stays beside it.
        QTest::newRow("after the refreshing transfer an element adds again")
            << true << QStringList{"20/5"} << QStringList{"20/9"} << QStringList{"20/5", "20/9"};
    }

    void configElements()
    {
        QFETCH(bool, dropped);
        QFETCH(QStringList, transfer);
        QFETCH(QStringList, later);
        QFETCH(QStringList, held);

        // Turns one word of the table into an element. "20/5 20/9" becomes two dp entries, the
        // part before the slash being the type and the part after it the id.
        const auto element = [](const QString &what) {
            if (what == QLatin1String("usb"))
                return QStringLiteral("<usbConfig><usb usbno=\"1\"/></usbConfig>");
            if (what == QLatin1String("dovanta"))
                return QStringLiteral("<dovantaDevice><d actor_id=\"7\" actor_type=\"20\"/></dovantaDevice>");
            QString points;
            for (const QString &key : what.split(QLatin1Char(' ')))
                points += QStringLiteral("<dp actor_type=\"%1\" actor_id=\"%2\" dp=\"99\"/>")
                              .arg(key.section(QLatin1Char('/'), 0, 0), key.section(QLatin1Char('/'), 1));
            return QStringLiteral("<datapointConfig>%1</datapointConfig>").arg(points);
        };
        feed(mgr.get(), QString::fromLatin1(datapoints));
        // Gateway 2 is in place before the transfer, so the check at the end can tell a replaced
        // gateway list, holding 1, from an untouched one, holding 2.
        feed(mgr.get(), QStringLiteral("<usbConfig><usb usbno=\"2\"/></usbConfig>"));
        // Has to come before the transfer: it makes the first element of each kind replace what is
        // held of that kind.
        if (dropped)
            mgr->expectWholeSet();
        for (const QString &what : transfer)
            feed(mgr.get(), element(what));
        // Closes the transfer, so elements in later add to the records even if a refresh was
        // announced.
        mgr->transferDone();
        for (const QString &what : later)
            feed(mgr.get(), element(what));

        QStringList keys;
        for (auto type = mgr->getDevMap().cbegin(); type != mgr->getDevMap().cend(); ++type) {
            for (const DevDataStruct &dev : type.value()) {
                // The map also holds gateways and devices of other vendors. The LED device 20/7
                // sits under type 20 beside the data points, so the type alone would not tell them
                // apart.
                if (dev.actor_vendor == VendorXComfort && dev.actor_type != ActorXcGateway)
                    keys << QStringLiteral("%1/%2").arg(dev.actor_type).arg(dev.actor_id);
            }
        }
        QCOMPARE(keys, held);
        // The LED gateway's device of the same key is its family's own.
        QCOMPARE(mgr->getDevMap().value(20).contains(7), transfer.contains(QStringLiteral("dovanta")));
        const QList<int> gateways = mgr->getDevMap().value(ActorXcGateway).keys();
        // Expecting just {1} relies on the table using "usb" only in rows with a dropped link.
        // Without a refresh, gateway 2 would stay beside 1.
        QCOMPARE(gateways, transfer.contains(QStringLiteral("usb")) ? QList<int>{1} : QList<int>{2});
    }

    // A data point named again is replaced whole.
    void secondConfigReplacesTheRecord()
    {
        feed(mgr.get(), QString::fromLatin1(datapoints));
        feed(mgr.get(), QStringLiteral("<datapointConfig><dp actor_id=\"5\" actor_type=\"20\" dp=\"99\"/></datapointConfig>"));
        QCOMPARE(mgr->getDevMap().value(20).value(5).xc.dp, 99);
        // The second element has no dispErr, and the error 1 from the first is not carried over.
        QCOMPARE(mgr->getDispErr(ActorDimmer, 5), QList<int>());
    }

    void malformedAttributesAndIds()
    {
        // A missing actor_id reads as 0. Ids of zero or below are refused with a warning and the
        // rest of the element is still processed, so device 6 gets in.
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::datapointConfig DISCARDED device actor_type:20 actor_id:0");
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::datapointConfig DISCARDED device actor_type:20 actor_id:-4");
        feed(mgr.get(), QStringLiteral("<datapointConfig>"
                                       "<dp actor_type=\"20\" dp=\"1\"/>"
                                       "<dp actor_id=\"-4\" actor_type=\"20\"/>"
                                       "<dp actor_id=\"6\" actor_type=\"20\" dp=\"x1\" usbno=\"\">"
                                       "<dispErr><er disp_err_id=\"two\"/><er/></dispErr></dp>"
                                       "</datapointConfig>"));
        QCOMPARE(mgr->getDevMap().value(20).keys(), QList<int>{6});
        // Text that is not a number, here "x1", becomes 0 and does not cause the record to be
        // discarded.
        QCOMPARE(mgr->getDevMap().value(20).value(6).xc.dp, 0);
        // Each er child adds an entry, even with an unreadable or absent id, hence two zeros.
        QCOMPARE(mgr->getDispErr(ActorDimmer, 6), (QList<int>{0, 0}));
    }

    void datapointUpdate()
    {
        feed(mgr.get(), QString::fromLatin1(datapoints));
        // Created after the configuration was fed, so the count covers the update alone.
        QSignalSpy ready(mgr.get(), &DeviceMgr::settingsDeviceReady);
        feed(mgr.get(), QStringLiteral("<datapointUpdate>"
                                       "<dp actor_id=\"5\" actor_type=\"20\" signal=\"Słaby\" battery=\"OK\" last_date=\"d2\" last_value=\"0\"/>"
                                       "<dp actor_id=\"8\" actor_type=\"20\" signal=\"x\"/>"
                                       "</datapointUpdate>"));
        QCOMPARE(ready.count(), 1);
        QCOMPARE(mgr->getSignalQuality(ActorDimmer, 5), QStringLiteral("Słaby"));
        QCOMPARE(mgr->getBatteryQuality(ActorDimmer, 5), QStringLiteral("OK"));
        QCOMPARE(mgr->getLastDate(ActorDimmer, 5), QStringLiteral("d2"));
        // The text "0" is a real value and must not be taken for missing data.
        QCOMPARE(mgr->getLastValue(ActorDimmer, 5), QStringLiteral("0"));
        QCOMPARE(mgr->getDispErr(ActorDimmer, 5), QList<int>()); // no dispErr: emptied
        // An update does not create devices: 20/8 was not configured, so it is passed over.
        QVERIFY(!mgr->getDevMap().value(20).contains(8));
    }

    void updateOfUnknownDevicesStillAnnouncesReady()
    {
        QSignalSpy ready(mgr.get(), &DeviceMgr::settingsDeviceReady);
        feed(mgr.get(), QStringLiteral("<datapointUpdate><dp actor_id=\"8\" actor_type=\"20\"/></datapointUpdate>"));
        // The signal reports that the element was processed, not that a record changed, so it
        // comes even when no device matched.
        QCOMPARE(ready.count(), 1);
        QVERIFY(mgr->getDevMap().isEmpty());
    }

    void gateways()
    {
        QSignalSpy ready(mgr.get(), &DeviceMgr::settingsDeviceReady);
        // The two entries differ in master and ip, and are described as a USB stick and an ECI in
        // turn. The version is kept as text, as "3.1" shows.
        feed(mgr.get(), QStringLiteral("<usbConfig>"
                                       "<usb usbno=\"1\" version=\"12\" master=\"1\"/>"
                                       "<usb usbno=\"2\" version=\"3.1\" master=\"0\" ip=\"10.0.0.7\"><dispErr><er disp_err_id=\"1\"/></dispErr></usb>"
                                       "</usbConfig>"));
        feed(mgr.get(), QStringLiteral("<dovantaGateway><gw port_id=\"3\" port=\"ttyS1\" dev_type=\"1\"/>"
                                       "<gw port_id=\"4\" port=\"ttyS2\" dev_type=\"0\"/></dovantaGateway>"));
        // Gateway lists do not raise the ready signal, unlike data point elements.
        QCOMPARE(ready.count(), 0);
        // Gateways share the device map with the actors, under types 173 and 174. Their usbno or
        // port_id serves as the actor id.
        QCOMPARE(mgr->getDevMap().value(173).keys(), (QList<int>{1, 2}));
        QCOMPARE(mgr->getDevMap().value(174).keys(), (QList<int>{3, 4}));
        QCOMPARE(mgr->getDevMap().value(173).value(2).xc.usbno, 2);
        QCOMPARE(mgr->getDispErr(ActorXcGateway, 2), QList<int>{1});
        QCOMPARE(mgr->getGatewayName(ActorXcGateway, 2), QStringLiteral("Bramka nr:2"));
        QCOMPARE(mgr->getGatewayDesc(ActorXcGateway, 1), QStringLiteral("xComfort USB Stick wersja 12"));
        QCOMPARE(mgr->getGatewayDesc(ActorXcGateway, 2), QStringLiteral("xComfort ECI ip:10.0.0.7 wersja 3.1"));
        QCOMPARE(mgr->getGatewayDesc(ActorDvGateway, 3), QStringLiteral("Dovanta (DVQUAD) port:ttyS1 port_id:3"));
        // Device type 1 is shown as DVQUAD, while 0 falls back to the text for an unknown type.
        QCOMPARE(mgr->getGatewayDesc(ActorDvGateway, 4), QStringLiteral("Dovanta (Nieznany typ) port:ttyS2 port_id:4"));
        QCOMPARE(mgr->getSignalQuality(ActorDvGateway, 3), QStringLiteral("Nie dotyczy"));
    }

    void dovantaAndWagoDevices()
    {
        feed(mgr.get(), QStringLiteral("<dovantaDevice><d actor_id=\"9\" actor_type=\"25\" addr=\"3\" dev_type=\"2\" port_id=\"3\""
                                       " slave_id=\"4\" last_date=\"d1\" last_value=\"v1\"><dispErr><er disp_err_id=\"1\"/></dispErr></d>"
                                       "</dovantaDevice>"));
        feed(mgr.get(), QStringLiteral("<wagoConfig><w actor_id=\"11\" actor_type=\"10\" position=\"%MX1.2\" last_value=\"1\"/></wagoConfig>"));
        // The caller sets type and id as the lookup key, and the fill method completes the fields
        // of its own family. The xComfort field usbno therefore stays 0.
        DevData dv;
        dv.actor_type = 25;
        dv.actor_id = 9;
        QVERIFY(mgr->fillInDvData(&dv));
        QCOMPARE(dv.addr, 3);
        QCOMPARE(dv.dv_dev_type, 2);
        QCOMPARE(dv.port_id, 3);
        QCOMPARE(dv.slave_id, 4);
        QCOMPARE(dv.usbno, 0);
        QCOMPARE(mgr->getDevMap().value(25).value(9).actor_vendor, 2);
        // Battery and signal do not apply to these families, so the getters answer with a fixed
        // text instead of an empty string.
        QCOMPARE(mgr->getBatteryQuality(ActorRgb, 9), QStringLiteral("Nie dotyczy"));
        QCOMPARE(mgr->getDispErr(ActorRgb, 9), QList<int>{1});

        DevData wg;
        wg.actor_type = 10;
        wg.actor_id = 11;
        QVERIFY(mgr->fillInWgData(&wg));
        QCOMPARE(wg.position, QStringLiteral("%MX1.2"));
        QCOMPARE(mgr->getDevMap().value(10).value(11).actor_vendor, 3);
        QCOMPARE(mgr->getSignalQuality(ActorCircuit, 11), QStringLiteral("Nie dotyczy"));
        QCOMPARE(mgr->getLastDate(ActorCircuit, 11), QStringLiteral("Brak danych"));
        // A known device that is no gateway has an empty description and gives no "unknown device"
        // text.
        QCOMPARE(mgr->getGatewayDesc(ActorCircuit, 11), QString());

        // The update refreshes 25/9 and empties its display errors, because it carries no dispErr.
        // The second entry names a device that was not configured.
        feed(mgr.get(), QStringLiteral("<dovantaDeviceUpdate><d actor_id=\"9\" actor_type=\"25\" last_date=\"d2\" last_value=\"v2\"/>"
                                       "<d actor_id=\"1\" actor_type=\"25\"/></dovantaDeviceUpdate>"));
        QCOMPARE(mgr->getLastDate(ActorRgb, 9), QStringLiteral("d2"));
        QCOMPARE(mgr->getLastValue(ActorRgb, 9), QStringLiteral("v2"));
        QCOMPARE(mgr->getDispErr(ActorRgb, 9), QList<int>());

        feed(mgr.get(), QStringLiteral("<wagoUpdate><w actor_id=\"11\" actor_type=\"10\" last_value=\"0\"/></wagoUpdate>"));
        // The wagoUpdate element leaves the record alone: the value stays "1" from the
        // configuration although the element says "0".
        QCOMPARE(mgr->getLastValue(ActorCircuit, 11), QStringLiteral("1"));
    }

    void xcStatusRebuildsLastActions()
    {
        feed(mgr.get(), QString::fromLatin1(datapoints));
        QSignalSpy updated(mgr.get(), &DeviceMgr::deviceStatusUpdated);
        // The last actions deliberately arrive out of order and with la_id 4 twice. They are
        // stored by la_id, so the keys read 2, 4 and the later entry with "t4b" and command 12
        // wins.
        feed(mgr.get(), QStringLiteral("<xcDeviceStatus actor_type=\"20\" actor_id=\"5\" battery=\"b\" signal=\"s\" last_date=\"d\" last_value=\"v\">"
                                       "<dispErr><er disp_err_id=\"3\"/><er disp_err_id=\"1\"/></dispErr>"
                                       "<devErrorList>"
                                       "<la la_id=\"4\" la_date=\"t4\" actor_cmd=\"10\" actor_value=\"40\" la_error=\"0\"/>"
                                       "<la la_id=\"2\" la_date=\"t2\" actor_cmd=\"11\" actor_value=\"0\" la_error=\"3\"/>"
                                       "<la la_id=\"4\" la_date=\"t4b\" actor_cmd=\"12\" actor_value=\"60\" la_error=\"1\"/>"
                                       "</devErrorList></xcDeviceStatus>"));
        QCOMPARE(updated.count(), 1);
        // The signal carries the type and id of the device, which is how a listener knows what to
        // refresh.
        QCOMPARE(updated.at(0).at(0).value<PanelActorTypes>(), ActorDimmer);
        QCOMPARE(updated.at(0).at(1).toInt(), 5);
        QCOMPARE(mgr->getBatteryQuality(ActorDimmer, 5), QStringLiteral("b"));
        QCOMPARE(mgr->getSignalQuality(ActorDimmer, 5), QStringLiteral("s"));
        // Display errors keep document order, so 3 stays ahead of 1, unlike the last actions,
        // which are sorted by key.
        QCOMPARE(mgr->getDispErr(ActorDimmer, 5), (QList<int>{3, 1}));
        const QMap<int, DevErrorStruct> errors = mgr->getErrMap(ActorDimmer, 5);
        QCOMPARE(errors.keys(), (QList<int>{2, 4}));
        QCOMPARE(errors.value(4).la_date, QStringLiteral("t4b"));
        QCOMPARE(errors.value(4).actor_cmd, 12);
        QCOMPARE(errors.value(2).la_error, 3);

        // A status is a full replacement: with no children and no last_date, the action list is
        // emptied and the date falls back to "no data". The signal is still sent.
        feed(mgr.get(), QStringLiteral("<xcDeviceStatus actor_type=\"20\" actor_id=\"5\"/>"));
        QCOMPARE(updated.count(), 2);
        QVERIFY(mgr->getErrMap(ActorDimmer, 5).isEmpty());
        QCOMPARE(mgr->getLastDate(ActorDimmer, 5), QStringLiteral("Brak danych"));
    }

    void dvAndWgStatus()
    {
        // This LED device has type 20, the one that data points use for dimmers, so its status
        // must be handled by vendor-specific code and not by type alone.
        feed(mgr.get(), QStringLiteral("<dovantaDevice><d actor_id=\"9\" actor_type=\"20\"/></dovantaDevice>"));
        feed(mgr.get(), QStringLiteral("<wagoConfig><w actor_id=\"11\" actor_type=\"10\"/></wagoConfig>"));
        QSignalSpy updated(mgr.get(), &DeviceMgr::deviceStatusUpdated);
        feed(mgr.get(), QStringLiteral("<dvDeviceStatus actor_type=\"20\" actor_id=\"9\" battery=\"b\" last_date=\"d\">"
                                       "<dispErr><er disp_err_id=\"1\"/></dispErr>"
                                       "<devErrorList><la la_id=\"1\" actor_cmd=\"13\"/></devErrorList></dvDeviceStatus>"));
        QCOMPARE(mgr->getLastDate(ActorDimmer, 9), QStringLiteral("d"));
        // The battery attribute of a dvDeviceStatus is not stored in the xComfort part of the
        // record.
        QCOMPARE(mgr->getDevMap().value(20).value(9).xc.battery, QString());
        QCOMPARE(mgr->getDispErr(ActorDimmer, 9), QList<int>{1});
        QCOMPARE(mgr->getErrMap(ActorDimmer, 9).size(), 1);
        feed(mgr.get(), QStringLiteral("<wgDeviceStatus actor_type=\"10\" actor_id=\"11\" last_value=\"on\">"
                                       "<dispErr><er disp_err_id=\"1\"/></dispErr></wgDeviceStatus>"));
        QCOMPARE(mgr->getLastValue(ActorCircuit, 11), QStringLiteral("on"));
        // Display errors sent in a wgDeviceStatus are not stored, while its last value is.
        QCOMPARE(mgr->getDispErr(ActorCircuit, 11), QList<int>());
        QCOMPARE(updated.count(), 2);
        QCOMPARE(updated.at(1).at(0).value<PanelActorTypes>(), ActorCircuit);
        QCOMPARE(updated.at(1).at(1).toInt(), 11);
    }

    void deviceUpdatedReadsItsFirstChild()
    {
        feed(mgr.get(), QString::fromLatin1(datapoints));
        QSignalSpy updated(mgr.get(), &DeviceMgr::deviceStatusUpdated);
        // The type and id are read from the first child element, here device, and not from
        // deviceUpdated itself.
        feed(mgr.get(), QStringLiteral("<deviceUpdated><device actor_type=\"60\" actor_id=\"7\">"
                                       "<dispErr><er disp_err_id=\"2\"/><er disp_err_id=\"5\"/></dispErr></device></deviceUpdated>"));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(mgr->getDispErr(ActorMotionSensor, 7), (QList<int>{2, 5}));

        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::deviceUpdated there is no device actor_type:0 actor_id:0");
        // Here the first child is dispErr, which has no attributes, so the lookup runs with type 0
        // and id 0. It fails with a warning, no signal is sent, and the errors 2 and 5 set before
        // remain.
        feed(mgr.get(), QStringLiteral("<deviceUpdated actor_type=\"60\" actor_id=\"7\"><dispErr/></deviceUpdated>"));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(mgr->getDispErr(ActorMotionSensor, 7), (QList<int>{2, 5}));
    }

    void statusOfUnknownDevice_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("xc") << "xcDeviceStatus";
        QTest::newRow("dv") << "dvDeviceStatus";
        QTest::newRow("wg") << "wgDeviceStatus";
    }

    void statusOfUnknownDevice()
    {
        QFETCH(QString, tag);
        QSignalSpy updated(mgr.get(), &DeviceMgr::deviceStatusUpdated);
        // The warning contains the tag, so each row also proves that its element reached its own
        // handler.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("DeviceMgr::%1 there is no device actor_type:20 actor_id:5").arg(tag)));
        feed(mgr.get(), QStringLiteral("<%1 actor_type=\"20\" actor_id=\"5\"/>").arg(tag));
        QCOMPARE(updated.count(), 0);
        // A status for an unknown device must not create a record as a side effect.
        QVERIFY(mgr->getDevMap().isEmpty());
    }

    void unknownOrMissingElement()
    {
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::settingsDeviceConfig unknown tag:somethingElse");
        feed(mgr.get(), QStringLiteral("<somethingElse/>"));
        // An empty module has no child element, so the tag name in the warning is empty.
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::settingsDeviceConfig unknown tag:");
        feed(mgr.get(), QString());
        QVERIFY(mgr->getDevMap().isEmpty());
    }

    void queriesOfUnknownDevice()
    {
        // Each failed query warns under its own method name, so the expected message is registered
        // again before every call. Text getters return the "unknown device" text, and getDispErr
        // returns an empty list.
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::getSignalQuality there is no device actor_type:30 actor_id:1");
        QCOMPARE(mgr->getSignalQuality(ActorJalo, 1), QStringLiteral("Nieznane urządzenie"));
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::getBatteryQuality there is no device actor_type:30 actor_id:1");
        QCOMPARE(mgr->getBatteryQuality(ActorJalo, 1), QStringLiteral("Nieznane urządzenie"));
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::getLastDate there is no device actor_type:30 actor_id:1");
        QCOMPARE(mgr->getLastDate(ActorJalo, 1), QStringLiteral("Nieznane urządzenie"));
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::getLastValue there is no device actor_type:30 actor_id:1");
        QCOMPARE(mgr->getLastValue(ActorJalo, 1), QStringLiteral("Nieznane urządzenie"));
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::getDispErr there is no device actor_type:30 actor_id:1");
        QCOMPARE(mgr->getDispErr(ActorJalo, 1), QList<int>());
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::getGatewayName there is no device actor_type:173 actor_id:1");
        QCOMPARE(mgr->getGatewayName(ActorXcGateway, 1), QStringLiteral("Nieznane urządzenie"));
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::getGatewayDesc there is no device actor_type:173 actor_id:1");
        QCOMPARE(mgr->getGatewayDesc(ActorXcGateway, 1), QStringLiteral("Nieznane urządzenie"));

        DevData dev;
        dev.actor_type = 30;
        dev.actor_id = 1;
        // Recognisable values in one field of each family show that a failed fill returns false
        // and leaves the caller's struct as it was.
        dev.usbno = 8;
        dev.addr = 8;
        dev.position = QStringLiteral("p");
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::fillInXcData there is no device actor_type:30 actor_id:1");
        QVERIFY(!mgr->fillInXcData(&dev));
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::fillInDvData there is no device actor_type:30 actor_id:1");
        QVERIFY(!mgr->fillInDvData(&dev));
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::fillInWgData there is no device actor_type:30 actor_id:1");
        QVERIFY(!mgr->fillInWgData(&dev));
        QCOMPARE(dev.usbno, 8);
        QCOMPARE(dev.addr, 8);
        QCOMPARE(dev.position, QStringLiteral("p"));
    }

    void clearForgetsEveryDevice()
    {
        feed(mgr.get(), QString::fromLatin1(datapoints));
        mgr->clear();
        QVERIFY(mgr->getDevMap().isEmpty());
        // The model stays usable after clear. Only type 10 is present afterwards, so nothing of
        // types 20 and 60 came back.
        feed(mgr.get(), QStringLiteral("<datapointConfig><dp actor_id=\"1\" actor_type=\"10\"/></datapointConfig>"));
        QCOMPARE(mgr->getDevMap().keys(), QList<int>{10});
    }

    void fillInXcDataCopiesTheAddressing()
    {
        feed(mgr.get(), QString::fromLatin1(datapoints));
        DevData dev;
        dev.actor_type = 20;
        dev.actor_id = 5;
        // addr is not an xComfort field. It is preset to 3 to show that the fill leaves it alone.
        dev.addr = 3;
        QVERIFY(mgr->fillInXcData(&dev));
        QCOMPARE(dev.usbno, 2);
        QCOMPARE(dev.dp, 14);
        QCOMPARE(dev.channelno, 1);
        // DevData keeps the device type of each family in its own field: xc_dev_type here,
        // dv_dev_type for the LED devices.
        QCOMPARE(dev.xc_dev_type, 17);
        QCOMPARE(dev.addr, 3);
    }
};

// The moc include after this line is needed because a class with Q_OBJECT is defined in a source
// file; its generated meta-object code has to be compiled along with it.
TARVO_TEST(DeviceMgrTest)
#include "device-mgr-test.moc"
