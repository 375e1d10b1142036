#pragma once

#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "core/singleton.h"
#include "floorplan/scene-touch.h"
#include "heating/draw-program.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "heating/temp-room-info.h"
#include "heating/temp-view-elements.h"
#include "heating/temp-view.h"
#include "programs/stove-program.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"

#include <QDial>
#include <QGraphicsProxyWidget>
#include <QGraphicsTextItem>
#include <QPushButton>
#include <QTest>

// What the end-to-end tests of a program segment's asked temperature share:
// the room popup, the heating page and the program editor on one room.
namespace BathroomRig {

inline constexpr int waitMs = 20000;
inline const QString gaveUpWord = QStringLiteral("Sterownik nie potwierdził zmiany temperatury zadanej");

// The sample house's ground-floor bathroom against the simulator at 800 x 480
// (its popup shows whole on the plan): its icon and popup on the floor plan,
// and the heating page. Temperatures are told as steps from the program's
// asked temperature at the start.
struct Bathroom
{
    E2eRig::Session session;
    MainWindow *window = nullptr;
    Ui::MainWindow *ui = nullptr;
    TempView *layer = nullptr;
    RoomMgr *rooms = nullptr;
    SegmentAskedTemp *askedTemp = nullptr;
    const int room_id = 5;
    const int icon_id = 5;
    int start = 0;
    int sp_id = 0;
    int sp_seq = 0;

    bool begin()
    {
        if (!E2eRig::startSession(session, waitMs, QSize(800, 480)))
            return false;
        window = session.window.get();
        ui = window->parts().ui;
        layer = window->findChild<TempView *>();
        rooms = window->findChild<RoomMgr *>();
        askedTemp = window->findChild<SegmentAskedTemp *>();
        if (!layer || !rooms || !askedTemp || !layer->iconItem(icon_id))
            return false;
        start = rooms->getPureAskedTempForRoom(room_id);
        sp_id = rooms->getSpIdForRoom(room_id);
        sp_seq = rooms->getSpSeqForRoom(room_id);
        return sp_id != 0;
    }

    TempRoomInfo *popup() const { return layer->roomInfo(); }

    // A finger on the floor plan, where the item shows; false when it does
    // not show on the screen.
    bool tapOnPlan(const QGraphicsItem *item) const
    {
        QGraphicsView *view = ui->graphicsView;
        const QPoint at = view->mapFromScene(item->sceneBoundingRect().center());
        if (!view->viewport()->rect().contains(at))
            return false;
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return true;
    }

    // The plan shown, and the room's popup open on it, its rows faded in.
    bool openPopup() const { return openPopupOf(room_id, icon_id); }

    // The same for another room of the floor, by its icon.
    bool openPopupOf(int room, int icon) const
    {
        window->changePage(Singleton::getInstance()->mainPageIdx, 0);
        QCoreApplication::processEvents();
        if (popup() && popup()->isShown() && popup()->getRoomId() != room) {
            if (!tapOnPlan(popup()->exitButton()->graphicsProxyWidget())
                || !QTest::qWaitFor([this] { return layer->getCurrIconId() == 0; }, waitMs))
                return false;
        }
        if (!popup() || !popup()->isShown()) {
            // The icon takes the touch itself: without its picture in the test
            // run it has no area on the screen.
            QGraphicsItem *picture = layer->iconItem(icon)->picture();
            const QPoint at = picture->sceneBoundingRect().center().toPoint();
            SceneTouch::pressItem(picture, at);
            SceneTouch::releaseItem(picture, at);
        }
        return popup() && popup()->isShown() && popup()->getRoomId() == room
            && QTest::qWaitFor([this] { return popup()->exitButton()->graphicsProxyWidget()->effectiveOpacity() >= 1; },
                               waitMs);
    }

    void tapPopup(QPushButton *button) const { QVERIFY(tapOnPlan(button->graphicsProxyWidget())); }

    // The heating page on the room, as the popup's "Konfig" opens it.
    bool openPage() const
    {
        if (ui->stackedWidget->currentIndex() == Singleton::getInstance()->stovePageIdx)
            return true;
        if (!openPopup())
            return false;
        tapPopup(popup()->configButton());
        return ui->stackedWidget->currentIndex() == Singleton::getInstance()->stovePageIdx;
    }

    // The room's asked temperature were the program's own steps from the start.
    QString degrees(int steps) const
    {
        return Singleton::getInstance()->locale.toString(rooms->askedTempWith(room_id, start + steps) / 10.0, 'g', 6);
    }

    // What the popup's graph shows for the segment in force.
    QString popupShows() const
    {
        const auto segment = popup()->programGraph()->segments().constFind(sp_seq);
        return segment == popup()->programGraph()->segments().cend() ? QString() : segment->label->toPlainText();
    }

    int dialFor(int steps) const { return rooms->askedTempWith(room_id, start + steps) - SegmentAskedTemp::minAsked; }

    // What the heating page's day graph shows for the segment in force.
    QString pageGraphShows() const
    {
        const DrawProgram *graph = window->findChild<StoveProgram *>()->painter();
        if (!graph)
            return QString();
        const auto segment = graph->segments().constFind(sp_seq);
        return segment == graph->segments().cend() ? QString() : segment->label->toPlainText();
    }

    // The room's asked temperature in every place that draws it: the popup,
    // the heating page's dial and day graph, and the room's icon on the plan.
    QStringList shownEverywhere() const
    {
        const QString dial = Singleton::getInstance()->locale.toString(
            (ui->st_askedTempDial->value() + SegmentAskedTemp::minAsked) / 10.0, 'g', 6);
        return {popupShows(), dial, pageGraphShows(), layer->iconItem(icon_id)->askedText()};
    }

    QStringList everywhere(int steps) const
    {
        const QString shown = degrees(steps);
        return {shown, shown, shown, shown};
    }

    // The commands of the temperature module the controller received from
    // the first on.
    QStringList tempCommands(int first = 0) const
    {
        QStringList commands;
        const QList<QDomDocument> requests = E2eRig::requestsOfModule(session, QStringLiteral("temp"));
        for (int i = first; i < requests.size(); ++i)
            commands << requests.at(i).documentElement().firstChildElement().firstChildElement().tagName();
        return commands;
    }

    // The asked temperatures the controller received, as steps.
    QList<int> sent() const
    {
        QList<int> steps;
        for (const QDomDocument &doc : E2eRig::requestsOfModule(session, QStringLiteral("temp"))) {
            const QDomElement e = doc.documentElement().firstChildElement().firstChildElement();
            if (e.tagName() != QLatin1String("setAskedTemp"))
                continue;
            // Every request names the room, its program and the segment in
            // force; one that does not shows as a step far off.
            if (e.attribute(QStringLiteral("room_id")).toInt() != room_id
                || e.attribute(QStringLiteral("sp_id")).toInt() != sp_id
                || e.attribute(QStringLiteral("sp_seq")).toInt() != sp_seq)
                steps << -1000;
            else
                steps << e.attribute(QStringLiteral("askedTemp")).toInt() - start;
        }
        return steps;
    }

    // One step up from the popup or the heating page that the controller
    // leaves unanswered, given up after answerWait: shown at once, sent.
    void stepUnanswered(bool fromPopup, int answerWait) const
    {
        askedTemp->setAnswerWait(answerWait);
        session.server->options().leaveUnanswered[QStringLiteral("setAskedTemp")] = 1;
        if (fromPopup) {
            QVERIFY(openPopup());
            tapPopup(popup()->upButton());
            QCOMPARE(popupShows(), degrees(1));
        } else {
            QVERIFY(openPage());
            E2eRig::tap(ui->st_askedTempUp);
            QCOMPARE(ui->st_askedTempDial->value(), dialFor(1));
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent(), QList<int>{1}, waitMs);
    }

    // Another panel sets the segment to start + steps.
    bool otherPanelSets(E2eRig::AnotherPanel &panel, int steps) const
    {
        return panel.send(E2eRig::moduleRequest(
            QStringLiteral("temp"),
            QStringLiteral("<setAskedTemp room_id=\"%1\" askedTemp=\"%2\" sp_id=\"%3\" sp_seq=\"%4\"/>")
                .arg(room_id)
                .arg(start + steps)
                .arg(sp_id)
                .arg(sp_seq)));
    }
};

} // namespace BathroomRig
