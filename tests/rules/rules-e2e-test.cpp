#include "app/tarvo-multi.h"
#include "common/e2e-rig.h"
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "floorplan/config-item-model.h"
#include "floorplan/config-item-view.h"
#include "floorplan/halo-item.h"
#include "rules/cron-config.h"
#include "rules/cron-edit.h"
#include "rules/cron-mgr.h"
#include "rules/rule-lists.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QGraphicsItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {
const int waitMs = 20000;

// Counts the Escape presses that reach the widget it watches.
class EscapeCounter : public QObject
{
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            ++presses;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

class RulesE2eTest : public QObject
{
    Q_OBJECT

    // The real window at 800x480 after its first transfer from server,
    // showing the configuration tab named tab; null when the transfer does
    // not end.
    static std::unique_ptr<MainWindow> windowOnTab(const SimServer &server, const QString &tab)
    {
        RunFolder::write(server.serverPort());
        auto window = std::make_unique<MainWindow>();
        window->resize(800, 480);
        window->show();
        if (!QTest::qWaitFor([&window] { return E2eRig::controlsEnabled(*window); }, waitMs))
            return nullptr;
        window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))
            ->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("configPage")));
        window->findChild<QTabWidget *>(QStringLiteral("c_tabWidget"))->setCurrentWidget(window->findChild<QWidget *>(tab));
        return window;
    }

private slots:
    // A timed rule made in the editor goes to the simulator, comes back
    // under a new id with its commands numbered, and the page shows it once.
    void timedRuleAddedThroughTheEditor()
    {
        std::unique_ptr<SimServer> server = E2eRig::startController();
        QList<QDomElement> requests;
        QObject::connect(server.get(), &SimServer::requestReceived, server.get(), [&requests](const QDomDocument &doc) {
            const QDomElement module = doc.documentElement().firstChildElement();
            if (module.attribute(QStringLiteral("name")) == QLatin1String("cron"))
                requests << module.firstChildElement();
        });
        RunFolder::write(server->serverPort());
        auto window = std::make_unique<MainWindow>();
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(E2eRig::controlsEnabled(*window), waitMs);

        auto *cronMgr = window->findChild<CronMgr *>();
        auto *page = window->findChild<CronConfig *>();
        QTableWidget *table = window->findChild<QTableWidget *>(QStringLiteral("cc_table"));
        QCOMPARE(cronMgr->cronMap.keys(), (QList<int>{1, 2, 3, 4}));
        QCOMPARE(table->rowCount(), 4);

        page->actionAddClicked();
        QPointer<CronEdit> edit = page->editor();
        QVERIFY(edit);
        auto *targets = window->findChild<ConfigItemModel *>();
        edit->actorItemClicked(targets->findItem(ActorCircuit, 3));
        QComboBox *combo = edit->form().cmdTypeCombo;
        combo->setCurrentIndex(combo->findData(CmdOn));
        edit->cmdTypeChanged(combo->currentIndex());
        edit->cmdAddClicked();
        edit->actorItemClicked(targets->findItem(ActorPause, 1));
        combo->setCurrentIndex(combo->findData(CmdPause));
        edit->cmdTypeChanged(combo->currentIndex());
        edit->cmdAddClicked();
        QTest::mouseClick(edit->form().saveButton, Qt::LeftButton);

        QTRY_VERIFY_WITH_TIMEOUT(cronMgr->getTask(5), waitMs);
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.first().tagName(), QStringLiteral("addTask"));
        const CronDataStruct *rule = cronMgr->getTask(5);
        QCOMPARE(rule->actions.keys(), (QList<int>{1, 2}));
        QCOMPARE(rule->actions.value(1).actor_id, 3);
        QCOMPARE(rule->actions.value(2).actor_type, int(ActorPause));
        QCOMPARE(table->rowCount(), 5);
        int shown = 0;
        for (int r = 0; r < table->rowCount(); ++r)
            shown += table->item(r, 0)->data(Qt::UserRole).toInt() == 5 ? 1 : 0;
        QCOMPARE(shown, 1);
        QTRY_VERIFY(edit.isNull());
    }

    void planShowsTheRuleAgainAfterItsEditor_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }

    // The editor shows the shared plan at its own size and marks on it what
    // it edits, here a target on another floor; once it has gone, the tab's
    // small plan shows the selected rule's targets again, marked and fitted
    // as before.
    void planShowsTheRuleAgainAfterItsEditor()
    {
        QFETCH(bool, save);
        std::unique_ptr<SimServer> server = E2eRig::startController();
        int modified = 0;
        QObject::connect(server.get(), &SimServer::requestReceived, server.get(), [&modified](const QDomDocument &doc) {
            modified += doc.documentElement().firstChildElement().firstChildElement().tagName() == QLatin1String("modTask");
        });
        const std::unique_ptr<MainWindow> window = windowOnTab(*server, QStringLiteral("cc_tab"));
        QVERIFY(window);
        QCoreApplication::processEvents();

        // Rule 1 drives circuit 3 and blind 1, both on the ground floor.
        auto *page = window->findChild<CronConfig *>();
        auto *plan = window->findChild<ConfigItemView *>();
        auto *table = window->findChild<QTableWidget *>(QStringLiteral("cc_table"));
        page->taskClicked(RuleLists::rowById(table, 1), 0);
        const auto blindMarked = [plan] {
            for (const ConfigItemView::IconEntry &entry : plan->icons(ConfigItemView::Blinds)) {
                if (entry.id == 1)
                    return entry.halo->isVisible();
            }
            return false;
        };
        QCOMPARE(plan->getCurrFloorId(), 1);
        QVERIFY(blindMarked());
        const QRectF fitted = plan->currentFloorItem()->sceneBoundingRect();

        page->actionEditClicked();
        QPointer<CronEdit> edit = page->editor();
        QVERIFY(edit);
        auto *targets = window->findChild<ConfigItemModel *>();
        edit->actorItemClicked(targets->findItem(ActorCircuit, 5));
        QCOMPARE(plan->getCurrFloorId(), 3);
        if (save)
            edit->saveClicked();
        else
            edit->closeClicked();
        QTRY_VERIFY(edit.isNull());

        QCOMPARE(modified, save ? 1 : 0);
        QCOMPARE(plan->getCurrFloorId(), 1);
        QVERIFY(blindMarked());
        QCOMPARE(plan->currentFloorItem()->sceneBoundingRect(), fitted);
    }

    void ruleTablesTakeTheKeyboard_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("table");
        QTest::newRow("timed rules") << QStringLiteral("cc_tab") << QStringLiteral("cc_table");
        QTest::newRow("logic rules") << QStringLiteral("lc_tab") << QStringLiteral("lc_table");
        QTest::newRow("motion bindings") << QStringLiteral("mc_tab") << QStringLiteral("mc_table");
    }

    // With a hardware keyboard, Tab in a rule table moves to the row's next
    // cell, and Escape, which the table does not use, goes on to the page
    // around it.
    void ruleTablesTakeTheKeyboard()
    {
        QFETCH(QString, tab);
        QFETCH(QString, table);
        std::unique_ptr<SimServer> server = E2eRig::startController();
        const std::unique_ptr<MainWindow> window = windowOnTab(*server, tab);
        QVERIFY(window);
        auto *rules = window->findChild<QTableWidget *>(table);
        QVERIFY(rules->isVisible());
        QVERIFY(rules->rowCount() > 0);
        QCoreApplication::processEvents();

        rules->setFocus();
        rules->setCurrentCell(0, 0);
        QTest::keyClick(rules, Qt::Key_Tab);
        QCOMPARE(rules->currentRow(), 0);
        QCOMPARE(rules->currentColumn(), 1);

        EscapeCounter page;
        rules->parentWidget()->installEventFilter(&page);
        QTest::keyClick(rules, Qt::Key_Escape);
        QCOMPARE(page.presses, 1);
    }
};

TARVO_TEST(RulesE2eTest)
#include "rules-e2e-test.moc"
