#include "common/test-registry.h"
#include "core/domain-host.h"
#include "core/record-state.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <utility>

namespace {

class Host : public DomainHost
{
public:
    bool controls = true;

    void changePage(int, int) override {}
    bool controlsEnabled() const override { return controls; }
};

// A floor-plan layer as the host sees it: a popup that opens and closes, and
// icons that take taps or not.
class Layer : public QObject
{
    Q_OBJECT

public:
    bool enabled = true;
    int calls = 0;

    void openPopup() { emit setControlEnabledSig(false); }
    void closePopup() { emit setControlEnabledSig(true); }

public slots:
    void setControlEnabled(bool on)
    {
        enabled = on;
        ++calls;
    }

signals:
    void setControlEnabledSig(bool enabled);
};

} // namespace

class DomainHostTest : public QObject
{
    Q_OBJECT

private slots:
    // While one layer's popup is open, every other layer's icons are off;
    // the opening layer keeps its own state.
    void popupLayersTakeTurns()
    {
        Host host;
        Layer lights, rooms, meters;
        host.addPopupLayer(&lights);
        host.addPopupLayer(&rooms);
        host.addPopupLayer(&meters);

        rooms.openPopup();
        QVERIFY(!lights.enabled);
        QVERIFY(!meters.enabled);
        QCOMPARE(rooms.calls, 0);

        rooms.closePopup();
        QVERIFY(lights.enabled);
        QVERIFY(meters.enabled);
        QCOMPARE(rooms.calls, 0);
        QCOMPARE(lights.calls, 2);
    }

    // The link dropped while a popup was open: its closing leaves the other
    // layers off until the controls come back.
    void popupClosingAfterTheLinkDroppedLeavesOthersOff()
    {
        Host host;
        Layer lights, rooms;
        host.addPopupLayer(&lights);
        host.addPopupLayer(&rooms);

        rooms.openPopup();
        host.controls = false;
        rooms.closePopup();
        QVERIFY(!lights.enabled);
    }

    // A layer that is gone no longer takes part.
    void destroyedLayerIsLeftOut()
    {
        Host host;
        Layer lights;
        {
            Layer rooms;
            host.addPopupLayer(&rooms);
            host.addPopupLayer(&lights);
        }
        lights.openPopup();
        lights.closePopup();
        QCOMPARE(lights.calls, 0);
    }

    // A login taking the screen: edits are dropped, every open popup of the
    // back chain closes (not only the first), and so does every window over
    // the host, a child window included, but not the host.
    void loginClosesEveryPopupAndWindow()
    {
        Host host;
        host.show();
        QStringList closed;
        bool dimmerOpen = true, meterOpen = true;
        host.addPopupCloser(DomainHost::CounterPopup, [&] {
            closed << QStringLiteral("meter");
            return std::exchange(meterOpen, false);
        });
        host.addPopupCloser(DomainHost::DimmerPopup, [&] {
            closed << QStringLiteral("dimmer");
            return std::exchange(dimmerOpen, false);
        });
        QSignalSpy dropped(&host, &DomainHost::linkLost);
        QSignalSpy formsClosed(&host, &DomainHost::loginHeld);
        QSignalSpy linkDropped(&host, &DomainHost::linkDropped);
        RecordState requests;
        requests.sent(QStringLiteral("modify"), {4});

        QPointer<QWidget> question = new QWidget(nullptr, Qt::Window);
        question->setAttribute(Qt::WA_DeleteOnClose);
        question->show();
        QWidget editor(&host, Qt::Window);
        editor.show();

        host.holdForLogin();
        QCOMPARE(dropped.count(), 1);
        QCOMPARE(formsClosed.count(), 1);
        // The link stays up: no refreshing transfer is expected, and a save
        // on its way may still be answered.
        QCOMPARE(linkDropped.count(), 0);
        QVERIFY(requests.waiting(QStringLiteral("modify"), {4}));
        QCOMPARE(closed, (QStringList{QStringLiteral("meter"), QStringLiteral("dimmer")}));
        QVERIFY(!dimmerOpen && !meterOpen);
        QVERIFY(!editor.isVisible());
        QVERIFY(host.isVisible());
        QTRY_VERIFY(question.isNull());
    }

    // A dropped link, a transfer or another installation: no answer after it
    // is taken for a page's own.
    void theHostForgetsWhatPagesWaitFor_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("link dropped") << 0;
        QTest::newRow("first transfer") << 1;
        QTest::newRow("later transfer") << 2;
        QTest::newRow("another installation") << 3;
    }

    void theHostForgetsWhatPagesWaitFor()
    {
        QFETCH(int, signal);
        Host host;
        RecordState requests;
        requests.sent(QStringLiteral("modify"), {4});
        QVERIFY(requests.waiting(QStringLiteral("modify"), {4}));
        switch (signal) {
        case 0: emit host.linkDropped(); break;
        case 1: emit host.settingsLoaded(); break;
        case 2: emit host.settingsUpdated(); break;
        default: emit host.installationReset(); break;
        }
        QVERIFY(!requests.confirmed(QStringLiteral("modify"), {4}).own);
    }
};

TARVO_TEST(DomainHostTest)
#include "domain-host-test.moc"
