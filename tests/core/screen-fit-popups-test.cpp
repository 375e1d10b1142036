#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/actor-directory.h"
#include "core/domain-host.h"
#include "floorplan/circuit-item.h"
#include "floorplan/color-button.h"
#include "floorplan/counter-item.h"
#include "floorplan/floor-item.h"
#include "floorplan/graphics-buttons.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/program-button.h"
#include "floorplan/rounded-graphics-rect-item.h"
#include "floorplan/slider-item.h"
#include "heating/temp-room-info.h"
#include "heating/temp-view-elements.h"
#include "heating/temp-view.h"
#include "lighting/circuit-mgr.h"
#include "lighting/light-view-dimmer.h"
#include "lighting/light-view-rgb.h"
#include "lighting/light-view.h"
#include "panels/control-panel-view.h"
#include "panels/ctrl-panel-item.h"
#include "rules/cron-config.h"
#include "rules/cron-edit.h"
#include "rules/logic-config.h"
#include "rules/logic-edit.h"
#include "rules/motion-config.h"
#include "rules/motion-edit.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "sensors/counter-info.h"
#include "sensors/counter-view.h"
#include "shading/jalo-item.h"
#include "shading/jalo-view.h"
#include "shading/watering-item.h"
#include "shading/watering-layer.h"
#include "shading/watering-view.h"
#include "shading/window-item.h"
#include "shading/window-view.h"
#include "ui_main-window.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using ScreenFit::collectSqueezed;
using ScreenFit::describe;
using ScreenFit::fits;
using ScreenFit::needed;
using ScreenFit::settle;

const int waitMs = 20000;

QString rectText(const QRectF &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Lets a popup's opening animation run to its end: its backdrop holds still.
void waitStill(const std::function<QGraphicsItem *()> &backdrop)
{
    QRectF last;
    int still = 0;
    for (int i = 0; i < 100 && still < 3; ++i) {
        QTest::qWait(50);
        const QGraphicsItem *item = backdrop();
        const QRectF now = item ? item->sceneBoundingRect() : QRectF();
        still = (!now.isEmpty() && now == last) ? still + 1 : 0;
        last = now;
    }
}

// A popup of the main plan: how a tap on an icon opens it, where its
// backdrop is, and how it closes.
struct PlanPopup
{
    QString name;
    PanelActorTypes iconKind;
    // The icon's item on the main plan that places the popup.
    std::function<QGraphicsItem *(MainWindow &, int icon_id)> icon;
    std::function<void(MainWindow &, int icon_id)> open;
    std::function<QGraphicsItem *(MainWindow &)> backdrop;
    std::function<void(MainWindow &)> close;
    // What the user drags or taps in the open popup; none where the popup's
    // controls are checked elsewhere.
    std::function<QList<QGraphicsItem *>(MainWindow &)> controls = [](MainWindow &) { return QList<QGraphicsItem *>(); };
    // The icon to open it from: the first one of its kind that fits.
    std::function<bool(MainWindow &, const IconDataStruct &)> wanted = [](MainWindow &, const IconDataStruct &) {
        return true;
    };
};

template <class Item>
QGraphicsItem *sceneIcon(MainWindow &window, const std::function<bool(Item *)> &matches)
{
    const auto *view = window.findChild<QGraphicsView *>(QStringLiteral("graphicsView"));
    for (QGraphicsItem *item : view->scene()->items()) {
        auto *candidate = dynamic_cast<Item *>(item);
        if (candidate && matches(candidate))
            return item;
    }
    return nullptr;
}

template <class Item>
std::function<QGraphicsItem *(MainWindow &, int)> shadingIcon()
{
    return [](MainWindow &w, int icon_id) {
        return sceneIcon<Item>(w, [icon_id](Item *i) { return i->iconId() == icon_id; });
    };
}

template <class View>
std::function<QGraphicsItem *(MainWindow &)> buttonsLayerFrame()
{
    return [](MainWindow &w) -> QGraphicsItem * {
        const auto *popup = w.findChild<View *>()->popup();
        return popup && popup->frame && popup->frame->scene() ? popup->frame : nullptr;
    };
}

// An icon of a dimmer (or RGB) circuit that does, or does not, come from the
// LED gateway: only the gateway's dimmers have a strip of programs.
std::function<bool(MainWindow &, const IconDataStruct &)> lightCircuit(bool CircuitCircStruct::*kind, bool gateway)
{
    return [kind, gateway](MainWindow &w, const IconDataStruct &icon) {
        const auto *circuits = w.findChild<CircuitMgr *>();
        const CircuitCircStruct *circuit = circuits->getCircuitCircStruct(circuits->getLcIdByIconId(icon.icon_id));
        return circuit && circuit->*kind && (circuit->lc_type == VendorDovanta) == gateway;
    };
}

template <class Popup>
QGraphicsItem *lightBackdrop(Popup *popup)
{
    return popup && popup->backdrop() && popup->backdrop()->scene() ? popup->backdrop() : nullptr;
}

QList<QGraphicsItem *> programControls(const QMap<int, ProgramButton *> &buttons)
{
    QList<QGraphicsItem *> items;
    for (ProgramButton *button : buttons)
        items << button;
    return items;
}

PlanPopup dimmerPopup(const QString &name, bool gateway)
{
    return {name,
            ActorDimmer,
            [](MainWindow &w, int id) -> QGraphicsItem * { return w.findChild<LightView *>()->iconItem(id); },
            [](MainWindow &w, int id) { emit w.findChild<LightView *>()->iconItem(id)->dimmerPressed(id); },
            [](MainWindow &w) { return lightBackdrop(w.findChild<LightView *>()->dimmerPopup()); },
            [](MainWindow &w) { w.findChild<LightView *>()->dimmerPopup()->closeDimmer(); },
            [gateway](MainWindow &w) {
                const LightViewDimmer *popup = w.findChild<LightView *>()->dimmerPopup();
                QList<QGraphicsItem *> items{popup->knob()};
                if (gateway)
                    items << programControls(popup->programButtons());
                return items;
            },
            lightCircuit(&CircuitCircStruct::dimmer, gateway)};
}

PlanPopup rgbPopup()
{
    return {QStringLiteral("RGB"),
            ActorRgb,
            [](MainWindow &w, int id) -> QGraphicsItem * { return w.findChild<LightView *>()->iconItem(id); },
            [](MainWindow &w, int id) { emit w.findChild<LightView *>()->iconItem(id)->rgbPressed(id); },
            [](MainWindow &w) { return lightBackdrop(w.findChild<LightView *>()->rgbPopup()); },
            [](MainWindow &w) { w.findChild<LightView *>()->rgbPopup()->closeRgb(); },
            [](MainWindow &w) {
                const LightViewRgb *popup = w.findChild<LightView *>()->rgbPopup();
                QList<QGraphicsItem *> items = programControls(popup->programButtons());
                for (ColorButton *swatch : popup->colorButtons())
                    items << swatch;
                for (int c = 0; c < LightViewRgb::channels; ++c)
                    items << popup->knob(c);
                return items;
            },
            lightCircuit(&CircuitCircStruct::rgb, true)};
}

QList<PlanPopup> planPopups()
{
    return {
        {QStringLiteral("meter"), ActorCounter,
         [](MainWindow &w, int id) {
             return sceneIcon<CounterItem>(w, [id](CounterItem *i) { return i->getIconId() == id; });
         },
         [](MainWindow &w, int id) { w.findChild<CounterView *>()->showCounterLayer(id); },
         [](MainWindow &w) -> QGraphicsItem * {
             const CounterInfo *popup = w.findChild<CounterView *>()->popup();
             return popup && popup->backdrop()->scene() ? popup->backdrop() : nullptr;
         },
         [](MainWindow &w) { w.findChild<CounterView *>()->closeCounterLayer(); }},
        {QStringLiteral("room"), ActorHeating,
         [](MainWindow &w, int id) -> QGraphicsItem * {
             const RoomTempItem *item = w.findChild<TempView *>()->iconItem(id);
             return item ? item->picture() : nullptr;
         },
         [](MainWindow &w, int id) { w.findChild<TempView *>()->openView(id); },
         [](MainWindow &w) -> QGraphicsItem * {
             const TempRoomInfo *popup = w.findChild<TempView *>()->roomInfo();
             const QGraphicsProxyWidget *exit = popup ? popup->exitButton()->graphicsProxyWidget() : nullptr;
             return exit && exit->scene() ? exit->topLevelItem() : nullptr;
         },
         [](MainWindow &w) { w.findChild<TempView *>()->closeAllViews(); }},
        {QStringLiteral("blind"), ActorJalo, shadingIcon<JaloItem>(),
         [](MainWindow &w, int id) { w.findChild<JaloView *>()->showLayer(id); }, buttonsLayerFrame<JaloView>(),
         [](MainWindow &w) { w.findChild<JaloView *>()->closeLayer(); }},
        {QStringLiteral("window"), ActorWindow, shadingIcon<WindowItem>(),
         [](MainWindow &w, int id) { w.findChild<WindowView *>()->showLayer(id); }, buttonsLayerFrame<WindowView>(),
         [](MainWindow &w) { w.findChild<WindowView *>()->closeLayer(); }},
        {QStringLiteral("watering zone"), ActorValve, shadingIcon<WateringItem>(),
         [](MainWindow &w, int id) { w.findChild<WateringView *>()->iconClicked(id); },
         [](MainWindow &w) -> QGraphicsItem * {
             const WateringLayer *popup = w.findChild<WateringView *>()->popup();
             return popup && popup->frame && popup->frame->scene() ? popup->frame : nullptr;
         },
         [](MainWindow &w) { w.findChild<WateringView *>()->closeWLayer(); }},
        {QStringLiteral("wall panel"), ActorPanelIcon,
         [](MainWindow &w, int id) {
             return sceneIcon<CtrlPanelItem>(w, [id](CtrlPanelItem *i) { return i->iconId() == id; });
         },
         [](MainWindow &w, int id) { w.findChild<ControlPanelView *>()->showButtonsLayer(id); },
         buttonsLayerFrame<ControlPanelView>(),
         [](MainWindow &w) { w.findChild<ControlPanelView *>()->closeButtonLayer(); }},
        dimmerPopup(QStringLiteral("dimmer"), false),
        dimmerPopup(QStringLiteral("gateway dimmer"), true),
        rgbPopup(),
    };
}

} // namespace

// The rule editors and the popups of the main plan on the screens of the
// panels: an editor, frame included, keeps inside the screen's available
// area and shows its controls whole; a plan popup keeps inside the plan and
// its size, wherever its icon is.
class ScreenFitPopupsTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;
    MainWindow *window = nullptr;

    template <typename T>
    T *widget(const char *name) const { return window->findChild<T *>(QLatin1String(name)); }

    // The main window at the screen's size with the sample house loaded.
    bool startAt(const QSize &screen)
    {
        const bool started = E2eRig::startSession(session, waitMs, screen);
        window = session.window.get();
        return started;
    }

    void showConfigTab(const char *tab)
    {
        widget<QStackedWidget>("stackedWidget")->setCurrentWidget(widget<QWidget>("configPage"));
        widget<QTabWidget>("c_tabWidget")->setCurrentWidget(widget<QWidget>(tab));
        settle();
    }

    // An open editor: inside the panel's screen with the frame a window
    // manager puts around it, unsqueezed, its content as wide as its view at
    // most, every list three rows high and every control with a size, whole
    // in the view's width.
    void checkEditor(RuleEdit *edit, const QSize &screen, QStringList &problems)
    {
        settle();
        const QString name = edit->objectName();
        // The offscreen screen has neither the panel's size nor frames: the
        // main window fills the panel, and openbox's frame (a 19 px title
        // bar, a 4 px handle, 1 px borders) is put around the editor.
        const QRect area = edit->screen()->availableGeometry().intersected(QRect(window->pos(), screen));
        const QRect framed = edit->geometry().marginsAdded(QMargins(1, 20, 1, 5));
        if (!area.contains(framed))
            problems << QStringLiteral("%1 with its frame at %2 outside %3").arg(name, rectText(framed), rectText(area));
        if (!fits(needed(edit), edit->size()))
            problems << QStringLiteral("%1 is %2x%3, needs %4x%5")
                            .arg(name)
                            .arg(edit->width())
                            .arg(edit->height())
                            .arg(needed(edit).width())
                            .arg(needed(edit).height());
        QStringList squeezed;
        collectSqueezed(edit, squeezed);
        for (const QString &s : qAsConst(squeezed))
            problems << name + QStringLiteral(": ") + s;
        const auto *scroll = edit->findChild<QScrollArea *>();
        const QWidget *viewport = scroll->viewport();
        if (scroll->widget()->width() > viewport->width())
            problems << QStringLiteral("%1: content %2 px wide in a view of %3")
                            .arg(name)
                            .arg(scroll->widget()->width())
                            .arg(viewport->width());
        for (const QWidget *w : scroll->widget()->findChildren<QWidget *>()) {
            if (!w->isVisibleTo(edit) || !(qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
                                           || qobject_cast<const QAbstractItemView *>(w) || qobject_cast<const QGraphicsView *>(w)))
                continue;
            if (qobject_cast<const QAbstractItemView *>(w) && w->parentWidget() && qobject_cast<QComboBox *>(w->parentWidget()->parentWidget()))
                continue;
            const QRect shown(w->mapTo(viewport, QPoint(0, 0)), w->size());
            if (w->width() < 1 || w->height() < 1 || shown.left() < 0 || shown.right() >= viewport->width())
                problems << QStringLiteral("%1: %2 at %3 in a view %4 px wide")
                                .arg(name, describe(w), rectText(shown))
                                .arg(viewport->width());
            if (const auto *list = qobject_cast<const QAbstractItemView *>(w)) {
                const int row = qMax(list->sizeHintForRow(0), 30);
                if (list->viewport()->height() < 3 * row)
                    problems << QStringLiteral("%1: %2 shows %3 px, three rows need %4")
                                    .arg(name, describe(w))
                                    .arg(list->viewport()->height())
                                    .arg(3 * row);
            }
        }
    }

    // Controls of a plan popup, as the screen shows them: each one there,
    // with a size, and a finger's size at least.
    static void checkPlanControls(const QGraphicsView *view, const QString &name, const QList<QGraphicsItem *> &controls,
                                  QStringList &problems)
    {
        for (const QGraphicsItem *control : controls) {
            const QSize onScreen = control ? view->mapFromScene(control->sceneBoundingRect()).boundingRect().size() : QSize();
            if (!control || !control->isVisible() || !ScreenFit::fingerSized(onScreen))
                problems << QStringLiteral("%1 popup: a control (%2) is %3 on the screen")
                                .arg(name, control && control->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                                     ScreenFit::sizeText(onScreen));
        }
    }

    // Moves the icon so that its centre is at the point of the plan.
    static void moveIconTo(QGraphicsItem *icon, const QPointF &point)
    {
        const QPointF centre = icon->mapToScene(icon->boundingRect().center());
        icon->setPos(icon->pos() + icon->parentItem()->mapFromScene(point) - icon->parentItem()->mapFromScene(centre));
    }

    // The days list of an editor shows every day whole without scrolling
    // sideways; the e-mail box shows its address whole or shortened with an
    // ellipsis, never cut at its edge.
    static void checkDaysAndAddress(RuleEdit *edit, QStringList &problems)
    {
        const QString name = edit->objectName();
        if (auto *days = edit->findChild<QListWidget *>(QStringLiteral("daysList")))
            ScreenFit::checkDaysShown(days, name, problems);
        auto *address = edit->findChild<QComboBox *>(QStringLiteral("emailCombo"));
        if (!address || !address->isVisibleTo(edit))
            return;
        if (address->currentText().isEmpty()) {
            problems << QStringLiteral("%1: emailCombo shows no address").arg(name);
            return;
        }
        ScreenFit::checkComboText(address, name, problems);
    }

    // Each editor as its tab opens it for the sample house's first rule.
    void checkRuleEditors(const QSize &screen, QStringList &problems)
    {
        showConfigTab("cc_tab");
        auto *cron = window->findChild<CronConfig *>();
        cron->taskClicked(0, 0);
        cron->actionEditClicked();
        QPointer<RuleEdit> edit = cron->editor();
        QVERIFY(edit);
        checkEditor(edit, screen, problems);
        checkDaysAndAddress(edit, problems);
        edit->closeClicked();
        QTRY_VERIFY(edit.isNull());

        showConfigTab("lc_tab");
        auto *logic = window->findChild<LogicConfig *>();
        logic->taskClicked(0, 0);
        logic->actionEditClicked();
        edit = logic->editor();
        QVERIFY(edit);
        checkEditor(edit, screen, problems);
        checkDaysAndAddress(edit, problems);
        edit->closeClicked();
        QTRY_VERIFY(edit.isNull());

        showConfigTab("mc_tab");
        auto *motion = window->findChild<MotionConfig *>();
        motion->taskClicked(0, 0);
        motion->assignEditClicked();
        edit = motion->editor();
        QVERIFY(edit);
        checkEditor(edit, screen, problems);
        checkDaysAndAddress(edit, problems);
        edit->closeClicked();
        QTRY_VERIFY(edit.isNull());
    }

    // Every popup opened from an icon in the middle of the plan and in each
    // of its corners: the same size each time, and inside the plan.
    void checkPlanPopups(QStringList &problems)
    {
        window->showMainPage();
        settle();
        const auto *view = widget<QGraphicsView>("graphicsView");
        const QRectF plan = view->mapToScene(view->viewport()->rect()).boundingRect();
        const qreal in = 30;
        const QList<QPointF> places{plan.center(), plan.topLeft() + QPointF(in, in), plan.topRight() + QPointF(-in, in),
                                    plan.bottomLeft() + QPointF(in, -in), plan.bottomRight() + QPointF(-in, -in)};
        const ActorDirectory *directory = window->parts().actors;
        // Each popup with the icon it opens from, floor by floor: a floor
        // is shown once for all its popups.
        QList<QPair<PlanPopup, IconDataStruct>> opened;
        for (const PlanPopup &popup : planPopups()) {
            const QList<IconDataStruct> icons = directory->icons(popup.iconKind);
            const auto found = std::find_if(icons.cbegin(), icons.cend(),
                                            [&](const IconDataStruct &i) { return popup.wanted(*window, i); });
            QVERIFY2(found != icons.cend(), qPrintable(popup.name));
            opened.append({popup, *found});
        }
        std::stable_sort(opened.begin(), opened.end(),
                         [](const auto &a, const auto &b) { return a.second.f_id < b.second.f_id; });
        int shownFloor = -1;
        for (const auto &entry : qAsConst(opened)) {
            const PlanPopup &popup = entry.first;
            const IconDataStruct &icon = entry.second;
            if (icon.f_id != shownFloor) {
                window->changePage(0, icon.f_id);
                QTest::qWait(700); // the floor's fade
                shownFloor = icon.f_id;
            }
            QGraphicsItem *item = popup.icon(*window, icon.icon_id);
            QVERIFY2(item, qPrintable(popup.name));
            const QPointF home = item->pos();
            QSizeF firstSize;
            for (const QPointF &place : places) {
                moveIconTo(item, place);
                popup.open(*window, icon.icon_id);
                waitStill([&] { return popup.backdrop(*window); });
                const QGraphicsItem *backdrop = popup.backdrop(*window);
                if (!backdrop) {
                    problems << QStringLiteral("%1 popup does not open from %2,%3").arg(popup.name).arg(place.x()).arg(place.y());
                    continue;
                }
                // The backdrop's rectangle, without the outline's half that lies outside it.
                const auto *rect = dynamic_cast<const QGraphicsRectItem *>(backdrop);
                const QRectF shown = rect ? rect->mapRectToScene(rect->rect()) : backdrop->sceneBoundingRect();
                if (firstSize.isEmpty())
                    firstSize = shown.size();
                if (shown.size() != firstSize || !plan.contains(shown))
                    problems << QStringLiteral("%1 popup from %2,%3 at %4 (first %5x%6) in the plan %7")
                                    .arg(popup.name)
                                    .arg(place.x())
                                    .arg(place.y())
                                    .arg(rectText(shown))
                                    .arg(firstSize.width())
                                    .arg(firstSize.height())
                                    .arg(rectText(plan));
                checkPlanControls(view, popup.name, popup.controls(*window), problems);
                popup.close(*window);
                QTRY_VERIFY_WITH_TIMEOUT(!popup.backdrop(*window), 5000);
            }
            // Back in its place: the next popup of this floor may open near it.
            item->setPos(home);
        }
    }

private slots:
    void initTestCase()
    {
        RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}});
        // The light popups' knobs and buttons are pictures of the house.
        RunFolder::copyPictures();
    }

    void cleanup()
    {
        E2eRig::endSession(session);
    }

    void popupsFitTheScreen_data()
    {
        ScreenFit::screens_data();
    }

    // One window with the sample house per screen serves both: the rule
    // editors, then the popups of the main plan.
    void popupsFitTheScreen()
    {
        QFETCH(QSize, screen);
        QVERIFY(startAt(screen));
        QStringList problems;
        checkRuleEditors(screen, problems);
        if (QTest::currentTestFailed())
            return;
        checkPlanPopups(problems);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

TARVO_TEST(ScreenFitPopupsTest)
#include "screen-fit-popups-test.moc"
