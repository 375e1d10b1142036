#pragma once

#include <QStyledItemDelegate>

class QListView;

// Rows of a list that show their whole text: a text wider than the list
// wraps at its words onto further lines (a word wider than the row between
// its letters) and the row grows to hold them, never lower than a
// finger-high row. The rows follow the list's width.
class WrappedRowsDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    WrappedRowsDelegate(QListView *list, int minRowHeight);

    // Puts the delegate on list and lets its rows wrap.
    static void install(QListView *list, int minRowHeight);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    // The width a row's text wraps at.
    int textWidth(const QStyleOptionViewItem &option) const;

    QListView *list;
    int minRowHeight;
};
