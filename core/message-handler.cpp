/*
 * Writes Qt's log messages to stderr by type and hands out the default logging category.
 */
#include "core/message-handler.h"

#include <QLoggingCategory>

#include <QString>

#include <cstdio>
#include <cstdlib>

void messageHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Held in a variable so that the pointers given to fprintf stay valid while it prints.
    const QByteArray text = message.toLatin1();
    switch (type) {
    case QtDebugMsg:
        std::fprintf(stderr, "Debug: %s\n", text.constData());
        break;
    case QtWarningMsg:
        std::fprintf(stderr, "Warning: %s\n", text.constData());
        break;
    case QtCriticalMsg:
        std::fprintf(stderr, "Critical: %s\n", text.constData());
        break;
    case QtFatalMsg:
        std::fprintf(stderr, "Fatal: %s\n", text.constData());
        std::abort();
    case QtInfoMsg:
        break;
    }
}

const QLoggingCategory &lcDefault()
{
    return *QLoggingCategory::defaultCategory();
}
