/*
 * Ties a page's graphics view to the shared configuration plan and offers static helpers for
 * lists. Size signals from the view lead to resized and then fit, while marking and fitting are
 * handed on to PlanPageView. List rows carry their id under Qt::UserRole, which newRow writes and
 * row and ids read back.
 */
#include "panels/command-page-plan.h"

#include "core/actor-types.h"
#include "core/helper.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"
#include "floorplan/plan-page-view.h"
#include "floorplan/vgraphics-scene.h"
#include "widgets/kinetic-scroll.h"
#include "widgets/scroll-kept.h"

#include <QAbstractItemView>
#include <QListView>
#include <QListWidget>

CommandPagePlan::CommandPagePlan(MGraphicsView *view, ConfigItemView *plan, int mg_id)
    : view(view)
    , configItemView(plan)
    , pageView(new PlanPageView(view, plan))
    , id(mg_id)
{
    view->setId(mg_id);
    if (plan)
        view->setScene(plan->scene);
    view->setBackgroundBrush(QBrush(Qt::black, Qt::SolidPattern));
    // The lambda holds a bare this, so the object must stay in place for as long as the view can
    // emit; the connections themselves end with the view.
    auto sized = [this](int mg_id, int, int) { resized(mg_id); };
    QObject::connect(view, QOverload<int, int, int>::of(&MGraphicsView::viewSet), view, sized);
    QObject::connect(view, QOverload<int, int, int>::of(&MGraphicsView::viewResized), view, sized);
    Helper::setStyleProperty(view, QStringLiteral("graphView1Style"), true);
}

void CommandPagePlan::fit() const
{
    pageView->fit();
}

void CommandPagePlan::resized(int mg_id) const
{
    // Floor id 0 counts as no floor, and there is nothing to fit then.
    if (mg_id == id && configItemView && configItemView->getCurrFloorId() != 0)
        fit();
}

void CommandPagePlan::markFunction(int funct_id) const
{
    // Clears first, so that the marks of a previously chosen function do not remain beside the new
    // one.
    clearExceptPanels();
    mark(ActorPanelFunction, funct_id);
    fit();
}

void CommandPagePlan::mark(int actor_type, int actor_id) const
{
    pageView->mark(actor_type, actor_id);
}

void CommandPagePlan::clearExceptPanels() const
{
    pageView->clearExceptPanels();
}

void CommandPagePlan::prepareList(QAbstractItemView *list, int elideMode)
{
    KineticScroll::enable(list);
    if (auto *listView = qobject_cast<QListView *>(list))
        listView->setWordWrap(true);
    list->setTextElideMode(Qt::TextElideMode(elideMode));
    Helper::setStyleProperty(list, QStringLiteral("listView1Style"), true);
}

QListWidgetItem *CommandPagePlan::row(QListWidget *list, int id)
{
    for (int i = 0; i < list->count(); ++i) {
        // The first match wins, and a row without an id reads as 0.
        if (list->item(i)->data(Qt::UserRole).toInt() == id)
            return list->item(i);
    }
    return nullptr;
}

QListWidgetItem *CommandPagePlan::newRow(const QString &text, int id, QSize size)
{
    // Made without a list, so the caller has to add it to one, which then owns it.
    auto *row = new QListWidgetItem(text);
    row->setData(Qt::UserRole, id);
    row->setSizeHint(size);
    return row;
}

QList<int> CommandPagePlan::ids(const QListWidget *list)
{
    QList<int> result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->data(Qt::UserRole).toInt();
    return result;
}

void CommandPagePlan::refill(QListWidget *list, const std::function<void()> &fill)
{
    // A named local, so that it lives until fill has returned.
    const ScrollKept keep(list);
    fill();
}
