#include "common/test-registry.h"
#include "rule-tab-session.h"

#include <QHeaderView>
#include <QScrollBar>

using namespace RuleTabRig;

namespace {

// What news of the chosen rule comes while the user looks at a part of the
// tab: the page's own late answer, another panel's change, or a
// reconnection whose transfer holds another panel's change.
enum class News { OwnAnswer, OtherPanel, Reconnection };

// The lists of the tab that the user scrolls: the rules' table, and the
// form's list of actors where the tab has one.
QList<QAbstractItemView *> scrolledLists(const Rig &rig)
{
    QList<QAbstractItemView *> lists{rig.rules};
    if (rig.tab.prefix != QLatin1String("cc"))
        lists << rig.page->findChild<QListWidget *>(rig.tab.prefix + QStringLiteral("_actorList"));
    return lists;
}

QList<int> placesOf(const QList<QAbstractItemView *> &lists)
{
    QList<int> places;
    for (const QAbstractItemView *list : lists)
        places << list->verticalScrollBar()->value();
    return places;
}

} // namespace

// Rule 3 of the rule tabs: news of the chosen rule never moves what is under
// the user's finger. The user has scrolled the rules' table and the form's
// list of actors down, the chosen rule's row out of view; the news comes. Each list stays where the user left it, and the rule stays
// chosen, its row marked.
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
        for (QAbstractItemView *list : lists) {
            QScrollBar *bar = list->verticalScrollBar();
            QVERIFY2(bar->maximum() > 0, qPrintable(list->objectName()));
            bar->setValue(bar->maximum());
        }
        // The table just past the chosen rule's row, with room below: a row
        // that shrinks with the news leaves the rows in view where they are.
        const int chosenRow = rig.rowOf(rig.tab.chosen);
        rig.rules->verticalScrollBar()->setValue(rig.rules->verticalHeader()->sectionPosition(chosenRow)
                                                 + rig.rules->rowHeight(chosenRow));
        QCoreApplication::processEvents();
        QVERIFY(rig.rules->rowViewportPosition(chosenRow) + rig.rules->rowHeight(chosenRow) <= 0);
        QVERIFY(rig.rules->verticalScrollBar()->value() < rig.rules->verticalScrollBar()->maximum());
        const QList<int> places = placesOf(lists);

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
        }
        QTRY_VERIFY_WITH_TIMEOUT(rig.textOf(rig.tab.chosen) != text, waitMs);
        QCoreApplication::processEvents();

        QCOMPARE(placesOf(lists), places);
        QCOMPARE(rig.chosenId(), rig.tab.chosen);
        QCOMPARE(rig.chosenRows(), QList<int>{rig.rowOf(rig.tab.chosen)});
    }
};

TARVO_TEST(RuleViewStaysE2eTest)
#include "rule-view-stays-e2e-test.moc"
