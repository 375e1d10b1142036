/*
 * Keeps a scroll area's column of plan rows in step with the model while the rows in view hold
 * their place. A change that can shift rows first takes a snapshot with inView, then edits the
 * layout, and ends in putBack, which scrolls until the first surviving row of the snapshot has its
 * old offset again. While the list is hidden the first snapshot is kept, and the show event
 * applies it. Frames and labels are mapped by plan id and describe the same rows as the layout, so
 * all three have to change together.
 */
#include "shading/watering-plan-rows.h"

#include "core/helper.h"
#include "shading/plan-frame.h"
#include "shading/watering-mgr.h"
#include "widgets/page-reveal.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVariant>
#include <QVBoxLayout>

WateringPlanRows::WateringPlanRows(QScrollArea *area, const WateringMgr *mgr, QObject *parent)
    : QObject(parent)
    , area(area)
    , mgr(mgr)
    , list(new QWidget(area))
    , layout(new QVBoxLayout(list))
{
    list->setProperty("mainPage", true);
    area->setWidget(list);
    // The layout writes its content's minimum height to the list; layOut reads it back from there.
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->setAlignment(Qt::AlignTop);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the view's width the same for few and many rows, so texts
    // do not wrap anew when the list outgrows the view.
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    list->installEventFilter(this);
}

QString WateringPlanRows::text(int w_id) const
{
    QLabel *label = labels.value(w_id);
    return label ? label->text() : QString();
}

// In the model's order, as a transfer lists them.
void WateringPlanRows::add(int w_id)
{
    const QList<InView> was = inView();
    // The first row with a greater id: with rows 3, 7, 9, plan 5 goes in at the place of 7, index
    // 1. With no greater id the row goes last.
    const auto after = frames.upperBound(w_id);
    insert(w_id, after == frames.end() ? layout->count() : layout->indexOf(after.value()));
    putBack(was);
}

void WateringPlanRows::setPlans(const QList<int> &w_ids)
{
    const QList<InView> was = inView();
    const QList<int> shown = frames.keys();
    for (int w_id : shown) {
        if (!w_ids.contains(w_id))
            removeRow(w_id);
    }
    // After step i the places 0 to i hold the first i + 1 plans. Rows 3, 7, 9 set to 3, 5, 9: 7 is
    // already gone, 3 stays, 5 goes in at 1, and 9 is then at 2 without being moved.
    for (int i = 0; i < w_ids.size(); ++i) {
        const int w_id = w_ids.at(i);
        if (PlanFrame *frame = frames.value(w_id)) {
            if (QLabel *label = labels.value(w_id))
                label->setText(mgr->getScheduleLongString(w_id));
            if (layout->indexOf(frame) != i) {
                layout->removeWidget(frame);
                layout->insertWidget(i, frame);
            }
        } else {
            insert(w_id, i);
        }
    }
    putBack(was);
}

QList<WateringPlanRows::InView> WateringPlanRows::inView() const
{
    const int top = area->verticalScrollBar()->value();
    const int bottom = top + area->viewport()->height();
    QList<InView> rows;
    InView cut;
    for (int i = 0; i < layout->count(); ++i) {
        const auto *frame = qobject_cast<const PlanFrame *>(layout->itemAt(i)->widget());
        if (!frame || frame->geometry().bottom() < top)
            continue;
        if (frame->y() >= bottom)
            break;
        // With the view's top at 100, a row at 60 reaching past it is cut at offset -40 and a row
        // at 130 has offset 30. The cut one goes last, as a change of its own height would shift
        // what is seen below it.
        if (frame->y() < top)
            cut = {frame->planId(), frame->y() - top};
        else
            rows.append({frame->planId(), frame->y() - top});
    }
    if (cut.w_id != 0)
        rows.append(cut);
    return rows;
}

void WateringPlanRows::layOut()
{
    layout->activate();
    list->resize(list->width(), qMax(list->minimumHeight(), area->viewport()->height()));
    // Without the new range, setValue would be held to the old one. A list of 900 in a view of 300
    // scrolls from 0 to 600.
    area->verticalScrollBar()->setRange(0, qMax(0, list->height() - area->viewport()->height()));
}

void WateringPlanRows::putBack(const QList<InView> &was)
{
    // A hidden list is laid out and put back once shown (eventFilter), where
    // the user last saw it: no layout is paid for rows nobody sees.
    if (!list->isVisible()) {
        // Later changes to a hidden list must not replace the first snapshot, the only one of what
        // was last on screen.
        if (keptWhileHidden.isEmpty())
            keptWhileHidden = was;
        return;
    }
    layOut();
    for (const InView &row : was) {
        if (PlanFrame *frame = frames.value(row.w_id)) {
            // A row now at 430 that lay at offset 30 gives 400; the bar holds the value within its
            // range.
            area->verticalScrollBar()->setValue(frame->y() - row.offset);
            return;
        }
    }
}

// The plan must not have a row yet: a second one would take over the map entries and leave the
// first frame in the layout, out of reach of removeRow.
void WateringPlanRows::insert(int w_id, int index)
{
    auto *frame = new PlanFrame(area);
    frame->setWId(w_id);
    connect(frame, &PlanFrame::clicked, this, &WateringPlanRows::clicked);
    connect(frame, &PlanFrame::moveY, this, &WateringPlanRows::scroll);
    auto *row = new QHBoxLayout(frame);
    auto *picture = new QLabel(frame);
    QPixmap pix;
    Helper::dictToPix(QStringLiteral("watering_plan_item"), &pix);
    picture->setPixmap(pix);
    picture->setAlignment(Qt::AlignCenter);
    auto *label = new QLabel(frame);
    label->setTextFormat(Qt::PlainText);
    label->setText(mgr->getScheduleLongString(w_id));
    label->setWordWrap(true);
    // WateringPageFit measures the plan list's minimum height with this same font, so the two
    // change together.
    label->setFont(QFont(QStringLiteral("Helvetica"), 18));
    row->addWidget(picture, 1);
    row->addWidget(label, 10);
    labels.insert(w_id, label);
    frames.insert(w_id, frame);
    layout->insertWidget(index, frame);
    // Laid out at once, not once the event loop shows it: the rows in view
    // are put back where they lay with it in place. A hidden list shows it
    // with itself.
    if (list->isVisible())
        frame->show();
}

// A longer text above the rows in view may take another line.
void WateringPlanRows::refresh(int w_id)
{
    QLabel *label = labels.value(w_id);
    if (!label)
        return;
    const QList<InView> was = inView();
    label->setText(mgr->getScheduleLongString(w_id));
    putBack(was);
}

void WateringPlanRows::remove(int w_id)
{
    const QList<InView> was = inView();
    removeRow(w_id);
    putBack(was);
}

void WateringPlanRows::removeRow(int w_id)
{
    PlanFrame *frame = frames.take(w_id);
    labels.remove(w_id);
    if (!frame)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i)->widget() == frame) {
            // Deleting the layout item leaves its widget alive, so the frame is deleted separately
            // below and takes its picture and label along.
            delete layout->takeAt(i);
            break;
        }
    }
    delete frame;
}

void WateringPlanRows::clear()
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    frames.clear();
    labels.clear();
    // The snapshot speaks of rows that are gone now.
    keptWhileHidden.clear();
}

void WateringPlanRows::mark(int w_id)
{
    for (PlanFrame *frame : qAsConst(frames)) {
        Helper::setStyleProperty(frame, QStringLiteral("selected"), frame->planId() == w_id);
        // The row's text takes the chosen row's colour too.
        for (QLabel *label : frame->findChildren<QLabel *>()) {
            label->style()->unpolish(label);
            label->style()->polish(label);
        }
    }
}

void WateringPlanRows::showWhole(int w_id)
{
    PlanFrame *frame = frames.value(w_id);
    if (!frame)
        return;
    layOut();
    // The list and the page it lies on: at 800x480 the rows start below the form.
    PageReveal::showRect(frame, frame->rect());
}

bool WateringPlanRows::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == list && event->type() == QEvent::Show && !keptWhileHidden.isEmpty()) {
        // Shown, the list is laid out for its width once the events queued
        // now are handled.
        QTimer::singleShot(0, this, [this] {
            // Emptied before putBack, which stores the snapshot again if the list has been hidden
            // in the meantime.
            const QList<InView> was = keptWhileHidden;
            keptWhileHidden.clear();
            putBack(was);
        });
    }
    return QObject::eventFilter(watched, event);
}

void WateringPlanRows::scroll(int dy)
{
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(bar->value() + dy);
}
