#include "common/test-registry.h"
#include "sim-client.h"

#include <QTest>

using SimClientSupport::SimClient;

// The heating programs of the first transfer stand at the segment of the
// controller's time (the room popup changes that segment and its badge
// shows its temperature), whatever the time of day.
class SimProgramClockTest : public QObject
{
    Q_OBJECT

private slots:
    void firstTransferMarksSegmentInForce_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::newRow("00:30") << QTime(0, 30);
        QTest::newRow("14:00") << QTime(14, 0);
        QTest::newRow("16:21") << QTime(16, 21);
        QTest::newRow("23:59") << QTime(23, 59);
    }

    void firstTransferMarksSegmentInForce()
    {
        QFETCH(QTime, time);
        SimOptions options = SimClientSupport::sampleHouse();
        options.clockStart = QDateTime(QDate(2026, 12, 15), time);
        SimServer server(options);
        QString error;
        QVERIFY2(server.setUp(&error), qPrintable(error));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        SimClient client(server.serverPort());
        QVERIFY(client.waitForTransfer());

        // The client reads the controller's time from the same clock.
        QDateTime told;
        for (const QDomDocument &doc : client.transfer) {
            const QDomElement e = doc.documentElement().firstChildElement(QStringLiteral("dateTime"));
            if (!e.isNull())
                told = QDateTime::fromSecsSinceEpoch(e.attribute(QStringLiteral("dateTimeTick")).toLongLong());
        }
        QCOMPARE(told.toString(QStringLiteral("yyyy-MM-dd hh:mm")), options.clockStart.toString(QStringLiteral("yyyy-MM-dd hh:mm")));
        const QDomElement programs =
            SimClientSupport::locate(client.transfer, QStringLiteral("temp"), QStringLiteral("programsTempConfig"));
        QVERIFY(!programs.isNull());
        int checked = 0;
        for (QDomElement program = programs.firstChildElement(QStringLiteral("program")); !program.isNull();
             program = program.nextSiblingElement(QStringLiteral("program"))) {
            // The segment that covers the time, read from the program's own
            // table (the last one ends at 23:59:59 and covers that minute).
            QString seq;
            QString asked;
            const QDomElement data = program.firstChildElement(QStringLiteral("programData"));
            for (QDomElement s = data.firstChildElement(); !s.isNull(); s = s.nextSiblingElement()) {
                const QTime from = QTime::fromString(s.attribute(QStringLiteral("from")), QStringLiteral("HH:mm:ss"));
                const QTime to = QTime::fromString(s.attribute(QStringLiteral("to")), QStringLiteral("HH:mm:ss"));
                if (from <= time && (time < to || to == QTime(23, 59, 59))) {
                    seq = s.attribute(QStringLiteral("num"));
                    asked = s.attribute(QStringLiteral("askedTemp"));
                }
            }
            const QByteArray name = program.attribute(QStringLiteral("sp_name")).toUtf8();
            QVERIFY2(!seq.isEmpty(), name.constData());
            QVERIFY2(program.attribute(QStringLiteral("currSpSeq")) == seq, name.constData());
            QVERIFY2(program.attribute(QStringLiteral("currSpTemp")) == asked, name.constData());
            ++checked;
        }
        QVERIFY(checked >= 6);
    }
};

TARVO_TEST(SimProgramClockTest)
#include "sim-program-clock-test.moc"
