/*
 * Accepts plain TCP connections, reads framed XML requests and answers a beginInstall with a
 * series of install documents. Each socket has its own codec, and its readyRead handler decodes
 * frames, emits requestReceived and passes the client element to answer. There an id is taken,
 * issue runs openssl in a temporary folder to make key and certificate, and the documents go out
 * in order: certificate files, pictures, destination record. A failure before that replaces the
 * whole series with one error document. The work runs synchronously inside the socket's handler.
 */
#include "simulator/sim-pairing-server.h"

#include "core/frame-codec.h"
#include "core/secret-mask.h"
#include "simulator/sim-files.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QTemporaryDir>

namespace {

// Limit for one openssl run. The wait blocks the calling thread, and issue makes up to three runs
// in a row.
constexpr int opensslTimeoutMs = 30000;

// Builds an install document whose module holds one empty element named tag. *command is set to
// that element inside the returned document, so what the caller adds to it afterwards becomes part
// of the document.
QDomDocument installDoc(const QString &moduleName, QDomElement *command, const QString &tag)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("install"));
    doc.appendChild(root);
    QDomElement module = doc.createElement(QStringLiteral("module"));
    module.setAttribute(QStringLiteral("name"), moduleName);
    root.appendChild(module);
    *command = doc.createElement(tag);
    module.appendChild(*command);
    return doc;
}

// Adds a file as an element with its name and its bytes in base64. Base64 is pure ASCII, so the
// Latin-1 conversion loses nothing.
void addFile(QDomDocument &doc, QDomElement &parent, const QString &tag, const QString &name, const QByteArray &pem)
{
    QDomElement e = doc.createElement(tag);
    e.setAttribute(QStringLiteral("name"), name);
    e.appendChild(doc.createTextNode(QString::fromLatin1(pem.toBase64())));
    parent.appendChild(e);
}

// Runs openssl with arguments (no shell); the pass phrase travels in the
// environment, never on a command line.
bool openssl(const QStringList &arguments, const QString &passphrase = QString())
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Set for this child process only, not for the simulator's own environment; runs that need no
    // pass phrase get an empty value.
    env.insert(QStringLiteral("TARVO_PAIRING_PASS"), passphrase);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral("openssl"), arguments);
    // waitForFinished is also false when the program could not be started, so a missing openssl
    // ends here like a timeout, a crash or a non-zero exit code.
    if (!process.waitForFinished(opensslTimeoutMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        qWarning().noquote() << "SimPairingServer: openssl" << arguments.value(0) << "failed:"
                             << process.readAllStandardError();
        return false;
    }
    return true;
}

// An unreadable file and an empty one both give an empty array, which issue counts as failure.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

SimPairingServer::SimPairingServer(const Options &options, QObject *parent) : QTcpServer(parent), m_options(options)
{
}

// Takes over the raw descriptor without queueing a pending connection, so nextPendingConnection
// has nothing to return for it.
void SimPairingServer::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(socketDescriptor);
    auto *codec = new FrameCodec;
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    // The readyRead handler uses the codec through a bare pointer, so the codec is tied to the
    // socket's life: disconnecting schedules the socket's deletion, and that deletes the codec.
    connect(socket, &QObject::destroyed, socket, [codec] { delete codec; });
    connect(socket, &QTcpSocket::readyRead, this, [this, socket, codec] {
        // One readyRead can bring several frames or only part of one, so frames are read until the
        // codec needs more bytes.
        for (;;) {
            QString text;
            const FrameCodec::Result result = codec->read(socket, &text);
            if (result == FrameCodec::NeedMore)
                return;
            QDomDocument doc;
            // The order matters: the text is looked at only after a good frame, and a document
            // type declaration is refused before the parser sees it, so no entity definitions are
            // processed.
            if (result == FrameCodec::Error || text.contains(QLatin1String("<!DOCTYPE")) || !doc.setContent(text)) {
                qWarning() << "SimPairingServer: bad frame or document, connection closed";
                socket->abort();
                return;
            }
            // A beginInstall carries the client's pass phrase as an attribute, so the text passes
            // through SecretMask before it is logged.
            qDebug().noquote() << "SimPairingServer: request:" << SecretMask::apply(text);
            // Emitted before the answer, so listeners see the request ahead of any clientPaired it
            // leads to.
            emit requestReceived(doc);
            // The path is root, module, command. If a level is absent the element is null, its tag
            // name is empty and neither branch matches.
            const QDomElement command = doc.documentElement().firstChildElement().firstChildElement();
            if (command.tagName() == QLatin1String("beginInstall"))
                answer(socket, command.firstChildElement(QStringLiteral("client")));
            else if (command.tagName() == QLatin1String("completeConfirm"))
                qDebug() << "SimPairingServer: the client confirmed its pairing";
        }
    });
    qDebug().noquote() << "SimPairingServer: connection from" << socket->peerAddress().toString();
}

bool SimPairingServer::issue(const QString &passphrase, const QString &commonName, QByteArray *key, QByteArray *cert)
{
    // The folder and the unencrypted key in it are removed on every return, so the results must be
    // read into memory before the function ends.
    QTemporaryDir work;
    if (!work.isValid())
        return false;
    const QString plainKey = work.filePath(QStringLiteral("plain.key"));
    const QString csr = work.filePath(QStringLiteral("client.csr"));
    const QString ext = work.filePath(QStringLiteral("ext.cnf"));
    const QString certFile = work.filePath(QStringLiteral("cert.crt"));
    const QString keyFile = work.filePath(QStringLiteral("key.key"));
    QFile extFile(ext);
    if (!extFile.open(QIODevice::WriteOnly))
        return false;
    extFile.write("basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature,keyEncipherment\n"
                  "extendedKeyUsage=clientAuth\n");
    // Closing flushes the buffered text to disk, where the separate openssl process reads it.
    extFile.close();
    const QString issuer = m_options.issuerDir + QLatin1Char('/');
    // Three runs, each using the files of the one before and stopping at the first failure: create
    // a key and signing request, sign the request with the CA, then encrypt the key under the pass
    // phrase. The serial number is the current time in milliseconds.
    if (!openssl({QStringLiteral("req"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"), QStringLiteral("-nodes"),
                  QStringLiteral("-sha256"), QStringLiteral("-subj"),
                  QStringLiteral("/O=Tarvo/OU=Test/CN=%1").arg(commonName), QStringLiteral("-keyout"), plainKey,
                  QStringLiteral("-out"), csr})
        || !openssl({QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"), csr, QStringLiteral("-CA"),
                     issuer + QStringLiteral("cacert.pem"), QStringLiteral("-CAkey"),
                     issuer + QStringLiteral("cakey.pem"), QStringLiteral("-set_serial"),
                     QString::number(QDateTime::currentMSecsSinceEpoch()), QStringLiteral("-days"),
                     QStringLiteral("3650"), QStringLiteral("-sha256"), QStringLiteral("-extfile"), ext,
                     QStringLiteral("-out"), certFile})
        || !openssl({QStringLiteral("rsa"), QStringLiteral("-in"), plainKey, QStringLiteral("-aes256"),
                     QStringLiteral("-traditional"), QStringLiteral("-passout"),
                     QStringLiteral("env:TARVO_PAIRING_PASS"), QStringLiteral("-out"), keyFile},
                    passphrase))
        return false;
    *key = readAll(keyFile);
    *cert = readAll(certFile);
    return !key->isEmpty() && !cert->isEmpty();
}

void SimPairingServer::answer(QTcpSocket *socket, const QDomElement &client)
{
    // The id is used up even when the answer is an error: if the first request gets 11 and fails,
    // the next gets 12.
    const int cdId = m_nextCdId++;
    QList<QDomDocument> docs;
    QDomElement command;
    QByteArray key;
    QByteArray cert;
    // issue runs only for Complete, thanks to the short-circuit; CompleteWithoutCertificates
    // therefore never fails here and later skips the certificate document.
    const bool failed = m_options.reply == ErrorReply
        || (m_options.reply == Complete
            && !issue(client.attribute(QStringLiteral("passphrase")), QStringLiteral("Tarvo Panel %1").arg(cdId), &key,
                      &cert));
    if (failed) {
        docs << installDoc(QStringLiteral("install"), &command, QStringLiteral("error"));
    } else {
        if (m_options.reply == Complete) {
            QDomDocument certs = installDoc(QStringLiteral("certs"), &command, QStringLiteral("saveCertFiles"));
            addFile(certs, command, QStringLiteral("key"), QStringLiteral("key.key"), key);
            addFile(certs, command, QStringLiteral("cert"), QStringLiteral("cert.crt"), cert);
            addFile(certs, command, QStringLiteral("ca"), QStringLiteral("cacert.pem"),
                    readAll(m_options.issuerDir + QStringLiteral("/cacert.pem")));
            docs << certs;
        }
        docs << SimFiles::pictureDocuments(m_options.houseDir, QStringLiteral("install"),
                                           QStringLiteral("generatedFiles"));
        // command now points into this document instead of the certificate one, so the attributes
        // below belong to the destination record.
        QDomDocument done = installDoc(QStringLiteral("install"), &command, QStringLiteral("clientAddComplete"));
        command.setAttribute(QStringLiteral("cd_id"), cdId);
        // The address the client reached us at, as the client would write it.
        bool ipv4 = false;
        // Also succeeds for an IPv4 address mapped into IPv6, as a dual-stack socket reports it,
        // so the client gets the dotted form.
        const quint32 v4 = socket->localAddress().toIPv4Address(&ipv4);
        command.setAttribute(QStringLiteral("destinationInt"),
                             ipv4 ? QHostAddress(v4).toString() : socket->localAddress().toString());
        command.setAttribute(QStringLiteral("destinationExt"), QStringLiteral("localhost"));
        command.setAttribute(QStringLiteral("destinationName"), m_options.destinationName);
        command.setAttribute(QStringLiteral("destinationPort"), m_options.controllerPort);
        docs << done;
    }
    // Each document travels as a frame of its own, in list order.
    for (const QDomDocument &doc : qAsConst(docs))
        socket->write(FrameCodec::encode(doc.toString(1)));
    qDebug() << "SimPairingServer: answered beginInstall with" << docs.size() << "documents, cd_id" << cdId;
    // Announced only when a certificate was really issued, and after the documents were handed to
    // the socket.
    if (!failed && m_options.reply == Complete)
        emit clientPaired(cdId, client);
}
