#include "access/access-rig.h"
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "panels/control-panel-config.h"
#include "panels/panel-e2e-steps.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "shading/watering-plan.h"
#include "ui_main-window.h"
#include "widgets/page-reveal.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {

const int waitMs = 20000;

// The page's place: how far its scroll area is scrolled down.
int placeOf(const QScrollArea *page)
{
    return page->verticalScrollBar()->value();
}

// The button brought into view as a user brings it before tapping it; the
// page's place then.
int bring(QScrollArea *page, QWidget *button)
{
    PageReveal::showRect(button, button->rect());
    ScreenFit::settle();
    return placeOf(page);
}

} // namespace

// At the smallest screen the configuration pages scroll. A page stays where
// the user scrolled it across a tap, a save, an add and their answers: a
// button that turns off, a list refilled or an answer never moves it, so
// that the next tap lands where the user aims. A text field the user taps
// into is brought into view whole.
class ScreenFitScrollTest : public QObject
{
    Q_OBJECT

    E2eRig::Session session;

private slots:
    void initTestCase() { RunFolder::write(1, 0, {{QStringLiteral("autoStart"), 0}}); }

    void cleanup()
    {
        E2eRig::endSession(session);
        AccessE2e::forgetLogin();
    }

    // A unit's function order raised and saved from the bottom of the page;
    // the controller answers at once and rebuilds the order list.
    void wallPanelOrderSaved()
    {
        QVERIFY(PanelE2e::startOnFunctionList(session, waitMs));
        Ui::MainWindow *ui = session.window->parts().ui;
        QListWidget *order = ui->vrm_vrmFunctionList;
        const int idx = ui->vrm_vrmCombo->findData(1);
        ui->vrm_vrmCombo->setCurrentIndex(idx);
        emit ui->vrm_vrmCombo->activated(idx);
        E2eRig::tapRow(order, order->item(2));
        E2eRig::tap(ui->vrm_functOrderUp);
        QVERIFY(ui->vrm_functOrderSave->isEnabled());

        const int place = bring(ui->vrm_pageScroll, ui->vrm_functOrderSave);
        QVERIFY(place > 0);
        PanelE2e::PanelUpdates updates(session.window.get());
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->vrm_functOrderSave, QStringLiteral("panel"),
                              QStringLiteral("<saveFunctionOrder><vrm vrm_id=\"1\"><f funct_id=\"1\" order_id=\"1\"/>"
                                             "<f funct_id=\"5\" order_id=\"2\"/><f funct_id=\"2\" order_id=\"3\"/>"
                                             "</vrm></saveFunctionOrder>"),
                              waitMs);
        QVERIFY(updates.waitUntil(1, waitMs));
        ScreenFit::settle();
        QVERIFY(!ui->vrm_functOrderSave->isEnabled());
        QCOMPARE(placeOf(ui->vrm_pageScroll), place);
        // The next tap on the order list lands on it, not on the unit chooser.
        const QPoint onList = order->mapTo(session.window.get(), order->rect().center());
        QCOMPARE(session.window->childAt(onList), order->viewport());
    }

    // An account added; while its answer is on its way the user types the
    // next account's name into the form's first field.
    void usersAddAnswered()
    {
        QVERIFY(AccessE2e::openTab(session, AccessE2e::userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        QVERIFY(AccessE2e::fillNewAccount(ui, users, QStringLiteral("ewa"), QStringLiteral("Nowe konto")));
        session.server->options().replyDelayMs = 300;
        QVERIFY(bring(ui->us_pageScroll, ui->us_saveUser) > 0);
        QVERIFY(AccessE2e::tapAndSend(session, ui->us_saveUser, QStringLiteral("users")));

        E2eRig::tap(ui->us_nameEdit);
        ui->us_nameEdit->setText(QStringLiteral("ola"));
        const int place = placeOf(ui->us_pageScroll);
        QTRY_COMPARE_WITH_TIMEOUT(ui->us_accPageText->text(), QStringLiteral("Konto zostało dodane"), waitMs);
        ScreenFit::settle();
        QCOMPARE(placeOf(ui->us_pageScroll), place);
        QCOMPARE(ui->us_nameEdit->text(), QStringLiteral("ola"));
    }

    // A plan added from the bottom of the page: "Dodaj" turns off at its
    // tap, "Zapisz" once the controller's answer lists the new plan.
    void wateringPlanAdded()
    {
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        session.window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        ScreenFit::settle();
        auto *page = session.window->findChild<WateringPlan *>();
        Ui::MainWindow *ui = session.window->parts().ui;
        const int plans = page->rows().size();

        const int place = bring(ui->wp_pageScroll, ui->wp_add);
        E2eRig::tap(ui->wp_add);
        ScreenFit::settle();
        QVERIFY(!ui->wp_add->isEnabled());
        QCOMPARE(placeOf(ui->wp_pageScroll), place);

        const int savePlace = bring(ui->wp_pageScroll, ui->wp_save);
        session.requests.clear();
        E2eRig::tap(ui->wp_save);
        QTRY_COMPARE_WITH_TIMEOUT(page->rows().size(), plans + 1, waitMs);
        const QList<QDomDocument> sent = E2eRig::requestsOfModule(session, QStringLiteral("watering"));
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().documentElement().firstChildElement().firstChildElement().tagName(), QStringLiteral("newPlan"));
        ScreenFit::settle();
        QCOMPARE(placeOf(ui->wp_pageScroll), savePlace);
    }

    // The e-mail account's last field, cut by the bottom of the controller
    // tab, tapped on the part that shows: the page scrolls it into view.
    void tappedFieldBelowTheFoldShows()
    {
        QVERIFY(AccessE2e::openTab(session, AccessE2e::userLogin, QStringLiteral("cp_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        QScrollArea *pageScroll = ui->cp_pageScroll;
        QLineEdit *field = ui->cp_testEmail;
        QWidget *viewport = pageScroll->viewport();
        const int fieldTop = field->mapTo(pageScroll->widget(), QPoint(0, 0)).y();
        pageScroll->verticalScrollBar()->setValue(fieldTop + field->height() / 2 - viewport->height());
        ScreenFit::settle();
        const auto shownWhole = [&] {
            const QRect at(field->mapTo(viewport, QPoint(0, 0)), field->size());
            return viewport->rect().contains(at);
        };
        QVERIFY(!shownWhole());

        ScreenFit::fingerTap(field, QPoint(field->width() / 2, field->height() / 4), 0);
        QVERIFY(field->hasFocus());
        QVERIFY(shownWhole());
    }
};

TARVO_TEST(ScreenFitScrollTest)
#include "screen-fit-scroll-test.moc"
