/*
 * Runs the settings code on real files in a temporary folder: SettingsFile::open finds or creates
 * the configuration, SettingsFile::load mirrors it into the shared Singleton, and the tests then
 * compare the Singleton, the file and the captured log. The Singleton outlives the tests, so its
 * folders are pointed at a new temporary folder before each one and put back at the end. Two tests
 * go further: one lets a NetManager load TLS files with awkward names, another loads the folder
 * that the seed script prepared.
 */
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/helper.h"
#include "core/net-manager.h"
#include "core/settings-file.h"
#include "core/singleton.h"
#include "core/tls-file.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>

namespace {

// The settings of a fresh installation, as documented for the built-in copy.
const QMap<QString, QString> &builtInDefaults()
{
    // Compared by size as well as by value, so a setting added to the built-in copy has to be
    // added here too.
    static const QMap<QString, QString> defaults = {
        {"autoStart", "0"},
        {"debug", "0"},
        {"demoMode", "0"},
        {"demoServerIp", "127.0.0.1"},
        {"demoServerPort", "4421"},
        {"destination1Ext", "localhost"},
        {"destination1Int", "127.0.0.1"},
        {"destination1cd_id", "3"},
        {"destination1name", "Dom pokazowy"},
        {"destination1port", "4321"},
        {"destinationIdx", "1"},
        {"destinationNum", "1"},
        {"initialized", "1"},
        {"language", "pl"},
        {"lockScreen", "0"},
        {"lockScreenTime", "1"},
        {"logfile", "/tmp/tarvo-big-panel.log"},
        {"mainWinMode", "0"},
        {"pinchValue", "6"},
        {"showVKeyboard", "false"},
        {"splitView", "0"},
        {"sslCACert", "cacert.pem"},
        {"sslCert", "cert.crt"},
        {"sslKey", "key.key"},
        {"sslKeyPass", "q7wx3kRTZ#5Hbn2PLmvoeS%!"},
        {"tempdebug", "0"},
        {"unsecurePort", "4320"},
        {"viewportX", "0"},
        {"viewportY", "0"},
    };
    return defaults;
}

// Flattens a record to one string, so a whole list is compared at once and a mismatch prints its
// values. Name and address go into one arg call: a name holding something like %7 is then not
// taken for a placeholder.
QString describe(const DestinationDataStruct *d)
{
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(d->key)
        .arg(d->number)
        .arg(d->cd_id)
        .arg(d->dest_local)
        .arg(d->port)
        .arg(d->name, d->address);
}

} // namespace

// Qt Test calls init before each test and each data row, so no row sees the files of the one
// before. Values in the Singleton do stay until something overwrites them.
class SettingsFileTest : public QObject
{
    Q_OBJECT

private:
    // Assigning a new folder in init destroys the old QTemporaryDir, which removes its directory
    // and contents.
    std::unique_ptr<QTemporaryDir> dir;
    QString savedConfigDir;
    QString savedGeneratedDir;
    QString savedSslDir;

    // Must name the same file as the configDir set in init together with the file name
    // SettingsFile::open uses, or the tests would look at a file that is not the one in use.
    QString configPath() const { return dir->filePath(QStringLiteral("config/tarvo-panel.conf")); }

    // A file without any destination is not read: one is added unless the
    // body names destination 1.
    void writeConfig(const QByteArray &body)
    {
        QVERIFY(QDir().mkpath(dir->filePath(QStringLiteral("config"))));
        QFile file(configPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The added line goes before the body: pinchValue=3 becomes the section header,
        // destination1name=Dom, pinchValue=3. The body brings its own final line break. The file
        // is closed on return, so the text is on disk before the settings are opened.
        file.write("[General]\n" + (body.contains("destination1name") ? body : "destination1name=Dom\n" + body));
    }

    // Gives an empty array both for an empty file and for one that cannot be opened; where the
    // difference matters the caller has to check, as secondRunLeavesTheFileAlone does.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Opens the settings the way the main window does and mirrors them.
    void openAndLoad(QObject *owner)
    {
        QSettings *settings = SettingsFile::open(owner);
        SettingsFile::load(settings);
    }

private slots:
    void initTestCase()
    {
        Singleton *s = Singleton::getInstance();
        savedConfigDir = s->configDir;
        savedGeneratedDir = s->generatedDir;
        savedSslDir = s->destSslDir;
    }

    void cleanupTestCase()
    {
        Singleton *s = Singleton::getInstance();
        s->configDir = savedConfigDir;
        s->generatedDir = savedGeneratedDir;
        s->destSslDir = savedSslDir;
        // The destinations and the pass phrase last loaded came from a test's own file, so they
        // are dropped here along with the folders.
        s->clearDestinations();
        s->sslKeyPass = Singleton::builtInKeyPass();
    }

    void init()
    {
        dir = std::make_unique<QTemporaryDir>();
        QVERIFY(dir->isValid());
        Singleton *s = Singleton::getInstance();
        // Only the names are set. The folders are not created here, which is why a first run finds
        // no file and writeConfig has to make the path itself.
        s->configDir = dir->path() + QDir::separator() + QStringLiteral("config") + QDir::separator();
        s->generatedDir = dir->path() + QDir::separator() + QStringLiteral("generatedFiles") + QDir::separator();
    }

    void firstRunCopiesTheBuiltInCopy()
    {
        QVERIFY(!QFile::exists(configPath()));
        QObject owner;
        LogCapture log;
        QSettings *settings = SettingsFile::open(&owner);

        QVERIFY(QFile::exists(configPath()));
        // Canonical paths are compared because the temporary folder may be reached through a link,
        // or a path may be spelt with a doubled separator.
        QCOMPARE(QDir(settings->fileName()).canonicalPath(), QDir(configPath()).canonicalPath());
        QVERIFY(log.contains(QStringLiteral("Debug: MainWindow::MainWindow creating config file:")));
        QVERIFY(log.contains(QStringLiteral("Debug: MainWindow::MainWindow key: \"pinchValue\" val: \"6\"")));

        QSettings written(configPath(), QSettings::IniFormat);
        // The equal size and the loop together prove the same set of keys: every expected value is
        // non-empty, so a missing key would fail the loop, and an extra one fails the count.
        QCOMPARE(written.allKeys().size(), builtInDefaults().size());
        for (auto it = builtInDefaults().cbegin(); it != builtInDefaults().cend(); ++it)
            QCOMPARE(written.value(it.key()).toString(), it.value());

        // QSettings objects on one file in one process see each other's changes even before they
        // are saved, so the bytes on disk are checked as well.
        const QByteArray text = readAll(configPath());
        QVERIFY(text.startsWith("[General]\n"));
        QVERIFY(text.contains("\npinchValue=6\n"));
        QVERIFY(text.contains("\nshowVKeyboard=false\n"));
    }

    void builtInCopiesOfOtherDeviceTypes_data()
    {
        QTest::addColumn<QString>("resource");
        QTest::newRow("phone") << ":/config/tarvo-phone.conf";
        QTest::newRow("tablet") << ":/config/tarvo-tablet.conf";
    }

    void builtInCopiesOfOtherDeviceTypes()
    {
        QFETCH(QString, resource);
        QVERIFY(QFile::exists(resource));
        QSettings copy(resource, QSettings::IniFormat);
        QSet<QString> expectedKeys;
        for (const QString &key : builtInDefaults().keys()) {
            // The prefix drops the five settings of destination 1 and keeps destinationIdx and
            // destinationNum: of 29 keys 24 are left.
            if (!key.startsWith(QLatin1String("destination1")))
                expectedKeys << key;
        }
        const QStringList keys = copy.allKeys();
        QCOMPARE(QSet<QString>(keys.cbegin(), keys.cend()), expectedKeys);
        QCOMPARE(copy.value("demoMode").toString(), QStringLiteral("1"));
        QCOMPARE(copy.value("initialized").toString(), QStringLiteral("0"));
        QCOMPARE(copy.value("destinationNum").toString(), QStringLiteral("0"));
        QCOMPARE(copy.value("pinchValue").toString(), QStringLiteral("4"));
        // The two copies must be alike byte for byte. The phone row compares the file with itself;
        // the tablet row is the one that can fail here.
        QCOMPARE(readAll(resource), readAll(QStringLiteral(":/config/tarvo-phone.conf")));
    }

    void secondRunLeavesTheFileAlone()
    {
        {
            // The first run gets a block of its own, so that its owner is destroyed before the
            // bytes are read.
            QObject owner;
            openAndLoad(&owner);
        }
        const QByteArray first = readAll(configPath());
        QVERIFY(!first.isEmpty());

        {
            QObject owner;
            LogCapture log;
            QSettings *settings = SettingsFile::open(&owner);
            SettingsFile::load(settings);
            // Opening, loading and logging are all run a second time, since none of the three may
            // write to the file.
            SettingsFile::logKeys(settings);
            QVERIFY(log.contains(QStringLiteral("Debug: MainWindow::MainWindow using config file:")));
            QVERIFY(!log.contains(QStringLiteral("creating config file")));
        }
        QCOMPARE(readAll(configPath()), first);
    }

    void existingFileIsUsedAsItIs()
    {
        writeConfig("pinchValue=3\n");
        QObject owner;
        openAndLoad(&owner);
        QCOMPARE(Singleton::getInstance()->pinchValue, 3);
        // Settings missing from the file are not filled in on disk: the two lines written are
        // still the only ones.
        QCOMPARE(readAll(configPath()), QByteArray("[General]\ndestination1name=Dom\npinchValue=3\n"));
    }

    void unwritableFileReadsTheBuiltInCopy()
    {
        // A plain file where the config directory should be: nothing can be written.
        QFile blocker(dir->filePath(QStringLiteral("config")));
        // The directory cannot be made while a file has its name. Unlike taking away write
        // permission, this also holds when the tests run as root.
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QObject owner;
        LogCapture log;
        QSettings *settings = SettingsFile::open(&owner);
        QVERIFY(log.contains(QStringLiteral("Warning: MainWindow::MainWindow unable to write config file:")));
        // The settings are then read straight from the resource, which cannot be written to.
        QCOMPARE(settings->fileName(), QStringLiteral(":/config/tarvo-panel.conf"));

        SettingsFile::load(settings);
        const Singleton *s = Singleton::getInstance();
        QCOMPARE(s->pinchValue, 6);
        // One destination makes two records, one for its internal and one for its external
        // address.
        QCOMPARE(s->destMap.size(), 2);
    }

    void builtInValuesReachTheSettingsObject()
    {
        QObject owner;
        openAndLoad(&owner);
        const Singleton *s = Singleton::getInstance();
        QCOMPARE(s->initialized, true);
        QCOMPARE(s->sslKey, QStringLiteral("key.key"));
        QCOMPARE(s->sslCert, QStringLiteral("cert.crt"));
        QCOMPARE(s->sslCACert, QStringLiteral("cacert.pem"));
        QCOMPARE(s->showVKeyboard, false);
        QCOMPARE(s->demoMode, 0);
        QCOMPARE(s->demoServerIp, QStringLiteral("127.0.0.1"));
        QCOMPARE(s->demoServerPort, 4421);
        QCOMPARE(s->lockScreen, 0);
        QCOMPARE(s->lockScreenTime, 1);
        // The built-in copy has no destinationPort, and a missing one is mirrored as 0, not raised
        // to the lowest port.
        QCOMPARE(s->destinationPort, 0);
        QCOMPARE(s->destinationIdx, 1);
        QCOMPARE(s->pinchValue, 6);
        QCOMPARE(Helper::getP(), QStringLiteral("q7wx3kRTZ#5Hbn2PLmvoeS%!"));
        QStringList records;
        for (const DestinationDataStruct *d : s->destMap)
            records << describe(d);
        // The internal address comes first with the local flag 1, the external one second with 0;
        // number, cd_id, port and name are the same in both.
        QCOMPARE(records, (QStringList{"1|1|3|1|4321|Dom pokazowy|127.0.0.1", "2|1|3|0|4321|Dom pokazowy|localhost"}));
    }

    void destinations_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("records");
        // Keys run on across destinations, two for each: destination 1 takes 1 and 2, destination
        // 2 takes 3 and 4.
        QTest::newRow("two destinations")
            << QByteArray("destination1name=Dom\ndestination1cd_id=3\ndestination1Int=192.168.1.10\n"
                          "destination1Ext=dom.example.net\ndestination1port=4321\n"
                          "destination2name=Biuro\ndestination2cd_id=7\ndestination2Int=10.0.0.5\n"
                          "destination2Ext=biuro.example.net\ndestination2port=5000\n")
            << QStringList{"1|1|3|1|4321|Dom|192.168.1.10", "2|1|3|0|4321|Dom|dom.example.net",
                           "3|2|7|1|5000|Biuro|10.0.0.5", "4|2|7|0|5000|Biuro|biuro.example.net"};
        // Reading stops at the first number without a name, so destination 3 is not reached. A
        // missing cd_id becomes 0, and a missing external address still leaves its record, with
        // empty text at the end.
        QTest::newRow("gap ends the list")
            << QByteArray("destination1name=Dom\ndestination1Int=192.168.1.10\ndestination1port=4321\n"
                          "destination3name=Daleko\ndestination3Int=10.1.1.1\ndestination3port=4321\n")
            << QStringList{"1|1|0|1|4321|Dom|192.168.1.10", "2|1|0|0|4321|Dom|"};
        // A missing port stays 0 here as well, with no lift to 1.
        QTest::newRow("name only") << QByteArray("destination1name=Pusty\n")
                                   << QStringList{"1|1|0|1|0|Pusty|", "2|1|0|0|0|Pusty|"};
        // The presence of the name key decides whether a destination exists, not its text.
        QTest::newRow("empty name still counts")
            << QByteArray("destination1name=\ndestination1Int=1.2.3.4\ndestination1port=4321\n")
            << QStringList{"1|1|0|1|4321||1.2.3.4", "2|1|0|0|4321||"};
    }

    void destinations()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, records);
        writeConfig(body);
        QObject owner;
        openAndLoad(&owner);
        const Singleton *s = Singleton::getInstance();
        QStringList actual;
        for (auto it = s->destMap.cbegin(); it != s->destMap.cend(); ++it) {
            // The key in the map and the one inside the record must agree, as either may be used
            // to find the destination.
            QCOMPARE(it.key(), it.value()->key);
            actual << describe(it.value());
        }
        QCOMPARE(actual, records);
    }

    void outOfRangeNumbers_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("member");
        QTest::addColumn<int>("expected");
        QTest::addColumn<bool>("warned");
        // A number outside its range is moved to the nearer bound with a warning: for the range 1
        // to 10, 50 gives 10 and 0 gives 1. Text that is no number ends at the lower bound. A
        // missing setting takes its default without a warning.
        QTest::newRow("pinch in range") << QByteArray("pinchValue=10") << "pinchValue" << 10 << false;
        QTest::newRow("pinch too large") << QByteArray("pinchValue=50") << "pinchValue" << 10 << true;
        QTest::newRow("pinch zero") << QByteArray("pinchValue=0") << "pinchValue" << 1 << true;
        QTest::newRow("pinch not a number") << QByteArray("pinchValue=fast") << "pinchValue" << 1 << true;
        QTest::newRow("pinch missing") << QByteArray("") << "pinchValue" << 6 << false;
        QTest::newRow("lock time in range") << QByteArray("lockScreenTime=99") << "lockScreenTime" << 99 << false;
        QTest::newRow("lock time zero") << QByteArray("lockScreenTime=0") << "lockScreenTime" << 1 << true;
        QTest::newRow("lock time negative") << QByteArray("lockScreenTime=-5") << "lockScreenTime" << 1 << true;
        QTest::newRow("lock time too long") << QByteArray("lockScreenTime=1000") << "lockScreenTime" << 99 << true;
        QTest::newRow("lock time missing") << QByteArray("") << "lockScreenTime" << 1 << false;
        QTest::newRow("demo port in range") << QByteArray("demoServerPort=65535") << "demoServerPort" << 65535 << false;
        QTest::newRow("demo port too large") << QByteArray("demoServerPort=70000") << "demoServerPort" << 65535 << true;
        QTest::newRow("demo port negative") << QByteArray("demoServerPort=-1") << "demoServerPort" << 1 << true;
        // Missing and zero are told apart: no line leaves 0 silently, while a written 0 is moved
        // to 1 and warned about.
        QTest::newRow("destination port missing") << QByteArray("") << "destinationPort" << 0 << false;
        QTest::newRow("destination port zero") << QByteArray("destinationPort=0") << "destinationPort" << 1 << true;
        QTest::newRow("destination port huge") << QByteArray("destinationPort=99999") << "destinationPort" << 65535
                                               << true;
        // This body names destination 1 itself, so writeConfig adds no second name. The warning
        // carries the numbered key, not a general one.
        QTest::newRow("port of destination 1") << QByteArray("destination1name=D\ndestination1port=123456")
                                               << "destination1port" << 65535 << true;
    }

    void outOfRangeNumbers()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, member);
        QFETCH(int, expected);
        QFETCH(bool, warned);
        // For the rows with an empty line the body is a lone line break, and writeConfig still
        // adds the destination that makes the file count.
        writeConfig(line + "\n");
        QObject owner;
        LogCapture log;
        openAndLoad(&owner);

        const Singleton *s = Singleton::getInstance();
        // Collects the candidates under the names used in the table. The check for an empty map
        // keeps first() from being called without a record; no row expects -1, so that case fails
        // the comparison.
        const QMap<QString, int> values = {
            {"pinchValue", s->pinchValue},
            {"lockScreenTime", s->lockScreenTime},
            {"demoServerPort", s->demoServerPort},
            {"destinationPort", s->destinationPort},
            {"destination1port", s->destMap.isEmpty() ? -1 : s->destMap.first()->port},
        };
        QCOMPARE(values.value(member), expected);
        // Compared in both directions: a value in range must not be warned about either.
        QCOMPARE(log.contains(QStringLiteral("Warning: SettingsFile::load \"%1\" out of range:").arg(member)), warned);
    }

    void booleans_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("on");
        // The rows agree with how QVariant reads text as a boolean: empty text, 0 and false in any
        // case are off.
        QTest::newRow("true") << QByteArray("true") << true;
        QTest::newRow("1") << QByteArray("1") << true;
        QTest::newRow("TRUE") << QByteArray("TRUE") << true;
        QTest::newRow("false") << QByteArray("false") << false;
        QTest::newRow("FALSE") << QByteArray("FALSE") << false;
        QTest::newRow("0") << QByteArray("0") << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }

    void booleans()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, on);
        // One value is written to two settings, so both are held to the same reading.
        writeConfig("showVKeyboard=" + value + "\ninitialized=" + value + "\n");
        QObject owner;
        openAndLoad(&owner);
        QCOMPARE(Singleton::getInstance()->showVKeyboard, on);
        QCOMPARE(Singleton::getInstance()->initialized, on);
    }

    // The TLS file names are joined to the destination's folder: a name
    // that leads out of it, or a file that is no regular file or is too
    // large to be one, is not read and is named as a file that did not load.
    void hostileTlsFileNames_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("refusal"); // empty: the file loads
        // Parts of the refusal text expected in the log, one for each reason, so a row fails if
        // its file is refused on other grounds.
        const QString out = QStringLiteral("the name leads out of");
        const QString special = QStringLiteral("not a regular file");
        const QString large = QStringLiteral("over 262144 bytes");
        // From the folder ssl/1 this leads to ssl/cacert.pem, where the test puts a valid
        // certificate. The file itself would load, so only the rule about the folder can refuse
        // it.
        QTest::newRow("CA one folder up") << "sslCACert" << "../cacert.pem" << out;
        QTest::newRow("CA far up, a device") << "sslCACert" << "../../../../../../../../../../dev/zero" << out;
        QTest::newRow("key out through a subfolder") << "sslKey" << "sub/../../key.key" << out;
        // A dot and an empty name both come down to the folder itself, which counts as leading
        // out.
        QTest::newRow("certificate named as the folder") << "sslCert" << "." << out;
        QTest::newRow("certificate, empty name") << "sslCert" << "" << out;
        // Here the name stays inside the folder and passes; it is the target of the link that is
        // no regular file.
        QTest::newRow("CA a link to a device") << "sslCACert" << "zero" << special;
        // An ordinary open for reading waits on a pipe until something writes to it, and nothing
        // does here.
        QTest::newRow("key a pipe") << "sslKey" << "pipe" << special;
        QTest::newRow("certificate a folder") << "sslCert" << "sub" << special;
        QTest::newRow("CA over the bound") << "sslCACert" << "over.pem" << large;
        // The bound itself is still allowed; one byte more, in the row above, is refused.
        QTest::newRow("CA at the bound") << "sslCACert" << "at.pem" << "";
        // The path goes down and comes back, so after cleaning it is the plain cacert.pem in the
        // folder. The subfolder has to exist for the system to follow the path as written.
        QTest::newRow("CA through a subfolder, staying in") << "sslCACert" << "sub/../cacert.pem" << "";
        QTest::newRow("key as paired") << "sslKey" << "key.key" << "";
    }

    void hostileTlsFileNames()
    {
        QFETCH(QString, key);
        QFETCH(QString, name);
        QFETCH(QString, refusal);
        // Valid files inside the folder and one level above it.
        const QString pki = qEnvironmentVariable("TARVO_SOURCE_DIR") + QStringLiteral("/simulator/pki/client/");
        const QString folder = dir->filePath(QStringLiteral("ssl/1/"));
        QVERIFY(QDir().mkpath(folder + QStringLiteral("sub")));
        for (const QString &file : {QStringLiteral("cacert.pem"), QStringLiteral("cert.crt"), QStringLiteral("key.key")}) {
            // Each file is copied to both levels, so a name that leads one folder up finds a file
            // that exists and is valid.
            QVERIFY(QFile::copy(pki + file, folder + file));
            QVERIFY(QFile::copy(pki + file, dir->filePath(QStringLiteral("ssl/") + file)));
        }
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), folder + QStringLiteral("zero")));
        QCOMPARE(mkfifo(QFile::encodeName(folder + QStringLiteral("pipe")).constData(), 0600), 0);
        const QByteArray ca = readAll(pki + QStringLiteral("cacert.pem"));
        for (const auto &padded : {qMakePair(QStringLiteral("at.pem"), 0), qMakePair(QStringLiteral("over.pem"), 1)}) {
            QFile file(folder + padded.first);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // Pads the certificate with line breaks to exactly the bound, or one byte past it: at
            // 262144, a certificate of 2000 bytes gets 260144 or 260145 of them. The certificate
            // stays readable, so size is all that sets the two files apart.
            file.write(ca + QByteArray(int(TlsFile::maxBytes) - ca.size() + padded.second, '\n'));
        }
        writeConfig(key.toLatin1() + '=' + name.toUtf8() + '\n');
        QObject owner;
        openAndLoad(&owner);
        // Set after loading and before connecting, so that NetManager looks in the folder prepared
        // above.
        Singleton::getInstance()->destSslDir = folder;

        LogCapture log;
        NetManager link(nullptr, 1);
        // The log is read right after this call, with no event loop in between, so the TLS files
        // have to be dealt with by then. No controller needs to answer.
        link.connectToQh(QStringLiteral("127.0.0.1"));
        const QMap<QString, QString> notLoaded = {
            {"sslCACert", "Nie można wczytać certyfikatu CA: "},
            {"sslCert", "Nie można wczytać certyfikatu: "},
            {"sslKey", "Nie można wczytać klucza prywatnego (plik lub hasło): "},
        };
        const QString problem = QStringLiteral("Warning: NetManager: ") + notLoaded.value(key);
        if (refusal.isEmpty()) {
            // An accepted file is shown by the absence of the message for its own key; messages
            // about other files do not count.
            QVERIFY2(!log.contains(problem), qPrintable(log.problems().join('\n')));
            return;
        }
        QVERIFY2(log.contains(QStringLiteral("TlsFile: refused")) && log.contains(refusal),
                 qPrintable(log.problems().join('\n')));
        // The message names the cleaned path, so ../cacert.pem is expected as ssl/cacert.pem,
        // without the folder 1.
        QVERIFY2(log.contains(problem + QDir::cleanPath(folder + name)), qPrintable(log.problems().join('\n')));
    }

    void keyPassPhraseComesFromTheFileAndStaysOutOfTheLog()
    {
        const QString secret = QStringLiteral("s3cr3t;pass#phrase=%x");
        {
            // Written through QSettings, which quotes or escapes the characters that mean
            // something in an INI file. The block ends before the settings are opened, so the
            // values are on disk by then.
            QSettings file(configPath(), QSettings::IniFormat);
            file.setValue(QStringLiteral("sslKeyPass"), secret);
            file.setValue(QStringLiteral("destination1name"), QStringLiteral("Dom"));
        }
        QObject owner;
        LogCapture log;
        QSettings *settings = SettingsFile::open(&owner);
        SettingsFile::load(settings);
        SettingsFile::logKeys(settings);
        QCOMPARE(Helper::getP(), secret);
        // The key is still logged, only its value is withheld.
        QVERIFY(log.contains(QStringLiteral("config key: \"sslKeyPass\"")));
        // Searching for the start of the pass phrase also finds it cut short or with its later
        // characters escaped.
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(QStringLiteral("s3cr3t")), qPrintable(line));
    }

    void firstRunLogsNoPassPhrase()
    {
        QObject owner;
        LogCapture log;
        // A first run logs the settings it copies with their values, so the pass phrase has to be
        // held back there too, not only in logKeys.
        QSettings *settings = SettingsFile::open(&owner);
        SettingsFile::load(settings);
        SettingsFile::logKeys(settings);
        QCOMPARE(Helper::getP(), Singleton::builtInKeyPass());
        for (const QString &line : log.lines())
            QVERIFY2(!line.contains(Singleton::builtInKeyPass()), qPrintable(line));
    }

    void missingPassPhraseUsesTheBuiltInOne()
    {
        writeConfig("destination1name=Dom\n");
        // Planted so that the test fails if loading merely keeps what the Singleton held before.
        Singleton::getInstance()->sslKeyPass = QStringLiteral("left over");
        QObject owner;
        openAndLoad(&owner);
        QCOMPARE(Helper::getP(), Singleton::builtInKeyPass());
    }

    // The run folder that the seed script prepares reaches the simulator
    // started on the same ports: controller and update manifest.
    void seededRunFolderPointsAtTheSimulator_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("manifestHost");
        // Without a second argument the manifest port lies 159 above the controller port: 4321
        // gives 4480 and 5701 gives 5860. The last row names the update host itself, which
        // replaces that sum.
        QTest::newRow("default ports") << QStringList{} << 4321 << QStringLiteral("127.0.0.1:4480");
        QTest::newRow("another port") << QStringList{QStringLiteral("5701")} << 5701 << QStringLiteral("127.0.0.1:5860");
        QTest::newRow("named update host") << QStringList{QStringLiteral("5701"), QStringLiteral("127.0.0.1:5704")}
                                           << 5701 << QStringLiteral("127.0.0.1:5704");
    }

    void seededRunFolderPointsAtTheSimulator()
    {
        QFETCH(QStringList, args);
        QFETCH(int, port);
        QFETCH(QString, manifestHost);
        QProcess seed;
        // The script takes the run folder first, then the arguments of the row. TARVO_SOURCE_DIR
        // has to be set in the environment for it to be found.
        seed.start(QStringLiteral("bash"),
                   QStringList{qEnvironmentVariable("TARVO_SOURCE_DIR") + QStringLiteral("/scripts/seed-run-folder.sh"),
                               dir->path()} + args);
        // False when the script does not start or runs past a minute; the exit code means
        // something only after this.
        QVERIFY(seed.waitForFinished(60000));
        QVERIFY2(seed.exitCode() == 0, seed.readAllStandardError().constData());
        QObject owner;
        openAndLoad(&owner);
        const Singleton *s = Singleton::getInstance();
        // Key 1 is the internal address of destination 1. The rows on port 5701 show that the
        // seeded file was read, since the built-in copy has 4321 too.
        QCOMPARE(s->destMap.value(1)->port, port);
        QCOMPARE(s->updateManifestUrl,
                 QStringLiteral("http://%1/downloads/update_manifest/velmora_panel_app_win_update.xml").arg(manifestHost));
    }
};

TARVO_TEST(SettingsFileTest)
#include "settings-file-test.moc"
