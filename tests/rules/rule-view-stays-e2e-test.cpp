#include "common/test-registry.h"
#include "rule-tab-session.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSignalSpy>

using namespace RuleTabRig;

namespace {

// What news comes while the user looks at a part of the tab: of the chosen
// rule, the page's own late answer, another panel's change, or a
// reconnection whose transfer holds another panel's change; of the table,
// another panel's delete of a rule above the rows in view, its add, or a
// reconnection whose transfer lacks a rule above them.
enum class News { OwnAnswer, OtherPanel, Reconnection, DeletedAbove, Added, ReconnectionDeletedAbove };

bool rowsChange(News news)
{
    return news == News::DeletedAbove || news == News::Added || news == News::ReconnectionDeletedAbove;
}

// The lists of the tab that the user scrolls: the rules' table, and the
// form's list of actors where the tab has one.
QList<QAbstractItemView *> scrolledLists(const Rig &rig)
{
    QList<QAbstractItemView *> lists{rig.rules};
    if (rig.tab.prefix != QLatin1String("cc"))
        lists << rig.page->findChild<QListWidget *>(rig.tab.prefix + QStringLiteral("_actorList"));
    return lists;
}

// The rule whose row lies at point of the table's viewport; 0 for none.
int ruleAt(const QTableWidget *table, const QPoint &point)
{
    const QModelIndex index = table->indexAt(point);
    return index.isValid() ? table->model()->index(index.row(), 0).data(Qt::UserRole).toInt() : 0;
}

// A finger's tap at point of the table's viewport, wherever the rows lie;
// true once the table took it.
bool tapAt(QTableWidget *table, const QPoint &point)
{
    QSignalSpy clicked(table, &QTableWidget::cellClicked);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, point);
    return QTest::qWaitFor([&clicked] { return !clicked.isEmpty(); });
}

QList<int> placesOf(const QList<QAbstractItemView *> &lists)
{
    QList<int> places;
    for (const QAbstractItemView *list : lists)
        places << list->verticalScrollBar()->value();
    return places;
}

} // namespace

// Rule 3 of the rule tabs: news never moves what is under the user's finger.
// The user has scrolled the rules' table and the form's list of actors down,
// the chosen rule's row out of view (and the rule another panel deletes);
// the news comes. The table's rows in view lie where they lay, whatever came
// or went above them, so that a tap where a rule's row was chooses that
// rule; news of the chosen rule leaves the form's list where the user left
// it; and the rule stays chosen, its row marked.
class RuleViewStaysE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void viewStays_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<int>("news");
        for (const char *prefix : {"cc", "lc", "mc"}) {
            const QString tab = QString::fromLatin1(prefix);
            QTest::addRow("%s, own answer", prefix) << tab << int(News::OwnAnswer);
            QTest::addRow("%s, another panel's change", prefix) << tab << int(News::OtherPanel);
            QTest::addRow("%s, reconnection", prefix) << tab << int(News::Reconnection);
            QTest::addRow("%s, another panel's delete above", prefix) << tab << int(News::DeletedAbove);
            QTest::addRow("%s, another panel's add", prefix) << tab << int(News::Added);
            QTest::addRow("%s, reconnection, a rule above gone", prefix) << tab << int(News::ReconnectionDeletedAbove);
        }
    }

    void viewStays()
    {
        QFETCH(QString, tab);
        QFETCH(int, news);
        Rig rig;
        QVERIFY(rig.start(tabNamed(tab)));
        // More rules than the table shows at once.
        for (int i = 0; i < 8; ++i) {
            const int rows = rig.rules->rowCount();
            QVERIFY(rig.other->send(additionOf(rig.tab)));
            QTRY_COMPARE_WITH_TIMEOUT(rig.rules->rowCount(), rows + 1, waitMs);
        }
        QVERIFY(rig.choose(rig.tab.chosen));
        const QString text = rig.textOf(rig.tab.chosen);
        if (News(news) == News::OwnAnswer) {
            rig.session.server->options().replyDelayMs = lateMs;
            rig.changeInForm();
            QVERIFY(!rig.sendChange().isNull());
        }
        const QList<QAbstractItemView *> lists = scrolledLists(rig);
        // The lists laid out as the user sees them before the user scrolls.
        QTest::qWait(100);
        for (QAbstractItemView *list : lists) {
            QScrollBar *bar = list->verticalScrollBar();
            QVERIFY2(bar->maximum() > 0, qPrintable(list->objectName()));
            bar->setValue(bar->maximum());
        }
        // The table just past the chosen rule's row (and the row of the rule
        // another panel deletes), with room below: a row that shrinks with
        // the news leaves the rows in view where they are.
        const int chosenRow = rig.rowOf(rig.tab.chosen);
        const int pastRow = rowsChange(News(news)) ? qMax(chosenRow, rig.rowOf(rig.tab.other)) : chosenRow;
        rig.rules->verticalScrollBar()->setValue(rig.rules->verticalHeader()->sectionPosition(pastRow)
                                                 + rig.rules->rowHeight(pastRow));
        QCoreApplication::processEvents();
        QVERIFY(rig.rules->rowViewportPosition(pastRow) + rig.rules->rowHeight(pastRow) <= 0);
        QVERIFY(rig.rules->verticalScrollBar()->value() < rig.rules->verticalScrollBar()->maximum());
        const QList<int> places = placesOf(lists);
        // The middle of the first row in view that a tap chooses (an
        // inactive rule's row takes none), and the rule whose row lies there.
        QPoint point;
        for (int row = 0; row < rig.rules->rowCount() && point.isNull(); ++row) {
            const QRect rect = rig.rules->visualRect(rig.rules->model()->index(row, 0));
            if (rect.top() >= 0 && rect.bottom() < rig.rules->viewport()->height()
                && (rig.rules->item(row, 0)->flags() & Qt::ItemIsEnabled))
                point = rect.center();
        }
        QVERIFY(!point.isNull());
        PageReveal::showRect(rig.rules->viewport(), QRect(point, QSize(1, 1)));
        const int underFinger = ruleAt(rig.rules, point);
        QVERIFY(underFinger != 0);
        const auto topOf = [&rig](int id) { return rig.rules->rowViewportPosition(rig.rowOf(id)); };
        const int top = topOf(underFinger);
        const int rowCount = rig.rules->rowCount();

        switch (News(news)) {
        case News::OwnAnswer:
            break;
        case News::OtherPanel:
            QVERIFY(rig.other->send(rig.tab.changeOf(rig.tab.chosen)));
            break;
        case News::Reconnection:
            QVERIFY(E2eRig::reconnectAfter(rig.session, {rig.tab.changeOf(rig.tab.chosen)}, waitMs));
            backToTab(rig);
            break;
        case News::DeletedAbove:
            QVERIFY(rig.other->send(rig.tab.deletionOf(rig.tab.other)));
            break;
        case News::Added:
            QVERIFY(rig.other->send(additionOf(rig.tab)));
            break;
        case News::ReconnectionDeletedAbove:
            QVERIFY(E2eRig::reconnectAfter(rig.session, {rig.tab.deletionOf(rig.tab.other)}, waitMs));
            backToTab(rig);
            break;
        }
        if (News(news) == News::Added)
            QTRY_COMPARE_WITH_TIMEOUT(rig.rules->rowCount(), rowCount + 1, waitMs);
        else if (rowsChange(News(news)))
            QTRY_COMPARE_WITH_TIMEOUT(rig.rules->rowCount(), rowCount - 1, waitMs);
        else
            QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        // Rows laid out at their texts' heights, as the user sees them.
        QTest::qWait(50);

        // The table's rows in view lie where they lay, whatever its scroll;
        // news of the chosen rule leaves the form's list where it was.
        if (!rowsChange(News(news)))
            QCOMPARE(placesOf(lists).mid(1), places.mid(1));
        QCOMPARE(ruleAt(rig.rules, point), underFinger);
        QCOMPARE(topOf(underFinger), top);
        QCOMPARE(rig.chosenId(), rig.tab.chosen);
        QCOMPARE(rig.chosenRows(), QList<int>{rig.rowOf(rig.tab.chosen)});
        QVERIFY(tapAt(rig.rules, point));
        QCOMPARE(rig.chosenId(), underFinger);
    }
};

TARVO_TEST(RuleViewStaysE2eTest)
#include "rule-view-stays-e2e-test.moc"
