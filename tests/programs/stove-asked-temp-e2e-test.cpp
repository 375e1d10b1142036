#include "app/tarvo-multi.h"
#include "common/e2e-session.h"
#include "common/info-text.h"
#include "common/test-registry.h"
#include "core/net-manager.h"
#include "core/singleton.h"
#include "heating/room-mgr.h"
#include "heating/segment-asked-temp.h"
#include "programs/stove.h"
#include "simulator/sim-server.h"
#include "ui_main-window.h"
#include "widgets/info-page.h"

#include <QDial>
#include <QPushButton>
#include <QTest>

namespace {

const int waitMs = 20000;
// The controller answering later than the user taps.
const int lateMs = 3500;

} // namespace

// The heating page's arrows with a controller that answers late or not at
// all, and another panel that changes the same program segment: each tap
// steps from what the page sent last, the dial never goes back to a value
// from before the user's latest tap, and once nothing of the page waits it
// shows what the controller holds.
class StoveAskedTempE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void upArrowTaps_data()
    {
        QTest::addColumn<int>("taps");
        QTest::addColumn<bool>("late");
        QTest::addColumn<int>("refused");  // the first ones the controller leaves unanswered
        QTest::addColumn<int>("otherTemp"); // another panel's change after the taps; 0: none
        QTest::addColumn<int>("settled");   // what the dial shows at last, as steps from the start
        QTest::addColumn<bool>("givenUp");  // "Sterownik nie potwierdził…" said

        QTest::newRow("three taps answered late: each steps on, the dial stays") << 3 << true << 0 << 0 << 3 << false;
        QTest::newRow("refused without a word: given up, what the controller holds")
            << 1 << false << 1 << 0 << 0 << true;
        QTest::newRow("two taps, the first refused: the second's answer stands") << 2 << false << 1 << 0 << 2 << false;
        QTest::newRow("answered late, another panel's change after: the dial shows it")
            << 2 << true << 0 << 10 << 10 << false;
        QTest::newRow("refused, another panel's change meanwhile: the dial shows it, told")
            << 1 << false << 1 << 10 << 10 << true;
    }

    void upArrowTaps()
    {
        QFETCH(int, taps);
        QFETCH(bool, late);
        QFETCH(int, refused);
        QFETCH(int, otherTemp);
        QFETCH(int, settled);
        QFETCH(bool, givenUp);

        E2eRig::Session session;
        QVERIFY(E2eRig::startSession(session, waitMs, QSize(800, 480)));
        MainWindow *window = session.window.get();
        Ui::MainWindow *ui = window->parts().ui;
        window->changePage(Singleton::getInstance()->stovePageIdx, 0);
        QCoreApplication::processEvents();
        auto *stove = window->findChild<Stove *>();
        auto *rooms = window->findChild<RoomMgr *>();
        QVERIFY(stove && rooms);
        const int room_id = stove->currentRoom();
        QVERIFY(room_id != 0);
        const int start = rooms->getPureAskedTempForRoom(room_id);
        const int sp_id = rooms->getSpIdForRoom(room_id);
        const int sp_seq = rooms->getSpSeqForRoom(room_id);
        const auto dialFor = [&](int steps) { return rooms->askedTempWith(room_id, start + steps) - 50; };
        QCOMPARE(ui->st_askedTempDial->value(), dialFor(0));

        E2eRig::AnotherPanel panel(session);
        QVERIFY(panel.connect());
        window->findChild<SegmentAskedTemp *>()->setAnswerWait(late ? 4 * lateMs : 1500);
        if (late)
            session.server->options().replyDelayMs = lateMs;
        session.server->options().leaveUnanswered[QStringLiteral("setAskedTemp")] = refused;
        E2eRig::HeardUpdates updates(window, &NetManager::updateTempInfo);
        const auto sent = [&] {
            QList<int> temps;
            for (const QDomDocument &doc : E2eRig::requestsOfModule(session, QStringLiteral("temp"))) {
                const QDomElement e = doc.documentElement().firstChildElement().firstChildElement();
                if (e.tagName() == QLatin1String("setAskedTemp"))
                    temps << e.attribute(QStringLiteral("askedTemp")).toInt() - start;
            }
            return temps;
        };

        QList<int> expected;
        for (int tap = 1; tap <= taps; ++tap) {
            E2eRig::tap(ui->st_askedTempUp);
            expected << tap;
            // What was sent shows at once, and the next tap steps from it.
            QCOMPARE(ui->st_askedTempDial->value(), dialFor(tap));
        }
        QTRY_COMPARE_WITH_TIMEOUT(sent(), expected, waitMs);
        int answers = taps - refused;
        if (otherTemp) {
            QVERIFY(panel.send(E2eRig::moduleRequest(
                QStringLiteral("temp"), QStringLiteral("<setAskedTemp room_id=\"%1\" askedTemp=\"%2\" sp_id=\"%3\" "
                                                       "sp_seq=\"%4\"/>")
                                            .arg(room_id)
                                            .arg(start + otherTemp)
                                            .arg(sp_id)
                                            .arg(sp_seq))));
            ++answers;
        }
        QTRY_COMPARE_WITH_TIMEOUT(updates.commands.count(QStringLiteral("setAskedTemp")), answers, waitMs);
        if (givenUp)
            QTRY_VERIFY_WITH_TIMEOUT(!window->findChildren<InfoPage *>().isEmpty(), waitMs);
        QCOMPARE(E2eRig::takeInfoText(window),
                 givenUp ? QStringLiteral("Sterownik nie potwierdził zmiany temperatury zadanej") : QString());
        QCOMPARE(ui->st_askedTempDial->value(), dialFor(settled));
        QCOMPARE(rooms->getPureAskedTempForRoom(room_id), start + (givenUp && !otherTemp ? 0 : settled));

        // The next tap steps from what the dial shows.
        E2eRig::tap(ui->st_askedTempUp);
        expected << settled + 1;
        QTRY_COMPARE_WITH_TIMEOUT(sent(), expected, waitMs);
    }
};

TARVO_TEST(StoveAskedTempE2eTest)
#include "stove-asked-temp-e2e-test.moc"
