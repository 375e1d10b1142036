#include "common/test-registry.h"
#include "sim-client.h"

#include <QTest>

using SimClientSupport::SimClient;
using SimClientSupport::locate;

// What the simulator confirms stays for the rest of its run: a client that
// connects after a save is served the house with the change, as the
// controller keeps its configuration.
class SimKeepingTest : public QObject
{
    Q_OBJECT

private slots:
    void nextTransferCarriesConfirmedChange_data()
    {
        QTest::addColumn<QString>("request"); // the command element, inside its module
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("locator"); // see SimClientSupport::locate, then "@attribute"
        QTest::addColumn<QString>("expected"); // null: the record is gone

        QTest::newRow("watering: plan saved")
            << "<module name=\"watering\"><savePlan><plan w_id=\"1\" wz_id=\"1\" starttime=\"07:15\" duration=\"35\" "
               "check_damp_sensor=\"1\" check_rain_sensor=\"0\" active=\"1\"><days><d num=\"2\"/></days></plan></savePlan></module>"
            << "watering" << "config/schedule/plan[w_id=1]@starttime" << "07:15";
        QTest::newRow("watering: saved plan's days")
            << "<module name=\"watering\"><savePlan><plan w_id=\"1\" wz_id=\"1\" starttime=\"07:15\" duration=\"35\" "
               "check_damp_sensor=\"1\" check_rain_sensor=\"0\" active=\"1\"><days><d num=\"2\"/></days></plan></savePlan></module>"
            << "watering" << "config/schedule/plan[w_id=1]/days/d@num" << "2";
        QTest::newRow("watering: plan added")
            << "<module name=\"watering\"><newPlan><plan wz_id=\"2\" starttime=\"05:05\" duration=\"12\" "
               "check_damp_sensor=\"0\" check_rain_sensor=\"0\" active=\"1\"><days><d num=\"7\"/></days></plan></newPlan></module>"
            << "watering" << "config/schedule/plan[starttime=05:05]@duration" << "12";
        QTest::newRow("watering: plan deleted")
            << "<module name=\"watering\"><deletePlan><plan w_id=\"2\" wz_id=\"1\"/></deletePlan></module>"
            << "watering" << "config/schedule/plan[w_id=2]@w_id" << QString();
        QTest::newRow("watering: valve switched")
            << "<module name=\"watering\"><setWateringState><v v_id=\"3\" state=\"1\"/></setWateringState></module>"
            << "watering" << "config/valves/valve[v_id=3]@state" << "1";
        QTest::newRow("heating: room's program")
            << "<module name=\"temp\"><setTempProg room_id=\"2\" sp_id=\"2\"/></module>"
            << "temp" << "roomsHeatConfig/room[room_id=2]@program" << "2";
        QTest::newRow("heating: segment's temperature")
            << "<module name=\"temp\"><setAskedTemp room_id=\"1\" sp_id=\"1\" sp_seq=\"3\" askedTemp=\"225\"/></module>"
            << "temp" << "programsTempConfig/program[sp_id=1]/programData/spSeq[num=3]@askedTemp" << "225";
        QTest::newRow("heating: schedule record deleted")
            << "<module name=\"temp\"><delHarmonogramRecord sth_id=\"2\"/></module>"
            << "temp" << "stoveHarmonogramConfig/record[sth_id=2]@sth_id" << QString();
        QTest::newRow("LED program saved")
            << "<module name=\"dovanta\"><saveLedProgram name=\"Puls szybki\" prog_id=\"2\" led_value=\"30\">"
               "<seq><s seq_id=\"0\" value=\"200\" duration=\"50\"/></seq></saveLedProgram></module>"
            << "dovanta" << "dovantaConfig/ledPrograms/program[prog_id=2]@name" << "Puls szybki";
        QTest::newRow("LED program's steps")
            << "<module name=\"dovanta\"><saveLedProgram name=\"Puls szybki\" prog_id=\"2\" led_value=\"30\">"
               "<seq><s seq_id=\"0\" value=\"200\" duration=\"50\"/></seq></saveLedProgram></module>"
            << "dovanta" << "dovantaConfig/ledPrograms/program[prog_id=2]/seq/s[seq_id=0]@value" << "200";
        QTest::newRow("colour saved")
            << "<module name=\"dovanta\"><saveRgbColor name=\"Róż\" color_id=\"1\" rgb_value0=\"250\" rgb_value1=\"20\" "
               "rgb_value2=\"120\"/></module>"
            << "dovanta" << "dovantaConfig/rgbColors/color[color_id=1]@rgb_val2" << "120";
        QTest::newRow("colour deleted")
            << "<module name=\"dovanta\"><delRgbColor color_id=\"2\"/></module>"
            << "dovanta" << "dovantaConfig/rgbColors/color[color_id=2]@color_id" << QString();
        QTest::newRow("LED programs' order")
            << "<module name=\"dovanta\"><saveLedOrder><o prog_id=\"3\" order_id=\"1\"/><o prog_id=\"1\" order_id=\"2\"/>"
               "<o prog_id=\"2\" order_id=\"3\"/></saveLedOrder></module>"
            << "dovanta" << "dovantaConfig/ledPrograms/program[prog_id=3]@order_id" << "1";
        QTest::newRow("device's display errors")
            << "<module name=\"device\"><deviceUpdate actor_type=\"20\" actor_id=\"1\"><dispErr><er disp_err_id=\"3\"/>"
               "</dispErr></deviceUpdate></module>"
            << "device" << "datapointConfig/dp[actor_type=20,actor_id=1]/dispErr/er@disp_err_id" << "3";
        QTest::newRow("LED gateway device's display errors")
            << "<module name=\"dovanta\"><deviceUpdate actor_type=\"20\" actor_id=\"7\" name=\"Lampa nad stołem\" "
               "onofftype=\"0\" dimmer_time=\"4\"><dispErr><er disp_err_id=\"3\"/></dispErr></deviceUpdate></module>"
            << "device" << "dovantaDevice/device[actor_type=20,actor_id=7]/dispErr/er@disp_err_id" << "3";
        QTest::newRow("device's circuit renamed")
            << "<module name=\"device\"><deviceUpdate actor_type=\"10\" actor_id=\"2\" name=\"Kinkiety przy oknie\" "
               "usbno=\"1\" dp=\"2\" onofftype=\"0\"><dispErr/></deviceUpdate></module>"
            << "light" << "circuitsConfig/circuits/circuit[lc_id=2]@name" << "Kinkiety przy oknie";
        QTest::newRow("device's motion sensor renamed")
            << "<module name=\"device\"><deviceUpdate actor_type=\"60\" actor_id=\"1\" name=\"Ruch w salonie\" "
               "usbno=\"1\" dp=\"10\" onofftype=\"0\"><dispErr/></deviceUpdate></module>"
            << "motion" << "motionConfig/sensors/sensor[ms_id=1]@name" << "Ruch w salonie";
        QTest::newRow("device's dimmer switching mode")
            << "<module name=\"device\"><deviceUpdate actor_type=\"20\" actor_id=\"1\" name=\"Żyrandol\" "
               "usbno=\"1\" dp=\"1\" onofftype=\"0\"><dispErr/></deviceUpdate></module>"
            << "light" << "circuitsConfig/circuits/circuit[lc_id=1]@onofftype" << "0";
        QTest::newRow("device's dimmer switching time")
            << "<module name=\"dovanta\"><deviceUpdate actor_type=\"20\" actor_id=\"1\" name=\"Żyrandol\" "
               "onofftype=\"1\" dimmer_time=\"6\"><dispErr/></deviceUpdate></module>"
            << "light" << "circuitsConfig/circuits/circuit[lc_id=1]@dimmer_time" << "6";
        QTest::newRow("e-mail account")
            << "<module name=\"server\"><saveEmailCfg login=\"anna.kowalska\" pass=\"sekret\" server=\"smtp.example.org\" "
               "test=\"\"/></module>"
            << "server" << "emailConfig@login" << "anna.kowalska";
        QTest::newRow("remote renamed")
            << "<module name=\"pilot\"><setPilotName pilot_id=\"1\" name=\"Pilot kuchnia\"/></module>"
            << "pilot" << "pilotConfig/pilot[pilot_id=1]@name" << "Pilot kuchnia";
        QTest::newRow("channel renamed")
            << "<module name=\"pilot\"><setChannelName pilot_id=\"1\" channelno=\"2\" name=\"Korytarz\"/></module>"
            << "pilot" << "pilotConfig/pilot[pilot_id=1]/channels/channel[channelno=2]@name" << "Korytarz";
        QTest::newRow("timed rule deleted")
            << "<module name=\"cron\"><delTask><task c_id=\"1\"/></delTask></module>"
            << "cron" << "cronConfig/cron[c_id=1]@c_id" << QString();
        QTest::newRow("client device described")
            << "<module name=\"clientDeviceMgr\"><modDev cd_id=\"5\" cd_name=\"Tablet w kuchni\" cd_desc=\"Przy oknie\" "
               "cd_active=\"1\" cd_scale=\"100\" cd_valid_unlimited=\"1\" cd_valid_to=\"\" pin_auth_mode=\"0\"/></module>"
            << "clientDeviceMgr" << "deviceConfig/device[cd_id=5]@cd_desc" << "Przy oknie";
        QTest::newRow("meter reset")
            << "<module name=\"counter\"><resetCounter ct_id=\"1\"/></module>"
            << "counter" << "countersConfig/counters/counter[ct_id=1]@ct_counter" << "0";
        QTest::newRow("circuit switched")
            << "<module name=\"light\"><circuitClicked lc_id=\"3\"/></module>"
            << "light" << "circuitsConfig/circuits/circuit[lc_id=3]@status" << "1";
        QTest::newRow("blind stopped part-way")
            << "<module name=\"jalo\"><jaloStop j_id=\"1\"/></module>"
            << "jalo" << "jaloConfig/jalos/jalo[j_id=1]@open_percent" << "50";
    }

    void nextTransferCarriesConfirmedChange()
    {
        QFETCH(QString, request);
        QFETCH(QString, module);
        QFETCH(QString, locator);
        QFETCH(QString, expected);
        const int at = locator.indexOf(QLatin1Char('@'));
        const QString path = locator.left(at);
        const QString attribute = locator.mid(at + 1);

        SimServer server(SimClientSupport::sampleHouse());
        QString error;
        QVERIFY2(server.setUp(&error), qPrintable(error));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        {
            SimClient saving(server.serverPort());
            QVERIFY(saving.waitForTransfer());
            // The sample house differs from what the change makes.
            const QDomElement before = locate(saving.transfer, module, path);
            QVERIFY(expected.isNull() ? !before.isNull() : before.attribute(attribute) != expected);
            const QDomDocument doc = SimTestSupport::parse(QStringLiteral("<request>%1</request>").arg(request));
            QVERIFY(!doc.isNull());
            saving.send(doc);
            QVERIFY(saving.waitForUpdates(1));
            saving.close();
        }
        QTRY_COMPARE_WITH_TIMEOUT(server.sessionCount(), 0, 20000);

        SimClient next(server.serverPort());
        QVERIFY(next.waitForTransfer());
        const QDomElement after = locate(next.transfer, module, path);
        if (expected.isNull()) {
            QVERIFY(after.isNull());
        } else {
            QVERIFY(!after.isNull());
            QCOMPARE(after.attribute(attribute), expected);
        }
    }

    // A request left unanswered, as a controller that refuses a change
    // without a word, changes nothing and confirms nothing; the next one of
    // its kind is answered and kept as usual.
    void unansweredRequestChangesNothing()
    {
        SimServer server(SimClientSupport::sampleHouse());
        QString error;
        QVERIFY2(server.setUp(&error), qPrintable(error));
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        server.options().leaveUnanswered[QStringLiteral("circuitClicked")] = 1;
        const QString path = QStringLiteral("circuitsConfig/circuits/circuit[lc_id=3]");
        const QDomDocument click =
            SimTestSupport::parse(QStringLiteral("<request><module name=\"light\"><circuitClicked lc_id=\"3\"/></module></request>"));
        {
            SimClient saving(server.serverPort());
            QVERIFY(saving.waitForTransfer());
            const QString before = locate(saving.transfer, QStringLiteral("light"), path).attribute(QStringLiteral("status"));
            const auto confirmations = [&saving] {
                int count = 0;
                for (const QDomDocument &update : saving.updates)
                    count += update.toString().contains(QLatin1String("updateLightStatus"));
                return count;
            };
            saving.send(click);
            QTest::qWait(300);
            QCOMPARE(confirmations(), 0);
            QVERIFY(server.options().leaveUnanswered.isEmpty());
            saving.send(click);
            QTRY_COMPARE_WITH_TIMEOUT(confirmations(), 1, 20000);
            saving.close();
            QTRY_COMPARE_WITH_TIMEOUT(server.sessionCount(), 0, 20000);
            SimClient next(server.serverPort());
            QVERIFY(next.waitForTransfer());
            QVERIFY(locate(next.transfer, QStringLiteral("light"), path).attribute(QStringLiteral("status")) != before);
        }
    }
};

TARVO_TEST(SimKeepingTest)
#include "sim-keeping-test.moc"
