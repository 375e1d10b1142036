#include "access/record-list.h"

#include "core/helper.h"
#include "widgets/my-pin-frame.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTableWidget>

namespace {

const int rowHeight = 60;
const int tableRowHeight = 40;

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
        layout->addWidget(label, stretches.value(i, 1));
        labels->append(label);
    }
    listLayout->insertWidget(listLayout->count() - 1, frame);
    return frame;
}

void RecordList::select(int id)
{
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

void RecordList::showHistory(QTableWidget *table, const QList<QStringList> &rows, const QList<bool> &failed,
                             const QList<int> &widths)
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
    for (int column = 0; column < widths.size(); ++column)
        table->setColumnWidth(column, widths.at(column));
}
