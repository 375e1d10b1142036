/*
 * Turns the page's actions into XML documents and returns them; sending is left to the caller.
 * Each function builds a local Request from a module and a command, adds attributes or child
 * elements, and hands back its document. Ids and values are written as passed, so the caller must
 * have them right. No state is kept between calls.
 */
#include "lighting/dovanta-request.h"

#include "core/request.h"

namespace {

const QString dovanta = QStringLiteral("dovanta");
const QString light = QStringLiteral("light");

// The seq element is appended even for an empty list, so a curve without steps sends an empty seq.
// The s elements keep the order of the list; seq_id comes from the step and is not counted here.
void appendSteps(Request &request, const QList<DovantaRequest::Step> &steps)
{
    QDomElement seq = request.appendElement(QStringLiteral("seq"));
    for (const DovantaRequest::Step &step : steps) {
        QDomElement s = request.appendElement(seq, QStringLiteral("s"));
        s.setAttribute(QStringLiteral("seq_id"), step.seq_id);
        s.setAttribute(QStringLiteral("value"), step.value);
        s.setAttribute(QStringLiteral("duration"), step.duration);
        // Channel 0 is a real channel and must be written, hence the comparison with 0 instead of
        // a test for truth.
        if (step.channel >= 0)
            s.setAttribute(QStringLiteral("channel"), step.channel);
    }
}

// QList::value answers 0 past the end, so a short list cannot fail: {255, 128} gives rgb_value0
// 255, rgb_value1 128 and rgb_value2 0. Entries after the third are ignored.
void setRgb(Request &request, const QList<int> &rgb)
{
    for (int channel = 0; channel < 3; ++channel)
        request.setAttribute(QStringLiteral("rgb_value%1").arg(channel), rgb.value(channel));
}

} // namespace

namespace DovantaRequest {

QDomDocument add(const QString &command)
{
    return Request(dovanta, command).document();
}

QDomDocument remove(const QString &command, const QString &idName, int id)
{
    Request request(dovanta, command);
    request.setAttribute(idName, id);
    return request.document();
}

// The position in ids is the new order: {7, 3, 9} sends 7 with order_id 1, 3 with 2 and 9 with 3.
// An empty list gives a request without an o element.
QDomDocument saveOrder(const QString &command, const QString &idName, const QList<int> &ids)
{
    Request request(dovanta, command);
    for (int row = 0; row < ids.size(); ++row) {
        QDomElement o = request.appendElement(QStringLiteral("o"));
        o.setAttribute(idName, ids.at(row));
        o.setAttribute(QStringLiteral("order_id"), row + 1);
    }
    return request.document();
}

QDomDocument saveRgbColor(int color_id, const QString &name, const QList<int> &rgb)
{
    Request request(dovanta, QStringLiteral("saveRgbColor"));
    request.setAttribute(QStringLiteral("name"), name);
    request.setAttribute(QStringLiteral("color_id"), color_id);
    setRgb(request, rgb);
    return request.document();
}

QDomDocument saveLedProgram(int prog_id, const QString &name, int led_value, const QList<Step> &steps)
{
    Request request(dovanta, QStringLiteral("saveLedProgram"));
    request.setAttribute(QStringLiteral("name"), name);
    request.setAttribute(QStringLiteral("prog_id"), prog_id);
    request.setAttribute(QStringLiteral("led_value"), led_value);
    appendSteps(request, steps);
    return request.document();
}

QDomDocument saveRgbProgram(int prog_id, const QString &name, const QList<int> &rgb, const QList<Step> &steps)
{
    Request request(dovanta, QStringLiteral("saveRgbProgram"));
    request.setAttribute(QStringLiteral("name"), name);
    request.setAttribute(QStringLiteral("prog_id"), prog_id);
    setRgb(request, rgb);
    appendSteps(request, steps);
    return request.document();
}

QDomDocument rgbColor(int lc_id, const QList<int> &rgb)
{
    Request request(light, QStringLiteral("rgbColor"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id);
    setRgb(request, rgb);
    return request.document();
}

QDomDocument dimmerValue(int lc_id, int value)
{
    Request request(light, QStringLiteral("dimmerValue"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id);
    request.setAttribute(QStringLiteral("dimmer_val"), value);
    return request.document();
}

QDomDocument dimmerProgram(int lc_id, int prog_id)
{
    Request request(light, QStringLiteral("dimmerProgram"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id);
    request.setAttribute(QStringLiteral("prog_id"), prog_id);
    return request.document();
}

QDomDocument rgbProgram(int lc_id, int prog_id)
{
    Request request(light, QStringLiteral("rgbProgram"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id);
    request.setAttribute(QStringLiteral("prog_id"), prog_id);
    return request.document();
}

// Sets a single channel, where rgbColor sends all three; the value goes out as rgb_val, not as a
// numbered rgb_value attribute.
QDomDocument rgbValue(int lc_id, int value, int channel)
{
    Request request(light, QStringLiteral("rgbValue"));
    request.setAttribute(QStringLiteral("lc_id"), lc_id);
    request.setAttribute(QStringLiteral("rgb_val"), value);
    request.setAttribute(QStringLiteral("channel"), channel);
    request.setAttribute(QStringLiteral("status"), 1);
    return request.document();
}

} // namespace DovantaRequest
