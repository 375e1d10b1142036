#include "common/test-registry.h"
#include "sim-test-support.h"
#include "simulator/sim-demo.h"
#include "simulator/sim-house.h"

#include <QFile>
#include <QTest>

namespace {

using SimTestSupport::sourcePath;

// The names the project's house gives its floors and rooms.
QStringList floorAndRoomNames(const QList<QDomDocument> &house)
{
    QStringList names;
    for (const QDomDocument &doc : house) {
        const QDomElement module = doc.documentElement().firstChildElement(QStringLiteral("module"));
        const QString tag = module.attribute(QStringLiteral("name")) == QLatin1String("floorMgr") ? QStringLiteral("floor")
                            : module.attribute(QStringLiteral("name")) == QLatin1String("roomMgr") ? QStringLiteral("room")
                                                                                                   : QString();
        if (tag.isEmpty())
            continue;
        const QDomNodeList items = module.elementsByTagName(tag);
        for (int i = 0; i < items.count(); ++i)
            names << items.at(i).toElement().attribute(QStringLiteral("name"));
    }
    return names;
}

// The contents of the picture that the start sends under the name.
QByteArray sentPicture(const QList<QDomDocument> &docs, const QString &name)
{
    for (const QDomDocument &doc : docs) {
        const QDomNodeList files = doc.elementsByTagName(QStringLiteral("file"));
        for (int i = 0; i < files.count(); ++i) {
            const QDomElement file = files.at(i).toElement();
            if (file.attribute(QStringLiteral("name")) == name)
                return QByteArray::fromBase64(file.text().toLatin1());
        }
    }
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

        const QStringList names = floorAndRoomNames(SimDemo::projectHouse(project, house.settings()));
        QVERIFY2(names.contains(groundFloor) && names.contains(kitchen), qPrintable(names.join(QLatin1Char(','))));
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
};

TARVO_TEST(SimDemoTest)
#include "sim-demo-test.moc"
