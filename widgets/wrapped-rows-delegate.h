#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;
class QListView;
class QTableView;

// Rows of a list or table that show their whole text: a text wider than its
// row (a table's: its column) wraps at its words onto further lines (a word
// wider than the row between its letters) and the row grows to hold them,
// never lower than a finger-high row. The rows follow the width they are
// given.
class WrappedRowsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    WrappedRowsDelegate(QAbstractItemView *view, int minRowHeight);

    // Puts the delegate on list and lets its rows wrap.
    static void install(QListView *list, int minRowHeight);
    // Puts the delegate on table: its cells wrap in their columns and each
    // row is as high as its tallest cell, also after a column's width or a
    // cell's text changes; the table keeps room for three rows at their
    // heights (TableRowHeights).
    static void install(QTableView *table, int minRowHeight);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The width of the row a cell is drawn in: the list's viewport, or the
    // cell's column less its grid line.
    int cellWidth(const QModelIndex &index) const;
    // The width a cell's text wraps at.
    int textWidth(const QStyleOptionViewItem &option, const QModelIndex &index) const;

    QAbstractItemView *view;
    int minRowHeight;
};
