/*
 * Checks where Helper places a popup for a floor plan icon, using plain rectangles in a scene
 * without a view. The centre tests compare the calculated point and also the logged case, so they
 * pin down which angle range handled the icon. The popup tests build on the same centre and check
 * how the corner is kept inside the frame.
 */
#include "common/test-registry.h"
#include "core/helper.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QTest>

// Expected centres are those of the icon's rectangle turned about its origin
// (Qt turns clockwise on screen), truncated toward zero.
class PopupPlacementTest : public QObject
{
    Q_OBJECT

private:
    // An icon of exactly w x h (no pen) whose origin sits at (x, y) in the scene.
    static QGraphicsRectItem *icon(QGraphicsScene *scene, qreal x, qreal y, qreal angle, qreal w = 40, qreal h = 20)
    {
        // The scene owns the item. Without NoPen the outline would widen the bounding rectangle
        // and shift the centre.
        auto *item = scene->addRect(0, 0, w, h, QPen(Qt::NoPen));
        item->setPos(x, y);
        item->setRotation(angle);
        return item;
    }

private slots:
    void centre_data()
    {
        QTest::addColumn<qreal>("angle");
        QTest::addColumn<QPoint>("centre");
        QTest::addColumn<QString>("caseLine");
        // The unturned centre lies (20, 10) from the origin. Turned by an angle a it is x = 100 +
        // 20 cos a - 10 sin a and y = 100 + 20 sin a + 10 cos a. For 45 degrees that is 107.07 and
        // 121.21, so (107, 121).
        QTest::newRow("unrotated") << qreal(0) << QPoint(120, 110) << "case 1 angle: 0";
        QTest::newRow("90 belongs to case 1") << qreal(90) << QPoint(90, 120) << "case 1 angle: 90";
        QTest::newRow("45") << qreal(45) << QPoint(107, 121) << "case 1 angle: 45";
        // The fraction is dropped before the calculation: with the full 45.9 degrees x would be
        // 106.74 and give 106.
        QTest::newRow("45.9 is used as 45") << qreal(45.9) << QPoint(107, 121) << "case 1 angle: 45";
        QTest::newRow("180") << qreal(180) << QPoint(80, 90) << "case 2 angle: 180";
        QTest::newRow("135") << qreal(135) << QPoint(78, 107) << "case 2 angle: 135";
        QTest::newRow("270") << qreal(270) << QPoint(110, 80) << "case 3 angle: 270";
        QTest::newRow("-90") << qreal(-90) << QPoint(110, 80) << "case 3 angle: -90";
        // The semicolon belongs to the logged text of case 4 and has to match exactly.
        QTest::newRow("-1") << qreal(-1) << QPoint(120, 109) << "case 4 angle; -1";
        QTest::newRow("-30") << qreal(-30) << QPoint(122, 98) << "case 4 angle; -30";
        // Both ends of a full turn are accepted but land in different cases, 360 in case 4 and
        // -360 in case 1, with the same centre as at 0.
        QTest::newRow("360") << qreal(360) << QPoint(120, 110) << "case 4 angle; 360";
        QTest::newRow("-360") << qreal(-360) << QPoint(120, 110) << "case 1 angle: -360";
    }

    void centre()
    {
        QFETCH(qreal, angle);
        QFETCH(QPoint, centre);
        QFETCH(QString, caseLine);
        QGraphicsScene scene;
        QGraphicsRectItem *item = icon(&scene, 100, 100, angle);

        QTest::ignoreMessage(QtDebugMsg, "Helper::calcItemCenterScreenPosition x: 100 y: 100");
        const QByteArray line = "Helper::calcItemCenterScreenPosition " + caseLine.toLatin1();
        QTest::ignoreMessage(QtDebugMsg, line.constData());
        QCOMPARE(Helper::calcItemCenterScreenPosition(item), centre);
    }

    void angleBeyondAFullTurn()
    {
        QGraphicsScene scene;
        QGraphicsRectItem *item = icon(&scene, 100, 100, 361);
        // Past 360 no case applies: the function warns and returns the item's own position without
        // any offset.
        QTest::ignoreMessage(QtWarningMsg, "Helper::calcItemCenterScreenPosition unknown item angle: 361");
        QCOMPARE(Helper::calcItemCenterScreenPosition(item), QPoint(100, 100));
    }

    void centreOfAChildItem()
    {
        QGraphicsScene scene;
        QGraphicsRectItem *floor = scene.addRect(0, 0, 1000, 800, QPen(Qt::NoPen));
        floor->setPos(50, 30);
        auto *item = new QGraphicsRectItem(0, 0, 40, 20, floor);
        item->setPen(Qt::NoPen);
        item->setPos(100, 100);
        // The result is in scene coordinates, so the parent's offset counts: 50 + 100 + 20 = 170
        // and 30 + 100 + 10 = 140.
        QCOMPARE(Helper::calcItemCenterScreenPosition(item), QPoint(170, 140));
    }

    void popupCorner_data()
    {
        QTest::addColumn<QPointF>("iconPos");
        QTest::addColumn<QSize>("popup");
        QTest::addColumn<QPoint>("corner");
        // Frame 800 x 600; icon 40 x 20, unrotated, so its centre is pos + (20, 10).
        QTest::newRow("near the left edge") << QPointF(-10, 100) << QSize(200, 100) << QPoint(0, 120);
        // The popup is centred on the icon and then pushed back inside: 770 - 100 = 670 would end
        // at 870, so x becomes 800 - 200 = 600. At the left edge the lower limit is 0.
        QTest::newRow("30 px from the right edge") << QPointF(750, 100) << QSize(200, 100) << QPoint(600, 120);
        QTest::newRow("upper half goes below") << QPointF(300, 200) << QSize(200, 100) << QPoint(220, 220);
        // The centre is at y = 300, exactly half of 600, and still counts as the upper half. The
        // popup starts at the icon's lower edge, 310.
        QTest::newRow("middle of the height goes below") << QPointF(300, 290) << QSize(200, 100) << QPoint(220, 310);
        // Starting at 220 it would end at 620, so it is moved up to 600 - 400 = 200.
        QTest::newRow("below but too tall") << QPointF(300, 200) << QSize(200, 400) << QPoint(220, 200);
        // Above means that the popup ends at the icon's upper edge: 450 - 100 = 350.
        QTest::newRow("lower half goes above") << QPointF(300, 450) << QSize(200, 100) << QPoint(220, 350);
        // 350 - 500 is negative, so the top stops at 0.
        QTest::newRow("taller than the space above") << QPointF(300, 350) << QSize(200, 500) << QPoint(220, 0);
    }

    void popupCorner()
    {
        QFETCH(QPointF, iconPos);
        QFETCH(QSize, popup);
        QFETCH(QPoint, corner);
        QGraphicsScene scene;
        QGraphicsRectItem *item = icon(&scene, iconPos.x(), iconPos.y(), 0);
        QCOMPARE(Helper::calcDimmerRgbGraphicPosition(item, popup.width(), popup.height(), 800, 600), corner);
    }
};

TARVO_TEST(PopupPlacementTest)
#include "popup-placement-test.moc"
