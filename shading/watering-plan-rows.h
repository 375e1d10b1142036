#pragma once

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
// reports its plan; a drag on a row scrolls the list.
class WateringPlanRows : public QObject
{
    Q_OBJECT

public:
    WateringPlanRows(QScrollArea *area, const WateringMgr *mgr, QObject *parent = nullptr);

    const QMap<int, PlanFrame *> &rows() const { return frames; }
    bool contains(int w_id) const { return frames.contains(w_id); }
    QString text(int w_id) const;
    // A row for the plan, below the others.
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

signals:
    void clicked(int w_id);

private:
    void scroll(int dy);
    // A row for the plan at that place in the list.
    void insert(int w_id, int index);

    QScrollArea *area;
    const WateringMgr *mgr;
    QWidget *list;
    QVBoxLayout *layout;
    QMap<int, PlanFrame *> frames;
    QMap<int, QLabel *> labels;
};
