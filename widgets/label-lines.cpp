/*
 * An event filter on the label measures its text again as its width changes; the filter is the
 * label's child and goes with it.
 */
#include "widgets/label-lines.h"

#include <QEvent>
#include <QLabel>
#include <QResizeEvent>

LabelLines::LabelLines(QLabel *label)
    : QObject(label)
{
    label->installEventFilter(this);
}

void LabelLines::keep(QLabel *label)
{
    new LabelLines(label);
}

void LabelLines::fit(QLabel *label)
{
    if (label->width() <= 0)
        return;
    const int lines = label->heightForWidth(label->width());
    if (lines > 0 && lines != label->minimumHeight())
        label->setMinimumHeight(lines);
}

bool LabelLines::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // A new minimum height may resize the label again. At the same width the lines wrap alike,
        // so that resize is not measured.
        if (resize->size().width() != resize->oldSize().width())
            fit(static_cast<QLabel *>(watched));
    }
    return QObject::eventFilter(watched, event);
}
