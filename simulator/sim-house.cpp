#include "simulator/sim-house.h"

#include <QDir>
#include <QFile>

bool SimHouse::load(const QString &dir, QString *error)
{
    m_dir = dir;
    m_settings.clear();
    const QDir folder(dir);
    if (!folder.exists()) {
        *error = QStringLiteral("house folder %1 does not exist").arg(dir);
        return false;
    }
    const QStringList files = folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        QFile file(folder.filePath(name));
        QDomDocument doc;
        QString why;
        int line = 0;
        if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file, &why, &line)) {
            *error = QStringLiteral("%1:%2: %3").arg(file.fileName()).arg(line).arg(why);
            return false;
        }
        if (doc.documentElement().tagName() != QLatin1String("settings")) {
            *error = QStringLiteral("%1: the root element must be settings").arg(file.fileName());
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
