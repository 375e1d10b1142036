#pragma once

#include <QByteArray>
#include <QString>

// The TLS files of the controller link: CA certificates, client certificate
// and private key. Their names come from the settings file, so a name that
// leads out of the destination's folder is refused, and only a regular file
// within the pairing's bound is read: a device, a pipe or a huge file would
// keep the program from ever getting past its start.
class TlsFile
{
public:
    TlsFile() = delete;

    // What a pairing accepts for one such file.
    static constexpr qint64 maxBytes = 256 * 1024;

    // True when path, taken as written, stays inside folder; a path that
    // leaves it (through "..", say) is logged.
    static bool staysIn(const QString &folder, const QString &path);
    // The file's contents; empty, with the reason logged, when it is not a
    // regular file, is over maxBytes or cannot be read.
    static QByteArray read(const QString &path);
};
