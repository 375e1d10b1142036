/*
 * Checks the exact text that messageHandler writes to stderr for Qt's message levels. lines()
 * starts this same program with a case name in TARVO_LOG_CASE, and emitInChild() in that child
 * installs the handler and logs the case. The parent then filters the child's stderr and compares
 * it, and the way the child ended, with the row. A name used in lines_data() therefore needs its
 * branch in emitInChild().
 */
#include "common/test-registry.h"
#include "core/message-handler.h"

#include <QCoreApplication>
#include <QDebug>
#include <QProcess>
#include <QTest>

// The handler writes to the real stderr and a fatal message ends the process,
// so every case runs in a child: this test program, started with the case name.
class LogOutputTest : public QObject
{
    Q_OBJECT

private slots:
    void emitInChild()
    {
        // Unset in an ordinary run, where the function is skipped so that the handler does not
        // replace the one of the running tests.
        const QByteArray which = qgetenv("TARVO_LOG_CASE");
        if (which.isEmpty())
            QSKIP("runs only as the child of lines()");
        qInstallMessageHandler(messageHandler);
        if (which == "debug")
            qDebug() << "Helper::pixToDict file_name:" << QStringLiteral("1-2-0_100_100.png") << "count:" << 5;
        else if (which == "warning")
            qWarning("NetManager::parseData unknown tagName: \"foo\"");
        else if (which == "critical")
            qCritical() << "Helper::loadHomeIcon unable to load file:" << 12;
        else if (which == "info")
            qInfo("an info message");
        else if (which == "latin1")
            qDebug().noquote() << QStringLiteral("Zażółć gęślą jaźń");
        else if (which == "fatal")
            qFatal("cannot go on");
        // Shows that the process outlived the message; after qFatal() it is not reached, so the
        // fatal row expects no such line.
        qDebug("still running");
    }

    void lines_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QByteArrayList>("expected");
        QTest::addColumn<bool>("crashes");
        QTest::newRow("debug") << "debug"
                               << QByteArrayList{"Debug: Helper::pixToDict file_name: \"1-2-0_100_100.png\" count: 5",
                                                 "Debug: still running"}
                               << false;
        QTest::newRow("warning") << "warning"
                                 << QByteArrayList{"Warning: NetManager::parseData unknown tagName: \"foo\"",
                                                   "Debug: still running"}
                                 << false;
        QTest::newRow("critical") << "critical"
                                  << QByteArrayList{"Critical: Helper::loadHomeIcon unable to load file: 12",
                                                    "Debug: still running"}
                                  << false;
        QTest::newRow("info is dropped") << "info" << QByteArrayList{"Debug: still running"} << false;
        QTest::newRow("outside latin-1 becomes ?")
            << "latin1"
            << QByteArrayList{QByteArray("Debug: Za?\xf3?" "? g?" "?l? ja?" "?"), "Debug: still running"}
            << false;
        QTest::newRow("fatal aborts") << "fatal" << QByteArrayList{"Fatal: cannot go on"} << true;
    }

    void lines()
    {
        QFETCH(QString, which);
        QFETCH(QByteArrayList, expected);
        QFETCH(bool, crashes);

        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVO_LOG_CASE"), which);
        // Keeps Qt Test from adding a stack trace or core dump when the fatal case aborts.
        env.insert(QStringLiteral("QTEST_DISABLE_STACK_DUMP"), QStringLiteral("1"));
        env.insert(QStringLiteral("QTEST_DISABLE_CORE_DUMP"), QStringLiteral("1"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("LogOutputTest"), QStringLiteral("emitInChild")});
        QVERIFY(child.waitForFinished(60000));

        // Lines of the handler; the platform may add its own before it is installed.
        QByteArrayList ours;
        // Info text is let through although no row expects it, so an info message that was not
        // dropped fails the comparison.
        for (const QByteArray &line : child.readAllStandardError().split('\n')) {
            if (line.startsWith("Debug: ") || line.startsWith("Warning: ") || line.startsWith("Critical: ")
                || line.startsWith("Fatal: ") || line.contains("info message"))
                ours << line;
        }
        QCOMPARE(ours, expected);
        // An abort may show as a crash or just as a non-zero code, depending on the platform; the
        // other rows need exit code 0.
        QCOMPARE(child.exitStatus() == QProcess::CrashExit || child.exitCode() != 0, crashes);
    }
};

TARVO_TEST(LogOutputTest)
#include "log-output-test.moc"
