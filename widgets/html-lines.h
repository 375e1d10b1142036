#pragma once

#include <QObject>
#include <QStringList>

class QPlainTextEdit;

// The rich-text lines a read-only text edit shows (a selected rule's
// description), written again only when they change: writing the same lines
// would lay out and draw the edit and its scroll bar again for nothing.
// Whatever else changes the edit's text makes the next lines go in whole.
class HtmlLines : public QObject
{
    Q_OBJECT

public:
    explicit HtmlLines(QPlainTextEdit *edit);

    // Each line a paragraph of its own, as QPlainTextEdit::appendHtml takes it.
    void show(const QStringList &lines);
    void clear();

private:
    void write(const QStringList &lines);

    QPlainTextEdit *edit;
    QStringList shown;
    bool known = false;
    bool writing = false;
};
