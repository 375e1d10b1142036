#include "common/test-registry.h"
#include "core/own-requests.h"

#include <QTest>

// A confirmation is a page's own only when it matches a request of the same
// kind and key that the page sent and still waits for.
class OwnRequestsTest : public QObject
{
    Q_OBJECT

private slots:
    void answers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariantList>("key");
        QTest::addColumn<int>("waitMs");
        QTest::addColumn<bool>("forget");
        QTest::addColumn<bool>("own");

        const QVariantList sent{7, QStringLiteral("Nowa funkcja - nazwa")};
        QTest::newRow("same kind and key") << "add" << sent << 3000 << false << true;
        QTest::newRow("another record") << "add" << QVariantList{8, QStringLiteral("Nowa funkcja - nazwa")} << 3000
                                        << false << false;
        QTest::newRow("other texts") << "add" << QVariantList{7, QStringLiteral("Obca")} << 3000 << false << false;
        QTest::newRow("another kind") << "delete" << sent << 3000 << false << false;
        QTest::newRow("lapsed") << "add" << sent << 0 << false << false;
        QTest::newRow("link dropped since") << "add" << sent << 3000 << true << false;
    }

    void answers()
    {
        QFETCH(QString, kind);
        QFETCH(QVariantList, key);
        QFETCH(int, waitMs);
        QFETCH(bool, forget);
        QFETCH(bool, own);

        OwnRequests requests;
        requests.setWait(waitMs);
        requests.sent(QStringLiteral("add"), {7, QStringLiteral("Nowa funkcja - nazwa")});
        if (forget)
            OwnRequests::forgetAll();
        QCOMPARE(requests.waiting(kind, key), own);
        QCOMPARE(requests.answered(kind, key), own);
        // An answer takes its request: the same confirmation again is another panel's.
        QVERIFY(!requests.answered(kind, key));
    }

    // Two requests alike wait for two answers, and a request sent after the
    // link came back is waited for again.
    void eachRequestTakesOneAnswer()
    {
        OwnRequests requests;
        requests.sent(QStringLiteral("delete"), {3});
        OwnRequests::forgetAll();
        requests.sent(QStringLiteral("delete"), {3});
        requests.sent(QStringLiteral("delete"), {3});
        QVERIFY(requests.answered(QStringLiteral("delete"), {3}));
        QVERIFY(requests.answered(QStringLiteral("delete"), {3}));
        QVERIFY(!requests.answered(QStringLiteral("delete"), {3}));
        requests.sent(QStringLiteral("delete"), {3});
        requests.clear();
        QVERIFY(!requests.waiting(QStringLiteral("delete"), {3}));
    }

    // What a page kept with each request comes back with its answer, the
    // earlier request's first; a request kept with nothing gives nothing.
    void answerGivesWhatTheRequestWasMadeFrom()
    {
        OwnRequests requests;
        requests.sent(QStringLiteral("modify"), {5}, QStringLiteral("Kuchnia"));
        requests.sent(QStringLiteral("modify"), {5}, QStringLiteral("Kuchnia 2"));
        requests.sent(QStringLiteral("delete"), {5});
        QVariant madeFrom;
        QVERIFY(requests.answered(QStringLiteral("modify"), {5}, &madeFrom));
        QCOMPARE(madeFrom.toString(), QStringLiteral("Kuchnia"));
        QVERIFY(requests.answered(QStringLiteral("modify"), {5}, &madeFrom));
        QCOMPARE(madeFrom.toString(), QStringLiteral("Kuchnia 2"));
        QVERIFY(requests.answered(QStringLiteral("delete"), {5}, &madeFrom));
        QVERIFY(!madeFrom.isValid());
        madeFrom = 1;
        QVERIFY(!requests.answered(QStringLiteral("modify"), {5}, &madeFrom));
        QCOMPARE(madeFrom.toInt(), 1);
    }

    // A confirmation of the record is the page's own only when it carries
    // what was sent on every field both name; fields only one side names
    // decide nothing.
    void answerConfirmsTheValuesSent_data()
    {
        QTest::addColumn<QVariantMap>("confirmed");
        QTest::addColumn<bool>("own");

        QTest::newRow("same values") << QVariantMap{{"name", "Kuchnia"}, {"time", 60}} << true;
        QTest::newRow("fewer fields") << QVariantMap{{"name", "Kuchnia"}} << true;
        QTest::newRow("a field not sent") << QVariantMap{{"name", "Kuchnia"}, {"mode", 2}} << true;
        QTest::newRow("no fields") << QVariantMap() << true;
        QTest::newRow("another value") << QVariantMap{{"name", "Salon"}, {"time", 60}} << false;
    }

    void answerConfirmsTheValuesSent()
    {
        QFETCH(QVariantMap, confirmed);
        QFETCH(bool, own);

        OwnRequests requests;
        requests.sent(QStringLiteral("modify"), {5}, QStringLiteral("form"),
                      QVariantMap{{"name", "Kuchnia"}, {"time", 60}});
        QVariant madeFrom;
        QCOMPARE(requests.answered(QStringLiteral("modify"), {5}, &madeFrom, confirmed), own);
        QCOMPARE(madeFrom.toString(), own ? QStringLiteral("form") : QString());
    }

    // A form opened on a record while its save is on its way opens from the
    // latest save; once the record is confirmed with other values (another
    // panel's change after a silent refusal), or the save is answered, it
    // opens from the record again. A late answer of the save is still its own.
    void pendingIsTheLatestSaveNotOvertaken()
    {
        OwnRequests requests;
        const QString modify = QStringLiteral("modify");
        QVERIFY(!requests.pending(modify, {5}).isValid());
        requests.sent(modify, {5}, QStringLiteral("first"), QVariantMap{{"name", "A"}});
        requests.sent(modify, {5}, QStringLiteral("second"), QVariantMap{{"name", "B"}});
        requests.sent(modify, {6}, QStringLiteral("other record"), QVariantMap{{"name", "C"}});
        QCOMPARE(requests.pending(modify, {5}).toString(), QStringLiteral("second"));
        QVERIFY(!requests.pending(QStringLiteral("delete"), {5}).isValid());

        QVERIFY(!requests.answered(modify, {5}, nullptr, QVariantMap{{"name", "Z"}}));
        QVERIFY(!requests.pending(modify, {5}).isValid());
        QCOMPARE(requests.pending(modify, {6}).toString(), QStringLiteral("other record"));

        QVariant madeFrom;
        QVERIFY(requests.answered(modify, {5}, &madeFrom, QVariantMap{{"name", "B"}}));
        QCOMPARE(madeFrom.toString(), QStringLiteral("second"));
        requests.sent(modify, {5}, QStringLiteral("third"), QVariantMap{{"name", "D"}});
        QCOMPARE(requests.pending(modify, {5}).toString(), QStringLiteral("third"));
        OwnRequests::forgetAll();
        QVERIFY(!requests.pending(modify, {5}).isValid());
    }
};

TARVO_TEST(OwnRequestsTest)
#include "own-requests-test.moc"
