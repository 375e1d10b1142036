#pragma once

class QString;

// Blanks the values of the attributes that carry PINs, passwords and the key
// pass phrase in a copy of a document's text meant for the log. Works on raw
// text, so a document that does not parse is masked as well.
class SecretMask
{
public:
    static QString apply(const QString &text);
};
