/*
 * Runs the logic tab on a real form against a real LogicMgr and checks what the user sees and what
 * would be sent to the controller. LogicPageRig joins the parts: XML goes into the manager, the
 * manager's signals or a direct call bring the page up to date, and requests from the page are
 * collected in a list instead of leaving the program. The tests act as the user through the
 * widgets and slots, then as the controller by feeding in a confirmation. Much of what they pin
 * down lies between the two: the page sends a request, but the model and the table change only
 * when the confirmation arrives.
 */
#include "catalogue/actor-mgr.h"
#include "common/fake-actor-source.h"
#include "common/test-registry.h"
#include "rules-rig.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "rules/logic-config.h"
#include "rules/logic-mgr.h"
#include "panels/control-panel-mgr.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page.h"

#include <QApplication>
#include <QMainWindow>
#include <QTest>

namespace {

using RulesRig::element;
using RulesRig::panelFunction;
using RulesRig::question;

// Builds one rule as the controller would send it, with the days fixed to 1 and 3. The actors come
// as a comma list, so "1,2" becomes two elements and an empty string none. The extra text is raw
// attributes and replaces the default, so a caller that passes its own must repeat active.
QString rule(int l_id, int lc_type, int actor_type, int logic_type, const QString &actors, int val1 = 0, int val2 = 0,
             const QString &extra = QStringLiteral("active=\"1\""), const QString &inner = QString())
{
    QString ids;
    for (const QString &id : actors.split(QLatin1Char(','), Qt::SkipEmptyParts))
        ids += QStringLiteral("<a actor_id=\"%1\"/>").arg(id);
    // The numbers are filled in one by one, which is harmless as digits cannot form a marker. The
    // three texts go last in a single call, so a percent sign inside them is not taken for a
    // marker.
    return QStringLiteral("<logic l_id=\"%1\" lc_type=\"%2\" actor_type=\"%3\" logic_type=\"%4\" logic_val1=\"%5\" "
                          "logic_val2=\"%6\" %7><days><d day=\"1\"/><d day=\"3\"/></days><actors>%8</actors>%9</logic>")
        .arg(l_id)
        .arg(lc_type)
        .arg(actor_type)
        .arg(logic_type)
        .arg(val1)
        .arg(val2)
        .arg(extra, ids, inner);
}

// Actor 7 is outside the ids 1 to 3 that the rig names.
const QString circuitCmd = QStringLiteral(
    "<action><cmd cmd_id=\"1\" cmd_type=\"1\" actor_id=\"7\" actor_type=\"10\" actor_vendor=\"1\" "
    "cmd_data=\"100x100x100x200x0x0x0\"/></action>");

// Wraps a command the way the page is expected to send it; used only for the expected side of
// comparisons.
QString request(const QString &command)
{
    return QStringLiteral("<request><module name=\"logic\">%1</module></request>").arg(command);
}

// The logic tab on a real form, its model, and names from a fake domain.
struct LogicPageRig : RulesRig::FormRig
{
    ActorDirectory directory;
    FakeActorSource names;
    ActorMgr *actorMgr;
    LogicMgr *mgr;
    LogicConfig *page;

    // The names are registered in the directory before the managers and the page that work with it
    // are created, and the signals are connected last, when both ends exist.
    LogicPageRig()
    {
        names.registerIn(&directory);
        // Three circuits with names, and three sensors of each of three types with an id only. The
        // missing sensor names are deliberate test data: rule texts then show a general label such
        // as "(Czujnik zmierzchu)".
        for (int id = 1; id <= 3; ++id) {
            names.names.insert({ActorCircuit, id}, QStringLiteral("Obwód %1").arg(id));
            ActorRecord r;
            r.id = id;
            r.name = QStringLiteral("Obwód %1").arg(id);
            r.vendor = VendorXComfort;
            names.records[ActorCircuit].append(r);
            ActorRecord sensor;
            sensor.id = id;
            names.records[ActorRainSensor].append(sensor);
            names.records[ActorDuskSensor].append(sensor);
            names.records[ActorWindSensor].append(sensor);
        }
        names.names.insert({ActorTempSensor, 1}, QStringLiteral("Zewnątrz"));
        // The angle brackets let tests see whether a name is shown literally or swallowed as
        // markup.
        names.names.insert({ActorCounter, 1}, QStringLiteral("Licznik <prądu>"));
        names.names.insert({ActorJalo, 1}, QStringLiteral("Roleta"));
        actorMgr = new ActorMgr(&window, &directory);
        mgr = new LogicMgr(&window);
        directory.addNames(mgr, {NameTable::LogicConfig, NameTable::Logic});
        page = new LogicConfig(&window, &ui, mgr, nullptr, nullptr, &taskUsers, actorMgr, nullptr);
        // Takes the place of the connection to the controller: each request is kept in order, and
        // a test answers it by hand with update().
        QObject::connect(page, &LogicConfig::sendToServer, &window, [this](const QDomDocument &doc) { sent << doc; });
        // Single changes reach the page only through these three signals. A full configuration has
        // no such connection here, so settings() notifies the page itself.
        QObject::connect(mgr, &LogicMgr::addTask, page, &LogicConfig::addTask);
        QObject::connect(mgr, &LogicMgr::updateTask, page, &LogicConfig::updateTask);
        QObject::connect(mgr, &LogicMgr::deleteTask, page, &LogicConfig::deleteTask);
    }

    // The model must be loaded before the page is told, because the page builds its table from the
    // model.
    void settings(const QString &rules)
    {
        mgr->settingsLogicConfig(
            element(QStringLiteral("<module name=\"logic\"><logicConfig>%1</logicConfig></module>").arg(rules)));
        page->settingsLogicReady();
    }

    // The command name fills both the opening and the closing tag, as %1 stands twice. Whatever
    // the page then does follows from the manager's signals.
    void update(const QString &command, const QString &inner)
    {
        mgr->updateLogicInfo(element(QStringLiteral("<module name=\"logic\"><%1>%2</%1></module>").arg(command, inner)));
    }

    // Reads the cells from top to bottom, so comparing the result checks row order as well as
    // text. Every row must have an item in that column.
    QStringList column(int col) const
    {
        QStringList texts;
        for (int row = 0; row < ui.lc_table->rowCount(); ++row)
            texts << ui.lc_table->item(row, col)->text();
        return texts;
    }

    void clickRule(int l_id) { page->taskClicked(page->getRowById(l_id), 0); }

    // No mouse event takes place, so the selection is toggled by hand before the slot runs.
    // Calling it twice for a row takes the actor out again.
    void clickActor(int row)
    {
        QListWidgetItem *item = ui.lc_actorList->item(row);
        item->setSelected(!item->isSelected());
        page->actorItemClicked(item);
    }

    // Looks the kind up by its stored value, not its position. Choosing the kind that is already
    // current changes nothing, since the combo box then reports no index change.
    void chooseKind(int lc_type) { ui.lc_logicTypeCombo->setCurrentIndex(ui.lc_logicTypeCombo->findData(lc_type)); }
};

} // namespace

class LogicConfigTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        // Texts with numbers depend on the locale: the expected "21,5" needs the Polish decimal
        // comma whatever the machine is set to.
        Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland);
    }

    void tableListsTheRulesInIdOrder()
    {
        LogicPageRig rig;
        // The rules arrive as 7, 3, 12 and must be listed as 3, 7, 12. They also differ in kind:
        // active with a command, inactive, and active with only an e-mail.
        rig.settings(rule(7, 5, 10, 11, QStringLiteral("1,2"), 0, 0, QStringLiteral("active=\"1\""), circuitCmd)
                     + rule(3, 5, 10, 12, QStringLiteral("3"), 0, 0, QStringLiteral("active=\"0\""))
                     + rule(12, 6, 30, 14, QStringLiteral("1"), 0, 0,
                            QStringLiteral("active=\"1\" send_email=\"1\" email=\"a@b.pl\"")));
        QCOMPARE(rig.ui.lc_table->columnCount(), 3);
        QCOMPARE(rig.ui.lc_table->horizontalHeaderItem(1)->text(), QStringLiteral("Lista dni"));
        QCOMPARE(rig.column(0), (QStringList{QStringLiteral("(Obwód 3): Obwód wyłączony"),
                                             QStringLiteral("(Obwód 1, Obwód 2): Obwód właczony"),
                                             QStringLiteral("(Roleta): Roleta otwarta")}));
        // For an inactive rule this note takes the place of the days, although the rule has days 1
        // and 3 like the others.
        QCOMPARE(rig.column(1).at(0), QStringLiteral("Zadanie NIE aktywne"));
        QCOMPARE(rig.column(1).at(1), QStringLiteral("Poniedziałek, Środa"));
        // The wording comes from the same ActorMgr, so this checks that the command's values reach
        // it in the right places. The 200 is the fourth field of cmd_data but goes in after an
        // extra 0.
        QCOMPARE(rig.column(2).at(1),
                 rig.actorMgr->createCmdDesc(CmdOn, ActorCircuit, 7, VendorXComfort, 100, 100, 100, 0, 200, 0, 0));
        QCOMPARE(rig.column(2).at(2), QStringLiteral("wyślij email:a@b.pl"));
        // The inactive rule keeps its row but its cell is greyed out.
        QVERIFY(!(rig.ui.lc_table->item(0, 0)->flags() & Qt::ItemIsEnabled));
        QVERIFY(rig.ui.lc_table->item(1, 0)->flags() & Qt::ItemIsEnabled);
        QCOMPARE(rig.ui.lc_logicTypeCombo->count(), 9);
        QCOMPARE(rig.ui.lc_logicTypeCombo->itemData(3).toInt(), 4);

        // Another transfer rebuilds: one row per rule, none twice.
        rig.settings(rule(3, 5, 10, 12, QStringLiteral("3")));
        // A second notification on top of the one in settings() must rebuild and not append, for
        // the table and for the kinds in the combo box alike.
        rig.page->settingsLogicUpdated();
        QCOMPARE(rig.ui.lc_table->rowCount(), 1);
        QCOMPARE(rig.ui.lc_logicTypeCombo->count(), 9);
    }

    // The meaning of the two values depends on the actor type. For temperature the second is in
    // tenths, so 215 reads 21,5 and -50 reads -5, and the first turns on the hysteresis note. For
    // dusk, rain and wind the first decides whether the second is shown at all: dusk with 0 and 30
    // mentions no shift. A meter shows its second value unchanged.
    void eventTexts_data()
    {
        QTest::addColumn<int>("actorType");
        QTest::addColumn<int>("logicType");
        QTest::addColumn<int>("val1");
        QTest::addColumn<int>("val2");
        QTest::addColumn<QString>("text");
        QTest::newRow("temperature hysteresis") << 151 << 7 << 1 << 215
                                                << "(Zewnątrz): Temperatura wyższa niż: 21,5 stopnie Użyj histerezy";
        // The space at the end belongs to the expected text; it remains when the hysteresis note
        // is left out.
        QTest::newRow("temperature plain") << 151 << 8 << 0 << -50 << "(Zewnątrz): Temperatura niższa niż: -5 stopnie ";
        QTest::newRow("dusk shifted") << 150 << 2 << 1 << 30
                                      << "(Czujnik zmierzchu): Zachód słońca, przesunięcie czasu: 30 minut";
        QTest::newRow("dusk") << 150 << 1 << 0 << 30 << "(Czujnik zmierzchu): Wschód słońca";
        QTest::newRow("rain lasting") << 153 << 3 << 1 << 60
                                      << "(Czujnik deszczu): Początek deszczu, trwa dłużej niż 60 sekund";
        QTest::newRow("wind") << 156 << 6 << 0 << 60 << "(Czujnik wiatru): Koniec wiatru";
        QTest::newRow("meter") << 175 << 18 << 0 << 50000 << "(Licznik <prądu>): Licznik przekroczył wartość: 50000";
        // An actor type the page does not know gives an empty text rather than a partial one.
        QTest::newRow("unknown kind") << 99 << 1 << 0 << 0 << "";
    }

    void eventTexts()
    {
        QFETCH(int, actorType);
        QFETCH(int, logicType);
        QFETCH(int, val1);
        QFETCH(int, val2);
        QFETCH(QString, text);
        LogicPageRig rig;
        // The kind is 1 in every row, so the differences in text come from the actor type, the
        // logic type and the two values alone.
        rig.settings(rule(1, 1, actorType, logicType, QStringLiteral("1"), val1, val2));
        QCOMPARE(rig.page->getTaskEventDesc(*rig.mgr->getTask(1)), text);
    }

    void kindsFillTheActorList()
    {
        LogicPageRig rig;
        rig.settings(QString());
        // Rules of kind 9 in these tests watch a counter, for which the rig has a name but no
        // record. With nothing to list, nothing can be added either.
        rig.chooseKind(9);
        QCOMPARE(rig.ui.lc_actorList->count(), 0);
        QVERIFY(!rig.ui.lc_actionAddButton->isEnabled());
        rig.chooseKind(1);
        // Kind 1 mixes three sensor types with three records each: rain in rows 0 to 2, dusk in 3
        // to 5, wind in 6 to 8. Ids 1 to 3 repeat between the types, so each item must carry its
        // type as well.
        QCOMPARE(rig.ui.lc_actorList->count(), 9);
        QCOMPARE(rig.ui.lc_actorList->item(0)->data(Qt::UserRole).toInt(), int(ActorRainSensor));
        QCOMPARE(rig.ui.lc_actorList->item(3)->data(Qt::UserRole).toInt(), int(ActorDuskSensor));
        QCOMPARE(rig.ui.lc_actorList->item(6)->data(Qt::UserRole).toInt(), int(ActorWindSensor));
        QCOMPARE(rig.ui.lc_actorList->selectionMode(), QAbstractItemView::SingleSelection);
        // This kind may watch several actors at once, so the selection mode has to change along
        // with the list.
        rig.chooseKind(5);
        QCOMPARE(rig.ui.lc_actorList->selectionMode(), QAbstractItemView::MultiSelection);
        rig.clickActor(0);
        rig.clickActor(2);
        QVERIFY(rig.ui.lc_actionAddButton->isEnabled());
        // Rows 0 and 2 hold circuits 1 and 3. The rule id stays 0 because no existing rule is
        // selected, so the clicks only fill the buffer and send nothing.
        QCOMPARE(rig.page->buffer().actors, (QList<int>{1, 3}));
        QCOMPARE(rig.page->buffer().actor_type, int(ActorCircuit));
        QCOMPARE(rig.page->buffer().l_id, 0);
        QVERIFY(rig.sent.isEmpty());
    }

    // A selected rule's watched actors are changed in place and sent; the
    // button returns once the controller confirmed.
    void changedActorsAreSentAsModTaskActor()
    {
        LogicPageRig rig;
        rig.settings(rule(4, 5, 10, 11, QStringLiteral("1,2"), 0, 0, QStringLiteral("active=\"1\""), circuitCmd));
        rig.clickRule(4);
        QCOMPARE(rig.ui.lc_logicTypeCombo->currentData().toInt(), 5);
        QCOMPARE(rig.ui.lc_actorList->selectedItems().size(), 2);
        QVERIFY(rig.ui.lc_actionEditButton->isEnabled());
        QVERIFY(rig.ui.lc_delButton->isEnabled());
        QVERIFY(rig.ui.lc_actionDesc->toPlainText().contains(QStringLiteral("Obwód właczony")));
        // Row 2 is circuit 3, which the rule does not watch yet, so the click adds it to 1 and 2.
        rig.clickActor(2);
        QVERIFY(rig.page->isActorsModified());
        // With a change pending, the add button becomes the modify button, and editing the
        // commands is blocked until the change is settled.
        QCOMPARE(rig.ui.lc_actionAddButton->text(), QStringLiteral("Modyfikuj zdarzenie"));
        QVERIFY(!rig.ui.lc_actionEditButton->isEnabled());
        QVERIFY(rig.ui.lc_actionAddButton->property("active").toBool());
        rig.ui.lc_actionAddButton->click();
        QCOMPARE(rig.sent.size(), 1);
        // The request carries the full list of watched actors, not just the added one. An empty
        // diff means that both documents match.
        QCOMPARE(XmlCompare::diff(rig.sent.at(0),
                                  request(QStringLiteral("<modTaskActor><logic l_id=\"4\" actor_type=\"10\"><actors>"
                                                         "<a actor_id=\"1\"/><a actor_id=\"2\"/><a actor_id=\"3\"/>"
                                                         "</actors></logic></modTaskActor>"))),
                 QString());
        // Sending does not touch the model; it still holds the confirmed state at this point.
        QCOMPARE(rig.mgr->getTask(4)->actors, (QList<int>{1, 2}));
        // The confirmation names only the id and the actors. The rule's other data must survive,
        // which the unchanged "Obwód właczony" in the table shows.
        rig.update(QStringLiteral("taskActorModified"),
                   QStringLiteral("<logic l_id=\"4\"><actors><a actor_id=\"1\"/><a actor_id=\"2\"/><a actor_id=\"3\"/>"
                                  "</actors></logic>"));
        QVERIFY(!rig.page->isActorsModified());
        QCOMPARE(rig.ui.lc_actionAddButton->text(), QStringLiteral("Dodaj zdarzenie"));
        QCOMPARE(rig.page->buffer().actors, (QList<int>{1, 2, 3}));
        QCOMPARE(rig.column(0).at(0), QStringLiteral("(Obwód 1, Obwód 2, Obwód 3): Obwód właczony"));
    }

    // Leaving the selected rule (another kind, another actor type) drops
    // its pending change; nothing is sent for it.
    void leavingTheRuleClearsThePendingChange()
    {
        LogicPageRig rig;
        rig.settings(rule(4, 5, 10, 11, QStringLiteral("1,2")));
        rig.clickRule(4);
        rig.clickActor(2);
        QVERIFY(rig.page->isActorsModified());
        // The rule is of kind 5, so choosing 6 leaves it. The buffer's id returns to 0, and with
        // it go the pending change and the right to delete.
        rig.chooseKind(6);
        QCOMPARE(rig.page->buffer().l_id, 0);
        QVERIFY(!rig.page->isActorsModified());
        QCOMPARE(rig.ui.lc_actionAddButton->text(), QStringLiteral("Dodaj zdarzenie"));
        QVERIFY(!rig.ui.lc_delButton->isEnabled());
        QVERIFY(rig.sent.isEmpty());
    }

    void deleteAsksAndSends()
    {
        LogicPageRig rig;
        // Two rules, so that the request must name the selected one and the table must later lose
        // just one row.
        rig.settings(rule(4, 5, 10, 11, QStringLiteral("1")) + rule(5, 9, 175, 18, QStringLiteral("1"), 0, 50));
        rig.clickRule(5);
        rig.ui.lc_delButton->click();
        AskPage1 *ask = question();
        QVERIFY(ask);
        QVERIFY(rig.sent.isEmpty());
        ask->okButtonClicked();
        QCOMPARE(rig.sent.size(), 1);
        // The request holds the actor type and the logic type besides the id, so the page has to
        // read them from the rule before it ends the selection.
        QCOMPARE(XmlCompare::diff(rig.sent.at(0),
                                  request(QStringLiteral("<delTask><task l_id=\"5\" actor_type=\"175\" logic_type=\"18\"/>"
                                                         "</delTask>"))),
                 QString());
        QCOMPARE(rig.page->buffer().l_id, 0);
        // Both rows are still there after sending. The row goes only when the controller reports
        // the deletion, which brings the count from 2 to 1.
        QCOMPARE(rig.ui.lc_table->rowCount(), 2);
        rig.update(QStringLiteral("taskDeleted"), QStringLiteral("<logic l_id=\"5\"/>"));
        QCOMPARE(rig.ui.lc_table->rowCount(), 1);
    }

    // The rule went while its question was open: the question closes,
    // the selection ends, and nothing is sent.
    void ruleDeletedWhileAskedSendsNothing()
    {
        LogicPageRig rig;
        rig.settings(rule(4, 5, 10, 11, QStringLiteral("1")));
        rig.clickRule(4);
        rig.ui.lc_delButton->click();
        // A QPointer turns null when the question is destroyed, so the test can tell whether it is
        // still there after the update.
        QPointer<AskPage1> ask = question();
        QVERIFY(ask);
        rig.update(QStringLiteral("taskDeleted"), QStringLiteral("<logic l_id=\"4\"/>"));
        QCOMPARE(rig.page->buffer().l_id, 0);
        QVERIFY(!rig.ui.lc_delButton->isEnabled());
        // If the closed question still exists, its OK button must have no effect. The direct call
        // below covers a late answer too: deleteTaskOk has to cope with an id that is no longer in
        // the model.
        if (ask)
            ask->okButtonClicked();
        rig.page->deleteTaskOk(4);
        QVERIFY(rig.sent.isEmpty());
    }

    // A rule that a wall-panel function runs is not deleted: the user is
    // told which function, and nothing is asked or sent.
    void ruleUsedByAPanelFunctionStays()
    {
        LogicPageRig rig;
        // Makes rule 4 part of a panel function before the rule is selected, so the delete button
        // finds it in use.
        rig.panels.xmlFunctionConfig(panelFunction(ActorLogicTask, 4));
        rig.settings(rule(4, 5, 10, 11, QStringLiteral("1")));
        rig.clickRule(4);
        rig.ui.lc_delButton->click();
        QVERIFY(!question());
        const QList<InfoPage *> infos = rig.ui.stackedWidget->findChildren<InfoPage *>();
        QCOMPARE(infos.size(), 1);
        // The function's name contains angle brackets and has to appear literally in the message.
        QCOMPARE(infos.first()->findChild<QLabel *>(QStringLiteral("ip_text"))->text(),
                 QStringLiteral("Zadanie jest używane w funkcji \"Wyjście <z domu>\" w Rozirerora Redo Riveduvez\n"
                                "Proszę wcześniej usunąć to zadanie z funkcji"));
        QVERIFY(rig.sent.isEmpty());
        // Refusing the deletion leaves the selection alone, so the user can go on with the same
        // rule.
        QCOMPARE(rig.page->buffer().l_id, 4);
    }

    void updatesFollowTheModel()
    {
        LogicPageRig rig;
        rig.settings(rule(4, 5, 10, 11, QStringLiteral("1")));
        rig.clickRule(4);
        // Re-adding a known id rewrites its row.
        rig.update(QStringLiteral("taskAdded"), rule(4, 5, 10, 12, QStringLiteral("2")));
        QCOMPARE(rig.ui.lc_table->rowCount(), 1);
        QCOMPARE(rig.column(0), QStringList{QStringLiteral("(Obwód 2): Obwód wyłączony")});
        // The selected rule changed: the page shows what was confirmed.
        QCOMPARE(rig.page->buffer().actors, QList<int>{2});
        QCOMPARE(rig.page->buffer().logic_type, 12);
        // This message holds only the id and the flag. It has to reach two places, the table row
        // and the description of the selected rule.
        rig.update(QStringLiteral("taskActivated"), QStringLiteral("<logic l_id=\"4\" active=\"0\"/>"));
        QCOMPARE(rig.column(1), QStringList{QStringLiteral("Zadanie NIE aktywne")});
        QVERIFY(rig.ui.lc_actionDesc->toPlainText().contains(QStringLiteral("Zdarzenie NIE aktywne")));
        rig.update(QStringLiteral("taskAdded"), rule(9, 6, 30, 13, QStringLiteral("1")));
        QCOMPARE(rig.ui.lc_table->rowCount(), 2);
        // Rule 9 sorts after rule 4 and so gets row 1.
        QCOMPARE(rig.page->getRowById(9), 1);
    }

    void descriptionEscapesControllerText()
    {
        LogicPageRig rig;
        // The XML parser turns the entities back into real angle brackets, so the page receives an
        // address with a tag inside. toPlainText() returns the text as rendered: without escaping,
        // the tag would be missing from it.
        rig.settings(rule(6, 9, 175, 18, QStringLiteral("1"), 0, 50000,
                          QStringLiteral("active=\"1\" send_email=\"1\" email=\"x&lt;i&gt;@y.pl\"")));
        rig.clickRule(6);
        const QString shown = rig.ui.lc_actionDesc->toPlainText();
        QVERIFY2(shown.contains(QStringLiteral("(Licznik <prądu>)")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("wyślij email: x<i>@y.pl")), qPrintable(shown));
        // An id that is not in the model gives a message naming that id, not an empty text.
        QCOMPARE(rig.page->getTaskString(7), QStringLiteral("Brak zdarzenia o podanym id:7"));
        QVERIFY(rig.page->getTaskString(6).startsWith(QStringLiteral("(Licznik <prądu>)")));
    }

    void anotherInstallationEmptiesThePage()
    {
        LogicPageRig rig;
        rig.settings(rule(4, 5, 10, 11, QStringLiteral("1")));
        // Fills the actor list and then selects a rule, so that clear() has a table, a list and a
        // selection to empty.
        rig.chooseKind(5);
        rig.clickRule(4);
        rig.page->clear();
        QCOMPARE(rig.ui.lc_table->rowCount(), 0);
        QCOMPARE(rig.ui.lc_actorList->count(), 0);
        QCOMPARE(rig.page->buffer().l_id, 0);
        // The page must remain usable after clear(): the next configuration fills the table again,
        // and the combo box holds its nine kinds once, not twice.
        rig.settings(rule(8, 5, 10, 11, QStringLiteral("1")));
        QCOMPARE(rig.ui.lc_table->rowCount(), 1);
        QCOMPARE(rig.ui.lc_logicTypeCombo->count(), 9);
    }
};

// As the test class is defined in this .cpp file, its moc output has to be included after it.
TARVO_TEST(LogicConfigTest)
#include "logic-config-test.moc"
