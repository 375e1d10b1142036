#pragma once

#include "common/e2e-session.h"
#include "core/net-manager.h"
#include "lighting/dovanta-config.h"
#include "lighting/dovanta-mgr.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>

#include <functional>

// The real window (at 800x480 unless told) against the simulator, on the
// LED && RGB tab.
namespace DovantaRig {

const int waitMs = 20000;
// A controller answering later than a page once waited for its answer.
const int lateMs = 3500;
// The word for an order held while another order of its list waits.
const QString orderWaitsWord = QStringLiteral("Poczekaj, aż sterownik potwierdzi kolejność komend");

inline QDomDocument request(const QString &command)
{
    return E2eRig::moduleRequest(QStringLiteral("dovanta"), command);
}

inline QList<int> rowIds(const QListWidget *list)
{
    QList<int> ids;
    for (int row = 0; row < list->count(); ++row)
        ids << list->item(row)->data(Qt::UserRole).toInt();
    return ids;
}

// The order request of a list (a DovantaPageState::Mode), and the id its
// rows name.
inline QString orderCommand(int mode)
{
    return mode == DovantaPageState::ColorMode ? QStringLiteral("saveColorOrder")
           : mode == DovantaPageState::LedMode ? QStringLiteral("saveLedOrder")
                                               : QStringLiteral("saveRgbOrder");
}

inline QString idName(int mode)
{
    return mode == DovantaPageState::ColorMode ? QStringLiteral("color_id") : QStringLiteral("prog_id");
}

// Another panel's order of the colours: these ids, in this order.
inline QDomDocument colourOrder(const QList<int> &ids)
{
    QString order;
    for (int i = 0; i < ids.size(); ++i)
        order += QStringLiteral("<o color_id=\"%1\" order_id=\"%2\"/>").arg(ids.at(i)).arg(i + 1);
    return request(QStringLiteral("<saveColorOrder>%1</saveColorOrder>").arg(order));
}

// The window on the tab, showing the colours.
struct Rig
{
    E2eRig::Session session;
    Ui::MainWindow *ui = nullptr;
    DovantaConfig *page = nullptr;
    DovantaMgr *mgr = nullptr;

    bool start(const QSize &screen = QSize(800, 480))
    {
        if (!E2eRig::startSession(session, waitMs, screen))
            return false;
        ui = session.window->parts().ui;
        page = session.window->findChild<DovantaConfig *>();
        mgr = session.window->findChild<DovantaMgr *>();
        showTab();
        E2eRig::tap(ui->dv_colorButton);
        return page->pageState().dvMode == DovantaPageState::ColorMode;
    }

    ~Rig() { E2eRig::endSession(session); }

    // The user goes (back) to the tab.
    void showTab()
    {
        ui->stackedWidget->setCurrentWidget(ui->configPage);
        ui->c_tabWidget->setCurrentWidget(ui->dv_tab);
        QCoreApplication::processEvents();
    }

    // The list of a DovantaPageState::Mode, as the user's tap shows it.
    void showList(int mode)
    {
        QPushButton *buttons[] = {nullptr, ui->dv_colorButton, ui->dv_ledButton, ui->dv_rgbButton};
        E2eRig::tap(buttons[mode]);
    }

    // The ids of the list's items as the controller holds them, in order.
    QList<int> held(int mode) const
    {
        return mode == DovantaPageState::ColorMode ? mgr->getRgbColorList()
               : mode == DovantaPageState::LedMode ? mgr->getLedProgramList()
                                                   : mgr->getRgbProgramList();
    }

    void typeName(const QString &text, bool append)
    {
        ui->dv_nameEdit->setFocus();
        if (append)
            ui->dv_nameEdit->end(false);
        else
            ui->dv_nameEdit->selectAll();
        QTest::keyClicks(ui->dv_nameEdit, text);
    }
    // The user chooses the list's last item and moves it up a row.
    void moveLastUp()
    {
        tapRow(rowIds(ui->dv_listWidget).last());
        E2eRig::tap(ui->dv_upButton);
    }
    // The ids the last order of the list sent names, in order.
    QList<int> sentOrder(int mode = DovantaPageState::ColorMode) const
    {
        QList<int> ids;
        const QDomElement order = sent(orderCommand(mode)).last();
        for (QDomElement o = order.firstChildElement(); !o.isNull(); o = o.nextSiblingElement())
            ids << o.attribute(idName(mode)).toInt();
        return ids;
    }

    void tapRow(int id)
    {
        QListWidget *list = ui->dv_listWidget;
        E2eRig::tapRow(list, list->item(rowIds(list).indexOf(id)));
        QCoreApplication::processEvents();
    }
    // A finger's tap on the editor's picture where it shows the scene point;
    // false where the view does not show it.
    bool tapScene(const QPointF &at) const
    {
        QGraphicsView *view = ui->dv_graphicsView;
        const QPoint pos = view->mapFromScene(at);
        if (!view->viewport()->rect().contains(pos))
            return false;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, pos);
        QCoreApplication::processEvents();
        return true;
    }
    bool tapItem(const QGraphicsItem *item) const { return tapScene(item->sceneBoundingRect().center()); }
    // A finger dragged sideways across the editor's picture from the scene
    // point, by dx pixels, in a few moves.
    void drag(const QPointF &from, int dx) const
    {
        QWidget *viewport = ui->dv_graphicsView->viewport();
        const QPoint start = ui->dv_graphicsView->mapFromScene(from);
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        const int moves = 8;
        QPoint at = start;
        for (int i = 1; i <= moves; ++i) {
            at = start + QPoint(dx * i / moves, 0);
            QMouseEvent move(QEvent::MouseMove, at, viewport->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(viewport, &move);
        }
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
    }
    QList<int> chosenRows() const
    {
        QList<int> rows;
        for (const QModelIndex &index : ui->dv_listWidget->selectionModel()->selectedRows())
            rows << index.row();
        return rows;
    }
    // The page's requests of command, from index from.
    QList<QDomElement> sent(const QString &command, int from = 0) const
    {
        QList<QDomElement> found;
        for (int i = from; i < session.requests.size(); ++i) {
            const QDomElement e = session.requests.at(i).documentElement().firstChildElement().firstChildElement(command);
            if (!e.isNull())
                found << e;
        }
        return found;
    }
};

// The colours' ids in the order the simulated controller holds them now.
inline QList<int> houseColourOrder(const SimServer &server)
{
    QMap<int, int> byOrder;
    for (const QDomDocument &doc : server.house().settings()) {
        const QDomNodeList colors = doc.elementsByTagName(QStringLiteral("color"));
        for (int i = 0; i < colors.size(); ++i) {
            const QDomElement color = colors.at(i).toElement();
            byOrder.insert(color.attribute(QStringLiteral("order_id")).toInt(),
                           color.attribute(QStringLiteral("color_id")).toInt());
        }
    }
    return byOrder.values();
}

// The link drops at once, and stays down until the controller is done
// (settled): E2eRig::reconnectAfter makes it again.
inline bool dropLinkUntil(E2eRig::Session &session, const std::function<bool()> &settled)
{
    session.window->parts().net->setReconnectInterval(600000);
    for (QSslSocket *socket : session.server->findChildren<QSslSocket *>())
        socket->abort();
    return QTest::qWaitFor(settled, waitMs);
}

} // namespace DovantaRig
