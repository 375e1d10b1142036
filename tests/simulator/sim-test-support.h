#pragma once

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

// A bare request with one command element carrying integer attributes.
inline QDomDocument request(const QString &tag, const QList<QPair<QString, int>> &attributes)
{
    QDomDocument doc;
    QDomElement root = doc.createElement(QStringLiteral("request"));
    doc.appendChild(root);
    QDomElement element = doc.createElement(tag);
    for (const auto &attribute : attributes)
        element.setAttribute(attribute.first, attribute.second);
    root.appendChild(element);
    return doc;
}

} // namespace SimTestSupport
