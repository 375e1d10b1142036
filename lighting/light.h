#pragma once

#include <QDomDocument>
#include <QDomNode>
#include <QObject>

class ButtonMgr;
class CircuitMgr;
class LightView;
class QSoundEffect;
class Request;

// The front object of module "light": routes its settings elements and status
// updates to the circuit and button models and the light layer, and turns
// what the user does on the layer into requests.
class Light : public QObject
{
    Q_OBJECT

public:
    Light(QObject *parent, CircuitMgr *circuitMgr, ButtonMgr *buttonMgr, LightView *lightView);

    QSoundEffect *clickSound();

public slots:
    void settingsLightConfig(QDomNode node);
    void updateLightInfo(QDomNode node);
    void updateLightStatus(QDomNode node);

    void circuitClicked(int lc_id);
    void dimmerValue(int icon_id, int dimmer_value);
    void rgbValue(int icon_id, int rgb_value, int channel);
    void dimmerProgram(int icon_id, int prog_id);
    void rgbProgram(int icon_id, int prog_id);
    void rgbColor(int icon_id, int rgb_val0, int rgb_val1, int rgb_val2);

signals:
    void sendToServer(QDomDocument xml);

private:
    // The circuit of an icon, 0 when the model holds no such icon or circuit.
    int circuitOfIcon(int icon_id) const;
    void send(const Request &request);

    CircuitMgr *circuitMgr;
    ButtonMgr *buttonMgr;
    LightView *lightView;
    QSoundEffect *click = nullptr;
};
