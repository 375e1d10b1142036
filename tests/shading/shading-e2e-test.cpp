#include "catalogue/actor-mgr.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "floorplan/buttons-item.h"
#include "floorplan/buttons-pixmap-item.h"
#include "floorplan/buttons-text-item.h"
#include "floorplan/config-item-view.h"
#include "floorplan/graphics-buttons.h"
#include "floorplan/scene-touch.h"
#include "shading/jalo-view.h"
#include "shading/shading-icon-item.h"
#include "shading/watering-item.h"
#include "shading/watering-plan.h"
#include "shading/watering-view.h"
#include "shading/window-view.h"

#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QSslSocket>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {
const int waitMs = 20000;
} // namespace

// The blinds, windows and watering of the sample house in the real main
// window against the simulator.
class ShadingE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // A blind tapped on the plan and sent down from its popup moves (its
    // overlay blinks) and comes to rest lowered, as the controller reports.
    void blindMovedFromThePlanUntilItRests()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;

        auto *blinds = window->findChild<JaloView *>();
        QVERIFY(blinds);
        QCOMPARE(blinds->entries().size(), 8);
        // The kitchen blind is raised and resting.
        const MotorLayerView::Entry kitchen = blinds->entries().value(1);
        QCOMPARE(kitchen.item->getStatus(), 0);
        QCOMPARE(kitchen.blink->state(), QAbstractAnimation::Stopped);
        auto *windows = window->findChild<WindowView *>();
        auto *valves = window->findChild<WateringView *>();
        QVERIFY(windows && valves);
        QVERIFY(!blinds->popup());
        QVERIFY(!windows->popup());
        QVERIFY(!valves->popup());

        const QPoint at = kitchen.item->sceneBoundingRect().center().toPoint();
        QVERIFY(SceneTouch::pressItem(kitchen.item, at));
        SceneTouch::releaseItem(kitchen.item, at);
        QCOMPARE(blinds->getCurrIconId(), 1);
        ButtonsLayer *popup = blinds->popup();
        popup->openGroup->setCurrentTime(popup->openGroup->totalDuration());
        ButtonsPixmapItem *down = popup->rows().value(1)->downButton();
        const QPoint downAt = down->sceneBoundingRect().center().toPoint();
        SceneTouch::pressItem(down, downAt);
        SceneTouch::releaseItem(down, downAt);

        QTRY_COMPARE_WITH_TIMEOUT(kitchen.overlay->getStatus(), 2, waitMs);
        QCOMPARE(kitchen.blink->state(), QAbstractAnimation::Running);
        QTRY_COMPARE_WITH_TIMEOUT(kitchen.blink->state(), QAbstractAnimation::Stopped, waitMs);
        QCOMPARE(kitchen.item->getStatus(), 1);
        QCOMPARE(kitchen.overlay->getStatus(), 0);
        QCOMPARE(popup->rows().value(1)->text(), QStringLiteral("Roleta kuchnia 0%"));
        int clicked = 0;
        for (const QDomDocument &doc : qAsConst(requests)) {
            if (XmlCompare::diff(doc, QStringLiteral("<request><module name=\"jalo\"><jaloClicked j_id=\"1\" status=\"0\"/>"
                                                     "</module></request>"))
                    .isEmpty())
                ++clicked;
        }
        QCOMPARE(clicked, 1);

        // The names and icons reach the catalogue and the configuration plan.
        auto *actors = window->findChild<ActorMgr *>();
        QVERIFY(actors);
        QCOMPARE(actors->getActorName(ActorJalo, 1), QStringLiteral("Roleta kuchnia"));
        QCOMPARE(actors->getActorName(ActorValve, 3), QStringLiteral("Linia kroplująca warzywnik"));
        QCOMPARE(actors->getActorName(ActorWindowMotor, 2), QStringLiteral("Siłownik okna północ 2"));
        auto *plan = window->findChild<ConfigItemView *>();
        QCOMPARE(plan->icons(ConfigItemView::Blinds).size(), 8);
        QCOMPARE(plan->icons(ConfigItemView::Windows).size(), 4);
        QCOMPARE(plan->icons(ConfigItemView::Watering).size(), 4);

        // The watering layer is on with the controls, off while the blind's
        // popup is open, and on again once it has closed; its plan page
        // lists the garden's zones.
        QCOMPARE(valves->icons().size(), 4);
        QVERIFY(!valves->icons().value(1).item->isControlEnabled());
        blinds->floorClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->layerActive, waitMs);
        QVERIFY(valves->icons().value(1).item->isControlEnabled());
        auto *page = window->findChild<WateringPlan *>();
        QCOMPARE(page->currentZone(), 1);
        QCOMPARE(page->rows().size(), 3);

        // A lost link leaves the plan being edited for the next transfer to
        // judge; a login closes it, and the zone keeps its rows.
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        page->planClicked(1);
        emit window->linkLost();
        QCOMPARE(page->currentPlan(), 1);
        emit window->loginHeld();
        QCOMPARE(page->currentPlan(), 0);
        QCOMPARE(page->currentZone(), 1);
        QCOMPARE(page->rows().size(), 3);

        // A dropped link asks every popup of the back chain in turn: the ones
        // no tap opened are still not made.
        for (QSslSocket *socket : server->findChildren<QSslSocket *>())
            socket->abort();
        QTRY_COMPARE_WITH_TIMEOUT(window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex(),
                                  0, waitMs);
        QVERIFY(!windows->popup());
        QVERIFY(!valves->popup());
        QCOMPARE(blinds->popup(), popup);
    }
};

TARVO_TEST(ShadingE2eTest)
#include "shading-e2e-test.moc"
