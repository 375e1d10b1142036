#pragma once

#include "panels/control-panel-command-page.h"
#include "panels/control-panel-mgr.h"

#include <QListWidgetItem>
#include <QMap>
#include <QVariantList>

// A command page over one kind of command record (device, temperature or
// event command): finds the page's records in the panel model and shows them
// on the command list; the page says how a record's row looks.
template <class Cmd>
class TypedCommandPage : public ControlPanelCommandPage
{
public:
    using Commands = QMap<int, Cmd>;
    // The model's lookup of one record and a function's list of one press.
    using Lookup = bool (ControlPanelMgr::*)(int funct_id, int cmd_id, int button_mode, Cmd **cmd);
    using PressList = Commands *(ControlPanelFunctionData::*)(int button_mode);

protected:
    TypedCommandPage(QObject *parent, Ui::MainWindow *ui, ControlPanelMgr *controlPanelMgr,
                     ControlPanelConfigUi *configUi, ConfigItemView *configItemView, ActorMgr *actorMgr,
                     CommandPageBuffer &buffer, const CommandPageParts &parts, Lookup lookup, PressList pressList)
        : ControlPanelCommandPage(parent, ui, controlPanelMgr, configUi, configItemView, actorMgr, buffer, parts)
        , lookup(lookup)
        , pressList(pressList)
    {
    }

    // The record cmd_id of the shown function and press; nullptr when the
    // model holds none.
    Cmd *command(int cmd_id) const
    {
        Cmd *cmd = nullptr;
        if (!controlPanelMgr
            || !(controlPanelMgr->*lookup)(pageBuffer().funct_id, cmd_id, pageBuffer().button_mode, &cmd))
            return nullptr;
        return cmd;
    }

    // The records of a press of the shown function, in list order.
    const Commands *modeCommands(ButtonModes mode) const
    {
        ControlPanelFunctionData *funct = function();
        return funct ? (funct->*pressList)(mode) : nullptr;
    }

    virtual void showRow(QListWidgetItem *row, const Cmd *cmd) const = 0;
    // What of a record an add sends besides the function and the press.
    virtual QVariantList valuesOf(const Cmd &cmd) const = 0;

    bool holdsCommand(int cmd_id) const override { return command(cmd_id) != nullptr; }

    QList<int> listIds(int funct_id, int button_mode) const override
    {
        ControlPanelFunctionData *funct = nullptr;
        if (!controlPanelMgr || !controlPanelMgr->getFunctionPointer(funct_id, &funct) || !funct)
            return QList<int>();
        const Commands *commands = (funct->*pressList)(button_mode);
        return commands ? commands->keys() : QList<int>();
    }

    QVariantList recordValues(int funct_id, int cmd_id, int button_mode) const override
    {
        Cmd *cmd = nullptr;
        if (!controlPanelMgr || !(controlPanelMgr->*lookup)(funct_id, cmd_id, button_mode, &cmd))
            return QVariantList();
        return valuesOf(*cmd);
    }

    bool showCommand(int cmd_id, bool add) override
    {
        const Cmd *cmd = command(cmd_id);
        if (!cmd)
            return false;
        if (QListWidgetItem *row = commandRow(cmd_id, add)) {
            showRow(row, cmd);
            row->setData(rowValuesRole, valuesOf(*cmd));
        }
        return true;
    }

private:
    Lookup lookup;
    PressList pressList;
};
