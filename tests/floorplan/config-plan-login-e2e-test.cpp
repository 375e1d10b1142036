#include "access/access-rig.h"
#include "app/tarvo-multi.h"
#include "catalogue/device-view-model.h"
#include "common/e2e-session.h"
#include "common/list-rows.h"
#include "common/test-registry.h"
#include "floorplan/config-item-view.h"
#include "panels/control-panel-config.h"
#include "rules/rule-lists.h"
#include "ui_main-window.h"
#include "widgets/page-reveal.h"

#include <QListView>
#include <QListWidget>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

// A finger's tap on the rule's row; true once the table took it.
bool tapRule(QTableWidget *table, int id)
{
    const QModelIndex index = table->model()->index(RuleLists::rowById(table, id), 0);
    if (!index.isValid())
        return false;
    PageReveal::showRow(table, index);
    QSignalSpy clicked(table, &QTableWidget::cellClicked);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, table->visualRect(index).center());
    return QTest::qWaitFor([&clicked] { return !clicked.isEmpty(); });
}

// What the user chooses on the tab whose name begins with page, so that its
// plan marks something: a unit and a function of the wall-panel tab (and
// a press on that function's devices page: "vrm commands"), a remote's channel, a
// device, a rule.
bool chooseOn(MainWindow *window, const QString &page)
{
    Ui::MainWindow *ui = window->parts().ui;
    if (page.startsWith(QLatin1String("vrm"))) {
        if (!E2eRig::choose(ui->vrm_vrmCombo, 1))
            return false;
        E2eRig::tapRow(ui->vrm_functionList, ListRows::rowOf(ui->vrm_functionList, 1));
        if (page.endsWith(QLatin1String("commands"))) {
            E2eRig::tap(ui->vrm_devPageButton);
            E2eRig::tap(ui->vrm_upShortButton);
        }
        return window->findChild<ControlPanelConfig *>()->selectedFunction() == 1;
    }
    if (page == QLatin1String("xcp"))
        return E2eRig::choose(ui->xcp_pilotCombo, 1);
    if (page == QLatin1String("dev")) {
        const QModelIndex index = window->findChild<DeviceViewModel *>()->findItem(PanelActorTypes(60), 1);
        if (!index.isValid())
            return false;
        PageReveal::showRow(ui->dev_list, index);
        QTest::mouseClick(ui->dev_list->viewport(), Qt::LeftButton, Qt::NoModifier, ui->dev_list->visualRect(index).center());
        return true;
    }
    return tapRule(window->findChild<QTableWidget *>(page + QStringLiteral("_table")), 1);
}

} // namespace

// A login closes every configuration page's form, leaving nothing chosen:
// the shared plan then marks nothing of what the last user chose, on any
// page, and a page chosen on again marks its own.
class ConfigPlanLoginE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        AccessE2e::forgetLogin();
    }

    void aLoginLeavesThePlanBare_data()
    {
        QTest::addColumn<QString>("page"); // the tab's name begins with it
        for (const char *page : {"vrm", "vrm commands", "xcp", "dev", "cc", "lc", "mc"})
            QTest::newRow(page) << page;
    }

    // The user chose on a tab; the screen lock falls and the next user logs
    // in, back on that tab.
    void aLoginLeavesThePlanBare()
    {
        QFETCH(QString, page);
        const QString tab = page.section(QLatin1Char(' '), 0, 0) + QStringLiteral("_tab");
        E2eRig::Session session;
        QVERIFY(AccessE2e::openTab(session, AccessE2e::userLogin, tab));
        MainWindow *window = session.window.get();
        auto *plan = window->findChild<ConfigItemView *>();
        QVERIFY(chooseOn(window, page));
        QTRY_VERIFY_WITH_TIMEOUT(!E2eRig::planMarks(plan).isEmpty(), AccessE2e::waitMs);
        const QStringList marked = E2eRig::planMarks(plan);

        window->findChild<AuthPage *>()->screenLockTimeout();
        QVERIFY(AccessE2e::showTab(window, AccessE2e::userLogin, tab));
        QCOMPARE(E2eRig::planMarks(plan), QStringList());

        QVERIFY(chooseOn(window, page));
        QTRY_COMPARE_WITH_TIMEOUT(E2eRig::planMarks(plan), marked, AccessE2e::waitMs);
    }
};

TARVO_TEST(ConfigPlanLoginE2eTest)
#include "config-plan-login-e2e-test.moc"
