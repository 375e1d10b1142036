#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "floorplan/scene-touch.h"
#include "heating/draw-program.h"
#include "heating/room-mgr.h"
#include "heating/temp-room-graph.h"
#include "heating/temp-room-info.h"
#include "heating/temp-view-elements.h"
#include "heating/temp-view.h"
#include "simulator/sim-server.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <memory>

namespace {

const int waitMs = 20000;

QString degrees(int temp)
{
    return Singleton::getInstance()->locale.toString(temp / 10.0, 'g', 6);
}

void tap(QGraphicsItem *item)
{
    const QPoint at = item->sceneBoundingRect().center().toPoint();
    SceneTouch::pressItem(item, at);
    SceneTouch::releaseItem(item, at);
}

} // namespace

class HeatingE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // A tap on the living room's icon opens its popup with the day program;
    // the up button goes to the simulator, and its confirmation reaches the
    // icons of every room on that program, each with its own offset or
    // open-window value.
    void upButtonRaisesTheAskedTemperatureThroughTheController()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;

        auto *layer = window->findChild<TempView *>();
        auto *rooms = window->findChild<RoomMgr *>();
        QVERIFY(layer);
        QVERIFY(rooms);
        QCOMPARE(layer->iconCount(), 11);
        RoomTempItem *salon = layer->iconItem(1);
        QVERIFY(salon);
        const int before = rooms->getAskedTempForRoom(1);
        const int pure = rooms->getPureAskedTempForRoom(1);
        const int kitchenBefore = rooms->getAskedTempForRoom(2);
        QCOMPARE(salon->askedText(), degrees(before));
        QCOMPARE(layer->iconItem(7)->askedText(), degrees(120));

        tap(salon->picture());
        TempRoomInfo *popup = layer->roomInfo();
        QVERIFY(popup->isShown());
        QCOMPARE(popup->getRoomId(), 1);
        QCOMPARE(popup->getSpId(), 1);
        QVERIFY(popup->programGraph()->segments().size() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(!rooms->getTempHistory(1).isEmpty(), waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(popup->programGraph()->historyItem(), waitMs);

        popup->upButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(salon->askedText(), degrees(before + 1), waitMs);
        // The icon shows the value sent at once; the controller's answer follows.
        QTRY_COMPARE_WITH_TIMEOUT(rooms->getPureAskedTempForRoom(1), pure + 1, waitMs);
        int asked = 0;
        for (const QDomDocument &doc : qAsConst(requests)) {
            const QDomElement e = doc.documentElement().firstChildElement().firstChildElement();
            if (e.tagName() == QLatin1String("setAskedTemp")) {
                ++asked;
                QCOMPARE(e.attribute(QStringLiteral("askedTemp")).toInt(), pure + 1);
                QCOMPARE(e.attribute(QStringLiteral("room_id")), QStringLiteral("1"));
                QCOMPARE(e.attribute(QStringLiteral("sp_id")), QStringLiteral("1"));
            }
        }
        QCOMPARE(asked, 1);
        QCOMPARE(layer->iconItem(2)->askedText(), degrees(kitchenBefore + 1));
        QCOMPARE(layer->iconItem(7)->askedText(), degrees(120));

        // A tap on the floor closes the popup.
        layer->floorClicked();
        QTRY_VERIFY_WITH_TIMEOUT(layer->getCurrIconId() == 0, waitMs);
        QVERIFY(!popup->isShown());

        // "Konfig" opens the heating page on the room's picture.
        tap(salon->picture());
        QVERIFY(popup->isShown());
        popup->configButton()->click();
        auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        QTRY_COMPARE_WITH_TIMEOUT(pages->currentIndex(), Singleton::getInstance()->stovePageIdx, waitMs);
        auto *roomGraph = window->findChild<TempRoomGraph *>();
        QVERIFY(roomGraph);
        // The living room's own picture and its radiator.
        QVERIFY(roomGraph->visibleNum() >= 2);
    }
};

TARVO_TEST(HeatingE2eTest)
#include "heating-e2e-test.moc"
