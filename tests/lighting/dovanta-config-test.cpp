/*
 * Drives a settings page through its widgets and checks three things: the messages it sends, the
 * rows and values it shows, and the state flags it keeps. The tests load the same household XML
 * into a fresh fixture, build the page, then click or type as a user would. Outgoing messages
 * collect in the fixture's sent list and are compared as XML, while replies are fed back through
 * its update call. Much of the checking concerns the gap between a save and its answer, when the
 * page has to keep showing what was sent or edited since.
 */
#include "common/test-registry.h"
#include "core/xml-compare.h"
#include "dovanta-fixture.h"
#include "lighting/dovanta-color-editor.h"

#include <QTest>

namespace {

// Shared starting data, on which the expected numbers below rest. LED program 1 lasts 300 + 200 =
// 500, and each channel of RGB program 1 also adds up to 500. Colour 2 has green at 0, so one step
// up gives 1. The text holds Polish letters, hence the fromUtf8 wherever it is loaded. Changing a
// duration, a name or the row order here breaks expectations in several tests.
const char *const house = R"(
<ledPrograms>
 <program prog_id="1" order_id="1" name="Budzenie" led_value="0">
  <seq><s seq_id="0" value="100" duration="300"/><s seq_id="1" value="0" duration="200"/></seq>
 </program>
 <program prog_id="2" order_id="2" name="Puls" led_value="0">
  <seq><s seq_id="0" value="0" duration="100"/></seq>
 </program>
 <program prog_id="3" order_id="3" name="Świeca" led_value="0">
  <seq><s seq_id="0" value="0" duration="100"/></seq>
 </program>
</ledPrograms>
<rgbPrograms>
 <program prog_id="1" order_id="1" name="Zachód" rgb_value0="255" rgb_value1="0" rgb_value2="0">
  <seq><s seq_id="0" value="0" duration="300" channel="0"/><s seq_id="1" value="255" duration="200" channel="0"/>
   <s seq_id="0" value="0" duration="500" channel="1"/><s seq_id="0" value="0" duration="500" channel="2"/></seq>
 </program>
 <program prog_id="2" order_id="2" name="Tęcza" rgb_value0="0" rgb_value1="0" rgb_value2="0">
  <seq><s seq_id="0" value="0" duration="100" channel="0"/></seq>
 </program>
</rgbPrograms>
<rgbColors>
 <color color_id="1" order_id="1" name="Biel" rgb_val0="255" rgb_val1="250" rgb_val2="240"/>
 <color color_id="2" order_id="2" name="Czerwień" rgb_val0="255" rgb_val1="0" rgb_val2="0"/>
</rgbColors>)";

// Wraps a command the way the page is expected to send it, so that a test spells out just the
// inner element.
QString request(const QString &module, const QString &command)
{
    // The two-argument arg() fills both places in one pass, so a percent sign followed by a digit
    // inside the command is left alone.
    return QStringLiteral("<request><module name=\"%1\">%2</module></request>").arg(module, command);
}

// The controller's confirmation of a save: the saved element whole.
QString answerTo(const QDomDocument &save)
{
    // The first step down from the request element reaches the module, the second the save command
    // itself. A node belongs to its own document, so it is imported before being appended; the
    // deep copy keeps the seq and its steps, without which a program's answer would carry no
    // durations.
    QDomDocument answer;
    answer.appendChild(answer.importNode(save.documentElement().firstChildElement().firstChildElement(), true));
    return answer.toString();
}

} // namespace

// QtTest runs the private slots as test cases, and a slot ending in _data supplies the rows for
// the slot of the same name. Each case builds its own fixture, so no edit or sent message carries
// over to the next.
class DovantaConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void startsInColourModeWithNothingShown()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        QCOMPARE(f.page->pageState().dvMode, int(DovantaPageState::ColorMode));
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Biel"), QStringLiteral("Czerwień")}));
        // No row is chosen yet, so there is nothing to save, delete or move; adding needs no
        // choice and stays enabled.
        for (QPushButton *b : {f.ui.dv_saveButton, f.ui.dv_delButton, f.ui.dv_upButton, f.ui.dv_downButton})
            QVERIFY(!b->isEnabled());
        QVERIFY(f.ui.dv_newButton->isEnabled());
        QCOMPARE(f.ui.dv_testCircuit->currentText(), QStringLiteral("Wybierz obwód"));
        // Even an explicit modified mark must not offer a save while no colour is chosen.
        f.ui.dv_nameEdit->setText(QStringLiteral("x"));
        f.page->setModified();
        QVERIFY(!f.ui.dv_saveButton->isEnabled());
    }

    void addSendsAndTheReplyAppendsARow_data()
    {
        // The mode numbers double as indexes into the button array of the test, so they have to
        // agree with its order.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("command");
        QTest::newRow("colours") << 1 << "addRgbColor";
        QTest::newRow("led") << 2 << "addLedProgram";
        QTest::newRow("rgb") << 3 << "addRgbProgram";
    }

    void addSendsAndTheReplyAppendsARow()
    {
        QFETCH(int, mode);
        QFETCH(QString, command);
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        // Modes start at 1, so a null pointer fills index 0.
        QPushButton *buttons[] = {nullptr, f.ui.dv_colorButton, f.ui.dv_ledButton, f.ui.dv_rgbButton};
        buttons[mode]->click();
        const int before = f.ui.dv_listWidget->count();
        f.ui.dv_newButton->click();
        // The count of one also shows that switching the mode sent nothing.
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(f.sent.at(0), request(QStringLiteral("dovanta"), QStringLiteral("<%1/>").arg(command))),
                 QString());
        // The row waits for the controller's reply, which brings the new id; the click alone
        // leaves the list as it was.
        QCOMPARE(f.ui.dv_listWidget->count(), before);
        if (mode == 2) {
            // The reply is checked for LED programs; the other two modes end with the request.
            f.update(QStringLiteral("<ledProgramAdded prog_id=\"9\" order_id=\"9\" name=\"Nowy\" led_value=\"0\"/>"));
            // A repeated reply adds no second row.
            QCOMPARE(f.ui.dv_listWidget->count(), before + 1);
            QCOMPARE(f.rows().last(), QStringLiteral("Nowy"));
            // The new program is listed but not selected.
            QVERIFY(f.ui.dv_listWidget->selectedItems().isEmpty());
        }
    }

    void moveDownAndSaveSendsOnlyTheOrder()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        f.ui.dv_ledButton->click();
        f.clickRow(0);
        f.ui.dv_downButton->click();
        // The swap shows at once, before anything is sent.
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Puls"), QStringLiteral("Budzenie"), QStringLiteral("Świeca")}));
        QVERIFY(f.ui.dv_saveButton->isEnabled());
        f.ui.dv_saveButton->click();
        QCOMPARE(f.sent.size(), 1);
        // The order ids are renumbered by position: Puls, program 2, moved to the top and gets 1,
        // while Budzenie, program 1, gets 2. All three programs are listed, the unmoved one too,
        // and no program data goes along.
        QCOMPARE(XmlCompare::diff(f.sent.at(0),
                                  request(QStringLiteral("dovanta"),
                                          QStringLiteral("<saveLedOrder><o prog_id=\"2\" order_id=\"1\"/><o prog_id=\"1\" order_id=\"2\"/>"
                                                         "<o prog_id=\"3\" order_id=\"3\"/></saveLedOrder>"))),
                 QString());
        f.update(QStringLiteral("<saveLedOrder><o prog_id=\"2\" order_id=\"1\"/><o prog_id=\"1\" order_id=\"2\"/>"
                                "<o prog_id=\"3\" order_id=\"3\"/></saveLedOrder>"));
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Puls"), QStringLiteral("Budzenie"), QStringLiteral("Świeca")}));
        // The selection stays with the moved program: Budzenie was chosen in row 0 and is now in
        // row 1.
        QCOMPARE(f.ui.dv_listWidget->currentRow(), 1);
        QCOMPARE(f.page->pageState().orderModified, 0);
        QVERIFY(!f.ui.dv_saveButton->isEnabled());
    }

    // Program 1 renamed and lengthened, saved; another program chosen and
    // program 1 again before the answer: it shows what was sent, and the next
    // save sends the same. Its answer shows it saved.
    void programChosenAgainWhileItsSaveWaits()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        f.ui.dv_ledButton->click();
        f.clickRow(0);
        // Puts the cursor at the end without selecting, so the typed keys extend the name to
        // "Budzenie 2" instead of replacing it. Typing also emits textEdited, which setText would
        // not.
        f.ui.dv_nameEdit->end(false);
        QTest::keyClicks(f.ui.dv_nameEdit, QStringLiteral(" 2"));
        f.ui.dv_upTime->click();
        f.ui.dv_saveButton->click();
        QCOMPARE(f.sent.size(), 1);
        const QDomElement save = f.sent.at(0).documentElement().firstChildElement().firstChildElement();

        f.clickRow(1);
        QCOMPARE(f.ui.dv_nameEdit->text(), QStringLiteral("Puls"));
        f.clickRow(0);
        QCOMPARE(f.ui.dv_nameEdit->text(), QStringLiteral("Budzenie 2"));
        // The save is still unanswered, so it is offered again.
        QVERIFY(f.ui.dv_saveButton->isEnabled());
        f.ui.dv_saveButton->click();
        QCOMPARE(f.sent.size(), 2);
        QCOMPARE(XmlCompare::diff(f.sent.at(1), f.sent.at(0).toString()), QString());

        QDomDocument answer;
        answer.appendChild(answer.importNode(save, true));
        // Two identical saves went out, so the same answer comes twice.
        f.update(answer.toString());
        f.update(answer.toString());
        QCOMPARE(f.ui.dv_nameEdit->text(), QStringLiteral("Budzenie 2"));
        QCOMPARE(f.page->pageState().modified, 0);
        QVERIFY(!f.ui.dv_saveButton->isEnabled());
    }

    void twoSavesAnsweredInTurn_data()
    {
        // Column names and types must match the QFETCH lines of the test, as QtTest checks them at
        // run time.
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("firstSave");
        QTest::addColumn<int>("held"); // the program's length or the colour's green, as held
        QTest::addColumn<bool>("changedBetween");

        // One step up lengthens the last step alone: 200 becomes 201, the first stays 300, and the
        // program goes from 500 to 501.
        const QString led = QStringLiteral(
            "<saveLedProgram name=\"Budzenie\" prog_id=\"1\" led_value=\"0\"><seq>"
            "<s seq_id=\"0\" value=\"100\" duration=\"300\"/><s seq_id=\"1\" value=\"0\" duration=\"201\"/>"
            "</seq></saveLedProgram>");
        // The last step of every channel grows by one, 200 to 201 and twice 500 to 501, so the
        // three channels keep equal lengths of 501.
        const QString rgb = QStringLiteral(
            "<saveRgbProgram name=\"Zachód\" prog_id=\"1\" rgb_value0=\"255\" rgb_value1=\"0\" rgb_value2=\"0\"><seq>"
            "<s seq_id=\"0\" value=\"0\" duration=\"300\" channel=\"0\"/>"
            "<s seq_id=\"1\" value=\"255\" duration=\"201\" channel=\"0\"/>"
            "<s seq_id=\"0\" value=\"0\" duration=\"501\" channel=\"1\"/>"
            "<s seq_id=\"0\" value=\"0\" duration=\"501\" channel=\"2\"/></seq></saveRgbProgram>");
        const QString colour = QStringLiteral("<saveRgbColor name=\"Czerwień\" color_id=\"2\" rgb_value0=\"255\" "
                                              "rgb_value1=\"1\" rgb_value2=\"0\"/>");
        // Two passes over three kinds of item give six rows; the suffix keeps their names
        // distinct.
        for (const bool changed : {false, true}) {
            const char *const then = changed ? ", changed between the answers" : "";
            QTest::addRow("led program%s", then) << int(DovantaPageState::LedMode) << 0 << led << 500 << changed;
            QTest::addRow("rgb program%s", then) << int(DovantaPageState::RgbMode) << 0 << rgb << 500 << changed;
            QTest::addRow("colour%s", then) << int(DovantaPageState::ColorMode) << 1 << colour << 0 << changed;
        }
    }

    // A program lengthened by 1/100 s and saved, then once more, before the
    // controller answers (a colour: its green stepped up): the two saves
    // differ in their steps alone. Each answer carries the steps, so the
    // first answers the first save only, and the item shows the second,
    // offered, until its own answer; chosen again in between, too. A change
    // the user makes between the answers stays, unsaved, and is saved next.
    void twoSavesAnsweredInTurn()
    {
        QFETCH(int, mode);
        QFETCH(int, row);
        QFETCH(QString, firstSave);
        QFETCH(int, held);
        QFETCH(bool, changedBetween);
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        const bool colour = mode == DovantaPageState::ColorMode;
        QPushButton *buttons[] = {nullptr, f.ui.dv_colorButton, f.ui.dv_ledButton, f.ui.dv_rgbButton};
        buttons[mode]->click();
        f.clickRow(row);
        // For a colour the green channel has to be picked first, since the point button acts on
        // the chosen channel.
        const auto stepUp = [&] {
            if (colour) {
                f.page->colorEditor()->rgbSliderClicked(1);
                f.ui.dv_upPointValue->click();
            } else {
                f.ui.dv_upTime->click();
            }
        };
        const auto shown = [&] {
            return colour ? f.page->colorEditor()->values().value(1) : f.page->pageState().fullTime;
        };
        QCOMPARE(shown(), held);
        // No answer is fed in between, so both saves are pending when the loop ends.
        for (int save = 1; save <= 2; ++save) {
            stepUp();
            f.ui.dv_saveButton->click();
        }
        // One message per save, for a colour too, because no test circuit is chosen that would
        // have it played as well.
        QCOMPARE(f.sent.size(), 2);
        QCOMPARE(XmlCompare::diff(f.sent.at(0), request(QStringLiteral("dovanta"), firstSave)), QString());
        // The saves must differ, for example 201 against 202 in the last step; otherwise the first
        // answer would fit both and the checks below would prove nothing.
        QVERIFY(XmlCompare::diff(f.sent.at(1), f.sent.at(0).toString()) != QString());

        f.update(answerTo(f.sent.at(0)));
        // For a program the answer says 501 while 502 is shown; taking the answer over would lose
        // the second step.
        QCOMPARE(shown(), held + 2);
        QCOMPARE(f.page->pageState().modified, 1);
        QVERIFY(f.ui.dv_saveButton->isEnabled());
        // The rows used are 0 and 1, so this picks the other one; a row of 2 would give -1.
        f.clickRow(1 - row);
        f.clickRow(row);
        QCOMPARE(shown(), held + 2);
        QVERIFY(f.ui.dv_saveButton->isEnabled());
        if (changedBetween)
            stepUp();

        f.update(answerTo(f.sent.at(1)));
        // With a change in between, a program stands at 503 while the second answer confirms 502,
        // so it remains modified and can be saved.
        const int last = changedBetween ? held + 3 : held + 2;
        QCOMPARE(shown(), last);
        QCOMPARE(f.page->pageState().modified, changedBetween ? 1 : 0);
        QCOMPARE(f.ui.dv_saveButton->isEnabled(), changedBetween);
        if (!changedBetween)
            return;
        // The third save carries the late change, and its answer finally clears the mark.
        f.ui.dv_saveButton->click();
        QCOMPARE(f.sent.size(), 3);
        f.update(answerTo(f.sent.at(2)));
        QCOMPARE(shown(), last);
        QCOMPARE(f.page->pageState().modified, 0);
        QVERIFY(!f.ui.dv_saveButton->isEnabled());
    }

    void upAtTheTopDoesNothing()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        f.ui.dv_ledButton->click();
        f.clickRow(0);
        f.ui.dv_upButton->click();
        // Row 0 has no row above it to swap with, so no order change may be recorded that would
        // offer a needless save.
        QCOMPARE(f.page->pageState().orderModified, 0);
    }

    void deleteAsksThenSends()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        f.ui.dv_ledButton->click();
        f.clickRow(1);
        f.ui.dv_delButton->click();
        QVERIFY(f.page->question());
        // The button alone just raises the question; the request leaves once it is accepted.
        QVERIFY(f.sent.isEmpty());
        f.page->question()->okButtonClicked();
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(f.sent.at(0), request(QStringLiteral("dovanta"), QStringLiteral("<delLedProgram prog_id=\"2\"/>"))),
                 QString());
        f.update(QStringLiteral("<ledProgramDeleted prog_id=\"2\"/>"));
        QCOMPARE(f.rows(), (QStringList{QStringLiteral("Budzenie"), QStringLiteral("Świeca")}));
        // An id of 0 stands for no program chosen: the deletion clears the name and does not move
        // on to a neighbouring row.
        QCOMPARE(f.page->pageState().currentProgId, 0);
        QVERIFY(f.ui.dv_nameEdit->text().isEmpty());
        QVERIFY(!f.ui.dv_delButton->isEnabled());
    }

    void aMissingRecordSendsNothing()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        f.ui.dv_ledButton->click();
        f.clickRow(0);
        // Marked as modified so that an unchanged state is not the reason why nothing is sent.
        f.page->setModified();
        // Removes the record of the chosen program, then calls the page's methods directly,
        // because a click on a disabled button would do nothing and deleting would first ask.
        f.mgr->ledProgramDeleted(1);
        f.page->saveClicked();
        f.page->delExecute();
        QVERIFY(f.sent.isEmpty());
    }

    void colourSaveWithATestCircuitPlaysIt()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        f.clickRow(1);
        // The item data, 7, is the circuit id expected in the messages. Index 0 holds the prompt,
        // so the added circuit is index 1.
        f.ui.dv_testCircuit->addItem(QStringLiteral("Taśma"), 7);
        f.ui.dv_testCircuit->setCurrentIndex(1);
        DovantaColorEditor *editor = f.page->colorEditor();
        QCOMPARE(editor->text(), QStringLiteral("RGB(255,0,0)"));
        editor->rgbSliderClicked(1);
        QVERIFY(f.ui.dv_upPointValue->isEnabled());
        f.ui.dv_upPointValue->click();
        // With a circuit chosen, a step is played at once, before any save, and carries just the
        // changed channel: green, channel 1, from 0 to 1.
        QCOMPARE(f.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(f.sent.at(0), request(QStringLiteral("light"),
                                                        QStringLiteral("<rgbValue lc_id=\"7\" rgb_val=\"1\" channel=\"1\" status=\"1\"/>"))),
                 QString());
        f.ui.dv_nameEdit->setText(QStringLiteral("Róż"));
        f.ui.dv_saveButton->click();
        // The save adds two messages to the step's one: first the colour for storage, then the
        // whole colour for the chosen circuit.
        QCOMPARE(f.sent.size(), 3);
        QCOMPARE(XmlCompare::diff(f.sent.at(1), request(QStringLiteral("dovanta"),
                                                        QStringLiteral("<saveRgbColor name=\"Róż\" color_id=\"2\" rgb_value0=\"255\" "
                                                                       "rgb_value1=\"1\" rgb_value2=\"0\"/>"))),
                 QString());
        QCOMPARE(XmlCompare::diff(f.sent.at(2), request(QStringLiteral("light"),
                                                        QStringLiteral("<rgbColor lc_id=\"7\" rgb_value0=\"255\" "
                                                                       "rgb_value1=\"1\" rgb_value2=\"0\"/>"))),
                 QString());
    }

    void cancelledEditIsDroppedByAClick()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        f.clickRow(0);
        f.page->colorEditor()->colorItemClicked(0, QColor(1, 2, 3));
        QCOMPARE(f.page->pageState().modified, 1);
        // Clicking the row that is already current reloads the stored colour. Unlike an edit that
        // was sent and awaits its answer, this one was never saved, so it is dropped.
        f.clickRow(0);
        QCOMPARE(f.page->colorEditor()->values(), (QList<int>{255, 250, 240}));
        QCOMPARE(f.page->pageState().modified, 0);
    }

    void switchingModeResetsTheTestCircuit()
    {
        DovantaFixture f;
        f.settings(QString::fromUtf8(house));
        f.build();
        f.ui.dv_testCircuit->addItem(QStringLiteral("Taśma"), 7);
        f.ui.dv_testCircuit->setCurrentIndex(1);
        QCOMPARE(f.page->pageState().testCircuitId, 7);
        f.ui.dv_ledButton->click();
        // The circuit id goes back to 0 and one of the two entries is left, so a circuit picked
        // for colours is not carried into another mode.
        QCOMPARE(f.page->pageState().testCircuitId, 0);
        QCOMPARE(f.ui.dv_testCircuit->count(), 1);
    }
};

// The class uses Q_OBJECT inside a .cpp, so the generated moc code is included at the end, where
// the class is already complete.
TARVO_TEST(DovantaConfigTest)
#include "dovanta-config-test.moc"
