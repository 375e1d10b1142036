/*
 * Checks that the manager's name, LED circuit and list lookups are answered by whichever model is
 * registered with its directory. Before each test a fake model, a directory and a manager are set
 * up again, linked by raw pointers, and the tests compare the manager's Polish texts. Records put
 * into the fake after registration must show, and removing the source must turn the same questions
 * into unknown-id answers.
 */
#include "catalogue-fixtures.h"
#include "common/fake-actor-source.h"
#include "common/test-registry.h"

#include <QListWidget>
#include <QTest>

// The catalogue reaches the domain models only through the actor directory:
// a registered model's answers show, a kind no domain has registered answers
// as an unknown id.
class ActorDirectoryTest : public QObject
{
    Q_OBJECT

private:
    // Members are destroyed in reverse order, so the manager goes before the directory it points
    // to, and the directory before the model.
    FakeActorSource models;
    std::unique_ptr<ActorDirectory> directory;
    std::unique_ptr<ActorMgr> mgr;

private slots:
    void init()
    {
        models = FakeActorSource();
        models.names[{ActorCircuit, 4}] = QStringLiteral("Kinkiet");
        models.names[{ActorJalo, 2}] = QStringLiteral("Roleta salon");
        models.names[{ActorRadiator, 9}] = QStringLiteral("Grzejnik łazienka");
        // Drops the old manager while the directory it was given still exists; the next assignment
        // destroys that directory.
        mgr.reset();
        directory = std::make_unique<ActorDirectory>();
        // ActorRadiator is left out on purpose of the data: the fake holds a name for radiator 9,
        // yet the lookup must not reach it.
        directory->addSource(&models, {ActorCircuit, ActorJalo});
        mgr.reset(new ActorMgr(nullptr, directory.get()));
    }

    void namesComeFromRegisteredKindsOnly_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("circuit") << int(ActorCircuit) << 4 << "Kinkiet";
        QTest::newRow("dimmer reads the circuit") << int(ActorDimmer) << 4 << "Kinkiet";
        QTest::newRow("circuit not held") << int(ActorCircuit) << 5 << "Nieznany obwód";
        QTest::newRow("blind") << int(ActorJalo) << 2 << "Roleta salon";
        QTest::newRow("kind not registered") << int(ActorRadiator) << 9 << "Nieznany radiator";
    }

    void namesComeFromRegisteredKindsOnly()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, name);
        QCOMPARE(mgr->getDeviceName(id, actorType(kind), 0), name);
    }

    void recordsFillPickersAndRemovedSourcesAnswerNothing()
    {
        ActorRecord led{4, QStringLiteral("Kinkiet"), VendorDovanta};
        led.dimmer = true;
        ActorRecord plain{6, QStringLiteral("Sufit"), VendorXComfort};
        models.records[ActorCircuit] = {led, plain};
        // Circuit 6 is missing because its dimmer flag was not set. The extra parentheses keep the
        // macro from splitting the map literal at its commas.
        QCOMPARE(mgr->getLedCircuits(), (QMap<int, QString>{{4, QStringLiteral("Kinkiet")}}));
        QListWidget list;
        mgr->fillInActorListWidget(&list, 5);
        QCOMPARE(list.count(), 2);
        QCOMPARE(list.item(1)->text(), QStringLiteral("Sufit"));

        directory->removeSource(&models);
        QVERIFY(mgr->getLedCircuits().isEmpty());
        QCOMPARE(mgr->getDeviceName(4, ActorCircuit, 0), QStringLiteral("Nieznany obwód"));
        QVERIFY(!directory->record(ActorCircuit, 4));
    }
};

TARVO_TEST(ActorDirectoryTest)
#include "actor-mgr-lookups-test.moc"
