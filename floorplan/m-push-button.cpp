/*
 * Turns mouse presses on a picture into clicks: one on release, or a series while held. A press
 * arms the button and, if it repeats, starts the timer with the delay; the first tick switches the
 * timer to the interval. Set the pictures before the text, since the caption is fitted to the
 * picture's size.
 */
#include "floorplan/m-push-button.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/tap-slop.h"

#include <QFont>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QTimer>

MPushButton::MPushButton(QGraphicsItem *parent)
    : QGraphicsPixmapItem(parent)
    , timer(new QTimer(this))
{
    connect(timer, &QTimer::timeout, this, &MPushButton::timerTimeout);
}

QString MPushButton::text() const
{
    return caption ? caption->toPlainText() : QString();
}

void MPushButton::setPixmaps(QPixmap *pix, QPixmap *pixPress)
{
    // Copies: the caller's pictures may go away before the button.
    pixNormal = pix ? *pix : QPixmap();
    pixPressed = pixPress ? *pixPress : QPixmap();
    setPixmap(pixNormal);
}

void MPushButton::setId(int newId)
{
    id = newId;
}

void MPushButton::setAutoClick(bool on)
{
    autoClick = on;
}

void MPushButton::setAutoDelay(int d)
{
    delay = d;
    timer->setInterval(d);
}

void MPushButton::setAutoInterval(int i)
{
    interval = i;
}

bool MPushButton::repeats() const
{
    // A zero interval would fire without pause: no repeat then.
    return autoClick && interval > 0;
}

void MPushButton::emitClick()
{
    if (id < 1)
        emit clicked();
    else
        emit clicked(id);
}

void MPushButton::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mousePressEvent(event);
    // The base handler ignores the press unless the item is movable or selectable, and an ignored
    // press brings no move or release events, so accept must follow it.
    event->accept();
    pressed = true;
    pressPos = event->screenPos();
    setPixmap(pixPressed);
    emit press();
    if (repeats()) {
        timer->setInterval(delay);
        timer->start();
    }
}

void MPushButton::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseMoveEvent(event);
    // Disarming is final for this press: moving back doesn't revive the click or the repeat.
    if (!pressed || movedPastTap(pressPos, event->screenPos())) {
        pressed = false;
        setPixmap(pixNormal);
        timer->stop();
    }
}

void MPushButton::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsPixmapItem::mouseReleaseEvent(event);
    setPixmap(pixNormal);
    emit release();
    if (!pressed)
        return;
    pressed = false;
    if (!repeats()) {
        emitClick();
        return;
    }
    timer->stop();
    // With delay 500 and interval 100, a release at 300 ms finds the timer still at 500 and clicks
    // once here; a release at 750 ms adds nothing to the ticks at 500, 600 and 700.
    if (timer->interval() != interval)
        emitClick();
    timer->setInterval(delay);
}

void MPushButton::timerTimeout()
{
    emitClick();
    if (timer->interval() != interval)
        timer->setInterval(interval);
}

void MPushButton::setText(QString text, bool fold, bool alignLeft)
{
    const QRectF b = boundingRect();
    // The font is fitted to the first text only; later texts keep its size and vertical place.
    if (!caption) {
        caption = new QGraphicsTextItem(this);
        caption->setPlainText(text);
        caption->setDefaultTextColor(Qt::white);
        QFont font(Singleton::getInstance()->fontName);
        fontSize = Helper::fitFontToItem(this, caption, font, 80);
        font.setPointSize(fontSize);
        caption->setFont(font);
        if (fold)
            foldTextItem(text, alignLeft);
        caption->setY(b.height() / 2 - caption->boundingRect().height() / 2);
    } else {
        caption->setPlainText(text);
        if (fold)
            foldTextItem(text, alignLeft);
    }
    caption->setX(alignLeft ? 5 : b.width() / 2 - caption->boundingRect().width() / 2);
}

int MPushButton::getFontSize()
{
    return fontSize;
}

void MPushButton::foldTextItem(QString text, bool alignLeft)
{
    if (!caption)
        return;
    const int margin = alignLeft ? 5 : 0;
    // Drops one letter per pass: "Kitchen" becomes "Kitche...", then "Kitch...". An emptied text
    // ends the loop with just the dots left.
    while (caption->boundingRect().width() + margin > boundingRect().width() && !text.isEmpty()) {
        text.chop(1);
        caption->setPlainText(text + QStringLiteral("..."));
    }
}
