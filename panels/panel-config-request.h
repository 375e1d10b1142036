#pragma once

#include <QDomDocument>
#include <QList>
#include <QString>

#include <optional>

// The requests of module "panel" that the three command pages of a panel
// function send.
namespace PanelConfigRequest {

// <tag><cmd funct_id button_mode cmd_id/></tag>: delCommand, delTempCommand,
// delEventCommand.
QDomDocument deleteCommand(const QString &tag, int funct_id, int button_mode, int cmd_id);
// <tag><order funct_id button_mode><c cmd_id order_id/>…</order></tag>, the
// commands numbered from 1 in list order: saveCmdOrder, saveEventCmdOrder.
QDomDocument saveOrder(const QString &tag, int funct_id, int button_mode, const QList<int> &cmd_ids);
// <tag><cmd funct_id button_mode cmd_id actor_type actor_id actor_vendor
// cmd_type cmd_data/></tag>: addCommand, modCommand; addEventCommand and
// modEventCommand name no actor_vendor.
QDomDocument command(const QString &tag, int funct_id, int button_mode, int cmd_id, int actor_type, int actor_id,
                     std::optional<int> actor_vendor, int cmd_type, const QString &cmd_data);
// <tag><cmd funct_id button_mode cmd_id sp_id><rooms><r room_id/>…</rooms></cmd></tag>:
// addTempCommand, modTempCommand.
QDomDocument tempCommand(const QString &tag, int funct_id, int button_mode, int cmd_id, int sp_id,
                         const QList<int> &rooms);
// A command's seven values as cmd_data.
QString cmdData(int v1, int v2, int v3, int cmd_time, int cmd_program, int cmd_color, int cmd_pause);

} // namespace PanelConfigRequest
