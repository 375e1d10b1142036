#include "app/tarvo-multi.h"
#include "common/e2e-rig.h"
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "floorplan/main-view-dscreen.h"
#include "floorplan/main-view.h"
#include "run-folder.h"

#include <QFile>
#include <QTest>

#include <memory>

namespace {

const int waitMs = 20000;

void replaceFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(content);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Credentials that do not work, against the simulator: the disconnected
// screen names what went wrong in place of the state the attempt reached,
// the log has it as a warning, no secret shows, and the link is retried.
class LinkFailureE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void badCredentialsAreNamed_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QStringList>("shown"); // every text the screen and the warning hold
        QTest::newRow("key that does not load")
            << QStringLiteral("junk key")
            << QStringList{QStringLiteral("Nie można wczytać klucza prywatnego (plik lub hasło): "),
                           QStringLiteral("ssl/1/key.key")};
        QTest::newRow("wrong pass phrase")
            << QStringLiteral("wrong pass phrase")
            << QStringList{QStringLiteral("Nie można wczytać klucza prywatnego (plik lub hasło): "),
                           QStringLiteral("ssl/1/key.key")};
        QTest::newRow("missing certificate")
            << QStringLiteral("no certificate")
            << QStringList{QStringLiteral("Nie można wczytać certyfikatu: "), QStringLiteral("ssl/1/cert.crt")};
        // Another destination's CA would verify this controller: refused all
        // the same, as a name from the settings file must not leave its folder.
        QTest::newRow("CA outside its folder")
            << QStringLiteral("CA outside its folder")
            << QStringList{QStringLiteral("Nie można wczytać certyfikatu CA: "), QStringLiteral("ssl/2/cacert.pem")};
        QTest::newRow("foreign CA") << QStringLiteral("foreign CA") << QStringList{QStringLiteral("Błąd TLS: ")};
        QTest::newRow("no address") << QStringLiteral("no address")
                                    << QStringList{QStringLiteral("Nie podano adresu sterownika")};
    }

    void badCredentialsAreNamed()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, shown);
        std::unique_ptr<SimServer> server = E2eRig::startController();
        const QString wrongPass = QStringLiteral("zle-haslo-4711");
        QMap<QString, QVariant> extra;
        if (fault == QLatin1String("wrong pass phrase"))
            extra.insert(QStringLiteral("sslKeyPass"), wrongPass);
        if (fault == QLatin1String("CA outside its folder"))
            extra.insert(QStringLiteral("sslCACert"), QStringLiteral("../2/cacert.pem"));
        if (fault == QLatin1String("no address"))
            extra.insert(QStringLiteral("destination1Int"), QString());
        RunFolder::write(server->serverPort(), 0, extra);
        const QByteArray key = readFile(QStringLiteral("ssl/1/key.key"));
        if (fault == QLatin1String("junk key"))
            replaceFile(QStringLiteral("ssl/1/key.key"), "-----BEGIN RSA PRIVATE KEY-----\nbm90IGEga2V5\n");
        if (fault == QLatin1String("no certificate"))
            QFile::remove(QStringLiteral("ssl/1/cert.crt"));
        if (fault == QLatin1String("foreign CA"))
            replaceFile(QStringLiteral("ssl/1/cacert.pem"),
                        readFile(RunFolder::sourceDir() + QStringLiteral("/simulator/pki/foreign/cacert.pem")));

        LogCapture log;
        auto window = std::make_unique<MainWindow>();
        window->show();
        const auto dScreen = [&window] { return window->findChild<MainView *>()->getDScreen(); };
        QTRY_VERIFY_WITH_TIMEOUT(dScreen()->stateText().contains(shown.first()), waitMs);
        const QString text = dScreen()->stateText();
        QString warning;
        for (const QString &line : log.problems()) {
            if (line.startsWith(QLatin1String("Warning: NetManager: the link to")))
                warning = line;
        }
        for (const QString &part : shown) {
            QVERIFY2(text.contains(part), qPrintable(text));
            QVERIFY2(warning.contains(part), qPrintable(log.problems().join(QLatin1Char('\n'))));
        }
        if (fault == QLatin1String("foreign CA"))
            QVERIFY2(text.length() > shown.first().length(), "Qt's error text follows");
        // The failure holds through the lost link, and the link is tried again.
        QTRY_VERIFY_WITH_TIMEOUT(window->findChild<NetManager *>()->reconnectScheduled(), waitMs);
        QCOMPARE(dScreen()->stateText(), text);
        QVERIFY(!E2eRig::controlsEnabled(*window));

        window.reset();
        const QStringList secrets = {Singleton::builtInKeyPass(), wrongPass,
                                     QString::fromLatin1(key.split('\n').value(4))};
        for (const QString &line : log.lines()) {
            for (const QString &secret : secrets)
                QVERIFY2(secret.isEmpty() || !line.contains(secret), qPrintable(line));
        }
    }
};

TARVO_TEST(LinkFailureE2eTest)
#include "link-failure-e2e-test.moc"
