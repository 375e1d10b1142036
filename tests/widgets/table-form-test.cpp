/*
 * Drives TableForm through its public calls, boxes and buttons, and checks what it shows and what
 * it writes back. The form gets a pointer to a map from key to 0 or 1, where key 0 is the row that
 * selects the rest. Clicks on boxes change the widgets alone; OK writes the result into the map
 * and Cancel leaves it as it was. Slots ending in _data feed the slot of the same name. The later
 * tests cover the popup's lifetime and taps on a row partly out of view.
 */
#include "widgets/popup-fader.h"
#include "widgets/table-form.h"

#include "common/test-registry.h"
#include "core/screen-fit-checks.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

using Ticks = QMap<int, int>;
using Names = QMap<int, QString>;
using States = QList<bool>;

class TableFormTest : public QObject
{
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void clicks_data();
    void clicks();
    void okWritesTicks();
    void cancelDiscardsTicks();
    void headersFollowType_data();
    void headersFollowType();
    void namesArePlainText();
    void windowClosesAfterFadeOut();
    void ownerGoneClosesWindow();
    void tapOnCutRowTicksIt_data();
    void tapOnCutRowTicksIt();

private:
    // Kept out of the slots section, since Qt Test runs private slots as test functions.
    static States boxStates(TableForm &form);
    static void click(TableForm &form, int row);
    static Names names(const Ticks &ticks);
};

States TableFormTest::boxStates(TableForm &form)
{
    States states;
    for (int row = 0; row < form.table()->rowCount(); ++row)
        states << form.box(row)->isChecked();
    return states;
}

// A failing QVERIFY returns from this helper alone: the test is marked as failed, but the caller
// goes on.
void TableFormTest::click(TableForm &form, int row)
{
    QCheckBox *box = form.box(row);
    QVERIFY(box);
    box->click();
}

Names TableFormTest::names(const Ticks &ticks)
{
    Names result;
    for (auto it = ticks.cbegin(); it != ticks.cend(); ++it)
        result.insert(it.key(), it.key() == 0 ? QStringLiteral("Wszystkie urządzenia") : QStringLiteral("Panel %1").arg(it.key()));
    return result;
}

void TableFormTest::opening_data()
{
    QTest::addColumn<Ticks>("ticks");
    QTest::addColumn<QList<int>>("rowKeys");
    QTest::addColumn<States>("checked");

    QTest::newRow("one ticked") << Ticks{{0, 0}, {5, 1}, {7, 0}} << QList<int>{0, 5, 7} << States{false, true, false};
    // With key 0 at 1, the boxes of 5 and 7 show ticked although their own values are 0.
    QTest::newRow("all ticked") << Ticks{{0, 1}, {5, 0}, {7, 0}} << QList<int>{0, 5, 7} << States{true, true, true};
    // QMap orders by key, so 9, 0, 3 must come out as rows 0, 3, 9, and the tick of 9 lands on the
    // last row.
    QTest::newRow("keys sorted") << Ticks{{9, 1}, {0, 0}, {3, 0}} << QList<int>{0, 3, 9} << States{false, false, true};
    QTest::newRow("empty") << Ticks{} << QList<int>{} << States{};
}

void TableFormTest::opening()
{
    QFETCH(Ticks, ticks);
    QFETCH(QList<int>, rowKeys);
    QFETCH(States, checked);

    QWidget stack;
    TableForm form(nullptr, &stack);
    Ticks map = ticks;
    form.setContent(&map, names(ticks), 1, 0);

    QCOMPARE(form.table()->rowCount(), rowKeys.size());
    for (int row = 0; row < rowKeys.size(); ++row) {
        QCOMPARE(form.table()->item(row, 0)->data(Qt::UserRole).toInt(), rowKeys.at(row));
        auto *name = qobject_cast<QLabel *>(form.table()->cellWidget(row, 1));
        QVERIFY(name);
        QCOMPARE(name->text(), names(ticks).value(rowKeys.at(row)));
    }
    QCOMPARE(boxStates(form), checked);
    // Filling the table must not write to the map, not even where key 0 ticks other rows on
    // screen.
    QCOMPARE(map, ticks);
    QVERIFY(form.table()->isColumnHidden(0));
    QVERIFY(form.table()->verticalHeader()->isHidden());
    QVERIFY(form.table()->horizontalHeader()->stretchLastSection());
}

void TableFormTest::clicks_data()
{
    QTest::addColumn<Ticks>("ticks");
    // Clicks are given as row numbers, not keys: with keys 0, 5 and 7, row 2 is key 7.
    QTest::addColumn<QList<int>>("clickedRows");
    QTest::addColumn<States>("checked");
    QTest::addColumn<Ticks>("confirmed");

    QTest::newRow("select all on") << Ticks{{0, 0}, {5, 1}, {7, 0}} << QList<int>{0}
                                   << States{true, true, true} << Ticks{{0, 1}, {5, 1}, {7, 1}};
    QTest::newRow("select all off") << Ticks{{0, 1}, {5, 0}, {7, 0}} << QList<int>{0}
                                    << States{false, false, false} << Ticks{{0, 0}, {5, 0}, {7, 0}};
    // Unticking one row also clears select all, while row 1 keeps its tick.
    QTest::newRow("untick one of all") << Ticks{{0, 1}, {5, 1}, {7, 1}} << QList<int>{2}
                                       << States{false, true, false} << Ticks{{0, 0}, {5, 1}, {7, 0}};
    QTest::newRow("untick under select all") << Ticks{{0, 1}, {5, 0}, {7, 0}} << QList<int>{2}
                                             << States{false, true, false} << Ticks{{0, 0}, {5, 0}, {7, 0}};
    // Ticking rows 1 and 2 by hand leaves row 0 unticked, so key 0 is confirmed as 0 even with the
    // others at 1.
    QTest::newRow("ticking every row leaves select all") << Ticks{{0, 0}, {5, 0}, {7, 0}} << QList<int>{1, 2}
                                                         << States{false, true, true} << Ticks{{0, 0}, {5, 1}, {7, 1}};
    QTest::newRow("tick and untick") << Ticks{{0, 0}, {5, 0}, {7, 0}} << QList<int>{1, 1}
                                     << States{false, false, false} << Ticks{{0, 0}, {5, 0}, {7, 0}};
}

void TableFormTest::clicks()
{
    QFETCH(Ticks, ticks);
    QFETCH(QList<int>, clickedRows);
    QFETCH(States, checked);
    QFETCH(Ticks, confirmed);

    QWidget stack;
    TableForm form(nullptr, &stack);
    Ticks map = ticks;
    form.setContent(&map, names(ticks), 2, 0);
    for (int row : clickedRows)
        click(form, row);
    QCOMPARE(boxStates(form), checked);
    QCOMPARE(map, ticks);

    QSignalSpy ok(&form, qOverload<>(&TableForm::okClicked));
    form.okButtonClicked();
    QCOMPARE(ok.count(), 1);
    QCOMPARE(map, confirmed);
}

void TableFormTest::okWritesTicks()
{
    QWidget stack;
    stack.resize(800, 600);
    TableForm form(nullptr, &stack);
    Ticks map{{0, 0}, {5, 1}, {7, 0}};
    Ticks seenAtOk;
    // Copies the map at the moment the signal arrives. Comparing this copy, not the map itself,
    // proves that the ticks are written before okClicked is emitted.
    connect(&form, qOverload<>(&TableForm::okClicked), this, [&] { seenAtOk = map; });
    QSignalSpy okId(&form, qOverload<int>(&TableForm::okClicked));
    QSignalSpy cancel(&form, &TableForm::cancelClicked);
    form.calcPosition(&stack, 100);
    form.setContent(&map, names(map), 1, 0);
    form.start(true);

    click(form, 1);
    click(form, 2);
    // The button is found by its object name, so the name is part of what the test relies on. A
    // mouse click also checks that the button is wired up.
    QTest::mouseClick(form.popupWindow()->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
    QCOMPARE(seenAtOk, (Ticks{{0, 0}, {5, 0}, {7, 1}}));
    QCOMPARE(okId.count(), 1);
    QCOMPARE(cancel.count(), 0);
}

void TableFormTest::cancelDiscardsTicks()
{
    QWidget stack;
    TableForm form(nullptr, &stack);
    Ticks map{{0, 0}, {5, 1}, {7, 0}};
    QSignalSpy ok(&form, qOverload<>(&TableForm::okClicked));
    QSignalSpy cancel(&form, &TableForm::cancelClicked);
    form.setContent(&map, names(map), 1, 0);
    form.start(true);

    click(form, 0);
    click(form, 1);
    QTest::mouseClick(form.popupWindow()->findChild<QPushButton *>(QStringLiteral("cancelButton")), Qt::LeftButton);
    QCOMPARE(cancel.count(), 1);
    QCOMPARE(ok.count(), 0);
    QCOMPARE(map, (Ticks{{0, 0}, {5, 1}, {7, 0}}));
    // Cancel has already settled the outcome, and the window may still be fading. An OK that comes
    // this late must neither emit nor write.
    form.okButtonClicked();
    QCOMPARE(ok.count(), 0);
    QCOMPARE(map, (Ticks{{0, 0}, {5, 1}, {7, 0}}));
}

void TableFormTest::headersFollowType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("state");
    QTest::newRow("devices") << 1 << "urządzenie" << "logowanie";
    QTest::newRow("rights") << 2 << "Prawo dostępu" << "autoryzacja";
}

void TableFormTest::headersFollowType()
{
    QFETCH(int, type);
    QFETCH(QString, name);
    QFETCH(QString, state);

    QWidget stack;
    TableForm form(nullptr, &stack);
    Ticks map{{0, 0}, {1, 1}};
    form.setContent(&map, names(map), type, 0);
    QCOMPARE(form.table()->horizontalHeaderItem(1)->text(), name);
    QCOMPARE(form.table()->horizontalHeaderItem(2)->text(), state);

    // Has to come before the call that logs: Qt Test then swallows this exact warning, and fails
    // the test if it does not appear.
    QTest::ignoreMessage(QtWarningMsg, "TableForm::setContent unknown type: 3");
    form.setContent(&map, names(map), 3, 0);
    // An unknown type leaves the headers of the last valid one and both rows in place.
    QCOMPARE(form.table()->horizontalHeaderItem(1)->text(), name);
    QCOMPARE(form.table()->rowCount(), 2);
}

void TableFormTest::namesArePlainText()
{
    QWidget stack;
    TableForm form(nullptr, &stack);
    Ticks map{{0, 0}, {4, 0}};
    // Key 4 sorts after 0, so it is row 1 below. Its name could be taken for rich text, which is
    // why the label's format is checked as well as its text.
    form.setContent(&map, Names{{0, QStringLiteral("Wszystkie")}, {4, QStringLiteral("<img src=x>Panel")}}, 1, 0);
    auto *name = qobject_cast<QLabel *>(form.table()->cellWidget(1, 1));
    QCOMPARE(name->textFormat(), Qt::PlainText);
    QCOMPARE(name->text(), QStringLiteral("<img src=x>Panel"));
}

void TableFormTest::windowClosesAfterFadeOut()
{
    QWidget stack;
    TableForm form(nullptr, &stack);
    Ticks map{{0, 0}};
    form.setContent(&map, names(map), 1, 0);
    QPointer<QWidget> window = form.popupWindow();
    QCOMPARE(window->property("mainPage").toBool(), true);
    form.start(true);
    QVERIFY(window->isVisible());
    form.cancelButtonClicked();
    QPropertyAnimation *out = form.fader()->fadeOutAnimation();
    QCOMPARE(out->state(), QAbstractAnimation::Running);
    // Jumping to the end finishes the fade without any waiting.
    out->setCurrentTime(out->duration());
    // Deferred deletions wait for an event loop, and none runs here, so they are delivered by hand
    // before the window is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(form.table(), nullptr);
    // The form outlives its window. These calls have no result to compare; the test passes if they
    // return without a crash.
    form.setContent(&map, names(map), 1, 0);
    form.start(true);
}

void TableFormTest::ownerGoneClosesWindow()
{
    QWidget stack;
    auto *owner = new QObject;
    auto *form = new TableForm(owner, &stack);
    QPointer<QWidget> window = form->popupWindow();
    form->start(true);
    // No event is processed between this delete and the check, so the window has to go during the
    // owner's destruction, without a fade or a deferred delete.
    delete owner;
    QVERIFY(window.isNull());
}

void TableFormTest::tapOnCutRowTicksIt_data()
{
    QTest::addColumn<int>("spot");
    QTest::addColumn<bool>("held");
    // Spots of rowSpots: the name's column, the box's column, its square.
    const char *spots[] = {"name", "beside the square", "square"};
    // Three spots times two durations give six rows. The spot number indexes the list from
    // rowSpots, so the names must keep its order.
    for (int spot = 0; spot < 3; ++spot) {
        QTest::newRow(qPrintable(QStringLiteral("%1, short").arg(QLatin1String(spots[spot])))) << spot << false;
        QTest::newRow(qPrintable(QStringLiteral("%1, held").arg(QLatin1String(spots[spot])))) << spot << true;
    }
}

// The list's last row shows in part: a tap on it, wherever it lands and
// however long the finger rests, ticks that row, and OK keeps the tick.
void TableFormTest::tapOnCutRowTicksIt()
{
    QFETCH(int, spot);
    QFETCH(bool, held);

    QWidget stack;
    stack.resize(800, 480);
    TableForm form(nullptr, &stack);
    Ticks map;
    // The test depends on twelve rows being too many for the 480 pixel height, so that one row is
    // cut.
    for (int key = 0; key < 12; ++key)
        map.insert(key, 0);
    form.calcPosition(&stack, 0);
    form.setContent(&map, names(map), 2, 0);
    form.start(true);
    QVERIFY(QTest::qWaitForWindowExposed(form.popupWindow()));
    QTableWidget *table = form.table();
    const int row = ScreenFit::cutLastRow(table);
    // This rules out row 0 as well: a tap there would tick the whole list, and the single tick
    // expected below would not hold.
    QVERIFY(row > 0);
    const auto spots = ScreenFit::rowSpots(table, row);
    QCOMPARE(spots.size(), 3);

    ScreenFit::fingerTap(table->viewport(), spots.at(spot).second, held ? ScreenFit::longTapMs() : 0);
    States ticked;
    // One true, at the tapped row. This also catches a tap that a neighbouring row takes or that
    // toggles the box twice.
    for (int r = 0; r < table->rowCount(); ++r)
        ticked << (r == row);
    QCOMPARE(boxStates(form), ticked);
    form.okButtonClicked();
    QCOMPARE(map.value(table->item(row, 0)->data(Qt::UserRole).toInt()), 1);
}

TARVO_TEST(TableFormTest)
#include "table-form-test.moc"
