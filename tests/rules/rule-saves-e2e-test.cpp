#include "common/info-text.h"
#include "common/test-registry.h"
#include "rule-tab-session.h"
#include "widgets/info-page.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

using namespace RuleTabRig;

namespace {

// The rule element a request carries.
QDomElement ruleOf(const QDomDocument &doc)
{
    return doc.documentElement().firstChildElement().firstChildElement().firstChildElement();
}

// The targets of a rule element's commands, in order.
QStringList targetsOf(const QDomElement &rule)
{
    QStringList targets;
    const QDomElement list = rule.lastChildElement();
    for (QDomElement cmd = list.firstChildElement(QStringLiteral("cmd")); !cmd.isNull();
         cmd = cmd.nextSiblingElement(QStringLiteral("cmd")))
        targets << cmd.attribute(QStringLiteral("actor_type")) + QLatin1Char(':') + cmd.attribute(QStringLiteral("actor_id"));
    return targets;
}

QList<int> ruleIds(const QTableWidget *table)
{
    QList<int> ids;
    for (int row = 0; row < table->rowCount(); ++row)
        ids << table->item(row, 0)->data(Qt::UserRole).toInt();
    return ids;
}

// What another panel did while this panel's link was down.
enum class Away { Nothing, ChangedChosen, DeletedChosen, Added };

// How the controller takes a save: at once, late, or refused without a
// word.
enum class Answered { AtOnce, Late, Refused };

// Each tab, with each way the controller takes a save.
void addAnsweredRows()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("answered");
    for (const char *prefix : {"cc", "lc", "mc"}) {
        const QString tab = QString::fromLatin1(prefix);
        QTest::addRow("%s, answered before", prefix) << tab << int(Answered::AtOnce);
        QTest::addRow("%s, answered late", prefix) << tab << int(Answered::Late);
        QTest::addRow("%s, refused without a word", prefix) << tab << int(Answered::Refused);
    }
}

// The simulator takes the next request with this command as answered says.
void answerAs(Rig &rig, Answered answered, const QString &command)
{
    if (answered == Answered::Late)
        rig.session.server->options().replyDelayMs = lateMs;
    if (answered == Answered::Refused)
        rig.session.server->options().leaveUnanswered[command] = 1;
}

// This client (the kitchen tablet) changed by another panel to ask for its
// PIN at every connection.
QDomDocument pinAskedAlways()
{
    return request(QStringLiteral("clientDeviceMgr"),
                   QStringLiteral("<modDev cd_id=\"5\" cd_type=\"3\" cd_name=\"Tablet w kuchni\" cd_desc=\"Tablet przy "
                                  "lodówce\" cd_active=\"1\" cd_valid_unlimited=\"1\" cd_valid_to=\"\" cd_scale=\"100\" "
                                  "pin_auth_mode=\"2\" pin=\"\"/>"));
}

// Types this client's PIN whenever the login page shows, as the user does
// once the link is back.
class TypePinAgain : public QObject
{
public:
    explicit TypePinAgain(MainWindow *window)
    {
        auto *pages = window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
        connect(pages, &QStackedWidget::currentChanged, this, [window, pages] {
            if (pages->currentWidget()->objectName() != QLatin1String("authPage"))
                return;
            QTimer::singleShot(0, pages, [window] {
                for (QChar digit : QStringLiteral("1357"))
                    window->findChild<QPushButton *>(QStringLiteral("ap_%1").arg(digit))->click();
                window->findChild<QPushButton *>(QStringLiteral("ap_ok"))->click();
            });
        });
    }
};

// The texts of the messages shown over the window now.
QStringList told(const Rig &rig)
{
    QStringList texts;
    for (InfoPage *info : rig.session.window->findChildren<InfoPage *>())
        texts << info->findChild<QLabel *>(QStringLiteral("ip_text"))->text();
    return texts;
}

// The add the user makes in the tab's editor, opened by the add button on
// the chosen rule's trigger: one command on the first target the editor
// lists. True once the editor sent it and has gone.
bool addInEditor(Rig &rig)
{
    E2eRig::tap(rig.find<QPushButton>(rig.tab.sendButton));
    RuleEdit *editor = nullptr;
    if (!QTest::qWaitFor([&] { return (editor = rig.session.window->findChild<RuleEdit *>()) != nullptr; }, waitMs))
        return false;
    QComboBox *combo = editor->form().cmdTypeCombo;
    const QAbstractItemModel *targets = editor->form().actorList->model();
    for (int row = 0; row < targets->rowCount() && editor->commandList().isEmpty(); ++row) {
        editor->actorItemClicked(targets->index(row, 0));
        for (int i = 0; i < combo->count() && combo->currentData().toInt() <= 0; ++i)
            combo->setCurrentIndex(i);
        if (combo->currentData().toInt() <= 0)
            continue;
        editor->cmdTypeChanged(combo->currentIndex());
        editor->cmdAddClicked();
    }
    const QDomElement sent = rig.saveEditor(editor);
    return sent.tagName() == QLatin1String("addTask");
}

} // namespace

// A rule's saves and the chosen rule's form against the controller's
// answers, a save it refuses without a word, a rule id given again, and a
// reconnection after another panel changed the rules.
class RuleSavesE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void refusedThenConfirmed_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("refused");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            QTest::addRow("%s, first save refused", prefix) << QString::fromLatin1(prefix) << true;
            QTest::addRow("%s, both answered", prefix) << QString::fromLatin1(prefix) << false;
        }
    }

    // The chosen rule changed in place and saved (timed rule 1: 06:45 to
    // 07:45), then changed again and saved (08:45), confirmed. Whether the
    // first save was answered or refused without a word, the form shows the
    // second as saved, as choosing the rule again shows it, and the editor's
    // save sends it.
    void refusedThenConfirmed()
    {
        QFETCH(QString, tab);
        QFETCH(bool, refused);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        QString text = rig.textOf(rig.tab.chosen);
        if (refused)
            rig.session.server->options().leaveUnanswered[rig.tab.change] = 1;
        rig.changeInForm();
        const QDomElement first = rig.sendChange();
        QVERIFY(!first.isNull());
        if (!refused) {
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
            text = rig.textOf(rig.tab.chosen);
        }
        rig.changeInForm();
        const QDomElement second = rig.sendChange();
        QVERIFY(sentValues(second) != sentValues(first));
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();

        QCOMPARE(rig.shownValues(), sentValues(second));
        QVERIFY(!rig.changed());
        QVERIFY(!rig.find<QPushButton>(rig.tab.sendButton)->property("active").toBool());
        QVERIFY(rig.find<QPushButton>(rig.tab.editButton)->isEnabled());
        const QStringList shown = tabState(rig.page, rig.plan);
        QVERIFY(rig.choose(rig.tab.chosen));
        QCoreApplication::processEvents();
        QCOMPARE(tabState(rig.page, rig.plan), shown);
        RuleEdit *editor = rig.openEditor();
        QVERIFY(editor);
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        QCOMPARE(sentValues(saved), sentValues(second));
    }

    void idGivenAgain_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("deleted");
        // The last rule of each: an added one gets its id once it is gone.
        for (const auto &[prefix, rule] : {std::pair{"cc", 4}, std::pair{"mc", 3}}) {
            QTest::addRow("%s, deleted, its id given to a new rule", prefix) << QString::fromLatin1(prefix) << rule << true;
            QTest::addRow("%s, a new rule beside it", prefix) << QString::fromLatin1(prefix) << rule << false;
        }
    }

    // The chosen rule's change in place is refused without a word (timed rule
    // 4 moved to 09:30); another panel deletes the rule and adds one (at
    // 12:00), which gets its id. Chosen, that id shows the new rule, its
    // description included, and the editor's save, unchanged, sends the new
    // rule. Without the deletion the new rule gets another id, and the rule
    // still opens from the save on its way, marked unsaved while the
    // controller holds the old time; sent again and confirmed, the editor
    // opens on it.
    void idGivenAgain()
    {
        QFETCH(QString, tab);
        QFETCH(int, rule);
        QFETCH(bool, deleted);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rule));
        rig.session.server->options().leaveUnanswered[rig.tab.change] = 1;
        rig.changeInForm();
        const QDomElement refused = rig.sendChange();
        QVERIFY(!refused.isNull());
        if (deleted) {
            QVERIFY(rig.other->send(rig.tab.deletionOf(rule)));
            QTRY_COMPARE_WITH_TIMEOUT(rig.rowOf(rule), -1, waitMs);
            QCOMPARE(rig.chosenId(), 0);
        }
        const QDomDocument addition = additionOf(rig.tab);
        const int added = deleted ? rule : rule + 1;
        QVERIFY(rig.other->send(addition));
        QTRY_VERIFY_WITH_TIMEOUT(rig.rowOf(added) >= 0, waitMs);
        QCoreApplication::processEvents();

        QVERIFY(rig.choose(rule));
        QCOMPARE(rig.changed(), !deleted);
        if (!deleted) {
            QVERIFY(rig.saveOffered());
            const QString before = rig.textOf(rule);
            QCOMPARE(sentValues(rig.sendChange()), sentValues(refused));
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rule) != before, waitMs);
            QVERIFY(!rig.changed());
        }
        const QString described =
            rig.page->findChild<QPlainTextEdit *>(rig.tab.prefix + (rig.tab.prefix == QLatin1String("mc")
                                                                         ? QStringLiteral("_assignDesc")
                                                                         : QStringLiteral("_actionDesc")))
                ->toPlainText();
        const QString commands = rig.rules->item(rig.rowOf(added), rig.rules->columnCount() - 1)->text();
        QCOMPARE(described.contains(commands), deleted);
        // What opening the rule shows and its save sends, as a request reads.
        const QDomElement expected = deleted ? ruleOf(addition).parentNode().toElement() : refused;
        QCOMPARE(rig.shownValues(), sentValues(expected));
        RuleEdit *editor = rig.openEditor();
        QVERIFY(editor);
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        QCOMPARE(saved.firstChildElement().attribute(rig.tab.idName), QString::number(rule));
        QCOMPARE(sentValues(saved), sentValues(expected));
        QCOMPARE(targetsOf(saved.firstChildElement()) == targetsOf(ruleOf(addition)), deleted);
    }

    void reconnection_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("away");
        QTest::addColumn<bool>("edited");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            const QString tab = QString::fromLatin1(prefix);
            QTest::addRow("%s, nothing changed", prefix) << tab << int(Away::Nothing) << false;
            QTest::addRow("%s, nothing changed, form changed", prefix) << tab << int(Away::Nothing) << true;
            QTest::addRow("%s, chosen rule changed", prefix) << tab << int(Away::ChangedChosen) << false;
            QTest::addRow("%s, chosen rule changed, form changed", prefix) << tab << int(Away::ChangedChosen) << true;
            QTest::addRow("%s, chosen rule deleted, form changed", prefix) << tab << int(Away::DeletedChosen) << true;
            QTest::addRow("%s, a rule added", prefix) << tab << int(Away::Added) << false;
        }
    }

    // The link drops while a rule is chosen, changed in the form or not;
    // another panel changes the rules meanwhile; the controller sends them
    // whole when the link is back. The table lists the rules as the
    // controller holds them. A form the user did not change shows the rule as
    // the controller holds it, as choosing it again shows it; one the user
    // changed keeps the change, offered to be saved, with what the controller
    // holds in the fields the user did not change (a timed rule's days), and
    // the next tap sends it; a rule gone leaves nothing chosen.
    void reconnection()
    {
        QFETCH(QString, tab);
        QFETCH(int, away);
        QFETCH(bool, edited);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        if (edited)
            rig.changeInForm();
        const QStringList form = rig.shownValues();
        const QStringList before = tabState(rig.page, rig.plan);
        const QList<int> ids = ruleIds(rig.rules);
        QStringList texts;
        for (int id : ids)
            texts << rig.textOf(id);
        QList<QDomDocument> changes;
        switch (Away(away)) {
        case Away::Nothing:
            break;
        case Away::ChangedChosen:
            changes << rig.tab.changeOf(rig.tab.chosen);
            break;
        case Away::DeletedChosen:
            changes << rig.tab.deletionOf(rig.tab.chosen);
            break;
        case Away::Added:
            changes << additionOf(rig.tab);
            break;
        }
        QVERIFY(E2eRig::reconnectAfter(rig.session, changes, waitMs));
        backToTab(rig);

        const QList<int> now = ruleIds(rig.rules);
        QCOMPARE(now.contains(rig.tab.chosen), Away(away) != Away::DeletedChosen);
        QCOMPARE(now.size(), ids.size() + (Away(away) == Away::Added) - (Away(away) == Away::DeletedChosen));
        for (int i = 0; i < ids.size(); ++i) {
            if (ids.at(i) != rig.tab.chosen || Away(away) == Away::Nothing)
                QCOMPARE(rig.textOf(ids.at(i)), texts.at(i));
        }
        if (Away(away) == Away::ChangedChosen)
            QVERIFY(rig.textOf(rig.tab.chosen) != texts.at(ids.indexOf(rig.tab.chosen)));

        if (Away(away) == Away::DeletedChosen) {
            QCOMPARE(rig.chosenId(), 0);
            QVERIFY(rig.chosenRows().isEmpty());
            QVERIFY(!rig.changed());
            QVERIFY(!rig.find<QPushButton>(rig.tab.prefix + QStringLiteral("_delButton"))->isEnabled());
            QVERIFY(!rig.find<QPushButton>(rig.tab.editButton)->isEnabled());
            QVERIFY(E2eRig::planMarks(rig.plan).isEmpty());
            return;
        }
        QCOMPARE(rig.chosenId(), rig.tab.chosen);
        QCOMPARE(rig.chosenRows(), QList<int>{rig.rowOf(rig.tab.chosen)});
        if (edited) {
            QStringList expected = form;
            if (Away(away) == Away::ChangedChosen && rig.tab.module == QLatin1String("cron"))
                expected = QStringList{form.first()}
                    + sentValues(changes.first().documentElement().firstChildElement().firstChildElement()).mid(1);
            QCOMPARE(rig.shownValues(), expected);
            QVERIFY(rig.changed());
            QVERIFY(rig.saveOffered());
            const QDomElement sent = rig.sendChange();
            QCOMPARE(sent.tagName(), rig.tab.change);
            QCOMPARE(sent.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.chosen));
            QCOMPARE(sentValues(sent), expected);
            return;
        }
        QVERIFY(!rig.changed());
        if (Away(away) == Away::ChangedChosen)
            QCOMPARE(rig.shownValues(), sentValues(changes.first().documentElement().firstChildElement().firstChildElement()));
        else
            QCOMPARE(tabState(rig.page, rig.plan), before);
        const QStringList shown = tabState(rig.page, rig.plan);
        QVERIFY(rig.choose(rig.tab.chosen));
        QCoreApplication::processEvents();
        QCOMPARE(tabState(rig.page, rig.plan), shown);
    }

    void reopenedBeforeTheAnswer_data() { addAnsweredRows(); }

    // The chosen rule changed in place and sent; the user chooses another
    // rule and this one again. It opens from what was sent, and shows it
    // unsaved, its save offered, as long as the controller holds the rule as
    // it was: until the late answer, or, after a refusal, until the save
    // sent again is confirmed. Then it shows saved, its editor offered.
    void reopenedBeforeTheAnswer()
    {
        QFETCH(QString, tab);
        QFETCH(int, answered);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        const QString text = rig.textOf(rig.tab.chosen);
        answerAs(rig, Answered(answered), rig.tab.change);
        rig.changeInForm();
        const QDomElement sent = rig.sendChange();
        QVERIFY(!sent.isNull());
        if (Answered(answered) == Answered::AtOnce)
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QVERIFY(rig.choose(rig.tab.other));
        QVERIFY(rig.choose(rig.tab.chosen));
        QCoreApplication::processEvents();

        QCOMPARE(rig.shownValues(), sentValues(sent));
        const bool waiting = Answered(answered) != Answered::AtOnce;
        QCOMPARE(rig.changed(), waiting);
        QCOMPARE(rig.saveOffered(), waiting);
        QCOMPARE(rig.find<QPushButton>(rig.tab.editButton)->isEnabled(), !waiting);
        if (Answered(answered) == Answered::Refused) {
            QCOMPARE(rig.textOf(rig.tab.chosen), text);
            QCOMPARE(sentValues(rig.sendChange()), sentValues(sent));
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(rig.shownValues(), sentValues(sent));
        QVERIFY(!rig.changed());
        QVERIFY(!rig.saveOffered());
        QVERIFY(rig.find<QPushButton>(rig.tab.editButton)->isEnabled());
    }

    void editorOfferedWhileHeldOtherwise_data() { addAnsweredRows(); }

    // A rule editor's save is offered (lit) exactly while what it would send
    // differs from what the controller holds. Opened on the chosen rule it is
    // not lit; the active box ticked lights it, ticked back puts it out. Saved
    // with the box ticked, the editor opened again shows the saved flag: lit
    // while the controller holds the rule as it was (before a late answer,
    // and after a refusal without a word, where its save sends the flag
    // again), unlit once the controller holds it, and nothing is sent.
    void editorOfferedWhileHeldOtherwise()
    {
        QFETCH(QString, tab);
        QFETCH(int, answered);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        const QString text = rig.textOf(rig.tab.chosen);
        RuleEdit *editor = rig.openEditor();
        QVERIFY(editor);
        QCheckBox *active = editor->form().activeBox;
        const QString wanted = active->isChecked() ? QStringLiteral("0") : QStringLiteral("1");
        QVERIFY(!editorOffered(editor));
        tapBox(active);
        QVERIFY(editorOffered(editor));
        tapBox(active);
        QVERIFY(!editorOffered(editor));
        tapBox(active);
        answerAs(rig, Answered(answered), QStringLiteral("modTask"));
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        QCOMPARE(saved.firstChildElement().attribute(QStringLiteral("active")), wanted);
        if (Answered(answered) == Answered::AtOnce)
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);

        editor = rig.openEditor();
        QVERIFY(editor);
        QCOMPARE(editor->form().activeBox->isChecked(), wanted == QLatin1String("1"));
        const bool waiting = Answered(answered) != Answered::AtOnce;
        if (waiting)
            QCOMPARE(rig.textOf(rig.tab.chosen), text);
        QCOMPARE(editorOffered(editor), waiting);
        if (Answered(answered) == Answered::Refused) {
            const QDomElement again = rig.saveEditor(editor);
            QCOMPARE(again.tagName(), QStringLiteral("modTask"));
            QCOMPARE(again.firstChildElement().attribute(rig.tab.idName), QString::number(rig.tab.chosen));
            QCOMPARE(again.firstChildElement().attribute(QStringLiteral("active")), wanted);
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
            editor = rig.openEditor();
            QVERIFY(editor);
        }
        // Late: the answer comes while the editor is open.
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(editor->form().activeBox->isChecked(), wanted == QLatin1String("1"));
        QVERIFY(!editorOffered(editor));

        QPointer<RuleEdit> open = editor;
        const int before = rig.sent().size();
        QTest::mouseClick(editor->form().cancelButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!open, waitMs);
        QCOMPARE(rig.sent().size(), before);
    }

    void loginAfterReconnection_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("login");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            QTest::addRow("%s, the controller asks for a login", prefix) << QString::fromLatin1(prefix) << true;
            QTest::addRow("%s, no login asked", prefix) << QString::fromLatin1(prefix) << false;
        }
    }

    // A rule chosen and changed in place when the link drops. Back, the
    // controller asks for a PIN (another panel made this client ask for it
    // meanwhile): after the login nothing is chosen, nothing is offered to
    // be saved, and the rule opens as the controller holds it. Without a
    // login the change stays, offered to be saved.
    void loginAfterReconnection()
    {
        QFETCH(QString, tab);
        QFETCH(bool, login);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        QVERIFY(rig.choose(rig.tab.chosen));
        const QStringList held = rig.shownValues();
        rig.changeInForm();
        const QStringList edited = rig.shownValues();
        QVERIFY(edited != held);
        QList<QDomDocument> changes;
        if (login)
            changes << pinAskedAlways();
        TypePinAgain logIn(rig.session.window.get());
        QVERIFY(E2eRig::reconnectAfter(rig.session, changes, waitMs));
        backToTab(rig);

        if (!login) {
            QCOMPARE(rig.chosenId(), rig.tab.chosen);
            QCOMPARE(rig.shownValues(), edited);
            QVERIFY(rig.saveOffered());
            return;
        }
        QCOMPARE(rig.chosenId(), 0);
        QVERIFY(rig.chosenRows().isEmpty());
        QVERIFY(!rig.changed());
        QVERIFY(!rig.saveOffered());
        QVERIFY(E2eRig::planMarks(rig.plan).isEmpty());
        QVERIFY(rig.choose(rig.tab.chosen));
        QCOMPARE(rig.shownValues(), held);
        QVERIFY(!rig.changed());
    }

    void deleteTappedAgainBeforeItsAnswer_data()
    {
        QTest::addColumn<QString>("tab");
        for (const char *prefix : {"cc", "lc", "mc"})
            QTest::addRow("%s, answered late", prefix) << QString::fromLatin1(prefix);
    }

    // A rule deleted, the controller answering late; meanwhile the user
    // chooses the rule again and taps its delete. Nothing is asked or sent,
    // the user is told to wait; the answer takes the rule away and closes
    // its form. The controller received one delete.
    void deleteTappedAgainBeforeItsAnswer()
    {
        QFETCH(QString, tab);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        // No wall-panel function runs this one.
        QVERIFY(rig.choose(rig.tab.other));
        rig.session.server->options().replyDelayMs = lateMs;
        const int before = rig.sent().size();
        auto *del = rig.find<QPushButton>(rig.tab.prefix + QStringLiteral("_delButton"));
        E2eRig::tap(del);
        QVERIFY(E2eRig::tapQuestionOk());
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(before).size(), 1, waitMs);
        QVERIFY(rig.rowOf(rig.tab.other) >= 0);

        QVERIFY(rig.choose(rig.tab.other));
        E2eRig::tap(del);
        QVERIFY(!rig.rulePage()->question());
        QVERIFY(told(rig).contains(QStringLiteral("Poczekaj, aż sterownik potwierdzi usunięcie")));
        QTRY_COMPARE_WITH_TIMEOUT(rig.rowOf(rig.tab.other), -1, waitMs);
        QCOMPARE(rig.chosenId(), 0);
        QVERIFY(rig.chosenRows().isEmpty());
        QCOMPARE(rig.sent(before).size(), 1);
        QCOMPARE(rig.sent(before).first().tagName(), QStringLiteral("delTask"));
        QCOMPARE(rig.sent(before).first().firstChildElement().attribute(rig.tab.idName),
                 QString::number(rig.tab.other));
    }

    void addAnswered_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("word");
        for (const auto &[prefix, word] :
             {std::pair{"cc", "Dodano zdarzenie"}, std::pair{"lc", "Dodano zdarzenie"}, std::pair{"mc", "Dodano powiązanie"}}) {
            QTest::addRow("%s, this panel's add", prefix) << QString::fromLatin1(prefix) << true << QString::fromUtf8(word);
            QTest::addRow("%s, another panel's add", prefix) << QString::fromLatin1(prefix) << false << QString::fromUtf8(word);
        }
    }

    // A rule added, the controller answering late while the user has gone
    // on to another tab: the new rule is listed, and only this panel's own
    // add is told, where the user is.
    void addAnswered()
    {
        QFETCH(QString, tab);
        QFETCH(bool, own);
        QFETCH(QString, word);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        const QList<int> ids = ruleIds(rig.rules);
        rig.session.server->options().replyDelayMs = lateMs;
        if (own) {
            QVERIFY(rig.choose(rig.tab.chosen));
            const int before = rig.sent().size();
            QVERIFY(addInEditor(rig));
            QCOMPARE(rig.sent(before).size(), 1);
            QCOMPARE(ruleIds(rig.rules), ids);
        } else {
            QVERIFY(rig.other->send(additionOf(rig.tab)));
        }
        auto *tabs = rig.find<QTabWidget>(QStringLiteral("c_tabWidget"));
        tabs->setCurrentIndex((tabs->indexOf(rig.page) + 1) % tabs->count());
        QTRY_COMPARE_WITH_TIMEOUT(ruleIds(rig.rules).size(), ids.size() + 1, waitMs);
        QVERIFY(!ids.contains(ruleIds(rig.rules).last()));
        QCOMPARE(told(rig).contains(word), own);
    }

    void editorSaveGivenUp_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("reopened");
        QTest::addColumn<QString>("word");
        for (const auto &[prefix, word] : {std::pair{"cc", "Sterownik nie potwierdził zmiany zadania"},
                                           std::pair{"lc", "Sterownik nie potwierdził zmiany zadania"},
                                           std::pair{"mc", "Sterownik nie potwierdził zmiany powiązania"}}) {
            QTest::addRow("%s, the editor closed", prefix) << QString::fromLatin1(prefix) << false << QString::fromUtf8(word);
            QTest::addRow("%s, the editor opened again", prefix) << QString::fromLatin1(prefix) << true << QString::fromUtf8(word);
        }
    }

    // The editor's save of the chosen rule (its active flag flipped) is left
    // unanswered by the controller (a controller started with --unanswered
    // modTask:1): after the wait it is given up, with one word naming what
    // was not confirmed, and the rule's row shows what the controller holds
    // all along. The editor opened after that shows what the controller
    // holds, its save not lit; one opened again before that, on what was
    // sent, keeps it, marked unsaved (lit). Saved again, the controller
    // receives the flag.
    void editorSaveGivenUp()
    {
        QFETCH(QString, tab);
        QFETCH(bool, reopened);
        QFETCH(QString, word);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        rig.rulePage()->setAnswerWait(3000);
        QVERIFY(rig.choose(rig.tab.chosen));
        const QString text = rig.textOf(rig.tab.chosen);
        RuleEdit *editor = rig.openEditor();
        QVERIFY(editor);
        const bool held = editor->form().activeBox->isChecked();
        const QString wanted = held ? QStringLiteral("0") : QStringLiteral("1");
        tapBox(editor->form().activeBox);
        rig.session.server->options().leaveUnanswered[QStringLiteral("modTask")] = 1;
        const QDomElement saved = rig.saveEditor(editor);
        QCOMPARE(saved.tagName(), QStringLiteral("modTask"));
        QCOMPARE(saved.firstChildElement().attribute(QStringLiteral("active")), wanted);
        if (reopened) {
            editor = rig.openEditor();
            QVERIFY(editor);
            QCOMPARE(editor->form().activeBox->isChecked(), !held);
            QVERIFY(editorOffered(editor));
        }

        QTRY_VERIFY_WITH_TIMEOUT(told(rig).contains(word), waitMs);
        QCOMPARE(told(rig).count(word), 1);
        E2eRig::takeInfoText(rig.session.window.get());
        QCOMPARE(rig.textOf(rig.tab.chosen), text);
        if (!reopened) {
            editor = rig.openEditor();
            QVERIFY(editor);
        }
        QCOMPARE(editor->form().activeBox->isChecked(), reopened ? !held : held);
        QCOMPARE(editorOffered(editor), reopened);

        if (!reopened)
            tapBox(editor->form().activeBox);
        const QDomElement again = rig.saveEditor(editor);
        QCOMPARE(again.tagName(), QStringLiteral("modTask"));
        QCOMPARE(again.firstChildElement().attribute(QStringLiteral("active")), wanted);
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
    }

    void editorAddGivenUp_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("word");
        QTest::newRow("cc") << "cc" << "Sterownik nie potwierdził dodania zadania";
        QTest::newRow("lc") << "lc" << "Sterownik nie potwierdził dodania zadania";
        QTest::newRow("mc") << "mc" << "Sterownik nie potwierdził dodania powiązania";
    }

    // The editor's add left unanswered (--unanswered addTask:1) is given up
    // after the wait with one word; nothing is listed.
    void editorAddGivenUp()
    {
        QFETCH(QString, tab);
        QFETCH(QString, word);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        rig.rulePage()->setAnswerWait(3000);
        const QList<int> ids = ruleIds(rig.rules);
        rig.session.server->options().leaveUnanswered[QStringLiteral("addTask")] = 1;
        QVERIFY(rig.choose(rig.tab.chosen));
        QVERIFY(addInEditor(rig));
        QTRY_VERIFY_WITH_TIMEOUT(told(rig).contains(word), waitMs);
        QCOMPARE(told(rig).count(word), 1);
        QCOMPARE(ruleIds(rig.rules), ids);
    }

    void deletionAskedAcrossReconnection_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<bool>("gone");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            QTest::addRow("%s, deleted while away", prefix) << QString::fromLatin1(prefix) << true;
            QTest::addRow("%s, still there", prefix) << QString::fromLatin1(prefix) << false;
        }
    }

    // The deletion of a rule is asked when the link drops; the question's OK
    // after the reconnection deletes the rule, or, when another panel
    // deleted it meanwhile, sends nothing and tells the user it is gone.
    void deletionAskedAcrossReconnection()
    {
        QFETCH(QString, tab);
        QFETCH(bool, gone);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        // No wall-panel function runs this one.
        QVERIFY(rig.choose(rig.tab.other));
        E2eRig::tap(rig.find<QPushButton>(rig.tab.prefix + QStringLiteral("_delButton")));
        QList<QDomDocument> changes;
        if (gone)
            changes << rig.tab.deletionOf(rig.tab.other);
        QVERIFY(E2eRig::reconnectAfter(rig.session, changes, waitMs));
        backToTab(rig);
        QCOMPARE(rig.rowOf(rig.tab.other) >= 0, !gone);

        const int before = rig.sent().size();
        QVERIFY(E2eRig::tapQuestionOk());
        if (!gone) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.sent(before).size(), 1, waitMs);
            QCOMPARE(rig.sent(before).first().tagName(), QStringLiteral("delTask"));
            return;
        }
        QTest::qWait(200);
        QVERIFY(rig.sent(before).isEmpty());
        const QList<InfoPage *> infos = rig.session.window->findChildren<InfoPage *>();
        QCOMPARE(infos.size(), 1);
        QCOMPARE(infos.first()->findChild<QLabel *>(QStringLiteral("ip_text"))->text(),
                 rig.tab.module == QLatin1String("motion") ? QStringLiteral("Tego powiązania już nie ma")
                                                           : QStringLiteral("Tego zdarzenia już nie ma"));
    }
};

TARVO_TEST(RuleSavesE2eTest)
#include "rule-saves-e2e-test.moc"
