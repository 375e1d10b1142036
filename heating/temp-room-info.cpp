/*
 * Builds one popup for a room, fills it with either the day program graph or a centred notice, and
 * forwards its buttons. The size comes first, then init makes the items once; each opening sets
 * the room and the two points, picks the content and ends with showInfo. A non-zero sp_id means a
 * program graph is on display, and the updates that redraw the graph test it first. hideInfo
 * starts the closing, and the frame's closed signal leads to infoClosed, which resets the room and
 * tells the owner.
 */
#include "heating/temp-room-info.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/button-base-item.h"
#include "floorplan/popup-frame.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "heating/draw-program.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-prog-mgr.h"

#include <QDebug>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsTextItem>
#include <QPen>
#include <QPushButton>

namespace {
const int rightEdit = 109;
const int rightEditAll = 111;
const QChar degree(0x00B0);

// Temperatures are whole tenths of a degree: 215 gives 21.5 and 200 gives 20, as the 'g' format
// drops trailing zeros; the decimal sign follows the locale.
QString degrees(int temp)
{
    return Singleton::getInstance()->locale.toString(temp / 10.0, 'g', 6);
}
} // namespace

TempRoomInfo::TempRoomInfo(QObject *parent, RoomMgr *rooms, TempProgMgr *programs, SegmentAskedTemp *askedTemp)
    : QObject(parent)
    , rooms(rooms)
    , programs(programs)
    , askedTemp(askedTemp)
    , frame(new PopupFrame(this))
{
    connect(frame, &PopupFrame::closed, this, &TempRoomInfo::infoClosed);
    connect(askedTemp, &SegmentAskedTemp::shownChanged, this, &TempRoomInfo::segmentShownChanged);
}

void TempRoomInfo::setSize(int w, int h)
{
    // At least 1, because init derives button, icon and graph sizes from these by division and
    // subtraction.
    width = qMax(1, w);
    height = qMax(1, h);
}

QPushButton *TempRoomInfo::createButton(const QString &text)
{
    QPushButton *button = Helper::createPushButton(text, width / 7, height / 9);
    button->setStyleSheet(Singleton::getInstance()->styleSheet);
    QGraphicsProxyWidget *proxy = Helper::createProxyWidget(button, false);
    proxy->setParentItem(content);
    // A tenth of the button's height stays free under the row: a 50 high button in a 450 high
    // popup gets y = 450 - 55 = 395. The x is provisional until init spreads the row.
    proxy->setPos(0, height - 11 * proxy->boundingRect().height() / 10);
    return button;
}

void TempRoomInfo::init()
{
    if (frame->isBuilt())
        return;
    qDebug() << "TempRoomInfo::init icon_id:" << icon_id;
    shown = false;
    Singleton *s = Singleton::getInstance();
    frame->build(width, height);
    content = new roundedGraphicsRectItem(QRectF(0, 0, width, height), 20, 20, frame->backdrop());
    content->setBckgrndColor(Qt::black);
    content->setPenColor(QColor(QStringLiteral("#a8a8a8")));
    frame->addRow(content);

    QFont font(s->fontNameDroid);
    font.setPointSize(15);
    title = new QGraphicsTextItem(content);
    title->setFont(font);
    title->setDefaultTextColor(QColor(QStringLiteral("#a8a8a8")));
    title->setPos(10, 0);
    tempItem = new QGraphicsTextItem(content);
    tempItem->setFont(font);
    tempItem->setDefaultTextColor(QColor(QStringLiteral("#a8a8a8")));
    placeTempItem();

    configBtn = createButton(tr("Konfig"));
    connect(configBtn, &QPushButton::clicked, this, &TempRoomInfo::tempConfigForRoomClicked);
    tempUp = createButton(QString());
    tempDown = createButton(QString());
    const QGraphicsProxyWidget *configProxy = configBtn->graphicsProxyWidget();
    const int P = int(configProxy->boundingRect().height());
    tempUp->setIcon(QIcon(QStringLiteral(":images/arrow_red_up.png")));
    tempDown->setIcon(QIcon(QStringLiteral(":images/arrow_green_down.png")));
    for (QPushButton *button : {tempUp, tempDown}) {
        button->setIconSize(QSize(qMax(1, P - 5), qMax(1, P - 5)));
        // A held arrow emits clicked again after 500 ms and then every 100 ms, so one long press
        // runs tempChangeTemp many times.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(500);
        button->setAutoRepeatInterval(100);
    }
    connect(tempUp, &QPushButton::clicked, this, &TempRoomInfo::tempUpClicked);
    connect(tempDown, &QPushButton::clicked, this, &TempRoomInfo::tempDownClicked);
    editBtn = createButton(tr("Edycja"));
    connect(editBtn, &QPushButton::clicked, this, &TempRoomInfo::editProgramClicked);
    exitBtn = createButton(tr("Exit"));
    connect(exitBtn, &QPushButton::clicked, this, &TempRoomInfo::hideInfo);

    const qreal titleHeight = title->boundingRect().height();
    // The title and 1.3 button heights are left free: a 450 high popup with a 30 high title and 50
    // high buttons gives 355, so the graph ends at 385, 10 above the buttons.
    const qreal areaHeight = qMax<qreal>(1, height - titleHeight - 13 * configProxy->boundingRect().height() / 10);
    graphArea = new QGraphicsRectItem(0, 0, qMax(1, width - 20), areaHeight, content);
    graphArea->setPos(10, titleHeight);
    graphArea->setBrush(QBrush(QColor(QStringLiteral("#d2cdc7")), Qt::SolidPattern));
    graphArea->setPen(QPen(QBrush(QColor(QStringLiteral("#b66100")), Qt::SolidPattern), 3, Qt::SolidLine,
                           Qt::SquareCap, Qt::BevelJoin));

    drawProgram = new DrawProgram(graphArea, programs, rooms, 1);
    drawProgram->setParent(this);
    drawProgram->setItemThick(6);
    drawProgram->setAskedTemps(askedTemp);

    // This text only serves to measure the font once; setInfoItem puts in the real notice before
    // showing it, in the same size.
    notice = new QGraphicsTextItem(tr("Test napis"), graphArea);
    QFont noticeFont(s->fontNameDroid);
    noticeFont.setPointSize(qMax(1, Helper::fitFontToItem(graphArea, notice, noticeFont, 20)));
    notice->setFont(noticeFont);
    notice->hide();

    const int B = int(configProxy->boundingRect().width());
    // Five buttons with gaps of a fifth of a button, centred: with width 700 and B 100 the total
    // is 580, left is 60, and the buttons start at 60, 180, 300, 420 and 540.
    const int total = int(5 * B + 8 * B / 10.0);
    const int left = width / 2 - total / 2;
    const QList<QPushButton *> row = {tempUp, tempDown, editBtn, configBtn, exitBtn};
    for (int i = 0; i < row.size(); ++i) {
        QGraphicsProxyWidget *proxy = row.at(i)->graphicsProxyWidget();
        proxy->setX(left + i * B + 2 * i * B / 10);
    }
}

// The popup opens on the room: its history is asked for here, once an
// opening, and never by a redraw (a step, an answer, the clock).
void TempRoomInfo::setRoom(int icon, int room, QDateTime dateTime)
{
    icon_id = icon;
    room_id = room;
    time = dateTime;
    if (rooms)
        rooms->askTempHistory(room_id);
}

void TempRoomInfo::setStartPoint(QPoint p)
{
    startPoint = p;
}

void TempRoomInfo::setEndPoint(QPoint p)
{
    endPoint = p;
}

bool TempRoomInfo::programKnown() const
{
    return sp_id && programs && programs->progMap.contains(sp_id);
}

// A room whose program the model does not hold gets no graph and no buttons
// that would change a program.
void TempRoomInfo::showProgramInfo()
{
    if (!drawProgram)
        return;
    notice->hide();
    sp_id = rooms ? rooms->getSpIdForRoom(room_id) : 0;
    wheel = rooms ? rooms->getWheelForRoom(room_id) : 0;
    if (!programKnown()) {
        qWarning() << "TempRoomInfo::showProgramInfo there is no program sp_id:" << sp_id << " room_id:" << room_id;
        // Zero keeps the later wheel, clock and history updates away from a graph that was not
        // drawn.
        sp_id = 0;
        showControlButtons(false);
        title->setPlainText(QString());
        setTempItem();
        return;
    }
    showControlButtons(true);
    // rooms is not null here: without it sp_id would be 0 and programKnown false.
    drawProgram->draw(sp_id, room_id, int(rooms->getTempMode(room_id)), wheel);
    drawProgram->drawProgramGauge(time.time());
    // The title goes first, since setTempItem picks its wording by the title's width.
    setTitle();
    setTempItem();
}

void TempRoomInfo::showVentInfo()
{
    if (!drawProgram)
        return;
    // From here on the update methods leave the graph alone. Its items are not removed here; a
    // redraw of an open popup calls deleteProgram beforehand.
    sp_id = 0;
    showControlButtons(false);
    setInfoItem(tr("Otwarte okna"));
    title->setPlainText(QString());
    setTempItem();
}

void TempRoomInfo::showDisabledInfo()
{
    if (!drawProgram)
        return;
    sp_id = 0;
    showControlButtons(false);
    setInfoItem(tr("Kontrola wyłączona"));
    title->setPlainText(QString());
    setTempItem();
}

void TempRoomInfo::setInfoItem(const QString &text)
{
    notice->setPlainText(text);
    const QRectF area = graphArea->boundingRect();
    const QRectF r = notice->boundingRect();
    notice->setPos(area.width() / 2 - r.width() / 2, area.height() / 2 - r.height() / 2);
    notice->show();
}

void TempRoomInfo::showInfo(QGraphicsScene *scene)
{
    if (!frame->isBuilt())
        return;
    closing = false;
    frame->open(scene, startPoint, endPoint);
    shown = true;
}

void TempRoomInfo::hideInfo()
{
    if (!shown)
        return;
    // The flags change before the frame closes, because its closed signal ends in infoClosed,
    // which clears them. room_id is kept until then.
    shown = false;
    closing = true;
    sp_id = 0;
    frame->close();
    drawProgram->deleteProgram();
}

void TempRoomInfo::dismiss()
{
    // Read before anything is reset, so that closed goes out for a popup that was open or fading,
    // and not for one already shut.
    const bool wasOpen = shown || closing;
    frame->dismiss();
    if (drawProgram)
        drawProgram->deleteProgram();
    if (wasOpen)
        infoClosed();
}

void TempRoomInfo::infoClosed()
{
    shown = false;
    closing = false;
    room_id = 0;
    sp_id = 0;
    emit closed();
}

void TempRoomInfo::setTitle()
{
    QString text = programs ? programs->getProgramCN(sp_id) : QString();
    // A strict program is shown without the offset. Otherwise a wheel of 5 adds " + 0.5" and -15
    // adds " - 1.5"; the sign is written apart, hence the negated value.
    const bool strict = programs && programs->isProgramStrict(sp_id);
    if (!strict && wheel > 0)
        text += QStringLiteral(" + ") + degrees(wheel);
    else if (!strict && wheel < 0)
        text += QStringLiteral(" - ") + degrees(-wheel);
    title->setPlainText(text);
}

void TempRoomInfo::placeTempItem()
{
    // Right aligned with a margin of 10, so it has to run again after each change of text, as the
    // width changes with it.
    tempItem->setPos(content->boundingRect().width() - tempItem->boundingRect().width() - 10, 0);
}

void TempRoomInfo::setTempItem()
{
    const int temp = rooms ? rooms->getTempForRoom(room_id) : 0;
    // A title wider than half the popup gets the short form without the label, which leaves more
    // space between the two texts: at width 700 that starts above 350.
    const QString pattern = title->boundingRect().width() > width / 2 ? tr(" %1%2") : tr("Aktualna temperatura: %1%2");
    tempItem->setPlainText(pattern.arg(degrees(temp)).arg(degree));
    placeTempItem();
}

void TempRoomInfo::updateTemp(int temp)
{
    if (!tempItem)
        return;
    tempItem->setPlainText(tr("Aktualna temperatura: %1%2").arg(degrees(temp)).arg(degree));
    placeTempItem();
}

void TempRoomInfo::updateWheel(int offset)
{
    wheel = offset;
    // sp_id becomes non-zero only in showProgramInfo, past its check of drawProgram, so the
    // pointer is valid below.
    if (!sp_id)
        return;
    drawProgram->updateWheel(wheel);
    setTitle();
}

void TempRoomInfo::updateTime(QDateTime dateTime)
{
    time = dateTime;
    if (sp_id)
        drawProgram->updateProgramGauge(time.time());
}

void TempRoomInfo::tempHistoryUpdated(int room)
{
    if (room == room_id && sp_id)
        drawProgram->updateProgram();
}

void TempRoomInfo::showControlButtons(bool show)
{
    const Singleton *s = Singleton::getInstance();
    // Rights can only take the buttons away, and either of the two is enough to keep them. The
    // config and exit buttons are not touched here.
    if (s->authMode == 2 && !s->userRights.contains(rightEdit) && !s->userRights.contains(rightEditAll))
        show = false;
    tempUp->setEnabled(show);
    tempDown->setEnabled(show);
    editBtn->setEnabled(show);
}

void TempRoomInfo::tempUpClicked()
{
    tempChangeTemp(1);
}

void TempRoomInfo::tempDownClicked()
{
    tempChangeTemp(-1);
}

// The segment is the one in force at the click, not at the opening: a popup
// left open across a segment change edits the segment now running. Each tap
// and each repeat of a held arrow steps from what was sent last for it.
void TempRoomInfo::tempChangeTemp(int c)
{
    if (programKnown())
        askedTemp->step(room_id, c);
}

// A change of a segment went out (from here or the heating page) or was
// given up: the graph shows what the segment stands on now.
void TempRoomInfo::segmentShownChanged(int changed_sp_id)
{
    // The test for non-zero matters because 0 stands for no graph, and drawProgram may not exist
    // yet.
    if (sp_id && changed_sp_id == sp_id)
        drawProgram->updateProgram();
}

void TempRoomInfo::tempConfigForRoomClicked()
{
    emit tempConfigForRoom(room_id);
}

void TempRoomInfo::editProgramClicked()
{
    if (sp_id)
        emit editProgram(sp_id, 0);
}

QString TempRoomInfo::titleText() const
{
    return title ? title->toPlainText() : QString();
}

QString TempRoomInfo::tempText() const
{
    return tempItem ? tempItem->toPlainText() : QString();
}

QString TempRoomInfo::noticeText() const
{
    return notice && notice->isVisible() ? notice->toPlainText() : QString();
}
