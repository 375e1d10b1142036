#pragma once

#include "core/request.h"

#include <QDir>
#include <QDomDocument>
#include <QList>
#include <QPair>
#include <QString>

// Small helpers shared by the simulator's tests.
namespace SimTestSupport {

// A path below the source tree (fixtures, the sample house, the test PKI).
inline QString sourcePath(const QString &relative)
{
    return QDir(QString::fromLocal8Bit(qgetenv("TARVO_SOURCE_DIR"))).filePath(relative);
}

inline QDomDocument parse(const QString &text)
{
    QDomDocument doc;
    doc.setContent(text);
    return doc;
}

// A handshake request (no module) with one command element carrying
// integer attributes, as the main window sends it.
inline QDomDocument request(const QString &tag, const QList<QPair<QString, int>> &attributes)
{
    Request built = Request::handshake(tag);
    for (const auto &attribute : attributes)
        built.setAttribute(attribute.first, attribute.second);
    return built.document();
}

} // namespace SimTestSupport
