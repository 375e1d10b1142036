/*
 * Feeds XML documents to CircuitMgr and ButtonMgr and checks the records, lookups, fallbacks and
 * signals that follow. Most tests load the same four circuits into a manager of their own, then
 * apply a second document or single updates and read the records back. The rooms are the one
 * manager shared by all tests, filled once before the first. Two tests go on to read the managers
 * through an ActorDirectory, as its other users see them. An expected warning is announced before
 * the call that logs it, since a message that fails to come fails the test.
 */
#include "common/test-registry.h"
#include "core/actor-directory.h"
#include "heating/room-mgr.h"
#include "lighting/button-mgr.h"
#include "lighting/circuit-mgr.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace {

// Parses the text and returns its root element. The static list keeps a handle on each document
// for the rest of the run, so the tree outlives the local variable; copying a QDomDocument shares
// the tree and doesn't clone it.
QDomElement element(const QString &xml)
{
    static QList<QDomDocument> keep;
    QDomDocument doc;
    doc.setContent(xml);
    keep.append(doc);
    return doc.documentElement();
}

// The four circuits cover each mix of the dimmer and rgb flags: 1 has neither, 2 dims, 3 mixes
// colours, 4 does both. Circuit 1 still carries an onofftype and a dimmer_val, which its flags
// should cause to be ignored. The icons stand in descending order of id, so a test can tell sorted
// keys from document order.
const char *circuitsXml =
    "<circuitsConfig><circuits>"
    "<circuit lc_id=\"1\" lc_type=\"1\" room_id=\"1\" status=\"0\" prog_id=\"0\" dimmer=\"0\" name=\"Plain\" rgb=\"0\""
    " onofftype=\"4\" dimmer_val=\"9\"/>"
    "<circuit lc_id=\"2\" lc_type=\"2\" room_id=\"2\" status=\"1\" prog_id=\"3\" dimmer=\"2\" name=\"Dim\""
    " dimmer_val=\"50\" dimmer_upt=\"100\" dimmer_downt=\"10\" dimmer_time=\"7\" onofftype=\"1\" rgb=\"0\"/>"
    "<circuit lc_id=\"3\" lc_type=\"2\" room_id=\"9\" status=\"0\" prog_id=\"0\" dimmer=\"0\" name=\"Rgb\" rgb=\"1\""
    " rgb_val0=\"10\" rgb_val1=\"20\" rgb_val2=\"30\" rgb_upt=\"255\" rgb_downt=\"0\" rgb_time=\"5\" onofftype=\"2\"/>"
    "<circuit lc_id=\"4\" lc_type=\"1\" room_id=\"1\" dimmer=\"1\" name=\"Both\" dimmer_time=\"3\" rgb=\"1\""
    " rgb_time=\"8\" rgb_upt=\"100\"/>"
    "</circuits><icons>"
    "<icon icon_id=\"11\" lc_id=\"2\" x=\"5\" y=\"6\" scale_x=\"100\" scale_y=\"80\" cd_id=\"1\" angle=\"90\" f_id=\"2\""
    " eid=\"3\" ta=\"1x2x3x4\" ta_orig=\"o\" gradient=\"g\"/>"
    "<icon icon_id=\"10\" lc_id=\"1\" f_id=\"1\" eid=\"1\"/>"
    "</icons></circuitsConfig>";

} // namespace

class CircuitMgrTest : public QObject
{
    Q_OBJECT

private:
    // Holds rooms 1 and 2 only. Circuit 3 lies in room 9, which gives the tests a room without a
    // name.
    RoomMgr rooms{nullptr, nullptr};

    void loadRooms()
    {
        rooms.settingsRoomsConfig(element(QStringLiteral("<module name=\"roomMgr\"><roomsConfig>"
                                                         "<room room_id=\"1\" name=\"Salon\" f_id=\"1\"/>"
                                                         "<room room_id=\"2\" name=\"Kuchnia\" f_id=\"1\"/>"
                                                         "</roomsConfig></module>")));
    }

private slots:
    void initTestCase() { loadRooms(); }

    void circuitsIconsAndKindsFromTheDocument()
    {
        CircuitMgr mgr(nullptr, &rooms);
        mgr.settingsCircuitsConfig(element(QString::fromUtf8(circuitsXml)));

        QCOMPARE(mgr.circuits().keys(), (QList<int>{1, 2, 3, 4}));
        // Only the flags decide which values are read.
        const CircuitCircStruct plain = mgr.circuits().value(1);
        // The document says onofftype 4 and dimmer_val 9, but with both flags at 0 neither is read
        // and the defaults stay.
        QCOMPARE(plain.onofftype, 0);
        QCOMPARE(plain.dimmer_val, 0);
        QVERIFY(plain.rgb_val.isEmpty());
        QCOMPARE(mgr.getActorType(1), ActorCircuit);
        QCOMPARE(mgr.getActorType(2), ActorDimmer);
        QCOMPARE(mgr.getActorType(3), ActorRgb);
        // With both flags set the circuit counts as a dimmer, although its switching time is taken
        // from the RGB side further down.
        QCOMPARE(mgr.getActorType(4), ActorDimmer);
        QCOMPARE(mgr.circuits().value(3).rgb_val, (QList<int>{10, 20, 30}));
        QCOMPARE(mgr.getVendorType(3), VendorDovanta);

        // Start values that no circuit has, to show what gets written. Circuit 1 has no switching:
        // its type is set to 0, while the time is left alone and stays 42.
        int type = -1, time = 42;
        mgr.getOnOffType(1, &type, &time);
        QCOMPARE(type, 0);
        QCOMPARE(time, 42);
        mgr.getOnOffType(2, &type, &time);
        QCOMPARE(time, 7);
        mgr.getOnOffType(4, &type, &time);
        QCOMPARE(time, 8); // RGB wins over the dimmer's time
        // A confirmed device save's mode and time land where they are read;
        // a circuit that neither dims nor mixes takes none.
        mgr.setOnOffType(3, 1, 9);
        mgr.getOnOffType(3, &type, &time);
        QCOMPARE(type, 1);
        QCOMPARE(time, 9);
        // Mode 3 is offered to circuit 1, which has no flag set, so its stored mode remains 0.
        mgr.setOnOffType(1, 3, 9);
        QCOMPARE(mgr.circuits().value(1).onofftype, 0);

        QCOMPARE(mgr.icons().keys(), (QList<int>{10, 11}));
        const CircuitIconStruct icon = mgr.icons().value(11);
        QCOMPARE(icon.lc_id, 2);
        QCOMPARE(icon.angle, 90);
        QCOMPARE(icon.scale_y, 80);
        QCOMPARE(icon.ta, QStringLiteral("1x2x3x4"));
        QCOMPARE(icon.gradient, QStringLiteral("g"));
        QCOMPARE(mgr.getLcIdByIconId(11), 2);

        QCOMPARE(mgr.getRoomName(2), QStringLiteral("Kuchnia"));
        QCOMPARE(mgr.getRoomName(3), QStringLiteral("Nieznany pokój"));
    }

    // Asks empty managers for id 7. Each lookup logs a warning and returns a fallback that can be
    // shown or used, so callers needn't test the id first.
    void unknownIdsGiveTheirFallbacks()
    {
        CircuitMgr mgr(nullptr, &rooms);
        ButtonMgr buttons(nullptr, &rooms);
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getNameById there is no lc_id: 7");
        QCOMPARE(mgr.getNameById(7), QStringLiteral("Nieznany obwód"));
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getLcIdByIconId there is no icon_id: 7");
        QCOMPARE(mgr.getLcIdByIconId(7), 0);
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getCircuitCircStruct there is no lc_id: 7");
        QVERIFY(!mgr.getCircuitCircStruct(7));
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::getOnOffType there is no lc_id: 7");
        // Both start at 5 and both are overwritten, with 0 and 1. This differs from a known
        // circuit without switching, where the time is left untouched.
        int type = 5, time = 5;
        mgr.getOnOffType(7, &type, &time);
        QCOMPARE(type, 0);
        QCOMPARE(time, 1);
        QTest::ignoreMessage(QtWarningMsg, "ButtonMgr::getNameById there is no lb_id: 7");
        QCOMPARE(buttons.getNameById(7), QStringLiteral("Nieznany włącznik"));
        // The warning names getRoomId because getRoomName() finds the room through it. The
        // fallback then speaks of an unknown button, not of an unknown room.
        QTest::ignoreMessage(QtWarningMsg, "ButtonMgr::getRoomId there is no lb_id: 7");
        QCOMPARE(buttons.getRoomName(7), QStringLiteral("Nieznany przycisk"));
    }

    void laterDocumentsReplaceByIdAndKeepTheRest()
    {
        CircuitMgr mgr(nullptr, &rooms);
        mgr.settingsCircuitsConfig(element(QString::fromUtf8(circuitsXml)));
        // Circuit 2 comes again without its dimmer, 9 is new, and 1, 3 and 4 are absent. An absent
        // id is no deletion, and the empty icons element leaves both icons in place.
        mgr.settingsCircuitsConfig(element(QStringLiteral(
            "<circuitsConfig><circuits><circuit lc_id=\"2\" name=\"Renamed\" dimmer=\"0\" rgb=\"0\"/>"
            "<circuit lc_id=\"9\" name=\"New\"/></circuits><icons/></circuitsConfig>")));
        QCOMPARE(mgr.circuits().keys(), (QList<int>{1, 2, 3, 4, 9}));
        QCOMPARE(mgr.getNameById(2), QStringLiteral("Renamed"));
        QCOMPARE(mgr.getActorType(2), ActorCircuit); // the whole record was replaced
        QCOMPARE(mgr.icons().size(), 2);
    }

    // An update, unlike a configuration, changes single values of a stored record. Which values it
    // may change follows from the flags the record already has, not from those in the update.
    void circuitsUpdateMergesByTheStoredFlags()
    {
        CircuitMgr mgr(nullptr, &rooms);
        mgr.settingsCircuitsConfig(element(QString::fromUtf8(circuitsXml)));
        QSignalSpy switching(&mgr, &CircuitMgr::switchingUpdated);
        mgr.settingsCircuitsUpdate(element(QStringLiteral(
            "<circuitsUpdate>"
            "<c lc_id=\"1\" status=\"1\" prog_id=\"0\" dimmer_val=\"77\" onofftype=\"3\"/>"
            "<c lc_id=\"99\" status=\"1\"/>"
            "<c lc_id=\"2\" status=\"0\" prog_id=\"0\" dimmer_val=\"20\" onofftype=\"2\" dimmer=\"0\"/>"
            "<c lc_id=\"3\" status=\"1\" prog_id=\"4\" rgb_val0=\"1\" rgb_val1=\"2\" rgb_val2=\"3\" onofftype=\"1\""
            " rgb_time=\"9\"/>"
            "</circuitsUpdate>")));
        QCOMPARE(mgr.circuits().value(1).status, 1);
        // The update offers 77, but circuit 1 is stored as one that doesn't dim, so the value is
        // passed over.
        QCOMPARE(mgr.circuits().value(1).dimmer_val, 0);
        QCOMPARE(mgr.circuits().value(1).onofftype, 0);
        QCOMPARE(mgr.circuits().value(2).dimmer_val, 20);
        // The update said dimmer 0 for this circuit, yet the stored flag holds; only a
        // configuration can change the kind.
        QVERIFY(mgr.circuits().value(2).dimmer);
        // The update doesn't mention dimmer_upt, so the 100 from the configuration survives.
        QCOMPARE(mgr.circuits().value(2).dimmer_upt, 100);
        QCOMPARE(mgr.circuits().value(3).rgb_val, (QList<int>{1, 2, 3}));
        QCOMPARE(mgr.circuits().value(3).prog_id, 4);
        // A switching time given is taken; none given keeps the stored one.
        QCOMPARE(mgr.circuits().value(3).rgb_time, 9);
        QCOMPARE(mgr.circuits().value(2).dimmer_time, 7);
        // An update never creates a circuit, whereas an unknown id in a configuration adds one.
        QVERIFY(!mgr.circuits().contains(99));
        // The controller told the dimmer's and the RGB circuit's mode, the
        // RGB circuit's time too; a circuit that neither dims nor mixes has
        // no switching to tell.
        QCOMPARE(switching.size(), 2);
        // The last value tells whether a time came with the mode: false for circuit 2, whose
        // update has none, and true for circuit 3, which brings rgb_time 9. The signals follow the
        // order of the document.
        QCOMPARE(switching.at(0), (QVariantList{QVariant::fromValue(ActorDimmer), 2, false}));
        QCOMPARE(switching.at(1), (QVariantList{QVariant::fromValue(ActorRgb), 3, true}));
    }

    void updatesChangeTheRecordInPlace()
    {
        CircuitMgr mgr(nullptr, &rooms);
        mgr.settingsCircuitsConfig(element(QString::fromUtf8(circuitsXml)));
        QSignalSpy renamed(&mgr, &CircuitMgr::circuitNameUpdated);
        // The arguments after the id are the status and the program, here 0 and 5 in place of the
        // stored 1 and 3.
        mgr.updateCircuitStatus(2, 0, 5);
        mgr.updateDimmer(2, 33);
        mgr.updateName(2, QStringLiteral("Lampa"));
        // Given as a pattern because the expected text is only a part of the message; the string
        // form has to match the whole.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("CircuitMgr::updateRgb ignored")));
        // A colour needs three values, so a list of two is turned down with the warning and the
        // next call sets a full one.
        mgr.updateRgb(3, {1, 2});
        mgr.updateRgb(3, {4, 5, 6});
        QTest::ignoreMessage(QtWarningMsg, "CircuitMgr::updateName there is no lc_id: 8");
        mgr.updateName(8, QStringLiteral("x"));
        QCOMPARE(mgr.circuits().value(2).status, 0);
        QCOMPARE(mgr.circuits().value(2).prog_id, 5);
        QCOMPARE(mgr.getDimmerVal(2), 33);
        QCOMPARE(mgr.circuits().value(3).rgb_val, (QList<int>{4, 5, 6}));
        // Two renames were tried, but the one for the unknown id 8 logs a warning and emits
        // nothing.
        QCOMPARE(renamed.size(), 1);
        QCOMPARE(renamed.at(0).at(1).toString(), QStringLiteral("Lampa"));
    }

    void groupsAndButtons()
    {
        CircuitMgr mgr(nullptr, &rooms);
        mgr.settingsCircuitsGroupConfig(element(QStringLiteral(
            "<circuitsGroupConfig><g lcg_id=\"2\" name=\"Dół\" dimmer=\"3\"><members><m lc_id=\"5\"/><m lc_id=\"1\"/>"
            "</members></g><g lcg_id=\"1\" name=\"Pusta\"/></circuitsGroupConfig>")));
        // Members keep the order of the document, 5 before 1. They needn't be known circuits
        // either, as this manager has loaded none.
        QCOMPARE(mgr.groups().value(2).members, (QList<int>{5, 1}));
        QCOMPARE(mgr.groups().value(2).dimmer, 3);
        // A group without a members element is still a group, with an empty list.
        QVERIFY(mgr.groups().value(1).members.isEmpty());
        QCOMPARE(mgr.getGNameById(2), QStringLiteral("Dół"));

        ButtonMgr buttons(nullptr, &rooms);
        buttons.settingsButtonsConfig(element(QStringLiteral(
            "<buttonsConfig><b lb_id=\"4\" name=\"Przy drzwiach\" room_id=\"1\"/></buttonsConfig>")));
        QCOMPARE(buttons.getNameById(4), QStringLiteral("Przy drzwiach"));
        QCOMPARE(buttons.getRoomName(4), QStringLiteral("Salon"));

        // What the shared pages see through the directory.
        ActorDirectory directory;
        // One manager can answer for several actor types. The directory is declared after the
        // managers and so is destroyed before them.
        directory.addSource(&mgr, {ActorCircuit, ActorCircuitGroup, ActorDimmerGroup});
        directory.addSource(&buttons, {ActorButton});
        directory.addSource(&rooms, {ActorHeating});
        // Members come grouped by actor type, so the circuits have to be picked out of the result.
        QCOMPARE(directory.members(ActorCircuitGroup, 2).value(ActorCircuit), (QList<int>{5, 1}));
        QCOMPARE(directory.name(ActorButton, 4).value_or(QString()), QStringLiteral("Przy drzwiach"));
        QCOMPARE(directory.text(ActorButton, ActorSource::Text::RoomName, 4).value_or(QString()),
                 QStringLiteral("Salon"));
        QCOMPARE(directory.name(ActorHeating, 2).value_or(QString()), QStringLiteral("Kuchnia"));
        // For an unknown id the directory gives an empty optional, not a placeholder name, and the
        // caller chooses what to show.
        QVERIFY(!directory.name(ActorHeating, 3));
        QCOMPARE(directory.records(ActorCircuitGroup).size(), 2);
    }

    void recordsCarryTheSwitchingMode()
    {
        CircuitMgr mgr(nullptr, &rooms);
        mgr.settingsCircuitsConfig(element(QString::fromUtf8(circuitsXml)));
        ActorDirectory directory;
        directory.addSource(&mgr, {ActorCircuit});
        // Circuit 2 is configured with onofftype 1 and dimmer_time 7, and the record brings both
        // under names that don't depend on the kind of circuit.
        const std::optional<ActorRecord> dimmer = directory.record(ActorCircuit, 2);
        QVERIFY(dimmer);
        QCOMPARE(dimmer->on_off_type, 1);
        QCOMPARE(dimmer->on_off_time, 7);
        QCOMPARE(dimmer->vendor, int(VendorDovanta));
        QVERIFY(dimmer->dimmer);
        const std::optional<ActorRecord> rgb = directory.record(ActorCircuit, 3);
        // The same two fields are filled from the RGB attributes here: onofftype 2 and rgb_time 5.
        QCOMPARE(rgb->on_off_type, 2);
        QCOMPARE(rgb->on_off_time, 5);
        QVERIFY(rgb->rgb);
        // Circuit 1 has no switching time of its own, so its record carries 1.
        QCOMPARE(directory.record(ActorCircuit, 1)->on_off_time, 1);
        const QList<IconDataStruct> icons = directory.icons(ActorCircuit);
        QCOMPARE(icons.size(), 2);
        // Icons are listed by ascending id, so index 1 is icon 11, which belongs to circuit 2.
        QCOMPARE(icons.at(1).owner_id, 2);
        QCOMPARE(icons.at(1).ta, QStringLiteral("1x2x3x4"));
        QCOMPARE(icons.at(1).gradient, QStringLiteral("g"));

        // The directory isn't told of the clearing by the test, yet it returns no records
        // afterwards: it must not go on serving old ones.
        mgr.clear();
        QVERIFY(directory.records(ActorCircuit).isEmpty());
    }
};

TARVO_TEST(CircuitMgrTest)
#include "circuit-mgr-test.moc"
