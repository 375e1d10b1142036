/*
 * Builds the devices, temperature and events pages on one form without a server, and lets a test
 * drive them by direct calls. The constructor fills the target model, creates the pages, connects
 * them and only then loads the configuration from XML. A test then picks a function, a target row
 * or a command, reads the lists through the static helpers and finds what the pages would have
 * sent in one shared list.
 */
#pragma once

#include "catalogue/actor-mgr.h"
#include "panels/control-panel-config-dev.h"
#include "panels/control-panel-config-event.h"
#include "panels/control-panel-config-temp.h"
#include "panels/control-panel-config-ui.h"
#include "panels/control-panel-mgr.h"
#include "ui_main-window.h"

#include <QDomDocument>
#include <QMainWindow>
#include <QStandardItemModel>

// The three command pages of a panel function on a real form, over a panel
// model holding function 4 ("Światło") with three up-short device commands
// (1, 2, 3), one down-short command, and event commands on timed rule 5 and
// logic rule 7; function 6 also acts on logic rule 7. Requests are kept in
// order.
struct CommandPages
{
    // Declared first and so destroyed last, after the target model and the request list. The
    // objects made with new get it as their first argument, and nothing here deletes them.
    QMainWindow window;
    Ui::MainWindow ui;
    ControlPanelMgr *mgr;
    ActorMgr *actorMgr;
    ControlPanelConfigUi *selector;
    QStandardItemModel targets;
    ControlPanelConfigDev *dev;
    ControlPanelConfigTemp *temp;
    ControlPanelConfigEvent *event;
    // Shared by the three pages, so requests from different pages stand in the order they were
    // emitted. Nothing here empties it between steps.
    QList<QDomDocument> sent;

    CommandPages()
    {
        ui.setupUi(&window);
        mgr = new ControlPanelMgr(&window);
        actorMgr = new ActorMgr(&window, nullptr);
        selector = new ControlPanelConfigUi(&window, &ui, mgr);
        // Section headings carry actor id 0 and family 0.
        addTarget(QStringLiteral("###- Obwody -###"), ActorCircuit, 0, VendorNone);
        // The order of these calls fixes the row numbers that clickTarget takes: Salon is row 1,
        // Wago row 7, and the headings are rows 0 and 5.
        addTarget(QStringLiteral("Salon"), ActorCircuit, 1, VendorXComfort);
        addTarget(QStringLiteral("Kuchnia"), ActorCircuit, 2, VendorXComfort);
        addTarget(QStringLiteral("Taśma LED"), ActorDimmer, 3, VendorDovanta);
        addTarget(QStringLiteral("RGB"), ActorRgb, 4, VendorDovanta);
        addTarget(QStringLiteral("###- Pauza wykonania -###"), ActorPause, 0, VendorNone);
        addTarget(QStringLiteral("Pauza wykonania"), ActorPause, 1, VendorNone);
        addTarget(QStringLiteral("Wago"), ActorDimmer, 9, VendorWago);
        dev = new ControlPanelConfigDev(&window, &ui, mgr, selector, &targets, nullptr, actorMgr, nullptr);
        temp = new ControlPanelConfigTemp(&window, &ui, mgr, selector, nullptr, nullptr, nullptr);
        event = new ControlPanelConfigEvent(&window, &ui, mgr, selector, nullptr, actorMgr);
        // Each kind pairs a function listing the ids that exist with one naming an id. Ids 5 and 7
        // match the actor ids of the event commands loaded below.
        event->setTaskKinds({{ActorCronTask, [] { return QList<int>{5}; }, [](int id) { return QStringLiteral("Okresowa %1").arg(id); }},
                             {ActorLogicTask, [] { return QList<int>{7}; }, [](int id) { return QStringLiteral("Logiczna %1").arg(id); }}});
        // The selector has a separate signal for each page, so a press chosen there reaches the
        // pages through three connections.
        QObject::connect(selector, &ControlPanelConfigUi::buttonModeSelected, dev, &ControlPanelConfigDev::buttonModeSelected);
        QObject::connect(selector, &ControlPanelConfigUi::buttonModeSelected2, temp, &ControlPanelConfigTemp::buttonModeSelected);
        QObject::connect(selector, &ControlPanelConfigUi::buttonModeSelected3, event, &ControlPanelConfigEvent::buttonModeSelected);
        QObject::connect(dev, &ControlPanelConfigDev::sendToServer, &window, [this](const QDomDocument &d) { sent << d; });
        QObject::connect(temp, &ControlPanelConfigTemp::sendToServer, &window, [this](const QDomDocument &d) { sent << d; });
        QObject::connect(event, &ControlPanelConfigEvent::sendToServer, &window, [this](const QDomDocument &d) { sent << d; });

        // Command ids count per press and per kind of command: id 1 occurs under upShortCmd,
        // downShortCmd and upShortEventCmd alike. Logic rule 7 is used three times, as event
        // commands 2 and 4 of function 4 and 2 of function 6, so a test can tell which press and
        // function a request names.
        mgr->xmlFunctionConfig(element(QStringLiteral(
            "<panelFunctionConfig>"
            "<f funct_id=\"4\" name=\"Światło\" description=\"\" user_function=\"1\"><commands>"
            "<upShortCmd>"
            "<cmd cmd_id=\"1\" actor_type=\"10\" actor_id=\"1\" actor_vendor=\"1\" cmd_type=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>"
            "<cmd cmd_id=\"2\" actor_type=\"10\" actor_id=\"2\" actor_vendor=\"1\" cmd_type=\"2\" cmd_data=\"100x100x100x200x0x0x0\"/>"
            "<cmd cmd_id=\"3\" actor_type=\"180\" actor_id=\"1\" actor_vendor=\"0\" cmd_type=\"99\" cmd_data=\"0x0x0x0x0x0x30\"/>"
            "</upShortCmd>"
            "<downShortCmd><cmd cmd_id=\"1\" actor_type=\"10\" actor_id=\"1\" actor_vendor=\"1\" cmd_type=\"2\" cmd_data=\"\"/></downShortCmd>"
            "<upShortEventCmd>"
            "<cmd cmd_id=\"1\" actor_type=\"110\" actor_id=\"5\" cmd_type=\"101\" cmd_data=\"\"/>"
            "<cmd cmd_id=\"2\" actor_type=\"120\" actor_id=\"7\" cmd_type=\"100\" cmd_data=\"\"/>"
            "</upShortEventCmd>"
            "<downShortEventCmd><cmd cmd_id=\"4\" actor_type=\"120\" actor_id=\"7\" cmd_type=\"101\" cmd_data=\"\"/></downShortEventCmd>"
            "</commands></f>"
            "<f funct_id=\"6\" name=\"Rolety\" description=\"\" user_function=\"1\"><commands>"
            "<downShortEventCmd><cmd cmd_id=\"2\" actor_type=\"120\" actor_id=\"7\" cmd_type=\"100\" cmd_data=\"\"/></downShortEventCmd>"
            "</commands></f>"
            "</panelFunctionConfig>")));
        dev->settingsControlPanelReady();
    }

    // The returned element keeps its nodes alive after the local document is gone.
    static QDomElement element(const QString &xml)
    {
        QDomDocument doc;
        doc.setContent(xml);
        return doc.documentElement();
    }

    void addTarget(const QString &name, int type, int id, int vendor)
    {
        // The model takes ownership of the item. Type, id and vendor go into three successive
        // roles.
        auto *item = new QStandardItem(name);
        item->setData(type, Qt::UserRole);
        item->setData(id, Qt::UserRole + 1);
        item->setData(vendor, Qt::UserRole + 2);
        targets.appendRow(item);
    }

    // The function chosen on the list page: the selector learns it first, then every page.
    void selectFunction(int funct_id)
    {
        selector->functSelected(funct_id);
        // The constructor connects no signal for the choice of a function, so each page has to be
        // told here.
        dev->functSelected(funct_id);
        temp->functSelected(funct_id);
        event->functSelected(funct_id);
    }

    // Calls the page's handler directly, with no mouse event or view involved.
    void clickTarget(int row) { dev->devItemClicked(targets.index(row, 0)); }

    void chooseCommand(QComboBox *combo, int cmd_type)
    {
        // A type the combo does not hold gives index -1, which clears the choice. Choosing the
        // type already shown emits no index change.
        combo->setCurrentIndex(combo->findData(cmd_type));
    }

    static QStringList rows(const QListWidget *list)
    {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }

    // Ids in the order shown, so the list 1, 2, 3 with its first row moved last reads 2, 3, 1
    // until the rows are renumbered. A row without an id reads as 0.
    static QList<int> ids(const QListWidget *list)
    {
        QList<int> result;
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->data(Qt::UserRole).toInt();
        return result;
    }
};
