/*
 * Drives UpdateMgr from both of its sides, the program's own update over HTTP and the controller's
 * update over XML messages. For the first, a test puts the address of a loopback host into the
 * shared Singleton, builds an UpdateMgr, whose check starts at once, and waits for its network
 * manager's finished signal. For the second, elements go straight into updateUpdateServerInfo, and
 * the test reads the widgets and the documents emitted by sendToServer. The host therefore has to
 * be set before the UpdateMgr is built.
 */
#include "access-fixture.h"
#include "access/update-mgr.h"
#include "common/test-registry.h"
#include "core/settings-file.h"
#include "core/xml-compare.h"
#include "simulator/sim-update-host.h"

#include <QApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

// QSignalSpy keeps signal arguments as QVariant, so value<QDomDocument>() on a recorded
// sendToServer needs the type known to the meta-type system.
Q_DECLARE_METATYPE(QDomDocument)

namespace {

// Wraps a controller message in the envelope it travels in and returns the module element, the
// level that updateUpdateServerInfo takes. firstChildElement looks at direct children only, so the
// search starts from the update element.
QDomElement serverUpdate(const QString &inner)
{
    return parsed("<update><module name=\"serverUpdate\">" + inner + "</module></update>")
        .firstChildElement("module");
}

// An empty log gives a list with one empty string, not an empty list, because split keeps empty
// parts.
QStringList logLines(const Ui::MainWindow &ui)
{
    return ui.cp_logEdit->toPlainText().split('\n');
}

// Information popups open as window children of the page stack.
QStringList popupTexts()
{
    QStringList texts;
    // topLevelWidgets also lists windows that have a parent, and findChildren goes down the whole
    // tree. The main window's labels are in the result too, and a label can occur twice, so
    // callers look for a text and don't count.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        for (QLabel *label : widget->findChildren<QLabel *>())
            texts << label->text();
    }
    return texts;
}

// An update host whose manifest never ends: the body goes out as fast as the
// client takes it, chunked or under a huge declared length, up to a limit
// that only a client without its own cap would reach.
class EndlessHost : public QTcpServer
{
public:
    // 512 MiB, which ends the sending even if the client never hangs up. The test accepts less
    // than 32 MiB, so a run that gets this far has failed.
    static constexpr qint64 limit = 512LL * 1024 * 1024;

    explicit EndlessHost(bool chunked) : chunked(chunked) {}

    // Counts filler bytes handed to the socket, without chunk framing. It includes bytes still
    // waiting in buffers, so it is an upper bound for the body the client has read.
    qint64 sent = 0;

protected:
    // Overriding this means that no pending connection is queued: the descriptor has to be adopted
    // here. The socket is a child of the host and goes with it at the latest.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // The blank line ends the request's headers. The requested path is not looked at, so
            // the answer is the same for any URL.
            if (!socket->readAll().contains("\r\n\r\n"))
                return;
            // The chunked form gives the client no total to check in advance, and the terminating
            // zero chunk is never sent. The other form declares 2000000000 bytes, more than three
            // times the limit, so that body never completes either.
            socket->write(chunked ? "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n"
                                    "Transfer-Encoding: chunked\r\n\r\n"
                                  : "HTTP/1.1 200 OK\r\nContent-Type: application/xml\r\n"
                                    "Content-Length: 2000000000\r\n\r\n");
            more(socket);
        });
        // Each time the system takes some bytes the buffer is filled again. The sending thus
        // follows the client's pace without a timer or a blocking loop.
        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { more(socket); });
        // The client's abort ends the pump here. deleteLater is needed because the socket is still
        // emitting the signal.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }

private:
    // Tops up the socket's buffer and returns; bytesWritten calls it again. Without the bound on
    // waiting bytes the loop would queue the whole limit in memory at once.
    void more(QTcpSocket *socket)
    {
        static const QByteArray filler(16 * 1024, ' ');
        while (socket->bytesToWrite() < 256 * 1024 && sent < limit) {
            // A chunk is its size in hex, a line break, the data and a line break: 16384 bytes go
            // out as "4000", the filler and the end. Without chunks the filler is written bare.
            socket->write(chunked ? QByteArray::number(filler.size(), 16) + "\r\n" + filler + "\r\n" : filler);
            sent += filler.size();
        }
    }

    bool chunked;
};

// An update host that answers part of the request, or nothing, and then
// keeps the connection open without a word more.
class StallingHost : public QTcpServer
{
public:
    // An empty answer makes a host that accepts the connection and stays silent, since writing an
    // empty array sends nothing.
    explicit StallingHost(QByteArray answer) : answer(std::move(answer)) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        socket->setSocketDescriptor(descriptor);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            // The socket is left open after the answer, so the client sees neither an end of the
            // body nor a disconnect. Only its own time bound can finish the request.
            if (socket->readAll().contains("\r\n\r\n"))
                socket->write(answer);
        });
    }

private:
    QByteArray answer;
};

} // namespace

// Each test, and each row of a data table, gets its own fixture and UpdateMgr, while the Singleton
// is shared by them all. init and cleanup run around every row and reset the fields the tests rely
// on.
class UpdateMgrTest : public QObject
{
    Q_OBJECT

private slots:
    // Done once before the first test, because a QSignalSpy looks up the types of the signal's
    // parameters when it is created.
    void initTestCase() { qRegisterMetaType<QDomDocument>(); }

    void init()
    {
        Singleton *s = Singleton::getInstance();
        // The controller's current version, against which announced ones are judged: 21 is shown
        // as "2.1", and 22 counts as newer.
        s->serverVersion = 21;
        s->cdType = Singleton::cdTypePanelPc;
        // No host: the check of each test's UpdateMgr fails at once.
        s->setUpdateHost("127.0.0.1:1");
    }

    // The Singleton outlives the test, so a host set by one test would otherwise be asked by
    // whatever runs next in the same process.
    void cleanup() { Singleton::getInstance()->setUpdateHost(Singleton::defaultUpdateHost()); }

    // An offered value of 0 means that no offer may come. The program itself counts as version 20,
    // so 21 is the smallest number that gives one.
    void manifestVersion_data()
    {
        QTest::addColumn<QString>("announced");
        QTest::addColumn<bool>("hostUp");
        QTest::addColumn<int>("offered");
        QTest::newRow("equal") << "20" << true << 0;
        QTest::newRow("newer") << "21" << true << 21;
        QTest::newRow("missing") << "" << true << 0;
        QTest::newRow("not a number") << "2.1" << true << 0;
        // QString::toInt would accept both " 21 " and "+21". These rows hold the parser to plain
        // digits.
        QTest::newRow("blanks") << " 21 " << true << 0;
        QTest::newRow("plus sign") << "+21" << true << 0;
        QTest::newRow("minus sign") << "-21" << true << 0;
        // This one fits an int and is still refused, while 9999 below is accepted: the range ends
        // well before the type does.
        QTest::newRow("largest int") << "2147483647" << true << 0;
        QTest::newRow("past 64 bits") << "99999999999999999999" << true << 0;
        QTest::newRow("largest version") << "9999" << true << 9999;
        QTest::newRow("no host") << "21" << false << 0;
    }

    // One check at start; only a newer program version is offered.
    void manifestVersion()
    {
        QFETCH(QString, announced);
        QFETCH(bool, hostUp);
        QFETCH(int, offered);
        SimUpdateHost host(announced);
        QVERIFY(host.listen(QHostAddress::LocalHost, 0));
        // The port has to be read before close, after which the server reports 0. A port that was
        // just released gives a connection that is refused quickly.
        const quint16 port = host.serverPort();
        if (!hostUp)
            host.close();
        Singleton::getInstance()->setUpdateHost(QStringLiteral("127.0.0.1:%1").arg(port));
        AccessFixture f;
        // An expected message that does not appear fails the test, so this also checks that the
        // error is logged.
        if (!hostUp)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UpdateMgr::checkForAppUpdateFinished error:"));
        UpdateMgr mgr(nullptr, &f.ui);
        QSignalSpy offer(&mgr, &UpdateMgr::appUpdateOffered);
        // The request is already under way here, but its finished signal needs the event loop,
        // which first runs in wait. The spy is therefore in place in time.
        QSignalSpy done(mgr.findChild<QNetworkAccessManager *>(), &QNetworkAccessManager::finished);
        QVERIFY(done.wait(5000));
        // A short turn of the event loop, so that an offer or popup still queued behind the
        // finished signal is there before the count.
        QTest::qWait(10);
        QCOMPARE(offer.size(), offered ? 1 : 0);
        if (offered) {
            QCOMPARE(offer.at(0).at(0).toInt(), offered);
            QVERIFY(popupTexts().contains(QStringLiteral("Nowa wersja aplikacji (%1) jest dostępna, zalecana jest aktualizacja")
                                              .arg(UpdateMgr::versionText(offered))));
        }
        // Closes the question an offer may have opened, before the manager and the fixture are
        // destroyed at the end of the row. The class is matched by name.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->inherits("AskPage1"))
                widget->close();
        }
    }

    void announcedControllerVersion_data()
    {
        QTest::addColumn<int>("newVersion");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("version");
        QTest::addColumn<bool>("updatable");
        // The version text is shown even when it is the controller's own, but the button stays
        // disabled: 21 is not above the 21 set in init. In the next row 22 is.
        QTest::newRow("same as the controller") << 21 << "Dostępna nowa wersja:" << "2.1" << false;
        QTest::newRow("newer") << 22 << "Dostępna nowa wersja:" << "2.2" << true;
        QTest::newRow("none") << 0 << "Brak nowych wersji" << "" << false;
    }

    void announcedControllerVersion()
    {
        QFETCH(int, newVersion);
        QFETCH(QString, label);
        QFETCH(QString, version);
        QFETCH(bool, updatable);
        AccessFixture f;
        UpdateMgr mgr(nullptr, &f.ui);
        mgr.updateUpdateServerInfo(serverUpdate(
            QStringLiteral("<updateInfo new_version=\"%1\" min_client=\"20\" error=\"0\"><i><![CDATA[<b>Nowości</b>]]></i></updateInfo>")
                .arg(newVersion)));
        QCOMPARE(f.ui.cp_newVersionLabel->text(), label);
        QCOMPARE(f.ui.cp_newVersion->text(), version);
        QCOMPARE(f.ui.cp_updateButton->isEnabled(), updatable);
        // The notes arrive as HTML inside CDATA. The log renders them, so the plain text has lost
        // the bold tags.
        QCOMPARE(f.ui.cp_logEdit->toPlainText(), QStringLiteral("Nowości"));
    }

    // A run: its log lines (a rewrite replaces the last one), a stop that
    // waits for the controller, and a new settings batch back to idle.
    void updateRun()
    {
        AccessFixture f;
        UpdateMgr mgr(nullptr, &f.ui);
        QSignalSpy sent(&mgr, &UpdateMgr::sendToServer);
        // Version 22 enables the button, and min_client 20 is met by a program of version 20.
        // Without this message the click below would start nothing.
        mgr.updateUpdateServerInfo(serverUpdate("<updateInfo new_version=\"22\" min_client=\"20\" error=\"0\"/>"));
        f.ui.cp_sendReport->setChecked(false);
        f.ui.cp_updateButton->click();
        // diff returns an empty string for equal documents, so a failure prints the difference
        // itself.
        QCOMPARE(XmlCompare::diff(sent.at(0).at(0).value<QDomDocument>(),
                                  "<request><module name=\"updateServer\"><updateServer report=\"0\"/></module></request>"),
                 QString());
        QCOMPARE(f.ui.cp_updateButton->text(), QStringLiteral("Przerwij"));
        QVERIFY(!f.ui.cp_checkButton->isEnabled());
        mgr.updateUpdateServerInfo(serverUpdate("<updateResponse rewrite=\"0\" msg=\"Pobieranie 0%\" error=\"0\"/>"));
        mgr.updateUpdateServerInfo(serverUpdate("<updateResponse rewrite=\"1\" msg=\"Pobieranie 50%\" error=\"0\"/>"));
        mgr.updateUpdateServerInfo(serverUpdate("<updateResponse rewrite=\"0\" msg=\"Rozpakowanie\" error=\"1\"/>"));
        // "Pobieranie 0%" is gone because the second message had rewrite 1. The third had rewrite
        // 0 and was added below, with the failure text appended for error 1.
        QCOMPARE(logLines(f.ui), (QStringList{"Aktualizacja uruchomiona", "Pobieranie 50%",
                                              "Rozpakowanie - Operacja zakończona błedem"}));

        // During a run the same button asks for a stop. Its text changes back only with
        // updateStopped, not with the click.
        f.ui.cp_updateButton->click();
        QCOMPARE(XmlCompare::diff(sent.at(1).at(0).value<QDomDocument>(),
                                  "<request><module name=\"updateServer\"><stopUpdate/></module></request>"),
                 QString());
        QCOMPARE(f.ui.cp_updateButton->text(), QStringLiteral("Przerwij"));
        mgr.updateUpdateServerInfo(serverUpdate("<updateStopped/>"));
        QCOMPARE(f.ui.cp_updateButton->text(), QStringLiteral("Aktualizuj"));
        QVERIFY(f.ui.cp_checkButton->isEnabled());
        // Outside a run progress lines are ignored.
        mgr.updateUpdateServerInfo(serverUpdate("<updateResponse rewrite=\"0\" msg=\"late\" error=\"0\"/>"));
        QVERIFY(!f.ui.cp_logEdit->toPlainText().contains("late"));

        // The fixed positions 2 and 3 in the spy also show that the ignored progress line caused
        // no request.
        f.ui.cp_checkButton->click();
        f.ui.cp_infoButton->click();
        QCOMPARE(XmlCompare::diff(sent.at(2).at(0).value<QDomDocument>(),
                                  "<request><module name=\"updateServer\"><checkServerUpdate/></module></request>"),
                 QString());
        QCOMPARE(XmlCompare::diff(sent.at(3).at(0).value<QDomDocument>(),
                                  "<request><module name=\"updateServer\"><getServerInfo/></module></request>"),
                 QString());
    }

    // A program older than the announced controller needs: nothing is sent.
    void programTooOldForTheControllerUpdate()
    {
        AccessFixture f;
        UpdateMgr mgr(nullptr, &f.ui);
        QSignalSpy sent(&mgr, &UpdateMgr::sendToServer);
        // Version 30 alone would allow an update, as the controller has 21. The refusal comes from
        // min_client 30 against the program's 20.
        mgr.updateUpdateServerInfo(serverUpdate("<updateInfo new_version=\"30\" min_client=\"30\" error=\"0\"/>"));
        f.ui.cp_updateButton->click();
        QCOMPARE(sent.size(), 0);
    }

    // The update host is a setting; the path on it is fixed.
    void updateHostFromTheSettings_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("url");
        const QString path = "/downloads/update_manifest/velmora_panel_app_win_update.xml";
        QTest::newRow("set") << "updates.example:8080" << "http://updates.example:8080" + path;
        QTest::newRow("default") << "" << "http://127.0.0.1:4480" + path;
    }

    void updateHostFromTheSettings()
    {
        QFETCH(QString, host);
        QFETCH(QString, url);
        AccessFixture f;
        // For the default row the key is left out of the settings, so load has to supply the host
        // itself.
        if (!host.isEmpty())
            f.settings->setValue("updateHost", host);
        SettingsFile::load(f.settings.get());
        QCOMPARE(Singleton::getInstance()->updateManifestUrl, url);
    }

    // Without the maintenance tool next to the program the program goes on.
    void missingMaintenanceTool()
    {
        AccessFixture f;
        f.host.show();
        UpdateMgr mgr(nullptr, &f.ui);
        QSignalSpy close(&mgr, &UpdateMgr::closeAppClicked);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UpdateMgr::continueAppUpdate cannot start"));
        mgr.continueAppUpdate();
        // Counted right after the direct call: a failed start must not have asked the program to
        // close.
        QCOMPARE(close.size(), 0);
        QVERIFY(QTest::qWaitFor([] { return popupTexts().join('|').contains("Problem z uruchomieniem modułu aktualizacji"); },
                                2000));
    }

    void endlessManifestIsCutOff_data()
    {
        QTest::addColumn<bool>("chunked");
        QTest::newRow("chunked") << true;
        QTest::newRow("declared length") << false;
    }

    // The body is counted as it arrives and the transfer ends just past the
    // cap: nothing near the endless body is read, nothing is offered.
    void endlessManifestIsCutOff()
    {
        QFETCH(bool, chunked);
        EndlessHost host(chunked);
        QVERIFY(host.listen(QHostAddress::LocalHost, 0));
        Singleton::getInstance()->setUpdateHost(QStringLiteral("127.0.0.1:%1").arg(host.serverPort()));
        AccessFixture f;
        // Two warnings are expected from one transfer: the cap reports itself, and the abort it
        // causes then ends the reply with an error.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UpdateMgr::checkForAppUpdate manifest over"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UpdateMgr::checkForAppUpdateFinished error:"));
        UpdateMgr mgr(nullptr, &f.ui);
        QSignalSpy offer(&mgr, &UpdateMgr::appUpdateOffered);
        auto *network = mgr.findChild<QNetworkAccessManager *>();
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        // The error code is copied while the signal is delivered. The spy would only keep the
        // pointer, and the reply may be gone by the time wait returns.
        connect(network, &QNetworkAccessManager::finished, this,
                [&error](QNetworkReply *reply) { error = reply->error(); });
        QSignalSpy done(network, &QNetworkAccessManager::finished);
        QVERIFY(done.wait(60000));
        // This is the code of a reply aborted by its own side. A host that closed the connection
        // would give another one.
        QCOMPARE(error, QNetworkReply::OperationCanceledError);
        QCOMPARE(offer.size(), 0);
        // Socket buffers on both sides hold a few MiB at most.
        QVERIFY2(host.sent < 32 * 1024 * 1024, qPrintable(QString::number(host.sent)));
    }

    void stalledManifestIsCutOff_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::newRow("no answer") << QByteArray();
        QTest::newRow("headers only") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n");
        // The chunk announces hex 100, that is 256 bytes, and only 37 follow. They already name
        // version 21, so a manager that used a partial body would make an offer.
        QTest::newRow("part of a chunk") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                       "100\r\n<manifest><app new_app_version=\"21\"/>");
    }

    // A host that stops sending ends the check at the time bound, with a
    // line in the log, and nothing is offered.
    void stalledManifestIsCutOff()
    {
        QFETCH(QByteArray, answer);
        StallingHost host(answer);
        QVERIFY(host.listen(QHostAddress::LocalHost, 0));
        Singleton::getInstance()->setUpdateHost(QStringLiteral("127.0.0.1:%1").arg(host.serverPort()));
        AccessFixture f;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UpdateMgr::checkForAppUpdate no manifest within 0.05 s, aborted"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("UpdateMgr::checkForAppUpdateFinished error:"));
        UpdateMgr mgr(nullptr, &f.ui);
        // The check is already running, so the new bound has to apply to the pending request. 50
        // ms is the 0.05 s in the expected warning.
        mgr.setManifestTimeout(50);
        QSignalSpy offer(&mgr, &UpdateMgr::appUpdateOffered);
        auto *network = mgr.findChild<QNetworkAccessManager *>();
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        connect(network, &QNetworkAccessManager::finished, this,
                [&error](QNetworkReply *reply) { error = reply->error(); });
        QSignalSpy done(network, &QNetworkAccessManager::finished);
        QVERIFY(done.wait(60000));
        QCOMPARE(error, QNetworkReply::OperationCanceledError);
        QCOMPARE(offer.size(), 0);
    }

    void unacceptedControllerVersion()
    {
        AccessFixture f;
        f.host.show();
        UpdateMgr mgr(nullptr, &f.ui);
        mgr.serverVersion(22);
        // The integer 22 is stored as the text "2.2", the same form that the popup quotes.
        QCOMPARE(Singleton::getInstance()->serverVersionText, QStringLiteral("2.2"));
        QVERIFY(QTest::qWaitFor([] {
            return popupTexts().join('|').contains("nie potrafi obsłużyć wersji serwera 2.2");
        }, 2000));
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// after it.
TARVO_TEST(UpdateMgrTest)
#include "update-mgr-test.moc"
