#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "floorplan/config-item-view.h"
#include "floorplan/vgraphics-scene.h"
#include "rules/rule-lists.h"
#include "ui_main-window.h"
#include "widgets/page-reveal.h"

#include <QGraphicsItem>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {
const int waitMs = 20000;

QDomDocument request(const QString &module, const QString &command)
{
    QDomDocument doc;
    doc.setContent(QStringLiteral("<request><module name=\"%1\">%2</module></request>").arg(module, command));
    return doc;
}

// A finger's tap on the rule's row; true once the table took it (a kinetic
// table hands the press on from the event loop).
bool tapRow(QTableWidget *table, int id)
{
    const QModelIndex index = table->model()->index(RuleLists::rowById(table, id), 0);
    PageReveal::showRow(table, index);
    QSignalSpy clicked(table, &QTableWidget::cellClicked);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
    return QTest::qWaitFor([&clicked] { return !clicked.isEmpty(); });
}

// What the user sees of the configuration plan: the marks, the floor, and
// where and at what scale the floor lies in the scene.
QStringList planShown(ConfigItemView *plan)
{
    QStringList shown = E2eRig::planMarks(plan);
    shown << QStringLiteral("floor %1").arg(plan->getCurrFloorId());
    if (QGraphicsItem *floor = plan->currentFloorItem()) {
        const QTransform t = floor->transform();
        shown << QStringLiteral("scale %1 %2, at %3 %4").arg(t.m11()).arg(t.m22()).arg(floor->x()).arg(floor->y());
    }
    const QRectF rect = plan->scene->sceneRect();
    shown << QStringLiteral("scene %1 %2 %3 %4").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    return shown;
}

} // namespace

// The configuration pages share one plan. A confirmation that a page not
// shown handles leaves the marks and the zoom of the plan the user looks at;
// the page shows its own again when it comes back.
class ConfigPlanOtherPanelE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void hiddenPageLeavesThePlan_data()
    {
        QTest::addColumn<QString>("hidden");     // the tab whose rule another panel changes
        QTest::addColumn<int>("hiddenRule");     // the rule chosen there
        QTest::addColumn<QString>("shown");      // the tab the user is on
        QTest::addColumn<int>("shownRule");      // the rule chosen there
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("change");     // another panel's request
        const QString cronDate = QStringLiteral("<modTaskDate><cron c_id=\"1\" date_type=\"1\" date=\"2026-01-01\" "
                                                "time=\"05:05\"><days><d day=\"3\"/></days></cron></modTaskDate>");
        QTest::newRow("timed rule changed, logic tab shown")
            << QStringLiteral("cc") << 1 << QStringLiteral("lc") << 1 << QStringLiteral("cron") << cronDate;
        QTest::newRow("timed rule deleted, logic tab shown")
            << QStringLiteral("cc") << 1 << QStringLiteral("lc") << 1 << QStringLiteral("cron")
            << QStringLiteral("<delTask><task c_id=\"1\"/></delTask>");
        QTest::newRow("motion binding changed, timed tab shown")
            << QStringLiteral("mc") << 1 << QStringLiteral("cc") << 2 << QStringLiteral("motion")
            << QStringLiteral("<modTaskActor><motion mc_id=\"1\" actor_type=\"60\"><actors><a actor_id=\"4\"/></actors>"
                              "</motion></modTaskActor>");
        QTest::newRow("logic rule changed, timed tab shown")
            << QStringLiteral("lc") << 1 << QStringLiteral("cc") << 2 << QStringLiteral("logic")
            << QStringLiteral("<modTaskActor><logic l_id=\"1\" actor_type=\"153\"><actors/></logic></modTaskActor>");
        QTest::newRow("logic rule deleted, timed tab shown")
            << QStringLiteral("lc") << 1 << QStringLiteral("cc") << 2 << QStringLiteral("logic")
            << QStringLiteral("<delTask><task l_id=\"1\"/></delTask>");
    }

    // The user chose a rule on one tab, went to another and chose a rule
    // there; another panel changes or deletes the first tab's rule. The plan
    // keeps the shown tab's marks, floor and zoom. Back on the first tab, the
    // plan shows what that tab has chosen, as choosing it again shows it.
    void hiddenPageLeavesThePlan()
    {
        QFETCH(QString, hidden);
        QFETCH(int, hiddenRule);
        QFETCH(QString, shown);
        QFETCH(int, shownRule);
        QFETCH(QString, module);
        QFETCH(QString, change);
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *plan = window->findChild<ConfigItemView *>();
        ui->stackedWidget->setCurrentWidget(ui->configPage);
        auto *hiddenTab = window->findChild<QWidget *>(hidden + QStringLiteral("_tab"));
        auto *hiddenTable = window->findChild<QTableWidget *>(hidden + QStringLiteral("_table"));
        auto *shownTab = window->findChild<QWidget *>(shown + QStringLiteral("_tab"));
        auto *shownTable = window->findChild<QTableWidget *>(shown + QStringLiteral("_table"));
        // Both tabs laid out once, while the other panel connects.
        for (QWidget *tab : {shownTab, hiddenTab}) {
            ui->c_tabWidget->setCurrentWidget(tab);
            QCoreApplication::processEvents();
        }
        E2eRig::AnotherPanel other(session);
        QVERIFY(other.connect());
        ui->c_tabWidget->setCurrentWidget(hiddenTab);
        QCoreApplication::processEvents();
        QVERIFY(tapRow(hiddenTable, hiddenRule));
        ui->c_tabWidget->setCurrentWidget(shownTab);
        QCoreApplication::processEvents();
        QVERIFY(tapRow(shownTable, shownRule));
        const QStringList looking = planShown(plan);
        QVERIFY(!E2eRig::planMarks(plan).isEmpty());

        const int row = RuleLists::rowById(hiddenTable, hiddenRule);
        const QString text = hiddenTable->item(row, 0)->text() + hiddenTable->item(row, 1)->text();
        QVERIFY(other.send(request(module, change)));
        QTRY_VERIFY_WITH_TIMEOUT(RuleLists::rowById(hiddenTable, hiddenRule) < 0
                                     || hiddenTable->item(row, 0)->text() + hiddenTable->item(row, 1)->text() != text,
                                 waitMs);
        QCoreApplication::processEvents();
        QCOMPARE(planShown(plan), looking);

        ui->c_tabWidget->setCurrentWidget(hiddenTab);
        QCoreApplication::processEvents();
        const QStringList back = planShown(plan);
        const QModelIndexList chosen = hiddenTable->selectionModel()->selectedRows();
        if (chosen.isEmpty()) {
            QVERIFY(E2eRig::planMarks(plan).isEmpty());
            return;
        }
        QVERIFY(tapRow(hiddenTable, hiddenTable->item(chosen.first().row(), 0)->data(Qt::UserRole).toInt()));
        QCOMPARE(back, planShown(plan));
        QVERIFY(!E2eRig::planMarks(plan).isEmpty());
    }

    void aPageThatMarkedNothingShowsThePlanBare_data()
    {
        QTest::addColumn<QString>("page"); // the tab the user goes to
        QTest::addColumn<int>("rule");     // the timed rule chosen before (0: none)
        for (const char *page : {"dev", "vrm", "xcp"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, no rule chosen before").arg(page))) << page << 0;
            QTest::newRow(qPrintable(QStringLiteral("%1, a timed rule chosen before").arg(page))) << page << 1;
        }
    }

    // A page the user comes to before choosing anything on it shows none of
    // the marks that the timed rule tab left on the shared plan.
    void aPageThatMarkedNothingShowsThePlanBare()
    {
        QFETCH(QString, page);
        QFETCH(int, rule);
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *plan = window->findChild<ConfigItemView *>();
        ui->stackedWidget->setCurrentWidget(ui->configPage);
        ui->c_tabWidget->setCurrentWidget(ui->cc_tab);
        QCoreApplication::processEvents();
        if (rule != 0) {
            QVERIFY(tapRow(ui->cc_table, rule));
            QVERIFY(!E2eRig::planMarks(plan).isEmpty());
        }
        ui->c_tabWidget->setCurrentWidget(window->findChild<QWidget *>(page + QStringLiteral("_tab")));
        QCoreApplication::processEvents();
        QCOMPARE(E2eRig::planMarks(plan), QStringList());
    }
};

TARVO_TEST(ConfigPlanOtherPanelE2eTest)
#include "config-plan-other-panel-e2e-test.moc"
