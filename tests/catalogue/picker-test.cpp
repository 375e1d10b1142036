/*
 * Checks what ActorMgr puts into command combo boxes and the actor list widget. Data functions
 * give the actor kind, mode or motion type and vendor as plain integers; the tests convert these,
 * let one shared manager fill a widget, and compare texts and command ids in order. The main fill
 * tests start from a widget holding a stale entry, so a fill that appends instead of replacing
 * fails. A kind the manager cannot serve must leave the prompt alone in the combo and log one
 * exact warning.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"

#include <QComboBox>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using ComboItems = QList<QPair<QString, int>>;
// The alias is needed because the comma inside QList<QPair<QString, int>> would split the macro's
// argument in two. The declaration lets the list travel through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(ComboItems)

namespace {

// Heads the expected lists under id 0; the pause row is the one list without it.
const QPair<QString, int> prompt{QStringLiteral("Wybierz komendę..."), 0};

ComboItems comboItems(const QComboBox &combo)
{
    // Keeps the combo's order, so two swapped commands fail the comparison. An entry without user
    // data also reads as 0, because toInt() on an invalid QVariant gives 0.
    ComboItems items;
    for (int i = 0; i < combo.count(); ++i)
        items << qMakePair(combo.itemText(i), combo.itemData(i).toInt());
    return items;
}

} // namespace

// Command combo boxes and the actor list of a logic rule.
class PickerTest : public QObject
{
    Q_OBJECT

private:
    // Shared by all test functions and rows, so the result of a fill must depend on its arguments
    // and not on an earlier row.
    std::unique_ptr<ActorMgr> mgr{newActorMgr()};

private slots:
    void cmdCombo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<ComboItems>("items");
        const QPair<QString, int> on{"Włącz", 1}, off{"Wyłącz", 2};
        const QPair<QString, int> dOn{"Włącz", 10}, dOff{"Wyłącz", 11}, dSmoothOn{"Włącz płynnie", 12},
            dSmoothOff{"Wyłącz płynnie", 13}, dBrighter{"Jaśniej", 14}, dDarker{"Ciemniej", 15},
            dProgram{"Włącz program", 17};
        const QPair<QString, int> rOn{"Włącz", 50}, rOff{"Wyłącz", 51}, rSmoothOn{"Włącz płynnie", 52},
            rSmoothOff{"Wyłącz płynnie", 53}, rBrighter{"Jaśniej", 54}, rDarker{"Ciemniej", 55},
            rProgram{"Włącz program", 57}, rColor{"Włącz kolor", 59};

        // The numbers follow the column order: 20, 3, 2 means kind 20 in mode 3 from vendor 2.
        QTest::newRow("none") << 0 << 1 << 1 << ComboItems{prompt};
        QTest::newRow("circuit") << 10 << 1 << 1 << ComboItems{prompt, on, off};
        QTest::newRow("circuit group, long") << 11 << 3 << 1 << ComboItems{prompt, on, off};
        // Modes 3 and 5 swap the smooth commands 12 and 13 for 14 and 15, while program 17 stays
        // last.
        QTest::newRow("dv dimmer, mode 1") << 20 << 1 << 2
                                           << ComboItems{prompt, dOn, dOff, dSmoothOn, dSmoothOff, dProgram};
        QTest::newRow("dv dimmer, mode 3") << 20 << 3 << 2
                                           << ComboItems{prompt, dOn, dOff, dBrighter, dDarker, dProgram};
        QTest::newRow("dv dimmer, mode 5") << 20 << 5 << 2
                                           << ComboItems{prompt, dOn, dOff, dBrighter, dDarker, dProgram};
        QTest::newRow("xc dimmer, mode 1") << 20 << 1 << 1 << ComboItems{prompt, dOn, dOff, dSmoothOn, dSmoothOff};
        QTest::newRow("xc dimmer, mode 2") << 20 << 2 << 1 << ComboItems{prompt, dOn, dOff, dSmoothOn, dSmoothOff};
        // A group gets no program command, although a single dimmer of the same vendor does.
        QTest::newRow("dimmer group, dv") << 21 << 1 << 2 << ComboItems{prompt, dOn, dOff, dSmoothOn, dSmoothOff};
        QTest::newRow("rgb group, dv, long") << 26 << 5 << 2 << ComboItems{prompt, dOn, dOff, dBrighter, dDarker};
        QTest::newRow("dv rgb, mode 1") << 25 << 1 << 2
                                        << ComboItems{prompt, rOn, rOff, rSmoothOn, rSmoothOff, rProgram, rColor};
        QTest::newRow("dv rgb, mode 3") << 25 << 3 << 2
                                        << ComboItems{prompt, rOn, rOff, rBrighter, rDarker, rProgram, rColor};
        // Vendor 3 loses only the smooth pair 52 and 53 in mode 1; in mode 3 its list equals that
        // of vendor 2.
        QTest::newRow("wago rgb, mode 1") << 25 << 1 << 3 << ComboItems{prompt, rOn, rOff, rProgram, rColor};
        QTest::newRow("wago rgb, mode 3") << 25 << 3 << 3
                                          << ComboItems{prompt, rOn, rOff, rBrighter, rDarker, rProgram, rColor};
        QTest::newRow("xc rgb, mode 1") << 25 << 1 << 1 << ComboItems{prompt, rOn, rOff, rSmoothOn, rSmoothOff};
        const ComboItems blind{prompt, {"Otwórz", 20}, {"Zamknij", 21}, {"Ustaw % otwarcia", 24}, {"Zatrzymaj", 22}};
        QTest::newRow("blind") << 30 << 1 << 1 << blind;
        QTest::newRow("blind group") << 31 << 1 << 2 << blind;
        const ComboItems motor{prompt, {"Otwórz", 30}, {"Zamknij", 31}, {"Ustaw % otwarcia", 34}, {"Zatrzymaj", 32}};
        QTest::newRow("window motor") << 40 << 1 << 1 << motor;
        QTest::newRow("motor group") << 41 << 1 << 1 << motor;
        const ComboItems window{prompt, {"Otwórz", 40}, {"Zamknij", 41}, {"Zatrzymaj", 42}};
        QTest::newRow("window") << 50 << 1 << 1 << window;
        QTest::newRow("window group") << 51 << 1 << 1 << window;
        QTest::newRow("panel function") << 90 << 1 << 0 << ComboItems{prompt, {"Włącz", 92}, {"Wyłącz", 93}};
        // These four kinds share one list, in which 101 comes before 100, so the expected order is
        // not that of the ids.
        for (int kind : {100, 110, 120, 130})
            QTest::newRow(qPrintable(QStringLiteral("task %1").arg(kind)))
                << kind << 1 << 0 << ComboItems{prompt, {"Aktywuj", 101}, {"Dezaktywuj", 100}};
        QTest::newRow("pause") << 180 << 1 << 0 << ComboItems{{"Pauza wykonania", 99}};
    }

    void cmdCombo()
    {
        QFETCH(int, kind);
        QFETCH(int, mode);
        QFETCH(int, vendor);
        QFETCH(ComboItems, items);
        QComboBox combo;
        combo.addItem(QStringLiteral("stale"), 77);
        combo.setCurrentIndex(0);
        // Created after the stale entry is in place, so that only signals from the fill are
        // counted. Clearing and refilling a combo normally changes its current index and would be
        // caught here.
        QSignalSpy changed(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
        mgr->fillInCmdCombo(&combo, actorType(kind), mode, vendorType(vendor));
        QCOMPARE(comboItems(combo), items);
        QCOMPARE(combo.currentIndex(), 0);
        QCOMPARE(changed.count(), 0);
        // A fill that blocks signals must unblock them again, or later choices by the user would
        // go unnoticed.
        QVERIFY(!combo.signalsBlocked());
    }

    void cmdComboUnknownKind_data()
    {
        QTest::addColumn<int>("kind");
        for (int kind : {1, 55, 60, 75, 152, 999})
            QTest::newRow(qPrintable(QString::number(kind))) << kind;
    }

    void cmdComboUnknownKind()
    {
        QFETCH(int, kind);
        QComboBox combo;
        // Must come before the call. QtTest fails the test if this exact text never arrives, so
        // the warning is required and not merely tolerated.
        QTest::ignoreMessage(QtWarningMsg,
                             qPrintable(QStringLiteral("ActorMgr::fillInCmdCombo unknown actor_type:%1").arg(kind)));
        mgr->fillInCmdCombo(&combo, actorType(kind), 1, VendorXComfort);
        QCOMPARE(comboItems(combo), ComboItems{prompt});
    }

    void motionCmdCombo_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("mcType");
        QTest::addColumn<int>("vendor");
        QTest::addColumn<ComboItems>("items");
        // Motion type 1 selects the switch-on commands; the rows with 0, 2 and 3 all expect the
        // switch-off ones.
        QTest::newRow("none") << 0 << 1 << 1 << ComboItems{prompt};
        QTest::newRow("circuit on") << 10 << 1 << 1 << ComboItems{prompt, {"Włącz", 1}};
        QTest::newRow("circuit off") << 10 << 2 << 1 << ComboItems{prompt, {"Wyłącz", 2}};
        QTest::newRow("xc dimmer on") << 20 << 1 << 1 << ComboItems{prompt, {"Włącz", 10}, {"Włącz płynnie", 12}};
        QTest::newRow("dv dimmer on") << 20 << 1 << 2
                                      << ComboItems{prompt, {"Włącz", 10}, {"Włącz płynnie", 12}, {"Włącz program", 17}};
        QTest::newRow("dv dimmer off") << 20 << 0 << 2 << ComboItems{prompt, {"Wyłącz", 11}, {"Wyłącz płynnie", 13}};
        // Smooth on (52) is offered here, though the ordinary list for this vendor in mode 1
        // leaves it out.
        QTest::newRow("wago rgb on") << 25 << 1 << 3 << ComboItems{prompt, {"Włącz", 50}, {"Włącz płynnie", 52}};
        QTest::newRow("dv rgb on") << 25 << 1 << 2
                                   << ComboItems{prompt, {"Włącz", 50}, {"Włącz płynnie", 52},
                                                 {"Włącz program", 57}, {"Włącz kolor", 59}};
        QTest::newRow("dv rgb off") << 25 << 3 << 2 << ComboItems{prompt, {"Wyłącz", 51}, {"Wyłącz płynnie", 53}};
    }

    void motionCmdCombo()
    {
        QFETCH(int, kind);
        QFETCH(int, mcType);
        QFETCH(int, vendor);
        QFETCH(ComboItems, items);
        QComboBox combo;
        combo.addItem(QStringLiteral("stale"), 77);
        QSignalSpy changed(&combo, qOverload<int>(&QComboBox::currentIndexChanged));
        mgr->fillInMotionCmdCombo(&combo, actorType(kind), mcType, vendorType(vendor));
        QCOMPARE(comboItems(combo), items);
        QCOMPARE(changed.count(), 0);
    }

    void motionCmdComboUnknownKind()
    {
        QComboBox combo;
        // Kind 30 has a full list in cmdCombo but none for motion, so here it counts as unknown.
        QTest::ignoreMessage(QtWarningMsg, "ActorMgr::fillInMotionCmdCombo unknown actor_type:30");
        mgr->fillInMotionCmdCombo(&combo, ActorJalo, 1, VendorXComfort);
        QCOMPARE(comboItems(combo), ComboItems{prompt});
    }

    // No domain managers: every kind of watched object has an empty list,
    // and what the list held before is gone.
    void actorListStartsEmpty_data()
    {
        QTest::addColumn<int>("lcType");
        for (int lcType : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 42})
            QTest::newRow(qPrintable(QString::number(lcType))) << lcType;
    }

    void actorListStartsEmpty()
    {
        QFETCH(int, lcType);
        QListWidget list;
        list.addItem(QStringLiteral("stale"));
        mgr->fillInActorListWidget(&list, lcType);
        QCOMPARE(list.count(), 0);
    }

    void gatewayCircuitsWithoutCircuits()
    {
        // Nothing in this class gives the manager any circuits, so both lists must be empty.
        QVERIFY(mgr->getLedCircuits().isEmpty());
        QVERIFY(mgr->getRgbCircuits().isEmpty());
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc output has to be included
// below the definition.
TARVO_TEST(PickerTest)
#include "picker-test.moc"
