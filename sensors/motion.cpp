/*
 * Dispatches motion documents by element name. A settings document arrives as the payload itself,
 * so its own tag picks the handler; an update arrives wrapped, so the tag of its first child does.
 * Changes to sensors and tasks go on to MotionMgr, while a motion event bypasses it and goes
 * straight to the view. A tag that matches no branch is logged and dropped.
 */
#include "sensors/motion.h"

#include "sensors/motion-mgr.h"
#include "sensors/motion-view.h"

#include <QDebug>
#include <QDomElement>

Motion::Motion(QObject *parent, MainView *mainView, MotionMgr *motionMgr)
    : QObject(parent)
    , motionMgr(motionMgr)
    , motionView(new MotionView(mainView, motionMgr, this))
{
}

void Motion::settingsMotionConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("motionConfig"))
        motionMgr->settingsMotionConfig(node);
    else if (tag == QLatin1String("motionLightConfig"))
        motionMgr->settingsMotionLightConfig(node);
    else if (tag == QLatin1String("motionLightUpdate"))
        motionMgr->settingsMotionLightUpdate(node);
    else
        qWarning() << "Motion::settingsMotionConfig unknown node tag:" << tag;
}

// An update without a child element gives an empty tag, matches no branch and ends in the warning.
void Motion::updateMotionInfo(QDomNode node)
{
    const QDomElement update = node.firstChildElement();
    const QString tag = update.tagName();
    if (tag == QLatin1String("updateMotionStatus"))
        sensorSignal(update.firstChildElement(QStringLiteral("sensor")));
    else if (tag == QLatin1String("taskAdded"))
        motionMgr->taskAdded(update);
    else if (tag == QLatin1String("taskModified"))
        motionMgr->taskModified(update);
    else if (tag == QLatin1String("taskDeleted"))
        motionMgr->taskDeleted(update);
    else if (tag == QLatin1String("taskActivated"))
        motionMgr->taskActivated(update);
    else if (tag == QLatin1String("taskActorModified"))
        motionMgr->taskActorModified(update);
    else if (tag == QLatin1String("motionSensorNameUpdate"))
        motionMgr->updateMotionSensorName(update);
    else
        qWarning() << "Motion::updateMotionInfo unknown update tagName:" << tag;
}

// A null node, from an update without a sensor element, has no ms_id; the empty text converts to
// 0, so the view is then asked for sensor 0.
void Motion::sensorSignal(QDomNode node)
{
    motionView->setSensorStatus(node.toElement().attribute(QStringLiteral("ms_id")).toInt(), 1);
}
