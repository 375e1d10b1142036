#include "common/test-registry.h"
#include "sim-test-support.h"
#include "core/net-manager.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

namespace {

using SimTestSupport::sourcePath;
using SimTestSupport::parse;

SimRuleTable::Registration codeRule([](SimRuleTable &table) {
    table.addHandler(QStringLiteral("request"), QStringLiteral("test"), QStringLiteral("registered"),
                     [](const QDomElement &command) {
                         SimReply reply;
                         reply.doc.setContent(QStringLiteral("<update><module name=\"test\"><done id=\"%1\"/></module></update>")
                                                  .arg(command.attribute(QStringLiteral("id"))));
                         return QList<SimReply>{reply};
                     });
});

} // namespace

class SimHouseTest : public QObject
{
    Q_OBJECT

private slots:
    // Whatever modules later work adds to the sample house, each of its
    // documents reaches one configuration signal of the client.
    void sampleHouseDispatchesEveryDocument()
    {
        qRegisterMetaType<QDomNode>("QDomNode");
        SimHouse house;
        QString error;
        QVERIFY2(house.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        QVERIFY(house.settings().size() >= 3);

        NetManager net(nullptr, 0);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject *meta = net.metaObject();
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            if (method.methodType() == QMetaMethod::Signal)
                spies.emplace_back(new QSignalSpy(&net, QByteArray("2" + method.methodSignature()).constData()));
        }
        for (const QDomDocument &doc : house.settings()) {
            for (auto &spy : spies)
                spy->clear();
            net.parseData(doc.toString(1));
            int configSignals = 0;
            int others = 0;
            for (auto &spy : spies) {
                if (spy->isEmpty())
                    continue;
                if (QByteArray(spy->signal()).startsWith("settings") && QByteArray(spy->signal()).endsWith("Config(QDomNode)"))
                    ++configSignals;
                else
                    ++others;
            }
            QVERIFY2(configSignals == 1 && others == 0, qPrintable(doc.toString(1).left(200)));
        }
    }

    void houseRefusesDocumentsThatAreNotSettings()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("10-bad.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<update><module name=\"light\"/></update>");
        file.close();
        SimHouse house;
        QString error;
        QVERIFY(!house.load(dir.path(), &error));
        QVERIFY(error.contains(QLatin1String("10-bad.xml")));
    }

    void ruleTable()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("light.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<rules>"
                   "<rule module=\"light\" command=\"set\"><update><module name=\"light\">"
                   "<state lc_id=\"{lc_id}\" text=\"x{name}y{missing}\">{lc_id}</state></module></update>"
                   "<update><module name=\"light\"><second/></module></update></rule>"
                   "<rule module=\"light\" command=\"ask\" to=\"sender\"><update><module name=\"light\"><answer/></module></update></rule>"
                   "<rule root=\"demo\"><demo><config/></demo></rule>"
                   "</rules>");
        file.close();
        SimRuleTable rules;
        QString error;
        QVERIFY2(rules.loadDirectory(dir.path(), &error), qPrintable(error));

        bool known = false;
        QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"light\"><set lc_id=\"7\" name=\"&amp;Ż\"/></module></request>")), &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 2);
        QVERIFY(replies.at(0).toAll);
        const QDomElement state = replies.at(0).doc.documentElement().firstChildElement().firstChildElement();
        QCOMPARE(state.attribute(QStringLiteral("lc_id")), QStringLiteral("7"));
        QCOMPARE(state.attribute(QStringLiteral("text")), QStringLiteral("x&Ży"));
        QCOMPARE(state.text(), QStringLiteral("7"));
        QCOMPARE(replies.at(1).doc.documentElement().firstChildElement().firstChildElement().tagName(), QStringLiteral("second"));

        replies = rules.answer(parse(QStringLiteral("<request><module name=\"light\"><ask/></module></request>")), &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        QVERIFY(!replies.first().toAll);

        replies = rules.answer(parse(QStringLiteral("<demo cmd=\"list\"/>")), &known);
        QVERIFY(known);
        QCOMPARE(replies.first().doc.documentElement().tagName(), QStringLiteral("demo"));

        rules.answer(parse(QStringLiteral("<request><module name=\"light\"><unknown/></module></request>")), &known);
        QVERIFY(!known);
        rules.answer(parse(QStringLiteral("<request><module name=\"jalo\"><set/></module></request>")), &known);
        QVERIFY(!known);
    }

    void rulesRegisteredInCode()
    {
        SimRuleTable rules;
        bool known = false;
        const QDomDocument ask = parse(QStringLiteral("<request><module name=\"test\"><registered id=\"5\"/></module></request>"));
        rules.answer(ask, &known);
        QVERIFY(!known);
        rules.installRegistered();
        const QList<SimReply> replies = rules.answer(ask, &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(replies.first().doc.documentElement().firstChildElement().firstChildElement().attribute(QStringLiteral("id")),
                 QStringLiteral("5"));
    }
};

TARVO_TEST(SimHouseTest)
#include "sim-house-test.moc"
