/*
 * Routes the module's incoming XML. A settings batch refills the three collections of the model;
 * an update carries one confirmed change, told apart by its tag name. The signals carry no data,
 * so a receiver has to read the model again, which works because they are emitted after the model
 * call has returned. The router keeps no records of its own, just borrowed pointers to the model
 * and the page.
 */
#include "lighting/dovanta.h"

#include "lighting/dovanta-config.h"
#include "lighting/dovanta-mgr.h"

#include <QDebug>
#include <QDomElement>

Dovanta::Dovanta(QObject *parent, DovantaMgr *dovantaMgr, DovantaConfig *dovantaConfig)
    : QObject(parent)
    , dovantaMgr(dovantaMgr)
    , dovantaConfig(dovantaConfig)
{
}

// A new batch replaces every collection; open popups must not keep showing
// (or sending) records of the previous one, so all three are announced.
void Dovanta::settingsDovantaConfig(QDomNode node)
{
    // All three collections are filled before the first signal, so a receiver that reads programs
    // and colours together sees one batch. A section absent from the node is still passed on, as a
    // null element.
    dovantaMgr->settingsLedProgramsConfig(node.firstChildElement(QStringLiteral("ledPrograms")));
    dovantaMgr->settingsRgbProgramsConfig(node.firstChildElement(QStringLiteral("rgbPrograms")));
    dovantaMgr->settingsRgbColorsConfig(node.firstChildElement(QStringLiteral("rgbColors")));
    emit updateRgbColors();
    emit updateRgbPrograms();
    emit updateLedPrograms();
}

void Dovanta::updateDovantaInfo(QDomNode node)
{
    // Only the first child is read. If it is not an element, toElement answers a null element with
    // an empty tag name, which ends in the warning below.
    const QDomElement e = node.firstChild().toElement();
    const QString tag = e.tagName();
    // Both ids are read up front and a branch uses the one of its kind; a missing or non-numeric
    // attribute gives 0.
    const int prog_id = e.attribute(QStringLiteral("prog_id")).toInt();
    const int color_id = e.attribute(QStringLiteral("color_id")).toInt();
    if (tag == QLatin1String("ledProgramAdded")) {
        dovantaMgr->ledProgramAdded(e);
        dovantaConfig->itemAdded(DovantaPageState::LedMode, prog_id);
        emit updateLedPrograms();
    } else if (tag == QLatin1String("rgbProgramAdded")) {
        dovantaMgr->rgbProgramAdded(e);
        dovantaConfig->itemAdded(DovantaPageState::RgbMode, prog_id);
        emit updateRgbPrograms();
    } else if (tag == QLatin1String("rgbColorAdded")) {
        dovantaMgr->rgbColorAdded(e);
        dovantaConfig->itemAdded(DovantaPageState::ColorMode, color_id);
        emit updateRgbColors();
    } else if (tag == QLatin1String("ledProgramDeleted")) {
        dovantaMgr->ledProgramDeleted(prog_id);
        dovantaConfig->itemDeleted(DovantaPageState::LedMode, prog_id);
        emit updateLedPrograms();
    } else if (tag == QLatin1String("rgbProgramDeleted")) {
        dovantaMgr->rgbProgramDeleted(prog_id);
        dovantaConfig->itemDeleted(DovantaPageState::RgbMode, prog_id);
        emit updateRgbPrograms();
    } else if (tag == QLatin1String("rgbColorDeleted")) {
        dovantaMgr->rgbColorDeleted(color_id);
        dovantaConfig->itemDeleted(DovantaPageState::ColorMode, color_id);
        emit updateRgbColors();
    } else if (tag == QLatin1String("saveColorOrder")) {
        // Confirmed orders and saves bear the name of their request command, unlike additions,
        // where addLedProgram comes back as ledProgramAdded. An order concerns the whole list, so
        // the page gets a mode but no id.
        dovantaMgr->colorOrderModified(e);
        dovantaConfig->orderModified(DovantaPageState::ColorMode);
        emit updateRgbColors();
    } else if (tag == QLatin1String("saveLedOrder")) {
        dovantaMgr->ledOrderModified(e);
        dovantaConfig->orderModified(DovantaPageState::LedMode);
        emit updateLedPrograms();
    } else if (tag == QLatin1String("saveRgbOrder")) {
        dovantaMgr->rgbOrderModified(e);
        dovantaConfig->orderModified(DovantaPageState::RgbMode);
        emit updateRgbPrograms();
    } else if (tag == QLatin1String("saveRgbColor")) {
        dovantaMgr->rgbColorSaved(e);
        dovantaConfig->itemSaved(DovantaPageState::ColorMode, color_id);
        emit updateRgbColors();
    } else if (tag == QLatin1String("saveLedProgram")) {
        dovantaMgr->ledProgramSaved(e);
        dovantaConfig->itemSaved(DovantaPageState::LedMode, prog_id);
        emit updateLedPrograms();
    } else if (tag == QLatin1String("saveRgbProgram")) {
        dovantaMgr->rgbProgramSaved(e);
        dovantaConfig->itemSaved(DovantaPageState::RgbMode, prog_id);
        emit updateRgbPrograms();
    } else {
        // An unknown tag changes nothing and announces nothing.
        qWarning() << "Dovanta::updateDovantaInfo unknown node tag:" << tag;
    }
}
