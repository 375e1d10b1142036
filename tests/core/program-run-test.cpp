/*
 * Starts the built tarvo-panel as a child process in a temporary folder and judges it by its log
 * on standard error and by the config file it leaves there. runUntil collects the log up to a
 * marker text and then kills the program, so a test can rely just on lines logged before its
 * marker. One test starts from an empty folder twice, the other from a config file written
 * beforehand.
 */
#include "common/test-registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// Starts the real program in an empty folder and reads its log.
class ProgramRunTest : public QObject
{
    Q_OBJECT

private:
    static QString program()
    {
        // Without the variable, the program is looked for one folder above the test's own
        // executable.
        const QString binaryDir = qEnvironmentVariable("TARVO_BINARY_DIR",
                                                       QCoreApplication::applicationDirPath() + QStringLiteral("/.."));
        return binaryDir + QStringLiteral("/tarvo-panel");
    }

    // Runs the program in workDir until its log shows the marker, then ends it.
    static QByteArrayList runUntil(const QString &workDir, const QByteArray &marker)
    {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The offscreen platform lets the program open its windows on a machine without a display;
        // the rest of the environment is inherited.
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        child.setProcessEnvironment(env);
        child.setWorkingDirectory(workDir);
        child.start(program(), QStringList());
        if (!child.waitForStarted(30000))
            return {};
        QByteArray log;
        // The whole log is searched, not the latest piece, because the marker may arrive split
        // over two reads. The loop also ends when the program exits on its own.
        while (!log.contains(marker) && child.state() == QProcess::Running) {
            child.waitForReadyRead(1000);
            log += child.readAllStandardError();
        }
        child.kill();
        child.waitForFinished(30000);
        // Picks up what was written between the last read and the end of the process.
        log += child.readAllStandardError();
        // The tests' contains() calls on this list compare whole lines, so the expected texts need
        // the "Debug: " or "Warning: " prefix.
        return log.split('\n');
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void writeConfig(const QString &workDir, const QByteArray &body)
    {
        QVERIFY(QDir(workDir).mkpath(QStringLiteral("config")));
        QFile file(workDir + QStringLiteral("/config/tarvo-panel.conf"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file is flushed and closed when it goes out of scope, before the program is started.
        file.write("[General]\n" + body);
    }

private slots:
    void initTestCase() { QVERIFY2(QFile::exists(program()), qPrintable(program())); }

    void firstAndSecondStart()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The log is compared as text, so symbolic links in the temporary path are resolved first.
        const QString workDir = QDir(dir.path()).canonicalPath();
        const QString configPath = workDir + QStringLiteral("/config/tarvo-panel.conf");

        const QByteArrayList first = runUntil(workDir, "config key: \"viewportY\"");
        QVERIFY(first.contains("Debug: Language: pl translation loaded"));
        QVERIFY(first.contains("Debug: MainWindow::MainWindow creating config file: \"" + configPath.toUtf8() + "\""));
        QVERIFY(first.contains("Debug: MainWindow::MainWindow key: \"destination1port\" val: \"4321\""));
        QVERIFY(first.contains("Debug: MainWindow::MainWindow config key: \"demoServerPort\" val: \"4421\""));
        // The locale depends on the machine, so this line is recognised by its beginning alone.
        bool localeLine = false;
        for (const QByteArray &line : first) {
            localeLine = localeLine || line.startsWith("Debug: system locale: \"");
            QVERIFY2(!line.contains("q7wx3kRTZ"), line.constData());
        }
        QVERIFY(localeLine);

        QSettings created(configPath, QSettings::IniFormat);
        QSettings builtIn(QStringLiteral(":/config/tarvo-panel.conf"), QSettings::IniFormat);
        // QSettings opens a missing resource as an empty set, so this makes sure there is
        // something to compare.
        QVERIFY(builtIn.allKeys().size() > 20);
        QCOMPARE(created.allKeys(), builtIn.allKeys());
        for (const QString &key : builtIn.allKeys())
            QCOMPARE(created.value(key).toString(), builtIn.value(key).toString());

        // Taken between the two starts: the second one must use the existing file and leave it
        // byte for byte the same.
        const QByteArray bytes = readAll(configPath);
        const QByteArrayList second = runUntil(workDir, "config key: \"viewportY\"");
        QVERIFY(second.contains("Debug: MainWindow::MainWindow using config file: \"" + configPath.toUtf8() + "\""));
        QCOMPARE(readAll(configPath), bytes);
    }

    void unknownWindowModeWarns()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // The language is en here because a start without a config file loads pl; the translation
        // line thus shows that this file was read.
        writeConfig(dir.path(), "initialized=1\nlanguage=en\nmainWinMode=9\ndestination1name=Dom\n");
        const QByteArrayList log = runUntil(dir.path(), "Warning: main unknown mainWinMode: 9");
        QVERIFY(log.contains("Warning: main unknown mainWinMode: 9"));
        QVERIFY(log.contains("Debug: Language: en translation loaded"));
    }
};

TARVO_TEST(ProgramRunTest)
#include "program-run-test.moc"
