#include "access/access-rig.h"
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/modal-activation.h"
#include "common/test-registry.h"
#include "core/singleton.h"
#include "lighting/dovanta-rig.h"
#include "panels/command-page-rig.h"
#include "panels/control-panel-config.h"
#include "panels/panel-e2e-steps.h"
#include "run-folder.h"
#include "screen-fit-checks.h"
#include "shading/plan-frame.h"
#include "shading/watering-plan.h"
#include "ui_main-window.h"
#include "widgets/ask-page.h"
#include "widgets/info-page.h"
#include "widgets/message-line.h"
#include "widgets/page-reveal.h"
#include "widgets/table-form.h"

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

// The OK of the information popup shown that says word; null when none does.
QPushButton *infoOk(const QString &word)
{
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *info = qobject_cast<InfoPage *>(top);
        if (!info || !info->isVisible())
            continue;
        for (QLabel *label : info->findChildren<QLabel *>()) {
            if (label->text().contains(word))
                return info->findChild<QPushButton *>(QStringLiteral("ip_okButton"));
        }
    }
    return nullptr;
}

// The popup's OK tapped; true once the popup is gone.
bool tapOk(QPushButton *ok)
{
    if (!ok)
        return false;
    QPointer<QWidget> popup = ok->window();
    E2eRig::tap(ok);
    return QTest::qWaitFor([&] { return !popup; }, waitMs);
}

// Whether the label shows whole in the part of the page shown.
bool inView(const QScrollArea *page, const QLabel *line)
{
    return line->isVisible()
        && page->viewport()->rect().contains(QRect(line->mapTo(page->viewport(), QPoint(0, 0)), line->size()));
}

// Where the widget shows in its window.
QPoint shownAt(const QWidget *w)
{
    return w->mapTo(w->window(), QPoint(0, 0));
}

// A finger's tap on the window where the user sees the widget, as the page
// stands: nothing is brought into view first.
void tapWhereShown(QWidget *w)
{
    QWidget *window = w->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, w->mapTo(window, w->rect().center()));
    ScreenFit::settle();
}

// The page's message line cleared as its time runs out.
void wordTimesOut(RecordPage *page, const QLabel *line)
{
    page->findChild<MessageLine *>()->findChild<QTimer *>()->start(0);
    QTRY_VERIFY(line->text().isEmpty());
    ScreenFit::settle();
}

} // namespace

// At the smallest screen the configuration pages scroll. A page stays where
// the user scrolled it across a tap, a save, an add and their answers: a
// button that turns off, a list refilled, an answer, a word or a popup's
// close never moves it, so that the next tap lands where the user aims. The
// popups of these tests take the activation as a window manager gives it. A
// text field the user taps into is brought into view whole.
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
    // tap, "Zapisz" once the controller's answer lists the new plan, which
    // then comes into view whole: the page moves no more than that takes.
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
        const PlanFrame *added = page->rows().last();
        const QRect shown(added->mapTo(ui->wp_pageScroll->viewport(), QPoint(0, 0)), added->size());
        QVERIFY2(ui->wp_pageScroll->viewport()->rect().contains(shown), "the new plan shows whole");
        QVERIFY(placeOf(ui->wp_pageScroll) >= savePlace);
        QVERIFY(placeOf(ui->wp_pageScroll) - savePlace <= added->height());
    }

    // A client device chosen, Usuń and the question's OK tapped, and Usuń
    // tapped again before the controller's late answer: nothing is sent,
    // the page stays, and the word shows where the user looks, in a popup
    // when its line lies below the part shown.
    void deviceDeleteTappedAgain()
    {
        ModalActivation activation;
        QVERIFY(AccessE2e::openTab(session, AccessE2e::deviceLogin, QStringLiteral("cd_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        const QString module = QStringLiteral("clientDeviceMgr");
        const QString word = QStringLiteral("Poczekaj, aż sterownik potwierdzi usunięcie");
        session.server->options().replyDelayMs = 4000;
        E2eRig::tap(AccessE2e::row(ui->cd_scrollArea->widget(), 6));
        E2eRig::tap(ui->cd_del);
        QPushButton *ok = AccessE2e::questionOk<AskPage>("okButton");
        QVERIFY(ok && AccessE2e::tapAndSend(session, ok, module));
        QTRY_VERIFY_WITH_TIMEOUT(!AccessE2e::questionOk<AskPage>("okButton"), waitMs);

        const int place = bring(ui->cd_pageScroll, ui->cd_del);
        const int sent = AccessE2e::sentCount(session, module);
        E2eRig::tap(ui->cd_del);
        ScreenFit::settle();
        QCOMPARE(placeOf(ui->cd_pageScroll), place);
        QCOMPARE(ui->cd_devPageText->text(), word);
        const bool lineSeen = inView(ui->cd_pageScroll, ui->cd_devPageText);
        QCOMPARE(E2eRig::takeInfoText(session.window.get()), lineSeen ? QString() : word);
        QCOMPARE(AccessE2e::sentCount(session, module), sent);
    }

    // A colour moved and one added, and "Zapisz zmiany" tapped before the
    // add's late answer: the order is held with a word in a popup, closed by
    // its OK. After the answer "Zapisz zmiany" sends the order and the page
    // stays under the finger.
    void colourOrderSavedAfterTheHeldWord()
    {
        ModalActivation activation;
        DovantaRig::Rig rig;
        QVERIFY(rig.start());
        Ui::MainWindow *ui = rig.ui;
        QListWidget *list = ui->dv_listWidget;
        rig.moveLastUp();
        const int count = list->count();
        rig.session.server->options().replyDelayMs = 4000;
        E2eRig::tap(ui->dv_newButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("addRgbColor")).size(), 1, waitMs);
        bring(ui->dv_pageScroll, ui->dv_saveButton);
        E2eRig::tap(ui->dv_saveButton);
        QVERIFY(tapOk(infoOk(QStringLiteral("Poczekaj, aż sterownik potwierdzi dodanie lub usunięcie komendy"))));
        QVERIFY(rig.sent(QStringLiteral("saveColorOrder")).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(list->count(), count + 1, waitMs);
        ScreenFit::settle();

        const int place = bring(ui->dv_pageScroll, ui->dv_saveButton);
        rig.session.server->options().replyDelayMs = 0;
        E2eRig::tap(ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(QStringLiteral("saveColorOrder")).size(), 1, waitMs);
        QCOMPARE(rig.sentOrder(), DovantaRig::rowIds(list));
        ScreenFit::settle();
        QCOMPARE(placeOf(ui->dv_pageScroll), place);
    }

    // A press's command loaded and changed when the link drops; another
    // panel changes that command meanwhile, so the transfer says "Tej
    // komendy już nie ma" in a popup, closed by its OK. The user loads the
    // command the controller holds, switches it off and taps "Zapisz
    // zmiany": it is sent and the page stays under the finger.
    void commandSavedAfterTheGoneWord()
    {
        ModalActivation activation;
        CommandPageRig::PressRig rig;
        QVERIFY(rig.open(QStringLiteral("dev")));
        QVERIFY(rig.prepare(QStringLiteral("edit")));
        const QString changed = QStringLiteral(
            "<modCommand><cmd funct_id=\"7\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"10\" actor_id=\"2\""
            " actor_vendor=\"1\" cmd_type=\"%1\" cmd_data=\"100x100x100x200x0x0x0\"/></modCommand>");
        QVERIFY(E2eRig::reconnectAfter(rig.session, {PanelE2e::panelRequest(changed.arg(int(CmdOn)))}, waitMs));
        PanelE2e::openFunctionList(rig.session.window.get(), rig.ui);
        QVERIFY(tapOk(infoOk(QStringLiteral("Tej komendy już nie ma"))));
        QCOMPARE(rig.shown.buffer->cmd_id, 0);

        QVERIFY(rig.prepare(QStringLiteral("edit")));
        const int place = bring(rig.ui->vrm_pageScroll, rig.shown.save);
        rig.session.requests.clear();
        E2eRig::checkTapSends(rig.session, rig.shown.save, QStringLiteral("panel"), changed.arg(int(CmdOff)), waitMs);
        ScreenFit::settle();
        QCOMPARE(placeOf(rig.ui->vrm_pageScroll), place);
    }

    // An account added with no right: the word comes in a popup and in the
    // line below the form. The user closes the popup, scrolls to the bottom
    // and gives the account a right; the word then clears. The page stays,
    // and the tap aimed at "Dodaj konto" adds the account as the form shows
    // it, with no expiry the user did not choose.
    void accountAddedAfterTheWordCleared()
    {
        ModalActivation activation;
        QVERIFY(AccessE2e::openTab(session, AccessE2e::userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        const QString word = QStringLiteral("Użytkownik nie ma prawa do żadnego z widoków");
        E2eRig::tap(ui->us_add);
        ui->us_nameEdit->setText(QStringLiteral("ewa"));
        ui->us_passEdit->setText(QStringLiteral("tajne123"));
        ui->us_pass2Edit->setText(QStringLiteral("tajne123"));
        QVERIFY(ui->us_validUnlimitedCheckbox->isChecked());
        const int place = bring(ui->us_pageScroll, ui->us_saveUser);
        E2eRig::tap(ui->us_saveUser);
        ScreenFit::settle();
        QCOMPARE(placeOf(ui->us_pageScroll), place);
        QVERIFY(ui->us_accPageText->text().startsWith(word));
        QVERIFY(tapOk(infoOk(word)));

        QScrollBar *bar = ui->us_pageScroll->verticalScrollBar();
        bar->setValue(bar->maximum());
        ScreenFit::settle();
        E2eRig::tap(ui->us_rightsModify);
        QPointer<TableForm> rights = users->choicePopup();
        QVERIFY(rights);
        E2eRig::tap(rights->box(1));
        E2eRig::tap(rights->table()->window()->findChild<QPushButton *>(QStringLiteral("okButton")));
        QTRY_VERIFY_WITH_TIMEOUT(!rights || !rights->table(), waitMs);
        bar->setValue(bar->maximum());
        ScreenFit::settle();
        const int bottom = placeOf(ui->us_pageScroll);
        const QPoint saveAt = shownAt(ui->us_saveUser);

        wordTimesOut(users, ui->us_accPageText);
        QCOMPARE(placeOf(ui->us_pageScroll), bottom);
        QCOMPARE(shownAt(ui->us_saveUser), saveAt);
        session.requests.clear();
        tapWhereShown(ui->us_saveUser);
        QVERIFY(ui->us_validUnlimitedCheckbox->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(AccessE2e::sentCount(session, QStringLiteral("users")), 1, waitMs);
        const QDomElement added = AccessE2e::lastSent(session, QStringLiteral("users"));
        QCOMPARE(added.tagName(), QStringLiteral("addUser"));
        QCOMPARE(AccessE2e::mismatch(added, QStringLiteral("us_name=ewa;us_valid_unlimited=1")), QString());
    }

    // A device deleted; the controller's late answer says so on the list,
    // which the user scrolls to its bottom. The word clears later: the
    // page stands still while the word comes and when it goes.
    void deviceListStaysWhileTheWordComesAndGoes()
    {
        ModalActivation activation;
        QVERIFY(AccessE2e::openTab(session, AccessE2e::deviceLogin, QStringLiteral("cd_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *devices = session.window->findChild<ClientDeviceMgr *>();
        const auto rows = [ui] {
            QList<MyPinFrame *> frames = ui->cd_scrollArea->widget()->findChildren<MyPinFrame *>();
            std::sort(frames.begin(), frames.end(), [](const MyPinFrame *a, const MyPinFrame *b) { return a->y() < b->y(); });
            return frames;
        };
        QVERIFY(rows().size() > 2);
        session.server->options().replyDelayMs = 300;
        E2eRig::tap(rows().first());
        E2eRig::tap(ui->cd_del);
        QPushButton *ok = AccessE2e::questionOk<AskPage>("okButton");
        QVERIFY(ok && AccessE2e::tapAndSend(session, ok, QStringLiteral("clientDeviceMgr")));
        ScreenFit::settle();
        const int place = placeOf(ui->cd_pageScroll);
        QTRY_COMPARE_WITH_TIMEOUT(ui->cd_devPageText->text(), QStringLiteral("Urządzenie zostało usunięte"), waitMs);
        ScreenFit::settle();
        QCOMPARE(placeOf(ui->cd_pageScroll), place);

        for (QScrollArea *area : {ui->cd_pageScroll, ui->cd_scrollArea})
            area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        ScreenFit::settle();
        QVERIFY(placeOf(ui->cd_pageScroll) > 0);
        const int bottom = placeOf(ui->cd_pageScroll);
        MyPinFrame *last = rows().last();
        const QPoint lastAt = shownAt(last);
        wordTimesOut(devices, ui->cd_devPageText);
        QCOMPARE(placeOf(ui->cd_pageScroll), bottom);
        QCOMPARE(shownAt(last), lastAt);
    }

    // A record deleted from the bottom of its page through the yes/no
    // question, which opens with no parent window: once the question
    // closes, the window takes the activation back, the delete goes to the
    // controller, and its answer leaves the page where it stood.
    void questionGivesTheActivationBack_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("command");
        QTest::newRow("an account") << "users" << "delUser";
        QTest::newRow("a colour of LED & RGB") << "led" << "delRgbColor";
        QTest::newRow("a wall panel's function") << "panel" << "delFunction";
    }

    void questionGivesTheActivationBack()
    {
        QFETCH(QString, page);
        QFETCH(QString, command);
        ModalActivation activation;
        std::unique_ptr<DovantaRig::Rig> led;
        E2eRig::Session *shown = &session;
        QScrollArea *pageScroll = nullptr;
        QPushButton *del = nullptr;
        // Whether the controller's answer took the record away.
        std::function<bool()> gone;
        if (page == QLatin1String("users")) {
            QVERIFY(AccessE2e::openTab(session, AccessE2e::userLogin, QStringLiteral("us_tab")));
            Ui::MainWindow *ui = session.window->parts().ui;
            QList<MyPinFrame *> rows = ui->us_scrollArea->widget()->findChildren<MyPinFrame *>();
            std::sort(rows.begin(), rows.end(), [](const MyPinFrame *a, const MyPinFrame *b) { return a->y() < b->y(); });
            E2eRig::tap(rows.last());
            const int id = rows.last()->frameId();
            gone = [ui, id] { return !AccessE2e::row(ui->us_scrollArea->widget(), id); };
            pageScroll = ui->us_pageScroll;
            del = ui->us_del;
        } else if (page == QLatin1String("led")) {
            led = std::make_unique<DovantaRig::Rig>();
            QVERIFY(led->start());
            shown = &led->session;
            const int id = DovantaRig::rowIds(led->ui->dv_listWidget).last();
            led->tapRow(id);
            gone = [list = led->ui->dv_listWidget, id] { return !DovantaRig::rowIds(list).contains(id); };
            pageScroll = led->ui->dv_pageScroll;
            del = led->ui->dv_delButton;
        } else {
            QVERIFY(PanelE2e::startOnFunctionList(session, waitMs));
            Ui::MainWindow *ui = session.window->parts().ui;
            QListWidget *functions = ui->vrm_functionList;
            const int count = functions->count();
            E2eRig::tapRow(functions, functions->item(count - 1));
            gone = [functions, count] { return functions->count() == count - 1; };
            pageScroll = ui->vrm_pageScroll;
            del = ui->vrm_deleteFunction;
        }
        QVERIFY(del->isEnabled());
        MainWindow *window = shown->window.get();
        const int place = bring(pageScroll, del);
        shown->requests.clear();
        E2eRig::tap(del);
        QVERIFY(E2eRig::tapQuestionOk());
        QTRY_COMPARE(QApplication::activeWindow(), window);
        QTRY_VERIFY_WITH_TIMEOUT(!E2eRig::requestsOf(*shown, [&command](const QDomDocument &doc) {
                                       return !doc.documentElement().firstChildElement().firstChildElement(command).isNull();
                                   }).isEmpty(),
                                 waitMs);
        QTRY_VERIFY_WITH_TIMEOUT(gone(), waitMs);
        ScreenFit::settle();
        QCOMPARE(placeOf(pageScroll), place);
        QCOMPARE(QApplication::activeWindow(), window);
    }

    // An account added from the bottom of the form; the controller's late
    // answer turns the tab back to the list and says so over the bottom of
    // the part shown, over an account's row. A tap on the word puts it away
    // and chooses no account.
    void wordOverTheListTakesItsTap()
    {
        QVERIFY(AccessE2e::openTab(session, AccessE2e::userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        const QString word = QStringLiteral("Konto zostało dodane");
        QVERIFY(AccessE2e::fillNewAccount(ui, users, QStringLiteral("ewa"), QStringLiteral("Nowe konto")));
        session.server->options().replyDelayMs = 300;
        bring(ui->us_pageScroll, ui->us_saveUser);
        QVERIFY(AccessE2e::tapAndSend(session, ui->us_saveUser, QStringLiteral("users")));
        QTRY_COMPARE_WITH_TIMEOUT(ui->us_accPageText->text(), word, waitMs);
        ScreenFit::settle();
        QLabel *over = E2eRig::wordOver(ui->us_pageScroll);
        QVERIFY(over && over->text() == word);
        const QPoint onWord = over->mapToGlobal(over->rect().center());
        bool rowUnder = false;
        for (MyPinFrame *row : ui->us_scrollArea->widget()->findChildren<MyPinFrame *>())
            rowUnder = rowUnder || (row->isVisible() && QRect(row->mapToGlobal(QPoint(0, 0)), row->size()).contains(onWord));
        QVERIFY(rowUnder);
        QVERIFY(!ui->us_del->isEnabled());
        const int place = placeOf(ui->us_pageScroll);

        tapWhereShown(over);
        QVERIFY(!over->isVisible());
        QVERIFY(!ui->us_del->isEnabled());
        QVERIFY(!ui->us_mod->isEnabled());
        QCOMPARE(placeOf(ui->us_pageScroll), place);
    }

    // "Dodaj konto" tapped at the bottom of a filled form, and refused late:
    // another panel has taken the right to manage accounts from the user
    // logged in here, or added the name first. Nothing the user did since
    // was typing, so the word shows over the bottom of the part shown and
    // the page stays; a tap on the word puts it away. A second tap is sent
    // again (the refusal ended the wait) and its refusal shows likewise, or
    // is stopped at the tap by the name the list now holds, in a popup. The
    // word clears with its line. A user who typed since keeps it in its line.
    void refusedAddIsSeen_data()
    {
        QTest::addColumn<QString>("other"); // "right": takes the right away; "name": adds the name first
        QTest::addColumn<bool>("typed");    // a key typed into the description since the tap
        QTest::addColumn<QString>("word");
        QTest::addColumn<QString>("second"); // the word of the second tap, late ("sent") or at once
        QTest::addColumn<bool>("sent");

        const QString noRight = QStringLiteral("Brak uprawnień do tej operacji");
        QTest::newRow("no right to manage accounts") << "right" << false << noRight << noRight << true;
        QTest::newRow("the name another panel took")
            << "name" << false << "Nazwa użytkownika jest już zajęta" << "Podana nazwa użytkownika jest już zajęta"
            << false;
        QTest::newRow("no right, a key typed since") << "right" << true << noRight << QString() << false;
    }

    void refusedAddIsSeen()
    {
        QFETCH(QString, other);
        QFETCH(bool, typed);
        QFETCH(QString, word);
        QFETCH(QString, second);
        QFETCH(bool, sent);
        ModalActivation activation;
        QVERIFY(AccessE2e::openTab(session, AccessE2e::userLogin, QStringLiteral("us_tab")));
        Ui::MainWindow *ui = session.window->parts().ui;
        auto *users = session.window->findChild<UsersConfig *>();
        QLabel *line = ui->us_accPageText;
        const auto addsSent = [&] {
            return E2eRig::requestsOf(session, [](const QDomDocument &doc) {
                       return !doc.documentElement().firstChildElement().firstChildElement(QStringLiteral("addUser")).isNull();
                   }).size();
        };
        E2eRig::AnotherPanel panel(session);
        QVERIFY(AccessE2e::connectOther(panel, AccessE2e::userLogin));
        if (other == QLatin1String("right")) {
            // The administrator keeps the view of the floors alone.
            const QString desc = QStringLiteral("Bez zarządzania kontami");
            QVERIFY(panel.send(AccessE2e::accountRequest(QStringLiteral("modUser"), 1, QStringLiteral("admin"), desc)));
            QTRY_COMPARE_WITH_TIMEOUT(users->users().value(1)->us_desc, desc, waitMs);
        }
        QVERIFY(AccessE2e::fillNewAccount(ui, users, QStringLiteral("ewa"), QStringLiteral("Nowe konto")));
        session.server->options().replyDelayMs = 1000;
        if (other == QLatin1String("name"))
            QVERIFY(panel.send(AccessE2e::accountRequest(QStringLiteral("addUser"), 0, QStringLiteral("ewa"),
                                                         QStringLiteral("Konto z innego panelu"))));
        bring(ui->us_pageScroll, ui->us_saveUser);
        QVERIFY(AccessE2e::tapAndSend(session, ui->us_saveUser, QStringLiteral("users")));
        if (typed) {
            E2eRig::tap(ui->us_descEdit);
            QTest::keyClick(ui->us_descEdit, Qt::Key_A);
        }
        const int place = placeOf(ui->us_pageScroll);

        QTRY_COMPARE_WITH_TIMEOUT(line->text(), word, waitMs);
        ScreenFit::settle();
        QCOMPARE(placeOf(ui->us_pageScroll), place);
        QVERIFY(!inView(ui->us_pageScroll, line));
        QCOMPARE(E2eRig::takeInfoText(session.window.get()), QString());
        QLabel *over = E2eRig::wordOver(ui->us_pageScroll);
        if (typed) {
            QVERIFY(!over);
            return;
        }
        QVERIFY(over && over->text() == word);
        QCOMPARE(over->geometry().bottom(), ui->us_pageScroll->viewport()->geometry().bottom());
        tapWhereShown(over);
        QVERIFY(!over->isVisible());
        QCOMPARE(addsSent(), 1);

        tapWhereShown(ui->us_saveUser);
        QCOMPARE(placeOf(ui->us_pageScroll), place);
        if (sent) {
            QTRY_COMPARE_WITH_TIMEOUT(addsSent(), 2, waitMs);
            QTRY_VERIFY_WITH_TIMEOUT(over->isVisible(), waitMs);
            QCOMPARE(over->text(), second);
        } else {
            QVERIFY(tapOk(infoOk(second)));
            QCOMPARE(addsSent(), 1);
        }
        QCOMPARE(line->text(), second);
        QCOMPARE(placeOf(ui->us_pageScroll), place);
        wordTimesOut(users, line);
        QVERIFY(!over->isVisible());
        QCOMPARE(placeOf(ui->us_pageScroll), place);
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
