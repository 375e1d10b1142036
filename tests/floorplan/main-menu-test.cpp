/*
 * Builds the main menu from small XML documents and checks its entries, their places in the
 * column, selection, scrolling and enabled state. createMenu() replaces the entries with those of
 * the node it is given and puts the exit entry last. An entry is looked up by its order_id, the
 * exit entry by 100, while selection and reports use the pair of tab and floor. Scrolling moves
 * the root item, so an entry's place in the view is its own y plus that of the root item. The last
 * test reads the sample house instead.
 */
#include "common/test-registry.h"
#include "floorplan/bck-menu-item.h"
#include "floorplan/main-menu.h"
#include "floorplan/menu-item.h"
#include "scene-touch.h"

#include <QDomDocument>
#include <QFile>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QtTest>

class MainMenuTest : public QObject
{
    Q_OBJECT

private slots:
    void buildsEntriesInDocumentOrder();
    void rebuildOnReconnectionHasNoDuplicates();
    void duplicateOrderIdReplacesEntry();
    void orderId100TakesExitKey();
    void namesAreShownAsText();
    void clickSelectsAndReports();
    void verticalDragCancelsClick();
    void scrollingStaysInBounds();
    void exitEntryHasItsPlaceBeforeAnyMenu();
    void scrollMarkFollowsTheColumn();
    void resizeKeepsTheLastEntryInReach();
    void enabledStateReachesEveryEntry();
    void inactiveMenuLightsNoEntry();
    void scrollToSelectedBringsTheEntryIntoView();
    void sampleHouseMenuShowsItsFloors();

private:
    static QDomNode menuNode(QDomDocument &doc, const QString &entries)
    {
        // The node returned is part of the caller's document, so that document has to stay alive
        // while the menu is built. It is the menuConfig element, the first child of the module.
        doc.setContent(QStringLiteral("<module name=\"menu\"><menuConfig>%1</menuConfig></module>").arg(entries));
        return doc.documentElement().firstChild();
    }
    static QString entry(int order, int tab, int floor, const QString &name)
    {
        // The order_id also serves as icon_id. The name goes in unescaped, so it must not contain
        // characters special to XML.
        return QStringLiteral("<item order_id=\"%1\" tab_id=\"%2\" f_id=\"%3\" icon_id=\"%1\" name=\"%4\"/>")
            .arg(order)
            .arg(tab)
            .arg(floor)
            .arg(name);
    }
    static QString threeEntries()
    {
        // The order_ids run 3, 1, 2 on purpose: the result differs depending on whether entries
        // are placed by document order or by order_id. Order 1 is the one entry on another tab.
        return entry(3, 0, 7, QStringLiteral("Parter")) + entry(1, 1, 0, QStringLiteral("Ogrzewanie"))
            + entry(2, 0, 8, QStringLiteral("Piętro"));
    }
    static QStringList texts(MainMenu &menu)
    {
        QStringList list;
        for (MenuItem *e : menu.entries())
            list << e->text();
        return list;
    }
    static QList<qreal> ys(MainMenu &menu)
    {
        QList<qreal> list;
        for (MenuItem *e : menu.entries())
            list << e->background()->y();
        return list;
    }
};

void MainMenuTest::buildsEntriesInDocumentOrder()
{
    MainMenu menu(nullptr, 120, 400);
    QCOMPARE(texts(menu), QStringList{QStringLiteral("Wyjście")});
    QDomDocument doc;
    menu.createMenu(menuNode(doc, threeEntries()));
    QCOMPARE(texts(menu), (QStringList{"Parter", "Ogrzewanie", "Piętro", "Wyjście"}));
    const QList<qreal> y = ys(menu);
    for (int i = 1; i < y.count(); ++i)
        QVERIFY(y.at(i) > y.at(i - 1));
    // The answer is the order_id, not the position: floor 8 comes third in the document but has
    // order_id 2. An unknown pair gives 0.
    QCOMPARE(menu.findItemId(0, 8), 2);
    QCOMPARE(menu.findItemId(0, 9), 0);
    QVERIFY(menu.itemExists(1, 0));
    QVERIFY(menu.itemExists(-1, 0));
    QVERIFY(!menu.itemExists(5, 0));
    // The column ends exactly at the lower edge of the exit entry. The scroll limits are computed
    // from this height, so a wrong value would hide the exit or leave a gap.
    QCOMPARE(menu.rootItem()->rect().height(), y.last() + menu.item(100)->background()->boundingRect().height());
    // Controller entries wait for the controls to be enabled.
    QVERIFY(!menu.item(3)->background()->isEnabled());
    QVERIFY(menu.item(100)->background()->isEnabled());
}

void MainMenuTest::rebuildOnReconnectionHasNoDuplicates()
{
    MainMenu menu(nullptr, 120, 400);
    QGraphicsScene scene;
    scene.addItem(menu.rootItem());
    QDomDocument doc;
    menu.createMenu(menuNode(doc, threeEntries()));
    const QList<qreal> firstLayout = ys(menu);
    // The scene count includes child items, so pictures or captions left over from the first build
    // would show even if entries() looks right.
    const int itemCount = scene.items().count();
    QDomDocument again;
    menu.createMenu(menuNode(again, threeEntries()));
    QCOMPARE(texts(menu), (QStringList{"Parter", "Ogrzewanie", "Piętro", "Wyjście"}));
    QCOMPARE(ys(menu), firstLayout);
    QCOMPARE(scene.items().count(), itemCount);
    // A smaller menu shrinks the column.
    QDomDocument smaller;
    menu.createMenu(menuNode(smaller, entry(1, 1, 0, QStringLiteral("Ogrzewanie"))));
    QCOMPARE(texts(menu), (QStringList{"Ogrzewanie", "Wyjście"}));
    // The first entry starts at 10 and the exit follows directly below it, with the entry's height
    // cut to whole pixels.
    QCOMPARE(menu.entries().last()->background()->y(),
             10 + int(menu.entries().first()->background()->boundingRect().height()));
    QVERIFY(!menu.itemExists(0, 7));
}

void MainMenuTest::duplicateOrderIdReplacesEntry()
{
    MainMenu menu(nullptr, 120, 400);
    QDomDocument doc;
    menu.createMenu(menuNode(doc, entry(1, 0, 7, QStringLiteral("A")) + entry(1, 0, 8, QStringLiteral("B"))));
    // The later entry wins and takes the place at the top, so the replaced one must not leave an
    // empty slot of its height.
    QCOMPARE(texts(menu), (QStringList{"B", "Wyjście"}));
    QCOMPARE(menu.findItemId(0, 8), 1);
    QVERIFY(!menu.itemExists(0, 7));
    QCOMPARE(menu.entries().first()->background()->y(), 10.0);
}

void MainMenuTest::namesAreShownAsText()
{
    MainMenu menu(nullptr, 120, 400);
    QDomDocument doc;
    // Escaping makes the name valid in the XML attribute, and the parser undoes it, so the menu
    // receives the raw angle brackets. A caption set as HTML would swallow the tags, and
    // toPlainText() would no longer return the name.
    const QString name = QStringLiteral("<b>Parter</b> & <img src=x>");
    doc.setContent(QStringLiteral("<module><menuConfig><item order_id=\"1\" tab_id=\"0\" f_id=\"1\" "
                                  "icon_id=\"../../etc\" name=\"%1\"/></menuConfig></module>")
                       .arg(name.toHtmlEscaped()));
    menu.createMenu(doc.documentElement().firstChild());
    // The caption sits two levels below the background, hence the nested loops. The count is
    // checked before first() is called, which needs a list that is not empty.
    const QList<QGraphicsTextItem *> captions = [&] {
        QList<QGraphicsTextItem *> list;
        for (QGraphicsItem *child : menu.item(1)->background()->childItems()) {
            for (QGraphicsItem *grandChild : child->childItems()) {
                if (auto *text = dynamic_cast<QGraphicsTextItem *>(grandChild))
                    list << text;
            }
        }
        return list;
    }();
    QCOMPARE(captions.count(), 1);
    QCOMPARE(captions.first()->toPlainText(), name);
}

void MainMenuTest::orderId100TakesExitKey()
{
    MainMenu menu(nullptr, 120, 400);
    QDomDocument doc;
    // 100 is also the key of the exit entry. The controller's entry gets the key, so the exit can
    // no longer be found by its pair and findItemId() returns 0, yet it remains at the end of the
    // column.
    menu.createMenu(menuNode(doc, entry(100, 2, 0, QStringLiteral("Podlewanie"))));
    QCOMPARE(menu.findItemId(2, 0), 100);
    QCOMPARE(menu.findItemId(-1, 0), 0);
    QCOMPARE(texts(menu), (QStringList{"Podlewanie", "Wyjście"}));
}

void MainMenuTest::clickSelectsAndReports()
{
    MainMenu menu(nullptr, 120, 400);
    QGraphicsScene scene;
    scene.addItem(menu.rootItem());
    QDomDocument doc;
    menu.createMenu(menuNode(doc, threeEntries()));
    // Entries from the controller start disabled, so the menu has to be enabled before one of them
    // is clicked.
    menu.setEnabled(true);
    QSignalSpy selected(&menu, &MainMenu::itemSelected);
    QSignalSpy pressed(&menu, &MainMenu::menuPressed);
    QSignalSpy released(&menu, &MainMenu::menuReleased);
    BckMenuItem *bck = menu.item(2)->background();
    const QPoint at = bck->mapToScene(bck->boundingRect().center()).toPoint();
    SceneTouch::pressItem(bck, at);
    // A sideways move of 30 px does not spoil the click, unlike a vertical one, which counts as
    // scrolling.
    SceneTouch::moveItem(bck, at + QPoint(30, 0));
    SceneTouch::releaseItem(bck, at + QPoint(30, 0));
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0), (QList<QVariant>{0, 8}));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(released.count(), 1);
    QVERIFY(menu.item(2)->isSelected());
    QVERIFY(!menu.item(3)->isSelected());

    menu.selectItem(0, 7);
    QVERIFY(menu.item(3)->isSelected());
    QVERIFY(!menu.item(2)->isSelected());
    // A pair that no entry has clears the selection instead of keeping the old one.
    menu.selectItem(5, 5);
    QVERIFY(!menu.item(3)->isSelected());

    // The exit entry shows selected while the close question is open.
    BckMenuItem *exitBck = menu.item(100)->background();
    const QPoint exitAt = exitBck->mapToScene(exitBck->boundingRect().center()).toPoint();
    SceneTouch::pressItem(exitBck, exitAt);
    SceneTouch::releaseItem(exitBck, exitAt);
    QCOMPARE(selected.last(), (QList<QVariant>{-1, 0}));
    QVERIFY(menu.item(100)->isSelected());
    menu.hoverOutExitItem();
    QVERIFY(!menu.item(100)->isSelected());
}

void MainMenuTest::verticalDragCancelsClick()
{
    MainMenu menu(nullptr, 120, 400);
    QGraphicsScene scene;
    scene.addItem(menu.rootItem());
    QDomDocument doc;
    menu.createMenu(menuNode(doc, threeEntries()));
    QSignalSpy selected(&menu, &MainMenu::itemSelected);
    BckMenuItem *bck = menu.item(1)->background();
    SceneTouch::pressItem(bck, QPoint(50, 50));
    // From 50 to 80 is 30 px, the same distance as in clickSelectsAndReports(), but downwards.
    SceneTouch::moveItem(bck, QPoint(50, 80));
    SceneTouch::releaseItem(bck, QPoint(50, 80));
    QCOMPARE(selected.count(), 0);
    QVERIFY(!menu.item(1)->isSelected());
}

void MainMenuTest::scrollingStaysInBounds()
{
    MainMenu tall(nullptr, 120, 30);
    QDomDocument doc;
    tall.createMenu(menuNode(doc, threeEntries()));
    const qreal contentHeight = tall.rootItem()->rect().height();
    QVERIFY(contentHeight > 30);
    // The argument is a distance to move, not a target. The column may lie between 30 -
    // contentHeight, with the exit at the bottom, and 0. So +50 stays at 0, -1000 stops at the
    // lower limit, another -5 changes nothing, +7 gives 37 - contentHeight and +1000 returns to 0.
    tall.bckButtonYCord(50);
    QCOMPARE(tall.rootItem()->y(), 0.0);
    tall.bckButtonYCord(-1000);
    QCOMPARE(tall.rootItem()->y(), 30 - contentHeight);
    tall.bckButtonYCord(-5);
    QCOMPARE(tall.rootItem()->y(), 30 - contentHeight);
    tall.bckButtonYCord(7);
    QCOMPARE(tall.rootItem()->y(), 37 - contentHeight);
    tall.bckButtonYCord(1000);
    QCOMPARE(tall.rootItem()->y(), 0.0);

    // If the content is shorter than the view, 5000 minus its height is positive and no use as a
    // lower limit; the column has to stay at 0.
    MainMenu roomy(nullptr, 120, 5000);
    QDomDocument doc2;
    roomy.createMenu(menuNode(doc2, threeEntries()));
    roomy.bckButtonYCord(-100);
    roomy.bckButtonYCord(100);
    QCOMPARE(roomy.rootItem()->y(), 0.0);
}

// Before the controller's menu arrives the exit entry alone sits at the top,
// 10 px down (the member order once left its place undefined).
void MainMenuTest::exitEntryHasItsPlaceBeforeAnyMenu()
{
    MainMenu menu(nullptr, 150, 400);
    BckMenuItem *exitBck = menu.item(100)->background();
    // The division is in whole numbers: 150 / 2 = 75 and 135 / 2 = 67, so x is 8 and not 7.5. The
    // test has to round in the same way to match.
    QCOMPARE(exitBck->pos(), QPointF(150 / 2 - (150 - 15) / 2, 10));
    QVERIFY(qIsFinite(exitBck->scenePos().y()));
    QVERIFY(!menu.scrollMark()->isVisible());
    QCOMPARE(menu.rootItem()->y(), 0.0);
    // An empty menu puts it back there.
    menu.createMenu(QDomNode());
    QCOMPARE(exitBck->pos().y(), 10.0);
}

void MainMenuTest::scrollMarkFollowsTheColumn()
{
    MainMenu menu(nullptr, 120, 100);
    QDomDocument doc;
    menu.createMenu(menuNode(doc, threeEntries()));
    const qreal contentHeight = menu.rootItem()->rect().height();
    QVERIFY(contentHeight > 200);
    QGraphicsRectItem *mark = menu.scrollMark();
    QVERIFY(mark->isVisible());
    // At the top: the mark at the top of the view, its length the view's share.
    QCOMPARE(mark->mapToScene(mark->rect().topLeft()).y(), 0.0);
    QVERIFY(mark->rect().height() < 100);
    QVERIFY(mark->rect().right() <= 120);
    // At the bottom: the mark ends at the view's bottom.
    menu.bckButtonYCord(-10000);
    // -10000 is far more than the content height, so the column stops at its lower limit.
    QCOMPARE(menu.rootItem()->y(), 100 - contentHeight);
    QCOMPARE(mark->mapToScene(mark->rect().bottomLeft()).y(), 100.0);
    // A view tall enough for every entry needs no mark.
    menu.resizeMenu(120, 5000);
    QVERIFY(!mark->isVisible());
    QCOMPARE(menu.rootItem()->y(), 0.0);
}

void MainMenuTest::resizeKeepsTheLastEntryInReach()
{
    MainMenu menu(nullptr, 120, 2000);
    QDomDocument doc;
    menu.createMenu(menuNode(doc, threeEntries()));
    const qreal contentHeight = menu.rootItem()->rect().height();
    // Shrinking the view leaves the column where it was; scrolling reaches
    // the exit entry at the new bottom.
    menu.resizeMenu(120, 100);
    QCOMPARE(menu.rootItem()->y(), 0.0);
    menu.bckButtonYCord(-10000);
    QCOMPARE(menu.rootItem()->y(), 100 - contentHeight);
    BckMenuItem *exitBck = menu.item(100)->background();
    QCOMPARE(exitBck->mapToScene(exitBck->boundingRect().bottomLeft()).y(), 100.0);
    // Growing it again pulls the column down so that no gap opens below it.
    menu.resizeMenu(120, 150);
    // The lower limit rises from 100 - contentHeight to 150 - contentHeight, so the column moves
    // down by 50 px. At 2000 everything fits and it returns to 0.
    QCOMPARE(menu.rootItem()->y(), 150 - contentHeight);
    menu.resizeMenu(120, 2000);
    QCOMPARE(menu.rootItem()->y(), 0.0);
}

void MainMenuTest::enabledStateReachesEveryEntry()
{
    MainMenu menu(nullptr, 120, 400);
    QDomDocument doc;
    menu.createMenu(menuNode(doc, threeEntries()));
    menu.setEnabled(true);
    for (MenuItem *e : menu.entries())
        QVERIFY(e->background()->isEnabled());
    // Disabling reaches the exit entry too, although that one is enabled from the start without a
    // call to setEnabled().
    menu.setEnabled(false);
    for (MenuItem *e : menu.entries())
        QVERIFY(!e->background()->isEnabled());
    QVERIFY(!menu.isMenuOpened());
}

// An inactive menu is dimmed and lights nothing, whatever is selected
// meanwhile; active again, it lights the entry selected last.
void MainMenuTest::inactiveMenuLightsNoEntry()
{
    MainMenu menu(nullptr, 120, 400);
    QDomDocument doc;
    menu.createMenu(menuNode(doc, threeEntries()));
    // An entry can look lit through its own selection, its background's selection or hovering, so
    // the three are checked together; one left on would show here.
    auto lit = [&menu] {
        QStringList names;
        for (MenuItem *e : menu.entries()) {
            if (e->isSelected() || e->background()->isSelected() || e->background()->isHovered())
                names << e->text();
        }
        return names;
    };
    menu.setEnabled(true);
    menu.selectItem(0, 7);
    QCOMPARE(lit(), QStringList{QStringLiteral("Parter")});
    QCOMPARE(menu.rootItem()->opacity(), 1.0);

    menu.setEnabled(false);
    QVERIFY(menu.rootItem()->opacity() < 0.5);
    QCOMPARE(lit(), QStringList());
    // This selection is made while the menu is inactive: it must not light up now but has to be
    // remembered, since enabling the menu again shows Ogrzewanie and not Parter.
    menu.selectItem(1, 0);
    QCOMPARE(lit(), QStringList());

    menu.setEnabled(true);
    QCOMPARE(menu.rootItem()->opacity(), 1.0);
    QCOMPARE(lit(), QStringList{QStringLiteral("Ogrzewanie")});
}

// The selected entry is brought into the view from below and from above;
// an entry in view, or no selection, leaves the column where it is.
void MainMenuTest::scrollToSelectedBringsTheEntryIntoView()
{
    MainMenu tall(nullptr, 120, 60);
    QDomDocument doc;
    tall.createMenu(menuNode(doc, threeEntries()));
    // Room for one entry and a bit: never all of them.
    const int viewHeight = int(tall.item(3)->background()->boundingRect().height()) + 10;
    tall.resizeMenu(120, viewHeight);
    // The column's y is 0 or negative, so adding it turns an entry's y into a place in the view.
    // Both edges have to be inside; an entry partly cut off does not count.
    auto inView = [&tall, viewHeight](int order) {
        const BckMenuItem *bck = tall.item(order)->background();
        const qreal top = bck->y() + tall.rootItem()->y();
        return top >= 0 && top + bck->boundingRect().height() <= viewHeight;
    };
    // No entry has the pair 0, 0, so this leaves nothing selected.
    tall.selectItem(0, 0);
    tall.scrollToSelected();
    QCOMPARE(tall.rootItem()->y(), 0.0);

    tall.selectItem(0, 8); // the last entry before the exit
    tall.scrollToSelected();
    QVERIFY(inView(2));
    const qreal scrolled = tall.rootItem()->y();
    QVERIFY(scrolled < 0);
    // A second call must not move the column, as the entry is already in view.
    tall.scrollToSelected();
    QCOMPARE(tall.rootItem()->y(), scrolled);

    // The column is still scrolled, so the first entry now lies above the view and has to be
    // brought back from there.
    tall.selectItem(0, 7); // the first entry
    tall.scrollToSelected();
    QVERIFY(inView(3));
}

void MainMenuTest::sampleHouseMenuShowsItsFloors()
{
    const QString house = qEnvironmentVariable("TARVO_SOURCE_DIR") + QStringLiteral("/simulator/house/");
    auto load = [&](const QString &name, QDomDocument &doc) {
        QFile file(house + name);
        // A failing QVERIFY2 returns from the lambda alone. The test is marked as failed but goes
        // on, with a document that was not filled.
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
        QVERIFY(doc.setContent(&file));
    };
    QDomDocument menuDoc;
    QDomDocument floorsDoc;
    load(QStringLiteral("05-menu.xml"), menuDoc);
    load(QStringLiteral("10-floorMgr.xml"), floorsDoc);
    MainMenu menu(nullptr, 120, 600);
    // The network manager hands over the module's first child.
    menu.createMenu(menuDoc.documentElement().firstChildElement(QStringLiteral("module")).firstChild());
    const QDomElement floors = floorsDoc.documentElement()
                                   .firstChildElement(QStringLiteral("module"))
                                   .firstChildElement(QStringLiteral("floorsConfig"));
    int count = 0;
    // Each floor in the sample has to have a menu entry on tab 0. The count is checked afterwards
    // because a missing floorsConfig element would let the loop pass without a single check.
    for (QDomElement f = floors.firstChildElement(); !f.isNull(); f = f.nextSiblingElement(), ++count)
        QVERIFY2(menu.itemExists(0, f.attribute(QStringLiteral("f_id")).toInt()), qPrintable(f.attribute("name")));
    QCOMPARE(count, 4);
    QVERIFY(menu.itemExists(1, 0));
    QCOMPARE(menu.entries().last()->text(), QStringLiteral("Wyjście"));
    for (MenuItem *e : menu.entries())
        QVERIFY2(e->background()->boundingRect().height() > 50, qPrintable(e->text()));
}

TARVO_TEST(MainMenuTest)
#include "main-menu-test.moc"
