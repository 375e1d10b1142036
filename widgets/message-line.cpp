#include "widgets/message-line.h"

#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

MessageLine::MessageLine(QLabel *label, int shownMs, QObject *parent)
    : QObject(parent), label(label), timer(new QTimer(this))
{
    label->setTextFormat(Qt::PlainText);
    // A long message takes more lines, never more width than the page has.
    label->setWordWrap(true);
    timer->setSingleShot(true);
    timer->setInterval(shownMs);
    connect(timer, &QTimer::timeout, this, &MessageLine::clear);
    clear();
}

void MessageLine::show(const QString &text)
{
    label->setText(text);
    label->setVisible(!text.isEmpty());
    timer->start();
    watchPlace();
    reveal();
}

void MessageLine::clear()
{
    timer->stop();
    label->clear();
    label->hide();
}

void MessageLine::watchPlace()
{
    if (watching)
        return;
    watching = true;
    label->installEventFilter(this);
    for (QWidget *up = label->parentWidget(); up; up = up->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(up)) {
            for (QScrollBar *bar : {scroll->verticalScrollBar(), scroll->horizontalScrollBar()})
                connect(bar, &QScrollBar::rangeChanged, this, &MessageLine::keepInView);
        }
    }
}

bool MessageLine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize)
        keepInView();
    return QObject::eventFilter(watched, event);
}

void MessageLine::keepInView()
{
    if (timer->isActive())
        reveal();
}

namespace {

// The scroll bar's value that shows the span from first to last (inclusive)
// in shown pixels, moved as little as it takes; a span longer than what
// shows keeps its start in view.
int valueShowing(const QScrollBar *bar, int first, int last, int shown)
{
    int value = bar->value();
    if (last + 1 > value + shown)
        value = last + 1 - shown;
    if (first < value)
        value = first;
    return value;
}

} // namespace

void MessageLine::reveal()
{
    if (!label->isVisible() || label->text().isEmpty())
        return;
    for (QWidget *up = label->parentWidget(); up; up = up->parentWidget()) {
        auto *scroll = qobject_cast<QScrollArea *>(up);
        if (!scroll || !scroll->widget())
            continue;
        // The whole line, its last row of pixels included.
        const QRect at(label->mapTo(scroll->widget(), QPoint(0, 0)), label->size());
        const QSize shown = scroll->viewport()->size();
        QScrollBar *down = scroll->verticalScrollBar();
        down->setValue(valueShowing(down, at.top(), at.bottom(), shown.height()));
        QScrollBar *across = scroll->horizontalScrollBar();
        across->setValue(valueShowing(across, at.left(), at.right(), shown.width()));
    }
}
