#pragma once

#include <QtGlobal>

class QMessageLogContext;
class QString;

// The program's one log sink: "Debug: ...", "Warning: ...", "Critical: ...",
// "Fatal: ..." lines in Latin-1 on stderr; info messages are dropped and a
// fatal message aborts.
void messageHandler(QtMsgType type, const QMessageLogContext &context, const QString &message);
