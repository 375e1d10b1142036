#pragma once

#include "commands/button-modes.h"
#include "core/actor-types.h"

#include <QDomDocument>
#include <QModelIndex>
#include <QObject>
#include <QPointer>

#include <memory>

class ActorMgr;
class CmdParamPopup;
class CommandPagePlan;
class ConfigItemView;
class ControlPanelConfigUi;
class ControlPanelMgr;
class QAbstractItemModel;
class DovantaMgr;
class QListWidgetItem;
struct ControlPanelCmdData;
struct ControlPanelFunctionData;

namespace Ui {
class MainWindow;
}

// The edit buffer of the devices page: the function and press shown, and the
// command being composed (cmd_id 0) or loaded. Records of the panel model are
// looked up by these ids whenever they are needed, never kept.
struct CpDevData
{
    int funct_id = 0;
    ButtonModes button_mode = ButtonNone;
    PanelActorTypes actor_type = ActorNone;
    VendorTypes actor_vendor = VendorNone;
    int actor_id = 0;
    int cmd_id = 0;
    PanelCmdTypes cmd_type = CmdNone;
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    int cmd_time = 0;
    int cmd_program = 0;
    int cmd_color = 0;
    int modified = 0;
    int order_modified = 0;
    int cmd_pause = 0;
};

// The devices page of a panel function: the device commands of each press
// (targets from the command-target list, a command kind, its parameters in a
// popup), added, changed, deleted and reordered by requests of module
// "panel". The lists change only when the controller confirms.
class ControlPanelConfigDev : public QObject
{
    Q_OBJECT

public:
    static constexpr int mgId = 6;

    ControlPanelConfigDev(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                          ControlPanelConfigUi *configUi, QAbstractItemModel *model, ConfigItemView *configItemView,
                          ActorMgr *actorMgr, DovantaMgr *dovantaMgr);
    ~ControlPanelConfigDev() override;

    const CpDevData &data() const { return cp; }
    CmdParamPopup *openPopup() const;

signals:
    void sendToServer(QDomDocument xml);

public slots:
    void settingsControlPanelReady();
    void functSelected(int funct_id);
    void buttonModeSelected(ButtonModes button_mode);
    void cmdModified(int funct_id, int cmd_id);
    void cmdAdded(int funct_id, int cmd_id);
    void cmdDeleted(int funct_id, int cmd_id);
    void cmdOrderChanged(int funct_id, ButtonModes button_mode);
    void functionDeleted(int funct_id);
    void functionRestored(int funct_id);
    // The link dropped: an open parameter popup is closed without its edit.
    void closePopup();

    void devItemClicked(QModelIndex idx);
    void cmdItemClicked(QListWidgetItem *item);
    void cmdIndexChanged(int idx);
    void cmdParamClicked();
    void cmdParamClosed(bool modified);
    void addCommandClicked();
    void modCommandClicked();
    void deleteCommandClicked();
    void cancelAddCommand();
    void cmdOrderModified();

private:
    ControlPanelFunctionData *function() const;
    const QMap<int, ControlPanelCmdData> *modeCommands(ButtonModes mode) const;
    bool stillHeld(int cmd_id) const;
    void setWidgets();
    void fillInCpData(int funct_id);
    void fillInCmdData(int cmd_id);
    void resetCmdData();
    void updateButtonIcons();
    void showModeCommands();
    void addCmdToList(const ControlPanelCmdData *cmd);
    QString describe(const ControlPanelCmdData *cmd) const;
    void markOnDevList();
    void markCmdType();
    void markCmdSelected();
    bool checkCommand();
    void sendXmlCommand();
    void saveCmdOrder();
    QString paramText() const;

    Ui::MainWindow *ui;
    ControlPanelMgr *controlPanelMgr;
    ControlPanelConfigUi *configUi;
    // The command targets (ControlPanelModel): rows answer role 256 with the
    // actor_type, 257 the actor id, 258 the actor_vendor.
    QAbstractItemModel *model;
    ActorMgr *actorMgr;
    DovantaMgr *dovantaMgr;
    std::unique_ptr<CommandPagePlan> plan;
    // The popup open on the buffer, if any; it deletes itself when closed.
    QPointer<CmdParamPopup> paramPopup;
    CpDevData cp;
};
