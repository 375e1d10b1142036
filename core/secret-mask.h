#pragma once

class QString;

// Blanks the values of the attributes that carry PINs, passwords and the key
// pass phrase in a copy of a document's text meant for the log. It reads the
// text's tags and attributes as XML does (a value runs from its quote to the
// matching one, whatever it holds), so a secret's name inside another value,
// a user name ending in "pass=" say, neither hides the secret nor is taken for
// one. It keeps working where a parser would stop: a malformed or truncated
// text is masked as well.
class SecretMask
{
public:
    static QString apply(const QString &text);
};
