#include "widgets/message-line.h"

#include "core/helper.h"
#include "widgets/info-page.h"
#include "widgets/page-scroll-watcher.h"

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
    label->installEventFilter(this);
    clear();
}

void MessageLine::show(const QString &text)
{
    if (text.isEmpty()) {
        clear();
        return;
    }
    label->setText(text);
    label->show();
    timer->start();
    hideOver();
    atTap = PageScrollWatcher::handlingUserInput();
    mustBeSeen = atTap || !PageScrollWatcher::userTypedSinceRequest();
    if (!mustBeSeen || telling)
        return;
    // After what the tap or answer does at once, which may turn the page.
    telling = true;
    QMetaObject::invokeMethod(this, &MessageLine::tellUnseen, Qt::QueuedConnection);
}

// A line shown keeps its room, empty: a page scrolled to its bottom would
// shrink under the finger, and a list sharing the page with the line would
// grow at its end, each moving what the user is about to tap.
void MessageLine::clear()
{
    timer->stop();
    label->clear();
    hideOver();
    if (label->isVisible())
        label->setMinimumHeight(label->height());
    else
        giveBackRoom();
}

void MessageLine::giveBackRoom()
{
    if (!label->text().isEmpty() || label->isVisible())
        return;
    label->hide();
    label->setMinimumHeight(0);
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
    // Over the middle of the part of the page shown, as wide as half of it.
    // The popup takes no taps from the page: a tap on the same button again
    // says the same word, in the popup that says it already.
    QRect middle(0, 0, shown->width() / 2, shown->height() / 3);
    middle.moveCenter(shown->mapToGlobal(shown->rect().center()));
    InfoPage::say(label->text().toHtmlEscaped(), infoType, shown, middle);
}

void MessageLine::showOver(QScrollArea *shown)
{
    if (!over) {
        over = new QLabel(shown);
        over->setTextFormat(Qt::PlainText);
        over->setWordWrap(true);
        over->setAlignment(Qt::AlignCenter);
        // A tap on the message reaches nothing hidden under it.
        over->installEventFilter(this);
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

// The user's next tap, anywhere: the message was read. One on the message
// itself goes no further. The line's room goes once its page is hidden,
// where giving it back moves nothing the user sees.
bool MessageLine::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // As the window hands it to the widget under the finger: a press that
    // reached the window only is yet to find the message there.
    const bool press = (type == QEvent::MouseButtonPress || type == QEvent::TouchBegin) && watched->isWidgetType();
    if (watched == label && type == QEvent::Hide && label->text().isEmpty()) {
        QMetaObject::invokeMethod(this, &MessageLine::giveBackRoom, Qt::QueuedConnection);
    } else if (over && watched == over.data()) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            if (press)
                hideOver();
            return true;
        default:
            break;
        }
    } else if (press) {
        hideOver();
    }
    return QObject::eventFilter(watched, event);
}
