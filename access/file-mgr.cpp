/*
 * Stores files that arrive inside XML elements, one per element, under folders taken from the
 * Singleton. settingsFileConfig() sorts by the element's tag and passes known ones to saveFile(),
 * which other code can also call directly. saveFile() finishes its checks before it touches the
 * disk, then picks the folder, has prepareDir() make it, and gives the decoded bytes to
 * writeFile(). writeFile() checks the name again because it is also called on its own, for the
 * certificates of a pairing.
 */
#include "access/file-mgr.h"

#include "core/singleton.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

// Project ids come from the demo server and name a folder: digits only.
bool isProjectId(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,9}$"));
    return digits.match(text).hasMatch();
}

} // namespace

FileMgr::FileMgr(QObject *parent)
    : QObject(parent)
{
}

bool FileMgr::isBareName(const QString &name)
{
    // "." and ".." hold no separator, so the loop below would let them through. An empty name
    // would leave just the folder as the path.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    // "a..b.png" passes, while "../a.png" stops at the slash and "c:a.png" at the colon.
    for (const QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() == 0)
            return false;
    }
    return true;
}

bool FileMgr::writeFile(const QString &dir, const QString &name, const QByteArray &contents,
                        QFileDevice::Permissions permissions)
{
    if (!isBareName(name)) {
        qWarning() << "FileMgr: refused file name, not a bare name:" << name;
        return false;
    }
    const QString path = dir + name;
    QFile file(path);
    // A file written owner-only is created so: its contents are never
    // readable by others, not even between the open and the chmod.
    if (permissions != QFileDevice::Permissions()) {
        QFile::remove(path);
        // The permissions are set while the file is still empty, since the contents are written
        // further down. NewOnly makes the open fail if the name exists again after the removal.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) || !file.setPermissions(permissions)) {
            qWarning() << "FileMgr::saveFile error opening to write file:" << path;
            return false;
        }
    } else if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qWarning() << "FileMgr::saveFile error opening to write file:" << path;
        return false;
    }
    // A short count or -1 is a failure. Empty contents count as written, because both sides are 0.
    const bool written = file.write(contents) == contents.size();
    file.close();
    if (!written)
        qWarning() << "FileMgr::saveFile error writing file:" << path;
    return written;
}

void FileMgr::settingsFileConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("updateFiles")) {
        saveFile(node);
        emit fileUpdated(node.firstChildElement().attribute(QStringLiteral("name")));
    } else if (tag == QLatin1String("generatedFiles") || tag == QLatin1String("demoFiles")) {
        saveFile(node);
    } else {
        qWarning() << "FileMgr::settingsFileConfig unknown node:" << tag;
    }
}

bool FileMgr::saveFile(QDomNode node)
{
    const Singleton *s = Singleton::getInstance();
    const QDomElement e = node.toElement();
    const QString tag = e.tagName();
    const QString name = e.firstChildElement().attribute(QStringLiteral("name"));
    const QString prjId = e.attribute(QStringLiteral("prj_id"));
    const bool known = tag == QLatin1String("updateFiles") || tag == QLatin1String("generatedFiles")
        || tag == QLatin1String("demoFiles");
    if (!known) {
        qWarning() << "FileMgr::saveFile unknown tagName:" << tag;
        return false;
    }
    // Nothing is made on disk for a file that will not be written.
    if (!isBareName(name)) {
        qWarning() << "FileMgr::saveFile refused file name:" << name;
        return false;
    }
    if (tag == QLatin1String("demoFiles") && !isProjectId(prjId)) {
        qWarning() << "FileMgr::saveFile refused project id:" << prjId;
        return false;
    }
    QString dir;
    if (tag == QLatin1String("updateFiles")) {
        dir = s->destGeneratedDir;
    } else if (tag == QLatin1String("generatedFiles")) {
        // prepareDir() makes one level, so the parent must come first. With destNo 3 the file
        // lands in generatedDir/3.
        prepareDir(s->generatedDir);
        dir = QStringLiteral("%1/%2").arg(s->generatedDir).arg(s->destNo);
    } else {
        prepareDir(s->demoPixmapsDir);
        dir = QStringLiteral("%1/%2").arg(s->demoPixmapsDir, prjId);
    }
    prepareDir(dir);
    // Base64 that wraps or carries blanks decodes to the same bytes.
    return writeFile(dir + QDir::separator(), name, QByteArray::fromBase64(e.firstChildElement().text().toUtf8()));
}

void FileMgr::prepareDir(QString dir)
{
    // mkdir() does not create missing parents. A failure is just logged here; the open in
    // writeFile() then fails and reports it to the caller.
    QDir directory(dir);
    if (directory.exists())
        return;
    if (!directory.mkdir(directory.absolutePath()))
        qDebug() << "FileMgr::prepareDir error creating directory:" << dir;
}
