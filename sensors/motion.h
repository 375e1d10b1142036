#pragma once

#include <QDomNode>
#include <QObject>

class MainView;
class MotionMgr;
class MotionView;

// Front object of module "motion": routes its settings and updates to the
// model, and each motion event to the motion layer, which it owns.
class Motion : public QObject
{
    Q_OBJECT

public:
    Motion(QObject *parent, MainView *mainView, MotionMgr *motionMgr);

    MotionView *view() const { return motionView; }

public slots:
    // The first child of a settings document's module element.
    void settingsMotionConfig(QDomNode node);
    // The module element of an update document.
    void updateMotionInfo(QDomNode node);
    // One `sensor` element: a motion event of that sensor.
    void sensorSignal(QDomNode node);

private:
    MotionMgr *motionMgr;
    MotionView *motionView;
};
