#pragma once

#include "catalogue/actor-mgr.h"
#include "common/fake-actor-source.h"
#include "core/actor-directory.h"
#include "core/task-users.h"
#include "core/xml-compare.h"
#include "floorplan/config-item-model.h"
#include "panels/control-panel-mgr.h"
#include "rules/cron-mgr.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"

#include <QApplication>
#include <QDomDocument>
#include <QMainWindow>
#include <QTest>

// Documents and a small installation for the rule tests: circuits 4 and 7
// (xComfort), RGB circuit 9 (gateway), blind 5 and the pause, in the
// command-target list; names through the catalogue.
namespace RulesRig {

inline QDomElement element(const QString &xml)
{
    QDomDocument doc;
    if (!doc.setContent(xml))
        qFatal("bad fixture: %s", qPrintable(xml));
    return doc.documentElement();
}

// A wall-panel function whose short press up runs the task.
inline QDomElement panelFunction(int actor_type, int task_id)
{
    return element(QStringLiteral("<panelFunctionConfig><f funct_id=\"3\" name=\"Wyjście &lt;z domu&gt;\" description=\"\" "
                                  "user_function=\"0\"><commands><upShortEventCmd><cmd cmd_id=\"1\" actor_type=\"%1\" "
                                  "actor_id=\"%2\" cmd_type=\"100\" cmd_data=\"\"/></upShortEventCmd></commands></f>"
                                  "</panelFunctionConfig>")
                       .arg(actor_type)
                       .arg(task_id));
}

// The question shown over the page, if any.
inline AskPage1 *question()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *ask = qobject_cast<AskPage1 *>(w); ask && ask->isVisible())
            return ask;
    }
    return nullptr;
}

// The module element of an update of module "cron".
inline QDomElement cronUpdate(const QString &change)
{
    return element(QStringLiteral("<module name=\"cron\">%1</module>").arg(change));
}

// A rule element; commands as (cmd_id, actor_type, actor_id).
inline QString rule(int c_id, const QString &inner, int active = 1, const QString &email = QString())
{
    return QStringLiteral("<cron c_id=\"%1\" date_type=\"1\" date=\"2026-01-05\" time=\"07:30\" active=\"%2\" "
                          "send_email=\"%3\" email=\"%4\">%5</cron>")
        .arg(c_id)
        .arg(active)
        .arg(email.isEmpty() ? 0 : 1)
        .arg(email, inner);
}

inline QString cmd(int cmd_id, int actor_type, int actor_id, int cmd_type = 1, int vendor = 1)
{
    return QStringLiteral("<cmd cmd_id=\"%1\" cmd_type=\"%2\" actor_id=\"%3\" actor_type=\"%4\" actor_vendor=\"%5\" "
                          "cmd_data=\"100x100x100x200x0x0x0\"/>")
        .arg(cmd_id)
        .arg(cmd_type)
        .arg(actor_id)
        .arg(actor_type)
        .arg(vendor);
}

inline QString diff(const QDomDocument &sent, const QString &expected)
{
    return XmlCompare::diff(sent.documentElement(), element(expected));
}

struct Installation
{
    FakeActorSource models;
    ActorDirectory actors;
    ConfigItemModel targets{nullptr, &actors};
    ActorMgr names{nullptr, &actors};
    CronMgr cronMgr{nullptr};

    Installation()
    {
        models.registerIn(&actors);
        models.records[ActorCircuit] = {ActorRecord{4, QStringLiteral("Kinkiety"), VendorXComfort},
                                        ActorRecord{7, QStringLiteral("Blat"), VendorXComfort}};
        ActorRecord rgb{9, QStringLiteral("Taśma LED"), VendorDovanta};
        rgb.rgb = true;
        models.records[ActorCircuit].append(rgb);
        models.records[ActorJalo] = {ActorRecord{5, QStringLiteral("Roleta"), VendorXComfort}};
        targets.settingsReady();
    }

    QModelIndex target(int actor_type, int actor_id) { return targets.findItem(actor_type, actor_id); }
};

// A rule page on a real main-window form: the wall panels whose functions
// it asks about, and the requests it sends.
struct FormRig
{
    QMainWindow window;
    ControlPanelMgr panels{nullptr};
    TaskUsers taskUsers;
    Ui::MainWindow ui;
    QList<QDomDocument> sent;

    FormRig()
    {
        ui.setupUi(&window);
        taskUsers.setLookup([this](PanelActorTypes type, int id) { return panels.functionUsing(type, id); });
    }
};

} // namespace RulesRig
