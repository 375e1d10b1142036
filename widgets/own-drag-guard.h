#pragma once

#include <QObject>

class QAbstractScrollArea;
class QWidget;

// Keeps a page's finger scrolling from starting where the drag belongs to
// the widget under the finger, so that the page moves by a drag on its
// captions, fields and buttons while everything with a drag of its own keeps
// it.
class OwnDragGuard : public QObject
{
    Q_OBJECT

public:
    // Guards the page's viewport for as long as it exists.
    explicit OwnDragGuard(QAbstractScrollArea *page);

    // A drag on w is w's own: a dial, slider or scroll bar; a list that
    // moves its rows by a drag; a list, text or area with more than it shows
    // in a direction it scrolls (a drag there is its own scrolling or
    // selection); an interactive graphics view (plans and editors).
    static bool takesDrag(QWidget *w);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool hasMoreToShow(const QAbstractScrollArea *area);

    QAbstractScrollArea *const page;
};
