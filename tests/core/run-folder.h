/*
 * Lays out, below the current working directory, the files that a client started by a test finds
 * there. write makes the certificates and the settings file anew, and copyPictures adds the
 * pictures of the sample house. Both take their sources from the tree named by TARVO_SOURCE_DIR,
 * and both remove a target before copying to it, because QFile::copy does not overwrite.
 */
#pragma once

#include <QDir>
#include <QFile>
#include <QMap>
#include <QSettings>
#include <QString>
#include <QVariant>

// The client's run folder in the test's working directory: the settings file
// and the test PKI's client certificates for destinations 1 and 2.
namespace RunFolder {

// Empty when the variable is not set; the paths built from it then start at the root, as in
// /simulator/pki/client/.
inline QString sourceDir()
{
    return qEnvironmentVariable("TARVO_SOURCE_DIR");
}

// Destination 1 listens on port; destination 2 exists when secondPort is not
// 0. Extra values override the defaults.
inline void write(int port, int secondPort = 0, const QMap<QString, QVariant> &extra = {})
{
    const QString pki = sourceDir() + QStringLiteral("/simulator/pki/client/");
    // Both folders are filled with the same three files, even when secondPort is 0.
    for (const QString &dir : {QStringLiteral("ssl/1/"), QStringLiteral("ssl/2/")}) {
        QDir().mkpath(dir);
        for (const QString &name : {QStringLiteral("cacert.pem"), QStringLiteral("cert.crt"), QStringLiteral("key.key")}) {
            QFile::remove(dir + name);
            QFile::copy(pki + name, dir + name);
        }
    }
    QDir().mkpath(QStringLiteral("config"));
    // Keys written by an earlier call, such as those of destination 2, would otherwise stay in the
    // file beside the new ones.
    QFile::remove(QStringLiteral("config/tarvo-panel.conf"));
    QSettings conf(QStringLiteral("config/tarvo-panel.conf"), QSettings::IniFormat);
    // Gathered in a map first, so that a later insert under the same key replaces the default.
    QMap<QString, QVariant> values{
        {QStringLiteral("initialized"), 1},
        {QStringLiteral("demoMode"), 0},
        {QStringLiteral("autoStart"), 1},
        {QStringLiteral("language"), QStringLiteral("pl")},
        {QStringLiteral("destinationIdx"), 1},
        {QStringLiteral("destinationNum"), 1},
        {QStringLiteral("destination1name"), QStringLiteral("Dom Kowalskich")},
        {QStringLiteral("destination1cd_id"), 5},
        {QStringLiteral("destination1Int"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("destination1Ext"), QStringLiteral("localhost")},
        {QStringLiteral("destination1port"), port},
        {QStringLiteral("sslCACert"), QStringLiteral("cacert.pem")},
        {QStringLiteral("sslCert"), QStringLiteral("cert.crt")},
        {QStringLiteral("sslKey"), QStringLiteral("key.key")},
        {QStringLiteral("pinchValue"), 6},
        {QStringLiteral("lockScreenTime"), 1},
    };
    if (secondPort != 0) {
        values.insert(QStringLiteral("destinationNum"), 2);
        values.insert(QStringLiteral("destination2name"), QStringLiteral("Biuro"));
        values.insert(QStringLiteral("destination2cd_id"), 8);
        values.insert(QStringLiteral("destination2Int"), QStringLiteral("127.0.0.1"));
        values.insert(QStringLiteral("destination2Ext"), QStringLiteral("localhost"));
        values.insert(QStringLiteral("destination2port"), secondPort);
    }
    // Comes last so that the caller wins: an extra autoStart of 0 replaces the default 1, and one
    // for destination 2 replaces the value just inserted.
    for (auto it = extra.cbegin(); it != extra.cend(); ++it)
        values.insert(it.key(), it.value());
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        conf.setValue(it.key(), it.value());
    // Puts the values on disk before the caller goes on.
    conf.sync();
}

// The sample house's pictures for destination 1, as pairing stores them.
inline void copyPictures()
{
    const QDir pictures(sourceDir() + QStringLiteral("/simulator/house/pictures"));
    const QString target = QStringLiteral("generatedFiles/1/");
    QDir().mkpath(target);
    // Takes the files directly in the folder and not those in subfolders. Other files already in
    // the target stay.
    for (const QString &name : pictures.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files)) {
        QFile::remove(target + name);
        QFile::copy(pictures.filePath(name), target + name);
    }
}

} // namespace RunFolder
