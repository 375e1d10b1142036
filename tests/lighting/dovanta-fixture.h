/*
 * Builds the gateway page without the application's main window or a connection: a plain window
 * carries the generated form, tests feed XML in through the router and read the page's requests
 * from a list. Tests load programs first, then build and size the page, then click rows.
 */
#pragma once

#include "catalogue/actor-mgr.h"
#include "lighting/dovanta-config.h"
#include "lighting/dovanta-mgr.h"
#include "lighting/dovanta.h"
#include "ui_main-window.h"

#include <QDomDocument>
#include <QMainWindow>
#include <QSignalSpy>

#include <memory>

// The gateway page on a real form, its model and router, with every request
// it sends kept in order.
struct DovantaFixture
{
    QMainWindow window;
    Ui::MainWindow ui;
    ActorMgr *actorMgr;
    DovantaMgr *mgr;
    DovantaConfig *page;
    Dovanta *router;
    QList<QDomDocument> sent;

    DovantaFixture()
    {
        // The form is filled before the page receives it; the router comes last because it takes
        // both the manager and the page.
        ui.setupUi(&window);
        actorMgr = new ActorMgr(&window, nullptr);
        mgr = new DovantaMgr(&window);
        page = new DovantaConfig(&window, &ui, mgr, actorMgr);
        router = new Dovanta(&window, mgr, page);
        // Requests are kept in the order they were emitted, and nothing answers them unless a test
        // calls update itself.
        QObject::connect(page, &DovantaConfig::sendToServer, &window, [this](const QDomDocument &doc) { sent << doc; });
    }

    static QDomElement element(const QString &xml)
    {
        QDomDocument doc;
        doc.setContent(xml);
        return doc.documentElement();
    }

    // <settings><module name="dovanta"><c>…</c></module></settings>: the router
    // takes the container.
    void settings(const QString &collections)
    {
        router->settingsDovantaConfig(element(QStringLiteral("<c>") + collections + QStringLiteral("</c>")));
    }

    void update(const QString &command)
    {
        router->updateDovantaInfo(element(QStringLiteral("<module name=\"dovanta\">") + command + QStringLiteral("</module>")));
    }

    // Page built and sized as after the first transfer.
    void build()
    {
        page->init();
        page->graphViewResized(800, 400);
    }

    void clickRow(int row)
    {
        // The row must exist: past the end item() returns null, and that null would go on to the
        // page.
        QListWidgetItem *item = ui.dv_listWidget->item(row);
        ui.dv_listWidget->setCurrentItem(item);
        page->dvItemClicked(item);
    }

    QStringList rows() const
    {
        QStringList names;
        for (int row = 0; row < ui.dv_listWidget->count(); ++row)
            names << ui.dv_listWidget->item(row)->text();
        return names;
    }
};
