/*
 * Drives the panel layer from both ends: XML goes into the manager, taps and drags go into the
 * scene, and the assertions read the icons, the popup and the documents the view emits. A fresh
 * plan, manager and view are built for each test, with the configuration loaded before the view is
 * told it is ready. Opening and closing are animated, so the tests jump the animation groups to
 * their end instead of waiting. A test that wants a second popup has to finish the closing first,
 * because taps are ignored until then.
 */
#include "common/plan-rig.h"
#include "common/test-registry.h"
#include "core/icon-types.h"
#include "core/xml-compare.h"
#include "floorplan/buttons-item.h"
#include "floorplan/buttons-pixmap-item.h"
#include "floorplan/buttons-text-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/back-rect-item.h"
#include "floorplan/graphics-buttons.h"
#include "floorplan/main-view-graphics.h"
#include "floorplan/scene-touch.h"
#include "panel-fixture.h"
#include "panels/control-panel-mgr.h"
#include "panels/control-panel-view.h"
#include "panels/ctrl-panel-item.h"

#include <QSequentialAnimationGroup>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace PanelFixture;

// The wall-panel layer on a real main view: icons, the popup's rows, the
// button requests of every press, and what closes the popup. Long presses
// are driven by firing the button's timer by hand.
class ControlPanelViewTest : public QObject
{
    Q_OBJECT

private:
    // The view holds pointers into the rig and to the manager, so both must outlive it. Declared
    // in this order, the members are also destroyed view first and rig last, even if cleanup has
    // not run.
    std::unique_ptr<PlanRig> rig;
    std::unique_ptr<ControlPanelMgr> mgr;
    std::unique_ptr<ControlPanelView> view;
    // Filled in emission order by the lambda connected in init, so an index here matches the
    // position in a row's list of expected modes.
    QList<QDomDocument> sent;

    // A failed QVERIFY returns from this helper and not from the test that called it, so the
    // caller goes on after a recorded failure.
    void openFully(int icon_id)
    {
        view->showButtonsLayer(icon_id);
        QVERIFY(view->popup());
        QVERIFY(view->popup()->layerActive);
        // Jumping to the total duration puts the popup in its opened geometry at once, which the
        // scene positions used by the presses depend on.
        view->popup()->openGroup->setCurrentTime(view->popup()->openGroup->totalDuration());
    }

    // Call it once something has started the closing. The current icon id goes back to 0 at the
    // end of this group, not at its start.
    void finishClosing()
    {
        QSequentialAnimationGroup *close = view->popup()->closeGroup;
        close->setCurrentTime(close->totalDuration());
    }

    // Builds the expected request: button(4, 3) gives funct_id 4 with button_mode 3.
    static QString button(int funct_id, int mode)
    {
        return QStringLiteral("<request><module name=\"panel\"><button funct_id=\"%1\" button_mode=\"%2\"/>"
                              "</module></request>")
            .arg(funct_id)
            .arg(mode);
    }

private slots:
    void init()
    {
        rig = std::make_unique<PlanRig>();
        rig->addPicture(Helper::iconKey(IconPanel, 1, 0, 40, 40), QSize(40, 60), Qt::darkGray);
        // Two button ids, two sides and four states make 16 pictures, named like
        // button-1-state-0-left.
        for (int eid : {1, 2}) {
            for (const char *side : {"left", "right"}) {
                for (int s = 0; s < 4; ++s) {
                    const QString name = QStringLiteral("button-%1-state-%2-%3").arg(eid).arg(s).arg(QLatin1String(side));
                    rig->addPicture(name, QSize(80, 80), Qt::darkCyan);
                    Helper::pixToDict(name + QStringLiteral(".png"), name);
                }
            }
        }
        rig->mainView->showFloor(1, true);
        // Rights live in a process-wide singleton, so they are reset before and after each test.
        // Otherwise the values set by the rights test would leak into the next one.
        Singleton::getInstance()->authMode = 0;
        Singleton::getInstance()->userRights.clear();
        mgr = std::make_unique<ControlPanelMgr>(nullptr);
        mgr->xmlIconConfig(element(panelConfig()));
        view = std::make_unique<ControlPanelView>(nullptr, rig->mainView, &rig->floors, mgr.get());
        sent.clear();
        connect(view.get(), &ControlPanelView::sendToServer, this, [this](const QDomDocument &doc) { sent << doc; });
        // Builds the icons from what the manager holds at this moment, so the configuration has to
        // be loaded by now.
        view->settingsControlPanelReady();
    }

    void cleanup()
    {
        // The view goes first because it still points to the manager and to the rig's main view
        // and floors.
        view.reset();
        mgr.reset();
        rig.reset();
        Singleton::getInstance()->authMode = 0;
        Singleton::getInstance()->userRights.clear();
    }

    void pressMatrix_data()
    {
        QTest::addColumn<QString>("flags");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<QList<int>>("modes");
        const QString all = QStringLiteral("11111");
        // flags: upShort upLong downShort downLong stop
        QTest::newRow("up tap") << all << "up" << "tap" << QList<int>{1};
        QTest::newRow("down tap") << all << "down" << "tap" << QList<int>{2};
        // A hold expects two requests in this order, where a tap expects one.
        QTest::newRow("up hold") << all << "up" << "hold" << QList<int>{3, 4};
        QTest::newRow("down hold") << all << "down" << "hold" << QList<int>{5, 6};
        QTest::newRow("hold then drag still releases") << all << "down" << "holddrag" << QList<int>{5, 6};
        QTest::newRow("up drag past 20 px cancels") << all << "up" << "drag" << QList<int>{};
        QTest::newRow("stop") << all << "stop" << "tap" << QList<int>{7};
        QTest::newRow("stop dragged") << all << "stop" << "drag" << QList<int>{};
        // Read by position, 01010 turns on upLong and downLong and leaves both short presses and
        // stop off.
        QTest::newRow("only long: tap sends nothing") << QStringLiteral("01010") << "up" << "tap" << QList<int>{};
        QTest::newRow("only long: hold") << QStringLiteral("01010") << "up" << "hold" << QList<int>{3, 4};
        QTest::newRow("only short: hold is a tap") << QStringLiteral("10100") << "down" << "hold" << QList<int>{2};
        QTest::newRow("inactive up") << QStringLiteral("00000") << "up" << "tap" << QList<int>{};
        QTest::newRow("inactive up held") << QStringLiteral("00000") << "up" << "hold" << QList<int>{};
        QTest::newRow("inactive stop") << QStringLiteral("11110") << "stop" << "tap" << QList<int>{};
    }

    void pressMatrix()
    {
        QFETCH(QString, flags);
        QFETCH(QString, target);
        QFETCH(QString, gesture);
        QFETCH(QList<int>, modes);
        // Unit 1 gets one slot (function 4) with the row's press flags.
        mgr->vrmUpdated(element(QStringLiteral(
            "<vrmUpdated><v vrm_id=\"1\"><f funct_id=\"4\" order_id=\"1\" button_eid=\"1\" description=\"Światło\""
            " upShortActive=\"%1\" upLongActive=\"%2\" downShortActive=\"%3\" downLongActive=\"%4\" stopActive=\"%5\"/>"
            "</v></vrmUpdated>")
                                    .arg(flags.at(0))
                                    .arg(flags.at(1))
                                    .arg(flags.at(2))
                                    .arg(flags.at(3))
                                    .arg(flags.at(4))));
        openFully(6);
        ButtonsItem *row = view->popup()->rows().value(1);
        // value() gives null for a missing key, so a row that was not built fails here instead of
        // crashing below.
        QVERIFY(row);
        QGraphicsItem *item = row->stopCell();
        // Stays null for the stop cell, which makes fireTimer a no-op for it.
        ButtonsPixmapItem *pressed = nullptr;
        if (target != QLatin1String("stop")) {
            pressed = target == QLatin1String("up") ? row->upButton() : row->downButton();
            item = pressed;
        }
        const QPoint at = item->sceneBoundingRect().center().toPoint();
        // Stands in for the wait of a long press. The timer is stopped first so that it cannot
        // fire a second time by itself, and when it is not running nothing happens, which turns a
        // hold into a plain tap.
        auto fireTimer = [pressed] {
            if (pressed && pressed->longPressTimer()->isActive()) {
                pressed->longPressTimer()->stop();
                pressed->timerTimeout();
            }
        };
        SceneTouch::pressItem(item, at);
        if (gesture == QLatin1String("hold")) {
            fireTimer();
        } else if (gesture == QLatin1String("drag")) {
            // One pixel past the 20 px limit. The timer is tried afterwards as well, so a long
            // press that survived the drag would show up as an unwanted request.
            SceneTouch::moveItem(item, at + QPoint(21, 0));
            fireTimer();
        } else if (gesture == QLatin1String("holddrag")) {
            fireTimer();
            // Also beyond the limit, but after the long press has fired, so both of its requests
            // are still expected.
            SceneTouch::moveItem(item, at + QPoint(0, 30));
        }
        // The release is back at the starting point, so a cancelled press must have been cancelled
        // by the move and not by where the finger was lifted.
        SceneTouch::releaseItem(item, at);
        // Comparing the sizes first keeps sent.at(i) in range in the loop.
        QCOMPARE(sent.size(), modes.size());
        for (int i = 0; i < modes.size(); ++i)
            QCOMPARE(XmlCompare::diff(sent.at(i).documentElement(), element(button(4, modes.at(i)))), QString());
        // The popup stays open after a press.
        QVERIFY(view->popup()->layerActive);
    }

    void temperatureFunctionsNeedARight_data()
    {
        QTest::addColumn<int>("authMode");
        QTest::addColumn<QList<int>>("rights");
        QTest::addColumn<QList<int>>("rows");
        QTest::newRow("PIN login shows every function") << 1 << QList<int>{} << QList<int>{1, 2, 3};
        QTest::newRow("password without the rights") << 2 << QList<int>{107} << QList<int>{1, 2};
        // Either right is enough alone: 110 here and 111 in the next row both bring back row 3,
        // which 107 does not.
        QTest::newRow("password with 110") << 2 << QList<int>{110} << QList<int>{1, 2, 3};
        QTest::newRow("password with 111") << 2 << QList<int>{111} << QList<int>{1, 2, 3};
    }

    void temperatureFunctionsNeedARight()
    {
        QFETCH(int, authMode);
        QFETCH(QList<int>, rights);
        QFETCH(QList<int>, rows);
        // The view was already built in init under mode 0, so these rows come out right only if
        // the rights are read after construction.
        Singleton::getInstance()->authMode = authMode;
        Singleton::getInstance()->userRights = rights;
        openFully(5);
        QCOMPARE(view->popup()->rows().keys(), rows);
    }

    void iconsAreBuiltOncePerBatch()
    {
        QCOMPARE(view->icons().keys(), QList<int>({5, 6, 7}));
        // A QPointer turns null when its object is deleted, so the later check proves that the old
        // icon is gone and not just replaced in the map.
        QPointer<CtrlPanelItem> first = view->icons().value(5);
        QCOMPARE(first->parentItem(), rig->floors.getMainViewFloorItem(1));
        QCOMPARE(first->rotation(), 0.0);
        QCOMPARE(view->icons().value(6)->rotation(), 90.0);
        view->settingsControlPanelReady();
        QCOMPARE(view->icons().size(), 3);
        QVERIFY(!first);
        // A batch without icon 7 leaves no icon 7; an icon on an unknown floor is left out.
        mgr->xmlIconConfig(element(QStringLiteral(
            "<panelConfig><icons><i vrm_id=\"2\" icon_id=\"5\" f_id=\"1\" eid=\"1\" scale_x=\"40\" scale_y=\"40\"/>"
            "<i vrm_id=\"2\" icon_id=\"8\" f_id=\"9\" eid=\"1\" scale_x=\"40\" scale_y=\"40\"/></icons>"
            "<f2vrm><vrm vrm_id=\"2\" name=\"Hall\"/></f2vrm></panelConfig>")));
        view->settingsControlPanelReady();
        QCOMPARE(view->icons().keys(), QList<int>({5}));
        view->clear();
        QVERIFY(view->icons().isEmpty());
    }

    void theIconOfAnUnknownUnitOpensNothing()
    {
        QSignalSpy lock(view.get(), &ControlPanelView::setControlEnabledSig);
        view->showButtonsLayer(7);
        QCOMPARE(view->getCurrIconId(), 0);
        QVERIFY(!view->popup()->layerActive);
        // Nothing opened, so the controls must not have been locked either.
        QCOMPARE(lock.count(), 0);
        // The next tap on a known panel still opens.
        openFully(6);
        QCOMPARE(view->getCurrIconId(), 6);
    }

    void whatClosesThePopup()
    {
        QSignalSpy lock(view.get(), &ControlPanelView::setControlEnabledSig);
        openFully(5);
        // Opening locks the controls once, with false as the argument, and the icons follow.
        QCOMPARE(lock.count(), 1);
        QCOMPARE(lock.at(0).at(0).toBool(), false);
        QVERIFY(!view->icons().value(6)->isControlEnabled());
        // A tap on another icon while open does nothing.
        view->setControlEnabled(true);
        // The controls were just switched on again, so the lock cannot be what keeps icon 5
        // current; the open popup is.
        view->showButtonsLayer(6);
        QCOMPARE(view->getCurrIconId(), 5);
        // An update of another unit leaves it open; of its own unit closes it.
        mgr->vrmUpdated(element(QStringLiteral("<vrmUpdated><v vrm_id=\"1\"/></vrmUpdated>")));
        view->vrmFunctionUpdated(1);
        // Stopped means that the closing has not begun.
        QCOMPARE(view->popup()->closeGroup->state(), QAbstractAnimation::Stopped);
        mgr->vrmUpdated(element(QStringLiteral("<vrmUpdated><v vrm_id=\"2\"/></vrmUpdated>")));
        view->vrmFunctionUpdated(2);
        QCOMPARE(view->popup()->closeGroup->state(), QAbstractAnimation::Running);
        // Still closing: taps are ignored until it has closed.
        QCOMPARE(view->getCurrIconId(), 5);
        finishClosing();
        QCOMPARE(view->getCurrIconId(), 0);
        QVERIFY(view->icons().value(6)->isControlEnabled());
        // The last emission is read, not a fixed index, because the controls were also switched on
        // by hand above.
        QCOMPARE(lock.last().at(0).toBool(), true);
        // The unit now has no slot: its popup opens empty, and a floor tap closes it.
        openFully(5);
        QVERIFY(view->popup()->rows().isEmpty());
        // Starts the closing animation; the id is cleared when finishClosing brings it to its end.
        view->floorClicked();
        finishClosing();
        QCOMPARE(view->getCurrIconId(), 0);
    }

    // Rows taller than two thirds of the view scroll by vertical drags on
    // the scene, never past their first or last row.
    void tallPopupsScroll()
    {
        QString rows;
        for (int order = 1; order <= 12; ++order)
            rows += slot(4, order, QStringLiteral("Funkcja %1").arg(order));
        mgr->vrmUpdated(element(QStringLiteral("<vrmUpdated><v vrm_id=\"2\">") + rows + QStringLiteral("</v></vrmUpdated>")));
        openFully(5);
        // The same pointer is used after the popup was closed and reopened, so the test relies on
        // the layer object being kept between openings.
        ButtonsLayer *popup = view->popup();
        QCOMPARE(popup->rowsItem->data(3).toInt(), 1);
        // The smallest y the rows may take, with the last row at the bottom edge. With a layer of
        // 400 and rows of 960, for example, it would be -560; a negative value means there is
        // something to scroll.
        const int lowest = popup->layerHeight() - int(popup->rowsItem->rect().height());
        QVERIFY(lowest < 0);
        MGraphicsScene *scene = rig->mainView->getScene();
        // Emitting the scene's signal replaces a real mouse drag.
        emit scene->bckButtonYCord(-50);
        QCOMPARE(popup->rowsItem->y(), -50.0);
        // This would leave a gap above the first row, so y is held at 0.
        emit scene->bckButtonYCord(80);
        QCOMPARE(popup->rowsItem->y(), 0.0);
        emit scene->bckButtonYCord(-100000);
        QCOMPARE(popup->rowsItem->y(), qreal(lowest));
        // A new opening starts at the top.
        view->floorClicked();
        // Without this the next opening would be ignored as a tap during closing.
        finishClosing();
        openFully(5);
        QCOMPARE(popup->rowsItem->y(), 0.0);
    }

    void aDragOnTheIconIsNoTap()
    {
        CtrlPanelItem *icon = view->icons().value(6);
        const QPoint at = icon->sceneBoundingRect().center().toPoint();
        QVERIFY(SceneTouch::pressItem(icon, at));
        // The finger returns to its starting point before the release, so the move alone must
        // spoil the tap. The clean press that follows shows that no cancelled state is left
        // behind.
        SceneTouch::moveItem(icon, at + QPoint(0, 25));
        SceneTouch::releaseItem(icon, at);
        QCOMPARE(view->getCurrIconId(), 0);
        QVERIFY(SceneTouch::pressItem(icon, at));
        SceneTouch::releaseItem(icon, at);
        QCOMPARE(view->getCurrIconId(), 6);
    }

    // The link dropping between press and release turns the press into nothing.
    void aPressWhileTheControlsGoOffIsNoTap()
    {
        CtrlPanelItem *icon = view->icons().value(6);
        const QPoint at = icon->sceneBoundingRect().center().toPoint();
        QVERIFY(SceneTouch::pressItem(icon, at));
        // Switched off between press and release, so the state at the release has to count, not
        // just the one at the press.
        icon->setControlEnabled(false);
        SceneTouch::releaseItem(icon, at);
        QCOMPARE(view->getCurrIconId(), 0);
        icon->setControlEnabled(true);
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its moc output has to be included below,
// after the class.
TARVO_TEST(ControlPanelViewTest)
#include "control-panel-view-test.moc"
