#include "access/auth-page.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "core/list-order-wait.h"
#include "panel-e2e-steps.h"
#include "panel-fixture.h"
#include "panels/control-panel-config.h"
#include "panels/control-panel-mgr.h"
#include "core/singleton.h"
#include "simulator/sim-server.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace PanelE2e;

namespace {
const int waitMs = 20000;
// Beyond the three seconds that a page once waited for its own answer: a
// slow link or a busy controller.
const int lateMs = 3500;

// The function list page of the real window against the simulator. Steps
// are short texts, so that a table reads as what the user does.
struct ListRig
{
    E2eRig::Session session;
    Ui::MainWindow *ui = nullptr;
    ControlPanelConfig *page = nullptr;
    bool naming = false;

    bool start()
    {
        if (!startOnFunctionList(session, waitMs))
            return false;
        ui = session.window->parts().ui;
        page = session.window->findChild<ControlPanelConfig *>();
        return true;
    }

    // What the user did first: typed " kuchnia" into the name of the chosen
    // function ("name"), then opened "Aktorzy" ("namePage"); raised the last
    // slot of unit 1 (functions 1, 2, 5) to [1, 5, 2] ("order"); or chose
    // the unit's second slot ("slot").
    bool prepare(const QString &setup, int chosen)
    {
        QListWidget *units = ui->vrm_vrmFunctionList;
        naming = setup.startsWith(QLatin1String("name"));
        if (naming) {
            tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, chosen));
            QTest::keyClicks(ui->vrm_nameEdit, QStringLiteral(" kuchnia"));
            if (setup == QLatin1String("namePage"))
                E2eRig::tap(ui->vrm_devPageButton);
            return page->selectedFunction() == chosen;
        }
        const int idx = ui->vrm_vrmCombo->findData(1);
        ui->vrm_vrmCombo->setCurrentIndex(idx);
        emit ui->vrm_vrmCombo->activated(idx);
        if (PanelFixture::rowIds(units) != QList<int>({1, 2, 5}))
            return false;
        tapRow(units, units->item(setup == QLatin1String("order") ? 2 : 1));
        if (setup == QLatin1String("order"))
            return run(QStringLiteral("up")) && PanelFixture::rowIds(units) == QList<int>({1, 5, 2});
        return true;
    }

    // The save button of what the user edits: the name's or the order's.
    QPushButton *save() const { return naming ? ui->vrm_saveFunction : ui->vrm_functOrderSave; }

    // One step: "type:<text>" (typed at the end of the name), "unit:<vrm_id>"
    // (the unit chosen; 0: none), "up" (the
    // selected slot raised), "choose:<funct_id>" (the function's row
    // tapped), "page" ("Aktorzy" opened), "home" (the main page shown),
    // "config" (back on this tab), "login" (the controller asks for one),
    // "reconnect" (the link dropped and made again), or a tap of the user's
    // own:
    // "save", "add", "orderSave", "delete" (its question answered OK).
    bool run(const QString &step)
    {
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (step == QLatin1String("home") || step == QLatin1String("config")) {
            if (step == QLatin1String("home"))
                session.window->changePage(Singleton::getInstance()->mainPageIdx, 0);
            else
                openFunctionList(session.window.get(), ui);
            return true;
        }
        if (step.startsWith(QLatin1String("type:"))) {
            QTest::keyClicks(ui->vrm_nameEdit, arg);
            return true;
        }
        if (step.startsWith(QLatin1String("unit:"))) {
            const int idx = ui->vrm_vrmCombo->findData(arg.toInt());
            ui->vrm_vrmCombo->setCurrentIndex(idx);
            emit ui->vrm_vrmCombo->activated(idx);
            return page->selectedVrm() == arg.toInt();
        }
        if (step.startsWith(QLatin1String("choose:"))) {
            tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, arg.toInt()));
            return page->selectedFunction() == arg.toInt();
        }
        if (step == QLatin1String("reconnect"))
            return E2eRig::reconnectAfter(session, {}, waitMs);
        if (step == QLatin1String("login")) {
            session.window->findChild<AuthPage *>()->showAuthPage(1);
            return true;
        }
        const QMap<QString, QPushButton *> buttons = {{QStringLiteral("up"), ui->vrm_functOrderUp},
                                                      {QStringLiteral("page"), ui->vrm_devPageButton},
                                                      {QStringLiteral("save"), ui->vrm_saveFunction},
                                                      {QStringLiteral("add"), ui->vrm_addFunction},
                                                      {QStringLiteral("orderSave"), ui->vrm_functOrderSave},
                                                      {QStringLiteral("delete"), ui->vrm_deleteFunction}};
        QPushButton *button = buttons.value(step);
        if (!button || !button->isEnabled())
            return false;
        E2eRig::tap(button);
        return step != QLatin1String("delete") || E2eRig::tapQuestionOk();
    }

    // The page shown, the function chosen with its name field, and whether
    // the save button offers a save, lit alike.
    void checkShown(bool listShown, int chosen, const QString &field, bool offered) const
    {
        QCOMPARE(ui->vrm_stackedWidget->currentWidget() == ui->vrm_listPage, listShown);
        if (naming) {
            QCOMPARE(page->selectedFunction(), chosen);
            QCOMPARE(ui->vrm_nameEdit->text(), field);
        } else {
            QCOMPARE(page->selectedVrm(), 1);
        }
        QCOMPARE(save()->isEnabled(), offered);
        QCOMPARE(save()->property("active").toBool(), offered);
    }

    // What the next tap on the save button sends, from the list page
    // ("slot": the down arrow first); empty: nothing.
    void checkSaveSends(const QString &setup, const QString &sent)
    {
        session.requests.clear();
        if (ui->vrm_stackedWidget->currentWidget() != ui->vrm_listPage)
            E2eRig::tap(ui->vrm_listPageButton);
        if (setup == QLatin1String("slot"))
            E2eRig::tap(ui->vrm_functOrderDown);
        E2eRig::checkTapSends(session, save(), QStringLiteral("panel"), sent, waitMs);
    }
};

QString unitOrder(const QList<int> &ids)
{
    QString f;
    for (int i = 0; i < ids.size(); ++i)
        f += QStringLiteral("<f funct_id=\"%1\" order_id=\"%2\"/>").arg(ids.at(i)).arg(i + 1);
    return QStringLiteral("<saveFunctionOrder><vrm vrm_id=\"1\">%1</vrm></saveFunctionOrder>").arg(f);
}

QString rename(const QString &name)
{
    return QStringLiteral("<modFunction><function funct_id=\"1\" name=\"%1\" description=\"Światło salonu\"/>"
                          "</modFunction>")
        .arg(name);
}
} // namespace

// The function list page of the wall-panel tab while another panel changes
// the functions and units of the same controller: the user's choice, typing,
// page and unsaved order stay, so that the next tap sends what the user
// chose; only the page's own answers do what its requests were for.
class FunctionListOtherPanelE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void theUsersWorkStays_data()
    {
        // What the user did (ListRig::prepare), on function chosen.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("chosen");
        // The tap of the user's own: "save", "add", "orderSave"; or the
        // other panel's request.
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        // After the confirmation: the list page shows, the name field, and
        // whether the save button offers a save.
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("offered");
        // What the next tap on the save button sends ("slot": the down arrow
        // first); empty: nothing.
        QTest::addColumn<QString>("sent");

        const QString typed = rename(QStringLiteral("Światło salonu kuchnia"));
        const auto order = unitOrder;
        const QString light = QStringLiteral("Światło salonu kuchnia");

        QTest::newRow("another panel's add")
            << "namePage" << 1 << "" << "<addFunction><function name=\"Obca\" description=\"Obca opis\"/></addFunction>"
            << false << light << true << typed;
        QTest::newRow("another panel's rename of another function")
            << "namePage" << 1 << ""
            << "<modFunction><function funct_id=\"3\" name=\"Kuchnia nowa\" description=\"d\"/></modFunction>" << false
            << light << true << typed;
        QTest::newRow("another panel's delete of another function")
            << "namePage" << 1 << "" << "<delFunction><function funct_id=\"7\"/></delFunction>" << false << light << true
            << typed;
        // The name the user typed stays over the other panel's; the
        // description takes the other panel's.
        QTest::newRow("another panel's rename of the chosen function")
            << "name" << 1 << ""
            << "<modFunction><function funct_id=\"1\" name=\"Salon\" description=\"Salon opis\"/></modFunction>" << true
            << light << true
            << "<modFunction><function funct_id=\"1\" name=\"Światło salonu kuchnia\" description=\"Salon opis\"/>"
               "</modFunction>";
        // A restore replaces the record as a rename does: the name typed
        // stays over the restored one.
        QTest::newRow("another panel's restore of the chosen function")
            << "name" << 1 << "" << "<restoreFunction><function funct_id=\"1\"/></restoreFunction>" << true
            << light << true << typed;
        QTest::newRow("another panel's delete of the chosen function")
            << "namePage" << 7 << "" << "<delFunction><function funct_id=\"7\"/></delFunction>" << true << "" << false
            << "";
        QTest::newRow("another panel's add to the unit")
            << "order" << 0 << "" << "<addToVrm><vrm vrm_id=\"1\" funct_id=\"7\"/></addToVrm>" << true << "" << true
            << order({1, 5, 2, 7});
        // What is left of the user's order is the order the unit holds.
        QTest::newRow("another panel's removal from the unit")
            << "order" << 0 << "" << "<delFromVrm><vrm vrm_id=\"1\" funct_id=\"2\"/></delFromVrm>" << true << "" << false
            << "";
        QTest::newRow("another panel's removal from the unit, the user's order left")
            << "order" << 0 << "" << "<delFromVrm><vrm vrm_id=\"1\" funct_id=\"1\"/></delFromVrm>" << true << "" << true
            << order({5, 2});
        QTest::newRow("another panel's order of the unit")
            << "order" << 0 << "" << order({5, 2, 1}) << true << "" << true << order({1, 5, 2});
        QTest::newRow("another panel's add to the unit, a slot selected")
            << "slot" << 0 << "" << "<addToVrm><vrm vrm_id=\"1\" funct_id=\"7\"/></addToVrm>" << true << "" << false
            << order({1, 5, 2, 7});
        QTest::newRow("its own add") << "name" << 1 << "add" << "" << true << light << true << typed;
        QTest::newRow("its own rename") << "name" << 1 << "save" << "" << true << light << false << "";
        QTest::newRow("its own order") << "order" << 0 << "orderSave" << "" << true << "" << false << "";
    }

    void theUsersWorkStays()
    {
        QFETCH(QString, setup);
        QFETCH(int, chosen);
        QFETCH(QString, own);
        QFETCH(QString, other);
        QFETCH(bool, listShown);
        QFETCH(QString, field);
        QFETCH(bool, offered);
        QFETCH(QString, sent);
        ListRig rig;
        QVERIFY(rig.start());
        QVERIFY2(rig.prepare(setup, chosen), qPrintable(setup));

        PanelUpdates updates(rig.session.window.get());
        const int before = updates.count();
        if (!own.isEmpty())
            QVERIFY2(rig.run(own), qPrintable(own));
        E2eRig::AnotherPanel otherPanel(rig.session);
        if (!other.isEmpty()) {
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(panelRequest(other)));
        }
        QVERIFY(updates.waitUntil(before + 1, waitMs));

        rig.checkShown(listShown, field.isEmpty() ? 0 : chosen, field, offered);
        // The command pages' caption names the function as saved.
        if (rig.naming && !field.isEmpty())
            QCOMPARE(rig.ui->vrm_buttonModeLabel->text(),
                     rig.session.window->findChild<ControlPanelMgr *>()->getNameById(chosen)
                         + QStringLiteral(": Wybierz przycisk"));
        if (QTest::currentTestFailed())
            return;
        rig.checkSaveSends(setup, sent);
    }

    void aLateOwnAnswerLeavesWhatTheUserWentOn_data()
    {
        // What the user did (ListRig::prepare), on function chosen, and the
        // tap of the user's own whose answer comes late.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("own");
        // What the user does before the answer comes (ListRig::run).
        QTest::addColumn<QStringList>("then");
        // After the answer: the list page shows, the function chosen and its
        // name field, and whether the save button offers a save.
        QTest::addColumn<bool>("listShown");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("offered");
        // What the next tap on the save button sends; empty: nothing.
        QTest::addColumn<QString>("sent");

        const QString light = QStringLiteral("Światło salonu");
        QTest::newRow("its rename, typed again")
            << "name" << 1 << "save" << QStringList{QStringLiteral("type: 2")} << true << 1
            << QStringLiteral("Światło salonu kuchnia 2") << true << rename(QStringLiteral("Światło salonu kuchnia 2"));
        // Opened again while its save waits: what was sent, to type on.
        QTest::newRow("its rename, opened again and typed on")
            << "name" << 1 << "save"
            << QStringList{QStringLiteral("choose:3"), QStringLiteral("choose:1"), QStringLiteral("type: 2")} << true
            << 1 << QStringLiteral("Światło salonu kuchnia 2") << true
            << rename(QStringLiteral("Światło salonu kuchnia 2"));
        QTest::newRow("its rename, another function chosen")
            << "name" << 1 << "save" << QStringList{QStringLiteral("choose:3")} << true << 3
            << QStringLiteral("Kuchnia") << false << "";
        QTest::newRow("its order, moved again")
            << "order" << 0 << "orderSave" << QStringList{QStringLiteral("up")} << true << 0 << "" << true
            << unitOrder({5, 1, 2});
        QTest::newRow("its delete")
            << "name" << 7 << "delete" << QStringList() << true << 0 << "" << false << "";
        QTest::newRow("its delete, another function opened")
            << "name" << 7 << "delete" << QStringList{QStringLiteral("choose:1"), QStringLiteral("page")} << false << 1
            << light << false << "";
    }

    // The controller answers the page's own tap later than the three
    // seconds a page once waited.
    void aLateOwnAnswerLeavesWhatTheUserWentOn()
    {
        QFETCH(QString, setup);
        QFETCH(int, chosen);
        QFETCH(QString, own);
        QFETCH(QStringList, then);
        QFETCH(bool, listShown);
        QFETCH(int, selected);
        QFETCH(QString, field);
        QFETCH(bool, offered);
        QFETCH(QString, sent);
        ListRig rig;
        QVERIFY(rig.start());
        QVERIFY2(rig.prepare(setup, chosen), qPrintable(setup));

        PanelUpdates updates(rig.session.window.get());
        const int before = updates.count();
        rig.session.server->options().replyDelayMs = lateMs;
        QVERIFY2(rig.run(own), qPrintable(own));
        for (const QString &step : qAsConst(then))
            QVERIFY2(rig.run(step), qPrintable(step));
        QVERIFY2(updates.count() == before, "the answer came before the user was done");
        QVERIFY(updates.waitUntil(before + 1, waitMs));
        rig.session.server->options().replyDelayMs = 0;

        rig.checkShown(listShown, selected, field, offered);
        if (QTest::currentTestFailed())
            return;
        rig.checkSaveSends(setup, sent);
    }

    void aRenameNeverAnswered_data()
    {
        // What the user does after the save of " kuchnia" typed into
        // function 1's name (ListRig::run), before another panel renames
        // that function "Salon".
        QTest::addColumn<QStringList>("then");
        // Then: the name field, whether its save is offered, and what the
        // next save sends; empty: nothing.
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");
        // Come while the save waits, the other panel's rename counts as
        // made before it: the form shows what was sent, offered again.
        QTest::newRow("nothing") << QStringList() << QStringLiteral("Światło salonu kuchnia") << true
                                 << rename(QStringLiteral("Światło salonu kuchnia"));
        QTest::newRow("typed on") << QStringList{QStringLiteral("type: 2")}
                                  << QStringLiteral("Światło salonu kuchnia 2") << true
                                  << rename(QStringLiteral("Światło salonu kuchnia 2"));
    }

    // The controller refuses the rename without a word: another panel's
    // later rename of that function is no answer to it.
    void aRenameNeverAnswered()
    {
        QFETCH(QStringList, then);
        QFETCH(QString, field);
        QFETCH(bool, offered);
        QFETCH(QString, sent);
        ListRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.prepare(QStringLiteral("name"), 1));
        rig.session.server->options().leaveUnanswered[QStringLiteral("modFunction")] = 1;
        QVERIFY(rig.run(QStringLiteral("save")));
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(rig.session.requests, QStringLiteral("modFunction")).size(), 1, waitMs);
        for (const QString &step : qAsConst(then))
            QVERIFY2(rig.run(step), qPrintable(step));

        PanelUpdates updates(rig.session.window.get());
        E2eRig::AnotherPanel otherPanel(rig.session);
        QVERIFY(otherPanel.connect());
        QVERIFY(otherPanel.send(panelRequest(rename(QStringLiteral("Salon")))));
        QVERIFY(updates.waitUntil(1, waitMs));

        rig.checkShown(true, 1, field, offered);
        if (QTest::currentTestFailed())
            return;
        rig.checkSaveSends(QStringLiteral("name"), sent);
    }

    void anOrderIsTheUnitsSave_data()
    {
        // How the controller takes the order of unit 1 raised to [1, 5, 2]:
        // it answers late, never, or the link drops before any answer and
        // the transfer after it holds the unit as before.
        QTest::addColumn<QString>("answer");
        // After that: the unit's rows, whether its save is offered, and what
        // the next tap on it sends; empty: nothing.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");
        QTest::newRow("answered late") << "late" << QList<int>({1, 5, 2}) << false << "";
        QTest::newRow("never answered") << "never" << QList<int>({1, 5, 2}) << true << unitOrder({1, 5, 2});
        QTest::newRow("cut off by a reconnection") << "reconnection" << QList<int>({1, 5, 2}) << true
                                                   << unitOrder({1, 5, 2});
    }

    // An order is the unit's save: while it waits, the unit chosen again
    // shows it, not offered, and no other unit is offered it; its answer
    // shows it as saved; unanswered, it is given up with a word and offered
    // again; a transfer that holds another order offers it again.
    void anOrderIsTheUnitsSave()
    {
        QFETCH(QString, answer);
        QFETCH(QList<int>, rows);
        QFETCH(bool, offered);
        QFETCH(QString, sent);
        ListRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.prepare(QStringLiteral("order"), 0));
        rig.page->setOrderWait(answer == QLatin1String("never") ? 4000 : waitMs * 3);
        SimOptions &options = rig.session.server->options();
        if (answer == QLatin1String("late"))
            options.replyDelayMs = lateMs;
        else
            options.leaveUnanswered[QStringLiteral("saveFunctionOrder")] = 1;
        PanelUpdates updates(rig.session.window.get());
        QVERIFY(rig.run(QStringLiteral("orderSave")));
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(rig.session.requests, QStringLiteral("saveFunctionOrder")).size(), 1,
                                  waitMs);
        QVERIFY(rig.run(QStringLiteral("unit:2")));
        QVERIFY(!rig.ui->vrm_functOrderSave->isEnabled());
        QVERIFY(rig.run(QStringLiteral("unit:1")));
        QCOMPARE(PanelFixture::rowIds(rig.ui->vrm_vrmFunctionList), QList<int>({1, 5, 2}));
        rig.checkShown(true, 0, QString(), false);

        E2eRig::takeInfoText(rig.session.window.get());
        if (answer == QLatin1String("late")) {
            QVERIFY(updates.waitUntil(1, waitMs));
            options.replyDelayMs = 0;
        } else if (answer == QLatin1String("never")) {
            QVERIFY(E2eRig::toldWithin(rig.session.window.get(), ListOrderWait::gaveUpText(), waitMs));
        } else {
            QVERIFY(E2eRig::reconnectAfter(rig.session, {}, waitMs));
        }
        QCOMPARE(PanelFixture::rowIds(rig.ui->vrm_vrmFunctionList), rows);
        rig.checkShown(true, 0, QString(), offered);
        if (QTest::currentTestFailed())
            return;
        rig.checkSaveSends(QStringLiteral("order"), sent);
    }

    void anOrderGivenUpElsewhere_data()
    {
        // What the user does after saving unit 1's order raised to [1, 5, 2]
        // (ListRig::run): before the order is given up, and after it, before
        // coming back to unit 1; whether another panel saves the same order
        // once it is given up.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<bool>("otherSaves");
        // Back on unit 1: its rows, whether its save is offered, and what it
        // sends.
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("sent");

        const QList<int> users{1, 5, 2};
        const QString raised = unitOrder(users);
        const QStringList otherUnit{QStringLiteral("unit:2")};
        QTest::newRow("on another unit") << otherUnit << QStringList() << false << users << true << raised;
        QTest::newRow("with no unit chosen")
            << QStringList{QStringLiteral("unit:0")} << QStringList() << false << users << true << raised;
        QTest::newRow("on the main page")
            << QStringList{QStringLiteral("home")} << QStringList{QStringLiteral("config")} << false << users << true
            << raised;
        QTest::newRow("on the unit, then another unit") << QStringList() << otherUnit << false << users << true
                                                        << raised;
        QTest::newRow("on another unit, back on the unit before a reconnection")
            << otherUnit << QStringList{QStringLiteral("unit:1"), QStringLiteral("reconnect")} << false << users << true
            << raised;
        QTest::newRow("on another unit, the order saved by another panel")
            << otherUnit << QStringList() << true << users << false << "";
        // The next user is not offered this one's order.
        QTest::newRow("on another unit, then a login")
            << otherUnit << QStringList{QStringLiteral("login")} << false << QList<int>{1, 2, 5} << false << "";
    }

    // An order the controller never answers is given up with a word wherever
    // the user is, and offered again on its unit, where the controller holds
    // another: the next tap sends it, and the controller takes it.
    void anOrderGivenUpElsewhere()
    {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QFETCH(bool, otherSaves);
        QFETCH(QList<int>, rows);
        QFETCH(bool, offered);
        QFETCH(QString, sent);
        ListRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.prepare(QStringLiteral("order"), 0));
        rig.page->setOrderWait(3000);
        rig.session.server->options().leaveUnanswered[QStringLiteral("saveFunctionOrder")] = 1;
        QVERIFY(rig.run(QStringLiteral("orderSave")));
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(rig.session.requests, QStringLiteral("saveFunctionOrder")).size(), 1,
                                  waitMs);
        MainWindow *window = rig.session.window.get();
        E2eRig::takeInfoText(window);
        for (const QString &step : qAsConst(before))
            QVERIFY2(rig.run(step), qPrintable(step));
        QVERIFY(E2eRig::toldWithin(window, ListOrderWait::gaveUpText(), waitMs));
        E2eRig::AnotherPanel otherPanel(rig.session);
        if (otherSaves) {
            PanelUpdates updates(window);
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(panelRequest(unitOrder({1, 5, 2}))));
            QVERIFY(updates.waitUntil(1, waitMs));
        }
        for (const QString &step : qAsConst(after))
            QVERIFY2(rig.run(step), qPrintable(step));
        if (rig.page->selectedVrm() != 1)
            QVERIFY(rig.run(QStringLiteral("unit:1")));
        QCOMPARE(PanelFixture::rowIds(rig.ui->vrm_vrmFunctionList), rows);
        rig.checkShown(true, 0, QString(), offered);
        if (QTest::currentTestFailed())
            return;
        PanelUpdates answers(window);
        rig.checkSaveSends(QStringLiteral("order"), sent);
        if (QTest::currentTestFailed() || sent.isEmpty())
            return;
        // The controller takes it: the unit holds the order, nothing offered.
        QVERIFY(answers.waitUntil(1, waitMs));
        rig.checkShown(true, 0, QString(), false);
        auto *mgr = window->findChild<ControlPanelMgr *>();
        QList<int> held;
        for (const ControlPanelFunctionData &slot : mgr->vrmMap.value(1).functions)
            held << slot.funct_id;
        QCOMPARE(held, QList<int>({1, 5, 2}));
        QCOMPARE(PanelFixture::rowIds(rig.ui->vrm_vrmFunctionList), QList<int>({1, 5, 2}));
    }

    // No order goes out while an add to its unit waits: it would not name
    // the added function. It is held with a word, still offered, and once the
    // add is answered it sends the user's order with the new slot last.
    void anOrderWaitsForTheAdd()
    {
        ListRig rig;
        QVERIFY(rig.start());
        QVERIFY(rig.prepare(QStringLiteral("slot"), 0));
        QVERIFY(rig.run(QStringLiteral("choose:7")));
        rig.session.server->options().replyDelayMs = lateMs;
        PanelUpdates updates(rig.session.window.get());
        E2eRig::tap(rig.ui->vrm_addToVrm);
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(rig.session.requests, QStringLiteral("addToVrm")).size(), 1, waitMs);
        tapRow(rig.ui->vrm_vrmFunctionList, rig.ui->vrm_vrmFunctionList->item(2));
        QVERIFY(rig.run(QStringLiteral("up")));
        E2eRig::takeInfoText(rig.session.window.get());
        QVERIFY(rig.run(QStringLiteral("orderSave")));
        QVERIFY(E2eRig::takeInfoText(rig.session.window.get()).contains(ListOrderWait::changesWaitText()));
        QVERIFY(panelRequests(rig.session.requests, QStringLiteral("saveFunctionOrder")).isEmpty());
        QVERIFY(rig.ui->vrm_functOrderSave->isEnabled());

        QVERIFY(updates.waitUntil(1, waitMs));
        rig.session.server->options().replyDelayMs = 0;
        QCOMPARE(PanelFixture::rowIds(rig.ui->vrm_vrmFunctionList), QList<int>({1, 5, 2, 7}));
        rig.checkSaveSends(QStringLiteral("order"), unitOrder({1, 5, 2, 7}));
    }
};

TARVO_TEST(FunctionListOtherPanelE2eTest)
#include "function-list-other-panel-e2e-test.moc"
