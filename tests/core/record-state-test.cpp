#include "common/test-registry.h"
#include "core/record-state.h"

#include <QTest>

Q_DECLARE_METATYPE(RecordState::FormStep)

namespace {
const QString save = QStringLiteral("save");

QVariantMap desc(const QString &text)
{
    return {{QStringLiteral("desc"), text}};
}
} // namespace

// One record's saves, answers and form, as every configuration page has
// them judged.
class RecordStateTest : public QObject
{
    Q_OBJECT

private slots:
    // A confirmation is the page's own only when it matches a save of the
    // same kind and key, still waiting, that agrees with it on every field
    // both name.
    void ownAnswer_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantList>("key");
        QTest::addColumn<QVariantMap>("confirmed");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<bool>("forget");
        QTest::addColumn<bool>("own");

        const QVariantList sent{7, QStringLiteral("Nowa funkcja - nazwa")};
        const QVariantMap values{{"name", "Kuchnia"}, {"time", 60}};
        QTest::newRow("same kind, key and values") << "add" << sent << values << 3000 << false << true;
        QTest::newRow("fewer fields") << "add" << sent << QVariantMap{{"name", "Kuchnia"}} << 3000 << false << true;
        QTest::newRow("a field not sent") << "add" << sent << QVariantMap{{"name", "Kuchnia"}, {"mode", 2}} << 3000
                                          << false << true;
        QTest::newRow("another value") << "add" << sent << QVariantMap{{"name", "Salon"}, {"time", 60}} << 3000
                                       << false << false;
        QTest::newRow("another record") << "add" << QVariantList{8, QStringLiteral("Nowa funkcja - nazwa")} << values
                                        << 3000 << false << false;
        QTest::newRow("other texts") << "add" << QVariantList{7, QStringLiteral("Obca")} << values << 3000 << false
                                     << false;
        QTest::newRow("another kind") << "delete" << sent << values << 3000 << false << false;
        QTest::newRow("lapsed") << "add" << sent << values << 0 << false << false;
        QTest::newRow("link dropped since") << "add" << sent << values << 3000 << true << false;
    }

    void ownAnswer()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantList, key);
        QFETCH(QVariantMap, confirmed);
        QFETCH(int, waitMs);
        QFETCH(bool, forget);
        QFETCH(bool, own);

        RecordState state;
        state.setWait(waitMs);
        state.sent(QStringLiteral("add"), {7, QStringLiteral("Nowa funkcja - nazwa")},
                   {{"name", "Kuchnia"}, {"time", 60}}, QStringLiteral("form"));
        if (forget)
            RecordState::forgetAll();
        const RecordState::Answer answer = state.confirmed(kind, key, confirmed);
        QCOMPARE(answer.own, own);
        QCOMPARE(answer.madeFrom.toString(), own ? QStringLiteral("form") : QString());
        // An answer takes its save: the same confirmation again is another panel's.
        QVERIFY(!state.confirmed(kind, key, confirmed).own);
    }

    // A form opened while saves are on their way opens from the latest, also
    // after another panel's change of the record, which was made before
    // them; a late answer is still the page's own; a refusal ends the
    // earliest save.
    void pendingIsTheLatestSave()
    {
        RecordState state;
        QVERIFY(!state.pending(save, {5}).isValid());
        state.sent(save, {5}, desc(QStringLiteral("A")), QStringLiteral("first"));
        state.sent(save, {5}, desc(QStringLiteral("B")), QStringLiteral("second"));
        state.sent(save, {6}, desc(QStringLiteral("C")), QStringLiteral("other record"));
        QCOMPARE(state.pending(save, {5}).toString(), QStringLiteral("second"));
        QVERIFY(!state.pending(QStringLiteral("delete"), {5}).isValid());

        QVERIFY(!state.confirmed(save, {5}, desc(QStringLiteral("Z"))).own);
        QCOMPARE(state.pending(save, {5}).toString(), QStringLiteral("second"));
        QCOMPARE(state.pending(save, {6}).toString(), QStringLiteral("other record"));
        QCOMPARE(state.confirmed(save, {5}, desc(QStringLiteral("B"))).madeFrom.toString(), QStringLiteral("second"));
        QVERIFY(!state.waiting(save, {5}));

        state.sent(save, {6}, desc(QStringLiteral("D")), QStringLiteral("later"));
        const RecordState::Answer refusal = state.refused(save, {6});
        QVERIFY(refusal.own);
        QCOMPARE(refusal.madeFrom.toString(), QStringLiteral("other record"));
        QCOMPARE(state.pending(save, {6}).toString(), QStringLiteral("later"));
        RecordState::forgetAll();
        QVERIFY(!state.pending(save, {6}).isValid());
    }

    // A script of events on record 3, whose form shows "A" as opened; then
    // what the form opens from, whether the last confirmation was the
    // page's own, and what it does to the form.
    void confirmations_data()
    {
        QTest::addColumn<QStringList>("sends");
        QTest::addColumn<QStringList>("confirms");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("opensFrom");
        QTest::addColumn<RecordState::FormStep>("step");

        using S = RecordState::FormStep;
        QTest::newRow("own answer, form as sent") << QStringList{"B"} << QStringList{"B"} << "B" << true << "B" << S::Saved;
        QTest::newRow("own answer, form changed since") << QStringList{"B"} << QStringList{"B"} << "C" << true << "B"
                                                        << S::Unsaved;
        QTest::newRow("refused, then a second save answered: the refused is over")
            << QStringList{"A2", "B"} << QStringList{"B"} << "B" << true << "B" << S::Saved;
        QTest::newRow("first of two answered: the second still opens")
            << QStringList{"A2", "B"} << QStringList{"A2"} << "B" << true << "B" << S::Refill;
        QTest::newRow("another panel's change before the answer: form as sent refilled, as sent")
            << QStringList{"B"} << QStringList{"X"} << "B" << false << "B" << S::Refill;
        QTest::newRow("another panel, form untouched") << QStringList{} << QStringList{"X"} << "A" << false << "X"
                                                       << S::Refill;
        QTest::newRow("another panel, form changed: the change kept") << QStringList{} << QStringList{"X"} << "C"
                                                                      << false << "X" << S::Unsaved;
        QTest::newRow("another panel, changed since a waiting save: kept")
            << QStringList{"B"} << QStringList{"X"} << "C" << false << "B" << S::Unsaved;
    }

    void confirmations()
    {
        QFETCH(QStringList, sends);
        QFETCH(QStringList, confirms);
        QFETCH(QString, shown);
        QFETCH(bool, own);
        QFETCH(QString, opensFrom);
        QFETCH(RecordState::FormStep, step);

        RecordState state;
        state.showing(save, {3}, desc(QStringLiteral("A")));
        for (const QString &text : sends)
            state.sent(save, {3}, desc(text), text);
        RecordState::Answer answer;
        for (const QString &text : confirms)
            answer = state.confirmed(save, {3}, desc(text));
        QCOMPARE(answer.own, own);
        QCOMPARE(state.openFrom(save, {3}, confirms.last()).toString(), opensFrom);
        QCOMPARE(state.follow(save, {3}, answer, desc(shown)).step, step);
    }

    // Whoever changed the record and however the news came, an untouched
    // form is refilled and a changed one keeps exactly the fields its user
    // changed, every other field taking what the record opens from now. The
    // form opened on {name A, desc D, dev 1, cmd a}; dev and cmd make sense
    // only together.
    void followedValues_data()
    {
        QTest::addColumn<QString>("event"); // follow, told, transfer
        QTest::addColumn<QString>("sentName"); // this page's save on its way first, if any
        QTest::addColumn<QVariantMap>("shown");
        QTest::addColumn<QVariantMap>("now");
        QTest::addColumn<RecordState::FormStep>("step");
        QTest::addColumn<QVariantMap>("values");

        using S = RecordState::FormStep;
        const auto rec = [](const char *name, const char *desc, int dev, const char *cmd) {
            return QVariantMap{{"name", name}, {"desc", desc}, {"dev", dev}, {"cmd", cmd}};
        };
        for (const char *event : {"follow", "told", "transfer"}) {
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s: %s", event, what) << QString::fromLatin1(event);
            };
            row("nothing else changed, form untouched")
                << QString() << rec("A", "D", 1, "a") << rec("A", "D", 1, "a") << S::Refill << rec("A", "D", 1, "a");
            row("form untouched: refilled") << QString() << rec("A", "D", 1, "a") << rec("X", "E", 2, "c")
                                            << S::Refill << rec("X", "E", 2, "c");
            row("name changed: kept, the rest follows")
                << QString() << rec("B", "D", 1, "a") << rec("A", "E", 1, "a") << S::Unsaved << rec("B", "E", 1, "a");
            row("the same field changed on both: the user's stays")
                << QString() << rec("B", "D", 1, "a") << rec("X", "E", 1, "a") << S::Unsaved << rec("B", "E", 1, "a");
            row("a field of a group changed keeps the group")
                << QString() << rec("A", "D", 1, "b") << rec("X", "D", 2, "c") << S::Unsaved << rec("X", "D", 1, "b");
            row("the user set what the controller holds now")
                << QString() << rec("X", "D", 1, "a") << rec("X", "D", 1, "a") << S::Refill << rec("X", "D", 1, "a");
        }
        QTest::addRow("follow, a save waits: the rest opens from it")
            << "follow" << "B" << rec("B", "F", 1, "a") << rec("X", "E", 1, "a") << S::Unsaved
            << rec("B", "F", 1, "a");
        QTest::addRow("follow, a save waits, form as sent: stays as sent")
            << "follow" << "B" << rec("B", "D", 1, "a") << rec("X", "E", 1, "a") << S::Refill << rec("B", "D", 1, "a");
    }

    void followedValues()
    {
        QFETCH(QString, event);
        QFETCH(QString, sentName);
        QFETCH(QVariantMap, shown);
        QFETCH(QVariantMap, now);
        QFETCH(RecordState::FormStep, step);
        QFETCH(QVariantMap, values);

        RecordState state;
        state.declare(save, {}, {{QStringLiteral("dev"), QStringLiteral("cmd")}});
        QVariantMap opened{{"name", "A"}, {"desc", "D"}, {"dev", 1}, {"cmd", "a"}};
        state.showing(save, {3}, opened);
        if (!sentName.isEmpty()) {
            opened.insert(QStringLiteral("name"), sentName);
            state.sent(save, {3}, opened);
        }
        RecordState::Followed followed;
        if (event == QLatin1String("follow")) {
            followed = state.follow(save, {3}, state.confirmed(save, {3}, now), shown);
        } else if (event == QLatin1String("told")) {
            followed = state.told(save, {3}, shown, now);
        } else {
            RecordState::forgetAll();
            followed = state.transferred(save, {3}, shown, &now);
        }
        QCOMPARE(followed.step, step);
        QCOMPARE(followed.values, values);
        // What the form shows now counts as opened: a later change of the
        // controller follows on the fields the user left.
        QCOMPARE(state.changedFields(save, values).isEmpty(), step == RecordState::FormStep::Refill);
    }

    // A value the user puts back that this page saved before is the user's
    // once the record changed elsewhere: the next change keeps it.
    void valuePutBack_data()
    {
        QTest::addColumn<QString>("event"); // how the second change comes: follow, told, transfer
        QTest::newRow("another panel's save") << "follow";
        QTest::newRow("another kind of message") << "told";
        QTest::newRow("a transfer after a reconnection") << "transfer";
    }

    void valuePutBack()
    {
        QFETCH(QString, event);

        const auto plan = [](int duration, const char *start) {
            return QVariantMap{{"duration", duration}, {"start", start}};
        };
        RecordState state;
        state.showing(save, {1}, plan(20, "06:00"));
        state.sent(save, {1}, plan(25, "06:00"));
        QCOMPARE(state.follow(save, {1}, state.confirmed(save, {1}, plan(25, "06:00")), plan(25, "06:00")).step,
                 RecordState::FormStep::Saved);
        // Another panel saves 30: the untouched form follows.
        const RecordState::Followed other =
            state.follow(save, {1}, state.confirmed(save, {1}, plan(30, "06:00")), plan(25, "06:00"));
        QCOMPARE(other.step, RecordState::FormStep::Refill);
        QCOMPARE(other.values, plan(30, "06:00"));
        // The user sets 25 again; then the start moves elsewhere.
        RecordState::Followed followed;
        if (event == QLatin1String("follow")) {
            followed = state.follow(save, {1}, state.confirmed(save, {1}, plan(30, "07:00")), plan(25, "06:00"));
        } else if (event == QLatin1String("told")) {
            followed = state.told(save, {1}, plan(25, "06:00"), plan(30, "07:00"));
        } else {
            RecordState::forgetAll();
            const QVariantMap held = plan(30, "07:00");
            followed = state.transferred(save, {1}, plan(25, "06:00"), &held);
        }
        QCOMPARE(followed.step, RecordState::FormStep::Unsaved);
        QCOMPARE(followed.values, plan(25, "07:00"));
    }

    // A save given up unanswered: the form never shows as saved what the
    // controller does not hold.
    void givenUp_data()
    {
        QTest::addColumn<int>("shown"); // what the form shows at the give-up
        QTest::addColumn<RecordState::FormStep>("step");
        QTest::addColumn<int>("values");
        QTest::addColumn<bool>("unsaved");

        using S = RecordState::FormStep;
        QTest::newRow("shows what was sent: kept, unsaved") << 22 << S::Unsaved << 22 << true;
        QTest::newRow("changed since: kept, unsaved") << 24 << S::Unsaved << 24 << true;
        QTest::newRow("shows what the controller holds: refilled") << 20 << S::Refill << 20 << false;
    }

    void givenUp()
    {
        QFETCH(int, shown);
        QFETCH(RecordState::FormStep, step);
        QFETCH(int, values);
        QFETCH(bool, unsaved);

        const auto plan = [](int duration) { return QVariantMap{{"duration", duration}}; };
        RecordState state;
        state.showing(save, {1}, plan(20));
        const quint64 serial = state.sent(save, {1}, plan(22), 22);
        QCOMPARE(state.gaveUp(save, {1}, serial), RecordState::GiveUp::Unheld);
        const RecordState::Followed followed = state.givenUp(save, {1}, plan(shown), plan(20));
        QCOMPARE(followed.step, step);
        QCOMPARE(followed.values, plan(values));
        QCOMPARE(!state.changedFields(save, followed.values).isEmpty(), unsaved);
        // Opened again, the form shows what the controller holds.
        QCOMPARE(state.openFrom(save, {1}, 20).toInt(), 20);
        // Another panel's change later keeps what the user's form shows.
        const RecordState::Followed later = state.told(save, {1}, followed.values, plan(21));
        QCOMPARE(later.step, unsaved ? RecordState::FormStep::Unsaved : RecordState::FormStep::Refill);
        QCOMPARE(later.values, plan(unsaved ? values : 21));
    }

    // A deleted record's id given to a new one: the new one starts clean.
    void deletedAndIdReused()
    {
        RecordState state;
        state.showing(save, {4}, desc(QStringLiteral("gosc")));
        state.sent(save, {4}, desc(QStringLiteral("gosc2")), QStringLiteral("gosc2"));
        QCOMPARE(state.removed(save, {4}), RecordState::FormStep::Gone);
        QVERIFY(!state.isShowing(save, {4}));
        QVERIFY(!state.waiting(save, {4}));
        QCOMPARE(state.openFrom(save, {4}, QStringLiteral("ola")).toString(), QStringLiteral("ola"));
        QVERIFY(!state.confirmed(save, {4}, desc(QStringLiteral("gosc2"))).own);
        QCOMPARE(state.removed(save, {5}), RecordState::FormStep::Stay);
    }

    // A confirmation compares only what it carries; what it does not carry
    // stands as sent, for the form and for what the panel holds.
    void fieldNotCarried()
    {
        RecordState state;
        state.declare(save, {QStringLiteral("name"), QStringLiteral("onofftype")});
        const QVariantMap sent{{QStringLiteral("name"), QStringLiteral("Kinkiet")}, {QStringLiteral("time"), 5}};
        state.showing(save, {1}, sent);
        state.sent(save, {1}, sent);
        const QVariantMap model{{QStringLiteral("name"), QStringLiteral("Kinkiet")}, {QStringLiteral("time"), 4}};
        const RecordState::Answer answer = state.confirmed(save, {1}, model);
        QVERIFY(answer.own);
        QCOMPARE(answer.held.value(QStringLiteral("time")).toInt(), 5);
        QCOMPARE(state.follow(save, {1}, answer, sent).step, RecordState::FormStep::Saved);
        QCOMPARE(state.heldFor(save, {1}, model).value(QStringLiteral("time")).toInt(), 5);
        QVERIFY(!RecordState::unsaved(sent, state.heldFor(save, {1}, model)));
        // A carried field that differs is another panel's change.
        state.sent(save, {1}, sent);
        QVERIFY(!state.confirmed(save, {1}, {{QStringLiteral("name"), QStringLiteral("Inny")}}).own);
        RecordState::forgetAll();
        QCOMPARE(state.heldFor(save, {1}, model).value(QStringLiteral("time")).toInt(), 4);
    }

    // A transfer ends every save; the open form is refilled, keeps the
    // user's change or finds its record gone.
    void transfer_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<RecordState::FormStep>("step");

        QTest::newRow("untouched") << "A" << true << RecordState::FormStep::Refill;
        QTest::newRow("as the transfer holds") << "X" << true << RecordState::FormStep::Refill;
        QTest::newRow("changed by the user") << "C" << true << RecordState::FormStep::Unsaved;
        QTest::newRow("record gone") << "A" << false << RecordState::FormStep::Gone;
    }

    void transfer()
    {
        QFETCH(QString, shown);
        QFETCH(bool, exists);
        QFETCH(RecordState::FormStep, step);

        RecordState state;
        state.showing(save, {3}, desc(QStringLiteral("A")));
        state.sent(save, {7}, desc(QStringLiteral("B")), QStringLiteral("B"));
        RecordState::forgetAll();
        QVERIFY(!state.waiting(save, {7}));
        QCOMPARE(state.openFrom(save, {7}, QStringLiteral("X")).toString(), QStringLiteral("X"));
        const QVariantMap held = desc(QStringLiteral("X"));
        QCOMPARE(state.transferred(save, {3}, desc(shown), exists ? &held : nullptr).step, step);
    }

    // Where ids are positions, a transfer may hold another record under the
    // form's id: a changed form ("C") keeps its record only while the
    // transfer holds what it was opened on (origin "A") or what the page sent
    // for it ("B"); one the user did not change since (showing "B", as sent)
    // shows whatever record the transfer holds there.
    void transferInPlace_data()
    {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("held");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<RecordState::FormStep>("step");
        QTest::newRow("changed, the record it was opened on") << "C" << "A" << true << RecordState::FormStep::Unsaved;
        QTest::newRow("changed, the record as this page sent it")
            << "C" << "B" << true << RecordState::FormStep::Unsaved;
        QTest::newRow("changed, another record under that id") << "C" << "Z" << true << RecordState::FormStep::Gone;
        QTest::newRow("unchanged, the record as this page sent it")
            << "B" << "B" << true << RecordState::FormStep::Refill;
        QTest::newRow("unchanged, another record under that id")
            << "B" << "Z" << true << RecordState::FormStep::Refill;
        QTest::newRow("unchanged, no record under that id") << "B" << "" << false << RecordState::FormStep::Gone;
    }

    void transferInPlace()
    {
        QFETCH(QString, shown);
        QFETCH(QString, held);
        QFETCH(bool, exists);
        QFETCH(RecordState::FormStep, step);
        RecordState state;
        state.showing(save, {3}, desc(QStringLiteral("A")));
        state.sent(save, {3}, desc(QStringLiteral("B")));
        RecordState::forgetAll();
        const QVariantMap heldValues = desc(held);
        QCOMPARE(state.transferredInPlace(save, {3}, desc(shown), desc(QStringLiteral("A")),
                                          exists ? &heldValues : nullptr).step,
                 step);
        QCOMPARE(state.isShowing(save, {3}), step != RecordState::FormStep::Gone);
    }

    // Saves of record 3 ("name:time"; a confirmation carries the name
    // alone), the controller's confirmation with the model's time 7, and
    // then perhaps another message of the controller telling some fields:
    // whether the answer was the page's own and which save it took, whether
    // a save still waits, what the panel holds for the time, and what the
    // answer does to a form that shows the last save.
    void answeredInOrder_data()
    {
        QTest::addColumn<QStringList>("sends");
        QTest::addColumn<QString>("confirmedName");
        QTest::addColumn<QStringList>("announced");
        QTest::addColumn<bool>("own");
        QTest::addColumn<int>("sentTime"); // of the save the answer took
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<int>("heldTime");
        QTest::addColumn<RecordState::FormStep>("step");

        using S = RecordState::FormStep;
        const QStringList time{QStringLiteral("time")};
        QTest::newRow("A sent twice, one confirmed: the second waits for its own")
            << QStringList{"Kinkiet:5", "Kinkiet:5"} << "Kinkiet" << QStringList() << true << 5 << true << 5 << S::Saved;
        QTest::newRow("A refused, B confirmed with the same carried fields: B's time holds")
            << QStringList{"Kinkiet:5", "Kinkiet:6"} << "Kinkiet" << QStringList() << true << 6 << false << 6 << S::Saved;
        QTest::newRow("A confirmed, B on its way with another name: B waits")
            << QStringList{"Kinkiet:5", "Lampa:6"} << "Kinkiet" << QStringList() << true << 5 << true << 5 << S::Refill;
        QTest::newRow("a time counted as saved as sent, then the controller's word on it")
            << QStringList{"Kinkiet:5"} << "Kinkiet" << time << true << 5 << false << 7 << S::Saved;
        QTest::newRow("a time counted as saved as sent, the controller's word on the name only")
            << QStringList{"Kinkiet:5"} << "Kinkiet" << QStringList{QStringLiteral("name")} << true << 5 << false << 5
            << S::Saved;
    }

    void answeredInOrder()
    {
        QFETCH(QStringList, sends);
        QFETCH(QString, confirmedName);
        QFETCH(QStringList, announced);
        QFETCH(bool, own);
        QFETCH(int, sentTime);
        QFETCH(bool, waiting);
        QFETCH(int, heldTime);
        QFETCH(RecordState::FormStep, step);

        const auto values = [](const QString &save) {
            return QVariantMap{{QStringLiteral("name"), save.section(QLatin1Char(':'), 0, 0)},
                               {QStringLiteral("time"), save.section(QLatin1Char(':'), 1).toInt()}};
        };
        RecordState state;
        state.declare(save, {QStringLiteral("name")});
        state.showing(save, {3}, values(QStringLiteral("Kinkiet:4")));
        for (const QString &text : sends)
            state.sent(save, {3}, values(text), text);
        const QVariantMap model{{QStringLiteral("name"), confirmedName}, {QStringLiteral("time"), 7}};
        const RecordState::Answer answer = state.confirmed(save, {3}, model);
        QCOMPARE(answer.own, own);
        QCOMPARE(answer.sent.value(QStringLiteral("time")).toInt(), sentTime);
        QCOMPARE(state.waiting(save, {3}), waiting);
        QCOMPARE(state.follow(save, {3}, answer, values(sends.last())).step, step);
        state.announced(save, {3}, announced);
        QCOMPARE(state.heldFor(save, {3}, model).value(QStringLiteral("time")).toInt(), heldTime);
        // Nothing of an ended save is offered again.
        QCOMPARE(state.openFrom(save, {3}, QStringLiteral("held")).toString(),
                 waiting ? sends.last() : QStringLiteral("held"));
    }

    // A script of saves, confirmations, refusals and give-ups of record 3
    // (values "name:time", a confirmation carrying the name alone, each save
    // made from "value#n", n counting the saves), and after each step: the
    // save a confirmation took ("-" for another panel's change, "owed" before
    // an answer an earlier one counted already) or a refusal ended, or how a
    // give-up of save n ended, then what the record shows (openFrom over what
    // the panel holds: the last confirmed name, "H" at first, and the time
    // counted as saved).
    void answersInOrder_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<int>("holdMs");

        const int hold = RecordState::holdMs;
        QTest::newRow("A, B, A answered in order: A shows throughout")
            << QStringList{"send A", "send B", "send A", "confirm A", "confirm B", "confirm A"}
            << QStringList{"A#1", "B#2", "A#3", "A#1 A#3", "B#2 A#3", "A#3 A"} << hold;
        QTest::newRow("up, up, down answered late: the last step shows, the next steps from it")
            << QStringList{"send 211", "send 212", "send 211", "confirm 211", "confirm 212", "confirm 211"}
            << QStringList{"211#1", "212#2", "211#3", "211#1 211#3", "212#2 211#3", "211#3 211"} << hold;
        QTest::newRow("another panel's change before the own answers: what was sent last shows")
            << QStringList{"send 247", "send 248", "send 249", "confirm 245", "confirm 247", "confirm 248",
                           "confirm 249"}
            << QStringList{"247#1", "248#2", "249#3", "- 249#3", "247#1 249#3", "248#2 249#3", "249#3 249"} << hold;
        QTest::newRow("another panel's change after the hold: the save counts as refused, its late answer is own")
            << QStringList{"send 247", "confirm 245", "confirm 247"} << QStringList{"247#1", "- 245", "247#1 247"} << 0;
        QTest::newRow("the first refused without a word: the second's answer ends it")
            << QStringList{"send A", "send B", "confirm B", "confirm A"} << QStringList{"A#1", "B#2", "B#2 B", "- A"}
            << hold;
        QTest::newRow("saves differing only in what the answer does not carry: the latest of them, the next answer owed")
            << QStringList{"send A:5", "send A:6", "confirm A", "confirm A", "confirm A"}
            << QStringList{"A:5#1", "A:6#2", "A:6#2 A:6", "owed A:6#2 A:6", "- A:6"} << hold;
        QTest::newRow("a run of three, then a renaming save: the owed answers come before its own")
            << QStringList{"send A:5", "send A:6", "send A:7", "confirm A", "send B:8", "confirm A", "confirm A",
                           "confirm B"}
            << QStringList{"A:5#1", "A:6#2", "A:7#3", "A:7#3 A:7", "B:8#4", "owed A:7#3 B:8#4", "owed A:7#3 B:8#4",
                           "B:8#4 B:8"}
            << hold;
        QTest::newRow("a run's first refused without a word: the second stands, its owed answer given up quietly")
            << QStringList{"send A:5", "send A:6", "confirm A", "giveUp 2", "confirm A"}
            << QStringList{"A:5#1", "A:6#2", "A:6#2 A:6", "nothing A:6", "- A:6"} << hold;
        QTest::newRow("another panel's rename between a run's answers: the owed answer is still own")
            << QStringList{"send A:5", "send A:6", "confirm A", "confirm X", "confirm A"}
            << QStringList{"A:5#1", "A:6#2", "A:6#2 A:6", "- X:6", "owed A:6#2 A:6"} << hold;
        QTest::newRow("a save like the run's after its answer: the owed answer counts it saved, its own is owed")
            << QStringList{"send A:5", "send A:6", "confirm A", "send A:7", "confirm A", "confirm A"}
            << QStringList{"A:5#1", "A:6#2", "A:6#2 A:6", "A:7#3", "A:7#3 A:7", "owed A:7#3 A:7"} << hold;
        QTest::newRow("a run's owed answer refused with a word: the save before it stands")
            << QStringList{"send A:5", "send A:6", "confirm A", "refuse"}
            << QStringList{"A:5#1", "A:6#2", "A:6#2 A:6", "owed A:6#2 A:5"} << hold;
        QTest::newRow("such saves apart: the answer takes the first run")
            << QStringList{"send A:5", "send B:5", "send A:6", "confirm A"}
            << QStringList{"A:5#1", "B:5#2", "A:6#3", "A:5#1 A:6#3"} << hold;
        QTest::newRow("the same value sent twice, one answer: given up without a word")
            << QStringList{"send A", "send A", "confirm A", "giveUp 2"}
            << QStringList{"A#1", "A#2", "A#1 A#2", "held A"} << hold;
        QTest::newRow("unanswered: given up with a word, what the controller holds shows")
            << QStringList{"send A", "giveUp 1"} << QStringList{"A#1", "unheld H"} << hold;
        QTest::newRow("an earlier save given up while a later waits: nothing shows otherwise")
            << QStringList{"send A", "send B", "giveUp 1", "confirm B", "giveUp 2"}
            << QStringList{"A#1", "B#2", "nothing B#2", "B#2 B", "nothing B"} << hold;
    }

    void answersInOrder()
    {
        QFETCH(QStringList, script);
        QFETCH(QStringList, expected);
        QFETCH(int, holdMs);

        const auto values = [](const QString &text) {
            QVariantMap map{{QStringLiteral("name"), text.section(QLatin1Char(':'), 0, 0)}};
            if (text.contains(QLatin1Char(':')))
                map.insert(QStringLiteral("time"), text.section(QLatin1Char(':'), 1).toInt());
            return map;
        };
        RecordState state;
        state.declare(save, {QStringLiteral("name")});
        state.setHold(holdMs);
        QList<quint64> serials;
        QString held = QStringLiteral("H");
        QStringList seen;
        for (const QString &step : script) {
            const QString verb = step.section(QLatin1Char(' '), 0, 0);
            const QString value = step.section(QLatin1Char(' '), 1);
            QString result;
            if (verb == QLatin1String("send")) {
                serials << state.sent(save, {3}, values(value), QStringLiteral("%1#%2").arg(value).arg(serials.size() + 1));
            } else if (verb == QLatin1String("confirm") || verb == QLatin1String("refuse")) {
                const RecordState::Answer answer = verb == QLatin1String("confirm")
                    ? state.confirmed(save, {3}, values(value))
                    : state.refused(save, {3});
                result = answer.own ? answer.madeFrom.toString() : QStringLiteral("-");
                if (answer.owed)
                    result.prepend(QStringLiteral("owed "));
                if (!value.isEmpty())
                    held = value;
            } else {
                static const QStringList ends{QStringLiteral("nothing"), QStringLiteral("held"),
                                              QStringLiteral("unheld")};
                result = ends.at(int(state.gaveUp(save, {3}, serials.at(value.toInt() - 1))));
            }
            const QVariantMap heldValues = state.heldFor(save, {3}, values(held));
            QString heldText = held;
            if (heldValues.contains(QStringLiteral("time")))
                heldText += QLatin1Char(':') + heldValues.value(QStringLiteral("time")).toString();
            const QString shows = state.openFrom(save, {3}, heldText).toString();
            seen << (result.isEmpty() ? shows : result + QLatin1Char(' ') + shows);
        }
        QCOMPARE(seen, expected);
    }

    void keepChange_data()
    {
        const QString a = QStringLiteral("a");
        const QString b = QStringLiteral("b");
        QTest::addColumn<QVariantMap>("shown"); // opened from {a: 1, b: 1}
        QTest::addColumn<QVariantMap>("now");
        QTest::addColumn<QVariantMap>("kept");

        QTest::newRow("a field the user did not change follows")
            << QVariantMap{{a, 2}, {b, 1}} << QVariantMap{{a, 1}, {b, 5}} << QVariantMap{{a, 2}, {b, 5}};
        QTest::newRow("the user's change stays over the controller's")
            << QVariantMap{{a, 2}, {b, 1}} << QVariantMap{{a, 7}, {b, 1}} << QVariantMap{{a, 2}, {b, 1}};
        QTest::newRow("a field the form does not show is taken")
            << QVariantMap{{a, 2}, {b, 1}} << QVariantMap{{a, 1}, {QStringLiteral("c"), 3}}
            << QVariantMap{{a, 2}, {b, 1}, {QStringLiteral("c"), 3}};
    }

    // A form that keeps the user's change takes the controller's values on
    // every other field, and counts as opened from them: a later change of
    // the controller on those fields follows too, the user's change stays.
    void keepChange()
    {
        QFETCH(QVariantMap, shown);
        QFETCH(QVariantMap, now);
        QFETCH(QVariantMap, kept);

        RecordState records;
        records.declare(save, {});
        const QVariantMap opened{{QStringLiteral("a"), 1}, {QStringLiteral("b"), 1}};
        records.showing(save, {1}, opened);
        QCOMPARE(records.keepChange(save, shown, now), kept);
        // The user changed a, to 2, in every case.
        QVariantMap later = now;
        later.insert(QStringLiteral("a"), 8);
        later.insert(QStringLiteral("b"), 9);
        const QVariantMap after = records.keepChange(save, kept, later);
        QCOMPARE(after.value(QStringLiteral("a")), QVariant(2));
        QCOMPARE(after.value(QStringLiteral("b")), QVariant(9));
    }

    // Saves "A:5" and "A:6" of record 3 (a confirmation carrying the name
    // alone), the first answer counting the second as saved; then perhaps the
    // user's change of the time, perhaps another panel's rename, then the
    // answer still owed: what each does to the form.
    void owedAnswer_data()
    {
        QTest::addColumn<int>("typed"); // the time the user set since; 0: none
        QTest::addColumn<QString>("other");
        QTest::addColumn<RecordState::FormStep>("otherStep");
        QTest::addColumn<RecordState::FormStep>("owedStep");

        using S = RecordState::FormStep;
        QTest::newRow("the form as sent: nothing to do") << 0 << QString() << S::Stay << S::Stay;
        QTest::newRow("the time changed since: the change stays, unsaved") << 7 << QString() << S::Stay << S::Unsaved;
        QTest::newRow("another panel's rename between, the form untouched: each refills")
            << 0 << "X" << S::Refill << S::Refill;
        QTest::newRow("another panel's rename between, the time changed since: the change stays")
            << 7 << "X" << S::Unsaved << S::Unsaved;
    }

    void owedAnswer()
    {
        QFETCH(int, typed);
        QFETCH(QString, other);
        QFETCH(RecordState::FormStep, otherStep);
        QFETCH(RecordState::FormStep, owedStep);

        const auto values = [](const QString &name, int time) {
            return QVariantMap{{QStringLiteral("name"), name}, {QStringLiteral("time"), time}};
        };
        const QVariantMap model = values(QStringLiteral("A"), 4);
        RecordState state;
        state.declare(save, {QStringLiteral("name")});
        state.showing(save, {3}, model);
        state.sent(save, {3}, values(QStringLiteral("A"), 5), 5);
        state.sent(save, {3}, values(QStringLiteral("A"), 6), 6);
        const RecordState::Answer first = state.confirmed(save, {3}, model);
        QVERIFY(first.own && !first.owed);
        QVERIFY(!state.waiting(save, {3}));
        QVariantMap shown = values(QStringLiteral("A"), typed ? typed : 6);
        QCOMPARE(state.follow(save, {3}, first, shown).step,
                 typed ? RecordState::FormStep::Unsaved : RecordState::FormStep::Saved);
        if (!other.isEmpty()) {
            const RecordState::Answer change = state.confirmed(save, {3}, values(other, 4));
            QVERIFY(!change.own);
            QCOMPARE(change.held, values(other, 6));
            QCOMPARE(state.follow(save, {3}, change, shown).step, otherStep);
            if (otherStep == RecordState::FormStep::Refill) {
                shown = change.held;
                state.showing(save, {3}, shown);
            }
        }
        const RecordState::Answer owed = state.confirmed(save, {3}, model);
        QVERIFY(owed.own && owed.owed);
        QCOMPARE(owed.held, values(QStringLiteral("A"), 6));
        QCOMPARE(state.follow(save, {3}, owed, shown).step, owedStep);
        QCOMPARE(state.openFrom(save, {3}, QStringLiteral("held")).toString(), QStringLiteral("held"));
        QVERIFY(!state.confirmed(save, {3}, model).own);
    }

    // What lapsed waits no more.
    void aSaveLapses()
    {
        RecordState state;
        state.setWait(0);
        state.sent(QStringLiteral("delete"), {3});
        QVERIFY(!state.waiting(QStringLiteral("delete"), {3}));
        QVERIFY(!state.confirmed(QStringLiteral("delete"), {3}).own);
    }

    // A second tap is held back only a while: a delete refused without a
    // word still waits for its answer, but no longer stops the next tap.
    void aSecondTapIsHeldAWhile()
    {
        RecordState state;
        state.sent(QStringLiteral("delete"), {3});
        QVERIFY(state.holds(QStringLiteral("delete"), {3}));
        QVERIFY(!state.holds(QStringLiteral("delete"), {4}));
        state.setHold(0);
        state.sent(QStringLiteral("delete"), {4});
        QVERIFY(state.waiting(QStringLiteral("delete"), {4}));
        QVERIFY(!state.holds(QStringLiteral("delete"), {4}));
        QVERIFY(state.confirmed(QStringLiteral("delete"), {3}).own);
        QVERIFY(!state.holds(QStringLiteral("delete"), {3}));
    }
};

TARVO_TEST(RecordStateTest)
#include "record-state-test.moc"
