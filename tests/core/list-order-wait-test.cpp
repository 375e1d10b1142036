#include "common/test-registry.h"
#include "core/list-order-wait.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString orderKind = QStringLiteral("order");
const QVariantList pressList{7, 1};
const QList<int> sentIds{2, 3, 1};
const int waitMs = 50;
} // namespace

// An order of a list is the list's save in the page's record state, waited
// for alike on every list: ended without a word by its answer, cut off by a
// dropped link or a transfer, given up with a signal when nothing answers it.
// One that ended without its answer is the user's still: found once, to be
// offered again wherever its list is shown anew.
class ListOrderWaitTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qRegisterMetaType<QList<int>>(); }

    void howTheOrderEnds_data()
    {
        QTest::addColumn<QString>("end");
        QTest::addColumn<bool>("givenUp");
        QTest::addColumn<bool>("found");
        QTest::newRow("answered") << "answered" << false << false;
        QTest::newRow("ended by the page") << "ended" << false << false;
        QTest::newRow("the link dropped") << "dropped" << false << true;
        QTest::newRow("never answered") << "never" << true << true;
    }

    void howTheOrderEnds()
    {
        QFETCH(QString, end);
        QFETCH(bool, givenUp);
        QFETCH(bool, found);
        RecordState records;
        ListOrderWait wait(records, orderKind);
        wait.setWait(waitMs);
        QSignalSpy spy(&wait, &ListOrderWait::gaveUp);
        wait.sent(pressList, sentIds, QStringLiteral("form"));
        QVERIFY(wait.waits(pressList));
        QCOMPARE(wait.ids(pressList), sentIds);
        QVERIFY(!wait.waits({7, 2}));
        // The order is the list's save: a form opens from it.
        QCOMPARE(records.pending(orderKind, pressList), QVariant(QStringLiteral("form")));

        if (end == QLatin1String("answered")) {
            QVERIFY(records.confirmed(orderKind, pressList, {{orderKind, RecordState::idList(sentIds)}}).own);
            wait.ended(pressList);
        } else if (end == QLatin1String("ended")) {
            wait.ended(pressList);
        } else if (end == QLatin1String("dropped")) {
            RecordState::forgetAll();
        }
        if (givenUp) {
            QTRY_COMPARE(spy.count(), 1);
            QCOMPARE(spy.at(0).at(0).toList(), pressList);
            QCOMPARE(spy.at(0).at(1).value<QList<int>>(), sentIds);
        } else {
            QVERIFY(!wait.waits(pressList));
            QTest::qWait(3 * waitMs);
            QCOMPARE(spy.count(), 0);
        }
        QVERIFY(!wait.waits(pressList));
        QVERIFY(wait.ids(pressList).isEmpty());
        QVERIFY(!records.waiting(orderKind, pressList));
        // An order that ended without its answer is found once, with what
        // it was made from.
        QCOMPARE(wait.cutOff(pressList), found ? QVariant(QStringLiteral("form")) : QVariant());
        QCOMPARE(wait.cutOff(pressList), QVariant());

        // The next save sends again, and waits anew.
        wait.sent(pressList, {3, 1, 2});
        QCOMPARE(wait.ids(pressList), (QList<int>{3, 1, 2}));
        QTRY_COMPARE(spy.count(), givenUp ? 2 : 1);
    }

    // A login drops the orders that ended without their answer, given up or
    // cut off: the next user is not offered them. One still waiting waits on.
    void aLoginDropsWhatEndedUnanswered()
    {
        RecordState records;
        ListOrderWait wait(records, orderKind);
        wait.setWait(waitMs);
        QSignalSpy spy(&wait, &ListOrderWait::gaveUp);
        const QVariantList otherList{7, 2};
        wait.sent(pressList, sentIds, QStringLiteral("given up"));
        QTRY_COMPARE(spy.count(), 1);
        wait.setWait(60000);
        wait.sent(otherList, {2, 1}, QStringLiteral("waiting"));

        wait.dropUnanswered();
        QCOMPARE(wait.cutOff(pressList), QVariant());
        QVERIFY(wait.waits(otherList));
        QCOMPARE(wait.ids(otherList), (QList<int>{2, 1}));
        RecordState::forgetAll();
        wait.dropUnanswered();
        QCOMPARE(wait.cutOff(otherList), QVariant());
    }

    // An add or delete within the list holds its order; one of another list,
    // or one answered, does not.
    void changesOfTheList()
    {
        RecordState records;
        ListOrderWait wait(records, orderKind);
        const QStringList changes{QStringLiteral("add"), QStringLiteral("delete")};
        QVERIFY(!wait.changesWait(pressList, changes));
        records.sent(QStringLiteral("add"), {7, 2, 10, 8});
        QVERIFY(!wait.changesWait(pressList, changes));
        records.sent(QStringLiteral("delete"), {7, 1, 4});
        QVERIFY(wait.changesWait(pressList, changes));
        QVERIFY(!wait.changesWait(pressList, {QStringLiteral("add")}));
        records.confirmed(QStringLiteral("delete"), {7, 1, 4});
        QVERIFY(!wait.changesWait(pressList, changes));
        records.sent(QStringLiteral("add"), {7, 1, 10, 8});
        QVERIFY(wait.changesWait(pressList, changes));
    }

    // Every list holds an order alike: the same order saved again goes
    // nowhere without a word, another one waits for the first one's answer,
    // and any waits for an add or delete of the list; the word says which.
    void whyAnOrderIsHeld_data()
    {
        QTest::addColumn<bool>("orderWaits");
        QTest::addColumn<bool>("changeWaits");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<int>("held");
        QTest::addColumn<QString>("word");
        using Held = ListOrderWait::Held;
        const QString none;
        QTest::newRow("nothing waits") << false << false << QList<int>{1, 2} << int(Held::No) << none;
        QTest::newRow("the same order again") << true << false << sentIds << int(Held::Same) << none;
        QTest::newRow("another order") << true << false << QList<int>{3, 2, 1} << int(Held::Order)
                                       << ListOrderWait::orderWaitsText();
        QTest::newRow("another order and an add") << true << true << QList<int>{3, 2, 1} << int(Held::Order)
                                                  << ListOrderWait::orderWaitsText();
        QTest::newRow("an add waits") << false << true << sentIds << int(Held::Changes)
                                      << ListOrderWait::changesWaitText();
    }

    void whyAnOrderIsHeld()
    {
        QFETCH(bool, orderWaits);
        QFETCH(bool, changeWaits);
        QFETCH(QList<int>, ids);
        QFETCH(int, held);
        QFETCH(QString, word);
        RecordState records;
        ListOrderWait wait(records, orderKind);
        if (changeWaits)
            records.sent(QStringLiteral("add"), {7, 1, 10, 8});
        if (orderWaits)
            wait.sent(pressList, sentIds);
        const ListOrderWait::Held answer = wait.held(pressList, ids, {QStringLiteral("add")});
        QCOMPARE(int(answer), held);
        QCOMPARE(ListOrderWait::heldText(answer), word);
        const QVariantList otherList{8, 1};
        QCOMPARE(int(wait.held(otherList, ids, {QStringLiteral("add")})), int(ListOrderWait::Held::No));
    }
};

TARVO_TEST(ListOrderWaitTest)
#include "list-order-wait-test.moc"
