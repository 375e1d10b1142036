#pragma once

class QAbstractItemView;
class QModelIndex;
class QRect;
class QWidget;

// What a page taller than the screen must bring into view: every scroll area
// that holds a widget scrolls as little as it takes to show a part of it
// whole (its start, where it is longer than the area shows).
namespace PageReveal {

// Shows rect (in inner's coordinates), inner scroll areas first.
void showRect(QWidget *inner, const QRect &rect);
// Scrolls view to the row of index, then shows that row on the page.
void showRow(QAbstractItemView *view, const QModelIndex &index);

} // namespace PageReveal
