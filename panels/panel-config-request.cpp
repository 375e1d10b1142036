/*
 * Builds the XML requests that change a panel function's commands. Each builder opens a request of
 * module "panel" under the caller's tag, adds its elements and returns the document; no state is
 * kept between calls. Since the tag is an argument, adding and modifying share one builder.
 */
#include "panels/panel-config-request.h"

#include "commands/task-cmd-data-struct.h"
#include "core/request.h"

namespace {

// The cmd element that names a command by its function, press and id.
QDomElement commandElement(Request &request, int funct_id, int button_mode, int cmd_id)
{
    // A QDomElement is a handle to a node, not a copy of it: attributes that a caller sets on the
    // returned element still land in the request's document.
    QDomElement cmd = request.appendElement(QStringLiteral("cmd"));
    cmd.setAttribute(QStringLiteral("funct_id"), funct_id);
    cmd.setAttribute(QStringLiteral("button_mode"), button_mode);
    cmd.setAttribute(QStringLiteral("cmd_id"), cmd_id);
    return cmd;
}

} // namespace

QDomDocument PanelConfigRequest::deleteCommand(const QString &tag, int funct_id, int button_mode, int cmd_id)
{
    Request request(QStringLiteral("panel"), tag);
    commandElement(request, funct_id, button_mode, cmd_id);
    return request.document();
}

QDomDocument PanelConfigRequest::saveOrder(const QString &tag, int funct_id, int button_mode, const QList<int> &cmd_ids)
{
    Request request(QStringLiteral("panel"), tag);
    QDomElement order = request.appendElement(QStringLiteral("order"));
    order.setAttribute(QStringLiteral("funct_id"), funct_id);
    order.setAttribute(QStringLiteral("button_mode"), button_mode);
    // The position in the list becomes the new number. For cmd_ids 7, 3, 5 the pairs of cmd_id and
    // order_id are 7 and 1, 3 and 2, 5 and 3. An empty list leaves the order element without
    // children.
    for (int i = 0; i < cmd_ids.size(); ++i) {
        QDomElement c = request.appendElement(order, QStringLiteral("c"));
        c.setAttribute(QStringLiteral("cmd_id"), cmd_ids.at(i));
        c.setAttribute(QStringLiteral("order_id"), i + 1);
    }
    return request.document();
}

QDomDocument PanelConfigRequest::command(const QString &tag, int funct_id, int button_mode, int cmd_id, int actor_type,
                                         int actor_id, std::optional<int> actor_vendor, int cmd_type,
                                         const QString &cmd_data)
{
    Request request(QStringLiteral("panel"), tag);
    QDomElement cmd = commandElement(request, funct_id, button_mode, cmd_id);
    cmd.setAttribute(QStringLiteral("actor_type"), actor_type);
    cmd.setAttribute(QStringLiteral("actor_id"), actor_id);
    // Tests whether a vendor was given, not its value: a vendor of 0 is written, and only nullopt
    // leaves the attribute out.
    if (actor_vendor)
        cmd.setAttribute(QStringLiteral("actor_vendor"), *actor_vendor);
    cmd.setAttribute(QStringLiteral("cmd_type"), cmd_type);
    cmd.setAttribute(QStringLiteral("cmd_data"), cmd_data);
    return request.document();
}

QDomDocument PanelConfigRequest::tempCommand(const QString &tag, int funct_id, int button_mode, int cmd_id, int sp_id,
                                             const QList<int> &rooms)
{
    Request request(QStringLiteral("panel"), tag);
    QDomElement cmd = commandElement(request, funct_id, button_mode, cmd_id);
    cmd.setAttribute(QStringLiteral("sp_id"), sp_id);
    // The rooms element is added before the loop, so a command without rooms still carries an
    // empty one.
    QDomElement list = request.appendElement(cmd, QStringLiteral("rooms"));
    for (int room_id : rooms)
        request.appendElement(list, QStringLiteral("r")).setAttribute(QStringLiteral("room_id"), room_id);
    return request.document();
}

QString PanelConfigRequest::cmdData(int v1, int v2, int v3, int cmd_time, int cmd_program, int cmd_color, int cmd_pause)
{
    // Seven ints in a row are easily swapped without a compile error; the named fields settle here
    // which argument is which.
    CmdDataValues values;
    values.v1 = v1;
    values.v2 = v2;
    values.v3 = v3;
    values.cmd_time = cmd_time;
    values.cmd_program = cmd_program;
    values.cmd_color = cmd_color;
    values.cmd_pause = cmd_pause;
    return values.pack();
}
