/*
 * Chooses where the program's settings come from, the INI file on disk or the copy built into the
 * resources, and moves their values into the Singleton. open() may write to disk: it creates a
 * missing file from the built-in copy and saves a copy of an unreadable one. openForReading()
 * makes the same choice without writing anything. The QSettings either returns is then given to
 * load(), which replaces the Singleton's settings and destination list.
 */
#include "core/settings-file.h"

#include "core/helper.h"
#include "core/singleton.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

constexpr int minPort = 1;
constexpr int maxPort = 65535;
// A settings file holds a few keys per destination; one far larger is not
// one the program wrote, and parsing it would cost every start.
constexpr qint64 maxFileBytes = 1024 * 1024;

// An integer setting limited to [min, max]. A missing key gives absentValue;
// a value outside the range (text that is no number reads as 0) is clamped.
int readBounded(QSettings *settings, const QString &key, int min, int max, int absentValue)
{
    // Tested first because a missing key would otherwise read as 0 and be clamped to min, hiding
    // the difference between absent and wrong.
    if (!settings->contains(key))
        return absentValue;
    const int value = settings->value(key).toInt();
    const int bounded = qBound(min, value, max);
    if (bounded != value)
        qWarning() << "SettingsFile::load" << key << "out of range:" << settings->value(key).toString()
                   << "using:" << bounded;
    return bounded;
}

// A missing port gives 0, which no clamped value can equal, so 0 means "not set". A port of 70000
// becomes 65535, and text such as "abc" reads as 0 and becomes 1.
int readPort(QSettings *settings, const QString &key)
{
    return readBounded(settings, key, minPort, maxPort, 0);
}

// Why the file at path cannot serve as the settings file; empty when it can.
// A paired client's file without any destination is as useless as junk: it
// could reach no controller. A panel that was never paired has none yet.
QString unreadableReason(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QStringLiteral("a folder");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be opened: ") + file.errorString();
    // An empty file parses without an error, so the format check below would not catch it.
    if (file.size() == 0)
        return QStringLiteral("empty");
    // Checked before QSettings is created, since creating it parses the file. Exactly 1048576
    // bytes still pass.
    if (file.size() > maxFileBytes)
        return QStringLiteral("larger than %1 bytes").arg(maxFileBytes);
    file.close();
    const QSettings settings(path, QSettings::IniFormat);
    if (settings.status() == QSettings::FormatError)
        return QStringLiteral("not in the settings format");
    if (settings.status() == QSettings::AccessError)
        return QStringLiteral("access error");
    // A missing "initialized" counts as 1, so a file with neither that key nor destination1name is
    // refused, while one with initialized=0 and no destinations is accepted.
    const bool paired = settings.value(QStringLiteral("initialized"), 1).toInt() != 0;
    if (paired && !settings.contains(QStringLiteral("destination1name")))
        return QStringLiteral("no destination");
    return QString();
}

// The unreadable file stays as it is; beside it goes a copy named after the
// moment it was found, which a later start or the user's repair leaves alone.
// Returns the copy's path, empty when nothing could be copied.
QString saveUnreadable(const QString &path)
{
    if (QFileInfo(path).isDir())
        return QString();
    const QString copy = path + QStringLiteral(".unreadable-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // QFile::copy never overwrites: if a copy with the same second in its name exists, it stays
    // and the result is empty.
    return QFile::copy(path, copy) ? copy : QString();
}

} // namespace

QString SettingsFile::diskPath()
{
    const Singleton *s = Singleton::getInstance();
    // Joined without a separator, so one of the two parts has to supply it.
    return s->configDir + s->configFileName;
}

QString SettingsFile::builtInPath()
{
    // The resource must carry the same file name as the file on disk. Paths starting with ":" are
    // Qt resources and cannot be written.
    return QStringLiteral(":/config/") + Singleton::getInstance()->configFileName;
}

// The caller gets a new object that belongs to parent; with a null parent the caller has to delete
// it.
QSettings *SettingsFile::openForReading(QObject *parent)
{
    const QString disk = diskPath();
    const QString path = QFile::exists(disk) && unreadableReason(disk).isEmpty() ? disk : builtInPath();
    return new QSettings(path, QSettings::IniFormat, parent);
}

// Tries three cases in turn: a readable file is used, an unreadable one is replaced by the
// built-in settings, a missing one is created. notice may be null and is set only in the second
// case, so the caller should pass an empty string and test it afterwards.
QSettings *SettingsFile::open(QObject *parent, QString *notice)
{
    const QString path = diskPath();
    if (QFile::exists(path)) {
        const QString reason = unreadableReason(path);
        if (reason.isEmpty()) {
            qDebug() << "MainWindow::MainWindow using config file:" << path;
            return new QSettings(path, QSettings::IniFormat, parent);
        }
        const QString copy = saveUnreadable(path);
        qWarning().noquote() << "SettingsFile::open the settings file" << path << "cannot be read (" + reason + "),"
                             << "it is kept as it is" + (copy.isEmpty() ? QStringLiteral(", no copy made")
                                                                       : QStringLiteral(" and saved as ") + copy)
                             << "- starting from the built-in settings";
        // Two complete sentences rather than joined pieces, so each can be translated whole. They
        // show bare file names; the full paths go to the log.
        if (notice) {
            *notice = copy.isEmpty()
                ? QCoreApplication::translate("SettingsFile",
                                              "Nie można odczytać pliku ustawień %1. Program używa ustawień wbudowanych.")
                      .arg(QFileInfo(path).fileName())
                : QCoreApplication::translate("SettingsFile", "Nie można odczytać pliku ustawień %1, jego kopia to %2. "
                                                              "Program używa ustawień wbudowanych.")
                      .arg(QFileInfo(path).fileName(), QFileInfo(copy).fileName());
        }
        // Bound to the resource, not to path, so nothing set through this object can reach the
        // unreadable file.
        return new QSettings(builtInPath(), QSettings::IniFormat, parent);
    }

    qDebug() << "MainWindow::MainWindow creating config file:" << path;
    bool written = QDir().mkpath(QFileInfo(path).absolutePath());
    if (written) {
        // Both objects live only in this block, so the writer of the new file is gone before the
        // file is opened again below.
        QSettings builtIn(builtInPath(), QSettings::IniFormat);
        QSettings disk(path, QSettings::IniFormat);
        const QStringList keys = builtIn.allKeys();
        for (const QString &key : keys) {
            const QString value = builtIn.value(key).toString();
            disk.setValue(key, value);
            qDebug() << "MainWindow::MainWindow key:" << key << "val:" << loggable(key, value);
        }
        // setValue only changes memory; sync() writes the file, and status() can report a failed
        // write only after it.
        disk.sync();
        written = disk.status() == QSettings::NoError && QFile::exists(path);
    }
    if (!written) {
        qWarning() << "MainWindow::MainWindow unable to write config file:" << path << "reading the built-in copy";
        return new QSettings(builtInPath(), QSettings::IniFormat, parent);
    }
    return new QSettings(path, QSettings::IniFormat, parent);
}

// Missing keys do not keep the Singleton's earlier values: each field gets a default or an empty
// value instead.
void SettingsFile::load(QSettings *settings)
{
    Singleton *s = Singleton::getInstance();

    s->initialized = settings->value(QStringLiteral("initialized")).toBool();
    s->sslKey = settings->value(QStringLiteral("sslKey")).toString();
    s->sslCert = settings->value(QStringLiteral("sslCert")).toString();
    s->sslCACert = settings->value(QStringLiteral("sslCACert")).toString();
    s->sslKeyPass = settings->value(QStringLiteral("sslKeyPass"), Singleton::builtInKeyPass()).toString();
    s->showVKeyboard = settings->value(QStringLiteral("showVKeyboard")).toBool();
    s->demoMode = settings->value(QStringLiteral("demoMode")).toInt();
    s->demoServerIp = settings->value(QStringLiteral("demoServerIp")).toString();
    s->demoServerPort = readPort(settings, QStringLiteral("demoServerPort"));
    s->lockScreen = settings->value(QStringLiteral("lockScreen")).toInt();
    s->lockScreenTime = readBounded(settings, QStringLiteral("lockScreenTime"), 1, 99, 1);
    s->destinationPort = readPort(settings, QStringLiteral("destinationPort"));
    s->destinationIdx = settings->value(QStringLiteral("destinationIdx")).toInt();
    // Absent gives 6, but a present value that is no number reads as 0 and is clamped to 1.
    s->pinchValue = readBounded(settings, QStringLiteral("pinchValue"), 1, 10, 6);
    s->setUpdateHost(settings->value(QStringLiteral("updateHost"), Singleton::defaultUpdateHost()).toString());

    // Keys start again at 1 below, so entries from an earlier load have to be gone before the
    // inserts.
    s->clearDestinations();
    int key = 1;
    // Numbers must run from 1 without a gap: with destination1name and destination3name present,
    // the loop stops at 2 and the third is not read.
    for (int number = 1;; ++number) {
        const QString prefix = QStringLiteral("destination%1").arg(number);
        if (!settings->contains(prefix + QStringLiteral("name")))
            break;
        const QString name = settings->value(prefix + QStringLiteral("name")).toString();
        const int cdId = settings->value(prefix + QStringLiteral("cd_id")).toInt();
        const int port = readPort(settings, prefix + QStringLiteral("port"));
        const QString addresses[] = {settings->value(prefix + QStringLiteral("Int")).toString(),
                                     settings->value(prefix + QStringLiteral("Ext")).toString()};
        // Every destination yields two entries that differ in key, dest_local and address: first
        // the "Int" address with dest_local 1, then "Ext" with 0. Destination 2 therefore gets
        // keys 3 and 4.
        for (int local = 1; local >= 0; --local) {
            auto *dest = new DestinationDataStruct;
            dest->key = key++;
            dest->number = number;
            dest->cd_id = cdId;
            dest->dest_local = local;
            dest->port = port;
            dest->name = name;
            dest->address = addresses[1 - local];
            s->destMap.insert(dest->key, dest);
        }
    }

    // Runs last, when all fields and destinations are already in place.
    Helper::loadHomeIcon();
}

// Prints currentPath, which neither open() nor load() sets, so the caller has to set it
// beforehand.
void SettingsFile::logKeys(QSettings *settings)
{
    const QStringList keys = settings->allKeys();
    qDebug() << "MainWindow::MainWindow path:" << Singleton::getInstance()->currentPath << "keys:" << keys;
    for (const QString &key : keys)
        qDebug() << "MainWindow::MainWindow config key:" << key
                 << "val:" << loggable(key, settings->value(key).toString());
}

QString SettingsFile::loggable(const QString &key, const QString &value)
{
    // Decided by the key alone, in any letter case, so sslKeyPass is masked. The mask has a fixed
    // length and does not reveal that of the value.
    if (key.contains(QLatin1String("pass"), Qt::CaseInsensitive))
        return QStringLiteral("********");
    return value;
}
