#pragma once

#include <QDomDocument>
#include <QList>
#include <QPair>
#include <QString>

// Every request of the gateway page: module "dovanta" for the programs and
// colours, module "light" for playing them on a test circuit.
namespace DovantaRequest {

// One step of a saved curve.
struct Step
{
    int seq_id = 0;
    int value = 0;
    int duration = 0;
    int channel = -1; // -1: an LED step, without a channel attribute
};

// addRgbColor, addLedProgram, addRgbProgram.
QDomDocument add(const QString &command);
// delRgbColor (color_id), delLedProgram, delRgbProgram (prog_id).
QDomDocument remove(const QString &command, const QString &idName, int id);
// saveColorOrder, saveLedOrder, saveRgbOrder: one `o` per id, order_id 1..n.
QDomDocument saveOrder(const QString &command, const QString &idName, const QList<int> &ids);
QDomDocument saveRgbColor(int color_id, const QString &name, const QList<int> &rgb);
QDomDocument saveLedProgram(int prog_id, const QString &name, int led_value, const QList<Step> &steps);
QDomDocument saveRgbProgram(int prog_id, const QString &name, const QList<int> &rgb, const QList<Step> &steps);

// Module "light", to the test circuit.
QDomDocument rgbColor(int lc_id, const QList<int> &rgb);
QDomDocument dimmerValue(int lc_id, int value);
QDomDocument dimmerProgram(int lc_id, int prog_id);
QDomDocument rgbProgram(int lc_id, int prog_id);
QDomDocument rgbValue(int lc_id, int value, int channel);

} // namespace DovantaRequest
