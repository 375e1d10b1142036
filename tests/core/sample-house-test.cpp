/*
 * Checks the XML files of the sample house against its pictures and against the icons compiled
 * into the client, without starting a client or a controller. initTestCase runs first and points
 * house at the folder below TARVO_SOURCE_DIR; the helpers and the slots that read files rely on
 * it. The _data slots turn the entries of a file, or a fixed list of names, into rows, and the
 * slot of the same name checks one row at a time, so a failure names the floor, menu entry,
 * circuit or picture concerned.
 */
#include "common/test-registry.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTest>

// The sample house's data and pictures must fit together: every floor has its
// picture, every menu entry its icon and a real floor, and every picture the
// client loads by name is there.
class SampleHouseTest : public QObject
{
    Q_OBJECT

private:
    // Set in initTestCase; before that, a default QDir stands for the working directory.
    QDir house;

    // The entries (children of the module's first element) of one settings file.
    QList<QDomElement> entries(const QString &fileName)
    {
        // A file that cannot be opened or parsed gives the same empty list as one without entries,
        // which is why the _data slots below check that their list is not empty.
        QFile file(house.filePath(fileName));
        QDomDocument doc;
        if (!file.open(QIODevice::ReadOnly) || !doc.setContent(&file))
            return {};
        QList<QDomElement> out;
        // Goes from the root to module, to its first child and then through the children of that,
        // whatever their tags. A missing level gives a null element, whose children are null too,
        // so the loop just does not run.
        const QDomElement list = doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
        for (QDomElement e = list.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
            out << e;
        return out;
    }

    QString picture(const QString &name) const { return house.filePath(QStringLiteral("pictures/") + name); }

private slots:
    void initTestCase()
    {
        const QString source = qEnvironmentVariable("TARVO_SOURCE_DIR");
        // Tested apart from the folder so that an unset variable is reported by its name. When
        // initTestCase fails, Qt Test runs none of the other slots.
        QVERIFY2(!source.isEmpty(), "TARVO_SOURCE_DIR is not set");
        house = QDir(source + QStringLiteral("/simulator/house"));
        QVERIFY(house.exists());
    }

    void floorHasPicture_data()
    {
        QTest::addColumn<int>("fId");
        const QList<QDomElement> floors = entries(QStringLiteral("10-floorMgr.xml"));
        // Without this check an unreadable file would produce no rows and leave nothing tested.
        QVERIFY(!floors.isEmpty());
        for (const QDomElement &floor : floors)
            QTest::newRow(qPrintable(floor.attribute(QStringLiteral("name")))) << floor.attribute(QStringLiteral("f_id")).toInt();
    }

    void floorHasPicture()
    {
        QFETCH(int, fId);
        // The picture's name is "1-" and the floor's f_id: floor 3 needs pictures/1-3.jpg.
        const QImage image(picture(QStringLiteral("1-%1.jpg").arg(fId)));
        QVERIFY(!image.isNull());
        QVERIFY(image.width() > 0 && image.height() > 0);
    }

    void floorPicturesDifferInSize()
    {
        // The set keeps one copy of each size, so floors that share a size leave it shorter than
        // the list. Two floors of 800 x 600 and one of 1024 x 768 give 2 sizes for 3 floors and
        // fail. A picture that does not load counts as 0 x 0.
        QSet<QPair<int, int>> sizes;
        const QList<QDomElement> floors = entries(QStringLiteral("10-floorMgr.xml"));
        for (const QDomElement &floor : floors) {
            const QImage image(picture(QStringLiteral("1-%1.jpg").arg(floor.attribute(QStringLiteral("f_id")))));
            sizes.insert({image.width(), image.height()});
        }
        QCOMPARE(sizes.size(), floors.size());
    }

    void menuEntryIsComplete_data()
    {
        QTest::addColumn<int>("tabId");
        QTest::addColumn<int>("fId");
        // Kept as text because it goes into a file name unchanged. The two numbers beside it read
        // as 0 when their attribute is missing.
        QTest::addColumn<QString>("iconId");
        const QList<QDomElement> items = entries(QStringLiteral("05-menu.xml"));
        QVERIFY(!items.isEmpty());
        for (const QDomElement &item : items)
            QTest::newRow(qPrintable(item.attribute(QStringLiteral("name"))))
                << item.attribute(QStringLiteral("tab_id")).toInt() << item.attribute(QStringLiteral("f_id")).toInt()
                << item.attribute(QStringLiteral("icon_id"));
    }

    // The menu loads "menu<icon_id>.png" and "menu<icon_id>-small.png" from
    // the compiled-in pictures; a floor entry must name a floor of the house.
    void menuEntryIsComplete()
    {
        QFETCH(int, tabId);
        QFETCH(int, fId);
        QFETCH(QString, iconId);
        QVERIFY(QFile::exists(QStringLiteral(":/images/menu%1.png").arg(iconId)));
        QVERIFY(QFile::exists(QStringLiteral(":/images/menu%1-small.png").arg(iconId)));
        // An entry with a tab_id other than 0 must have f_id 0 and is finished here. Only entries
        // with tab_id 0 have their floor looked up.
        if (tabId != 0) {
            QCOMPARE(fId, 0);
            return;
        }
        QSet<int> floorIds;
        for (const QDomElement &floor : entries(QStringLiteral("10-floorMgr.xml")))
            floorIds.insert(floor.attribute(QStringLiteral("f_id")).toInt());
        QVERIFY(floorIds.contains(fId));
    }

    // Every circuit's switching mode is one the devices tab's box offers
    // (0 "Natychmiastowy", 1 "Płynny").
    void circuitModeIsOffered_data()
    {
        QTest::addColumn<QString>("mode");
        QFile file(house.filePath(QStringLiteral("30-light.xml")));
        QDomDocument doc;
        QVERIFY(file.open(QIODevice::ReadOnly) && doc.setContent(&file));
        // Finds the circuits by tag name at any depth, which entries() with its fixed path could
        // not do.
        const QDomNodeList circuits = doc.elementsByTagName(QStringLiteral("circuit"));
        QVERIFY(!circuits.isEmpty());
        for (int i = 0; i < circuits.size(); ++i) {
            // A circuit without onofftype gets mode 0 in the row below, so leaving the attribute
            // out is allowed.
            const QDomElement circuit = circuits.at(i).toElement();
            QTest::newRow(qPrintable(circuit.attribute(QStringLiteral("name"))))
                << circuit.attribute(QStringLiteral("onofftype"), QStringLiteral("0"));
        }
    }

    void circuitModeIsOffered()
    {
        QFETCH(QString, mode);
        QVERIFY2(mode == QLatin1String("0") || mode == QLatin1String("1"), qPrintable(mode));
    }

    // The pictures the client registers by name when it connects.
    void standardPictureIsThere_data()
    {
        QTest::addColumn<QString>("key");
        // Names without their extension; standardPictureIsThere adds .png, so a .jpg of the same
        // name does not satisfy it.
        const QStringList keys = {
            "watering_plan_item",     "dimmer_switch",          "program_button_on",      "program_button_off",
            "home-icon",              "button-1-state-0-left",  "button-1-state-1-left",  "button-1-state-2-left",
            "button-1-state-3-left",  "button-1-state-0-right", "button-1-state-1-right", "button-1-state-2-right",
            "button-1-state-3-right", "button-2-state-0-left",  "button-2-state-1-left",  "button-2-state-2-left",
            "button-2-state-3-left",  "button-2-state-0-right", "button-2-state-1-right", "button-2-state-2-right",
            "button-2-state-3-right",
        };
        for (const QString &key : keys)
            QTest::newRow(qPrintable(key)) << key;
    }

    void standardPictureIsThere()
    {
        QFETCH(QString, key);
        QVERIFY(!QImage(picture(key + QStringLiteral(".png"))).isNull());
    }

    void everyPictureLoads()
    {
        // Uses the same two patterns as RunFolder::copyPictures, so the pictures copied for a
        // client are among those loaded here.
        const QStringList files =
            QDir(house.filePath(QStringLiteral("pictures"))).entryList({QStringLiteral("*.png"), QStringLiteral("*.jpg")});
        QVERIFY(!files.isEmpty());
        for (const QString &file : files)
            QVERIFY2(!QImage(picture(file)).isNull(), qPrintable(file));
    }
};

TARVO_TEST(SampleHouseTest)
#include "sample-house-test.moc"
