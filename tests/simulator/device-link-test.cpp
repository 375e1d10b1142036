/*
 * Puts the devices page, its model and its managers in one process with a SimServer on loopback,
 * and follows one dimmer through a refresh and a save. The test does the wiring: device settings
 * go from NetManager to DeviceMgr, status updates from DeviceMgr to DeviceView, and the page's
 * requests from DeviceView back to NetManager. Lambdas answer the handshake and fill the page when
 * the settings are complete. The page is used only after the queue has been flushed, because
 * before that the model may hold no dimmer to click.
 */
#include "catalogue/actor-mgr.h"
#include "catalogue/device-mgr.h"
#include "catalogue/device-view-model.h"
#include "catalogue/device-view.h"
#include "common/test-registry.h"
#include "sim-test-support.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"

#include <QDir>
#include <QDomDocument>
#include <QMainWindow>
#include <QTest>

#include <memory>

namespace {

using SimTestSupport::sourcePath;
using SimTestSupport::request;

// Upper limit for one wait, not a delay: the QTRY macros run the event loop and go on as soon as
// their condition holds.
const int waitMs = 20000;

} // namespace

// The devices page and its models against the simulator serving the sample
// house over TLS: the page's requests reach the controller and its answers
// come back into the page.
class DeviceLinkTest : public QObject
{
    Q_OBJECT

private slots:
    // A failure here skips the tests of this class, so a Qt without a usable TLS library shows up
    // as one clear failure and not as a row of timeouts.
    void initTestCase()
    {
        qRegisterMetaType<connStates>("connStates");
        qRegisterMetaType<PanelActorTypes>("PanelActorTypes");
        QVERIFY(QSslSocket::supportsSsl());
    }

    void refreshAndSaveOverTheLink()
    {
        SimOptions options;
        options.houseDir = sourcePath(QStringLiteral("simulator/house"));
        const QString pki = sourcePath(QStringLiteral("simulator/pki/controller/"));
        options.certFile = pki + QStringLiteral("cert.crt");
        options.keyFile = pki + QStringLiteral("key.key");
        options.clientCaFile = pki + QStringLiteral("cacert.pem");
        options.tickIntervalMs = 0;
        SimServer server(options);
        QString error;
        QVERIFY2(server.setUp(&error), qPrintable(error));
        // Port 0 lets the system pick a free port, so serverPort() has its value only after this
        // call.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QList<QDomDocument> received;
        connect(&server, &SimServer::requestReceived, this, [&received](const QDomDocument &doc) { received << doc; });

        // These settings are process-wide and outlast the test. They are filled in before
        // connectToQh() starts the link that uses them.
        Singleton *s = Singleton::getInstance();
        s->destSslDir = sourcePath(QStringLiteral("simulator/pki/client/"));
        s->sslCACert = QStringLiteral("cacert.pem");
        s->sslKey = QStringLiteral("key.key");
        s->sslCert = QStringLiteral("cert.crt");
        s->cdId = 3;
        s->destLocal = 1;

        NetManager net(nullptr, 0);
        net.setPort(server.serverPort());
        ActorMgr actorMgr(nullptr, nullptr);
        DeviceMgr deviceMgr(nullptr, &actorMgr);
        DeviceViewModel model(nullptr, &deviceMgr, &actorMgr);
        QMainWindow window;
        Ui::MainWindow ui;
        ui.setupUi(&window);
        DeviceView view(nullptr, &ui, &model, nullptr, &deviceMgr, &actorMgr, nullptr);
        connect(&net, &NetManager::settingsDeviceConfig, &deviceMgr, &DeviceMgr::settingsDeviceConfig);
        connect(&deviceMgr, &DeviceMgr::deviceStatusUpdated, &view, &DeviceView::deviceStatusUpdated);
        connect(&view, &DeviceView::sendToServer, &net, &NetManager::sendToServer);

        bool flushed = false;
        // Encryption is the earliest point at which a request may go out; the greeting sent here
        // starts the transfer of the settings.
        connect(&net, &NetManager::connStateChanged, this, [&net, s](connStates state) {
            if (state == connEncrypted)
                net.sendToServer(request(QStringLiteral("getDateTime"),
                                         {{QStringLiteral("type"), 0}, {QStringLiteral("cd_id"), s->cdId},
                                          {QStringLiteral("cd_type"), s->cdType}, {QStringLiteral("dest_local"), s->destLocal},
                                          {QStringLiteral("cd_version"), s->cdVersion}}));
        });
        // Echoes the type back to the controller, then readies the model before the view is
        // initialised on top of it.
        connect(&net, &NetManager::settingsComplete, this, [&net, &model, &view](int type) {
            net.sendToServer(request(QStringLiteral("settingsComplete"), {{QStringLiteral("type"), type}}));
            model.settingsDeviceReady();
            view.init();
        });
        connect(&net, &NetManager::queueFlushedOnQHHost, this, [&flushed] { flushed = true; });
        net.connectToQh(QStringLiteral("127.0.0.1"));
        QTRY_VERIFY_WITH_TIMEOUT(flushed, waitMs);

        // The dimmer "Żyrandol" (circuit 1) on gateway 1, data point 1.
        const QModelIndex dimmer = model.findItem(ActorDimmer, 1);
        QVERIFY(dimmer.isValid());
        view.devItemClicked(dimmer);
        // Compared without a wait: the click itself has to change the caption, before the event
        // loop runs. The next line then waits for the answer to change it back.
        QCOMPARE(ui.dev_updateButton->text(), QStringLiteral("Aktualizuję..."));
        QTRY_COMPARE_WITH_TIMEOUT(ui.dev_updateButton->text(), QStringLiteral("Aktualizuj"), waitMs);
        QCOMPARE(ui.dev_errorListWidget->rowCount(), 2);
        // Two levels below the root element lies the command itself. It is the latest document the
        // server received, so the click must have sent the status request last.
        const QDomElement asked = received.last().documentElement().firstChildElement().firstChildElement();
        QCOMPARE(asked.tagName(), QStringLiteral("getDeviceStatus"));
        QCOMPARE(asked.attribute(QStringLiteral("usbno")), QStringLiteral("1"));
        QCOMPARE(asked.attribute(QStringLiteral("dp")), QStringLiteral("1"));

        // Reporting no errors for it any more: the confirmation comes back.
        QCOMPARE(deviceMgr.getDispErr(ActorDimmer, 1), QList<int>{1});
        ui.dev_errorDisplayWidget->item(0)->setSelected(false);
        // Deselecting the row must mark the button as active straight away; the property goes back
        // to false only after the save, which is what the second wait below checks.
        QVERIFY(ui.dev_saveButton->property("active").toBool());
        ui.dev_saveButton->click();
        QTRY_VERIFY_WITH_TIMEOUT(deviceMgr.getDispErr(ActorDimmer, 1).isEmpty(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!ui.dev_saveButton->property("active").toBool(), waitMs);
        QVERIFY(ui.dev_errorDisplayWidget->selectedItems().isEmpty());
        net.disconnectFromQh();
    }
};

// The moc output is included below because the Q_OBJECT class is defined in a source file and not
// in a header.
TARVO_TEST(DeviceLinkTest)
#include "device-link-test.moc"
