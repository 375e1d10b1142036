#include "widgets/message-line.h"

#include "widgets/page-reveal.h"
#include "widgets/page-scroll-watcher.h"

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
    shownWhere = PageScrollWatcher::handlingUserInput() || !PageScrollWatcher::userHoldsFocus();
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

void MessageLine::reveal()
{
    if (!shownWhere || !label->isVisible() || label->text().isEmpty())
        return;
    PageReveal::showRect(label, label->rect());
}
