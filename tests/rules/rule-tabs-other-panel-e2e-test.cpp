#include "common/test-registry.h"
#include "rule-tab-session.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"

using namespace RuleTabRig;

namespace {
enum class Change { Modify, Delete, Add };
// Who changed the chosen rule, and what the user had done to it.
enum class ChangedBy { OtherPanel, OtherPanelOnAChange, OtherPanelAfterARefusal, ThisPage };
// Where the user went after sending a change of the chosen rule.
enum class GoneOn { ToAnother, AndBack, ThenOtherPanel };

} // namespace

// Another panel's change, confirmed to every panel, against what the user has
// chosen and changed on a rule tab; and the tab's own changes.
class RuleTabsOtherPanelE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void anotherRulesChangeLeavesTheEdit_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("change");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            QTest::addRow("%s, modified", prefix) << QString::fromLatin1(prefix) << int(Change::Modify);
            QTest::addRow("%s, deleted", prefix) << QString::fromLatin1(prefix) << int(Change::Delete);
        }
        QTest::addRow("cc, added") << QStringLiteral("cc") << int(Change::Add);
    }

    // Another panel changes, deletes or adds another rule while the user has
    // chosen a rule and changed it in place: its row follows, and the chosen
    // rule, its row, the change, the description and the plan's marks stay,
    // so that the user's next tap sends the user's change of that rule.
    void anotherRulesChangeLeavesTheEdit()
    {
        QFETCH(QString, tab);
        QFETCH(int, change);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        rig.changeInForm();
        QVERIFY(rig.changed());
        const QStringList edited = tabState(rig.page, rig.plan);
        const int rowCount = rig.rules->rowCount();
        const QString otherText = rig.textOf(rig.tab.other);

        switch (Change(change)) {
        case Change::Modify:
            QVERIFY(rig.other->send(rig.tab.changeOf(rig.tab.other)));
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.other) != otherText, waitMs);
            break;
        case Change::Delete:
            QVERIFY(rig.other->send(rig.tab.deletionOf(rig.tab.other)));
            QTRY_COMPARE_WITH_TIMEOUT(rig.rules->rowCount(), rowCount - 1, waitMs);
            break;
        case Change::Add:
            QVERIFY(rig.other->send(request(QStringLiteral("cron"),
                                            QStringLiteral("<addTask><cron c_id=\"0\" date_type=\"1\" date=\"2026-01-01\" "
                                                           "time=\"09:15\" active=\"1\" send_email=\"0\" email=\"\"><days>"
                                                           "<d day=\"2\"/></days><action><cmd cmd_id=\"1\" cmd_type=\"1\" "
                                                           "actor_id=\"2\" actor_type=\"10\" actor_vendor=\"1\" cmd_data="
                                                           "\"100x100x100x200x0x0x0\"/></action></cron></addTask>"))));
            QTRY_COMPARE_WITH_TIMEOUT(rig.rules->rowCount(), rowCount + 1, waitMs);
            break;
        }
        QCoreApplication::processEvents();

        QCOMPARE(tabState(rig.page, rig.plan), edited);
        QCOMPARE(rig.chosenId(), rig.tab.chosen);
        QCOMPARE(rig.chosenRows(), QList<int>{rig.rowOf(rig.tab.chosen)});
        QVERIFY(rig.changed());
        const QDomElement sent = rig.sendChange();
        QCOMPARE(sent.tagName(), rig.tab.change);
        QCOMPARE(sent.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.chosen));
    }

    void chosenRuleChanged_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("by");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            const QString tab = QString::fromLatin1(prefix);
            QTest::addRow("%s, by another panel", prefix) << tab << int(ChangedBy::OtherPanel);
            QTest::addRow("%s, by another panel, changed in the form", prefix) << tab << int(ChangedBy::OtherPanelOnAChange);
            QTest::addRow("%s, by another panel after a save left unanswered", prefix)
                << tab << int(ChangedBy::OtherPanelAfterARefusal);
            QTest::addRow("%s, by this page", prefix) << tab << int(ChangedBy::ThisPage);
        }
    }

    // The chosen rule is changed. Shown unchanged, or showing what the tab
    // sent and had answered, the tab shows it as saved, whole, as choosing it
    // again shows it (form, change flag, description, marks). Changed in the
    // form and not sent, the user's change stays, offered to be saved, and
    // the next tap sends it with the other panel's values in the fields the
    // user did not change (a timed rule's days); a change sent and still
    // waiting (refused without a word, as far as the tab can tell) stays
    // whole, since another panel's change that comes meanwhile was made
    // before it.
    void chosenRuleChanged()
    {
        QFETCH(QString, tab);
        QFETCH(int, by);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        if (ChangedBy(by) != ChangedBy::OtherPanel)
            rig.changeInForm();
        const QString text = rig.textOf(rig.tab.chosen);
        const QStringList edited = rig.shownValues();
        switch (ChangedBy(by)) {
        case ChangedBy::ThisPage:
            QVERIFY(!rig.sendChange().isNull());
            break;
        case ChangedBy::OtherPanelAfterARefusal:
            rig.session.server->options().leaveUnanswered[rig.tab.change] = 1;
            QVERIFY(!rig.sendChange().isNull());
            QVERIFY(rig.other->send(rig.tab.changeOf(rig.tab.chosen)));
            break;
        case ChangedBy::OtherPanel:
        case ChangedBy::OtherPanelOnAChange:
            QVERIFY(rig.other->send(rig.tab.changeOf(rig.tab.chosen)));
            break;
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();

        QCOMPARE(rig.chosenId(), rig.tab.chosen);
        if (ChangedBy(by) == ChangedBy::OtherPanelOnAChange || ChangedBy(by) == ChangedBy::OtherPanelAfterARefusal) {
            QVERIFY(rig.changed());
            QVERIFY(rig.saveOffered());
            QStringList expected = edited;
            if (ChangedBy(by) == ChangedBy::OtherPanelOnAChange && rig.tab.module == QLatin1String("cron"))
                expected = QStringList{edited.first()} + sentValues(rig.tab.changeOf(rig.tab.chosen).documentElement()
                                                                        .firstChildElement()
                                                                        .firstChildElement())
                                                             .mid(1);
            QCOMPARE(rig.shownValues(), expected);
            const QDomElement sent = rig.sendChange();
            QCOMPARE(sent.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.chosen));
            QCOMPARE(sentValues(sent), expected);
            return;
        }
        const QStringList shown = tabState(rig.page, rig.plan);
        QVERIFY(!rig.changed());
        QVERIFY(rig.choose(rig.tab.chosen));
        QCoreApplication::processEvents();
        QCOMPARE(shown, tabState(rig.page, rig.plan));
    }

    void changedAgainBeforeTheOwnAnswer_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("delayMs");
        QTest::addColumn<bool>("sentAgain");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            QTest::addRow("%s", prefix) << QString::fromLatin1(prefix) << 0 << false;
            QTest::addRow("%s, answered late", prefix) << QString::fromLatin1(prefix) << lateMs << false;
            QTest::addRow("%s, sent again, answered late", prefix) << QString::fromLatin1(prefix) << lateMs << true;
        }
    }

    // The user sends a change of the chosen rule and changes it again before
    // the controller confirms the first, however late: the confirmation
    // leaves the second change in the form, still to be sent, and the next
    // tap sends it. A second change already sent stays offered to be saved
    // until its own answer shows it saved.
    void changedAgainBeforeTheOwnAnswer()
    {
        QFETCH(QString, tab);
        QFETCH(int, delayMs);
        QFETCH(bool, sentAgain);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        rig.changeInForm();
        const QString text = rig.textOf(rig.tab.chosen);
        rig.session.server->options().replyDelayMs = delayMs;
        const QDomElement first = rig.sendChange();
        QVERIFY(!first.isNull());
        rig.changeInForm();
        const QStringList edited = tabState(rig.page, rig.plan);
        QDomElement second;
        if (sentAgain) {
            // Its answer comes well after the first one's.
            rig.session.server->options().replyDelayMs = 3 * delayMs;
            second = rig.sendChange();
            QVERIFY(sentValues(second) != sentValues(first));
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();

        QVERIFY(rig.changed());
        QCOMPARE(tabState(rig.page, rig.plan).filter(QStringLiteral("Button")), edited.filter(QStringLiteral("Button")));
        if (sentAgain) {
            QCOMPARE(rig.shownValues(), sentValues(second));
            const QString firstSaved = rig.textOf(rig.tab.chosen);
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != firstSaved, waitMs);
            QCoreApplication::processEvents();
            QVERIFY(!rig.changed());
            QCOMPARE(rig.shownValues(), sentValues(second));
            return;
        }
        second = rig.sendChange();
        QCOMPARE(second.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.chosen));
        QVERIFY(sentValues(second) != sentValues(first));
    }

    void ownAnswerAfterGoingOn_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("then");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            QTest::addRow("%s, on another rule", prefix) << QString::fromLatin1(prefix) << int(GoneOn::ToAnother);
            QTest::addRow("%s, back on the rule", prefix) << QString::fromLatin1(prefix) << int(GoneOn::AndBack);
            QTest::addRow("%s, then another panel's change", prefix)
                << QString::fromLatin1(prefix) << int(GoneOn::ThenOtherPanel);
        }
    }

    // The user sends a change of the chosen rule and goes on to another rule
    // before the controller's late answer. On the other rule, changed in
    // place, the answer leaves that rule and its change: the next tap sends
    // it. Back on the rule, chosen anew, it shows what was sent, not the rule
    // as it was before the save, marked unsaved, and the answer shows the
    // rule as saved, with nothing to send. An
    // answer that came while the user was on the other rule is done with: a
    // later change of the rule by another panel shows as that panel's.
    void ownAnswerAfterGoingOn()
    {
        QFETCH(QString, tab);
        QFETCH(int, then);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        rig.changeInForm();
        const QString text = rig.textOf(rig.tab.chosen);
        rig.session.server->options().replyDelayMs = lateMs;
        const QDomElement first = rig.sendChange();
        QVERIFY(!first.isNull());
        QVERIFY(rig.choose(rig.tab.other));

        switch (GoneOn(then)) {
        case GoneOn::ToAnother: {
            rig.changeInForm();
            const QStringList edited = tabState(rig.page, rig.plan);
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
            QCoreApplication::processEvents();
            QCOMPARE(tabState(rig.page, rig.plan), edited);
            QCOMPARE(rig.chosenId(), rig.tab.other);
            QVERIFY(rig.changed());
            const QDomElement sent = rig.sendChange();
            QCOMPARE(sent.tagName(), rig.tab.change);
            QCOMPARE(sent.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.other));
            return;
        }
        case GoneOn::AndBack:
            QVERIFY(rig.choose(rig.tab.chosen));
            QCOMPARE(rig.shownValues(), sentValues(first));
            // Unsaved until the controller holds it.
            QVERIFY(rig.changed());
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
            break;
        case GoneOn::ThenOtherPanel: {
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
            rig.session.server->options().replyDelayMs = 0;
            QVERIFY(rig.choose(rig.tab.chosen));
            const QString saved = rig.textOf(rig.tab.chosen);
            QVERIFY(rig.other->send(rig.tab.changeOf(rig.tab.chosen)));
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != saved, waitMs);
            break;
        }
        }
        QCoreApplication::processEvents();

        const QStringList shown = tabState(rig.page, rig.plan);
        QVERIFY(!rig.changed());
        QCOMPARE(rig.chosenId(), rig.tab.chosen);
        QVERIFY(rig.choose(rig.tab.chosen));
        QCoreApplication::processEvents();
        QCOMPARE(shown, tabState(rig.page, rig.plan));
    }

    void changedAgainAfterComingBack_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("delayMs");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            QTest::addRow("%s", prefix) << QString::fromLatin1(prefix) << 0;
            QTest::addRow("%s, answered late", prefix) << QString::fromLatin1(prefix) << lateMs;
        }
    }

    // The user sends a change of the chosen rule (a timed rule an hour
    // later), chooses another rule, comes back and changes the rule again
    // (two hours later). However the answer comes, the newer change stays in
    // the form, offered to be saved, and the next tap sends it.
    void changedAgainAfterComingBack()
    {
        QFETCH(QString, tab);
        QFETCH(int, delayMs);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        rig.changeInForm();
        const QString text = rig.textOf(rig.tab.chosen);
        rig.session.server->options().replyDelayMs = delayMs;
        const QDomElement first = rig.sendChange();
        QVERIFY(!first.isNull());
        if (delayMs == 0)
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QVERIFY(rig.choose(rig.tab.other));
        QVERIFY(rig.choose(rig.tab.chosen));
        QCOMPARE(rig.shownValues(), sentValues(first));
        rig.changeInForm();
        const QStringList newer = rig.shownValues();
        QVERIFY(newer != sentValues(first));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();

        QCOMPARE(rig.chosenId(), rig.tab.chosen);
        QCOMPARE(rig.shownValues(), newer);
        QVERIFY(rig.changed());
        QVERIFY(rig.saveOffered());
        const QDomElement second = rig.sendChange();
        QCOMPARE(second.tagName(), rig.tab.change);
        QCOMPARE(second.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.chosen));
        QCOMPARE(sentValues(second), newer);
    }

    void editorOpenedAgainWhileSaving_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("rule");
        QTest::addColumn<QString>("firstBox");   // unticked in the first save
        QTest::addColumn<QString>("firstField"); // the attribute it sends
        QTest::addColumn<QString>("secondBox");  // then toggled in the editor opened again
        QTest::addColumn<QString>("secondField");
        QTest::addColumn<int>("delayMs");
        const struct
        {
            const char *tab;
            int rule;
            const char *firstBox;
            const char *firstField;
            const char *secondBox;
            const char *secondField;
        } kinds[] = {
            // Timed rule 3 sends an e-mail; logic rule 3 uses a hysteresis.
            {"cc", 3, "sendEmailCheckbox", "send_email", "activeBox", "active"},
            {"lc", 3, "tempCheckBox", "logic_val1", "activeBox", "active"},
            // Binding 1 is active and bound to dusk and dawn.
            {"mc", 1, "activeBox", "active", "allDayBox", "mc_all_day"},
        };
        for (const auto &kind : kinds) {
            for (int delayMs : {0, lateMs}) {
                QTest::addRow("%s%s", kind.tab, delayMs ? ", answered late" : "")
                    << QString::fromLatin1(kind.tab) << kind.rule << QString::fromLatin1(kind.firstBox)
                    << QString::fromLatin1(kind.firstField) << QString::fromLatin1(kind.secondBox)
                    << QString::fromLatin1(kind.secondField) << delayMs;
            }
        }
    }

    // The user saves a change in the rule editor and opens the editor on the
    // rule again before the controller answers: it opens from what was
    // saved, keeps it when the answer comes, and its next save sends the
    // first change with the second.
    void editorOpenedAgainWhileSaving()
    {
        QFETCH(QString, tab);
        QFETCH(int, rule);
        QFETCH(QString, firstBox);
        QFETCH(QString, firstField);
        QFETCH(QString, secondBox);
        QFETCH(QString, secondField);
        QFETCH(int, delayMs);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rule));
        const QString text = rig.textOf(rule);
        RuleEdit *editor = rig.openEditor();
        QVERIFY(editor);
        auto *first = editor->findChild<QCheckBox *>(firstBox);
        QVERIFY(first && first->isChecked());
        const bool secondWas = editor->findChild<QCheckBox *>(secondBox)->isChecked();
        rig.session.server->options().replyDelayMs = delayMs;
        tapBox(first);
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        QCOMPARE(saved.firstChildElement().attribute(firstField), QStringLiteral("0"));

        editor = rig.openEditor();
        QVERIFY(editor);
        QVERIFY(!editor->findChild<QCheckBox *>(firstBox)->isChecked());
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rule) != text, waitMs);
        QCoreApplication::processEvents();
        QVERIFY(!editor->findChild<QCheckBox *>(firstBox)->isChecked());
        tapBox(editor->findChild<QCheckBox *>(secondBox));
        const QDomElement next = rig.saveEditor(editor);
        QCOMPARE(next.tagName(), QStringLiteral("modTask"));
        QCOMPARE(next.firstChildElement().attribute(rig.tab.idName), QString::number(rule));
        QCOMPARE(next.firstChildElement().attribute(firstField), QStringLiteral("0"));
        QCOMPARE(next.firstChildElement().attribute(secondField), QString::number(secondWas ? 0 : 1));
    }

    void chosenRuleDeleted_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("own");
        for (const char *prefix : {"cc", "lc", "mc"})
            QTest::addRow("%s, by another panel", prefix) << QString::fromLatin1(prefix) << false;
        QTest::addRow("cc, by this page") << QStringLiteral("cc") << true;
    }

    // The chosen rule is deleted, by another panel or by the user: no rule is
    // chosen any more, none in its place, and the buttons that act on a chosen
    // rule take no taps.
    void chosenRuleDeleted()
    {
        QFETCH(QString, tab);
        QFETCH(bool, own);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        // A wall-panel function runs timed rule 1: the user deletes another.
        const int rule = own ? rig.tab.other : rig.tab.chosen;
        QVERIFY(rig.choose(rule));
        rig.changeInForm();
        const int rowCount = rig.rules->rowCount();
        if (own) {
            E2eRig::tap(rig.find<QPushButton>(rig.tab.prefix + QStringLiteral("_delButton")));
            AskPage1 *question = rig.session.window->findChild<CronConfig *>()->question();
            QVERIFY(question);
            question->findChild<QPushButton *>(QStringLiteral("ap1_okButton"))->click();
        } else {
            QVERIFY(rig.other->send(rig.tab.deletionOf(rule)));
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.rules->rowCount(), rowCount - 1, waitMs);
        QCoreApplication::processEvents();

        QCOMPARE(rig.chosenId(), 0);
        QVERIFY(rig.chosenRows().isEmpty());
        QVERIFY(!rig.changed());
        QVERIFY(!rig.find<QPushButton>(rig.tab.prefix + QStringLiteral("_delButton"))->isEnabled());
        QVERIFY(!rig.find<QPushButton>(rig.tab.editButton)->isEnabled());
        QVERIFY(E2eRig::planMarks(rig.plan).isEmpty());
    }

    void openEditorOnAChangedRule_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("deleted");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            QTest::addRow("%s, deleted", prefix) << QString::fromLatin1(prefix) << true;
            QTest::addRow("%s, changed", prefix) << QString::fromLatin1(prefix) << false;
        }
    }

    // The editor is open on the chosen rule when another panel deletes or
    // changes that rule. A save of a deleted rule is not offered and sends
    // nothing; the editor of a changed one, which the user did not change, is
    // refilled: its save is not offered, and sends that rule as the
    // controller holds it now.
    void openEditorOnAChangedRule()
    {
        QFETCH(QString, tab);
        QFETCH(bool, deleted);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        E2eRig::tap(rig.find<QPushButton>(rig.tab.editButton));
        QPointer<RuleEdit> editor = rig.session.window->findChild<RuleEdit *>();
        QVERIFY(editor);
        QTRY_VERIFY(editor->isVisible());
        QVERIFY(!editorOffered(editor));
        const QList<TaskCmdDataStruct> commands = editor->commandList();
        const int rowCount = rig.rules->rowCount();
        const QString text = rig.textOf(rig.tab.chosen);
        if (deleted) {
            QVERIFY(rig.other->send(rig.tab.deletionOf(rig.tab.chosen)));
            QTRY_COMPARE_WITH_TIMEOUT(rig.rules->rowCount(), rowCount - 1, waitMs);
        } else {
            QVERIFY(rig.other->send(rig.tab.changeOf(rig.tab.chosen)));
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        }
        QCoreApplication::processEvents();
        QVERIFY(editor);
        QCOMPARE(editor->commandList().size(), commands.size());
        QVERIFY(!editorOffered(editor));

        // What the editor sends leaves at once, through the page.
        QList<QDomDocument> saves;
        QObject::connect(rig.rulePage(), &RulePage::sendToServer, editor, [&saves](const QDomDocument &doc) { saves << doc; });
        QTest::mouseClick(editor->form().saveButton, Qt::LeftButton);
        if (deleted) {
            QVERIFY(saves.isEmpty());
            QVERIFY(editor && editor->isVisible());
            return;
        }
        QCOMPARE(saves.size(), 1);
        const QDomElement save = saves.first().documentElement().firstChildElement().firstChildElement();
        QCOMPARE(save.tagName(), QStringLiteral("modTask"));
        QCOMPARE(save.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.chosen));
        QCOMPARE(sentValues(save), sentValues(rig.tab.changeOf(rig.tab.chosen).documentElement().firstChildElement().firstChildElement()));
    }
};

TARVO_TEST(RuleTabsOtherPanelE2eTest)
#include "rule-tabs-other-panel-e2e-test.moc"
