/*
 * Checks the flat list of command targets that ConfigItemModel builds: the order of sections and
 * rows, what each role returns, and how renames, the pause section and clear() reach attached
 * views. The tests work on a local Targets, whose fake source feeds the model through an
 * ActorDirectory. They put records in first and then call the settings slots, because rows are
 * made from what the source holds at that moment. The result is flattened with column() or
 * searched by type and id.
 */
#include "common/fake-actor-source.h"
#include "common/test-registry.h"
#include "floorplan/config-item-model.h"

#include <QtTest>

class ConfigItemModelTest : public QObject
{
    Q_OBJECT

private slots:
    void sectionsInOrder();
    void emptyInstallationHasHeadersAndPause();
    void lookupsAndRoles();
    void renamesFollowOnlyTheirKinds();
    // Qt Test runs this before the slot of the same name and then calls that slot once for each
    // row added here.
    void pauseSectionOnceAndLast_data();
    void pauseSectionOnceAndLast();
    void clearEmptiesForTheNextBuild();
    void viewsSeeEveryChange();
};

namespace {
// The two flags decide the type a record is listed under: a plain circuit gets 10, one with dimmer
// 20, one with rgb 25, and a group with dimmer 21.
ActorRecord record(int id, const char *name, int vendor = VendorXComfort, bool dimmer = false, bool rgb = false)
{
    ActorRecord r{id, QString::fromUtf8(name), vendor};
    r.dimmer = dimmer;
    r.rgb = rgb;
    return r;
}

// The command-target list over a fake installation; `m` reads the models
// through the directory.
struct Targets
{
    // Members are built top to bottom and destroyed in reverse, so the directory exists before m
    // takes its address and outlives it. The source is registered after m is made, which is early
    // enough because m looks records up when it builds.
    FakeActorSource models;
    ActorDirectory actors;
    ConfigItemModel m{nullptr, &actors};

    Targets() { models.registerIn(&actors); }

    // Dimmer circuit 4, plain circuit 7 and RGB circuit 9 (listed in that
    // order by the model), a dimmer group, a motor, a blind with its group,
    // a panel function.
    void fill()
    {
        models.records[ActorCircuit] = {record(4, "Dimmer", VendorDovanta, true), record(7, "Plain"),
                                        record(9, "Rgb", VendorDovanta, false, true)};
        models.records[ActorCircuitGroup] = {record(2, "Group", VendorDovanta, true)};
        models.records[ActorWindowMotor] = {record(3, "Motor", VendorNone)};
        models.records[ActorJalo] = {record(5, "Blind")};
        models.records[ActorJaloGroup] = {record(1, "Blinds")};
        models.records[ActorPanelFunction] = {record(8, "Scene", VendorXComfort)};
    }
};

void build(ConfigItemModel &m)
{
    m.settingsReady();
}

QStringList column(const ConfigItemModel &m, int role)
{
    QStringList list;
    for (int r = 0; r < m.rowCount(); ++r)
        list << m.data(m.index(r, 0), role).toString();
    return list;
}
}

void ConfigItemModelTest::sectionsInOrder()
{
    Targets t;
    t.fill();
    ConfigItemModel &m = t.m;
    build(m);
    QCOMPARE(column(m, Qt::DisplayRole),
             (QStringList{"###- Obwody elektryczne -###", "Dimmer", "Plain", "Rgb", "###- Grupy obwodów -###", "Group",
                          "###- Silniki okien -###", "Motor", "###- Grupy silników okien -###", "###- Rolety -###",
                          "Blind", "###- Grupy rolet -###", "Blinds", "###- Funkcje Wirtualnego Room Manager -###",
                          "Scene", "###- Pauza wykonania -###", "Pauza wykonania"}));
    // A header carries the plain type of its section: 10 stands at the circuits header and at
    // Plain, while Dimmer in the same section has 20. Motor groups have no record, so 41 appears
    // once, for the header alone.
    QCOMPARE(column(m, Qt::UserRole),
             (QStringList{"10", "20", "10", "25", "11", "21", "40", "40", "41", "30", "30", "31", "31", "90", "90",
                          "180", "180"}));
    // Every build starts from an empty list.
    build(m);
    QCOMPARE(m.rowCount(), 17);
}

void ConfigItemModelTest::emptyInstallationHasHeadersAndPause()
{
    Targets t;
    ConfigItemModel &m = t.m;
    m.settingsReady();
    // Eight section headers plus the pause entry, which needs no record.
    QCOMPARE(m.rowCount(), 9);
    QCOMPARE(m.data(m.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("###- Grupy obwodów -###"));
    QCOMPARE(m.data(m.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("###- Silniki okien -###"));
}

void ConfigItemModelTest::lookupsAndRoles()
{
    Targets t;
    t.fill();
    ConfigItemModel &m = t.m;
    build(m);
    QCOMPARE(m.findItem(10, 0).row(), 0);
    QCOMPARE(m.findItem(20, 4).row(), 1);
    // Circuit 4 is a dimmer and is listed under 20; the lookup matches the exact type and does not
    // fall back to 10.
    QVERIFY(!m.findItem(10, 4).isValid());
    QCOMPARE(m.getItemName(25, 9), QStringLiteral("Rgb"));
    QVERIFY(m.getItemName(30, 6).isEmpty());
    const QModelIndex pause = m.findItem(180, 1);
    // 129 is Qt::AlignLeft (1) plus Qt::AlignVCenter (128) for an entry; the header one row above
    // has 132, which is Qt::AlignCenter.
    QCOMPARE(m.data(pause, Qt::TextAlignmentRole).toInt(), 129);
    QCOMPARE(m.data(m.index(pause.row() - 1, 0), Qt::TextAlignmentRole).toInt(), 132);
    QCOMPARE(m.data(pause, Qt::SizeHintRole).toSize(), QSize(100, 30));
    QCOMPARE(m.data(m.findItem(40, 3), Qt::UserRole + 1).toInt(), 3);
    QCOMPARE(m.data(m.findItem(20, 4), Qt::UserRole + 2).toInt(), 2);
    QVERIFY(!m.data(pause, Qt::ToolTipRole).isValid());
    QCOMPARE(m.flags(m.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    // Has to come before the read: it swallows the next matching warning, and the test fails if
    // none arrives.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("there is no data for row:"));
    QVERIFY(!m.data(m.index(99, 0), Qt::DisplayRole).isValid());
}

void ConfigItemModelTest::renamesFollowOnlyTheirKinds()
{
    Targets t;
    t.fill();
    ConfigItemModel &m = t.m;
    build(m);
    m.circuitNameUpdated(7, QStringLiteral("Kitchen"));
    // Id 2 belongs to the circuit group and 0 to the headers, so a circuit rename must leave both
    // alone.
    m.circuitNameUpdated(2, QStringLiteral("Not a group rename"));
    m.circuitNameUpdated(0, QStringLiteral("Header"));
    m.jaloNameUpdated(5, QStringLiteral("Terrace"));
    m.windowMotorNameUpdated(3, QStringLiteral("Skylight"));
    QCOMPARE(m.getItemName(10, 7), QStringLiteral("Kitchen"));
    QCOMPARE(m.getItemName(21, 2), QStringLiteral("Group"));
    QCOMPARE(m.getItemName(10, 0), QStringLiteral("###- Obwody elektryczne -###"));
    QCOMPARE(m.getItemName(30, 5), QStringLiteral("Terrace"));
    QCOMPARE(m.getItemName(40, 3), QStringLiteral("Skylight"));
}

void ConfigItemModelTest::pauseSectionOnceAndLast_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("once") << 1 << 0;
    QTest::newRow("twice") << 2 << 0;
    QTest::newRow("three times") << 3 << 0;
    QTest::newRow("again after a later section") << 1 << 2;
}

void ConfigItemModelTest::pauseSectionOnceAndLast()
{
    QFETCH(int, before);
    QFETCH(int, after);
    Targets t;
    t.models.records[ActorCircuit] = {record(7, "Plain")};
    t.models.records[ActorPanelFunction] = {record(8, "Scene", VendorNone)};
    ConfigItemModel &m = t.m;
    m.settingsCircuitsReady();
    for (int i = 0; i < before; ++i)
        m.settingsPauseReady();
    if (after) {
        m.settingsControlPanelReady();
        for (int i = 0; i < after; ++i)
            m.settingsPauseReady();
    }
    // The circuits slot brings the group header too, even with no group. The list has 5 rows
    // without the panel section and 7 with it, so the pause entry ends at row 4 or 6.
    QStringList expected{"###- Obwody elektryczne -###", "Plain", "###- Grupy obwodów -###"};
    if (after)
        expected << "###- Funkcje Wirtualnego Room Manager -###" << "Scene";
    expected << "###- Pauza wykonania -###" << "Pauza wykonania";
    QCOMPARE(column(m, Qt::DisplayRole), expected);
    QCOMPARE(m.findItem(180, 1).row(), m.rowCount() - 1);
    QCOMPARE(m.findItem(180, 0).row(), m.rowCount() - 2);
}

void ConfigItemModelTest::clearEmptiesForTheNextBuild()
{
    Targets t;
    t.fill();
    ConfigItemModel &m = t.m;
    build(m);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    m.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m.rowCount(), 0);
    QVERIFY(!m.findItem(20, 4).isValid());
    // The records differ from the first build, so a row left over from it would show in the list
    // below.
    t.models.records.clear();
    t.models.records[ActorJalo] = {record(5, "Blind")};
    m.settingsJaloReady();
    m.settingsPauseReady();
    QCOMPARE(column(m, Qt::DisplayRole),
             (QStringList{"###- Rolety -###", "Blind", "###- Grupy rolet -###", "###- Pauza wykonania -###",
                          "Pauza wykonania"}));
}

void ConfigItemModelTest::viewsSeeEveryChange()
{
    // A view attached before the build sees the rows arrive, the pause
    // section move to the end, and renames of exactly the renamed rows.
    Targets t;
    t.fill();
    ConfigItemModel &m = t.m;
    // The tester checks the model's signals and indexes for consistency as rows change and reports
    // a breach as a test failure. Being a child of m, it is deleted with it.
    new QAbstractItemModelTester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest, &m);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    build(m);
    QCOMPARE(m.rowCount(), 17);
    QVERIFY(inserted.count() > 0);
    QCOMPARE(removed.count(), 0);
    // A section added after the pause leaves the pause out of place. The next pause build takes
    // its old rows out in one step, hence a single rowsRemoved.
    m.settingsControlPanelReady();
    m.settingsPauseReady();
    QCOMPARE(removed.count(), 1);
    QCOMPARE(m.findItem(180, 1).row(), m.rowCount() - 1);

    QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
    m.circuitNameUpdated(7, QStringLiteral("Kitchen"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), m.findItem(10, 7));
    QCOMPARE(changed.at(0).at(1).value<QModelIndex>(), m.findItem(10, 7));
    m.circuitNameUpdated(0, QStringLiteral("Header"));
    m.circuitNameUpdated(2, QStringLiteral("Not a group rename"));
    QCOMPARE(changed.count(), 1);
}

TARVO_TEST(ConfigItemModelTest)
#include "config-item-model-test.moc"
