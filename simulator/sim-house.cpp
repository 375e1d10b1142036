#include "simulator/sim-house.h"

#include "simulator/sim-xml-folder.h"

#include <QDir>

bool SimHouse::load(const QString &dir, QString *error)
{
    m_dir = dir;
    m_settings.clear();
    const QDir folder(dir);
    if (!folder.exists()) {
        *error = QStringLiteral("house folder %1 does not exist").arg(dir);
        return false;
    }
    QList<SimXmlFile> files;
    if (!readXmlFolder(dir, &files, error))
        return false;
    for (const SimXmlFile &file : files) {
        const QDomDocument &doc = file.doc;
        if (doc.documentElement().tagName() != QLatin1String("settings")) {
            *error = QStringLiteral("%1: the root element must be settings").arg(file.path);
            return false;
        }
        // Only the root element travels: the client takes a leading
        // declaration or comment for an unknown root.
        QDomDocument clean;
        clean.appendChild(clean.importNode(doc.documentElement(), true));
        m_settings.append(clean);
    }
    return true;
}
