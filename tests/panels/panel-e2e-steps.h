#pragma once

#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/list-rows.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "ui_main-window.h"

#include <QDomDocument>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>

// Steps of the wall-panel tab's end-to-end tests.
namespace PanelE2e {

// The "panel" requests of one command the simulator received, in order.
inline QList<QDomElement> panelRequests(const QList<QDomDocument> &requests, const QString &command)
{
    QList<QDomElement> found;
    for (const QDomDocument &doc : requests) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) == QLatin1String("panel")
            && module.firstChildElement().tagName() == command)
            found << module.firstChildElement();
    }
    return found;
}

// A "panel" request with one command element.
inline QDomDocument panelRequest(const QString &command)
{
    return E2eRig::moduleRequest(QStringLiteral("panel"), command);
}

// The configuration page with the wall-panel tab in front, laid out.
inline void openFunctionList(MainWindow *window, Ui::MainWindow *ui)
{
    window->changePage(Singleton::getInstance()->configPageIdx, 0);
    ui->c_tabWidget->setCurrentWidget(ui->vrm_tab);
    QCoreApplication::processEvents();
}

// The house at the smallest screen, the function list open; true once the
// first transfer is done within waitMs.
inline bool startOnFunctionList(E2eRig::Session &session, int waitMs)
{
    if (!E2eRig::startSession(session, waitMs, QSize(800, 480)))
        return false;
    openFunctionList(session.window.get(), session.window->parts().ui);
    return true;
}

using E2eRig::tapRow;
using ListRows::rowOf;

// Counts the "panel" updates that reach the window, so that a test waits
// for the confirmation of a change, its own or another panel's.
class PanelUpdates
{
public:
    explicit PanelUpdates(MainWindow *window)
    {
        QObject::connect(window->parts().net, &NetManager::updatePanelInfo, &context, [this] { ++seen; });
    }

    int count() const { return seen; }
    // True once total updates in all came, within waitMs.
    bool waitUntil(int total, int waitMs)
    {
        return QTest::qWaitFor([this, total] { return seen >= total; }, waitMs);
    }

private:
    QObject context;
    int seen = 0;
};

} // namespace PanelE2e
