#pragma once

#include <QObject>

// Gives every scroll area of every window the finger scrolling of a page
// taller than the screen (KineticScroll::grabPage) when it is first shown:
// pages, editors, popups and lists of records move by a drag on their
// content, with no list of them to keep. Lists, tables, plans and texts,
// which scroll by rules of their own, are no scroll areas of this kind.
class PageScrollWatcher : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application while it exists.
    explicit PageScrollWatcher(QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
