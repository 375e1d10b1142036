/*
 * Stands between the controller link and the lighting models and view. Elements coming in are
 * routed by tag name to CircuitMgr or ButtonMgr, or split into status records that are applied by
 * their numeric type. In the other direction, LightView's signals become Requests that leave
 * through sendToServer. The handlers for user actions do not change the circuit model themselves;
 * it changes here through settings and status records.
 */
#include "lighting/light.h"

#include "core/request.h"
#include "lighting/button-mgr.h"
#include "lighting/circuit-mgr.h"
#include "lighting/light-view.h"

#include <QDebug>
#include <QDomElement>
#include <QSoundEffect>

namespace {
const QString module = QStringLiteral("light");
const qreal clickVolume = 0.55;

// A missing or non-numeric attribute reads as 0, because toInt() gives 0 on failure, so callers
// cannot tell an absent value from a real zero.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

Light::Light(QObject *parent, CircuitMgr *circuitMgr, ButtonMgr *buttonMgr, LightView *lightView)
    : QObject(parent)
    , circuitMgr(circuitMgr)
    , buttonMgr(buttonMgr)
    , lightView(lightView)
{
    // This signal carries a circuit id, while the other five carry an icon id that their slots
    // resolve through circuitOfIcon.
    connect(lightView, &LightView::circuitClicked, this, &Light::circuitClicked);
    connect(lightView, &LightView::dimmerPosition, this, &Light::dimmerValue);
    connect(lightView, &LightView::rgbPosition, this, &Light::rgbValue);
    connect(lightView, &LightView::dimmerProgram, this, &Light::dimmerProgram);
    connect(lightView, &LightView::rgbProgram, this, &Light::rgbProgram);
    connect(lightView, &LightView::rgbColor, this, &Light::rgbColor);
}

void Light::settingsLightConfig(QDomNode node)
{
    const QString tag = node.toElement().tagName();
    if (tag == QLatin1String("circuitsConfig"))
        circuitMgr->settingsCircuitsConfig(node);
    else if (tag == QLatin1String("circuitsGroupConfig"))
        circuitMgr->settingsCircuitsGroupConfig(node);
    else if (tag == QLatin1String("buttonsConfig"))
        buttonMgr->settingsButtonsConfig(node);
    else if (tag == QLatin1String("circuitsUpdate"))
        circuitMgr->settingsCircuitsUpdate(node);
    else
        qWarning() << "Light::settingsLightConfig DISCARDED unknown settings tagName:" << tag;
}

void Light::updateLightInfo(QDomNode node)
{
    // Only the first child element is looked at. The two tags excluded below need no action here
    // and pass without a warning.
    const QDomElement child = node.firstChildElement();
    const QString tag = child.tagName();
    if (tag == QLatin1String("updateLightStatus"))
        updateLightStatus(child);
    else if (tag != QLatin1String("circuitConfigSaved") && tag != QLatin1String("motionLightSaved"))
        qWarning() << "Light::updateLightInfo unknown update tagName:" << tag;
}

void Light::updateLightStatus(QDomNode node)
{
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // The attributes are read before the type is looked at; those a record lacks are 0, and
        // each case uses just the ones it needs.
        const int lc_id = intAttr(e, "lc_id");
        const int status = intAttr(e, "status");
        const int type = intAttr(e, "type");
        const int prog_id = intAttr(e, "prog_id");
        const int dimmer_val = intAttr(e, "dimmer_val");
        const QList<int> rgb_val{intAttr(e, "rgb_val0"), intAttr(e, "rgb_val1"), intAttr(e, "rgb_val2")};
        // Types 1 to 3 update the model before the view, so a view that looks at the model sees
        // the new state. Types 4 and 5 touch just the view's icons, and 6 just the model. An
        // unknown type is logged and the loop goes on with the next record.
        switch (type) {
        case 1:
            circuitMgr->updateCircuitStatus(lc_id, status, prog_id);
            lightView->setCircuitStatus(lc_id, status, prog_id);
            break;
        case 2:
            circuitMgr->updateDimmer(lc_id, dimmer_val);
            lightView->dimmerPositionUpdate(lc_id, dimmer_val);
            break;
        case 3:
            circuitMgr->updateRgb(lc_id, rgb_val);
            lightView->rgbPositionUpdate(lc_id, rgb_val);
            break;
        case 4:
            lightView->dimmerIconUpdate(lc_id, dimmer_val);
            break;
        case 5:
            lightView->rgbIconUpdate(lc_id, rgb_val);
            break;
        case 6:
            circuitMgr->updateName(lc_id, e.attribute(QStringLiteral("name")));
            break;
        default:
            qWarning() << "Light::updateLightStatus unknown type:" << type;
        }
    }
}

void Light::send(const Request &request)
{
    emit sendToServer(request.document());
}

int Light::circuitOfIcon(int icon_id) const
{
    const int lc_id = circuitMgr->getLcIdByIconId(icon_id);
    // The membership test matters to callers that go on to circuits().value(lc_id): for a missing
    // key that would give a default record instead of a real circuit's status.
    if (lc_id == 0 || !circuitMgr->circuits().contains(lc_id))
        return 0;
    return lc_id;
}

QSoundEffect *Light::clickSound()
{
    // Made with the first tap: opening the sound device is not worth
    // delaying the window's first frame for.
    if (!click) {
        // A child of this Light, so it is deleted with it; later taps reuse the same effect.
        click = new QSoundEffect(this);
        click->setSource(QUrl(QStringLiteral("qrc:/sounds/pop.wav")));
        click->setVolume(clickVolume);
    }
    return click;
}

void Light::circuitClicked(int lc_id)
{
    clickSound()->play();
    Request request(module, QStringLiteral("circuitClicked"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id);
    send(request);
}

void Light::dimmerValue(int icon_id, int dimmer_value)
{
    const int lc_id = circuitOfIcon(icon_id);
    if (!lc_id)
        return;
    Request request(module, QStringLiteral("dimmerValue"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id).setAttribute(QStringLiteral("dimmer_val"), dimmer_value);
    // A circuit whose stored status is 0 is also asked to go to status 1. Dragging circuit 7 to 40
    // then sends lc_id 7, dimmer_val 40 and status 1; with a stored status of 1 it sends just the
    // first two.
    if (circuitMgr->circuits().value(lc_id).status == 0)
        request.setAttribute(QStringLiteral("status"), 1);
    send(request);
}

void Light::rgbValue(int icon_id, int rgb_value, int channel)
{
    const int lc_id = circuitOfIcon(icon_id);
    if (!lc_id)
        return;
    // Carries one channel's value, whereas rgbColor sends all three at once.
    Request request(module, QStringLiteral("rgbValue"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id)
        .setAttribute(QStringLiteral("rgb_val"), rgb_value)
        .setAttribute(QStringLiteral("channel"), channel);
    if (circuitMgr->circuits().value(lc_id).status == 0)
        request.setAttribute(QStringLiteral("status"), 1);
    send(request);
}

void Light::dimmerProgram(int icon_id, int prog_id)
{
    const int lc_id = circuitOfIcon(icon_id);
    if (!lc_id)
        return;
    Request request(module, QStringLiteral("dimmerProgram"));
    // The id goes out as given, 0 included, which is what ProgramButtonStrip::toggled yields for a
    // stop.
    request.setAttribute(QStringLiteral("lc_id"), lc_id).setAttribute(QStringLiteral("prog_id"), prog_id);
    send(request);
}

void Light::rgbProgram(int icon_id, int prog_id)
{
    const int lc_id = circuitOfIcon(icon_id);
    if (!lc_id)
        return;
    Request request(module, QStringLiteral("rgbProgram"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id).setAttribute(QStringLiteral("prog_id"), prog_id);
    send(request);
}

void Light::rgbColor(int icon_id, int rgb_val0, int rgb_val1, int rgb_val2)
{
    const int lc_id = circuitOfIcon(icon_id);
    if (!lc_id)
        return;
    Request request(module, QStringLiteral("rgbColor"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id)
        .setAttribute(QStringLiteral("rgb_value0"), rgb_val0)
        .setAttribute(QStringLiteral("rgb_value1"), rgb_val1)
        .setAttribute(QStringLiteral("rgb_value2"), rgb_val2);
    send(request);
}
