/*
 * Loads one installation into the floor plan views, the configuration model and the menu, clears
 * it, and checks that neither the empty state nor the next installation shows traces of it. Plan
 * holds these parts together: load() feeds them generated XML and fake icons and records, and
 * clear() empties them. The same floor ids serve as circuit ids and menu order ids, so one list of
 * numbers predicts the content of each part. Leftovers are found by counting scene items and by
 * guarded pointers to the floor items.
 */
#include "common/fake-actor-source.h"
#include "common/test-registry.h"
#include "floor-fixture.h"
#include "floorplan/bck-menu-item.h"
#include "floorplan/config-item-model.h"
#include "floorplan/config-item-view.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-menu.h"
#include "floorplan/main-view.h"
#include "floorplan/menu-item.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/vgraphics-scene.h"

#include <QDomDocument>
#include <QGraphicsPixmapItem>
#include <QPointer>
#include <QtTest>

namespace {

QString menuXml(const QList<int> &floors)
{
    QString xml = QStringLiteral("<module name=\"menu\"><menuConfig>");
    for (int f : floors)
        xml += QStringLiteral("<item order_id=\"%1\" tab_id=\"0\" f_id=\"%1\" icon_id=\"1\" name=\"Floor %1\"/>").arg(f);
    return xml + QStringLiteral("</menuConfig></module>");
}

QList<ActorRecord> circuitRows(const QList<int> &ids)
{
    QList<ActorRecord> rows;
    for (int id : ids)
        rows.append({id, QStringLiteral("Circuit %1").arg(id), VendorXComfort});
    return rows;
}

// The floor-plan part of the main window, with one installation loaded the
// way the window builds it and cleared the way it drops it.
struct Plan
{
    // The order of these members matters: the views and the model are given the addresses of the
    // floor manager and the actor directory, so they are declared after them and destroyed before
    // them.
    MGraphicsView graphicsView;
    FloorMgr floorMgr;
    MainView mainView{nullptr, &graphicsView, &floorMgr};
    FakeActorSource models;
    ActorDirectory actors;
    ConfigItemView configView{nullptr, &floorMgr, &actors};
    ConfigItemModel model{nullptr, &actors};
    MainMenu menu{nullptr, 120, 400};

    Plan()
    {
        mainView.setView(400, 300);
        models.registerIn(&actors);
    }

    // Floors, a circuit and a motion icon per floor, the target rows and
    // the menu: built as often as `builds` says.
    void load(const QList<int> &floors, int builds)
    {
        QDomDocument floorsDoc;
        floorsDoc.setContent(FloorFixture::floorsXml(floors));
        QDomDocument menuDoc;
        menuDoc.setContent(menuXml(floors));
        // A second pass runs with no clear() in between, so each part has to replace what it built
        // before. The icon lists are appended to and must be emptied first; the records are
        // assigned whole.
        for (int i = 0; i < builds; ++i) {
            floorMgr.settingsFloorsConfig(floorsDoc.documentElement());
            mainView.settingsFloorsReady();
            models.icons.clear();
            for (int f : floors) {
                models.icons[ActorCircuit].append(FakeActorSource::icon(f, f, f, 10, 10));
                models.icons[ActorMotionSensor].append(FakeActorSource::icon(100 + f, 100 + f, f, 10, 10));
            }
            configView.settingsReady();
            models.records[ActorCircuit] = circuitRows(floors);
            model.settingsReady();
            menu.createMenu(menuDoc.documentElement().firstChild());
        }
    }

    void clear()
    {
        // The views are cleared before the floor manager, whose records point to the floor items
        // shown in the main scene. The null node at the end leaves the menu with its exit entry
        // alone.
        mainView.clear();
        configView.clear();
        model.clear();
        floorMgr.clear();
        menu.createMenu(QDomNode());
    }

    QList<int> floorsInMainScene() const
    {
        QList<int> ids;
        for (FloorDataStruct *floor : floorMgr.floors()) {
            if (floor->item && floor->item->scene() == mainView.getScene())
                ids << floor->f_id;
        }
        return ids;
    }

    int topLevelItems(QGraphicsScene *scene) const
    {
        // items() also lists children, such as the icons on a floor, so just the items without a
        // parent are counted.
        int n = 0;
        for (QGraphicsItem *item : scene->items()) {
            if (!item->parentItem())
                ++n;
        }
        return n;
    }

    QStringList menuTexts() const
    {
        QStringList texts;
        for (MenuItem *entry : menu.entries())
            texts << entry->text();
        return texts;
    }
};

} // namespace

class InstallationSwitchTest : public QObject
{
    Q_OBJECT

private slots:
    void clearLeavesNothingBehind();
    void nextInstallationIsExactlyItsOwn_data();
    void nextInstallationIsExactlyItsOwn();
};

void InstallationSwitchTest::clearLeavesNothingBehind()
{
    FloorFixture fx;
    for (int f : {1, 2, 3})
        fx.addFloor(f, QSize(800, 600));
    fx.activate(400, 300);
    Plan plan;
    plan.load({1, 2, 3}, 1);
    plan.mainView.showFloor(2, true);
    // 102 is 100 + 2, the id load() gives to the motion icon on floor 2, so clear() also has to
    // deal with a marked icon.
    plan.configView.markItemOnGraph(60, 102);

    // A QPointer turns null when its object is destroyed, so the checks after clear() prove that
    // the floor items were deleted and not just taken out of their scenes.
    QPointer<FloorItem> mainFloor = static_cast<FloorItem *>(plan.floorMgr.getFloorData(2)->item);
    QPointer<FloorItem> configFloor = static_cast<FloorItem *>(plan.configView.floorItem(2));
    QVERIFY(mainFloor && configFloor);
    const int arrows = 2;

    plan.clear();
    QVERIFY(!mainFloor);
    QVERIFY(!configFloor);
    QVERIFY(plan.floorMgr.floors().isEmpty());
    QCOMPARE(plan.floorMgr.getCurrFloorId(), 0);
    QCOMPARE(plan.mainView.getCurrFloorId(), 0);
    QCOMPARE(plan.graphicsView.backgroundBrush().style(), Qt::NoBrush);
    QCOMPARE(plan.topLevelItems(plan.mainView.getScene()), arrows);
    QVERIFY(!plan.mainView.getLeftArrow()->isVisible());
    QVERIFY(!plan.mainView.getRightArrow()->isVisible());
    QCOMPARE(plan.configView.getCurrFloorId(), 0);
    QVERIFY(!plan.configView.floorItem(2));
    for (int kind = 0; kind < ConfigItemView::KindCount; ++kind)
        QVERIFY(plan.configView.icons(ConfigItemView::IconKind(kind)).isEmpty());
    // Only the hint is left on the configuration plan.
    QCOMPARE(plan.configView.scene->items().size(), 1);
    QCOMPARE(plan.model.rowCount(), 0);
    QCOMPARE(plan.menuTexts(), QStringList{QStringLiteral("Wyjście")});

    // What pages ask afterwards finds nothing and breaks nothing.
    QCOMPARE(plan.configView.markCircuitItems(2), 0);
    QVERIFY(!plan.configView.getItem(60, 102));
    plan.configView.resetItemsOnGraph();
    QVERIFY(!plan.mainView.getCurrentFloorItem());
    plan.mainView.swipeChangeFloor(1);
    plan.mainView.changeFloorItemScale(10);
    plan.mainView.sceneMoved(5, 5);
    QCOMPARE(plan.floorMgr.getNextFloorId(1), 0);
}

void InstallationSwitchTest::nextInstallationIsExactlyItsOwn_data()
{
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");
    QTest::addColumn<int>("builds");
    // With fewer floors, 2 and 3 would show up as leftovers. With the same ids a leftover is
    // hidden behind its successor, so there the counts have to reveal it.
    QTest::newRow("fewer floors") << QList<int>{1, 2, 3} << QList<int>{1} << 1;
    QTest::newRow("other floor ids") << QList<int>{1, 2} << QList<int>{4, 5} << 1;
    QTest::newRow("more floors") << QList<int>{2} << QList<int>{1, 2, 3, 4} << 1;
    QTest::newRow("same ids, built twice") << QList<int>{1, 2, 3} << QList<int>{1, 2, 3} << 2;
    QTest::newRow("fewer floors, built twice") << QList<int>{1, 2, 3, 4} << QList<int>{3, 4} << 2;
}

void InstallationSwitchTest::nextInstallationIsExactlyItsOwn()
{
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    QFETCH(int, builds);
    FloorFixture fx;
    for (int f : {1, 2, 3, 4, 5})
        fx.addFloor(f, QSize(800, 600));
    fx.activate(400, 300);
    Plan plan;
    plan.load(first, builds);
    plan.clear();
    plan.load(second, builds);

    // The lists are compared in order, so the data rows name their ids ascending; the first of
    // them is the current floor after loading.
    QCOMPARE(plan.floorMgr.floors().keys(), second);
    QCOMPARE(plan.floorMgr.getCurrFloorId(), second.first());
    QCOMPARE(plan.floorsInMainScene(), second);
    // The floors and the two swipe arrows.
    QCOMPARE(plan.topLevelItems(plan.mainView.getScene()), second.size() + 2);

    for (int f : {1, 2, 3, 4, 5})
        QCOMPARE(plan.configView.floorItem(f) != nullptr, second.contains(f));
    QCOMPARE(plan.configView.getCurrFloorId(), second.first());
    QCOMPARE(plan.configView.icons(ConfigItemView::Circuits).keys(), second);
    QCOMPARE(plan.configView.icons(ConfigItemView::Motion).size(), second.size());
    // The floors and the hint.
    QCOMPARE(plan.topLevelItems(plan.configView.scene), second.size() + 1);
    for (int f : second)
        QCOMPARE(plan.configView.floorItem(f)->childItems().size(), 2);

    // The circuits, eight section headers and the pause.
    QCOMPARE(plan.model.rowCount(), second.size() + 9);
    for (int f : second)
        QVERIFY(plan.model.findItem(10, f).isValid());
    for (int f : first) {
        if (!second.contains(f))
            QVERIFY(!plan.model.findItem(10, f).isValid());
    }
    // This entry has to stay in the last row however many circuits come before it.
    QCOMPARE(plan.model.findItem(180, 1).row(), plan.model.rowCount() - 1);

    QStringList menu;
    for (int f : second)
        menu << QStringLiteral("Floor %1").arg(f);
    menu << QStringLiteral("Wyjście");
    QCOMPARE(plan.menuTexts(), menu);
}

TARVO_TEST(InstallationSwitchTest)
#include "installation-switch-test.moc"
