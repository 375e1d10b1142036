/*
 * Sets up one simulated house and passes its changes to the sessions connected to it. setUp has to
 * succeed first; it loads the TLS material, the house and the access rules, then fills the rule
 * table. An accepted socket becomes a SimSession, which brings confirmed documents back to
 * broadcast; that records them in the house and then hands them to the sessions in m_sessions.
 * Changes from liveTick, streamTick and followClock take the same path. A demo server also makes a
 * child server per project, which adopts sessions it did not accept.
 */
#include "simulator/sim-server.h"

#include "core/frame-codec.h"

#include "simulator/sim-demo.h"
#include "simulator/sim-pairing-server.h"
#include "simulator/sim-session.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTimer>

namespace {

// An unreadable file and one without certificates both give an empty list, which setUp reports as
// missing TLS material.
QList<QSslCertificate> certificatesIn(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QSslCertificate::fromData(file.readAll(), QSsl::Pem)
                                          : QList<QSslCertificate>();
}

} // namespace

SimServer::SimServer(const SimOptions &options, QObject *parent) : QTcpServer(parent), m_options(options) {}

bool SimServer::setUp(QString *error)
{
    const QList<QSslCertificate> chain = certificatesIn(m_options.certFile);
    const QList<QSslCertificate> clientCas = certificatesIn(m_options.clientCaFile);
    QFile keyFile(m_options.keyFile);
    QSslKey key;
    // Read as an RSA key in PEM form without a passphrase; a key of another kind stays null and
    // fails the check below.
    if (keyFile.open(QIODevice::ReadOnly))
        key = QSslKey(&keyFile, QSsl::Rsa, QSsl::Pem, QSsl::PrivateKey);
    if (chain.isEmpty() || key.isNull() || clientCas.isEmpty()) {
        *error = QStringLiteral("cannot load the TLS material (%1, %2, %3)")
                     .arg(m_options.certFile, m_options.keyFile, m_options.clientCaFile);
        return false;
    }
    m_tls = QSslConfiguration::defaultConfiguration();
    m_tls.setLocalCertificateChain(chain);
    m_tls.setPrivateKey(key);
    // Client certificates are checked against these authorities in place of the system's.
    // VerifyPeer is set explicitly because a server socket's default mode asks for a certificate
    // without requiring one.
    m_tls.setCaCertificates(clientCas);
    m_tls.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_tls.setProtocol(QSsl::TlsV1_2OrLater);

    // The house is loaded, grown and named before access and rules receive its settings, so both
    // start from the finished documents.
    if (!m_house.load(m_options.houseDir, error))
        return false;
    if (m_options.growActors > 0 && !m_house.grow(m_options.growActors, m_options.growFloors, error))
        return false;
    if (m_options.growRules > 0 && !m_house.growRules(m_options.growRules, error))
        return false;
    if (m_options.demoProject > 0)
        SimDemo::nameHouse(m_options.demoProject, m_house.settings());
    if (!m_access.setUp(m_house.settings(), m_options.houseDir, SimAccessRules::LoginMode(m_options.loginMode), error))
        return false;
    // House, clock and options come before installRegistered, because installers read the first
    // two while they run.
    m_rules.setHouse(m_house.settings());
    m_rules.setClock(SimClock(m_options.clockStart));
    m_rules.setOptions(&m_options);
    m_rules.installRegistered();
    // The demo server serves no house of its own: each project's
    // controller changes its own house.
    if (m_options.liveIntervalMs > 0 && !m_options.demoServer) {
        auto *live = new QTimer(this);
        connect(live, &QTimer::timeout, this, &SimServer::liveTick);
        live->start(m_options.liveIntervalMs);
        // The house starts at the state of the time of day, before any client.
        QTimer::singleShot(0, this, &SimServer::liveTick);
    }
    if (m_options.streamRate > 0 && !m_options.demoServer) {
        auto *stream = new QTimer(this);
        connect(stream, &QTimer::timeout, this, &SimServer::streamTick);
        stream->start(streamTickMs);
        m_streamClock.start();
    }
    // Comes after the registered handlers, so that a rule file with the same key replaces the one
    // from code.
    return m_rules.loadDirectory(QDir(m_options.houseDir).filePath(QStringLiteral("rules")), error);
}

void SimServer::liveTick()
{
    // Only the document of each reply is used here: a producer's delay, validity check and
    // recipient choice have no effect.
    for (const SimReply &reply : m_rules.produce())
        broadcast(reply.doc);
}

void SimServer::streamTick()
{
    // The rate holds over time whatever the timer's jitter: what the elapsed
    // time owes is sent, one document at a time from what the house changed.
    const qint64 owed = m_streamClock.elapsed() * m_options.streamRate / 1000 - m_streamed;
    // At a rate of 250, with 1040 ms elapsed and 250 sent, 1040 * 250 / 1000 - 250 = 10 are owed.
    // The fraction lost in the division is made up later, as the sum starts from the whole elapsed
    // time.
    for (qint64 i = 0; i < owed; ++i) {
        // One call may produce more documents than are owed; the rest wait in m_streamPending for
        // the next tick.
        if (m_streamPending.isEmpty())
            m_streamPending = m_rules.produce();
        if (m_streamPending.isEmpty()) {
            // Nothing changed: what was owed is not sent later in a burst.
            m_streamed += owed - i;
            return;
        }
        broadcast(m_streamPending.takeFirst().doc);
        ++m_streamed;
    }
}

void SimServer::listDevicesPairedBy(const SimPairingServer *pairing)
{
    connect(pairing, &SimPairingServer::clientPaired, this,
            [this](int cd_id, const QDomElement &client) {
                // Every panel connected lists the new device at once.
                const QDomDocument added = m_access.addPairedDevice(cd_id, client);
                if (!added.isNull())
                    broadcast(added);
            });
}

SimServer *SimServer::demoProject(int prjId)
{
    // A project that failed to set up is not in the map, so the next request for it tries again.
    if (SimServer *project = m_projects.value(prjId))
        return project;
    SimOptions options = m_options;
    // Cleared so that the project runs the live and stream timers itself, which setUp leaves off
    // for the demo server.
    options.demoServer = false;
    options.demoProject = prjId;
    auto *project = new SimServer(options, this);
    QString error;
    if (!project->setUp(&error)) {
        qWarning().noquote() << "SimServer: demo project" << prjId << "cannot be set up:" << error;
        delete project;
        return nullptr;
    }
    m_projects.insert(prjId, project);
    return project;
}

// The accepting server still owns and deletes the session, so its end here just removes it from
// the list. Adopting a session twice would deliver updates twice; the caller checks for that.
void SimServer::adopt(SimSession *session)
{
    m_sessions.append(session);
    connect(session, &SimSession::finished, this, [this, session] { release(session); });
}

void SimServer::release(SimSession *session)
{
    // Once released, the session's end must not call back into this controller.
    disconnect(session, &SimSession::finished, this, nullptr);
    m_sessions.removeOne(session);
    m_access.sessionGone(session);
}

void SimServer::followClock()
{
    for (const SimReply &reply : m_rules.followClock())
        broadcast(reply.doc);
}

void SimServer::broadcast(const QDomDocument &doc)
{
    // Recorded before delivery, so a transfer that begins later already contains the change.
    m_rules.keep(doc);
    for (SimSession *session : qAsConst(m_sessions))
        session->deliverUpdate(doc);
}

void SimServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(socketDescriptor)) {
        qWarning().noquote() << "SimServer::incomingConnection cannot take the socket:" << socket->errorString();
        delete socket;
        return;
    }
    // Must precede start, which begins the handshake with this configuration.
    socket->setSslConfiguration(m_tls);
    auto *session = new SimSession(this, socket);
    m_sessions.append(session);
    connect(session, &SimSession::encrypted, this, &SimServer::clientEncrypted);
    connect(session, &SimSession::requestReceived, this, &SimServer::requestReceived);
    connect(session, &SimSession::finished, this, [this, session] {
        m_sessions.removeOne(session);
        m_access.sessionGone(session);
        // Deferred, because the signal is emitted from within the session's own code.
        session->deleteLater();
        emit clientGone();
    });
    emit clientConnected();
    session->start();
}

const QByteArray &SimServer::houseFrames()
{
    // Built once and not refreshed. It holds one frame per settings document, which sendBatch
    // relies on when it counts frames.
    if (m_houseFrames.isEmpty()) {
        for (const QDomDocument &doc : m_house.settings())
            m_houseFrames += FrameCodec::encode(doc.toString(1));
    }
    return m_houseFrames;
}
