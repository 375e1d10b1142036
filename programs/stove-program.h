#pragma once

#include "core/form-fields.h"
#include "core/record-answer-wait.h"
#include "core/record-state.h"

#include <functional>
#include <optional>

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTime>

class DrawProgram;
class QGraphicsRectItem;
class QGraphicsScene;
class QListWidgetItem;
class RoomMgr;
class SegmentAskedTemp;
class StoveGraphicsView;
class StoveHarmonogramMgr;
class TempProgMgr;

namespace Ui {
class MainWindow;
}

// The heating page's program tab: the rooms with heating control, the
// temperature programs, a preview of the chosen program for the chosen room
// (its segments as the room popup and the dial show them: SegmentAskedTemp),
// assigning a program to a room, and the doors to adding, editing and
// deleting programs. A choice the controller leaves unanswered is given up
// after the wait, with a word (choiceGaveUpText). Changes leave as requests; the lists follow the
// controller's updates. A room shows the program this tab's choice of it on
// its way sent, else the program the controller holds for it. Another
// panel's change updates the rows and the preview it concerns; the chosen
// room stays, and so does a program the user chose for it, while a room
// whose choice the user left shows the program the controller holds for it
// now; a program deleted elsewhere, or gone after a reconnection, leaves
// none chosen.
class StoveProgram : public QObject
{
    Q_OBJECT

public:
    StoveProgram(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempProgMgr *tempProgMgr,
                 StoveHarmonogramMgr *harmonogramMgr, SegmentAskedTemp *askedTemps);

    int currentProgram() const { return currentSpId; }
    int currentRoom() const { return currentRoomId; }
    // Both null until the tab is first shown or a program is first drawn.
    DrawProgram *painter() const { return drawProgram; }
    QGraphicsRectItem *background() const { return backgroundItem; }
    bool graphDrawn() const { return programDrawn; }
    // What the tab and the program editor it opens have sent: to the user
    // they are one page, whose new program is its own.
    RecordState &recordState() { return records; }
    // The name of the wall-panel function that uses it; nothing when none does.
    using PanelUsage = std::function<std::optional<QString>(int id)>;
    void setPanelUsage(PanelUsage usage) { panelUsage = std::move(usage); }
    // How long a room's choice waits for its answer before it is given up.
    void setAnswerWait(int ms);
    static QString choiceGaveUpText();

signals:
    void setCurrentRoomId(int room_id);
    void setTempProg(int room_id, int sp_id);
    void editProgram(int sp_id, int back_to_page);
    void deleteProgram(int sp_id);

public slots:
    void settingsRoomsReady();
    void settingsRoomsUpdated();
    void loadRoomList();
    void settingsProgramsReady();
    void settingsProgramsUpdated();
    void programAdded(int sp_id);
    void programDeleted(int sp_id);
    void updateProgram(int sp_id);
    void updateTempProgForRoom(int room_id, int sp_id, int sp_seq);
    void updateAskedTemp(int sp_id, int sp_seq = -1);
    void tempHistoryUpdated(int room_id);
    void updateRoomMode(int room_id);
    void setDateTime(QDateTime time);
    void updateTimeTick(QDateTime time);
    void showConfigForRoom(int room_id);
    void roomItemClicked(QListWidgetItem *item);
    void programItemClicked(QListWidgetItem *item);
    void selectRoom(int room_id);
    void selectProgram(int sp_id);
    void updateProgramListWidget(int sp_id);
    void showProgramGraph(int sp_id);
    void deleteProgramGraph();
    void setProgGraph(int width, int height);
    void resizeProgGraph(int width, int height);
    void manageSaveButton();
    void saveProgramSelected();
    void showAddProgramForm();
    void showEditProgramForm();
    void delStoveProgram();
    void delStoveProgramOk();
    void updateProgramName(int sp_id, const QString &sp_name);
    // A login took the screen: the chosen room shows its program as it
    // opens, with no other program chosen to assign.
    void closeForm();
    // Another installation: no room or program is chosen any more.
    void clear();

private:
    PanelUsage panelUsage;
    void init();
    void setStyles();
    void initProgGraph();
    void prepareProgGraph();
    void setGraphSize(int width, int height);
    bool loadProgramList(int chosen);
    void showProgramRows();
    void showPrograms();
    void showRoom(int room_id);
    // The room as it opens: its choice on its way, else its own program.
    void openRoom(int room_id);
    void showChoice(int sp_id);
    // The same for an answer or a give-up: the list does not scroll.
    void showChoiceInPlace(int sp_id);
    // The choice of room_id sent last was given up unanswered.
    void choiceGivenUp(int room_id, bool told);
    // An answer or a transfer refilled the choice or kept the user's.
    void followChoice(const RecordState::Followed &followed);
    // The room's program as the controller holds it, and the program chosen
    // as the program list shows it (0 for none).
    QVariantMap heldChoice(int room_id) const;
    QVariantMap shownChoice() const;
    void manageProgramButtons();
    // Whether the program is still there; tells the user when not.
    bool programThere(int sp_id);

    Ui::MainWindow *ui;
    RoomMgr *roomMgr;
    TempProgMgr *tempProgMgr;
    StoveHarmonogramMgr *harmonogramMgr;
    SegmentAskedTemp *askedTemps;
    int currentSpId = 0;
    int currentRoomId = 0;
    // The preview's size until its view reports one.
    static constexpr int initialGraphWidth = 800;
    static constexpr int initialGraphHeight = 150;
    int graphWidth = initialGraphWidth;
    int graphHeight = initialGraphHeight;
    bool programDrawn = false;
    StoveGraphicsView *view = nullptr;
    QGraphicsScene *scene = nullptr;
    QGraphicsRectItem *backgroundItem = nullptr;
    DrawProgram *drawProgram = nullptr;
    QTime timeOfDay;
    RecordState records;
    RecordAnswerWait *answerWait;
    FormFields form;
};
