#pragma once

#include "panels/typed-command-page.h"

#include <QModelIndex>

class QAbstractItemModel;
class DovantaMgr;

// The edit buffer of the devices page: besides the function, press and
// command, the target and the command's kind and values. Records of the
// panel model are looked up by these ids whenever they are needed, never kept.
struct CpDevData : CommandPageBuffer
{
    PanelActorTypes actor_type = ActorNone;
    VendorTypes actor_vendor = VendorNone;
    int actor_id = 0;
    PanelCmdTypes cmd_type = CmdNone;
    int v1 = 0;
    int v2 = 0;
    int v3 = 0;
    int cmd_time = 0;
    int cmd_program = 0;
    int cmd_color = 0;
    int cmd_pause = 0;
};

// The devices page of a panel function: the device commands of each press
// (targets from the command-target list, a command kind, its parameters in a
// popup), added, changed, deleted and reordered by requests of module
// "panel". The lists change only when the controller confirms.
class ControlPanelConfigDev : public TypedCommandPage<ControlPanelCmdData>
{
    Q_OBJECT

public:
    static constexpr int mgId = 6;

    ControlPanelConfigDev(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                          ControlPanelConfigUi *configUi, QAbstractItemModel *model, ConfigItemView *configItemView,
                          ActorMgr *actorMgr, DovantaMgr *dovantaMgr);

    const CpDevData &data() const { return cp; }

public slots:
    void settingsControlPanelReady();
    void functSelected(int funct_id) override;
    void functionDeleted(int funct_id);

    void devItemClicked(QModelIndex idx);
    void cmdIndexChanged(int idx);
    void cmdParamClicked();
    void addCommandClicked();
    void modCommandClicked();
    void deleteCommandClicked();
    void cancelAddCommand();

private:
    void showRow(QListWidgetItem *row, const ControlPanelCmdData *cmd) const override;
    QVariantList valuesOf(const ControlPanelCmdData &cmd) const override;
    QVariantList sentValues() const override;
    QStringList valueNames() const override;
    void fillInValues(const QVariantList &values) override;
    void setWidgets() override;
    void fillInCpData(int funct_id) override;
    void fillInCmdData(int cmd_id) override;
    void resetCmdData() override;
    void clearCommandKind();
    void dropCommand() override;
    void commandsListed() override;
    void showTarget() override;
    void updateButtonIcons() override;
    QString describe(const ControlPanelCmdData *cmd) const;
    void markOnDevList() override;
    void markCmdType();
    void markCmdSelected() override;
    bool checkCommand() override;
    QDomDocument commandRequest() const override;
    QString paramText() const override;

    // The command targets (ControlPanelModel): rows answer role 256 with the
    // actor_type, 257 the actor id, 258 the actor_vendor.
    QAbstractItemModel *model;
    DovantaMgr *dovantaMgr;
    CpDevData cp;
};
