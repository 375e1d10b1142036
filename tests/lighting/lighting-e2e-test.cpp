#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "floorplan/circuit-item.h"
#include "floorplan/scene-touch.h"
#include "lighting/light-view-dimmer.h"
#include "lighting/light-view.h"
#include "core/xml-compare.h"

#include <QSslSocket>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

const int waitMs = 20000;

} // namespace

class LightingE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // A tap on a circuit of the sample house goes to the simulator, and the
    // icon changes when the controller's confirmation comes back.
    void tapSwitchesTheCircuitThroughTheController()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;

        auto *layer = window->findChild<LightView *>();
        QVERIFY(layer);
        QCOMPARE(layer->iconCount(), 15);
        QVERIFY(!layer->dimmerPopup());
        QVERIFY(!layer->rgbPopup());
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

        // Before any hold, another floor and a lost link (which asks every
        // popup of the back chain in turn) make no popup.
        window->changePage(0, 2);
        window->changePage(4, 0);
        for (QSslSocket *socket : server->findChildren<QSslSocket *>())
            socket->abort();
        QTRY_COMPARE_WITH_TIMEOUT(window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(),
                                  0, waitMs);
        QVERIFY(!layer->dimmerPopup());
        QVERIFY(!layer->rgbPopup());
    }

    // Another floor closes an open light popup; so does a dropped link,
    // which also brings back the main page.
    void anotherFloorAndALostLinkCloseTheOpenPopup()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;
        auto *layer = window->findChild<LightView *>();
        QVERIFY(layer);

        // Icon 1 is the dimmer of the ground floor's living room.
        emit layer->iconItem(1)->dimmerPressed(1);
        QVERIFY(layer->dimmerPopup()->isOpen());
        window->changePage(0, 2);
        QVERIFY(!layer->dimmerPopup()->isOpen());

        window->changePage(0, 1);
        emit layer->iconItem(1)->dimmerPressed(1);
        QVERIFY(layer->dimmerPopup()->isOpen());
        window->changePage(4, 0);
        for (QSslSocket *socket : server->findChildren<QSslSocket *>())
            socket->abort();
        QTRY_VERIFY_WITH_TIMEOUT(!layer->dimmerPopup()->isOpen(), waitMs);
        QCOMPARE(window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(), 0);
    }
};

TARVO_TEST(LightingE2eTest)
#include "lighting-e2e-test.moc"
