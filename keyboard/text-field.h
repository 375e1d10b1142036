#pragma once

#include <QString>

class QObject;
class QWidget;

// What the on-screen keyboard asks of a field it types for: a line edit, or
// a plain-text edit (QTextEdit, QPlainTextEdit) such as a description. A
// field takes typed text while it is enabled, shown and editable, and is not
// the keyboard's own edit line nor the inner line of a spin box or a date or
// time edit (their arrows set those).
class TextField
{
public:
    // The field that a mouse event on watched lands on (a text edit takes
    // them on its viewport), or null.
    static QWidget *at(QObject *watched);
    static bool takesTypedText(const QWidget *field);
    static QString text(const QWidget *field);
    // Writes text into the field as typed text: a line edit's validator and
    // length bound judge it (a text they refuse leaves the field as it was)
    // and its owner hears textEdited; then the edit of a line edit ends as
    // Enter on a hardware keyboard ends it, so that an owner that waits for
    // returnPressed or editingFinished hears the end of it too.
    static void type(QWidget *field, const QString &text);
};
