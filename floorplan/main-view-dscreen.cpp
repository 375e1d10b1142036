#include "floorplan/main-view-dscreen.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/button-base-item.h"
#include "floorplan/rect-item2.h"
#include "floorplan/simple-button-item.h"

#include <QDebug>
#include <QFont>
#include <QGraphicsTextItem>
#include <QPainter>
#include <QTextDocument>
#include <QTextOption>
#include <QPainterPath>
#include <QPen>

namespace {
const QColor rowColor(QStringLiteral("#474747"));
const QColor selectedRowColor(QStringLiteral("#878282"));

QFont appFont(int pointSize = -1)
{
    QFont font(Singleton::getInstance()->fontName);
    if (pointSize > 0)
        font.setPointSize(pointSize);
    return font;
}

// Room the state and error lines have beside the screen's edges.
const int textMargin = 20;

// A reason why a connection failed can be wider than the screen: it wraps,
// each line centred.
void fitTextToWidth(QGraphicsTextItem *item, qreal maxWidth)
{
    item->setTextWidth(-1);
    if (maxWidth > 0 && item->boundingRect().width() > maxWidth)
        item->setTextWidth(maxWidth);
}

void centreLines(QGraphicsTextItem *item)
{
    QTextOption option = item->document()->defaultTextOption();
    option.setAlignment(Qt::AlignHCenter);
    item->document()->setDefaultTextOption(option);
}
}

DScreen::DScreen(QObject *parent, int w, int h)
    : QObject(parent)
    , width(w)
    , height(h)
{
}

DScreen::~DScreen()
{
    if (backgroundItem && !backgroundItem->scene())
        delete backgroundItem.data();
}

QGraphicsItem *DScreen::rootItem() const
{
    return backgroundItem.data();
}

QString DScreen::stateText() const
{
    return stateTextItem ? stateTextItem->toPlainText() : QString();
}

QString DScreen::errorText() const
{
    return errorTextItem ? errorTextItem->toPlainText() : QString();
}

int DScreen::rowHeight() const
{
    return 3 * Helper::fontHeight(appFont());
}

QPixmap DScreen::fallbackHomePicture()
{
    // Compiled in: the screen must show a connect button without pictures.
    QPixmap pix(400, 400);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath house;
    house.moveTo(200, 40);
    house.lineTo(370, 190);
    house.lineTo(330, 190);
    house.lineTo(330, 360);
    house.lineTo(70, 360);
    house.lineTo(70, 190);
    house.lineTo(30, 190);
    house.closeSubpath();
    p.setPen(QPen(QColor(255, 149, 0), 10, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(40, 40, 40));
    p.drawPath(house);
    p.setBrush(QColor(255, 149, 0));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRect(170, 250, 60, 110), 8, 8);
    return pix;
}

void DScreen::init()
{
    Singleton *s = Singleton::getInstance();
    backgroundItem = new ButtonBaseItem(QRectF(0, 0, width, height), true);
    backgroundItem->setRadius(0, 0);
    backgroundItem->setOpacity(0.9);
    backgroundItem->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
    backgroundItem->setZValue(2);

    button = new SimpleButtonItem(backgroundItem.data());
    // Without a configured destination (a demo, a new panel) there is no
    // home picture to ask for: the drawn one stands in.
    if (s->destMap.contains(s->destinationIdx))
        Helper::getHomeIcon(Helper::getDestinationNumber(s->destinationIdx), &homePix);
    if (homePix.isNull())
        homePix = fallbackHomePicture();
    homePix.setDevicePixelRatio(qMax(1, s->pixelRatio));

    listItem = new QGraphicsRectItem(backgroundItem.data());
    listItem->setPen(Qt::NoPen);
    listItem->setBrush(Qt::NoBrush);
    listItem->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    listContainerItem = new QGraphicsRectItem(listItem);
    listContainerItem->setPen(Qt::NoPen);
    listContainerItem->setBrush(Qt::NoBrush);
    listContainerItem->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    // Until the rows are in, the list window is as high as the picture.
    listContainerItem->setRect(0, 0, 0, homePix.height() / homePix.devicePixelRatioF());

    textBlock = new QGraphicsRectItem(backgroundItem.data());
    textBlock->setPen(Qt::NoPen);
    textBlock->setBrush(Qt::NoBrush);
    stateTextItem = new QGraphicsTextItem(textBlock);
    stateTextItem->setDefaultTextColor(Qt::white);
    stateTextItem->setFont(appFont(15));
    centreLines(stateTextItem);
    errorTextItem = new QGraphicsTextItem(stateTextItem);
    errorTextItem->setDefaultTextColor(Qt::white);
    errorTextItem->setFont(appFont(13));
    centreLines(errorTextItem);
    textBlockHeight = int(stateTextItem->boundingRect().height() + errorTextItem->boundingRect().height());

    connect(button, &SimpleButtonItem::clicked, this, &DScreen::buttonClicked);
    repositionItems();
    fillInDest();
}

void DScreen::showHomePicture()
{
    const int ratio = qMax(1, Singleton::getInstance()->pixelRatio);
    QPixmap scaled = homePix.scaledToHeight(qMax(1, height / 2) * ratio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    button->setPixmap(scaled);
}

// Hidden, the screen keeps no scaled picture (a connected panel may not show
// it for months); resizeDScreen, which each showing calls, scales it again.
void DScreen::releasePicture()
{
    if (button)
        button->setPixmap(QPixmap());
}

void DScreen::repositionItems()
{
    if (!backgroundItem)
        return;
    showHomePicture();
    const QRectF b = button->boundingRect();
    const int hw = int(b.width());
    const int hh = int(b.height());
    qDebug() << "button:" << b.size();
    const int left = width / 2 - hw / 2;
    button->setPos(left, 0);

    int area = int((height - textBlockHeight) - hh);
    const int containerHeight = int(listContainerItem->boundingRect().height());
    if (area > containerHeight)
        area = containerHeight;
    area = qMax(0, area);
    listItem->setRect(0, 0, hw, area);
    listItem->setPos(left, hh);
    listContainerItem->setRect(0, 0, hw, listContainerItem->rect().height());
    textBlock->setRect(0, 0, hw, textBlockHeight);
    textBlock->setPos(left, hh + area);

    const int h = rowHeight();
    for (const DestRow &row : qAsConst(destRows)) {
        row.item->setRect(QRectF(0, 0, listContainerItem->rect().width(), h));
        const QRectF tr = row.text->boundingRect();
        row.text->setPos(row.item->boundingRect().width() / 2 - tr.width() / 2, h / 2 - tr.height() / 2);
        qDebug() << "rect:" << row.item->boundingRect() << "text pos:" << row.text->pos() << " rect pos:"
                 << row.item->pos();
    }
    scrollToDest(currentIdx);
}

void DScreen::fillInDest()
{
    int row = 0;
    const auto &dests = Singleton::getInstance()->destMap;
    for (auto it = dests.cbegin(); it != dests.cend(); ++it) {
        const DestinationDataStruct *d = it.value();
        if (!d)
            continue;
        const QString text = d->dest_local ? tr("%1: Sieć domowa").arg(d->name) : tr("%1: Internet").arg(d->name);
        addDest(row++, text, it.key());
    }
    addDest(row, tr("Dodaj profil"), 0);
    destPressed(Singleton::getInstance()->destinationIdx);
}

void DScreen::addDest(int row, QString name, int idx_id)
{
    const int h = rowHeight();
    auto *item = new RectItem2(QRectF(0, 0, listContainerItem->rect().width(), h), 10, 10, listContainerItem);
    const int gap = int(item->boundingRect().height() / 2);
    item->setItemId(idx_id);
    item->setBrush(QBrush(rowColor));
    item->setPos(0, h * row + (row + 1) * gap);
    connect(item, &RectItem2::pressed, this, &DScreen::destPressed);

    auto *text = new QGraphicsTextItem(item);
    text->setFlag(QGraphicsItem::ItemClipsToShape);
    text->setFont(appFont());
    text->setDefaultTextColor(Qt::white);
    text->setPlainText(name);
    const QRectF tr = text->boundingRect();
    text->setPos(item->boundingRect().width() / 2 - tr.width() / 2, h / 2 - tr.height() / 2);

    if (DestRow old = destRows.value(idx_id); old.item)
        delete old.item;
    destRows.insert(idx_id, DestRow{idx_id, item, text});
    QRectF r = listContainerItem->rect();
    r.setHeight(h * (row + 1) + (row + 2) * gap);
    listContainerItem->setRect(r);
}

void DScreen::destPressed(int idx_id)
{
    if (disabled)
        return;
    for (auto it = destRows.cbegin(); it != destRows.cend(); ++it) {
        if (it.key() == idx_id) {
            it.value().item->setBrush(QBrush(selectedRowColor));
            destIdxChanged(idx_id);
            currentIdx = idx_id;
        } else {
            it.value().item->setBrush(QBrush(rowColor));
        }
    }
}

void DScreen::destIdxChanged(int idx_id)
{
    const DestinationDataStruct *d = Singleton::getInstance()->destMap.value(idx_id);
    if (!d)
        return;
    QPixmap pix;
    Helper::getHomeIcon(d->number, &pix);
    if (pix.isNull())
        return;
    pix.setDevicePixelRatio(qMax(1, Singleton::getInstance()->pixelRatio));
    homePix = pix;
    showHomePicture();
    qDebug() << "DScreen::destIdxChanged button boundingRect:" << button->boundingRect();
}

void DScreen::buttonClicked()
{
    if (currentIdx >= 0)
        emit connectClicked(currentIdx);
}

void DScreen::scrollToDest(int idx_id)
{
    if (idx_id < 0 || !destRows.contains(idx_id))
        return;
    const qreal areaHeight = listItem->rect().height();
    if (areaHeight >= listContainerItem->boundingRect().height())
        return;
    const RectItem2 *row = destRows.value(idx_id).item;
    const int y = int(row->y() + 1.5 * row->boundingRect().height());
    if (y > areaHeight)
        listContainerItem->setY(-(y - areaHeight));
}

void DScreen::bckButtonYCord(int y)
{
    if (disabled || !listContainerItem)
        return;
    qDebug() << "DScreen::bckButtonYCord y:" << y;
    const qreal top = listItem->rect().height() - listContainerItem->boundingRect().height();
    qreal cy = listContainerItem->y();
    if (y > 0 && cy < 0)
        cy = qMin<qreal>(0, cy + y);
    else if (y < 0 && cy > top)
        cy = qMax(top, cy + y);
    listContainerItem->setY(cy);
}

void DScreen::setDScreenText(QString msg)
{
    if (!stateTextItem)
        return;
    stateTextItem->setPlainText(msg);
    placeTexts();
}

void DScreen::setDScreenErrorText(QString msg)
{
    if (!errorTextItem)
        return;
    errorTextItem->setPlainText(msg);
    placeTexts();
}

// Both lines centred under the picture; texts of several lines take room
// from the destination list rather than leave the screen.
void DScreen::placeTexts()
{
    fitTextToWidth(stateTextItem, width - 2 * textMargin);
    fitTextToWidth(errorTextItem, width - 2 * textMargin);
    stateTextItem->setX(textBlock->rect().width() / 2 - stateTextItem->boundingRect().width() / 2);
    errorTextItem->setPos(stateTextItem->boundingRect().width() / 2 - errorTextItem->boundingRect().width() / 2,
                          stateTextItem->boundingRect().height());
    const int needed = int(stateTextItem->boundingRect().height() + errorTextItem->boundingRect().height());
    if (needed != textBlockHeight) {
        textBlockHeight = needed;
        repositionItems();
    }
}

void DScreen::resizeDScreen(int w, int h)
{
    width = w;
    height = h;
    if (!backgroundItem)
        return;
    backgroundItem->setRect(0, 0, w, h);
    repositionItems();
    placeTexts(); // under the picture as it is now
}

void DScreen::disableButton(bool disable)
{
    disabled = disable;
    if (button)
        button->blockSignals(disable);
}
