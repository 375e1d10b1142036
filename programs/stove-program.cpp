#include "programs/stove-program.h"

#include "core/helper.h"
#include "core/singleton.h"
#include "floorplan/stove-graphics-view.h"
#include "heating/draw-program.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-prog-mgr.h"
#include "programs/heating-list-rows.h"
#include "programs/stove-program-edit.h"
#include "programs/stove-harmonogram-mgr.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/style.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/scroll-kept.h"

#include <QDebug>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QListWidget>
#include <QSignalBlocker>

namespace {
const int previewThickness = 6;
// Code of the page the editor returns to: the heating page.
const int backToStovePage = 1;
// The requests' own names.
const QString addKind = QStringLiteral("addProgram");
const QString deleteKind = QStringLiteral("deleteProgram");
const QString assignKind = QStringLiteral("setTempProg");
// A room's program by the name its confirmation carries it under.
const QString programField = QStringLiteral("sp_id");

QVariantMap choiceValues(int sp_id)
{
    return {{programField, sp_id}};
}
} // namespace

StoveProgram::StoveProgram(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempProgMgr *tempProgMgr,
                           StoveHarmonogramMgr *harmonogramMgr, SegmentAskedTemp *askedTemps)
    : QObject(parent)
    , ui(ui)
    , roomMgr(roomMgr)
    , tempProgMgr(tempProgMgr)
    , harmonogramMgr(harmonogramMgr)
    , askedTemps(askedTemps)
    , timeOfDay(QTime::currentTime())
    , answerWait(new RecordAnswerWait(records, this))
{
    // A change of a segment sent from the room popup or the dial, or given up.
    connect(askedTemps, &SegmentAskedTemp::shownChanged, this, [this](int sp_id, int sp_seq) {
        updateAskedTemp(sp_id, sp_seq);
    });
    // The record is the room's program, the row chosen on the program list.
    records.declare(assignKind, {});
    form.add(
        programField,
        [ui] {
            const QList<QListWidgetItem *> chosen = ui->stp_programList->selectedItems();
            return QVariant(chosen.isEmpty() ? 0 : chosen.first()->data(Qt::UserRole).toInt());
        },
        [this](const QVariant &value) { showChoiceInPlace(value.toInt()); });
    connect(answerWait, &RecordAnswerWait::gaveUp, this, [this](const QString &kind, const QVariantList &key, bool told) {
        if (kind == assignKind)
            choiceGivenUp(key.value(0).toInt(), told);
    });
    init();
    setStyles();
    for (QListWidget *list : {ui->stp_roomList, ui->stp_programList}) {
        HeatingListRows::wrapRows(list);
        KineticScroll::enable(list);
    }
}

void StoveProgram::init()
{
    currentSpId = 0;
    currentRoomId = 0;
    ui->stp_saveSelectedProgram->setEnabled(false);
    connect(ui->stp_delProgram, &QPushButton::clicked, this, &StoveProgram::delStoveProgram);
    connect(ui->stp_addProgram, &QPushButton::clicked, this, &StoveProgram::showAddProgramForm);
    connect(ui->stp_editProgram, &QPushButton::clicked, this, &StoveProgram::showEditProgramForm);
    connect(ui->stp_roomList, &QListWidget::itemClicked, this, &StoveProgram::roomItemClicked);
    connect(ui->stp_programList, &QListWidget::itemClicked, this, &StoveProgram::programItemClicked);
    connect(ui->stp_saveSelectedProgram, &QPushButton::clicked, this, &StoveProgram::saveProgramSelected);
    initProgGraph();
    manageProgramButtons();
}

void StoveProgram::setStyles()
{
    Helper::setStyleProperty(ui->stp_programList, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->stp_roomList, QStringLiteral("listView1Style"), true);
    Helper::setStyleProperty(ui->stp_programGraph, QStringLiteral("graphView1Style"), true);
}

void StoveProgram::initProgGraph()
{
    view = ui->stp_programGraph;
    view->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::MinimumExpanding);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(view, &StoveGraphicsView::viewSet, this, &StoveProgram::setProgGraph);
    connect(view, &StoveGraphicsView::viewResized, this, &StoveProgram::resizeProgGraph);
    view->setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
}

// The painter's axes and labels wait for the tab's first show or the first
// program drawn, whichever comes first.
void StoveProgram::prepareProgGraph()
{
    if (scene)
        return;
    scene = new QGraphicsScene(view);
    view->setScene(scene);
    scene->setSceneRect(0, 0, initialGraphWidth, initialGraphHeight);
    backgroundItem = new QGraphicsRectItem(0, 0, graphWidth, graphHeight);
    backgroundItem->setPen(Qt::NoPen);
    scene->addItem(backgroundItem);
    drawProgram = new DrawProgram(backgroundItem, tempProgMgr, roomMgr, 2);
    drawProgram->setParent(this);
    drawProgram->setItemThick(previewThickness);
    drawProgram->setAskedTemps(askedTemps);
}

void StoveProgram::setGraphSize(int width, int height)
{
    graphWidth = width;
    graphHeight = height;
    view->setSceneRect(0, 0, width, height);
    if (!backgroundItem)
        return;
    backgroundItem->setRect(0, 0, width, height);
    if (programDrawn)
        drawProgram->redrawProgram();
}

void StoveProgram::setProgGraph(int width, int height)
{
    qDebug() << "StoveProgram::setProgGraph setSceneRect width:" << width << " height:" << height;
    prepareProgGraph();
    setGraphSize(width, height);
}

void StoveProgram::resizeProgGraph(int width, int height)
{
    qDebug() << "StoveProgram::resizeProgGraph setSceneRect width:" << width << " height:" << height;
    setGraphSize(width, height);
}

void StoveProgram::settingsRoomsReady()
{
    loadRoomList();
}

void StoveProgram::settingsRoomsUpdated()
{
    HeatingListRows::fillHeatedRooms(ui->stp_roomList, roomMgr, "StoveProgram::settingsRoomsUpdated", currentRoomId);
}

void StoveProgram::loadRoomList()
{
    HeatingListRows::fillHeatedRooms(ui->stp_roomList, roomMgr, "StoveProgram::settingsRoomsReady");
}

// The rows in view stay where they are, and the chosen program (when
// listed) is made current again without scrolling to it.
bool StoveProgram::loadProgramList(int chosen)
{
    return HeatingListRows::refill(
        ui->stp_programList,
        [this] {
            for (const TempProgDataStruct &program : qAsConst(tempProgMgr->progMap))
                HeatingListRows::addRow(ui->stp_programList, tempProgMgr->getProgramCN(program.sp_id),
                                        program.sp_id);
        },
        chosen);
}

// With no program chosen yet, the first one is.
void StoveProgram::settingsProgramsReady()
{
    const int first = tempProgMgr->progMap.isEmpty() ? 0 : tempProgMgr->progMap.firstKey();
    const int chosen = currentSpId != 0 ? currentSpId : first;
    if (loadProgramList(chosen))
        currentSpId = chosen;
    if (currentSpId != 0)
        showProgramGraph(currentSpId);
    manageProgramButtons();
}

// The rows again for another panel's change: the chosen program stays
// chosen, or none when none was, and its preview stays as drawn.
void StoveProgram::showProgramRows()
{
    loadProgramList(currentSpId);
    manageProgramButtons();
}

// The rows and the preview show the controller's programs; a chosen program
// that is gone leaves none chosen.
void StoveProgram::showPrograms()
{
    if (currentSpId == 0 || tempProgMgr->progMap.contains(currentSpId)) {
        settingsProgramsReady();
    } else {
        deleteProgramGraph();
        currentSpId = 0;
        showProgramRows();
    }
    manageSaveButton();
}

// After a transfer the room shows the program the transfer holds for it,
// unless the user chose another one here that the transfer does not hold.
void StoveProgram::settingsProgramsUpdated()
{
    showPrograms();
    if (currentRoomId == 0)
        return;
    const QVariantMap held = heldChoice(currentRoomId);
    const bool heated = roomMgr->isHeatCfg(currentRoomId);
    const RecordState::Followed followed =
        records.transferred(assignKind, {currentRoomId}, shownChoice(), heated ? &held : nullptr);
    switch (followed.step) {
    case RecordState::FormStep::Refill:
    case RecordState::FormStep::Unsaved:
        followChoice(followed);
        break;
    case RecordState::FormStep::Gone:
        currentRoomId = 0;
        showChoice(0);
        manageSaveButton();
        break;
    default:
        // The room's own program may have changed: the choice is drawn anew.
        if (currentSpId != 0)
            showProgramGraph(currentSpId);
        manageSaveButton();
        break;
    }
}

bool StoveProgram::programThere(int sp_id)
{
    if (tempProgMgr->progMap.contains(sp_id))
        return true;
    Helper::showInfoPage(tr("Tego programu już nie ma"), ui, 1);
    showPrograms();
    return false;
}

void StoveProgram::programAdded(int sp_id)
{
    // The tab's own add only when the program carries what was sent: another
    // panel may add a program of the same name.
    if (records
            .confirmed(addKind, {tempProgMgr->progMap.value(sp_id).sp_name},
                       StoveProgramEdit::programValues(tempProgMgr, sp_id))
            .own)
        settingsProgramsReady();
    else
        showProgramRows();
}

void StoveProgram::programDeleted(int sp_id)
{
    const bool own = records.confirmed(deleteKind, {sp_id}).own;
    // A choice of the program still on its way can be answered no more.
    for (const RoomDataStruct &room : qAsConst(roomMgr->roomMap)) {
        if (records.pending(assignKind, {room.room_id}).toMap().value(programField) == sp_id)
            records.ended(assignKind, {room.room_id});
    }
    if (sp_id == currentSpId) {
        deleteProgramGraph();
        currentSpId = 0;
    }
    if (own) {
        // The first program is chosen in place of the one this tab deleted.
        settingsProgramsReady();
    } else {
        showProgramRows();
    }
    manageSaveButton();
}

void StoveProgram::updateProgram(int sp_id)
{
    qDebug() << "StoveProgram::updateProgram sp_id:" << sp_id << " currentSpId:" << currentSpId;
    if (!tempProgMgr->progMap.contains(sp_id)) {
        qWarning() << "StoveProgram::updateProgram there is no program sp_id:" << sp_id;
        return;
    }
    updateProgramName(sp_id, tempProgMgr->getProgramCN(sp_id));
    if (sp_id == currentSpId) {
        showProgramGraph(sp_id);
    }
}

void StoveProgram::updateProgramName(int sp_id, const QString &sp_name)
{
    if (!tempProgMgr->progMap.contains(sp_id)) {
        qWarning() << "StoveProgram::updateProgramName there is no program sp_id:" << sp_id;
        return;
    }
    for (int row = 0; row < ui->stp_programList->count(); ++row) {
        QListWidgetItem *item = ui->stp_programList->item(row);
        if (item->data(Qt::UserRole).toInt() == sp_id)
            item->setText(sp_name);
    }
}

void StoveProgram::updateTempProgForRoom(int room_id, int sp_id, int sp_seq)
{
    Q_UNUSED(sp_seq)
    const RecordState::Answer answer = records.confirmed(assignKind, {room_id}, choiceValues(sp_id));
    if (room_id != currentRoomId)
        return;
    if (!tempProgMgr->progMap.contains(sp_id)) {
        qWarning() << "StoveProgram::updateTempProgForRoom there is no program sp_id:" << sp_id;
        return;
    }
    const RecordState::Followed followed = records.follow(assignKind, {room_id}, answer, shownChoice());
    switch (followed.step) {
    case RecordState::FormStep::Saved:
        showChoiceInPlace(sp_id);
        records.showing(assignKind, {room_id}, shownChoice());
        break;
    case RecordState::FormStep::Refill:
    case RecordState::FormStep::Unsaved:
        followChoice(followed);
        break;
    default:
        // The program chosen here stays, drawn as the room's own or as another.
        if (currentSpId != 0)
            showProgramGraph(currentSpId);
        break;
    }
    manageSaveButton();
}

void StoveProgram::updateAskedTemp(int sp_id, int sp_seq)
{
    Q_UNUSED(sp_seq)
    qDebug() << "StoveProgram::updateAskedTemp sp_id:" << sp_id;
    if (sp_id == currentSpId && programDrawn)
        drawProgram->updateProgram();
}

void StoveProgram::tempHistoryUpdated(int room_id)
{
    if (room_id == currentRoomId && programDrawn)
        drawProgram->updateProgram();
}

void StoveProgram::updateRoomMode(int room_id)
{
    if (room_id != currentRoomId || currentSpId == 0)
        return;
    showProgramGraph(currentSpId);
}

void StoveProgram::setDateTime(QDateTime time)
{
    if (time.isValid())
        timeOfDay = time.time();
}

void StoveProgram::updateTimeTick(QDateTime time)
{
    if (!time.isValid())
        return;
    timeOfDay = time.time();
    if (programDrawn)
        drawProgram->updateProgramGauge(timeOfDay);
}

void StoveProgram::showConfigForRoom(int room_id)
{
    selectRoom(room_id);
}

void StoveProgram::selectRoom(int room_id)
{
    if (!roomMgr->isHeatCfg(room_id)) {
        qCritical() << "StoveProgram::selectRoom room_id:" << room_id << "has no heating option";
        return;
    }
    HeatingListRows::choose(ui->stp_roomList, room_id);
    showRoom(room_id);
}

void StoveProgram::roomItemClicked(QListWidgetItem *item)
{
    showRoom(item->data(Qt::UserRole).toInt());
}

// The user opened the room on this page: its history is asked for once.
void StoveProgram::showRoom(int room_id)
{
    roomMgr->askTempHistory(room_id);
    openRoom(room_id);
    emit setCurrentRoomId(currentRoomId);
}

// While this tab's choice for the room is on its way, the room shows the
// program sent: the model still holds the one from before it.
void StoveProgram::openRoom(int room_id)
{
    currentRoomId = room_id;
    showChoice(records.openFrom(assignKind, {room_id}, heldChoice(room_id)).toMap().value(programField).toInt());
    records.showing(assignKind, {room_id}, shownChoice());
    manageSaveButton();
}

// A program that is not listed leaves none chosen.
void StoveProgram::showChoice(int sp_id)
{
    if (HeatingListRows::choose(ui->stp_programList, sp_id)) {
        currentSpId = sp_id;
        showProgramGraph(sp_id);
    } else {
        currentSpId = 0;
        ui->stp_programList->clearSelection();
        deleteProgramGraph();
    }
    manageProgramButtons();
}

// The program list keeps the rows in view under the finger.
void StoveProgram::showChoiceInPlace(int sp_id)
{
    const ScrollKept scroll(ui->stp_programList, Qt::UserRole);
    showChoice(sp_id);
}

// The choice the record state gives: refilled, it counts as opened; kept,
// it stays the user's change. Either way it is drawn against the room's
// program now.
void StoveProgram::followChoice(const RecordState::Followed &followed)
{
    form.fill(followed.values);
    if (followed.step == RecordState::FormStep::Refill)
        records.showing(assignKind, {currentRoomId}, shownChoice());
    manageSaveButton();
}

QVariantMap StoveProgram::heldChoice(int room_id) const
{
    return choiceValues(roomMgr->getSpIdForRoom(room_id));
}

QVariantMap StoveProgram::shownChoice() const
{
    return form.values();
}

void StoveProgram::programItemClicked(QListWidgetItem *item)
{
    currentSpId = item->data(Qt::UserRole).toInt();
    selectProgram(currentSpId);
    manageSaveButton();
}

void StoveProgram::selectProgram(int sp_id)
{
    qDebug() << "StoveProgram::selectProgram sp_id:" << sp_id;
    updateProgramListWidget(sp_id);
    showProgramGraph(sp_id);
    manageProgramButtons();
}

void StoveProgram::updateProgramListWidget(int sp_id)
{
    if (HeatingListRows::choose(ui->stp_programList, sp_id))
        currentSpId = sp_id;
}

// The graph drawn is replaced by sp_id's, when it can be drawn.
void StoveProgram::showProgramGraph(int sp_id)
{
    qDebug() << "StoveProgram::showProgramGraph sp_id:" << sp_id;
    deleteProgramGraph();
    if (!tempProgMgr->progMap.contains(sp_id)) {
        qWarning() << "StoveProgram::showProgramGraph there is no program sp_id" << sp_id;
        return;
    }
    // Every transfer refreshes the list before a room is chosen: nothing is
    // wrong, there is just nothing to draw yet.
    if (currentRoomId == 0) {
        qDebug() << "StoveProgram::showProgramGraph currentRoomId is not set";
        return;
    }
    prepareProgGraph();
    drawProgram->draw(sp_id, currentRoomId, roomMgr->getTempMode(currentRoomId),
                      roomMgr->getWheelForRoom(currentRoomId));
    const Style *style = Singleton::getInstance()->style;
    if (sp_id == roomMgr->getSpIdForRoom(currentRoomId)) {
        backgroundItem->setBrush(style ? style->color1 : QColor(QStringLiteral("#d2dae1")));
        drawProgram->drawProgramGauge(timeOfDay);
    } else {
        backgroundItem->setBrush(style ? style->color2 : QColor(158, 150, 131));
    }
    programDrawn = true;
}

void StoveProgram::deleteProgramGraph()
{
    if (!programDrawn)
        return;
    drawProgram->deleteTimeGauge();
    drawProgram->deleteProgram();
    programDrawn = false;
}

// Offered while the program chosen is not the one the controller holds for
// the room, also while this tab's choice of it is on its way.
void StoveProgram::manageSaveButton()
{
    const QVariantMap shown = shownChoice();
    ui->stp_saveSelectedProgram->setEnabled(currentRoomId != 0 && shown.value(programField).toInt() != 0
                                            && RecordState::unsaved(shown, heldChoice(currentRoomId)));
}

// Editing and deleting act on the chosen program.
void StoveProgram::manageProgramButtons()
{
    ui->stp_editProgram->setEnabled(currentSpId != 0);
    ui->stp_delProgram->setEnabled(currentSpId != 0);
}

void StoveProgram::saveProgramSelected()
{
    const QVariantMap shown = shownChoice();
    const int sp_id = shown.value(programField).toInt();
    if (sp_id == 0 || currentRoomId == 0 || !programThere(sp_id))
        return;
    answerWait->sent(assignKind, {currentRoomId}, shown, shown);
    emit setTempProg(currentRoomId, sp_id);
}

void StoveProgram::setAnswerWait(int ms)
{
    answerWait->setWait(ms);
}

QString StoveProgram::choiceGaveUpText()
{
    return tr("Sterownik nie potwierdził zmiany programu pokoju");
}

// Nothing of the room's choice waits any more: shown, the room shows the
// program the controller holds for it, or the choice sent marked unsaved,
// to be saved again.
void StoveProgram::choiceGivenUp(int room_id, bool told)
{
    const RecordState::Followed followed =
        records.givenUp(assignKind, {room_id}, shownChoice(), heldChoice(room_id));
    if (room_id == currentRoomId
        && (followed.step == RecordState::FormStep::Refill || followed.step == RecordState::FormStep::Unsaved))
        followChoice(followed);
    if (told)
        Helper::showInfoPage(choiceGaveUpText(), ui, 1);
}

void StoveProgram::showAddProgramForm()
{
    emit editProgram(0, backToStovePage);
}

void StoveProgram::showEditProgramForm()
{
    // Without a chosen program the editor would open a new one instead.
    if (currentSpId == 0 || !programThere(currentSpId))
        return;
    emit editProgram(currentSpId, backToStovePage);
}

void StoveProgram::delStoveProgram()
{
    if (currentSpId == 0 || !programThere(currentSpId))
        return;
    const bool inRooms = roomMgr->isProgramUsed(currentSpId);
    const bool inSchedule = harmonogramMgr && harmonogramMgr->isProgramUsed(currentSpId);
    const std::optional<QString> inPanel = panelUsage ? panelUsage(currentSpId) : std::nullopt;
    if (inRooms || inSchedule || inPanel) {
        QString message = tr("Nie można usunąć programu który jest używany.");
        if (inRooms) {
            // Room names come from the controller and reach rich text.
            QString rooms;
            for (const RoomDataStruct &room : qAsConst(roomMgr->roomMap)) {
                if (room.heat.program == currentSpId)
                    rooms += QStringLiteral("\"%1\"<br>").arg(roomMgr->getRoomCN(room.room_id).toHtmlEscaped());
            }
            message += tr("<br>Program jest używany w pomieszczeniach:<br>%1").arg(rooms);
        }
        if (inSchedule)
            message += tr("<br>Program jest używany w harmonogramach temperatury");
        if (inPanel)
            message += tr("<br>Program jest używany w funkcji \"%1\" Wirtualnego Room Managera").arg(inPanel->toHtmlEscaped());
        Helper::showInfoPage(message, ui, 1);
        return;
    }
    AskPage1 *question = AskPage1::askOver(ui->centralWidget, tr("Kasowanie programu temperatury"),
                                           tr("Czy usunąć program temperatury"),
                                           tempProgMgr->getProgramCN(currentSpId));
    connect(question, qOverload<>(&AskPage1::okClicked), this, &StoveProgram::delStoveProgramOk);
}

void StoveProgram::delStoveProgramOk()
{
    if (currentSpId == 0 || !programThere(currentSpId))
        return;
    records.sent(deleteKind, {currentSpId});
    emit deleteProgram(currentSpId);
}

void StoveProgram::closeForm()
{
    if (currentRoomId != 0) {
        showConfigForRoom(currentRoomId);
        return;
    }
    deleteProgramGraph();
    currentSpId = 0;
    ui->stp_programList->clearSelection();
    manageSaveButton();
    manageProgramButtons();
}

void StoveProgram::clear()
{
    records.closed(assignKind);
    deleteProgramGraph();
    currentSpId = 0;
    currentRoomId = 0;
    ui->stp_roomList->clear();
    ui->stp_programList->clear();
    ui->stp_saveSelectedProgram->setEnabled(false);
    manageProgramButtons();
}
