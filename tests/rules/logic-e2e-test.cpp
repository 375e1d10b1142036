/*
 * Drives the logic page, its rule editor and the motion page of a whole main window against a
 * running session. A single test goes from start to finish: it checks the six stored rules, builds
 * a seventh in the editor, waits for it to come back confirmed, then changes the sensors of motion
 * binding 1. Later steps rest on earlier ones, since the expected row counts and the id 7 follow
 * from the starting set. Results that need an answer from the controller are polled with a
 * timeout, and requests already sent are read from the session's record.
 */
#include "catalogue/actor-mgr.h"
#include "core/actor-directory.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "floorplan/config-item-model.h"
#include "rules/logic-config.h"
#include "rules/logic-edit.h"
#include "rules/logic-mgr.h"
#include "rules/motion-config.h"
#include "sensors/motion-mgr.h"
#include "ui_main-window.h"

#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// Milliseconds. The QTRY macros go on as soon as their condition holds, so the full 20 seconds
// pass only when a step fails.
const int waitMs = 20000;

// Looks only at the first module of a request and the first command in it. A request without a
// module yields a null element, whose empty tag name does not match, so it is passed over.
QList<QDomElement> commands(const E2eRig::Session &session, const QString &module, const QString &tag)
{
    QList<QDomElement> found;
    for (const QDomDocument &doc : session.requests) {
        const QDomElement m = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (m.attribute(QStringLiteral("name")) == module && m.firstChildElement().tagName() == tag)
            found << m.firstChildElement();
    }
    return found;
}

} // namespace

class LogicE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // A logic rule for two circuits, made in the editor, saved to the
    // simulator and shown once, under the id the controller gave it, after
    // the confirmation; a motion binding's sensors changed on the page come
    // back confirmed.
    void ruleSavedAndConfirmed()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        MainWindow *window = session.window.get();
        auto *logicMgr = window->findChild<LogicMgr *>();
        auto *page = window->findChild<LogicConfig *>();
        QVERIFY(logicMgr && page);
        QTableWidget *table = window->findChild<QTableWidget *>(QStringLiteral("lc_table"));
        QCOMPARE(table->rowCount(), 6);
        QCOMPARE(logicMgr->logicMap.keys(), (QList<int>{1, 2, 3, 4, 5, 6}));
        // The catalogue names logic kinds and events through the directory.
        auto *names = window->findChild<ActorMgr *>();
        QCOMPARE(names->getLogicConfigName(5), QStringLiteral("Obwody elektryczne"));
        QCOMPARE(names->getLogicName(17), QStringLiteral("Wykryto ruch"));
        // Members are listed once per command, so two commands on circuit 8 give the id twice.
        QCOMPARE(window->parts().actors->members(ActorLogicTask, 5).value(ActorCircuit), (QList<int>{8, 8}));

        window->changePage(Singleton::getInstance()->configPageIdx, 0);
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("c_tabWidget"));
        tabs->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("lc_tab")));
        auto *kinds = window->findChild<QComboBox *>(QStringLiteral("lc_logicTypeCombo"));
        kinds->setCurrentIndex(kinds->findData(LogicConfigCircuit));
        auto *actors = window->findChild<QListWidget *>(QStringLiteral("lc_actorList"));
        QVERIFY(actors->count() >= 2);
        // Selecting an item from code does not emit itemClicked, so the page's slot is called by
        // hand after each selection.
        for (int row : {0, 1}) {
            actors->item(row)->setSelected(true);
            page->actorItemClicked(actors->item(row));
        }
        window->findChild<QPushButton *>(QStringLiteral("lc_actionAddButton"))->click();
        LogicEdit *edit = page->editor();
        QVERIFY(edit);
        QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible(), waitMs);
        QCOMPARE(edit->eventPages()->currentIndex(), 5);

        auto *targets = window->findChild<ConfigItemModel *>();
        edit->actorItemClicked(targets->findItem(ActorJalo, 1));
        QComboBox *cmd = edit->form().cmdTypeCombo;
        cmd->setCurrentIndex(cmd->findData(CmdJaloClose));
        edit->cmdTypeChanged(cmd->currentIndex());
        edit->cmdAddClicked();
        edit->form().saveButton->click();

        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 7, waitMs);
        const QList<QDomElement> added = commands(session, QStringLiteral("logic"), QStringLiteral("addTask"));
        QCOMPARE(added.size(), 1);
        // A new rule goes out with id 0; the 7 used below is known only from the controller's
        // answer.
        QCOMPARE(added.first().firstChildElement().attribute(QStringLiteral("l_id")), QStringLiteral("0"));
        QVERIFY(logicMgr->getTask(7));
        QCOMPARE(logicMgr->getTask(7)->actions.keys(), QList<int>{1});
        QCOMPARE(logicMgr->getTask(7)->actions.value(1).actor_type, int(ActorJalo));
        // Rows count from 0, so the seventh rule sits in row 6.
        QCOMPARE(page->getRowById(7), 6);
        QTRY_VERIFY_WITH_TIMEOUT(!page->editor(), waitMs);
        // Keeps the event loop running a little longer, so that a second row for the same rule
        // would have time to show up before the count is checked again.
        QTest::qWait(300);
        QCOMPARE(table->rowCount(), 7);

        // The motion tab: a binding's sensors changed in place.
        tabs->setCurrentWidget(window->findChild<QWidget *>(QStringLiteral("mc_tab")));
        auto *motionPage = window->findChild<MotionConfig *>();
        auto *motionMgr = window->findChild<MotionMgr *>();
        QTableWidget *motions = window->findChild<QTableWidget *>(QStringLiteral("mc_table"));
        QCOMPARE(motions->rowCount(), 3);
        motionPage->taskClicked(motionPage->getRowById(1), 0);
        auto *sensors = window->findChild<QListWidget *>(QStringLiteral("mc_actorList"));
        sensors->item(4)->setSelected(true);
        motionPage->actorItemClicked(sensors->item(4));
        QVERIFY(motionPage->isActorsModified());
        window->findChild<QPushButton *>(QStringLiteral("mc_assignAddButton"))->click();
        // The manager's record tells that the change was confirmed; the page's modified flag is
        // checked only after that.
        QTRY_COMPARE_WITH_TIMEOUT(motionMgr->getTask(1)->actors, (QList<int>{2, 4}), waitMs);
        QVERIFY(!motionPage->isActorsModified());
        QCOMPARE(motions->rowCount(), 3);
    }
};

TARVO_TEST(LogicE2eTest)
#include "logic-e2e-test.moc"
