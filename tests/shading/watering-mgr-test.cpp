/*
 * Feeds hand-written XML to the watering model and checks what comes out: the text of the next
 * watering, the plan texts, the maps after a whole configuration or a batch, and single commands
 * passed in through the front object. schedule() turns a compact notation into a configuration and
 * element() parses it. Day and time are passed as arguments, so no result depends on the clock.
 * The texts do depend on the shared locale, which is set once at the start; the English test
 * changes it together with the installed translator and has to put both back.
 */
#include "common/test-registry.h"
#include "core/singleton.h"
#include "core/xml-compare.h"
#include "shading/watering-mgr.h"
#include "shading/watering.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTranslator>
#include <QtTest>

namespace {
QDomElement element(const QString &xml)
{
    // Copying a QDomDocument shares its tree, so the list keeps the tree behind a returned element
    // alive for the rest of the run, after the local document is gone.
    static QList<QDomDocument> keep;
    QDomDocument doc;
    doc.setContent(xml);
    keep.append(doc);
    return doc.documentElement();
}

// "days hh:mm minutes [zN] [off]" per plan, plans separated by ';'; plan
// ids follow the order, from 1.
QString schedule(const QString &plans)
{
    QString xml = QStringLiteral("<config><schedule>");
    int w_id = 0;
    for (const QString &plan : plans.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        // The first three parts are fixed, further ones may come in either order. "2 04:00 5 z2"
        // becomes a plan for day 2 at 04:00, 5 minutes, zone 2, active; without extras the zone is
        // 1.
        const QStringList parts = plan.trimmed().split(QLatin1Char(' '));
        int zone = 1;
        bool active = true;
        for (const QString &extra : parts.mid(3)) {
            if (extra.startsWith(QLatin1Char('z')))
                zone = extra.mid(1).toInt();
            if (extra == QLatin1String("off"))
                active = false;
        }
        // The start and the duration are passed on unchecked, so that a row can hand the model a
        // malformed time. value() gives an empty text for a missing part instead of failing.
        xml += QStringLiteral("<p w_id=\"%1\" wz_id=\"%2\" active=\"%3\" starttime=\"%4\" duration=\"%5\"><days>")
                   .arg(++w_id)
                   .arg(zone)
                   .arg(active ? 1 : 0)
                   .arg(parts.value(1), parts.value(2));
        for (const QString &d : parts.value(0).split(QLatin1Char(','), Qt::SkipEmptyParts))
            xml += QStringLiteral("<d num=\"%1\"/>").arg(d);
        xml += QStringLiteral("</days></p>");
    }
    return xml + QStringLiteral("</schedule></config>");
}

// Zone 0 is there to be left out: the test expects just zones 1 and 2 in the model. Valve 1 has an
// icon and a log and valve 2 has neither, which lets the later batch make a log for valve 2.
const char *config = "<config>"
                     "<zones><z wz_id=\"1\" name=\"Trawnik\"/><z wz_id=\"2\" name=\"Warzywnik\"/><z wz_id=\"0\"/></zones>"
                     "<valves><v v_id=\"1\" name=\"Zraszacz\" state=\"1\" wz_id=\"1\"/>"
                     "<v v_id=\"2\" name=\"Linia\" state=\"0\" wz_id=\"2\"/></valves>"
                     "<icons><i icon_id=\"5\" v_id=\"1\" x=\"10\" y=\"20\" f_id=\"1\" eid=\"1\" scale_x=\"100\""
                     " scale_y=\"100\"/></icons>"
                     "<schedule><p w_id=\"3\" wz_id=\"1\" active=\"1\" starttime=\"06:00\" duration=\"15\""
                     " check_damp_sensor=\"1\"><days><d num=\"1\"/><d num=\"3\"/></days></p></schedule>"
                     "<last><l v_id=\"1\"><msg><m txt=\"a\"/><m txt=\"b\"/></msg></l></last>"
                     "<damp_sensor active=\"1\"/></config>";
} // namespace

// The watering model: documents in, the plan texts and the next watering,
// and the front object's dispatch and valve request.
class WateringMgrTest : public QObject
{
    Q_OBJECT

private slots:
    // The expected texts are Polish, so the locale is fixed here instead of being taken from the
    // machine.
    void initTestCase() { Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland); }
    void nextWatering_data();
    void nextWatering();
    void planTexts_data();
    void planTexts();
    void configurationAndUpdateBatch();
    void updatesThroughTheFrontObject();
    void englishTextsCountTheMinutes();
};

// A row holds the plans in the notation of schedule(), the present day from 1 for Monday to 7 for
// Sunday, the present time, and the text expected for zone 1.
void WateringMgrTest::nextWatering_data()
{
    QTest::addColumn<QString>("plans");
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");

    // Plan 1 waters on Monday, Wednesday and Friday, plan 2 on Sunday. Both Tuesday plans must be
    // passed over: plan 3 is switched off and plan 4 belongs to zone 2.
    const QString week = QStringLiteral("1,3,5 06:00 10; 7 20:00 15; 2 05:00 5 off; 2 04:00 5 z2");
    QTest::newRow("today later") << week << 3 << "05:00" << "Dziś 06:00, 10 minut";
    // The start has to be later than the present minute: on Wednesday at 06:00 the 06:00 watering
    // no longer counts, so Friday's is next, two days on.
    QTest::newRow("today at this minute is not next") << week << 3 << "06:00" << "Po jutrze 06:00, 10 minut";
    QTest::newRow("tomorrow") << week << 4 << "12:00" << "Jutro 06:00, 10 minut";
    QTest::newRow("day after tomorrow") << week << 5 << "07:00" << "Po jutrze 20:00, 15 minut";
    QTest::newRow("inactive and other zones do not count") << week << 1 << "07:00" << "Po jutrze 06:00, 10 minut";
    // After Sunday 21:00 the search goes round to Monday. The text names the weekday although
    // Monday is the very next day.
    QTest::newRow("coming week from Sunday") << week << 7 << "21:00" << "poniedziałek 06:00, 10 minut";
    // Monday's only start has passed an hour ago, so the same day a week later is found, again
    // with its weekday name.
    QTest::newRow("coming week, same day earlier") << "1 06:00 10" << 1 << "07:00" << "poniedziałek 06:00, 10 minut";
    QTest::newRow("later this week") << "5 06:00 10" << 1 << "00:30" << "piątek 06:00, 10 minut";
    QTest::newRow("tie: lower plan id") << "2 08:00 10; 2 08:00 20" << 1 << "09:00" << "Jutro 08:00, 10 minut";
    // The nearest day decides before the plan id and before the order in which a plan lists its
    // days: seen from Monday, plan 2 on Tuesday comes before both Thursday entries.
    QTest::newRow("earlier entry of a later plan wins") << "4 08:00 10; 4,2 07:00 20" << 1 << "09:00"
                                                         << "Jutro 07:00, 20 minut";
    QTest::newRow("no plan") << "" << 1 << "09:00" << "Brak danych";
    QTest::newRow("only inactive") << "1,2,3 08:00 10 off" << 1 << "07:00" << "Brak danych";
    QTest::newRow("only other zones") << "1,2,3 08:00 10 z2" << 1 << "07:00" << "Brak danych";
    QTest::newRow("days outside the week") << "0,8,-1 08:00 10" << 1 << "07:00" << "Brak danych";
    // "8:00" lacks its leading zero and "xx" is no time. Both plans are skipped, although they are
    // for an earlier day than the one that is found.
    QTest::newRow("malformed start") << "2 8:00 10; 2 xx 10; 3 09:00 5" << 1 << "07:00" << "Po jutrze 09:00, 5 minut";
}

void WateringMgrTest::nextWatering()
{
    QFETCH(QString, plans);
    QFETCH(int, day);
    QFETCH(QString, time);
    QFETCH(QString, expected);
    WateringMgr mgr(nullptr);
    mgr.settingsWateringConfig(element(schedule(plans)));
    QCOMPARE(mgr.getNextWatering(1, day, QTime::fromString(time, QStringLiteral("hh:mm"))), expected);
}

void WateringMgrTest::planTexts_data()
{
    QTest::addColumn<QString>("plan");
    QTest::addColumn<QString>("shortText");
    QTest::addColumn<QString>("longText");
    // The short text sets commas between the day names, the long one puts a comma and a space
    // after each name, the last included.
    QTest::newRow("two days") << "1,3 06:00 15" << "Poniedziałek, Środa\n06:00, 15 min. Aktywny"
                              << "Poniedziałek, Środa, \nPoczątek: 06:00 czas trwania 15 minut Plan aktywny";
    // With five days the short text goes over to three-letter names; the long text keeps the full
    // ones.
    QTest::newRow("five days are cut") << "1,2,3,4,5 07:30 5 off" << "Pon, Wto, Śro, Czw, Pią\n07:30, 5 min. Nieaktywny"
                                       << "Poniedziałek, Wtorek, Środa, Czwartek, Piątek, \n"
                                          "Początek: 07:30 czas trwania 5 minut Plan nieaktywny";
    // Day 1 is listed twice and day 7 not at all: seven entries are enough for "Wszystkie dni",
    // whichever days they name.
    QTest::newRow("seven entries") << "1,1,2,3,4,5,6 20:00 30" << "Wszystkie dni\n20:00, 30 min. Aktywny"
                                   << "Wszystkie dni \nPoczątek: 20:00 czas trwania 30 minut Plan aktywny";
}

void WateringMgrTest::planTexts()
{
    QFETCH(QString, plan);
    QFETCH(QString, shortText);
    QFETCH(QString, longText);
    WateringMgr mgr(nullptr);
    mgr.settingsWateringConfig(element(schedule(plan)));
    QCOMPARE(mgr.getScheduleShortString(1), shortText);
    QCOMPARE(mgr.getScheduleLongString(1), longText);
    QCOMPARE(mgr.getScheduleShortString(9), QString());
}

void WateringMgrTest::configurationAndUpdateBatch()
{
    WateringMgr mgr(nullptr);
    QSignalSpy ready(&mgr, &WateringMgr::settingsWateringReady);
    mgr.settingsWateringConfig(element(QString::fromUtf8(config)));
    QCOMPARE(ready.count(), 1);
    QCOMPARE(mgr.zoneMap.keys(), (QList<int>{1, 2}));
    QCOMPARE(mgr.valveMap.value(1).state, 1);
    QCOMPARE(mgr.getVIdByIconId(5), 1);
    QCOMPARE(mgr.getVIdByIconId(6), 0);
    QCOMPARE(mgr.iconMap.value(5).f_id, 1);
    QCOMPARE(mgr.schedMap.value(3).days, (QList<int>{1, 3}));
    QVERIFY(mgr.schedMap.value(3).check_damp_sensor);
    QCOMPARE(mgr.logLines(1), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QVERIFY(mgr.dampSensorActive);
    QVERIFY(!mgr.rainSensorActive);
    QCOMPARE(mgr.getValveNameById(9), QStringLiteral("Nieznany zawór"));
    QVERIFY(!mgr.getValveStructById(9));
    QCOMPARE(mgr.zoneName(9), QString());
    QCOMPARE(mgr.actorRecords(ActorValve).size(), 2);
    QCOMPARE(mgr.actorIcons(ActorValve).size(), 1);

    // A batch of a reconnection: states, the whole plan list and the logs;
    // a log for a valve that had none is made.
    QSignalSpy updated(&mgr, &WateringMgr::settingsWateringUpdated);
    // The batch is uneven on purpose. Valve 7 is unknown and must not be created, the log of valve
    // 1 is not mentioned and stays, but the plan list counts as whole: with no schedule in the
    // batch the model ends up without plans.
    mgr.settingsWateringUpdate(element(QStringLiteral(
        "<update><valves><v v_id=\"1\" state=\"0\"/><v v_id=\"7\" state=\"1\"/></valves>"
        "<last><l v_id=\"2\"><msg><m txt=\"c\"/></msg></l></last></update>")));
    QCOMPARE(updated.count(), 1);
    QCOMPARE(mgr.valveMap.value(1).state, 0);
    QVERIFY(!mgr.valveMap.contains(7));
    QVERIFY(mgr.schedMap.isEmpty());
    QCOMPARE(mgr.logLines(2), QStringList{QStringLiteral("c")});
    QCOMPARE(mgr.logLines(1).size(), 2);

    // The configuration of a refreshing transfer, after the link dropped,
    // holds every zone, plan and log; the valves and icons stay as the
    // floor plans were built.
    mgr.expectWholeSet();
    // What is left out here is judged by kind: the missing logs are cleared, the missing valves
    // and icons are kept.
    mgr.settingsWateringConfig(element(QStringLiteral(
        "<config><zones><z wz_id=\"4\" name=\"Nowa\"/></zones><schedule><p w_id=\"9\" wz_id=\"4\" "
        "active=\"1\" starttime=\"10:00\" duration=\"5\"/></schedule></config>")));
    QCOMPARE(mgr.zoneMap.keys(), QList<int>{4});
    QCOMPARE(mgr.schedMap.keys(), QList<int>{9});
    QVERIFY(mgr.logLines(2).isEmpty());
    QCOMPARE(mgr.valveMap.size(), 2);
    QCOMPARE(mgr.iconMap.size(), 1);
}

void WateringMgrTest::updatesThroughTheFrontObject()
{
    WateringMgr mgr(nullptr);
    // Only the model is given to the front object, the other partners are null, so the test keeps
    // to commands that work with the model alone.
    Watering watering(nullptr, nullptr, nullptr, &mgr, nullptr);
    watering.settingsWateringConfig(element(QString::fromUtf8(config)));
    QCOMPARE(mgr.valveMap.size(), 2);
    QList<QDomDocument> sent;
    connect(&watering, &Watering::sendToServer, this, [&sent](const QDomDocument &doc) { sent << doc; });
    QSignalSpy renamed(&mgr, &WateringMgr::valveNameUpdated);

    auto update = [&watering](const QString &command) {
        watering.updateWateringInfo(element(QStringLiteral("<module name=\"watering\">%1</module>").arg(command)));
    };
    update(QStringLiteral("<planAdded><p w_id=\"8\" wz_id=\"2\" active=\"1\" starttime=\"10:00\" duration=\"5\">"
                          "<days><d num=\"2\"/></days></p></planAdded>"));
    QCOMPARE(mgr.schedMap.value(8).wz_id, 2);
    // A change of a plan the model does not hold changes nothing.
    update(QStringLiteral("<planModified><p w_id=\"9\" wz_id=\"2\" active=\"1\"/></planModified>"));
    QVERIFY(!mgr.schedMap.contains(9));
    // The new day list replaces the old one instead of being joined to it: day 2 goes, day 4 is
    // left.
    update(QStringLiteral("<planModified><p w_id=\"8\" wz_id=\"2\" active=\"0\" starttime=\"11:00\" duration=\"7\">"
                          "<days><d num=\"4\"/></days></p></planModified>"));
    QCOMPARE(mgr.schedMap.value(8).days, QList<int>{4});
    QCOMPARE(mgr.schedMap.value(8).starttime, QStringLiteral("11:00"));
    update(QStringLiteral("<planDeleted><p w_id=\"8\" wz_id=\"2\"/></planDeleted>"));
    QVERIFY(!mgr.schedMap.contains(8));
    update(QStringLiteral("<wateringStateChanged><v v_id=\"2\" state=\"1\"/></wateringStateChanged>"));
    QCOMPARE(mgr.valveMap.value(2).state, 1);
    update(QStringLiteral("<lastLogUpdate><l v_id=\"2\"><msg><m txt=\"x\"/><m txt=\"y\"/></msg></l></lastLogUpdate>"));
    QCOMPARE(mgr.logLines(2), (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
    update(QStringLiteral("<updateValveName><v v_id=\"2\" name=\"Kroplówka\"/></updateValveName>"));
    // The model has no valve 5, so two rename commands are to give one signal.
    update(QStringLiteral("<updateValveName><v v_id=\"5\" name=\"Nic\"/></updateValveName>"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(mgr.getValveNameById(2), QStringLiteral("Kroplówka"));
    // Nothing is checked after the unknown command; it just has to return.
    update(QStringLiteral("<somethingElse/>"));

    // The popup's switch: the icon's valve, or nothing for an unknown icon.
    watering.setWateringState(5, 1);
    // In the configuration icon 5 stands for valve 1 and icon 6 for none, so two calls leave one
    // document.
    watering.setWateringState(6, 1);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(XmlCompare::diff(sent.at(0), QStringLiteral("<request><module name=\"watering\"><setWateringState>"
                                                         "<v v_id=\"1\" state=\"1\"/></setWateringState></module>"
                                                         "</request>")),
             QString());
}

void WateringMgrTest::englishTextsCountTheMinutes()
{
    QTranslator translator;
    QVERIFY(translator.load(QStringLiteral("velmorapanel_en"), QStringLiteral(":/translations/")));
    QCoreApplication::installTranslator(&translator);
    Singleton::getInstance()->locale = QLocale(QLocale::English);
    WateringMgr mgr(nullptr);
    mgr.settingsWateringConfig(element(schedule(QStringLiteral("2 08:00 1; 4 09:00 25"))));
    // From Monday 09:00 the Tuesday plan of 1 minute is next and needs the singular. From
    // Wednesday 09:00 it is Thursday's plan of 25 minutes, with the plural. Zone 2 has no plan.
    const QString tomorrow = mgr.getNextWatering(1, 1, QTime(9, 0));
    const QString later = mgr.getNextWatering(1, 3, QTime(9, 0));
    const QString none = mgr.getNextWatering(2, 3, QTime(9, 0));
    const QString longText = mgr.getScheduleLongString(2);
    // The texts are gathered first and compared after the translator and the locale are put back:
    // a failing QCOMPARE leaves the function at once and would otherwise leave later tests in
    // English.
    QCoreApplication::removeTranslator(&translator);
    Singleton::getInstance()->locale = QLocale(QLocale::Polish, QLocale::Poland);
    QCOMPARE(tomorrow, QStringLiteral("Tomorrow 08:00, 1 minute"));
    QCOMPARE(later, QStringLiteral("Tomorrow 09:00, 25 minutes"));
    QCOMPARE(none, QStringLiteral("No data"));
    QCOMPARE(longText, QStringLiteral("Thursday, \nStart: 09:00 for 25 minutes Plan active"));
}

TARVO_TEST(WateringMgrTest)
#include "watering-mgr-test.moc"
