#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "rule-tab-rig.h"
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
#include "widgets/page-reveal.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QGraphicsItem>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

using RuleTabRig::tabState;
using RuleTabRig::tapRow;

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

int ruleOfRow(const QTableWidget *table, int row)
{
    return table->item(row, 0)->data(Qt::UserRole).toInt();
}

// The next row after row that the keyboard goes to: inactive rules' rows are
// disabled and skipped.
int nextEnabledRow(const QTableWidget *table, int row)
{
    do
        ++row;
    while (row < table->rowCount() && !(table->item(row, 0)->flags() & Qt::ItemIsEnabled));
    return row;
}

// An unsaved change in the tab's form, as a user makes it: an hour later for a
// timed rule; one more watched actor for the others.
void changeInForm(QWidget *tab)
{
    if (auto *later = tab->findChild<QPushButton *>(QStringLiteral("cc_hourUp"))) {
        QTest::mouseClick(later, Qt::LeftButton);
        return;
    }
    auto *actors = tab->findChild<QListWidget *>();
    QVERIFY(actors);
    QVERIFY(!actors->selectedItems().isEmpty());
    // Another actor, of the kind watched on the logic tab (its items name
    // their kind, then their id): a tap on one watched already may leave the
    // same actors watched (a list that watches one).
    const bool logic = actors->objectName().startsWith(QLatin1String("lc_"));
    const int idRole = logic ? Qt::UserRole + 1 : Qt::UserRole;
    const QVariant kind = actors->selectedItems().first()->data(Qt::UserRole);
    for (int i = 0; i < actors->count(); ++i) {
        QListWidgetItem *item = actors->item(i);
        if (item->isSelected() || (logic && item->data(Qt::UserRole) != kind) || item->data(idRole).toInt() <= 0)
            continue;
        PageReveal::showRow(actors, actors->model()->index(i, 0));
        QTest::mouseClick(actors->viewport(), Qt::LeftButton, Qt::NoModifier, actors->visualItemRect(item).center());
        return;
    }
    QFAIL("no other actor of the kind to pick");
}

// A tap on a row, tapped again when the first did not take: right after the
// page scrolled the row into view, the first press may end on the page's
// kinetic scroll, as a finger's does.
bool tapUntilTaken(QTableWidget *table, int row)
{
    return tapRow(table, row) || tapRow(table, row);
}

// Whether rect of widget inner is wholly shown, in inner and on the page.
bool shownOnPage(const QAbstractScrollArea *page, const QWidget *inner, const QRect &rect)
{
    const QWidget *viewport = page->viewport();
    return inner->rect().contains(rect)
        && viewport->rect().contains(QRect(inner->mapTo(viewport, rect.topLeft()), rect.size()));
}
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

    // The main window on a rule tab, laid out, with the tab's page, its
    // table and the shared plan.
    struct RuleTab
    {
        std::unique_ptr<MainWindow> window;
        QWidget *page;
        QTableWidget *rules;
        ConfigItemView *plan;
    };

    static RuleTab ruleTab(const SimServer &server, const QString &tab, const QString &table)
    {
        std::unique_ptr<MainWindow> window = windowOnTab(server, tab);
        if (!window)
            return {};
        QCoreApplication::processEvents();
        auto *page = window->findChild<QWidget *>(tab);
        auto *rules = window->findChild<QTableWidget *>(table);
        auto *plan = window->findChild<ConfigItemView *>();
        return {std::move(window), page, rules, plan};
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

    void keyboardChoosesTheMarkedRule_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("page");   // the scroll area of the tab's page
        QTest::addColumn<QString>("change"); // the button that sends a change made in the form
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("idName"); // what names the rule in the change
        QTest::addColumn<int>("key");
        // The row the keyboard leaves: the next one's rule can be changed in
        // place (logic rule 3 watches temperature sensors: one of several).
        QTest::addColumn<int>("from");
        const struct
        {
            const char *name, *prefix, *change, *module, *idName;
            int from;
        } tabs[] = {{"timed rules", "cc", "cc_actionAddButton", "cron", "c_id", 0},
                    {"logic rules", "lc", "lc_actionAddButton", "logic", "l_id", 1},
                    {"motion bindings", "mc", "mc_assignAddButton", "motion", "mc_id", 0}};
        for (const auto &t : tabs) {
            const QString prefix = QLatin1String(t.prefix);
            for (const auto &key : {std::make_pair("Tab across to the next row", int(Qt::Key_Tab)),
                                    std::make_pair("Down", int(Qt::Key_Down))}) {
                QTest::addRow("%s, %s", t.name, key.first)
                    << prefix + QStringLiteral("_tab") << prefix + QStringLiteral("_table")
                    << prefix + QStringLiteral("_pageScroll") << QString::fromLatin1(t.change)
                    << QString::fromLatin1(t.module) << QString::fromLatin1(t.idName) << key.second << t.from;
            }
        }
    }

    // A row the keyboard moves to is the chosen rule, as a tap on it makes
    // it: the form, the description and the plan's marks are that rule's, the
    // row shows on the page, and a change made in the form goes to that rule.
    void keyboardChoosesTheMarkedRule()
    {
        QFETCH(QString, tab);
        QFETCH(QString, table);
        QFETCH(QString, page);
        QFETCH(QString, change);
        QFETCH(QString, module);
        QFETCH(QString, idName);
        QFETCH(int, key);
        QFETCH(int, from);
        std::unique_ptr<SimServer> server = E2eRig::startController();
        QList<QDomElement> changes;
        QObject::connect(server.get(), &SimServer::requestReceived, server.get(), [&](const QDomDocument &doc) {
            const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
            if (m.attribute(QStringLiteral("name")) == module)
                changes << m.firstChildElement();
        });
        const RuleTab shown = ruleTab(*server, tab, table);
        QVERIFY(shown.window);
        const auto &[window, tabPage, rules, plan] = shown;
        const int to = nextEnabledRow(rules, from);
        QVERIFY(to < rules->rowCount());

        QVERIFY(tapUntilTaken(rules, to));
        QCoreApplication::processEvents();
        const QStringList tapped = tabState(tabPage, plan);
        QVERIFY(tapUntilTaken(rules, from));
        QCoreApplication::processEvents();
        QVERIFY(tabState(tabPage, plan) != tapped);

        rules->setFocus();
        if (key == Qt::Key_Tab) {
            rules->setCurrentCell(from, rules->columnCount() - 1);
            QCOMPARE(rules->currentRow(), from);
        }
        QTest::keyClick(rules, Qt::Key(key));
        QCOMPARE(rules->currentRow(), to);
        QCoreApplication::processEvents();

        QCOMPARE(tabState(tabPage, plan), tapped);
        const QModelIndexList marked = rules->selectionModel()->selectedRows();
        QCOMPARE(marked.size(), 1);
        QCOMPARE(marked.first().row(), to);
        QCOMPARE(rules->currentRow(), to);
        QVERIFY(shownOnPage(window->findChild<QScrollArea *>(page), rules->viewport(),
                            rules->visualRect(rules->model()->index(to, 0))));

        changeInForm(tabPage);
        QTest::mouseClick(window->findChild<QPushButton *>(change), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(changes.size(), 1, waitMs);
        QCOMPARE(changes.first().firstChildElement().attribute(idName), QString::number(ruleOfRow(rules, to)));
    }

    void keyWithinTheChosenRowKeepsAnEdit_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("key");
        // The chosen rule's row: one whose rule can be changed in place.
        QTest::addColumn<int>("row");
        for (const auto &[prefix, row] : {std::pair{"cc", 0}, std::pair{"lc", 2}, std::pair{"mc", 0}}) {
            for (const auto &key : {std::make_pair("Tab", int(Qt::Key_Tab)), std::make_pair("Right", int(Qt::Key_Right))}) {
                QTest::addRow("%s, %s", prefix, key.first)
                    << QStringLiteral("%1_tab").arg(QLatin1String(prefix))
                    << QStringLiteral("%1_table").arg(QLatin1String(prefix)) << key.second << row;
            }
        }
    }

    // Moving between the cells of the chosen rule's row reloads nothing: a
    // change made in the form and not sent yet stays.
    void keyWithinTheChosenRowKeepsAnEdit()
    {
        QFETCH(QString, tab);
        QFETCH(QString, table);
        QFETCH(int, key);
        QFETCH(int, row);
        std::unique_ptr<SimServer> server = E2eRig::startController();
        const RuleTab shown = ruleTab(*server, tab, table);
        QVERIFY(shown.window);
        const auto &[window, tabPage, rules, plan] = shown;
        QVERIFY(tapUntilTaken(rules, row));
        QCoreApplication::processEvents();
        const QStringList chosen = tabState(tabPage, plan);
        changeInForm(tabPage);
        QCoreApplication::processEvents();
        const QStringList edited = tabState(tabPage, plan);
        QVERIFY(edited != chosen);

        rules->setFocus();
        QCOMPARE(rules->currentColumn(), 0);
        QTest::keyClick(rules, Qt::Key(key));
        QCOMPARE(rules->currentRow(), row);
        QCOMPARE(rules->currentColumn(), 1);
        QCoreApplication::processEvents();
        QCOMPARE(tabState(tabPage, plan), edited);
    }
};

TARVO_TEST(RulesE2eTest)
#include "rules-e2e-test.moc"
