/*
 * Runs Helper's picture dictionary, icon keys, home icons and destination numbers against PNG
 * files written into a temporary folder. initTestCase points the Singleton's picture folders
 * there, the tests write coloured files and register them with pixToDict, and dictToPix copies
 * them back so that size and colour show which file was read. The dictionary and the destination
 * map are shared state, so init empties both before each test and each data row. The files on disk
 * are not removed in between, which is why a test writes the pictures it needs itself. Expected
 * log lines are declared before the call that logs them.
 */
#include "common/test-registry.h"
#include "core/helper.h"
#include "core/icon-types.h"
#include "core/singleton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class PixmapDictTest : public QObject
{
    Q_OBJECT

private:
    // Removed with its contents when the test object is destroyed, so the Singleton must not point
    // into it after cleanupTestCase.
    QTemporaryDir dir;
    // The Singleton outlives this test, so its two folders are kept here and put back at the end.
    QString savedDestGeneratedDir;
    QString savedGeneratedDir;

    // A small picture of one colour, so that tests can tell files apart.
    void writePng(const QString &relativePath, const QColor &colour)
    {
        const QString path = dir.filePath(relativePath);
        // QImage::save does not create folders, so a path such as "2/home-icon.png" needs its
        // folder made first.
        QDir().mkpath(QFileInfo(path).absolutePath());
        // Width and height differ, so a size check also notices swapped sides.
        QImage image(8, 4, QImage::Format_ARGB32);
        image.fill(colour);
        QVERIFY(image.save(path, "PNG"));
    }

    // One pixel is enough, because writePng fills the whole picture with a single colour.
    static QColor colourOf(const QPixmap &pixmap) { return pixmap.toImage().pixelColor(0, 0); }

    // Puts a destination record under its key in the Singleton's map, which takes over the pointer
    // from here. Odd keys get dest_local 1 and even keys 0, so keys 1 and 2 can share number 1,
    // one of each kind.
    void addDestination(int key, int number)
    {
        auto *dest = new DestinationDataStruct;
        dest->key = key;
        dest->number = number;
        dest->dest_local = key % 2;
        Singleton::getInstance()->destMap.insert(key, dest);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        Singleton *s = Singleton::getInstance();
        savedDestGeneratedDir = s->destGeneratedDir;
        savedGeneratedDir = s->generatedDir;
        // The per-destination pattern puts a second slash before the number.
        s->destGeneratedDir = QStringLiteral("%1/%2/").arg(dir.path() + QDir::separator()).arg(1);
        // This one ends at the parent folder, without a number, so the subfolders "1/" and "2/"
        // that writePng fills lie directly below it.
        s->generatedDir = dir.path() + QDir::separator();
    }

    void cleanupTestCase()
    {
        // The folders go back before loadHomeIcon runs, so that the home icon is loaded again with
        // the restored paths and not from the temporary folder.
        Singleton *s = Singleton::getInstance();
        s->destGeneratedDir = savedDestGeneratedDir;
        s->generatedDir = savedGeneratedDir;
        s->clearDestinations();
        Helper::clearPixmapDict();
        Helper::loadHomeIcon();
    }

    void init()
    {
        // A taken key is not replaced by a later registration, so a key left by an earlier test
        // would hide the picture the next one registers.
        Helper::clearPixmapDict();
        Singleton::getInstance()->clearDestinations();
    }

    void iconKey_data()
    {
        QTest::addColumn<QList<int>>("parts");
        QTest::addColumn<QString>("key");
        QTest::newRow("light icon") << QList<int>{1, 12, 0, 100, 100} << "1-12-0_100_100";
        QTest::newRow("blind icon") << QList<int>{7, 3, 2, 80, 120} << "7-3-2_80_120";
        // A negative part keeps its sign next to the separator, hence the double dash in "0--4".
        // The last part is the largest 32-bit int and must come out unshortened.
        QTest::newRow("zero and negative") << QList<int>{0, -4, 3, -1, 2147483647} << "0--4-3_-1_2147483647";
    }

    void iconKey()
    {
        QFETCH(QList<int>, parts);
        QFETCH(QString, key);
        // The five parts keep their order: the first three are joined by dashes, the last two
        // follow with underscores.
        QCOMPARE(Helper::iconKey(parts[0], parts[1], parts[2], parts[3], parts[4]), key);
    }

    // The picture types are the controller's numbers: they never change.
    void iconTypes_data()
    {
        // The type comes from the enum and the number is written out by hand, so inserting or
        // reordering enum values fails here. IconBlind, for example, must stay 6 and start the key
        // "6-1-2_100_100".
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("key");
        QTest::newRow("radiator") << int(IconRadiator) << 4 << "4-1-2_100_100";
        QTest::newRow("blind") << int(IconBlind) << 6 << "6-1-2_100_100";
        QTest::newRow("circuit") << int(IconCircuit) << 10 << "10-1-2_100_100";
        QTest::newRow("motion sensor") << int(IconMotionSensor) << 12 << "12-1-2_100_100";
        QTest::newRow("heat zone") << int(IconHeatZone) << 24 << "24-1-2_100_100";
        QTest::newRow("humidity") << int(IconHumidity) << 25 << "25-1-2_100_100";
        QTest::newRow("temperature sensor") << int(IconTempSensor) << 26 << "26-1-2_100_100";
        QTest::newRow("wind") << int(IconWind) << 27 << "27-1-2_100_100";
        QTest::newRow("rain") << int(IconRain) << 28 << "28-1-2_100_100";
        QTest::newRow("state machine") << int(IconStateMachine) << 29 << "29-1-2_100_100";
        QTest::newRow("light sensor") << int(IconLightSensor) << 30 << "30-1-2_100_100";
        QTest::newRow("hrv") << int(IconHrv) << 31 << "31-1-2_100_100";
    }

    void iconTypes()
    {
        QFETCH(int, type);
        QFETCH(int, number);
        QFETCH(QString, key);
        QCOMPARE(type, number);
        // The column holds an int, so it is cast back to show that an enum value passed to iconKey
        // ends up in the key as its number.
        QCOMPARE(Helper::iconKey(IconTypes(type), 1, 2, 100, 100), key);
    }

    void registerAndFetch()
    {
        // The file goes to subfolder "1/" because destGeneratedDir ends there; pixToDict is then
        // given just the file name. The key is the same name without the extension.
        writePng(QStringLiteral("1/1-12-0_100_100.png"), Qt::red);
        Helper::pixToDict(QStringLiteral("1-12-0_100_100.png"), QStringLiteral("1-12-0_100_100"));

        QPixmap target;
        QVERIFY(Helper::dictToPix(QStringLiteral("1-12-0_100_100"), &target));
        // QPixmap::size counts device pixels, so it stays 8 x 4 whatever ratio is set on the
        // picture.
        QCOMPARE(target.size(), QSize(8, 4));
        QCOMPARE(colourOf(target), QColor(Qt::red));
        QCOMPARE(target.devicePixelRatio(), qreal(Singleton::getInstance()->pixelRatio));
    }

    void firstRegistrationStays()
    {
        writePng(QStringLiteral("1/first.png"), Qt::green);
        writePng(QStringLiteral("1/second.png"), Qt::blue);
        Helper::pixToDict(QStringLiteral("first.png"), QStringLiteral("key"));
        // Both lines have to appear, since QTest fails a test whose announced message does not
        // arrive. They show that the second call got as far as finding the key taken.
        QTest::ignoreMessage(QtDebugMsg, "Helper::pixToDict file_name: \"second.png\" key: \"key\"");
        QTest::ignoreMessage(QtDebugMsg, "Helper::pixToDict key: \"key\" already exists");
        Helper::pixToDict(QStringLiteral("second.png"), QStringLiteral("key"));

        QPixmap target;
        QVERIFY(Helper::dictToPix(QStringLiteral("key"), &target));
        QCOMPARE(colourOf(target), QColor(Qt::green));
    }

    void unknownKeyLeavesTarget()
    {
        QPixmap target(3, 3);
        target.fill(Qt::yellow);
        // The cache key changes when a pixmap is replaced or painted on, so an equal key
        // afterwards proves that the failed lookup left the target alone.
        const qint64 before = target.cacheKey();
        QTest::ignoreMessage(QtWarningMsg, "Helper::dictToPix there is no key: \"never-registered\"");
        QVERIFY(!Helper::dictToPix(QStringLiteral("never-registered"), &target));
        QCOMPARE(target.cacheKey(), before);
    }

    void failedLoadLeavesKeyFree()
    {
        // No such file exists yet. If this call took the key anyway, the registration further down
        // would be turned away as in firstRegistrationStays, and the cyan picture would not be
        // found.
        Helper::pixToDict(QStringLiteral("missing.png"), QStringLiteral("late"));
        QPixmap target;
        QVERIFY(!Helper::dictToPix(QStringLiteral("late"), &target));

        writePng(QStringLiteral("1/missing.png"), Qt::cyan);
        Helper::pixToDict(QStringLiteral("missing.png"), QStringLiteral("late"));
        QVERIFY(Helper::dictToPix(QStringLiteral("late"), &target));
        QCOMPARE(colourOf(target), QColor(Qt::cyan));
    }

    void iconSizeBound_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("loaded");
        // The limit is inclusive and holds for each side, not for the area: 1025 x 2 has few
        // pixels and is still refused.
        QTest::newRow("largest side") << QSize(1024, 2) << true;
        QTest::newRow("too wide") << QSize(1025, 2) << false;
        QTest::newRow("too tall") << QSize(2, 1025) << false;
    }

    // A received icon whose header asks for more than an icon is refused
    // before it is decoded; the key stays free.
    void iconSizeBound()
    {
        QFETCH(QSize, size);
        QFETCH(bool, loaded);
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(dir.filePath(QStringLiteral("1/large.png")), "PNG"));
        // The warning is announced just for the refused sizes, because an announced message that
        // does not come would fail the accepted row.
        if (!loaded)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("picture too large, refused")));
        Helper::pixToDict(QStringLiteral("large.png"), QStringLiteral("large"));
        QPixmap target;
        QCOMPARE(Helper::dictToPix(QStringLiteral("large"), &target), loaded);
        if (loaded)
            QCOMPARE(target.size(), size);
    }

    // A file that is there but holds no picture is found out at its first
    // lookup; the key stays free for a good copy.
    void unreadablePictureLeavesKeyFree()
    {
        QFile broken(dir.filePath(QStringLiteral("1/broken.png")));
        // This file is written by hand and not through writePng, so its folder has to be made
        // here.
        QDir().mkpath(QFileInfo(broken).absolutePath());
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("not a picture");
        // Closing writes out the buffered bytes, so the lookup finds a file with content and not
        // an empty one.
        broken.close();
        Helper::pixToDict(QStringLiteral("broken.png"), QStringLiteral("broken"));
        // The lookup logs two warnings: one for the file that cannot be loaded, then one for the
        // key, which counts as unknown from there on.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("unable to load pixmap: .*broken.png")));
        QTest::ignoreMessage(QtWarningMsg, "Helper::dictToPix there is no key: \"broken\"");
        QPixmap target;
        QVERIFY(!Helper::dictToPix(QStringLiteral("broken"), &target));
        QVERIFY(target.isNull());

        // Same path and same key as before, now with a real picture; this works because the failed
        // lookup gave the key up.
        writePng(QStringLiteral("1/broken.png"), Qt::yellow);
        Helper::pixToDict(QStringLiteral("broken.png"), QStringLiteral("broken"));
        QVERIFY(Helper::dictToPix(QStringLiteral("broken"), &target));
        QCOMPARE(colourOf(target), QColor(Qt::yellow));
    }

    // Pictures registered for one installation and never shown are gone
    // with it: another installation's lookup finds nothing of them.
    void resetForgetsUnreadPictures()
    {
        writePng(QStringLiteral("1/old.png"), Qt::blue);
        Helper::pixToDict(QStringLiteral("old.png"), QStringLiteral("old"));
        // No lookup happens between registering and clearing, so the entry dropped here is one
        // whose picture has not been read yet.
        Helper::clearPixmapDict();
        QTest::ignoreMessage(QtWarningMsg, "Helper::dictToPix there is no key: \"old\"");
        // The lookup is expected to fail, so there is no picture to receive and no target is
        // passed.
        QVERIFY(!Helper::dictToPix(QStringLiteral("old"), nullptr));
    }

    void standardPixmaps()
    {
        // Four single pictures, the home icon, and two button sets with four states and two sides
        // each, 21 keys in total. Each file is named after its key.
        const QStringList keys = {
            "watering_plan_item",     "dimmer_switch",          "program_button_on",      "program_button_off",
            "home-icon",              "button-1-state-0-left",  "button-1-state-1-left",  "button-1-state-2-left",
            "button-1-state-3-left",  "button-1-state-0-right", "button-1-state-1-right", "button-1-state-2-right",
            "button-1-state-3-right", "button-2-state-0-left",  "button-2-state-1-left",  "button-2-state-2-left",
            "button-2-state-3-left",  "button-2-state-0-right", "button-2-state-1-right", "button-2-state-2-right",
            "button-2-state-3-right",
        };
        for (const QString &key : keys)
            writePng(QStringLiteral("1/") + key + QStringLiteral(".png"), Qt::magenta);
        Helper::loadStandardPixmaps();
        for (const QString &key : keys) {
            // A fresh target for each key, so a picture from the previous round cannot stand in
            // for a missing one.
            QPixmap target;
            QVERIFY2(Helper::dictToPix(key, &target), qPrintable(key));
        }

        // A second call finds every key taken and reads no file.
        writePng(QStringLiteral("1/dimmer_switch.png"), Qt::darkGreen);
        Helper::loadStandardPixmaps();
        QPixmap target;
        QVERIFY(Helper::dictToPix(QStringLiteral("dimmer_switch"), &target));
        QCOMPARE(colourOf(target), QColor(Qt::magenta));
    }

    void homeIcons()
    {
        writePng(QStringLiteral("1/client-home-icon.png"), Qt::red);
        writePng(QStringLiteral("1/home-icon.png"), Qt::blue);
        writePng(QStringLiteral("2/home-icon.png"), Qt::green);
        // Keys 1 and 2 belong to number 1, 3 and 4 to number 2, 5 and 6 to number 3. Number 3 has
        // no folder with pictures. The records must be in the map before loadHomeIcon runs.
        addDestination(1, 1);
        addDestination(2, 1);
        addDestination(3, 2);
        addDestination(4, 2);
        addDestination(5, 3);
        addDestination(6, 3);
        Helper::loadHomeIcon();

        QPixmap target;
        // The argument is the destination number, not the key: 2 gives the green icon of folder 2,
        // although key 2 belongs to number 1. For number 1 the client-home-icon file wins over
        // home-icon.
        Helper::getHomeIcon(1, &target);
        QCOMPARE(colourOf(target), QColor(Qt::red));
        Helper::getHomeIcon(2, &target);
        QCOMPARE(colourOf(target), QColor(Qt::green));
        // A known number without a picture clears the target, which still held the green icon.
        Helper::getHomeIcon(3, &target);
        QVERIFY(target.isNull());

        target = QPixmap(2, 2);
        QTest::ignoreMessage(QtCriticalMsg, "Helper::getHomeIcon there is no dest_id: 9");
        // An unknown number is different: it logs an error and leaves the target as it was.
        Helper::getHomeIcon(9, &target);
        QCOMPARE(target.size(), QSize(2, 2));
    }

    void destinationNumber_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("number");
        QTest::newRow("internal of 1") << 1 << 1;
        QTest::newRow("external of 1") << 2 << 1;
        QTest::newRow("internal of 2") << 3 << 2;
        QTest::newRow("external of 2") << 4 << 2;
        // Without a record the answer is 1. Keys are looked up and not calculated: pairing them
        // off by arithmetic would give 3 for key 5.
        QTest::newRow("no record") << 5 << 1;
        QTest::newRow("adding a destination") << 0 << 1;
    }

    void destinationNumber()
    {
        QFETCH(int, key);
        QFETCH(int, number);
        // init has emptied the map before this row, so the four records are added again each time.
        addDestination(1, 1);
        addDestination(2, 1);
        addDestination(3, 2);
        addDestination(4, 2);
        QCOMPARE(Helper::getDestinationNumber(key), number);
    }
};

TARVO_TEST(PixmapDictTest)
#include "pixmap-dict-test.moc"
