#pragma once

#include <QSize>
#include <QString>

// Limits for numbers and texts that come from outside the program (the
// controller, the update host, the settings file). A value beyond its limit
// is logged and clamped or refused, so that no document can make a drawing,
// a loop or an allocation grow without bound.
class InputBounds
{
public:
    // Temperatures in tenths of a degree: what a four-digit display shows.
    static constexpr int minTemp = -999;
    static constexpr int maxTemp = 999;
    // The widest range either way of a room's offset dial, in tenths of a
    // degree.
    static constexpr int maxWheel = 99;
    // Names, addresses and other short texts that are stored.
    static constexpr int maxNameLength = 255;

    // Pictures received from the controller, by their header's size.
    static constexpr int maxIconSide = 1024;
    static constexpr int maxPictureSide = 8192;
    static constexpr qint64 maxPicturePixels = 16 * 1024 * 1024;

    // value limited to [low, high]; a value outside is logged with where.
    static int clamped(int value, int low, int high, const char *where);
    // A temperature limited to [minTemp, maxTemp].
    static int temperature(int value, const char *where);
    // True when text is at most maxLength characters long; a longer one is
    // logged with where (its length only, never the text).
    static bool fits(const QString &text, int maxLength, const char *where);
    // True when size is valid, not empty, at most maxSide on either side and
    // at most maxPicturePixels in all; a size over these is logged with where.
    static bool pictureFits(const QSize &size, int maxSide, const QString &where);
};
