#pragma once

#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "ui_main-window.h"
#include "widgets/page-reveal.h"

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

// The "panel" requests the simulator received, in order.
inline QList<QDomElement> panelRequests(const QList<QDomDocument> &requests)
{
    QList<QDomElement> found;
    for (const QDomDocument &doc : requests) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) == QLatin1String("panel"))
            found << doc.documentElement();
    }
    return found;
}

// A "panel" request with one command element.
inline QDomDocument panelRequest(const QString &command)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<request><module name=\"panel\">%1</module></request>").arg(command));
    return doc;
}

// The configuration page with the wall-panel tab in front, laid out.
inline void openFunctionList(MainWindow *window, Ui::MainWindow *ui)
{
    window->changePage(Singleton::getInstance()->configPageIdx, 0);
    ui->c_tabWidget->setCurrentWidget(ui->vrm_tab);
    QCoreApplication::processEvents();
}

// A row of a list tapped where the user sees it.
inline void tapRow(QListWidget *list, QListWidgetItem *item)
{
    PageReveal::showRow(list, list->model()->index(list->row(item), 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

// The first row whose role-256 id is id.
inline QListWidgetItem *rowOf(const QListWidget *list, int id)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->data(Qt::UserRole).toInt() == id)
            return list->item(row);
    }
    return nullptr;
}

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
