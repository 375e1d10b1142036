/*
 * Holds the TLS link to the controller and turns the framed XML documents that arrive on it into
 * signals. A connect call loads certificates and key into the socket and starts an attempt; the
 * socket's state changes then drive two timers, one limiting the handshake and one trying again
 * after a loss. Incoming bytes pass through the frame reader and parseData() to the signal for
 * their content, while outgoing documents are framed and written at once. linkEpoch moves on
 * before an abort and with a new attempt, so that a running read loop or a delayed abort can tell
 * that its link is gone.
 */
#include "core/net-manager.h"

#include "core/helper.h"
#include "core/secret-mask.h"
#include "core/singleton.h"
#include "core/tls-file.h"

#include <QDebug>
#include <QDir>
#include <QHostAddress>
#include <QLoggingCategory>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

#include <utility>

// Documents are logged whole; QT_LOGGING_RULES="tarvo.net.debug=false"
// silences the link's debug lines.
Q_LOGGING_CATEGORY(lcNet, "tarvo.net")

namespace {

// Bytes Qt keeps decrypted for us; a frame body beyond that goes to the
// frame reader, whose size is capped.
constexpr qint64 socketBufferBytes = 256 * 1024;

using NodeSignal = void (NetManager::*)(QDomNode);

// Ties a module name in a settings document to the signal that announces it, held as a pointer to
// a NetManager member taking one QDomNode.
struct SettingsRoute
{
    const char *name;
    NodeSignal signal;
    bool carriesModule; // the module element itself, else its first child
};

// Searched from the top, and the first match wins, so a name may stand here once only. A module
// without a row is not announced: parseSettings() goes on to the other elements and finally logs
// the document. The flag decides where the receiver starts: for temp at the module element, for
// light at its first child.
const SettingsRoute settingsRoutes[] = {
    {"menu", &NetManager::settingsMenuConfig, false},
    {"roomMgr", &NetManager::settingsRoomsConfig, true},
    {"floorMgr", &NetManager::settingsFloorsConfig, true},
    {"clientDeviceMgr", &NetManager::settingsAppConfig, false},
    {"light", &NetManager::settingsLightConfig, false},
    {"temp", &NetManager::settingsTempConfig, true},
    {"cool", &NetManager::settingsCoolConfig, false},
    {"motion", &NetManager::settingsMotionConfig, false},
    {"window", &NetManager::settingsWindowConfig, false},
    {"file", &NetManager::settingsFileConfig, false},
    {"watering", &NetManager::settingsWateringConfig, false},
    {"jalo", &NetManager::settingsJaloConfig, false},
    {"panel", &NetManager::settingsControlPanelConfig, false},
    {"cron", &NetManager::settingsCronConfig, false},
    {"logic", &NetManager::settingsLogicConfig, true},
    {"server", &NetManager::settingsServerConfig, false},
    {"pilot", &NetManager::settingsPilotConfig, false},
    {"windSensor", &NetManager::settingsWindSensorConfig, false},
    {"rainSensor", &NetManager::settingsRainSensorConfig, false},
    {"lightSensor", &NetManager::settingsLightSensorConfig, false},
    {"stateMachine", &NetManager::settingsStateMachineConfig, false},
    {"users", &NetManager::settingsUsersConfig, false},
    {"auth", &NetManager::settingsAuthConfig, false},
    {"dovanta", &NetManager::settingsDovantaConfig, false},
    {"device", &NetManager::settingsDeviceConfig, true},
    {"counter", &NetManager::settingsCounterConfig, false},
    {"update", &NetManager::settingsUpdateConfig, true},
};

// Needs no flag like the one in SettingsRoute, since update receivers are given the module element
// itself.
struct UpdateRoute
{
    const char *name;
    NodeSignal signal;
};

// Names may share a signal: temp, heat and cool all end in updateTempInfo, where the name
// attribute of the module handed over still tells them apart.
const UpdateRoute updateRoutes[] = {
    {"clientDeviceMgr", &NetManager::updateDevInfo},
    {"temp", &NetManager::updateTempInfo},
    {"heat", &NetManager::updateTempInfo},
    {"cool", &NetManager::updateTempInfo},
    {"light", &NetManager::updateLightInfo},
    {"motion", &NetManager::updateMotionInfo},
    {"window", &NetManager::updateWindowInfo},
    {"phones", &NetManager::updatePhoneInfo},
    {"watering", &NetManager::updateWateringInfo},
    {"jalo", &NetManager::updateJaloInfo},
    {"cron", &NetManager::updateCronInfo},
    {"logic", &NetManager::updateLogicInfo},
    {"panel", &NetManager::updatePanelInfo},
    {"server", &NetManager::updateServerInfo},
    {"pilot", &NetManager::updatePilotInfo},
    {"windSensor", &NetManager::updateWindSensorInfo},
    {"rainSensor", &NetManager::updateRainSensorInfo},
    {"lightSensor", &NetManager::updateLightSensorInfo},
    {"stateMachine", &NetManager::updateStateMachineInfo},
    {"users", &NetManager::updateUsersInfo},
    {"dovanta", &NetManager::updateDovantaInfo},
    {"counter", &NetManager::updateCounterInfo},
    {"serverUpdate", &NetManager::updateUpdateServerInfo},
};

// Reads the text as seconds since the epoch in UTC and gives local time: 3600 is one hour after
// the epoch. Text that is not an unsigned number reads as 0 and so gives the epoch itself, not an
// invalid time.
QDateTime tickToDateTime(const QString &text)
{
    return QDateTime::fromSecsSinceEpoch(text.toUInt(), Qt::UTC).toLocalTime();
}

// The contents of one TLS file. A destination's file is named by the
// settings file and must stay in the destination's folder; the built-in demo
// material (no folder) is taken as it is.
QByteArray tlsFileContents(const QString &folder, const QString &path)
{
    // A refused path yields no bytes, just like a file without contents, so tlsFrom() reports both
    // as material that did not load.
    if (!folder.isEmpty() && !TlsFile::staysIn(folder, path))
        return {};
    return TlsFile::read(path);
}

// The TLS material of one destination (or of the demo server). What does not
// load is added to problems, naming the file: the pass phrase never is.
QSslConfiguration tlsFrom(const QSslConfiguration &base, const QString &folder, const QString &caFile,
                          const QString &keyFile, const QString &certFile, QList<NetManager::LinkText> *problems)
{
    // Starts from the base, so that settings not touched below carry over; CA list, key,
    // certificate and verify mode are each set anew.
    QSslConfiguration conf = base;
    // Exactly this list: neither the system's CAs nor those of another
    // destination (or of the demo server) vouch for the peer.
    const QList<QSslCertificate> cas = QSslCertificate::fromData(tlsFileContents(folder, caFile), QSsl::Pem);
    if (cas.isEmpty())
        *problems << NetManager::LinkText{QT_TRANSLATE_NOOP("NetManager", "Nie można wczytać certyfikatu CA: %1"),
                                          QDir::cleanPath(caFile)};
    // Set even when the list is empty, as are the key and the certificate below, so that a failed
    // load does not leave an earlier destination's material in place. The empty CA list alone
    // stops the attempt later (tlsReady); a missing key or certificate is noted and the attempt
    // goes on.
    conf.setCaCertificates(cas);
    const QSslKey key(tlsFileContents(folder, keyFile), QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey,
                      Helper::getP().toLocal8Bit());
    // A wrong pass phrase and an unreadable file both leave the key null, which is why one message
    // names both causes.
    if (key.isNull())
        *problems << NetManager::LinkText{
            QT_TRANSLATE_NOOP("NetManager", "Nie można wczytać klucza prywatnego (plik lub hasło): %1"),
            QDir::cleanPath(keyFile)};
    conf.setPrivateKey(key);
    const QList<QSslCertificate> certs = QSslCertificate::fromData(tlsFileContents(folder, certFile), QSsl::Pem);
    if (certs.isEmpty())
        *problems << NetManager::LinkText{QT_TRANSLATE_NOOP("NetManager", "Nie można wczytać certyfikatu: %1"),
                                          QDir::cleanPath(certFile)};
    // value(0) gives a null certificate for an empty list, where at(0) would be out of range. Of
    // several certificates in the file the first is used.
    conf.setLocalCertificate(certs.value(0));
    // With VerifyPeer the handshake fails when the controller's certificate cannot be verified by
    // the CA list set above.
    conf.setPeerVerifyMode(QSslSocket::VerifyPeer);
    return conf;
}

} // namespace

// Translates at the moment of the call, so the same stored LinkText gives the new language after a
// change. No source means no text. A null argument skips arg(), which would warn about a text that
// has no place for it.
QString NetManager::LinkText::text() const
{
    if (!source)
        return QString();
    return argument.isNull() ? NetManager::tr(source) : NetManager::tr(source).arg(argument);
}

// Opens no connection. The reconnect timer repeats every 10 s until it is stopped, while the
// handshake timer fires once, 30 s after its start. Outside demo mode the socket is left to the
// first call of link(); in demo mode installing the TLS material creates it here.
NetManager::NetManager(QObject *parent, int port)
    : QObject(parent),
      reconnectTimer(new QTimer(this)),
      handshakeTimer(new QTimer(this)),
      port(port)
{
    reconnectTimer->setInterval(10000);
    connect(reconnectTimer, &QTimer::timeout, this, &NetManager::reconnect);
    handshakeTimer->setInterval(30000);
    handshakeTimer->setSingleShot(true);
    connect(handshakeTimer, &QTimer::timeout, this, &NetManager::handshakeTimedOut);

    if (Singleton::getInstance()->demoMode != 0)
        installDemoTls();
}

// Creates the socket on first use and connects its signals that one time; later calls return the
// same socket. Members that can run before the first call, such as disconnectFromQh(), test socket
// for null instead of calling this.
QSslSocket *NetManager::link()
{
    // Made with the first connection: the first QSslSocket of a process
    // loads the TLS library and its defaults, which the window's first
    // frame need not wait for.
    if (socket)
        return socket;
    socket = new QSslSocket(this);
    // With the buffer full Qt stops taking data from the network, so a fast sender is slowed down
    // instead of filling the memory.
    socket->setReadBufferSize(socketBufferBytes);
    connect(socket, &QSslSocket::stateChanged, this, &NetManager::socketStateChanged);
    connect(socket, &QSslSocket::errorOccurred, this, &NetManager::socketError);
    connect(socket, &QSslSocket::readyRead, this, &NetManager::readData);
    connect(socket, &QSslSocket::encrypted, this, &NetManager::connectionEncrypted);
    // sslErrors stays unconnected: a certificate error is never ignored.
    return socket;
}

void NetManager::setReconnectInterval(int ms)
{
    // On a running timer the wait starts over with the new interval.
    reconnectTimer->setInterval(ms);
}

void NetManager::setHandshakeTimeout(int ms)
{
    handshakeTimer->setInterval(ms);
}

bool NetManager::reconnectScheduled() const
{
    return reconnectTimer->isActive();
}

qint64 NetManager::socketReadBufferSize() const
{
    // Before the socket exists this gives the size link() will set on it.
    return socket ? socket->readBufferSize() : socketBufferBytes;
}

void NetManager::installDemoTls()
{
    const Singleton *s = Singleton::getInstance();
    useTls(QString(), s->demoCaCertPath, s->demoKeyPath, s->demoCertPath);
}

// The socket's TLS material for the next attempt; what did not load is
// logged now and kept for the failure report.
void NetManager::useTls(const QString &folder, const QString &caFile, const QString &keyFile,
                        const QString &certFile)
{
    QSslSocket *tls = link();
    // Emptied first, because failureText() prints this list and must name only the material now in
    // use.
    tlsProblems.clear();
    tls->setSslConfiguration(tlsFrom(tls->sslConfiguration(), folder, caFile, keyFile, certFile, &tlsProblems));
    // Decides whether startConnection() may connect at all. It is worked out here alone, so a
    // retry goes by the last material loaded.
    tlsReady = !socket->sslConfiguration().caCertificates().isEmpty();
    for (const LinkText &problem : qAsConst(tlsProblems))
        qCWarning(lcNet).noquote() << "NetManager:" << problem.text();
}

// Loads the destination's TLS material and starts an attempt, or ends the link still in use so
// that the reconnect timer can start it. Without TLS support it emits sslFailed() and changes
// nothing.
void NetManager::connectToQh(QString destination)
{
    if (!QSslSocket::supportsSsl()) {
        emit sslFailed();
        return;
    }
    qCDebug(lcNet) << "NetManager::NetManager ssl supported";
    const Singleton *s = Singleton::getInstance();
    // Folder and file name are joined as they are, so the separator between them has to be part of
    // one of the two.
    useTls(s->destSslDir, s->destSslDir + s->sslCACert, s->destSslDir + s->sslKey, s->destSslDir + s->sslCert);
    this->destination = destination;
    // A connection asked for again is kept again, whatever ended the last one.
    keepConnected = true;

    // A socket in use is only aborted here. That brings it to the unconnected state, where
    // socketStateChanged() starts the reconnect timer, and reconnect() then opens the new
    // destination. The connection thus comes one reconnect interval later, and only with
    // autoReconnect on.
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        qCCritical(lcNet) << "NetManager::connectToQh socket abort";
        // Moved on before the abort, since abort() emits signals right away and a read loop
        // further up the stack has to see that its link is over.
        ++linkEpoch;
        socket->abort();
        return;
    }
    // The direct attempt asks for IPv4 only; reconnect() takes either protocol.
    startConnection(QAbstractSocket::IPv4Protocol);
    qCDebug(lcNet).noquote() << "NetManager::connectToQh address:" << destination;
}

void NetManager::connectToDemo(QString destination)
{
    // The demo server is verified by the demo CA alone, whatever an earlier
    // connection to a destination left in the socket.
    installDemoTls();
    this->destination = destination;
    keepConnected = true;
    // Goes the same way as in connectToQh(): after the abort, the reconnect timer opens the demo
    // connection.
    if (socket->state() != QAbstractSocket::UnconnectedState) {
        qCCritical(lcNet) << "NetManager::connectToDemo socket abort";
        ++linkEpoch;
        socket->abort();
        return;
    }
    startConnection(QAbstractSocket::IPv4Protocol);
    qCDebug(lcNet).noquote() << "NetManager::connectToDemo address:" << destination;
}

// Runs on each tick of the reconnect timer: empties the error line, drops what is left of the last
// attempt and tries again with the destination and TLS material already set.
void NetManager::reconnect()
{
    emit connStateError(QString());
    qCDebug(lcNet) << "NetManager::reconnect start";
    ++linkEpoch;
    // The socket has to be unconnected before it can connect again. The timer runs on until the
    // connected state stops it, so this also cuts off an attempt still stuck in host lookup or
    // connecting.
    link()->abort();
    qCDebug(lcNet) << "NetManager::reconnect after abort";
    startConnection(QAbstractSocket::AnyIPProtocol);
    qCDebug(lcNet) << "NetManager::reconnect after";
}

// Starts an attempt for connectToQh(), connectToDemo() and reconnect(), which come here with the
// TLS material set and the socket unconnected. What belongs to a single link is reset here, so
// that nothing of the last one shows in the next.
void NetManager::startConnection(QAbstractSocket::NetworkLayerProtocol protocol)
{
    // A new attempt: whoever asked for it cleared the error line.
    shownError = LinkText();
    // Fail closed: without a CA list there is nothing to verify the
    // controller with, so no connection is attempted.
    if (!tlsReady) {
        qCCritical(lcNet) << "NetManager: no CA certificates, not connecting";
        // Reset so that this refusal is logged and announced even if the last one was, since
        // reportFailure() speaks once per attempt. The empty reason leaves tlsProblems to say what
        // is wrong.
        failureReported = false;
        reportFailure(LinkText());
        // The socket changes no state on this path, so the unconnected state is announced and the
        // timer started here, as socketStateChanged() does otherwise.
        emit connStateChanged(connUnconnected);
        if (keepConnected && autoReconnect)
            reconnectTimer->start();
        return;
    }
    ++linkEpoch;
    reader.reset();
    // readData() stops on this flag, so a disconnect asked for on the last link must not hold back
    // the new one.
    disconnectRequested = false;
    // Lets socketError() tell a link closed during the handshake from one closed after data came.
    linkUsed = false;
    failureReported = false;
    socket->connectToHostEncrypted(destination, quint16(port), QIODevice::ReadWrite, protocol);
}

void NetManager::disconnectFromQh()
{
    // Cleared before the socket closes, because the unconnected state may follow at once and
    // socketStateChanged() would start the reconnect timer again. disconnectRequested ends a read
    // loop that is running, so that frames already received are not delivered after this call.
    keepConnected = false;
    disconnectRequested = true;
    reconnectTimer->stop();
    if (socket)
        socket->disconnectFromHost();
}

// Emits the error line and the link failure again, put together from the stored sources with the
// translator now installed; what is not set is left out.
void NetManager::retranslate()
{
    if (shownError.source)
        emit connStateError(shownError.text());
    if (failureReported)
        emit linkFailed(failureText());
}

// Forgets the error line and the failure, so that retranslate() does not bring them back. With
// failureReported cleared, a further failure of the same attempt would be announced again.
void NetManager::clearError()
{
    shownError = LinkText();
    failureReported = false;
    failureReason = LinkText();
    emit connStateError(QString());
}

void NetManager::setPort(int port)
{
    // Takes effect with the next startConnection(); an open link keeps its port.
    this->port = port;
}

void NetManager::setAutoReconnect(bool autoReconnect)
{
    // Looked at when a link ends or an attempt is refused for want of CA certificates. Switching
    // it off does not stop a reconnect timer already running.
    this->autoReconnect = autoReconnect;
}

// Passes the socket's states on as connStateChanged and runs both timers by them. Every end of a
// link comes through the unconnected case, whatever caused it, so the retry is decided there and
// not in socketError().
void NetManager::socketStateChanged(QAbstractSocket::SocketState state)
{
    switch (state) {
    case QAbstractSocket::UnconnectedState:
        qCDebug(lcNet) << "NetManager::socketStateChanged state=unconnected";
        handshakeTimer->stop();
        // Drops a half-read frame, which the next link's bytes would otherwise continue.
        reader.reset();
        emit connStateChanged(connUnconnected);
        // Tested after the signal, so that a receiver that calls disconnectFromQh() from it still
        // prevents the retry.
        if (keepConnected && autoReconnect)
            reconnectTimer->start();
        break;
    case QAbstractSocket::HostLookupState:
        qCDebug(lcNet) << "NetManager::socketStateChanged state=host lookup";
        emit connStateChanged(connHostLookup);
        break;
    case QAbstractSocket::ConnectingState:
        qCDebug(lcNet) << "NetManager::socketStateChanged state=connecting";
        emit connStateChanged(connConnecting);
        break;
    case QAbstractSocket::ConnectedState:
        qCDebug(lcNet).noquote() << "NetManager::socketStateChanged state=connected peerName:" << socket->peerName();
        // Only the TCP connection stands at this point. The retry stops and the handshake limit
        // starts; connectionEncrypted() stops that limit and announces connEncrypted.
        reconnectTimer->stop();
        handshakeTimer->start();
        emit connStateChanged(connConnected);
        break;
    case QAbstractSocket::ClosingState:
        // Logged only, as the unconnected state that follows does the work.
        qCDebug(lcNet) << "NetManager::socketStateChanged state=closing connection";
        break;
    case QAbstractSocket::BoundState:
    case QAbstractSocket::ListeningState:
        break;
    }
}

// Sorts the errors: a refused connection goes to the error line, errors that show the link never
// worked go to reportFailure(), and the rest are logged. The refused text is stored in shownError
// as its source, so that retranslate() can say it again.
void NetManager::socketError(QAbstractSocket::SocketError error)
{
    switch (error) {
    case QAbstractSocket::ConnectionRefusedError:
        qCDebug(lcNet) << "NetManager::socketError error=connection refused";
        shownError = LinkText{QT_TR_NOOP("Połączenie odrzucone"), QString()};
        emit connStateError(shownError.text());
        break;
    case QAbstractSocket::RemoteHostClosedError:
        qCDebug(lcNet) << "NetManager::socketError error=remote host closed connection";
        // A controller that refuses this client's certificate closes the
        // link before it sends anything.
        if (!linkUsed)
            reportFailure({QT_TR_NOOP("Sterownik zamknął połączenie podczas uzgadniania TLS"), QString()});
        break;
    case QAbstractSocket::HostNotFoundError:
        qCDebug(lcNet) << "NetManager::socketError error=host not found";
        // An empty destination gets a text of its own, since naming an address that is not there
        // would tell the user nothing.
        reportFailure(destination.isEmpty()
                          ? LinkText{QT_TR_NOOP("Nie podano adresu sterownika"), QString()}
                          : LinkText{QT_TR_NOOP("Nie znaleziono adresu sterownika: %1"), destination});
        break;
    case QAbstractSocket::SslHandshakeFailedError:
    case QAbstractSocket::SslInternalError:
    case QAbstractSocket::SslInvalidUserDataError:
        reportFailure({QT_TR_NOOP("Błąd TLS: %1"), socket->errorString()});
        abortStalledHandshake();
        break;
    default:
        qCDebug(lcNet).noquote() << QStringLiteral("NetManager::socketError error=") + socket->errorString();
        qCDebug(lcNet).noquote() << "NetManager::socketError peerName:" << socket->peerName()
                                 << " address:" << socket->peerAddress().toString();
        break;
    }
}

// The link failed before it carried anything: the log and the disconnected
// screen get what happened, after what did not load for it (the likely cause).
// It is kept until the next attempt, to be said again in another language.
void NetManager::reportFailure(const LinkText &reason)
{
    // One broken attempt can bring several errors, such as a TLS error and then the closing of the
    // link; the first reason is kept and the later ones are dropped.
    if (failureReported)
        return;
    failureReported = true;
    failureReason = reason;
    const QString text = failureText();
    // The log shows the text on one line, with semicolons for the newlines. A copy is changed,
    // because linkFailed still needs the newlines.
    qCWarning(lcNet).noquote() << "NetManager: the link to" << destination << "failed:"
                               << QString(text).replace(QLatin1Char('\n'), QStringLiteral("; "));
    emit linkFailed(text);
}

// Puts each problem on its own line, load problems first and the reason last. A reason without a
// source adds no line, so two files that did not load and an empty reason give two lines.
QString NetManager::failureText() const
{
    QStringList lines;
    for (const LinkText &problem : tlsProblems)
        lines << problem.text();
    if (failureReason.source)
        lines << failureReason.text();
    return lines.join(QLatin1Char('\n'));
}

// A TLS error can leave the socket connected with no handshake going on:
// it is dropped at once instead of when the handshake times out. Not from
// within the socket's own error signal, which it still works in.
void NetManager::abortStalledHandshake()
{
    // Remembered now and compared when the zero timer fires: if a new attempt has begun in
    // between, the epoch differs and the new link is left alone. A socket that is no longer
    // connected, or is encrypted by then, is left alone too.
    const quint64 epoch = linkEpoch;
    QTimer::singleShot(0, this, [this, epoch] {
        if (epoch != linkEpoch || !socket || socket->state() != QAbstractSocket::ConnectedState
            || socket->isEncrypted())
            return;
        ++linkEpoch;
        socket->abort();
    });
}

void NetManager::handshakeTimedOut()
{
    qCWarning(lcNet) << "NetManager::handshakeTimedOut the TLS handshake did not complete in"
                     << handshakeTimer->interval() << "ms";
    // Reported before the abort, so that receivers have the reason when the unconnected state
    // arrives. The division keeps fractions: 30000 ms shows as 30, 1500 ms as 1.5.
    reportFailure({QT_TR_NOOP("Sterownik nie dokończył uzgadniania TLS w ciągu %1 s"),
                   QString::number(handshakeTimer->interval() / 1000.0)});
    ++linkEpoch;
    socket->abort();
}

void NetManager::connectionEncrypted()
{
    // Left running, the timer would abort a link whose handshake has succeeded.
    handshakeTimer->stop();
    const QList<QSslCertificate> chain = socket->peerCertificateChain();
    // The chain is only written to the log here; the handshake has already verified it.
    for (const QSslCertificate &cert : chain) {
        const auto subject = [&cert](QSslCertificate::SubjectInfo info) {
            // A field can occur several times in a certificate, so the call returns a list, joined
            // here into one text.
            return cert.subjectInfo(info).join(QLatin1Char(' '));
        };
        const auto issuer = [&cert](QSslCertificate::SubjectInfo info) {
            return cert.issuerInfo(info).join(QLatin1Char(' '));
        };
        qCDebug(lcNet) << "NetManager::connectionEncrypted CERT:"
                       << QStringList{tr("Organization: %1").arg(subject(QSslCertificate::Organization)),
                                      tr("Subunit: %1").arg(subject(QSslCertificate::OrganizationalUnitName)),
                                      tr("Country: %1").arg(subject(QSslCertificate::CountryName)),
                                      tr("Locality: %1").arg(subject(QSslCertificate::LocalityName)),
                                      tr("State/Province: %1").arg(subject(QSslCertificate::StateOrProvinceName)),
                                      tr("Common Name: %1").arg(subject(QSslCertificate::CommonName)),
                                      QString(),
                                      tr("Issuer Organization: %1").arg(issuer(QSslCertificate::Organization)),
                                      tr("Issuer Unit Name: %1").arg(issuer(QSslCertificate::OrganizationalUnitName)),
                                      tr("Issuer Country: %1").arg(issuer(QSslCertificate::CountryName)),
                                      tr("Issuer Locality: %1").arg(issuer(QSslCertificate::LocalityName)),
                                      tr("Issuer State/Province: %1").arg(issuer(QSslCertificate::StateOrProvinceName)),
                                      tr("Issuer Common Name: %1").arg(issuer(QSslCertificate::CommonName))};
    }
    qCDebug(lcNet).noquote() << "NetManager::connectionEncrypted peerName:" << socket->peerName()
                             << " peerAddress:" << socket->peerAddress().toString();
    emit connStateChanged(connEncrypted);
}

void NetManager::sendToServer(QDomDocument req)
{
    sendData(req);
}

// Sends one request document. The log gets its text through SecretMask, the link gets it
// unchanged.
void NetManager::sendData(QDomDocument xmlReq)
{
    const QString text = xmlReq.toString(1);
    qCDebug(lcNet).noquote() << "NetManager::sendData xmlReq:" << SecretMask::apply(text);
    // Before the first connection, or with the link closed, no request goes out.
    const bool linked = socket && socket->isOpen();
    // linked was taken before this write, since a failing write may close the socket. The signal
    // therefore says that the link was open for the request, not that the controller received it.
    writeFrame(text);
    if (linked)
        emit requestSent();
}

// Frames and writes the text of both requests and replies. Nothing is queued: a frame that cannot
// be written is logged and dropped, and the caller is not told.
void NetManager::writeFrame(const QString &text)
{
    // Written at once, whatever the link's state; a closed socket counts as a
    // failed write instead of a Qt warning.
    if (!socket || !socket->isOpen() || socket->write(FrameCodec::encode(text)) == -1)
        qCDebug(lcNet).noquote() << "NetManager::sendData write failed xml:" << SecretMask::apply(text);
}

// Answers with a reply element holding one status element; a false result also carries a msg
// attribute. It uses writeFrame() directly, so no requestSent is emitted for a reply.
void NetManager::sendReply(bool status)
{
    qCDebug(lcNet) << "NetManager::sendReply status:" << status;
    QDomDocument doc;
    QDomElement reply = doc.createElement(QStringLiteral("reply"));
    doc.appendChild(reply);
    QDomElement statusElement = doc.createElement(QStringLiteral("status"));
    statusElement.setAttribute(QStringLiteral("result"), status ? QStringLiteral("true") : QStringLiteral("false"));
    if (!status)
        statusElement.setAttribute(QStringLiteral("msg"), QStringLiteral("parse error"));
    reply.appendChild(statusElement);
    writeFrame(doc.toString(1));
}

void NetManager::readData()
{
    // A receiver that runs the event loop must not start a second reader:
    // this loop picks up whatever arrived meanwhile.
    if (reading || !socket)
        return;
    reading = true;
    // From here on a closed link is no longer reported by socketError() as a failed handshake.
    linkUsed = true;
    const quint64 epoch = linkEpoch;
    // One readyRead can bring several frames, so reading goes on until no whole one is left. The
    // conditions are tested anew after each document, because a receiver may have disconnected or
    // started another link, and the bytes of that one are not for this loop.
    while (!disconnectRequested && epoch == linkEpoch) {
        QString text;
        const FrameCodec::Result result = reader.read(socket, &text);
        if (result == FrameCodec::NeedMore)
            break;
        if (result == FrameCodec::Error) {
            // A bad frame ends the link instead of being skipped. The epoch moves on before the
            // abort, and the unconnected state then starts the retry if the link is to be kept.
            qCWarning(lcNet).noquote() << "NetManager::readData bad frame, link aborted:" << reader.errorString();
            reader.reset();
            ++linkEpoch;
            socket->abort();
            break;
        }
        // Moved, so that parseData() holds the text alone and can free it early.
        parseData(std::move(text));
    }
    reading = false;
}

// Takes the text of one document and passes its root element on by name. A text that is refused or
// does not parse is logged and dropped, and the link stays open.
void NetManager::parseData(QString text)
{
    // A DTD could declare entities that expand without bound.
    if (text.contains(QLatin1String("<!DOCTYPE"))) {
        qCWarning(lcNet).noquote() << "NetManager::parseData DOCTYPE refused text:" << SecretMask::apply(text);
        return;
    }
    QDomDocument doc;
    if (!doc.setContent(text, false)) {
        qCDebug(lcNet).noquote() << "NetManager::parseData parse error text:" << SecretMask::apply(text);
        return;
    }
    // The controller sends its documents serialised as we would: the text as
    // received shows the same document without serialising it again.
    qCDebug(lcNet).noquote() << "NetManager::parseData xml:" << SecretMask::apply(text);
    // The text is let go before the models take the document: a large
    // transfer is not held both as text and as a tree while it is applied.
    text = QString();

    // The root has to be the very first node: a comment or processing instruction ahead of it
    // leaves root null, and the document ends in the warning below.
    const QDomNode first = doc.firstChild();
    const QDomElement root = first.toElement();
    const QString rootName = root.isNull() ? QString() : root.tagName();
    if (rootName == QLatin1String("settings")) {
        parseSettings(root);
    } else if (rootName == QLatin1String("update")) {
        parseUpdate(root);
    } else if (rootName == QLatin1String("install")) {
        parseInstall(root);
    } else if (rootName == QLatin1String("demo")) {
        emit settingsDemoConfig(root);
    } else {
        qCWarning(lcNet).noquote() << "NetManager::parseData unknown root node:" << first.nodeName();
    }
}

// Tries the children in a fixed order and stops at the first it knows: module, dateTime, version,
// complete, queueFlushed. A document holding several of them is therefore handled for one only. A
// module with an unknown name does not end the search.
void NetManager::parseSettings(const QDomElement &root)
{
    const QDomElement module = root.firstChildElement(QStringLiteral("module"));
    const QString name = module.attribute(QStringLiteral("name"));
    if (!module.isNull()) {
        for (const SettingsRoute &route : settingsRoutes) {
            if (name == QLatin1String(route.name)) {
                // Emits the signal the route points to. Where the first child is handed over, a
                // module without children gives a null node, which receivers have to expect.
                emit(this->*route.signal)(route.carriesModule ? QDomNode(module) : module.firstChild());
                return;
            }
        }
    }
    const QDomElement dateTime = root.firstChildElement(QStringLiteral("dateTime"));
    if (!dateTime.isNull()) {
        emit setDateTime(tickToDateTime(dateTime.attribute(QStringLiteral("dateTimeTick"))));
        return;
    }
    const QDomElement version = root.firstChildElement(QStringLiteral("version"));
    if (!version.isNull()) {
        // A missing or unreadable attribute reads as 0 and goes through the same check.
        const int serverVersion = version.attribute(QStringLiteral("server_version")).toInt();
        const Singleton *s = Singleton::getInstance();
        if (!s->isServerVersionAccepted(serverVersion)) {
            qCWarning(lcNet) << "NetManager::parseData controller version" << serverVersion << "not accepted";
            // Closes the link and also stops the retry, which would only meet the same version
            // again. The signal below is still emitted, so that receivers learn the number.
            disconnectFromQh();
        }
        emit this->serverVersion(serverVersion);
        return;
    }
    const QDomElement complete = root.firstChildElement(QStringLiteral("complete"));
    if (!complete.isNull()) {
        emit settingsComplete(complete.attribute(QStringLiteral("type")).toInt());
        return;
    }
    // The element's presence is the whole message; nothing is read from it.
    if (!root.firstChildElement(QStringLiteral("queueFlushed")).isNull()) {
        emit queueFlushedOnQHHost();
        return;
    }
    qCDebug(lcNet).noquote() << "NetManager::parseData inside settings node, unknown node xml:"
                             << SecretMask::apply(root.ownerDocument().toString(1));
}

void NetManager::parseUpdate(const QDomElement &root)
{
    // dateTime and dayShift count only as the first child, while the module is found anywhere
    // among the children.
    const QDomNode first = root.firstChild();
    if (first.nodeName() == QLatin1String("dateTime")) {
        const QString tick = first.toElement().attribute(QStringLiteral("dateTimeTick"));
        qCDebug(lcNet).noquote() << "NetManager::parseData dateTimeTick:" << tick;
        emit updateTimeTick(tickToDateTime(tick));
        return;
    }
    if (first.nodeName() == QLatin1String("dayShift")) {
        // A missing or unreadable dayOfWeek is passed on as 0.
        emit dayShift(first.toElement().attribute(QStringLiteral("dayOfWeek")).toInt());
        return;
    }
    const QDomElement module = root.firstChildElement(QStringLiteral("module"));
    const QString name = module.attribute(QStringLiteral("name"));
    if (!module.isNull()) {
        for (const UpdateRoute &route : updateRoutes) {
            if (name == QLatin1String(route.name)) {
                emit(this->*route.signal)(module);
                return;
            }
        }
    }
    // Also reached when the document has no module at all; the name logged is then empty.
    qCWarning(lcNet).noquote() << "NetManager::parseData unknown update module name:" << name;
}

// Handles two module names. A file module emits the same signal as one in a settings document, so
// its receiver cannot tell from the signal which of the two it came in.
void NetManager::parseInstall(const QDomElement &root)
{
    const QDomElement module = root.firstChildElement(QStringLiteral("module"));
    const QString name = module.attribute(QStringLiteral("name"));
    if (name == QLatin1String("install"))
        emit newInstallReq(module.firstChild());
    else if (name == QLatin1String("file"))
        emit settingsFileConfig(module.firstChild());
    else
        qCWarning(lcNet).noquote() << "NetManager::parseData unknown module name:" << name;
}
