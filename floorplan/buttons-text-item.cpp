/*
 * Draws a rounded cell with centred text and turns a tap on its middle half into a signal carrying
 * the item's id. One gradient colours the outline: setDecoration changes its stops and paint uses
 * it for the pen. Sizing has an order: setHeight first, because calcWidth and setWidth work from
 * the stored height, then setWidth, then setFont, which centres the text in the rectangle of that
 * moment. A press raises a flag, a move beyond the tap limit clears it, and the release reports a
 * tap if it still stands.
 */
#include "floorplan/buttons-text-item.h"

#include "core/singleton.h"
#include "floorplan/tap-slop.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QPainter>

ButtonsTextItem::ButtonsTextItem(QGraphicsItem *parent, QString text, int id, int stop)
    : QGraphicsRectItem(parent)
    , item_id(id)
    , stopActive(stop)
    , textItemPtr(new QGraphicsTextItem(this))
    , font(Singleton::getInstance()->fontNameDroid)
{
    textItemPtr->setDefaultTextColor(Qt::white);
    textItemPtr->setPlainText(text);
    setDecoration(PixNormal, 0);
}

QString ButtonsTextItem::text() const
{
    return textItemPtr->toPlainText();
}

void ButtonsTextItem::centreText()
{
    const QRectF b = boundingRect();
    const QRectF t = textItemPtr->boundingRect();
    textItemPtr->setPos(b.width() / 2 - t.width() / 2, b.height() / 2 - t.height() / 2);
}

// Recentres sideways only; the vertical position stays where centreText put it.
void ButtonsTextItem::setText(QString t)
{
    textItemPtr->setPlainText(t);
    textItemPtr->setX(boundingRect().width() / 2 - textItemPtr->boundingRect().width() / 2);
}

// Shrinks the font pixel by pixel from a quarter of the height until the text fits a third of the
// view, stopping at 1 px so that the loop ends. A height of 120 starts at 30 px and adds 60 to the
// text width as padding.
int ButtonsTextItem::calcWidth()
{
    const int limit = Singleton::getInstance()->viewWidth / 3;
    int size = qMax(1, height / 4);
    for (;;) {
        font.setPixelSize(size);
        textItemPtr->setFont(font);
        if (textItemPtr->boundingRect().width() <= limit || size <= 1)
            break;
        --size;
    }
    return int(textItemPtr->boundingRect().width() + height / 2);
}

QFont ButtonsTextItem::getFont()
{
    return font;
}

void ButtonsTextItem::setFont(QFont f)
{
    font = f;
    textItemPtr->setFont(f);
    centreText();
}

void ButtonsTextItem::setHeight(int h)
{
    height = h;
}

void ButtonsTextItem::setWidth(int w)
{
    // The rectangle takes two thirds of the height: 120 gives 80.
    setRect(0, 0, w, 2 * height / 3);
    gradient.setStart(0, 0);
    gradient.setFinalStop(w, 0);
}

void ButtonsTextItem::setDecoration(PixmapStatus pixStatus, int leftOrRight)
{
    lastStatus = pixStatus;
    lastSide = leftOrRight;
    const QColor grey(Qt::gray);
    const QColor red(Qt::red);
    const QColor orange(QStringLiteral("#FFA500"));
    auto stops = [this](const QList<QColor> &colours) {
        const qreal positions[] = {0, 0.25, 0.5, 0.75, 1};
        for (int i = 0; i < 5; ++i) {
            if (colours.at(i).isValid())
                gradient.setColorAt(positions[i], colours.at(i));
        }
    };
    // An invalid colour makes the lambda skip that position, so the stop an earlier call set there
    // stays.
    const QColor keep;
    switch (pixStatus) {
    case PixNormal:
    case PixInactive:
        stops({grey, grey, grey, grey, grey});
        break;
    case PixPressed:
        if (leftOrRight == -1)
            stops({orange, orange, grey, keep, grey});
        else if (leftOrRight == 1)
            stops({grey, keep, grey, orange, orange});
        else
            stops({grey, orange, orange, orange, grey});
        break;
    case PixHeld:
        if (leftOrRight == -1)
            stops({red, red, grey, keep, grey});
        else if (leftOrRight == 1)
            stops({grey, keep, grey, red, red});
        else
            stops({grey, keep, keep, keep, grey});
        break;
    default:
        qWarning() << "ButtonsTextItem::setDecoration unknown pixStatus:" << pixStatus;
    }
    update();
}

void ButtonsTextItem::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *)
{
    painter->setBrush(QBrush(Qt::black));
    painter->setPen(QPen(QBrush(gradient), 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter->drawRoundedRect(rect(), 10, 10);
}

void ButtonsTextItem::mousePressEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mousePressEvent(event);
    emit layerPressed();
    const qreal x = event->pos().x();
    const qreal w = rect().width();
    // With a width of 200 a press counts between x 50 and 150. Elsewhere, or with stopActive 0, it
    // is ignored so that the item beneath can have it.
    if (!stopActive || x <= w / 4 || x >= w * 3 / 4) {
        event->ignore();
        return;
    }
    event->accept();
    pressPos = event->screenPos();
    pressed = true;
    setDecoration(PixPressed, 0);
}

void ButtonsTextItem::mouseMoveEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseMoveEvent(event);
    // The flag stays down even if the pointer comes back, so this gesture can no longer click.
    if (!pressed || movedPastTap(pressPos, event->screenPos())) {
        pressed = false;
        setDecoration(PixNormal, 0);
    }
}

void ButtonsTextItem::mouseReleaseEvent(QGraphicsSceneMouseEvent *event)
{
    QGraphicsRectItem::mouseReleaseEvent(event);
    if (pressed) {
        setDecoration(PixNormal, 0);
        emit stopClicked(item_id);
    }
    emit layerReleased();
    pressed = false;
}
