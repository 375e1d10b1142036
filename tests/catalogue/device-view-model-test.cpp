/*
 * Builds the device list from small XML documents and checks its rows, its reset signals and how
 * renames reach it. The documents go into a DeviceMgr through feed(); settingsDeviceReady() then
 * makes the DeviceViewModel rebuild its rows from that manager, with the names taken from the
 * ActorMgr. The manager of names serves the whole class, while init() renews the other two before
 * each test, so a renamed row does not carry over. Tests that need other devices make a manager
 * and a list of their own.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"

#include "catalogue/device-mgr.h"
#include "catalogue/device-view-model.h"

#include <QAbstractItemModelTester>
#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Wraps the body in a settings document and hands over the module element, not the root. A body
// that does not parse ends the run through qFatal, since the checks after it would mean nothing.
void feed(DeviceMgr *mgr, const QString &body)
{
    QDomDocument doc;
    if (!doc.setContent(QStringLiteral("<settings><module name=\"device\">%1</module></settings>").arg(body)))
        qFatal("test document does not parse");
    mgr->settingsDeviceConfig(doc.documentElement().firstChildElement(QStringLiteral("module")));
}

// What one row must hold, compared role by role in checkRows.
struct Row
{
    QString name;
    int alignment;
    // Headers carry the type of their group here, so type alone does not tell a header from a
    // device.
    int type;
    // 0 marks a header. Devices of different types may share an id.
    int id;
    // 0 for a header, 1 for rows from datapointConfig and usbConfig, 2 for rows from
    // dovantaDevice.
    int vendor;
};

} // namespace

// The device list built from a small set of device documents.
class DeviceViewModelTest : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<ActorMgr> actorMgr{newActorMgr()};
    // Declared ahead of the model, which is handed pointers to both managers: members are
    // destroyed in reverse order, so the model goes first at the end.
    std::unique_ptr<DeviceMgr> deviceMgr;
    std::unique_ptr<DeviceViewModel> model;

    // The count is compared first, and a failed QCOMPARE returns, so the loop stays within the
    // expected rows. It returns from this helper only; the calling test goes on.
    void checkRows(const QList<Row> &rows)
    {
        QCOMPARE(model->rowCount(), rows.size());
        for (int row = 0; row < rows.size(); ++row) {
            const QModelIndex idx = model->index(row, 0);
            QCOMPARE(idx.data().toString(), rows.at(row).name);
            QCOMPARE(idx.data(Qt::TextAlignmentRole).toInt(), rows.at(row).alignment);
            QCOMPARE(idx.data(Qt::SizeHintRole).toSize(), QSize(100, 30));
            // 256 is Qt::UserRole. Writing 256 to 258 as numbers pins the role values themselves,
            // which other readers of the model depend on.
            QCOMPARE(idx.data(256).toInt(), rows.at(row).type);
            QCOMPARE(idx.data(257).toInt(), rows.at(row).id);
            QCOMPARE(idx.data(258).toInt(), rows.at(row).vendor);
            // This holds for headers too: they can be selected, so whoever handles a click must
            // expect one.
            QCOMPARE(model->flags(idx), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        }
    }

private slots:
    void init()
    {
        deviceMgr.reset(new DeviceMgr(nullptr, actorMgr.get()));
        model.reset(new DeviceViewModel(nullptr, deviceMgr.get(), actorMgr.get()));
        // Deliberately out of order, with type 20 before 10 and dimmer 5 before dimmer 1, so that
        // a list kept in document order fails. Id 5 is used by a dimmer, a blind and, further
        // down, an RGB device.
        feed(deviceMgr.get(), QStringLiteral("<datapointConfig>"
                                             "<dp actor_id=\"5\" actor_type=\"20\"/>"
                                             "<dp actor_id=\"2\" actor_type=\"10\"/>"
                                             "<dp actor_id=\"5\" actor_type=\"30\"/>"
                                             "<dp actor_id=\"4\" actor_type=\"171\" channelno=\"3\"/>"
                                             "<dp actor_id=\"1\" actor_type=\"20\"/>"
                                             "<dp actor_id=\"3\" actor_type=\"0\"/>"
                                             "</datapointConfig>"));
        feed(deviceMgr.get(), QStringLiteral("<usbConfig><usb usbno=\"1\" master=\"1\"/></usbConfig>"));
        feed(deviceMgr.get(), QStringLiteral("<dovantaDevice><d actor_id=\"5\" actor_type=\"25\"/></dovantaDevice>"));
    }

    void rowsGroupedByActorType()
    {
        // Made before the rebuild so that it watches the reset itself. The model is its parent and
        // deletes it.
        new QAbstractItemModelTester(model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest, model.get());
        QSignalSpy reset(model.get(), &QAbstractItemModel::modelReset);
        // A remote has a list name but no long kind name.
        QTest::ignoreMessage(QtWarningMsg, "ActorMgr::getActorTypeName unknown actor_type:171");
        // The message announced above must come during this test; Qt Test also fails a function
        // whose ignored message never arrives.
        model->settingsDeviceReady();
        QCOMPARE(reset.count(), 1);
        const int left = Qt::AlignLeft | Qt::AlignVCenter; // 129
        const int centre = Qt::AlignCenter;                  // 132
        QCOMPARE(left, 129);
        QCOMPARE(centre, 132);
        // Rows go by type, then by id, with a header before each type: seven devices and six
        // headers make 13 rows. The device of type 0 has none. Channel 3 of the remote is shown as
        // 4.
        checkRows({
            {"###- Obwód elektryczny -###", centre, 10, 0, 0},
            {"Nieznany obwód", left, 10, 2, 1},
            {"###- Obwód elektryczny (ściemniacz) -###", centre, 20, 0, 0},
            {"Nieznany obwód", left, 20, 1, 1},
            {"Nieznany obwód", left, 20, 5, 1},
            {"###- Obwód RGB -###", centre, 25, 0, 0},
            {"Nieznany obwód", left, 25, 5, 2},
            {"###- Roleta -###", centre, 30, 0, 0},
            {"Nieznana roleta", left, 30, 5, 1},
            {"###- Nieznany aktor typ:171 -###", centre, 171, 0, 0},
            {"Nieznany pilot kanał:4", left, 171, 4, 1},
            {"###- Bramka xComfort -###", centre, 173, 0, 0},
            {"Bramka nr:1", left, 173, 1, 1},
        });
    }

    // A second build must replace the rows, not add to them, and do so in one reset.
    void rebuildKeepsOneRowPerDevice()
    {
        model->settingsDeviceReady();
        const int rows = model->rowCount();
        QSignalSpy aboutToReset(model.get(), &QAbstractItemModel::modelAboutToBeReset);
        model->settingsDeviceReady();
        QCOMPARE(aboutToReset.count(), 1);
        QCOMPARE(model->rowCount(), rows);
    }

    // With no device left to list there is no header either.
    void onlyActorTypeZeroGivesAnEmptyList()
    {
        DeviceMgr onlyZero(nullptr, actorMgr.get());
        feed(&onlyZero, QStringLiteral("<datapointConfig><dp actor_id=\"3\" actor_type=\"0\"/></datapointConfig>"));
        DeviceViewModel empty(nullptr, &onlyZero, actorMgr.get());
        empty.settingsDeviceReady();
        QCOMPARE(empty.rowCount(), 0);
    }

    void renamesFollowTheManagers()
    {
        model->settingsDeviceReady();
        QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
        // Circuits, dimmers and RGB devices share circuit names, so one rename changes two rows
        // here, types 20 and 25, with a signal for each. Blind 5 has the same id but must keep its
        // name.
        model->circuitNameUpdated(5, QStringLiteral("Salon"));
        QCOMPARE(changed.count(), 2);
        QCOMPARE(model->getItemName(ActorDimmer, 5), QStringLiteral("Salon"));
        QCOMPARE(model->getItemName(ActorRgb, 5), QStringLiteral("Salon"));
        QCOMPARE(model->getItemName(ActorJalo, 5), QStringLiteral("Nieznana roleta"));
        QCOMPARE(model->findItem(ActorDimmer, 5).data().toString(), QStringLiteral("Salon"));
        // Signals come in row order, so the first one is for the dimmer.
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), model->findItem(ActorDimmer, 5).row());

        model->jaloNameUpdated(5, QStringLiteral("Okno tarasowe"));
        QCOMPARE(model->getItemName(ActorJalo, 5), QStringLiteral("Okno tarasowe"));
        QCOMPARE(model->getItemName(ActorDimmer, 5), QStringLiteral("Salon"));
        // No row has id 99, so no signal follows: the count stays at two for the circuit and one
        // for the blind.
        model->circuitNameUpdated(99, QStringLiteral("Nikt"));
        QCOMPARE(changed.count(), 3);
    }

    void renameSlotsCoverTheirKinds_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<int>("kind");
        QTest::newRow("window motor") << "windowMotorNameUpdated" << 40;
        QTest::newRow("window sensor") << "windowSensorNameUpdated" << 70;
        QTest::newRow("valve") << "valveNameUpdated" << 1;
        QTest::newRow("radiator") << "radiatorNameUpdated" << 152;
        QTest::newRow("motion") << "motionSensorNameUpdated" << 60;
        QTest::newRow("temperature") << "tempSensorNameUpdated" << 151;
        QTest::newRow("reed contact") << "kontraktonNameUpdated" << 161;
        QTest::newRow("heat zone") << "heatZoneNameUpdated" << 154;
        QTest::newRow("hrv") << "hrvNameUpdated" << 158;
        QTest::newRow("humidity") << "humiditySensorNameUpdated" << 155;
        QTest::newRow("meter") << "counterNameUpdated" << 175;
    }

    // Each list holds the kind under test and a circuit with the same id 6. Only the first may
    // take the new name, so a slot that went by id alone would fail.
    void renameSlotsCoverTheirKinds()
    {
        QFETCH(QString, slot);
        QFETCH(int, kind);
        DeviceMgr mgr(nullptr, actorMgr.get());
        feed(&mgr, QStringLiteral("<datapointConfig><dp actor_id=\"6\" actor_type=\"%1\"/>"
                                  "<dp actor_id=\"6\" actor_type=\"10\"/></datapointConfig>").arg(kind));
        DeviceViewModel list(nullptr, &mgr, actorMgr.get());
        list.settingsDeviceReady();
        // The slot is looked up by name at run time, so a renamed slot or changed parameters show
        // up as false here and not when compiling. In the same thread the call is direct, and the
        // name can be read at once.
        QVERIFY(QMetaObject::invokeMethod(&list, qPrintable(slot), Q_ARG(int, 6), Q_ARG(QString, QStringLiteral("Nowa"))));
        QCOMPARE(list.getItemName(actorType(kind), 6), QStringLiteral("Nowa"));
        QCOMPARE(list.getItemName(ActorCircuit, 6), QStringLiteral("Nieznany obwód"));
    }

    void lookupsOfMissingRows()
    {
        model->settingsDeviceReady();
        QVERIFY(!model->findItem(ActorJalo, 77).isValid());
        QCOMPARE(model->getItemName(ActorJalo, 77), QString());
        // A default QModelIndex has row -1, which is the number in the expected warning.
        QTest::ignoreMessage(QtWarningMsg, "DeviceViewModel::data there is no data for row: -1");
        QVERIFY(!model->data(QModelIndex()).isValid());
        QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).isValid());
    }
};

TARVO_TEST(DeviceViewModelTest)
#include "device-view-model-test.moc"
