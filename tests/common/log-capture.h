/*
 * Takes over Qt's message handler for the lifetime of an object and keeps each message as a
 * prefixed line, without passing it on to the handler before. The lines lie in one static list
 * shared by every instance, and a new instance empties it.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Collects every log line, "Debug: …", "Warning: …" as the program writes
// them, while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        captured().clear();
        previous = qInstallMessageHandler(capture);
    }
    ~LogCapture() { qInstallMessageHandler(previous); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    QStringList lines() const { return captured(); }
    bool contains(const QString &text) const
    {
        for (const QString &line : captured()) {
            if (line.contains(text))
                return true;
        }
        return false;
    }
    // The lines of warnings and worse.
    QStringList problems() const
    {
        QStringList found;
        for (const QString &line : captured()) {
            if (!line.startsWith(QLatin1String("Debug: ")))
                found << line;
        }
        return found;
    }

private:
    static QStringList &captured()
    {
        static QStringList lines;
        return lines;
    }
    static void capture(QtMsgType type, const QMessageLogContext &, const QString &message)
    {
        // Indexed by the QtMsgType value, so the order must follow that enum: QtWarningMsg is 1
        // and gives "Warning: ", QtInfoMsg is 4 and comes last.
        static const char *const prefixes[] = {"Debug: ", "Warning: ", "Critical: ", "Fatal: ", "Info: "};
        captured() << QString::fromLatin1(prefixes[type]) + message;
    }

    QtMessageHandler previous = nullptr;
};
