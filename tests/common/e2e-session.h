#pragma once

#include "common/e2e-rig.h"
#include "common/sim-client.h"
#include "core/net-manager.h"
#include "core/xml-compare.h"
#include "floorplan/circuit-item.h"
#include "floorplan/config-item-view.h"
#include "floorplan/halo-item.h"
#include "floorplan/motion-sensor-item2.h"
#include "widgets/ask-page1.h"
#include "widgets/page-reveal.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDomDocument>
#include <QList>
#include <QListWidget>
#include <QPushButton>
#include <QSslSocket>
#include <QSize>
#include <QTest>
#include <QWidget>

#include <functional>
#include <memory>

namespace E2eRig {

// The real main window connected to the simulator, and every request the
// simulator received; the window goes before the simulator.
struct Session
{
    std::unique_ptr<SimServer> server;
    std::unique_ptr<MainWindow> window;
    QList<QDomDocument> requests;

    ~Session() { window.reset(); }
};

// Starts the simulator of the sample house (or of houseDir), points the run
// folder's settings (with extra keys, if any) at it and shows the main window
// (at the screen's size when one is given); true once the first transfer is
// done within waitMs.
inline bool startSession(Session &session, int waitMs, const QSize &screen = QSize(),
                         const QMap<QString, QVariant> &extra = {}, const QString &houseDir = QString())
{
    session.server = startController(houseDir);
    QObject::connect(session.server.get(), &SimServer::requestReceived, session.server.get(),
                     [&session](const QDomDocument &doc) { session.requests << doc; });
    RunFolder::write(session.server->serverPort(), 0, extra);
    session.window = std::make_unique<MainWindow>();
    if (screen.isValid())
        session.window->resize(screen);
    session.window->show();
    return QTest::qWaitFor([&session] { return controlsEnabled(*session.window); }, waitMs);
}

// Closes the window before the simulator and leaves the run folder's
// settings without a destination to start with.
inline void endSession(Session &session)
{
    session.window.reset();
    session.server.reset();
    RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
}

// A finger's tap as the window system delivers it: to whatever lies on top
// at the middle of the widget, brought into view first as a user brings it.
inline void tap(QWidget *w)
{
    PageReveal::showRect(w, w->rect());
    QWidget *window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, w->rect().center()));
    QCoreApplication::processEvents();
}

// <request><module name="module">command</module></request>
inline QDomDocument moduleRequest(const QString &module, const QString &command)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<request><module name=\"%1\">%2</module></request>").arg(module, command));
    return doc;
}

// Tells which of the window's requests a check counts.
using RequestFilter = std::function<bool(const QDomDocument &)>;

// The window's requests the filter counts, in order.
inline QList<QDomDocument> requestsOf(const Session &session, const RequestFilter &counted)
{
    QList<QDomDocument> found;
    for (const QDomDocument &doc : session.requests) {
        if (counted(doc))
            found << doc;
    }
    return found;
}

// The window's requests to the module, in order.
inline QList<QDomDocument> requestsOfModule(const Session &session, const QString &module)
{
    return requestsOf(session, [module](const QDomDocument &doc) {
        return doc.documentElement().firstChildElement(QStringLiteral("module")).attribute(QStringLiteral("name"))
            == module;
    });
}

// Taps the button and checks what reaches the controller among the window's
// requests since they were cleared: with no command, none that counts (the
// module's, unless the filter says otherwise) within a moment; with one,
// exactly one, the module's request with that command.
inline void checkTapSends(Session &session, QWidget *button, const QString &module, const QString &command,
                          int waitMs, const RequestFilter &counted = {})
{
    const auto found = [&] { return counted ? requestsOf(session, counted) : requestsOfModule(session, module); };
    tap(button);
    if (command.isEmpty()) {
        QTest::qWait(200);
        QCOMPARE(found().size(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(found().size(), 1, waitMs);
    QCOMPARE(XmlCompare::diff(found().first(), moduleRequest(module, command).toString()), QString());
}

// The command of every update of one module the window hears, in order, so
// that a test waits for a confirmation, its own or another panel's.
class HeardUpdates
{
public:
    template<typename Signal>
    HeardUpdates(MainWindow *window, Signal moduleUpdate)
    {
        QObject::connect(window->parts().net, moduleUpdate, &context,
                         [this](const QDomNode &module) { commands << module.firstChildElement().tagName(); });
    }

    QStringList commands;

private:
    QObject context;
};

// A row of a list tapped where the user sees it.
inline void tapRow(QListWidget *list, QListWidgetItem *item)
{
    PageReveal::showRow(list, list->model()->index(list->row(item), 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, list->visualItemRect(item).center());
}

// A pick from a combo's list: the item with that data, which the combo then
// reports as activated; false when it has none.
inline bool choose(QComboBox *combo, int data)
{
    const int idx = combo->findData(data);
    if (idx < 0)
        return false;
    combo->setCurrentIndex(idx);
    emit combo->activated(idx);
    return true;
}

// Taps the OK of the question shown; false when none shows.
inline bool tapQuestionOk()
{
    AskPage1 *question = nullptr;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *ask = qobject_cast<AskPage1 *>(top); ask && ask->isVisible())
            question = ask;
    }
    if (!question)
        return false;
    tap(question->findChild<QPushButton *>(QStringLiteral("ap1_okButton")));
    return true;
}

// The icons marked on the configuration plan (a halo, a motion sensor's
// glow, a circuit lit), each as "kind:id".
inline QStringList planMarks(ConfigItemView *plan)
{
    QStringList marks;
    for (int kind = 0; kind < ConfigItemView::KindCount; ++kind) {
        for (const ConfigItemView::IconEntry &entry : plan->icons(ConfigItemView::IconKind(kind))) {
            const bool lit = kind == ConfigItemView::Circuits && static_cast<CircuitItem *>(entry.item)->isStatus() != 0;
            if ((entry.halo && entry.halo->isVisible()) || (entry.glow && entry.glow->isVisible()) || lit)
                marks << QStringLiteral("%1:%2").arg(kind).arg(entry.id);
        }
    }
    return marks;
}

} // namespace E2eRig

namespace E2eRig {

// A second panel connected to the session's simulator over TLS, as a client
// of its own. What it sends the controller confirms to every panel, the
// session's window included, as it does for any other panel's change.
class AnotherPanel
{
public:
    explicit AnotherPanel(Session &session)
        : session(session)
        , client(session.server->serverPort())
    {
    }

    // Past its transfer, so that it may send.
    bool connect() { return client.waitForTransfer(); }

    // Sends the request and waits until the simulator has it. It is then
    // taken out of the session's requests again: those stay what the
    // window sent.
    bool send(const QDomDocument &request)
    {
        const int before = session.requests.size();
        client.send(request);
        const bool arrived = QTest::qWaitFor(
            [&] {
                for (int i = before; i < session.requests.size(); ++i) {
                    if (XmlCompare::diff(session.requests.at(i).documentElement(), request.documentElement()).isEmpty()) {
                        session.requests.removeAt(i);
                        return true;
                    }
                }
                return false;
            },
            10000);
        return arrived;
    }

    // What the controller sent this panel after its transfer.
    const QList<QDomDocument> &updates() const { return client.updates; }

private:
    Session &session;
    SimClientSupport::SimClient client;
};

// The link drops; while this panel is away another panel sends these
// requests (each reaches the controller); then the link is made again and the
// controller sends its configuration whole. True once that refreshing
// transfer is done and the controls are on again.
inline bool reconnectAfter(Session &session, const QList<QDomDocument> &changes, int waitMs)
{
    MainWindow *window = session.window.get();
    NetManager *net = window->parts().net;
    net->setReconnectInterval(600000);
    for (QSslSocket *socket : session.server->findChildren<QSslSocket *>())
        socket->abort();
    if (!QTest::qWaitFor([net] { return net->reconnectScheduled(); }, waitMs))
        return false;
    {
        AnotherPanel otherPanel(session);
        if (!otherPanel.connect())
            return false;
        for (const QDomDocument &change : changes) {
            if (!otherPanel.send(change))
                return false;
        }
    }
    int transfers = 0;
    QObject context;
    QObject::connect(window, &MainWindow::settingsUpdated, &context, [&transfers] { ++transfers; });
    net->reconnect();
    return QTest::qWaitFor([&] { return transfers == 1 && controlsEnabled(*window); }, waitMs);
}

} // namespace E2eRig
