#pragma once

#include <QList>
#include <QObject>

// The gateway family's LED programs, RGB programs and RGB colours, as the
// dimmer and RGB command popups offer them. Lighting keeps them; a command
// only names one by id.
class LedLibrary : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Ids in list order.
    virtual QList<int> getLedProgramList() const = 0;
    virtual QList<int> getRgbProgramList() const = 0;
    virtual QList<int> getRgbColorList() const = 0;
    // Always three values (red, green, blue); [0, 0, 0] for an unknown colour.
    virtual QList<int> getRgbColorByColorId(int color_id) const = 0;

signals:
    // A collection changed (settings, an added, deleted, reordered or saved
    // record, or a reset): readers showing it rebuild from the getters.
    void ledProgramsChanged();
    void rgbProgramsChanged();
    void rgbColorsChanged();
};
