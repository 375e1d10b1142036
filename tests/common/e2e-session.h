#pragma once

#include "common/e2e-rig.h"
#include "common/sim-client.h"
#include "core/xml-compare.h"
#include "floorplan/config-item-view.h"
#include "floorplan/halo-item.h"
#include "widgets/page-reveal.h"

#include <QCoreApplication>
#include <QDomDocument>
#include <QList>
#include <QSize>
#include <QTest>
#include <QWidget>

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

// Starts the simulator of the sample house, points the run folder's settings
// (with extra keys, if any) at it and shows the main window (at the screen's
// size when one is given); true once the first transfer is done within waitMs.
inline bool startSession(Session &session, int waitMs, const QSize &screen = QSize(),
                         const QMap<QString, QVariant> &extra = {})
{
    session.server = startController();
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

// The icons marked on the configuration plan, each as "kind:id".
inline QStringList planMarks(ConfigItemView *plan)
{
    QStringList marks;
    for (int kind = 0; kind < ConfigItemView::KindCount; ++kind) {
        for (const ConfigItemView::IconEntry &entry : plan->icons(ConfigItemView::IconKind(kind))) {
            if (entry.halo && entry.halo->isVisible())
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

} // namespace E2eRig
