#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QFileDevice>
#include <QObject>

// Writes the files a controller or the demo server sends inside a document
// (one file per element, its first child carrying the name and the contents
// in Base64) into the folder of the destination or of the demo project.
class FileMgr : public QObject
{
    Q_OBJECT

public:
    explicit FileMgr(QObject *parent);

    // A name received from a peer: a bare file name, never a path.
    static bool isBareName(const QString &name);
    // Writes the contents into dir + name (dir ends in a separator); a name
    // that is not bare writes nothing. False when nothing was written.
    static bool writeFile(const QString &dir, const QString &name, const QByteArray &contents,
                          QFileDevice::Permissions permissions = {});

public slots:
    void settingsFileConfig(QDomNode node);
    bool saveFile(QDomNode node);
    void prepareDir(QString dir);

signals:
    void fileUpdated(QString fileName);
    void sendToServer(QDomDocument xml);
};
