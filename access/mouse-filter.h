#pragma once

#include <QObject>

class QEvent;

// Watches every event of the application for the user's hand while tracking
// is on: a press, a move, a key, a touch or a wheel turn anywhere counts as
// use and is reported as mouseMoved(). No event is consumed.
class MouseFilter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool tracking() const { return trackMouse; }

signals:
    void mouseMoved();

public slots:
    void setTrackMouse(bool trackMouse);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool trackMouse = false;
};
