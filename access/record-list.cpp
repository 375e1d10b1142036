#include "access/record-list.h"

#include "core/helper.h"
#include "widgets/my-pin-frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QStyle>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTableWidget>

#include <functional>
#include <utility>

namespace {

const int rowHeight = 60;
const int tableRowHeight = 40;

// A cell as wide as its column's share of the row, whatever its text asks:
// so every row, the header too, splits the width alike and the columns line
// up as one table.
void fitToColumn(QLabel *label)
{
    label->setSizePolicy(QSizePolicy::Ignored, label->sizePolicy().verticalPolicy());
}

// The width of a cell's widest word (of its whole text when it does not
// wrap), with the cell's margins and the few pixels QLabel keeps beside its
// text.
int widestWord(QLabel *label)
{
    label->ensurePolished();
    const QFontMetrics metrics = label->fontMetrics();
    const QStringList words = label->wordWrap()
        ? label->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)
        : QStringList{label->text()};
    int widest = 0;
    for (const QString &word : words)
        widest = qMax(widest, metrics.horizontalAdvance(word));
    const QMargins margins = label->contentsMargins();
    return widest + margins.left() + margins.right() + 2 * label->margin() + 4;
}

// A text changed in a row asks the list for a new layout: the columns then
// take the width of their widest word again.
class ColumnWatch : public QObject
{
public:
    ColumnWatch(QWidget *list, std::function<void()> align)
        : QObject(list), align(std::move(align))
    {
        list->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            align();
        return false;
    }

private:
    std::function<void()> align;
};

void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QLayout *inner = item->layout())
            clearLayout(inner);
        delete item->widget();
        delete item;
    }
}

} // namespace

RecordList::RecordList(QWidget *owner, QScrollArea *area, const QStringList &titles, const QList<int> &stretches)
    : listWidget(new QWidget(owner)), listLayout(new QVBoxLayout(listWidget)), titles(titles), stretches(stretches)
{
    listWidget->setProperty("mainPage", true);
    listLayout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    area->setWidget(listWidget);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    new ColumnWatch(listWidget, [this] { alignColumns(); });
}

// Every cell of a column is as wide as the column's widest word at least, so
// that no word is cut and the columns still line up.
void RecordList::alignColumns()
{
    QList<QList<QLabel *>> rows;
    for (QObject *child : listWidget->children()) {
        auto *row = qobject_cast<QFrame *>(child);
        if (!row || !row->layout())
            continue;
        QList<QLabel *> cells;
        for (int i = 0; i < row->layout()->count(); ++i) {
            if (auto *label = qobject_cast<QLabel *>(row->layout()->itemAt(i)->widget()))
                cells << label;
        }
        rows << cells;
    }
    for (int column = 0; column < titles.size(); ++column) {
        int needed = 0;
        for (const QList<QLabel *> &cells : qAsConst(rows)) {
            if (column < cells.size())
                needed = qMax(needed, widestWord(cells.at(column)));
        }
        for (const QList<QLabel *> &cells : qAsConst(rows)) {
            if (column < cells.size() && cells.at(column)->minimumWidth() != needed)
                cells.at(column)->setMinimumWidth(needed);
        }
    }
}

void RecordList::clear()
{
    clearLayout(listLayout);
    listSpacer = nullptr;
}

void RecordList::rebuild()
{
    clear();
    auto *frame = new QFrame(listWidget);
    frame->setMinimumHeight(rowHeight);
    auto *layout = new QHBoxLayout(frame);
    for (int i = 0; i < titles.size(); ++i) {
        auto *label = new QLabel(titles.at(i), frame);
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        fitToColumn(label);
        Helper::setStyleProperty(label, QStringLiteral("decorative"), true);
        layout->addWidget(label, stretches.value(i, 1));
    }
    listLayout->addWidget(frame);
    listSpacer = new QSpacerItem(20, 88, QSizePolicy::Expanding, QSizePolicy::Expanding);
    listLayout->addItem(listSpacer);
}

MyPinFrame *RecordList::addRow(int id, QList<QLabel *> *labels, int wrappedColumns)
{
    auto *frame = new MyPinFrame(listWidget);
    frame->setMinimumHeight(rowHeight);
    frame->setFrameId(id);
    auto *layout = new QHBoxLayout(frame);
    labels->clear();
    for (int i = 0; i < titles.size(); ++i) {
        auto *label = new QLabel(frame);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(i < wrappedColumns);
        fitToColumn(label);
        layout->addWidget(label, stretches.value(i, 1));
        labels->append(label);
    }
    listLayout->insertWidget(listLayout->count() - 1, frame);
    if (id == selectedId && id != 0)
        setRowSelected(frame, true);
    return frame;
}

void RecordList::select(int id)
{
    selectedId = id;
    for (MyPinFrame *row : listWidget->findChildren<MyPinFrame *>(QString(), Qt::FindDirectChildrenOnly))
        setRowSelected(row, row->frameId() == id && id != 0);
}

void RecordList::setRowSelected(QWidget *row, bool selected)
{
    Helper::setStyleProperty(row, QStringLiteral("selected"), selected);
    for (QLabel *label : row->findChildren<QLabel *>()) {
        label->style()->unpolish(label);
        label->style()->polish(label);
    }
}

void RecordList::showHistory(QTableWidget *table, const QList<QStringList> &rows, const QList<bool> &failed)
{
    table->clearContents();
    table->setRowCount(rows.size());
    for (int row = 0; row < rows.size(); ++row) {
        table->setRowHeight(row, tableRowHeight);
        const QStringList &texts = rows.at(row);
        for (int column = 0; column < texts.size(); ++column) {
            auto *item = new QTableWidgetItem(texts.at(column));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            if (column == texts.size() - 1 && failed.value(row))
                item->setBackground(Qt::red);
            table->setItem(row, column, item);
        }
    }
    table->verticalHeader()->hide();
    // A row is one line high: a text longer than its column ends in an
    // ellipsis rather than in a second line that the row cuts off.
    table->setWordWrap(false);
    table->setTextElideMode(Qt::ElideRight);
    // The date and time show whole; the other columns share the rest of the
    // table's width, so that it never scrolls sideways.
    QHeaderView *header = table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Stretch);
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}
