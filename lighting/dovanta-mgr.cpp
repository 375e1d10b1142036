/*
 * Keeps three maps, of LED programs, RGB programs and RGB colors, filled from XML elements and
 * read back by id. A settings call replaces a whole map, while the added, deleted, saved and order
 * calls change records inside it. Signals go out only after the map is updated, so a slot that
 * reads back at once sees the new state. While steps are read, their durations are summed into end
 * times and program lengths, so steps and lengths have to be reset and rebuilt together. The
 * getters return copies, and ids of 0 or below are never stored.
 */
#include "lighting/dovanta-mgr.h"

#include <QDebug>
#include <QPair>

namespace {

// A missing or non-numeric attribute reads as 0, the same as a written 0. The id checks for <= 0
// therefore also catch an absent id.
int intAttr(const QDomElement &e, const char *name)
{
    return e.attribute(QLatin1String(name)).toInt();
}

// Valid channels are 0 to 2. The same bound filters incoming steps and drives the loops that
// create and reset the per-channel entries.
const int channelCount = 3;
// The editor's length field shows at most 99.99 s (in hundredths).
const int maxProgramTime = 9999;

// A step's duration cut so that the program ends by maxProgramTime; length
// is the time already taken, duration is not negative.
int boundedDuration(int length, int duration, int prog_id)
{
    // Compares with the room left instead of adding, so a huge duration cannot overflow the int.
    // With length 9000 and duration 1500 the room is 999, and 999 is returned. Lengths grow only
    // by results of this function, so they stay at or below maxProgramTime and the room never
    // turns negative; once it is 0, later steps are kept with duration 0.
    if (duration <= maxProgramTime - length)
        return duration;
    qWarning() << "DovantaMgr program longer than" << maxProgramTime << "step shortened, prog_id:" << prog_id
               << " duration:" << duration;
    return maxProgramTime - length;
}

} // namespace

DovantaMgr::DovantaMgr(QObject *parent)
    : LedLibrary(parent)
{
}

// An empty optional means the id is unknown or the table is not held here. A record whose name is
// empty still returns a value, and no placeholder text is used, unlike in the name getters below.
std::optional<QString> DovantaMgr::tableName(NameTable table, int id) const
{
    switch (table) {
    case NameTable::LedProgram:
        if (leds.contains(id))
            return leds.value(id).name;
        break;
    case NameTable::RgbProgram:
        if (rgbs.contains(id))
            return rgbs.value(id).name;
        break;
    case NameTable::RgbColor:
        if (colors.contains(id))
            return colors.value(id).name;
        break;
    default:
        break;
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ reading

void DovantaMgr::readLedSteps(const QDomElement &seq, DovantaLedProgram *prog)
{
    // Child elements are taken in document order whatever their tag. An absent seq arrives as a
    // null element, which has no children, so the program simply gets no steps.
    for (QDomElement s = seq.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        DovantaSeq step;
        step.duration = intAttr(s, "duration");
        step.seq_id = intAttr(s, "seq_id");
        step.value = intAttr(s, "value");
        // A negative duration would put this step's end before the previous one and break the
        // ascending end times. The skipped step adds nothing to the length.
        if (step.duration < 0) {
            qWarning() << "DovantaMgr::xmlLedProgramSeq negative duration, step ignored, prog_id:" << prog->prog_id;
            continue;
        }
        // The cut has to come before end_time is computed, since the running length is taken from
        // it. Durations 100, 50 and 0 give end times 100, 150 and 150, and a length of 150. The
        // sum continues from prog->length, so a reused record must be reset to 0 first.
        step.duration = boundedDuration(prog->length, step.duration, prog->prog_id);
        step.end_time = prog->length + step.duration;
        prog->length = step.end_time;
        prog->steps.append(step);
    }
}

void DovantaMgr::readRgbSteps(const QDomElement &seq, DovantaRgbProgram *prog)
{
    for (QDomElement s = seq.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
        const int channel = intAttr(s, "channel");
        DovantaSeq step;
        step.duration = intAttr(s, "duration");
        step.seq_id = intAttr(s, "seq_id");
        step.value = intAttr(s, "value");
        // Checked before channel serves as a key, because operator[] on the maps below would
        // create an entry for a channel outside 0 to 2.
        if (channel < 0 || channel >= channelCount || step.duration < 0) {
            qWarning() << "DovantaMgr::xmlRgbProgramSeq malformed step ignored, prog_id:" << prog->prog_id
                       << " channel:" << channel << " duration:" << step.duration;
            continue;
        }
        // Each channel runs on its own clock, so steps of different channels may be interleaved in
        // the XML. Channel 0 for 100, channel 1 for 30, then channel 0 for 50 end at 100, 30 and
        // 150.
        step.duration = boundedDuration(prog->channel_lengths.value(channel), step.duration, prog->prog_id);
        step.end_time = prog->channel_lengths.value(channel) + step.duration;
        prog->channel_lengths[channel] = step.end_time;
        prog->steps[channel].append(step);
    }
    // The program lasts as long as its longest channel: 150, 30 and 0 give 150. Starting again
    // from 0 lets a saved program become shorter than it was.
    prog->length = 0;
    for (int channel = 0; channel < channelCount; ++channel)
        prog->length = qMax(prog->length, prog->channel_lengths.value(channel));
}

DovantaLedProgram DovantaMgr::readLedProgram(const QDomElement &e)
{
    DovantaLedProgram prog;
    prog.prog_id = intAttr(e, "prog_id");
    prog.order_id = intAttr(e, "order_id");
    prog.name = e.attribute(QStringLiteral("name"));
    prog.led_value = intAttr(e, "led_value");
    readLedSteps(e.firstChildElement(QStringLiteral("seq")), &prog);
    return prog;
}

DovantaRgbProgram DovantaMgr::readRgbProgram(const QDomElement &e)
{
    DovantaRgbProgram prog;
    prog.prog_id = intAttr(e, "prog_id");
    prog.order_id = intAttr(e, "order_id");
    prog.name = e.attribute(QStringLiteral("name"));
    prog.rgb_values = {intAttr(e, "rgb_value0"), intAttr(e, "rgb_value1"), intAttr(e, "rgb_value2")};
    // All three channels get an entry even when the XML has no step for them, so a reader finds an
    // empty list and length 0 instead of a missing key.
    for (int channel = 0; channel < channelCount; ++channel) {
        prog.channel_lengths.insert(channel, 0);
        prog.steps.insert(channel, {});
    }
    readRgbSteps(e.firstChildElement(QStringLiteral("seq")), &prog);
    return prog;
}

DovantaRgbColor DovantaMgr::readRgbColor(const QDomElement &e)
{
    DovantaRgbColor color;
    color.color_id = intAttr(e, "color_id");
    color.order_id = intAttr(e, "order_id");
    color.rgb_values = {intAttr(e, "rgb_val0"), intAttr(e, "rgb_val1"), intAttr(e, "rgb_val2")};
    color.name = e.attribute(QStringLiteral("name"));
    return color;
}

// A save reply names the components rgb_value0 to rgb_value2, where readRgbColor expects rgb_val0
// to rgb_val2. The order_id is not read here, so the result must not replace a stored record as a
// whole.
DovantaRgbColor DovantaMgr::readSavedRgbColor(const QDomElement &e)
{
    DovantaRgbColor color;
    color.color_id = intAttr(e, "color_id");
    color.rgb_values = {intAttr(e, "rgb_value0"), intAttr(e, "rgb_value1"), intAttr(e, "rgb_value2")};
    color.name = e.attribute(QStringLiteral("name"));
    return color;
}

// ----------------------------------------------------------------- settings

void DovantaMgr::settingsLedProgramsConfig(QDomNode node)
{
    // The node is a full replacement: records it does not mention are gone afterwards, and an
    // empty node leaves an empty map. The signal is emitted in that case too.
    leds.clear();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const DovantaLedProgram prog = readLedProgram(e);
        if (prog.prog_id <= 0) {
            qWarning() << "DovantaMgr::settingsLedProgramsConfig bad prog_id:" << e.attribute(QStringLiteral("prog_id"));
            continue;
        }
        // When an id occurs twice in the node the later element wins, whereas ledProgramAdded
        // keeps the record already stored.
        leds.insert(prog.prog_id, prog);
    }
    emit ledProgramsChanged();
}

void DovantaMgr::settingsRgbProgramsConfig(QDomNode node)
{
    rgbs.clear();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const DovantaRgbProgram prog = readRgbProgram(e);
        if (prog.prog_id <= 0) {
            qWarning() << "DovantaMgr::settingsRgbProgramsConfig bad prog_id:" << e.attribute(QStringLiteral("prog_id"));
            continue;
        }
        rgbs.insert(prog.prog_id, prog);
    }
    emit rgbProgramsChanged();
}

void DovantaMgr::settingsRgbColorsConfig(QDomNode node)
{
    colors.clear();
    for (QDomElement e = node.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        const DovantaRgbColor color = readRgbColor(e);
        if (color.color_id <= 0) {
            qWarning() << "DovantaMgr::settingsRgbColorsConfig bad color_id:" << e.attribute(QStringLiteral("color_id"));
            continue;
        }
        colors.insert(color.color_id, color);
    }
    emit rgbColorsChanged();
}

// ------------------------------------------------------------------ updates

void DovantaMgr::ledProgramAdded(QDomNode node)
{
    // A node that is not an element converts to a null one, whose attributes read as 0, so it ends
    // in the bad id branch.
    const QDomElement e = node.toElement();
    const int prog_id = intAttr(e, "prog_id");
    if (prog_id <= 0) {
        qWarning() << "DovantaMgr::ledProgramAdded bad prog_id:" << e.attribute(QStringLiteral("prog_id"));
        return;
    }
    // insert would overwrite the stored program, including its steps and order. A rejected
    // addition changes nothing and emits no signal.
    if (leds.contains(prog_id)) {
        qWarning() << "DovantaMgr::ledProgramAdded there is already prog_id:" << prog_id;
        return;
    }
    leds.insert(prog_id, readLedProgram(e));
    emit ledProgramsChanged();
}

void DovantaMgr::rgbProgramAdded(QDomNode node)
{
    const QDomElement e = node.toElement();
    const int prog_id = intAttr(e, "prog_id");
    if (prog_id <= 0) {
        qWarning() << "DovantaMgr::rgbProgramAdded bad prog_id:" << e.attribute(QStringLiteral("prog_id"));
        return;
    }
    if (rgbs.contains(prog_id)) {
        qWarning() << "DovantaMgr::rgbProgramAdded there is already prog_id:" << prog_id;
        return;
    }
    rgbs.insert(prog_id, readRgbProgram(e));
    emit rgbProgramsChanged();
}

void DovantaMgr::rgbColorAdded(QDomNode node)
{
    const QDomElement e = node.toElement();
    const int color_id = intAttr(e, "color_id");
    if (color_id <= 0) {
        qWarning() << "DovantaMgr::rgbColorAdded bad color_id:" << e.attribute(QStringLiteral("color_id"));
        return;
    }
    if (colors.contains(color_id)) {
        qWarning() << "DovantaMgr::rgbColorAdded there is already color_id:" << color_id;
        return;
    }
    colors.insert(color_id, readRgbColor(e));
    emit rgbColorsChanged();
}

void DovantaMgr::ledProgramDeleted(int prog_id)
{
    // remove returns the number of entries taken out, so 0 means the id was unknown and listeners
    // are not notified.
    if (!leds.remove(prog_id)) {
        qWarning() << "DovantaMgr::ledProgramDeleted there is no prog_id:" << prog_id;
        return;
    }
    emit ledProgramsChanged();
}

void DovantaMgr::rgbProgramDeleted(int prog_id)
{
    if (!rgbs.remove(prog_id)) {
        qWarning() << "DovantaMgr::rgbProgramDeleted there is no prog_id:" << prog_id;
        return;
    }
    emit rgbProgramsChanged();
}

void DovantaMgr::rgbColorDeleted(int color_id)
{
    if (!colors.remove(color_id)) {
        qWarning() << "DovantaMgr::rgbColorDeleted there is no color_id:" << color_id;
        return;
    }
    emit rgbColorsChanged();
}

// An unknown id in the reply is skipped: the ids after it still take their
// places.
template<typename Record>
void DovantaMgr::applyOrder(const QDomElement &e, const char *idName, QMap<int, Record> *map)
{
    for (QDomElement o = e.firstChildElement(); !o.isNull(); o = o.nextSiblingElement()) {
        // Uses find because operator[] would add an empty record for an id that is not in the map.
        auto it = map->find(intAttr(o, idName));
        if (it == map->end()) {
            qDebug() << "DovantaMgr order reply skips unknown" << idName << o.attribute(QLatin1String(idName));
            continue;
        }
        // Only the position changes. Records the reply does not name keep their old order_id, and
        // the callers emit their signal even when nothing matched.
        it->order_id = intAttr(o, "order_id");
    }
}

void DovantaMgr::colorOrderModified(QDomElement e)
{
    applyOrder(e, "color_id", &colors);
    emit rgbColorsChanged();
}

void DovantaMgr::ledOrderModified(QDomElement e)
{
    applyOrder(e, "prog_id", &leds);
    emit ledProgramsChanged();
}

void DovantaMgr::rgbOrderModified(QDomElement e)
{
    applyOrder(e, "prog_id", &rgbs);
    emit rgbProgramsChanged();
}

void DovantaMgr::rgbColorSaved(QDomElement e)
{
    auto it = colors.find(intAttr(e, "color_id"));
    if (it == colors.end())
        return;
    const DovantaRgbColor saved = readSavedRgbColor(e);
    // Copied field by field so that the stored order_id survives, as the saved record carries
    // none.
    it->name = saved.name;
    it->rgb_values = saved.rgb_values;
    emit rgbColorsChanged();
}

void DovantaMgr::ledProgramSaved(QDomElement e)
{
    auto it = leds.find(intAttr(e, "prog_id"));
    if (it == leds.end())
        return;
    it->name = e.attribute(QStringLiteral("name"));
    it->led_value = intAttr(e, "led_value");
    // readLedSteps appends and sums onto the existing length, so both are reset first. Otherwise a
    // program of length 300 saved with one step of 100 would end at 400 and still hold its old
    // steps. The record is edited in place, which keeps its order_id.
    it->steps.clear();
    it->length = 0;
    readLedSteps(e.firstChildElement(QStringLiteral("seq")), &*it);
    emit ledProgramsChanged();
}

void DovantaMgr::rgbProgramSaved(QDomElement e)
{
    auto it = rgbs.find(intAttr(e, "prog_id"));
    if (it == rgbs.end())
        return;
    it->name = e.attribute(QStringLiteral("name"));
    it->rgb_values = {intAttr(e, "rgb_value0"), intAttr(e, "rgb_value1"), intAttr(e, "rgb_value2")};
    // The entries are emptied but stay in the maps, keeping the three channels present. The total
    // length needs no reset here, since readRgbSteps recomputes it.
    for (int channel = 0; channel < channelCount; ++channel) {
        it->steps[channel].clear();
        it->channel_lengths[channel] = 0;
    }
    readRgbSteps(e.firstChildElement(QStringLiteral("seq")), &*it);
    emit rgbProgramsChanged();
}

void DovantaMgr::clearLedPrograms()
{
    leds.clear();
    emit ledProgramsChanged();
}

void DovantaMgr::clearRgbPrograms()
{
    rgbs.clear();
    emit rgbProgramsChanged();
}

void DovantaMgr::clearRgbColors()
{
    colors.clear();
    emit rgbColorsChanged();
}

// Each call emits its own signal, so a slot run directly on the first one still finds the RGB
// programs and colors in place.
void DovantaMgr::clear()
{
    clearLedPrograms();
    clearRgbPrograms();
    clearRgbColors();
}

// ------------------------------------------------------------------ getters

// Records sharing an order_id are all listed, by ascending id among them.
template<typename Record>
QList<int> DovantaMgr::listByOrder(const QMap<int, Record> &map)
{
    // The map sorts by order_id first and by id second. If ids 4 and 7 share order 2 and id 9 has
    // order 1, the list is 9, 4, 7. With order_id alone as the key, 4 and 7 would overwrite each
    // other.
    QMap<QPair<int, int>, int> byOrder;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        byOrder.insert(qMakePair(it->order_id, it.key()), it.key());
    return byOrder.values();
}

QList<int> DovantaMgr::getLedProgramList() const
{
    const QList<int> list = listByOrder(leds);
    qDebug() << "DovantaMgr::getLedProgramList values:" << list;
    return list;
}

QList<int> DovantaMgr::getRgbProgramList() const
{
    const QList<int> list = listByOrder(rgbs);
    qDebug() << "DovantaMgr::getRgbProgramList values:" << list;
    return list;
}

QList<int> DovantaMgr::getRgbColorList() const
{
    const QList<int> list = listByOrder(colors);
    qDebug() << "DovantaMgr::getRgbColorList values:" << list;
    return list;
}

QString DovantaMgr::getLedProgName(int prog_id) const
{
    return leds.contains(prog_id) ? leds.value(prog_id).name : tr("Nieznany program");
}

QString DovantaMgr::getRgbProgName(int prog_id) const
{
    return rgbs.contains(prog_id) ? rgbs.value(prog_id).name : tr("Nieznany program");
}

QString DovantaMgr::getRgbColorName(int color_id) const
{
    return colors.contains(color_id) ? colors.value(color_id).name : tr("Nieznany kolor");
}

// The fallback has three entries like a stored color, so a caller can index the components without
// checking the id first.
QList<int> DovantaMgr::getRgbColorByColorId(int color_id) const
{
    if (!colors.contains(color_id)) {
        qWarning() << "DovantaMgr::getRgbColorByColorId there is no such color color_id:" << color_id;
        return {0, 0, 0};
    }
    return colors.value(color_id).rgb_values;
}

// For an unknown id value() returns a default-constructed record and, unlike operator[], adds
// nothing to the map.
int DovantaMgr::getLedProgLength(int prog_id) const
{
    return leds.value(prog_id).length;
}

int DovantaMgr::getRgbProgLength(int prog_id) const
{
    return rgbs.value(prog_id).length;
}

int DovantaMgr::getLedFirstPoint(int prog_id) const
{
    return leds.value(prog_id).led_value;
}

// Falls back to three zeros as getRgbColorByColorId does, but without a warning.
QList<int> DovantaMgr::getRgbFirstPoint(int prog_id) const
{
    return rgbs.contains(prog_id) ? rgbs.value(prog_id).rgb_values : QList<int>{0, 0, 0};
}
