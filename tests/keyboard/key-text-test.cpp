/*
 * Checks the text that KeyText gives for a numbered key in four layers: normal, caps, alt, and alt
 * with caps. One table of expectations is laid out twice, for Polish and for English, and each row
 * installs its language, rebuilds the texts with createKeyTexts() and then reads the four lookups.
 * The lookups take only the key, so the language counts when the texts are built, not when they
 * are read. Two more tests walk the key numbers 1 to 56 and try the numbers just outside that
 * range.
 */
#include "keyboard/key-text.h"
#include "language-scope.h"

#include "common/test-registry.h"

#include <QtTest>

class KeyTextTest : public QObject
{
    Q_OBJECT

private slots:
    void layers_data();
    void layers();
    void everyKeyHasTextInEveryLayer();
    void unknownKeyHasNoText();
};

void KeyTextTest::layers_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("normal");
    QTest::addColumn<QString>("caps");
    QTest::addColumn<QString>("alt");
    QTest::addColumn<QString>("altCaps");

    // The language goes into the row name as well as the first column, so the same key gives two
    // distinct rows, such as "pl e" and "en e".
    for (const QString &language : {QStringLiteral("pl"), QStringLiteral("en")}) {
        const bool pl = language == QLatin1String("pl");
        auto row = [&](const char *name, int key, const QString &normal, const QString &caps,
                       const QString &alt, const QString &altCaps) {
            QTest::addRow("%s %s", qPrintable(language), name) << language << key << normal << caps << alt << altCaps;
        };
        row("grave", 1, QStringLiteral("`"), QStringLiteral("~"), QStringLiteral("`"), QStringLiteral("~"));
        row("digit 1", 2, QStringLiteral("1"), QStringLiteral("!"), QStringLiteral("1"), QStringLiteral("!"));
        // The ampersand is doubled because these texts serve as button labels, where Qt takes a
        // single one as the mark of a shortcut letter. The button test checks that the key types
        // just one.
        row("digit 7", 8, QStringLiteral("7"), QStringLiteral("&&"), QStringLiteral("7"), QStringLiteral("&&"));
        row("equal", 13, QStringLiteral("="), QStringLiteral("+"), QStringLiteral("="), QStringLiteral("+"));
        row("backspace", 14, QStringLiteral("Backspace"), QStringLiteral("Backspace"), QStringLiteral("Backspace"), QStringLiteral("Backspace"));
        row("q", 16, QStringLiteral("q"), QStringLiteral("Q"), QStringLiteral("q"), QStringLiteral("Q"));
        // Only the Polish table has a letter of its own under alt. In English the alt layers
        // repeat the plain ones, so alt with key 18 gives "e" and with caps "E".
        row("e", 18, QStringLiteral("e"), QStringLiteral("E"), pl ? QStringLiteral("ę") : QStringLiteral("e"), pl ? QStringLiteral("Ę") : QStringLiteral("E"));
        row("o", 24, QStringLiteral("o"), QStringLiteral("O"), pl ? QStringLiteral("ó") : QStringLiteral("o"), pl ? QStringLiteral("Ó") : QStringLiteral("O"));
        // Brackets and the backslash have no shifted symbol here: caps leaves them as they are.
        row("left bracket", 26, QStringLiteral("["), QStringLiteral("["), QStringLiteral("["), QStringLiteral("["));
        row("backslash", 28, QStringLiteral("\\"), QStringLiteral("\\"), QStringLiteral("\\"), QStringLiteral("\\"));
        row("a", 30, QStringLiteral("a"), QStringLiteral("A"), pl ? QStringLiteral("ą") : QStringLiteral("a"), pl ? QStringLiteral("Ą") : QStringLiteral("A"));
        row("s", 31, QStringLiteral("s"), QStringLiteral("S"), pl ? QStringLiteral("ś") : QStringLiteral("s"), pl ? QStringLiteral("Ś") : QStringLiteral("S"));
        row("l", 38, QStringLiteral("l"), QStringLiteral("L"), pl ? QStringLiteral("ł") : QStringLiteral("l"), pl ? QStringLiteral("Ł") : QStringLiteral("L"));
        // With alt and caps together this key falls back to ";", and so do the apostrophe, comma
        // and slash rows to their plain signs. Digits, grave and equal differ: they keep the caps
        // symbol there.
        row("semicolon", 39, QStringLiteral(";"), QStringLiteral(":"), QStringLiteral(";"), QStringLiteral(";"));
        row("apostrophe", 40, QStringLiteral("'"), QStringLiteral("\""), QStringLiteral("'"), QStringLiteral("'"));
        // The two Polish letters based on z are split over two keys: ż sits on z and ź on x.
        row("z", 43, QStringLiteral("z"), QStringLiteral("Z"), pl ? QStringLiteral("ż") : QStringLiteral("z"), pl ? QStringLiteral("Ż") : QStringLiteral("Z"));
        row("x", 44, QStringLiteral("x"), QStringLiteral("X"), pl ? QStringLiteral("ź") : QStringLiteral("x"), pl ? QStringLiteral("Ź") : QStringLiteral("X"));
        row("c", 45, QStringLiteral("c"), QStringLiteral("C"), pl ? QStringLiteral("ć") : QStringLiteral("c"), pl ? QStringLiteral("Ć") : QStringLiteral("C"));
        row("n", 48, QStringLiteral("n"), QStringLiteral("N"), pl ? QStringLiteral("ń") : QStringLiteral("n"), pl ? QStringLiteral("Ń") : QStringLiteral("N"));
        row("comma", 50, QStringLiteral(","), QStringLiteral("<"), QStringLiteral(","), QStringLiteral(","));
        row("slash", 52, QStringLiteral("/"), QStringLiteral("?"), QStringLiteral("/"), QStringLiteral("/"));
        row("right shift", 53, QStringLiteral("Shift"), QStringLiteral("Shift"), QStringLiteral("Shift"), QStringLiteral("Shift"));
        row("space", 55, QStringLiteral("Space"), QStringLiteral("Space"), QStringLiteral("Space"), QStringLiteral("Space"));
        row("right alt", 56, QStringLiteral("Alt"), QStringLiteral("Alt"), QStringLiteral("Alt"), QStringLiteral("Alt"));
    }
}

void KeyTextTest::layers()
{
    QFETCH(QString, language);
    QFETCH(int, key);
    QFETCH(QString, normal);
    QFETCH(QString, caps);
    QFETCH(QString, alt);
    QFETCH(QString, altCaps);

    // The translator must be in place before the texts are built. The scope removes it again on
    // leaving the function, also when a failed QCOMPARE returns early, so the next row does not
    // inherit it.
    LanguageScope scope(language);
    KeyText::createKeyTexts();
    const auto k = KeyTypes(key);
    QCOMPARE(KeyText::getNormalText(k), normal);
    QCOMPARE(KeyText::getCapsText(k), caps);
    QCOMPARE(KeyText::getAltText(k), alt);
    QCOMPARE(KeyText::getAltCapsText(k), altCaps);
}

void KeyTextTest::everyKeyHasTextInEveryLayer()
{
    KeyText::createKeyTexts();
    for (int key = 1; key <= 56; ++key) {
        const auto k = KeyTypes(key);
        // The loop has no data rows to name the failing case, so the key number is passed as the
        // message.
        QVERIFY2(!KeyText::getNormalText(k).isEmpty(), qPrintable(QString::number(key)));
        QVERIFY2(!KeyText::getCapsText(k).isEmpty(), qPrintable(QString::number(key)));
        QVERIFY2(!KeyText::getAltText(k).isEmpty(), qPrintable(QString::number(key)));
        QVERIFY2(!KeyText::getAltCapsText(k).isEmpty(), qPrintable(QString::number(key)));
    }
}

void KeyTextTest::unknownKeyHasNoText()
{
    // 0 and 57 are the nearest numbers on either side of the valid range 1 to 56; a lookup there
    // has to answer with an empty text.
    KeyText::createKeyTexts();
    QVERIFY(KeyText::getNormalText(KeyTypes(0)).isEmpty());
    QVERIFY(KeyText::getAltCapsText(KeyTypes(57)).isEmpty());
}

// The class has Q_OBJECT but lives in a .cpp file, so its generated moc code is included here,
// after the full class definition.
TARVO_TEST(KeyTextTest)
#include "key-text-test.moc"
