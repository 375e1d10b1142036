#include "common/test-registry.h"
#include "core/actor-list-model.h"
#include "rule-tab-session.h"
#include "rules/cron-edit.h"
#include "rules/logic-edit.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>

using namespace RuleTabRig;

namespace {

// What changes the rule under the open editor: another panel's change in
// place, or the controller switching the rule off.
enum class Change { InPlace, SwitchedOff };

// The controller's word that rule id of the tab's module is off.
QDomDocument switchedOff(const Tab &tab, int id)
{
    const QString rule = tab.module == QLatin1String("motion") ? QStringLiteral("task") : tab.module;
    return document(QStringLiteral("<update><module name=\"%1\"><taskActivated><%2 %3=\"%4\" active=\"0\"/>"
                                   "</taskActivated></module></update>")
                        .arg(tab.module, rule, tab.idName)
                        .arg(id));
}

// A field of a rule element: an attribute, or the ids of a list (days,
// watched actors) joined in order.
QString valueOf(const QDomElement &rule, const QString &field)
{
    if (rule.hasAttribute(field))
        return rule.attribute(field);
    QStringList ids;
    for (QDomElement e = rule.firstChildElement(field).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        ids << e.attribute(field == QLatin1String("days") ? QStringLiteral("day") : QStringLiteral("actor_id"));
    return ids.join(QLatin1Char(','));
}

// The box the user ticks in the editor, and the field it sets to 1: the
// e-mail notice where the editor has one (to the address it offers), else
// the whole day of a motion-light binding.
QCheckBox *boxToTick(const RuleEdit *editor)
{
    return editor->form().sendEmailCheckbox->isVisible() ? editor->form().sendEmailCheckbox
                                                         : editor->findChild<QCheckBox *>(QStringLiteral("allDayBox"));
}

QString tickedField(const RuleEdit *editor)
{
    return editor->form().sendEmailCheckbox->isVisible() ? QStringLiteral("send_email") : QStringLiteral("mc_all_day");
}

// Another panel moves timed rule id (a single date, 2026-12-24) to 18:00.
QDomDocument movedTo1800(int id)
{
    return request(QStringLiteral("cron"), QStringLiteral("<modTaskDate><cron c_id=\"%1\" date_type=\"2\" "
                                                          "date=\"2026-12-24\" time=\"18:00\"><days/></cron>"
                                                          "</modTaskDate>")
                                               .arg(id));
}

// The commands of a rule element, each as "actor_type:actor_id:cmd_type",
// in order.
QStringList commandsOf(const QDomElement &rule)
{
    QStringList cmds;
    const QDomElement list = rule.lastChildElement();
    for (QDomElement cmd = list.firstChildElement(QStringLiteral("cmd")); !cmd.isNull();
         cmd = cmd.nextSiblingElement(QStringLiteral("cmd")))
        cmds << QStringLiteral("%1:%2:%3").arg(cmd.attribute(QStringLiteral("actor_type")),
                                               cmd.attribute(QStringLiteral("actor_id")),
                                               cmd.attribute(QStringLiteral("cmd_type")));
    return cmds;
}

// Another panel's save of the rule the editor would save now, with one
// command more at the end: circuit 5 on.
QDomDocument withCommandAdded(QDomDocument save)
{
    QDomElement list = save.documentElement().firstChildElement().firstChildElement().firstChildElement().lastChildElement();
    QDomElement cmd = save.createElement(QStringLiteral("cmd"));
    const QList<QPair<QString, QString>> attributes{{QStringLiteral("cmd_id"), QString::number(list.childNodes().count() + 1)},
                                                    {QStringLiteral("cmd_type"), QStringLiteral("1")},
                                                    {QStringLiteral("actor_id"), QStringLiteral("5")},
                                                    {QStringLiteral("actor_type"), QStringLiteral("10")},
                                                    {QStringLiteral("actor_vendor"), QStringLiteral("1")},
                                                    {QStringLiteral("cmd_data"), QStringLiteral("100x100x100x200x0x0x0")}};
    for (const auto &attribute : attributes)
        cmd.setAttribute(attribute.first, attribute.second);
    list.appendChild(cmd);
    return save;
}

// A tap on a target of the editor's list, where the user sees it.
bool tapTarget(RuleEdit *editor, int actor_type, int actor_id)
{
    QListView *targets = editor->form().actorList;
    const auto *model = qobject_cast<const ActorListModel *>(targets->model());
    const QModelIndex index = model ? model->index(model->findRow(actor_type, actor_id)) : QModelIndex();
    if (!index.isValid())
        return false;
    PageReveal::showRow(targets, index);
    QTest::mouseClick(targets->viewport(), Qt::LeftButton, Qt::NoModifier, targets->visualRect(index).center());
    return editor->commandBuffer().actor_id == actor_id;
}

// What the user builds in the command editor when another panel adds a
// command to the rule.
enum class Building { NewCommand, FirstChanged };

} // namespace

// A rule editor open on a stored rule while the rule changes under it, by
// another kind of message than the editor's own save.
class RuleEditorFollowsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void followsItsRule_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("changedFirst");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            for (bool changedFirst : {false, true}) {
                const char *state = changedFirst ? "editor changed" : "editor unchanged";
                const QString tab = QString::fromLatin1(prefix);
                QTest::addRow("%s, %s, %s", prefix, qPrintable(tabNamed(tab).change), state)
                    << tab << int(Change::InPlace) << changedFirst;
                QTest::addRow("%s, switched off, %s", prefix, state) << tab << int(Change::SwitchedOff) << changedFirst;
            }
        }
    }

    // The editor is open on the chosen rule, changed by the user (a box
    // ticked) or not, when the rule changes under it: another panel moves a
    // timed rule to 05:05 on Wednesday or has a logic rule or binding watch
    // sensor 4 instead, or the controller switches the rule off. The editor
    // shows the time and the active flag as changed; a changed one keeps the
    // user's box, its save lit, an unchanged one is not lit. Its save (the
    // box ticked) sends the user's box with what the controller holds now in
    // every field the user did not touch: never the time, days, sensors or
    // active flag it was opened with.
    void followsItsRule()
    {
        QFETCH(QString, tab);
        QFETCH(int, change);
        QFETCH(bool, changedFirst);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        const QString text = rig.textOf(rig.tab.chosen);
        QPointer<RuleEdit> editor = rig.openEditor();
        QVERIFY(editor);
        QCheckBox *box = boxToTick(editor);
        QVERIFY(box && !box->isChecked());
        QVERIFY(editor->form().activeBox->isChecked());
        if (changedFirst)
            tapBox(box);

        // The fields the change sets, as the save must send them.
        QMap<QString, QString> wanted;
        if (Change(change) == Change::SwitchedOff) {
            rig.session.server->broadcast(switchedOff(rig.tab, rig.tab.chosen));
            wanted.insert(QStringLiteral("active"), QStringLiteral("0"));
        } else {
            QVERIFY(rig.other->send(rig.tab.changeOf(rig.tab.chosen)));
            if (rig.tab.module == QLatin1String("cron")) {
                wanted.insert(QStringLiteral("time"), QStringLiteral("05:05"));
                wanted.insert(QStringLiteral("days"), QStringLiteral("3"));
            } else {
                wanted.insert(QStringLiteral("actors"), QStringLiteral("4"));
            }
            wanted.insert(QStringLiteral("active"), QStringLiteral("1"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();

        QVERIFY(editor);
        QCOMPARE(box->isChecked(), changedFirst);
        QCOMPARE(editorOffered(editor), changedFirst);
        QCOMPARE(editor->form().activeBox->isChecked(), Change(change) == Change::InPlace);
        if (Change(change) == Change::InPlace && rig.tab.module == QLatin1String("cron"))
            QVERIFY(static_cast<CronEdit *>(editor.data())->timeDescLabel()->text().contains(QStringLiteral("05:05")));

        if (!changedFirst)
            tapBox(box);
        QVERIFY(editorOffered(editor));
        wanted.insert(tickedField(editor), QStringLiteral("1"));
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        const QDomElement rule = saved.firstChildElement();
        QCOMPARE(rule.attribute(rig.tab.idName), QString::number(rig.tab.chosen));
        for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
            QCOMPARE(valueOf(rule, it.key()), it.value());
    }

    void typingKept_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("field"); // typed into, with no Enter
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("change");
        QTest::addColumn<QStringList>("wanted"); // field=value, as the save sends them
        QTest::newRow("cc, e-mail typed, another panel moves the hour")
            << "cc" << 3 << "emailEdit" << ".pl" << int(Change::InPlace)
            << QStringList{"email=jan.kowalski@example.com.pl", "time=18:00", "date=2026-12-24", "active=1"};
        QTest::newRow("lc, threshold typed, switched off")
            << "lc" << 3 << "tempValueBox" << "-7.5" << int(Change::SwitchedOff)
            << QStringList{"logic_val2=-75", "active=0", "email=jan.kowalski@example.com", "logic_val1=1"};
        QTest::newRow("lc, e-mail typed, switched off")
            << "lc" << 3 << "emailEdit" << ".pl" << int(Change::SwitchedOff)
            << QStringList{"email=jan.kowalski@example.com.pl", "active=0", "logic_val2=-50"};
    }

    // The user types into the editor's field and has not ended the typing
    // (no Enter, the focus kept) when the rule changes under it. The field
    // keeps what was typed, the change shows, the save is lit, and the save
    // sends what was typed with the other panel's or the controller's
    // change.
    void typingKept()
    {
        QFETCH(QString, tab);
        QFETCH(int, rule);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(int, change);
        QFETCH(QStringList, wanted);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rule));
        const QString text = rig.textOf(rule);
        QPointer<RuleEdit> editor = rig.openEditor();
        QVERIFY(editor);
        QWidget *typedInto = editor->findChild<QWidget *>(field);
        QVERIFY(typedInto && typedInto->isEnabled());
        QString shownBefore;
        if (auto *line = qobject_cast<QLineEdit *>(typedInto)) {
            shownBefore = line->text() + typed;
            line->setFocus();
            line->end(false);
        } else {
            shownBefore = typed;
            static_cast<QAbstractSpinBox *>(typedInto)->selectAll();
        }
        QTest::keyClicks(typedInto, typed);
        QVERIFY(editorOffered(editor));

        if (Change(change) == Change::SwitchedOff)
            rig.session.server->broadcast(switchedOff(rig.tab, rule));
        else
            QVERIFY(rig.other->send(movedTo1800(rule)));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rule) != text, waitMs);
        QCoreApplication::processEvents();

        QVERIFY(editor);
        if (auto *line = qobject_cast<QLineEdit *>(typedInto))
            QCOMPARE(line->text(), shownBefore);
        else
            QCOMPARE(static_cast<QDoubleSpinBox *>(typedInto)->value(), typed.toDouble());
        QCOMPARE(editor->form().activeBox->isChecked(), Change(change) == Change::InPlace);
        if (Change(change) == Change::InPlace)
            QVERIFY(static_cast<CronEdit *>(editor.data())->timeDescLabel()->text().contains(QStringLiteral("18:00")));
        QVERIFY(editorOffered(editor));

        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        const QDomElement sentRule = saved.firstChildElement();
        QCOMPARE(sentRule.attribute(rig.tab.idName), QString::number(rule));
        for (const QString &pair : wanted)
            QCOMPARE(pair.section(QLatin1Char('='), 0, 0) + QLatin1Char('=') + valueOf(sentRule, pair.section(QLatin1Char('='), 0, 0)), pair);
    }

    void commandBeingBuiltKept_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("building");
        QTest::addColumn<int>("circuit"); // the new command's
        for (const char *prefix : {"cc", "lc"}) {
            QTest::addRow("%s, circuit 2 on picked, Dodaj lit", prefix)
                << QString::fromLatin1(prefix) << int(Building::NewCommand) << 2;
            QTest::addRow("%s, command 1 changed to off, Modyfikuj pending", prefix)
                << QString::fromLatin1(prefix) << int(Building::FirstChanged) << 0;
        }
        // A binding's first command, circuit 2 on, has no other command.
        QTest::newRow("mc, circuit 3 on picked, Dodaj lit") << "mc" << int(Building::NewCommand) << 3;
    }

    // The user builds a command in the editor (a circuit and "Włącz" picked,
    // "Dodaj" lit; or the first command, circuit on, changed to "Wyłącz",
    // "Modyfikuj" pending) when another panel adds a command to the rule.
    // The list shows the added command; the command being built stays the
    // user's: the command picked, the row chosen, the button lit. Added or
    // modified, the save sends the user's command with the other panel's.
    void commandBeingBuiltKept()
    {
        QFETCH(QString, tab);
        QFETCH(int, building);
        QFETCH(int, circuit);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        const QString text = rig.textOf(rig.tab.chosen);
        QPointer<RuleEdit> editor = rig.openEditor();
        QVERIFY(editor);
        const QDomDocument otherSave = withCommandAdded(editor->saveRequest());
        QStringList stored = commandsOf(editor->saveRequest().documentElement().firstChildElement().firstChildElement().firstChildElement());
        QVERIFY(stored.first().endsWith(QStringLiteral(":1")));
        const RuleEdit::Form &form = editor->form();
        QString chosenRow;
        if (Building(building) == Building::NewCommand) {
            QVERIFY(tapTarget(editor, ActorCircuit, circuit));
            QVERIFY(E2eRig::choose(form.cmdTypeCombo, CmdOn));
            QVERIFY(form.cmdAddButton->isEnabled());
        } else {
            QListWidgetItem *first = form.cmdListWidget->item(0);
            chosenRow = first->text();
            E2eRig::tapRow(form.cmdListWidget, first);
            QVERIFY(E2eRig::choose(form.cmdTypeCombo, CmdOff));
            QVERIFY(form.cmdModButton->isEnabled() && form.cmdModButton->property("active").toBool());
        }
        const QString picked = form.cmdTypeCombo->currentText();

        QVERIFY(rig.other->send(otherSave));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();

        QVERIFY(editor);
        QCOMPARE(form.cmdListWidget->count(), stored.size() + 1);
        QCOMPARE(form.cmdTypeCombo->currentText(), picked);
        QCOMPARE(form.cmdTypeCombo->currentData().toInt(), editor->commandBuffer().cmd_type);
        QVERIFY(!editorOffered(editor));
        stored << QStringLiteral("10:5:1");
        if (Building(building) == Building::NewCommand) {
            QCOMPARE(editor->commandBuffer().actor_id, circuit);
            QVERIFY(form.cmdAddButton->isEnabled());
            QVERIFY(form.cmdListWidget->selectedItems().isEmpty());
            E2eRig::tap(form.cmdAddButton);
            stored << QStringLiteral("10:%1:%2").arg(circuit).arg(CmdOn);
        } else {
            QVERIFY(form.cmdModButton->isEnabled() && form.cmdModButton->property("active").toBool());
            QCOMPARE(form.cmdListWidget->selectedItems().size(), 1);
            QCOMPARE(form.cmdListWidget->selectedItems().first()->text(), chosenRow);
            QCOMPARE(form.cmdListWidget->row(form.cmdListWidget->selectedItems().first()), 0);
            E2eRig::tap(form.cmdModButton);
            stored.first() = stored.first().section(QLatin1Char(':'), 0, 1) + QStringLiteral(":%1").arg(CmdOff);
        }
        QVERIFY(editorOffered(editor));
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        QCOMPARE(commandsOf(saved.firstChildElement()), stored);
    }

    void modifiedCommandGone_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::newRow("cc") << "cc";
        QTest::newRow("lc") << "lc";
    }

    // The first command changed to "Wyłącz", "Modyfikuj" pending, when
    // another panel points that command at circuit 5: the command the user
    // modified is gone, so no row is chosen and "Modyfikuj" is out; what the
    // user built stays, "Dodaj" lit, and added it is saved beside the other
    // panel's command.
    void modifiedCommandGone()
    {
        QFETCH(QString, tab);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        const QString text = rig.textOf(rig.tab.chosen);
        QPointer<RuleEdit> editor = rig.openEditor();
        QVERIFY(editor);
        QDomDocument otherSave = editor->saveRequest();
        QDomElement firstCmd = otherSave.documentElement().firstChildElement().firstChildElement().firstChildElement()
                                   .lastChildElement().firstChildElement();
        firstCmd.setAttribute(QStringLiteral("actor_id"), 5);
        QStringList stored = commandsOf(editor->saveRequest().documentElement().firstChildElement().firstChildElement().firstChildElement());
        const QString built = stored.first().section(QLatin1Char(':'), 0, 1) + QStringLiteral(":%1").arg(CmdOff);
        const RuleEdit::Form &form = editor->form();
        E2eRig::tapRow(form.cmdListWidget, form.cmdListWidget->item(0));
        QVERIFY(E2eRig::choose(form.cmdTypeCombo, CmdOff));
        QVERIFY(form.cmdModButton->isEnabled() && form.cmdModButton->property("active").toBool());

        QVERIFY(rig.other->send(otherSave));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();

        QVERIFY(editor);
        QVERIFY(form.cmdListWidget->selectedItems().isEmpty());
        QVERIFY(!form.cmdModButton->isEnabled());
        QVERIFY(form.cmdAddButton->isEnabled());
        QCOMPARE(form.cmdTypeCombo->currentData().toInt(), int(CmdOff));
        E2eRig::tap(form.cmdAddButton);
        stored.first() = QStringLiteral("10:5:1");
        stored << built;
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        QCOMPARE(commandsOf(saved.firstChildElement()), stored);
    }
};

TARVO_TEST(RuleEditorFollowsE2eTest)
#include "rule-editor-follows-e2e-test.moc"
