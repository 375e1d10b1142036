// Start-up cost of the whole client beside an empty QMainWindow program, both
// run as child processes of this program (offscreen):
// - time from the process start to the first frame of the real MainWindow
//   without a controller, against the empty program's first frame;
// - resident memory after the first transfer of the sample house from the
//   simulator (served by this program on loopback), against the empty
//   program's at its first frame;
// - and, to show what bare Qt's share of these is, the empty program with
//   the main window's form and style sheet.
// The children are this program in a launcher mode that prints a marker line;
// the client's own code is untouched.
//
// Usage: tarvo-bench-startup [rounds]
#include "app/start-up.h"
#include "app/tarvo-multi.h"
#include "bench-support.h"
#include "common/e2e-rig.h"
#include "core/message-handler.h"
#include "core/run-folder.h"
#include "core/settings-file.h"
#include "core/singleton.h"
#include "simulator/sim-server.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMainWindow>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

const char *const frameMarker = "FIRST-FRAME";
const char *const rssMarker = "RSS-KB";
const int childTimeoutMs = 60000;

// Prints the marker once the window's first paint is done (the queued call
// runs after the paint pass that flushes the frame).
class FirstFrame : public QObject
{
public:
    explicit FirstFrame(QWidget *window, std::function<void()> done)
        : m_window(window), m_done(std::move(done))
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_seen && event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window) {
            m_seen = true;
            QTimer::singleShot(0, this, m_done);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget *m_window;
    std::function<void()> m_done;
    bool m_seen = false;
};

void printMarker(const char *marker, qint64 value = 0)
{
    std::printf("%s %lld\n", marker, static_cast<long long>(value));
    std::fflush(stdout);
}

// The empty program: an application and a shown QMainWindow.
int runEmpty(int argc, char **argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    FirstFrame frame(&window, [&app] {
        printMarker(frameMarker);
        printMarker(rssMarker, BenchSupport::residentKb());
        app.quit();
    });
    window.show();
    return app.exec();
}

// The floor the client's form sets: the empty program with the main window's
// form (every page's widgets) and the application's style sheet, as the
// client sets them up, and nothing of the client's own.
int runForm(int argc, char **argv)
{
    QApplication app(argc, argv);
    StartUp::readStyleSheet();
    QMainWindow window;
    Ui::MainWindow form;
    form.setupUi(&window);
    app.setStyleSheet(Singleton::getInstance()->styleSheet);
    FirstFrame frame(&window, [&app] {
        printMarker(frameMarker);
        printMarker(rssMarker, BenchSupport::residentKb());
        app.quit();
    });
    window.showMaximized();
    return app.exec();
}

// The client as app/main.cpp starts it. Without a settings file it has no
// controller and quits at its first frame; with one it connects, and quits
// once the first transfer has enabled the controls.
int runClient(int argc, char **argv, bool waitForHouse)
{
    qInstallMessageHandler(messageHandler);
    QApplication app(argc, argv);
    QSettings *settings = SettingsFile::openForReading(&app);
    StartUp::readLanguage(settings);
    StartUp::installTranslation(settings);
    StartUp::readStyleSheet();

    MainWindow window;
    window.setWindowTitle(QApplication::translate("QApplication", "Velmora Panel"));
    QTimer poll;
    FirstFrame frame(&window, [&] {
        printMarker(frameMarker);
        if (!waitForHouse) {
            app.quit();
            return;
        }
        QObject::connect(&poll, &QTimer::timeout, &app, [&] {
            if (E2eRig::controlsEnabled(window)) {
                poll.stop();
                printMarker(rssMarker, BenchSupport::residentKb());
                app.quit();
            }
        });
        poll.start(5);
    });
    QTimer::singleShot(childTimeoutMs, &app, [&app] { app.exit(1); });
    StartUp::showWindow(&window, settings);
    return app.exec();
}

// Runs this program in a launcher mode in workDir; answers the milliseconds
// from the start to the frame marker and the value of the memory marker,
// while the event loop keeps serving the simulator.
struct ChildFigures
{
    double frameMs = -1;
    qint64 rssKb = -1;
};

ChildFigures runChild(const QString &mode, const QString &workDir)
{
    ChildFigures figures;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    child.setProcessEnvironment(env);
    child.setWorkingDirectory(workDir);
    child.setStandardErrorFile(QProcess::nullDevice());
    QEventLoop loop;
    QElapsedTimer clock;
    QObject::connect(&child, &QProcess::readyReadStandardOutput, &loop, [&] {
        while (child.canReadLine()) {
            const QList<QByteArray> words = child.readLine().trimmed().split(' ');
            if (words.value(0) == frameMarker && figures.frameMs < 0)
                figures.frameMs = clock.nsecsElapsed() / 1e6;
            else if (words.value(0) == rssMarker)
                figures.rssKb = words.value(1).toLongLong();
        }
    });
    QObject::connect(&child, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), &loop, &QEventLoop::quit);
    QObject::connect(&child, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
    QTimer::singleShot(childTimeoutMs + 5000, &loop, [&] {
        child.kill();
        loop.quit();
    });
    clock.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    loop.exec();
    child.waitForFinished(5000);
    return figures;
}

void printRatio(const char *what, double project, double reference, const char *unit, double target)
{
    const double ratio = reference > 0 ? project / reference : 0;
    std::printf("%-34s %10.1f %s   bare Qt %10.1f %s   ratio %5.2f  (target <= %.1f: %s)\n", what, project, unit,
                reference, unit, ratio, target, ratio > 0 && ratio <= target ? "met" : "MISSED");
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--empty") == 0)
        return runEmpty(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--client") == 0)
        return runClient(argc, argv, false);
    if (argc > 1 && std::strcmp(argv[1], "--form") == 0)
        return runForm(argc, argv);
    if (argc > 1 && std::strcmp(argv[1], "--client-house") == 0)
        return runClient(argc, argv, true);

    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("TARVO_SOURCE_DIR"))
        qputenv("TARVO_SOURCE_DIR", TARVO_BENCH_SOURCE_ROOT);
    qInstallMessageHandler(BenchSupport::countingHandler);
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    // The client without a controller starts in a folder without settings; a
    // first round writes its settings file and warms the disk cache.
    QTemporaryDir bare;
    QTemporaryDir empty;
    runChild(QStringLiteral("--client"), bare.path());
    runChild(QStringLiteral("--empty"), empty.path());
    runChild(QStringLiteral("--form"), empty.path());
    std::vector<double> clientMs, emptyMs, emptyKb, formMs, formKb;
    for (int round = 0; round < rounds; ++round) {
        const ChildFigures client = runChild(QStringLiteral("--client"), bare.path());
        const ChildFigures reference = runChild(QStringLiteral("--empty"), empty.path());
        if (client.frameMs < 0 || reference.frameMs < 0) {
            std::fprintf(stderr, "a child did not show its first frame\n");
            return 1;
        }
        clientMs.push_back(client.frameMs);
        emptyMs.push_back(reference.frameMs);
        emptyKb.push_back(reference.rssKb);
        const ChildFigures form = runChild(QStringLiteral("--form"), empty.path());
        formMs.push_back(form.frameMs);
        formKb.push_back(form.rssKb);
    }

    // The client's run folder points at the simulator served here.
    const auto controller = E2eRig::startController();
    QTemporaryDir house;
    std::vector<double> houseKb;
    for (int round = 0; round < std::max(3, rounds / 3); ++round) {
        QDir(house.path()).removeRecursively();
        QDir().mkpath(house.path());
        QDir::setCurrent(house.path());
        RunFolder::write(controller->serverPort());
        BenchSupport::seedPictures(house.path());
        const ChildFigures client = runChild(QStringLiteral("--client-house"), house.path());
        if (client.rssKb < 0) {
            std::fprintf(stderr, "the client did not finish the first transfer\n");
            return 1;
        }
        houseKb.push_back(client.rssKb);
    }

    std::printf("start-up, %d rounds (medians), offscreen\n", rounds);
    printRatio("first frame, no controller", BenchSupport::median(clientMs), BenchSupport::median(emptyMs), "ms",
               1.5);
    printRatio("resident after first transfer", BenchSupport::median(houseKb) / 1024,
               BenchSupport::median(emptyKb) / 1024, "MB", 1.5);
    // What the form alone costs bare Qt, beside the client's figures.
    const double formFrame = BenchSupport::median(formMs);
    const double formMb = BenchSupport::median(formKb) / 1024;
    std::printf("the form alone (empty program + the main window's form and style sheet, first frame):\n");
    const double frameToForm = BenchSupport::median(clientMs) / formFrame;
    const double residentToForm = BenchSupport::median(houseKb) / 1024 / formMb;
    std::printf("  %.1f ms (%.2f of the empty program's), %.1f MB; client / form: first frame %.2f (target <= 1.25: %s), "
                "resident %.2f (target <= 1.5: %s)\n",
                formFrame, formFrame / BenchSupport::median(emptyMs), formMb, frameToForm,
                frameToForm <= 1.25 ? "met" : "MISSED", residentToForm, residentToForm <= 1.5 ? "met" : "MISSED");
    return 0;
}
