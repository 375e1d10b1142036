#pragma once

#include <QtGlobal>

class QLoggingCategory;
class QMessageLogContext;
class QString;

// The program's one log sink: "Debug: ...", "Warning: ...", "Critical: ...",
// "Fatal: ..." lines in Latin-1 on stderr; info messages are dropped and a
// fatal message aborts.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Qt's default category, for qCDebug(lcDefault) on hot paths: the same lines
// as qDebug(), but nothing is formatted while debug output is switched off
// (QT_LOGGING_RULES), where qDebug() formats each line and then drops it.
const QLoggingCategory &lcDefault();
