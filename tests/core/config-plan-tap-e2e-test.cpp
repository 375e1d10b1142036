#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "floorplan/bck-menu-item.h"
#include "floorplan/config-item-view.h"
#include "floorplan/main-menu.h"
#include "floorplan/menu-item.h"
#include "run-folder.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsView>
#include <QPixmap>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <memory>

// A tap on the small plan of a configuration tab leaves for the main plan,
// and the side menu then lights the entry of the floor shown, not the
// configuration entry or none.
class ConfigPlanTapE2eTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;
    MainWindow *window = nullptr;

    template <typename T>
    T *widget(const QString &name) const { return window->findChild<T *>(name); }

    // The lit entries that show whole in the menu's view.
    QStringList litEntries() const
    {
        const auto *view = widget<QGraphicsView>(QStringLiteral("menuGraphicsView"));
        QStringList lit;
        for (MenuItem *entry : window->findChild<MainMenu *>()->entries()) {
            const QRectF shown = view->viewportTransform().mapRect(entry->background()->sceneBoundingRect());
            if (entry->isSelected() && QRectF(view->viewport()->rect()).contains(shown))
                lit << QStringLiteral("%1/%2").arg(entry->getTabId()).arg(entry->getFId());
        }
        return lit;
    }

private slots:
    void initTestCase()
    {
        RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
    }

    void cleanup()
    {
        E2eRig::endSession(session);
    }

    void tapOnTheSmallPlanShowsTheFloorEntry_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("plan");
        QTest::addColumn<int>("floor");
        for (const QSize &screen : {QSize(1280, 800), QSize(800, 480)}) {
            const QString size = QStringLiteral("%1x%2 ").arg(screen.width()).arg(screen.height());
            QTest::newRow(qPrintable(size + QStringLiteral("timed rules"))) << screen << "cc_tab" << "cc_graphView" << 1;
            QTest::newRow(qPrintable(size + QStringLiteral("logic rules, second floor")))
                << screen << "lc_tab" << "lc_graphView" << 2;
            QTest::newRow(qPrintable(size + QStringLiteral("motion rules"))) << screen << "mc_tab" << "mc_graphView" << 1;
        }
    }

    void tapOnTheSmallPlanShowsTheFloorEntry()
    {
        QFETCH(QSize, screen);
        QFETCH(QString, tab);
        QFETCH(QString, plan);
        QFETCH(int, floor);
        QVERIFY(E2eRig::startSession(session, 20000, screen));
        window = session.window.get();
        const Singleton *s = Singleton::getInstance();
        auto *stack = widget<QStackedWidget>(QStringLiteral("stackedWidget"));

        // The floor shown on the main plan; the menu dragged to its end,
        // where the configuration entry is, and that entry tapped.
        window->changePage(0, floor);
        auto *menu = window->findChild<MainMenu *>();
        menu->bckButtonYCord(-10000);
        menu->itemClicked(menu->findItemId(s->configPageIdx, 0));
        QCOMPARE(stack->currentIndex(), s->configPageIdx);
        QCOMPARE(litEntries(), QStringList{QStringLiteral("%1/0").arg(s->configPageIdx)});
        widget<QTabWidget>(QStringLiteral("c_tabWidget"))->setCurrentWidget(widget<QWidget>(tab));
        QTest::qWait(50);

        // The run folder holds no floor pictures: the floor gets one to tap.
        auto *view = widget<QGraphicsView>(plan);
        auto *config = window->findChild<ConfigItemView *>();
        auto *picture = dynamic_cast<QGraphicsPixmapItem *>(config->currentFloorItem());
        QVERIFY(picture);
        QPixmap floorPicture(1200, 800);
        floorPicture.fill(Qt::darkGray);
        picture->setPixmap(floorPicture);
        config->setFloorScale(view->viewport()->size(), true, nullptr);
        // A spot where the floor picture itself is on top, not an icon.
        const QRect shown = view->mapFromScene(picture->sceneBoundingRect()).boundingRect() & view->viewport()->rect();
        QPoint onPicture;
        for (int y = shown.top() + 5; y < shown.bottom() && onPicture.isNull(); y += 7) {
            for (int x = shown.left() + 5; x < shown.right() && onPicture.isNull(); x += 7) {
                if (view->itemAt(x, y) == picture)
                    onPicture = QPoint(x, y);
            }
        }
        QVERIFY(!onPicture.isNull());
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, onPicture);

        QTRY_COMPARE(stack->currentIndex(), s->mainPageIdx);
        QCOMPARE(litEntries(), QStringList{QStringLiteral("0/%1").arg(floor)});
    }
};

TARVO_TEST(ConfigPlanTapE2eTest)
#include "config-plan-tap-e2e-test.moc"
