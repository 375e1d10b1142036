#include "common/test-registry.h"
#include "panel-e2e-steps.h"
#include "panel-fixture.h"
#include "panels/control-panel-config.h"
#include "panels/control-panel-mgr.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

using namespace PanelE2e;

namespace {
const int waitMs = 20000;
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
        // What the user did: typed into the name of function 1 ("name"),
        // then opened "Aktorzy" ("namePage"); raised the last slot of unit 1
        // (functions 1, 2, 5) to [1, 5, 2] ("order"); or chose the unit's
        // second slot ("slot").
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

        const QString typed = QStringLiteral("<modFunction><function funct_id=\"1\" name=\"Światło salonu kuchnia\""
                                             " description=\"Światło salonu\"/></modFunction>");
        const auto order = [](const QList<int> &ids) {
            QString f;
            for (int i = 0; i < ids.size(); ++i)
                f += QStringLiteral("<f funct_id=\"%1\" order_id=\"%2\"/>").arg(ids.at(i)).arg(i + 1);
            return QStringLiteral("<saveFunctionOrder><vrm vrm_id=\"1\">%1</vrm></saveFunctionOrder>").arg(f);
        };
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
        QTest::newRow("another panel's rename of the chosen function")
            << "name" << 1 << ""
            << "<modFunction><function funct_id=\"1\" name=\"Salon\" description=\"Salon opis\"/></modFunction>" << true
            << "Salon" << false << "";
        QTest::newRow("another panel's restore of the chosen function")
            << "name" << 1 << "" << "<restoreFunction><function funct_id=\"1\"/></restoreFunction>" << true
            << "Światło salonu" << false << "";
        QTest::newRow("another panel's delete of the chosen function")
            << "namePage" << 7 << "" << "<delFunction><function funct_id=\"7\"/></delFunction>" << true << "" << false
            << "";
        QTest::newRow("another panel's add to the unit")
            << "order" << 0 << "" << "<addToVrm><vrm vrm_id=\"1\" funct_id=\"7\"/></addToVrm>" << true << "" << true
            << order({1, 5, 2, 7});
        QTest::newRow("another panel's removal from the unit")
            << "order" << 0 << "" << "<delFromVrm><vrm vrm_id=\"1\" funct_id=\"2\"/></delFromVrm>" << true << "" << true
            << order({1, 5});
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
        E2eRig::Session session;
        QVERIFY(startOnFunctionList(session, waitMs));
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        auto *page = window->findChild<ControlPanelConfig *>();
        QListWidget *units = ui->vrm_vrmFunctionList;
        const bool naming = setup.startsWith(QLatin1String("name"));
        QPushButton *save = naming ? ui->vrm_saveFunction : ui->vrm_functOrderSave;

        if (naming) {
            tapRow(ui->vrm_functionList, rowOf(ui->vrm_functionList, chosen));
            QCOMPARE(page->selectedFunction(), chosen);
            QTest::keyClicks(ui->vrm_nameEdit, QStringLiteral(" kuchnia"));
            if (setup == QLatin1String("namePage"))
                E2eRig::tap(ui->vrm_devPageButton);
        } else {
            const int idx = ui->vrm_vrmCombo->findData(1);
            ui->vrm_vrmCombo->setCurrentIndex(idx);
            emit ui->vrm_vrmCombo->activated(idx);
            QCOMPARE(PanelFixture::rowIds(units), QList<int>({1, 2, 5}));
            tapRow(units, units->item(setup == QLatin1String("order") ? 2 : 1));
            if (setup == QLatin1String("order")) {
                E2eRig::tap(ui->vrm_functOrderUp);
                QCOMPARE(PanelFixture::rowIds(units), QList<int>({1, 5, 2}));
            }
        }

        PanelUpdates updates(window.get());
        const int before = updates.count();
        if (own == QLatin1String("save"))
            E2eRig::tap(ui->vrm_saveFunction);
        else if (own == QLatin1String("add"))
            E2eRig::tap(ui->vrm_addFunction);
        else if (own == QLatin1String("orderSave"))
            E2eRig::tap(ui->vrm_functOrderSave);
        E2eRig::AnotherPanel otherPanel(session);
        if (!other.isEmpty()) {
            QVERIFY(otherPanel.connect());
            QVERIFY(otherPanel.send(panelRequest(other)));
        }
        QVERIFY(updates.waitUntil(before + 1, waitMs));

        QCOMPARE(ui->vrm_stackedWidget->currentWidget() == ui->vrm_listPage, listShown);
        if (naming) {
            QCOMPARE(page->selectedFunction(), field.isEmpty() ? 0 : chosen);
            QCOMPARE(ui->vrm_nameEdit->text(), field);
            // The command pages' caption names the function as saved.
            if (!field.isEmpty())
                QCOMPARE(ui->vrm_buttonModeLabel->text(),
                         window->findChild<ControlPanelMgr *>()->getNameById(chosen) + QStringLiteral(": Wybierz przycisk"));
        } else {
            QCOMPARE(page->selectedVrm(), 1);
        }
        QCOMPARE(save->isEnabled(), offered);
        QCOMPARE(save->property("active").toBool(), offered);

        requests.clear();
        if (!listShown)
            E2eRig::tap(ui->vrm_listPageButton);
        if (setup == QLatin1String("slot"))
            E2eRig::tap(ui->vrm_functOrderDown);
        E2eRig::checkTapSends(session, save, QStringLiteral("panel"), sent, waitMs);
    }
};

TARVO_TEST(FunctionListOtherPanelE2eTest)
#include "function-list-other-panel-e2e-test.moc"
