/*
 * Checks the logic rule editor without a main window or a controller. Rules reach a manager as
 * XML, the editor is opened on that manager, and each document it wants to send is caught in a
 * list. A test that edits an existing rule must store it before opening the editor; it then works
 * the widgets and slots and compares the request, the values or the error shown. The cases run
 * from new rules of ten kinds through value limits, stored rules and day order to the conditions
 * under which nothing may be sent.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "rules-rig.h"
#include "rules/logic-edit.h"
#include "rules/logic-mgr.h"
#include "rules/rule-days.h"
#include "widgets/info-page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>

using namespace RulesRig;

namespace {

// Holds one editor together with what it depends on. The signal handler captures this object's
// address, so an instance must stay where it was created. Use a new instance for a second editor,
// since the destructor deletes only the one opened last.
struct LogicEditor
{
    Installation house;
    LogicMgr logicMgr{nullptr};
    // Becomes null if the editor is destroyed elsewhere, so the destructor does not delete it a
    // second time.
    QPointer<LogicEdit> edit;
    QList<QDomDocument> sent;

    LogicEditor() { house.actors.addNames(&logicMgr, {NameTable::LogicConfig, NameTable::Logic}); }
    // The destructor body runs before the members are destroyed, so the editor goes while the
    // manager and the targets it was given still exist.
    ~LogicEditor() { delete edit; }

    // With addMode 1 and l_id 0 the editor starts a new rule; with addMode 0 it opens the stored
    // rule l_id, which must already be in the manager.
    LogicEdit *open(int lc_type, int actor_type, const QList<int> &actors, int addMode, int l_id)
    {
        edit = new LogicEdit(nullptr, RuleEdit::Services{nullptr, &house.targets, &house.names}, &logicMgr);
        // Connected before the rule is set, so no document is missed from then on. The editor is
        // also the context object, which ends the connection when it is destroyed.
        QObject::connect(edit, &LogicEdit::sendToServer, edit, [this](const QDomDocument &doc) { sent << doc; });
        edit->setLogicType(lc_type, actor_type, actors, addMode, l_id);
        return edit;
    }

    // Goes through the full settings transfer, which replaces the model: a second call drops the
    // rules of the first, so pass them all in one string.
    void store(const QString &rules)
    {
        logicMgr.settingsLogicConfig(
            element(QStringLiteral("<module name=\"logic\"><logicConfig>%1</logicConfig></module>").arg(rules)));
    }

    // One command on circuit 4, switched on.
    void addCommand()
    {
        // The target is picked first, then the command is chosen and added. findData returns -1
        // for a command the combo does not hold, and that would leave nothing selected.
        edit->actorItemClicked(house.target(ActorCircuit, 4));
        QComboBox *combo = edit->form().cmdTypeCombo;
        combo->setCurrentIndex(combo->findData(CmdOn));
        edit->cmdTypeChanged(combo->currentIndex());
        edit->cmdAddClicked();
    }

    // The error shown last, if any.
    QString error() const
    {
        // Earlier error pages may still be children of the central widget, so the last one found
        // is read.
        const QList<InfoPage *> pages = edit->form().centralwidget->findChildren<InfoPage *>();
        return pages.isEmpty() ? QString() : pages.last()->findChild<QLabel *>(QStringLiteral("ip_text"))->text();
    }

    // A page without a combo gives an empty list, which is what the motion and meter rows expect.
    QStringList comboTexts(int page) const
    {
        QStringList texts;
        if (QComboBox *combo = edit->eventPage(page).combo) {
            for (int i = 0; i < combo->count(); ++i)
                texts << combo->itemText(i);
        }
        return texts;
    }
};

// Serves both as stored input and as expected output, so the days must stay in the order the
// editor writes them.
const QString everyDay = QStringLiteral("<days><d day=\"1\"/><d day=\"2\"/><d day=\"3\"/><d day=\"4\"/><d day=\"5\"/>"
                                        "<d day=\"6\"/><d day=\"7\"/></days>");
// What addCommand() is expected to produce: command 1 on circuit 4, with cmd_data holding the
// values of a command nobody has adjusted.
const QString circuitOn = QStringLiteral("<cmd cmd_id=\"1\" cmd_type=\"1\" actor_id=\"4\" actor_type=\"10\" "
                                         "actor_vendor=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/>");

// The %1 placeholder occurs twice, so one argument fills both the opening and the closing tag. All
// arguments are replaced in a single pass, so a percent sign inside one of them is not expanded
// again.
QString request(const QString &command, const QString &attrs, const QString &days, const QString &actors,
                const QString &cmds)
{
    return QStringLiteral("<request><module name=\"logic\"><%1><logic %2>%3<actors>%4</actors><action>%5</action>"
                          "</logic></%1></module></request>")
        .arg(command, attrs, days, actors, cmds);
}

} // namespace

class LogicEditTest : public QObject
{
    Q_OBJECT

private slots:
    // Runs before every test function and data row. The singleton is shared by the whole process,
    // so addresses or a locale left by another test would otherwise carry over.
    void init()
    {
        Singleton::getInstance()->emailList.clear();
        Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland);
    }

    // A new rule of each kind: its page, the events offered, the values it
    // starts with, and the request it is saved with.
    void eventKinds_data()
    {
        QTest::addColumn<int>("lcType");
        QTest::addColumn<int>("actorType");
        QTest::addColumn<int>("page");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<int>("logicType");
        QTest::addColumn<int>("val2");

        QTest::newRow("rain") << 1 << 153 << 0 << QStringList{"Początek deszczu", "Koniec deszczu"} << 3 << 1;
        QTest::newRow("wind") << 1 << 156 << 1 << QStringList{"Początek wiatru", "Koniec wiatru"} << 5 << 1;
        QTest::newRow("dusk") << 1 << 150 << 2 << QStringList{"Wschód słońca", "Zachód słońca"} << 1 << 0;
        // The starting value 200 stands for 20.0 degrees, since temperatures are kept in tenths.
        QTest::newRow("temperature") << 2 << 151 << 3
                                     << QStringList{"Temperatura wyższa niż", "Temperatura niższa niż"} << 7 << 200;
        QTest::newRow("object") << 4 << 157 << 4 << QStringList{"Obiekt otwarty", "Obiekt zamkniety"} << 10 << 1;
        QTest::newRow("circuit") << 5 << 10 << 5 << QStringList{"Obwód właczony", "Obwód wyłączony"} << 11 << 1;
        QTest::newRow("blind") << 6 << 30 << 6 << QStringList{"Roleta otwarta", "Roleta zamknieta"} << 14 << 1;
        QTest::newRow("window") << 7 << 35 << 7 << QStringList{"Okno otwarte", "Okno zamknięte"} << 15 << 1;
        // The motion and meter kinds offer no choice of event, so the list is empty and the logic
        // type is fixed at 17 or 18.
        QTest::newRow("motion") << 8 << 60 << 8 << QStringList() << 17 << 1;
        QTest::newRow("meter") << 9 << 175 << 9 << QStringList() << 18 << 100;
    }

    void eventKinds()
    {
        QFETCH(int, lcType);
        QFETCH(int, actorType);
        QFETCH(int, page);
        QFETCH(QStringList, events);
        QFETCH(int, logicType);
        QFETCH(int, val2);

        LogicEditor e;
        LogicEdit *edit = e.open(lcType, actorType, {2, 3}, 1, 0);
        QCOMPARE(edit->eventPages()->currentIndex(), page);
        QCOMPARE(e.comboTexts(page), events);
        QCOMPARE(edit->logicType(), logicType);
        QCOMPARE(edit->logicVal1(), 0);
        QCOMPARE(edit->logicVal2(), val2);
        QCOMPARE(edit->form().saveButton->text(), QStringLiteral("Dodaj zdarzenie"));
        QCOMPARE(edit->form().cancelButton->text(), QStringLiteral("Anuluj dodawanie"));
        QVERIFY(edit->dayPicker()->allDaysBox()->isChecked());
        QCOMPARE(edit->dayPicker()->daysList()->selectedItems().size(), 7);
        // The temperature page has an option too, its hysteresis, so the limit to pages below 3
        // keeps that row out of this check.
        if (const LogicEdit::EventPage &p = edit->eventPage(page); p.option && page < 3) {
            // Rain, wind and dusk values count only with their option on.
            QVERIFY(!p.box->isEnabled());
            QVERIFY(!p.up->isEnabled());
        }

        // A rule with neither a command nor a mail notice is refused on saving, so one command is
        // added first.
        e.addCommand();
        edit->saveClicked();
        QCOMPARE(e.sent.size(), 1);
        // The starting value is sent even while its option is off: rain goes out with logic_val1 0
        // and logic_val2 1.
        const QString attrs =
            QStringLiteral("lc_type=\"%1\" l_id=\"0\" active=\"1\" send_email=\"0\" email=\"\" logic_type=\"%2\" "
                           "logic_val1=\"0\" logic_val2=\"%3\" actor_type=\"%4\"")
                .arg(lcType)
                .arg(logicType)
                .arg(val2)
                .arg(actorType);
        // An empty diff means that the two documents agree; otherwise its text shows up in the
        // failure message.
        QCOMPARE(diff(e.sent.first(), request(QStringLiteral("addTask"), attrs, everyDay,
                                              QStringLiteral("<a actor_id=\"2\"/><a actor_id=\"3\"/>"), circuitOn)),
                 QString());
    }

    void valuesStayWithinTheirBounds_data()
    {
        QTest::addColumn<int>("lcType");
        QTest::addColumn<int>("actorType");
        QTest::addColumn<int>("low");
        QTest::addColumn<int>("high");
        QTest::newRow("rain") << 1 << 153 << 1 << 3600;
        QTest::newRow("wind") << 1 << 156 << 1 << 3600;
        QTest::newRow("dusk") << 1 << 150 << -1000 << 1000;
        // In tenths of a degree, so the range runs from -100.0 to 100.0.
        QTest::newRow("temperature") << 2 << 151 << -1000 << 1000;
        QTest::newRow("meter") << 9 << 175 << 1 << 10000;
    }

    // Opens a rule stored at the upper limit, checks that a step up changes nothing, then steps
    // down past the lower limit.
    void valuesStayWithinTheirBounds()
    {
        QFETCH(int, lcType);
        QFETCH(int, actorType);
        QFETCH(int, low);
        QFETCH(int, high);
        LogicEditor e;
        // logic_val1 is 1 to switch the option on, because the rain, wind and dusk values count
        // only then.
        e.store(QStringLiteral("<logic l_id=\"3\" active=\"1\" lc_type=\"%1\" actor_type=\"%2\" logic_type=\"0\" "
                               "logic_val1=\"1\" logic_val2=\"%3\">%4</logic>")
                    .arg(lcType)
                    .arg(actorType)
                    .arg(high)
                    .arg(everyDay));
        LogicEdit *edit = e.open(lcType, actorType, {1}, 0, 3);
        QCOMPARE(edit->logicVal2(), high);
        edit->logicVal2Up();
        QCOMPARE(edit->logicVal2(), high);
        // The save sends the value the box shows.
        const QDomElement rule =
            edit->saveRequest().documentElement().firstChildElement().firstChildElement().firstChildElement();
        // The three steps down from the root pass the module and the command to reach the logic
        // element. saveRequest() is read directly, so this rule needs no command to get past the
        // checks made on saving.
        QCOMPARE(rule.attribute(QStringLiteral("logic_val2")), QString::number(high));
        edit->logicVal2Down();
        QCOMPARE(edit->logicVal2(), high - 1);
        // Takes more steps than the range holds. For rain it is 3604 steps from 3599, while 3598
        // already reach 1, so the last six push against the limit.
        for (int i = 0; i < high - low + 5; ++i)
            edit->logicVal2Down();
        QCOMPARE(edit->logicVal2(), low);
    }

    // A stored value beyond the box opens as the box's nearer end and is
    // saved so; the arrows step from there.
    void storedValueOutsideTheBoxIsClamped_data()
    {
        // Each row stores a value outside the box on one side: 7200 for rain opens as 3600, and -3
        // for wind opens as 1.
        QTest::addColumn<int>("lcType");
        QTest::addColumn<int>("actorType");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("shown");
        QTest::newRow("meter above") << 9 << 175 << 9 << 50000 << 10000;
        QTest::newRow("wind below") << 1 << 156 << 1 << -3 << 1;
        QTest::newRow("rain above") << 1 << 153 << 0 << 7200 << 3600;
        QTest::newRow("dusk below") << 1 << 150 << 2 << -1500 << -1000;
        QTest::newRow("temperature above") << 2 << 151 << 3 << 1500 << 1000;
    }

    void storedValueOutsideTheBoxIsClamped()
    {
        QFETCH(int, lcType);
        QFETCH(int, actorType);
        QFETCH(int, page);
        QFETCH(int, stored);
        QFETCH(int, shown);
        LogicEditor e;
        // Unlike in the bounds test, the rule has a command, since saveClicked() would refuse it
        // without one and send nothing.
        e.store(QStringLiteral("<logic l_id=\"6\" active=\"1\" lc_type=\"%1\" actor_type=\"%2\" logic_type=\"0\" "
                               "logic_val1=\"1\" logic_val2=\"%3\">%4<actors><a actor_id=\"1\"/></actors>"
                               "<action>%5</action></logic>")
                    .arg(lcType)
                    .arg(actorType)
                    .arg(stored)
                    .arg(everyDay, circuitOn));
        LogicEdit *edit = e.open(lcType, actorType, {1}, 0, 6);
        QCOMPARE(edit->logicVal2(), shown);
        // The temperature box shows degrees in a double spin box, so its 100.0 is multiplied by
        // ten and rounded to compare with 1000. The other boxes hold the stored unit as an
        // integer.
        if (auto *temperature = qobject_cast<QDoubleSpinBox *>(edit->eventPage(page).box))
            QCOMPARE(qRound(temperature->value() * 10), shown);
        else
            QCOMPARE(qobject_cast<QSpinBox *>(edit->eventPage(page).box)->value(), shown);
        // The arrows step away from the end and back.
        stored > shown ? edit->logicVal2Down() : edit->logicVal2Up();
        // Steps count from the clamped value, not the stored one: the meter goes from 10000 to
        // 9999 although 50000 was stored, and wind goes from 1 to 2.
        QCOMPARE(edit->logicVal2(), stored > shown ? shown - 1 : shown + 1);
        // Goes back to the limit, so the request must carry the clamped value and neither the
        // stored one nor a neighbour.
        stored > shown ? edit->logicVal2Up() : edit->logicVal2Down();
        edit->saveClicked();
        QCOMPARE(e.sent.size(), 1);
        QCOMPARE(e.sent.first().elementsByTagName(QStringLiteral("logic")).at(0).toElement().attribute(
                     QStringLiteral("logic_val2")),
                 QString::number(shown));
    }

    void temperatureIsKeptInTenths()
    {
        LogicEditor e;
        LogicEdit *edit = e.open(2, 151, {1}, 1, 0);
        auto *box = qobject_cast<QDoubleSpinBox *>(edit->eventPage(3).box);
        QCOMPARE(box->value(), 20.0);
        QVERIFY(box->suffix().endsWith(QStringLiteral("C")));
        // The box works in degrees and the editor in tenths: 2.3 becomes 23 and -0.7 becomes -7. A
        // step up then adds one tenth, giving -6, and the box follows with -0.6.
        box->setValue(2.3);
        // Setting the box from code stands in for typing, so the slot that takes over an edited
        // value is called explicitly.
        edit->logicVal2Edited();
        QCOMPARE(edit->logicVal2(), 23);
        box->setValue(-0.7);
        edit->logicVal2Edited();
        QCOMPARE(edit->logicVal2(), -7);
        edit->logicVal2Up();
        QCOMPARE(box->value(), -0.6);
        // The hysteresis option is the first value.
        edit->eventPage(3).option->click();
        QCOMPARE(edit->logicVal1(), 1);
    }

    // A stored rule opens as stored: event, values, days; its meter value
    // is sent back untouched, its days in week order.
    void storedRuleOpensAsStored()
    {
        LogicEditor e;
        // Two rules are stored but only rule 6 is opened here, so the editor has to find its rule
        // by id. Its days are stored as 5 and 1, out of week order on purpose.
        e.store(QStringLiteral("<logic l_id=\"6\" active=\"1\" lc_type=\"9\" actor_type=\"175\" logic_type=\"18\" "
                               "logic_val1=\"0\" logic_val2=\"250\"><days><d day=\"5\"/><d day=\"1\"/></days>"
                               "<actors><a actor_id=\"1\"/></actors><action>%1</action></logic>"
                               "<logic l_id=\"7\" active=\"1\" lc_type=\"1\" actor_type=\"150\" logic_type=\"2\" "
                               "logic_val1=\"1\" logic_val2=\"-30\">%2<actors><a actor_id=\"1\"/></actors></logic>")
                    .arg(circuitOn, everyDay));
        LogicEdit *meter = e.open(9, 175, {1}, 0, 6);
        QCOMPARE(meter->form().saveButton->text(), QStringLiteral("Modyfikuj zdarzenie"));
        QCOMPARE(meter->logicVal2(), 250);
        QCOMPARE(qobject_cast<QSpinBox *>(meter->eventPage(9).box)->value(), 250);
        QVERIFY(!meter->dayPicker()->allDaysBox()->isChecked());
        QCOMPARE(meter->dayPicker()->daysList()->selectedItems().size(), 2);
        meter->saveClicked();
        // An existing rule goes out as modTask under its own id, and the days stored as 5, 1 come
        // back as 1, 5.
        QCOMPARE(diff(e.sent.first(),
                      request(QStringLiteral("modTask"),
                              QStringLiteral("lc_type=\"9\" l_id=\"6\" active=\"1\" send_email=\"0\" email=\"\" "
                                             "logic_type=\"18\" logic_val1=\"0\" logic_val2=\"250\" actor_type=\"175\""),
                              QStringLiteral("<days><d day=\"1\"/><d day=\"5\"/></days>"),
                              QStringLiteral("<a actor_id=\"1\"/>"),
                              circuitOn)),
                 QString());

        // A fresh instance, so that each editor is deleted by its own destructor.
        LogicEditor f;
        f.store(QStringLiteral("<logic l_id=\"7\" active=\"1\" lc_type=\"1\" actor_type=\"150\" logic_type=\"2\" "
                               "logic_val1=\"1\" logic_val2=\"-30\">%1<actors><a actor_id=\"1\"/></actors></logic>")
                    .arg(everyDay));
        LogicEdit *dusk = f.open(1, 150, {1}, 0, 7);
        // Logic type 2 is the second event of the dusk kind, and logic_val1 1 switches the option
        // on, which in turn enables the box.
        QCOMPARE(dusk->eventPage(2).combo->currentText(), QStringLiteral("Zachód słońca"));
        QVERIFY(dusk->eventPage(2).option->isChecked());
        QVERIFY(dusk->eventPage(2).box->isEnabled());
        // Another event keeps the shift.
        dusk->eventPage(2).combo->setCurrentIndex(0);
        // The events of this kind start at type 1, so combo index 0 gives logic type 1. The shift
        // of -30 belongs to the rule and not to the event, so it must survive the change.
        dusk->logicChanged(0);
        QCOMPARE(dusk->logicType(), 1);
        QCOMPARE(dusk->logicVal2(), -30);
    }

    // Wednesday unticked and ticked again: the days stay in week order, in
    // the editor and in the request.
    void daysKeepWeekOrder()
    {
        LogicEditor e;
        LogicEdit *edit = e.open(5, 10, {4}, 1, 0);
        QListWidget *days = edit->dayPicker()->daysList();
        // Row 2 is Wednesday, day 3. The selection is changed from code, so the day picker's click
        // slot is called by hand each time.
        days->item(2)->setSelected(false);
        edit->dayPicker()->dayItemClicked(days->item(2));
        QVERIFY(!edit->dayPicker()->allDaysBox()->isChecked());
        days->item(2)->setSelected(true);
        edit->dayPicker()->dayItemClicked(days->item(2));
        QVERIFY(edit->dayPicker()->allDaysBox()->isChecked());
        // If a day ticked again were simply appended, the list would read 1, 2, 4, 5, 6, 7, 3.
        QCOMPARE(edit->dayPicker()->days(), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
        e.addCommand();
        edit->saveClicked();
        // An indent of -1 writes the XML without line breaks or added spaces, so the day elements
        // can be matched as one string.
        QVERIFY(e.sent.first().toString(-1).contains(
            QStringLiteral("<days><d day=\"1\"/><d day=\"2\"/><d day=\"3\"/><d day=\"4\"/><d day=\"5\"/><d day=\"6\"/>"
                           "<d day=\"7\"/></days>")));
    }

    // Goes through the refusals one by one, repairing one fault before each new save, and checks
    // that nothing was sent until the last one.
    void savingChecksDaysEmailAndCommands()
    {
        LogicEditor e;
        LogicEdit *edit = e.open(5, 10, {4}, 1, 0);
        // The box starts ticked, so this click clears all seven days and the next one selects them
        // again.
        edit->dayPicker()->allDaysBox()->click();
        QVERIFY(edit->dayPicker()->days().isEmpty());
        // The rule lacks both days and commands at this point; the message about the days shows
        // that they are checked first.
        edit->saveClicked();
        QCOMPARE(e.error(), QStringLiteral("Proszę wybrać przynajmniej jeden dzień z listy w prawym górnym rogu"));
        edit->dayPicker()->allDaysBox()->click();
        edit->saveClicked();
        QCOMPARE(e.error(), QStringLiteral("Nie dodałeś żadnych komend do wykonania, ani powiadamiania mailem"));
        // Asking for a mail notice takes the place of a command, so the next refusal is about the
        // address, whose domain has no dot.
        edit->form().sendEmailCheckbox->click();
        edit->form().emailEdit->setText(QStringLiteral("jan@kowalski"));
        edit->emailEdited();
        edit->saveClicked();
        QCOMPARE(e.error(), QStringLiteral("Podany adres email jest nieprawidłowy"));
        QVERIFY(e.sent.isEmpty());
        edit->form().emailEdit->setText(QStringLiteral("jan@kowalski.pl"));
        edit->emailEdited();
        edit->saveClicked();
        // Still no command was added: a valid address with the notice switched on is enough to
        // save.
        QCOMPARE(e.sent.size(), 1);
    }

    // The rule went at the controller while it was being edited: nothing is sent.
    void ruleGoneWhileEditedIsNotSent()
    {
        LogicEditor e;
        // The rule has days and a command, so it would pass the checks on saving; only its
        // deletion can keep the request back.
        e.store(QStringLiteral("<logic l_id=\"3\" active=\"1\" lc_type=\"5\" actor_type=\"10\" logic_type=\"11\">"
                               "%1<action>%2</action></logic>")
                    .arg(everyDay, circuitOn));
        LogicEdit *edit = e.open(5, 10, {4}, 0, 3);
        // Removes rule 3 from the manager while the editor is still open on it, as a confirmed
        // deletion from the controller would.
        e.logicMgr.updateLogicInfo(
            element(QStringLiteral("<module name=\"logic\"><taskDeleted><logic l_id=\"3\"/></taskDeleted></module>")));
        edit->saveClicked();
        QVERIFY(e.sent.isEmpty());
    }

    void unknownKindShowsTheFirstPage()
    {
        LogicEditor e;
        // Each call accepts a single message, and an announced message that never comes fails the
        // test. The warning is therefore expected exactly twice while the editor opens.
        QTest::ignoreMessage(QtWarningMsg, "LogicEdit::setLogicWidgets unknown lc_type:3");
        QTest::ignoreMessage(QtWarningMsg, "LogicEdit::setLogicWidgets unknown lc_type:3");
        LogicEdit *edit = e.open(3, 10, {4}, 1, 0);
        // Kind 3 has no page of its own, so the editor stays on page 0 instead of failing.
        QCOMPARE(edit->eventPages()->currentIndex(), 0);
    }
};

TARVO_TEST(LogicEditTest)
#include "logic-edit-test.moc"
