#include "widgets/message-line.h"

#include "core/helper.h"
#include "widgets/info-page.h"
#include "widgets/page-scroll-watcher.h"
#include "widgets/popup-support.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

// A layout request climbs one level of widgets per round of posted events:
// from the line through its page's layouts to the scroll areas around it.
const int layoutRounds = 8;
// The popup's information icon (InfoPage's type).
const int infoType = 2;

} // namespace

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
    hideOver();
    atTap = PageScrollWatcher::handlingUserInput();
    mustBeSeen = atTap || !PageScrollWatcher::userHoldsFocus();
    if (!mustBeSeen || text.isEmpty() || telling)
        return;
    // After what the tap or answer does at once, which may turn the page.
    telling = true;
    QMetaObject::invokeMethod(this, &MessageLine::tellUnseen, Qt::QueuedConnection);
}

void MessageLine::clear()
{
    timer->stop();
    label->clear();
    label->hide();
    hideOver();
}

void MessageLine::tellUnseen()
{
    telling = false;
    // A line of a page not shown tells no one.
    if (!mustBeSeen || label->text().isEmpty() || !label->isVisible())
        return;
    for (int round = 0; round < layoutRounds; ++round)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QScrollArea *shown = page();
    if (!shown || shownWhole())
        return;
    if (atTap)
        popUp(shown);
    else
        showOver(shown);
}

QScrollArea *MessageLine::page() const
{
    QScrollArea *outermost = nullptr;
    for (QWidget *up = label->parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up); area && area->widget() && area->widget()->isAncestorOf(label))
            outermost = area;
    }
    return outermost;
}

bool MessageLine::shownWhole() const
{
    for (QWidget *up = label->parentWidget(); up; up = up->parentWidget()) {
        auto *area = qobject_cast<QScrollArea *>(up);
        if (!area || !area->widget() || !area->widget()->isAncestorOf(label))
            continue;
        const QRect at(label->mapTo(area->viewport(), QPoint(0, 0)), label->size());
        if (!area->viewport()->rect().contains(at))
            return false;
    }
    return true;
}

void MessageLine::popUp(QScrollArea *shown)
{
    auto *popup = new InfoPage(nullptr, shown);
    popup->setContent(label->text().toHtmlEscaped(), infoType);
    // Over the middle of the part of the page shown, as wide as half of it.
    QRect middle(0, 0, shown->width() / 2, shown->height() / 3);
    middle.moveCenter(shown->mapToGlobal(shown->rect().center()));
    Popup::place(popup, middle);
    popup->start(true);
}

void MessageLine::showOver(QScrollArea *shown)
{
    if (!over) {
        over = new QLabel(shown);
        over->setTextFormat(Qt::PlainText);
        over->setWordWrap(true);
        over->setAlignment(Qt::AlignCenter);
        // The page under it takes the taps.
        over->setAttribute(Qt::WA_TransparentForMouseEvents);
        Helper::setStyleProperty(over, QStringLiteral("messageOver"), true);
        connect(shown->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
            if (shownWhole())
                hideOver();
        });
    }
    over->setText(label->text());
    const QRect view = shown->viewport()->geometry();
    over->ensurePolished();
    const int height = over->heightForWidth(view.width());
    over->setGeometry(view.left(), view.bottom() + 1 - height, view.width(), height);
    over->raise();
    over->show();
    QCoreApplication::instance()->installEventFilter(this);
}

void MessageLine::hideOver()
{
    if (!over || over->isHidden())
        return;
    over->hide();
    QCoreApplication::instance()->removeEventFilter(this);
}

// The user's next tap, anywhere: the message was read.
bool MessageLine::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::TouchBegin)
        hideOver();
    return QObject::eventFilter(watched, event);
}
