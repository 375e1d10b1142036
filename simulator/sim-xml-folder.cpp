/*
 * Turns a folder of XML files into DOM documents, each kept with the path it came from.
 */
#include "simulator/sim-xml-folder.h"

#include <QDir>
#include <QFile>

bool readXmlFolder(const QString &dir, QList<SimXmlFile> *files, QString *error)
{
    const QDir folder(dir);
    const QStringList names = folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    for (const QString &name : names) {
        QFile file(folder.filePath(name));
        SimXmlFile entry{file.fileName(), QDomDocument()};
        QString why;
        int line = 0;
        if (!file.open(QIODevice::ReadOnly) || !entry.doc.setContent(&file, &why, &line)) {
            *error = QStringLiteral("%1:%2: %3").arg(file.fileName()).arg(line).arg(why);
            return false;
        }
        // Appended as they parse, so after a failure *files still holds the files before the bad
        // one.
        files->append(entry);
    }
    return true;
}
