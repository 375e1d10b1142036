/*
 * Runs the whole main window against local ports that refuse, hang up or stay silent, and reads
 * back what the disconnected screen and the demo page tell the user in Polish and in English. A
 * test writes the run folder with the port to fail on, builds the window, polls until the failure
 * is on screen, then switches the language through the window's own combo box and reads the texts
 * again. The chosen language and the installed translation outlive a window, so cleanup() puts
 * them back after each row.
 */
#include "app/tarvo-multi.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "core/translation.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view.h"
#include "run-folder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

namespace {

// Upper bound for the polling macros, in milliseconds. They go on as soon as their condition
// holds, so only a failing row takes the full 20 s.
const int waitMs = 20000;

// A port on 127.0.0.1 that nobody listens on: connections to it are refused.
int closedPort()
{
    // Port 0 lets the system pick a free port. The probe stops listening when it goes out of
    // scope, after its port number has been read for the return value.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// A controller that takes the connection and then does not speak TLS: it
// says nothing or hangs up at once.
class FaultyController : public QTcpServer
{
public:
    explicit FaultyController(bool hangsUp) : hangsUp(hangsUp)
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal may stand for several waiting connections, so the queue is drained.
            // Accepted sockets are children of the server: in the silent case they stay open and
            // unanswered until the controller is destroyed.
            while (QTcpSocket *peer = nextPendingConnection()) {
                // Within the constructor the bare name means the parameter, which no longer exists
                // when a connection arrives; this-> reaches the member.
                if (this->hangsUp)
                    peer->close();
            }
        });
    }

private:
    bool hangsUp;
};

// The error and state lines of the disconnected screen, as one text.
QString screenText(MainWindow &window)
{
    // The screen can still be null while the window starts up. The empty text returned then
    // contains none of the expected texts, so a polling caller simply tries again.
    const DScreen *dScreen = window.findChild<MainView *>()->getDScreen();
    return dScreen ? dScreen->stateText() + QLatin1Char('\n') + dScreen->errorText() : QString();
}

// Picks the language as a user would, by the code stored as item data in the combo box. Qt posts
// LanguageChange to the windows instead of delivering it at once; flushing those events here lets
// the caller read the new texts on its next line.
void chooseLanguage(MainWindow &window, const QString &language)
{
    auto *languages = window.findChild<QComboBox *>(QStringLiteral("fp_languageCombo"));
    languages->setCurrentIndex(languages->findData(language));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

} // namespace

// Neither the controller nor the demo server takes the connection: the
// disconnected screen's error line and the demo page say so in the chosen
// language, whether it was chosen before the start or on the first page of
// the running program. Every text of a failed link follows a later change of
// language, and an error line the user cleared stays cleared.
class RefusedLinkTextsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Runs after each row, failed ones included, when the row's window is already destroyed.
        // clearedRefusalStaysCleared() sets no language itself and expects Polish first, so it
        // leans on this reset.
        Translation::remove();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        Singleton::getInstance()->language = QStringLiteral("pl");
        RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
    }

    void refusalsAreSaidInTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("startLanguage");
        QTest::addColumn<QString>("chosenLanguage"); // on the first page, after the start
        QTest::addColumn<QString>("refused");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("demoRefused");
        QTest::newRow("polish") << "pl" << "" << "Połączenie odrzucone"
                                << "Aplikacja próbuje połączyć sie z serwerem\naby pobrać listę dostępnych projektów "
                                   "w wersji demo..."
                                << "Serwer demo odrzucił połączenie lub jest nieosiągalny.\nPonawiam próbę...";
        const QString refused = QStringLiteral("Connection refused");
        const QString waiting = QStringLiteral("The application is connecting to the server\nto fetch the list of "
                                               "demo projects...");
        const QString demoRefused = QStringLiteral("The demo server refused the connection or cannot be reached.\n"
                                                   "Trying again...");
        // Both English rows expect the same three texts. The first has the translation installed
        // before the window is built; the second builds it in Polish and switches, so texts
        // already on screen must be renewed.
        QTest::newRow("english from the start") << "en" << "" << refused << waiting << demoRefused;
        QTest::newRow("english chosen while running") << "pl" << "en" << refused << waiting << demoRefused;
    }

    void refusalsAreSaidInTheChosenLanguage()
    {
        QFETCH(QString, startLanguage);
        QFETCH(QString, chosenLanguage);
        QFETCH(QString, refused);
        QFETCH(QString, waiting);
        QFETCH(QString, demoRefused);

        // One closed port serves as both the controller's and the demo server's, so both links are
        // refused.
        const int port = closedPort();
        RunFolder::write(port, 0, {{QStringLiteral("language"), startLanguage},
                                   {QStringLiteral("demoServerIp"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("demoServerPort"), port}});
        // As the program's start does.
        Singleton::getInstance()->language = startLanguage;
        // Polish is what the program shows with no translation installed, so only another language
        // needs one.
        if (startLanguage != QLatin1String("pl"))
            QVERIFY(Translation::install(startLanguage));
        auto window = std::make_unique<MainWindow>();
        window->show();
        const auto dScreen = [&window] { return window->findChild<MainView *>()->getDScreen(); };
        // Waits for the refusal to be on screen before any switch. In the row that changes from
        // "pl" to "en" the error line has then already been said in Polish and has to be said
        // again.
        QTRY_VERIFY_WITH_TIMEOUT(dScreen() && !dScreen()->errorText().isEmpty(), waitMs);

        if (!chosenLanguage.isEmpty()) {
            auto *languages = window->findChild<QComboBox *>(QStringLiteral("fp_languageCombo"));
            languages->setCurrentIndex(languages->findData(chosenLanguage));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        }
        const auto *description = window->findChild<QLabel *>(QStringLiteral("dp1_description"));
        QCOMPARE(description->text(), waiting);
        QCOMPARE(dScreen()->errorText(), refused);

        window->findChild<QPushButton *>(QStringLiteral("fp_demoServer"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(description->text(), demoRefused, waitMs);
        // With the demo server refused, the connect button has to stay disabled.
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("dp1_connect"))->isEnabled());
    }

    void linkFailuresFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QStringList>("fromTexts");
        QTest::addColumn<QStringList>("toTexts");
        struct Fault
        {
            const char *name;
            QStringList polish;
            QStringList english;
        };
        // What did not load is named before what went wrong with the link.
        const Fault faults[] = {
            {"refused", {"Rozłączony", "Połączenie odrzucone"}, {"Disconnected", "Connection refused"}},
            {"no CA", {"Nie można wczytać certyfikatu CA: "}, {"Cannot load the CA certificate: "}},
            {"junk key",
             {"Nie można wczytać klucza prywatnego (plik lub hasło): ", "Błąd TLS: "},
             {"Cannot load the private key (file or pass phrase): ", "TLS error: "}},
            {"no certificate, hung up",
             {"Nie można wczytać certyfikatu: ", "Sterownik zamknął połączenie podczas uzgadniania TLS"},
             {"Cannot load the certificate: ", "The controller closed the connection during the TLS handshake"}},
            {"silent",
             {"Sterownik nie dokończył uzgadniania TLS w ciągu 0.3 s"},
             {"The controller did not complete the TLS handshake within 0.3 s"}},
            {"no address", {"Nie podano adresu sterownika"}, {"No controller address is set"}},
            {"unknown address",
             {"Nie znaleziono adresu sterownika: tarvo.invalid"},
             {"Controller address not found: tarvo.invalid"}},
        };
        // Each fault gives one row per direction, so the seven faults make 14 rows. A text ending
        // in a colon and a space is only the start of its line, as the rows are searched for and
        // not compared whole.
        for (const Fault &fault : faults) {
            QTest::addRow("%s, pl to en", fault.name) << fault.name << "pl" << "en" << fault.polish << fault.english;
            QTest::addRow("%s, en to pl", fault.name) << fault.name << "en" << "pl" << fault.english << fault.polish;
        }
    }

    void linkFailuresFollowTheLanguage()
    {
        QFETCH(QString, fault);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QStringList, fromTexts);
        QFETCH(QStringList, toTexts);

        // Stays null for "refused" and "no CA", which use a closed port instead. Declared ahead of
        // the window, so it is destroyed after it and keeps listening for as long as the window
        // lives.
        std::unique_ptr<FaultyController> controller;
        if (fault == QLatin1String("silent"))
            controller = std::make_unique<FaultyController>(false);
        else if (fault != QLatin1String("refused") && fault != QLatin1String("no CA"))
            controller = std::make_unique<FaultyController>(true);
        QMap<QString, QVariant> extra{{QStringLiteral("language"), from}};
        // The address rows replace the address itself, with an empty one or with a name under
        // .invalid, a top-level domain reserved so that it never resolves.
        if (fault == QLatin1String("no address"))
            extra.insert(QStringLiteral("destination1Int"), QString());
        if (fault == QLatin1String("unknown address"))
            extra.insert(QStringLiteral("destination1Int"), QStringLiteral("tarvo.invalid"));
        RunFolder::write(controller ? controller->serverPort() : closedPort(), 0, extra);
        // The certificate files are spoiled after the run folder is written and before the window
        // is built, so the window starts with the fault in place.
        if (fault == QLatin1String("no CA"))
            QFile::remove(QStringLiteral("ssl/1/cacert.pem"));
        // Truncating leaves the key file present but empty, which is a different fault from a
        // missing file. The temporary QFile closes it at the end of the statement.
        if (fault == QLatin1String("junk key"))
            QFile(QStringLiteral("ssl/1/key.key")).open(QIODevice::WriteOnly | QIODevice::Truncate);
        if (fault.startsWith(QLatin1String("no certificate")))
            QFile::remove(QStringLiteral("ssl/1/cert.crt"));
        Singleton::getInstance()->language = from;
        if (from != QLatin1String("pl"))
            QVERIFY(Translation::install(from));

        auto window = std::make_unique<MainWindow>();
        // These 300 ms are the "0.3 s" that the silent rows look for in the text.
        window->findChild<NetManager *>()->setHandshakeTimeout(300);
        window->show();
        // True only if every text is somewhere on the screen. For "refused" that takes both the
        // state line "Disconnected" and the error line "Connection refused".
        const auto says = [&window](const QStringList &texts) {
            const QString shown = screenText(*window);
            for (const QString &text : texts) {
                if (!shown.contains(text))
                    return false;
            }
            return true;
        };
        QTRY_VERIFY2_WITH_TIMEOUT(says(fromTexts), qPrintable(screenText(*window)), waitMs);

        // Long before the next attempt, which would say it anew anyway.
        chooseLanguage(*window, to);
        // Having the new texts is not enough: a screen with one line translated and another left
        // in the old language must fail, so none of the old texts may remain.
        const QString shown = screenText(*window);
        QVERIFY2(says(toTexts), qPrintable(shown));
        for (const QString &text : fromTexts)
            QVERIFY2(!shown.contains(text), qPrintable(shown));
    }

    void clearedRefusalStaysCleared_data()
    {
        QTest::addColumn<bool>("noAddress");
        QTest::addColumn<QString>("polish");
        QTest::addColumn<QString>("english");
        QTest::newRow("refused") << false << "Połączenie odrzucone" << "Connection refused";
        QTest::newRow("no address") << true << "Nie podano adresu sterownika" << "No controller address is set";
    }

    // The first page taken from the disconnected screen clears the refusal
    // and the failure of the attempt; a change of language there brings
    // neither back.
    void clearedRefusalStaysCleared()
    {
        QFETCH(bool, noAddress);
        QFETCH(QString, polish);
        QFETCH(QString, english);
        QMap<QString, QVariant> extra;
        if (noAddress)
            extra.insert(QStringLiteral("destination1Int"), QString());
        RunFolder::write(closedPort(), 0, extra);
        auto window = std::make_unique<MainWindow>();
        window->show();
        QTRY_VERIFY2_WITH_TIMEOUT(screenText(*window).contains(polish), qPrintable(screenText(*window)), waitMs);
        auto *net = window->findChild<NetManager *>();
        // Reconnection is switched off once the first refusal is on screen, so that a later
        // automatic attempt does not write a new error while the cleared line is being checked.
        net->setAutoReconnect(false);
        // The spies start after that first failure and so count only what is signalled from
        // connectToQh() onwards.
        QSignalSpy failures(net, &NetManager::linkFailed);
        QSignalSpy errors(net, &NetManager::connStateError);

        window->connectToQh(0);
        const DScreen *dScreen = window->findChild<MainView *>()->getDScreen();
        // Checked before the switch too, so that a text found afterwards can only have come from
        // the change of language.
        QCOMPARE(dScreen->errorText(), QString());
        chooseLanguage(*window, QStringLiteral("en"));
        QCOMPARE(dScreen->errorText(), QString());
        // A text brought back now would be in English, so that is the one searched for.
        // screenText() covers the state line as well as the error line.
        QVERIFY2(!screenText(*window).contains(english), qPrintable(screenText(*window)));
        QCOMPARE(failures.count(), 0);
        // Counted over the page change and the language change together: one state error in all,
        // and no link failure.
        QCOMPARE(errors.count(), 1);
    }
};

// The class is declared in a .cpp file with Q_OBJECT, so its generated moc code has to be included
// below, after the class.
TARVO_TEST(RefusedLinkTextsE2eTest)
#include "refused-link-texts-e2e-test.moc"
