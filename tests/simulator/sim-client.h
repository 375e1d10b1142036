#pragma once

#include "sim-test-support.h"
#include "common/sim-client.h"
#include "core/frame-codec.h"
#include "core/helper.h"
#include "core/request.h"
#include "simulator/sim-server.h"

#include <QDomDocument>
#include <QFile>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTest>

// A controller simulator on loopback serving the sample house, and clients
// that connect to it over TLS with the test PKI's client certificate and
// record every document they are sent.
namespace SimClientSupport {

inline SimOptions sampleHouse()
{
    SimOptions options;
    options.houseDir = SimTestSupport::sourcePath(QStringLiteral("simulator/house"));
    const QString dir = SimTestSupport::sourcePath(QStringLiteral("simulator/pki/controller/"));
    options.certFile = dir + QStringLiteral("cert.crt");
    options.keyFile = dir + QStringLiteral("key.key");
    options.clientCaFile = dir + QStringLiteral("cacert.pem");
    options.tickIntervalMs = 0;
    return options;
}

// The sample house served by the demo server.
inline SimOptions demoServer()
{
    SimOptions options = sampleHouse();
    const QString dir = SimTestSupport::sourcePath(QStringLiteral("simulator/pki/demo-server/"));
    options.certFile = dir + QStringLiteral("cert.crt");
    options.keyFile = dir + QStringLiteral("key.key");
    options.clientCaFile = dir + QStringLiteral("cacert.pem");
    options.demoServer = true;
    return options;
}

// The element a locator names in the settings documents of a module:
// steps below the module element separated by '/', each a tag with
// optional attribute values in brackets ("plan[w_id=1]",
// "dp[actor_type=20,actor_id=1]"). Null when there is none.
inline QDomElement locate(const QList<QDomDocument> &docs, const QString &module, const QString &locator)
{
    const QStringList steps = locator.split(QLatin1Char('/'));
    for (const QDomDocument &doc : docs) {
        const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (m.attribute(QStringLiteral("name")) != module)
            continue;
        QList<QDomElement> found{m};
        for (const QString &step : steps) {
            const int open = step.indexOf(QLatin1Char('['));
            const QString tag = open < 0 ? step : step.left(open);
            const QStringList conditions =
                open < 0 ? QStringList() : step.mid(open + 1).chopped(1).split(QLatin1Char(','));
            QList<QDomElement> next;
            for (const QDomElement &parent : found) {
                for (QDomElement e = parent.firstChildElement(tag); !e.isNull(); e = e.nextSiblingElement(tag)) {
                    bool match = true;
                    for (const QString &condition : conditions) {
                        const QStringList pair = condition.split(QLatin1Char('='));
                        match = match && e.attribute(pair.value(0)) == pair.value(1);
                    }
                    if (match)
                        next << e;
                }
            }
            found = next;
        }
        if (!found.isEmpty())
            return found.first();
    }
    return QDomElement();
}

} // namespace SimClientSupport
