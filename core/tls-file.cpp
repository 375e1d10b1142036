/*
 * Checks by text that a path lies inside a folder, and reads a file up to a size limit. Refusals
 * are logged; read() does not call staysIn(), and gives empty bytes for an absent, unopenable or
 * refused file.
 */
#include "core/tls-file.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

QByteArray refused(const QString &path, const QString &reason)
{
    qWarning().noquote() << "TlsFile: refused" << QDir::cleanPath(path) << "-" << reason;
    return {};
}

} // namespace

bool TlsFile::staysIn(const QString &folder, const QString &path)
{
    // The closing slash keeps a sibling out: for the folder /a/ssl, the path /a/ssl-old/x does not
    // match.
    const QString root = QDir::cleanPath(folder) + QLatin1Char('/');
    const QString clean = QDir::cleanPath(path);
    if (clean.startsWith(root) && clean.size() > root.size())
        return true;
    refused(path, QStringLiteral("the name leads out of ") + root);
    return false;
}

QByteArray TlsFile::read(const QString &path)
{
    // Looked at before the open: opening a pipe waits for a writer.
    const QFileInfo info(path);
    if (!info.exists())
        return {};
    if (!info.isFile())
        return refused(path, QStringLiteral("not a regular file"));
    const QString tooLarge = QStringLiteral("over %1 bytes").arg(maxBytes);
    if (info.size() > maxBytes)
        return refused(path, tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // The file may have grown since it was looked at.
    const QByteArray contents = file.read(maxBytes + 1);
    // One byte beyond the limit was asked for, which tells a file of exactly maxBytes from a
    // longer one.
    return contents.size() > maxBytes ? refused(path, tooLarge) : contents;
}
