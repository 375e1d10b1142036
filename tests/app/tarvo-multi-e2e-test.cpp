/*
 * Runs the real main window against a controller simulator living in the same process and checks
 * what the user sees and what the controller is asked. A Rig starts the simulator, writes a run
 * folder with its port and only then creates the window, which connects and fetches the house's
 * settings. The simulator's record of requests and the counts of the window's signals tell a first
 * load from a refresh or a change of house. As everything goes through the event loop, tests wait
 * for the controls to be enabled before they compare, and take "before" values ahead of breaking
 * the link.
 */
#include "app/tarvo-multi.h"
#include "catalogue/device-mgr.h"
#include "common/e2e-rig.h"
#include "common/fake-actor-source.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "floorplan/circuit-item.h"
#include "floorplan/config-item-model.h"
#include "floorplan/config-item-view.h"
#include "floorplan/floor-item.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/main-menu.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view.h"
#include "floorplan/menu-item.h"
#include "floorplan/vgraphics-scene.h"
#include "heating/temp.h"
#include "simulator/sim-server.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QComboBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QSslSocket>
#include <QStackedWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// Upper bound for a wait, in milliseconds. The QTRY macros poll and go on as soon as the condition
// holds, so the full time is spent only on a failure.
const int waitMs = 20000;

// Tag of a request's command: the element under the root, or under `module`.
QString commandOf(const QDomDocument &doc)
{
    // A request such as <request><module name="server"><serviceConn/></module></request> gives
    // "serviceConn", while <request><getDateTime/></request> gives "getDateTime" directly. A root
    // without children gives an empty string, as QDom's null elements have no tag name.
    QDomElement first = doc.documentElement().firstChildElement();
    if (first.tagName() == QLatin1String("module"))
        first = first.firstChildElement();
    return first.tagName();
}

// The controller simulator serving the sample house, and the real main window
// of a client whose run folder points at it.
class Rig
{
public:
    // With a second controller, destination 2 of the run folder points at it;
    // it serves secondHouse when one is given, else the sample house.
    explicit Rig(bool secondController = false, const QString &secondHouse = QString())
    {
        // The controllers come first because the run folder written below needs their ports; port
        // 0 stands for no second controller.
        server = E2eRig::startController();
        if (secondController)
            second = E2eRig::startController(secondHouse);
        // Connected before any client exists, so the very first handshake is recorded too. The
        // lambda keeps the Rig's address, so a Rig must stay where it was built.
        QObject::connect(server.get(), &SimServer::requestReceived, server.get(),
                         [this](const QDomDocument &doc) { requests.append(doc); });
        RunFolder::write(server->serverPort(), second ? second->serverPort() : 0);
    }

    ~Rig()
    {
        // The client goes before the controllers it talks to. Doing this in the body also keeps
        // requests alive until the simulators are gone; by the default order of destruction the
        // list would go first, while the server's connection could still append to it.
        window.reset();
        second.reset();
        server.reset();
    }

    void startClient()
    {
        // The counters are connected right after construction, before the event loop gets a chance
        // to deliver anything from the controller. The short reconnect interval keeps tests that
        // lose the link quick; those that need the link to stay down raise it afterwards.
        window = std::make_unique<MainWindow>();
        QObject::connect(window.get(), &MainWindow::settingsLoaded, window.get(), [this] { ++builds; });
        QObject::connect(window.get(), &MainWindow::settingsUpdated, window.get(), [this] { ++refreshes; });
        QObject::connect(window.get(), &MainWindow::installationReset, window.get(), [this] { ++resets; });
        net()->setReconnectInterval(200);
        window->show();
    }

    // The lookups from here on go through window, so they may be used only after startClient. They
    // search on each call and hold no pointers.
    NetManager *net() const { return window->findChild<NetManager *>(); }
    MainView *mainView() const { return window->findChild<MainView *>(); }
    MainMenu *menu() const { return window->findChild<MainMenu *>(); }
    DScreen *dScreen() const { return mainView()->getDScreen(); }
    QStackedWidget *stack() const { return window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget")); }
    // Finds a widget by its object name and its type together; a name that exists with another
    // type gives null, just like an unknown one.
    template<typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }

    // The matches keep their order of arrival, so last() is the most recent. Nothing clears the
    // record: after one reconnection the count for "getDateTime" is 2, not 1.
    QList<QDomDocument> requestsFor(const QString &command) const
    {
        QList<QDomDocument> found;
        for (const QDomDocument &doc : requests) {
            if (commandOf(doc) == command)
                found << doc;
        }
        return found;
    }

    bool controlsEnabled() const { return E2eRig::controlsEnabled(*window); }

    // Drops every client link from the controller's side.
    void dropLinks()
    {
        // Aborting closes the socket at once, without a goodbye from the client. The server itself
        // goes on listening, so the client can come back. Links to the second controller aren't
        // touched.
        for (QSslSocket *socket : server->findChildren<QSslSocket *>())
            socket->abort();
    }

    int sceneItems() const { return mainView()->getScene()->items().size(); }

    // Floors in the main plan's scene, whoever holds them.
    QList<int> floorsOnMainPlan() const
    {
        // Counts the floor items in the scene and, apart from that, the floors the manager knows
        // whose item is in that scene. If the two differ, an item has no owner and the result is
        // {-1}, which matches no expected list. With four items in the scene and one known floor,
        // shown is 4 and ids has one element, so {-1} comes back instead of a harmless looking
        // {4}.
        const FloorMgr *floors = window->findChild<FloorMgr *>();
        QList<int> ids;
        int shown = 0;
        for (QGraphicsItem *item : mainView()->getScene()->items()) {
            if (dynamic_cast<FloorItem *>(item))
                ++shown;
        }
        for (const FloorDataStruct *floor : floors->floors()) {
            if (floor->item && floor->item->scene() == mainView()->getScene())
                ids << floor->f_id;
        }
        return shown == ids.size() ? ids : QList<int>{-1};
    }

    QStringList menuTexts() const
    {
        QStringList texts;
        for (MenuItem *entry : menu()->entries())
            texts << entry->text();
        return texts;
    }

    // Gives the first entry with this exact text, or null when the menu has none; tapEntry checks
    // for that before using it.
    MenuItem *entry(const QString &text) const
    {
        for (MenuItem *entry : menu()->entries()) {
            if (entry->text() == text)
                return entry;
        }
        return nullptr;
    }

    // A finger's tap on the menu entry, the column first dragged far
    // enough to show it (a failed check is the caller's to see).
    void tapEntry(const QString &text) const
    {
        auto *view = widget<MGraphicsView>("menuGraphicsView");
        QWidget *viewport = view->viewport();
        const MenuItem *tapped = entry(text);
        QVERIFY2(tapped, qPrintable(text));
        QRect at = view->mapFromScene(tapped->background()->sceneBoundingRect()).boundingRect();
        // The last visible row is height - 1. With a viewport 480 high and an entry whose bottom
        // is at 500, the drag is 480 - 1 - 500 = -21, which brings the bottom to 479. An entry
        // starting at -30 is dragged by 30 down to 0.
        if (at.bottom() >= viewport->height())
            menu()->bckButtonYCord(viewport->height() - 1 - at.bottom());
        else if (at.top() < 0)
            menu()->bckButtonYCord(-at.top());
        // The drag moved the column, so the position has to be mapped again; a click at the old
        // place would hit another entry or none.
        at = view->mapFromScene(tapped->background()->sceneBoundingRect()).boundingRect();
        QVERIFY2(viewport->rect().contains(at.center()), qPrintable(text));
        QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, at.center());
    }

    QStringList litEntries() const { return E2eRig::litEntries(*window); }

    // The sample house's menu module: its element of entries.
    QDomElement houseMenu() const
    {
        // Looks for the settings document whose module is named "menu" and returns the element
        // inside that module, or a null element if there is none. QDom handles share their nodes,
        // so clone the result before changing it.
        for (const QDomDocument &doc : server->house().settings()) {
            const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
            if (module.attribute(QStringLiteral("name")) == QLatin1String("menu"))
                return module.firstChildElement();
        }
        return QDomElement();
    }

    // The client's menu has one entry more than this, because "Wyjście" is added to those the
    // house sends.
    int houseMenuEntries() const { return houseMenu().childNodes().count(); }

    std::unique_ptr<SimServer> server;
    std::unique_ptr<SimServer> second;
    // Empty until startClient, so a test can adjust the simulator's options before a client
    // connects.
    std::unique_ptr<MainWindow> window;
    // Holds what the first controller received. A test interested in the second one has to connect
    // to it separately, as anotherDestinationIsLoadedAfresh does.
    QList<QDomDocument> requests;
    // Counts of the window's signals since startClient. A reconnection to the same house ends with
    // 1 build and 1 refresh; a change to another destination with 2 builds, 0 refreshes and 1
    // reset.
    int builds = 0;
    int refreshes = 0;
    int resets = 0;
};

} // namespace

// Every test builds its own Rig, so requests and counters start from nothing.
class MainWindowE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void firstTransferEnablesTheControls()
    {
        Rig rig;
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);

        // A first transfer is bracketed by two requests, the handshake and settingsComplete, both
        // with type 0. A reconnection sends the same pair with type 1.
        const QList<QDomDocument> handshakes = rig.requestsFor(QStringLiteral("getDateTime"));
        QCOMPARE(handshakes.size(), 1);
        const QString d = XmlCompare::diff(handshakes.first(),
                                           QStringLiteral("<request><getDateTime type=\"0\" cd_id=\"5\" cd_type=\"1\" "
                                                          "dest_local=\"1\" cd_version=\"20\"/></request>"));
        QVERIFY2(d.isEmpty(), qPrintable(d));
        const QList<QDomDocument> completes = rig.requestsFor(QStringLiteral("settingsComplete"));
        QCOMPARE(completes.size(), 1);
        QVERIFY(XmlCompare::diff(completes.first(), QStringLiteral("<request><settingsComplete type=\"0\"/></request>"))
                    .isEmpty());

        QCOMPARE(rig.builds, 1);
        QCOMPARE(rig.refreshes, 0);
        QCOMPARE(rig.stack()->currentIndex(), 0);
        QVERIFY(!rig.dScreen()->shown);
        // The text stays readable after the screen has been hidden, so the last state shown can
        // still be checked here.
        QCOMPARE(rig.dScreen()->stateText(), QStringLiteral("Uruchamiam..."));
        // The side menu holds the house's entries and marks the floor on show.
        QCOMPARE(rig.menu()->entries().size(), rig.houseMenuEntries() + 1);
        QVERIFY(rig.menu()->item(1)->isSelected());
    }

    void lostLinkAndRefresh()
    {
        Rig rig;
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        // Taken before the link is lost, to show later that the refresh neither doubles nor drops
        // anything on the plan or in the menu.
        const int items = rig.sceneItems();
        const int entries = rig.menu()->entries().size();
        // Leaves the main page on purpose: otherwise the check below that a lost link returns to
        // page 0 would prove nothing.
        rig.window->changePage(4, 0);
        QCOMPARE(rig.stack()->currentIndex(), 4);

        // The long interval holds the client offline while its disconnected state is examined;
        // with the short one it could be back between two checks.
        rig.net()->setReconnectInterval(60000);
        rig.dropLinks();
        QTRY_VERIFY_WITH_TIMEOUT(rig.dScreen()->shown, waitMs);
        QCOMPARE(rig.stack()->currentIndex(), 0);
        QCOMPARE(rig.dScreen()->stateText(), QStringLiteral("Rozłączony"));
        QVERIFY(!rig.controlsEnabled());
        QVERIFY(!rig.stack()->widget(4)->isEnabled());

        rig.net()->setReconnectInterval(200);
        // Asks for the link right away instead of waiting for a timer that may have been started
        // with the long interval.
        rig.net()->reconnect();
        QTRY_COMPARE_WITH_TIMEOUT(rig.requestsFor(QStringLiteral("settingsComplete")).size(), 2, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        const QList<QDomDocument> handshakes = rig.requestsFor(QStringLiteral("getDateTime"));
        QCOMPARE(handshakes.size(), 2);
        QCOMPARE(handshakes.last().documentElement().firstChildElement().attribute(QStringLiteral("type")),
                 QStringLiteral("1"));
        QCOMPARE(rig.requestsFor(QStringLiteral("settingsComplete"))
                     .last()
                     .documentElement()
                     .firstChildElement()
                     .attribute(QStringLiteral("type")),
                 QStringLiteral("1"));
        QCOMPARE(rig.dScreen()->stateText(), QStringLiteral("Aktualizuję..."));
        QVERIFY(!rig.dScreen()->shown);
        QVERIFY(rig.stack()->widget(4)->isEnabled());
        QCOMPARE(rig.builds, 1);
        QCOMPARE(rig.refreshes, 1);
        QCOMPARE(rig.sceneItems(), items);
        QCOMPARE(rig.menu()->entries().size(), entries);
    }

    // The link drops after the transfer's end but before the queue is
    // flushed: the handshake asks for a first transfer again, and the views
    // built by the first one are not built a second time.
    void linkLostBeforeQueueFlushed()
    {
        Rig rig;
        // Version, time, the house's documents and complete.
        SimServer *server = rig.server.get();
        server->options().dropAfterFrames = server->house().settings().size() + 3;
        // The cut is meant for the first link alone. Once that client is gone the limit is lifted
        // with -1, or the second transfer would break off at the same frame.
        QObject::connect(server, &SimServer::clientGone, server, [server] { server->options().dropAfterFrames = -1; });
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        const QList<QDomDocument> handshakes = rig.requestsFor(QStringLiteral("getDateTime"));
        QCOMPARE(handshakes.size(), 2);
        QCOMPARE(handshakes.last().documentElement().firstChildElement().attribute(QStringLiteral("type")),
                 QStringLiteral("0"));
        // The second handshake says 0 like a first one, yet the window treats its transfer as a
        // refresh because the views already stand: still 1 build, now 1 refresh.
        QCOMPARE(rig.builds, 1);
        QCOMPARE(rig.refreshes, 1);
        const int items = rig.sceneItems();

        // An undisturbed client supplies the expected number of scene items, so the test needs no
        // fixed figure that would change with the sample house.
        Rig fresh;
        fresh.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(fresh.controlsEnabled(), waitMs);
        QCOMPARE(items, fresh.sceneItems());
    }

    // Another destination holds another installation: it is loaded from
    // scratch, with a first-transfer handshake.
    void anotherDestinationIsLoadedAfresh()
    {
        Rig rig(true);
        QList<QDomDocument> secondRequests;
        QObject::connect(rig.second.get(), &SimServer::requestReceived, rig.second.get(),
                         [&secondRequests](const QDomDocument &doc) { secondRequests.append(doc); });
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);

        // Keeps the client from returning to the first controller by itself before connectToQh is
        // called.
        rig.net()->setReconnectInterval(60000);
        rig.dropLinks();
        QTRY_VERIFY_WITH_TIMEOUT(rig.dScreen()->shown, waitMs);
        const int targets = rig.window->findChild<ConfigItemModel *>()->rowCount();
        QVERIFY(targets > 0);
        auto *devices = rig.window->findChild<DeviceMgr *>();
        QVERIFY(!devices->getDevMap().isEmpty());
        QCOMPARE(rig.resets, 0);
        // Index 3 leads to the second controller: its handshake below carries cd_id 8, where the
        // first controller's had 5.
        rig.window->connectToQh(3);
        // Nothing of the first installation is left for the second: the
        // domains are told to drop theirs.
        QCOMPARE(rig.resets, 1);
        // Checked before events are handled again, because the second controller serves the same
        // sample house and will soon fill the map anew.
        QVERIFY(devices->getDevMap().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);

        QCOMPARE(secondRequests.size(), 2);
        const QString d = XmlCompare::diff(secondRequests.first(),
                                           QStringLiteral("<request><getDateTime type=\"0\" cd_id=\"8\" cd_type=\"1\" "
                                                          "dest_local=\"1\" cd_version=\"20\"/></request>"));
        QVERIFY2(d.isEmpty(), qPrintable(d));
        QCOMPARE(rig.builds, 2);
        QCOMPARE(rig.refreshes, 0);
        // Both controllers serve the sample house, so the count must match; rows left over from
        // the first load would make it larger.
        QCOMPARE(rig.window->findChild<ConfigItemModel *>()->rowCount(), targets);
        QCOMPARE(Singleton::getInstance()->destinationIdx, 3);
        QCOMPARE(rig.dScreen()->stateText(), QStringLiteral("Uruchamiam..."));
    }

    // A house with fewer floors and another menu: the plans and the side
    // menu show exactly the new house.
    void anotherHouseReplacesFloorsAndMenu()
    {
        // The files have to exist before the Rig is built, since its constructor starts the second
        // controller on this folder. The office has a single floor, numbered 4, which the checks
        // below tell apart from floors 1 to 3.
        QDir().mkpath(QStringLiteral("office"));
        const QList<QPair<QString, QString>> files{
            {QStringLiteral("office/05-menu.xml"),
             QStringLiteral("<settings><module name=\"menu\"><menuConfig>"
                            "<item order_id=\"1\" tab_id=\"0\" f_id=\"4\" icon_id=\"1\" name=\"Biuro\"/>"
                            "<item order_id=\"2\" tab_id=\"4\" f_id=\"0\" icon_id=\"7\" name=\"Ustawienia\"/>"
                            "</menuConfig></module></settings>")},
            {QStringLiteral("office/10-floorMgr.xml"),
             QStringLiteral("<settings><module name=\"floorMgr\"><floorsConfig>"
                            "<floor f_id=\"4\" name=\"Biuro\"/>"
                            "</floorsConfig></module></settings>")},
        };
        for (const auto &file : files) {
            // The file is closed at the end of each round, so its content is on disk before the
            // simulator reads the folder.
            QFile out(file.first);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.second.toUtf8());
        }
        Rig rig(true, QDir::current().filePath(QStringLiteral("office")));
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        // The state before the change is checked as well, so that the later checks for things
        // being gone can't pass on a client that never had them.
        QCOMPARE(rig.floorsOnMainPlan(), (QList<int>{1, 2, 3, 4}));
        auto *plan = rig.window->findChild<ConfigItemView *>();
        QVERIFY(plan->floorItem(3));
        auto *targets = rig.window->findChild<ConfigItemModel *>();
        const int targetRows = targets->rowCount();
        QVERIFY(targets->findItem(ActorCircuit, 2).isValid());

        rig.net()->setReconnectInterval(60000);
        rig.dropLinks();
        QTRY_VERIFY_WITH_TIMEOUT(rig.dScreen()->shown, waitMs);
        rig.window->connectToQh(3);
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);

        QCOMPARE(rig.builds, 2);
        QCOMPARE(rig.floorsOnMainPlan(), QList<int>{4});
        QCOMPARE(rig.window->findChild<FloorMgr *>()->getCurrFloorId(), 4);
        QCOMPARE(rig.mainView()->getCurrFloorId(), 4);
        QCOMPARE(rig.menuTexts(),
                 (QStringList{QStringLiteral("Biuro"), QStringLiteral("Ustawienia"), QStringLiteral("Wyjście")}));
        // The argument of item() is not a floor id: the only floor here is 4, yet its entry is
        // found under 1.
        QVERIFY(rig.menu()->item(1)->isSelected());
        for (int f : {1, 2, 3})
            QVERIFY(!plan->floorItem(f));
        QVERIFY(plan->floorItem(4));
        // The office has no lights: the list starts from empty, no circuit of
        // the house is left.
        QVERIFY(!targets->findItem(ActorCircuit, 2).isValid());
        QVERIFY(targets->rowCount() < targetRows);
        QCOMPARE(targets->findItem(180, 1).row(), targets->rowCount() - 1);
        QVERIFY(rig.window->findChild<DeviceMgr *>()->getDevMap().isEmpty());

        // Swiping the one floor left goes nowhere.
        rig.mainView()->swipeChangeFloor(1);
        QCOMPARE(rig.mainView()->getCurrFloorId(), 4);
    }

    // The first house's transfer breaks off after its floors arrived; the
    // user then picks another house, whose plan shows its own floor alone.
    void linkLostMidTransferThenAnotherHouse()
    {
        QDir().mkpath(QStringLiteral("office"));
        const QList<QPair<QString, QByteArray>> files{
            {QStringLiteral("office/05-menu.xml"),
             "<settings><module name=\"menu\"><menuConfig>"
             "<item order_id=\"1\" tab_id=\"0\" f_id=\"4\" icon_id=\"1\" name=\"Biuro\"/>"
             "</menuConfig></module></settings>"},
            {QStringLiteral("office/10-floorMgr.xml"),
             "<settings><module name=\"floorMgr\"><floorsConfig>"
             "<floor f_id=\"4\" name=\"Biuro\"/>"
             "</floorsConfig></module></settings>"},
        };
        for (const auto &file : files) {
            QFile out(file.first);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(file.second);
        }
        Rig rig(true, QDir::current().filePath(QStringLiteral("office")));
        // Version, time, menu and floors.
        rig.server->options().dropAfterFrames = 4;
        rig.startClient();
        // Replaces the short interval from startClient before any event is handled, so the broken
        // link stays down and the first house isn't fetched a second time.
        rig.net()->setReconnectInterval(60000);
        auto *floorMgr = rig.window->findChild<FloorMgr *>();
        QTRY_VERIFY_WITH_TIMEOUT(!floorMgr->floors().isEmpty(), waitMs);
        QTRY_COMPARE_WITH_TIMEOUT(rig.dScreen()->stateText(), QStringLiteral("Rozłączony"), waitMs);
        QCOMPARE(rig.builds, 0);

        rig.window->connectToQh(3);
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        // Compares the whole list of ids, so a floor left from the broken transfer fails the test
        // even if floor 4 is present.
        QCOMPARE(floorMgr->floors().keys(), QList<int>{4});
        QCOMPARE(rig.floorsOnMainPlan(), QList<int>{4});
    }

    // Choosing a device on the devices page marks its actor on the
    // configuration plan and shows the floor it is on.
    void devicesPageMarksTheChosenDevice()
    {
        Rig rig;
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        // Only the page shown moves the plan's marks.
        rig.widget<QStackedWidget>("stackedWidget")->setCurrentWidget(rig.widget<QWidget>("configPage"));
        rig.widget<QTabWidget>("c_tabWidget")->setCurrentWidget(rig.widget<QWidget>("dev_tab"));
        QCoreApplication::processEvents();
        auto *plan = rig.window->findChild<ConfigItemView *>();
        QCOMPARE(rig.widget<MGraphicsView>("dev_graphView")->scene(), plan->scene);
        QCOMPARE(plan->getCurrFloorId(), 1);
        // Circuit 2 has an icon on the second floor.
        FakeActorSource circuits;
        circuits.icons[ActorCircuit] = {FakeActorSource::icon(2, 1, 2)};
        rig.window->parts().actors->addSource(&circuits, {ActorCircuit});
        // Called by hand because the source was added after the transfer; the plan takes up its
        // icons here.
        plan->settingsCircuitsReady();
        // The icons are keyed by icon id, not by circuit: key 1 is the icon, and the circuit it
        // belongs to is number 2.
        auto *circuit = dynamic_cast<CircuitItem *>(plan->icons(ConfigItemView::Circuits).value(1).item);
        QVERIFY(circuit);
        QCOMPARE(circuit->isStatus(), 0);

        auto *list = rig.widget<QListView>("dev_list");
        QAbstractItemModel *devices = list->model();
        QVERIFY(devices);
        // The model gives the actor's type under UserRole and its id under UserRole + 1. An
        // invalid index means the device isn't listed.
        auto rowOf = [devices](int actor_type, int actor_id) {
            for (int r = 0; r < devices->rowCount(); ++r) {
                const QModelIndex idx = devices->index(r, 0);
                if (idx.data(Qt::UserRole).toInt() == actor_type && idx.data(Qt::UserRole + 1).toInt() == actor_id)
                    return idx;
            }
            return QModelIndex();
        };
        const QModelIndex marked = rowOf(10, 2);
        const QModelIndex other = rowOf(10, 3);
        QVERIFY(marked.isValid() && other.isValid());

        // The signal is emitted directly, so the test doesn't depend on where the row is drawn or
        // whether it is scrolled into view.
        emit list->clicked(marked);
        QCOMPARE(circuit->isStatus(), 1);
        QCOMPARE(plan->getCurrFloorId(), 2);
        QVERIFY(plan->floorItem(2)->isVisible());
        QVERIFY(!plan->floorItem(1)->isVisible());

        // Another device takes the mark away.
        emit list->clicked(other);
        QCOMPARE(circuit->isStatus(), 0);
    }

    // The configuration plan is built when the devices tab is first shown:
    // its floors and one icon per circuit icon of the house; a second
    // transfer leaves exactly one icon per record.
    void devicesPlanIsBuiltWhenItsTabIsShown()
    {
        Rig rig;
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        auto *plan = rig.window->findChild<ConfigItemView *>();
        // The argument is there only for its type. A null CircuitItem pointer makes decltype(kind)
        // CircuitItem *, and each item for which that cast succeeds adds 1; the pointer itself is
        // never followed.
        const auto count = [plan](auto *kind) {
            int n = 0;
            for (QGraphicsItem *item : plan->scene->items())
                n += dynamic_cast<decltype(kind)>(item) != nullptr;
            return n;
        };
        const auto floors = static_cast<FloorItem *>(nullptr);
        const auto circuits = static_cast<CircuitItem *>(nullptr);
        // The transfer is over, but the plan is still empty because its tab hasn't been shown.
        QCOMPARE(count(floors), 0);

        auto *tabs = rig.widget<QTabWidget>("c_tabWidget");
        tabs->setCurrentWidget(rig.widget<QWidget>("dev_tab"));
        const int floorCount = rig.window->findChild<FloorMgr *>()->floors().size();
        QVERIFY(floorCount > 1);
        QCOMPARE(count(floors), floorCount);
        QList<int> records;
        for (const IconDataStruct &icon : rig.window->parts().actors->icons(ActorCircuit))
            records.append(icon.icon_id);
        // Sorted to line up with the keys compared below. If two records shared an icon id,
        // records would be longer than the list of keys and the comparison would fail.
        std::sort(records.begin(), records.end());
        QVERIFY(!records.isEmpty());
        QCOMPARE(count(circuits), records.size());
        QCOMPARE(plan->icons(ConfigItemView::Circuits).keys(), records);
        QCOMPARE(plan->getCurrFloorId(), 1);

        rig.net()->setReconnectInterval(200);
        rig.dropLinks();
        // Waiting for the second settingsComplete comes first: right after the drop the client may
        // not have noticed yet, and its controls would still be enabled from the first transfer.
        QTRY_COMPARE_WITH_TIMEOUT(rig.requestsFor(QStringLiteral("settingsComplete")).size(), 2, waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        // Leaves the tab and returns, so the plan is shown once more after the refresh; the counts
        // below must not have doubled.
        tabs->setCurrentIndex(0);
        tabs->setCurrentWidget(rig.widget<QWidget>("dev_tab"));
        QCOMPARE(count(floors), floorCount);
        QCOMPARE(count(circuits), records.size());
    }

    void settingsPageTalksToTheController()
    {
        Rig rig;
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        auto *serviceButton = rig.widget<QPushButton>("cp_serviceButton");
        auto *serviceLabel = rig.widget<QLabel>("cp_serviceLabel");
        QCOMPARE(serviceLabel->text(), QStringLiteral("Połączenie serwisowe jest zamknięte"));
        QCOMPARE(rig.widget<QLineEdit>("cp_loginEdit")->text(), QStringLiteral("dom.kowalskich"));
        QCOMPARE(Singleton::getInstance()->emailList.value(2), QStringLiteral("anna.kowalska@example.com"));

        serviceButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(serviceLabel->text(), QStringLiteral("Połączenie serwisowe jest otwarte"), waitMs);
        QCOMPARE(serviceButton->text(), QStringLiteral("Zamknij połączenie serwisowe"));
        serviceButton->click();
        QTRY_COMPARE_WITH_TIMEOUT(serviceLabel->text(), QStringLiteral("Połączenie serwisowe jest zamknięte"), waitMs);
        const QList<QDomDocument> serviceRequests = rig.requestsFor(QStringLiteral("serviceConn"));
        QCOMPARE(serviceRequests.size(), 2);
        // The first click opened the connection, so the request at index 1 is the one that closes
        // it, with the value 0.
        QVERIFY(XmlCompare::diff(serviceRequests.at(1), QStringLiteral("<request><module name=\"server\">"
                                                                       "<serviceConn serviceConn=\"0\"/></module></request>"))
                    .isEmpty());

        rig.widget<QLineEdit>("cp_loginEdit")->setText(QStringLiteral("nowy.login"));
        rig.widget<QLineEdit>("cp_passEdit")->setText(QStringLiteral("haslo123"));
        auto *save = rig.widget<QPushButton>("cp_saveEmail");
        save->click();
        // Compared at once, before events are handled: the answer from the controller changes the
        // text back, and a wait could miss this state.
        QCOMPARE(save->text(), QStringLiteral("Sprawdzam..."));
        QTRY_COMPARE_WITH_TIMEOUT(save->text(), QStringLiteral("Sprawdź i zapisz"), waitMs);
        QCOMPARE(rig.widget<QLabel>("cp_emailCfgLabel")->text(), QStringLiteral("Konfiguracja email (poprawna)"));
        // A successful save empties the password field but keeps the login.
        QCOMPARE(rig.widget<QLineEdit>("cp_passEdit")->text(), QString());
        QCOMPARE(rig.widget<QLineEdit>("cp_loginEdit")->text(), QStringLiteral("nowy.login"));

        // A refresh brings back the account as the controller keeps it: the
        // saved one, not an unsaved edit.
        rig.widget<QLineEdit>("cp_loginEdit")->setText(QStringLiteral("niezapisany"));
        rig.widget<QPushButton>("cp_refreshEmail")->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.widget<QLineEdit>("cp_loginEdit")->text(), QStringLiteral("nowy.login"), waitMs);
    }

    void closingTheWindowEndsTheLink()
    {
        Rig rig;
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        // Set up before the window closes, so that the signal can't slip by uncounted.
        QSignalSpy gone(rig.server.get(), &SimServer::clientGone);
        rig.window->close();
        QTRY_COMPARE_WITH_TIMEOUT(gone.count(), 1, waitMs);
        // A link closed on purpose is not taken up again.
        QSignalSpy connected(rig.server.get(), &SimServer::clientConnected);
        // A client that still tried to reconnect would do so at the short interval set by
        // startClient, so this wait leaves room for several attempts.
        QTest::qWait(1000);
        QCOMPARE(connected.count(), 0);
    }

    // The tapped texts are entries of the sample house, except "Parowanie", which the test adds to
    // the menu itself.
    void declinedQuitKeepsTheShownEntry_data()
    {
        QTest::addColumn<QString>("tapped");
        QTest::addColumn<bool>("programEditor"); // opened from the page tapped
        QTest::newRow("ground floor") << "Parter" << false;
        QTest::newRow("another floor") << "Piętro" << false;
        QTest::newRow("heating") << "Ogrzewanie" << false;
        QTest::newRow("watering") << "Podlewanie" << false;
        QTest::newRow("configuration") << "Konfiguracja" << false;
        QTest::newRow("program editor from the heating page") << "Ogrzewanie" << true;
        QTest::newRow("program editor from the plan") << "Poddasze" << true;
        QTest::newRow("pairing") << "Parowanie" << false;
    }

    // An entry tapped, then "Wyjście" answered with "Anuluj": the page stays
    // and the menu marks its entry again (the entry the page was opened from,
    // for a page without one).
    void declinedQuitKeepsTheShownEntry()
    {
        QFETCH(QString, tapped);
        QFETCH(bool, programEditor);
        Rig rig;
        rig.startClient();
        rig.window->resize(800, 480);
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        // A controller may offer the pairing page in its menu too.
        QDomElement menu = rig.houseMenu().cloneNode().toElement();
        QDomElement pairing = menu.ownerDocument().createElement(QStringLiteral("item"));
        // The first pair is written out in full so that the compiler can deduce the list's element
        // type; the others then need only braces.
        for (const auto &[name, value] : {std::pair{"order_id", "8"}, {"tab_id", "-2"}, {"f_id", "0"}, {"icon_id", "7"},
                                          {"name", "Parowanie"}})
            pairing.setAttribute(QLatin1String(name), QString::fromUtf8(value));
        menu.appendChild(pairing);
        // Hands the menu straight to the window, as if the controller had sent it.
        rig.window->settingsMenuConfig(menu);
        rig.tapEntry(tapped);
        // A failed check inside tapEntry returns from tapEntry alone, so the test has to stop
        // itself here.
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rig.litEntries(), QStringList{tapped});
        // The second argument is 0 when the editor is opened from the main page and 1 from
        // elsewhere: "Poddasze" shows stack index 0 and gives 0, "Ogrzewanie" gives 1.
        if (programEditor)
            rig.window->findChild<Temp *>()->showEditProgram(1, rig.stack()->currentIndex() == 0 ? 0 : 1);
        QWidget *shown = rig.stack()->currentWidget();

        rig.tapEntry(QStringLiteral("Wyjście"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(rig.litEntries(), QStringList{QStringLiteral("Wyjście")});
        // The question is a separate top-level window and the tap has already returned while it is
        // open, so the button is looked up among the visible ones. QPointer turns null if the
        // dialog is deleted.
        QPointer<QPushButton> cancel;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->isVisible() && w->findChild<QPushButton *>(QStringLiteral("ap1_cancelButton")))
                cancel = w->findChild<QPushButton *>(QStringLiteral("ap1_cancelButton"));
        }
        QVERIFY(cancel);
        QCOMPARE(cancel->text(), QStringLiteral("Anuluj"));
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(rig.window->isVisible());
        QCOMPARE(rig.stack()->currentWidget(), shown);
        // In the program editor rows the page on show has no entry of its own, so the mark returns
        // to the entry it was opened from.
        QCOMPARE(rig.litEntries(), QStringList{tapped});
    }

    void backChainShowsTheMainPage_data()
    {
        QTest::addColumn<int>("page");
        QTest::newRow("main page") << 0;
        QTest::newRow("heating") << 1;
        QTest::newRow("watering plan") << 2;
        QTest::newRow("program editor") << 3;
        QTest::newRow("configuration") << 4;
    }

    void backChainShowsTheMainPage()
    {
        QFETCH(int, page);
        Rig rig;
        rig.startClient();
        QTRY_VERIFY_WITH_TIMEOUT(rig.controlsEnabled(), waitMs);
        // The main page is opened on floor 2 rather than the first, so that the final check can
        // tell a kept floor from a reset to floor 1.
        rig.window->changePage(page, page == 0 ? 2 : 0);
        QCOMPARE(rig.stack()->currentIndex(), page);
        // Calls the handler directly; the link itself stays up, so there is no state to wait for.
        rig.window->appDisconnected();
        // From page 0 the plan still shows floor 2, so entry 2 is marked. From the other pages the
        // floor is the one shown since the start, and entry 1 is marked.
        QCOMPARE(rig.stack()->currentIndex(), 0);
        // The menu marks the floor on show.
        QVERIFY(rig.menu()->item(page == 0 ? 2 : 1)->isSelected());
    }
};

TARVO_TEST(MainWindowE2eTest)
#include "tarvo-multi-e2e-test.moc"
