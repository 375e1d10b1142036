#pragma once

#include <QString>
#include <QStringList>

// Collects lines and shows them together in one modal message box.
class MsgBox
{
public:
    enum Types { errorType = 1, infoType = 2 };

    explicit MsgBox(const QString &text);

    // Queues a line; empty lines are ignored.
    void add(const QString &line);
    // Shows the queued lines as an error.
    void showError();
    // Shows the line first, then the queued lines, as an error.
    void showError(const QString &line);
    // Shows the assembled message: 1 error, 2 information.
    void show(int type);

private:
    void assemble();

    QStringList lines;
    QString message;
};
