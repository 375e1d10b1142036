#pragma once

#include <QList>

class QGraphicsItem;

// A sideways-scrolling strip of buttons in a popup row: each button is a
// child of the one before, so moving the first moves them all. The first
// button's x ranges from where the last one ends one spacing before the row's
// right edge (minX) to its start position (maxX); a chain that fits does not
// scroll.
class PopupStrip
{
public:
    PopupStrip() = default;
    PopupStrip(const PopupStrip &) = delete;
    PopupStrip &operator=(const PopupStrip &) = delete;

    // Deletes the previous chain and lays out the new items (parentless on
    // entry) in the row, spaced by spacing and centred vertically.
    void setItems(QGraphicsItem *row, int spacing, const QList<QGraphicsItem *> &items);
    void clear();
    void scroll(int dx);

    QGraphicsItem *first() const { return head; }
    int minX() const { return min_x; }
    int maxX() const { return max_x; }

private:
    QGraphicsItem *head = nullptr;
    int min_x = 0;
    int max_x = 0;
};
