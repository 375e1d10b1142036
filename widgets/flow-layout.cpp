#include "widgets/flow-layout.h"

#include <QAbstractScrollArea>
#include <QBoxLayout>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QWidget>

FlowLayout::FlowLayout(QWidget *parent)
    : QLayout(parent)
{
}

FlowLayout::~FlowLayout()
{
    qDeleteAll(items);
}

void FlowLayout::addItem(QLayoutItem *item)
{
    items.append(item);
}

int FlowLayout::count() const
{
    return items.size();
}

QLayoutItem *FlowLayout::itemAt(int index) const
{
    return items.value(index);
}

QLayoutItem *FlowLayout::takeAt(int index)
{
    return index >= 0 && index < items.size() ? items.takeAt(index) : nullptr;
}

Qt::Orientations FlowLayout::expandingDirections() const
{
    return Qt::Horizontal;
}

bool FlowLayout::hasHeightForWidth() const
{
    return true;
}

int FlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

// As narrow as its widest widget: everything else wraps.
QSize FlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem *item : items)
        size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

// One line of everything.
QSize FlowLayout::sizeHint() const
{
    int width = 0;
    int height = 0;
    for (const QLayoutItem *item : items) {
        if (item->isEmpty())
            continue;
        width += item->sizeHint().width() + (width > 0 ? spacing() : 0);
        height = qMax(height, item->sizeHint().height());
    }
    const QMargins m = contentsMargins();
    return QSize(width + m.left() + m.right(), height + m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

// A view or list has no height of its own to ask for (an empty one asks for
// next to none): on a line it gets a box of three quarters of its width, up
// to maxViewHeight.
int FlowLayout::heightOf(QLayoutItem *item, int width)
{
    const int maxViewHeight = 300;
    int height = item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
    // A widget's layout that wraps (a holder) asks its preferred height for
    // the width, which counts a list that gives up its preferred height as
    // none at all: the list keeps its minimum, and so does the holder.
    if (const QWidget *widget = item->widget()) {
        const QLayout *layout = widget->layout();
        if (layout && layout->hasHeightForWidth()) {
            const QMargins m = widget->contentsMargins();
            height = qMax(height, layout->minimumHeightForWidth(width - m.left() - m.right()) + m.top() + m.bottom());
        }
    }
    if (qobject_cast<QAbstractScrollArea *>(item->widget()))
        height = qMax(height, qMin(width * 3 / 4, maxViewHeight));
    return qMax(height, item->minimumSize().height());
}

bool FlowLayout::isCaptionOf(QLayoutItem *item, QLayoutItem *next)
{
    const auto *label = qobject_cast<const QLabel *>(item->widget());
    return label && label->buddy() && label->buddy() == next->widget();
}

// Fills lines from the left; returns the height used.
int FlowLayout::arrange(const QRect &rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    const int gap = qMax(0, spacing());
    QList<QLayoutItem *> shown;
    for (QLayoutItem *item : items) {
        if (!item->isEmpty())
            shown << item;
    }
    const auto widthOf = [&area](const QLayoutItem *item) {
        return qMin(qMax(item->sizeHint().width(), item->minimumSize().width()), qMax(area.width(), 1));
    };
    int y = area.top();
    int start = 0;
    while (start < shown.size()) {
        // The line: as many as fit, at least one.
        int end = start + 1;
        int used = widthOf(shown.at(start));
        while (end < shown.size()) {
            int needed = gap + widthOf(shown.at(end));
            // A caption goes to the line of its field.
            if (end + 1 < shown.size() && isCaptionOf(shown.at(end), shown.at(end + 1)))
                needed += gap + widthOf(shown.at(end + 1));
            if (used + needed > area.width())
                break;
            used += gap + widthOf(shown.at(end));
            ++end;
        }
        int lineHeight = 0;
        int growing = 0;
        for (int i = start; i < end; ++i) {
            QLayoutItem *item = shown.at(i);
            const int width = widthOf(item);
            lineHeight = qMax(lineHeight, heightOf(item, width));
            if (item->expandingDirections() & Qt::Horizontal)
                ++growing;
        }
        if (apply) {
            const int extra = qMax(0, area.width() - used);
            int x = area.left();
            for (int i = start; i < end; ++i) {
                QLayoutItem *item = shown.at(i);
                int width = widthOf(item);
                if (growing > 0 && (item->expandingDirections() & Qt::Horizontal))
                    width += extra / growing;
                item->setGeometry(QRect(x, y, width, lineHeight));
                x += width + gap;
            }
        }
        y += lineHeight + gap;
        start = end;
    }
    const int height = shown.isEmpty() ? 0 : y - gap - area.top();
    const QMargins m = contentsMargins();
    return height + m.top() + m.bottom();
}

bool FlowLayout::wrap(QLayout *row)
{
    auto *grid = qobject_cast<QGridLayout *>(row);
    auto *box = qobject_cast<QBoxLayout *>(row);
    if (!box && !grid) {
        qWarning() << "FlowLayout::wrap neither a box nor a grid:" << row;
        return false;
    }
    auto *parentLayout = qobject_cast<QLayout *>(row->parent());
    auto *owner = qobject_cast<QWidget *>(row->parent());
    if (!parentLayout && !owner) {
        qWarning() << "FlowLayout::wrap the row has no place:" << row;
        return false;
    }

    // The reading order: a grid keeps its items in the order they were
    // added, which need not be the order of its rows and columns.
    QList<QLayoutItem *> taken;
    QList<int> places;
    while (row->itemAt(0)) {
        int place = places.size();
        if (grid) {
            int r = 0;
            int c = 0;
            int rs = 0;
            int cs = 0;
            grid->getItemPosition(0, &r, &c, &rs, &cs);
            place = r * 1000 + c;
        }
        QLayoutItem *item = row->takeAt(0);
        int at = 0;
        while (at < places.size() && places.at(at) <= place)
            ++at;
        places.insert(at, place);
        taken.insert(at, item);
    }

    // Holders are made inside the row's widget: a widget moved out of its
    // window and back walks the window's whole focus chain twice.
    QWidget *const home = parentLayout ? parentLayout->parentWidget() : owner;
    auto *flow = new FlowLayout;
    flow->setObjectName(row->objectName());
    flow->setSpacing(row->spacing() >= 0 ? row->spacing() : 6);
    for (QLayoutItem *item : qAsConst(taken)) {
        if (QWidget *widget = item->widget()) {
            flow->addWidget(widget);
            delete item;
        } else if (QLayout *inner = item->layout()) {
            // An inner layout goes whole into a widget of its own.
            auto *holder = new QWidget(home);
            holder->setObjectName(inner->objectName() + QStringLiteral("Holder"));
            inner->setParent(nullptr);
            holder->setLayout(inner);
            flow->addWidget(holder);
        } else {
            delete item; // a spacer: a flow has no room to fill
        }
    }

    if (parentLayout) {
        flow->setContentsMargins(0, 0, 0, 0);
        auto *holder = new QWidget(home);
        holder->setObjectName(row->objectName() + QStringLiteral("Holder"));
        holder->setLayout(flow);
        const int index = parentLayout->indexOf(row);
        if (auto *parentGrid = qobject_cast<QGridLayout *>(parentLayout)) {
            int r = 0;
            int c = 0;
            int rs = 1;
            int cs = 1;
            parentGrid->getItemPosition(index, &r, &c, &rs, &cs);
            parentGrid->takeAt(index);
            parentGrid->addWidget(holder, r, c, rs, cs);
        } else if (auto *parentBox = qobject_cast<QBoxLayout *>(parentLayout)) {
            const int stretch = parentBox->stretch(index);
            parentBox->takeAt(index);
            parentBox->insertWidget(index, holder, stretch);
        } else {
            parentLayout->takeAt(index);
            parentLayout->addWidget(holder);
        }
        delete row;
    } else {
        flow->setContentsMargins(row->contentsMargins());
        delete row;
        owner->setLayout(flow);
    }
    return true;
}
