/*
 * Chains buttons as parent and child so that setting one x moves them all; scroll works within the
 * limits that setItems computes.
 */
#include "lighting/popup-strip.h"

#include <QGraphicsItem>

void PopupStrip::clear()
{
    // Deleting a graphics item also deletes its children, so this frees the whole chain.
    delete head;
    head = nullptr;
    min_x = 0;
    max_x = 0;
}

void PopupStrip::setItems(QGraphicsItem *row, int spacing, const QList<QGraphicsItem *> &items)
{
    clear();
    if (items.isEmpty() || !row)
        return;
    const qreal rowWidth = row->boundingRect().width();
    const qreal rowHeight = row->boundingRect().height();
    QGraphicsItem *previous = nullptr;
    int length = 0;
    for (QGraphicsItem *item : items) {
        const int width = int(item->boundingRect().width());
        if (!previous) {
            item->setParentItem(row);
            item->setPos(spacing, int((rowHeight - item->boundingRect().height()) / 2));
            head = item;
        } else {
            item->setParentItem(previous);
            item->setPos(spacing + int(previous->boundingRect().width()), 0);
        }
        length += spacing + width;
        previous = item;
    }
    length -= spacing;
    // With a row of 300, spacing 10 and four buttons of 100, length is 430 and min_x is -140. With
    // two buttons min_x is 80, above max_x, so neither branch of scroll moves the strip.
    min_x = int(rowWidth) - length - spacing;
    max_x = spacing;
}

void PopupStrip::scroll(int dx)
{
    if (!head)
        return;
    int x = int(head->x());
    if (dx >= 1 && x < max_x) {
        if (x + dx > max_x)
            dx = max_x - x;
        x += dx;
    }
    if (dx < 0 && x > min_x) {
        if (x + dx < min_x)
            dx = min_x - x;
        x += dx;
    }
    head->setX(x);
}
