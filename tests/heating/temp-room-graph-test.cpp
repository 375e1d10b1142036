/*
 * Checks how TempRoomGraph arranges a room picture and the pictures of its devices as square tiles
 * in a grid. The devices come from a lister callback, so the tests decide how many there are
 * without real device models. The tests call init() first and give the view a size before
 * setRoomId(), which fetches the devices and lays out the tiles. Tile 0 is the room, and the
 * devices follow in the order listed.
 */
#include "common/test-registry.h"
#include "heating/room-mgr.h"
#include "heating/temp-room-graph.h"

#include <QGraphicsSvgItem>
#include <QTest>

class TempRoomGraphTest : public QObject
{
    Q_OBJECT

private slots:
    void grid_data()
    {
        QTest::addColumn<int>("radiators");
        QTest::addColumn<int>("heatZones");
        QTest::addColumn<int>("hrvs");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("cols");

        QTest::newRow("room alone") << 0 << 0 << 0 << 2 << 2;
        // Two tiles fit side by side in a single row, while the room alone still gets a 2 by 2
        // grid and so is drawn smaller than the view.
        QTest::newRow("one device") << 1 << 0 << 0 << 1 << 2;
        QTest::newRow("two devices") << 1 << 1 << 0 << 2 << 2;
        QTest::newRow("three devices") << 0 << 0 << 3 << 2 << 2;
        QTest::newRow("four devices") << 2 << 1 << 1 << 3 << 3;
        QTest::newRow("seven devices") << 3 << 2 << 2 << 3 << 3;
        // Nine tiles would fill 3 by 3 exactly, but that grid is used only up to eight.
        QTest::newRow("eight devices") << 4 << 2 << 2 << 4 << 4;
        // The grid stops growing at 4 by 4. The 21 tiles are still all made and shown.
        QTest::newRow("twenty devices") << 10 << 5 << 5 << 4 << 4;
    }

    // Tiles are made as the room needs them: the room picture and one per
    // device, each device kind after the previous one.
    void grid()
    {
        QFETCH(int, radiators);
        QFETCH(int, heatZones);
        QFETCH(int, hrvs);
        QFETCH(int, rows);
        QFETCH(int, cols);

        RoomMgr rooms(nullptr, nullptr, nullptr);
        TempRoomGraph graph(nullptr, nullptr, &rooms);
        graph.init();
        graph.setDeviceLister([=](int) {
            QList<TempRoomGraph::RoomDevice> devices;
            for (int i = 0; i < radiators; ++i)
                devices.append({TempRoomGraph::Radiator, 100 + i, 1});
            for (int i = 0; i < heatZones; ++i)
                devices.append({TempRoomGraph::HeatZone, 200 + i, 0});
            for (int i = 0; i < hrvs; ++i)
                devices.append({TempRoomGraph::Hrv, 300 + i, 2});
            return devices;
        });
        graph.viewResized(800, 600);
        graph.setRoomId(1);

        const int shown = 1 + radiators + heatZones + hrvs;
        QCOMPARE(graph.visibleNum(), shown);
        QCOMPARE(graph.gridRows(), rows);
        QCOMPARE(graph.gridCols(), cols);
        QCOMPARE(graph.tileCount(), shown);
        // Tiles are square, so the tighter direction decides: with 3 by 3 cells in 800 by 600, 266
        // and 200 give a side of 200.
        const int side = qMin(800 / cols, 600 / rows);
        for (int k = 0; k < shown; ++k) {
            QGraphicsSvgItem *tile = graph.tile(k);
            QVERIFY(tile->isVisible());
            QCOMPARE(qRound(tile->sceneBoundingRect().width()), side);
        }
    }

    // A room with fewer devices than the last one hides the spare tiles, and a
    // tile that never had a picture is left out of the layout.
    void spareTilesAreHiddenAndEmptyTilesSkipped()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        TempRoomGraph graph(nullptr, nullptr, &rooms);
        graph.init();
        int count = 3;
        graph.setDeviceLister([&count](int) {
            QList<TempRoomGraph::RoomDevice> devices;
            for (int i = 0; i < count; ++i)
                devices.append({TempRoomGraph::Radiator, i + 1, i == 2 ? 7 : 0});
            return devices;
        });
        graph.viewResized(800, 600);
        graph.setRoomId(1);
        // The third device, listed with 7, still gets a tile; it just stays at the origin, where
        // no placement has moved it.
        QCOMPARE(graph.tileCount(), 4);
        QCOMPARE(graph.tile(3)->pos(), QPointF(0, 0));

        count = 1;
        // The lister reads count by reference, but the new number takes effect only once a room is
        // set again.
        graph.setRoomId(2);
        QCOMPARE(graph.visibleNum(), 2);
        QVERIFY(!graph.tile(2)->isVisible());
        QVERIFY(!graph.tile(3)->isVisible());
        // Two tiles in one row give a side of min(800 / 2, 600) = 400. The 200 left over in height
        // are split evenly, hence the 100.
        QCOMPARE(graph.tile(0)->pos(), QPointF(0, 100));
        QCOMPARE(graph.tile(1)->pos(), QPointF(400, 100));
    }

    void zeroSizedViewPlacesNothing()
    {
        RoomMgr rooms(nullptr, nullptr, nullptr);
        TempRoomGraph graph(nullptr, nullptr, &rooms);
        graph.init();
        // No viewResized() came before this, so there is no area to divide. The tile has to keep
        // its default position and scale and not shrink to nothing.
        graph.setRoomId(1);
        QCOMPARE(graph.tile(0)->pos(), QPointF(0, 0));
        QCOMPARE(graph.tile(0)->scale(), 1.0);
    }
};

TARVO_TEST(TempRoomGraphTest)
#include "temp-room-graph-test.moc"
