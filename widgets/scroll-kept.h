#pragma once

#include <QList>
#include <QVariant>

class QAbstractItemView;

// A list refilled or changed while it is alive (for an answer, another
// panel's change, a transfer) stays where the user left it, and a row made
// current meanwhile scrolls nothing (a row made current while the list is
// hidden, a transfer's, would otherwise be scrolled to once the list shows
// again). Held over the change, it puts back the view's vertical scroll
// position once its rows are laid out again.
//
// Given the role in which each row's first column holds what the row is
// (an id), it keeps the rows in view under the finger instead: the first
// row that was in view and is still there lies where it lay, whatever was
// added or removed above it.
class ScrollKept
{
public:
    explicit ScrollKept(QAbstractItemView *view, int idRole = -1);
    ~ScrollKept();
    ScrollKept(const ScrollKept &) = delete;
    ScrollKept &operator=(const ScrollKept &) = delete;

private:
    struct InView
    {
        QVariant id;
        int top;
        int row;
    };

    bool putBackRows();

    QAbstractItemView *view;
    int idRole;
    int scrolled;
    bool autoScroll;
    QList<InView> inView;
};
