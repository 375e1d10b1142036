/*
 * Compares two ways of showing a command's parameters: the full line from createCmdDesc, made of
 * actor name, command text and values, and the shorter label from getCmdParamString. Both get the
 * same fixed values in every row, while command, vendor, program and colour vary. The vendor
 * decides which values appear and in what form. Seconds are written with the shared locale's
 * decimal separator, so the class sets Polish for its run and puts the old locale back at the end.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"
#include "core/singleton.h"

#include <QTest>

#include <memory>

// One-line command descriptions and the parameter label of the editors.
// Without domain managers a circuit is named "Nieznany obwód", a blind
// "Nieznana roleta", a program "Nieznany program" and a colour "Nieznany kolor".
class CommandDescriptionTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ActorMgr> mgr{newActorMgr()};
    // The locale lives in the process-wide singleton, so the previous one is kept here to be
    // restored after the last test.
    QLocale savedLocale;

private slots:
    void initTestCase()
    {
        savedLocale = Singleton::getInstance()->locale;
        Singleton::getInstance()->locale = QLocale(QLocale::Polish);
    }

    void cleanupTestCase()
    {
        Singleton::getInstance()->locale = savedLocale;
    }

    void cmdDesc_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("text");
        // v1 40, v2 50, v3 60, pause 90 s, change time 255 hundredths.
        QTest::newRow("pause") << 99 << 180 << 0 << 0 << 0 << "Pauza wykonania: 1 minut 30 sekund";
        // The vendor matters even for a pause: with vendor 0 the time follows the colon, with
        // vendor 2 the command text does.
        QTest::newRow("pause of another vendor") << 99 << 180 << 2 << 0 << 0 << "Pauza wykonania: Pauza wykonania";
        // For this vendor the value is shown with a percent sign. The same command for vendor 2
        // further down shows a bare 40.
        QTest::newRow("xc dimmer on") << 10 << 20 << 1 << 0 << 0 << "Nieznany obwód: Włącz Wartość: 40%";
        QTest::newRow("xc dimmer smooth on") << 12 << 20 << 1 << 0 << 0 << "Nieznany obwód: Włącz płynnie Wartość: 40%";
        QTest::newRow("xc dimmer smooth off") << 13 << 20 << 1 << 0 << 0 << "Nieznany obwód: Wyłącz płynnie";
        // The blind and motor lines have no colon after "Wartość", unlike the dimmer lines; the
        // comparison is exact, so this spelling counts.
        QTest::newRow("xc blind percent") << 24 << 30 << 1 << 0 << 0 << "Nieznana roleta: Ustaw % otwarcia Wartość 40%";
        QTest::newRow("xc motor percent") << 34 << 40 << 1 << 0 << 0 << "Nieznany silnik: Ustaw % otwarcia Wartość 40%";
        QTest::newRow("xc switch on") << 1 << 10 << 1 << 0 << 0 << "Nieznany obwód: Włącz";
        QTest::newRow("dv dimmer on") << 10 << 20 << 2 << 0 << 0 << "Nieznany obwód: Włącz Wartość: 40";
        // The change time of 255 hundredths is cut to tenths: 25 tenths, written "2,5" with the
        // Polish comma.
        QTest::newRow("dv dimmer smooth on") << 12 << 20 << 2 << 0 << 0
                                             << "Nieznany obwód: Włącz płynnie Wartość: 40 Czas zmiany: 2,5 sekundy";
        // The dimmer commands 13 to 15 and the RGB commands 53 to 55 must give the same texts. All
        // six run with kind 25, which shows that the command, not the kind, picks the wording.
        const QList<QPair<int, QString>> timed = {
            {13, "Wyłącz płynnie"}, {14, "Jaśniej"}, {15, "Ciemniej"},
            {53, "Wyłącz płynnie"}, {54, "Jaśniej"}, {55, "Ciemniej"}};
        for (const auto &command : timed) {
            const QString text = QStringLiteral("Nieznany obwód: %1 Czas zmiany: 2,5 sekundy").arg(command.second);
            QTest::newRow(qPrintable(QStringLiteral("dv change time %1").arg(command.first)))
                << command.first << 25 << 2 << 0 << 0 << text;
        }
        QTest::newRow("dv rgb on") << 50 << 25 << 2 << 0 << 0 << "Nieznany obwód: Włącz Wartość: 40,50,60";
        QTest::newRow("dv rgb smooth on") << 52 << 25 << 2 << 0 << 0
                                          << "Nieznany obwód: Włącz płynnie Wartość: 40,50,60 Czas zmiany: 2,5 sekundy";
        QTest::newRow("dv led program") << 17 << 20 << 2 << 3 << 0 << "Nieznany obwód: Włącz program Program: Nieznany program";
        // Program 0 still gives the unknown-program text here, the same as program 3 above. The
        // parameter label treats 0 as not set instead.
        QTest::newRow("dv led program 0") << 17 << 20 << 2 << 0 << 0 << "Nieznany obwód: Włącz program Program: Nieznany program";
        QTest::newRow("dv rgb program") << 57 << 25 << 2 << 4 << 0 << "Nieznany obwód: Włącz program Program: Nieznany program";
        QTest::newRow("dv colour") << 59 << 25 << 2 << 0 << 5 << "Nieznany obwód: Włącz kolor Kolor: Nieznany kolor";
        QTest::newRow("dv switch off") << 11 << 20 << 2 << 0 << 0 << "Nieznany obwód: Wyłącz";
        // For vendor 3 the line stops at the command text: neither the three values nor colour 5
        // in the next row is appended.
        QTest::newRow("wago rgb on") << 50 << 25 << 3 << 0 << 0 << "Nieznany obwód: Włącz";
        QTest::newRow("wago colour") << 59 << 25 << 3 << 0 << 5 << "Nieznany obwód: Włącz kolor";
        // Command 3 adds no text, so the line ends right after the colon and its space. The
        // trailing space is part of the expected text.
        QTest::newRow("no command text") << 3 << 10 << 1 << 0 << 0 << "Nieznany obwód: ";
        QTest::newRow("task") << 101 << 110 << 0 << 0 << 0 << "Nieznany aktor typ:110 id:7: Aktywuj";
        QTest::newRow("window") << 42 << 50 << 1 << 0 << 0 << "Nieznane okno: Zatrzymaj";
    }

    void cmdDesc()
    {
        QFETCH(int, cmd);
        QFETCH(int, kind);
        QFETCH(int, vendor);
        QFETCH(int, program);
        QFETCH(int, color);
        QFETCH(QString, text);
        // Kind 110 is the one kind in the table without an actor name, so its row also logs a
        // warning. Registering the message for the other rows would fail them, because an expected
        // message that never comes is an error.
        if (kind == 110)
            QTest::ignoreMessage(QtWarningMsg, "ActorMgr::getActorName::getActorName unknown actor_type:110 actor_id:7");
        QCOMPARE(mgr->createCmdDesc(cmdType(cmd), actorType(kind), 7, vendorType(vendor), 40, 50, 60, 90, 255,
                                    program, color),
                 text);
    }

    void paramString_data()
    {
        QTest::addColumn<int>("cmd");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<int>("program");
        QTest::addColumn<int>("color");
        QTest::addColumn<QString>("text");
        // Commands whose parameters depend on the vendor return this text in place of a value when
        // the vendor is not handled, so the label is not left empty.
        const QString unknownVendor = QStringLiteral("Nieznany dostawca urządzenia");
        // Command 10 shows its value for every vendor tried, vendor 0 included. Command 12 below
        // gives the unknown-vendor text for vendors 3 and 0.
        for (int vendor : {1, 2, 3, 0})
            QTest::newRow(qPrintable(QStringLiteral("10 v%1").arg(vendor))) << 10 << vendor << 0 << 0 << "Wartość:40";
        QTest::newRow("12 v1") << 12 << 1 << 0 << 0 << "Wartość:40";
        // The label holds HTML line breaks. Command 12 puts a comma before the break and command
        // 52 does not; both forms are compared exactly.
        QTest::newRow("12 v2") << 12 << 2 << 0 << 0 << "Wartość:40,<br>Czas zmiany:2,5 sekundy";
        QTest::newRow("12 v3") << 12 << 3 << 0 << 0 << unknownVendor;
        QTest::newRow("12 v0") << 12 << 0 << 0 << 0 << unknownVendor;
        for (int cmd : {13, 14, 15, 53, 54, 55}) {
            // Three outcomes for the same command: vendor 1 has no change time to show and gives
            // an empty label, vendor 2 shows the time, and vendor 3 is reported as unknown.
            QTest::newRow(qPrintable(QStringLiteral("%1 v1").arg(cmd))) << cmd << 1 << 0 << 0 << "";
            QTest::newRow(qPrintable(QStringLiteral("%1 v2").arg(cmd))) << cmd << 2 << 0 << 0 << "Czas zmiany:2,5 sekundy";
            QTest::newRow(qPrintable(QStringLiteral("%1 v3").arg(cmd))) << cmd << 3 << 0 << 0 << unknownVendor;
        }
        for (int vendor : {1, 2, 3})
            QTest::newRow(qPrintable(QStringLiteral("50 v%1").arg(vendor))) << 50 << vendor << 0 << 0 << "Wartość:40,50,60";
        // With vendor 1 the RGB command shows the first value alone; vendor 2 lists all three and
        // adds the change time.
        QTest::newRow("52 v1") << 52 << 1 << 0 << 0 << "Wartość:40";
        QTest::newRow("52 v2") << 52 << 2 << 0 << 0 << "Wartość:40,50,60<br>Czas zmiany:2,5 sekundy";
        QTest::newRow("52 v3") << 52 << 3 << 0 << 0 << unknownVendor;
        // Program and colour labels do not depend on the vendor. An id of 0 means not set and has
        // its own text, while a non-zero id is looked up and here ends in the unknown name.
        for (int vendor : {1, 2, 3}) {
            QTest::newRow(qPrintable(QStringLiteral("17 set v%1").arg(vendor))) << 17 << vendor << 3 << 0 << "Program:Nieznany program";
            QTest::newRow(qPrintable(QStringLiteral("17 unset v%1").arg(vendor))) << 17 << vendor << 0 << 0 << "Program nie ustawiony";
            QTest::newRow(qPrintable(QStringLiteral("57 set v%1").arg(vendor))) << 57 << vendor << 4 << 0 << "Program:Nieznany program";
            QTest::newRow(qPrintable(QStringLiteral("57 unset v%1").arg(vendor))) << 57 << vendor << 0 << 0 << "Program nie ustawiony";
            QTest::newRow(qPrintable(QStringLiteral("59 set v%1").arg(vendor))) << 59 << vendor << 0 << 5 << "Kolor:Nieznany kolor";
            QTest::newRow(qPrintable(QStringLiteral("59 unset v%1").arg(vendor))) << 59 << vendor << 0 << 0 << "Kolor nie ustawiony";
            QTest::newRow(qPrintable(QStringLiteral("99 v%1").arg(vendor))) << 99 << vendor << 0 << 0 << "Pauza: 1 minut 30 sekund";
        }
        // Unlike the full description, the label shows the pause time for every vendor tried: 90
        // seconds split into 1 minute and 30 seconds.
        QTest::newRow("99 v0") << 99 << 0 << 0 << 0 << "Pauza: 1 minut 30 sekund";
        // These commands have no label even with vendor 2, which shows the most parameters
        // elsewhere in the table.
        for (int cmd : {0, 1, 2, 11, 20, 24, 92, 101})
            QTest::newRow(qPrintable(QStringLiteral("%1 empty").arg(cmd))) << cmd << 2 << 0 << 0 << "";
    }

    void paramString()
    {
        QFETCH(int, cmd);
        QFETCH(int, vendor);
        QFETCH(int, program);
        QFETCH(int, color);
        QFETCH(QString, text);
        QCOMPARE(mgr->getCmdParamString(cmdType(cmd), vendorType(vendor), 40, 50, 60, 90, 255, program, color), text);
    }
};

TARVO_TEST(CommandDescriptionTest)
#include "command-description-test.moc"
