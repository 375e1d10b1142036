#pragma once

#include <QPoint>
#include <QtGlobal>

// A finger drifts while it taps: a press that has gone farther than this
// from where it started is a drag, not a tap.
inline bool movedPastTap(const QPoint &from, const QPoint &to)
{
    const QPoint d = to - from;
    return qAbs(d.x()) > 20 || qAbs(d.y()) > 20;
}
