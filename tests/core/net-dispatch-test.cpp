/*
 * Checks how NetManager::parseData() turns the text of a document into a Qt signal, without any
 * network. Data tables pair module names and document shapes with the expected signal; each row
 * builds a fresh NetManager, puts AllSignals on it, parses, and compares the complete list of
 * signals fired. AllSignals must be made before parseData(), since it counts only what is emitted
 * after it. The argument is then checked through the first recorded emission. The last test covers
 * the state before any connection.
 */
#include "common/test-registry.h"
#include "core/net-manager.h"

#include <QDomDocument>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QSslSocket>
#include <QTest>

#include <memory>
#include <vector>

// Lets QDomNode travel in a QVariant, which value<QDomNode>() below needs; the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(QDomNode)

namespace {

// A spy on every signal of the manager, to check that a document leads to
// exactly one signal and which.
class AllSignals
{
public:
    explicit AllSignals(NetManager *net)
    {
        const QMetaObject *meta = net->metaObject();
        // Starting at methodOffset() leaves out inherited signals, such as QObject's destroyed().
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() != QMetaMethod::Signal)
                continue;
            names.append(QString::fromLatin1(method.name()));
            // The leading 2 is the code that the SIGNAL() macro puts before a signature;
            // QSignalSpy's string constructor expects it.
            spies.emplace_back(new QSignalSpy(net, QByteArray("2" + method.methodSignature()).constData()));
        }
    }

    // Names come in the order of declaration, not of emission, and once per emission: a signal
    // fired twice is listed twice, so comparing with a one-name list also rules out repeats.
    QStringList fired() const
    {
        QStringList result;
        for (size_t i = 0; i < spies.size(); ++i)
            for (int n = 0; n < spies[i]->count(); ++n)
                result.append(names.at(int(i)));
        return result;
    }

    // Gives an empty list for a signal that is unknown or did not fire; callers read it with
    // value(0), which then yields an invalid QVariant instead of an out-of-range access.
    QList<QVariant> arguments(const QString &name) const
    {
        const int i = names.indexOf(name);
        return i >= 0 && !spies[size_t(i)]->isEmpty() ? spies[size_t(i)]->first() : QList<QVariant>();
    }

private:
    // names[i] belongs to spies[i]; both are filled only in the constructor, in step.
    QStringList names;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
};

// moduleDocument("settings", "light") gives a settings root with one module named light, holding
// first and second. The differing names let a test tell the module itself, its first child and a
// later child apart.
QString moduleDocument(const QString &root, const QString &name)
{
    return QStringLiteral("<%1>\n <module name=\"%2\">\n  <first a=\"1\"/>\n  <second/>\n </module>\n</%1>\n")
        .arg(root, name);
}

// The result is in local time but names the same instant: utc(60) is one minute past midnight UTC
// on 1 January 1970, whatever the zone of the machine.
QDateTime utc(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC).toLocalTime();
}

} // namespace

class NetDispatchTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // QSignalSpy stores arguments by their registered meta type, so both types must be known
        // before the first spy is made; Qt Test runs this function first.
        qRegisterMetaType<QDomNode>("QDomNode");
        qRegisterMetaType<connStates>("connStates");
    }

    // The flag says what the signal hands on: true for the module element, false for its first
    // child. A new row needs the right flag, as receivers get a different node. Signal names do
    // not always follow module names: clientDeviceMgr leads to settingsAppConfig.
    void settingsModules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<bool>("carriesModule");
        const struct { const char *name, *signal; bool module; } rows[] = {
            {"menu", "settingsMenuConfig", false},
            {"roomMgr", "settingsRoomsConfig", true},
            {"floorMgr", "settingsFloorsConfig", true},
            {"clientDeviceMgr", "settingsAppConfig", false},
            {"light", "settingsLightConfig", false},
            {"temp", "settingsTempConfig", true},
            {"cool", "settingsCoolConfig", false},
            {"motion", "settingsMotionConfig", false},
            {"window", "settingsWindowConfig", false},
            {"file", "settingsFileConfig", false},
            {"watering", "settingsWateringConfig", false},
            {"jalo", "settingsJaloConfig", false},
            {"panel", "settingsControlPanelConfig", false},
            {"cron", "settingsCronConfig", false},
            {"logic", "settingsLogicConfig", true},
            {"server", "settingsServerConfig", false},
            {"pilot", "settingsPilotConfig", false},
            {"windSensor", "settingsWindSensorConfig", false},
            {"rainSensor", "settingsRainSensorConfig", false},
            {"lightSensor", "settingsLightSensorConfig", false},
            {"stateMachine", "settingsStateMachineConfig", false},
            {"users", "settingsUsersConfig", false},
            {"auth", "settingsAuthConfig", false},
            {"dovanta", "settingsDovantaConfig", false},
            {"device", "settingsDeviceConfig", true},
            {"counter", "settingsCounterConfig", false},
            {"update", "settingsUpdateConfig", true},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.signal) << row.module;
    }

    void settingsModules()
    {
        QFETCH(QString, name);
        QFETCH(QString, signal);
        QFETCH(bool, carriesModule);
        NetManager net(nullptr, 0);
        AllSignals all(&net);
        net.parseData(moduleDocument(QStringLiteral("settings"), name));
        QCOMPARE(all.fired(), QStringList{signal});
        const QDomNode node = all.arguments(signal).value(0).value<QDomNode>();
        if (carriesModule) {
            QCOMPARE(node.nodeName(), QStringLiteral("module"));
            QCOMPARE(node.toElement().attribute(QStringLiteral("name")), name);
        } else {
            QCOMPARE(node.nodeName(), QStringLiteral("first"));
            QCOMPARE(node.toElement().attribute(QStringLiteral("a")), QStringLiteral("1"));
        }
    }

    // Under an update root the signal carries the module element in every row, so no flag is
    // needed. temp, heat and cool share updateTempInfo; the name attribute of the carried module
    // is what tells them apart.
    void updateModules_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("signal");
        const struct { const char *name, *signal; } rows[] = {
            {"clientDeviceMgr", "updateDevInfo"},
            {"temp", "updateTempInfo"},
            {"heat", "updateTempInfo"},
            {"cool", "updateTempInfo"},
            {"light", "updateLightInfo"},
            {"motion", "updateMotionInfo"},
            {"window", "updateWindowInfo"},
            {"phones", "updatePhoneInfo"},
            {"watering", "updateWateringInfo"},
            {"jalo", "updateJaloInfo"},
            {"cron", "updateCronInfo"},
            {"logic", "updateLogicInfo"},
            {"panel", "updatePanelInfo"},
            {"server", "updateServerInfo"},
            {"pilot", "updatePilotInfo"},
            {"windSensor", "updateWindSensorInfo"},
            {"rainSensor", "updateRainSensorInfo"},
            {"lightSensor", "updateLightSensorInfo"},
            {"stateMachine", "updateStateMachineInfo"},
            {"users", "updateUsersInfo"},
            {"dovanta", "updateDovantaInfo"},
            {"counter", "updateCounterInfo"},
            {"serverUpdate", "updateUpdateServerInfo"},
        };
        for (const auto &row : rows)
            QTest::newRow(row.name) << QString::fromLatin1(row.name) << QString::fromLatin1(row.signal);
    }

    void updateModules()
    {
        QFETCH(QString, name);
        QFETCH(QString, signal);
        NetManager net(nullptr, 0);
        AllSignals all(&net);
        net.parseData(moduleDocument(QStringLiteral("update"), name));
        QCOMPARE(all.fired(), QStringList{signal});
        const QDomNode node = all.arguments(signal).value(0).value<QDomNode>();
        QCOMPARE(node.nodeName(), QStringLiteral("module"));
        QCOMPARE(node.toElement().attribute(QStringLiteral("name")), name);
    }

    // Documents other than module tables; "" means nothing is emitted.
    void otherDocuments_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("signal");
        // An invalid QVariant here means that the argument is not compared, only the signal's
        // name.
        QTest::addColumn<QVariant>("argument");
        QTest::newRow("settings dateTime")
            << "<settings><dateTime dateTimeTick=\"1700000000\"/></settings>" << "setDateTime" << QVariant(utc(1700000000));
        // The number is passed on as sent, below, at and above 20 alike; a missing attribute reads
        // as 0.
        QTest::newRow("settings version 20") << "<settings><version server_version=\"20\"/></settings>" << "serverVersion" << QVariant(20);
        QTest::newRow("settings version 21") << "<settings><version server_version=\"21\"/></settings>" << "serverVersion" << QVariant(21);
        QTest::newRow("settings version 19") << "<settings><version server_version=\"19\"/></settings>" << "serverVersion" << QVariant(19);
        QTest::newRow("settings version missing") << "<settings><version/></settings>" << "serverVersion" << QVariant(0);
        QTest::newRow("settings complete") << "<settings><complete type=\"2\"/></settings>" << "settingsComplete" << QVariant(2);
        QTest::newRow("settings queueFlushed") << "<settings><queueFlushed/></settings>" << "queueFlushedOnQHHost" << QVariant();
        QTest::newRow("update dateTime first")
            << "<update><dateTime dateTimeTick=\"86400\"/></update>" << "updateTimeTick" << QVariant(utc(86400));
        QTest::newRow("update dayShift") << "<update><dayShift dayOfWeek=\"3\"/></update>" << "dayShift" << QVariant(3);
        // Ticks that are missing, not a number or negative all end as the epoch itself, the same
        // as tick 0.
        QTest::newRow("tick 0") << "<update><dateTime dateTimeTick=\"0\"/></update>" << "updateTimeTick" << QVariant(utc(0));
        QTest::newRow("tick missing") << "<update><dateTime/></update>" << "updateTimeTick" << QVariant(utc(0));
        QTest::newRow("tick not a number") << "<update><dateTime dateTimeTick=\"soon\"/></update>" << "updateTimeTick" << QVariant(utc(0));
        QTest::newRow("tick negative") << "<update><dateTime dateTimeTick=\"-5\"/></update>" << "updateTimeTick" << QVariant(utc(0));
        // 4000000000 is above 2147483647, the largest signed 32-bit value, but fits in 32 unsigned
        // bits; reading it as a signed 32-bit number would fail this row.
        QTest::newRow("tick unsigned 32-bit") << "<update><dateTime dateTimeTick=\"4000000000\"/></update>" << "updateTimeTick" << QVariant(utc(4000000000LL));
        QTest::newRow("install install") << moduleDocument("install", "install") << "newInstallReq" << QVariant();
        QTest::newRow("install file") << moduleDocument("install", "file") << "settingsFileConfig" << QVariant();
        // The install root has its own list of modules: light is known under settings and update,
        // yet gives nothing here.
        QTest::newRow("install unknown") << moduleDocument("install", "light") << "" << QVariant();
        QTest::newRow("demo") << "<demo><config/></demo>" << "settingsDemoConfig" << QVariant();
        // Precedence and fall-through.
        QTest::newRow("two modules: first only")
            << "<settings><module name=\"light\"><a/></module><module name=\"menu\"><b/></module></settings>"
            << "settingsLightConfig" << QVariant();
        // An unknown module does not end the search: the dateTime beside it is still found.
        QTest::newRow("unknown module with dateTime")
            << "<settings><module name=\"nosuch\"><a/></module><dateTime dateTimeTick=\"60\"/></settings>"
            << "setDateTime" << QVariant(utc(60));
        // The kind of element decides, not its position: complete stands first here, but version
        // wins.
        QTest::newRow("version before complete")
            << "<settings><complete type=\"1\"/><version server_version=\"21\"/></settings>" << "serverVersion" << QVariant(21);
        QTest::newRow("dateTime anywhere in settings")
            << "<settings><other/><dateTime dateTimeTick=\"7\"/></settings>" << "setDateTime" << QVariant(utc(7));
        // Unlike in settings, where position does not matter, a dateTime behind another element of
        // an update is passed over.
        QTest::newRow("update dateTime not first")
            << "<update><other/><dateTime dateTimeTick=\"7\"/></update>" << "" << QVariant();
        QTest::newRow("update module named like a settings-only module") << moduleDocument("update", "menu") << "" << QVariant();
        QTest::newRow("update without module") << "<update><nothing/></update>" << "" << QVariant();
        QTest::newRow("settings with nothing known") << "<settings><nothing/></settings>" << "" << QVariant();
        QTest::newRow("unknown root") << "<reply><status/></reply>" << "" << QVariant();
        // The document must begin with its root element: a declaration or a comment before it
        // yields no signal, though the same settings text alone gives queueFlushedOnQHHost.
        QTest::newRow("declaration first")
            << "<?xml version=\"1.0\"?><settings><queueFlushed/></settings>" << "" << QVariant();
        QTest::newRow("comment first") << "<!-- x --><settings><queueFlushed/></settings>" << "" << QVariant();
        QTest::newRow("not well-formed") << "<settings><queueFlushed></settings>" << "" << QVariant();
        QTest::newRow("empty text") << "" << "" << QVariant();
        // Entity b would expand to ten times a, 100 characters. Without the DOCTYPE the module
        // would lead to settingsLightConfig; with it the whole document is dropped.
        QTest::newRow("DOCTYPE with entities")
            << "<!DOCTYPE settings [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
               "<settings><module name=\"light\"><c v=\"&b;\"/></module></settings>"
            << "" << QVariant();
    }

    void otherDocuments()
    {
        QFETCH(QString, text);
        QFETCH(QString, signal);
        QFETCH(QVariant, argument);
        NetManager net(nullptr, 0);
        AllSignals all(&net);
        net.parseData(text);
        // A row with an empty signal expects an empty list, so any signal at all fails it.
        QCOMPARE(all.fired(), signal.isEmpty() ? QStringList() : QStringList{signal});
        if (argument.isValid())
            QCOMPARE(all.arguments(signal).value(0), argument);
    }

    // All three steps use one manager. Earlier spies keep counting, so each step makes its own
    // AllSignals and starts from zero.
    void carriedNodes()
    {
        NetManager net(nullptr, 0);
        AllSignals all(&net);
        net.parseData(moduleDocument(QStringLiteral("install"), QStringLiteral("install")));
        QCOMPARE(all.arguments(QStringLiteral("newInstallReq")).value(0).value<QDomNode>().nodeName(), QStringLiteral("first"));

        AllSignals demo(&net);
        // A demo document has no module level: the signal carries the root element itself.
        net.parseData(QStringLiteral("<demo><config/></demo>"));
        QCOMPARE(demo.arguments(QStringLiteral("settingsDemoConfig")).value(0).value<QDomNode>().nodeName(), QStringLiteral("demo"));

        // A module without children hands on a null node.
        AllSignals empty(&net);
        net.parseData(QStringLiteral("<settings><module name=\"light\"/></settings>"));
        // Needed before the null check: a signal that never fired would also read as a null node.
        QCOMPARE(empty.fired(), QStringList{QStringLiteral("settingsLightConfig")});
        QVERIFY(empty.arguments(QStringLiteral("settingsLightConfig")).value(0).value<QDomNode>().isNull());
    }

    // The TLS socket is made by the first connection: before it, sending,
    // reading and disconnecting do nothing and say nothing.
    void beforeFirstConnection()
    {
        NetManager net(nullptr, 0);
        // The socket is looked up as a child object of the manager; the same check after the calls
        // below shows that none of them created one.
        QVERIFY(net.findChildren<QSslSocket *>().isEmpty());
        AllSignals all(&net);
        QDomDocument request;
        request.appendChild(request.createElement(QStringLiteral("request")));
        net.sendToServer(request);
        net.sendReply(true);
        net.readData();
        net.disconnectFromQh();
        QVERIFY(all.fired().isEmpty());
        QVERIFY(net.findChildren<QSslSocket *>().isEmpty());
        // The size can be asked for without a socket. For a Qt socket a read buffer size of 0
        // means no limit, so the value has to be positive.
        QVERIFY(net.socketReadBufferSize() > 0);
    }
};

TARVO_TEST(NetDispatchTest)
#include "net-dispatch-test.moc"
