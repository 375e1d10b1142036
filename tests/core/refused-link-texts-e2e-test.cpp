#include "app/tarvo-multi.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "core/translation.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view.h"
#include "run-folder.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

#include <memory>

namespace {

const int waitMs = 20000;

// A port on 127.0.0.1 that nobody listens on: connections to it are refused.
int closedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

} // namespace

// Neither the controller nor the demo server takes the connection: the
// disconnected screen's error line and the demo page say so in the chosen
// language, whether it was chosen before the start or on the first page of
// the running program.
class RefusedLinkTextsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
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

        const int port = closedPort();
        RunFolder::write(port, 0, {{QStringLiteral("language"), startLanguage},
                                   {QStringLiteral("demoServerIp"), QStringLiteral("127.0.0.1")},
                                   {QStringLiteral("demoServerPort"), port}});
        // As the program's start does.
        Singleton::getInstance()->language = startLanguage;
        if (startLanguage != QLatin1String("pl"))
            QVERIFY(Translation::install(startLanguage));
        auto window = std::make_unique<MainWindow>();
        window->show();
        const auto dScreen = [&window] { return window->findChild<MainView *>()->getDScreen(); };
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
        QVERIFY(!window->findChild<QPushButton *>(QStringLiteral("dp1_connect"))->isEnabled());
    }
};

TARVO_TEST(RefusedLinkTextsE2eTest)
#include "refused-link-texts-e2e-test.moc"
