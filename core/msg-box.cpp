/*
 * Gathers lines and joins them with newlines into one message, which is emptied after it is shown,
 * so the object can be filled and shown again.
 */
#include "core/msg-box.h"

#include <QMessageBox>

MsgBox::MsgBox(const QString &text)
{
    add(text);
}

void MsgBox::add(const QString &line)
{
    if (!line.isEmpty())
        lines.append(line);
}

void MsgBox::showError()
{
    assemble();
    show(errorType);
}

void MsgBox::showError(const QString &line)
{
    // Goes straight into message, which assemble() then extends, so it stands ahead of the queued
    // lines.
    message.append(line);
    showError();
}

void MsgBox::assemble()
{
    while (!lines.isEmpty()) {
        if (!message.isEmpty())
            message.append(QLatin1Char('\n'));
        message.append(lines.takeFirst());
    }
}

void MsgBox::show(int type)
{
    QMessageBox box;
    box.setText(message);
    if (type == errorType)
        box.setWindowTitle(QStringLiteral("Błąd"));
    else if (type == infoType)
        box.setWindowTitle(QStringLiteral("Informacja"));
    box.exec();
    message.clear();
}
