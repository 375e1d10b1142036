#include "floorplan/plan-page-view.h"

#include "core/actor-types.h"
#include "floorplan/config-item-view.h"
#include "floorplan/m-graphics-view.h"

#include <QEvent>

#include <algorithm>

PlanPageView::PlanPageView(MGraphicsView *view, ConfigItemView *plan)
    : QObject(view)
    , view(view)
    , configPlan(plan)
{
    // The view's own show: a tab or page that becomes current, or the
    // configuration page itself.
    view->installEventFilter(this);
    // Nothing is chosen then, so nothing stays marked: not what the page
    // chose before, whatever its own close left.
    if (plan)
        connect(plan, &ConfigItemView::formsClosed, this, &PlanPageView::clear);
}

bool PlanPageView::applies() const
{
    return configPlan && !holder && view->isVisible();
}

void PlanPageView::holdFor(QObject *editor)
{
    holder = editor;
}

void PlanPageView::clear()
{
    marks.clear();
    if (!applies())
        return;
    configPlan->resetItemsOnGraph();
    keepFloor();
}

void PlanPageView::clearExceptPanels()
{
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [](const QPair<int, int> &mark) { return mark.first != ActorPanelIcon; }),
                marks.end());
    if (!applies())
        return;
    configPlan->resetItemsExceptPanel();
    keepFloor();
}

void PlanPageView::clearPanels()
{
    marks.erase(std::remove_if(marks.begin(), marks.end(),
                               [](const QPair<int, int> &mark) { return mark.first == ActorPanelIcon; }),
                marks.end());
    if (!applies())
        return;
    configPlan->resetPanelItems();
    keepFloor();
}

void PlanPageView::mark(int actor_type, int actor_id)
{
    marks.append(qMakePair(actor_type, actor_id));
    if (!applies())
        return;
    configPlan->markItemOnGraph(actor_type, actor_id);
    keepFloor();
}

void PlanPageView::fit()
{
    fitted = true;
    if (!applies())
        return;
    configPlan->setFloorScale(view->viewport()->size(), true, nullptr);
    keepFloor();
}

void PlanPageView::keepFloor()
{
    floor = configPlan->getCurrFloorId();
}

// The marks end on the floor of the last one marked, as when they were made.
void PlanPageView::apply()
{
    if (!applies())
        return;
    configPlan->resetItemsOnGraph();
    configPlan->switchFloor(floor);
    for (const QPair<int, int> &mark : qAsConst(marks))
        configPlan->markItemOnGraph(mark.first, mark.second);
    if (fitted)
        configPlan->setFloorScale(view->viewport()->size(), true, nullptr);
    keepFloor();
}

bool PlanPageView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == view && event->type() == QEvent::Show)
        apply();
    return QObject::eventFilter(watched, event);
}
