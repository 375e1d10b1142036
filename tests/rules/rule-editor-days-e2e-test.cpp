#include "common/test-registry.h"
#include "rule-tab-session.h"
#include "rules/logic-edit.h"
#include "rules/motion-edit.h"
#include "rules/rule-days.h"

using namespace RuleTabRig;

namespace {

// The chosen rule of the tab (logic rule 5, binding 1) as another panel saves
// it, with these days; the rest as the sample house holds it.
QDomDocument savedWithDays(const Tab &tab, const QString &days)
{
    const QString cmd = QStringLiteral("<cmd cmd_id=\"1\" cmd_type=\"1\" actor_id=\"8\" actor_type=\"10\" actor_vendor=\"1\" "
                                       "cmd_data=\"100x100x100x200x0x0x0\"/>");
    if (tab.module == QLatin1String("logic"))
        return request(tab.module, QStringLiteral("<modTask><logic l_id=\"%1\" active=\"1\" email=\"\" send_email=\"0\" "
                                                  "lc_type=\"8\" actor_type=\"60\" logic_type=\"17\" logic_val1=\"0\" "
                                                  "logic_val2=\"1\"><days>%2</days><actors><a actor_id=\"2\"/></actors>"
                                                  "<action>%3</action></logic></modTask>")
                                       .arg(tab.chosen)
                                       .arg(days, cmd));
    return request(tab.module, QStringLiteral("<modTask><motion mc_id=\"%1\" active=\"1\" mc_type=\"1\" actor_type=\"60\" "
                                              "mc_time=\"5\" mc_all_day=\"0\" mc_from_dusk=\"1\" mc_till_dawn=\"1\" "
                                              "mc_from_offset=\"0\" mc_to_offset=\"0\" mc_from_time=\"18:00\" "
                                              "mc_to_time=\"06:00\"><days>%2</days><actors><a actor_id=\"2\"/></actors>"
                                              "<assign>%3</assign></motion></modTask>")
                                   .arg(tab.chosen)
                                   .arg(days, cmd));
}

// The days a rule element carries, in order.
QList<int> daysOf(const QDomElement &rule)
{
    QList<int> days;
    const QDomElement list = rule.firstChildElement(QStringLiteral("days"));
    for (QDomElement d = list.firstChildElement(); !d.isNull(); d = d.nextSiblingElement())
        days << d.attribute(QStringLiteral("day")).toInt();
    return days;
}

RuleDays *dayPickerOf(RuleEdit *editor)
{
    if (auto *logic = qobject_cast<LogicEdit *>(editor))
        return logic->dayPicker();
    return qobject_cast<MotionEdit *>(editor)->dayPicker();
}

// A finger's tap on the row of a week day (1 Monday … 7 Sunday).
void tapDay(RuleDays *picker, int day)
{
    QListWidget *list = picker->daysList();
    QListWidgetItem *item = list->item(day - 1);
    const bool selected = item->isSelected();
    E2eRig::tapRow(list, item);
    QTRY_COMPARE(item->isSelected(), !selected);
}

enum class Edit { Retick, NewDay };

} // namespace

// The week days in the logic-rule and motion-light editors against what the
// controller holds: kept in week order in the editor and in the request, and
// the save lit only while the days differ from the controller's as a set.
class RuleEditorDaysE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void daysInWeekOrder_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("held");
        QTest::addColumn<int>("edit");
        QTest::addColumn<QList<int>>("sent");
        const QString weekOrder = QStringLiteral("<d day=\"2\"/><d day=\"4\"/><d day=\"6\"/>");
        // The same days out of order, one twice, with two that are no week day.
        const QString outOfOrder =
            QStringLiteral("<d day=\"6\"/><d day=\"9\"/><d day=\"2\"/><d day=\"x\"/><d day=\"4\"/><d day=\"2\"/>");
        for (const char *prefix : {"lc", "mc"}) {
            const QString tab = QString::fromLatin1(prefix);
            QTest::addRow("%s, held in week order, a day unticked and ticked again", prefix)
                << tab << weekOrder << int(Edit::Retick) << QList<int>{2, 4, 6};
            QTest::addRow("%s, held out of order, a day unticked and ticked again", prefix)
                << tab << outOfOrder << int(Edit::Retick) << QList<int>{2, 4, 6};
            QTest::addRow("%s, held in week order, a new day", prefix)
                << tab << weekOrder << int(Edit::NewDay) << QList<int>{1, 2, 4, 6};
            QTest::addRow("%s, held out of order, a new day", prefix)
                << tab << outOfOrder << int(Edit::NewDay) << QList<int>{1, 2, 4, 6};
        }
    }

    // Another panel saved the chosen rule on Tuesday, Thursday and Saturday.
    // Its editor opens with those days, its save unlit. Thursday unticked
    // lights the save, ticked again puts it out; Monday ticked lights it. The
    // save sends the days in week order.
    void daysInWeekOrder()
    {
        QFETCH(QString, tab);
        QFETCH(QString, held);
        QFETCH(int, edit);
        QFETCH(QList<int>, sent);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        const QString text = rig.textOf(rig.tab.chosen);
        QVERIFY(rig.other->send(savedWithDays(rig.tab, held)));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QVERIFY(rig.choose(rig.tab.chosen));
        RuleEdit *editor = rig.openEditor();
        QVERIFY(editor);
        RuleDays *days = dayPickerOf(editor);
        QCOMPARE(days->days(), (QList<int>{2, 4, 6}));
        QVERIFY(!editorOffered(editor));

        if (Edit(edit) == Edit::Retick) {
            tapDay(days, 4);
            QVERIFY(editorOffered(editor));
            tapDay(days, 4);
            QVERIFY(!editorOffered(editor));
        } else {
            tapDay(days, 1);
            QVERIFY(editorOffered(editor));
        }
        QCOMPARE(days->days(), sent);
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        QCOMPARE(saved.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.chosen));
        QCOMPARE(daysOf(saved.firstChildElement()), sent);
    }
};

TARVO_TEST(RuleEditorDaysE2eTest)
#include "rule-editor-days-e2e-test.moc"
