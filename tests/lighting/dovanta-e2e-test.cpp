/*
 * Runs the real main window against a simulated controller on a local port and drives the gateway
 * page through its buttons. The new and save requests go out over the network, and the test waits
 * until the manager and the list show the result, so an edit counts only once it has come back.
 */
#include "common/e2e-rig.h"
#include "common/test-registry.h"
#include "lighting/dovanta-config.h"
#include "lighting/dovanta-mgr.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

const int waitMs = 20000;

} // namespace

// The gateway page in the real main window against the simulator: a program
// added and renamed on the page comes back through the controller's updates.
class DovantaE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void addAndRenameAProgram()
    {
        SimServer server(E2eRig::controllerOptions());
        QString error;
        QVERIFY2(server.setUp(&error), qPrintable(error));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        // Port 0 let the system pick a free port; it is written out here, before the window is
        // built.
        RunFolder::write(server.serverPort());

        auto window = std::make_unique<MainWindow>();
        window->show();
        auto *mgr = window->findChild<DovantaMgr *>();
        auto *page = window->findChild<DovantaConfig *>();
        QVERIFY(mgr && page);
        QTRY_VERIFY_WITH_TIMEOUT(page->pageState().dvMode == DovantaPageState::ColorMode, waitMs);
        QVERIFY(!mgr->getRgbColorList().isEmpty());

        auto *list = window->findChild<QListWidget *>(QStringLiteral("dv_listWidget"));
        window->findChild<QPushButton *>(QStringLiteral("dv_ledButton"))->click();
        const int before = list->count();
        QVERIFY(before > 0);
        window->findChild<QPushButton *>(QStringLiteral("dv_newButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), before + 1, waitMs);

        // The new program is expected last: with n rows before, it is row n.
        QListWidgetItem *added = list->item(before);
        list->setCurrentItem(added);
        // Setting the current item does not emit itemClicked, so the page's handler is called by
        // hand.
        page->dvItemClicked(added);
        const int prog_id = page->pageState().currentProgId;
        QVERIFY(mgr->ledPrograms().contains(prog_id));
        auto *name = window->findChild<QLineEdit *>(QStringLiteral("dv_nameEdit"));
        name->setText(QStringLiteral("Kolacja"));
        page->setModified();
        window->findChild<QPushButton *>(QStringLiteral("dv_saveButton"))->click();
        QTRY_COMPARE_WITH_TIMEOUT(mgr->getLedProgName(prog_id), QStringLiteral("Kolacja"), waitMs);
        // No second wait: the row and the flag must be right as soon as the manager holds the
        // name.
        QCOMPARE(list->item(before)->text(), QStringLiteral("Kolacja"));
        QCOMPARE(page->pageState().modified, 0);
        window.reset();
    }
};

TARVO_TEST(DovantaE2eTest)
#include "dovanta-e2e-test.moc"
