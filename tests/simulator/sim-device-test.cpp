#include "catalogue/actor-mgr.h"
#include "catalogue/device-mgr.h"
#include "catalogue/device-view-model.h"
#include "common/test-registry.h"
#include "sim-test-support.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using SimTestSupport::sourcePath;
using SimTestSupport::parse;

QDomElement moduleOf(const QDomDocument &doc)
{
    return doc.documentElement().firstChildElement(QStringLiteral("module"));
}

using DeviceKey = QPair<int, int>;

} // namespace

// The sample house's devices and the simulator's answers to the devices
// page, read by the client's device model.
class SimDeviceTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ActorMgr> actorMgr;
    std::unique_ptr<DeviceMgr> devices;
    SimRuleTable rules;
    QSet<DeviceKey> datapoints;

private slots:
    void initTestCase()
    {
        qRegisterMetaType<PanelActorTypes>("PanelActorTypes");
        actorMgr.reset(new ActorMgr(nullptr, nullptr));
        devices.reset(new DeviceMgr(nullptr, actorMgr.get()));
        SimHouse house;
        QString error;
        QVERIFY2(house.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        for (const QDomDocument &doc : house.settings()) {
            if (moduleOf(doc).attribute(QStringLiteral("name")) == QLatin1String("device"))
                devices->settingsDeviceConfig(moduleOf(doc));
        }
        const DeviceMgr::DeviceMap &map = devices->getDevMap();
        for (auto type = map.cbegin(); type != map.cend(); ++type) {
            for (const DevDataStruct &dev : type.value()) {
                if (dev.actor_vendor == VendorXComfort && dev.actor_type != ActorXcGateway)
                    datapoints.insert({dev.actor_type, dev.actor_id});
            }
        }
        rules.installRegistered();
        QVERIFY2(rules.loadDirectory(sourcePath(QStringLiteral("simulator/house/rules")), &error), qPrintable(error));
    }

    void houseHasGatewaysAndDataPoints()
    {
        const DeviceMgr::DeviceMap &map = devices->getDevMap();
        QCOMPARE(map.value(ActorXcGateway).keys(), (QList<int>{1, 2}));
        QCOMPARE(map.value(ActorDvGateway).keys(), QList<int>{1});
        QVERIFY(datapoints.size() >= 5);
        QCOMPARE(devices->getGatewayDesc(ActorXcGateway, 2), QStringLiteral("xComfort ECI ip:192.168.1.50 wersja 1.12"));
        DeviceViewModel list(nullptr, devices.get(), actorMgr.get());
        list.settingsDeviceReady();
        QVERIFY(list.rowCount() > datapoints.size());
    }

    // The status question names a gateway and data point only; the answer
    // holds every data point's status, the one asked about among them.
    void statusQuestionAnswersEveryDataPoint()
    {
        bool known = false;
        const QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"device\"><getDeviceStatus usbno=\"1\" dp=\"1\"/></module></request>")),
            &known);
        QVERIFY(known);
        QSignalSpy updated(devices.get(), &DeviceMgr::deviceStatusUpdated);
        for (const SimReply &reply : replies) {
            QVERIFY(!reply.toAll);
            devices->settingsDeviceConfig(moduleOf(reply.doc));
        }
        QSet<DeviceKey> answered;
        for (const QList<QVariant> &signal : qAsConst(updated))
            answered.insert({signal.at(0).value<PanelActorTypes>(), signal.at(1).toInt()});
        QCOMPARE(answered, datapoints);
        QCOMPARE(devices->getErrMap(ActorDimmer, 1).size(), 2);
    }

    void checksAreKnownAndSilent()
    {
        for (const QString &module : {QStringLiteral("device"), QStringLiteral("dovanta")}) {
            bool known = false;
            const QList<SimReply> replies = rules.answer(
                parse(QStringLiteral("<request><module name=\"%1\"><checkStatus usbno=\"1\" dp=\"2\" actor_type=\"25\" actor_id=\"1\"/>"
                                     "</module></request>").arg(module)),
                &known);
            QVERIFY(known);
            QVERIFY(replies.isEmpty());
        }
    }

    void familyStatusAnswersNameTheDevice()
    {
        bool known = false;
        QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"dovanta\"><getDeviceStatus actor_type=\"25\" actor_id=\"7\"/></module></request>")),
            &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        QDomElement status = moduleOf(replies.first().doc).firstChildElement();
        QCOMPARE(status.tagName(), QStringLiteral("dvDeviceStatus"));
        QCOMPARE(status.attribute(QStringLiteral("actor_id")), QStringLiteral("7"));
        replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"wago\"><getDeviceStatus actor_type=\"10\" actor_id=\"11\"/></module></request>")),
            &known);
        QVERIFY(known);
        status = moduleOf(replies.first().doc).firstChildElement();
        QCOMPARE(status.tagName(), QStringLiteral("wgDeviceStatus"));
        QCOMPARE(status.attribute(QStringLiteral("actor_type")), QStringLiteral("10"));
    }

    // A change is confirmed with the display errors it chose.
    void deviceUpdateIsConfirmed_data()
    {
        QTest::addColumn<QString>("module");
        QTest::newRow("xComfort") << "device";
        QTest::newRow("Dovanta") << "dovanta";
        QTest::newRow("Wago") << "wago";
    }

    void deviceUpdateIsConfirmed()
    {
        QFETCH(QString, module);
        bool known = false;
        const QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"%1\"><deviceUpdate actor_type=\"60\" actor_id=\"1\" name=\"Ruch\">"
                                 "<dispErr><er disp_err_id=\"3\"/><er disp_err_id=\"5\"/></dispErr></deviceUpdate></module></request>")
                      .arg(module)),
            &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        QSignalSpy updated(devices.get(), &DeviceMgr::deviceStatusUpdated);
        devices->settingsDeviceConfig(moduleOf(replies.first().doc));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(devices->getDispErr(ActorMotionSensor, 1), (QList<int>{3, 5}));
    }
};

TARVO_TEST(SimDeviceTest)
#include "sim-device-test.moc"
