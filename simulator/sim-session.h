#pragma once

#include "core/frame-codec.h"
#include "simulator/sim-demo.h"
#include "simulator/sim-rule-table.h"

#include <QByteArray>
#include <QDomDocument>
#include <QList>
#include <QObject>

class QSslSocket;
class QTimer;
class SimServer;

// One client connection of the simulator: reads the client's requests, runs
// the handshake (version, time, one settings document per module, complete;
// then, on settingsComplete, the queued updates and queueFlushed), answers
// requests through the rule table and sends the periodic time tick.
class SimSession : public QObject
{
    Q_OBJECT

public:
    SimSession(SimServer *server, QSslSocket *socket);

    void start();
    void deliverUpdate(const QDomDocument &doc);

signals:
    void encrypted();
    void requestReceived(const QDomDocument &doc);
    void finished();

private:
    enum Phase { Idle, Transfer, Live };

    void readRequests();
    void handleRequest(const QString &text);
    void sendBatch(int type);
    void finishBatch(int type);
    void send(const QList<QDomDocument> &docs);
    void sendLater(const SimReply &reply);
    QByteArray frameFor(const QDomDocument &doc);
    void writeOut(const QByteArray &bytes);
    void writePiece();
    void sendTick();
    QString nowTick() const; // the controller's time as the client reads it
    void logPeer();
    void startDemoProject(const QDomElement &request);
    // Takes one of the requests the options leave unanswered, if this is one.
    bool leftUnanswered(const QDomElement &root);

    SimServer *m_server;     // the server the client connected to
    SimServer *m_controller; // the one serving its house: a demo project's own, else m_server
    QSslSocket *m_socket;
    FrameCodec m_codec;
    Phase m_phase = Idle;
    int m_batchType = 0;
    QList<QDomDocument> m_queued;
    QList<QDomDocument> m_loginDocs; // the login this connection must give
    int m_framesSent = 0;
    bool m_dropPending = false;
    QByteArray m_pending; // split writes not yet on the wire
    QTimer *m_pieceTimer;
    QTimer *m_tickTimer;
    SimDemo m_demo;
};
