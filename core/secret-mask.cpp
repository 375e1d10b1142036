#include "core/secret-mask.h"

#include <QString>
#include <QStringView>

namespace {

bool isSecretName(QStringView name)
{
    static const char *const secrets[] = {"pin", "oldPin", "pass", "us_pass", "old_us_pass", "new_us_pass",
                                          "passphrase"};
    for (const char *secret : secrets) {
        if (name == QLatin1String(secret))
            return true;
    }
    return false;
}

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('-') || c == QLatin1Char('.')
        || c == QLatin1Char(':');
}

int skipBlanks(const QString &text, int i)
{
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    return i;
}

// Where the value starting at `i` ends: past its closing quote (the text's end
// when it has none), or, unquoted (malformed), at the next blank, quote or '>'.
int valueEnd(const QString &text, int i)
{
    const QChar quote = text.at(i);
    if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
        const int close = text.indexOf(quote, i + 1);
        return close < 0 ? text.size() : close + 1;
    }
    while (i < text.size() && !text.at(i).isSpace() && text.at(i) != QLatin1Char('>')
           && text.at(i) != QLatin1Char('"') && text.at(i) != QLatin1Char('\''))
        ++i;
    return i;
}

// Copies the tag at `i` (its '<') to `out` with secret values blanked and
// returns where the text goes on: past its '>', or at a '<' that starts the
// next tag of a malformed text.
int maskTag(const QString &text, int i, QString *out)
{
    out->append(text.at(i++));
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('>')) {
            out->append(c);
            return i + 1;
        }
        if (c == QLatin1Char('<'))
            return i;
        if (!isNameChar(c)) {
            out->append(c);
            ++i;
            continue;
        }
        int end = i;
        while (end < text.size() && isNameChar(text.at(end)))
            ++end;
        const QStringView name = QStringView(text).mid(i, end - i);
        const int equals = skipBlanks(text, end);
        if (equals >= text.size() || text.at(equals) != QLatin1Char('=')) {
            out->append(name);
            i = end;
            continue;
        }
        const int value = skipBlanks(text, equals + 1);
        if (value >= text.size()) {
            out->append(QStringView(text).mid(i));
            return value;
        }
        const int next = valueEnd(text, value);
        if (isSecretName(name)) {
            out->append(QStringView(text).mid(i, value - i));
            out->append(QLatin1String("\"\""));
        } else {
            out->append(QStringView(text).mid(i, next - i));
        }
        i = next;
    }
    return i;
}

} // namespace

QString SecretMask::apply(const QString &text)
{
    // Every secret name contains one of these; a case-sensitive search is
    // cheap on a whole settings document.
    if (!text.contains(QLatin1String("pin")) && !text.contains(QLatin1String("Pin"))
        && !text.contains(QLatin1String("pass")))
        return text;
    // Comments, character data and processing instructions hold no attributes:
    // they are copied up to their own end.
    static const struct
    {
        const char *open;
        const char *close;
    } verbatim[] = {{"<!--", "-->"}, {"<![CDATA[", "]]>"}, {"<?", "?>"}};
    QString masked;
    masked.reserve(text.size());
    int i = 0;
    while (i < text.size()) {
        const int open = text.indexOf(QLatin1Char('<'), i);
        if (open < 0) {
            masked.append(QStringView(text).mid(i));
            break;
        }
        masked.append(QStringView(text).mid(i, open - i));
        i = open;
        bool copied = false;
        for (const auto &section : verbatim) {
            if (QStringView(text).mid(i).startsWith(QLatin1String(section.open))) {
                const int close = text.indexOf(QLatin1String(section.close), i + int(qstrlen(section.open)));
                const int end = close < 0 ? text.size() : close + int(qstrlen(section.close));
                masked.append(QStringView(text).mid(i, end - i));
                i = end;
                copied = true;
                break;
            }
        }
        if (!copied)
            i = maskTag(text, i, &masked);
    }
    return masked;
}
