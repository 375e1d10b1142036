/*
 * Drives the function list page and the dispatcher behind it through the real form and model, and
 * compares the XML requests that come out with literal documents. Each test builds a ListRig,
 * which loads two configuration documents, collects what the page sends and feeds controller
 * answers back in through updatePanelInfo. The tests act as a user by clicking buttons and
 * emitting widget signals, then check rows, selection, button states and requests. Many steps
 * depend on earlier ones, because the page keeps unsaved edits, open questions and requests that
 * still wait for an answer.
 */
#include "common/test-registry.h"
#include "core/list-order-wait.h"
#include "core/xml-compare.h"
#include "panel-fixture.h"
#include "panels/control-panel-config.h"
#include "panels/control-panel-mgr.h"
#include "panels/control-panel.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace PanelFixture;

namespace {

// The main window's form with the panel model, dispatched documents and
// the requests the list page sends.
struct ListRig
{
    // Members are destroyed in reverse order, so the panel goes first, while the model and the
    // form it holds pointers to still exist, and the window that owns the widgets goes last.
    QMainWindow window;
    Ui::MainWindow ui;
    ControlPanelMgr mgr{nullptr};
    std::unique_ptr<ControlPanel> panel;
    QList<QDomDocument> sent;

    // Leaves the page as it is after a first transfer: functions 3, 4 and 9 listed, units 1 and 2
    // in the combo, no unit chosen and the window still hidden.
    ListRig()
    {
        // Signal arguments of this type must be known to the meta-type system before QSignalSpy
        // can store them.
        qRegisterMetaType<PanelActorTypes>();
        ui.setupUi(&window);
        panel = std::make_unique<ControlPanel>(nullptr, &ui, nullptr, nullptr, &mgr, nullptr);
        // Connected before the documents are loaded, so a request sent during loading would be
        // recorded too. The lambda keeps the rig's address, so a rig has to stay where it was
        // built.
        QObject::connect(panel->config(), &ControlPanelConfig::sendToServer,
                         [this](const QDomDocument &doc) { sent << doc; });
        panel->settingsControlPanelConfig(element(panelConfig()));
        panel->settingsControlPanelConfig(element(functionConfig()));
    }

    ControlPanelConfig *page() const { return panel->config(); }

    // The wall-panel tab's function list shown, as the user sees it.
    void showList()
    {
        // The list sits inside a stacked page, a tab and a second stack, and each level has to be
        // current before the list is visible. Tests that look at focus or at pixels need this; the
        // others work on the hidden window.
        ui.stackedWidget->setCurrentWidget(ui.configPage);
        ui.c_tabWidget->setCurrentWidget(ui.vrm_tab);
        ui.vrm_stackedWidget->setCurrentIndex(0);
        window.show();
    }

    // The fixture's function must be qualified, as this member has the same name and would hide
    // it.
    void update(const QString &command) { panel->updatePanelInfo(PanelFixture::update(command)); }

    // Finds the row by the function id in its user data, because row numbers shift as functions
    // come and go. A missing id marks the test as failed, but QFAIL returns from this helper alone
    // and the calling test goes on.
    void clickFunction(int funct_id)
    {
        QListWidget *list = ui.vrm_functionList;
        for (int row = 0; row < list->count(); ++row) {
            if (list->item(row)->data(Qt::UserRole).toInt() == funct_id) {
                list->setCurrentRow(row);
                // Changing the current row from code does not emit itemClicked, so the signal is
                // emitted by hand to reach the page's click handling.
                emit list->itemClicked(list->item(row));
                return;
            }
        }
        QFAIL("no such function row");
    }

    // Takes a unit id, or 0 for the entry that stands for no unit. The combo emits activated for a
    // user's choice but not for setCurrentIndex, so it is emitted here.
    void chooseUnit(int vrm_id)
    {
        const int idx = ui.vrm_vrmCombo->findData(vrm_id);
        ui.vrm_vrmCombo->setCurrentIndex(idx);
        emit ui.vrm_vrmCombo->activated(idx);
    }

    // Reads the selection from the widget itself, so a test can tell it apart from the function
    // the page believes is chosen.
    static QList<int> selectedIds(const QListWidget *list)
    {
        QList<int> out;
        for (const QListWidgetItem *item : list->selectedItems())
            out << item->data(Qt::UserRole).toInt();
        return out;
    }

    // Returns the text lines of the open info pages and closes those pages, so the next call sees
    // just what opened since. A label holding several lines gives several entries, and blank lines
    // are dropped.
    QStringList takeInfoLines()
    {
        QStringList lines;
        for (InfoPage *page : window.findChildren<InfoPage *>()) {
            for (QLabel *label : page->findChildren<QLabel *>())
                lines << label->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            // Deleted at once and not with deleteLater, or the page would still be found by a call
            // made before the event loop runs. The loop walks a list of pointers already
            // collected, so deleting a child does not disturb it.
            delete page;
        }
        return lines;
    }
};

// Unit 2's order saved after its last slot went up one place.
QString raisedLastSlot()
{
    // Unit 2 starts as 4, 4, 9. Moving the last row up gives 4, 9, 4, and the order ids count from
    // 1 in that new sequence.
    return QStringLiteral("<request><module name=\"panel\"><saveFunctionOrder><vrm vrm_id=\"2\">"
                          "<f funct_id=\"4\" order_id=\"1\"/><f funct_id=\"9\" order_id=\"2\"/>"
                          "<f funct_id=\"4\" order_id=\"3\"/></vrm></saveFunctionOrder></module></request>");
}

// The controller's confirmation of an add with the texts the page sends.
QString ownAdd(int funct_id)
{
    // The name and description have to stay equal to those functionRequests expects in the add
    // request, since tests use this answer as the reply to the page's own add.
    return QStringLiteral("<functionAdded><f funct_id=\"%1\" name=\"Nowa funkcja - nazwa\""
                          " description=\"Nowa funkcja - opis\"/></functionAdded>")
        .arg(funct_id);
}

} // namespace

// The function list page and the dispatcher that feeds it: requests,
// refusals, confirmations and rebuilds.
class ControlPanelConfigTest : public QObject
{
    Q_OBJECT

private slots:
    // Deleting a function in use must end in one info text naming its users, with no question
    // asked and no request sent.
    void refusalListsRulesThenPanels()
    {
        ListRig rig;
        // Function 4 sits in unit 1 once and unit 2 twice; unit names are shown as text.
        rig.panel->settingsControlPanelConfig(element(panelConfig().replace(QStringLiteral("name=\"Kuchnia\""),
                                                                             QStringLiteral("name=\"&lt;b&gt;Kuchnia\""))));
        rig.update(QStringLiteral("<functionAdded><f funct_id=\"4\" name=\"Światło\" description=\"x\"/></functionAdded>"));
        // As loaded, function 4 is built in and its delete button stays disabled, as
        // functionRequests shows. The flag is changed in the model before the row is clicked, so
        // that the deletion can be tried at all.
        rig.mgr.functionMap[4].user_function = 1;
        // Both predicates answer yes for function 4, so both rule lines are expected in the text.
        rig.page()->setRuleUsage([](int id) { return id == 4; }, [](int id) { return id == 4; });
        rig.clickFunction(4);
        QVERIFY(rig.ui.vrm_deleteFunction->isEnabled());
        rig.ui.vrm_deleteFunction->click();
        // The heading comes first, then the two rule modules, then one line per slot: one for unit
        // 1 and two for unit 2, so Hall appears twice. The escaped name must reach the label as
        // visible characters and not turn into bold markup.
        QCOMPARE(rig.takeInfoLines(), QStringList({QStringLiteral("Nie można usunąć funkcji która jest używana"),
                                                   QStringLiteral("Funkcja jest używana w module \"Funkcje okresowe\""),
                                                   QStringLiteral("Funkcja jest używana w module \"Funkcje logiczne\""),
                                                   QStringLiteral("Funkcja jest używana w panelu \"<b>Kuchnia\""),
                                                   QStringLiteral("Funkcja jest używana w panelu \"Hall\""),
                                                   QStringLiteral("Funkcja jest używana w panelu \"Hall\"")}));
        QVERIFY(rig.sent.isEmpty());
        QVERIFY(!rig.page()->question());
    }

    // The function to delete is fixed when the question opens, and its existence is checked again
    // when the user agrees.
    void aQuestionStandsForItsFunction()
    {
        ListRig rig;
        // Function 3 is the user's and in no unit: it may be deleted, not restored.
        rig.clickFunction(3);
        QVERIFY(rig.ui.vrm_deleteFunction->isEnabled());
        QVERIFY(!rig.ui.vrm_restoreFunction->isEnabled());
        rig.ui.vrm_deleteFunction->click();
        // A QPointer turns null if the page deletes the question, so the checks and the final
        // delete never touch a dead object.
        QPointer<AskPage1> question = rig.page()->question();
        QVERIFY(question);
        // Another function chosen meanwhile does not change what is deleted.
        rig.clickFunction(9);
        // The answer is given by emitting the signal directly, while the list shows function 9 as
        // chosen. The request must still name function 3.
        emit question->okClicked();
        QCOMPARE(rig.sent.size(), 1);
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"panel\"><delFunction>"
                                                         "<function funct_id=\"3\"/></delFunction></module></request>"))),
                 QString());
        // A function that went while its question was open is not sent.
        rig.clickFunction(3);
        rig.ui.vrm_deleteFunction->click();
        question = rig.page()->question();
        // Created after the click on function 3, so the one signal counted below comes from the
        // deletion. Its argument 0 means that no function is chosen.
        QSignalSpy selected(rig.page(), &ControlPanelConfig::functSelectedSig);
        rig.update(QStringLiteral("<functionDeleted><f funct_id=\"3\"/></functionDeleted>"));
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toInt(), 0);
        QVERIFY(!rig.ui.vrm_devPageButton->isEnabled());
        QCOMPARE(rowIds(rig.ui.vrm_functionList), QList<int>({4, 9}));
        // The expected warning must be announced before the call that prints it. It is also a
        // check, because the test fails if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, "ControlPanelConfig::sendFunction the function is gone, funct_id: 3");
        emit question->okClicked();
        // Still the single request from the first half: agreeing to delete a function that has
        // gone adds nothing.
        QCOMPARE(rig.sent.size(), 1);
        delete question.data();
    }

    // Walks through add, edit, rename and restore in one rig, checking the request each sends and
    // the button states that go with it.
    void functionRequests()
    {
        ListRig rig;
        rig.ui.vrm_addFunction->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"panel\"><addFunction><function"
                                                         " name=\"Nowa funkcja - nazwa\" description=\"Nowa funkcja - opis\"/>"
                                                         "</addFunction></module></request>"))),
                 QString());
        // A built-in function can be restored, not deleted; an edit enables saving.
        rig.clickFunction(4);
        QVERIFY(rig.ui.vrm_restoreFunction->isEnabled());
        QVERIFY(!rig.ui.vrm_deleteFunction->isEnabled());
        QVERIFY(!rig.ui.vrm_saveFunction->isEnabled());
        // The typed character lands at the end of the loaded text, giving "Światło!". The save
        // below sends both fields, so the untouched description goes along unchanged.
        QTest::keyClicks(rig.ui.vrm_nameEdit, QStringLiteral("!"));
        QVERIFY(rig.ui.vrm_saveFunction->isEnabled());
        rig.ui.vrm_saveFunction->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"panel\"><modFunction><function"
                                                         " funct_id=\"4\" name=\"Światło!\" description=\"Światło opis\"/>"
                                                         "</modFunction></module></request>"))),
                 QString());
        // Another function drops the edit.
        rig.clickFunction(9);
        QCOMPARE(rig.ui.vrm_nameEdit->text(), QStringLiteral("Ciepło"));
        QVERIFY(!rig.ui.vrm_saveFunction->isEnabled());
        // The confirmation renames the rows of both lists.
        rig.chooseUnit(2);
        rig.update(QStringLiteral("<functionModified><f funct_id=\"4\" name=\"Lampy\" description=\"d\"/></functionModified>"));
        // Function 4 is row 1 of the list 3, 4, 9 and row 0 of the unit's slots 4, 4, 9.
        QCOMPARE(rig.ui.vrm_functionList->item(1)->text(), QStringLiteral("Lampy"));
        QCOMPARE(rig.ui.vrm_vrmFunctionList->item(0)->text(), QStringLiteral("Lampy"));
        rig.clickFunction(4);
        rig.ui.vrm_restoreFunction->click();
        QVERIFY(rig.page()->question());
        // Unlike an add or a save, a restore is sent after its question is agreed to.
        emit rig.page()->question()->okClicked();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"panel\"><restoreFunction>"
                                                         "<function funct_id=\"4\"/></restoreFunction></module></request>"))),
                 QString());
        delete rig.page()->question();
    }

    // Six rows: an unsaved name, description or slot order, each crossed with an add from another
    // panel and one from this page.
    void anAddTakesNoUnsavedEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("own");
        for (const char *edit : {"name", "description", "order"}) {
            QTest::addRow("%s, another panel's add", edit) << QString::fromLatin1(edit) << false;
            QTest::addRow("%s, the page's own add", edit) << QString::fromLatin1(edit) << true;
        }
    }

    // A function added while the user has an unsaved edit, by another panel
    // or by this page, is listed and nothing else changes: the save sends
    // what the user typed for the function they typed it for.
    void anAddTakesNoUnsavedEdit()
    {
        QFETCH(QString, edit);
        QFETCH(bool, own);
        ListRig rig;
        rig.showList();
        // The unit is chosen in all cases, though just the order case edits its slots, so the rest
        // of the setup stays the same.
        rig.chooseUnit(2);
        // Refused: the controller never answers it.
        if (!own)
            rig.ui.vrm_addFunction->click();
        // The refused add is clicked before this selection and the edit, so an unanswered request
        // of the page's own is pending when the other panel's add arrives.
        rig.clickFunction(4);
        if (edit == QLatin1String("order")) {
            // Row 2 holds function 9. One step up turns 4, 4, 9 into 4, 9, 4, which is the unsaved
            // order the add must leave alone.
            rig.ui.vrm_vrmFunctionList->setCurrentRow(2);
            emit rig.ui.vrm_vrmFunctionList->itemClicked(rig.ui.vrm_vrmFunctionList->item(2));
            rig.ui.vrm_functOrderUp->click();
        } else {
            QTest::keyClicks(edit == QLatin1String("name") ? rig.ui.vrm_nameEdit : rig.ui.vrm_descEdit,
                             QStringLiteral(" kuchnia"));
        }
        // The own add goes out after the edit was made. The page therefore has a reason to choose
        // the new function, and the unsaved edit has to win over it.
        if (own)
            rig.ui.vrm_addFunction->click();
        // Taken after the last click, so the comparison below covers the effect of the update and
        // nothing before it.
        const int chosen = rig.page()->selectedFunction();
        const QList<int> marked = ListRig::selectedIds(rig.ui.vrm_functionList);
        rig.update(own ? ownAdd(10) : QStringLiteral("<functionAdded><f funct_id=\"10\" name=\"Obca\"/></functionAdded>"));
        QCOMPARE(rowIds(rig.ui.vrm_functionList), QList<int>({3, 4, 9, 10}));
        QCOMPARE(rig.page()->selectedFunction(), chosen);
        QCOMPARE(ListRig::selectedIds(rig.ui.vrm_functionList), marked);
        // Selected text would be replaced by the user's next key press, which would lose the edit.
        QVERIFY(!rig.ui.vrm_nameEdit->hasSelectedText());

        // Drops the add requests sent above, so the last document can be none other than the save.
        rig.sent.clear();
        if (edit == QLatin1String("order")) {
            QCOMPARE(rowIds(rig.ui.vrm_vrmFunctionList), QList<int>({4, 9, 4}));
            QVERIFY(rig.ui.vrm_functOrderSave->property("active").toBool());
            rig.ui.vrm_functOrderSave->click();
            QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(), element(raisedLastSlot())), QString());
            return;
        }
        QVERIFY(rig.ui.vrm_saveFunction->property("active").toBool());
        rig.ui.vrm_saveFunction->click();
        // The typed text is appended to one field and the other keeps its loaded value. With edit
        // "name" the request carries "Światło kuchnia" and "Światło opis"; with "description" it
        // carries "Światło" and "Światło opis kuchnia".
        const QString name = edit == QLatin1String("name") ? QStringLiteral("Światło kuchnia") : QStringLiteral("Światło");
        const QString description = edit == QLatin1String("name") ? QStringLiteral("Światło opis")
                                                                    : QStringLiteral("Światło opis kuchnia");
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"panel\"><modFunction><function funct_id=\"4\""
                                                         " name=\"%1\" description=\"%2\"/></modFunction></module></request>")
                                              .arg(name, description))),
                 QString());
    }

    // The column before says what happens ahead of the final confirmation, and own says whether
    // that confirmation answers a request of this page.
    void anOwnAddIsChosen_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("own");
        QTest::newRow("its own add answered at once") << QString() << true;
        QTest::newRow("its own add after another panel's") << QStringLiteral("other") << true;
        QTest::newRow("its own add after a refused one") << QStringLiteral("refused") << true;
        QTest::newRow("another panel's add, nothing of its own sent") << QString() << false;
        QTest::newRow("another panel's add with its own texts, after a new transfer") << QStringLiteral("transfer")
                                                                                       << false;
    }

    // A function added by this page, while the page shows what it showed
    // when the add went and holds no unsaved edit, comes last into view,
    // chosen, its fields showing it; one added by another panel is only
    // listed, the function chosen and its fields staying as they were. The
    // focus stays.
    void anOwnAddIsChosen()
    {
        QFETCH(QString, before);
        QFETCH(bool, own);
        ListRig rig;
        rig.showList();
        // Without an active window the application has no focus widget, and the focus comparison
        // at the end would prove nothing.
        QVERIFY(QTest::qWaitForWindowActive(&rig.window));
        rig.clickFunction(4);
        // Remembered before any add, because choosing the new row and filling its fields must not
        // pull the focus away.
        QWidget *const focused = QApplication::focusWidget();
        // In the refused case the button is clicked twice and one confirmation comes. The first
        // request is left without an answer, and the function must be chosen all the same.
        if (before == QLatin1String("refused"))
            rig.ui.vrm_addFunction->click();
        if (own || before == QLatin1String("transfer"))
            rig.ui.vrm_addFunction->click();
        if (before == QLatin1String("other")) {
            // This add shares the description with the page's own but not the name, so it must not
            // be taken for the answer the page waits for.
            rig.update(QStringLiteral("<functionAdded><f funct_id=\"10\" name=\"Obca\" description=\"Nowa funkcja - opis\"/>"
                                      "</functionAdded>"));
        } else if (before == QLatin1String("transfer")) {
            // As the window does on every transfer.
            RecordState::forgetAll();
            // The add clicked above was sent before this transfer. A confirmation arriving
            // afterwards counts as another panel's even though its texts match, so function 4
            // stays chosen.
            rig.panel->settingsControlPanelConfig(element(functionConfig()));
        }
        rig.update(ownAdd(11));
        // Function 11 is added in all cases. It becomes the chosen one if the page asked for it,
        // otherwise function 4 remains.
        const int chosen = own ? 11 : 4;
        QCOMPARE(rowIds(rig.ui.vrm_functionList).last(), 11);
        QCOMPARE(rig.page()->selectedFunction(), chosen);
        QCOMPARE(ListRig::selectedIds(rig.ui.vrm_functionList), QList<int>({chosen}));
        QCOMPARE(rig.ui.vrm_nameEdit->text(), own ? QStringLiteral("Nowa funkcja - nazwa") : QStringLiteral("Światło"));
        QVERIFY(!rig.ui.vrm_nameEdit->hasSelectedText());
        QCOMPARE(QApplication::focusWidget(), focused);
        QVERIFY(!rig.ui.vrm_saveFunction->property("active").toBool());
    }

    // Follows one unit through add, removal, reorder, drag and refill. The steps share one rig,
    // and the counts of sent requests build on one another.
    void unitRequests()
    {
        ListRig rig;
        // Two units and the entry for choosing none. Until a unit is chosen its slot list is
        // disabled.
        QCOMPARE(rig.ui.vrm_vrmCombo->count(), 3);
        QVERIFY(!rig.ui.vrm_vrmFunctionList->isEnabled());
        rig.chooseUnit(2);
        QCOMPARE(rowIds(rig.ui.vrm_vrmFunctionList), QList<int>({4, 4, 9}));
        // A function the unit holds is selected, not sent.
        rig.clickFunction(9);
        QVERIFY(rig.ui.vrm_addToVrm->isEnabled());
        rig.ui.vrm_addToVrm->click();
        QVERIFY(rig.sent.isEmpty());
        // Function 9 is the third slot of 4, 4, 9, so its row is marked in place of sending a
        // second add.
        QVERIFY(rig.ui.vrm_vrmFunctionList->item(2)->isSelected());
        rig.clickFunction(3);
        rig.ui.vrm_addToVrm->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"panel\"><addToVrm>"
                                                         "<vrm vrm_id=\"2\" funct_id=\"3\"/></addToVrm></module></request>"))),
                 QString());
        // The arrows reorder locally; the save sends the order from 1.
        rig.ui.vrm_vrmFunctionList->setCurrentRow(2);
        // The add of function 3 is unanswered and has not changed the list, so row 2 is still
        // function 9.
        emit rig.ui.vrm_vrmFunctionList->itemClicked(rig.ui.vrm_vrmFunctionList->item(2));
        QVERIFY(rig.ui.vrm_delFromVrm->isEnabled());
        rig.ui.vrm_delFromVrm->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"panel\"><delFromVrm>"
                                                         "<vrm vrm_id=\"2\" funct_id=\"9\"/></delFromVrm></module></request>"))),
                 QString());
        // Two requests so far, the add and the removal. Moving a row must not send a third.
        const int before = rig.sent.size();
        rig.ui.vrm_functOrderUp->click();
        QCOMPARE(rowIds(rig.ui.vrm_vrmFunctionList), QList<int>({4, 9, 4}));
        QCOMPARE(rig.sent.size(), before);
        QVERIFY(rig.ui.vrm_functOrderSave->isEnabled());
        // While the add and the removal wait, the order would not name what
        // the unit is about to hold: it is held with a word, still offered.
        rig.takeInfoLines();
        rig.ui.vrm_functOrderSave->click();
        QCOMPARE(rig.sent.size(), before);
        QVERIFY(rig.takeInfoLines().join(QLatin1Char(' ')).contains(ListOrderWait::changesWaitText()));
        QVERIFY(rig.ui.vrm_functOrderSave->isEnabled());
        // Each answered (the controller refused both: the unit's slots as
        // held), the order goes.
        const QString unitAsHeld = QStringLiteral("<vrmUpdated><v vrm_id=\"2\">") + slot(4, 1, QStringLiteral("Światło"))
                                   + slot(4, 2, QStringLiteral("Światło")) + slot(9, 3, QStringLiteral("Ciepło"))
                                   + QStringLiteral("</v></vrmUpdated>");
        rig.update(unitAsHeld);
        // Sent twice because two requests wait, the add and the removal, and each needs its own
        // answer before the order may go.
        rig.update(unitAsHeld);
        // The answers hold the slots as 4, 4, 9, yet the user's unsaved 4, 9, 4 stays on the list.
        QCOMPARE(rowIds(rig.ui.vrm_vrmFunctionList), QList<int>({4, 9, 4}));
        rig.ui.vrm_functOrderSave->click();
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(), element(raisedLastSlot())), QString());
        QVERIFY(!rig.ui.vrm_functOrderSave->isEnabled());
        // A drag is sent at once, once the order before it is answered.
        rig.update(QStringLiteral("<vrmUpdated><v vrm_id=\"2\">") + slot(4, 1, QStringLiteral("Światło"))
                   + slot(9, 2, QStringLiteral("Ciepło")) + slot(4, 3, QStringLiteral("Światło"))
                   + QStringLiteral("</v></vrmUpdated>"));
        // Moves the row through the model, as a drop inside the list does. Row 2 of 4, 9, 4 goes
        // to the front and gives 4, 4, 9.
        rig.ui.vrm_vrmFunctionList->model()->moveRow(QModelIndex(), 2, QModelIndex(), 0);
        // The saved order and the drag are the two requests added since the count was taken, with
        // no click on the save button for the drag.
        QCOMPARE(rig.sent.size(), before + 2);
        QCOMPARE(XmlCompare::diff(rig.sent.last().documentElement(),
                                  element(QStringLiteral("<request><module name=\"panel\"><saveFunctionOrder><vrm vrm_id=\"2\">"
                                                         "<f funct_id=\"4\" order_id=\"1\"/><f funct_id=\"4\" order_id=\"2\"/>"
                                                         "<f funct_id=\"9\" order_id=\"3\"/></vrm></saveFunctionOrder>"
                                                         "</module></request>"))),
                 QString());
        // The unit's confirmation refills its list.
        rig.update(QStringLiteral("<vrmUpdated><v vrm_id=\"2\">") + slot(9, 1, QStringLiteral("Ciepło"))
                   + QStringLiteral("</v></vrmUpdated>"));
        // The confirmed content replaces the three old rows, and with nothing left to save the
        // button goes off.
        QCOMPARE(rowIds(rig.ui.vrm_vrmFunctionList), QList<int>({9}));
        QVERIFY(!rig.ui.vrm_functOrderSave->isEnabled());
        // "Wybierz Room Manager'a" empties the list and disables its buttons.
        rig.chooseUnit(0);
        QCOMPARE(rig.ui.vrm_vrmFunctionList->count(), 0);
        QVERIFY(!rig.ui.vrm_vrmFunctionList->isEnabled());
    }

    // The arrows move the row on the screen too: what the window shows of
    // the list is the list drawn anew, with no row left as it was.
    void theArrowsRedrawTheUnitsRows()
    {
        ListRig rig;
        rig.showList();
        // A window that is not exposed has no drawn content to grab from the screen.
        QVERIFY(QTest::qWaitForWindowExposed(&rig.window));
        rig.chooseUnit(2);
        QListWidget *list = rig.ui.vrm_vrmFunctionList;
        list->setCurrentRow(2);
        emit list->itemClicked(list->item(2));
        // Lets pending paint events run, grabs the window as it stands on the screen and cuts out
        // the list's viewport, whose corner is first mapped to window coordinates.
        const auto onScreen = [&] {
            QCoreApplication::processEvents();
            const QRect area(list->viewport()->mapTo(&rig.window, QPoint()), list->viewport()->size());
            return rig.window.screen()->grabWindow(rig.window.winId()).copy(area).toImage();
        };
        // The picture is thrown away. The call finishes the drawing of the selection first, so a
        // later repaint can be due to the arrow alone.
        onScreen();
        rig.ui.vrm_functOrderUp->click();
        QCOMPARE(PanelFixture::rowIds(list), QList<int>({4, 9, 4}));
        // The right side renders the viewport afresh. A row the move forgot to repaint would
        // differ from it.
        QCOMPARE(onScreen(), list->viewport()->grab().toImage());
    }

    // Loads the same configuration a second time and then a different one, to show that lists are
    // replaced and not appended to, and that a selection survives as long as its record exists.
    void aNewInstallationIsListedOnce()
    {
        ListRig rig;
        rig.chooseUnit(2);
        rig.clickFunction(9);
        // The same documents again: every row once.
        rig.panel->settingsControlPanelConfig(element(panelConfig()));
        rig.panel->settingsControlPanelConfig(element(functionConfig()));
        QCOMPARE(rowIds(rig.ui.vrm_functionList), QList<int>({3, 4, 9}));
        QCOMPARE(rig.ui.vrm_vrmCombo->count(), 3);
        QCOMPARE(rig.page()->selectedVrm(), 2);
        QCOMPARE(rowIds(rig.ui.vrm_vrmFunctionList), QList<int>({4, 4, 9}));
        // Another configuration: only its records, and the gone selection dropped.
        QSignalSpy selected(rig.page(), &ControlPanelConfig::functSelectedSig);
        rig.panel->settingsControlPanelConfig(element(QStringLiteral(
            "<panelConfig><f2vrm><vrm vrm_id=\"5\" name=\"Taras\"/></f2vrm></panelConfig>")));
        rig.panel->settingsControlPanelConfig(element(QStringLiteral(
            "<panelFunctionConfig><f funct_id=\"12\" name=\"Taras\"/></panelFunctionConfig>")));
        QCOMPARE(rowIds(rig.ui.vrm_functionList), QList<int>({12}));
        // Unit Taras and the entry for none, which keeps index 0; the unit is therefore at index
        // 1.
        QCOMPARE(rig.ui.vrm_vrmCombo->count(), 2);
        QCOMPARE(rig.ui.vrm_vrmCombo->itemText(1), QStringLiteral("Taras"));
        QCOMPARE(rig.page()->selectedVrm(), 0);
        QCOMPARE(rig.ui.vrm_vrmFunctionList->count(), 0);
        // Two documents arrive, but the loss of function 9 is announced once, with 0 for no
        // selection.
        QCOMPARE(selected.count(), 1);
        QCOMPARE(selected.at(0).at(0).toInt(), 0);
    }

    // Each row gives a command, the name of the signal it should cause and that signal's arguments
    // flattened to integers. The function id comes first whatever the attribute order: cmd_id 3,
    // funct_id 4 and button_mode 1 are expected as 4, 3, 1.
    void dispatcherRelaysAfterTheModel_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("signal");
        QTest::addColumn<QList<int>>("args");
        QTest::newRow("addCommand") << QStringLiteral("<addCommand><cmd cmd_id=\"3\" funct_id=\"4\" button_mode=\"1\"/></addCommand>")
                                    << QStringLiteral("devCmdAdded") << QList<int>{4, 3, 1};
        QTest::newRow("modCommand") << QStringLiteral("<modCommand><cmd cmd_id=\"1\" funct_id=\"4\" button_mode=\"1\"/></modCommand>")
                                    << QStringLiteral("devCmdModified") << QList<int>{4, 1, 1};
        QTest::newRow("delCommand") << QStringLiteral("<delCommand><cmd cmd_id=\"1\" funct_id=\"4\" button_mode=\"2\"/></delCommand>")
                                    << QStringLiteral("devCmdDeleted") << QList<int>{4, 1, 2};
        // Function 4 and mode 7 come first, then the renumbering as a pair: command 5 takes place
        // 1, giving 4, 7, 5, 1.
        QTest::newRow("saveCmdOrder") << QStringLiteral("<saveCmdOrder><order funct_id=\"4\" button_mode=\"7\">"
                                                        "<c cmd_id=\"5\" order_id=\"1\"/></order></saveCmdOrder>")
                                      << QStringLiteral("devCmdOrderChanged") << QList<int>{4, 7, 5, 1};
        QTest::newRow("addTempCommand") << QStringLiteral("<addTempCommand><cmd cmd_id=\"2\" funct_id=\"9\" button_mode=\"2\"/>"
                                                          "</addTempCommand>")
                                        << QStringLiteral("tempCmdAdded") << QList<int>{9, 2, 2};
        QTest::newRow("delEventCommand") << QStringLiteral("<delEventCommand><cmd cmd_id=\"1\" funct_id=\"4\" button_mode=\"1\"/>"
                                                           "</delEventCommand>")
                                         << QStringLiteral("eventCmdDeleted") << QList<int>{4, 1, 1};
        QTest::newRow("saveEventCmdOrder") << QStringLiteral("<saveEventCmdOrder><order funct_id=\"4\" button_mode=\"2\">"
                                                             "<c cmd_id=\"1\" order_id=\"1\"/></order></saveEventCmdOrder>")
                                           << QStringLiteral("eventCmdOrderChanged") << QList<int>{4, 2, 1, 1};
        QTest::newRow("functionRestored") << QStringLiteral("<functionRestored><f funct_id=\"4\"/></functionRestored>")
                                          << QStringLiteral("functionRestored") << QList<int>{4};
        // A command without its inner element is still relayed, with 0 for each missing number.
        QTest::newRow("no payload gives 0") << QStringLiteral("<modEventCommand/>") << QStringLiteral("eventCmdModified")
                                            << QList<int>{0, 0, 0};
    }

    // Looks the signal up by name at run time, so one body serves signals with different parameter
    // lists.
    void dispatcherRelaysAfterTheModel()
    {
        QFETCH(QString, command);
        QFETCH(QString, signal);
        QFETCH(QList<int>, args);
        ListRig rig;
        // The order signals carry this map, and the spy can store it just when its type is
        // registered beforehand.
        qRegisterMetaType<QMap<int, int>>();
        QList<int> got;
        int seenCommands = -1;
        const QMetaObject *meta = rig.panel->metaObject();
        // Starts at the class's own methods, leaving out those inherited from its base classes.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod m = meta->method(i);
            if (m.methodType() != QMetaMethod::Signal || QString::fromLatin1(m.name()) != signal)
                continue;
            // The leading "2" is the code the SIGNAL macro puts before a signature, needed here
            // because the signature is built from the meta-object.
            QSignalSpy spy(rig.panel.get(), QByteArray("2") + m.methodSignature());
            if (signal == QLatin1String("devCmdAdded")) {
                connect(rig.panel.get(), &ControlPanel::devCmdAdded, rig.panel.get(), [&](int funct_id) {
                    // The model holds the command when the page hears of it.
                    seenCommands = rig.mgr.functionMap.value(funct_id).upShortCmd.size();
                });
            }
            // The command runs inside the loop, after the spy is in place. If no signal has the
            // wanted name it never runs, got stays empty and the comparison below fails.
            rig.update(command);
            QCOMPARE(spy.count(), 1);
            // An order's renumbering as its pairs, old id then new.
            for (const QVariant &v : spy.at(0)) {
                if (v.userType() == qMetaTypeId<QMap<int, int>>()) {
                    const QMap<int, int> renumbered = v.value<QMap<int, int>>();
                    // The map is walked in key order, so the flattened pairs have a fixed
                    // sequence.
                    for (auto it = renumbered.cbegin(); it != renumbered.cend(); ++it)
                        got << it.key() << it.value();
                } else {
                    got << v.toInt();
                }
            }
        }
        // Checked after the loop, so a signal name that matched nothing is caught here too.
        QCOMPARE(got, args);
        if (signal == QLatin1String("devCmdAdded"))
            QCOMPARE(seenCommands, 3);
    }

    // Covers what falls outside plain relaying: unknown tags, a change that stays in the model,
    // page switching and task signals.
    void dispatcherEdges()
    {
        ListRig rig;
        QTest::ignoreMessage(QtWarningMsg, "ControlPanel::updatePanelInfo unknown tag: \"bogus\"");
        rig.update(QStringLiteral("<bogus/>"));
        QTest::ignoreMessage(QtWarningMsg, "ControlPanel::settingsControlPanelConfig unknown tagName: \"other\"");
        rig.panel->settingsControlPanelConfig(element(QStringLiteral("<other/>")));
        // Members change the model only.
        rig.update(QStringLiteral("<updateMembers><f funct_id=\"4\"><m actor_type=\"30\" actor_id=\"2\"/></f></updateMembers>"));
        // The members are keyed by actor type, so the one member sent leaves the single key 30.
        QCOMPARE(rig.mgr.functionMap.value(4).members.keys(), QList<int>({30}));
        // Page buttons follow the selection; the page shown stays.
        rig.clickFunction(4);
        QVERIFY(rig.ui.vrm_devPageButton->isEnabled());
        rig.ui.vrm_tempPageButton->click();
        // The temp page is index 2 of the stack and the list page index 0.
        QCOMPARE(rig.ui.vrm_stackedWidget->currentIndex(), 2);
        QVERIFY(rig.ui.vrm_tempPageButton->property("selected").toBool());
        // Set up before the button is clicked, as a spy records nothing that happened earlier.
        QSignalSpy entered(rig.panel.get(), &ControlPanel::eventPageEntered);
        rig.ui.vrm_eventPageButton->click();
        QCOMPARE(entered.count(), 1);
        // The deletion of the selected function goes back to the list page.
        rig.update(QStringLiteral("<functionDeleted><f funct_id=\"4\"/></functionDeleted>"));
        // The event page was showing when the function went, so the return to index 0 is a real
        // change of page.
        QCOMPARE(rig.ui.vrm_stackedWidget->currentIndex(), 0);
        QVERIFY(!rig.ui.vrm_devPageButton->isEnabled());
        // Task changes are relayed as they come.
        QSignalSpy task(rig.panel.get(), &ControlPanel::eventTaskDeleted);
        rig.panel->panelTaskDeleted(ActorLogicTask, 8);
        QCOMPARE(task.count(), 1);
        // The second argument is the task's id, passed on as it was given.
        QCOMPARE(task.at(0).at(1).toInt(), 8);
    }
};

// The class with Q_OBJECT is defined in this source file, so its moc code has to be included
// below, after the full class definition.
TARVO_TEST(ControlPanelConfigTest)
#include "control-panel-config-test.moc"
