#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QAbstractItemModel;
class QModelIndex;
class QTableView;
class QTimer;

// Keeps each row of a table as high as its tallest cell (as the table's
// delegate measures it) and the table high enough to show three of its rows
// at their own heights. A cell is measured again only when its data or its
// column's width changed, and only while the table shows: one rule changed in
// a table of thousands lays out its own row, and a table shown again lays out
// only what changed while it was hidden. It watches the model the table has
// when it is made, and takes no event from the table.
class TableRowHeights : public QObject
{
    Q_OBJECT

public:
    explicit TableRowHeights(QTableView *table);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cellsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void rowsInserted(const QModelIndex &parent, int first, int last);
    void rowsRemoved(const QModelIndex &parent, int first, int last);
    void columnResized(int column);
    // Every cell is measured anew: the rows or columns moved, or the font
    // or style changed.
    void forgetAll();
    // Every cell unmeasured, for the model's rows and columns as they are.
    void unmeasureAll();
    // A layout runs after the changes of this pass, or when the table shows.
    void layOutLater();
    void layOut();
    void keepRowsShown();

    QTableView *table;
    // The table may outlive it: a model deleted first is not disconnected.
    QPointer<QAbstractItemModel> followed;
    // The measured height of each cell, row by row; unmeasured cells hold -1.
    QVector<int> heights;
    int columns = 0;
    // Something waits for a layout; rows came, went or changed height since
    // the room for three rows was last kept.
    bool changed = false;
    bool rowsChanged = false;
    QTimer *pass;
};
