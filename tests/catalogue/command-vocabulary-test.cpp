/*
 * Pins the command side of ActorMgr: two separate sets of command texts, the rules for when a
 * command has parameters, the default values per vendor, and the texts for change times, pauses
 * and schedules. Most tests feed integer codes from a table through an enum cast, so unlisted
 * codes are covered too. The vendor rules are checked in a plain double loop instead. Time texts
 * read the locale from the shared singleton, so some tests replace it and cleanup puts it back
 * after each one.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"
#include "core/singleton.h"

#include <QTest>

#include <memory>

// Command texts, last-action command texts, parameter rules, defaults and
// the time texts.
class CommandVocabularyTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ActorMgr> mgr{newActorMgr()};
    QLocale savedLocale;

    // Calls getTimeString by name through Qt's meta-object system, so the method has to stay
    // invokable under exactly this name with one int argument. The overload without arguments
    // further down is the test itself; this one is not a slot, so QTest does not run it.
    QString timeString(int cmd_time)
    {
        QString text;
        // A direct connection runs the method before invokeMethod returns, so the text is already
        // filled in below.
        const bool invoked = QMetaObject::invokeMethod(mgr.get(), "getTimeString", Qt::DirectConnection,
                                                       Q_RETURN_ARG(QString, text), Q_ARG(int, cmd_time));
        if (!invoked)
            qFatal("getTimeString is not invokable");
        return text;
    }

private slots:
    void initTestCase()
    {
        savedLocale = Singleton::getInstance()->locale;
    }

    void cleanup()
    {
        // Runs after each test function and data row, also when a comparison failed and returned
        // early, so a changed locale does not leak into the next one.
        Singleton::getInstance()->locale = savedLocale;
    }

    void cmdName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "Wybierz komendę...";
        // Codes from several command families share one text, so each group is looped over with
        // the code itself as the row tag.
        for (int code : {1, 10, 50, 92})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Włącz";
        for (int code : {2, 11, 51, 93})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Wyłącz";
        for (int code : {12, 52})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Włącz płynnie";
        for (int code : {13, 53})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Wyłącz płynnie";
        for (int code : {14, 54})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Jaśniej";
        for (int code : {15, 55})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Ciemniej";
        for (int code : {17, 57})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Włącz program";
        QTest::newRow("59") << 59 << "Włącz kolor";
        for (int code : {20, 30, 40})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Otwórz";
        for (int code : {21, 31, 41})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Zamknij";
        for (int code : {22, 32, 42})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Zatrzymaj";
        for (int code : {24, 34})
            QTest::newRow(qPrintable(QString::number(code))) << code << "Ustaw % otwarcia";
        QTest::newRow("99") << 99 << "Pauza wykonania";
        QTest::newRow("100") << 100 << "Dezaktywuj";
        QTest::newRow("101") << 101 << "Aktywuj";
        // Several of these codes do have a text in getActorCmdName, for example 3, 16, 70 and 180.
        // The two vocabularies are separate, and adding a code to one must not be taken as adding
        // it to the other.
        for (int code : {3, 16, 18, 23, 33, 56, 58, 70, 71, 74, 76, 80, 85, 90, 91, 180, -1})
            QTest::newRow(qPrintable(QStringLiteral("unlisted %1").arg(code))) << code << "Nieznana komenda";
    }

    void cmdName()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(mgr->getCmdName(cmdType(code)), text);
    }

    void actorCmdName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("text");
        // Takes a C string so that both literals and qPrintable results fit. The temporary behind
        // qPrintable lives until the call ends, and by then the row has its own QString.
        auto row = [](int code, const char *text) {
            QTest::newRow(qPrintable(QString::number(code))) << code << QString::fromUtf8(text);
        };
        // Code 0 reads "Brak komendy" here, while getCmdName turns the same code into a prompt to
        // choose a command.
        row(0, "Brak komendy");
        row(1, "Włącz");
        row(50, "Włącz");
        for (int code : {2, 11, 51})
            row(code, "Wyłącz");
        for (int code : {3, 18, 23, 33, 58, 82, 87})
            row(code, "Sprawdź status");
        // V marks where the value passed by the test must land. Rows without it show that the
        // value is ignored for that command.
        row(10, "Włącz, wartość:V");
        row(12, "Włącz płynnie, wartość:V");
        row(52, "Włącz płynnie, wartość:V");
        row(13, "Wyłącz płynnie");
        row(53, "Wyłącz płynnie");
        row(14, "Jaśniej");
        row(54, "Jaśniej");
        row(15, "Ciemniej");
        row(55, "Ciemniej");
        row(16, "Stop ściemniania");
        row(56, "Stop ściemniania");
        row(17, "Włącz program, program:V");
        row(57, "Włącz program, program:V");
        for (int code : {20, 30, 40})
            row(code, "Otwórz");
        for (int code : {21, 31, 41})
            row(code, "Zamknij");
        for (int code : {22, 32, 42})
            row(code, "Zatrzymaj");
        row(24, "Ustaw % otwarcia");
        row(34, "Ustaw % otwarcia");
        row(59, "Włącz kolor, kolor:V");
        row(70, "Przycisk w górę");
        row(71, "Przycisk w dół");
        row(74, "Przycisk długo w górę");
        row(76, "Przycisk długo w dół");
        row(80, "Otwórz zawór");
        row(85, "Otwórz zawór");
        row(81, "Zamknij zawór");
        row(86, "Zamknij zawór");
        row(90, "Ustaw temperaturę, wartość:V");
        row(91, "Ustaw program, program:V");
        row(92, "Uruchom funkcje");
        row(93, "Wyłącz funkcje");
        row(180, "Pauza wykonania");
        // Codes 99, 100 and 101 have texts in getCmdName but are unknown here, where the pause is
        // code 180. The fallback names both code and value, as in "Nieznana komenda id:4,
        // wartość:V".
        for (int code : {99, 100, 101, 4, 72, -2})
            row(code, qPrintable(QStringLiteral("Nieznana komenda id:%1, wartość:V").arg(code)));
    }

    void actorCmdName()
    {
        QFETCH(int, code);
        QFETCH(QString, text);
        QCOMPARE(mgr->getActorCmdName(cmdType(code), QStringLiteral("V")), text);
    }

    void actorCmdNameKeepsTheValueVerbatim()
    {
        // The value contains a place marker and a tag, and both must come out untouched: neither
        // filled in nor escaped.
        QCOMPARE(mgr->getActorCmdName(CmdDimOn, QStringLiteral("%2 <b>")),
                 QStringLiteral("Włącz, wartość:%2 <b>"));
        QCOMPARE(mgr->getActorCmdName(CmdPause, QStringLiteral("5")),
                 QStringLiteral("Nieznana komenda id:99, wartość:5"));
        // If the value were inserted before a further arg() call, its own "%1" would be taken for
        // a marker and replaced. The code must therefore not be filled in after the value.
        QCOMPARE(mgr->getActorCmdName(cmdType(4), QStringLiteral("%1")),
                 QStringLiteral("Nieznana komenda id:4, wartość:%1"));
    }

    // Every code from 0 to 110 and 180 against every vendor from 0 to 4.
    void hasCmdParamsByVendor()
    {
        // Vendor to the codes that have parameters; every other code must answer false. Vendor 4
        // has an empty list, so it must refuse every code, the pause included. Vendor 1 also
        // refuses 99, which vendors 0, 2 and 3 accept.
        const QMap<int, QList<int>> withParams = {
            {0, {99}},
            {1, {10, 24, 34}},
            {2, {10, 12, 13, 17, 50, 52, 53, 57, 59, 99}},
            {3, {50, 57, 59, 99}},
            {4, {}},
        };
        // Codes 0 to 110 and 180 make 112 codes, and with five vendors 560 checks. They run in one
        // loop instead of as rows, so the first mismatch ends the test and its message has to name
        // the code and vendor.
        QList<int> codes;
        for (int code = 0; code <= 110; ++code)
            codes << code;
        codes << 180;
        for (auto it = withParams.cbegin(); it != withParams.cend(); ++it) {
            for (int code : codes) {
                const bool expected = it.value().contains(code);
                if (mgr->hasCmdParams(cmdType(code), vendorType(it.key())) != expected)
                    QFAIL(qPrintable(QStringLiteral("code %1 vendor %2 should be %3")
                                         .arg(code).arg(it.key()).arg(expected)));
            }
        }
    }

    void hasCmdParamsByButtonMode_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("expected");
        // In modes 1 and 2 the rows expect true for whatever command is set, even code 3, which
        // has no command text, and false for code 0.
        QTest::newRow("short up, none") << 1 << 0 << false;
        QTest::newRow("short up, on") << 1 << 1 << true;
        QTest::newRow("short up, smooth on") << 1 << 12 << true;
        QTest::newRow("short down, open") << 2 << 20 << true;
        QTest::newRow("short down, none") << 2 << 0 << false;
        QTest::newRow("short up, unknown 3") << 1 << 3 << true;
        // Modes 3 and 5 accept just the brighter and darker commands. Codes 13 and 16 are close
        // neighbours that must still be refused, as must the plain switch commands.
        for (int mode : {3, 5}) {
            for (int code : {14, 15, 54, 55})
                QTest::newRow(qPrintable(QStringLiteral("long %1, %2").arg(mode).arg(code))) << mode << code << true;
            for (int code : {0, 1, 10, 12, 13, 16, 50, 52, 56})
                QTest::newRow(qPrintable(QStringLiteral("long %1, %2").arg(mode).arg(code))) << mode << code << false;
        }
        // Code 14 is accepted in modes 3 and 5, so a false here can only come from the mode.
        for (int mode : {0, 4, 6, 7, 8})
            QTest::newRow(qPrintable(QStringLiteral("mode %1").arg(mode))) << mode << 14 << false;
    }

    void hasCmdParamsByButtonMode()
    {
        QFETCH(int, mode);
        QFETCH(int, code);
        QFETCH(bool, expected);
        // The argument order picks the overload: mode first as a plain int, then the command. An
        // int does not convert to an enum by itself, so the vendor overload cannot be chosen by
        // accident.
        QCOMPARE(mgr->hasCmdParams(mode, cmdType(code)), expected);
    }

    void defaultCmdValues_data()
    {
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("value");
        QTest::newRow("none") << 0 << 255;
        QTest::newRow("xComfort") << 1 << 100;
        QTest::newRow("Dovanta") << 2 << 255;
        QTest::newRow("Wago") << 3 << 255;
        // Vendor 9 is not one of the named vendors and must get the general default of 255;
        // xComfort alone differs, with 100.
        QTest::newRow("unknown") << 9 << 255;
    }

    void defaultCmdValues()
    {
        QFETCH(int, vendor);
        QFETCH(int, value);
        // Starting from -1, which no row expects, makes an output that was not written fail the
        // comparison.
        int v1 = -1, v2 = -1, v3 = -1;
        mgr->setDefaultCmdValues(&v1, &v2, &v3, vendorType(vendor));
        QCOMPARE(v1, value);
        QCOMPARE(v2, value);
        QCOMPARE(v3, value);
    }

    void timeString_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("time");
        QTest::addColumn<QString>("text");
        // Hundredths are cut to tenths, not rounded: 9 gives 0 tenths and so "0 sekundy".
        QTest::newRow("pl 9") << "pl" << 9 << "0 sekundy";
        QTest::newRow("pl 255") << "pl" << 255 << "2,5 sekundy";
        // A whole number of seconds is written without a decimal part, so 300 becomes "3" and not
        // "3,0".
        QTest::newRow("pl 300") << "pl" << 300 << "3 sekundy";
        QTest::newRow("pl 0") << "pl" << 0 << "0 sekundy";
        // 99999 is cut to 9999 tenths, which reads 999,9; rounding would have given 1000.
        QTest::newRow("pl 99999") << "pl" << 99999 << "999,9 sekundy";
        // The language changes the decimal separator alone. The word stays Polish because it comes
        // from the translation, not from the locale.
        QTest::newRow("en 255") << "en" << 255 << "2.5 sekundy";
        QTest::newRow("en 3010") << "en" << 3010 << "30.1 sekundy";
    }

    void timeString()
    {
        QFETCH(QString, language);
        QFETCH(int, time);
        QFETCH(QString, text);
        // The locale has to be in place before the call, which reads it while building the text.
        Singleton::getInstance()->locale = QLocale(language);
        QCOMPARE(timeString(time), text);
    }

    void pauseTimeString_data()
    {
        QTest::addColumn<int>("pause");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0 minut 0 sekund";
        QTest::newRow("59") << 59 << "0 minut 59 sekund";
        QTest::newRow("90") << 90 << "1 minut 30 sekund";
        // Minutes are not carried over into hours: 3600 seconds stay 60 minutes, and a part that
        // is zero is still written.
        QTest::newRow("3600") << 3600 << "60 minut 0 sekund";
    }

    void pauseTimeString()
    {
        QFETCH(int, pause);
        QFETCH(QString, text);
        QCOMPARE(mgr->getPauseTimeString(pause), text);
    }

    void timeDesc_data()
    {
        QTest::addColumn<int>("dateType");
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<int>("active");
        QTest::addColumn<QString>("text");
        // With no days in the list the day part disappears together with its comma.
        QTest::newRow("cyclic, no days") << 1 << QList<int>() << 1 << "Cyklicznie: godzina: 07:05";
        // Seven entries read as every day, although all of them are 1 here. The weekdays are
        // therefore not listed one by one in this case.
        QTest::newRow("cyclic, every day") << 1 << QList<int>{1, 1, 1, 1, 1, 1, 1} << 1
                                           << "Cyklicznie: Każdego dnia, godzina: 07:05";
        // Days are written in the order of the list, not sorted: 3 and then 1 gives Wednesday
        // before Monday.
        QTest::newRow("cyclic, two days") << 1 << QList<int>{3, 1} << 1
                                          << "Cyklicznie: środa, poniedziałek, godzina: 07:05";
        // Day 7 is Sunday, so weeks are numbered from Monday as 1. An active value of 0 appends
        // the inactive note.
        QTest::newRow("cyclic, inactive") << 1 << QList<int>{7} << 0
                                          << "Cyklicznie: niedziela, godzina: 07:05. NIE AKTYWNE";
        // For a single date the day list is ignored and the date is written in year-month-day
        // form. Kind 0 in the next row drops both and keeps the time and the inactive note.
        QTest::newRow("single date") << 2 << QList<int>{1} << 1 << "Data: 2026-03-09, godzina: 07:05";
        QTest::newRow("other kind") << 0 << QList<int>{1} << 0 << "godzina: 07:05. NIE AKTYWNE";
    }

    void timeDesc()
    {
        QFETCH(int, dateType);
        QFETCH(QList<int>, days);
        QFETCH(int, active);
        QFETCH(QString, text);
        // Set before the call so that the result does not depend on the machine's language;
        // cleanup puts the earlier locale back.
        Singleton::getInstance()->locale = QLocale(QLocale::Polish);
        QCOMPARE(mgr->getTimeDesc(dateType, QDate(2026, 3, 9), QTime(7, 5), days, active), text);
    }
};

TARVO_TEST(CommandVocabularyTest)
#include "command-vocabulary-test.moc"
