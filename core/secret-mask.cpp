#include "core/secret-mask.h"

#include <QRegularExpression>
#include <QString>

QString SecretMask::apply(const QString &text)
{
    // A value runs to its closing quote, or to the end of a truncated text;
    // an unquoted one (malformed text) to the next blank or '>'.
    static const QRegularExpression secret(
        QStringLiteral("(\\b(?:pin|oldPin|pass|us_pass|old_us_pass|new_us_pass|passphrase)\\s*=\\s*)"
                       "(?:\"[^\"]*(?:\"|$)|'[^']*(?:'|$)|[^\\s>\"']+)"));
    // Every name above contains one of these; a case-sensitive search is
    // cheap on a whole settings document.
    if (!text.contains(QLatin1String("pin")) && !text.contains(QLatin1String("Pin"))
        && !text.contains(QLatin1String("pass")))
        return text;
    QString masked = text;
    masked.replace(secret, QStringLiteral("\\1\"\""));
    return masked;
}
