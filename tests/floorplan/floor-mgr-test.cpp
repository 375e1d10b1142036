/*
 * Loads floors from small XML transfers into a floor manager and checks what it derives from them:
 * which ids count, which floor is current, how a picture is fitted and centred, and when its
 * pixels are decoded. Pictures and view size have to be in place before the transfer, since it
 * measures one against the other. The tests then change the floor or the zoom and read back the
 * floor data, the items and the published scale. The settings are global, so each test activates a
 * fixture of its own before loading.
 */
#include "common/test-registry.h"
#include "floor-fixture.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/floor-item.h"

#include <QDomDocument>
#include <QGraphicsRectItem>
#include <QSignalSpy>
#include <QtTest>

class FloorMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void buildsFloorsFittedAndCentred();
    void skipsBadIdsAndFirstValidIsCurrent();
    void nextFloor_data();
    void nextFloor();
    void zoomStepsEveryFloor();
    void changeFloorSwitchesOpacity();
    void resentFloorsUpdateInPlace();
    void missingPictureGetsNaturalScale();
    void unknownFloorsAreIgnored();
    void shownScaleFollowsTheCurrentFloor();
    void picturesDecodedWhenFirstShown();
    void oversizedPictureIsRefused();

private:
    // The node belongs to doc's tree, so the caller supplies doc and keeps it for the call;
    // setContent throws away what doc held before.
    static QDomNode module(const QString &xml, QDomDocument &doc)
    {
        doc.setContent(xml);
        return doc.documentElement();
    }
};

void FloorMgrTest::buildsFloorsFittedAndCentred()
{
    FloorFixture fx;
    fx.addFloor(1, QSize(1600, 1000), QColor(10, 200, 30));
    fx.activate(800, 600);
    FloorMgr mgr;
    QSignalSpy ready(&mgr, &FloorMgr::settingsFloorsReady);
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1}), doc));
    QCOMPARE(ready.count(), 1);
    FloorDataStruct *f = mgr.getFloorData(1);
    QVERIFY(f);
    // The smaller ratio wins: 800/1600 is 50 %, 600/1000 is 60 %. At 50 % the picture is 800 x
    // 500, which leaves 100 px of height, half of it above.
    QCOMPARE(f->min_scale, 50);
    QCOMPARE(f->scale, 50);
    QCOMPARE(f->min_size, QSize(800, 500));
    QCOMPARE(f->pos_x, 0);
    QCOMPARE(f->pos_y, 50);
    QCOMPARE(f->item->pos(), QPointF(0, 50));
    QCOMPARE(f->item->opacity(), 0.0);
    // The pixels, and the background colour read from them, wait until the
    // floor is shown.
    QVERIFY(!f->item->hasPicture());
    QCOMPARE(f->item->boundingRect(), QRectF(0, 0, 1600, 1000));
    mgr.changeFloor(1, true);
    QVERIFY(f->item->hasPicture());
    QCOMPARE(f->item->boundingRect(), QRectF(0, 0, 1600, 1000));
    // JPEG is lossy, so the colour read back may be slightly off; hence the tolerance.
    QVERIFY(qAbs(f->bck_color.green() - 200) < 8);
    QCOMPARE(mgr.getFloorName(1), QStringLiteral("Floor 1"));
    QCOMPARE(Singleton::getInstance()->floorScale, 50);
}

void FloorMgrTest::skipsBadIdsAndFirstValidIsCurrent()
{
    FloorFixture fx;
    fx.activate(400, 300);
    FloorMgr mgr;
    QDomDocument doc;
    // The ids 0, -2, "abc" and a missing one are dropped. The keys come out in ascending order,
    // while the current floor is the first valid one in the transfer: 3, though 1 is smaller.
    mgr.settingsFloorsConfig(module(QStringLiteral("<module name=\"floorMgr\"><floorsConfig>"
                                                   "<floor f_id=\"0\" name=\"zero\"/><floor name=\"none\"/>"
                                                   "<floor f_id=\"abc\"/><floor f_id=\"-2\"/>"
                                                   "<floor f_id=\"3\" name=\"three\"/><floor f_id=\"1\"/>"
                                                   "</floorsConfig></module>"),
                                    doc));
    QCOMPARE(mgr.floors().keys(), (QList<int>{1, 3}));
    QCOMPARE(mgr.getCurrFloorId(), 3);
    QCOMPARE(mgr.getCurrFloorData()->name, QStringLiteral("three"));
}

void FloorMgrTest::nextFloor_data()
{
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("next");
    // Direction 1 goes to the next higher id and 0 to the next lower, wrapping at the ends: from 7
    // up leads to 2, from 2 down to 7. The ids have gaps, so adding or subtracting 1 would miss.
    QTest::newRow("up wraps") << QList<int>{2, 5, 7} << 7 << 1 << 2;
    QTest::newRow("down") << QList<int>{2, 5, 7} << 7 << 0 << 5;
    QTest::newRow("down wraps") << QList<int>{2, 5, 7} << 2 << 0 << 7;
    QTest::newRow("up") << QList<int>{2, 5, 7} << 2 << 1 << 5;
    QTest::newRow("one floor") << QList<int>{4} << 4 << 1 << 4;
    QTest::newRow("one floor down") << QList<int>{4} << 4 << 0 << 4;
}

void FloorMgrTest::nextFloor()
{
    QFETCH(QList<int>, ids);
    QFETCH(int, current);
    QFETCH(int, direction);
    QFETCH(int, next);
    FloorFixture fx;
    fx.activate(400, 300);
    FloorMgr mgr;
    QCOMPARE(mgr.getNextFloorId(1), 0);
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml(ids), doc));
    mgr.changeFloor(current, true);
    QCOMPARE(mgr.getNextFloorId(direction), next);
}

void FloorMgrTest::zoomStepsEveryFloor()
{
    FloorFixture fx;
    fx.addFloor(1, QSize(800, 600));
    fx.addFloor(2, QSize(400, 400));
    fx.activate(400, 300);
    FloorMgr mgr;
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1, 2}), doc));
    const int min1 = mgr.getFloorData(1)->min_scale;
    const int min2 = mgr.getFloorData(2)->min_scale;
    QCOMPARE(min1, 50);
    QCOMPARE(min2, 75);

    // The second argument names the floor whose minimum decides whether a step down is allowed;
    // the step itself then goes to every floor. Floor 1 is at its minimum of 50 here, so nothing
    // moves.
    mgr.changeScale(-1, 1);
    QCOMPARE(mgr.getFloorData(1)->scale, min1);
    mgr.changeScale(2, 1);
    QCOMPARE(mgr.getFloorData(1)->scale, min1 + 2);
    QCOMPARE(mgr.getFloorData(2)->scale, min2 + 2);
    QCOMPARE(mgr.getFloorData(2)->item->transform().m11(), (min2 + 2) / 100.0);
    // The limit is compared before the step: floor 2 stands at 77, above its 75, so the whole -5
    // is applied and gives 72, and floor 1 goes from 52 to 47. Below the minimum, the next step
    // down is refused.
    mgr.changeScale(-5, 2);
    QCOMPARE(mgr.getFloorData(1)->scale, min1 - 3);
    mgr.changeScale(-1, 2);
    QCOMPARE(mgr.getFloorData(1)->scale, min1 - 3);
    mgr.changeScale(0, 2);
    QCOMPARE(mgr.getFloorData(2)->scale, min2 - 3);
    mgr.setMinimalScale();
    QCOMPARE(mgr.getFloorData(1)->scale, min1);
    QCOMPARE(mgr.getFloorData(2)->transform.m22(), min2 / 100.0);

    // A zoom closes an open popup through the shown floor.
    QSignalSpy clicked(mgr.getFloorData(2)->item, &FloorItem::floorClicked);
    mgr.getFloorData(2)->item->setSendFloorClick(true);
    mgr.changeScale(1, 2);
    QCOMPARE(clicked.count(), 1);
}

void FloorMgrTest::changeFloorSwitchesOpacity()
{
    FloorFixture fx;
    fx.activate(400, 300);
    FloorMgr mgr;
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1, 2}), doc));
    QSignalSpy changed(&mgr, &FloorMgr::floorChanged);
    mgr.changeFloor(1, true);
    QCOMPARE(mgr.getFloorData(1)->item->opacity(), 1.0);
    mgr.changeFloor(2, true);
    QCOMPARE(mgr.getFloorData(1)->item->opacity(), 0.0);
    QCOMPARE(mgr.getFloorData(2)->item->opacity(), 1.0);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.last().at(0).toInt(), 2);
    // Without the immediate flag the change fades, 500 ms to show and 200 ms to hide. The state is
    // read right after the call, while both animations have only just started.
    mgr.changeFloor(1, false);
    QCOMPARE(mgr.getFloorData(1)->show_animation->state(), QAbstractAnimation::Running);
    QCOMPARE(mgr.getFloorData(2)->hide_animation->state(), QAbstractAnimation::Running);
    QCOMPARE(mgr.getFloorData(1)->show_animation->duration(), 500);
    QCOMPARE(mgr.getFloorData(2)->hide_animation->duration(), 200);
}

void FloorMgrTest::resentFloorsUpdateInPlace()
{
    FloorFixture fx;
    fx.addFloor(1, QSize(400, 300));
    fx.activate(400, 300);
    FloorMgr mgr;
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1}), doc));
    FloorItem *item = mgr.getFloorData(1)->item;
    mgr.changeFloor(1, true);
    // The picture file is replaced under the same name, so the fit falls from 100 % to 50 %
    // although the item stays the same object. Pointers to the item held elsewhere, and child
    // items on it, depend on that.
    fx.addFloor(1, QSize(800, 600));
    QDomDocument doc2;
    mgr.settingsFloorsConfig(module(QStringLiteral("<module><floorsConfig><floor f_id=\"1\" name=\"Renamed\"/>"
                                                   "<floor f_id=\"2\"/></floorsConfig></module>"),
                                    doc2));
    QCOMPARE(mgr.floors().count(), 2);
    QCOMPARE(mgr.getFloorData(1)->item, item);
    QCOMPARE(mgr.getFloorName(1), QStringLiteral("Renamed"));
    QCOMPARE(mgr.getFloorData(1)->min_scale, 50);
    QCOMPARE(mgr.getCurrFloorId(), 1);
}

void FloorMgrTest::missingPictureGetsNaturalScale()
{
    FloorFixture fx;
    fx.activate(400, 300);
    FloorMgr mgr;
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({9}), doc));
    QCOMPARE(mgr.getFloorData(9)->scale, 100);
    fx.addFloor(8, QSize(400, 300));
    // A view without width would fit the picture at 0 %, so floor 8 gets 100 % even though its
    // picture exists. The next activate sets the width again.
    Singleton::getInstance()->viewWidth = 0;
    QDomDocument doc2;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({8}), doc2));
    QCOMPARE(mgr.getFloorData(8)->scale, 100);
}

void FloorMgrTest::unknownFloorsAreIgnored()
{
    FloorFixture fx;
    fx.activate(400, 300);
    FloorMgr mgr;
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1}), doc));
    QSignalSpy changed(&mgr, &FloorMgr::floorChanged);
    mgr.changeFloor(42, false);
    // An unknown id stops the zoom for every floor, not just for the missing one: floor 1 keeps
    // its minimum.
    mgr.changeScale(1, 42);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(mgr.getCurrFloorId(), 1);
    QCOMPARE(mgr.getFloorData(1)->scale, mgr.getFloorData(1)->min_scale);
    QVERIFY(!mgr.getMainViewFloorItem(42));
    QVERIFY(mgr.getFloorName(42).isEmpty());
    QCOMPARE(mgr.floors().count(), 1);
    // A null node lists no floors, and those already loaded stay.
    mgr.settingsFloorsConfig(QDomNode());
    QCOMPARE(mgr.floors().count(), 1);
}

// FloorMgr owns the zoom of the floor shown: it publishes it by itself,
// without any view, whenever the current floor or the scales change.
void FloorMgrTest::shownScaleFollowsTheCurrentFloor()
{
    FloorFixture fx;
    fx.addFloor(1, QSize(800, 600));
    fx.addFloor(2, QSize(400, 400));
    fx.addFloor(3, QSize(400, 300));
    fx.activate(400, 300);
    Singleton *s = Singleton::getInstance();
    FloorMgr mgr;
    QCOMPARE(mgr.shownScale(), 0);

    // The floor shown first is the first floor (fit 50 %), not the floor
    // loaded last (fit 75 %).
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1, 2}), doc));
    QCOMPARE(mgr.shownScale(), 50);
    QCOMPARE(s->floorScale, 50);

    mgr.changeFloor(2, true);
    QCOMPARE(mgr.shownScale(), 75);
    QCOMPARE(s->floorScale, 75);
    mgr.changeScale(5, 2);
    QCOMPARE(s->floorScale, 80);
    QCOMPARE(mgr.getFloorData(1)->scale, 55);

    // A later transfer adding a floor (fit 100 %) leaves the shown zoom.
    QDomDocument more;
    // Floors that a transfer does not list stay loaded. The new one starts at its own fit, without
    // the 5 already added to the others.
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({3}), more));
    QCOMPARE(mgr.getFloorData(3)->scale, 100);
    QCOMPARE(s->floorScale, 80);

    mgr.setMinimalScale();
    QCOMPARE(s->floorScale, 75);
    mgr.changeFloor(42, true);
    QCOMPARE(s->floorScale, 75);
    mgr.changeFloor(3, true);
    QCOMPARE(s->floorScale, mgr.shownScale());
    QCOMPARE(s->floorScale, 100);

    mgr.clear();
    QCOMPARE(mgr.shownScale(), 0);
    QCOMPARE(s->floorScale, 0);
}

// Only the floor shown holds its pixels; the others are measured from their
// files' headers, so that their zoom and icons are right before they show.
void FloorMgrTest::picturesDecodedWhenFirstShown()
{
    FloorFixture fx;
    fx.addFloor(1, QSize(800, 600));
    fx.addFloor(2, QSize(400, 400), QColor(200, 20, 20));
    fx.activate(400, 300);
    FloorMgr mgr;
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1, 2}), doc));
    FloorDataStruct *second = mgr.getFloorData(2);
    // The icon is a child of the floor item, so the floor's position and scale move it: (200, 100)
    // times 0.75 is (150, 75), and the floor's offset (50, 0) makes it (200, 75). It has to come
    // out the same before and after the pixels are decoded.
    auto *icon = new QGraphicsRectItem(0, 0, 10, 10, second->item);
    icon->setPos(200, 100);
    QCOMPARE(second->min_scale, 75);
    QCOMPARE(second->pos_x, 50);
    QCOMPARE(second->min_size, QSize(300, 300));
    QCOMPARE(icon->scenePos(), QPointF(50 + 150, 75));
    QVERIFY(!mgr.getFloorData(1)->item->hasPicture());
    QVERIFY(!second->item->hasPicture());

    mgr.changeFloor(1, true);
    QVERIFY(mgr.getFloorData(1)->item->hasPicture());
    QVERIFY(!second->item->hasPicture());
    mgr.changeFloor(2, true);
    QCOMPARE(second->item->pixmap().size(), QSize(400, 400));
    QVERIFY(qAbs(second->bck_color.red() - 200) < 8);
    QCOMPARE(icon->scenePos(), QPointF(50 + 150, 75));
    // Equal cache keys mean both pixmaps share the same pixel data, so asking for the picture
    // makes no second copy.
    QCOMPARE(mgr.floorPicture(2).cacheKey(), second->item->pixmap().cacheKey());
    QVERIFY(mgr.floorPicture(42).isNull());

    // A resent transfer: the floor on screen shows its new picture at once,
    // the one shown before waits again.
    fx.addFloor(2, QSize(800, 800));
    QDomDocument again;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1, 2}), again));
    QCOMPARE(mgr.floors().count(), 2);
    QCOMPARE(second->item->pixmap().size(), QSize(800, 800));
    // 300/800 is 37.5 %, kept as a whole number: 38.
    QCOMPARE(second->min_scale, 38);
    QCOMPARE(icon->parentItem(), second->item);
    QVERIFY(!mgr.getFloorData(1)->item->hasPicture());
    QCOMPARE(mgr.getFloorData(1)->item->boundingRect(), QRectF(0, 0, 800, 600));

    // Another installation starts without pixels.
    mgr.clear();
    FloorFixture other;
    other.addFloor(2, QSize(400, 300));
    // The settings now point at the other directory: floor 2 has to come out as 400 x 300, not as
    // the 800 x 800 picture loaded under the same id.
    other.activate(400, 300);
    QDomDocument fresh;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({2}), fresh));
    QVERIFY(!mgr.getFloorData(2)->item->hasPicture());
    QCOMPARE(mgr.getFloorData(2)->min_scale, 100);
    mgr.changeFloor(2, true);
    QCOMPARE(mgr.getFloorData(2)->item->pixmap().size(), QSize(400, 300));
}

// A picture larger than any floor is refused, not allocated.
void FloorMgrTest::oversizedPictureIsRefused()
{
    FloorFixture fx;
    // Only 72,000 pixels, far fewer than in the 1600 x 1000 picture accepted above, so one side
    // that is too long is enough for a refusal.
    fx.addFloor(1, QSize(9000, 8));
    fx.activate(400, 300);
    FloorMgr mgr;
    QDomDocument doc;
    mgr.settingsFloorsConfig(module(FloorFixture::floorsXml({1}), doc));
    FloorDataStruct *floor = mgr.getFloorData(1);
    QVERIFY(floor->item->boundingRect().isEmpty());
    QCOMPARE(floor->scale, 100);
    // Being shown does not bring the picture in either; with no corner to read, the background is
    // grey.
    mgr.changeFloor(1, true);
    QVERIFY(!floor->item->hasPicture());
    QCOMPARE(floor->bck_color, QColor(Qt::gray));
}

TARVO_TEST(FloorMgrTest)
#include "floor-mgr-test.moc"
