/*
 * Rewrites the edit only when the lines differ from those last written or its document has changed
 * since.
 */
#include "widgets/html-lines.h"

#include <QPlainTextEdit>
#include <QTextDocument>

HtmlLines::HtmlLines(QPlainTextEdit *edit)
    : QObject(edit)
    , edit(edit)
{
    connect(edit->document(), &QTextDocument::contentsChanged, this, [this] {
        if (!writing)
            known = false;
    });
}

void HtmlLines::show(const QStringList &lines)
{
    if (known && lines == shown)
        return;
    write(lines);
}

void HtmlLines::clear()
{
    show({});
}

void HtmlLines::write(const QStringList &lines)
{
    // clear() and appendHtml() emit contentsChanged too: the flag keeps them from resetting known.
    writing = true;
    edit->clear();
    for (const QString &line : lines)
        edit->appendHtml(line);
    writing = false;
    shown = lines;
    known = true;
}
