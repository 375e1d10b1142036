#include "common/test-registry.h"
#include "rule-tab-session.h"
#include "rules/cron-edit.h"

#include <QLabel>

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
};

TARVO_TEST(RuleEditorFollowsE2eTest)
#include "rule-editor-follows-e2e-test.moc"
