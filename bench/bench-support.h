#pragma once

// What the domain benchmarks share: a host that the plugs build on, the
// debug-line counter, the paint counter, the event loop's turn and medians.

#include "core/domain-host.h"
#include "floorplan/floor-mgr.h"
#include "floorplan/main-view.h"
#include "ui_main-window.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QDomDocument>
#include <QEvent>
#include <QFile>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QXmlStreamReader>

#include <algorithm>
#include <cstdio>
#include <vector>

class NetManager;

namespace BenchSupport {

// Debug lines are formatted as in the program but not written, so that the
// terminal does not set the pace; they are counted instead.
inline qint64 debugLines = 0;

inline void countingHandler(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        ++debugLines;
        return;
    }
    std::fprintf(stderr, "%s: %s\n", type == QtWarningMsg ? "Warning" : "Critical", qPrintable(message));
}

// The host's part of the window, as MainWindow fills it for the plugs,
// with the form the plugs put their pages on.
class BenchHost : public DomainHost
{
public:
    BenchHost(NetManager *net, FloorMgr *floorMgr, MainView *mainView)
    {
        form.setupUi(this);
        shared.ui = &form;
        shared.net = net;
        shared.floorMgr = floorMgr;
        shared.mainView = mainView;
    }

    void changePage(int, int) override {}
    bool controlsEnabled() const override { return true; }

private:
    Ui::MainWindow form;
};

inline QDomElement moduleOf(const QDomDocument &doc)
{
    return doc.documentElement().firstChildElement(QStringLiteral("module"));
}

// The one floor f_id of a generated installation on the main plan, shown.
inline void showOneFloor(FloorMgr &floorMgr, MainView &mainView, int f_id)
{
    QDomDocument floors;
    floors.setContent(QStringLiteral("<settings><module name=\"floorMgr\"><floorsConfig>"
                                     "<floor f_id=\"%1\" name=\"Parter\"/></floorsConfig></module></settings>")
                          .arg(f_id));
    floorMgr.settingsFloorsConfig(moduleOf(floors));
    mainView.settingsFloorsReady();
    mainView.showFloor(f_id, true);
}

// Counts the paints a viewport gets, to check one paint per batch.
class PaintCounter : public QObject
{
public:
    int paints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

// The event loop's turn after a batch: the scene hands its changes to the
// view, which paints at once (one paint per batch).
inline void flush()
{
    QCoreApplication::processEvents();
}

// The bare-Qt reference's view and floor: the project's floor picture,
// transform and view settings, in plain Qt items. Answers the floor item the
// reference's icons hang on.
inline QGraphicsPixmapItem *referenceFloor(QGraphicsView *refView, QGraphicsScene *refScene,
                                           const QGraphicsView &view, const QGraphicsScene &scene,
                                           QGraphicsItem *projectFloor)
{
    refView->setAlignment(view.alignment());
    refView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    refView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    refView->setViewportUpdateMode(view.viewportUpdateMode());
    refView->setRenderHints(view.renderHints());
    refView->setBackgroundBrush(view.backgroundBrush());
    refScene->setBackgroundBrush(scene.backgroundBrush());
    refScene->setSceneRect(scene.sceneRect());
    refView->setScene(refScene);
    auto *refFloor = new QGraphicsPixmapItem(static_cast<QGraphicsPixmapItem *>(projectFloor)->pixmap());
    refFloor->setTransformationMode(Qt::SmoothTransformation);
    refFloor->setTransform(projectFloor->sceneTransform());
    refScene->addItem(refFloor);
    return refFloor;
}

// The sample house's pictures in destination 1 of the run folder, where
// pairing leaves them (the controller does not send them with the settings).
inline void seedPictures(const QString &runDir)
{
    const QDir pictures(qEnvironmentVariable("TARVO_SOURCE_DIR") + QStringLiteral("/simulator/house/pictures"));
    const QString target = runDir + QStringLiteral("/generatedFiles/1/");
    QDir().mkpath(target);
    for (const QString &name : pictures.entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files))
        QFile::copy(pictures.filePath(name), target + name);
}

// The process's resident memory in kB (VmRSS of /proc/self/status).
inline qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

inline double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// The references of the receive path, over documents as sent (a container
// of QString or QByteArray), in milliseconds. A bare QXmlStreamReader pass;
// tokens counts its elements and attributes.
template <class Documents>
double streamPassMs(const Documents &documents, qint64 *tokens)
{
    QElapsedTimer clock;
    clock.start();
    qint64 count = 0;
    for (const auto &document : documents) {
        QXmlStreamReader reader(document);
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement())
                count += 1 + reader.attributes().size();
        }
    }
    *tokens = count;
    return clock.nsecsElapsed() / 1e6;
}

// A bare QDomDocument parse, the floor under the link handing each module to
// its model as a DOM node; -1 when a document does not parse.
template <class Documents>
double domParseMs(const Documents &documents)
{
    QElapsedTimer clock;
    clock.start();
    for (const auto &document : documents) {
        QDomDocument doc;
        if (!doc.setContent(document, false))
            return -1;
    }
    return clock.nsecsElapsed() / 1e6;
}

} // namespace BenchSupport
