#pragma once

#include <QList>
#include <QSize>
#include <QString>

#include <functional>

class ConfigItemView;
class MGraphicsView;
class PlanPageView;
class QAbstractItemView;
class QListWidget;
class QListWidgetItem;
class QObject;

// What the three command pages of a panel function share: their view of the
// one configuration plan, and their lists' scrolling and rows (the function
// and remote pages keep their rows alike). A page's marks and fit reach the
// plan while its view is shown, and again whenever it is shown.
class CommandPagePlan
{
public:
    // The page's view (mg_id) shows the plan, fitted when the view is first
    // laid out and at each resize.
    CommandPagePlan(MGraphicsView *view, ConfigItemView *plan, int mg_id);

    // Fits the plan's current floor into the view.
    void fit() const;
    // The view's size changed: fit when it is this view and a floor is shown.
    void resized(int mg_id) const;
    // Only the panel icons' halos and the function's members stay marked.
    void markFunction(int funct_id) const;
    void mark(int actor_type, int actor_id) const;
    void clearExceptPanels() const;
    ConfigItemView *plan() const { return configItemView; }

    // Lists scroll per pixel, by a drag on a panel PC and by touch on a
    // tablet, wrap their rows and elide with mode.
    static void prepareList(QAbstractItemView *list, int elideMode);
    // The row whose role-256 id is id; nullptr when there is none.
    static QListWidgetItem *row(QListWidget *list, int id);
    // A new row showing text, with id as its role-256 id and this size.
    static QListWidgetItem *newRow(const QString &text, int id, QSize size);
    // The role-256 ids of the rows, top to bottom.
    static QList<int> ids(const QListWidget *list);
    // The rows listed again by fill, the list's scroll kept: an answer or a
    // transfer that lists them anew leaves the view where the user had it.
    static void refill(QListWidget *list, const std::function<void()> &fill);

private:
    MGraphicsView *view;
    ConfigItemView *configItemView;
    PlanPageView *pageView;
    int id;
};
