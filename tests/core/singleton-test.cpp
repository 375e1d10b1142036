/*
 * Pins down the values that the program-wide Singleton offers: its constants, page indexes,
 * directories, colour table and accepted server versions. The tests ask for the instance through
 * getInstance and share it with the rest of the process, so a field changed here has to be put
 * back. Colours and versions are checked through data rows, the rest by direct comparison.
 */
#include "common/test-registry.h"
#include "core/singleton.h"

#include <QDir>
#include <QTest>

class SingletonTest : public QObject
{
    Q_OBJECT

private slots:
    void oneInstance()
    {
        Singleton *first = Singleton::getInstance();
        first->viewWidth = 321;
        Singleton *second = Singleton::getInstance();
        QCOMPARE(second, first);
        QCOMPARE(second->viewWidth, 321);
        // Other tests in the same process see this object too, so the marker value is taken out
        // again.
        first->viewWidth = 0;
    }

    void constants()
    {
        const Singleton *s = Singleton::getInstance();
        QCOMPARE(s->cdType, 1);
        QCOMPARE(s->cdVersion, 20);
        QCOMPARE(s->progGraphLineWidth, 10);
        QCOMPARE(s->progGraphMargin, 16);
        QCOMPARE(s->minPassLength, 8);
        QCOMPARE(s->configFileName, QStringLiteral("tarvo-panel.conf"));
        QCOMPARE(s->fontName, QStringLiteral("Helvetica"));
        QCOMPARE(s->fontNameDroid, QStringLiteral("DroidSans"));
        QCOMPARE(s->demoCertPath, QStringLiteral(":/demo/cert.crt"));
        QCOMPARE(s->demoKeyPath, QStringLiteral(":/demo/key.pem"));
        QCOMPARE(s->demoCaCertPath, QStringLiteral(":/demo/cacert.pem"));
        QCOMPARE(s->languages.value(QStringLiteral("en")), QStringLiteral("English"));
        QCOMPARE(s->languages.value(QStringLiteral("pl")), QStringLiteral("Polski"));
        QVERIFY(s->pixelRatio >= 1);
    }

    void pageIndexes()
    {
        const Singleton *s = Singleton::getInstance();
        // The indexes run from 0 to 8 without gaps or repeats. Moving one page means changing its
        // neighbours here as well.
        QCOMPARE(s->mainPageIdx, 0);
        QCOMPARE(s->stovePageIdx, 1);
        QCOMPARE(s->wateringPlanPageIdx, 2);
        QCOMPARE(s->progEditPageIdx, 3);
        QCOMPARE(s->configPageIdx, 4);
        QCOMPARE(s->demoPageIdx, 5);
        QCOMPARE(s->installPageIdx, 6);
        QCOMPARE(s->firstPageIdx, 7);
        QCOMPARE(s->authPageIdx, 8);
    }

    void directories()
    {
        const Singleton *s = Singleton::getInstance();
        const QString sep = QDir::separator();
        const QString cwd = QDir::currentPath();
        QCOMPARE(s->currentPath, cwd);
        // Directories end with a separator, so a file name can be appended directly. They start
        // from the working directory, whereas maintenanceToolPath below starts from the directory
        // of the executable.
        QCOMPARE(s->generatedDir, cwd + sep + "generatedFiles" + sep);
        QCOMPARE(s->demoPixmapsDir, cwd + sep + "demoPixmaps" + sep);
        QCOMPARE(s->configDir, cwd + sep + "config" + sep);
        QCOMPARE(s->sslDir, cwd + sep + "ssl" + sep);
        QCOMPARE(s->maintenanceToolPath, QCoreApplication::applicationDirPath() + sep + "maintenancetool");
        QVERIFY(s->destGeneratedDir.isEmpty());
        QVERIFY(s->destSslDir.isEmpty());
        QVERIFY(s->appDir.isEmpty());
        QVERIFY(!s->updateManifestUrl.isEmpty());
    }

    void colourSteps_data()
    {
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("step");
        QTest::addColumn<QColor>("colour");
        // A channel has 36 steps in three runs of 12, rising by 255/12 with the fraction dropped.
        // For channel 0, steps 0 to 11 raise green, 12 to 23 blue and 24 to 35 both. Step 3 gives
        // 4 * 21.25 = 85, and step 35 reaches white.
        QTest::newRow("0/0") << 0 << 0 << QColor(255, 21, 0);
        QTest::newRow("0/3") << 0 << 3 << QColor(255, 85, 0);
        QTest::newRow("0/11") << 0 << 11 << QColor(255, 255, 0);
        QTest::newRow("0/12") << 0 << 12 << QColor(255, 0, 21);
        QTest::newRow("0/24") << 0 << 24 << QColor(255, 21, 21);
        QTest::newRow("1/5") << 1 << 5 << QColor(127, 255, 0);
        QTest::newRow("1/12") << 1 << 12 << QColor(0, 255, 21);
        QTest::newRow("1/30") << 1 << 30 << QColor(148, 255, 148);
        QTest::newRow("2/7") << 2 << 7 << QColor(0, 170, 255);
        QTest::newRow("2/20") << 2 << 20 << QColor(191, 0, 255);
        QTest::newRow("2/24") << 2 << 24 << QColor(21, 21, 255);
        QTest::newRow("0/35") << 0 << 35 << QColor(255, 255, 255);
        QTest::newRow("1/35") << 1 << 35 << QColor(255, 255, 255);
        QTest::newRow("2/35") << 2 << 35 << QColor(255, 255, 255);
    }

    void colourSteps()
    {
        QFETCH(int, channel);
        QFETCH(int, step);
        QFETCH(QColor, colour);
        const auto &table = Singleton::getInstance()->rgbColors;
        // Sizes come first because value() returns a default for a missing entry, which would hide
        // a table that is too short.
        QCOMPARE(table.size(), 3);
        QCOMPARE(table.value(channel).size(), 36);
        QCOMPARE(table.value(channel).value(step), colour);
        QCOMPARE(table.value(channel).value(step).alpha(), 255);
    }

    void serverVersions_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<bool>("accepted");
        // The rows sit on both sides of each limit: 20 and 21 pass, 19 and 22 do not.
        QTest::newRow("20") << 20 << true;
        QTest::newRow("21") << 21 << true;
        QTest::newRow("19") << 19 << false;
        QTest::newRow("22") << 22 << false;
        QTest::newRow("0") << 0 << false;
    }

    void serverVersions()
    {
        QFETCH(int, version);
        QFETCH(bool, accepted);
        QCOMPARE(Singleton::getInstance()->isServerVersionAccepted(version), accepted);
    }
};

TARVO_TEST(SingletonTest)
#include "singleton-test.moc"
