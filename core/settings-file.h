#pragma once

#include <QString>

class QObject;
class QSettings;

// The INI settings file config/tarvo-panel.conf under the working directory and
// its built-in default copy.
class SettingsFile
{
public:
    SettingsFile() = delete;

    static QString diskPath();
    static QString builtInPath(); // ":/config/tarvo-panel.conf"

    // The file start-up reads: the disk file, or the built-in copy while there
    // is none or it cannot be read.
    static QSettings *openForReading(QObject *parent = nullptr);

    // The settings object the running program writes through. Creates the disk
    // file from the built-in copy when it is missing; when it cannot be written,
    // warns and reads the built-in copy instead. A disk file that cannot be read
    // (format or access error, empty, a folder, no destination) is kept as it
    // is beside a timestamped copy, and the built-in copy is read; notice then
    // gets the line that tells the user so.
    static QSettings *open(QObject *parent, QString *notice = nullptr);

    // Mirrors the settings into Singleton and builds its destination records.
    // Numbers outside their range are clamped with a warning.
    static void load(QSettings *settings);

    // Logs every key with its value; secrets are masked.
    static void logKeys(QSettings *settings);

    // The value as it may appear in the log.
    static QString loggable(const QString &key, const QString &value);
};
