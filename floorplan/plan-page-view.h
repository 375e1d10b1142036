#pragma once

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>

class ConfigItemView;
class MGraphicsView;

// One configuration page's view of the plan that the configuration pages
// share. The plan is one scene, so a page that is not shown must not move the
// marks, the floor or the zoom of the plan the user is looking at: what a page
// marks and fits is kept here and applied at once only while its view is on
// screen (and no editor holds the plan), and applied again whenever its view
// comes on screen, over what the other pages left there. A login, which
// leaves no page anything chosen, takes every page's marks away.
class PlanPageView : public QObject
{
public:
    PlanPageView(MGraphicsView *view, ConfigItemView *plan);

    ConfigItemView *plan() const { return configPlan; }
    // The page's marks and zoom go to the plan now: its view is on screen and
    // no editor holds the plan.
    bool applies() const;
    // An editor over the page holds the plan until it goes (or is given
    // null): the page's marks wait until then.
    void holdFor(QObject *editor);

    void clear();
    // Every mark but the wall panels'.
    void clearExceptPanels();
    // The wall panels' marks alone.
    void clearPanels();
    void mark(int actor_type, int actor_id);
    // The floor shown, fitted whole into the page's view.
    void fit();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void apply();
    void keepFloor();

    MGraphicsView *view;
    ConfigItemView *configPlan;
    QPointer<QObject> holder;
    // The page's marks since its last clear. Shown, the page shows the plan
    // with these alone: none that another page left on it, also before the
    // page has marked anything.
    QList<QPair<int, int>> marks;
    int floor = 0;
    bool fitted = false;
};
