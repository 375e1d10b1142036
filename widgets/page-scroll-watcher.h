#pragma once

#include <QObject>
#include <QPointer>

class QMouseEvent;
class QWidget;

// Gives every scroll area of every window the finger scrolling of a page
// taller than the screen (KineticScroll::grabPage) when it is first shown:
// pages, editors, popups and lists of records move by a drag on their
// content, with no list of them to keep. Lists, tables, plans and texts,
// which scroll by rules of their own, are no scroll areas of this kind.
//
// And keeps every page where the user left it: a page moves only when the
// user scrolls it, or to show whole a text field tapped into. A scroll area
// brings into view whatever the focus moves on to, and a widget that turns
// off (disabled or hidden: a save button once its answer came, an add button
// at its tap, a list's arrows while it is rebuilt) hands its focus on to the
// next widget of the window. On a touch panel the focus goes only where the
// user taps: a widget that turns off leaves the focus to nobody, so no page
// jumps to another widget. Qt moves the focus unseen in a window that is not
// active, so a popup that closes gives the activation back to the window it
// opened over (its parent's, or for a question with no parent the window
// active when it was shown), with its focus where it was.
class PageScrollWatcher : public QObject
{
    Q_OBJECT

public:
    // Watches the whole application while it exists.
    explicit PageScrollWatcher(QObject *parent = nullptr);
    ~PageScrollWatcher() override;

    // True while the application handles the user's tap or key, until it
    // returns to its event loop; false for an answer or a timer's work.
    static bool handlingUserInput();
    // Told by the link as each request goes to the controller: one sent while
    // the user's tap or key is handled is the user's own.
    static void requestSent();
    // Told as the user types on the on-screen keyboard, or its text reaches
    // a field; a key pressed on a hardware keyboard is seen here.
    static void userTyped();
    // True when the user has typed a key since the last request of their
    // own went out: they are at the keyboard. A field or button that merely
    // holds the focus tells nothing: a tapped button holds it too.
    static bool userTypedSinceRequest();
    // The widget the user's last press went down on (a button, a field), as
    // long as it exists: a popup that answers a tap keeps clear of it.
    static QWidget *lastPressed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void customEvent(QEvent *event) override;

private:
    void userActs();
    void revealTapped(QObject *watched, const QMouseEvent *release);
    void notePressed(QObject *watched, const QMouseEvent *press);
    // When a question with no parent window shows: the window it opens over.
    void noteOpenedOver(QWidget *shown);
    // When the window closed leaves no window active.
    void giveBackActivation(QWidget *closed);

    // The widget that turned off with the focus, until the focus lands.
    QPointer<QWidget> turnedOff;
    // The text field a press went down on, until its release.
    QPointer<QWidget> pressedField;
};
