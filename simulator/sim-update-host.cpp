/*
 * Serves one XML document over a bare HTTP/1.0 exchange. Each accepted connection gets its own
 * socket, whose readyRead handler waits for the blank line that ends the headers, compares method
 * and path, and answers with the manifest or an empty 404. The reply closes the connection, and
 * the socket deletes itself once disconnected.
 */
#include "simulator/sim-update-host.h"

#include <QDebug>
#include <QTcpSocket>

namespace {

// A request line and headers longer than this are no manifest request.
constexpr int maxRequestBytes = 8192;

QByteArray response(const QByteArray &status, const QByteArray &body)
{
    return "HTTP/1.0 " + status + "\r\nContent-Type: application/xml\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

const char *SimUpdateHost::manifestPath()
{
    return "/downloads/update_manifest/velmora_panel_app_win_update.xml";
}

SimUpdateHost::SimUpdateHost(const QString &appVersion, QObject *parent)
    : QTcpServer(parent), m_appVersion(appVersion)
{
}

QByteArray SimUpdateHost::manifest() const
{
    const QByteArray version = m_appVersion.isEmpty()
        ? QByteArray()
        : " new_app_version=\"" + m_appVersion.toHtmlEscaped().toUtf8() + "\"";
    return "<manifest><application name=\"tarvo-panel\"" + version + "/></manifest>\n";
}

void SimUpdateHost::incomingConnection(qintptr socketDescriptor)
{
    auto *socket = new QTcpSocket(this);
    socket->setSocketDescriptor(socketDescriptor);
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
        // Peeking leaves the bytes in the buffer, so a request that arrives in pieces is seen from
        // its start at each readyRead.
        const QByteArray request = socket->peek(maxRequestBytes);
        if (!request.contains("\r\n\r\n")) {
            if (request.size() >= maxRequestBytes)
                socket->abort();
            return;
        }
        socket->readAll();
        // value() yields an empty array for a missing part, so a malformed line ends as a 404.
        const QList<QByteArray> line = request.left(request.indexOf("\r\n")).split(' ');
        const bool found = line.value(0) == "GET" && line.value(1) == manifestPath();
        qDebug().noquote() << "SimUpdateHost:" << line.value(0) << line.value(1) << (found ? "200" : "404");
        socket->write(found ? response("200 OK", manifest()) : response("404 Not Found", QByteArray()));
        // Closing waits until the written response has gone out.
        socket->disconnectFromHost();
    });
}
