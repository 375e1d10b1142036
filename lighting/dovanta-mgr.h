#pragma once

#include "commands/led-library.h"
#include "core/actor-source.h"
#include "lighting/dovanta-data.h"

#include <QDomElement>
#include <QDomNode>
#include <QMap>

// The client's copy of the gateway family's LED programs, RGB programs and
// RGB colours. Filled from the "dovanta" settings and changed only by the
// controller's confirming updates; it sends nothing.
class DovantaMgr : public LedLibrary, public ActorSource
{
    Q_OBJECT

public:
    explicit DovantaMgr(QObject *parent);

    const QMap<int, DovantaLedProgram> &ledPrograms() const { return leds; }
    const QMap<int, DovantaRgbProgram> &rgbPrograms() const { return rgbs; }
    const QMap<int, DovantaRgbColor> &rgbColors() const { return colors; }

    std::optional<QString> tableName(NameTable table, int id) const override;

public slots:
    void settingsLedProgramsConfig(QDomNode node);
    void settingsRgbProgramsConfig(QDomNode node);
    void settingsRgbColorsConfig(QDomNode node);

    void ledProgramAdded(QDomNode node);
    void rgbProgramAdded(QDomNode node);
    void rgbColorAdded(QDomNode node);
    void ledProgramDeleted(int prog_id);
    void rgbProgramDeleted(int prog_id);
    void rgbColorDeleted(int color_id);
    void colorOrderModified(QDomElement e);
    void ledOrderModified(QDomElement e);
    void rgbOrderModified(QDomElement e);
    void rgbColorSaved(QDomElement e);
    void ledProgramSaved(QDomElement e);
    void rgbProgramSaved(QDomElement e);

    void clearLedPrograms();
    void clearRgbPrograms();
    void clearRgbColors();
    // Another installation: every collection is dropped.
    void clear();

    // Ids in list order: ascending order_id, then ascending id.
    QList<int> getLedProgramList() const override;
    QList<int> getRgbProgramList() const override;
    QList<int> getRgbColorList() const override;
    QString getLedProgName(int prog_id) const;
    QString getRgbProgName(int prog_id) const;
    QString getRgbColorName(int color_id) const;
    QList<int> getRgbColorByColorId(int color_id) const override;
    int getLedProgLength(int prog_id) const;
    int getRgbProgLength(int prog_id) const;
    int getLedFirstPoint(int prog_id) const;
    QList<int> getRgbFirstPoint(int prog_id) const;

    // A program as the controller lists it, or as a save sends it.
    static DovantaLedProgram readLedProgram(const QDomElement &e);
    static DovantaRgbProgram readRgbProgram(const QDomElement &e);
    // A colour as a save sends it and the controller confirms it.
    static DovantaRgbColor readSavedRgbColor(const QDomElement &e);

private:
    static DovantaRgbColor readRgbColor(const QDomElement &e);
    static void readLedSteps(const QDomElement &seq, DovantaLedProgram *prog);
    static void readRgbSteps(const QDomElement &seq, DovantaRgbProgram *prog);
    template<typename Record>
    static void applyOrder(const QDomElement &e, const char *idName, QMap<int, Record> *map);
    template<typename Record>
    static QList<int> listByOrder(const QMap<int, Record> &map);

    QMap<int, DovantaRgbColor> colors;
    QMap<int, DovantaLedProgram> leds;
    QMap<int, DovantaRgbProgram> rgbs;
};
