#pragma once

#include "core/actor-types.h"
#include "core/form-fields.h"
#include "core/record-state.h"
#include "catalogue/device-data.h"

#include <QDomDocument>
#include <QModelIndex>
#include <QObject>

class ActorDirectory;
class ActorMgr;
class ConfigItemView;
class DeviceMgr;
class DeviceViewModel;
class PlanPageView;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class RecordAnswerWait;
class Request;

namespace Ui {
class MainWindow;
}

// Drives the devices tab of the configuration page: the device list, the
// details of the device chosen, its display-error choices and last actions,
// and the requests that rename, configure, refresh and check a device in the
// controller module of its family ("device", "dovanta", "wago").
// The form is a working copy of one device record (RecordState): a device's
// confirmation carries its name (announced just before) and its display
// errors, not the circuit's switching mode and time, which count as saved as
// sent until the controller's circuit update tells them. Another panel's save
// of the device shown, a rename, a status or a circuit update, and a
// refreshing transfer (which rebuilds the list) leave the fields the user
// changed as the user set them; every other field takes what the controller
// holds now (RecordState judges). A switching mode the box does not offer
// shows no item and stays as held until the user picks one. A save the
// controller leaves unanswered is given up after a while with a word; the
// form then shows what the controller holds, or the user's values unsaved.
class DeviceView : public QObject
{
    Q_OBJECT

public:
    DeviceView(QObject *parent, Ui::MainWindow *ui, DeviceViewModel *model, ConfigItemView *configItemView,
               DeviceMgr *deviceMgr, ActorMgr *actorMgr, const ActorDirectory *actors);

    // How long a save waits for its answer before it is given up (tests
    // shorten it).
    void setAnswerWait(int ms);

signals:
    void sendToServer(QDomDocument xml);
    // The controller confirmed this panel's save of a circuit's switching
    // mode and time; its confirmation does not carry them.
    void circuitSwitchingSaved(int lc_id, int onOffType, int onOffTime);

public slots:
    void init();
    // Shows no device and leaves none chosen, its form closed unsaved:
    // another installation is about to be loaded, a login takes the screen
    // (the next user starts from what the controller holds), or the device
    // is gone.
    void clearDevice();
    // A refreshing transfer replaced the devices: the list follows, and the
    // open form is refilled, kept unsaved or, its device gone, emptied.
    void settingsTransferred();
    void deviceStatusUpdated(PanelActorTypes actor_type, int actor_id);
    // The controller told a circuit's switching mode (and its time when
    // timeTold) outside a device's confirmation: that is what it holds now,
    // over what this panel's own save counted as saved as sent.
    void circuitSwitchingUpdated(PanelActorTypes actor_type, int lc_id, bool timeTold);
    void graphViewResized(int mg_id, int width, int height);
    void devItemClicked(QModelIndex idx);
    void tabIdxChanged(int idx);

private slots:
    void checkStatus();
    void sendRefreshReq();
    void errorButtonClicked();
    void saveClicked();
    void updateOnOffType();
    void deviceSaved(PanelActorTypes actor_type, int actor_id);
    // A device renamed anywhere: the form on the device shown takes the
    // name unless the user changed it.
    void devicesRenamed(const QModelIndex &topLeft, const QModelIndex &bottomRight);

private:
    void setStyles();
    void setWidgets();
    void fillInWidgets();
    void showDeviceStatus(PanelActorTypes actor_type, int actor_id);
    void setOnOffType();
    void stepOnOffTime(int step);
    void setCheckStatusDisabled(PanelActorTypes actor_type);
    // The display-error kinds the device shown offers, its own chosen.
    void setDispErrTypes();
    void setErrorList(PanelActorTypes actor_type, int actor_id);
    bool isShown(PanelActorTypes actor_type, int actor_id) const;
    bool isHeld(PanelActorTypes actor_type, int actor_id) const;
    QVariantList shownKey() const;
    void setEdited(bool edited);
    // Brings the open form to the step decided, filled from its values on a
    // refill and on an unsaved change alike; held: what the controller holds.
    void followForm(const RecordState::Followed &followed, const QVariantMap &held);
    // Another kind of message told the device's record (its name, display
    // errors or switching): the form follows it as the record state judges.
    void followTold(PanelActorTypes actor_type, int actor_id);
    // The form's fields of the device shown, each bound to what shows and
    // edits it: the name, for an xComfort or LED gateway device the display
    // errors, for its dimmer or RGB circuit the switching mode (and on the
    // LED gateway its time).
    void declareFields();
    // The controller left the save of record key unanswered.
    void givenUp(const QVariantList &key, bool told);
    // Fills the form on the device shown from what it opens from.
    void showDevice();
    QString shownName() const;
    // What a save of the form sends, by field, as the form shows it now.
    QVariantMap formValues() const;
    // The same fields as the models hold them for that device, as the form
    // would show them; heldValues adds what an own save confirmed as sent.
    QVariantMap modelValues(PanelActorTypes actor_type, int actor_id) const;
    QVariantMap heldValues(PanelActorTypes actor_type, int actor_id) const;

    // Requests: one command element in the module of the device's family.
    QString requestModule() const;
    void addressDevice(Request &request) const;
    void appendDispErr(Request &request) const;
    QString requestName() const;
    PanelActorTypes shownType() const;

    // Services of other subsystems, kept together so that each slots in
    // where its subsystem is wired: the circuit's switching mode, and the
    // read-only plan (ConfigItemView) with the shown actor marked on it.
    void circuitOnOffType(int lc_id, int *onOffType, int *onOffTime) const;
    void attachPlan();
    void resetPlanMarks();
    void markOnPlan(PanelActorTypes actor_type, int actor_id);
    void fitPlan();
    void showPlanHint();

    Ui::MainWindow *ui;
    DeviceViewModel *model;
    ConfigItemView *configItemView;
    PlanPageView *planView = nullptr; // the page's marks and fit on the plan
    DeviceMgr *deviceMgr;
    ActorMgr *actorMgr;
    const ActorDirectory *actors;
    DevData devData;
    RecordState records;
    RecordAnswerWait *answerWait;
    FormFields fields;
    int viewId = 10;
    QTimer *updateTimer;
    QLineEdit *nameEdit;
    QLabel *descLabel;
    QLabel *lastDateLabel;
    QComboBox *onOffTypeCombo;
    QLabel *onOffTypeLabel;
};
