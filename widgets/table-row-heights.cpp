#include "widgets/table-row-heights.h"

#include "widgets/list-rows.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <array>
#include <functional>
#include <numeric>

TableRowHeights::TableRowHeights(QTableView *table)
    : QObject(table)
    , table(table)
    , followed(table->model())
    , pass(new QTimer(this))
{
    pass->setSingleShot(true);
    pass->setInterval(0);
    connect(pass, &QTimer::timeout, this, &TableRowHeights::layOut);
    connect(table->horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column) { columnResized(column); });
    // A table widget's model outlives the view part of its table and resets
    // itself while it goes: from then on there is nothing to lay out.
    connect(table, &QObject::destroyed, this, [this] {
        if (followed)
            disconnect(followed, nullptr, this, nullptr);
    });
    connect(followed, &QAbstractItemModel::dataChanged, this, &TableRowHeights::cellsChanged);
    connect(followed, &QAbstractItemModel::rowsInserted, this, &TableRowHeights::rowsInserted);
    connect(followed, &QAbstractItemModel::rowsRemoved, this, &TableRowHeights::rowsRemoved);
    connect(followed, &QAbstractItemModel::rowsMoved, this, &TableRowHeights::forgetAll);
    connect(followed, &QAbstractItemModel::columnsInserted, this, &TableRowHeights::forgetAll);
    connect(followed, &QAbstractItemModel::columnsRemoved, this, &TableRowHeights::forgetAll);
    connect(followed, &QAbstractItemModel::columnsMoved, this, &TableRowHeights::forgetAll);
    connect(followed, &QAbstractItemModel::modelReset, this, &TableRowHeights::forgetAll);
    connect(followed, &QAbstractItemModel::layoutChanged, this, &TableRowHeights::forgetAll);
    table->installEventFilter(this);
    forgetAll();
}

// Only watches: every event goes on to the table.
bool TableRowHeights::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == table) {
        switch (event->type()) {
        case QEvent::Show:
            if (changed)
                pass->start();
            break;
        case QEvent::FontChange:
        case QEvent::StyleChange:
            forgetAll();
            break;
        default:
            break;
        }
    }
    return false;
}

void TableRowHeights::cellsChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // Other models than a table widget's may tell of no cell in particular.
    if (!topLeft.isValid() || !bottomRight.isValid() || topLeft.row() > bottomRight.row()
        || topLeft.column() > bottomRight.column()) {
        return;
    }
    if (topLeft.parent() != table->rootIndex())
        return;
    if (bottomRight.column() >= columns || bottomRight.row() * columns + bottomRight.column() >= heights.size()) {
        forgetAll();
        return;
    }
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row) {
        for (int column = topLeft.column(); column <= bottomRight.column(); ++column)
            heights[row * columns + column] = -1;
    }
    layOutLater();
}

void TableRowHeights::rowsInserted(const QModelIndex &parent, int first, int last)
{
    if (parent != table->rootIndex())
        return;
    if (first * columns > heights.size()) {
        forgetAll();
        return;
    }
    heights.insert(first * columns, (last - first + 1) * columns, -1);
    rowsChanged = true;
    layOutLater();
}

// The other rows keep their heights; the room kept for three rows may change.
void TableRowHeights::rowsRemoved(const QModelIndex &parent, int first, int last)
{
    if (parent != table->rootIndex())
        return;
    if ((last + 1) * columns > heights.size()) {
        forgetAll();
        return;
    }
    heights.remove(first * columns, (last - first + 1) * columns);
    rowsChanged = true;
    layOutLater();
}

void TableRowHeights::columnResized(int column)
{
    if (column >= columns) {
        forgetAll();
        return;
    }
    for (int at = column; at < heights.size(); at += columns)
        heights[at] = -1;
    layOutLater();
}

void TableRowHeights::forgetAll()
{
    unmeasureAll();
    layOutLater();
}

void TableRowHeights::unmeasureAll()
{
    const QAbstractItemModel *model = table->model();
    columns = model->columnCount(table->rootIndex());
    heights.fill(-1, model->rowCount(table->rootIndex()) * columns);
    rowsChanged = true;
}

void TableRowHeights::layOutLater()
{
    changed = true;
    if (table->isVisible())
        pass->start();
}

void TableRowHeights::layOut()
{
    if (!changed || !table->isVisible())
        return;
    changed = false;
    const QAbstractItemModel *model = table->model();
    const QModelIndex root = table->rootIndex();
    const int rows = model->rowCount(root);
    if (columns != model->columnCount(root) || heights.size() != rows * columns)
        unmeasureAll();
    QVector<int> shown;
    for (int column = 0; column < columns; ++column) {
        if (!table->isColumnHidden(column))
            shown << column;
    }
    QHeaderView *header = table->verticalHeader();
    // The rows in view stay under the finger: a row above them that grows or
    // shrinks moves the scroll, not them.
    const int firstShown = table->rowAt(0);
    const int firstTop = firstShown >= 0 ? table->rowViewportPosition(firstShown) : 0;
    // The grid line below a row is the row's, as the table's own measure has it.
    const int grid = table->showGrid() ? 1 : 0;
    bool resized = false;
    for (int row = 0; row < rows; ++row) {
        int *cells = heights.data() + row * columns;
        bool measured = false;
        int tallest = 0;
        for (int column : qAsConst(shown)) {
            if (cells[column] < 0) {
                cells[column] = table->sizeHintForIndex(model->index(row, column, root)).height();
                measured = true;
            }
            tallest = qMax(tallest, cells[column]);
        }
        if (!measured)
            continue;
        const int height = qBound(header->minimumSectionSize(), tallest + grid, header->maximumSectionSize());
        if (height != header->sectionSize(row)) {
            header->resizeSection(row, height);
            rowsChanged = true;
            resized = true;
        }
    }
    if (rowsChanged)
        keepRowsShown();
    rowsChanged = false;
    if (resized && firstShown >= 0 && table->verticalScrollMode() == QAbstractItemView::ScrollPerPixel) {
        // The scroll bar takes the rows' new range first.
        table->doItemsLayout();
        QScrollBar *bar = table->verticalScrollBar();
        bar->setValue(bar->value() + table->rowViewportPosition(firstShown) - firstTop);
    }
}

// Room for the three tallest rows, so that any three rows show whole at once;
// a table of fewer rows keeps room for rows of the default height.
void TableRowHeights::keepRowsShown()
{
    std::array<int, ListRows::shownRows> tallest;
    tallest.fill(table->verticalHeader()->defaultSectionSize());
    const int rows = table->model()->rowCount(table->rootIndex());
    for (int row = 0; row < rows; ++row) {
        const int height = table->rowHeight(row);
        if (height <= tallest.back() || table->isRowHidden(row))
            continue;
        tallest.back() = height;
        std::sort(tallest.begin(), tallest.end(), std::greater<int>());
    }
    table->setMinimumHeight(ListRows::outerHeight(table) + std::accumulate(tallest.cbegin(), tallest.cend(), 0));
}
