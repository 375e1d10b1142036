/*
 * Sends request documents to the simulator's rule table and checks both the replies and the house
 * documents behind them. The house is loaded from disk once; the rules get its settings and change
 * them, and the tests read the outcome back through the house object. Both tests share that one
 * house, so what a test adds stays for the rest of the run, and the steps inside a test build on
 * each other: add, change, then delete. The ids expected for new entries follow from what the
 * loaded house already holds.
 */
#include "common/test-registry.h"
#include "simulator/sim-house.h"
#include "simulator/sim-rule-table.h"

#include <QDir>
#include <QTest>

namespace {

QDomDocument parse(const QString &text)
{
    // The result of setContent() is not looked at: text that does not parse leaves an empty
    // document, and the comparisons after it fail.
    QDomDocument doc;
    doc.setContent(text);
    return doc;
}

// Goes from the root to its module and returns that module's first element, whose tag is the
// command. A missing level gives a null element with an empty tag name, so a wrong reply fails a
// comparison instead of crashing.
QDomElement commandOf(const SimReply &reply)
{
    return reply.doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement();
}

// The house document's element of that tag in module "temp".
QDomElement houseElement(const SimHouse &house, const QString &tag)
{
    for (const QDomDocument &doc : house.settings()) {
        // Just the first module of each document is searched, and its name is not compared; the
        // first document holding the tag decides.
        const QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("module")).firstChildElement(tag);
        if (!e.isNull())
            return e;
    }
    return QDomElement();
}

} // namespace

// The simulator confirms the heating pages' requests with the updates the
// client reads, gives added programs and records new ids, and keeps the
// handshake documents in step.
class SimProgramsRulesTest : public QObject
{
    Q_OBJECT

private:
    SimHouse house;
    SimRuleTable rules;

private slots:
    void initTestCase()
    {
        // The order matters: the house has to be loaded before its settings go to the rules.
        // Without TARVO_SOURCE_DIR the path is relative to the working directory.
        QString error;
        const QString dir = QDir(QString::fromLocal8Bit(qgetenv("TARVO_SOURCE_DIR"))).filePath(QStringLiteral("simulator/house"));
        QVERIFY2(house.load(dir, &error), qPrintable(error));
        rules.setHouse(house.settings());
        rules.installRegistered();
    }

    void programsAreAddedAndChanged()
    {
        // Each arg() call fills the lowest marker left, so the id goes in first and the second
        // segment's temperature next.
        const QString program = QStringLiteral(
            "<program sp_name=\"Nowy\" sp_strict=\"0\" sp_id=\"%1\"><programData>"
            "<spSeq from=\"00:00:00\" to=\"06:00:00\" askedTemp=\"180\" num=\"0\"/>"
            "<spSeq from=\"06:00:00\" to=\"23:59:59\" askedTemp=\"%2\" num=\"1\"/></programData></program>");
        bool known = false;
        QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"temp\"><addProgram>%1</addProgram></module></request>")
                      .arg(program.arg(0).arg(215))),
            &known);
        QVERIFY(known);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(commandOf(replies.at(0)).tagName(), QStringLiteral("addProgram"));
        // The reply holds the program one level deeper than the request does: command, a wrapping
        // element, then the program.
        const QDomElement added = commandOf(replies.at(0)).firstChildElement().firstChildElement();
        // The request carried sp_id 0; the reply names the id given to the new program, which the
        // change below has to use.
        QCOMPARE(added.attribute(QStringLiteral("sp_id")), QStringLiteral("7"));
        QCOMPARE(added.attribute(QStringLiteral("sp_name")), QStringLiteral("Nowy"));
        QCOMPARE(added.firstChildElement().childNodes().size(), 2);

        replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"temp\"><changeProgram>%1</changeProgram></module></request>")
                      .arg(program.arg(7).arg(222))),
            &known);
        QCOMPARE(replies.size(), 1);
        // A change is confirmed under another tag than the request's: changeProgram is answered
        // with updateProgram.
        QCOMPARE(commandOf(replies.at(0)).tagName(), QStringLiteral("updateProgram"));
        const QDomElement changed = commandOf(replies.at(0)).firstChildElement().firstChildElement();
        QCOMPARE(changed.attribute(QStringLiteral("sp_id")), QStringLiteral("7"));
        QCOMPARE(changed.firstChildElement().lastChildElement().attribute(QStringLiteral("askedTemp")),
                 QStringLiteral("222"));

        // A later handshake sends the program as it now is, once.
        int found = 0;
        const QDomElement config = houseElement(house, QStringLiteral("programsTempConfig"));
        for (QDomElement e = config.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            if (e.attribute(QStringLiteral("sp_id")) == QLatin1String("7")) {
                ++found;
                QCOMPARE(e.firstChildElement().lastChildElement().attribute(QStringLiteral("askedTemp")),
                         QStringLiteral("222"));
            }
        }
        // A change that appended the program instead of replacing it would leave two entries with
        // id 7 here.
        QCOMPARE(found, 1);

        // Unknown programs are not changed into being.
        replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"temp\"><changeProgram>%1</changeProgram></module></request>")
                      .arg(program.arg(70).arg(222))),
            &known);
        QVERIFY(replies.isEmpty());
    }

    void scheduleRecordsAreAddedChangedAndDeleted()
    {
        bool known = false;
        // The request has no sth_id; the simulator picks it and returns it with the rest of the
        // record.
        QList<SimReply> replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"temp\"><addHarmonogramRecord sth_date=\"2027-01-02\" "
                                 "sth_time=\"06:15\" sth_serial=\"1\" sth_program=\"2\" sth_active=\"1\">"
                                 "<rooms><r room_id=\"3\"/><r room_id=\"4\"/></rooms></addHarmonogramRecord>"
                                 "</module></request>")),
            &known);
        QCOMPARE(replies.size(), 1);
        QDomElement e = commandOf(replies.at(0));
        QCOMPARE(e.tagName(), QStringLiteral("addHarmonogramRecord"));
        QCOMPARE(e.attribute(QStringLiteral("sth_id")), QStringLiteral("5"));
        QCOMPARE(e.attribute(QStringLiteral("sth_time")), QStringLiteral("06:15"));
        QCOMPARE(e.firstChildElement(QStringLiteral("rooms")).childNodes().size(), 2);

        replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"temp\"><modifyHarmonogramRecord sth_id=\"5\" "
                                 "sth_serial=\"0\" sth_date=\"2027-01-03\" sth_time=\"07:00\" sth_program=\"1\" "
                                 "sth_active=\"0\"><rooms><r room_id=\"4\"/></rooms></modifyHarmonogramRecord>"
                                 "</module></request>")),
            &known);
        QCOMPARE(replies.size(), 1);
        e = commandOf(replies.at(0));
        QCOMPARE(e.tagName(), QStringLiteral("modifyHarmonogramRecord"));
        QCOMPARE(e.attribute(QStringLiteral("sth_active")), QStringLiteral("0"));
        // The rooms are replaced, not merged: the record had rooms 3 and 4 and keeps just the one
        // sent.
        QCOMPARE(e.firstChildElement(QStringLiteral("rooms")).childNodes().size(), 1);
        // Five records with the new one, so the modification replaced it in place; the deletion
        // below brings the count to four.
        QCOMPARE(houseElement(house, QStringLiteral("stoveHarmonogramConfig")).childNodes().size(), 5);

        replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"temp\"><delHarmonogramRecord sth_id=\"5\"/></module>"
                                 "</request>")),
            &known);
        QCOMPARE(replies.size(), 1);
        QCOMPARE(commandOf(replies.at(0)).tagName(), QStringLiteral("delHarmonogramRecord"));
        QCOMPARE(commandOf(replies.at(0)).attribute(QStringLiteral("sth_id")), QStringLiteral("5"));
        QCOMPARE(houseElement(house, QStringLiteral("stoveHarmonogramConfig")).childNodes().size(), 4);
        // Deleting the same id again finds nothing, and a request that changes nothing gets no
        // reply.
        replies = rules.answer(
            parse(QStringLiteral("<request><module name=\"temp\"><delHarmonogramRecord sth_id=\"5\"/></module>"
                                 "</request>")),
            &known);
        QVERIFY(replies.isEmpty());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so its moc output has to be included after it.
TARVO_TEST(SimProgramsRulesTest)
#include "sim-programs-rules-test.moc"
