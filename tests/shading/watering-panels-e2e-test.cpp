/*
 * Runs the main window against the simulator and works the watering plan page as a user would,
 * while a second panel changes the same plans, the link drops, or an answer comes late or not at
 * all. The data rows hold the user's steps as words, which userSteps() plays; the test then waits
 * for the confirming command, compares rows, model and choice, and looks at what the next tap
 * sends. A fresh session is started for a row, which is why new plans get ids from 7 on again and
 * again.
 */
#include "access/access-rig.h"
#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/sim-client.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "shading/plan-frame.h"
#include "shading/watering-mgr.h"
#include "shading/watering-plan.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QStackedWidget>
#include <QTimer>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTimeEdit>
#include <QTest>

namespace {

// An upper limit for the polling waits. They end as soon as their condition holds, so a large
// value costs time only when a test fails.
const int waitMs = 20000;
// The controller answering late, later than a page once waited for its
// answer: the user acts again before the answer, which is still the page's.
const int lateMs = 3500;

// A plan as the plan page sends it: starttime, duration, the damp, rain and
// active flags and the days.
QString plan(const QString &command, int w_id, int wz_id, const QString &start, int duration, int damp, int rain,
             int active, const QList<int> &days)
{
    // A w_id of 0 leaves the attribute out, as a plan to be added has no id yet. The chained arg()
    // calls fill the lowest place left, so their order has to follow the numbers: damp is 6, rain
    // 7 and active 8.
    QString xml = QStringLiteral("<%1><plan %2wz_id=\"%3\" starttime=\"%4\" duration=\"%5\" check_damp_sensor=\"%6\" "
                                 "check_rain_sensor=\"%7\" active=\"%8\"><days>")
                      .arg(command, w_id ? QStringLiteral("w_id=\"%1\" ").arg(w_id) : QString())
                      .arg(wz_id)
                      .arg(start)
                      .arg(duration)
                      .arg(damp)
                      .arg(rain)
                      .arg(active);
    for (int day : days)
        xml += QStringLiteral("<d num=\"%1\"/>").arg(day);
    return xml + QStringLiteral("</days></plan></%1>").arg(command);
}

// The user's steps on the plan page: "plan:<w_id>" taps the plan's row,
// "day:<n>" the row of week day n, "tap:<objectName>" a button or box,
// "minutes:<n>" and "start:<hh:mm>" spin the duration and the start time to
// that value, "ok" the open question's OK.
bool userSteps(MainWindow *window, const QStringList &steps)
{
    // Returns false at the first step a user could not carry out, such as a disabled button or a
    // missing row, so that the caller fails there and not later on a misleading comparison.
    Ui::MainWindow *ui = window->parts().ui;
    auto *page = window->findChild<WateringPlan *>();
    for (const QString &step : steps) {
        const QString what = step.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon is the argument: "start:07:00" gives "start" and
        // "07:00", keeping the colon inside the time.
        const QString arg = step.section(QLatin1Char(':'), 1);
        if (what == QLatin1String("tap")) {
            auto *widget = ui->wateringPlanPage->findChild<QWidget *>(arg);
            if (!widget || !widget->isEnabled())
                return false;
            E2eRig::tap(widget);
        } else if (what == QLatin1String("plan")) {
            PlanFrame *frame = page->rows().value(arg.toInt());
            if (!frame)
                return false;
            E2eRig::tap(frame);
        } else if (what == QLatin1String("day")) {
            // Days count from 1 and list rows from 0: "day:3" taps row 2, Wednesday.
            E2eRig::tapRow(ui->wp_days, ui->wp_days->item(arg.toInt() - 1));
        } else if (what == QLatin1String("minutes")) {
            if (!ui->wp_durationTime->isEnabled())
                return false;
            // The value is set by code, which would work on a disabled box too; hence the check
            // before it. The start time is handled in the same way.
            ui->wp_durationTime->setValue(arg.toInt());
        } else if (what == QLatin1String("start")) {
            if (!ui->wp_startTime->isEnabled())
                return false;
            ui->wp_startTime->setTime(QTime::fromString(arg, QStringLiteral("hh:mm")));
        } else {
            // Whatever is none of the words above ends here, so a misspelt step is taken for a tap
            // on the question's OK.
            if (!E2eRig::tapQuestionOk())
                return false;
        }
    }
    return true;
}

// The rows are the shown zone's plans, each with its text, and only the
// chosen one is marked.
void checkRowsAndChoice(MainWindow *window, int chosen)
{
    // A failing QCOMPARE leaves just this function, not the test that called it. A caller that
    // goes on with further steps therefore asks QTest::currentTestFailed() afterwards. The value 0
    // for chosen means that no plan is chosen.
    auto *page = window->findChild<WateringPlan *>();
    const WateringMgr *mgr = window->findChild<WateringMgr *>();
    QCOMPARE(page->currentPlan(), chosen);
    // The expected ids come from the model and not from the data row, so the page is held to the
    // model's state whatever the scenario did to it.
    QSet<int> plans;
    for (const WateringScheduleStruct &plan : mgr->schedMap) {
        if (plan.wz_id == page->currentZone())
            plans << plan.w_id;
    }
    QCOMPARE(QSet<int>(page->rows().keyBegin(), page->rows().keyEnd()), plans);
    for (auto it = page->rows().cbegin(); it != page->rows().cend(); ++it) {
        QCOMPARE(page->rowText(it.key()), mgr->getScheduleLongString(it.key()));
        QCOMPARE(it.value()->property("selected").toBool(), it.key() == chosen);
    }
    // Deleting needs a chosen plan; while a new one is being entered the choice is 0 and the
    // button has to be off.
    QCOMPARE(window->parts().ui->wp_delete->isEnabled(), chosen != 0);
}

// The texts of the info pages shown.
QStringList shownWords()
{
    QStringList words;
    // The search goes over the widgets of the whole application, because an info page need not be
    // a child of the window. Their order is not defined, so callers expect at most one text or
    // look for a single one among them.
    for (QWidget *widget : QApplication::allWidgets()) {
        auto *info = qobject_cast<InfoPage *>(widget);
        if (info && info->isVisible())
            words << info->findChild<QLabel *>(QStringLiteral("ip_text"))->text();
    }
    return words;
}

// What the simulator holds for plan w_id: "zone/start/duration", empty when
// it holds no such plan.
QString heldPlan(SimServer *server, int w_id)
{
    // Reads the simulator's own documents, past the window and its model, so a test can tell what
    // the controller holds from what the panel believes. Plan 1 of the untouched house gives
    // "1/06:00/20".
    for (const QDomDocument &doc : server->rules().house()) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        if (module.attribute(QStringLiteral("name")) != QLatin1String("watering"))
            continue;
        const QDomNodeList plans = module.elementsByTagName(QStringLiteral("plan"));
        for (int i = 0; i < plans.size(); ++i) {
            const QDomElement e = plans.at(i).toElement();
            if (e.attribute(QStringLiteral("w_id")).toInt() == w_id)
                return e.attribute(QStringLiteral("wz_id")) + QLatin1Char('/') + e.attribute(QStringLiteral("starttime"))
                    + QLatin1Char('/') + e.attribute(QStringLiteral("duration"));
        }
    }
    return QString();
}

// The lawn's plans and six more that another panel adds (w_id 7 to 12),
// every row laid out.
bool sixMorePlans(E2eRig::AnotherPanel &panel, MainWindow *window, int waitMs)
{
    auto *page = window->findChild<WateringPlan *>();
    // The requests go out in order and the simulator numbers them in order: hour 1 makes plan 7
    // for day 1 at 01:30, hour 6 makes plan 12 for day 6 at 06:30.
    for (int hour = 1; hour <= 6; ++hour) {
        if (!panel.send(E2eRig::moduleRequest(QStringLiteral("watering"),
                                              plan(QStringLiteral("newPlan"), 0, 1, QStringLiteral("0%1:30").arg(hour),
                                                   10, 0, 0, 1, {hour}))))
            return false;
    }
    QScrollBar *bar = window->parts().ui->wp_scrollArea->verticalScrollBar();
    // Nine rows are the lawn's plans 1, 2 and 5 and the six new ones. Their number alone is not
    // enough: before the layout has run, the rows have no final positions and the scroll bar has
    // no range, and tests that scroll to a row would start from wrong values.
    return QTest::qWaitFor(
        [&] {
            return page->rows().size() == 9 && bar->maximum() > 0
                && page->rows().value(12)->y() > page->rows().value(11)->y();
        },
        waitMs);
}

// Where a plan's row lies in the list's view.
int rowInView(MainWindow *window, int w_id)
{
    // The position is relative to the visible part of the list: 0 is its upper edge, a larger
    // value lies further down, and a row scrolled off at the top gives a negative one, as a row
    // that does not exist does.
    const QWidget *row = window->findChild<WateringPlan *>()->rows().value(w_id);
    return row ? row->mapTo(window->parts().ui->wp_scrollArea->viewport(), QPoint()).y() : -1;
}

} // namespace

// The watering plan page while another panel adds, changes and deletes the
// zone's plans: the controller confirms to every panel, and the page tells
// its own answers from the other panel's changes.
class WateringPanelsE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void confirmedChanges_data()
    {
        // before holds the user's steps, other the second panel's request or nothing when the
        // page's own request is meant, and heard the confirmation to wait for. late turns on the
        // slow controller. chosen is the plan marked afterwards, 0 for none. save names the button
        // tapped last, and sent is the request it has to cause, empty when the tap has nothing to
        // send.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("late");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("sent");

        const QString save = QStringLiteral("savePlan");
        const QString saveButton = QStringLiteral("wp_save");
        const QString modified = QStringLiteral("planModified");
        const QString deleted = QStringLiteral("planDeleted");
        // Plan 1 of the lawn: 06:00 for 20 minutes on days 1, 3, 5, with both
        // sensors, active; the user switches it off.
        const QStringList edit1{QStringLiteral("plan:1"), QStringLiteral("tap:wp_active")};
        const QString plan1Off = plan(save, 1, 1, QStringLiteral("06:00"), 20, 1, 1, 0, {1, 3, 5});
        // A new plan for Wednesday with the rain sensor.
        const QStringList newPlan{QStringLiteral("tap:wp_add"), QStringLiteral("day:3"),
                                  QStringLiteral("tap:wp_rainSensor")};

        // The other panel changes plan 2 while plan 1 is open. The confirmation must neither
        // reload the editor nor drop the switched-off flag, so the save carries plan 1 with its
        // old values and active 0.
        QTest::newRow("another plan saved: the edit stays")
            << edit1 << plan(save, 2, 1, QStringLiteral("22:00"), 15, 0, 1, 1, {2, 4}) << modified << false << 1
            << saveButton << plan1Off;
        QTest::newRow("the plan being edited saved: the editor shows it as saved")
            << QStringList{QStringLiteral("plan:1")} << plan(save, 1, 1, QStringLiteral("07:00"), 25, 0, 1, 1, {2, 4})
            << modified << false << 1 << saveButton << plan(save, 1, 1, QStringLiteral("07:00"), 25, 0, 1, 1, {2, 4});
        // Field by field, what the user touched wins and the rest follows the controller: start,
        // duration, damp sensor and days come from the other panel's save, and just active 0 is
        // the user's.
        QTest::newRow("the plan being edited saved, changed in the editor: the user's change stays, the rest as saved")
            << edit1 << plan(save, 1, 1, QStringLiteral("07:00"), 25, 0, 1, 1, {2, 4}) << modified << false << 1
            << saveButton << plan(save, 1, 1, QStringLiteral("07:00"), 25, 0, 1, 0, {2, 4});
        QTest::newRow("the plan being edited saved for 24 minutes, switched off in the editor: 24 minutes, off")
            << edit1 << plan(save, 1, 1, QStringLiteral("06:00"), 24, 1, 1, 1, {1, 3, 5}) << modified << false << 1
            << saveButton << plan(save, 1, 1, QStringLiteral("06:00"), 24, 1, 1, 0, {1, 3, 5});
        // Both sides changed the duration, 24 there and 30 here. The typed 30 is kept, while the
        // untouched start moves from 06:00 to 07:00.
        QTest::newRow("the plan being edited saved, its duration typed: the typed duration stays, the start as saved")
            << QStringList{QStringLiteral("plan:1"), QStringLiteral("minutes:30")}
            << plan(save, 1, 1, QStringLiteral("07:00"), 24, 1, 1, 1, {1, 3, 5}) << modified << false << 1
            << saveButton << plan(save, 1, 1, QStringLiteral("07:00"), 30, 1, 1, 1, {1, 3, 5});
        // The unsaved edit goes with its plan: nothing is chosen any more, and the tap on save has
        // no plan to send.
        QTest::newRow("the plan being edited deleted: none chosen")
            << edit1 << QStringLiteral("<deletePlan><plan w_id=\"1\" wz_id=\"1\"/></deletePlan>") << deleted << false
            << 0 << saveButton << QString();
        QTest::newRow("another plan deleted: the edit stays")
            << edit1 << QStringLiteral("<deletePlan><plan w_id=\"5\" wz_id=\"1\"/></deletePlan>") << deleted << false
            << 1 << saveButton << plan1Off;
        // The confirmation of a foreign plan arrives while the user's own is not yet sent, so it
        // must not be taken for the answer to it. The request shows what a new plan starts with:
        // 00:00, 1 minute, active, and here the rain sensor and day 3 set by the user.
        QTest::newRow("a plan added while adding one: the new one stays")
            << newPlan << plan(QStringLiteral("newPlan"), 0, 1, QStringLiteral("05:00"), 10, 0, 0, 1, {7})
            << QStringLiteral("planAdded") << false << 0 << saveButton
            << plan(QStringLiteral("newPlan"), 0, 1, QStringLiteral("00:00"), 1, 0, 1, 1, {3});

        // The page's own answers.
        const QStringList save1 = edit1 + QStringList{QStringLiteral("tap:wp_save")};
        QTest::newRow("own save: the editor shows the plan as saved")
            << save1 << QString() << modified << false << 1 << saveButton << plan1Off;
        // The save went out with active 0, and the rain sensor is switched off before the answer.
        // That answer still says rain 1; the later tap must survive it, so the next save has both
        // flags off.
        QTest::newRow("own save answered late: what the user entered since stays")
            << (save1 + QStringList{QStringLiteral("tap:wp_rainSensor")}) << QString() << modified << true << 1
            << saveButton << plan(save, 1, 1, QStringLiteral("06:00"), 20, 1, 0, 0, {1, 3, 5});
        // The answer is about plan 1 while plan 2 is open. It updates the row of plan 1 and leaves
        // the editor alone: plan 2 is sent with its own 21:30 and 15 minutes, switched off.
        QTest::newRow("own save answered late, on another plan: its edit stays")
            << (save1 + QStringList{QStringLiteral("plan:2"), QStringLiteral("tap:wp_active")}) << QString() << modified
            << true << 2 << saveButton << plan(save, 2, 1, QStringLiteral("21:30"), 15, 0, 1, 0, {2, 4, 6, 7});
        QTest::newRow("own save answered late, back on the plan: the editor shows it as saved")
            << (save1 + QStringList{QStringLiteral("plan:2"), QStringLiteral("plan:1")}) << QString() << modified << true
            << 1 << saveButton << plan1Off;
        // Tapped again before the answer, the plan's row shows what was sent;
        // what the user sets then stays.
        for (const bool late : {false, true}) {
            // Tapping the row again refills the editor while the 21 minutes are sent but perhaps
            // not confirmed. Refilling it from the old 20 would lose them; the next save has to
            // carry 21 minutes together with the new 07:00.
            QTest::addRow("own save%s, the row tapped again and a new start set: both sent",
                          late ? " answered late" : "")
                << QStringList{QStringLiteral("plan:1"), QStringLiteral("minutes:21"), QStringLiteral("tap:wp_save"),
                               QStringLiteral("plan:1"), QStringLiteral("start:07:00")}
                << QString() << modified << late << 1 << saveButton
                << plan(save, 1, 1, QStringLiteral("07:00"), 21, 1, 1, 1, {1, 3, 5});
        }
        // The added plan is the house's next free one, 7. With the confirmation the editor stops
        // being an add: the same values tapped again go out as savePlan with that id, not as a
        // second newPlan.
        QTest::newRow("own new plan: listed, the editor goes on as its edit")
            << (newPlan + QStringList{QStringLiteral("tap:wp_save")}) << QString() << QStringLiteral("planAdded")
            << false << 7 << saveButton << plan(save, 7, 1, QStringLiteral("00:00"), 1, 0, 1, 1, {3});
        // After the deletion nothing is chosen, so a further tap on the delete button must not ask
        // for anything.
        QTest::newRow("own deletion: the row gone, none chosen")
            << QStringList{QStringLiteral("plan:5"), QStringLiteral("tap:wp_delete"), QStringLiteral("ok")}
            << QString() << deleted << false << 0 << QStringLiteral("wp_delete") << QString();
    }

    // The user's steps, then another panel's request (or, without one, the
    // page's own) confirmed to the window: the rows and the chosen plan, and
    // what the user's next tap sends.
    void confirmedChanges()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, other);
        QFETCH(QString, heard);
        QFETCH(bool, late);
        QFETCH(int, chosen);
        QFETCH(QString, save);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        // The binding is a reference to the session's members, so clearing requests below clears
        // the list that the session goes on filling.
        auto &[server, window, requests] = session;
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        QCOMPARE(window->findChild<WateringPlan *>()->currentZone(), 1);
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        // Set once the window and the second panel are connected, so the start of the session is
        // not slowed down and just the replies to what follows come late.
        if (late)
            server->options().replyDelayMs = lateMs;

        // Listening starts before the steps, because an answer may arrive while they are still
        // being played and would then be missed.
        E2eRig::HeardUpdates updates(window.get(), &NetManager::updateWateringInfo);
        QVERIFY(userSteps(window.get(), before));
        if (!other.isEmpty())
            QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("watering"), other)));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(heard), waitMs);

        checkRowsAndChoice(window.get(), chosen);
        if (QTest::currentTestFailed())
            return;
        // The steps may have sent requests of their own, such as a first save; they are dropped so
        // that just the last tap is judged.
        requests.clear();
        E2eRig::checkTapSends(session, ui->wateringPlanPage->findChild<QPushButton *>(save), QStringLiteral("watering"),
                              sent, waitMs);
    }

    // The lawn's plans, four more added by another panel, the list scrolled
    // to its end and the last plan chosen: an answer, the page's own or
    // another panel's change, or the transfer after a reconnection, leaves
    // the list where the user left it and the plan chosen.
    void answersKeepTheList_data()
    {
        QTest::addColumn<QStringList>("steps"); // the user's, once the plan is chosen
        QTest::addColumn<QString>("other");     // another panel's request
        QTest::addColumn<bool>("away");         // sent while this panel is away
        QTest::addColumn<QString>("heard");     // the answer waited for

        const QString save = QStringLiteral("savePlan");
        const QString modified = QStringLiteral("planModified");
        const QStringList none;
        QTest::newRow("own save answered")
            << QStringList{QStringLiteral("tap:wp_active"), QStringLiteral("tap:wp_save")} << QString() << false
            << modified;
        QTest::newRow("another plan changed by another panel")
            << none << plan(save, 1, 1, QStringLiteral("06:00"), 24, 1, 1, 1, {1, 3, 5}) << false << modified;
        // Plan 10 is the last of the four added plans, made for day 4 at 04:30. Its row is
        // rewritten while it is chosen, which must neither move the list nor take the choice away.
        QTest::newRow("the chosen plan changed by another panel")
            << none << plan(save, 10, 1, QStringLiteral("09:00"), 24, 0, 0, 1, {6}) << false << modified;
        // The new plan's row comes below the last one and makes the list longer; the view must not
        // follow a plan that another panel added.
        QTest::newRow("a plan added by another panel")
            << none << plan(QStringLiteral("newPlan"), 0, 1, QStringLiteral("23:00"), 5, 0, 0, 1, {7}) << false
            << QStringLiteral("planAdded");
        QTest::newRow("another plan changed while away, the chosen one changed by the user")
            << QStringList{QStringLiteral("minutes:30")} << plan(save, 1, 1, QStringLiteral("06:00"), 24, 1, 1, 1, {1, 3, 5})
            << true << QString();
        // Nothing is named to wait for, since the reconnection itself is waited for. The transfer
        // brings the same plans again, and building the rows anew from them must not show.
        QTest::newRow("nothing changed while away") << none << QString() << true << QString();
    }

    void answersKeepTheList()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, other);
        QFETCH(bool, away);
        QFETCH(QString, heard);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        auto *page = window->findChild<WateringPlan *>();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        E2eRig::HeardUpdates updates(window, &NetManager::updateWateringInfo);
        for (int hour = 1; hour <= 4; ++hour) {
            QVERIFY(panel.send(E2eRig::moduleRequest(
                QStringLiteral("watering"), plan(QStringLiteral("newPlan"), 0, 1,
                                                 QStringLiteral("0%1:30").arg(hour), 10, 0, 0, 1, {hour}))));
        }
        // The lawn's plans 1, 2 and 5 and the four new ones, 7 to 10.
        QTRY_COMPARE_WITH_TIMEOUT(page->rows().size(), 7, waitMs);
        QScrollBar *bar = ui->wp_scrollArea->verticalScrollBar();
        // The rows laid out, the last below the one before it.
        QTRY_VERIFY_WITH_TIMEOUT(bar->maximum() > 0 && page->rows().value(10)->y() > page->rows().value(9)->y()
                                     && page->rows().value(9)->y() > 0,
                                 waitMs);
        QVERIFY(userSteps(window, {QStringLiteral("plan:10")}));
        QCOMPARE(page->currentPlan(), 10);
        // Scrolled after the choice, so that a scrolling caused by the choice itself cannot change
        // the position that is remembered.
        bar->setValue(bar->maximum());
        const int view = bar->value();

        // The four additions were confirmed as planAdded too. Left in the list, they would satisfy
        // the wait of the row in which a fifth plan is added before its answer has come.
        updates.commands.clear();
        QVERIFY(userSteps(window, steps));
        if (away) {
            QList<QDomDocument> changes;
            if (!other.isEmpty())
                changes << E2eRig::moduleRequest(QStringLiteral("watering"), other);
            QVERIFY(E2eRig::reconnectAfter(session, changes, waitMs));
        } else {
            if (!other.isEmpty())
                QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("watering"), other)));
            QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(heard), waitMs);
        }
        // Lets posted layout and scroll events run, since a list that jumps may do so only after
        // the update has been handled.
        QCoreApplication::processEvents();

        QCOMPARE(bar->value(), view);
        checkRowsAndChoice(window, 10);
    }

    // An add or delete tapped again while the controller has not answered
    // the first (late, or never): the simulator receives one request, and
    // the user is told why nothing else went. The add's answer makes the
    // editor the new plan's while it shows what was sent, and says so
    // otherwise.
    void repeatedTaps_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("unanswered"); // the command the controller leaves unanswered
        QTest::addColumn<QString>("command");    // counted among the requests
        QTest::addColumn<QString>("waitWord");   // said at the last step
        QTest::addColumn<QString>("heard");      // the answer waited for; none when unanswered
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("adding");
        QTest::addColumn<QString>("doneWord"); // said at the answer

        const QStringList newPlan{QStringLiteral("tap:wp_add"), QStringLiteral("day:3"),
                                  QStringLiteral("tap:wp_rainSensor"), QStringLiteral("tap:wp_save")};
        const QString add = QStringLiteral("newPlan");
        const QString addWait = QStringLiteral("Poczekaj, aż sterownik potwierdzi dodanie planu");
        const QStringList delete5{QStringLiteral("plan:5"), QStringLiteral("tap:wp_delete"), QStringLiteral("ok"),
                                  QStringLiteral("plan:5"), QStringLiteral("tap:wp_delete")};
        // The second tap on save finds the first request still open: it sends nothing and says the
        // wait. The answer then makes the editor the new plan's, chosen as 7 and no longer an add.
        QTest::newRow("new plan saved twice, answered late: the editor on the new plan")
            << (newPlan + QStringList{QStringLiteral("tap:wp_save")}) << QString() << add << addWait
            << QStringLiteral("planAdded") << 7 << false << QString();
        // The list of shown texts has to hold exactly one entry, so a further tap must not put up
        // a second page with the same words.
        QTest::newRow("new plan saved three times, answered late: the wait said once")
            << (newPlan + QStringList{QStringLiteral("tap:wp_save"), QStringLiteral("tap:wp_save")}) << QString() << add
            << addWait << QStringLiteral("planAdded") << 7 << false << QString();
        // The active flag is tapped after the save, so at the answer the editor no longer shows
        // what was sent. Taking it over as plan 7 would pass the change off as saved; it stays an
        // add with nothing chosen, and the user is told that the plan exists.
        QTest::newRow("new plan answered late, changed meanwhile: still an add, told")
            << (newPlan + QStringList{QStringLiteral("tap:wp_active")}) << QString() << add << QString()
            << QStringLiteral("planAdded") << 0 << true << QStringLiteral("Plan został dodany");
        QTest::newRow("new plan refused without a word: saved again, nothing sent")
            << (newPlan + QStringList{QStringLiteral("tap:wp_save")}) << add << add << addWait << QString() << 0
            << true << QString();
        // The first deletion has been confirmed with OK and is under way. The second tap on delete
        // gets the wait text instead of a new question, which is why no further "ok" follows it.
        QTest::newRow("deletion asked again, answered late: the row gone")
            << delete5 << QString() << QStringLiteral("deletePlan")
            << QStringLiteral("Poczekaj, aż sterownik potwierdzi usunięcie planu") << QStringLiteral("planDeleted") << 0
            << false << QString();
    }

    void repeatedTaps()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, unanswered);
        QFETCH(QString, command);
        QFETCH(QString, waitWord);
        QFETCH(QString, heard);
        QFETCH(int, chosen);
        QFETCH(bool, adding);
        QFETCH(QString, doneWord);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        // Two ways to keep an answer away: all replies delayed, or a single request of the named
        // command left without one.
        if (unanswered.isEmpty())
            session.server->options().replyDelayMs = lateMs;
        else
            session.server->options().leaveUnanswered[unanswered] = 1;
        E2eRig::HeardUpdates updates(window, &NetManager::updateWateringInfo);
        QVERIFY(userSteps(window, steps));
        // Counts by the command's tag, found below the root and the module, so that other requests
        // of the page do not disturb the count.
        const auto sent = [&] {
            return E2eRig::requestsOf(session, [&command](const QDomDocument &doc) {
                return doc.documentElement().firstChildElement().firstChildElement().tagName() == command;
            });
        };
        QTRY_COMPARE_WITH_TIMEOUT(sent().size(), 1, waitMs);
        QCOMPARE(shownWords(), waitWord.isEmpty() ? QStringList() : QStringList{waitWord});
        // The wait text is taken away first; what is shown after the answer can then be compared
        // on its own.
        E2eRig::takeInfoText(window);
        if (heard.isEmpty()) {
            // With no answer to wait for, a short pause gives a wrongly sent second request the
            // time to arrive before the requests are counted again.
            QTest::qWait(200);
        } else {
            QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(heard), waitMs);
            QCOMPARE(shownWords(), doneWord.isEmpty() ? QStringList() : QStringList{doneWord});
        }
        QCOMPARE(sent().size(), 1);
        checkRowsAndChoice(window, chosen);
        QCOMPARE(window->findChild<WateringPlan *>()->isAddMode(), adding);
    }

    // The link drops and another panel changes the plans while this panel
    // is away; the controller's refreshing transfer holds every plan. The
    // plan being edited, on the plan page or left on another, is kept as the
    // transfer judges it: refilled, the user's change kept unsaved, or gone
    // with a word.
    void reconnection_data()
    {
        // leave tells whether the user goes to the main page before the link drops. changes are
        // the other panel's requests made meanwhile, listed the ids of the rows afterwards, and
        // after the user's steps once back on the page. save is the button tapped last, or "ok"
        // for the question that is still open.
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<bool>("leave");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("gone"); // "Tego planu już nie ma" shows
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<QString>("save");
        QTest::addColumn<QString>("sent");

        const QString save = QStringLiteral("savePlan");
        const QString saveButton = QStringLiteral("wp_save");
        const QStringList edit1{QStringLiteral("plan:1"), QStringLiteral("tap:wp_active")};
        const QString plan1 = plan(save, 1, 1, QStringLiteral("06:00"), 20, 1, 1, 1, {1, 3, 5});
        const QString plan1Off = plan(save, 1, 1, QStringLiteral("06:00"), 20, 1, 1, 0, {1, 3, 5});
        const QString plan1For24 = plan(save, 1, 1, QStringLiteral("06:00"), 24, 1, 1, 1, {1, 3, 5});
        const QString delete1 = QStringLiteral("<deletePlan><plan w_id=\"1\" wz_id=\"1\"/></deletePlan>");

        // The same four cases run with the page open and with the page left, because the edit must
        // outlast the reconnection in both.
        for (const bool leave : {false, true}) {
            const char *where = leave ? "left on another page" : "on the plan page";
            QTest::addRow("nothing changed, the plan untouched %s: refilled", where)
                << QStringList{QStringLiteral("plan:1")} << leave << QStringList() << QList<int>{1, 2, 5} << 1 << false
                << QStringList() << saveButton << plan1;
            // The transfer brings plan 1 with its old 20 minutes. That equals what the editor was
            // filled from, so the typed 30 is known to be the user's and stays to be saved.
            QTest::addRow("nothing changed, a duration typed %s: kept unsaved", where)
                << QStringList{QStringLiteral("plan:1"), QStringLiteral("minutes:30")} << leave << QStringList()
                << QList<int>{1, 2, 5} << 1 << false << QStringList() << saveButton
                << plan(save, 1, 1, QStringLiteral("06:00"), 30, 1, 1, 1, {1, 3, 5});
            QTest::addRow("nothing changed, the plan switched off %s: kept unsaved", where)
                << edit1 << leave << QStringList() << QList<int>{1, 2, 5} << 1 << false << QStringList() << saveButton
                << plan1Off;
            QTest::addRow("the plan deleted, %s: gone from the rows, none chosen", where)
                << edit1 << leave << QStringList{delete1} << QList<int>{2, 5} << 0 << true << QStringList()
                << saveButton << QString();
        }
        // The user had changed nothing, so the editor takes over the 24 minutes. The step
        // afterwards shows it: the save sent after switching the plan off carries 24 and not the
        // 20 seen before.
        QTest::newRow("the plan changed, the editor untouched: it shows what the controller holds")
            << QStringList{QStringLiteral("plan:1")} << true << QStringList{plan1For24} << QList<int>{1, 2, 5} << 1
            << false << QStringList{QStringLiteral("tap:wp_active")} << saveButton
            << plan(save, 1, 1, QStringLiteral("06:00"), 24, 1, 1, 0, {1, 3, 5});
        QTest::newRow("the plan changed to 24 minutes, switched off in the editor: 24 minutes, off")
            << edit1 << true << QStringList{plan1For24} << QList<int>{1, 2, 5} << 1 << false << QStringList()
            << saveButton << plan(save, 1, 1, QStringLiteral("06:00"), 24, 1, 1, 0, {1, 3, 5});
        // The duration was changed on both sides and the start just by the other panel: the user's
        // 30 minutes go out with the controller's 07:00.
        QTest::newRow("the plan changed, its duration typed: the typed duration stays, the start as changed")
            << QStringList{QStringLiteral("plan:1"), QStringLiteral("minutes:30")} << false
            << QStringList{plan(save, 1, 1, QStringLiteral("07:00"), 24, 1, 1, 1, {1, 3, 5})} << QList<int>{1, 2, 5}
            << 1 << false << QStringList() << saveButton
            << plan(save, 1, 1, QStringLiteral("07:00"), 30, 1, 1, 1, {1, 3, 5});
        // The plan added meanwhile gets id 7 and its own row, without touching the edit of plan 1,
        // which is sent switched off and otherwise as it was.
        QTest::newRow("a plan added: listed, the edit stays")
            << edit1 << true << QStringList{plan(QStringLiteral("newPlan"), 0, 1, QStringLiteral("05:00"), 10, 0, 0, 1, {7})}
            << QList<int>{1, 2, 5, 7} << 1 << false << QStringList() << saveButton << plan1Off;
        // The question asked before the link dropped is about a plan that is
        // gone: its OK sends nothing and says so.
        QTest::newRow("the plan deleted while its deletion was asked: OK sends nothing")
            << QStringList{QStringLiteral("plan:1"), QStringLiteral("tap:wp_delete")} << false << QStringList{delete1}
            << QList<int>{2, 5} << 0 << true << QStringList() << QStringLiteral("ok") << QString();
    }

    void reconnection()
    {
        QFETCH(QStringList, before);
        QFETCH(bool, leave);
        QFETCH(QStringList, changes);
        QFETCH(QList<int>, listed);
        QFETCH(int, chosen);
        QFETCH(bool, gone);
        QFETCH(QStringList, after);
        QFETCH(QString, save);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        QVERIFY(userSteps(window, before));
        if (leave)
            window->changePage(Singleton::getInstance()->mainPageIdx, 0);
        QList<QDomDocument> requests;
        for (const QString &change : qAsConst(changes))
            requests << E2eRig::moduleRequest(QStringLiteral("watering"), change);
        QVERIFY(E2eRig::reconnectAfter(session, requests, waitMs));
        // Also done when the page was never left; coming to it again must not refill an editor
        // that holds an unsaved change.
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();

        auto *page = window->findChild<WateringPlan *>();
        QCOMPARE(page->currentZone(), 1);
        QCOMPARE(QList<int>(page->rows().keys()), listed);
        checkRowsAndChoice(window, chosen);
        if (QTest::currentTestFailed())
            return;
        // Compared both ways: the word has to appear when the plan is gone, and must not appear in
        // the other cases.
        QCOMPARE(shownWords().contains(QStringLiteral("Tego planu już nie ma")), gone);
        QVERIFY(userSteps(window, after));
        session.requests.clear();
        // "ok" names no button of the page but the question opened before the link dropped. Its OK
        // has to end in an info page, and no request of the watering module may go out.
        if (save == QLatin1String("ok")) {
            QVERIFY(E2eRig::tapQuestionOk());
            QTRY_VERIFY_WITH_TIMEOUT(!window->findChildren<InfoPage *>().isEmpty(), waitMs);
            QVERIFY(E2eRig::requestsOfModule(session, QStringLiteral("watering")).isEmpty());
            return;
        }
        E2eRig::checkTapSends(session, ui->wateringPlanPage->findChild<QPushButton *>(save),
                              QStringLiteral("watering"), sent, waitMs);
    }

    // A save, add or delete of the plans that the controller leaves
    // unanswered is given up with a word; the editor then shows what the
    // controller holds or the user's values, marked unsaved ("Zapisz" lit),
    // never as saved what the controller does not hold, and opened again
    // what the controller holds. The simulator holds what it held.
    void unansweredSaves_data()
    {
        // steps lead up to the request that gets no answer, meanwhile is played before the page
        // gives up, and after once it has told the user. minutes and lit describe the editor then:
        // the duration shown and whether save is marked. last are the steps whose one request is
        // compared with sent.
        QTest::addColumn<QStringList>("steps"); // up to the request left unanswered
        QTest::addColumn<QString>("unanswered");
        QTest::addColumn<QStringList>("meanwhile"); // before the give-up
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("after"); // once told
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("minutes"); // the duration the editor shows
        QTest::addColumn<bool>("lit");
        QTest::addColumn<QStringList>("last"); // the steps whose request is checked
        QTest::addColumn<QString>("sent");

        const QString save = QStringLiteral("savePlan");
        const QString saveWord = QStringLiteral("Sterownik nie potwierdził zapisu planu podlewania");
        const QStringList save22{QStringLiteral("plan:1"), QStringLiteral("minutes:22"), QStringLiteral("tap:wp_save")};
        const QStringList tapSave{QStringLiteral("tap:wp_save")};
        const auto plan1 = [&save](int minutes) {
            return plan(save, 1, 1, QStringLiteral("06:00"), minutes, 1, 1, 1, {1, 3, 5});
        };
        // The controller still holds 20 minutes, so the 22 must not pass as saved: they stay in
        // the editor, save is marked, and the next tap sends them again.
        QTest::newRow("plan 1 saved for 22 minutes, the editor on it: 22 kept, unsaved")
            << save22 << save << QStringList() << saveWord << QStringList() << 1 << 22 << true << tapSave << plan1(22);
        QTest::newRow("plan 1 saved for 22 minutes, 24 set meanwhile: 24 kept, unsaved")
            << save22 << save << QStringList{QStringLiteral("minutes:24")} << saveWord << QStringList() << 1 << 24
            << true << tapSave << plan1(24);
        // With 20 put back the editor equals what the controller holds, so nothing is marked as
        // unsaved. A tap on save still sends the plan.
        QTest::newRow("plan 1 saved for 22 minutes, 20 put back meanwhile: what the controller holds")
            << save22 << save << QStringList{QStringLiteral("minutes:20")} << saveWord << QStringList() << 1 << 20
            << false << tapSave << plan1(20);
        // Leaving plan 1 and opening it again gives the unconfirmed 22 up: the editor is filled
        // from the model, which holds 20.
        QTest::newRow("plan 1 saved for 22 minutes, opened again once told: what the controller holds")
            << save22 << save << QStringList() << saveWord << QStringList{QStringLiteral("plan:2"), QStringLiteral("plan:1")}
            << 1 << 20 << false << tapSave << plan1(20);
        // The word is about plan 1, but the editor shows plan 2 by then. The edit of 16 minutes
        // must stay there, unsaved, and must not be mixed with the failed save.
        QTest::newRow("plan 1 saved for 22 minutes, plan 2 edited meanwhile: told, plan 2's edit stays")
            << save22 << save << QStringList{QStringLiteral("plan:2"), QStringLiteral("minutes:16")} << saveWord
            << QStringList() << 2 << 16 << true << tapSave
            << plan(save, 2, 1, QStringLiteral("21:30"), 16, 0, 1, 1, {2, 4, 6, 7});
        // The editor stays an add with the values entered, so a single tap sends the same newPlan
        // again. The 1 is the duration a new plan starts with.
        QTest::newRow("new plan: told, still an add, sent again")
            << QStringList{QStringLiteral("tap:wp_add"), QStringLiteral("day:3"), QStringLiteral("tap:wp_rainSensor"),
                           QStringLiteral("tap:wp_save")}
            << QStringLiteral("newPlan") << QStringList()
            << QStringLiteral("Sterownik nie potwierdził dodania planu podlewania") << QStringList() << 0 << 1 << true
            << tapSave << plan(QStringLiteral("newPlan"), 0, 1, QStringLiteral("00:00"), 1, 0, 1, 1, {3});
        // After the first OK nothing is chosen although the row is still there, so deleting again
        // takes the whole way once more: the row, the button and the question. The empty editor
        // shows 1 minute.
        QTest::newRow("plan 5 deleted: told, its row stays, deleted again")
            << QStringList{QStringLiteral("plan:5"), QStringLiteral("tap:wp_delete"), QStringLiteral("ok")}
            << QStringLiteral("deletePlan") << QStringList()
            << QStringLiteral("Sterownik nie potwierdził usunięcia planu podlewania") << QStringList() << 0 << 1 << false
            << QStringList{QStringLiteral("plan:5"), QStringLiteral("tap:wp_delete"), QStringLiteral("ok")}
            << QStringLiteral("<deletePlan><plan w_id=\"5\" wz_id=\"1\"/></deletePlan>");
    }

    void unansweredSaves()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, unanswered);
        QFETCH(QStringList, meanwhile);
        QFETCH(QString, word);
        QFETCH(QStringList, after);
        QFETCH(int, chosen);
        QFETCH(int, minutes);
        QFETCH(bool, lit);
        QFETCH(QStringList, last);
        QFETCH(QString, sent);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        // Shortens the page's wait so that the test need not sit through the usual one. It must
        // stay long enough for the steps in meanwhile, which have to be played before the page
        // gives up.
        window->findChild<WateringPlan *>()->setAnswerWait(1500);
        session.server->options().leaveUnanswered[unanswered] = 1;

        QVERIFY(userSteps(window, steps));
        // The entry disappears when the simulator has received the request and passed over it.
        // Waiting for that makes sure the steps in meanwhile really fall between the request and
        // the giving up.
        QTRY_VERIFY_WITH_TIMEOUT(!session.server->options().leaveUnanswered.contains(unanswered), waitMs);
        QVERIFY(userSteps(window, meanwhile));
        QVERIFY(E2eRig::toldWithin(window, word, waitMs));
        QVERIFY(userSteps(window, after));

        checkRowsAndChoice(window, chosen);
        QCOMPARE(ui->wp_durationTime->value(), minutes);
        QCOMPARE(ui->wp_save->property("active").toBool(), lit);
        // The model must not have taken over an unconfirmed value either: plan 1 keeps its 20
        // minutes there as in the simulator, plan 5 is still held and no plan 7 has come into
        // being.
        QCOMPARE(window->findChild<WateringMgr *>()->schedMap.value(1).duration, 20);
        QCOMPARE(heldPlan(session.server.get(), 1), QStringLiteral("1/06:00/20"));
        QCOMPARE(heldPlan(session.server.get(), 5), QStringLiteral("1/04:45/45"));
        QCOMPARE(heldPlan(session.server.get(), 7), QString());
        if (QTest::currentTestFailed())
            return;
        session.requests.clear();
        QVERIFY(userSteps(window, last));
        // The last steps can be several, as for a deletion with its question, so the module's
        // requests are counted after them instead of judging one tap.
        QTRY_COMPARE_WITH_TIMEOUT(E2eRig::requestsOfModule(session, QStringLiteral("watering")).size(), 1, waitMs);
        QCOMPARE(XmlCompare::diff(E2eRig::requestsOfModule(session, QStringLiteral("watering")).first(),
                                  E2eRig::moduleRequest(QStringLiteral("watering"), sent).toString()),
                 QString());
    }

    // Nine plans, the list scrolled to plan 9's row: another panel deletes a
    // plan above the rows in view, or moves one into the lawn above them
    // (live, or while this panel is away). The rows in view stay under the
    // finger: a tap where plan 9's row was chooses plan 9.
    void rowsStayUnderTheFinger_data()
    {
        QTest::addColumn<QString>("other");
        QTest::addColumn<bool>("away");
        QTest::addColumn<QString>("heard");
        QTest::addColumn<int>("rows");

        const QString delete2 = QStringLiteral("<deletePlan><plan w_id=\"2\" wz_id=\"1\"/></deletePlan>");
        // Plan 3 belongs to the vegetable patch, zone 2. Saved with zone 1 it turns up among the
        // lawn's rows, above plan 9, and makes ten of the nine.
        const QString moved3 = plan(QStringLiteral("savePlan"), 3, 1, QStringLiteral("19:00"), 10, 1, 0, 1, {1, 2});
        QTest::newRow("plan 2 deleted above") << delete2 << false << QStringLiteral("planDeleted") << 8;
        QTest::newRow("plan 2 deleted above while away") << delete2 << true << QString() << 8;
        QTest::newRow("plan 3 moved into the lawn above") << moved3 << false << QStringLiteral("planModified") << 10;
        QTest::newRow("plan 3 moved into the lawn above while away") << moved3 << true << QString() << 10;
        // No row comes or goes, but the text of plan 1 changes from three day names to the words
        // for the whole week. If its height changes with it, the rows below must still not move.
        QTest::newRow("plan 1 above rewritten")
            << plan(QStringLiteral("savePlan"), 1, 1, QStringLiteral("06:00"), 20, 1, 1, 1, {1, 2, 3, 4, 5, 6, 7})
            << false << QStringLiteral("planModified") << 9;
    }

    void rowsStayUnderTheFinger()
    {
        QFETCH(QString, other);
        QFETCH(bool, away);
        QFETCH(QString, heard);
        QFETCH(int, rows);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        auto *page = window->findChild<WateringPlan *>();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        QVERIFY(sixMorePlans(panel, window, waitMs));
        QScrollBar *bar = ui->wp_scrollArea->verticalScrollBar();
        // Puts the row of plan 9 ten pixels below the upper edge, or as near as the scroll range
        // allows. The check after it makes sure that something is scrolled off at the top, as the
        // test is about changes above the view.
        bar->setValue(page->rows().value(9)->y() - 10);
        QVERIFY(bar->value() > 0);
        // Measured and not taken as 10, since the scroll bar may have stopped at its end.
        const int before = rowInView(window, 9);

        const QDomDocument change = E2eRig::moduleRequest(QStringLiteral("watering"), other);
        if (away) {
            QVERIFY(E2eRig::reconnectAfter(session, {change}, waitMs));
        } else {
            E2eRig::HeardUpdates updates(window, &NetManager::updateWateringInfo);
            QVERIFY(panel.send(change));
            QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(heard), waitMs);
        }
        QCoreApplication::processEvents();
        QCOMPARE(page->rows().size(), rows);
        // The row's place in the view is compared and not the bar's value, which has to change by
        // the height that was added or taken away above.
        QCOMPARE(rowInView(window, 9), before);
        // The finger taps where plan 9's row was.
        const QWidget *row = page->rows().value(9);
        const QPoint at = row->mapTo(window, QPoint(row->width() / 2, row->height() / 2));
        // The click goes to the window at a point and not to the row itself, so Qt finds the
        // widget lying there, as it would for a finger. A row that had moved would show up as
        // another chosen plan.
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, at);
        QCoreApplication::processEvents();
        QCOMPARE(page->currentPlan(), 9);
    }

    // The user's own new plan, added below the rows in view: its row comes
    // into view whole, chosen.
    void ownAddComesIntoView()
    {
        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        auto *page = window->findChild<WateringPlan *>();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        QVERIFY(sixMorePlans(panel, window, waitMs));
        // The list stands at its beginning, so the new row, the last of ten, has to be brought
        // into view by the page itself.
        ui->wp_scrollArea->verticalScrollBar()->setValue(0);

        E2eRig::HeardUpdates updates(window, &NetManager::updateWateringInfo);
        QVERIFY(userSteps(window, {QStringLiteral("tap:wp_add"), QStringLiteral("day:3"), QStringLiteral("tap:wp_save")}));
        QTRY_VERIFY_WITH_TIMEOUT(updates.commands.contains(QStringLiteral("planAdded")), waitMs);
        QCoreApplication::processEvents();
        // Plans 7 to 12 were used up by the other panel, so the user's own gets 13.
        checkRowsAndChoice(window, 13);
        const int top = rowInView(window, 13);
        QVERIFY2(top >= 0, qPrintable(QString::number(top)));
        // With the check before it this asks for the whole row: its upper edge not above the view
        // and its lower edge not below.
        QVERIFY2(top + page->rows().value(13)->height() <= ui->wp_scrollArea->viewport()->height(),
                 qPrintable(QString::number(top)));
    }

    // A value put back: plan 1 saved for 25 minutes and answered, another
    // panel saves 30 and the editor follows; the user sets 25 again; another
    // panel moves the start, live or while this panel is away. The 25 is
    // the user's: it stays, and "Zapisz" sends it with the new start.
    void valuePutBack_data()
    {
        QTest::addColumn<bool>("away");
        QTest::newRow("the start moved live") << false;
        QTest::newRow("the start moved while away") << true;
    }

    void valuePutBack()
    {
        QFETCH(bool, away);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
        QCoreApplication::processEvents();
        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        E2eRig::HeardUpdates updates(window, &NetManager::updateWateringInfo);
        const QString save = QStringLiteral("savePlan");
        const auto plan1 = [&save](const QString &start, int minutes) {
            return plan(save, 1, 1, start, minutes, 1, 1, 1, {1, 3, 5});
        };

        QVERIFY(userSteps(window, {QStringLiteral("plan:1"), QStringLiteral("minutes:25"), QStringLiteral("tap:wp_save")}));
        // The same command is awaited up to three times in this test, so it is counted; looking
        // for its mere presence would be satisfied by the first one.
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("planModified")), 1, waitMs);
        QVERIFY(panel.send(E2eRig::moduleRequest(QStringLiteral("watering"), plan1(QStringLiteral("06:00"), 30))));
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("planModified")), 2, waitMs);
        QCOMPARE(ui->wp_durationTime->value(), 30);
        // This 25 equals the value the page saved and got confirmed earlier, yet the controller
        // holds 30 by now. Comparing it with the page's own last save would take it for unchanged;
        // measured against the 30 it is the user's change.
        QVERIFY(userSteps(window, {QStringLiteral("minutes:25")}));

        // The request moves the start to 07:00 and repeats the 30 minutes, so just the start is
        // new to the editor, and its 30 must not replace the user's 25.
        const QDomDocument moved = E2eRig::moduleRequest(QStringLiteral("watering"), plan1(QStringLiteral("07:00"), 30));
        if (away) {
            QVERIFY(E2eRig::reconnectAfter(session, {moved}, waitMs));
            // Goes back to the plan page after the reconnection, before the editor is looked at.
            window->changePage(Singleton::getInstance()->wateringPlanPageIdx, 0);
            QCoreApplication::processEvents();
        } else {
            QVERIFY(panel.send(moved));
            QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("planModified")), 3, waitMs);
        }
        QCOMPARE(window->findChild<WateringPlan *>()->currentPlan(), 1);
        QCOMPARE(ui->wp_durationTime->value(), 25);
        QCOMPARE(ui->wp_startTime->time(), QTime(7, 0));
        QVERIFY(ui->wp_save->property("active").toBool());
        session.requests.clear();
        E2eRig::checkTapSends(session, ui->wp_save, QStringLiteral("watering"), plan1(QStringLiteral("07:00"), 25),
                              waitMs);
        // Waits for the end of the chain: the simulator itself holds both the other panel's start
        // and the user's duration.
        QTRY_COMPARE_WITH_TIMEOUT(heldPlan(session.server.get(), 1), QStringLiteral("1/07:00/25"), waitMs);
    }

    // A reconnection after which the controller asks for the panel's PIN:
    // after the login the plan page lists the chosen zone's
    // plans and nothing is chosen, so that the next user does not get the
    // duration this one typed. Without a login the typed plan stays.
    void reconnectionWithALogin_data()
    {
        QTest::addColumn<bool>("login");
        QTest::newRow("a login asked: the editor closed") << true;
        QTest::newRow("no login: the typed plan stays") << false;
    }

    void reconnectionWithALogin()
    {
        QFETCH(bool, login);
        // Both rows run the same steps and differ in this mode alone, so a difference at the end
        // comes from the login.
        const int loginMode = login ? AccessE2e::pinLogin : AccessE2e::deviceLogin;
        E2eRig::Session session;
        QVERIFY(AccessE2e::openTab(session, loginMode, QStringLiteral("xcp_tab")));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        auto *page = window->findChild<WateringPlan *>();
        const int plansPage = Singleton::getInstance()->wateringPlanPageIdx;
        window->changePage(plansPage, 0);
        QCoreApplication::processEvents();
        // The vegetable patch's morning plan, its duration typed anew.
        E2eRig::tapRow(ui->wp_zone, ui->wp_zone->item(1));
        QCOMPARE(page->currentZone(), 2);
        QCoreApplication::processEvents();
        QVERIFY(userSteps(window, {QStringLiteral("plan:3"), QStringLiteral("minutes:30")}));

        // The user logs in again as soon as the controller asks.
        AccessE2e::LogInAgain logIn(ui);
        // The helper has to exist before this call, since the controller asks for the login while
        // the link is being set up again.
        QVERIFY(E2eRig::reconnectAfter(session, {}, waitMs));
        QTRY_VERIFY_WITH_TIMEOUT(ui->stackedWidget->currentIndex() != Singleton::getInstance()->authPageIdx, waitMs);
        // Makes sure the row has tested what it says: the login was asked for in the one case and
        // not in the other.
        QCOMPARE(logIn.asked > 0, login);
        window->changePage(plansPage, 0);
        QCoreApplication::processEvents();
        // The zone stays chosen either way; a login takes away the plan and its typed duration,
        // not the zone.
        QCOMPARE(page->currentZone(), 2);
        QCOMPARE(ui->wp_zone->currentRow(), 1);
        checkRowsAndChoice(window, login ? 0 : 3);
        if (QTest::currentTestFailed())
            return;
        session.requests.clear();
        // After a login nothing is chosen and nothing may be sent. Without one, plan 3 goes out
        // with the typed 30 minutes and its other values as they were.
        E2eRig::checkTapSends(session, ui->wp_save, QStringLiteral("watering"),
                              login ? QString()
                                    : plan(QStringLiteral("savePlan"), 3, 2, QStringLiteral("19:00"), 30, 1, 0, 1,
                                           {1, 2, 3, 4, 5, 6, 7}),
                              waitMs);
        AccessE2e::forgetLogin();
    }
};

TARVO_TEST(WateringPanelsE2eTest)
#include "watering-panels-e2e-test.moc"
