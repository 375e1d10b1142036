#pragma once

#include <QItemDelegate>

// Item delegate that gives every row of a list the same height; installed on
// combo boxes so that their drop-down rows are easy to touch.
class RowHeightDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit RowHeightDelegate(QObject *parent = nullptr);

    void setRowHeight(int height);
    int rowHeight() const { return height; }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    int height = 50;
};
