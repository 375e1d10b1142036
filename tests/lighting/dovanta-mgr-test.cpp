/*
 * Feeds XML settings and update commands through a fixture and checks what the lighting manager
 * then holds, along with the signals sent on the way. Each test builds its own fixture, so no
 * state passes from one to the next. Most load the same sample house first, and the update tests
 * then apply a command on top of it. Signal spies are attached only after that load, so their
 * counts cover just the step under test.
 */
#include "common/test-registry.h"
#include "dovanta-fixture.h"

#include <QTest>

namespace {

// The records are picked for their edge cases: a program with id 0, one without steps, a channel
// 7, and two colours sharing order 1, with id 3 written before id 2. Colours spell their parts
// rgb_val0 to rgb_val2, while programs use rgb_value0 to rgb_value2.
const char *const house = R"(
<ledPrograms>
 <program prog_id="1" order_id="2" name="Budzenie" led_value="10">
  <seq><s seq_id="0" value="100" duration="300"/><s seq_id="1" value="10" duration="200"/></seq>
 </program>
 <program prog_id="2" order_id="1" name="Puls" led_value="0"/>
 <program prog_id="0" order_id="1" name="Zły"/>
</ledPrograms>
<rgbPrograms>
 <program prog_id="5" order_id="1" name="Tęcza" rgb_value0="1" rgb_value1="2" rgb_value2="3">
  <seq>
   <s seq_id="0" value="9" duration="100" channel="1"/>
   <s seq_id="1" value="2" duration="150" channel="1"/>
   <s seq_id="0" value="7" duration="50" channel="2"/>
   <s seq_id="0" value="7" duration="900" channel="7"/>
  </seq>
 </program>
</rgbPrograms>
<rgbColors>
 <color color_id="3" order_id="1" name="Biel" rgb_val0="255" rgb_val1="250" rgb_val2="240"/>
 <color color_id="2" order_id="1" name="Czerwień" rgb_val0="255" rgb_val1="0" rgb_val2="0"/>
 <color color_id="1" order_id="4" name="Zieleń" rgb_val0="0" rgb_val1="255" rgb_val2="0"/>
</rgbColors>)";

} // namespace

class DovantaMgrTest : public QObject
{
    Q_OBJECT

private slots:
    void settingsFillTheModel()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        // Sorted by order_id, not by id: program 2 has order 1 and program 1 has order 2. Program
        // 0 also has order 1 but is left out of the list.
        QCOMPARE(f.mgr->getLedProgramList(), (QList<int>{2, 1}));
        QCOMPARE(f.mgr->getLedProgName(1), QStringLiteral("Budzenie"));
        QCOMPARE(f.mgr->getLedProgLength(1), 500);
        // The first point is the program's led_value, 10, not the value of its first step, 100.
        QCOMPARE(f.mgr->getLedFirstPoint(1), 10);
        // end_time counts from the start of the program: 300 + 200 = 500.
        QCOMPARE(f.mgr->ledPrograms().value(1).steps.at(1).end_time, 500);
        QCOMPARE(f.mgr->getLedProgLength(2), 0);
        // Channel 7 is malformed: ignored, not counted.
        QCOMPARE(f.mgr->getRgbProgLength(5), 250);
        // Steps are grouped by channel, and the length is that of the longest one: channel 1 gives
        // 100 + 150 = 250, channel 2 only 50.
        QCOMPARE(f.mgr->rgbPrograms().value(5).steps.value(1).size(), 2);
        QCOMPARE(f.mgr->getRgbFirstPoint(5), (QList<int>{1, 2, 3}));
        QCOMPARE(f.mgr->getRgbColorByColorId(3), (QList<int>{255, 250, 240}));
        QCOMPARE(f.mgr->tableName(NameTable::RgbColor, 2), std::optional<QString>(QStringLiteral("Czerwień")));
        // An unknown id gives an empty optional here, whereas the name getters return a fallback
        // text.
        QCOMPARE(f.mgr->tableName(NameTable::LedProgram, 9), std::optional<QString>());
    }

    // The editor shows at most 99.99 s: a longer program ends there, the
    // step that crosses it shortened and every later one of no length.
    void programsEndWithinTheEditorsLength()
    {
        DovantaFixture f;
        f.settings(QStringLiteral(
            "<ledPrograms><program prog_id=\"1\" order_id=\"1\" name=\"L\" led_value=\"0\"><seq>"
            "<s seq_id=\"0\" value=\"1\" duration=\"9000\"/><s seq_id=\"1\" value=\"2\" duration=\"2000000000\"/>"
            "<s seq_id=\"2\" value=\"3\" duration=\"2147483647\"/></seq></program></ledPrograms>"
            "<rgbPrograms><program prog_id=\"5\" order_id=\"1\" name=\"R\"><seq>"
            "<s seq_id=\"0\" value=\"9\" duration=\"2147483647\" channel=\"0\"/>"
            "<s seq_id=\"1\" value=\"9\" duration=\"2147483647\" channel=\"0\"/>"
            "<s seq_id=\"0\" value=\"7\" duration=\"50\" channel=\"2\"/></seq></program></rgbPrograms>"));
        // Durations are in hundredths of a second, so 99.99 s is 9999. Summing the raw values
        // would overflow an int.
        QCOMPARE(f.mgr->getLedProgLength(1), 9999);
        const QList<DovantaSeq> led = f.mgr->ledPrograms().value(1).steps;
        QCOMPARE(led.size(), 3);
        // The first step ends at 9000, which leaves 9999 - 9000 = 999 for the second.
        QCOMPARE(led.at(1).duration, 999);
        QCOMPARE(led.at(2).end_time, 9999);
        QCOMPARE(f.mgr->getRgbProgLength(5), 9999);
        QCOMPARE(f.mgr->rgbPrograms().value(5).steps.value(0).at(1).end_time, 9999);
        // Each channel is cut on its own, so the full channel 0 leaves channel 2 ending at 50.
        QCOMPARE(f.mgr->rgbPrograms().value(5).steps.value(2).at(0).end_time, 50);
    }

    void recordsSharingAnOrderAreAllListed()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        // Colours 2 and 3 both have order 1, and the lower id comes first although the XML lists 3
        // before 2.
        QCOMPARE(f.mgr->getRgbColorList(), (QList<int>{2, 3, 1}));
    }

    void unknownIdsGiveFallbacks()
    {
        DovantaFixture f;
        // No settings were loaded, so every id is unknown.
        QCOMPARE(f.mgr->getLedProgName(4), QStringLiteral("Nieznany program"));
        QCOMPARE(f.mgr->getRgbColorName(4), QStringLiteral("Nieznany kolor"));
        QCOMPARE(f.mgr->getRgbColorByColorId(0), (QList<int>{0, 0, 0}));
        QCOMPARE(f.mgr->getRgbFirstPoint(4), (QList<int>{0, 0, 0}));
    }

    void aMissingCollectionEmptiesIt()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        QSignalSpy colours(f.router, &Dovanta::updateRgbColors);
        // The colours and RGB programs are absent rather than empty, yet both are cleared and the
        // colour update is still announced once.
        f.settings(QStringLiteral("<ledPrograms/>"));
        QVERIFY(f.mgr->rgbColors().isEmpty());
        QVERIFY(f.mgr->rgbPrograms().isEmpty());
        QVERIFY(f.mgr->ledPrograms().isEmpty());
        QCOMPARE(colours.count(), 1);
    }

    void updates_data()
    {
        QTest::addColumn<QString>("command");
        // The first word selects the getter that updates() calls; the rest is the expected text.
        QTest::addColumn<QString>("check");
        QTest::newRow("added") << "<ledProgramAdded prog_id=\"9\" order_id=\"0\" name=\"Nowy\" led_value=\"4\"><seq><s seq_id=\"0\" value=\"4\" duration=\"50\"/></seq></ledProgramAdded>"
                               << "led 9,2,1";
        QTest::newRow("duplicate add") << "<ledProgramAdded prog_id=\"1\" order_id=\"0\" name=\"Inny\"/>" << "ledname Budzenie";
        QTest::newRow("deleted") << "<ledProgramDeleted prog_id=\"2\"/>" << "led 1";
        QTest::newRow("unknown delete") << "<ledProgramDeleted prog_id=\"7\"/>" << "led 2,1";
        // Colour 8 is unknown and skipped; the others get orders 1, 2 and 3 for ids 1, 3 and 2.
        QTest::newRow("order skips unknown") << "<saveColorOrder><o color_id=\"1\" order_id=\"1\"/><o color_id=\"8\" order_id=\"2\"/><o color_id=\"2\" order_id=\"3\"/><o color_id=\"3\" order_id=\"2\"/></saveColorOrder>"
                                             << "colors 1,3,2";
        QTest::newRow("colour saved") << "<saveRgbColor color_id=\"3\" name=\"Krem\" rgb_value0=\"1\" rgb_value1=\"2\" rgb_value2=\"3\"/>"
                                      << "color3 1,2,3";
        // This command reads rgb_value0 to rgb_value2, so the settings' spelling leaves all three
        // parts at 0.
        QTest::newRow("colour saved, other names") << "<saveRgbColor color_id=\"3\" name=\"Krem\" rgb_val0=\"1\" rgb_val1=\"2\" rgb_val2=\"3\"/>"
                                                   << "color3 0,0,0";
        QTest::newRow("rgb saved") << "<saveRgbProgram prog_id=\"5\" name=\"T\" rgb_value0=\"0\" rgb_value1=\"0\" rgb_value2=\"0\"><seq><s seq_id=\"0\" value=\"1\" duration=\"700\" channel=\"0\"/></seq></saveRgbProgram>"
                                   << "rgblength 700";
        QTest::newRow("unknown save") << "<saveLedProgram prog_id=\"77\" name=\"X\"/>" << "led 2,1";
    }

    void updates()
    {
        QFETCH(QString, command);
        QFETCH(QString, check);
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.update(command);
        const QString what = check.section(QLatin1Char(' '), 0, 0);
        const QString expected = check.section(QLatin1Char(' '), 1);
        auto join = [](const QList<int> &list) {
            QStringList texts;
            for (int v : list)
                texts << QString::number(v);
            return texts.join(QLatin1Char(','));
        };
        // A row with a new first word needs its own branch here, since the chain has no final
        // else.
        if (what == QLatin1String("led"))
            QCOMPARE(join(f.mgr->getLedProgramList()), expected);
        else if (what == QLatin1String("ledname"))
            QCOMPARE(f.mgr->getLedProgName(1), expected);
        else if (what == QLatin1String("colors"))
            QCOMPARE(join(f.mgr->getRgbColorList()), expected);
        else if (what == QLatin1String("color3"))
            QCOMPARE(join(f.mgr->getRgbColorByColorId(3)), expected);
        else if (what == QLatin1String("rgblength"))
            QCOMPARE(QString::number(f.mgr->getRgbProgLength(5)), expected);
    }

    void routerAnnouncesEveryReply()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        QSignalSpy leds(f.router, &Dovanta::updateLedPrograms);
        QSignalSpy colours(f.router, &Dovanta::updateRgbColors);
        // Only the first command of an update is handled: the unknown colour 99 is still
        // announced, while program 1 stays undeleted.
        f.update(QStringLiteral("<saveRgbColor color_id=\"99\" name=\"X\"/><ledProgramDeleted prog_id=\"1\"/>"));
        QCOMPARE(colours.count(), 1);
        QCOMPARE(leds.count(), 0);
        QVERIFY(f.mgr->ledPrograms().contains(1));
        // An unknown command announces nothing, so the total stays at 1.
        f.update(QStringLiteral("<bogus/>"));
        QCOMPARE(colours.count() + leds.count(), 1);
    }

    void resetDropsEverything()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        // This spy listens to the manager itself, not to the router as the others do.
        QSignalSpy colours(f.mgr, &DovantaMgr::rgbColorsChanged);
        f.mgr->clear();
        QVERIFY(f.mgr->getRgbColorList().isEmpty());
        QVERIFY(f.mgr->getLedProgramList().isEmpty());
        QCOMPARE(colours.count(), 1);
    }
};

TARVO_TEST(DovantaMgrTest)
#include "dovanta-mgr-test.moc"
