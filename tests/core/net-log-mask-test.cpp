/*
 * Feeds NetManager documents whose secret attributes hold values starting with SECRET and searches
 * the captured log for that word. Rows differ in the route through sendToServer() or parseData(),
 * or in how the attributes are written, and logLine proves that the expected route did log. A
 * temporary Qt message handler collects the messages in captured.
 */
#include "common/test-registry.h"
#include "core/net-manager.h"

#include <QDomDocument>
#include <QTest>

namespace {

// At file level because a Qt message handler is a plain function and cannot carry state.
QStringList captured;

void capture(QtMsgType, const QMessageLogContext &, const QString &message)
{
    captured.append(message);
}

} // namespace

// PINs, passwords and the key pass phrase never reach the log, whichever
// path logs the document.
class NetLogMaskTest : public QObject
{
    Q_OBJECT

private slots:
    void secretsNeverLogged_data()
    {
        QTest::addColumn<QString>("incoming"); // empty: an outgoing request instead
        QTest::addColumn<QString>("logLine");
        QTest::newRow("sent, write failed") << QString() << "NetManager::sendData write failed xml:";
        QTest::newRow("received") << "<update><module name=\"users\"><user pin=\"SECRET1\" us_pass=\"SECRET2\"/></module></update>"
                                  << "NetManager::parseData xml:";
        QTest::newRow("received, spaced and single-quoted")
            << "<update><module name=\"users\"><user pin = 'SECRET1'\n us_pass\n=\"SECRET2\"/></module></update>"
            << "NetManager::parseData xml:";
        // A plain search for pass=" would match inside the name, take the text up to the next
        // quote as the value and leave SECRET1 readable.
        QTest::newRow("received, user name ending in pass=")
            << "<update><module name=\"users\"><user us_name=\"jan pass=\" us_pass=\"SECRET1\" pin='SECRET2'/></module></update>"
            << "NetManager::parseData xml:";
        QTest::newRow("malformed") << "<update><module name=\"users\"><user pin=\"SECRET1\" old_us_pass='SECRET2'></update>"
                                   << "NetManager::parseData parse error text:";
        // No closing quote, and a space inside the value: masking only up to the space would leave
        // SECRET2.
        QTest::newRow("truncated value") << "<update><user new_us_pass=\"SECRET1 SECRET2" << "NetManager::parseData parse error text:";
        QTest::newRow("DOCTYPE") << "<!DOCTYPE x><install><beginInstall passphrase=\"SECRET1\" pass=\"SECRET2\"/></install>"
                                 << "NetManager::parseData DOCTYPE refused text:";
        QTest::newRow("settings, nothing known") << "<settings><login oldPin=\"SECRET1\" pass=\"SECRET2\"/></settings>"
                                                 << "NetManager::parseData inside settings node, unknown node xml:";
    }

    void secretsNeverLogged()
    {
        QFETCH(QString, incoming);
        QFETCH(QString, logLine);
        NetManager net(nullptr, 0);
        captured.clear();
        const QtMessageHandler previous = qInstallMessageHandler(capture);
        if (incoming.isEmpty()) {
            QDomDocument doc;
            doc.setContent(QStringLiteral("<request><module name=\"auth\"><login user=\"jan pass=\" pin=\"SECRET1\" pass=\"SECRET3\" passphrase=\"SECRET2\"/></module></request>"));
            net.sendToServer(doc);
        } else {
            net.parseData(incoming);
        }
        // Put back before the checks, because a failing QVERIFY2 returns from the function at
        // once.
        qInstallMessageHandler(previous);

        const QString log = captured.join(QLatin1Char('\n'));
        // Without this check the next one would pass on an empty log.
        QVERIFY2(log.contains(logLine), qPrintable(log));
        QVERIFY2(!log.contains(QLatin1String("SECRET")), qPrintable(log));
    }
};

TARVO_TEST(NetLogMaskTest)
#include "net-log-mask-test.moc"
