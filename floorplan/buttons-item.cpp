/*
 * Builds a popup row from two side buttons and a middle cell on an invisible rectangle, and passes
 * their signals on as its own. The calls have an order: setActiveMode stores the flags, init
 * creates the cells from them, and alignItems places the cells, which it uses without a null
 * check. The side buttons also report their status straight to the middle cell, which adapts its
 * decoration.
 */
#include "floorplan/buttons-item.h"

#include "core/singleton.h"
#include "floorplan/buttons-pixmap-item.h"
#include "floorplan/buttons-text-item.h"

#include <QGraphicsRectItem>
#include <QPen>

ButtonsItem::ButtonsItem(QGraphicsItem *parent, QString text, int eid, int id)
    : row(new QGraphicsRectItem(parent))
    , item_id(id)
    , button_eid(eid)
    , rowText(text)
{
    // The row only groups the cells. Without a pen its bounding rectangle equals its rectangle,
    // with no margin for a line.
    row->setPen(Qt::NoPen);
    row->setBrush(Qt::NoBrush);
}

ButtonsItem::~ButtonsItem()
{
    clear();
}

// textItem is a guarded pointer to a child of the row, so once init has run, a null there means
// the row is gone as well and must not be deleted again. Before init there is no cell to judge by,
// and built tells that case apart.
void ButtonsItem::clear()
{
    // A scene that deleted the popup took the row (and its cell) with it.
    if (!built || textItem)
        delete row;
    // With the pointers null, the clear in the destructor finds nothing left to delete after an
    // earlier call.
    row = nullptr;
    textItem = nullptr;
    upItem = downItem = nullptr;
}

// Only stores the flags; cells that init has already created do not change.
void ButtonsItem::setActiveMode(int upShort, int upLong, int downShort, int downLong, int stop)
{
    upShortActive = upShort;
    upLongActive = upLong;
    downShortActive = downShort;
    downLongActive = downLong;
    stopActive = stop;
}

void ButtonsItem::init()
{
    built = true;
    textItem = new ButtonsTextItem(row, rowText, item_id, stopActive);
    // The last argument is the side: a negative one picks the left pictures, any other the right
    // ones.
    upItem = new ButtonsPixmapItem(row, button_eid, item_id, upShortActive, upLongActive, -1);
    downItem = new ButtonsPixmapItem(row, button_eid, item_id, downShortActive, downLongActive, 1);
    // The height is cut to a whole number: 63.5 becomes 63.
    textItem->setHeight(int(downItem->boundingRect().height()));

    connect(upItem, &ButtonsPixmapItem::shortClicked, this, &ButtonsItem::upShortClicked);
    connect(upItem, &ButtonsPixmapItem::longPressed, this, &ButtonsItem::upLongPressed);
    connect(upItem, &ButtonsPixmapItem::longReleased, this, &ButtonsItem::upLongReleased);
    connect(downItem, &ButtonsPixmapItem::shortClicked, this, &ButtonsItem::downShortClicked);
    connect(downItem, &ButtonsPixmapItem::longPressed, this, &ButtonsItem::downLongPressed);
    connect(downItem, &ButtonsPixmapItem::longReleased, this, &ButtonsItem::downLongReleased);
    connect(textItem, &ButtonsTextItem::stopClicked, this, &ButtonsItem::stopClicked);
    for (ButtonsPixmapItem *button : {upItem, downItem}) {
        connect(button, &ButtonsPixmapItem::layerPressed, this, &ButtonsItem::layerPressed);
        connect(button, &ButtonsPixmapItem::layerReleased, this, &ButtonsItem::layerReleased);
        // The signal carries the side along with the status, so one slot can serve both buttons.
        connect(button, &ButtonsPixmapItem::pixmapStatusChanged, textItem, &ButtonsTextItem::setDecoration);
    }
    connect(textItem, &ButtonsTextItem::layerPressed, this, &ButtonsItem::layerPressed);
    connect(textItem, &ButtonsTextItem::layerReleased, this, &ButtonsItem::layerReleased);
}

// With buttons 60 wide and a cell 200 wide, the cell starts at 60, the down button at 260, and the
// row is 320 wide.
void ButtonsItem::alignItems()
{
    const qreal upWidth = upItem->boundingRect().width();
    const qreal cellWidth = textItem->boundingRect().width();
    const qreal rowHeight = upItem->boundingRect().height();
    const qreal rowWidth = downItem->boundingRect().width() + upWidth + cellWidth;
    row->setRect(0, 0, rowWidth, rowHeight);
    upItem->setPos(0, 0);
    // Centres the cell vertically: a cell 60 high in a row 64 high starts at 2.
    textItem->setPos(upWidth, row->boundingRect().height() / 2 - textItem->boundingRect().height() / 2);
    downItem->setPos(upWidth + cellWidth, 0);
    const Singleton *s = Singleton::getInstance();
    if (s->cdType == Singleton::cdTypePhone)
        row->setRect((s->viewWidth - rowWidth) / 2, 0, rowWidth, rowHeight);
}

void ButtonsItem::setText(QString text)
{
    // Kept even before the cell exists, because init hands it to the new cell.
    rowText = text;
    if (textItem)
        textItem->setText(text);
}
