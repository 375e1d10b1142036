/*
 * Keeps one room's dials, read-outs and picture in step with the model. Incoming updates are
 * checked against the shown room, or against the program that room uses, and those about
 * temperatures end in setCurrentTempData(), which reads the figures again instead of taking them
 * from the signal. User input runs the other way: asked temperatures go to the shared
 * SegmentAskedTemp, offsets leave as the setOffsetTemp signal. Dials are filled with their signals
 * blocked, so that a refresh is not mistaken for a user's move. showConfigForRoom() chooses the
 * room; until then its id is 0.
 */
#include "programs/stove.h"

#include "core/helper.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-prog-mgr.h"
#include "heating/temp-room-graph.h"
#include "programs/dial-asked-style.h"
#include "programs/dial-offset-style.h"
#include "ui_main-window.h"

#include <QDebug>
#include <QSignalBlocker>

namespace {
// A held button waits 500 ms and then steps every 100 ms, about ten steps a second.
const int repeatDelayMs = 500;
const int repeatIntervalMs = 100;

// Takes tenths of a degree: 215 becomes 21.5 and 200 becomes 20, as the 'g' format drops trailing
// zeros. QLCDNumber draws the closing apostrophe as a degree mark.
QString degrees(int tenths)
{
    return QStringLiteral("%1'").arg(tenths / 10.0, 0, 'g');
}
} // namespace

Stove::Stove(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempRoomGraph *roomGraph,
             SegmentAskedTemp *askedTemp)
    : QObject(parent)
    , ui(ui)
    , roomMgr(roomMgr)
    , roomGraph(roomGraph)
    , askedTemp(askedTemp)
{
    // A change sent from here or from the room popup, or given up.
    connect(askedTemp, &SegmentAskedTemp::shownChanged, this, [this](int sp_id) {
        // The signal names a program, not a room, so it is compared with the program of the room
        // on show.
        if (showsProgram(sp_id))
            setCurrentTempData();
    });
    init();
    setStyles();
}

Stove::~Stove()
{
    // The dials may outlive the page object; they must not keep its styles.
    if (ui) {
        ui->st_askedTempDial->setStyle(nullptr);
        ui->st_offsetTempDial->setStyle(nullptr);
    }
    // QWidget::setStyle() does not take ownership, so the page frees both styles itself, after the
    // dials have let go of them.
    delete askedStyle;
    delete offsetStyle;
}

void Stove::init()
{
    currentRoomId = 0;
    // Five places hold a text such as 21.5', counting its point and its degree mark.
    for (QLCDNumber *lcd : {ui->st_askedTemp, ui->st_currentTemp, ui->st_currentWheel})
        lcd->setDigitCount(5);
    for (QPushButton *button : {ui->st_askedTempUp, ui->st_askedTempDown, ui->st_offsetTempUp, ui->st_offsetTempDown}) {
        // With auto-repeat a held button goes on emitting clicked, so one long press runs the step
        // handlers many times.
        button->setAutoRepeat(true);
        button->setAutoRepeatDelay(repeatDelayMs);
        button->setAutoRepeatInterval(repeatIntervalMs);
    }
    // valueChanged also fires when code sets a dial, which is why the fills below block the dial's
    // signals.
    connect(ui->st_askedTempDial, &QDial::valueChanged, this, &Stove::askedTempDialChanged);
    connect(ui->st_offsetTempDial, &QDial::valueChanged, this, &Stove::offsetTempDialChanged);
    connect(ui->st_askedTempUp, &QPushButton::clicked, this, &Stove::askedTempUpClicked);
    connect(ui->st_askedTempDown, &QPushButton::clicked, this, &Stove::askedTempDownClicked);
    connect(ui->st_offsetTempUp, &QPushButton::clicked, this, &Stove::offsetTempUpClicked);
    connect(ui->st_offsetTempDown, &QPushButton::clicked, this, &Stove::offsetTempDownClicked);
}

void Stove::setStyles()
{
    Helper::setStyleProperty(ui->stovePage, QStringLiteral("mainPage"), true);
    for (QLCDNumber *lcd : {ui->st_askedTemp, ui->st_currentTemp, ui->st_currentWheel})
        Helper::setStyleProperty(lcd, QStringLiteral("lcd1Style"), true);
    for (QPushButton *button : {ui->st_askedTempUp, ui->st_askedTempDown, ui->st_offsetTempUp, ui->st_offsetTempDown})
        Helper::setStyleProperty(button, QStringLiteral("iconButtonStyle"), true);
    askedStyle = new DialAskedStyle(false);
    offsetStyle = new DialOffsetStyle(false);
    ui->st_askedTempDial->setStyle(askedStyle);
    ui->st_offsetTempDial->setStyle(offsetStyle);
}

void Stove::showConfigForRoom(int room_id)
{
    currentRoomId = room_id;
    if (roomGraph)
        roomGraph->setRoomId(room_id);
    // The range goes before the value, because a dial clamps setValue() to its range: with a range
    // of -20 to 20 left from another room, an offset of 30 would show as 20.
    setOffsetDial();
    setCurrentTempData();
}

bool Stove::showsProgram(int sp_id) const
{
    return sp_id == roomMgr->getSpIdForRoom(currentRoomId);
}

void Stove::updateTemp(int room_id)
{
    if (room_id == currentRoomId)
        setCurrentTempData();
}

// An answer, or another panel's change of the segment: the shared state
// judged it before this page hears of it.
void Stove::updateAskedTemp(int room_id, int sp_id, int sp_seq)
{
    Q_UNUSED(sp_seq)
    qDebug() << "Stove::updateAskedTemp room_id:" << room_id;
    // A segment of the shown room's program may change without naming it.
    if (room_id == currentRoomId || showsProgram(sp_id))
        setCurrentTempData();
}

void Stove::updateProgramSeq(int sp_id, int sp_seq)
{
    Q_UNUSED(sp_seq)
    if (showsProgram(sp_id))
        setCurrentTempData();
}

// The mode itself is not passed on: the picture's main item is told to update and the numbers are
// read again.
void Stove::updateRoomMode(int room_id, int mode)
{
    Q_UNUSED(mode)
    if (room_id != currentRoomId)
        return;
    if (roomGraph)
        roomGraph->updateMainItem();
    setCurrentTempData();
}

// The room picture holds only the shown room's devices.
void Stove::updateRadiatorState(int room_id, int radiator_id, int state)
{
    qDebug() << "Stove::updateRadiatorState room_id:" << room_id << " radiator_id:" << radiator_id
             << " state:" << state;
    if (room_id == currentRoomId && roomGraph)
        roomGraph->updateRadiatorItem(radiator_id, state);
}

void Stove::updateHeatZoneState(int room_id, int hz_id, int state)
{
    qDebug() << "Stove::updateHeatZoneState room_id:" << room_id << " hz_id:" << hz_id << " state:" << state;
    if (room_id == currentRoomId && roomGraph)
        roomGraph->updateHeatZoneItem(hz_id, state);
}

void Stove::updateHrvState(int room_id, int hrv_id, int state)
{
    qDebug() << "Stove::updateHrvState room_id:" << room_id << " hrv_id:" << hrv_id << " state:" << state;
    if (room_id == currentRoomId && roomGraph)
        roomGraph->updateHrvItem(hrv_id, state);
}

void Stove::updateProgram(int sp_id)
{
    const TempProgMgr *programs = roomMgr->getTempProgMgr();
    // An id that the program map does not hold is logged and leaves the page as it was.
    if (!programs || !programs->progMap.contains(sp_id)) {
        qWarning() << "Stove::updateProgram there is no program sp_id:" << sp_id;
        return;
    }
    if (showsProgram(sp_id))
        setCurrentTempData();
}

void Stove::updateTempProgForRoom(int room_id)
{
    if (room_id == currentRoomId)
        setCurrentTempData();
}

// Redraws the read-outs and both dials for the shown room. The asked dial starts at zero, so the
// lowest asked temperature is subtracted: with a minimum of 50, an asked 215 puts the dial at 165.
// The offset dial takes its value unshifted.
void Stove::setCurrentTempData()
{
    const int asked = askedTemp->roomAsked(currentRoomId);
    const int wheel = roomMgr->getWheelForRoom(currentRoomId);
    ui->st_askedTemp->display(degrees(asked));
    ui->st_currentTemp->display(degrees(roomMgr->getTempForRoom(currentRoomId)));
    ui->st_currentWheel->display(degrees(wheel));
    {
        // Without the blocker the fill would reach askedTempDialChanged() and send a request that
        // no user made.
        const QSignalBlocker blocker(ui->st_askedTempDial);
        ui->st_askedTempDial->setValue(asked - SegmentAskedTemp::minAsked);
    }
    const QSignalBlocker blocker(ui->st_offsetTempDial);
    ui->st_offsetTempDial->setValue(wheel);
}

void Stove::setOffsetDial()
{
    const int wheelType = roomMgr->getWheelTypeForRoom(currentRoomId);
    const int wheelMax = roomMgr->getWheelMaxForRoom(currentRoomId);
    // Types 1 and 2 get a range symmetric around zero, but just type 2 lets the user move the
    // offset. Type 0 disables the controls and keeps the old range; a type outside 0 to 2 leaves
    // range and controls untouched.
    if (wheelType == 1 || wheelType == 2) {
        // A narrower range can clamp the dial's present value and emit valueChanged, which would
        // announce an offset for this room.
        const QSignalBlocker blocker(ui->st_offsetTempDial);
        ui->st_offsetTempDial->setRange(-wheelMax, wheelMax);
    }
    if (wheelType < 0 || wheelType > 2)
        return;
    const bool enabled = wheelType == 2;
    ui->st_offsetTempDial->setEnabled(enabled);
    ui->st_offsetTempUp->setEnabled(enabled);
    ui->st_offsetTempDown->setEnabled(enabled);
}

void Stove::askedTempDialChanged(int value)
{
    // The dial shows E - 50: the user moved it by value - (E - 50), and the
    // program's own temperature moves by as much. Subtracting the offset
    // from the dial would be wrong for strict programs, open windows and a
    // clamped E. The program's temperature stays within the bounds.
    const int shown = askedTemp->roomAsked(currentRoomId) - SegmentAskedTemp::minAsked;
    // With 230 shown the dial stands at 180; if the user turns it to 190 while the program's own
    // temperature is 210, the move is +10 and 220 is sent.
    const int programTemp = qBound(SegmentAskedTemp::minAsked, askedTemp->programAskedFor(currentRoomId) + (value - shown),
                                   SegmentAskedTemp::maxAsked);
    // The user has already moved the dial, so when send() returns false it is set back to what the
    // state holds.
    if (!askedTemp->send(currentRoomId, programTemp))
        setCurrentTempData();
}

void Stove::askedTempUpClicked()
{
    qDebug() << "Stove::askedTempUpClicked currAskedTemp:" << askedTemp->roomAsked(currentRoomId);
    askedTempChange(1);
}

void Stove::askedTempDownClicked()
{
    askedTempChange(-1);
}

// A step from what the page shows, within the bounds.
void Stove::askedTempChange(int change)
{
    askedTemp->step(currentRoomId, change);
}

// The dial's range is centred on zero, so its value is the offset itself.
void Stove::offsetTempDialChanged(int value)
{
    emit setOffsetTemp(currentRoomId, value);
}

void Stove::offsetTempUpClicked()
{
    const int wheel = roomMgr->getWheelForRoom(currentRoomId);
    qDebug() << "Stove::offsetTempUpClicked currOffsetTemp:" << wheel;
    // The step is refused at the limit: with a maximum of 30, an offset of 29 may still rise to
    // 30, and 30 stays.
    if (wheel < roomMgr->getWheelMaxForRoom(currentRoomId))
        offsetTempChange(1);
}

void Stove::offsetTempDownClicked()
{
    if (-roomMgr->getWheelMaxForRoom(currentRoomId) < roomMgr->getWheelForRoom(currentRoomId))
        offsetTempChange(-1);
}

// Counts from the offset in the rooms model, not from the dial's position. The callers have
// checked the limits.
void Stove::offsetTempChange(int change)
{
    emit setOffsetTemp(currentRoomId, roomMgr->getWheelForRoom(currentRoomId) + change);
}
