/*
 * Checks the texts an ActorMgr gives for devices: the short names of the device list, the names
 * used when storing, and the longer descriptions of xComfort, Dovanta and Wago hardware. The
 * tables follow Qt Test's pairing: a function ending in _data adds rows, and its namesake runs
 * once per row and reads the columns by name with QFETCH. Kinds and models stand in the tables as
 * plain numbers and are converted to their enums just before the call. Expected texts are compared
 * exactly, spacing and punctuation included.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"

#include <QTest>

#include <memory>

// Device-list names and the per-family device descriptions. Managed names
// are the managers' answers for unknown ids (no managers here).
class DeviceNameTest : public QObject
{
    Q_OBJECT

private:
    // Built once with the test object and shared by all rows. A test that registered a name here
    // would change the "Nieznany ..." answers that the other rows expect.
    std::unique_ptr<ActorMgr> mgr{newActorMgr()};

private slots:
    void deviceName_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("name");
        QTest::newRow("valve") << 1 << 3 << 0 << "Nieznany zawór";
        QTest::newRow("circuit") << 10 << 3 << 0 << "Nieznany obwód";
        QTest::newRow("dimmer") << 20 << 3 << 0 << "Nieznany obwód";
        QTest::newRow("rgb") << 25 << 3 << 0 << "Nieznany obwód";
        // Circuit groups and window sensors give an empty string here, not an "unknown" text, so a
        // caller cannot count on a name being there.
        QTest::newRow("circuit group") << 11 << 3 << 0 << "";
        QTest::newRow("blind") << 30 << 3 << 0 << "Nieznana roleta";
        QTest::newRow("window motor") << 40 << 3 << 0 << "Nieznany silnik";
        QTest::newRow("motion") << 60 << 3 << 0 << "Nieznany czujnik";
        QTest::newRow("window sensor") << 70 << 3 << 0 << "";
        QTest::newRow("button") << 75 << 3 << 0 << "Nieznany włącznik";
        QTest::newRow("dusk") << 150 << 3 << 0 << "Czujnik zmierzchu";
        QTest::newRow("temperature") << 151 << 3 << 0 << "Nieznany czujnik";
        QTest::newRow("radiator") << 152 << 3 << 0 << "Nieznany radiator";
        QTest::newRow("rain") << 153 << 3 << 0 << "Czujnik deszczu";
        QTest::newRow("heat zone") << 154 << 3 << 0 << "Nieznana strefa";
        QTest::newRow("humidity") << 155 << 3 << 0 << "Nieznany czujnik";
        QTest::newRow("wind") << 156 << 3 << 0 << "Czujnik wiatru";
        QTest::newRow("hrv") << 158 << 3 << 0 << "Nieznany hrv";
        QTest::newRow("soil") << 159 << 3 << 0 << "Czujnik wilgoci gleby";
        QTest::newRow("reed contact") << 161 << 3 << 0 << "Nieznany kontrakton";
        // The channel argument counts from 0 and is shown counting from 1: 0 gives "kanał:1" and 5
        // gives "kanał:6".
        QTest::newRow("remote, channel 0") << 171 << 3 << 0 << "Nieznany pilot kanał:1";
        QTest::newRow("remote, channel 5") << 171 << 3 << 5 << "Nieznany pilot kanał:6";
        QTest::newRow("heat-zone errors") << 172 << 3 << 0 << "Błedy stref grzewczych";
        // A gateway's number is its id as passed, with nothing added: id 2 gives "nr:2".
        QTest::newRow("xc gateway") << 173 << 2 << 0 << "Bramka nr:2";
        QTest::newRow("dv gateway") << 174 << 4 << 0 << "Bramka nr:4";
        QTest::newRow("meter") << 175 << 3 << 0 << "Nieznany licznik";
        QTest::newRow("pause") << 180 << 3 << 0 << "Pauza wykonania";
        // Kinds without a name of their own, among them 0 and gaps such as 157 between wind and
        // hrv, get a text that carries the kind's number. The row label carries it too, so a
        // failure tells which kind broke.
        for (int kind : {0, 21, 26, 31, 35, 41, 50, 51, 55, 90, 157, 160})
            QTest::newRow(qPrintable(QStringLiteral("unknown %1").arg(kind)))
                << kind << 3 << 0 << QStringLiteral("Nieznane urządzenie %1").arg(kind);
    }

    void deviceName()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(int, channel);
        QFETCH(QString, name);
        // The id goes first in the call, while the table's first column is the kind.
        QCOMPARE(mgr->getDeviceName(id, actorType(kind), channel), name);
    }

    // Model 17 "CDADimmer" unless the row names another; channel 2,
    // gateway 1, data point 14.
    void xcDeviceDesc_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("desc");
        QTest::newRow("valve") << 1 << 17 << "xComfort (CDADimmer), bramka:1, datapunkt:14";
        // The text is put together from parts. Here kind 10 gives "xComfort Switch", model 16
        // "CSASwitch", then come the gateway and data point, and circuit 3, which has no name,
        // gives "pomieszczenie:Nieznany obwód".
        QTest::newRow("switch") << 10 << 16 << "xComfort Switch (CSASwitch), bramka:1, datapunkt:14, pomieszczenie:Nieznany obwód";
        QTest::newRow("dimmer") << 20 << 17 << "xComfort Dimmer (CDADimmer), bramka:1, datapunkt:14, pomieszczenie:Nieznany obwód";
        QTest::newRow("blind") << 30 << 18 << "xComfort Roleta (CJAUJalo), bramka:1, datapunkt:14";
        QTest::newRow("window motor") << 40 << 18 << "xComfort (CJAUJalo), bramka:1, datapunkt:14, obiekt:Nieznane okno";
        // For motion sensors the model decides the form: 29 has its own wording and no channel,
        // while 20 shows the channel.
        QTest::newRow("motion model 29") << 60 << 29 << "xComfort motion sensor (CBMAMotion), bramka:1, datapunkt:14";
        QTest::newRow("motion model 20") << 60 << 20 << "xComfort (CBEUBinaryInputBattery kanał:2), bramka:1, datapunkt:14";
        // These five kinds share one form: no word for the kind, the channel next to the model,
        // and no room or object at the end.
        for (int kind : {70, 153, 156, 159, 171})
            QTest::newRow(qPrintable(QStringLiteral("channel kind %1").arg(kind)))
                << kind << 20 << "xComfort (CBEUBinaryInputBattery kanał:2), bramka:1, datapunkt:14";
        QTest::newRow("button") << 75 << 48 << "xComfort Włącznik (Pilot dwukanałowy kanał:2), bramka:1, datapunkt:14, pomieszczenie:Nieznany przycisk";
        QTest::newRow("dusk") << 150 << 24 << "xComfort sensor (CAEEAnalog kanał:2), bramka:1, datapunkt:14";
        QTest::newRow("temperature") << 151 << 5 << "xComfort (CRCASensor Temperature kanał:2), bramka:1, datapunkt:14, pomieszczenie:Nieznany czujnik";
        QTest::newRow("radiator") << 152 << 65 << "xComfort (Zawór bateryjny HRV), bramka:1, datapunkt:14, pomieszczenie:Nieznany pokój";
        // A heat zone shows its input as the channel less one: channel 2 gives "wejście:1".
        QTest::newRow("heat zone") << 154 << 71 << "xComfort (CHAZ_Heat12 wejście:1), bramka:1, datapunkt:14, pomieszczenie:Nieznany pokój";
        QTest::newRow("humidity") << 155 << 51 << "xComfort (CRCASensor Humidity kanał:2), bramka:1 ,datapunkt:14";
        QTest::newRow("hrv") << 158 << 65 << "xComfort (Zawór bateryjny HRV), bramka:1, datapunkt:14, pomieszczenie:Nieznany pokój";
        QTest::newRow("reed contact") << 161 << 20 << "xComfort (CBEUBinaryInputBattery kanał:2), bramka:1, datapunkt:14, obiekt:Nieznany kontrakton";
        QTest::newRow("heat-zone errors") << 172 << 71 << "Błedy stref grzewczych, bramka:1, datapunkt:14";
        // A kind without an xComfort form of its own still shows model, gateway and data point
        // after the unknown-device text.
        QTest::newRow("blind group") << 31 << 18 << "Nieznane urządzenie (31) (CJAUJalo), bramka:1, datapunkt:14";
        // An unknown model number changes just the part in parentheses; the word for the kind
        // stays.
        QTest::newRow("unknown model") << 30 << 4 << "xComfort Roleta (Nieznany typ urządzenia), bramka:1, datapunkt:14";
    }

    void xcDeviceDesc()
    {
        QFETCH(int, kind);
        QFETCH(int, model);
        QFETCH(QString, desc);
        QCOMPARE(mgr->getXcDeviceDesc(3, actorType(kind), static_cast<DeviceTypes>(model), 2, 1, 14), desc);
    }

    // Descriptions print a remote's channel as passed, so 0 stays "kanał:0", where getDeviceName
    // would show 1. At channel 1 a heat zone's input comes down to 0.
    void xcChannelShownRaw()
    {
        QCOMPARE(mgr->getXcDeviceDesc(3, ActorPilot, XcRemote12, 0, 2, 7),
                 QStringLiteral("xComfort (Pilot 12 kanałowy bez LCD kanał:0), bramka:2, datapunkt:7"));
        QCOMPARE(mgr->getXcDeviceDesc(3, ActorHeatZone, XcHeat12, 1, 2, 7),
                 QStringLiteral("xComfort (CHAZ_Heat12 wejście:0), bramka:2, datapunkt:7, pomieszczenie:Nieznany pokój"));
    }

    // Addresses count from 0 and are shown from 1. A dimmer takes one address, so 5 is shown as
    // "6"; an RGB device takes three in a row, so 0 becomes "1-3" and 3 becomes "4-6".
    void dvDeviceDesc_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("addr");
        QTest::addColumn<QString>("desc");
        QTest::newRow("dimmer at 5") << 20 << 1 << 5 << "Dovanta (DVQUAD), slave id: 9, adres: 6";
        QTest::newRow("rgb at 0") << 25 << 2 << 0 << "Dovanta (DVLINK), slave id: 9, adres: 1-3";
        QTest::newRow("rgb, undefined model") << 25 << 0 << 3 << "Dovanta (Nie zdefiniowany typ), slave id: 9, adres: 4-6";
        // Model 0 above has a text of its own, apart from the one for an unknown number such as 7.
        // The address is still raised by one: 2 gives "(3)".
        QTest::newRow("other kind") << 10 << 7 << 2 << "Nieznane urządzenie: (Nienznay typ) slave id: (9) adres: (3)";
    }

    void dvDeviceDesc()
    {
        QFETCH(int, kind);
        QFETCH(int, model);
        QFETCH(int, addr);
        QFETCH(QString, desc);
        QCOMPARE(mgr->getDvDeviceDesc(3, actorType(kind), static_cast<DvDevTypes>(model), 9, addr), desc);
    }

    // The stored name leaves out the channel that getDeviceName adds to a remote, which makes it
    // the one fit to send back as a name. For a dusk sensor both are the same.
    void storedNameOfARemoteChannelIsTheRemotesName()
    {
        QCOMPARE(mgr->getDeviceStoredName(3, ActorPilot), QStringLiteral("Nieznany pilot"));
        QCOMPARE(mgr->getDeviceStoredName(3, ActorDuskSensor), QStringLiteral("Czujnik zmierzchu"));
        QCOMPARE(mgr->getDeviceStoredName(3, ActorCounter), QStringLiteral("Nieznany licznik"));
    }

    // A position that itself holds "%1" must come out as typed. Putting it in with arg() and then
    // calling arg() again on the result would replace that marker.
    void wgDeviceDesc()
    {
        QCOMPARE(mgr->getWgDeviceDesc(3, ActorCircuit, QStringLiteral("%1 MW12")),
                 QStringLiteral("Wago pozycja zmiennej:%1 MW12"));
    }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after the class,
// as the last line does.
TARVO_TEST(DeviceNameTest)
#include "device-name-test.moc"
