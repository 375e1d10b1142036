#pragma once

#include "commands/task-cmd-data-struct.h"
#include "core/form-fields.h"
#include "core/record-answer-wait.h"
#include "core/record-state.h"

#include <QDomDocument>
#include <QModelIndex>
#include <QObject>
#include <QPointer>
#include <QString>

class ActorMgr;
class CmdParamPopup;
class ConfigItemView;
class PlanPageView;
class ControlPanelMgr;
class ControlPanelModel;
class DovantaMgr;
class PilotMgr;
class QListWidgetItem;
class QPushButton;
struct PilotCmdDataStruct;

namespace Ui {
class MainWindow;
}

// The page's state: the remote and channel shown, and the command being
// edited (cmd_id 0: a new one) for the chosen key press (button_mode 0: none).
struct PilotConfigData : CmdDataValues
{
    int pilot_id = 0;
    int channelno = 0;
    int funct_id = 0;
    int selectedFunction = 0;
    int max_channels = 0;
    int button_mode = 0;
    bool hasUpShort = false;
    bool hasUpLong = false;
    bool hasDownShort = false;
    bool hasDownLong = false;
    int actor_type = 0;
    int actor_vendor = 0;
    int actor_id = 0;
    int cmd_id = 0;
    int cmd_type = 0;
    bool modified = false;
    bool pilotNameEdited = false;
    bool channelNameEdited = false;
};

// The "xComfort Pilot" tab: choose a remote, step through its channels,
// rename them, bind a channel to a wall-panel function or edit the command
// lists of its four key presses. Every change is a "pilot" request; the page
// shows the result when the remote model reports the confirming update.
// Only the answer to its own request does what the request was for, while
// the form still shows what the request was made from; a change made after
// the save stays, unsaved. Another panel's change updates the lists, icons
// and names and leaves the chosen command, the command being built and the
// edited names alone. A later transfer keeps the form too, the chosen
// press and command refilled from what the controller holds or with the
// user's change kept unsaved; a command the transfer no longer holds is gone,
// with a word.
class PilotConfig : public QObject
{
    Q_OBJECT

public:
    PilotConfig(QObject *parent, Ui::MainWindow *ui, PilotMgr *pilotMgr, ControlPanelModel *targets,
                ConfigItemView *configItemView, ControlPanelMgr *panelMgr, ActorMgr *actorMgr, DovantaMgr *dovantaMgr);

    const PilotConfigData &state() const { return data; }
    // The parameter popup open on the command, if any.
    CmdParamPopup *openPopup() const;
    // How long a save waits for its answer before it is given up, with a
    // word naming what was not confirmed.
    void setAnswerWait(int ms) { answerWait.setWait(ms); }

public slots:
    // The remote combo and the function list again, from the models.
    void settingsPilotReady();
    void clear();
    void functionChanged(int pilot_id, int channelno, int funct_id);
    void pilotNameChanged(int pilot_id, QString name);
    void channelNameChanged(int pilot_id, int channelno, QString name);
    void commandsChanged(int pilot_id, int channelno, int cmd_id, int mode, int button_mode);
    void cmdParamClosed(bool modified);
    // The link dropped: an open parameter popup is closed without its edit.
    void closePopup();
    // A wall-panel function was added, renamed, restored or deleted, here or
    // on another panel: the function list follows, its choice kept while the
    // function is there.
    void functionsChanged();

signals:
    void sendToServer(QDomDocument xml);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void resetData();
    void clearCommand();
    void copyPilotToDataStruct(int pilot_id);
    void copyChannelToDataStruct();
    void loadFunctionList();
    void markChannelSelected();
    void markChannelOnPlan();
    void markFunctionOnList(int funct_id);
    // The function chosen on the list, as a tap on its row chooses it.
    void chooseFunction(int funct_id);
    void showModeCommands();
    void listModeCommands();
    void chooseNothing();
    // After a transfer: the press, and the command chosen or being built on
    // it, as the form showed them before.
    void keepCommand(const PilotConfigData &shown);
    // The command being built or changed takes the form's values.
    void takeCommand(const PilotConfigData &from);
    // The command's field index of the form takes value; an open parameter
    // popup closes first, with its edits, when the value is new to it.
    void writeCommandValue(int index, const QVariant &value);
    // The command's fields as the user sees them, an open popup's included.
    QVariantList shownCommandValues() const;
    // The controller never answered a save: the form that shows its record
    // shows what the controller holds, or the user's values marked unsaved;
    // told: the user is told.
    void givenUp(const QString &kind, const QVariantList &key, bool told);
    // The chosen command's form takes the values the record state gives a
    // form that keeps the user's change, unsaved while they differ from
    // held.
    void keepChangedCommand(const QVariantMap &values, const QVariantMap &held);
    // The plan shows the command's target alone.
    void markTarget();
    RecordState::Answer commandAnswer(int pilot_id, int channelno, int cmd_id, int mode, int button_mode);
    // A rename of the remote or channel: the name shown and its edit flag
    // follow when the form is on it.
    void followName(const QString &kind, const QVariantList &key, const QString &name, FormFields &form, bool *edited);
    // What the form shows, that a command request is made from: the remote,
    // channel and press, the chosen command (0 while one is built), its
    // target, kind and values.
    QVariantList shownCommand() const;
    void showOwnCommandChange(int cmd_id, int mode);
    void showOtherCommandChange(int cmd_id, int mode);
    void markOnDevList();
    void markCmdType();
    void updateModeButtons();
    void setModeButtons();
    void styleActiveModeButton();
    void setWidgets();
    void adjustView();
    void cmdSelected(int cmd_id);
    void selectMode(int button_mode);

    void pilotIndexChanged(int idx);
    void channelStep(int step);
    void devItemClicked(const QModelIndex &idx);
    void cmdItemClicked(QListWidgetItem *item);
    void functionItemClicked(QListWidgetItem *item);
    void cmdIndexChanged(int idx);
    void cmdParamClicked();
    void addCommandClicked();
    void deleteCommandClicked();
    void cancelAddCommand();
    void setNameClicked();
    void sendSceneSetXml(int funct_id);
    void tabIdxChanged(int idx);
    void graphViewResized(int mg_id, int width, int height);

    Ui::MainWindow *ui;
    PilotMgr *pilotMgr;
    ControlPanelModel *targets;
    ConfigItemView *configItemView;
    // The page's marks and zoom reach the shared plan while the page shows.
    PlanPageView *plan = nullptr;
    ControlPanelMgr *panelMgr;
    ActorMgr *actorMgr;
    DovantaMgr *dovantaMgr;
    PilotConfigData data;
    // The chosen command's form (its target, kind and cmd_data), read
    // through an open parameter popup.
    FormFields commandForm;
    // The remote's and the channel's name, each a form of one field.
    FormFields pilotNameForm;
    FormFields channelNameForm;
    QPointer<CmdParamPopup> paramPopup;
    RecordState records;
    RecordAnswerWait answerWait;
};
