#pragma once

#include <QObject>

class QAbstractItemView;
class QModelIndex;
class QTimer;

// Tells, right after a key press on a view has been handled, that the view's
// current cell sits in a marked row: the row the keyboard went to (Tab, the
// arrows) or stayed in. It only watches: every event goes on to the view. The
// mouse never reports: a press on the rows (a tap, which the view reports
// itself, or the start of a finger scroll) drops a report still to come.
class KeyRowWatcher : public QObject
{
    Q_OBJECT

public:
    explicit KeyRowWatcher(QAbstractItemView *view);

signals:
    void rowMarked(const QModelIndex &current);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void report();

    QAbstractItemView *view;
    // Kept, not asked of the view: events still come while the view goes,
    // when only its QWidget part is left.
    QObject *viewport;
    QTimer *afterKey;
};
