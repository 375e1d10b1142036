#pragma once

#include <QObject>

class QLabel;
class QScrollArea;
class QTimer;

// The line of a page that answers what the user just did: plain text,
// wrapped at its words, cleared after a while; it takes room on the page only
// while it holds a message. A page taller than the screen
// scrolls, and its message line may lie below the part shown: a message that
// answers the user's tap, or comes while the user works on no field (the list
// the tab turned back to after a save), is scrolled into view, and kept there
// while the page's layout makes room for its lines, so that it shows where
// the user is looking. A message that comes later while the user types into a
// field (the controller's answer to an add) moves no page.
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
    // Every scroll area the line lies in, innermost first, shows it whole.
    void reveal();
    // Listens to the line's place and to the ranges of the scroll areas it
    // lies in, which change once the layouts have taken a new text.
    void watchPlace();
    // While a message shows.
    void keepInView();

    QLabel *label;
    QTimer *timer;
    bool watching = false;
    // Whether the message shows where the user looks, decided when it came.
    bool shownWhere = false;
};
