#include "common/test-registry.h"
#include "core/run-folder.h"
#include "core/tarvo-multi.h"
#include "floorplan/bck-menu-item.h"
#include "floorplan/circuit-item.h"
#include "floorplan/main-menu.h"
#include "floorplan/menu-item.h"
#include "floorplan/scene-touch.h"
#include "lighting/light-view.h"
#include "simulator/sim-server.h"
#include "core/xml-compare.h"

#include <QTest>

#include <memory>

namespace {

const int waitMs = 20000;

std::unique_ptr<SimServer> startController()
{
    SimOptions options;
    const QString pki = RunFolder::sourceDir() + QStringLiteral("/simulator/pki/controller/");
    options.houseDir = RunFolder::sourceDir() + QStringLiteral("/simulator/house");
    options.certFile = pki + QStringLiteral("cert.crt");
    options.keyFile = pki + QStringLiteral("key.key");
    options.clientCaFile = pki + QStringLiteral("cacert.pem");
    options.tickIntervalMs = 0;
    options.liveIntervalMs = 0;
    auto controller = std::make_unique<SimServer>(options);
    QString error;
    if (!controller->setUp(&error))
        qFatal("simulator set-up failed: %s", qPrintable(error));
    if (!controller->listen(QHostAddress::LocalHost, 0))
        qFatal("simulator cannot listen");
    return controller;
}

bool controlsEnabled(const MainWindow &window)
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

} // namespace

class LightingE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // A tap on a circuit of the sample house goes to the simulator, and the
    // icon changes when the controller's confirmation comes back.
    void tapSwitchesTheCircuitThroughTheController()
    {
        std::unique_ptr<SimServer> server = startController();
        QList<QDomDocument> requests;
        QObject::connect(server.get(), &SimServer::requestReceived, server.get(),
                         [&requests](const QDomDocument &doc) { requests << doc; });
        RunFolder::write(server->serverPort());
        auto window = std::make_unique<MainWindow>();
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(controlsEnabled(*window), waitMs);

        auto *layer = window->findChild<LightView *>();
        QVERIFY(layer);
        QCOMPARE(layer->iconCount(), 15);
        CircuitItem *blat = layer->iconItem(3);
        QVERIFY(blat);
        QCOMPARE(blat->isStatus(), 0);

        const QPoint at = blat->sceneBoundingRect().center().toPoint();
        SceneTouch::pressItem(blat, at);
        SceneTouch::releaseItem(blat, at);
        QTRY_COMPARE_WITH_TIMEOUT(blat->isStatus(), 1, waitMs);
        QString sent;
        for (const QDomDocument &doc : qAsConst(requests)) {
            if (XmlCompare::diff(doc, QStringLiteral("<request><module name=\"light\"><circuitClicked lc_id=\"3\"/>"
                                                     "</module></request>"))
                    .isEmpty())
                sent = doc.toString(-1);
        }
        QVERIFY(!sent.isEmpty());

        // The second icon of a circuit follows the first.
        SceneTouch::pressItem(layer->iconItem(2), layer->iconItem(2)->sceneBoundingRect().center().toPoint());
        SceneTouch::releaseItem(layer->iconItem(2), layer->iconItem(2)->sceneBoundingRect().center().toPoint());
        QTRY_COMPARE_WITH_TIMEOUT(layer->iconItem(15)->isStatus(), 0, waitMs);
        QCOMPARE(layer->iconItem(2)->isStatus(), 0);

        window.reset();
        server.reset();
    }
};

TARVO_TEST(LightingE2eTest)
#include "lighting-e2e-test.moc"
