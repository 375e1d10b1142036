#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QDomDocument>
#include <QVariantMap>

#include "core/form-fields.h"
#include "core/record-state.h"
#include "shading/watering-plan-rows.h"
#include "widgets/ask-page1.h"


class RecordAnswerWait;
class WateringMgr;

namespace Ui {
class MainWindow;
}

// The watering plan page: the zones, the plans of the zone shown as rows,
// the last log lines of its valves and an editor for one plan. It sends new,
// changed and deleted plans and changes its rows only when the controller
// confirms them. Another panel's change updates the rows it concerns; the
// editor keeps the fields the user changed and takes every other from what
// the controller holds now, is refilled when the user changed nothing, and
// closes when that panel deleted the very plan being edited (RecordState
// judges). A plan opened while its save is on its way shows what was sent;
// the answer to that save, however late, leaves what the user changed
// since. A later transfer's plans replace the rows, each row that stays
// where it was, and the plan being edited follows in the same way, or is
// gone with a word. A login closes the editor; the zone shown
// keeps its rows. A new plan stays in the editor as an add until the answer
// lists it: the editor then goes on as its edit while it still shows what
// was sent, its row brought into view. The same add or delete tapped again
// while it waits sends nothing and says so. A save, add or delete the
// controller leaves unanswered is given up after a while with a word; the
// editor then shows what the controller holds, or the user's values marked
// unsaved ("Zapisz" lit while the editor would send what the controller
// does not hold).
class WateringPlan : public QObject
{
    Q_OBJECT

public:
    WateringPlan(Ui::MainWindow *ui, WateringMgr *mgr, QObject *parent = nullptr);

    int currentPlan() const { return currWId; }
    int currentZone() const { return currWzId; }
    bool isAddMode() const { return addMode; }
    bool isEditMode() const { return editMode; }
    const QMap<int, PlanFrame *> &rows() const { return planRows.rows(); }
    QString rowText(int w_id) const { return planRows.text(w_id); }
    AskPage1 *question() const { return askPage; }
    // How long a save, add or delete waits for its answer before it is
    // given up (tests shorten it).
    void setAnswerWait(int ms);

public slots:
    void settingsWateringReady();
    // A later transfer: the zones, rows and log show what the controller
    // sent; the plan being edited is refilled, keeps the user's change, or
    // is gone.
    void settingsWateringUpdated();
    void showPlanForZone(int wz_id);
    // The page opened for a zone (the zone popup's "Modyfikuj"): the zone
    // list, the plans and the log all show that zone.
    void showZone(int wz_id);
    void zoneChanged(int item_id);
    void planAdded(int w_id);
    void planModified(int w_id);
    void planDeleted(int w_id, int wz_id);
    // A login took the screen: no plan is chosen and no add is open, so that
    // the next user starts from what the controller holds; the zone shown
    // keeps its rows.
    void closeForm();
    // Another installation: zones, rows and log lines go.
    void clear();
    void disableEditBox(bool disable);
    void planClicked(int w_id);
    void clearSelection();
    void alterButtons();
    void deletePlan();
    void deletePlanOk();
    void editPlan();
    void cancelEditPlan();
    void clearEditPlan();
    void displayEditPlan();
    void savePlan();
    void addPlan();
    void setStyles();

signals:
    void sendToServer(QDomDocument xml);

private:
    void listZones();
    // The zone's row in the zone list, -1 when the list does not have it.
    int zoneRow(int wz_id) const;
    // An answer, a removal or a transfer refills the editor, keeps the
    // fields the user changed on its plan and fills every other from what
    // the controller holds now, or leaves no plan chosen.
    void followRecord(const RecordState::Followed &followed, int w_id);
    // The editor's fields, each bound to what shows and edits it.
    void declareFields();
    // "Zapisz" lit while the editor would send what the controller does not
    // hold.
    void markUnsaved();
    // The controller left a request of kind unanswered: the editor on that
    // plan shows what the controller holds or keeps the user's values,
    // unsaved; told, the user hears of it wherever the user is.
    void givenUp(const QString &kind, const QVariantList &key, bool told);
    // Whether the plan is still there; tells the user when not.
    bool planThere(int w_id);
    void deleteAsked(int w_id, int wz_id);
    // Whether this page's delete of the plan waits for its answer; tells the
    // user when it does.
    bool deleteWaits(int w_id);
    void fillLog(int wz_id);
    // A plan's values as the editor shows them and a save sends them, by
    // the names its confirmation carries; empty when there is no such plan.
    QVariantMap storedPlan(int w_id) const;
    QVariantMap shownPlan() const;

    Ui::MainWindow *ui;
    WateringMgr *mgr;
    WateringPlanRows planRows;
    QPointer<AskPage1> askPage;
    int currWId = 0;
    int currWzId = 0;
    bool addMode = false;
    bool editMode = false;
    RecordState records;
    RecordAnswerWait *answerWait;
    FormFields fields;
};
