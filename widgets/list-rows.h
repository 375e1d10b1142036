#pragma once

class QAbstractItemView;

// Lists and tables of the pages that must show a few rows whatever the
// screen: a page too low for them scrolls instead of shrinking a list to a
// strip.
namespace ListRows {

// Rows a panel list shows at least, the height of one row (the style's
// touch-sized rows), and the characters a row shows at least.
constexpr int shownRows = 3;
constexpr int rowHeight = 40;
constexpr int shownChars = 10;

// The height view takes beside its rows: its frame, its header while it has
// one, and its horizontal scroll bar when that is always shown.
int outerHeight(const QAbstractItemView *view);
// The height view needs to show rows rows of rowHeight pixels.
int heightFor(const QAbstractItemView *view, int rows, int rowHeight);

// The room an item of view keeps on either side of its text: the focus
// frame's margin and a pixel.
int textMargin(const QAbstractItemView *view);

// Keeps view at least heightFor(view, shownRows, rowHeight) high and wide
// enough for shownChars characters of its font.
void keepRows(QAbstractItemView *view);

} // namespace ListRows
