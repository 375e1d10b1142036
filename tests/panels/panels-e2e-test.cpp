#include "app/tarvo-multi.h"
#include "catalogue/actor-mgr.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/log-capture.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "floorplan/buttons-item.h"
#include "floorplan/buttons-pixmap-item.h"
#include "floorplan/buttons-text-item.h"
#include "floorplan/config-item-view.h"
#include "floorplan/graphics-buttons.h"
#include "floorplan/scene-touch.h"
#include "keyboard/key-types.h"
#include "keyboard/ov-push-button.h"
#include "keyboard/tarvo-keyboard.h"
#include "lighting/circuit-mgr.h"
#include "panel-e2e-steps.h"
#include "panel-fixture.h"
#include "panels/control-panel-config.h"
#include "panels/control-panel-mgr.h"
#include "panels/control-panel-view.h"
#include "panels/control-panel.h"
#include "panels/ctrl-panel-item.h"
#include "panels/pilot-config.h"
#include "panels/pilot-mgr.h"
#include "programs/stove-harmonogram.h"
#include "rules/cron-config.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "widgets/ask-page1.h"
#include "widgets/info-page.h"
#include "widgets/info-page1.h"
#include "widgets/page-reveal.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QScrollArea>
#include <QPushButton>
#include <QSequentialAnimationGroup>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>

using namespace PanelE2e;

namespace {
const int waitMs = 20000;
// How late the controller answers where a test holds its answers back, as a
// slow link or a busy controller does.
const int lateMs = 1000;

// A function added by a tap on the list page, once confirmed.
QListWidgetItem *addFunction(Ui::MainWindow *ui)
{
    const int before = ui->vrm_functionList->count();
    QTest::mouseClick(ui->vrm_addFunction, Qt::LeftButton);
    if (!QTest::qWaitFor([ui, before] { return ui->vrm_functionList->count() == before + 1; }, waitMs))
        return nullptr;
    return ui->vrm_functionList->item(before);
}

// The house at the smallest screen with the function list open, the
// controller answering every request a second late.
bool openListAnsweringLate(E2eRig::Session &session, const QMap<QString, QVariant> &extra = {})
{
    if (!E2eRig::startSession(session, waitMs, QSize(800, 480), extra))
        return false;
    session.server->options().replyDelayMs = lateMs;
    openFunctionList(session.window.get(), session.window->parts().ui);
    return true;
}

// Another tab of the configuration page tapped on its tab bar, its scroll
// arrows tapped first until the tab shows; false when it does not.
bool tapTab(QTabWidget *tabs, QWidget *page)
{
    QTabBar *bar = tabs->tabBar();
    const int index = tabs->indexOf(page);
    for (int taps = 0; taps < tabs->count() && !bar->rect().contains(bar->tabRect(index)); ++taps) {
        const bool left = bar->tabRect(index).left() < 0;
        for (QToolButton *arrow : bar->findChildren<QToolButton *>()) {
            if (arrow->isVisible() && (arrow->arrowType() == Qt::LeftArrow) == left)
                QTest::mouseClick(arrow, Qt::LeftButton);
        }
    }
    const QRect rect = bar->tabRect(index);
    if (!bar->rect().contains(rect))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, rect.center());
    return tabs->currentWidget() == page;
}

// Whether the save button offers an edit to save, and looks so.
bool offersSave(const QPushButton *save)
{
    return save->isEnabled() || save->property("active").toBool();
}

// The chosen function deleted as a user deletes it, answering the question;
// true once the controller's confirmation took its row away.
bool deleteChosenFunction(MainWindow *window, Ui::MainWindow *ui)
{
    const int before = ui->vrm_functionList->count();
    ui->vrm_deleteFunction->click();
    AskPage1 *question = window->findChild<ControlPanelConfig *>()->question();
    if (!question)
        return false;
    question->findChild<QPushButton *>(QStringLiteral("ap1_okButton"))->click();
    return QTest::qWaitFor([ui, before] { return ui->vrm_functionList->count() == before - 1; }, waitMs);
}

// The name field's text replaced by typing.
void typeName(QLineEdit *field, const QString &name)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClicks(field, name);
}

// The open messages' titles; the windows are closed.
QStringList takeMessageTitles()
{
    QStringList titles;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (auto *info = qobject_cast<InfoPage1 *>(top)) {
            if (info->isVisible())
                titles << info->windowTitle();
            delete info;
        }
    }
    return titles;
}
} // namespace

// The wall panels and remotes of the sample house in the real main window
// against the simulator.
class PanelsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    // A panel tapped on the plan, its first rocker pressed down: the button
    // request reaches the controller, which switches the lights it drives.
    void aPanelPressSwitchesItsLights()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;

        auto *view = window->findChild<ControlPanelView *>();
        auto *circuits = window->findChild<CircuitMgr *>();
        QVERIFY(view && circuits);
        QCOMPARE(view->icons().size(), 3);
        QCOMPARE(circuits->getCircuitCircStruct(2)->status, 1);
        CtrlPanelItem *icon = view->icons().value(1);
        const QPoint at = icon->sceneBoundingRect().center().toPoint();
        QVERIFY(SceneTouch::pressItem(icon, at));
        SceneTouch::releaseItem(icon, at);
        QCOMPARE(view->getCurrIconId(), 1);
        ButtonsLayer *popup = view->popup();
        popup->openGroup->setCurrentTime(popup->openGroup->totalDuration());
        QCOMPARE(popup->rows().keys(), QList<int>({1, 2, 3}));
        ButtonsPixmapItem *down = popup->rows().value(1)->downButton();
        const QPoint downAt = down->sceneBoundingRect().center().toPoint();
        SceneTouch::pressItem(down, downAt);
        SceneTouch::releaseItem(down, downAt);

        QTRY_COMPARE_WITH_TIMEOUT(circuits->getCircuitCircStruct(2)->status, 0, waitMs);
        int pressed = 0;
        for (const QDomDocument &doc : qAsConst(requests)) {
            if (XmlCompare::diff(doc, QStringLiteral("<request><module name=\"panel\"><button funct_id=\"1\""
                                                     " button_mode=\"2\"/></module></request>"))
                    .isEmpty())
                ++pressed;
        }
        QCOMPARE(pressed, 1);

        // Names reach the catalogue and the panels the configuration plan.
        auto *actors = window->findChild<ActorMgr *>();
        QCOMPARE(actors->getActorName(ActorPanelFunction, 2), QStringLiteral("Rolety parter"));
        auto *plan = window->findChild<ConfigItemView *>();
        QCOMPARE(plan->icons(ConfigItemView::Panels).size(), 3);
        view->floorClicked();
        QTRY_VERIFY_WITH_TIMEOUT(!popup->layerActive, waitMs);
    }

    // A function added on the list page and put on a panel comes back from
    // the controller into the list and the unit; the remotes are listed.
    void functionsAndRemotesFromThePages()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;
        auto *panel = window->findChild<ControlPanel *>();
        QVERIFY(panel);
        Ui::MainWindow *ui = window->parts().ui;
        QCOMPARE(ui->vrm_functionList->count(), 7);
        ui->vrm_addFunction->click();
        QTRY_COMPARE_WITH_TIMEOUT(ui->vrm_functionList->count(), 8, waitMs);
        QListWidgetItem *added = ui->vrm_functionList->item(7);
        QCOMPARE(added->text(), QStringLiteral("Nowa funkcja - nazwa"));
        emit ui->vrm_functionList->itemClicked(added);
        const int idx = ui->vrm_vrmCombo->findData(2);
        ui->vrm_vrmCombo->setCurrentIndex(idx);
        emit ui->vrm_vrmCombo->activated(idx);
        QCOMPARE(ui->vrm_vrmFunctionList->count(), 2);
        ui->vrm_addToVrm->click();
        QTRY_COMPARE_WITH_TIMEOUT(ui->vrm_vrmFunctionList->count(), 3, waitMs);
        QCOMPARE(ui->vrm_vrmFunctionList->item(2)->text(), QStringLiteral("Nowa funkcja - nazwa"));

        QCOMPARE(ui->xcp_pilotCombo->count(), 3);
        QCOMPARE(ui->xcp_pilotCombo->itemText(1), QStringLiteral("Pilot salon"));
        // The remotes page offers the new function at once, and follows its
        // rename and deletion with the function chosen there kept.
        QListWidget *remoteFunctions = ui->xcp_functionList;
        QCOMPARE(remoteFunctions->count(), 8);
        QCOMPARE(remoteFunctions->item(7)->text(), QStringLiteral("Nowa funkcja - nazwa"));
        const int chosen = remoteFunctions->item(1)->data(Qt::UserRole).toInt();
        remoteFunctions->setCurrentRow(1);
        emit remoteFunctions->itemClicked(remoteFunctions->item(1));
        const int funct_id = added->data(Qt::UserRole).toInt();
        typeName(ui->vrm_nameEdit, QStringLiteral("Brama"));
        ui->vrm_saveFunction->click();
        QTRY_COMPARE_WITH_TIMEOUT(remoteFunctions->item(7)->text(), QStringLiteral("Brama"), waitMs);
        QCOMPARE(PanelFixture::rowIds(remoteFunctions).at(7), funct_id);
        QCOMPARE(remoteFunctions->selectedItems().value(0)->data(Qt::UserRole).toInt(), chosen);
        // The unit's slot is named anew too: chosen again, the unit lists it so.
        const int other = ui->vrm_vrmCombo->findData(1);
        ui->vrm_vrmCombo->setCurrentIndex(other);
        emit ui->vrm_vrmCombo->activated(other);
        ui->vrm_vrmCombo->setCurrentIndex(idx);
        emit ui->vrm_vrmCombo->activated(idx);
        QCOMPARE(ui->vrm_vrmFunctionList->item(2)->text(), QStringLiteral("Brama"));
    }

    // A function a user added and named is theirs from its confirmation on:
    // it can be deleted, not restored, and its deletion reaches the controller.
    void anAddedFunctionIsTheUsers()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        openFunctionList(window.get(), ui);
        QListWidgetItem *added = addFunction(ui);
        QVERIFY(added);
        const int funct_id = added->data(Qt::UserRole).toInt();
        emit ui->vrm_functionList->itemClicked(added);
        typeName(ui->vrm_nameEdit, QStringLiteral("Brama wjazdowa"));
        ui->vrm_saveFunction->click();
        QTRY_COMPARE_WITH_TIMEOUT(added->text(), QStringLiteral("Brama wjazdowa"), waitMs);
        const QList<QDomElement> saved = panelRequests(requests, QStringLiteral("modFunction"));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().firstChildElement().attribute(QStringLiteral("funct_id")).toInt(), funct_id);
        QCOMPARE(saved.first().firstChildElement().attribute(QStringLiteral("name")), QStringLiteral("Brama wjazdowa"));
        QVERIFY(ui->vrm_deleteFunction->isEnabled());
        QVERIFY(!ui->vrm_restoreFunction->isEnabled());
        // Chosen again: the page asks the model what kind it is.
        emit ui->vrm_functionList->itemClicked(ui->vrm_functionList->item(0));
        emit ui->vrm_functionList->itemClicked(added);
        QVERIFY(ui->vrm_deleteFunction->isEnabled());
        QVERIFY(!ui->vrm_restoreFunction->isEnabled());

        QVERIFY(deleteChosenFunction(window.get(), ui));
        const QList<QDomElement> deleted = panelRequests(requests, QStringLiteral("delFunction"));
        QCOMPARE(deleted.size(), 1);
        QCOMPARE(deleted.first().firstChildElement().attribute(QStringLiteral("funct_id")).toInt(), funct_id);
    }

    void anEmptyNameIsNotSent_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("empty") << QString();
        QTest::newRow("spaces") << QStringLiteral("   ");
    }

    // A function without a name is not saved: the user is told, nothing is
    // sent, and a name typed then is saved.
    void anEmptyNameIsNotSent()
    {
        QFETCH(QString, name);
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        openFunctionList(window.get(), ui);
        QListWidgetItem *added = addFunction(ui);
        QVERIFY(added);
        emit ui->vrm_functionList->itemClicked(added);
        typeName(ui->vrm_nameEdit, name);
        QVERIFY(ui->vrm_saveFunction->isEnabled());
        ui->vrm_saveFunction->click();
        QCOMPARE(takeMessageTitles(), QStringList({QStringLiteral("Podaj nazwę funkcji")}));

        // The link keeps the order of the requests: once the named save is
        // in, an earlier one would be too.
        typeName(ui->vrm_nameEdit, QStringLiteral("Lampy w ogrodzie"));
        ui->vrm_saveFunction->click();
        QTRY_COMPARE_WITH_TIMEOUT(added->text(), QStringLiteral("Lampy w ogrodzie"), waitMs);
        const QList<QDomElement> saved = panelRequests(requests, QStringLiteral("modFunction"));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().firstChildElement().attribute(QStringLiteral("name")), QStringLiteral("Lampy w ogrodzie"));
        QCOMPARE(takeMessageTitles(), QStringList());
    }

    // "Dodaj funkcję" at the smallest screen, with the on-screen keyboard
    // on, while another function is chosen, and nothing done until the
    // controller's answer comes a second later: the new function, listed
    // last, comes into view chosen, its fields showing it to be named; the
    // focus stays and no keyboard opens.
    void anAddedFunctionComesIntoViewChosen()
    {
        E2eRig::Session session;
        QVERIFY(openListAnsweringLate(session, {{QStringLiteral("showVKeyboard"), true}}));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto *page = window->findChild<ControlPanelConfig *>();
        QListWidget *list = ui->vrm_functionList;
        QListWidgetItem *light = list->item(0);
        tapRow(list, light);
        QCOMPARE(ui->vrm_nameEdit->text(), QStringLiteral("Światło salonu"));

        // Nothing done while the answer is on its way.
        const int count = list->count();
        QTest::mouseClick(ui->vrm_addFunction, Qt::LeftButton);
        QWidget *const focused = window->focusWidget();
        QVERIFY2(list->count() == count, "the answer came at once");
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), count + 1, waitMs);
        QListWidgetItem *added = list->item(count);
        const int funct_id = added->data(Qt::UserRole).toInt();
        QCOMPARE(added->text(), QStringLiteral("Nowa funkcja - nazwa"));
        QCOMPARE(page->selectedFunction(), funct_id);
        QCOMPARE(list->currentItem(), added);
        QCOMPARE(list->selectedItems(), QList<QListWidgetItem *>({added}));
        QCoreApplication::processEvents();
        QVERIFY(list->viewport()->rect().contains(list->visualItemRect(added)));
        QCOMPARE(ui->vrm_nameEdit->text(), QStringLiteral("Nowa funkcja - nazwa"));
        QCOMPARE(ui->vrm_descEdit->text(), QStringLiteral("Nowa funkcja - opis"));
        QCOMPARE(window->focusWidget(), focused);
        QVERIFY(!offersSave(ui->vrm_saveFunction));
        auto *keyboard = window->findChild<TarvoKeyboard *>();
        QVERIFY(!keyboard || !keyboard->isVisible());

        typeName(ui->vrm_nameEdit, QStringLiteral("Brama"));
        QVERIFY(ui->vrm_saveFunction->property("active").toBool());
        QTest::mouseClick(ui->vrm_saveFunction, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(added->text(), QStringLiteral("Brama"), waitMs);
        QVERIFY(!offersSave(ui->vrm_saveFunction));
        const QList<QDomElement> saved = panelRequests(requests, QStringLiteral("modFunction"));
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().firstChildElement().attribute(QStringLiteral("funct_id")).toInt(), funct_id);
    }

    // The controller refuses the page's add (it answers nothing), the user
    // types into a function's name, and another panel adds a function: the
    // edit, the choice and what the save sends stay the user's. An add still
    // in flight when the link drops is not taken for the page's own either.
    void anotherPanelsAddLeavesTheUserEdit()
    {
        E2eRig::Session session;
        QVERIFY(startOnFunctionList(session, waitMs));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto *page = window->findChild<ControlPanelConfig *>();
        server->rules().addHandler(QStringLiteral("request"), QStringLiteral("panel"), QStringLiteral("addFunction"),
                                   [](const QDomElement &) { return QList<SimReply>(); });
        const auto otherPanelAdds = [&server = server](int funct_id, const QString &name, const QString &description) {
            QDomDocument doc;
            doc.setContent(QStringLiteral("<update><module name=\"panel\"><functionAdded><f funct_id=\"%1\" name=\"%2\""
                                          " description=\"%3\" user_function=\"1\"/></functionAdded></module></update>")
                               .arg(funct_id)
                               .arg(name, description));
            server->broadcast(doc);
        };
        ui->vrm_addFunction->click();
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(requests, QStringLiteral("addFunction")).size(), 1, waitMs);

        QListWidget *list = ui->vrm_functionList;
        QListWidgetItem *light = list->item(0);
        const int lightId = light->data(Qt::UserRole).toInt();
        tapRow(list, light);
        QCOMPARE(ui->vrm_nameEdit->text(), QStringLiteral("Światło salonu"));
        QTest::keyClicks(ui->vrm_nameEdit, QStringLiteral(" kuchnia"));
        int count = list->count();
        otherPanelAdds(90, QStringLiteral("Obca"), QString());
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), count + 1, waitMs);
        QCOMPARE(page->selectedFunction(), lightId);
        QCOMPARE(list->currentItem(), light);
        QCOMPARE(ui->vrm_nameEdit->text(), QStringLiteral("Światło salonu kuchnia"));
        QVERIFY(!ui->vrm_nameEdit->hasSelectedText());
        QTest::mouseClick(ui->vrm_saveFunction, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(light->text(), QStringLiteral("Światło salonu kuchnia"), waitMs);
        const QList<QDomElement> saved = panelRequests(requests, QStringLiteral("modFunction"));
        QCOMPARE(saved.size(), 1);
        const QDomElement function = saved.first().firstChildElement();
        QCOMPARE(function.attribute(QStringLiteral("funct_id")).toInt(), lightId);
        QCOMPARE(function.attribute(QStringLiteral("name")), QStringLiteral("Światło salonu kuchnia"));

        ui->vrm_addFunction->click();
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(requests, QStringLiteral("addFunction")).size(), 2, waitMs);
        emit window->linkLost();
        openFunctionList(window.get(), ui);
        count = list->count();
        otherPanelAdds(91, QStringLiteral("Nowa funkcja - nazwa"), QStringLiteral("Nowa funkcja - opis"));
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), count + 1, waitMs);
        QCOMPARE(page->selectedFunction(), lightId);
        QCOMPARE(ui->vrm_nameEdit->text(), QStringLiteral("Światło salonu kuchnia"));
    }

    // The answer to "Dodaj funkcję" comes a second late. Meanwhile the user
    // chose "Światło salonu" and typed on the on-screen keyboard, which edits
    // a copy of the field's text: the answer only lists the new function, and
    // Enter and "Zapisz funkcje" rename the function the name was typed for.
    void aLateAddLeavesAKeyboardRename()
    {
        E2eRig::Session session;
        QVERIFY(openListAnsweringLate(session, {{QStringLiteral("showVKeyboard"), true}}));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto *page = window->findChild<ControlPanelConfig *>();
        QListWidget *list = ui->vrm_functionList;
        const int count = list->count();
        QListWidgetItem *light = list->item(0);
        const int lightId = light->data(Qt::UserRole).toInt();

        E2eRig::tap(ui->vrm_addFunction);
        tapRow(list, light);
        E2eRig::tap(ui->vrm_nameEdit);
        auto *keyboard = window->findChild<TarvoKeyboard *>();
        QVERIFY(keyboard && keyboard->isVisible());
        for (KeyTypes key : {KeySpace, KeyK, KeyU, KeyC, KeyH, KeyN, KeyI, KeyA})
            E2eRig::tap(keyboard->key(key));
        QCOMPARE(keyboard->editLine()->text(), QStringLiteral("Światło salonu kuchnia"));
        QVERIFY2(list->count() == count, "the answer came before the user was done");
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), count + 1, waitMs);
        QCOMPARE(page->selectedFunction(), lightId);
        QCOMPARE(list->currentItem(), light);
        QCOMPARE(ui->vrm_nameEdit->text(), QStringLiteral("Światło salonu"));
        QVERIFY(keyboard->isVisible());
        QCOMPARE(keyboard->editLine()->text(), QStringLiteral("Światło salonu kuchnia"));

        E2eRig::tap(keyboard->key(KeyEnter));
        QVERIFY(!keyboard->isVisible());
        QCOMPARE(ui->vrm_nameEdit->text(), QStringLiteral("Światło salonu kuchnia"));
        QVERIFY(ui->vrm_saveFunction->property("active").toBool());
        E2eRig::tap(ui->vrm_saveFunction);
        QTRY_COMPARE_WITH_TIMEOUT(light->text(), QStringLiteral("Światło salonu kuchnia"), waitMs);
        const QList<QDomElement> saved = panelRequests(requests, QStringLiteral("modFunction"));
        QCOMPARE(saved.size(), 1);
        const QDomElement function = saved.first().firstChildElement();
        QCOMPARE(function.attribute(QStringLiteral("funct_id")).toInt(), lightId);
        QCOMPARE(function.attribute(QStringLiteral("name")), QStringLiteral("Światło salonu kuchnia"));
    }

    // The answer to "Dodaj funkcję" comes a second late. Meanwhile the user
    // opened "Aktorzy" of the chosen function and dragged the first command
    // of its short up-press below the second: the page and the order stay,
    // and the save sends that order for that function.
    void aLateAddLeavesAReorder()
    {
        E2eRig::Session session;
        QVERIFY(openListAnsweringLate(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto *page = window->findChild<ControlPanelConfig *>();
        QListWidget *list = ui->vrm_functionList;
        const int count = list->count();
        tapRow(list, list->item(0));
        const int lightId = page->selectedFunction();
        QCOMPARE(lightId, 1);

        E2eRig::tap(ui->vrm_addFunction);
        E2eRig::tap(ui->vrm_devPageButton);
        E2eRig::tap(ui->vrm_upShortButton);
        QListWidget *commands = ui->vrm_commandList;
        QCOMPARE(PanelFixture::rowIds(commands), QList<int>({1, 2}));
        // A drag: the press on the first row, the move the drop makes, and
        // the release, which the drag takes (on another row: no tap).
        QTest::mousePress(commands->viewport(), Qt::LeftButton, Qt::NoModifier,
                          commands->visualItemRect(commands->item(0)).center());
        QVERIFY(commands->model()->moveRow(QModelIndex(), 0, QModelIndex(), 2));
        QTest::mouseRelease(commands->viewport(), Qt::LeftButton, Qt::NoModifier,
                            commands->visualItemRect(commands->item(0)).center());
        QCOMPARE(PanelFixture::rowIds(commands), QList<int>({2, 1}));
        QVERIFY(ui->vrm_modCommand->property("active").toBool());
        QVERIFY2(list->count() == count, "the answer came before the user was done");

        QTRY_COMPARE_WITH_TIMEOUT(list->count(), count + 1, waitMs);
        QCOMPARE(page->selectedFunction(), lightId);
        QCOMPARE(ui->vrm_stackedWidget->currentWidget(), ui->vrm_devPage);
        QCOMPARE(PanelFixture::rowIds(commands), QList<int>({2, 1}));
        QVERIFY(ui->vrm_modCommand->property("active").toBool());
        E2eRig::tap(ui->vrm_modCommand);
        QTRY_COMPARE_WITH_TIMEOUT(panelRequests(requests, QStringLiteral("saveCmdOrder")).size(), 1, waitMs);
        QDomDocument order;
        order.setContent(QStringLiteral("<saveCmdOrder><order funct_id=\"1\" button_mode=\"1\"><c cmd_id=\"2\""
                                        " order_id=\"1\"/><c cmd_id=\"1\" order_id=\"2\"/></order></saveCmdOrder>"));
        QCOMPARE(XmlCompare::diff(panelRequests(requests, QStringLiteral("saveCmdOrder")).first(), order.documentElement()),
                 QString());
    }

    // The answer to "Dodaj funkcję" comes a second late. Meanwhile the user
    // went to the timed-rule tab and chose a rule: the rule stays chosen with
    // its marks on the shared plan and its description.
    void aLateAddLeavesTheRuleMarks()
    {
        E2eRig::Session session;
        QVERIFY(openListAnsweringLate(session));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto *plan = window->findChild<ConfigItemView *>();
        auto *rules = window->findChild<CronConfig *>();
        QListWidget *list = ui->vrm_functionList;
        const int count = list->count();
        tapRow(list, list->item(0));
        const QStringList functionMarks = E2eRig::planMarks(plan);

        E2eRig::tap(ui->vrm_addFunction);
        QVERIFY(tapTab(ui->c_tabWidget, ui->cc_tab));
        QTableWidget *table = ui->cc_table;
        const QModelIndex first = table->model()->index(0, 0);
        PageReveal::showRow(table, first);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(first).center());
        const int rule = rules->buffer().c_id;
        QVERIFY(rule != 0);
        const QStringList marks = E2eRig::planMarks(plan);
        QVERIFY(!marks.isEmpty());
        QVERIFY(marks != functionMarks);
        const QString description = ui->cc_actionDesc->toPlainText();
        QVERIFY(!description.isEmpty());
        QVERIFY2(list->count() == count, "the answer came before the user was done");

        QTRY_COMPARE_WITH_TIMEOUT(list->count(), count + 1, waitMs);
        QCOMPARE(ui->c_tabWidget->currentWidget(), ui->cc_tab);
        QCOMPARE(rules->buffer().c_id, rule);
        QCOMPARE(E2eRig::planMarks(plan), marks);
        QCOMPARE(ui->cc_actionDesc->toPlainText(), description);
    }

    void aDeletedFunctionLeavesNothingChosen_data()
    {
        QTest::addColumn<bool>("viaOther");
        QTest::newRow("unsaved edit") << false;
        QTest::newRow("edit dropped by another choice") << true;
    }

    // The chosen function deleted while its name, or another function's,
    // was edited and not saved: after the confirmation nothing is chosen,
    // the fields are empty and "Zapisz funkcje" offers nothing to save.
    void aDeletedFunctionLeavesNothingChosen()
    {
        QFETCH(bool, viaOther);
        E2eRig::Session session;
        QVERIFY(startOnFunctionList(session, waitMs));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        QListWidget *list = ui->vrm_functionList;
        QListWidgetItem *added = addFunction(ui);
        QVERIFY(added);
        tapRow(list, viaOther ? list->item(0) : added);
        QTest::keyClicks(ui->vrm_nameEdit, QStringLiteral("x"));
        QVERIFY(ui->vrm_saveFunction->property("active").toBool());
        if (viaOther) {
            // Another choice drops the edit, as it always did, and its red look.
            tapRow(list, added);
            QCOMPARE(ui->vrm_nameEdit->text(), QStringLiteral("Nowa funkcja - nazwa"));
            QVERIFY(!offersSave(ui->vrm_saveFunction));
        }

        QVERIFY(deleteChosenFunction(window.get(), ui));
        QCOMPARE(window->findChild<ControlPanelConfig *>()->selectedFunction(), 0);
        QVERIFY(!offersSave(ui->vrm_saveFunction));
        QCOMPARE(ui->vrm_nameEdit->text(), QString());
        QCOMPARE(ui->vrm_descEdit->text(), QString());
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(!list->currentItem());
        QVERIFY(!ui->vrm_deleteFunction->isEnabled());
        QVERIFY(!ui->vrm_restoreFunction->isEnabled());
        QTest::mouseClick(ui->vrm_saveFunction, Qt::LeftButton);
        QTest::qWait(100);
        QVERIFY(panelRequests(requests, QStringLiteral("modFunction")).isEmpty());
        QCOMPARE(takeMessageTitles(), QStringList());
    }

    // The tab opened with nothing chosen, a first choice, and the chosen
    // function deleted: no function is looked up that is not there.
    void noLookupWithoutAChoice()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        LogCapture log;
        openFunctionList(window.get(), ui);
        emit ui->vrm_functionList->itemClicked(ui->vrm_functionList->item(0));
        QCOMPARE(ui->vrm_buttonModeLabel->text(), QStringLiteral("Światło salonu: Wybierz przycisk"));
        QListWidgetItem *added = addFunction(ui);
        QVERIFY(added);
        emit ui->vrm_functionList->itemClicked(added);
        QVERIFY(deleteChosenFunction(window.get(), ui));
        QVERIFY(!ui->vrm_devPageButton->isEnabled());
        const QStringList problems = log.problems().filter(QStringLiteral("ControlPanelMgr"));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // A timed rule and a heating schedule record that panel functions run
    // are not deleted: the refusal names the function.
    void whatAFunctionRunsIsNotDeleted()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto refusal = [&main = window] { return E2eRig::takeInfoText(main.get()); };
        auto *cron = window->findChild<CronConfig *>();
        for (int row = 0; row < ui->cc_table->rowCount() && cron->buffer().c_id != 1; ++row)
            emit ui->cc_table->cellClicked(row, 0);
        QCOMPARE(cron->buffer().c_id, 1);
        cron->deleteTaskClicked();
        const QString cronRefusal = refusal();
        QVERIFY2(cronRefusal.contains(QStringLiteral("\"Goście\"")), qPrintable(cronRefusal));
        for (int row = 0; row < ui->sth_recordList->count(); ++row) {
            if (ui->sth_recordList->item(row)->data(Qt::UserRole).toInt() == 1)
                emit ui->sth_recordList->itemClicked(ui->sth_recordList->item(row));
        }
        window->findChild<StoveHarmonogram *>()->deleteRecord();
        const QString scheduleRefusal = refusal();
        QVERIFY2(scheduleRefusal.contains(QStringLiteral("\"Wieczór\"")), qPrintable(scheduleRefusal));
        const int before = requests.size();
        QTest::qWait(200);
        for (int i = before; i < requests.size(); ++i)
            QVERIFY(!requests.at(i).toString().contains(QStringLiteral("del")));
    }
};

TARVO_TEST(PanelsE2eTest)
#include "panels-e2e-test.moc"
