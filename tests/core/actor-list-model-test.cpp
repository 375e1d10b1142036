/*
 * Checks a flat list model of actors through a subclass that makes its row helpers callable. Most
 * tests fill a fresh model with the same five sample rows, call a helper, then compare the row
 * names and the recorded model signals. Signal spies are created before the calls they watch, and
 * each expected warning is announced to QtTest just before the call that logs it, since a warning
 * that stays out fails the test.
 */
#include "common/test-registry.h"

#include "core/actor-list-model.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>

namespace {

// The base with its row helpers open to the test.
class List : public ActorListModel
{
public:
    using ActorListModel::ActorListModel;
    using ActorListModel::appendItems;
    using ActorListModel::createIndex;
    using ActorListModel::insertItems;
    using ActorListModel::removeItems;
    using ActorListModel::renameActors;
    using ActorListModel::renameItem;
    using ActorListModel::resetItems;
};

// Each row is actor type, vendor, actor id and name; the headers have vendor and id 0. Hall, Salon
// and Terrace share id 5 under different types, so a lookup by id alone would hit the wrong row.
const QVector<ActorListItem> sample{
    {10, 0, 0, "Circuits"}, {10, 1, 5, "Hall"}, {20, 2, 5, "Salon"}, {30, 0, 0, "Blinds"}, {30, 1, 5, "Terrace"},
};

QStringList names(const QAbstractItemModel &m)
{
    QStringList list;
    for (int r = 0; r < m.rowCount(); ++r)
        list << m.index(r, 0).data().toString();
    return list;
}

// The rows named by the recorded dataChanged signals, in order. A signal that spans several rows
// or carries other roles than DisplayRole turns the whole result into {-1}, which matches no
// expected list.
QList<int> changedRows(const QSignalSpy &spy)
{
    QList<int> rows;
    for (const QList<QVariant> &args : spy) {
        const auto top = args.at(0).value<QModelIndex>();
        const auto bottom = args.at(1).value<QModelIndex>();
        if (top.row() != bottom.row() || args.at(2).value<QVector<int>>() != QVector<int>{Qt::DisplayRole})
            return {-1};
        rows << top.row();
    }
    return rows;
}

} // namespace

// The base of the actor lists: rows, roles and the signals of its helpers.
class ActorListModelTest : public QObject
{
    Q_OBJECT

private slots:
    // The spy stores signal arguments as QVariant, so the role list of dataChanged needs a
    // registered type.
    void initTestCase() { qRegisterMetaType<QVector<int>>(); }

    void rolesKeepTheirNumbers()
    {
        QCOMPARE(int(ActorListModel::NameRole), int(Qt::DisplayRole));
        // Two names for one number, Qt::UserRole: code that asks for a plain id gets the actor
        // type here.
        QCOMPARE(int(ActorListModel::IdRole), 256);
        QCOMPARE(int(ActorListModel::ActorTypeRole), 256);
        QCOMPARE(int(ActorListModel::ActorIdRole), 257);
        QCOMPARE(int(ActorListModel::VendorRole), 258);

        List m;
        const QHash<int, QByteArray> roles = m.roleNames();
        QCOMPARE(roles.value(Qt::DisplayRole), QByteArray("name"));
        QCOMPARE(roles.value(256), QByteArray("actorType"));
        QCOMPARE(roles.value(257), QByteArray("actorId"));
        QCOMPARE(roles.value(258), QByteArray("vendor"));
        // Qt's default role names must survive beside the model's own.
        QCOMPARE(roles.value(Qt::ToolTipRole), QByteArray("toolTip"));
    }

    void rowsAnswerThroughTheRoles()
    {
        List m;
        m.resetItems(sample);
        const QModelIndex header = m.index(3, 0);
        const QModelIndex blind = m.index(4, 0);
        QCOMPARE(blind.data(ActorListModel::NameRole).toString(), QStringLiteral("Terrace"));
        QCOMPARE(blind.data(ActorListModel::ActorTypeRole).toInt(), 30);
        QCOMPARE(blind.data(ActorListModel::ActorIdRole).toInt(), 5);
        QCOMPARE(blind.data(ActorListModel::VendorRole).toInt(), 1);
        QCOMPARE(header.data(ActorListModel::ActorIdRole).toInt(), 0);
        QCOMPARE(header.data(ActorListModel::VendorRole).toInt(), 0);
        // Alignment flags as a number: 129 is AlignLeft (1) plus AlignVCenter (128), and 132 for
        // headers is AlignHCenter (4) plus AlignVCenter.
        QCOMPARE(blind.data(Qt::TextAlignmentRole).toInt(), 129);
        QCOMPARE(header.data(Qt::TextAlignmentRole).toInt(), 132);
        QCOMPARE(header.data(Qt::SizeHintRole).toSize(), QSize(100, 30));
        QVERIFY(!blind.data(Qt::DecorationRole).isValid());
        QVERIFY(!blind.data(Qt::EditRole).isValid());
        QCOMPARE(m.flags(header), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QCOMPARE(m.flags(blind), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        QVERIFY(m.item(3)->isHeader());
        QVERIFY(!m.item(4)->isHeader());
        // Type and id must both match: id 5 is also in rows 1 and 4, but only row 2 has type 20.
        // Id 0 finds the header of a type, and -1 means no row.
        QCOMPARE(m.findRow(20, 5), 2);
        QCOMPARE(m.findRow(30, 0), 3);
        QCOMPARE(m.findRow(20, 6), -1);
    }

    void resetAnnouncesItself()
    {
        List m;
        // The tester checks the model's consistency at every signal and reports through QtTest;
        // the model owns it as its child.
        new QAbstractItemModelTester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest, &m);
        QSignalSpy aboutToReset(&m, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        m.resetItems(sample);
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(reset.count(), 1);
        // A reset stands alone: views that also got row insertions would count the rows twice.
        QCOMPARE(inserted.count(), 0);
        QCOMPARE(m.rowCount(), sample.size());
        m.resetItems({});
        QCOMPARE(reset.count(), 2);
        QCOMPARE(m.rowCount(), 0);
    }

    void insertAndRemoveAnnounceTheirRows()
    {
        List m;
        new QAbstractItemModelTester(&m, QAbstractItemModelTester::FailureReportingMode::QtTest, &m);
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
        QSignalSpy reset(&m, &QAbstractItemModel::modelReset);

        // The tail goes in first, as rows 0 to 1, and the other three then go before it, as rows 0
        // to 2. Arguments 1 and 2 of rowsInserted are the first and last row, both inclusive.
        m.appendItems(sample.mid(3));
        m.insertItems(0, sample.mid(0, 3));
        QCOMPARE(names(m), (QStringList{"Circuits", "Hall", "Salon", "Blinds", "Terrace"}));
        QCOMPARE(inserted.count(), 2);
        QCOMPARE(inserted.at(0).at(1).toInt(), 0);
        QCOMPARE(inserted.at(0).at(2).toInt(), 1);
        QCOMPARE(inserted.at(1).at(1).toInt(), 0);
        QCOMPARE(inserted.at(1).at(2).toInt(), 2);

        m.insertItems(2, {{25, 2, 9, "Rgb"}});
        QCOMPARE(names(m), (QStringList{"Circuits", "Hall", "Rgb", "Salon", "Blinds", "Terrace"}));
        QCOMPARE(inserted.last().at(1).toInt(), 2);
        QCOMPARE(inserted.last().at(2).toInt(), 2);

        // The arguments are first row and count, while the signal gives first and last: 1 and 3
        // here, as 1 + 3 - 1 = 3. Hall, Rgb and Salon go.
        m.removeItems(1, 3);
        QCOMPARE(names(m), (QStringList{"Circuits", "Blinds", "Terrace"}));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(removed.at(0).at(1).toInt(), 1);
        QCOMPARE(removed.at(0).at(2).toInt(), 3);

        // Nothing to add or remove: no signal.
        m.appendItems({});
        // An empty range has no last row to announce, so the counts below stay at those of the
        // earlier calls.
        m.removeItems(0, 0);
        QCOMPARE(inserted.count(), 3);
        QCOMPARE(removed.count(), 1);
        QCOMPARE(reset.count(), 0);
    }

    void helpersOutOfRangeChangeNothing()
    {
        List m;
        m.resetItems(sample);
        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        QTest::ignoreMessage(QtWarningMsg, "ActorListModel: no row 6 to insert before");
        m.insertItems(6, {{10, 1, 8, "Late"}});
        QTest::ignoreMessage(QtWarningMsg, "ActorListModel: no row -1 to insert before");
        m.insertItems(-1, {{10, 1, 8, "Early"}});
        QTest::ignoreMessage(QtWarningMsg, "ActorListModel: no rows 4..5 to remove");
        // Row 4 exists but row 5 does not, and the removal is refused as a whole instead of being
        // cut to the rows there are.
        m.removeItems(4, 2);
        QTest::ignoreMessage(QtWarningMsg, "ActorListModel: no rows -1..0 to remove");
        m.removeItems(-1, 2);
        QVERIFY(!m.renameItem(5, QStringLiteral("Nobody")));
        QVERIFY(!m.renameItem(-1, QStringLiteral("Nobody")));
        QCOMPARE(inserted.count() + removed.count() + changed.count(), 0);
        QCOMPARE(names(m), (QStringList{"Circuits", "Hall", "Salon", "Blinds", "Terrace"}));
    }

    void renameAnnouncesExactlyTheRenamedRows()
    {
        List m;
        m.resetItems(sample);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);

        // Renames the rows with id 5 whose type is in the set and returns how many changed.
        // Terrace has id 5 too, but its type 30 is not in the set.
        QCOMPARE(m.renameActors({10, 20}, 5, QStringLiteral("Kitchen")), 2);
        QCOMPARE(changedRows(changed), (QList<int>{1, 2}));
        QCOMPARE(names(m), (QStringList{"Circuits", "Kitchen", "Kitchen", "Blinds", "Terrace"}));

        // The same name again, another kind, an id without a row: nothing.
        changed.clear();
        // A row that already has the name is neither counted nor announced, so views do not
        // repaint for nothing.
        QCOMPARE(m.renameActors({10, 20}, 5, QStringLiteral("Kitchen")), 0);
        QCOMPARE(m.renameActors({40}, 5, QStringLiteral("Motor")), 0);
        QCOMPARE(m.renameActors({30}, 7, QStringLiteral("Nobody")), 0);
        QCOMPARE(changed.count(), 0);

        // Works by row and not by id, so it reaches a header as well.
        QVERIFY(m.renameItem(3, QStringLiteral("Rolety")));
        QCOMPARE(changedRows(changed), QList<int>{3});
        QCOMPARE(m.item(3)->name, QStringLiteral("Rolety"));
        QCOMPARE(m.index(4, 0).data().toString(), QStringLiteral("Terrace"));
    }

    void outOfRangeIndexesAnswerSafely()
    {
        List m;
        m.resetItems(sample);
        // The list is flat: a row used as a parent has no children.
        QCOMPARE(m.rowCount(m.index(0, 0)), 0);
        QVERIFY(!m.index(5, 0).isValid());
        QVERIFY(!m.index(0, 1).isValid());
        QVERIFY(!m.item(5));
        QVERIFY(!m.item(-1));

        QTest::ignoreMessage(QtWarningMsg, "ActorListModel::data there is no data for row: -1");
        QVERIFY(!m.data(QModelIndex()).isValid());
        QTest::ignoreMessage(QtWarningMsg, "ActorListModel::data there is no data for row: 7");
        // index() gives an invalid index for a row past the end, so createIndex makes one that
        // names row 7 and reaches the range check in data().
        QVERIFY(!m.data(m.createIndex(7, 0), ActorListModel::ActorTypeRole).isValid());
        QCOMPARE(m.flags(QModelIndex()), Qt::NoItemFlags);

        // An index of another model with a row this list holds.
        QStandardItemModel other(9, 1);
        // Row 1 is within this list's range, so only a check of the index's model can turn it
        // down.
        const QModelIndex foreign = other.index(1, 0);
        QTest::ignoreMessage(QtWarningMsg, "ActorListModel::data there is no data for row: 1");
        QVERIFY(!m.data(foreign).isValid());
        QCOMPARE(m.flags(foreign), Qt::NoItemFlags);

        // A row that went away leaves an index that no longer answers.
        const QModelIndex last = m.index(4, 0);
        // A plain QModelIndex is not updated by the removal: it still says row 4, while the list
        // now ends at row 3.
        m.removeItems(4, 1);
        QTest::ignoreMessage(QtWarningMsg, "ActorListModel::data there is no data for row: 4");
        QVERIFY(!m.data(last).isValid());
        QCOMPARE(m.flags(last), Qt::NoItemFlags);
    }
};

TARVO_TEST(ActorListModelTest)
#include "actor-list-model-test.moc"
