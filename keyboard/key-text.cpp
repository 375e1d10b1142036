/*
 * Keeps the label of every keyboard key for four layers and looks it up by key. One constant array
 * holds the source texts, and createKeyTexts translates them into four hash tables, one per layer.
 * The getters only read those tables, so createKeyTexts has to run first and again after a change
 * of language. The tables are shared by the whole program and belong to no KeyText object.
 */
#include "keyboard/key-text.h"

#include <QHash>

namespace {

// One row per key. The pointers refer to string literals, which live as long as the program, so
// nothing has to be freed.
struct KeySource
{
    KeyTypes key;
    const char *normal;
    // Key7 holds a double ampersand here because Qt labels with shortcuts show it as a single one;
    // code that uses the text as typed input gets both characters.
    const char *caps;
    const char *alt;
    const char *altCaps;
};

// Marks a literal for Qt's translation tools and leaves it unchanged at run time. The context must
// stay "KeyText", the class name that tr() searches under, or the translations would not be found.
#define KT(text) QT_TRANSLATE_NOOP("KeyText", text)

// The caps layer keeps the brackets and the backslash unshifted; the alt+caps
// layer shifts the digit row but keeps the punctuation of the lower rows.
const KeySource keySources[] = {
    {KeyGrave, KT("`"), KT("~"), KT("`"), KT("~")},
    {Key1, KT("1"), KT("!"), KT("1"), KT("!")},
    {Key2, KT("2"), KT("@"), KT("2"), KT("@")},
    {Key3, KT("3"), KT("#"), KT("3"), KT("#")},
    {Key4, KT("4"), KT("$"), KT("4"), KT("$")},
    {Key5, KT("5"), KT("%"), KT("5"), KT("%")},
    {Key6, KT("6"), KT("^"), KT("6"), KT("^")},
    {Key7, KT("7"), KT("&&"), KT("7"), KT("&&")},
    {Key8, KT("8"), KT("*"), KT("8"), KT("*")},
    {Key9, KT("9"), KT("("), KT("9"), KT("(")},
    {Key0, KT("0"), KT(")"), KT("0"), KT(")")},
    {KeyMinus, KT("-"), KT("_"), KT("-"), KT("_")},
    {KeyEqual, KT("="), KT("+"), KT("="), KT("+")},
    {KeyBackspace, KT("Backspace"), KT("Backspace"), KT("Backspace"), KT("Backspace")},
    {KeyTab, KT("Tab"), KT("Tab"), KT("Tab"), KT("Tab")},
    {KeyQ, KT("q"), KT("Q"), KT("q"), KT("Q")},
    {KeyW, KT("w"), KT("W"), KT("w"), KT("W")},
    {KeyE, KT("e"), KT("E"), KT("ę"), KT("Ę")},
    {KeyR, KT("r"), KT("R"), KT("r"), KT("R")},
    {KeyT, KT("t"), KT("T"), KT("t"), KT("T")},
    {KeyY, KT("y"), KT("Y"), KT("y"), KT("Y")},
    {KeyU, KT("u"), KT("U"), KT("u"), KT("U")},
    {KeyI, KT("i"), KT("I"), KT("i"), KT("I")},
    {KeyO, KT("o"), KT("O"), KT("ó"), KT("Ó")},
    {KeyP, KT("p"), KT("P"), KT("p"), KT("P")},
    {KeyBracketLeft, KT("["), KT("["), KT("["), KT("[")},
    {KeyBracketRight, KT("]"), KT("]"), KT("]"), KT("]")},
    {KeyBackslash, KT("\\"), KT("\\"), KT("\\"), KT("\\")},
    {KeyCapsLock, KT("CapsLock"), KT("CapsLock"), KT("CapsLock"), KT("CapsLock")},
    {KeyA, KT("a"), KT("A"), KT("ą"), KT("Ą")},
    {KeyS, KT("s"), KT("S"), KT("ś"), KT("Ś")},
    {KeyD, KT("d"), KT("D"), KT("d"), KT("D")},
    {KeyF, KT("f"), KT("F"), KT("f"), KT("F")},
    {KeyG, KT("g"), KT("G"), KT("g"), KT("G")},
    {KeyH, KT("h"), KT("H"), KT("h"), KT("H")},
    {KeyJ, KT("j"), KT("J"), KT("j"), KT("J")},
    {KeyK, KT("k"), KT("K"), KT("k"), KT("K")},
    {KeyL, KT("l"), KT("L"), KT("ł"), KT("Ł")},
    {KeySemicolon, KT(";"), KT(":"), KT(";"), KT(";")},
    {KeyApostrophe, KT("'"), KT("\""), KT("'"), KT("'")},
    {KeyEnter, KT("Enter"), KT("Enter"), KT("Enter"), KT("Enter")},
    {KeyShiftLeft, KT("Shift"), KT("Shift"), KT("Shift"), KT("Shift")},
    {KeyZ, KT("z"), KT("Z"), KT("ż"), KT("Ż")},
    {KeyX, KT("x"), KT("X"), KT("ź"), KT("Ź")},
    {KeyC, KT("c"), KT("C"), KT("ć"), KT("Ć")},
    {KeyV, KT("v"), KT("V"), KT("v"), KT("V")},
    {KeyB, KT("b"), KT("B"), KT("b"), KT("B")},
    {KeyN, KT("n"), KT("N"), KT("ń"), KT("Ń")},
    {KeyM, KT("m"), KT("M"), KT("m"), KT("M")},
    {KeyComma, KT(","), KT("<"), KT(","), KT(",")},
    {KeyPeriod, KT("."), KT(">"), KT("."), KT(".")},
    {KeySlash, KT("/"), KT("?"), KT("/"), KT("/")},
    {KeyShiftRight, KT("Shift"), KT("Shift"), KT("Shift"), KT("Shift")},
    {KeyAltLeft, KT("Alt"), KT("Alt"), KT("Alt"), KT("Alt")},
    {KeySpace, KT("Space"), KT("Space"), KT("Space"), KT("Space")},
    {KeyAltRight, KT("Alt"), KT("Alt"), KT("Alt"), KT("Alt")},
};

#undef KT

using KeyTable = QHash<int, QString>;

// A static inside a function is built on the first call, so the table exists whenever it is asked
// for, even during the start-up of other static objects. It stays empty until createKeyTexts fills
// it.
KeyTable &normalKeyTexts()
{
    static KeyTable table;
    return table;
}

KeyTable &capsKeyTexts()
{
    static KeyTable table;
    return table;
}

KeyTable &altKeyTexts()
{
    static KeyTable table;
    return table;
}

KeyTable &altCapsKeyTexts()
{
    static KeyTable table;
    return table;
}

} // namespace

// Creating an object fills no table; createKeyTexts must be called separately.
KeyText::KeyText(QObject *parent)
    : QObject(parent)
{
}

// Safe to repeat: insert replaces the value under an existing key, so a second call swaps old
// texts for new ones without adding entries. Labels already copied elsewhere keep their old text.
void KeyText::createKeyTexts()
{
    // Without a translation tr() returns the source text, so KeyE ends up as "e", "E", "ę" and "Ę"
    // across the four tables. The Polish letters need this source saved as UTF-8, the encoding
    // tr() expects.
    for (const KeySource &source : keySources)
        normalKeyTexts().insert(source.key, tr(source.normal));
    for (const KeySource &source : keySources)
        capsKeyTexts().insert(source.key, tr(source.caps));
    for (const KeySource &source : keySources)
        altKeyTexts().insert(source.key, tr(source.alt));
    for (const KeySource &source : keySources)
        altCapsKeyTexts().insert(source.key, tr(source.altCaps));
}

// A key without a row, or a call before the tables are filled, gives a null QString; value() does
// not add an entry.
QString KeyText::getNormalText(KeyTypes key)
{
    return normalKeyTexts().value(key);
}

QString KeyText::getCapsText(KeyTypes key)
{
    return capsKeyTexts().value(key);
}

// Keys without a Polish letter repeat their normal text here, so KeyO gives "ó" but KeyP still
// gives "p", unless translated otherwise.
QString KeyText::getAltText(KeyTypes key)
{
    return altKeyTexts().value(key);
}

// Not simply caps plus Polish letters: Key1 gives "!" as in the caps layer, but KeySemicolon stays
// ";" where caps gives ":".
QString KeyText::getAltCapsText(KeyTypes key)
{
    return altCapsKeyTexts().value(key);
}
