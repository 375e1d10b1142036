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
    void pauseSectionOnceAndLast_data();
    void pauseSectionOnceAndLast();
    void clearEmptiesForTheNextBuild();
    void viewsSeeEveryChange();
};

namespace {
void build(ConfigItemModel &m)
{
    m.addCircuitSections({{20, 2, 4, "Dimmer"}, {10, 1, 7, "Plain"}, {25, 2, 9, "Rgb"}}, {{21, 2, 2, "Group"}});
    m.addWindowMotorSections({{40, 1, 3, "Motor"}}, {});
    m.addJaloSections({{30, 1, 5, "Blind"}}, {{31, 1, 1, "Blinds"}});
    m.addControlPanelSection({{90, 0, 8, "Scene"}});
    m.settingsPauseReady();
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
    ConfigItemModel m(nullptr, nullptr, nullptr, nullptr, nullptr);
    build(m);
    QCOMPARE(column(m, Qt::DisplayRole),
             (QStringList{"###- Obwody elektryczne -###", "Dimmer", "Plain", "Rgb", "###- Grupy obwodów -###", "Group",
                          "###- Silniki okien -###", "Motor", "###- Grupy silników okien -###", "###- Rolety -###",
                          "Blind", "###- Grupy rolet -###", "Blinds", "###- Funkcje Wirtualnego Room Manager -###",
                          "Scene", "###- Pauza wykonania -###", "Pauza wykonania"}));
    QCOMPARE(column(m, Qt::UserRole),
             (QStringList{"10", "20", "10", "25", "11", "21", "40", "40", "41", "30", "30", "31", "31", "90", "90",
                          "180", "180"}));
}

void ConfigItemModelTest::emptyInstallationHasHeadersAndPause()
{
    ConfigItemModel m(nullptr, nullptr, nullptr, nullptr, nullptr);
    m.addCircuitSections({}, {});
    m.addWindowMotorSections({}, {});
    m.addJaloSections({}, {});
    m.addControlPanelSection({});
    m.settingsPauseReady();
    QCOMPARE(m.rowCount(), 9);
    QCOMPARE(m.data(m.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("###- Grupy obwodów -###"));
    QCOMPARE(m.data(m.index(2, 0), Qt::DisplayRole).toString(), QStringLiteral("###- Silniki okien -###"));
}

void ConfigItemModelTest::lookupsAndRoles()
{
    ConfigItemModel m(nullptr, nullptr, nullptr, nullptr, nullptr);
    build(m);
    QCOMPARE(m.findItem(10, 0).row(), 0);
    QCOMPARE(m.findItem(20, 4).row(), 1);
    QVERIFY(!m.findItem(10, 4).isValid());
    QCOMPARE(m.getItemName(25, 9), QStringLiteral("Rgb"));
    QVERIFY(m.getItemName(30, 6).isEmpty());
    const QModelIndex pause = m.findItem(180, 1);
    QCOMPARE(m.data(pause, Qt::TextAlignmentRole).toInt(), 129);
    QCOMPARE(m.data(m.index(pause.row() - 1, 0), Qt::TextAlignmentRole).toInt(), 132);
    QCOMPARE(m.data(pause, Qt::SizeHintRole).toSize(), QSize(100, 30));
    QCOMPARE(m.data(m.findItem(40, 3), Qt::UserRole + 1).toInt(), 3);
    QCOMPARE(m.data(m.findItem(20, 4), Qt::UserRole + 2).toInt(), 2);
    QVERIFY(!m.data(pause, Qt::ToolTipRole).isValid());
    QCOMPARE(m.flags(m.index(0, 0)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("there is no data for row:"));
    QVERIFY(!m.data(m.index(99, 0), Qt::DisplayRole).isValid());
}

void ConfigItemModelTest::renamesFollowOnlyTheirKinds()
{
    ConfigItemModel m(nullptr, nullptr, nullptr, nullptr, nullptr);
    build(m);
    m.circuitNameUpdated(7, QStringLiteral("Kitchen"));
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
    ConfigItemModel m(nullptr, nullptr, nullptr, nullptr, nullptr);
    m.addCircuitSections({{10, 1, 7, "Plain"}}, {});
    for (int i = 0; i < before; ++i)
        m.settingsPauseReady();
    if (after) {
        m.addControlPanelSection({{90, 0, 8, "Scene"}});
        for (int i = 0; i < after; ++i)
            m.settingsPauseReady();
    }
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
    ConfigItemModel m(nullptr, nullptr, nullptr, nullptr, nullptr);
    build(m);
    QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
    m.clear();
    QCOMPARE(reset.count(), 1);
    QCOMPARE(m.rowCount(), 0);
    QVERIFY(!m.findItem(20, 4).isValid());
    m.addJaloSections({{30, 1, 5, "Blind"}}, {});
    m.settingsPauseReady();
    QCOMPARE(column(m, Qt::DisplayRole),
             (QStringList{"###- Rolety -###", "Blind", "###- Grupy rolet -###", "###- Pauza wykonania -###",
                          "Pauza wykonania"}));
}

void ConfigItemModelTest::viewsSeeEveryChange()
{
    // A view attached before the build sees the rows arrive, the pause
    // section move to the end, and renames of exactly the renamed rows.
    ConfigItemModel m(nullptr, nullptr, nullptr, nullptr, nullptr);
    new QAbstractItemModelTester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest, &m);
    QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
    build(m);
    QCOMPARE(m.rowCount(), 17);
    QVERIFY(inserted.count() > 0);
    QCOMPARE(removed.count(), 0);
    m.addControlPanelSection({});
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
