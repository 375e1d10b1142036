/*
 * Feeds the sample house and the simulator's rule answers into the client's device manager and
 * checks what the client makes of them. The setup runs once: it loads the house, hands its device
 * settings to the manager, collects the xComfort data points and fills the rule table. Each test
 * then parses a request, lets the table answer it, and inspects the replies or passes them back to
 * the manager. The managers, the table and its options are shared by the tests, so a change made
 * to them in one test is still there in the next.
 */
#include "catalogue/actor-mgr.h"
#include "catalogue/device-mgr.h"
#include "catalogue/device-view-model.h"
#include "common/test-registry.h"
#include "sim-test-support.h"
#include "simulator/sim-house.h"
#include "simulator/sim-options.h"
#include "simulator/sim-rule-table.h"

#include <QDir>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

using SimTestSupport::sourcePath;
using SimTestSupport::parse;

// Gives a null element when the root has no module child. Reading a tag or an attribute from it
// then yields an empty string, so a comparison fails instead of crashing.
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
    // The device manager is given a plain pointer to the actor manager. Members are destroyed in
    // reverse order of declaration, so with this order the device manager goes first.
    std::unique_ptr<ActorMgr> actorMgr;
    std::unique_ptr<DeviceMgr> devices;
    // Holds a pointer to the options below, so a test can change an option between two questions
    // without setting the table up again.
    SimRuleTable rules;
    SimOptions options;
    // Pairs of actor type and actor id for the xComfort devices that are not gateways, used as the
    // expected set of the status answer.
    QSet<DeviceKey> datapoints;

private slots:
    // Qt Test calls this once before the first test. If a check fails here, the tests are not run,
    // so they can rely on the filled managers and rules.
    void initTestCase()
    {
        // A QSignalSpy stores signal arguments as QVariant, which needs the enum to be a
        // registered type by the time a spy records it.
        qRegisterMetaType<PanelActorTypes>("PanelActorTypes");
        actorMgr.reset(new ActorMgr(nullptr, nullptr));
        devices.reset(new DeviceMgr(nullptr, actorMgr.get()));
        SimHouse house;
        QString error;
        QVERIFY2(house.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        for (const QDomDocument &doc : house.settings()) {
            // A house has a settings document per module; the manager is given just those of the
            // device module.
            if (moduleOf(doc).attribute(QStringLiteral("name")) == QLatin1String("device"))
                devices->settingsDeviceConfig(moduleOf(doc));
        }
        const DeviceMgr::DeviceMap &map = devices->getDevMap();
        for (auto type = map.cbegin(); type != map.cend(); ++type) {
            for (const DevDataStruct &dev : type.value()) {
                // Gateways are left out because the status answer is about data points. The type
                // belongs in the key, since a dimmer 1 and a motion sensor 1 are two different
                // devices.
                if (dev.actor_vendor == VendorXComfort && dev.actor_type != ActorXcGateway)
                    datapoints.insert({dev.actor_type, dev.actor_id});
            }
        }
        rules.setHouse(house.settings());
        rules.setOptions(&options);
        // The table answers from two sources: handlers registered in code, added here, and the
        // rule files of the house, loaded next.
        rules.installRegistered();
        QVERIFY2(rules.loadDirectory(sourcePath(QStringLiteral("simulator/house/rules")), &error), qPrintable(error));
    }

    void houseHasGatewaysAndDataPoints()
    {
        const DeviceMgr::DeviceMap &map = devices->getDevMap();
        QCOMPARE(map.value(ActorXcGateway).keys(), (QList<int>{1, 2}));
        QCOMPARE(map.value(ActorDvGateway).keys(), QList<int>{1});
        // The lower bound keeps the comparisons with this set from succeeding on an empty or
        // nearly empty house.
        QVERIFY(datapoints.size() >= 5);
        QCOMPARE(devices->getGatewayDesc(ActorXcGateway, 2), QStringLiteral("xComfort ECI ip:192.168.1.50 wersja 1.12"));
        DeviceViewModel list(nullptr, devices.get(), actorMgr.get());
        list.settingsDeviceReady();
        // The page must also show rows for devices outside the set, such as the gateways, hence
        // strictly more.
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
        // The spy has to exist before the replies are fed in, as it records just the signals sent
        // during its life.
        QSignalSpy updated(devices.get(), &DeviceMgr::deviceStatusUpdated);
        for (const SimReply &reply : replies) {
            // A question is answered to the client that asked; a reply marked toAll would go to
            // the other panels too.
            QVERIFY(!reply.toAll);
            devices->settingsDeviceConfig(moduleOf(reply.doc));
        }
        QSet<DeviceKey> answered;
        // Collecting into a set merges repeated signals for one device. The equality then fails
        // both for a data point left out and for a device that should not be there.
        for (const QList<QVariant> &signal : qAsConst(updated))
            answered.insert({signal.at(0).value<PanelActorTypes>(), signal.at(1).toInt()});
        QCOMPARE(answered, datapoints);
        // The manager must also have kept the errors themselves: the answer reports two for dimmer
        // 1.
        QCOMPARE(devices->getErrMap(ActorDimmer, 1).size(), 2);
    }

    // A check is a command the rules know but give no reply to. The known flag is what separates
    // this from a command without a rule, which leaves the reply list empty as well.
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

    // The Dovanta and Wago modules each answer with an element name of their own. The ids expected
    // here, actor 7 and type 10, are those of the request, so the answer has to carry over what
    // was asked.
    void familyStatusAnswersNameTheDevice()
    {
        bool known = false;
        QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"dovanta\"><getDeviceStatus actor_type=\"25\" actor_id=\"7\"/></module></request>")),
            &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        // Taking the first child whatever its name lets the next check report the tag that really
        // came.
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
        QVERIFY(!replies.isEmpty());
        // The confirmation is the last reply; others, such as the new name for the panels, may
        // come before it. It goes to every client, as they all show the device.
        QVERIFY(replies.last().toAll);
        QSignalSpy updated(devices.get(), &DeviceMgr::deviceStatusUpdated);
        devices->settingsDeviceConfig(moduleOf(replies.last().doc));
        QCOMPARE(updated.count(), 1);
        // The chosen errors 3 and 5 have travelled from the request through the rule into the
        // confirmation, and from there into the client's own map.
        QCOMPARE(devices->getDispErr(ActorMotionSensor, 1), (QList<int>{3, 5}));
    }

    // Every panel hears the actor's new name in its own module's update,
    // before the confirmation, so that the confirmation finds it known.
    void deviceUpdateRenamesTheActorFirst_data()
    {
        QTest::addColumn<int>("actorType");
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("update");
        // Some updates put the id and name on a record inside the update element, as "circuit"
        // does for a switch and "v" for a valve. The others carry them on the update element
        // itself.
        QTest::addColumn<QString>("record"); // empty: the update element
        QTest::addColumn<QString>("idAttr");
        QTest::addColumn<QString>("nameAttr");
        QTest::newRow("switch") << 10 << "light" << "updateLightStatus" << "circuit" << "lc_id" << "name";
        QTest::newRow("motion sensor") << 60 << "motion" << "motionSensorNameUpdate" << "" << "ms_id" << "name";
        QTest::newRow("blind") << 30 << "jalo" << "updateJaloName" << "" << "j_id" << "name";
        QTest::newRow("valve") << 1 << "watering" << "updateValveName" << "v" << "v_id" << "name";
        QTest::newRow("radiator") << 152 << "temp" << "updateRadiatorName" << "" << "r_id" << "name";
        QTest::newRow("reed contact") << 161 << "stateMachine" << "updateKontraktonName" << "" << "k_id" << "name";
        // The meter is the one row whose name attribute is not plain "name".
        QTest::newRow("meter") << 175 << "counter" << "updateCounterName" << "" << "ct_id" << "ct_name";
    }

    void deviceUpdateRenamesTheActorFirst()
    {
        QFETCH(int, actorType);
        QFETCH(QString, module);
        QFETCH(QString, update);
        QFETCH(QString, record);
        QFETCH(QString, idAttr);
        QFETCH(QString, nameAttr);
        bool known = false;
        const QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"device\"><deviceUpdate actor_type=\"%1\" actor_id=\"3\" "
                                 "name=\"Nowa nazwa\" usbno=\"1\" dp=\"3\" onofftype=\"0\"><dispErr/></deviceUpdate>"
                                 "</module></request>").arg(actorType)),
            &known);
        QVERIFY(known);
        // Exactly two replies are expected here: the rename first and the confirmation last. An
        // extra circuit update would break this count, so the option for it must be off.
        QCOMPARE(replies.size(), 2);
        QVERIFY(replies.first().toAll);
        const QDomElement renamed = moduleOf(replies.first().doc);
        QCOMPARE(replies.first().doc.documentElement().tagName(), QStringLiteral("update"));
        QCOMPARE(renamed.attribute(QStringLiteral("name")), module);
        QDomElement e = renamed.firstChildElement();
        QCOMPARE(e.tagName(), update);
        // If the record is missing, the element becomes null and the id check below fails on an
        // empty string.
        if (!record.isEmpty())
            e = e.firstChildElement(record);
        QCOMPARE(e.attribute(idAttr), QStringLiteral("3"));
        QCOMPARE(e.attribute(nameAttr), QStringLiteral("Nowa nazwa"));
        // The request has no type attribute of its own, so this value has to be supplied by the
        // answer.
        if (module == QLatin1String("light"))
            QCOMPARE(e.attribute(QStringLiteral("type")), QStringLiteral("6"));
        QCOMPARE(moduleOf(replies.last().doc).firstChildElement().tagName(), QStringLiteral("deviceUpdated"));
    }

    // A dimmer's switching mode and time stay with its circuit. Only a
    // controller that announces it follows with the circuit's update, and
    // that carries what such an update does: never the switching time.
    void deviceUpdateSwitchingMode_data()
    {
        QTest::addColumn<bool>("announce");
        QTest::newRow("rename and confirmation only") << false;
        QTest::newRow("followed by the circuit's update") << true;
    }

    void deviceUpdateSwitchingMode()
    {
        QFETCH(bool, announce);
        // The table reads the option through its pointer, so the new value holds for the very next
        // answer.
        options.deviceCircuitUpdate = announce;
        bool known = false;
        const QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"dovanta\"><deviceUpdate actor_type=\"20\" actor_id=\"1\" "
                                 "name=\"Żyrandol\" onofftype=\"0\" dimmer_time=\"7\"><dispErr/></deviceUpdate>"
                                 "</module></request>")),
            &known);
        // The option is put back before the first check. A failing check returns from the function
        // at once, and the option would otherwise stay on for the tests that follow.
        options.deviceCircuitUpdate = false;
        QVERIFY(known);
        // With the announcement the order is rename, circuit update, confirmation; without it the
        // middle reply is absent.
        QCOMPARE(replies.size(), announce ? 3 : 2);
        QCOMPARE(moduleOf(replies.last().doc).firstChildElement().tagName(), QStringLiteral("deviceUpdated"));
        if (!announce)
            return;
        const QDomElement circuit = moduleOf(replies.at(1).doc).firstChildElement(QStringLiteral("circuitsUpdate"))
                                        .firstChildElement(QStringLiteral("circuit"));
        QVERIFY(replies.at(1).toAll);
        QCOMPARE(moduleOf(replies.at(1).doc).attribute(QStringLiteral("name")), QStringLiteral("light"));
        // The attributes are gathered and sorted because a QDomNamedNodeMap promises no order.
        // Comparing the complete list also catches an attribute too many: the dimmer_time of 7
        // from the request must not turn up here.
        QStringList carried;
        const QDomNamedNodeMap attrs = circuit.attributes();
        for (int i = 0; i < attrs.count(); ++i)
            carried << attrs.item(i).nodeName();
        carried.sort();
        QCOMPARE(carried, (QStringList{QStringLiteral("dimmer_val"), QStringLiteral("lc_id"),
                                       QStringLiteral("onofftype"), QStringLiteral("prog_id"),
                                       QStringLiteral("status")}));
        QCOMPARE(circuit.attribute(QStringLiteral("lc_id")), QStringLiteral("1"));
        QCOMPARE(circuit.attribute(QStringLiteral("onofftype")), QStringLiteral("0"));
        // The request gives no dimmer_val, so the 60 cannot be an echo of it, unlike the id and
        // the switching mode above.
        QCOMPARE(circuit.attribute(QStringLiteral("dimmer_val")), QStringLiteral("60"));
    }
};

TARVO_TEST(SimDeviceTest)
#include "sim-device-test.moc"
