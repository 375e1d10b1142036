// Time from the connection request of the real MainWindow to its first floor
// shown with the controls enabled, against the controller simulator serving
// a house on loopback in this process; beside what bare Qt needs for the same
// transfer: one TLS handshake with the client certificate on loopback and a
// QXmlStreamReader pass over the same settings documents. Two houses: the
// sample house, and the sample house as the simulator grows it to a number
// of actors (light circuits with their icons and heated rooms) over a number
// of floors. Nothing changes the house during the measure, so the simulator
// frames its settings once and the client's figure does not carry the
// simulator's serialisation (it shares this thread).
//
// A third house is the sample house with many rules and panel functions,
// grown by the simulator as well. In it, one timed rule moved on its tab
// while the tab shows, beside the same move with the floor shown in the tab's
// place: a changed rule lays out its own row, not the whole table.
//
// Usage: tarvo-bench-first-floor [rounds] [actors] [floors] [rules]
#include "app/tarvo-multi.h"
#include "bench-support.h"
#include "common/e2e-rig.h"
#include "core/helper.h"
#include "core/run-folder.h"
#include "floorplan/floor-item.h"
#include "floorplan/main-view.h"
#include "rules/cron-config.h"
#include "simulator/sim-server.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGraphicsScene>
#include <QImage>
#include <QScrollArea>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace {

const int waitMs = 30000;

// Turns the event loop until done() holds or the wait runs out.
bool waitFor(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > waitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

bool floorShown(const MainWindow &window)
{
    const MainView *view = window.findChild<MainView *>();
    if (!view || !E2eRig::controlsEnabled(window))
        return false;
    for (QGraphicsItem *item : view->getScene()->items()) {
        if (dynamic_cast<FloorItem *>(item) && item->isVisible())
            return true;
    }
    return false;
}

// The simulator with options, listening on a free local port; null (said on
// the error stream) when it cannot start.
std::unique_ptr<SimServer> startController(const SimOptions &options)
{
    auto controller = std::make_unique<SimServer>(options);
    QString error;
    if (!controller->setUp(&error) || !controller->listen(QHostAddress::LocalHost, 0)) {
        std::fprintf(stderr, "simulator: %s\n", qPrintable(error));
        return nullptr;
    }
    return controller;
}

// An emptied run folder that connects to controller.
void seedRunFolder(const SimServer &controller, const QString &runDir)
{
    QDir(runDir).removeRecursively();
    QDir().mkpath(runDir);
    QDir::setCurrent(runDir);
    RunFolder::write(controller.serverPort(), 0, {{QStringLiteral("autoStart"), 0}});
    BenchSupport::seedPictures(runDir);
}

// One transfer into an emptied run folder (always the same one: the client
// keeps its folders' paths for the life of the process): milliseconds from
// connectToQh to the first floor shown with the controls enabled.
double clientRound(const SimServer &controller, const QString &runDir)
{
    seedRunFolder(controller, runDir);
    MainWindow window;
    window.show();
    BenchSupport::flush();
    QElapsedTimer clock;
    clock.start();
    window.connectToQh(1);
    if (!waitFor([&window] { return floorShown(window); }))
        return -1;
    return clock.nsecsElapsed() / 1e6;
}

// The TLS handshake of a bare QSslSocket with the client certificate, read
// from its files as the client does on each connection request.
double handshakeRound(const SimServer &controller)
{
    QElapsedTimer clock;
    clock.start();
    const QString pki = RunFolder::sourceDir() + QStringLiteral("/simulator/pki/client/");
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(QSslCertificate::fromPath(pki + QStringLiteral("cacert.pem")));
    tls.setLocalCertificate(QSslCertificate::fromPath(pki + QStringLiteral("cert.crt")).value(0));
    QFile key(pki + QStringLiteral("key.key"));
    key.open(QIODevice::ReadOnly);
    tls.setPrivateKey(QSslKey(&key, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey, Helper::getP().toLocal8Bit()));
    QSslSocket socket;
    socket.setSslConfiguration(tls);
    QObject::connect(&socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), &socket,
                     [&socket] { socket.ignoreSslErrors(); });
    bool encrypted = false;
    QObject::connect(&socket, &QSslSocket::encrypted, &socket, [&encrypted] { encrypted = true; });
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), controller.serverPort());
    if (!waitFor([&encrypted] { return encrypted; }))
        return -1;
    const double ms = clock.nsecsElapsed() / 1e6;
    socket.abort();
    return ms;
}

// Bare QImage loads of every picture of the house the client reads from its
// run folder.
double picturesRound()
{
    const QDir pictures(RunFolder::sourceDir() + QStringLiteral("/simulator/house/pictures"));
    QElapsedTimer clock;
    clock.start();
    for (const QString &name : pictures.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files)) {
        const QImage image(pictures.filePath(name));
        if (image.isNull())
            return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

// The median milliseconds of one timed rule moved on its tab, over rounds
// moves after a first that warms the path: the rule in row chosen, its hour
// moved, and from the modify click to the table showing the confirmed time,
// with the event loop's layout (and paint, unless the window holds it) after
// it done; -1 when a move was not confirmed.
double ruleMoveMs(CronConfig *page, const QTableWidget *table, int row, int rounds)
{
    std::vector<double> ms;
    for (int round = 0; round <= rounds; ++round) {
        page->taskClicked(row, 0);
        page->hourUpClicked();
        BenchSupport::flush();
        const QString before = table->item(row, 0)->text();
        QElapsedTimer clock;
        clock.start();
        page->actionAddClicked();
        if (!waitFor([table, row, &before] { return table->item(row, 0)->text() != before; }))
            return -1;
        BenchSupport::flush();
        BenchSupport::flush();
        if (round > 0)
            ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    return BenchSupport::median(ms);
}

// One timed rule moved on its tab in the house grown to rules rules, at
// 800x480, with the tab shown, scrolled to the rule, and with the floor shown
// in its place; each with the window's painting held (the work of the move)
// and drawn.
bool measureRuleMove(int rules, int rounds, const QString &runDir)
{
    SimOptions options = E2eRig::controllerOptions();
    options.growRules = rules;
    const std::unique_ptr<SimServer> controller = startController(options);
    if (!controller)
        return false;
    seedRunFolder(*controller, runDir);
    MainWindow window;
    window.resize(800, 480);
    window.show();
    window.connectToQh(1);
    if (!waitFor([&window] { return floorShown(window); }))
        return false;
    // The side menu's entry of the floor shown grows for a while: its frames
    // are not the move's. Animations that run on and on are not waited for.
    const auto settled = [&window] {
        const QList<QAbstractAnimation *> animations = window.findChildren<QAbstractAnimation *>();
        return std::none_of(animations.cbegin(), animations.cend(), [](const QAbstractAnimation *animation) {
            return animation->state() == QAbstractAnimation::Running && animation->loopCount() >= 0;
        });
    };
    if (!waitFor(settled))
        return false;
    auto *page = window.findChild<CronConfig *>();
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("cc_table"));
    auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QWidget *floor = pages->currentWidget();
    // A rule in the middle of the table.
    const int row = table->rowCount() / 2;
    const auto held = [&window, page, table, row, rounds] {
        window.setUpdatesEnabled(false);
        const double ms = ruleMoveMs(page, table, row, rounds);
        window.setUpdatesEnabled(true);
        BenchSupport::flush();
        return ms;
    };

    const double hiddenHeld = held();
    const double hiddenDrawn = ruleMoveMs(page, table, row, rounds);
    QElapsedTimer clock;
    clock.start();
    pages->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("configPage")));
    window.findChild<QTabWidget *>(QStringLiteral("c_tabWidget"))
        ->setCurrentWidget(window.findChild<QWidget *>(QStringLiteral("cc_tab")));
    BenchSupport::flush();
    BenchSupport::flush();
    const double firstShow = clock.nsecsElapsed() / 1e6;
    window.findChild<QScrollArea *>(QStringLiteral("cc_pageScroll"))->ensureWidgetVisible(table, 0, 0);
    table->scrollTo(table->model()->index(row, 0));
    BenchSupport::flush();
    const double shownHeld = held();
    const double shownDrawn = ruleMoveMs(page, table, row, rounds);
    pages->setCurrentWidget(floor);
    if (hiddenHeld < 0 || hiddenDrawn < 0 || shownHeld < 0 || shownDrawn < 0) {
        std::fprintf(stderr, "a rule's move was not confirmed in %d ms\n", waitMs);
        return false;
    }

    const double ratio = shownHeld / hiddenHeld;
    std::printf("one timed rule moved on its tab, sample house grown by the simulator to %d timed rules, at 800x480, "
                "%d moves each (medians)\n",
                table->rowCount(), rounds);
    std::printf("  sent, confirmed and laid out, with its tab shown %10.2f ms\n", shownHeld);
    std::printf("  the same with the floor shown in the tab's place %.2f ms\n", hiddenHeld);
    std::printf("  ratio %.2f  (target <= 1.5: %s)\n", ratio, ratio <= 1.5 ? "met" : "MISSED");
    std::printf("  drawn as well (the rule's row, time, description and buttons): tab shown %.2f ms, floor shown %.2f ms, "
                "ratio %.2f\n",
                shownDrawn, hiddenDrawn, shownDrawn / hiddenDrawn);
    std::printf("  (the tab shown the first time, laying out every row: %.2f ms)\n", firstShow);
    return true;
}

// Measures one house and prints its figures.
bool measure(int actors, int floors, int rules, const char *name, int rounds, const QString &runDir)
{
    SimOptions options = E2eRig::controllerOptions();
    options.growActors = actors;
    options.growFloors = floors;
    options.growRules = rules;
    options.frozenHouse = true;
    const std::unique_ptr<SimServer> controller = startController(options);
    if (!controller)
        return false;
    std::vector<QByteArray> documents;
    qint64 bytes = 0;
    for (const QDomDocument &doc : controller->house().settings()) {
        documents.push_back(doc.toByteArray(-1));
        bytes += documents.back().size();
    }

    // A first round of each warms the caches and the TLS library.
    clientRound(*controller, runDir);
    handshakeRound(*controller);
    std::vector<double> clientMs, handshakeMs, parseMs, picturesMs, domMs;
    qint64 tokens = 0;
    for (int round = 0; round < rounds; ++round) {
        const double client = clientRound(*controller, runDir);
        const double handshake = handshakeRound(*controller);
        if (client < 0 || handshake < 0) {
            std::fprintf(stderr, "a transfer did not finish in %d ms\n", waitMs);
            return false;
        }
        clientMs.push_back(client);
        handshakeMs.push_back(handshake);
        parseMs.push_back(BenchSupport::streamPassMs(documents, &tokens));
        picturesMs.push_back(picturesRound());
        domMs.push_back(BenchSupport::domParseMs(documents));
    }

    const double client = BenchSupport::median(clientMs);
    const double handshake = BenchSupport::median(handshakeMs);
    const double parse = BenchSupport::median(parseMs);
    const double reference = handshake + parse;
    const double ratio = client / reference;
    std::printf("first floor, %s (%zu settings documents, %lld bytes, %lld elements and attributes), "
                "%d rounds (medians)\n",
                name, documents.size(), static_cast<long long>(bytes), static_cast<long long>(tokens), rounds);
    std::printf("  connection request to first floor with controls %10.2f ms (fastest %.2f, slowest %.2f)\n", client,
                *std::min_element(clientMs.begin(), clientMs.end()), *std::max_element(clientMs.begin(), clientMs.end()));
    std::printf("  bare Qt: TLS handshake %.2f ms + XML stream parse %.2f ms = %.2f ms\n", handshake, parse,
                reference);
    std::printf("  ratio %.2f  (target <= 2.0: %s)\n", ratio, ratio <= 2.0 ? "met" : "MISSED");
    // The pictures come with pairing, not with the transfer; loading them is
    // part of the client's path, so a reference that loads them too is shown.
    const double pictures = BenchSupport::median(picturesMs);
    std::printf("  bare Qt with the house's pictures loaded as QImage (+%.2f ms) = %.2f ms, ratio %.2f\n", pictures,
                reference + pictures, client / (reference + pictures));
    const double dom = BenchSupport::median(domMs);
    const double domReference = handshake + dom + pictures;
    const double domRatio = client / domReference;
    std::printf("  bare Qt with a QDomDocument parse (%.2f ms) in place of the stream pass, and the pictures = %.2f ms, "
                "ratio %.2f",
                dom, domReference, domRatio);
    // The house of many rules is held to the bare floor with the DOM parse.
    if (rules > 0)
        std::printf("  (target <= 1.5: %s)", domRatio <= 1.5 ? "met" : "MISSED");
    std::printf("\n");
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
        qputenv("TARVO_SOURCE_DIR", TARVO_BENCH_SOURCE_ROOT);
    qInstallMessageHandler(BenchSupport::countingHandler);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    const int actors = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5000;
    const int floors = argc > 3 ? std::max(1, std::atoi(argv[3])) : 4;
    const int rules = argc > 4 ? std::max(1, std::atoi(argv[4])) : 2000;

    QTemporaryDir run;
    if (!measure(0, 0, 0, "sample house", rounds, run.path()))
        return 1;
    const QByteArray name =
        QStringLiteral("sample house grown by the simulator to %1 actors over %2 floors").arg(actors).arg(floors).toUtf8();
    if (!measure(actors, floors, 0, name.constData(), std::max(1, rounds / 2), run.path()))
        return 1;
    const QByteArray ruled = QStringLiteral("sample house grown by the simulator to %1 timed rules, %2 logic rules and "
                                            "%3 panel functions")
                                 .arg(rules)
                                 .arg(rules / 2)
                                 .arg(rules / 4)
                                 .toUtf8();
    if (!measure(0, 0, rules, ruled.constData(), std::max(1, rounds / 2), run.path()))
        return 1;
    if (!measureRuleMove(rules, 3 * rounds, run.path()))
        return 1;
    std::printf("debug lines formatted (not written): %lld\n", static_cast<long long>(BenchSupport::debugLines));
    return 0;
}
