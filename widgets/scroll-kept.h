#pragma once

class QAbstractItemView;

// A list refilled while it is alive (for an answer, another panel's change,
// a transfer) stays scrolled where the user left it: held over the refill,
// the view's vertical scroll position is put back once its rows are laid
// out again, and a row made current meanwhile scrolls nothing (a row made
// current while the list is hidden, a transfer's, would otherwise be
// scrolled to once the list shows again).
class ScrollKept
{
public:
    explicit ScrollKept(QAbstractItemView *view);
    ~ScrollKept();
    ScrollKept(const ScrollKept &) = delete;
    ScrollKept &operator=(const ScrollKept &) = delete;

private:
    QAbstractItemView *view;
    int scrolled;
    bool autoScroll;
};
