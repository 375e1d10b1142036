#pragma once

#include <QString>
#include <QTcpServer>

// The update host: answers an HTTP GET of the program's update manifest
// (a plain HTTP/1.0 exchange on loopback, one request per connection).
class SimUpdateHost : public QTcpServer
{
    Q_OBJECT

public:
    static const char *manifestPath();

    // The manifest's new_app_version; empty leaves the attribute out.
    explicit SimUpdateHost(const QString &appVersion, QObject *parent = nullptr);

    QByteArray manifest() const;

protected:
    void incomingConnection(qintptr socketDescriptor) override;

private:
    QString m_appVersion;
};
