/*
 * Checks the simulator's demo projects from two sides: the language a project is shown in, and
 * what becomes of a change the server has confirmed. The first test works directly on a loaded
 * house and on the start documents, without a network. The second runs a demo server on a local
 * port, lets one client make a change, and reads the value back through new clients of the same
 * and of another project. Small helpers turn lists of XML documents into names, picture bytes and
 * single attribute values for the comparisons.
 */
#include "common/test-registry.h"
#include "sim-client.h"
#include "sim-test-support.h"
#include "simulator/sim-demo.h"
#include "simulator/sim-house.h"

#include <QFile>
#include <QTest>

namespace {

using SimClientSupport::SimClient;
using SimClientSupport::locate;
using SimTestSupport::sourcePath;

// The attribute a locator ("path@attribute", see SimClientSupport::locate)
// names in a transfer; null when the element is not there.
QString located(const QList<QDomDocument> &transfer, const QString &module, const QString &locator)
{
    // The part before the first '@' is the path and the rest is the attribute:
    // "config/schedule/plan[w_id=1]@starttime" looks up the plan element and then reads its
    // starttime.
    const int at = locator.indexOf(QLatin1Char('@'));
    const QDomElement e = locate(transfer, module, locator.left(at));
    // An element without the attribute gives a null string as well, because that is the default
    // value of QDomElement::attribute.
    return e.isNull() ? QString() : e.attribute(locator.mid(at + 1));
}

// The names the project's house gives its floors and rooms.
QStringList floorAndRoomNames(const QList<QDomDocument> &house)
{
    QStringList names;
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        // Floors and rooms come in documents of two different modules; a document of another
        // module leaves the tag empty and is skipped below.
        const QString tag = module.attribute(QStringLiteral("name")) == QLatin1String("floorMgr") ? QStringLiteral("floor")
                            : module.attribute(QStringLiteral("name")) == QLatin1String("roomMgr") ? QStringLiteral("room")
                                                                                                   : QString();
        if (tag.isEmpty())
            continue;
        // The search covers all depths below the module, so the lists that wrap the records need
        // not be known here.
        const QDomNodeList items = module.elementsByTagName(tag);
        for (int i = 0; i < items.count(); ++i)
            names << items.at(i).toElement().attribute(QStringLiteral("name"));
    }
    return names;
}

// The contents of the picture that the start sends under the name.
QByteArray sentPicture(const QList<QDomDocument> &docs, const QString &name)
{
    // The first file element with the name wins. Its text is base64, so the result is the
    // picture's raw bytes.
    for (const QDomDocument &doc : docs) {
        const QDomNodeList files = doc.elementsByTagName(QStringLiteral("file"));
        for (int i = 0; i < files.count(); ++i) {
            const QDomElement file = files.at(i).toElement();
            if (file.attribute(QStringLiteral("name")) == name)
                return QByteArray::fromBase64(file.text().toLatin1());
        }
    }
    // A picture that was not sent looks the same as an empty one; the caller's comparison with a
    // real file tells them apart.
    return QByteArray();
}

} // namespace

// A demo project shows the house in its own language: the floor and room
// names of its settings and the names drawn on its floor pictures.
class SimDemoTest : public QObject
{
    Q_OBJECT

private slots:
    void projectInItsLanguage_data()
    {
        QTest::addColumn<int>("project");
        QTest::addColumn<QString>("groundFloor");
        QTest::addColumn<QString>("kitchen");
        QTest::addColumn<QString>("floorPicture");
        // The picture goes by the same name, 1-1.jpg, in each row; what differs is the source file
        // its bytes must come from.
        QTest::newRow("Polish") << 1 << "Parter" << "Kuchnia" << "simulator/house/pictures/1-1.jpg";
        QTest::newRow("English") << 3 << "Ground floor" << "Kitchen" << "simulator/house/pictures/en/1-1.jpg";
        QTest::newRow("English with a loft") << 4 << "Ground floor" << "Kitchen"
                                             << "simulator/house/pictures/en/1-1.jpg";
    }

    void projectInItsLanguage()
    {
        QFETCH(int, project);
        QFETCH(QString, groundFloor);
        QFETCH(QString, kitchen);
        QFETCH(QString, floorPicture);
        SimHouse house;
        QString error;
        QVERIFY2(house.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));

        // The names are read back from the same house on the next line, so the renaming has to
        // show in the house's own settings.
        SimDemo::nameHouse(project, house.settings());
        const QStringList names = floorAndRoomNames(house.settings());
        QVERIFY2(names.contains(groundFloor) && names.contains(kitchen), qPrintable(names.join(QLatin1Char(','))));
        // Compares two truths: in the Polish row each of these names must be present, in the
        // English rows each must be absent. A name left untranslated thus fails the English rows.
        for (const QString &polish : {QStringLiteral("Salon"), QStringLiteral("Sypialnia"), QStringLiteral("Piętro")})
            QCOMPARE(names.contains(polish), groundFloor == QLatin1String("Parter"));

        QDomDocument request;
        request.setContent(QStringLiteral("<start prj_id=\"%1\" cd_id=\"7\"/>").arg(project));
        SimDemo demo;
        const QList<QDomDocument> sent = demo.startDocuments(request.documentElement(), sourcePath(QStringLiteral("simulator/house")));
        QFile expected(sourcePath(floorPicture));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QVERIFY(sentPicture(sent, QStringLiteral("1-1.jpg")) == expected.readAll());
    }

    void projectKeepsConfirmedChange_data()
    {
        QTest::addColumn<int>("project");
        QTest::addColumn<int>("otherProject");
        QTest::addColumn<QString>("request"); // the command element, inside its module
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("locator"); // path@attribute
        QTest::addColumn<QString>("expected");

        const QString plan = QStringLiteral(
            "<module name=\"watering\"><savePlan><plan w_id=\"1\" wz_id=\"1\" starttime=\"07:15\" duration=\"35\" "
            "check_damp_sensor=\"1\" check_rain_sensor=\"0\" active=\"1\"><days><d num=\"2\"/></days></plan>"
            "</savePlan></module>");
        const QString planAt = QStringLiteral("config/schedule/plan[w_id=1]@starttime");
        // The second number is the project that must stay unchanged. Its value is compared with
        // the one the first project had before the change, so both projects of a row have to start
        // with the same value at the locator.
        QTest::newRow("Polish: watering plan") << 1 << 3 << plan << "watering" << planAt << "07:15";
        QTest::newRow("Polish with a loft: watering plan") << 2 << 1 << plan << "watering" << planAt << "07:15";
        QTest::newRow("English: panel function renamed")
            << 3 << 4
            << "<module name=\"panel\"><modFunction><function funct_id=\"1\" name=\"Living room lights\" "
               "description=\"Lights\"/></modFunction></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=1]@name" << "Living room lights";
        QTest::newRow("English with a loft: room's program")
            << 4 << 2 << "<module name=\"temp\"><setTempProg room_id=\"2\" sp_id=\"2\"/></module>"
            << "temp" << "roomsHeatConfig/room[room_id=2]@program" << "2";
    }

    // What the demo server confirms to a demo client stays in that project,
    // as each project keeps a database of its own: the next start of the
    // project is served the change, another project is not.
    void projectKeepsConfirmedChange()
    {
        QFETCH(int, project);
        QFETCH(int, otherProject);
        QFETCH(QString, request);
        QFETCH(QString, module);
        QFETCH(QString, locator);
        QFETCH(QString, expected);

        SimServer server(SimClientSupport::demoServer());
        QString error;
        QVERIFY2(server.setUp(&error), qPrintable(error));
        // Port 0 lets the system pick a free port; the clients ask the server which one it got.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        QString before;
        {
            // The block ends the saving client's life before the next one connects, so what the
            // later clients see must come from the server.
            SimClient saving(server.serverPort(), project);
            QVERIFY(saving.waitForTransfer());
            // The value serves twice: it shows that the request really changes something, and it
            // is what the other project must still hold at the end.
            before = located(saving.transfer, module, locator);
            QVERIFY(!before.isNull());
            QVERIFY(before != expected);
            saving.send(SimTestSupport::parse(QStringLiteral("<request>%1</request>").arg(request)));
            // Closing before the confirmation arrives would leave it open whether the server had
            // handled the request at all.
            QVERIFY(saving.waitForUpdates(1));
            saving.close();
        }
        // The server learns of the closed connection through its event loop, so the count is
        // polled, for up to 20 seconds, until the first session is gone.
        QTRY_COMPARE_WITH_TIMEOUT(server.sessionCount(), 0, 20000);

        SimClient next(server.serverPort(), project);
        QVERIFY(next.waitForTransfer());
        QCOMPARE(located(next.transfer, module, locator), expected);
        SimClient other(server.serverPort(), otherProject);
        QVERIFY(other.waitForTransfer());
        QCOMPARE(located(other.transfer, module, locator), before);
    }
};

// The moc file is included below because the Q_OBJECT class is declared in this source file and
// not in a header.
TARVO_TEST(SimDemoTest)
#include "sim-demo-test.moc"
