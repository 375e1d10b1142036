#pragma once

#include <functional>
#include <optional>

#include "core/record-answer-wait.h"
#include "core/record-state.h"
#include "programs/stove-harmonogram-mgr.h"

#include <QDateTime>
#include <QDomDocument>
#include <QIcon>
#include <QObject>
#include <QTextCharFormat>
#include <QVariantMap>

class QListWidgetItem;
class RoomMgr;
class TempProgMgr;

namespace Ui {
class MainWindow;
}

// The heating page's schedule tab: the records as a list and as calendar
// marks, and a working copy the user composes (rooms, program, date, time,
// weekly, active) and sends as an added or changed record, or deletes.
// Stored records change only when the controller confirms. Another panel's
// change updates the lists and the calendar and leaves the working copy as
// the user left it, unless it deletes the very record the working copy is
// of, or changes it: then the copy keeps the fields the user changed and
// takes the controller's on every other (RecordState judges), and a copy the
// user did not change shows the record anew. A record opened while the tab's change
// of it is on its way shows what was sent. The copy is marked unsaved until
// it shows what the controller holds. A record added stays in the working
// copy until the answer lists it; the copy then goes on as its edit while
// it still shows what was sent. The same add or delete tapped again while
// it waits sends nothing and says so. A change the controller leaves
// unanswered is given up after the wait, with a word (gaveUpText).
class StoveHarmonogram : public QObject
{
    Q_OBJECT

public:
    StoveHarmonogram(QObject *parent, Ui::MainWindow *ui, RoomMgr *roomMgr, TempProgMgr *tempProgMgr,
                     StoveHarmonogramMgr *harmonogramMgr);

    const StoveHarmonogramDataStruct &workingCopy() const { return currentSth; }
    // The working copy is of a stored record and shows what the controller
    // does not hold.
    bool unsaved() const;
    // The controller's time as last received.
    QDateTime now() const { return controllerTime; }
    // The name of the wall-panel function that uses it; nothing when none does.
    using PanelUsage = std::function<std::optional<QString>(int id)>;
    void setPanelUsage(PanelUsage usage) { panelUsage = std::move(usage); }
    // How long a record's change waits for its answer before it is given up.
    void setAnswerWait(int ms);
    static QString gaveUpText();

signals:
    void sendToServer(QDomDocument xml);

public slots:
    void settingsRoomsReady();
    void settingsRoomsUpdated();
    void loadRoomList();
    void settingsProgramsReady();
    void settingsProgramsUpdated();
    void programAdded(int sp_id);
    void programDeleted(int sp_id);
    // A program renamed or changed: its row and the records' texts.
    void programUpdated(int sp_id);
    void setDateTime(QDateTime time);

    void updateRecordsWidget();
    void updateCalendarWidget();
    void clearCalendarWidget();

    void roomItemClicked();
    void programItemClicked(QListWidgetItem *item);
    void calendarDateClicked(QDate date);
    void timeChanged(QTime time);
    void serialBoxClicked(bool checked);
    void activeBoxClicked(bool checked);
    void recordItemClicked(QListWidgetItem *item);

    void fillInSthData(int sth_id);
    void setCalendarDate();
    void selectRecord(int sth_id);
    void setWidgets();
    void cancelRecord();
    void addRecord();
    void modifyRecord();
    void checkDates();
    void deleteRecord();
    void deleteRecordOk();

private:
    PanelUsage panelUsage;
    void init();
    void setStyles();
    void loadProgramList();
    void recordsChanged();
    void recordModified(int sth_id);
    void recordActivityChanged(int sth_id);
    void recordDeleted(int sth_id);
    void recordAdded(int sth_id);
    // Whether the tab's delete of the record waits for its answer; tells the
    // user when it does.
    bool deleteWaits(int sth_id);
    // The working copy becomes the record as a form opens on it.
    void openRecord(int sth_id);
    // The lists, calendar and fields show the working copy.
    void showWorkingCopy();
    // The same for an answer, a transfer or a give-up: no list scrolls.
    void showWorkingCopyInPlace();
    // The change of sth_id sent last was given up unanswered.
    void recordGivenUp(int sth_id, bool told);
    void followTransfer();
    // An answer, a removal or a transfer fills the form from the values the
    // record state gives, or leaves no record chosen; false when the form
    // stays as it is.
    bool followRecord(const RecordState::Followed &followed);
    // Whether the working copy's record is still there; tells the user when not.
    bool recordThere(int sth_id);
    void deleteAsked(int sth_id);
    bool checkBeforeSend();
    void appendRooms(QDomElement &command, QDomDocument &doc) const;
    const QIcon &recordIcon(bool active);

    Ui::MainWindow *ui;
    RoomMgr *roomMgr;
    TempProgMgr *tempProgMgr;
    StoveHarmonogramMgr *harmonogramMgr;
    StoveHarmonogramDataStruct currentSth;
    RecordState records;
    QDateTime controllerTime;
    RecordAnswerWait *answerWait;
    QTextCharFormat activeWeekday;   // A
    QTextCharFormat activeWeekend;   // B
    QTextCharFormat inactiveWeekday; // C
    QTextCharFormat inactiveWeekend; // D
    QIcon activeIcon;
    QIcon inactiveIcon;
};
