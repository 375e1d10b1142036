/*
 * Builds one graphics popup and keeps its parts stacked while texts and plan rows come and go.
 * init must run first: it creates the clipped frame, the content inside it and the show and hide
 * sequences, and until then the text setters and scroll methods do nothing. Plan rows live under
 * their w_id in two parallel maps, row and text; after a change to them schedComplete lays out
 * what stands below and sets the content's height. Scrolling moves the content within the frame
 * and places the bar from the same numbers. Button clicks leave as signals with the ids from setId
 * and setWzId.
 */
#include "shading/watering-layer.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/rounded-graphics-rect-item.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QParallelAnimationGroup>
#include <QPen>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSequentialAnimationGroup>

namespace {
// The animation has no parent, so the group it is added to has to take ownership; property must
// name a Qt property of target.
QPropertyAnimation *animation(QObject *target, const char *property, int duration, const QVariant &from,
                              const QVariant &to)
{
    auto *a = new QPropertyAnimation(target, property);
    a->setDuration(duration);
    a->setStartValue(from);
    a->setEndValue(to);
    return a;
}

// The scroll bar: a finger's edge wide, clear of the border and its corners.
const int scrollBarWidth = 6;
const int scrollBarInset = 4;
const int scrollBarEnds = 12;

// The group takes ownership of each animation handed in, so deleting the outer sequence frees the
// whole tree.
QParallelAnimationGroup *parallel(const QList<QAbstractAnimation *> &animations)
{
    auto *group = new QParallelAnimationGroup;
    for (QAbstractAnimation *a : animations)
        group->addAnimation(a);
    return group;
}
} // namespace

WateringLayer::WateringLayer()
{
    if (!Helper::dictToPix(QStringLiteral("watering_plan_item"), &rowPixmap))
        qWarning() << "WateringLayer::WateringLayer failed to find watering_plan_item";
}

// Frees the sequences, then the frame unless it is already gone. frame is a raw pointer that stays
// set after the item dies, so only frameGuard can tell.
WateringLayer::~WateringLayer()
{
    // openPos and closePos go along with these groups, which own them since init. Before init both
    // pointers are null and delete does nothing.
    delete showGroup;
    delete hideGroup;
    if (!frameGuard)
        return;
    // Once out of its parent and scene the frame belongs to this object, and deleting it takes the
    // content, rows, buttons and bar with it.
    frame->setParentItem(nullptr);
    if (frame->scene())
        frame->scene()->removeItem(frame);
    delete frame;
}

// At x 5 and width - 10 wide, the line leaves 5 free at either side. As a child of content it
// scrolls along.
QGraphicsRectItem *WateringLayer::sectionLine()
{
    auto *line = new QGraphicsRectItem(0, 0, width - 10, 2, content);
    line->setPen(QPen(QBrush(QColor(QStringLiteral("#7d9041"))), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    line->setBrush(Qt::NoBrush);
    line->setX(5);
    return line;
}

// Rows stand half a pixmap in from the left, and the text ends as far from the right edge. With
// width 400 and a pixmap 40 wide, the row is at 20, its text starts at 20 + 60 = 80 and is 400 -
// 100 = 300 wide, ending at 380.
QGraphicsTextItem *WateringLayer::rowText(QGraphicsItem *row, const QString &text)
{
    auto *item = new QGraphicsTextItem(row);
    item->setDefaultTextColor(Qt::white);
    item->setFont(font);
    item->setTextWidth(qMax(1, width - (rowPixmap.width() * 5) / 2));
    item->setPlainText(text);
    // Centres by the wrapped height, so font, width and text have to be set before this.
    item->setPos((rowPixmap.width() * 3) / 2, rowPixmap.height() / 2 - item->boundingRect().height() / 2);
    return item;
}

QGraphicsProxyWidget *WateringLayer::button(const QString &text)
{
    QPushButton *b = Helper::createPushButton(text, width / 5, height / 9);
    // The style goes on first because the size hint below is measured with it.
    b->setStyleSheet(Singleton::getInstance()->styleSheet);
    // On a small view a fifth of the popup is narrower than the text.
    const QSize natural = b->sizeHint();
    b->setMaximumSize(qMax(width / 5, natural.width()), qMax(height / 9, natural.height()));
    QGraphicsProxyWidget *proxy = Helper::createProxyWidget(b, false);
    proxy->setParentItem(content);
    return proxy;
}

// Leaves half a row's height free between rows: a pixmap 40 high gives a step of 60.
int WateringLayer::rowStep() const
{
    return (rowPixmap.height() * 3) / 2;
}

// A second call returns at once, so the first size stays. The order matters: content must exist
// before the helpers that hang items on it, font before rowText, and schedComplete comes last
// because it reads the buttons, lines and rows made here.
void WateringLayer::init(int w, int h)
{
    if (frame)
        return;
    width = w;
    height = h;
    frame = new roundedGraphicsRectItem(QRectF(0, 0, 0, 10), 20, 20, nullptr);
    frameGuard = frame;
    frame->setBckgrndColor(Qt::black);
    frame->setPenColor(Qt::white);
    frame->setZValue(10);
    // The frame stops at opacity 0.8 while the content goes to 1.0, so the two must not multiply;
    // the children fade by their own animations.
    frame->setFlag(QGraphicsItem::ItemDoesntPropagateOpacityToChildren);
    // Cuts off the part of the content scrolled out of the popup; without it, tall content would
    // be drawn past the border.
    frame->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    frame->setOpacity(0);
    connect(frame, &roundedGraphicsRectItem::press, this, &WateringLayer::layerPressed);
    connect(frame, &roundedGraphicsRectItem::release, this, &WateringLayer::layerReleased);

    content = new BackRectItem(QRectF(0, 0, w, h), frame);
    content->setPen(Qt::NoPen);
    content->setBrush(Qt::NoBrush);
    content->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    content->setOpacity(0);
    content->setPos(0, 0);

    const QRectF strip(0, 0, 0, 10);
    const QRectF full(0, 0, w, h);
    // Only the durations are set here. The positions are left to the user of the public openPos
    // and closePos.
    openPos = new QPropertyAnimation(frame, "pos");
    openPos->setDuration(300);
    closePos = new QPropertyAnimation(frame, "pos");
    closePos->setDuration(200);
    // Opening grows the frame in 300 ms and then fades the content in for 200 ms. Closing mirrors
    // it, with the content gone before the frame shrinks back to the strip.
    showGroup = new QSequentialAnimationGroup;
    showGroup->addAnimation(parallel({animation(frame, "geometry", 300, strip, full), openPos,
                                      animation(frame, "opacity", 300, 0.0, 0.8)}));
    // Over the content, inside the border; it fades with the content.
    indicator = new BackRectItem(QRectF(0, 0, scrollBarWidth, 0), frame);
    indicator->setPen(Qt::NoPen);
    indicator->setBrush(QColor(QStringLiteral("#a8a8a8")));
    indicator->setFlag(QGraphicsItem::ItemIgnoresParentOpacity);
    indicator->setOpacity(0);
    indicator->setZValue(1);
    indicator->setX(w - scrollBarWidth - scrollBarInset);
    showGroup->addAnimation(parallel({animation(content, "opacity", 200, 0.0, 1.0),
                                      animation(indicator, "opacity", 200, 0.0, 1.0)}));
    hideGroup = new QSequentialAnimationGroup;
    hideGroup->addAnimation(parallel({animation(content, "opacity", 100, 1.0, 0.0),
                                      animation(indicator, "opacity", 100, 1.0, 0.0)}));
    hideGroup->addAnimation(parallel({closePos, animation(frame, "geometry", 200, full, strip),
                                      animation(frame, "opacity", 200, 0.8, 0.0)}));
    connect(hideGroup, &QAbstractAnimation::finished, this, &WateringLayer::layerClosed);

    state = new QGraphicsTextItem(content);
    state->setDefaultTextColor(Qt::white);
    state->setPlainText(tr("Nawadnianie wyłączone"));
    state->setPos(w / 2.0 - state->boundingRect().width() / 2, 0);

    onProxy = button(tr("Włącz"));
    offProxy = button(tr("Wyłącz"));
    const qreal th = state->boundingRect().height();
    const qreal bw = onProxy->boundingRect().width();
    const qreal bh = onProxy->boundingRect().height();
    // Centres the two buttons as one block with a quarter button between them. For w 400 and bw 80
    // the block is 180 wide: on at 110, off at 210, ending at 290.
    onProxy->setPos(w / 2.0 - (bw / 4 + 2 * bw) / 2, th * 5 / 4);
    offProxy->setPos(onProxy->x() + bw * 5 / 4, th * 5 / 4);
    connect(qobject_cast<QPushButton *>(onProxy->widget()), &QPushButton::clicked, this, &WateringLayer::startWatering);
    connect(qobject_cast<QPushButton *>(offProxy->widget()), &QPushButton::clicked, this, &WateringLayer::stopWatering);

    planLine = sectionLine();
    planLine->setY(onProxy->y() + bh * 3 / 2);
    font.setFamily(Singleton::getInstance()->fontName);
    // Half the height the buttons are given (they may grow to fit their text).
    font.setPixelSize(qMax(10, h / 18));

    planTitle = new QGraphicsTextItem(planLine);
    planTitle->setDefaultTextColor(Qt::white);
    planTitle->setFont(font);
    planTitle->setPlainText(tr("plan nawadniania"));
    planTitle->setPos(planLine->boundingRect().width() / 2 - planTitle->boundingRect().width() / 2, 0);
    // The y of the first plan row in content's coordinates: the title's bottom edge plus a quarter
    // of its height. The line and the title must be placed before, and the value is not worked out
    // again later.
    planLineStart = int(planTitle->boundingRect().height() / 4 + planTitle->mapToItem(content, 0, planTitle->boundingRect().height()).y());

    editProxy = button(tr("Modyfikuj"));
    editProxy->setX(w / 2.0 - editProxy->boundingRect().width() / 2);
    connect(qobject_cast<QPushButton *>(editProxy->widget()), &QPushButton::clicked, this,
            &WateringLayer::planEditClicked);

    nextLine = sectionLine();
    auto *nextTitle = new QGraphicsTextItem(nextLine);
    nextTitle->setDefaultTextColor(Qt::white);
    nextTitle->setFont(font);
    nextTitle->setPlainText(tr("Następne nawadnianie"));
    nextTitle->setPos(w / 2.0 - nextTitle->boundingRect().width() / 2, 0);
    nextRow = new QGraphicsPixmapItem(rowPixmap, content);
    nextText = rowText(nextRow, QString());

    prevLine = sectionLine();
    auto *prevTitle = new QGraphicsTextItem(prevLine);
    prevTitle->setDefaultTextColor(Qt::white);
    prevTitle->setFont(font);
    prevTitle->setPlainText(tr("Poprzednie nawadnianie"));
    prevTitle->setPos(w / 2.0 - prevTitle->boundingRect().width() / 2, 0);
    // Each row after the first is a child of the one before, so schedComplete moves all three by
    // placing row 0.
    for (int i = 0; i < 3; ++i) {
        QGraphicsItem *parent = i == 0 ? static_cast<QGraphicsItem *>(content) : prevRows.value(i - 1);
        auto *row = new QGraphicsPixmapItem(rowPixmap, parent);
        if (i > 0)
            row->setPos(0, prevRows.value(i - 1)->boundingRect().height() * 3 / 2);
        prevRows.insert(i, row);
        prevTexts.insert(i, rowText(row, tr("Brak danych")));
    }
    endLine = sectionLine();
    schedComplete();
}

void WateringLayer::setId(int id)
{
    icon_id = id;
}

void WateringLayer::setWzId(int id)
{
    wz_id = id;
}

void WateringLayer::setStatus(int status)
{
    if (!state)
        return;
    state->setPlainText(status != 0 ? tr("Nawadnianie włączone") : tr("Nawadnianie wyłączone"));
    state->setDefaultTextColor(status != 0 ? Qt::red : Qt::white);
}

// The title is centred anew since its width changes with the text.
void WateringLayer::setPlanTitle(QString title)
{
    if (!planTitle)
        return;
    planTitle->setPlainText(tr("Plan nawadniania: %1").arg(title));
    planTitle->setPos(planLine->boundingRect().width() / 2 - planTitle->boundingRect().width() / 2, 0);
}

// The new row takes the slot after those present. The edit button and the sections below stay
// where they are until schedComplete runs, so call that after the last row.
void WateringLayer::addSched(QString text, int w_id)
{
    if (!content)
        return;
    // A known w_id is replaced. Deleting the row deletes the text item too, its child, so
    // planTexts only drops the pointer.
    delete planPixmaps.take(w_id);
    planTexts.remove(w_id);
    auto *row = new QGraphicsPixmapItem(rowPixmap, content);
    row->setPos(rowPixmap.width() / 2, planLineStart + planPixmaps.count() * rowStep());
    planPixmaps.insert(w_id, row);
    planTexts.insert(w_id, rowText(row, text));
}

void WateringLayer::setSchedText(QString text, int w_id)
{
    if (QGraphicsTextItem *item = planTexts.value(w_id))
        item->setPlainText(text);
}

// Closes the gap among the plan rows; what stands below them moves up with the next schedComplete.
// An unknown w_id deletes a null pointer, which does nothing.
void WateringLayer::deleteSched(int w_id)
{
    delete planPixmaps.take(w_id);
    planTexts.remove(w_id);
    repositionSchedItems();
}

// QMap runs through its keys in ascending order, so the rows end up sorted by w_id whatever order
// they were added in.
void WateringLayer::repositionSchedItems()
{
    int i = 0;
    for (QGraphicsPixmapItem *row : qAsConst(planPixmaps))
        row->setPos(rowPixmap.width() / 2, planLineStart + i++ * rowStep());
}

// The texts die with their rows, so both maps have to be emptied together or planTexts would keep
// dangling pointers.
void WateringLayer::clearSched()
{
    qDeleteAll(planPixmaps);
    planPixmaps.clear();
    planTexts.clear();
}

// Works from top to bottom, each y taken from the item placed just before it, so the order of
// these steps must stay. The number of plan rows decides where it all starts.
void WateringLayer::schedComplete()
{
    if (!content)
        return;
    const int pw = rowPixmap.width();
    const int ph = rowPixmap.height();
    qDebug() << "WateringLayer::schedComplete pixPlanItem.width:" << pw << " pixPlanItem.height:" << ph;
    const qreal bh = onProxy->boundingRect().height();
    editProxy->setY(planLineStart + planPixmaps.count() * rowStep());
    const qreal eh = editProxy->boundingRect().height();
    nextLine->setY(editProxy->y() + eh + eh / 2);
    nextRow->setPos(pw / 2, nextLine->y() + ph);
    prevLine->setY(nextRow->y() + nextRow->boundingRect().height() * 3 / 2);
    QGraphicsPixmapItem *row0 = prevRows.value(0);
    row0->setPos(pw / 2, prevLine->y() + ph);
    // With rows 40 high the three log rows start at 0, 60 and 120 and end at 160; the line comes
    // at 40 + 140 = 180, half a row lower.
    endLine->setY(row0->y() + row0->boundingRect().height() + row0->boundingRect().height() * 7 / 2);
    content->setRect(0, 0, width, endLine->y() + bh / 2);
    // A move by nothing still clamps: content that has become shorter is pulled back into range,
    // and the bar is fitted to the new height.
    scrollBy(0);
}

// Keeps the content's y between lowest and 0. A popup of 400 with content of 700 allows -300 to 0;
// content that fits gives lowest 0 and cannot move.
void WateringLayer::scrollBy(int dy)
{
    if (!content)
        return;
    const qreal lowest = qMin<qreal>(0, height - content->rect().height());
    content->setY(qBound(lowest, content->y() + dy, qreal(0)));
    placeScrollIndicator();
}

void WateringLayer::scrollToTop()
{
    if (!content)
        return;
    content->setY(0);
    placeScrollIndicator();
}

// Its length is the share of the content in view, its place the share
// scrolled past, along the right edge between the round corners.
void WateringLayer::placeScrollIndicator()
{
    const qreal total = content->rect().height();
    const qreal track = height - 2 * scrollBarEnds;
    // This test also guards the division further down, since total - height is above zero once it
    // has passed.
    indicator->setVisible(total > height && track > 0);
    if (!indicator->isVisible())
        return;
    // For height 400 and total 800 the track is 376 and the bar 188 long. With the content at -200
    // half is scrolled past, so the bar stands at 12 + 188 / 2 = 106. Very long content still
    // leaves a bar as long as it is wide.
    indicator->setRect(0, 0, scrollBarWidth, qMax<qreal>(scrollBarWidth, track * height / total));
    const qreal room = track - indicator->rect().height();
    const qreal scrolled = -content->y() / (total - height);
    indicator->setY(scrollBarEnds + room * scrolled);
}

QGraphicsRectItem *WateringLayer::scrollIndicator() const
{
    return indicator;
}

void WateringLayer::setNextWatering(QString text)
{
    if (nextText)
        nextText->setPlainText(text);
}

// Fills the rows from the first line on and ignores lines beyond the last row. value() gives an
// empty text past the end of the list, and an empty list shows the placeholder in row 0 only.
void WateringLayer::setPrevWatering(QStringList msgList)
{
    for (int i = 0; i < prevTexts.count(); ++i) {
        // Fewer lines than rows: the rows show what there is.
        QString text = msgList.value(i);
        if (msgList.isEmpty() && i == 0)
            text = tr("Brak danych");
        QGraphicsTextItem *item = prevTexts.value(i);
        item->setPlainText(text);
        // Wrapping may change the text's height, so it is centred on its row again.
        item->setY(rowPixmap.height() / 2 - item->boundingRect().height() / 2);
        qDebug() << "WateringLayer::setPrevWatering text:" << text;
    }
}

// Only asks for the valve to be switched; the text shown here changes when setStatus is called.
void WateringLayer::startWatering()
{
    emit setWateringState(icon_id, 1);
}

void WateringLayer::stopWatering()
{
    emit setWateringState(icon_id, 0);
}

void WateringLayer::planEditClicked()
{
    qDebug() << "WateringLayer::planEditClicked wz_id:" << wz_id;
    // The zone goes out before the page change, so a directly connected receiver knows its zone
    // before the page is switched.
    emit planEditForZone(wz_id);
    emit changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
}

// Runs when the hide sequence finishes. The frame is taken off its parent before the signal, so a
// receiver finds it already detached.
void WateringLayer::layerClosed()
{
    frame->setParentItem(nullptr);
    emit layerClosedSig(icon_id);
}

QString WateringLayer::stateText() const
{
    return state ? state->toPlainText() : QString();
}

QString WateringLayer::planTitleText() const
{
    return planTitle ? planTitle->toPlainText() : QString();
}

QString WateringLayer::nextWateringText() const
{
    return nextText ? nextText->toPlainText() : QString();
}

QStringList WateringLayer::prevWateringTexts() const
{
    QStringList texts;
    for (QGraphicsTextItem *item : prevTexts)
        texts.append(item->toPlainText());
    return texts;
}

QMap<int, QString> WateringLayer::schedTexts() const
{
    QMap<int, QString> texts;
    for (auto it = planTexts.constBegin(); it != planTexts.constEnd(); ++it)
        texts.insert(it.key(), it.value()->toPlainText());
    return texts;
}
