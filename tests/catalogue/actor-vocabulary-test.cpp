/*
 * Pins the Polish texts an ActorMgr gives for actor kinds, single actors and device model codes.
 * Plain integers from the data tables are cast to the enums, so codes without a listed text can be
 * asked for as well. The manager has no directory behind it, which makes a managed actor's name
 * the fallback text of its domain. Unknown kinds must also log a warning, and the tests announce
 * that warning before they make the call.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"

#include <QTest>

#include <memory>

// Actor kinds, actor names and device model names.
class ActorVocabularyTest : public QObject
{
    Q_OBJECT

private:
    // One manager serves every row, since the tests only ask it for texts. It is created without a
    // parent, so the unique_ptr is its sole owner.
    std::unique_ptr<ActorMgr> mgr{newActorMgr()};

private slots:
    void actorTypeName_data()
    {
        // The column types must match what the rows stream in and what QFETCH reads back. String
        // literals are stored by QTest as QString, which is why the name column is a QString.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Brak typu urządzenia";
        QTest::newRow("1") << 1 << "Zawór nawadniania";
        QTest::newRow("10") << 10 << "Obwód elektryczny";
        // Kinds 11, 21 and 26 share one group text, and 55 and 154 share another, so a type name
        // cannot be mapped back to a single kind.
        QTest::newRow("11") << 11 << "Grupa obwodów";
        QTest::newRow("20") << 20 << "Obwód elektryczny (ściemniacz)";
        QTest::newRow("21") << 21 << "Grupa obwodów";
        QTest::newRow("25") << 25 << "Obwód RGB";
        QTest::newRow("26") << 26 << "Grupa obwodów";
        QTest::newRow("30") << 30 << "Roleta";
        QTest::newRow("31") << 31 << "Grupa rolet";
        QTest::newRow("40") << 40 << "Silnik okna";
        QTest::newRow("41") << 41 << "Grupa silników okna";
        QTest::newRow("50") << 50 << "Okno";
        QTest::newRow("51") << 51 << "Grupa okien";
        QTest::newRow("55") << 55 << "Ogrzewanie";
        QTest::newRow("60") << 60 << "Czujnik ruchu";
        QTest::newRow("70") << 70 << "Czujnik okna";
        QTest::newRow("75") << 75 << "Przycisk";
        QTest::newRow("90") << 90 << "Funkcja VRM";
        QTest::newRow("150") << 150 << "Czujnik zmierzchu";
        QTest::newRow("151") << 151 << "Czujnik temperatury";
        QTest::newRow("152") << 152 << "Radiator";
        QTest::newRow("153") << 153 << "Czujnik deszczu";
        QTest::newRow("154") << 154 << "Ogrzewanie";
        QTest::newRow("155") << 155 << "Czujnik wilgotności";
        QTest::newRow("156") << 156 << "Czujnik wiatru";
        QTest::newRow("157") << 157 << "Obiekt";
        QTest::newRow("158") << 158 << "Zawór bateryjny (HRV)";
        QTest::newRow("161") << 161 << "Kontrakton";
        QTest::newRow("173") << 173 << "Bramka xComfort";
        QTest::newRow("174") << 174 << "Bramka Dovanta";
        QTest::newRow("180") << 180 << "Pauza wykonania";
    }

    void actorTypeName()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        QCOMPARE(mgr->getActorTypeName(actorType(kind)), name);
    }

    void actorTypeNameUnknown_data()
    {
        QTest::addColumn<int>("kind");
        // Kinds 35 and 175 have no type name, although getActorName answers for both of them. The
        // list also covers a gap between listed codes (2), a negative code and one far above the
        // range.
        for (int kind : {35, 80, 100, 110, 120, 130, 159, 160, 170, 171, 172, 175, 2, -1, 999})
            QTest::newRow(qPrintable(QString::number(kind))) << kind;
    }

    void actorTypeNameUnknown()
    {
        QFETCH(int, kind);
        const QString warning = QStringLiteral("ActorMgr::getActorTypeName unknown actor_type:%1").arg(kind);
        // The expected message has to be registered before the call that logs it. QTest fails the
        // row if the message never arrives, so this checks the warning as well as hiding it. For
        // kind 35 the warning ends in "actor_type:35" and the returned text is "Nieznany aktor
        // typ:35".
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QCOMPARE(mgr->getActorTypeName(actorType(kind)), QStringLiteral("Nieznany aktor typ:%1").arg(kind));
    }

    // Without domain managers every managed actor is unknown to its manager,
    // so the name is that manager's answer for an unknown id.
    void actorName_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("none") << 0 << "Brak typu urządzenia";
        QTest::newRow("valve") << 1 << "Nieznany zawór";
        QTest::newRow("circuit") << 10 << "Nieznany obwód";
        // An empty name is the expected answer here, not a missing expectation: the circuit, blind
        // and motor groups, the window sensor and the panel function give no text and no fallback.
        // The window group differs and does have an unknown text.
        QTest::newRow("circuit group") << 11 << "";
        QTest::newRow("dimmer") << 20 << "Nieznany obwód";
        QTest::newRow("dimmer group") << 21 << "";
        QTest::newRow("rgb") << 25 << "Nieznany obwód";
        QTest::newRow("rgb group") << 26 << "";
        QTest::newRow("blind") << 30 << "Nieznana roleta";
        QTest::newRow("blind group") << 31 << "";
        QTest::newRow("watched window") << 35 << "Nieznane okno";
        QTest::newRow("window motor") << 40 << "Nieznany silnik";
        QTest::newRow("motor group") << 41 << "";
        QTest::newRow("window") << 50 << "Nieznane okno";
        QTest::newRow("window group") << 51 << "Nieznana grupa okien";
        QTest::newRow("heating") << 55 << "Nieznany pokój";
        QTest::newRow("motion") << 60 << "Nieznany czujnik";
        QTest::newRow("window sensor") << 70 << "";
        QTest::newRow("panel function") << 90 << "";
        // Dusk, rain, wind and pause answer with their type name even though the id is unknown,
        // because their name does not depend on an id.
        QTest::newRow("dusk") << 150 << "Czujnik zmierzchu";
        QTest::newRow("temperature") << 151 << "Nieznany czujnik";
        QTest::newRow("radiator") << 152 << "Nieznany radiator";
        QTest::newRow("rain") << 153 << "Czujnik deszczu";
        QTest::newRow("heat zone") << 154 << "Nieznana strefa";
        QTest::newRow("humidity") << 155 << "Nieznany czujnik";
        QTest::newRow("wind") << 156 << "Czujnik wiatru";
        QTest::newRow("object") << 157 << "Nieznany obiekt";
        QTest::newRow("hrv") << 158 << "Nieznany hrv";
        QTest::newRow("reed contact") << 161 << "Nieznany kontrakton";
        QTest::newRow("meter") << 175 << "Nieznany licznik";
        QTest::newRow("pause") << 180 << "Pauza wykonania";
    }

    void actorName()
    {
        QFETCH(int, kind);
        QFETCH(QString, name);
        // Id 7 stands for any id that is not held; with no directory behind the manager, the kind
        // alone decides the text.
        QCOMPARE(mgr->getActorName(actorType(kind), 7), name);
    }

    void actorNameUnknown_data()
    {
        QTest::addColumn<int>("kind");
        // Kinds 75, 173 and 174 have a type name but no actor name, so a kind known to
        // getActorTypeName can still end in the unknown branch here.
        for (int kind : {75, 80, 100, 110, 120, 130, 159, 160, 170, 171, 172, 173, 174, 3, 999})
            QTest::newRow(qPrintable(QString::number(kind))) << kind;
    }

    void actorNameUnknown()
    {
        QFETCH(int, kind);
        // The id 12 is written into both expected texts and must match the id passed below; only
        // the kind is filled in. Kind 3 gives "Nieznany aktor typ:3 id:12".
        const QString warning =
            QStringLiteral("ActorMgr::getActorName::getActorName unknown actor_type:%1 actor_id:12").arg(kind);
        QTest::ignoreMessage(QtWarningMsg, qPrintable(warning));
        QCOMPARE(mgr->getActorName(actorType(kind), 12),
                 QStringLiteral("Nieznany aktor typ:%1 id:12").arg(kind));
    }

    void fixedNamesIgnoreTheId()
    {
        // Zero and a negative id are included to show that no range check on the id comes before
        // the fixed names.
        for (int id : {0, 1, 42, -5}) {
            QCOMPARE(mgr->getActorName(ActorRainSensor, id), QStringLiteral("Czujnik deszczu"));
            QCOMPARE(mgr->getActorName(ActorPause, id), QStringLiteral("Pauza wykonania"));
            // Compares two kinds with each other instead of with a literal, so the check holds
            // whatever the window fallback text is, as long as both kinds share it.
            QCOMPARE(mgr->getActorName(ActorLogicWindow, id), mgr->getActorName(ActorWindow, id));
        }
    }

    void xcDevTypeName_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << 0 << "Nie zdefiniowane";
        QTest::newRow("1") << 1 << "CTAASingle";
        QTest::newRow("2") << 2 << "CTAADual";
        QTest::newRow("3") << 3 << "CTAAQuad";
        QTest::newRow("5") << 5 << "CRCASensor Temperature";
        QTest::newRow("16") << 16 << "CSASwitch";
        QTest::newRow("17") << 17 << "CDADimmer";
        QTest::newRow("18") << 18 << "CJAUJalo";
        QTest::newRow("19") << 19 << "CBEUBinaryInput230";
        QTest::newRow("20") << 20 << "CBEUBinaryInputBattery";
        QTest::newRow("23") << 23 << "CTEUSensor";
        QTest::newRow("24") << 24 << "CAEEAnalog";
        QTest::newRow("25") << 25 << "CAAEAnalog";
        QTest::newRow("26") << 26 << "Room Manager";
        QTest::newRow("27") << 27 << "CJAUJaloSecure";
        QTest::newRow("29") << 29 << "CBMAMotion";
        QTest::newRow("48") << 48 << "Pilot dwukanałowy";
        QTest::newRow("49") << 49 << "Pilot 12 kanałowy bez LCD";
        QTest::newRow("50") << 50 << "Pilot 12 kanałowy z LCD";
        QTest::newRow("51") << 51 << "CRCASensor Humidity";
        QTest::newRow("65") << 65 << "Zawór bateryjny HRV";
        QTest::newRow("71") << 71 << "CHAZ_Heat12";
        QTest::newRow("74") << 74 << "CSASwitch NG";
        // Codes 4 and 28 are holes inside the listed range and -1 lies below it. All three must
        // reach the same fallback, so a lookup that only checked the lowest and highest code would
        // fail here.
        QTest::newRow("4 unknown") << 4 << "Nieznany typ urządzenia";
        QTest::newRow("28 unknown") << 28 << "Nieznany typ urządzenia";
        QTest::newRow("-1 unknown") << -1 << "Nieznany typ urządzenia";
    }

    void xcDevTypeName()
    {
        QFETCH(int, code);
        QFETCH(QString, name);
        QCOMPARE(mgr->getXcDevTypeName(static_cast<DeviceTypes>(code)), name);
    }

    void dvModelNames_data()
    {
        // One code feeds two lookups whose fallbacks differ: for code 0 the device type reads "Nie
        // zdefiniowany typ" while the gateway name reads "Nieznany typ". Codes 1 and 2 give the
        // same model name in both.
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("devTypeName");
        QTest::addColumn<QString>("gatewayName");
        QTest::newRow("0") << 0 << "Nie zdefiniowany typ" << "Nieznany typ";
        QTest::newRow("1") << 1 << "DVQUAD" << "DVQUAD";
        QTest::newRow("2") << 2 << "DVLINK" << "DVLINK";
        QTest::newRow("7") << 7 << "Nienznay typ" << "Nieznany typ";
        QTest::newRow("-3") << -3 << "Nienznay typ" << "Nieznany typ";
    }

    void dvModelNames()
    {
        QFETCH(int, code);
        QFETCH(QString, devTypeName);
        QFETCH(QString, gatewayName);
        QCOMPARE(mgr->getDvDevTypeName(static_cast<DvDevTypes>(code)), devTypeName);
        QCOMPARE(mgr->getDvGatewayName(static_cast<DvDevTypes>(code)), gatewayName);
    }

    void ruleAndBindingNamesComeFromTheirManagers()
    {
        // These names come through the manager as well, and with no models behind it each id falls
        // back to the unknown text for an event or a binding.
        QCOMPARE(mgr->getLogicConfigName(3), QStringLiteral("Nieznane zdarzenie"));
        QCOMPARE(mgr->getLogicName(1), QStringLiteral("Nieznane zdarzenie"));
        QCOMPARE(mgr->getMotionConfigTypeName(1), QStringLiteral("Nieznane przypisanie"));
    }
};

TARVO_TEST(ActorVocabularyTest)
#include "actor-vocabulary-test.moc"
