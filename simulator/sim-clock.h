#pragma once

#include <QDateTime>

// The controller's clock: the machine's, or one set to start at a given time
// (a test, a look at the house at a given hour) that runs on from there.
class SimClock
{
public:
    SimClock() = default;
    explicit SimClock(const QDateTime &start)
        : m_offsetMs(start.isValid() ? QDateTime::currentDateTime().msecsTo(start) : 0)
    {
    }

    QDateTime now() const { return QDateTime::currentDateTime().addMSecs(m_offsetMs); }

private:
    qint64 m_offsetMs = 0;
};
