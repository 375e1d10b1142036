#pragma once

#include "simulator/sim-access-rules.h"
#include "simulator/sim-house.h"
#include "simulator/sim-options.h"
#include "simulator/sim-rule-table.h"

#include <QDomDocument>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QSslConfiguration>
#include <QTcpServer>

class SimPairingServer;
class SimSession;

// The controller simulator: a TLS server that requires and verifies the
// client certificate and serves one house to every client. As the demo
// server it serves each demo project through a controller of the project's
// own, which keeps what that project's clients change.
class SimServer : public QTcpServer
{
    Q_OBJECT

public:
    explicit SimServer(const SimOptions &options, QObject *parent = nullptr);

    // Loads the certificates, the house and its rules; false with *error set
    // when something is missing or malformed.
    bool setUp(QString *error);

    const SimOptions &options() const { return m_options; }
    SimOptions &options() { return m_options; }
    const SimHouse &house() const { return m_house; }
    // The house's settings documents as frames, made at the first call
    // (for a frozen house only: a changing house is framed at each send).
    const QByteArray &houseFrames();
    SimRuleTable &rules() { return m_rules; }
    SimAccessRules &access() { return m_access; }
    const QSslConfiguration &tlsConfiguration() const { return m_tls; }

    // Sends a document to every client past its handshake (queued for those
    // still receiving their settings batch); the house keeps what it confirms.
    void broadcast(const QDomDocument &doc);
    // Brings the house to the controller's present time before a transfer,
    // telling the connected clients what moved on.
    void followClock();
    // Lists each client device that pairing issues a certificate to.
    void listDevicesPairedBy(const SimPairingServer *pairing);
    int sessionCount() const { return m_sessions.size(); }

    // The demo server's controller of a demo project, made at its first
    // start and kept for the run; null when it cannot be set up.
    SimServer *demoProject(int prjId);
    // A session that this controller serves from now on: its changes reach
    // the session until it ends or is released.
    void adopt(SimSession *session);
    void release(SimSession *session);

signals:
    void clientConnected();
    void clientEncrypted();
    void clientGone();
    void requestReceived(const QDomDocument &doc);

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    // Sends what the house changed on its own to every client.
    void liveTick();
    // Sends the house's changes at the stream rate.
    void streamTick();

    static constexpr int streamTickMs = 10;

    SimOptions m_options;
    SimHouse m_house;
    QByteArray m_houseFrames;
    SimRuleTable m_rules;
    SimAccessRules m_access;
    QSslConfiguration m_tls;
    QList<SimSession *> m_sessions;
    QElapsedTimer m_streamClock;
    qint64 m_streamed = 0;
    QList<SimReply> m_streamPending;
    QMap<int, SimServer *> m_projects;
};
