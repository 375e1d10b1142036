#pragma once

#include <QList>
#include <QMap>
#include <QObject>

class PlanFrame;
class QLabel;
class QScrollArea;
class QVBoxLayout;
class QWidget;
class WateringMgr;

// The plans of the watering zone shown, one row each in a scroll area: a
// picture and the plan described as the model holds it. A tap on a row
// reports its plan; a drag on a row scrolls the list. Whatever is added,
// removed or rewritten above them, the rows in view stay under the finger.
class WateringPlanRows : public QObject
{
    Q_OBJECT

public:
    WateringPlanRows(QScrollArea *area, const WateringMgr *mgr, QObject *parent = nullptr);

    const QMap<int, PlanFrame *> &rows() const { return frames; }
    bool contains(int w_id) const { return frames.contains(w_id); }
    QString text(int w_id) const;
    // A row for the plan, among the others in the order of their ids.
    void add(int w_id);
    // The rows are these plans' in this order, each describing its plan as
    // the model holds it now; a row that stays is kept where it is, so that
    // the list does not move under the finger.
    void setPlans(const QList<int> &w_ids);
    // The plan's row describes it as the model holds it now.
    void refresh(int w_id);
    void remove(int w_id);
    void clear();
    // The chosen plan's row is marked, the others not.
    void mark(int w_id);
    // The plan's row is scrolled into view whole (the user's own new plan).
    void showWhole(int w_id);

signals:
    void clicked(int w_id);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // A row in view, and how far below the view's top it lies.
    struct InView
    {
        int w_id = 0;
        int offset = 0;
    };
    // The rows whose tops lie in view, then the one the view's top cuts.
    QList<InView> inView() const;
    // The rows laid out again, the first row that was in view and is still
    // there lies where it lay. A hidden list is laid out anew once shown: it
    // is put back then.
    void putBack(const QList<InView> &was);
    // The rows laid out now, and the scroll bar's range with them: a hidden
    // list would take them only once shown.
    void layOut();
    void scroll(int dy);
    // A row for the plan at that place in the list.
    void insert(int w_id, int index);
    void removeRow(int w_id);

    QScrollArea *area;
    const WateringMgr *mgr;
    QWidget *list;
    QVBoxLayout *layout;
    QMap<int, PlanFrame *> frames;
    QMap<int, QLabel *> labels;
    QList<InView> keptWhileHidden;
};
