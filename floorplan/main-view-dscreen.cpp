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
#include <QtMath>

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

// Room the state and error lines and the rows have beside the screen's edges.
const int textMargin = 20;

// Room a row's text keeps from the row's rounded ends.
const int rowPadding = 16;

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

// Rows of two lines' height: a finger hits them, and a short screen still
// shows a house's two rows under the picture.
int DScreen::rowHeight() const
{
    return 2 * Helper::fontHeight(appFont());
}

int DScreen::rowGap() const
{
    return Helper::fontHeight(appFont()) / 3;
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
    fillInDest();
}

void DScreen::showHomePicture(int pictureHeight)
{
    if (pictureHeight == pictureShownHeight)
        return;
    const int ratio = qMax(1, Singleton::getInstance()->pixelRatio);
    QPixmap scaled = homePix.scaledToHeight(pictureHeight * ratio, Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(ratio);
    button->setPixmap(scaled);
    pictureShownHeight = pictureHeight;
}

// Hidden, the screen keeps no scaled picture (a connected panel may not show
// it for months); resizeDScreen, which each showing calls, scales it again.
void DScreen::releasePicture()
{
    if (!button)
        return;
    button->setPixmap(QPixmap());
    pictureShownHeight = 0;
}

// The picture takes the upper half of the screen while the list and the
// texts leave it that much room. Otherwise it gives way to the rows, down to
// a sixth of the screen (then the list scrolls), and below that only as far
// as a house's two rows need.
int DScreen::pictureHeight(int listHeight) const
{
    const int room = height - textBlockHeight;
    const int wanted = qMin(height / 2, room - listHeight);
    const int least = qMin(height / 6, room - qMin(listHeight, pairHeight()));
    return qMax(1, qMax(wanted, least));
}

int DScreen::pairHeight() const
{
    return 2 * rowsHeight + 3 * rowGap();
}

void DScreen::repositionItems()
{
    if (!backgroundItem)
        return;
    layout();
    scrollToDest(currentIdx);
}

// One column centred in the view: the picture, the list under it, the state
// and error lines under the list. The rows are as wide as their longest text
// needs, at least as wide as the picture and at most as wide as the screen;
// a text wider still wraps, and every row grows to hold it.
void DScreen::layout()
{
    if (!backgroundItem)
        return;
    const int maxWidth = qMax(1, width - 2 * textMargin);
    int widest = 0;
    int tallest = 0;
    for (const DestRow &row : qAsConst(destRows)) {
        row.text->setTextWidth(-1);
        if (row.text->boundingRect().width() + 2 * rowPadding > maxWidth)
            row.text->setTextWidth(qMax(1, maxWidth - 2 * rowPadding));
        widest = qMax(widest, qCeil(row.text->boundingRect().width()));
        tallest = qMax(tallest, qCeil(row.text->boundingRect().height()));
    }
    const int gap = rowGap();
    rowsHeight = qMax(rowHeight(), tallest + gap);
    const int rows = destRows.size();
    const int content = rows > 0 ? rows * rowsHeight + (rows + 1) * gap : 0;

    showHomePicture(pictureHeight(content));
    const QRectF b = button->boundingRect();
    const int hw = int(b.width());
    const int hh = int(b.height());
    button->setPos(width / 2 - hw / 2, 0);

    rowWidth = qMin(maxWidth, qMax(hw, widest + 2 * rowPadding));
    const int left = width / 2 - rowWidth / 2;
    const int area = qBound(0, height - textBlockHeight - hh, content);
    listItem->setRect(0, 0, rowWidth, area);
    listItem->setPos(left, hh);
    listContainerItem->setRect(0, 0, rowWidth, content);
    for (const DestRow &row : qAsConst(destRows)) {
        row.item->setRect(QRectF(0, 0, rowWidth, rowsHeight));
        row.item->setPos(0, row.row * (rowsHeight + gap) + gap);
        const QRectF tr = row.text->boundingRect();
        row.text->setPos(rowWidth / 2 - tr.width() / 2, rowsHeight / 2 - tr.height() / 2);
    }
    keepListInRange();

    textBlock->setRect(0, 0, rowWidth, textBlockHeight);
    textBlock->setPos(left, hh + area);
    const qreal stateWidth = stateTextItem->boundingRect().width();
    stateTextItem->setX(rowWidth / 2 - stateWidth / 2);
    errorTextItem->setX(stateWidth / 2 - errorTextItem->boundingRect().width() / 2);
}

// A row's text: the destination's name with its kind of address, or the
// pairing entry. A record gone from the map keeps what its row said.
QString DScreen::rowText(int idx_id, const QString &shown)
{
    if (idx_id == 0)
        return tr("Dodaj profil");
    const DestinationDataStruct *d = Singleton::getInstance()->destMap.value(idx_id);
    if (!d)
        return shown;
    return d->dest_local ? tr("%1: Sieć domowa").arg(d->name) : tr("%1: Internet").arg(d->name);
}

void DScreen::retranslate()
{
    for (const DestRow &row : qAsConst(destRows))
        row.text->setPlainText(rowText(row.idx_id, row.text->toPlainText()));
    repositionItems();
}

void DScreen::fillInDest()
{
    int row = 0;
    const auto &dests = Singleton::getInstance()->destMap;
    for (auto it = dests.cbegin(); it != dests.cend(); ++it) {
        if (it.value())
            addDest(row++, rowText(it.key(), QString()), it.key());
    }
    addDest(row, rowText(0, QString()), 0);
    layout();
    destPressed(Singleton::getInstance()->destinationIdx);
    scrollToDest(currentIdx);
}

void DScreen::addDest(int row, QString name, int idx_id)
{
    // Placed and sized by layout(), with every row's text known.
    auto *item = new RectItem2(QRectF(), 10, 10, listContainerItem);
    item->setItemId(idx_id);
    item->setBrush(QBrush(rowColor));
    connect(item, &RectItem2::pressed, this, &DScreen::destPressed);

    auto *text = new QGraphicsTextItem(item);
    text->setFlag(QGraphicsItem::ItemClipsToShape);
    text->setFont(appFont());
    text->setDefaultTextColor(Qt::white);
    text->setPlainText(name);

    if (DestRow old = destRows.value(idx_id); old.item)
        delete old.item;
    destRows.insert(idx_id, DestRow{idx_id, row, item, text});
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
    pictureShownHeight = 0;
    layout();
    qDebug() << "DScreen::destIdxChanged button boundingRect:" << button->boundingRect();
}

void DScreen::buttonClicked()
{
    if (currentIdx >= 0)
        emit connectClicked(currentIdx);
}

// The selected row comes into view together with the other row of its
// house.
void DScreen::scrollToDest(int idx_id)
{
    if (idx_id < 0 || !destRows.contains(idx_id))
        return;
    const qreal area = listItem->rect().height();
    const QRectF span = houseSpan(idx_id);
    qreal y = listContainerItem->y();
    if (span.bottom() + y > area)
        y = area - span.bottom();
    if (span.top() + y < 0)
        y = -span.top();
    listContainerItem->setY(y);
    keepListInRange();
}

// The rows of the house that the row belongs to, with a gap above and below.
QRectF DScreen::houseSpan(int idx_id) const
{
    const auto &dests = Singleton::getInstance()->destMap;
    const DestinationDataStruct *house = dests.value(idx_id);
    QRectF span;
    for (const DestRow &row : destRows) {
        const DestinationDataStruct *d = dests.value(row.idx_id);
        if (row.idx_id == idx_id || (house && d && d->number == house->number))
            span |= row.item->mapRectToParent(row.item->boundingRect());
    }
    return span.adjusted(0, -rowGap(), 0, rowGap());
}

// The list's window never shows space above its first row or below its last.
void DScreen::keepListInRange()
{
    const qreal top = qMin<qreal>(0, listItem->rect().height() - listContainerItem->rect().height());
    listContainerItem->setY(qBound<qreal>(top, listContainerItem->y(), 0));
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

// Both lines centred under the list; texts of several lines take room from
// the picture and the list rather than leave the screen. The list stays
// where the user scrolled it: the state line changes with every attempt.
void DScreen::placeTexts()
{
    fitTextToWidth(stateTextItem, width - 2 * textMargin);
    fitTextToWidth(errorTextItem, width - 2 * textMargin);
    errorTextItem->setY(stateTextItem->boundingRect().height());
    textBlockHeight = int(stateTextItem->boundingRect().height() + errorTextItem->boundingRect().height());
    layout();
}

void DScreen::resizeDScreen(int w, int h)
{
    width = w;
    height = h;
    if (!backgroundItem)
        return;
    backgroundItem->setRect(0, 0, w, h);
    placeTexts();
    scrollToDest(currentIdx);
}

void DScreen::disableButton(bool disable)
{
    disabled = disable;
    if (button)
        button->blockSignals(disable);
}
