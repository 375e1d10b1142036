#pragma once

#include <QPointer>
#include <QtGlobal>

class QWidget;

// A moment in what the user does, to ask later whether they have gone on
// since. A page takes one when it sends a request whose answer would move
// what the user sees (choose a row, scroll, take the focus), and lets the
// answer move it only while the mark is untouched: an answer that comes late
// never takes the user from what they went on to. The controller's answers
// carry no tag of their request, so this is the one rule for all of them.
class UserInputMark
{
public:
    // Now, on the page that would show the answer.
    explicit UserInputMark(const QWidget *page);

    // No press of a button, touch, key or wheel in any window of the program
    // since the mark was taken, and its page still shows.
    bool untouched() const;

private:
    class Counter;
    static quint64 inputs();

    quint64 taken;
    QPointer<const QWidget> page;
};
