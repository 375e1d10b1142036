/*
 * Carries one client's connection from the TLS handshake to its end. A getDateTime request starts
 * a settings transfer, during which updates wait in m_queued; settingsComplete ends it, after
 * which the queue and the login documents go out and updates are sent directly. Other requests go
 * to the access rules and then to the rule table of m_controller, whose broadcast can come back
 * through deliverUpdate. Documents leave through send, frameFor and writeOut, where the options
 * can gather, split or damage frames or cut the link.
 */
#include "simulator/sim-session.h"

#include "core/secret-mask.h"
#include "simulator/sim-server.h"

#include <QDateTime>
#include <QDebug>
#include <QPointer>
#include <QSslCertificate>
#include <QSslSocket>
#include <QTimer>
#include <QtEndian>

namespace {

// An empty attribute name leaves the child element bare, as queueFlushed needs.
QDomDocument settingsDoc(const QString &tag, const QString &attribute = QString(), const QString &value = QString())
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("settings"));
    doc.appendChild(root);
    QDomElement child = doc.createElement(tag);
    if (!attribute.isEmpty())
        child.setAttribute(attribute, value);
    root.appendChild(child);
    return doc;
}

} // namespace

// m_server stays the accepting server and supplies the test options; m_controller supplies house,
// rules and access, and changes when a demo project starts.
SimSession::SimSession(SimServer *server, QSslSocket *socket)
    : QObject(server), m_server(server), m_controller(server), m_socket(socket), m_pieceTimer(new QTimer(this)), m_tickTimer(new QTimer(this))
{
    socket->setParent(this);
    // Limits what waits unread in the socket to 256 KiB, also while a stalled handshake keeps
    // anything from being read.
    socket->setReadBufferSize(256 * 1024);
    m_pieceTimer->setInterval(2);
    connect(m_pieceTimer, &QTimer::timeout, this, &SimSession::writePiece);
    connect(m_tickTimer, &QTimer::timeout, this, &SimSession::sendTick);
    // Requests are read only once TLS is up: before that the bytes are the
    // client's handshake (and stay unread when the handshake is stalled).
    connect(socket, &QSslSocket::encrypted, this, [this] {
        logPeer();
        connect(m_socket, &QSslSocket::readyRead, this, &SimSession::readRequests);
        emit encrypted();
        if (m_server->options().demoServer)
            send({SimDemo::configDocument()});
        // Request bytes may have arrived with the end of the handshake, before readyRead was
        // connected, and might raise no further signal.
        readRequests();
    });
    // Errors are logged and not ignored, so Qt ends a connection whose certificate fails
    // verification.
    connect(socket, QOverload<const QList<QSslError> &>::of(&QSslSocket::sslErrors), this,
            [](const QList<QSslError> &errors) {
                for (const QSslError &error : errors)
                    qWarning().noquote() << "SimSession: TLS error:" << error.errorString();
            });
    // Both timers stop before finished is emitted, since the server then forgets the session and
    // schedules its deletion.
    connect(socket, &QSslSocket::disconnected, this, [this] {
        qDebug() << "SimSession: client gone";
        m_tickTimer->stop();
        m_pieceTimer->stop();
        emit finished();
    });
}

void SimSession::start()
{
    qDebug().noquote() << "SimSession: connection from" << m_socket->peerAddress().toString();
    // The socket stays open and encrypted is not emitted, so the client waits and none of its
    // bytes are read as requests.
    if (m_server->options().stallHandshake) {
        qDebug() << "SimSession: stalling before the TLS handshake";
        return;
    }
    m_socket->startServerEncryption();
}

void SimSession::logPeer()
{
    const QSslCertificate peer = m_socket->peerCertificate();
    qDebug().noquote() << "SimSession: client certificate:"
                       << peer.subjectInfo(QSslCertificate::CommonName).join(QLatin1Char(' '));
}

void SimSession::readRequests()
{
    // One readyRead may bring several frames, so reading goes on until the codec needs more bytes;
    // the next readyRead resumes there.
    for (;;) {
        QString text;
        const FrameCodec::Result result = m_codec.read(m_socket, &text);
        if (result == FrameCodec::NeedMore)
            return;
        // After a bad frame the start of the next one is unknown, so the link is aborted instead
        // of read further.
        if (result == FrameCodec::Error) {
            qWarning().noquote() << "SimSession: bad frame:" << m_codec.errorString();
            m_codec.reset();
            m_socket->abort();
            return;
        }
        handleRequest(text);
        // Handling a request can itself close the link, for instance by reaching the frame limit
        // in send.
        if (m_socket->state() != QAbstractSocket::ConnectedState)
            return;
    }
}

void SimSession::handleRequest(const QString &text)
{
    // Checked on the raw text before parsing, so entities declared in a DOCTYPE are not expanded.
    if (text.contains(QLatin1String("<!DOCTYPE"))) {
        qWarning() << "SimSession: request with a DOCTYPE refused";
        return;
    }
    QDomDocument doc;
    if (!doc.setContent(text)) {
        qWarning().noquote() << "SimSession: malformed request:" << SecretMask::apply(text);
        return;
    }
    qDebug().noquote() << "SimSession: request:" << SecretMask::apply(doc.toString(1));
    // Emitted for each well-formed request, including those that end up refused or unanswered
    // below.
    emit requestReceived(doc);

    const QDomElement root = doc.documentElement();
    const QDomElement first = root.firstChildElement();
    if (root.tagName() == QLatin1String("request") && first.tagName() == QLatin1String("getDateTime")) {
        // The login documents are held back here; finishBatch sends them once the client confirms
        // the transfer.
        m_loginDocs = m_controller->access().handshake(this, first);
        sendBatch(first.attribute(QStringLiteral("type")).toInt());
        return;
    }
    if (root.tagName() == QLatin1String("request") && first.tagName() == QLatin1String("settingsComplete")) {
        finishBatch(first.attribute(QStringLiteral("type")).toInt());
        return;
    }
    // On a server without the demo option such a request falls through to the ordinary rules,
    // which may carry root "demo".
    if (root.tagName() == QLatin1String("demo") && m_server->options().demoServer) {
        startDemoProject(root);
        return;
    }
    // Comes after the handshake, the transfer's end and the demo start, so those are neither
    // withheld nor counted.
    if (leftUnanswered(root)) {
        qDebug() << "SimSession: request left unanswered";
        return;
    }
    // Logins, rights and the access pages come first: a request beyond the
    // connection's login never reaches the rules.
    QList<SimReply> replies;
    if (!m_controller->access().handle(this, doc, &replies)) {
        bool known = false;
        replies = m_controller->rules().answer(doc, &known);
        if (!known) {
            qDebug() << "SimSession: no rule for this request";
            return;
        }
    }
    for (SimReply &reply : replies) {
        // The general delay adds to the reply's own: 500 ms for a motor plus 200 ms gives 700 ms.
        // Replies with no delay at all go out within this call.
        reply.delayMs += m_server->options().replyDelayMs;
        if (reply.delayMs > 0) {
            sendLater(reply);
            continue;
        }
        if (reply.toAll) {
            m_controller->broadcast(reply.doc);
        } else {
            // broadcast records what it sends; a reply to the asker alone has to be recorded here.
            m_controller->rules().keep(reply.doc);
            send({reply.doc});
        }
    }
}

// Counts down per command tag in the server's options, which all its sessions share. With a count
// of 2, the first two such requests return true, the second also removes the entry, and the third
// is answered.
bool SimSession::leftUnanswered(const QDomElement &root)
{
    const QDomElement module = root.firstChildElement(QStringLiteral("module"));
    const QString command = (module.isNull() ? root.firstChildElement() : module.firstChildElement()).tagName();
    QHash<QString, int> &left = m_server->options().leaveUnanswered;
    const auto it = left.find(command);
    if (it == left.end() || it.value() <= 0)
        return false;
    if (--it.value() == 0)
        left.erase(it);
    return true;
}

// The project's pictures and start, then its settings as to a controller's
// first connection: the demo client asks for no transfer of its own. From
// then on the project's own controller serves the session, so that what it
// confirms is in the project's next transfer.
void SimSession::startDemoProject(const QDomElement &request)
{
    // No start documents, or a project that cannot be set up, means nothing is sent and the
    // session keeps its controller.
    const QList<QDomDocument> docs = m_demo.startDocuments(request, m_server->options().houseDir);
    if (docs.isEmpty())
        return;
    SimServer *project = m_server->demoProject(request.attribute(QStringLiteral("prj_id")).toInt());
    if (!project)
        return;
    send(docs);
    // Starting the same project again must not adopt the session twice, or each update would reach
    // it twice.
    if (project != m_controller) {
        // The accepting server is never released from: that would cut its connection to finished,
        // through which the session is deleted.
        if (m_controller != m_server)
            m_controller->release(this);
        m_controller = project;
        project->adopt(this);
    }
    // The demo client logs in as the device the project start named, as a
    // controller's client does with its handshake: without it the demo
    // would get no login data (no rights, no names of them) and every
    // request would be refused.
    QDomDocument handshake;
    QDomElement device = handshake.createElement(QStringLiteral("getDateTime"));
    // If several documents name a client, the last one's cd_id is used.
    for (const QDomDocument &doc : docs) {
        const QDomElement client =
            doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement(QStringLiteral("client"));
        if (!client.isNull())
            device.setAttribute(QStringLiteral("cd_id"), client.attribute(QStringLiteral("cd_id")));
    }
    device.setAttribute(QStringLiteral("dest_local"), 1);
    m_loginDocs = m_controller->access().handshake(this, device);
    sendBatch(0);
}

// The timer belongs to the server and not to the session, so a reply meant for all still goes out
// when the asking client has left. The guarded pointers turn null if the session or controller is
// gone by then.
void SimSession::sendLater(const SimReply &reply)
{
    QPointer<SimSession> self(this);
    QPointer<SimServer> server(m_controller);
    const QDomDocument doc = reply.doc;
    const bool toAll = reply.toAll;
    const std::function<bool()> stillValid = reply.stillValid;
    QTimer::singleShot(reply.delayMs, m_server, [self, server, doc, toAll, stillValid] {
        // Asked when the delay is over, not when the request came; without a check the reply is
        // sent.
        if (stillValid && !stillValid())
            return;
        if (toAll && server) {
            server->broadcast(doc);
        } else if (!toAll && self) {
            self->m_controller->rules().keep(doc);
            self->send({doc});
        }
    });
}

void SimSession::sendBatch(int type)
{
    // The transfer shows the house as it is now; the clients already past
    // their transfer hear what moved on (this one, not yet in a transfer,
    // reads it in the batch).
    if (!m_controller->options().frozenHouse)
        m_controller->followClock();
    // From here deliverUpdate queues, so no update lands in the middle of the batch.
    m_phase = Transfer;
    m_batchType = type;
    QList<QDomDocument> batch;
    batch << settingsDoc(QStringLiteral("version"), QStringLiteral("server_version"),
                         QString::number(m_server->options().serverVersion))
          << settingsDoc(QStringLiteral("dateTime"), QStringLiteral("dateTimeTick"), nowTick());
    const QDomDocument complete =
        settingsDoc(QStringLiteral("complete"), QStringLiteral("type"), QString::number(type));
    // A changing house is turned into text anew for each transfer; a frozen one uses the ready
    // frames below.
    if (!m_controller->options().frozenHouse) {
        batch << m_controller->house().settings() << complete;
        send(batch);
        return;
    }
    send(batch);
    // writeOut does not look at the frame limit or the socket state, so a link that send just
    // closed must be caught here.
    if (m_dropPending || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    writeOut(m_controller->houseFrames());
    // The ready frames bypass frameFor, so they are counted in one step: on a fresh link with 40
    // settings documents, 2 + 40 are counted and the closing document is frame 43. A frame limit
    // inside the house therefore takes effect at that document.
    m_framesSent += m_controller->house().settings().size();
    send({complete});
}

void SimSession::finishBatch(int type)
{
    // A stray or repeated confirmation is ignored, otherwise the login documents would go out
    // again.
    if (m_phase != Transfer) {
        qWarning() << "SimSession: settingsComplete outside a transfer";
        return;
    }
    // A wrong type is only logged; the transfer still ends.
    if (type != m_batchType)
        qWarning() << "SimSession: settingsComplete type" << type << "does not echo" << m_batchType;
    m_phase = Live;
    // Updates held during the transfer go first, in the order they came, since they build on the
    // settings just sent.
    QList<QDomDocument> docs = m_queued;
    m_queued.clear();
    // The login follows the transfer, as the controller asks for it.
    docs << settingsDoc(QStringLiteral("queueFlushed")) << m_loginDocs;
    send(docs);
    if (m_server->options().tickIntervalMs > 0)
        m_tickTimer->start(m_server->options().tickIntervalMs);
}

// Before the first transfer an update is dropped: broadcast has already recorded it in the house,
// and the batch will show it.
void SimSession::deliverUpdate(const QDomDocument &doc)
{
    if (m_phase == Transfer)
        m_queued.append(doc);
    else if (m_phase == Live)
        send({doc});
}

// Seconds since the epoch on the controller's simulated clock, which may differ from the system's.
QString SimSession::nowTick() const
{
    return QString::number(m_controller->rules().clock().now().toSecsSinceEpoch());
}

void SimSession::sendTick()
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("update"));
    doc.appendChild(root);
    QDomElement tick = doc.createElement(QStringLiteral("dateTime"));
    tick.setAttribute(QStringLiteral("dateTimeTick"), nowTick());
    root.appendChild(tick);
    // Sent to this client directly and not through broadcast, so a tick is not recorded in the
    // house.
    send({doc});
}

void SimSession::send(const QList<QDomDocument> &docs)
{
    if (m_dropPending || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    const SimOptions &options = m_server->options();
    QByteArray gathered;
    for (const QDomDocument &doc : docs) {
        const QByteArray frame = frameFor(doc);
        // Coalesced frames leave in one write, so the client has to separate them itself;
        // otherwise each frame is a write of its own.
        if (options.coalesce)
            gathered += frame;
        else
            writeOut(frame);
        // Tested after the frame is written or gathered, so a limit of 5 still sends the fifth
        // frame, and 0 drops after the first. A negative limit turns this off.
        if (options.dropAfterFrames >= 0 && m_framesSent >= options.dropAfterFrames) {
            qDebug() << "SimSession: dropping the link after" << m_framesSent << "frames";
            m_dropPending = true;
            break;
        }
    }
    if (!gathered.isEmpty())
        writeOut(gathered);
    // With split output, bytes may still wait in m_pending; writePiece then closes the link after
    // the last piece.
    if (m_dropPending && m_pending.isEmpty()) {
        m_socket->flush();
        m_socket->disconnectFromHost();
    }
}

// Must be called once per frame sent, in sending order, because it advances the count that the
// frame limit and the bad frame's position refer to.
QByteArray SimSession::frameFor(const QDomDocument &doc)
{
    const QString text = doc.toString(1);
    qDebug().noquote() << "SimSession: send:" << SecretMask::apply(text).left(2000);
    QByteArray frame = FrameCodec::encode(text);
    ++m_framesSent;
    const SimOptions &options = m_server->options();
    // badFrameAt counts from 1, as the counter has already been raised for this frame.
    if (options.badFrame == SimOptions::NoBadFrame || m_framesSent != options.badFrameAt)
        return frame;
    uchar *bytes = reinterpret_cast<uchar *>(frame.data());
    // Two big-endian lengths open the frame; in a consistent pair the second is 4 less than the
    // first.
    const quint32 n = qFromBigEndian<quint32>(bytes);
    switch (options.badFrame) {
    case SimOptions::OversizeLength:
        qToBigEndian<quint32>(0x7FFFFFF0u, bytes);
        break;
    // With a first length of 100 the second becomes 98, where 96 would agree.
    case SimOptions::MismatchedLength:
        qToBigEndian<quint32>(n - 4 + 2, bytes + 4);
        break;
    // With a first length of 100 the pair becomes 101 and 97 and one byte is added, so the lengths
    // agree with each other and with the data, and just the odd size is wrong.
    case SimOptions::OddLength:
        qToBigEndian<quint32>(n + 1, bytes);
        qToBigEndian<quint32>(n - 3, bytes + 4);
        // Done last, because append may move the buffer that `bytes` points into.
        frame.append('\0');
        break;
    case SimOptions::NoBadFrame:
        break;
    }
    qDebug() << "SimSession: frame" << m_framesSent << "sent with a bad length";
    return frame;
}

void SimSession::writeOut(const QByteArray &bytes)
{
    if (m_server->options().splitBytes <= 0) {
        m_socket->write(bytes);
        return;
    }
    // All split output passes through this one buffer, which keeps the frames in order when
    // several are written before the timer runs.
    m_pending += bytes;
    if (!m_pieceTimer->isActive())
        m_pieceTimer->start();
}

void SimSession::writePiece()
{
    // At least one byte, so the buffer still drains if the option is set to 0 while pieces wait.
    // With 3, eight bytes leave as 3, 3 and 2.
    const int size = qMax(1, m_server->options().splitBytes);
    m_socket->write(m_pending.left(size));
    // Pushes this piece out before the next one is written, so they are not joined in the socket's
    // buffer.
    m_socket->flush();
    m_pending.remove(0, size);
    if (!m_pending.isEmpty())
        return;
    m_pieceTimer->stop();
    // Completes the drop that send put off while pieces were waiting.
    if (m_dropPending) {
        m_socket->disconnectFromHost();
    }
}
