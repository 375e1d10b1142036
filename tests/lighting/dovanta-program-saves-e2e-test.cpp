#include "common/test-registry.h"
#include "dovanta-rig.h"

using namespace DovantaRig;

namespace {

// What the tab shows of the program: its length and whether Save is lit.
struct Shown
{
    int length = 0;
    bool offered = false;
};

} // namespace

// A program lengthened and saved twice before the late controller answers:
// the two saves differ in their steps alone, and each answer carries the
// steps, so each is the answer of its own save.
class DovantaProgramSavesE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void savedTwiceBeforeTheAnswers_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("changedBetween");
        QTest::newRow("LED program") << int(DovantaPageState::LedMode) << false;
        QTest::newRow("RGB program") << int(DovantaPageState::RgbMode) << false;
        QTest::newRow("LED program, lengthened again between the answers") << int(DovantaPageState::LedMode) << true;
    }

    // Program 1 one hundredth longer, saved, and one more, saved. After the
    // first answer the program still shows the second length, Save lit, and
    // chosen again it shows it too; the second answer shows it saved. A
    // change made between the answers stays, unsaved, and Save sends it.
    void savedTwiceBeforeTheAnswers()
    {
        QFETCH(int, mode);
        QFETCH(bool, changedBetween);
        const bool led = mode == DovantaPageState::LedMode;
        const QString command = led ? QStringLiteral("saveLedProgram") : QStringLiteral("saveRgbProgram");
        const auto lengthOf = [led](const QDomElement &save) {
            return led ? DovantaMgr::readLedProgram(save).length : DovantaMgr::readRgbProgram(save).length;
        };
        Rig rig;
        QVERIFY(rig.start());
        const auto held = [&] { return led ? rig.mgr->getLedProgLength(1) : rig.mgr->getRgbProgLength(1); };
        const auto shown = [&] { return Shown{rig.page->pageState().fullTime, rig.ui->dv_saveButton->isEnabled()}; };
        rig.showList(mode);
        rig.tapRow(1);
        const int length = held();
        QCOMPARE(shown().length, length);

        // The second answer comes a while after the first: the user acts
        // between them.
        for (int save = 1; save <= 2; ++save) {
            rig.session.server->options().replyDelayMs = save * lateMs;
            E2eRig::tap(rig.ui->dv_upTime);
            E2eRig::tap(rig.ui->dv_saveButton);
        }
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 2, waitMs);
        for (int save = 0; save < 2; ++save) {
            const QDomElement received = rig.sent(command).at(save);
            QCOMPARE(received.attribute(QStringLiteral("prog_id")), QStringLiteral("1"));
            QCOMPARE(lengthOf(received), length + 1 + save);
        }

        QList<Shown> seen;
        QObject context;
        connect(rig.session.window->parts().net, &NetManager::updateDovantaInfo, &context,
                [&] { seen << shown(); });
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 1, waitMs);
        QCOMPARE(held(), length + 1);
        QCOMPARE(seen.at(0).length, length + 2);
        QVERIFY(seen.at(0).offered);

        rig.tapRow(2);
        rig.tapRow(1);
        QCOMPARE(shown().length, length + 2);
        QVERIFY(shown().offered);
        if (changedBetween)
            E2eRig::tap(rig.ui->dv_upTime);
        QCOMPARE(seen.size(), 1);

        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 2, waitMs);
        QCOMPARE(held(), length + 2);
        const int last = changedBetween ? length + 3 : length + 2;
        QCOMPARE(seen.at(1).length, last);
        QCOMPARE(seen.at(1).offered, changedBetween);
        if (!changedBetween)
            return;
        rig.session.server->options().replyDelayMs = 0;
        E2eRig::tap(rig.ui->dv_saveButton);
        QTRY_COMPARE_WITH_TIMEOUT(rig.sent(command).size(), 3, waitMs);
        QCOMPARE(lengthOf(rig.sent(command).at(2)), last);
        QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 3, waitMs);
        QCOMPARE(held(), last);
        QCOMPARE(seen.at(2).length, last);
        QVERIFY(!seen.at(2).offered);
    }
};

TARVO_TEST(DovantaProgramSavesE2eTest)
#include "dovanta-program-saves-e2e-test.moc"
