#include "app/tarvo-multi.h"
#include "common/e2e-rig.h"
#include "common/test-registry.h"
#include "core/run-folder.h"
#include "core/singleton.h"
#include "floorplan/floor-mgr.h"

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const int waitMs = 15000;

bool isId(const QString &name)
{
    return name == QLatin1String("id") || name.endsWith(QLatin1String("_id"));
}

// Sets every id attribute (or, with idsOnly false, every numeric one) of
// the document to value.
void spoil(QDomElement e, const QString &value, bool idsOnly)
{
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    const QDomNamedNodeMap attributes = e.attributes();
    for (int i = 0; i < attributes.count(); ++i) {
        QDomAttr a = attributes.item(i).toAttr();
        if (idsOnly ? isId(a.name()) : number.match(a.value()).hasMatch())
            a.setValue(value);
    }
    for (QDomElement child = e.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        spoil(child, value, idsOnly);
}

// The sample house copied into dir with its documents spoiled; pictures and
// the simulator's rules are copied as they are.
bool writeSpoiledHouse(const QString &dir, const QString &value, bool idsOnly)
{
    const QString source = RunFolder::sourceDir() + QStringLiteral("/simulator/house");
    QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = dir + path.mid(source.size());
        QDir().mkpath(QFileInfo(target).path());
        const bool isDocument = QFileInfo(path).path() == source && path.endsWith(QLatin1String(".xml"));
        if (!isDocument) {
            if (!QFile::copy(path, target))
                return false;
            continue;
        }
        QFile in(path);
        QDomDocument doc;
        if (!in.open(QIODevice::ReadOnly) || !doc.setContent(&in))
            return false;
        spoil(doc.documentElement(), value, idsOnly);
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(doc.toByteArray());
    }
    return true;
}

} // namespace

// Whatever the controller sends, the client stays up: the sample house with
// its ids or numbers turned hostile, one kind at a time, goes through the
// real main window with the live changes and clock ticks made from it; the
// window then shows every floor and builds the devices page's plan, and
// drops the link, without crashing or hanging.
class HostileHouseE2eTest : public QObject
{
    Q_OBJECT

private slots:
    void spoiledHouseNeverBringsTheClientDown_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("idsOnly");
        QTest::newRow("negative ids") << QStringLiteral("-1") << true;
        QTest::newRow("zero ids") << QStringLiteral("0") << true;
        QTest::newRow("one id for all") << QStringLiteral("1") << true;
        QTest::newRow("huge ids") << QStringLiteral("2147483647") << true;
        QTest::newRow("numbers past 64 bits") << QStringLiteral("99999999999999999999") << false;
        QTest::newRow("most negative numbers") << QStringLiteral("-2147483648") << false;
        QTest::newRow("empty numbers") << QString() << false;
        QTest::newRow("numbers as text") << QStringLiteral("x") << false;
    }

    void spoiledHouseNeverBringsTheClientDown()
    {
        QFETCH(QString, value);
        QFETCH(bool, idsOnly);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QVERIFY(writeSpoiledHouse(dir.path(), value, idsOnly));

        // The house's own changes and clock ticks stream in as well, built
        // from the spoiled records.
        SimOptions options = E2eRig::controllerOptions(dir.path());
        options.liveIntervalMs = 40;
        options.tickIntervalMs = 200;
        auto server = std::make_unique<SimServer>(options);
        QString error;
        QVERIFY2(server->setUp(&error), qPrintable(error));
        QVERIFY(server->listen(QHostAddress::LocalHost, 0));
        RunFolder::write(server->serverPort());
        auto window = std::make_unique<MainWindow>();
        window->show();
        // A spoiled house may never complete its transfer; the client waits.
        const bool complete = QTest::qWaitFor([&window] { return E2eRig::controlsEnabled(*window); }, waitMs);
        qInfo() << "transfer complete:" << complete;

        QTest::qWait(1000);
        for (int f_id : {1, 2, 3, 4, -1, 0, 2147483647}) {
            window->changePage(0, f_id);
            QTest::qWait(20);
        }
        auto *tabs = window->findChild<QTabWidget *>(QStringLiteral("c_tabWidget"));
        QVERIFY(tabs);
        for (int i = 0; i < tabs->count(); ++i) {
            window->changePage(Singleton::getInstance()->configPageIdx, 0);
            tabs->setCurrentIndex(i);
            QTest::qWait(20);
        }
        window->appDisconnected();
        QTest::qWait(100);
        QVERIFY(window->isVisible());
        window.reset();
        server.reset();
    }
};

TARVO_TEST(HostileHouseE2eTest)
#include "hostile-house-e2e-test.moc"
