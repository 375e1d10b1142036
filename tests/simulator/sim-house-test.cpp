/*
 * Tests the simulator's house and rule table: loading, growing to a requested size, choosing new
 * ids, matching requests to rules and filling in replies. Most expectations about a grown house
 * are taken from a second, untouched copy of the sample, so they follow the sample when it
 * changes. One test sends the house's documents through the client's network parser to see that
 * they are understood. Others write small rule or settings files to a temporary directory to check
 * matching and error messages. The tests share no fixture; each builds the objects it needs.
 */
#include "common/test-registry.h"
#include "sim-test-support.h"
#include "core/net-manager.h"
#include "core/next-free-key.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <limits>
#include <memory>
#include <vector>

namespace {

using SimTestSupport::sourcePath;
using SimTestSupport::parse;

// A global object, so its constructor has stored the function before any test runs. The handler
// itself reaches a table when installRegistered is called on it, which rulesRegisteredInCode
// checks.
SimRuleTable::Registration codeRule([](SimRuleTable &table) {
    // A handler is found by the root element's name, the module's name and the command's tag, in
    // that order.
    table.addHandler(QStringLiteral("request"), QStringLiteral("test"), QStringLiteral("registered"),
                     [](const QDomElement &command) {
                         // Copies the id of the command into the reply, so a test can tell that
                         // the handler was given the element of its own request.
                         SimReply reply;
                         reply.doc.setContent(QStringLiteral("<update><module name=\"test\"><done id=\"%1\"/></module></update>")
                                                  .arg(command.attribute(QStringLiteral("id"))));
                         return QList<SimReply>{reply};
                     });
});

} // namespace

// The data functions pair normal growth with a request smaller than the sample, so the rule that a
// house never shrinks is tested along with the growth.
class SimHouseTest : public QObject
{
    Q_OBJECT

private slots:
    // New records' ids stay positive ints, whatever ids the house holds.
    void newIdsNeverOverflow_data()
    {
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("next");
        // Normally the next id is the largest plus one, and at least 1: {1, 2, 7} gives 8, while
        // an empty list and {-5, 0} both give 1.
        QTest::newRow("none") << QList<int>{} << 1;
        QTest::newRow("after the largest") << QList<int>{1, 2, 7} << 8;
        QTest::newRow("only negative") << QList<int>{-5, 0} << 1;
        // One more than the largest int would overflow, so here the gaps are searched from 1
        // upwards: 1 and 2 are taken, 3 is free.
        QTest::newRow("largest int: the lowest free") << QList<int>{1, 2, 4, std::numeric_limits<int>::max()} << 3;
        QTest::newRow("largest int and negatives")
            << QList<int>{std::numeric_limits<int>::min(), -1, std::numeric_limits<int>::max()} << 1;
    }

    void newIdsNeverOverflow()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, next);
        // The same ids are put into two forms, a map keyed by id and a list of XML records,
        // because two functions choose ids and must agree.
        QMap<int, bool> ids;
        QDomDocument doc;
        QDomElement list = doc.createElement(QStringLiteral("list"));
        for (int id : used) {
            ids.insert(id, true);
            QDomElement record = doc.createElement(QStringLiteral("r"));
            record.setAttribute(QStringLiteral("id"), id);
            list.appendChild(record);
        }
        QCOMPARE(nextFreeKey(ids), next);
        // The same for records kept as the house's elements.
        QCOMPARE(simNextId(list, QStringLiteral("id")), next);
    }

    // The large house for load tests: the floors asked for, circuits and
    // rooms numbering the actors asked for, one icon per circuit and per
    // room on a floor of the house, every id unique, every room heated.
    void growsToActorsOverFloors_data()
    {
        QTest::addColumn<int>("actors");
        QTest::addColumn<int>("floors");
        // The sample has more than 5 actors or the second row would grow as well; either way the
        // larger of the wanted and the existing number is expected.
        QTest::newRow("grown") << 300 << 4;
        QTest::newRow("already larger") << 5 << 2;
    }

    void growsToActorsOverFloors()
    {
        QFETCH(int, actors);
        QFETCH(int, floors);
        // This copy is not grown and gives the numbers the sample starts with.
        SimHouse sample;
        SimHouse house;
        QString error;
        QVERIFY2(sample.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        QVERIFY2(house.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        QVERIFY2(house.grow(actors, floors, &error), qPrintable(error));

        // The ids in every list of that name; "circuits" and "icons" are the
        // light module's (other modules have icon lists of their own).
        const auto ids = [](const SimHouse &h, const QString &list, const QString &id) {
            // Without this restriction the icon lists of other modules would be counted too, and
            // their ids could clash with those of the light icons.
            const bool light = list == QLatin1String("circuits") || list == QLatin1String("icons");
            QList<int> found;
            for (const QDomDocument &doc : h.settings()) {
                const QDomNodeList items = doc.elementsByTagName(list);
                for (int i = 0; i < items.size(); ++i) {
                    if (light && items.at(i).parentNode().nodeName() != QLatin1String("circuitsConfig"))
                        continue;
                    // Takes the direct children of a list whatever their tags are. A missing or
                    // unreadable id becomes 0, so two such records show up as duplicates below.
                    for (QDomElement e = items.at(i).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                        found.append(e.attribute(id).toInt());
                }
            }
            return found;
        };
        const QString fId = QStringLiteral("f_id");
        const QString roomId = QStringLiteral("room_id");
        const QString lcId = QStringLiteral("lc_id");
        const QString iconId = QStringLiteral("icon_id");
        const QList<int> floorIds = ids(house, QStringLiteral("floorsConfig"), fId);
        // The sample's own floors are kept, so asking for fewer than it has changes nothing.
        QCOMPARE(floorIds.size(), qMax(floors, ids(sample, QStringLiteral("floorsConfig"), fId).size()));
        const QList<int> rooms = ids(house, QStringLiteral("roomsConfig"), roomId);
        const QList<int> circuits = ids(house, QStringLiteral("circuits"), lcId);
        const int sampleActors = ids(sample, QStringLiteral("roomsConfig"), roomId).size()
                                 + ids(sample, QStringLiteral("circuits"), lcId).size();
        // Rooms and circuits count together as actors: for 300 the two lists must add up to 300,
        // however they are shared out.
        QCOMPARE(rooms.size() + circuits.size(), qMax(actors, sampleActors));
        // A set drops repeated ids, so its size equals the list's size just when the ids are
        // unique.
        for (const QList<int> &unique : {floorIds, rooms, circuits, ids(house, QStringLiteral("icons"), iconId),
                                         ids(house, QStringLiteral("tempIconsConfig"), iconId)})
            QCOMPARE(QSet<int>(unique.begin(), unique.end()).size(), unique.size());
        // Both lists must name the same rooms in the same order as roomsConfig. A room missing
        // from one of them, or added twice, fails here.
        QCOMPARE(ids(house, QStringLiteral("tempConfig"), roomId), rooms);
        QCOMPARE(ids(house, QStringLiteral("roomsHeatConfig"), roomId), rooms);
        const QSet<int> known(floorIds.begin(), floorIds.end());
        for (const QString &list : {QStringLiteral("icons"), QStringLiteral("tempIconsConfig")}) {
            // An icon on a floor the house does not have could not be shown on any floor picture.
            for (int f : ids(house, list, fId))
                QVERIFY(known.contains(f));
        }
        const QList<int> iconCircuits = ids(house, QStringLiteral("icons"), lcId);
        // Skips as many circuits as the sample has and checks the rest, which relies on new
        // circuits being added after the existing ones. The sample's own circuits are not held to
        // one icon each.
        for (int lc : circuits.mid(ids(sample, QStringLiteral("circuits"), lcId).size()))
            QCOMPARE(iconCircuits.count(lc), 1);
    }

    // The large house's rules: timed rules to the number asked for, half as
    // many logic rules and a quarter as many panel functions, each with a
    // unique id, copying the house's own so they carry commands; a house
    // that already holds more keeps what it has.
    void growsRules_data()
    {
        QTest::addColumn<int>("rules");
        // From 400 follow 400 timed rules, 200 logic rules and 100 panel functions. From 2 follow
        // 2, 1 and, by integer division, 0, so the sample's own numbers apply where they are
        // larger.
        QTest::newRow("grown") << 400;
        QTest::newRow("already larger") << 2;
    }

    void growsRules()
    {
        QFETCH(int, rules);
        SimHouse sample;
        SimHouse house;
        QString error;
        QVERIFY2(sample.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        QVERIFY2(house.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        QVERIFY2(house.growRules(rules, &error), qPrintable(error));
        // Gathers the records themselves and not just their ids, as names and child elements are
        // checked too.
        const auto records = [](const SimHouse &h, const QString &list) {
            QList<QDomElement> found;
            for (const QDomDocument &doc : h.settings()) {
                const QDomNodeList lists = doc.elementsByTagName(list);
                for (int i = 0; i < lists.size(); ++i) {
                    for (QDomElement e = lists.at(i).firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
                        found.append(e);
                }
            }
            return found;
        };
        // One row per kind of rule: the list that holds it, its id attribute and the number
        // wanted. A further kind can be covered by adding a row.
        const struct
        {
            const char *list;
            const char *id;
            int wanted;
        } kinds[] = {{"cronConfig", "c_id", rules}, {"logicConfig", "l_id", rules / 2},
                     {"panelFunctionConfig", "funct_id", rules / 4}};
        for (const auto &kind : kinds) {
            const QString list = QString::fromLatin1(kind.list);
            const QList<QDomElement> grown = records(house, list);
            const int own = records(sample, list).size();
            QCOMPARE(grown.size(), qMax(own, kind.wanted));
            QSet<int> ids;
            QSet<QString> names;
            for (const QDomElement &e : grown) {
                // A missing or unreadable id turns into 0 and fails the check on the next line.
                const int id = e.attribute(QString::fromLatin1(kind.id)).toInt();
                QVERIFY(id > 0);
                ids.insert(id);
                names.insert(e.attribute(QStringLiteral("name")));
            }
            QCOMPARE(ids.size(), grown.size());
            // Panel functions must differ in name as well as in id; for timed and logic rules a
            // repeated name is accepted.
            if (list == QLatin1String("panelFunctionConfig"))
                QCOMPARE(names.size(), grown.size());
            // When something was added, the last record is a new one. A child element in it shows
            // that the copy took over the contents and not just the attributes.
            if (grown.size() > own)
                QVERIFY(!grown.last().firstChildElement().isNull());
        }
    }

    // Whatever modules later work adds to the sample house, each of its
    // documents reaches one configuration signal of the client.
    void sampleHouseDispatchesEveryDocument()
    {
        // The spies below keep QDomNode arguments as QVariant, which needs the type to be
        // registered first.
        qRegisterMetaType<QDomNode>("QDomNode");
        SimHouse house;
        QString error;
        QVERIFY2(house.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        QVERIFY(house.settings().size() >= 3);

        NetManager net(nullptr, 0);
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        const QMetaObject *meta = net.metaObject();
        // Starting at methodOffset leaves out the methods inherited from the base classes, so
        // signals such as destroyed are not watched.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            // QSignalSpy expects the text the SIGNAL macro produces, which is the signature with a
            // "2" in front. Building it by hand allows signals to be found at run time, so a new
            // one is watched without a change here.
            if (method.methodType() == QMetaMethod::Signal)
                spies.emplace_back(new QSignalSpy(&net, QByteArray("2" + method.methodSignature()).constData()));
        }
        for (const QDomDocument &doc : house.settings()) {
            // The spies are reused for all documents; without clearing them, signals of the
            // previous document would be counted again.
            for (auto &spy : spies)
                spy->clear();
            // The document goes through its text form, so the client parses it the way it would
            // parse data from a server.
            net.parseData(doc.toString(1));
            int configSignals = 0;
            int others = 0;
            for (auto &spy : spies) {
                // Counts different signals and not how often each was sent: a signal sent twice
                // for one document still counts as one.
                if (spy->isEmpty())
                    continue;
                // Settings signals are recognised by the pattern of their signature,
                // "settings...Config(QDomNode)". A configuration signal named otherwise would land
                // among the others and fail the test.
                if (QByteArray(spy->signal()).startsWith("settings") && QByteArray(spy->signal()).endsWith("Config(QDomNode)"))
                    ++configSignals;
                else
                    ++others;
            }
            // A document nobody handles gives 0 configuration signals, and one that also sets off
            // something else gives an extra; both fail. The message shows the start of the
            // document at fault.
            QVERIFY2(configSignals == 1 && others == 0, qPrintable(doc.toString(1).left(200)));
        }
    }

    void houseRefusesDocumentsThatAreNotSettings()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("10-bad.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Well-formed XML with a proper module, but under an update root. The refusal must
        // therefore come from the kind of document and not from a parse error.
        file.write("<update><module name=\"light\"/></update>");
        // Closing writes out what is still buffered, so that load finds the complete file.
        file.close();
        SimHouse house;
        QString error;
        QVERIFY(!house.load(dir.path(), &error));
        // The message has to name the file, as a house is loaded from a whole directory.
        QVERIFY(error.contains(QLatin1String("10-bad.xml")));
    }

    void ruleTable()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("light.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The rules cover one case each: two replies with placeholders in attributes and text, a
        // reply to the sender alone, and a rule that goes by the root element without module or
        // command.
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
        // Traces the placeholders: {lc_id} becomes 7 in the attribute and in the text, {name}
        // becomes "&Ż", and {missing} becomes nothing, so "x{name}y{missing}" ends up as "x&Ży".
        // The ampersand must not be read as markup when it is put into the reply.
        QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"light\"><set lc_id=\"7\" name=\"&amp;Ż\"/></module></request>")), &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 2);
        // A rule without a "to" attribute replies to everyone; the "ask" rule below has
        // to="sender" and must not.
        QVERIFY(replies.at(0).toAll);
        const QDomElement state = replies.at(0).doc.documentElement().firstChildElement().firstChildElement();
        QCOMPARE(state.attribute(QStringLiteral("lc_id")), QStringLiteral("7"));
        QCOMPARE(state.attribute(QStringLiteral("text")), QStringLiteral("x&Ży"));
        QCOMPARE(state.text(), QStringLiteral("7"));
        // The replies keep the order in which they stand in the rule.
        QCOMPARE(replies.at(1).doc.documentElement().firstChildElement().firstChildElement().tagName(), QStringLiteral("second"));

        replies = rules.answer(parse(QStringLiteral("<request><module name=\"light\"><ask/></module></request>")), &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        QVERIFY(!replies.first().toAll);

        // The rule names just the root, so the request's cmd attribute has no part in the match.
        replies = rules.answer(parse(QStringLiteral("<demo cmd=\"list\"/>")), &known);
        QVERIFY(known);
        QCOMPARE(replies.first().doc.documentElement().tagName(), QStringLiteral("demo"));

        // The flag is still true from the question before, so the table has to set it to false
        // itself.
        rules.answer(parse(QStringLiteral("<request><module name=\"light\"><unknown/></module></request>")), &known);
        QVERIFY(!known);
        // "set" has a rule for the light module alone. The same command in another module must not
        // match it.
        rules.answer(parse(QStringLiteral("<request><module name=\"jalo\"><set/></module></request>")), &known);
        QVERIFY(!known);
    }

    // Every keep rule of the sample house names a list the house has: a
    // confirmed change always finds where it stays.
    void keepRulesFindTheirLists()
    {
        SimHouse house;
        QString error;
        QVERIFY2(house.load(sourcePath(QStringLiteral("simulator/house")), &error), qPrintable(error));
        SimRuleTable rules;
        QVERIFY2(rules.loadDirectory(sourcePath(QStringLiteral("simulator/house/rules")), &error), qPrintable(error));
        // Without this check, a rule directory with no keep rules would pass the next comparison
        // for want of anything to place.
        QVERIFY(!rules.keeping().isEmpty());
        QCOMPARE(rules.keeping().unplaced(house.settings()), QStringList());

        QTemporaryDir dir;
        QFile file(dir.filePath(QStringLiteral("bad.xml")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The keep element stands on the second line of the file because of the line break after
        // the opening tag, and that is the line the error must name.
        file.write("<rules>\n<keep module=\"watering\" update=\"planDeleted\" list=\"config/schedule\" action=\"drop\"/>\n</rules>");
        file.close();
        SimRuleTable incomplete;
        // A bad keep rule makes the whole load fail, so the mistake shows at loading and not when
        // a change is to be kept.
        QVERIFY(!incomplete.loadDirectory(dir.path(), &error));
        QVERIFY2(error.contains(QLatin1String("bad.xml")) && error.contains(QLatin1String("line 2")), qPrintable(error));
    }

    void rulesRegisteredInCode()
    {
        SimRuleTable rules;
        bool known = false;
        const QDomDocument ask = parse(QStringLiteral("<request><module name=\"test\"><registered id=\"5\"/></module></request>"));
        // A new table does not know the handler yet. Asking before and after installRegistered
        // with the same request shows that this call is what adds it.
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
