#pragma once

#include "panels/typed-command-page.h"

class RoomMgr;
class TempProgMgr;

// The edit buffer of the temperature page: besides the function, press and
// command, the rooms and the program; records are looked up by id.
struct CpTempData : CommandPageBuffer
{
    QList<int> rooms;
    int sp_id = 0;
};

// The temperature page of a panel function: for the two short presses, the
// temperature programs that the press applies to sets of heated rooms.
class ControlPanelConfigTemp : public TypedCommandPage<ControlPanelTempCmdData>
{
    Q_OBJECT

public:
    static constexpr int mgId = 7;

    ControlPanelConfigTemp(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                           ControlPanelConfigUi *configUi, ConfigItemView *configItemView, RoomMgr *roomMgr,
                           TempProgMgr *tempProgMgr);

    const CpTempData &data() const { return cp; }

public slots:
    void settingsControlPanelReady();
    void programsChanged();

    void roomItemClicked(QListWidgetItem *item);
    void programItemClicked(QListWidgetItem *item);
    void addClicked();
    void modClicked();
    void delClicked();
    void cancelAddClicked();

private:
    void showRow(QListWidgetItem *row, const ControlPanelTempCmdData *cmd) const override;
    QVariantList valuesOf(const ControlPanelTempCmdData &cmd) const override;
    QVariantList sentValues() const override;
    QStringList valueNames() const override;
    void fillInValues(const QVariantList &values) override;
    void setWidgets() override;
    void loadRooms();
    void loadPrograms();
    bool programGone() const;
    void fillInCpData(int funct_id) override;
    void fillInCmdData(int cmd_id) override;
    void resetCmdData() override;
    void dropCommand() override;
    void updateButtonIcons() override;
    QString createCmdDesc(const ControlPanelTempCmdData *cmd) const;
    void markOnDevList() override;
    void markCmdSelected() override;
    QDomDocument commandRequest() const override;

    RoomMgr *roomMgr;
    TempProgMgr *tempProgMgr;
    CpTempData cp;
};
