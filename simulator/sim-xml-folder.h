#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

struct SimXmlFile
{
    QString path;
    QDomDocument doc;
};

// Parses every *.xml file of a folder, in file-name order. A file that cannot
// be read or parsed stops the load with its name and line in *error.
bool readXmlFolder(const QString &dir, QList<SimXmlFile> *files, QString *error);
