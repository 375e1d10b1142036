/*
 * Exercises DScreen, a screen with a home picture, a list of destination rows and two text lines,
 * by building it from Singleton::destMap and reading back its geometry, selection and signals. A
 * test first fills the map through addDestination() where it needs rows, sets destinationIdx if a
 * profile is to be in use, and only then constructs and initialises the screen. Touches go through
 * SceneTouch to single items, and QSignalSpy counts what the screen emits. The map and the index
 * are shared by the whole process, so init() resets both before a test and cleanup() empties the
 * map after it.
 */
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/rect-item2.h"
#include "floorplan/simple-button-item.h"
#include "scene-touch.h"

#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QSignalSpy>
#include <QtTest>

// Qt Test runs the private slots in the order of declaration, with init() before and cleanup()
// after each test, and around each row of a data-driven one.
class DScreenTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsFollowTheDestinations();
    void noDestinationOnlyAddsProfile();
    void columnGivesThePictureWay_data();
    void columnGivesThePictureWay();
    void pressSelectsAndHomeConnects();
    void disabledScreenIgnoresInput();
    void scrollingAndKeepingTheSelectionVisible();
    void movedRowPressStillSelectsButDoesNotClick();
    void namesAreShownAsPlainText();

private:
    void addDestination(int number, const QString &name);
    static QStringList rowTexts(const DScreen &ds);
    static void tap(QGraphicsItem *item);

    QGraphicsScene *scene = nullptr;
};

void DScreenTest::init()
{
    Singleton *s = Singleton::getInstance();
    // qDeleteAll() frees the structs but leaves their pointers in the map, so clear() has to
    // follow before anything reads it.
    qDeleteAll(s->destMap);
    s->destMap.clear();
    s->destinationIdx = 0;
    s->pixelRatio = 1;
    scene = new QGraphicsScene;
}

void DScreenTest::cleanup()
{
    // A QGraphicsScene deletes the items still in it. Each DScreen is a local of its test and is
    // gone before this runs.
    delete scene;
    Singleton *s = Singleton::getInstance();
    qDeleteAll(s->destMap);
    s->destMap.clear();
}

// Gives one house two destinations, the local one first. Keys are count + 1, so in a map that
// starts empty house n gets 2n - 1 (dest_local 1) and 2n (dest_local 0): house 2 has keys 3 and 4.
// The tests rely on this when they ask for a row by number. The map holds the structs until init()
// or cleanup() deletes them.
void DScreenTest::addDestination(int number, const QString &name)
{
    Singleton *s = Singleton::getInstance();
    for (int local : {1, 0}) {
        auto *d = new DestinationDataStruct;
        d->key = s->destMap.count() + 1;
        d->number = number;
        d->dest_local = local;
        d->name = name;
        s->destMap.insert(d->key, d);
    }
}

// Lists the row texts from top to bottom: the map sorts by y, whatever the keys in rows() are. Two
// rows at the same y would share one entry, so overlapping rows show up as a missing text.
QStringList DScreenTest::rowTexts(const DScreen &ds)
{
    QMap<qreal, QString> byY;
    for (const DScreen::DestRow &row : ds.rows())
        byY.insert(row.item->y(), row.text->toPlainText());
    return byY.values();
}

void DScreenTest::tap(QGraphicsItem *item)
{
    // Press and release share one scene point, the item's centre, so there is no movement that
    // could void the click.
    const QPoint at = item->mapToScene(item->boundingRect().center()).toPoint();
    SceneTouch::pressItem(item, at);
    SceneTouch::releaseItem(item, at);
}

void DScreenTest::rowsFollowTheDestinations()
{
    addDestination(1, QStringLiteral("A"));
    addDestination(2, QStringLiteral("B"));
    // Key 3 is house B's local row. The index is set before the screen is built, so that it starts
    // with this row selected.
    Singleton::getInstance()->destinationIdx = 3;
    DScreen ds(nullptr, 800, 480);
    ds.init();
    // The profile row has the lowest key, 0, yet stands last on the screen, so order and keys are
    // compared separately.
    QCOMPARE(rowTexts(ds), (QStringList{"A: Sieć domowa", "A: Internet", "B: Sieć domowa", "B: Internet",
                                        "Dodaj profil"}));
    QCOMPARE(ds.rows().keys(), (QList<int>{0, 1, 2, 3, 4}));
    QCOMPARE(ds.currentDest(), 3);
    QCOMPARE(ds.rows().value(3).item->currentBrush().color(), QColor("#878282"));
    QCOMPARE(ds.rows().value(1).item->currentBrush().color(), QColor("#474747"));
}

void DScreenTest::noDestinationOnlyAddsProfile()
{
    DScreen ds(nullptr, 800, 480);
    {
        // A demo or a new panel has no home picture to ask for: no complaint.
        LogCapture log;
        ds.init();
        QVERIFY2(log.problems().isEmpty(), qPrintable(log.problems().join(QLatin1Char('\n'))));
    }
    scene->addItem(ds.rootItem());
    QCOMPARE(rowTexts(ds), QStringList{"Dodaj profil"});
    // Without destinations the selection is 0, and the home button still emits connectClicked,
    // carrying that 0.
    QCOMPARE(ds.currentDest(), 0);
    QSignalSpy connectSpy(&ds, &DScreen::connectClicked);
    tap(ds.homeButton());
    QCOMPARE(connectSpy.count(), 1);
    QCOMPARE(connectSpy.at(0).at(0).toInt(), 0);
}

// Each house brings two rows, and the profile row comes on top of that: 4 houses make 9 rows.
// allShown tells whether the list is high enough for its whole content; with the long failure
// text, 3 houses (7 rows) have to scroll.
void DScreenTest::columnGivesThePictureWay_data()
{
    QTest::addColumn<int>("houses");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<bool>("allShown");
    const QString refused = QStringLiteral("Połączenie odrzucone");
    const QString failure = QStringLiteral("Nie można wczytać certyfikatu: ssl/1/cert.crt\nNie można wczytać klucza "
                                           "prywatnego (plik lub hasło): ssl/1/key.key\nBłąd TLS: handshake");
    QTest::newRow("one house") << 1 << "Dom pokazowy" << refused << true;
    QTest::newRow("two houses") << 2 << "Dom pokazowy" << refused << true;
    QTest::newRow("four houses") << 4 << "Dom pokazowy" << refused << false;
    QTest::newRow("three houses, a long reason") << 3 << "Dom pokazowy" << failure << false;
    QTest::newRow("a name wider than the screen")
        << 1 << "Rezydencja nad jeziorem Białym w Starych Juchach, budynek gospodarczy z garażem" << refused << true;
}

// At 800x480: the picture on top, the list under
// it and the lines under the list, centred, inside the screen. The picture
// shrinks for the rows, not below a sixth of the screen; the list then
// scrolls, but holds a house's two rows. A text wider than the screen wraps
// inside its row.
void DScreenTest::columnGivesThePictureWay()
{
    QFETCH(int, houses);
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QFETCH(bool, allShown);
    for (int n = 1; n <= houses; ++n)
        addDestination(n, name);
    DScreen ds(nullptr, 800, 480);
    ds.init();
    ds.setDScreenText(QStringLiteral("Rozłączony"));
    ds.setDScreenErrorText(reason);

    // Measured after both texts are set, since the lines take their height from the same column.
    // The root item is in no scene, so sceneBoundingRect() maps up to the topmost parent.
    const QRectF picture = ds.homeButton()->sceneBoundingRect();
    const QRectF list = ds.listArea()->sceneBoundingRect();
    const QRectF lines = ds.stateLine()->sceneBoundingRect() | ds.errorLine()->sceneBoundingRect();
    QCOMPARE(picture.top(), 0.0);
    QVERIFY(qAbs(picture.center().x() - 400) <= 1);
    QVERIFY(qAbs(list.center().x() - 400) <= 1);
    // 240 is half of the screen height and the most the picture gets; 80 is the sixth it may
    // shrink to.
    QVERIFY(picture.height() <= 240 && picture.height() >= 80);
    // A smaller picture leaves no room unused.
    if (picture.height() < 240)
        QVERIFY2(qAbs(lines.bottom() - 480) <= 1, qPrintable(QString::number(lines.bottom())));
    QCOMPARE(list.top(), picture.bottom());
    QCOMPARE(ds.stateLine()->sceneBoundingRect().top(), list.bottom());
    QVERIFY2(QRectF(0, 0, 800, 480).contains(lines | list), qPrintable(QStringLiteral("%1 %2").arg(lines.bottom()).arg(list.width())));

    // The container has the height of all rows, the list area is the window onto it. Scrolling is
    // needed as soon as the area is the lower of the two.
    const qreal content = ds.listContainer()->rect().height();
    QCOMPARE(list.height() >= content, allShown);
    const RectItem2 *first = ds.rows().value(1).item;
    const RectItem2 *second = ds.rows().value(2).item;
    QVERIFY(list.height() >= second->y() + second->boundingRect().height() - first->y());
    for (const DScreen::DestRow &row : ds.rows()) {
        const QRectF rowRect = row.item->sceneBoundingRect();
        // The text's rectangle is mapped into its row, so a wrapped name must have made the row
        // higher instead of spilling out.
        QVERIFY(row.item->boundingRect().contains(row.item->mapRectFromItem(row.text, row.text->boundingRect())));
        QCOMPARE(rowRect.width(), list.width());
        if (allShown)
            QVERIFY(list.contains(rowRect));
    }
}

void DScreenTest::pressSelectsAndHomeConnects()
{
    addDestination(1, QStringLiteral("A"));
    addDestination(2, QStringLiteral("B"));
    Singleton::getInstance()->destinationIdx = 1;
    DScreen ds(nullptr, 800, 480);
    ds.init();
    scene->addItem(ds.rootItem());
    QSignalSpy connectSpy(&ds, &DScreen::connectClicked);
    RectItem2 *row = ds.rows().value(4).item;
    SceneTouch::pressItem(row, QPoint(10, 10));
    // The press alone selects, before any release, and the row selected before loses its highlight
    // at once.
    QCOMPARE(ds.currentDest(), 4);
    QCOMPARE(row->currentBrush().color(), QColor("#878282"));
    QCOMPARE(ds.rows().value(1).item->currentBrush().color(), QColor("#474747"));
    SceneTouch::releaseItem(row, QPoint(10, 10));
    // Choosing a row does not connect; the home button does, with the key chosen last.
    QCOMPARE(connectSpy.count(), 0);
    tap(ds.homeButton());
    QCOMPARE(connectSpy.count(), 1);
    QCOMPARE(connectSpy.at(0).at(0).toInt(), 4);

    // A home tap that moves away is no tap.
    SimpleButtonItem *home = ds.homeButton();
    // The finger goes 21 px away and returns to its start. Coming back does not turn the press
    // into a tap again, so the count stays at 1.
    SceneTouch::pressItem(home, QPoint(100, 100));
    SceneTouch::moveItem(home, QPoint(121, 100));
    SceneTouch::moveItem(home, QPoint(100, 100));
    SceneTouch::releaseItem(home, QPoint(100, 100));
    QCOMPARE(connectSpy.count(), 1);
}

void DScreenTest::disabledScreenIgnoresInput()
{
    addDestination(1, QStringLiteral("A"));
    Singleton::getInstance()->destinationIdx = 1;
    DScreen ds(nullptr, 800, 480);
    ds.init();
    scene->addItem(ds.rootItem());
    QSignalSpy connectSpy(&ds, &DScreen::connectClicked);
    ds.disableButton(true);
    SceneTouch::pressItem(ds.rows().value(2).item, QPoint(10, 10));
    QCOMPARE(ds.currentDest(), 1);
    tap(ds.homeButton());
    QCOMPARE(connectSpy.count(), 0);
    const qreal y = ds.listContainer()->y();
    ds.bckButtonYCord(-100);
    QCOMPARE(ds.listContainer()->y(), y);
    // Enabling is enough to make the home button work again, without another init().
    ds.disableButton(false);
    tap(ds.homeButton());
    QCOMPARE(connectSpy.count(), 1);
}

void DScreenTest::scrollingAndKeepingTheSelectionVisible()
{
    for (int n = 1; n <= 4; ++n)
        addDestination(n, QStringLiteral("D%1").arg(n));
    Singleton::getInstance()->destinationIdx = 8;
    DScreen ds(nullptr, 800, 480);
    ds.init();
    ds.resizeDScreen(800, 480);
    const qreal area = ds.listArea()->rect().height();
    const qreal content = ds.listContainer()->boundingRect().height();
    QVERIFY(content > area);
    // The profile in use, in the last destination row, is fully visible.
    const RectItem2 *row = ds.rows().value(8).item;
    // A row's y counts from the container and the container's y from the list area, so the sum is
    // the row's bottom edge within the area.
    const qreal bottom = ds.listContainer()->y() + row->y() + row->boundingRect().height();
    QVERIFY(bottom <= area);
    QVERIFY(ds.listContainer()->y() < 0);

    // The argument is a step, not a position, and y stays between area - content and 0. With an
    // area of 200 and a content of 360 the range is -160 to 0: -1000 stops at -160, a further -10
    // changes nothing and 15 gives -145, so steps past the end are not stored up.
    ds.bckButtonYCord(1000);
    QCOMPARE(ds.listContainer()->y(), 0.0);
    ds.bckButtonYCord(-1000);
    QCOMPARE(ds.listContainer()->y(), area - content);
    ds.bckButtonYCord(-10);
    QCOMPARE(ds.listContainer()->y(), area - content);
    ds.bckButtonYCord(15);
    QCOMPARE(ds.listContainer()->y(), area - content + 15);
    // Each attempt's state leaves the list where the user scrolled it.
    ds.bckButtonYCord(1000);
    ds.setDScreenText(QStringLiteral("Łącze..."));
    ds.setDScreenErrorText(QStringLiteral("Połączenie odrzucone"));
    QCOMPARE(ds.listContainer()->y(), 0.0);

    // A house chosen by either of its rows shows both of them.
    for (int idx : {1, 8, 4, 5, 2, 7}) {
        ds.destPressed(idx);
        ds.scrollToDest(idx);
        // A house starts at an odd key: 8 gives 7, and 5 gives 5. The choices jump both ways, so
        // going up to 4 must also uncover 3, and going down to 5 must also uncover 6.
        const int first = idx % 2 ? idx : idx - 1;
        for (int shown : {first, first + 1}) {
            const RectItem2 *houseRow = ds.rows().value(shown).item;
            const qreal top = ds.listContainer()->y() + houseRow->y();
            QVERIFY2(top >= 0 && top + houseRow->boundingRect().height() <= area,
                     qPrintable(QStringLiteral("row %1 at %2 after choosing %3").arg(shown).arg(top).arg(idx)));
        }
    }
}

void DScreenTest::movedRowPressStillSelectsButDoesNotClick()
{
    addDestination(1, QStringLiteral("A"));
    DScreen ds(nullptr, 800, 480);
    ds.init();
    scene->addItem(ds.rootItem());
    RectItem2 *row = ds.rows().value(2).item;
    QSignalSpy clicked(row, &RectItem2::clicked);
    QSignalSpy released(row, &RectItem2::released);
    SceneTouch::pressItem(row, QPoint(10, 10));
    // After 50 px of travel the row still reports released, but no clicked; the selection made by
    // the press stands.
    SceneTouch::moveItem(row, QPoint(10, 60));
    SceneTouch::releaseItem(row, QPoint(10, 60));
    QCOMPARE(ds.currentDest(), 2);
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(released.count(), 1);
}

void DScreenTest::namesAreShownAsPlainText()
{
    addDestination(1, QStringLiteral("<b>Dom</b>"));
    DScreen ds(nullptr, 800, 480);
    ds.init();
    // Taken as rich text, the tags would be missing from toPlainText(). Finding them shows that
    // the name is not parsed.
    QCOMPARE(ds.rows().value(1).text->toPlainText(), QStringLiteral("<b>Dom</b>: Sieć domowa"));
    ds.setDScreenText(QStringLiteral("Łącze..."));
    ds.setDScreenErrorText(QStringLiteral("<i>x</i>"));
    QCOMPARE(ds.stateText(), QStringLiteral("Łącze..."));
    QCOMPARE(ds.errorText(), QStringLiteral("<i>x</i>"));
}

TARVO_TEST(DScreenTest)
#include "main-view-dscreen-test.moc"
