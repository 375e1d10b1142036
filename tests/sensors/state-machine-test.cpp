/*
 * Checks the state machine model and its icon layer without a controller: settings and updates go
 * in as XML, and names, signals and icon colours are read back. One manager holds machines, icons
 * and contacts, which arrive in separate documents and are joined by id. The fixtures contain
 * links to machines that do not exist, so that the fallbacks are exercised as well. An icon's
 * state is read from its picture, as the rig gives each state its own colour.
 */
#include "common/test-registry.h"
#include "floorplan/state-icon-item.h"
#include "sensor-rig.h"
#include "sensors/state-machine-mgr.h"
#include "sensors/state-machine-view.h"

#include <QSignalSpy>
#include <QTest>

namespace {

QDomElement settings(const QString &xml)
{
    return SensorRig::element(xml);
}

// Icon 2 belongs to machine 77, which is not in the list. Icons 1 and 3 show the same machine 4 on
// two floors, so one state change has to reach both.
const char *machinesXml = "<stateMachineConfig><machines>"
                          "<m sm_id=\"4\" name=\"Drzwi wejściowe\" status=\"1\"/>"
                          "<m sm_id=\"5\" name=\"Okno\" status=\"0\"/>"
                          "</machines><icons>"
                          "<i sm_id=\"4\" icon_id=\"1\" x=\"10\" y=\"10\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                          "<i sm_id=\"77\" icon_id=\"2\" x=\"10\" y=\"10\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                          "<i sm_id=\"4\" icon_id=\"3\" x=\"10\" y=\"10\" eid=\"1\" f_id=\"2\" scale_x=\"100\" scale_y=\"100\"/>"
                          "<i sm_id=\"5\" icon_id=\"4\" x=\"10\" y=\"10\" eid=\"1\" f_id=\"1\" scale_x=\"100\" scale_y=\"100\"/>"
                          "</icons></stateMachineConfig>";

// Contact 17 belongs to machine 4; contact 18 names machine 99, which does not exist.
const char *kontraktonsXml = "<kontraktonConfig>"
                             "<k k_id=\"17\" sm_id=\"4\" status=\"0\" name=\"Kontrakton drzwi\"/>"
                             "<k k_id=\"18\" sm_id=\"99\" status=\"0\" name=\"Kontrakton sierota\"/>"
                             "</kontraktonConfig>";

// The manager is declared before the view, which takes its address, and so is also destroyed after
// it. Both documents are loaded before the view is told to build, because the icons need the
// machines' states by then.
struct MachineRig : SensorRig
{
    StateMachineMgr mgr{nullptr};
    StateMachineView view{mainView, &mgr};

    MachineRig()
    {
        mgr.settingsStateMachineConfig(settings(QString::fromUtf8(machinesXml)));
        mgr.settingsStateMachineConfig(settings(QString::fromUtf8(kontraktonsXml)));
        view.settingsStateMachineReady();
    }

    // The icon must have been built: a missing entry would be dereferenced here.
    QColor shown(int icon_id) const { return SensorRig::shown(view.layer().entry(icon_id)->item->pixmap()); }
};

} // namespace

class StateMachineTest : public QObject
{
    Q_OBJECT

private slots:
    void lookups()
    {
        StateMachineMgr mgr(nullptr);
        mgr.settingsStateMachineConfig(settings(QString::fromUtf8(machinesXml)));
        mgr.settingsStateMachineConfig(settings(QString::fromUtf8(kontraktonsXml)));
        QCOMPARE(mgr.getStateMachineNameById(4), QStringLiteral("Drzwi wejściowe"));
        QCOMPARE(mgr.getStateMachineNameById(9), QStringLiteral("Nieznany obiekt"));
        QCOMPARE(mgr.getKontraktonNameById(17), QStringLiteral("Kontrakton drzwi"));
        QCOMPARE(mgr.getKontraktonNameById(9), QStringLiteral("Nieznany kontrakton"));
        QCOMPARE(mgr.getStateMachineNameByKontraktonId(17), QStringLiteral("Drzwi wejściowe"));
        // The two fallbacks differ: contact 18 is known but its machine is not, so the object text
        // is given, while contact 9 is itself unknown and gets the contact text.
        QCOMPARE(mgr.getStateMachineNameByKontraktonId(18), QStringLiteral("Nieznany obiekt"));
        QCOMPARE(mgr.getStateMachineNameByKontraktonId(9), QStringLiteral("Nieznany kontrakton"));
        QCOMPARE(mgr.getSmIdByKontraktonId(17), 4);
        // Zero stands for no machine.
        QCOMPARE(mgr.getSmIdByKontraktonId(9), 0);
        QVERIFY(!mgr.getMachineStruct(9));
        QCOMPARE(*mgr.actorText(ActorKontrakton, ActorSource::Text::OwnerName, 17), QStringLiteral("Drzwi wejściowe"));
        QCOMPARE(mgr.actorMembers(ActorKontrakton, 17), (QMap<int, QList<int>>{{ActorStateMachine, {4}}}));
        // The shared lookup gives an empty optional for an unknown id, where
        // getStateMachineNameById gives a text to show.
        QVERIFY(!mgr.actorText(ActorStateMachine, ActorSource::Text::Name, 9));
        // The model keeps all four placements, the one for machine 77 included; leaving that one
        // out is up to the view, which builds three.
        QCOMPARE(mgr.actorIcons(ActorStateMachine).size(), 4);
    }

    // A live state change reaches the machine's icons and its contact; a
    // bulk update only the model until the refresh.
    void statuses()
    {
        MachineRig rig;
        QCOMPARE(rig.view.layer().iconCount(), 3);
        QVERIFY(!rig.view.layer().entry(2));
        QCOMPARE(rig.shown(1), SensorRig::stateColour(1));
        QCOMPARE(rig.shown(4), SensorRig::stateColour(0));

        QSignalSpy changed(&rig.mgr, &StateMachineMgr::stateMachineUpdated);
        // One element carries the new state of both the machine and its contact, and a single
        // signal announces it.
        rig.mgr.updateStateMachineInfo(settings(QStringLiteral(
            "<module><updateStateMachineState sm_id=\"4\" status=\"2\" k_id=\"17\" kontrakton_status=\"1\"/></module>")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rig.shown(1), SensorRig::stateColour(2));
        QCOMPARE(rig.shown(3), SensorRig::stateColour(2));
        QCOMPARE(rig.mgr.kontraktonMap.value(17).status, 1);

        QSignalSpy updated(&rig.mgr, &StateMachineMgr::settingsStateMachineUpdated);
        rig.mgr.settingsStateMachineConfig(settings(QStringLiteral(
            "<stateMachineUpdate><m sm_id=\"5\" status=\"3\"/><m sm_id=\"66\" status=\"1\"/></stateMachineUpdate>")));
        QCOMPARE(updated.count(), 1);
        // The bulk update has a signal of its own, sent once for the document. The count for
        // single machines stays at 1, so icon 4 keeps its old colour until the view is refreshed.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rig.shown(4), SensorRig::stateColour(0));
        rig.view.settingsStateMachineUpdated();
        QCOMPARE(rig.shown(4), SensorRig::stateColour(3));

        // A second build: one icon per placement.
        rig.view.settingsStateMachineReady();
        QCOMPARE(rig.view.layer().iconCount(), 3);
        // Counts the items on the floor itself: an old icon left in the scene under the new one
        // would not show in iconCount.
        QCOMPARE(rig.mainView->getFloorItem(2)->childItems().size(), 1);
    }

    // A refresh without a name keeps the name; unknown contacts are skipped.
    void kontraktonUpdates()
    {
        // Contacts load without any machines, so their updates can be tested alone.
        StateMachineMgr mgr(nullptr);
        mgr.settingsStateMachineConfig(settings(QString::fromUtf8(kontraktonsXml)));
        mgr.settingsStateMachineConfig(settings(QStringLiteral(
            "<kontraktonUpdate><k k_id=\"17\" status=\"1\"/><k k_id=\"18\" status=\"1\" name=\"Nowa\"/>"
            "<k k_id=\"50\" status=\"1\" name=\"x\"/></kontraktonUpdate>")));
        QCOMPARE(mgr.kontraktonMap.value(17).name, QStringLiteral("Kontrakton drzwi"));
        QCOMPARE(mgr.kontraktonMap.value(17).status, 1);
        QCOMPARE(mgr.kontraktonMap.value(18).name, QStringLiteral("Nowa"));
        // An update never adds a contact; only the configuration does.
        QVERIFY(!mgr.kontraktonMap.contains(50));

        QSignalSpy renamed(&mgr, &StateMachineMgr::kontraktonNameUpdated);
        mgr.updateStateMachineInfo(settings(QStringLiteral("<module><updateKontraktonName k_id=\"17\" name=\"Drzwi\"/></module>")));
        mgr.updateStateMachineInfo(settings(QStringLiteral("<module><updateKontraktonName k_id=\"51\" name=\"x\"/></module>")));
        // Of the two renames only the one for a known contact is announced; contact 51 passes
        // without a signal.
        QCOMPARE(renamed.count(), 1);
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Drzwi"));
    }
};

TARVO_TEST(StateMachineTest)
#include "state-machine-test.moc"
