/*
 * Checks outside values against fixed limits and answers with a usable value or a yes or no; what
 * goes over a limit is logged with the caller's place first.
 */
#include "core/input-bounds.h"

#include <QDebug>

int InputBounds::clamped(int value, int low, int high, const char *where)
{
    const int bounded = qBound(low, value, high);
    if (bounded != value)
        qWarning().noquote() << where << "value out of range:" << value << "using:" << bounded;
    return bounded;
}

int InputBounds::temperature(int value, const char *where)
{
    return clamped(value, minTemp, maxTemp, where);
}

bool InputBounds::fits(const QString &text, int maxLength, const char *where)
{
    if (text.size() <= maxLength)
        return true;
    qWarning().noquote() << where << "text of" << text.size() << "characters over the limit of" << maxLength;
    return false;
}

bool InputBounds::pictureFits(const QSize &size, int maxSide, const QString &where)
{
    if (!size.isValid() || size.isEmpty())
        return false;
    // The product is taken in 64 bits, so two large sides cannot overflow int. The area can fail
    // where the sides pass: 8192 x 2048 just fits, 8192 x 4096 does not.
    if (size.width() > maxSide || size.height() > maxSide || qint64(size.width()) * size.height() > maxPicturePixels) {
        qWarning().noquote() << where << "picture too large, refused:" << size.width() << "x" << size.height();
        return false;
    }
    return true;
}
