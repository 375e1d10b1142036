/*
 * Cross-checks the sample house's XML documents and picture folder on disk, with no manager
 * involved. One data row describes one kind of device: its document, the names of its elements and
 * its id attribute, and how its pictures are keyed. For that row the ids of floors and rooms are
 * gathered first, then the devices, and last the icons, which are held against both sets and
 * against the picture files.
 */
#include "common/test-registry.h"
#include "core/helper.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QSet>
#include <QTest>

// The sample house's heating devices fit the house: every icon shows a
// device of its document, on a floor of the house, with a picture for each
// state its item draws; every device with a room names a room of the house.
class HeatingHouseTest : public QObject
{
    Q_OBJECT

private:
    // Set once in initTestCase, which Qt Test runs before the other slots; file names are resolved
    // against it.
    QDir house;
    QList<QDomDocument> documents; // the elements below live as long as their documents

    // Gives the "module" element under the document's root. A file that can't be opened gives a
    // null element, on which further child lookups are harmless and find nothing, so the failure
    // shows up in the callers' checks for empty or null.
    QDomElement module(const QString &fileName)
    {
        QFile file(house.filePath(fileName));
        if (!file.open(QIODevice::ReadOnly))
            return QDomElement();
        QDomDocument doc;
        doc.setContent(&file);
        documents.append(doc);
        return doc.documentElement().firstChildElement(QStringLiteral("module"));
    }

    // Collects one id attribute from the children of the given list. Repeated ids fall together in
    // the set, and an absent or non-numeric attribute counts as 0.
    QSet<int> ids(const QString &fileName, const char *list, const QString &attr)
    {
        QSet<int> found;
        for (QDomElement e = module(fileName).firstChildElement(QString::fromLatin1(list)).firstChildElement();
             !e.isNull(); e = e.nextSiblingElement())
            found.insert(e.attribute(attr).toInt());
        return found;
    }

private slots:
    // TARVO_SOURCE_DIR must name the source tree; when it is unset the path starts at the file
    // system root and the documents are not found.
    void initTestCase() { house = QDir(qEnvironmentVariable("TARVO_SOURCE_DIR") + QStringLiteral("/simulator/house")); }

    void devicesFitTheHouse_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("config");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("idAttr");
        QTest::addColumn<int>("iconType");
        QTest::addColumn<int>("states");
        QTest::addColumn<bool>("hasRoom");
        // The number before the flag is a count of states from 0 up: 3 asks for pictures of states
        // 0, 1 and 2. Humidity sensors have the flag false, so their rooms are not looked up.
        QTest::newRow("radiators") << "45-temp-radiators.xml" << "radiatorsConfig" << "radiators" << "r_id" << 4 << 3 << true;
        QTest::newRow("heat zones") << "46-temp-heat-zones.xml" << "heatZonesConfig" << "zones" << "hz_id" << 24 << 4 << true;
        QTest::newRow("hrvs") << "47-temp-hrvs.xml" << "hrvsConfig" << "hrvs" << "hrv_id" << 31 << 3 << true;
        QTest::newRow("humidity") << "48-temp-humidity.xml" << "humidityConfig" << "sensors" << "hs_id" << 25 << 1 << false;
    }

    void devicesFitTheHouse()
    {
        QFETCH(QString, file);
        QFETCH(QString, config);
        QFETCH(QString, list);
        QFETCH(QString, idAttr);
        QFETCH(int, iconType);
        QFETCH(int, states);
        QFETCH(bool, hasRoom);
        const QSet<int> floors = ids(QStringLiteral("10-floorMgr.xml"), "floorsConfig", QStringLiteral("f_id"));
        const QSet<int> rooms = ids(QStringLiteral("20-roomMgr.xml"), "roomsConfig", QStringLiteral("room_id"));
        // Fails early when the floor document could not be read, rather than at the first icon.
        QVERIFY(!floors.isEmpty());
        const QDomElement configElement = module(file).firstChildElement(config);
        QVERIFY(!configElement.isNull());
        QSet<int> devices;
        for (QDomElement e = configElement.firstChildElement(list).firstChildElement(); !e.isNull();
             e = e.nextSiblingElement()) {
            devices.insert(e.attribute(idAttr).toInt());
            QVERIFY(!e.attribute(QStringLiteral("name")).isEmpty());
            // The device id is passed as the message, since the row's name alone would not tell
            // which device failed.
            if (hasRoom)
                QVERIFY2(rooms.contains(e.attribute(QStringLiteral("room_id")).toInt()), qPrintable(e.attribute(idAttr)));
        }
        QVERIFY(!devices.isEmpty());
        int icons = 0;
        for (QDomElement e = configElement.firstChildElement(QStringLiteral("icons")).firstChildElement(); !e.isNull();
             e = e.nextSiblingElement(), ++icons) {
            // The device set must be complete by now, which is why the icons are read in a second
            // loop.
            QVERIFY(devices.contains(e.attribute(idAttr).toInt()));
            QVERIFY(floors.contains(e.attribute(QStringLiteral("f_id")).toInt()));
            for (int state = 0; state < states; ++state) {
                // The file name is the key the application's own helper builds from type, eid,
                // state and both scales, plus ".png". A changed scale in the XML therefore asks
                // for other picture files.
                const QString picture = Helper::iconKey(iconType, e.attribute(QStringLiteral("eid")).toInt(), state,
                                                        e.attribute(QStringLiteral("scale_x")).toInt(),
                                                        e.attribute(QStringLiteral("scale_y")).toInt());
                QVERIFY2(QFile::exists(house.filePath(QStringLiteral("pictures/") + picture + QStringLiteral(".png"))),
                         qPrintable(picture));
            }
        }
        // As many icons as distinct device ids; with five devices, four or six icons fail.
        QCOMPARE(icons, devices.size());
    }
};

TARVO_TEST(HeatingHouseTest)
#include "heating-house-test.moc"
