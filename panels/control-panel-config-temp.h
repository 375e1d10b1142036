#pragma once

#include "commands/button-modes.h"
#include "core/actor-types.h"

#include <QDomDocument>
#include <QList>
#include <QObject>

#include <memory>

class CommandPagePlan;
class ConfigItemView;
class ControlPanelConfigUi;
class ControlPanelMgr;
class QListWidgetItem;
class RoomMgr;
class TempProgMgr;
struct ControlPanelFunctionData;
struct ControlPanelTempCmdData;

namespace Ui {
class MainWindow;
}

// The edit buffer of the temperature page; records are looked up by id.
struct CpTempData
{
    int funct_id = 0;
    ButtonModes button_mode = ButtonNone;
    QList<int> rooms;
    int sp_id = 0;
    int cmd_id = 0;
    int modified = 0;
};

// The temperature page of a panel function: for the two short presses, the
// temperature programs that the press applies to sets of heated rooms.
class ControlPanelConfigTemp : public QObject
{
    Q_OBJECT

public:
    static constexpr int mgId = 7;

    ControlPanelConfigTemp(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                           ControlPanelConfigUi *configUi, ConfigItemView *configItemView, RoomMgr *roomMgr,
                           TempProgMgr *tempProgMgr);
    ~ControlPanelConfigTemp() override;

    const CpTempData &data() const { return cp; }

signals:
    void sendToServer(QDomDocument xml);

public slots:
    void settingsControlPanelReady();
    void functSelected(int funct_id);
    void buttonModeSelected(ButtonModes button_mode);
    void tempCmdAdded(int funct_id, int cmd_id);
    void tempCmdDeleted(int funct_id, int cmd_id);
    void tempCmdModified(int funct_id, int cmd_id);
    void functionRestored(int funct_id);

    void roomItemClicked(QListWidgetItem *item);
    void programItemClicked(QListWidgetItem *item);
    void cmdItemClicked(QListWidgetItem *item);
    void addClicked();
    void modClicked();
    void delClicked();
    void cancelAddClicked();

private:
    ControlPanelFunctionData *function() const;
    const QMap<int, ControlPanelTempCmdData> *modeCommands() const;
    bool stillHeld(int cmd_id) const;
    void setWidgets();
    void loadRooms();
    void loadPrograms();
    void fillInCpData(int funct_id);
    void fillInCmdData(int cmd_id);
    void resetCmdData();
    void updateButtonIcons();
    void showModeCommands();
    void addCmdToList(const ControlPanelTempCmdData *cmd);
    QString createCmdDesc(const ControlPanelTempCmdData *cmd) const;
    void markOnDevList();
    void markCmdSelected();
    void sendXmlCommand();

    Ui::MainWindow *ui;
    ControlPanelMgr *controlPanelMgr;
    ControlPanelConfigUi *configUi;
    RoomMgr *roomMgr;
    TempProgMgr *tempProgMgr;
    std::unique_ptr<CommandPagePlan> plan;
    CpTempData cp;
};
