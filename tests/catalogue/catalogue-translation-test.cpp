/*
 * Installs the English translator for the whole application, then asks a fresh ActorMgr and
 * DeviceMgr for texts and expects them in English. Model names such as CDADimmer must come through
 * unchanged, and composed texts must keep their numbers in the translated sentence.
 */
#include "catalogue-fixtures.h"
#include "common/test-registry.h"

#include "catalogue/device-mgr.h"

#include <QCoreApplication>
#include <QTest>
#include <QTranslator>

#include <memory>

// The English translation reaches the catalogue's texts.
class CatalogueTranslationTest : public QObject
{
    Q_OBJECT

private:
    QTranslator translator;

private slots:
    void initTestCase()
    {
        // A failed load ends initTestCase, and QTest then skips the test functions instead of
        // comparing Polish texts with English ones.
        QVERIFY(translator.load(QStringLiteral("velmorapanel_en"), QStringLiteral(":/translations/")));
        QCoreApplication::installTranslator(&translator);
    }

    void cleanupTestCase()
    {
        // The translator is application-wide, so it is taken out again before this object and its
        // member are destroyed.
        QCoreApplication::removeTranslator(&translator);
    }

    void englishTexts()
    {
        std::unique_ptr<ActorMgr> mgr(newActorMgr());
        QCOMPARE(mgr->getActorTypeName(ActorDimmer), QStringLiteral("Electric circuit (dimmer)"));
        QCOMPARE(mgr->getCmdName(CmdNone), QStringLiteral("Choose a command..."));
        QCOMPARE(mgr->getXcDevTypeName(XcRemote2), QStringLiteral("Two-channel remote"));
        QCOMPARE(mgr->getXcDevTypeName(XcDimmer), QStringLiteral("CDADimmer"));
        QCOMPARE(mgr->getPauseTimeString(90), QStringLiteral("1 minutes 30 seconds"));
        QCOMPARE(mgr->getXcDeviceDesc(1, ActorJalo, XcJalo, 0, 2, 3),
                 QStringLiteral("xComfort Blind (CJAUJalo), gateway:2, data point:3"));
        // Declared after the manager it points to, so it is destroyed first.
        DeviceMgr devices(nullptr, mgr.get());
        QTest::ignoreMessage(QtWarningMsg, "DeviceMgr::getLastDate there is no device actor_type:30 actor_id:1");
        QCOMPARE(devices.getLastDate(ActorJalo, 1), QStringLiteral("Unknown device"));
    }
};

TARVO_TEST(CatalogueTranslationTest)
#include "catalogue-translation-test.moc"
