#pragma once

#include <QObject>
#include <QPointer>

class QLabel;
class QScrollArea;
class QTimer;

// The line of a page that answers what the user just did: plain text,
// wrapped at its words, cleared after a while. It takes no room on the page
// until a message comes; once cleared it keeps the room its messages took,
// empty, until its page is hidden. A page taller than the screen scrolls,
// and its message line may lie out of the part shown: no message, coming or
// going, moves the page under the user's finger. A message that answers the
// user's tap and that its line does not show whole in the part of the page
// shown is said in a popup over the page, where the user's next tap goes. One
// that comes later (the controller's answer or refusal, on the form or on the
// list the tab turned back to) shows over the bottom of the part of the page
// shown instead, until the line is cleared, shows in view or the user taps: a
// tap on it only puts it away, one elsewhere goes where it was aimed. Only a
// user who has typed a key since their request went out is at the keyboard,
// not looking for it: such a message stays in its line. The focus tells
// nothing here: the button tapped holds it as well as a field.
class MessageLine : public QObject
{
    Q_OBJECT

public:
    MessageLine(QLabel *label, int shownMs, QObject *parent);

    void show(const QString &text);
    void clear();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Once the page's layouts have made room for the message.
    void tellUnseen();
    // Whether every scroll area the line lies in shows it whole.
    bool shownWhole() const;
    // The page the line lies on: its outermost scroll area, if any.
    QScrollArea *page() const;
    void popUp(QScrollArea *shown);
    void showOver(QScrollArea *shown);
    void hideOver();
    // Once the line is hidden with its page, and holds no message.
    void giveBackRoom();

    QLabel *label;
    QTimer *timer;
    // The message over the bottom of the page, while it shows.
    QPointer<QLabel> over;
    // How the message came: at the user's tap, and whether it must be seen.
    bool atTap = false;
    bool mustBeSeen = false;
    bool telling = false;
};
