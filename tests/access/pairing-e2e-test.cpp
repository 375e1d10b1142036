/*
 * Runs the whole main window inside the test process against simulated servers on local ports,
 * first through pairing a panel and then through starting a demo project. Each test writes a fresh
 * settings file holding the ports its servers were given, builds the window, clicks its widgets by
 * object name and waits for texts, files or requests to appear. The servers must therefore be
 * listening before the settings are written, and the settings must be written before the window is
 * built. The settings file and the process-wide Singleton are shared by all the tests, so the file
 * is rewritten at the start of a test and the flags are put back in cleanup().
 */
#include "access-fixture.h"
#include "common/e2e-rig.h"
#include "common/sim-client.h"
#include "common/test-registry.h"
#include "core/helper.h"
#include "access/client-device-mgr.h"
#include "access/demo-mgr.h"
#include "catalogue/actor-mgr.h"
#include "core/translation.h"
#include "rules/logic-config.h"
#include "rules/logic-mgr.h"
#include "simulator/sim-pairing-server.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Relative to the working directory. The tests write their start values here and later read back
// what the window stored.
const QString confPath = QStringLiteral("config/tarvo-panel.conf");

// A run folder that has never been paired: it starts on the first page.
void writeUnpairedRunFolder(int pairingPort, int demoPort)
{
    // What start-up reads from the settings before the window exists.
    Singleton::getInstance()->language = QStringLiteral("pl");
    AccessFixture::clearFolders();
    QDir().mkpath("config");
    // QSettings merges into a file that already exists, so keys from an earlier test, such as
    // destination1name, would survive and spoil the check that a failed pairing writes none. A
    // missing file only makes remove() return false, which does not matter here.
    QFile::remove(confPath);
    // The values are on disk at the latest when conf is destroyed on return, so the window has to
    // be built after this function ends.
    QSettings conf(confPath, QSettings::IniFormat);
    // A successful pairing turns three of these round: initialized goes from 0 to 1,
    // destinationNum from 0 to 1 and demoMode from 1 to 0. Pairing tests pass 1 as the demo port
    // and demo tests pass 1 as the pairing port, since they start no server for that side.
    const QVariantMap values{
        {"initialized", 0}, {"demoMode", 1}, {"autoStart", 0}, {"language", "pl"}, {"destinationIdx", 1},
        {"destinationNum", 0}, {"demoServerIp", "127.0.0.1"}, {"demoServerPort", demoPort},
        {"unsecurePort", pairingPort}, {"pinchValue", 6}, {"lockScreenTime", 1},
    };
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        conf.setValue(it.key(), it.value());
}

// Gives the entries' texts in menu order, or an empty list when the window has no MainMenu yet.
QStringList menuTexts(const MainWindow &window)
{
    QStringList texts;
    if (const MainMenu *menu = window.findChild<MainMenu *>()) {
        for (MenuItem *entry : menu->entries())
            texts << entry->text();
    }
    return texts;
}

// The lookup needs both the type and the object name to match and gives null otherwise. Callers
// use the result straight away, so a widget renamed in the form must be renamed in these tests as
// well.
template <class T>
T *widget(const MainWindow &window, const char *name)
{
    return window.findChild<T *>(QString::fromLatin1(name));
}

// The simulator as the demo server, on a free local port.
std::unique_ptr<SimServer> startDemoServer()
{
    SimOptions options = E2eRig::controllerOptions();
    const QString pki = RunFolder::sourceDir() + "/simulator/pki/demo-server/";
    options.certFile = pki + "cert.crt";
    options.keyFile = pki + "key.key";
    options.clientCaFile = pki + "cacert.pem";
    options.demoServer = true;
    auto demo = std::make_unique<SimServer>(options);
    QString error;
    // setUp() has to succeed before listen() is tried. Port 0 lets the system pick a free port,
    // which the tests then read with serverPort(). qFatal ends the whole test program, as this
    // helper has no way to fail a single test.
    if (!demo->setUp(&error) || !demo->listen(QHostAddress::LocalHost, 0))
        qFatal("demo server set-up failed: %s", qPrintable(error));
    return demo;
}

// Starts the demo project at index of the first page's demo list.
bool startDemoProject(const MainWindow &window, int index)
{
    widget<QPushButton>(window, "fp_demoServer")->click();
    auto *projects = widget<QComboBox>(window, "dp1_projectCombo");
    // The list arrives from the server after the click, so an index set earlier would find no
    // entry to select. Both projects must be there and the box enabled before one is chosen.
    if (!QTest::qWaitFor([projects] { return projects->count() == 2 && projects->isEnabled(); }, 20000))
        return false;
    projects->setCurrentIndex(index);
    widget<QPushButton>(window, "dp1_connect")->click();
    // True only once the main window's controls are enabled, so a caller can go straight on to
    // check the started project.
    return QTest::qWaitFor([&window] { return E2eRig::controlsEnabled(window); }, 30000);
}

// A page that is not among the tabs has index -1, for which tabText() gives an empty string.
QString tabText(const MainWindow &window, const char *page)
{
    auto *tabs = widget<QTabWidget>(window, "c_tabWidget");
    return tabs->tabText(tabs->indexOf(widget<QWidget>(window, page)));
}

} // namespace

// A new panel paired against the simulator's pairing port, then started
// again: it connects to the controller with what the pairing wrote.
class PairingE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test and each data row, also when a check failed and left the test early.
    // The Singleton outlives the windows, so a flag left set would reach the next test.
    void cleanup()
    {
        Singleton *s = Singleton::getInstance();
        s->restartRequired = 0;
        s->demoMode = 0;
    }

    void pairAndConnect()
    {
        // Started before the pairing server because its port goes into the pairing options. The
        // same number must come back later as destination1port.
        std::unique_ptr<SimServer> controller = E2eRig::startController();
        SimPairingServer::Options options;
        options.issuerDir = RunFolder::sourceDir() + "/simulator/pki/issuer";
        options.houseDir = RunFolder::sourceDir() + "/simulator/house";
        options.controllerPort = controller->serverPort();
        SimPairingServer pairing(options);
        QVERIFY(pairing.listen(QHostAddress::LocalHost, 0));
        controller->listDevicesPairedBy(&pairing);
        QList<QDomDocument> received;
        connect(&pairing, &SimPairingServer::requestReceived, &pairing,
                [&received](const QDomDocument &doc) { received << doc; });
        writeUnpairedRunFolder(pairing.serverPort(), 1);
        // A panel already connected hears of the new device at once.
        SimClientSupport::SimClient present(controller->serverPort());
        // This client must have its first transfer behind it, so that the device paired below
        // reaches it as an update.
        QVERIFY(present.waitForTransfer());

        auto window = std::make_unique<MainWindow>();
        window->show();
        const Singleton *s = Singleton::getInstance();
        auto *stack = widget<QStackedWidget>(*window, "stackedWidget");
        QCOMPARE(stack->currentIndex(), s->firstPageIdx);
        widget<QPushButton>(*window, "fp_myHome")->click();
        QCOMPARE(stack->currentIndex(), s->installPageIdx);
        widget<QLineEdit>(*window, "ip_ipEdit")->setText("127.0.0.1");
        widget<QLineEdit>(*window, "ip_descEdit")->setText("Panel w przedpokoju");
        widget<QPushButton>(*window, "ip_connect")->click();
        auto *feedback = widget<QLabel>(*window, "ip_feedback");
        // The failure text "Instalacja zakończona błędem" has the same beginning, so a failed
        // pairing ends this wait at once and not after 60 seconds. The exact comparison that
        // follows tells the two apart.
        QVERIFY2(QTest::qWaitFor([feedback] { return feedback->text().startsWith("Instalacja zakończona"); }, 60000),
                 qPrintable(feedback->text()));
        QCOMPARE(feedback->text(), QStringLiteral("Instalacja zakończona, zamknij aplikację i uruchom ponownie"));
        // Two requests are expected, the pairing request and then the confirmation. The label can
        // change before the server has read the second one, hence a wait of its own.
        QVERIFY(QTest::qWaitFor([&received] { return received.size() == 2; }, 5000));
        QCOMPARE(received.last().documentElement().firstChildElement().firstChildElement().tagName(),
                 QStringLiteral("completeConfirm"));
        QDomElement added;
        QVERIFY(QTest::qWaitFor(
            [&] {
                // Other updates may come before the one looked for, so each try goes through all
                // received so far. firstChildElement() on a null element gives null again, which
                // lets the chain pass over updates without a module or devAdded.
                for (const QDomDocument &update : qAsConst(present.updates)) {
                    added = update.documentElement()
                                .firstChildElement(QStringLiteral("module"))
                                .firstChildElement(QStringLiteral("devAdded"));
                    if (!added.isNull())
                        return true;
                }
                return false;
            },
            5000));
        // The id 11 is checked in three places: in this update, in destination1cd_id and in the
        // device list after the second start.
        QCOMPARE(added.attribute(QStringLiteral("cd_id")).toInt(), 11);
        QCOMPARE(added.attribute(QStringLiteral("cd_name")), QStringLiteral("Panel w przedpokoju"));

        const QString ssl = s->sslDir + "/1/";
        // Neither the group nor other users may read the private key.
        QVERIFY(!(QFile::permissions(ssl + "key.key") & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));
        QVERIFY(QFile::exists(ssl + "cert.crt"));
        QVERIFY(QFile::exists(ssl + "cacert.pem"));
        QVERIFY(QFile::exists(s->generatedDir + "/1/1-1.jpg"));
        {
            // Opened afresh and closed with the block, so this reads what the pairing stored and
            // keeps no settings object open into the next start.
            QSettings conf(confPath, QSettings::IniFormat);
            QCOMPARE(conf.value("destination1port").toInt(), int(controller->serverPort()));
            QCOMPARE(conf.value("destination1Int").toString(), QStringLiteral("127.0.0.1"));
            QCOMPARE(conf.value("destination1name").toString(), QStringLiteral("Dom pokazowy"));
            QCOMPARE(conf.value("destination1cd_id").toInt(), 11);
            QCOMPARE(conf.value("destinationNum").toInt(), 1);
            QCOMPARE(conf.value("initialized").toInt(), 1);
            QCOMPARE(conf.value("demoMode").toInt(), 0);
            QCOMPARE(conf.value("sslKey").toString(), QStringLiteral("key.key"));
        }
        // "Zamknij" ends the run.
        auto *back = widget<QPushButton>(*window, "ip_back");
        QCOMPARE(back->text(), QStringLiteral("Zamknij"));
        back->click();
        QVERIFY(!window->isVisible());
        // The first window is destroyed before the second is built, which stands for a restart
        // within one process.
        window.reset();

        // The next start connects with the new certificate.
        Singleton::getInstance()->restartRequired = 0;
        {
            // The block closes the settings, so autoStart is in the file before the new window
            // reads it. With it set the window connects without a click.
            QSettings conf(confPath, QSettings::IniFormat);
            conf.setValue("autoStart", 1);
        }
        window = std::make_unique<MainWindow>();
        window->show();
        QVERIFY(QTest::qWaitFor([&window] { return E2eRig::controlsEnabled(*window); }, 30000));
        // The controller lists the device it paired, beside the house's own.
        const QMap<int, QString> names = window->findChild<ClientDeviceMgr *>()->getDevNameMap();
        QCOMPARE(names.value(11), QStringLiteral("Panel w przedpokoju"));
        QCOMPARE(names.value(3), QStringLiteral("Panel w salonie"));
        window.reset();
    }

    void failedPairing_data()
    {
        // The column holds plain ints, so the enum values are cast here and cast back to Reply in
        // the test.
        QTest::addColumn<int>("reply");
        QTest::newRow("no certificates") << int(SimPairingServer::CompleteWithoutCertificates);
        QTest::newRow("error") << int(SimPairingServer::ErrorReply);
    }

    // A pairing that fails shows it, writes no destination and no
    // certificate, and sends no confirmation.
    void failedPairing()
    {
        QFETCH(int, reply);
        // No controller is started and controllerPort stays at its default, since a failed pairing
        // never gets as far as connecting.
        SimPairingServer::Options options;
        options.issuerDir = RunFolder::sourceDir() + "/simulator/pki/issuer";
        options.houseDir = RunFolder::sourceDir() + "/simulator/house";
        options.reply = SimPairingServer::Reply(reply);
        SimPairingServer pairing(options);
        QVERIFY(pairing.listen(QHostAddress::LocalHost, 0));
        QList<QDomDocument> received;
        connect(&pairing, &SimPairingServer::requestReceived, &pairing,
                [&received](const QDomDocument &doc) { received << doc; });
        writeUnpairedRunFolder(pairing.serverPort(), 1);

        auto window = std::make_unique<MainWindow>();
        window->show();
        widget<QPushButton>(*window, "fp_myHome")->click();
        widget<QLineEdit>(*window, "ip_ipEdit")->setText("127.0.0.1");
        widget<QPushButton>(*window, "ip_connect")->click();
        auto *feedback = widget<QLabel>(*window, "ip_feedback");
        QVERIFY2(QTest::qWaitFor([feedback] { return feedback->text() == "Instalacja zakończona błędem"; }, 20000),
                 qPrintable(feedback->text()));
        // Leaves time for a late confirmation or a changed label to show up. Without it the count
        // of one request could pass merely because the second had not arrived yet.
        QTest::qWait(200);
        QCOMPARE(feedback->text(), QStringLiteral("Instalacja zakończona błędem"));
        QCOMPARE(received.size(), 1);
        QVERIFY(!QFile::exists(Singleton::getInstance()->sslDir + "/1/key.key"));
        QSettings conf(confPath, QSettings::IniFormat);
        // Holds as a check only because the old settings file was removed before the start.
        QVERIFY(!conf.contains("destination1name"));
        QCOMPARE(conf.value("initialized").toInt(), 0);
        QCOMPARE(Singleton::getInstance()->restartRequired, 0);
        window.reset();
    }
};

// The demo server's projects, one started: its pictures, its client id and
// its installation in the main window.
class DemoE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        Singleton *s = Singleton::getInstance();
        s->demoMode = 0;
        // The language test can stop half way with English in use, so the translation is taken out
        // here for the next test.
        Translation::remove();
    }

    void startAProject()
    {
        std::unique_ptr<SimServer> demo = startDemoServer();
        QList<QDomDocument> requests;
        connect(demo.get(), &SimServer::requestReceived, demo.get(),
                [&requests](const QDomDocument &doc) { requests << doc; });
        writeUnpairedRunFolder(1, demo->serverPort());

        auto window = std::make_unique<MainWindow>();
        window->show();
        const Singleton *s = Singleton::getInstance();
        // The index counts from 0 while the project ids here count from 1: index 1 is the second
        // project, so the first request must carry prj_id 2 and the pictures must land in the
        // folder "/2/".
        QVERIFY(startDemoProject(*window, 1));
        QCOMPARE(widget<QComboBox>(*window, "dp1_projectCombo")->itemText(0), QStringLiteral("Dom jednorodzinny"));
        QCOMPARE(requests.first().documentElement().attribute("prj_id"), QStringLiteral("2"));
        QCOMPARE(s->destGeneratedDir, s->demoPixmapsDir + "/2/");
        QVERIFY(QFile::exists(s->demoPixmapsDir + "/2/1-1.jpg"));
        QPixmap picture;
        QVERIFY(Helper::dictToPix("program_button_on", &picture));
        QVERIFY(menuTexts(*window).contains("Poddasze użytkowe"));
        {
            QSettings conf(confPath, QSettings::IniFormat);
            QCOMPARE(conf.value("demoprj2cd_id").toInt(), s->cdId);
            // A missing key reads as 0, so the comparison above would also pass if no id had been
            // given at all. This rules that case out.
            QVERIFY(s->cdId > 0);
        }
        // The demo client is logged in as a device: the users tab, which
        // needs a user's login and the rights' names, is not offered.
        QCOMPARE(widget<QTabWidget>(*window, "c_tabWidget")->indexOf(widget<QWidget>(*window, "us_tab")), -1);
        window.reset();
    }

    // A language picked on the first page applies at once to the whole run:
    // the form, the side menu, and what code writes from the catalogue and
    // the rules, for a demo started afterwards; and back again.
    void languageChosenOnTheFirstPage()
    {
        std::unique_ptr<SimServer> demo = startDemoServer();
        writeUnpairedRunFolder(1, demo->serverPort());
        auto window = std::make_unique<MainWindow>();
        window->show();
        auto *languages = widget<QComboBox>(*window, "fp_languageCombo");
        languages->setCurrentIndex(languages->findData("en"));
        // Qt posts the language change to the windows as an event. Delivering it now updates the
        // texts before they are compared, without waiting for the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(widget<QLabel>(*window, "fp_label")->text(),
                 QStringLiteral("<font color=\"red\">The language has been changed</font>"));
        QCOMPARE(widget<QPushButton>(*window, "fp_demoServer")->text(), QStringLiteral("Demo server"));
        QVERIFY(startDemoProject(*window, 0));
        QCOMPARE(widget<QComboBox>(*window, "dp1_projectCombo")->itemText(0), QStringLiteral("Family house"));

        auto *actors = window->findChild<ActorMgr *>();
        auto *logicPage = window->findChild<LogicConfig *>();
        const LogicDataStruct *rain = window->findChild<LogicMgr *>()->getTask(1);
        // The rule is dereferenced in shown(), so the test stops here if the project has no task
        // 1.
        QVERIFY(rain);
        // The side menu's exit, a configuration tab, a command's name, a
        // logic rule's event, a PIN mode, a window mode of the install page and
        // a column of the timed rules' table.
        auto shown = [&]() {
            // Each call reads the texts anew, so the same list can be compared before and after
            // the switch. The exit is the last menu entry, and value() gives an empty string if
            // the menu has none.
            return QStringList{menuTexts(*window).value(menuTexts(*window).size() - 1), tabText(*window, "lc_tab"),
                               actors->getCmdName(CmdOn), logicPage->getTaskEventDesc(*rain),
                               widget<QComboBox>(*window, "cd_pinAuthMode")->itemText(1),
                               widget<QComboBox>(*window, "ip_winModeCombo")->itemText(0),
                               widget<QTableWidget>(*window, "cc_table")->horizontalHeaderItem(1)->text()};
        };
        QCOMPARE(shown(), (QStringList{"Exit", "Logic functions", "Switch on",
                                       "(Rain sensor): Rain starts, lasting longer than 30 seconds",
                                       "When connected over the Internet", "Normal window", "Action"}));

        // Switches back while the demo is running, this time through DemoMgr and not the first
        // page's list, so texts already on screen have to change too.
        window->findChild<DemoMgr *>()->setTranslation(QStringLiteral("pl"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QCOMPARE(shown(), (QStringList{"Wyjście", "Funkcje logiczne", "Włącz",
                                       "(Czujnik deszczu): Początek deszczu, trwa dłużej niż 30 sekund",
                                       "Przy połączeniu przez internet", "Normalne okno", "Akcja"}));
        window.reset();
    }
};

// Both classes are declared in a .cpp file with Q_OBJECT, so the moc output has to be included
// after their definitions.
TARVO_TEST(PairingE2eTest)
TARVO_TEST(DemoE2eTest)
#include "pairing-e2e-test.moc"
