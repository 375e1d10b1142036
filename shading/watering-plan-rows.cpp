#include "shading/watering-plan-rows.h"

#include "core/helper.h"
#include "shading/plan-frame.h"
#include "shading/watering-mgr.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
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
    layout->setSizeConstraint(QLayout::SetMinAndMaxSize);
    layout->setAlignment(Qt::AlignTop);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QString WateringPlanRows::text(int w_id) const
{
    QLabel *label = labels.value(w_id);
    return label ? label->text() : QString();
}

void WateringPlanRows::add(int w_id)
{
    insert(w_id, layout->count());
}

void WateringPlanRows::setPlans(const QList<int> &w_ids)
{
    const QList<int> shown = frames.keys();
    for (int w_id : shown) {
        if (!w_ids.contains(w_id))
            remove(w_id);
    }
    for (int i = 0; i < w_ids.size(); ++i) {
        const int w_id = w_ids.at(i);
        if (PlanFrame *frame = frames.value(w_id)) {
            refresh(w_id);
            if (layout->indexOf(frame) != i) {
                layout->removeWidget(frame);
                layout->insertWidget(i, frame);
            }
        } else {
            insert(w_id, i);
        }
    }
}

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
    label->setFont(QFont(QStringLiteral("Helvetica"), 18));
    row->addWidget(picture, 1);
    row->addWidget(label, 10);
    labels.insert(w_id, label);
    frames.insert(w_id, frame);
    layout->insertWidget(index, frame);
}

void WateringPlanRows::refresh(int w_id)
{
    if (QLabel *label = labels.value(w_id))
        label->setText(mgr->getScheduleLongString(w_id));
}

void WateringPlanRows::remove(int w_id)
{
    PlanFrame *frame = frames.take(w_id);
    labels.remove(w_id);
    if (!frame)
        return;
    for (int i = 0; i < layout->count(); ++i) {
        if (layout->itemAt(i)->widget() == frame) {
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

void WateringPlanRows::scroll(int dy)
{
    QScrollBar *bar = area->verticalScrollBar();
    bar->setValue(bar->value() + dy);
}
