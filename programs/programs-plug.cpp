/*
 * Creates the heating pages' objects and wires them to the heating domain and the host. Requests
 * run from the pages to temp, or to the network for the harmonogram; temp's signals bring changes
 * back to the models and pages. The host's signals drive the first build, the later refreshes and
 * the clean-up on a reset, a login or a lost link. Connections are made once here, and the order
 * of those on one signal is the order in which its receivers run.
 */
#include "programs/programs-plug.h"

#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "heating/heating-plug.h"
#include "heating/room-mgr.h"
#include "heating/temp-room-graph.h"
#include "heating/temp-view.h"
#include "heating/temp.h"
#include "programs/stove-harmonogram-mgr.h"
#include "programs/stove-harmonogram.h"
#include "programs/stove-program-edit.h"
#include "programs/stove-program.h"
#include "programs/stove.h"
#include "ui_main-window.h"

#include <QDebug>

// Call it after the heating domain is plugged: it fetches that domain's objects from the host and
// removes connections made there. It expects one call per host, since another would create and
// connect a second set of pages.
void plugPrograms(DomainHost &host)
{
    const DomainHost::Parts &parts = host.parts();
    Temp *temp = heatingTemp(host);
    RoomMgr *roomMgr = heatingRoomMgr(host);
    TempProgMgr *tempProgMgr = heatingTempProgMgr(host);
    TempRoomGraph *roomGraph = heatingRoomGraph(host);
    SegmentAskedTemp *askedTemp = heatingAskedTemp(host);
    // These are needed throughout, so a missing one ends the setup before any object is made. The
    // room graph, network, actor directory and room popup are optional and tested where they are
    // used.
    if (!parts.ui || !temp || !roomMgr || !tempProgMgr || !askedTemp) {
        qCritical() << "plugPrograms: the heating domain is missing";
        return;
    }
    Ui::MainWindow *ui = parts.ui;

    // Nothing drives the history tab; the panel PC does not show it.
    if (Singleton::getInstance()->cdType == Singleton::cdTypePanelPc) {
        // indexOf gives -1 when the tab widget does not hold the page. removeTab takes the page
        // out without deleting it, so ui->sthi_histTab stays valid.
        const int histTab = ui->st_tabWidget->indexOf(ui->sthi_histTab);
        if (histTab >= 0)
            ui->st_tabWidget->removeTab(histTab);
    }

    auto *stove = new Stove(&host, ui, roomMgr, roomGraph, askedTemp);
    auto *editor = new StoveProgramEdit(ui, tempProgMgr);
    // The editor's constructor takes no parent, so the host is made its owner here, as it is given
    // to the others on construction.
    editor->setParent(&host);
    // Made before the two pages below, which both receive it and so work on the same harmonogram
    // model.
    auto *harmonogramMgr = new StoveHarmonogramMgr(&host, roomMgr, tempProgMgr);
    auto *harmonogram = new StoveHarmonogram(&host, ui, roomMgr, tempProgMgr, harmonogramMgr);
    auto *stoveProgram = new StoveProgram(&host, ui, roomMgr, tempProgMgr, harmonogramMgr, askedTemp);
    // Passes an address obtained from stoveProgram, so the page has to exist first; the editor and
    // the page then refer to the same record state.
    editor->setRecordState(&stoveProgram->recordState());
    editor->setAskedTemps(askedTemp);

    // Requests.
    QObject::connect(stoveProgram, &StoveProgram::setCurrentRoomId, stove, &Stove::showConfigForRoom);
    // Setting, editing and deleting a program all go through temp. The editor does not hear from
    // stoveProgram directly: it is opened by temp's loadProgram and showEmptyProgram, and returns
    // its result through sendProgramXml and closeProgram.
    QObject::connect(stoveProgram, &StoveProgram::setTempProg, temp, &Temp::setTempProg);
    QObject::connect(stoveProgram, &StoveProgram::editProgram, temp, &Temp::showEditProgram);
    QObject::connect(stoveProgram, &StoveProgram::deleteProgram, temp, &Temp::deleteProgram);
    QObject::connect(editor, &StoveProgramEdit::sendProgramXml, temp, &Temp::sendToServer);
    QObject::connect(editor, &StoveProgramEdit::closeProgram, temp, &Temp::closeStoveProgram);
    QObject::connect(temp, &Temp::loadProgram, editor, &StoveProgramEdit::loadProgram);
    QObject::connect(temp, &Temp::showEmptyProgram, editor, &StoveProgramEdit::showEmpty);
    // Without a network part the harmonogram's requests have no receiver, but the rest of the page
    // is still wired.
    if (parts.net)
        QObject::connect(harmonogram, &StoveHarmonogram::sendToServer, parts.net, &NetManager::sendToServer);

    // The controller's documents, after the heating models took them.
    QObject::connect(temp, &Temp::settingsStoveHarmonogramConfig, harmonogramMgr,
                     &StoveHarmonogramMgr::settingsStoveHarmonogramConfig);
    QObject::connect(temp, &Temp::settingsStoveHarmonogramUpdate, harmonogramMgr,
                     &StoveHarmonogramMgr::settingsStoveHarmonogramUpdate);
    // Single record changes go to the model alone; the harmonogram page is not connected to them
    // here.
    QObject::connect(temp, &Temp::harmonogramRecordAdded, harmonogramMgr, &StoveHarmonogramMgr::recordAdded);
    QObject::connect(temp, &Temp::harmonogramRecordModified, harmonogramMgr, &StoveHarmonogramMgr::recordChanged);
    QObject::connect(temp, &Temp::harmonogramRecordDeleted, harmonogramMgr, &StoveHarmonogramMgr::recordRemoved);
    QObject::connect(temp, &Temp::harmonogramTaskActivated, harmonogramMgr, &StoveHarmonogramMgr::taskActivated);
    QObject::connect(temp, &Temp::tempUpdated, stove, &Stove::updateTemp);
    // The heating page drives its room picture for the room it shows.
    if (roomGraph) {
        // A null slot removes each connection of this signal to roomGraph. disconnect affects only
        // what is already connected, so a connection made after this point would let the graph
        // react beside stove.
        QObject::disconnect(temp, &Temp::updateRadiatorState, roomGraph, nullptr);
        QObject::disconnect(temp, &Temp::updateHeatZoneState, roomGraph, nullptr);
        QObject::disconnect(temp, &Temp::updateHrvState, roomGraph, nullptr);
        QObject::disconnect(temp, &Temp::roomModeUpdated, roomGraph, nullptr);
    }
    QObject::connect(temp, &Temp::updateRadiatorState, stove, &Stove::updateRadiatorState);
    QObject::connect(temp, &Temp::updateHeatZoneState, stove, &Stove::updateHeatZoneState);
    // The lambda drops the fourth argument, which Stove::updateHrvState does not take. Naming
    // stove as the context ends the connection together with it.
    QObject::connect(temp, &Temp::updateHrvState, stove,
                     [stove](int room_id, int hrv_id, int state, int) { stove->updateHrvState(room_id, hrv_id, state); });
    QObject::connect(temp, &Temp::programSeqUpdated, stove, &Stove::updateProgramSeq);
    QObject::connect(temp, &Temp::roomModeUpdated, stove, &Stove::updateRoomMode);
    QObject::connect(temp, &Temp::roomModeUpdated, stoveProgram,
                     [stoveProgram](int room_id, int) { stoveProgram->updateRoomMode(room_id); });
    // Qt calls directly connected slots in the order of connection: an updated program reaches
    // stove, then stoveProgram, then harmonogram, and the editor last.
    QObject::connect(temp, &Temp::programUpdated, stove, &Stove::updateProgram);
    QObject::connect(temp, &Temp::programUpdated, stoveProgram, &StoveProgram::updateProgram);
    QObject::connect(temp, &Temp::programUpdated, harmonogram, &StoveHarmonogram::programUpdated);
    QObject::connect(temp, &Temp::programAdded, stoveProgram, &StoveProgram::programAdded);
    QObject::connect(temp, &Temp::programAdded, harmonogram, &StoveHarmonogram::programAdded);
    QObject::connect(temp, &Temp::programDeleted, stoveProgram, &StoveProgram::programDeleted);
    QObject::connect(temp, &Temp::programDeleted, harmonogram, &StoveHarmonogram::programDeleted);
    QObject::connect(temp, &Temp::programUpdated, editor, &StoveProgramEdit::programUpdated);
    QObject::connect(temp, &Temp::programDeleted, editor, &StoveProgramEdit::programRemoved);
    // Of the three arguments the editor needs only the program's id.
    QObject::connect(temp, &Temp::askedTempUpdated, editor,
                     [editor](int, int sp_id, int) { editor->segmentChanged(sp_id); });
    QObject::connect(temp, &Temp::tempProgForRoomUpdated, stove,
                     [stove](int room_id, int, int) { stove->updateTempProgForRoom(room_id); });
    QObject::connect(temp, &Temp::tempProgForRoomUpdated, stoveProgram, &StoveProgram::updateTempProgForRoom);
    // One changed asked temperature reaches the editor, stove and stoveProgram in turn. Stove
    // takes the signal's arguments as they come, while the lambda below leaves out the first.
    QObject::connect(temp, &Temp::askedTempUpdated, stove, &Stove::updateAskedTemp);
    QObject::connect(temp, &Temp::askedTempUpdated, stoveProgram,
                     [stoveProgram](int, int sp_id, int sp_seq) { stoveProgram->updateAskedTemp(sp_id, sp_seq); });
    QObject::connect(temp, &Temp::tempHistoryUpdated, stoveProgram, &StoveProgram::tempHistoryUpdated);
    QObject::connect(temp, &Temp::dateTimeSet, stoveProgram, &StoveProgram::setDateTime);
    QObject::connect(temp, &Temp::dateTimeSet, harmonogram, &StoveHarmonogram::setDateTime);
    QObject::connect(temp, &Temp::timeTicked, stoveProgram, &StoveProgram::updateTimeTick);
    // The harmonogram uses one slot for a set clock and for a tick; stoveProgram has a separate
    // slot for the tick.
    QObject::connect(temp, &Temp::timeTicked, harmonogram, &StoveHarmonogram::setDateTime);

    // Build after the first transfer, refresh after the later ones.
    QObject::connect(&host, &DomainHost::settingsLoaded, stoveProgram, &StoveProgram::settingsProgramsReady);
    QObject::connect(&host, &DomainHost::settingsLoaded, harmonogram, &StoveHarmonogram::settingsProgramsReady);
    // On the first load both pages take the programs before the rooms.
    QObject::connect(&host, &DomainHost::settingsLoaded, stoveProgram, &StoveProgram::settingsRoomsReady);
    QObject::connect(&host, &DomainHost::settingsLoaded, harmonogram, &StoveHarmonogram::settingsRoomsReady);
    // On later transfers it is the other way round: both pages refresh the rooms, then the
    // programs, and the editor and stove follow.
    QObject::connect(&host, &DomainHost::settingsUpdated, stoveProgram, &StoveProgram::settingsRoomsUpdated);
    QObject::connect(&host, &DomainHost::settingsUpdated, harmonogram, &StoveHarmonogram::settingsRoomsUpdated);
    QObject::connect(&host, &DomainHost::settingsUpdated, stoveProgram, &StoveProgram::settingsProgramsUpdated);
    QObject::connect(&host, &DomainHost::settingsUpdated, harmonogram, &StoveHarmonogram::settingsProgramsUpdated);
    QObject::connect(&host, &DomainHost::settingsUpdated, editor, &StoveProgramEdit::settingsProgramsUpdated);
    // The dials show what the transfer holds: the changes on their way before
    // it are over.
    QObject::connect(&host, &DomainHost::settingsUpdated, stove, &Stove::setCurrentTempData);
    // On a reset the model is emptied first, then the harmonogram's open record is cancelled and
    // stoveProgram cleared, so the pages react when the old harmonograms are gone from the model.
    QObject::connect(&host, &DomainHost::installationReset, harmonogramMgr, &StoveHarmonogramMgr::clear);
    QObject::connect(&host, &DomainHost::linkDropped, harmonogramMgr, &StoveHarmonogramMgr::expectWholeSet);
    QObject::connect(&host, &DomainHost::installationReset, harmonogram, &StoveHarmonogram::cancelRecord);
    // A login closes the open forms: the next user starts from what the
    // controller holds.
    QObject::connect(&host, &DomainHost::loginHeld, harmonogram, &StoveHarmonogram::cancelRecord);
    QObject::connect(&host, &DomainHost::loginHeld, stoveProgram, &StoveProgram::closeForm);
    QObject::connect(&host, &DomainHost::installationReset, stoveProgram, &StoveProgram::clear);

    // The room popup's "Konfig": the heating page takes over choosing the room.
    if (TempView *tempView = heatingTempView(host)) {
        // Otherwise the room graph would answer the same signal as the heating page.
        if (roomGraph)
            QObject::disconnect(tempView, &TempView::tempConfigForRoom, roomGraph, nullptr);
        QObject::connect(tempView, &TempView::tempConfigForRoom, stove, [&host, stove, stoveProgram](int room_id) {
            qDebug() << "MainWindow::tempConfigForRoom room_id:" << room_id;
            // The page is changed before the room is set. Should that trigger the currentChanged
            // handler below with no room chosen yet, the handler picks the first listed room, and
            // the calls after this one replace it with room_id.
            host.changePage(Singleton::getInstance()->stovePageIdx, 0);
            // Both calls are needed: stove and stoveProgram each show their own part of the page
            // for the room.
            stove->showConfigForRoom(room_id);
            stoveProgram->showConfigForRoom(room_id);
        });
    }
    // Opened from the side menu before any room was chosen, the page shows
    // the first listed room rather than empty dials.
    QObject::connect(ui->stackedWidget, &QStackedWidget::currentChanged, stove, [ui, stove, stoveProgram](int index) {
        // currentRoom() is 0 until a room is chosen, so a later visit keeps the room shown before.
        // The count has to be tested before item(0), which is null for an empty list.
        if (index != Singleton::getInstance()->stovePageIdx || stove->currentRoom() != 0 || ui->stp_roomList->count() == 0)
            return;
        // The id lies under the role that HeatingListRows uses. If the first row holds room 7,
        // both parts show room 7.
        const int room_id = ui->stp_roomList->item(0)->data(Qt::UserRole).toInt();
        stove->showConfigForRoom(room_id);
        stoveProgram->showConfigForRoom(room_id);
    });

    // A dropped link leaves the editor without saving.
    QObject::connect(&host, &DomainHost::linkLost, editor, [ui, editor] {
        // Tested because the link can drop on any page, and a cancel is wanted only while the
        // editor is the page in view.
        if (ui->stackedWidget->currentIndex() == Singleton::getInstance()->progEditPageIdx)
            editor->cancelClicked();
    });

    // Registers the model as the source for ActorHarmonogramTask; without a directory this step is
    // left out and the pages work as wired above.
    if (ActorDirectory *actors = parts.actors)
        actors->addSource(harmonogramMgr, {ActorHarmonogramTask});
}
