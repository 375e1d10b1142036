/*
 * Runs changes against an in-process simulator over a local connection and reads the result back
 * through a second connection. A table of rows supplies the request, the place to look and the
 * value to find; one test method takes every row through the same steps on a server of its own, so
 * rows can't affect each other. The first client proves that the sample house differs, sends the
 * change and waits for an update; once its session is gone, a new client's transfer is searched. A
 * further test covers a request that the server is told to ignore.
 */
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
    // QTest pairs this slot with the test by its name plus "_data", so both must be renamed
    // together. Each row starts from an untouched sample house, hence ids and names in a row refer
    // to that house and not to what earlier rows made of it. A new row must ask for a value that
    // the house doesn't already hold, or the test fails before it sends anything.
    void nextTransferCarriesConfirmedChange_data()
    {
        // The four values streamed into each row follow the order of these columns. Plain literals
        // are read as UTF-8, which the Polish names below depend on.
        QTest::addColumn<QString>("request"); // the command element, inside its module
        QTest::addColumn<QString>("module");
        QTest::addColumn<QString>("locator"); // see SimClientSupport::locate, then "@attribute"
        QTest::addColumn<QString>("expected"); // null: the record is gone

        QTest::newRow("watering: plan saved")
            << "<module name=\"watering\"><savePlan><plan w_id=\"1\" wz_id=\"1\" starttime=\"07:15\" duration=\"35\" "
               "check_damp_sensor=\"1\" check_rain_sensor=\"0\" active=\"1\"><days><d num=\"2\"/></days></plan></savePlan></module>"
            << "watering" << "config/schedule/plan[w_id=1]@starttime" << "07:15";
        // Sends the same request as the row above and looks at the child list instead of an
        // attribute, so a save that kept the plan's own fields but dropped its days would fail
        // here. The d step needs no filter because the plan is saved with a single day.
        QTest::newRow("watering: saved plan's days")
            << "<module name=\"watering\"><savePlan><plan w_id=\"1\" wz_id=\"1\" starttime=\"07:15\" duration=\"35\" "
               "check_damp_sensor=\"1\" check_rain_sensor=\"0\" active=\"1\"><days><d num=\"2\"/></days></plan></savePlan></module>"
            << "watering" << "config/schedule/plan[w_id=1]/days/d@num" << "2";
        // The request carries no w_id, so the new plan is looked up by its start time. 05:05
        // serves as the key and the duration as the proof; a key for an added record has to be a
        // value that the sample house doesn't use.
        QTest::newRow("watering: plan added")
            << "<module name=\"watering\"><newPlan><plan wz_id=\"2\" starttime=\"05:05\" duration=\"12\" "
               "check_damp_sensor=\"0\" check_rain_sensor=\"0\" active=\"1\"><days><d num=\"7\"/></days></plan></newPlan></module>"
            << "watering" << "config/schedule/plan[starttime=05:05]@duration" << "12";
        // For a deletion the expected value is a null QString, not an empty one: the test branches
        // on isNull(). The attribute after "@" is then never read; only the presence of the
        // element before and its absence afterwards count.
        QTest::newRow("watering: plan deleted")
            << "<module name=\"watering\"><deletePlan><plan w_id=\"2\" wz_id=\"1\"/></deletePlan></module>"
            << "watering" << "config/schedule/plan[w_id=2]@w_id" << QString();
        QTest::newRow("watering: valve switched")
            << "<module name=\"watering\"><setWateringState><v v_id=\"3\" state=\"1\"/></setWateringState></module>"
            << "watering" << "config/valves/valve[v_id=3]@state" << "1";
        // The names differ between the two directions: the request says sp_id, while the room's
        // record in the transfer holds the same number as "program".
        QTest::newRow("heating: room's program")
            << "<module name=\"temp\"><setTempProg room_id=\"2\" sp_id=\"2\"/></module>"
            << "temp" << "roomsHeatConfig/room[room_id=2]@program" << "2";
        // The segment is addressed as sp_seq in the request and as num in the transfer; both are 3
        // here.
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
        // Same request as the row above, checked at its nested steps: the name and the seq list
        // have to be kept together.
        QTest::newRow("LED program's steps")
            << "<module name=\"dovanta\"><saveLedProgram name=\"Puls szybki\" prog_id=\"2\" led_value=\"30\">"
               "<seq><s seq_id=\"0\" value=\"200\" duration=\"50\"/></seq></saveLedProgram></module>"
            << "dovanta" << "dovantaConfig/ledPrograms/program[prog_id=2]/seq/s[seq_id=0]@value" << "200";
        // The request spells the channels rgb_value0 to rgb_value2, the transfer rgb_val0 to
        // rgb_val2. The three values differ (250, 20, 120), so a swapped channel would show up as
        // a wrong rgb_val2.
        QTest::newRow("colour saved")
            << "<module name=\"dovanta\"><saveRgbColor name=\"Róż\" color_id=\"1\" rgb_value0=\"250\" rgb_value1=\"20\" "
               "rgb_value2=\"120\"/></module>"
            << "dovanta" << "dovantaConfig/rgbColors/color[color_id=1]@rgb_val2" << "120";
        QTest::newRow("colour deleted")
            << "<module name=\"dovanta\"><delRgbColor color_id=\"2\"/></module>"
            << "dovanta" << "dovantaConfig/rgbColors/color[color_id=2]@color_id" << QString();
        // All three programs are given a new place, but only program 3, which moves to place 1, is
        // checked.
        QTest::newRow("LED programs' order")
            << "<module name=\"dovanta\"><saveLedOrder><o prog_id=\"3\" order_id=\"1\"/><o prog_id=\"1\" order_id=\"2\"/>"
               "<o prog_id=\"2\" order_id=\"3\"/></saveLedOrder></module>"
            << "dovanta" << "dovantaConfig/ledPrograms/program[prog_id=3]@order_id" << "1";
        // The filter needs both conditions: an actor_id is unique only within its actor_type, as
        // the rows below use actor_id 1 with type 60 as well.
        QTest::newRow("device's display errors")
            << "<module name=\"device\"><deviceUpdate actor_type=\"20\" actor_id=\"1\"><dispErr><er disp_err_id=\"3\"/>"
               "</dispErr></deviceUpdate></module>"
            << "device" << "datapointConfig/dp[actor_type=20,actor_id=1]/dispErr/er@disp_err_id" << "3";
        // The request goes to the dovanta module, yet the change is looked up in the device
        // module's part of the transfer. The "module" column therefore names where the result is
        // read, which can differ from the module in the request.
        QTest::newRow("LED gateway device's display errors")
            << "<module name=\"dovanta\"><deviceUpdate actor_type=\"20\" actor_id=\"7\" name=\"Lampa nad stołem\" "
               "onofftype=\"0\" dimmer_time=\"4\"><dispErr><er disp_err_id=\"3\"/></dispErr></deviceUpdate></module>"
            << "device" << "dovantaDevice/device[actor_type=20,actor_id=7]/dispErr/er@disp_err_id" << "3";
        // A device and its circuit are two views of one thing: actor_type 10 with actor_id 2 is
        // edited through the device module and has to appear as lc_id 2 in the light module. A
        // change kept only in the device list would fail here.
        QTest::newRow("device's circuit renamed")
            << "<module name=\"device\"><deviceUpdate actor_type=\"10\" actor_id=\"2\" name=\"Kinkiety przy oknie\" "
               "usbno=\"1\" dp=\"2\" onofftype=\"0\"><dispErr/></deviceUpdate></module>"
            << "light" << "circuitsConfig/circuits/circuit[lc_id=2]@name" << "Kinkiety przy oknie";
        // The same link for a motion sensor: actor_type 60 with actor_id 1 is found as ms_id 1 in
        // the motion module.
        QTest::newRow("device's motion sensor renamed")
            << "<module name=\"device\"><deviceUpdate actor_type=\"60\" actor_id=\"1\" name=\"Ruch w salonie\" "
               "usbno=\"1\" dp=\"10\" onofftype=\"0\"><dispErr/></deviceUpdate></module>"
            << "motion" << "motionConfig/sensors/sensor[ms_id=1]@name" << "Ruch w salonie";
        // Actors of type 20 are kept among the light circuits too, so actor_id 1 is read as lc_id
        // 1. The sample circuit must have an onofftype other than 0.
        QTest::newRow("device's dimmer switching mode")
            << "<module name=\"device\"><deviceUpdate actor_type=\"20\" actor_id=\"1\" name=\"Żyrandol\" "
               "usbno=\"1\" dp=\"1\" onofftype=\"0\"><dispErr/></deviceUpdate></module>"
            << "light" << "circuitsConfig/circuits/circuit[lc_id=1]@onofftype" << "0";
        // Same circuit as in the row above, reached through the dovanta module, whose request
        // carries dimmer_time in place of usbno and dp.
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
        // No funct_id is sent, so the new function is found by its name. The filter value may hold
        // spaces and non-ASCII letters.
        QTest::newRow("wall panel: function added")
            << "<module name=\"panel\"><addFunction><function name=\"Nocne światło\" description=\"Korytarz nocą\"/>"
               "</addFunction></module>"
            << "panel" << "panelFunctionConfig/f[name=Nocne światło]@description" << "Korytarz nocą";
        QTest::newRow("wall panel: function renamed")
            << "<module name=\"panel\"><modFunction><function funct_id=\"4\" name=\"Wieczór filmowy\" "
               "description=\"Wieczór w salonie\"/></modFunction></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=4]@name" << "Wieczór filmowy";
        // A unit's list repeats the function's name beside its id, so renaming function 1 has to
        // reach that copy on unit 1 as well as the function's own record.
        QTest::newRow("wall panel: renamed function's unit slot")
            << "<module name=\"panel\"><modFunction><function funct_id=\"1\" name=\"Salon wieczorem\" "
               "description=\"Światło salonu\"/></modFunction></module>"
            << "panel" << "panelConfig/f2vrm/vrm[vrm_id=1]/f[funct_id=1]@name" << "Salon wieczorem";
        QTest::newRow("wall panel: function deleted")
            << "<module name=\"panel\"><delFunction><function funct_id=\"7\"/></delFunction></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=7]@funct_id" << QString();
        // button_mode selects the list that receives the command: 1 is upShortCmd here, 2 is
        // downShortCmd and 3 is upLongCmd in the rows for the remote. With no cmd_id in the
        // request, the new command is recognised by its actor_id, 8.
        QTest::newRow("wall panel: command added")
            << "<module name=\"panel\"><addCommand><cmd funct_id=\"4\" button_mode=\"1\" actor_type=\"10\" actor_id=\"8\" "
               "actor_vendor=\"1\" cmd_type=\"1\" cmd_data=\"100x100x100x200x0x0x0\"/></addCommand></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=4]/commands/upShortCmd/cmd[actor_id=8]@cmd_type" << "1";
        QTest::newRow("wall panel: command changed")
            << "<module name=\"panel\"><modCommand><cmd funct_id=\"1\" button_mode=\"1\" cmd_id=\"1\" actor_type=\"10\" "
               "actor_id=\"2\" actor_vendor=\"1\" cmd_type=\"3\" cmd_data=\"100x100x100x200x0x0x0\"/></modCommand></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=1]/commands/upShortCmd/cmd[cmd_id=1]@cmd_type" << "3";
        QTest::newRow("wall panel: command deleted")
            << "<module name=\"panel\"><delCommand><cmd funct_id=\"1\" button_mode=\"1\" cmd_id=\"2\"/></delCommand></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=1]/commands/upShortCmd/cmd[cmd_id=2]@cmd_id" << QString();
        // Heating commands have lists of their own: button_mode 2 leads to downShortTempCmd, not
        // downShortCmd. The check goes down to the room, so the nested rooms list must be kept
        // too.
        QTest::newRow("wall panel: heating command added")
            << "<module name=\"panel\"><addTempCommand><cmd funct_id=\"4\" button_mode=\"2\" sp_id=\"3\"><rooms>"
               "<r room_id=\"2\"/></rooms></cmd></addTempCommand></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=4]/commands/downShortTempCmd/cmd[sp_id=3]/rooms/r@room_id" << "2";
        // Event commands are a third kind of list, here downShortEventCmd for button_mode 2.
        QTest::newRow("wall panel: event command added")
            << "<module name=\"panel\"><addEventCommand><cmd funct_id=\"4\" button_mode=\"2\" actor_type=\"110\" "
               "actor_id=\"1\" cmd_type=\"101\" cmd_data=\"100x100x100x200x0x0x0\"/></addEventCommand></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=4]/commands/downShortEventCmd/cmd[actor_type=110]@cmd_type"
            << "101";
        // Command ids follow the order. The request puts command 2 first, and afterwards cmd_id 1
        // must show actor_type 20, a value it must not have beforehand. So the record under id 1
        // is another one than before, and code that holds on to a cmd_id across a reorder would
        // point at the wrong command.
        QTest::newRow("wall panel: commands' order")
            << "<module name=\"panel\"><saveCmdOrder><cmd funct_id=\"1\" button_mode=\"1\"><c cmd_id=\"2\" order_id=\"1\"/>"
               "<c cmd_id=\"1\" order_id=\"2\"/></cmd></saveCmdOrder></module>"
            << "panel" << "panelFunctionConfig/f[funct_id=1]/commands/upShortCmd/cmd[cmd_id=1]@actor_type" << "20";
        // Unlike the commands above, functions on a unit keep their funct_id, and the new place is
        // read from order_id.
        QTest::newRow("wall panel: unit's function order")
            << "<module name=\"panel\"><saveFunctionOrder><vrm vrm_id=\"1\"><f funct_id=\"2\" order_id=\"1\"/>"
               "<f funct_id=\"1\" order_id=\"2\"/><f funct_id=\"5\" order_id=\"3\"/></vrm></saveFunctionOrder></module>"
            << "panel" << "panelConfig/f2vrm/vrm[vrm_id=1]/f[funct_id=2]@order_id" << "1";
        // The request has only the two ids, so the simulator has to fill in the name from the
        // function's record. "Wieczór" is the name of function 4 in the sample house; the row that
        // renames that function doesn't disturb this one, as it runs on another server.
        QTest::newRow("wall panel: function put on a unit")
            << "<module name=\"panel\"><addToVrm><f vrm_id=\"2\" funct_id=\"4\"/></addToVrm></module>"
            << "panel" << "panelConfig/f2vrm/vrm[vrm_id=2]/f[funct_id=4]@name" << "Wieczór";
        // Only the link is looked up here: function 2 has to vanish from unit 1's list. Whether
        // the function itself remains isn't checked.
        QTest::newRow("wall panel: function taken off a unit")
            << "<module name=\"panel\"><delFromVrm><f vrm_id=\"1\" funct_id=\"2\"/></delFromVrm></module>"
            << "panel" << "panelConfig/f2vrm/vrm[vrm_id=1]/f[funct_id=2]@funct_id" << QString();
        QTest::newRow("remote: function bound to a channel")
            << "<module name=\"pilot\"><setFunction pilot_id=\"1\" channelno=\"4\" funct_id=\"2\"/></module>"
            << "pilot" << "pilotConfig/pilot[pilot_id=1]/channels/channel[channelno=4]@funct_id" << "2";
        // The remote keeps its commands per channel, one level deeper than a wall panel's
        // function. The cmd step has no filter, so the row relies on the new command being the one
        // found in channel 2's upLongCmd list.
        QTest::newRow("remote: command added")
            << "<module name=\"pilot\"><addCommand><cmd pilot_id=\"1\" channelno=\"2\" button_mode=\"3\" actor_type=\"10\" "
               "actor_id=\"8\" actor_vendor=\"1\" cmd_type=\"14\" cmd_data=\"100x100x100x200x0x0x0\"/></addCommand></module>"
            << "pilot" << "pilotConfig/pilot[pilot_id=1]/channels/channel[channelno=2]/commands/upLongCmd/cmd@cmd_type"
            << "14";
        QTest::newRow("remote: command changed")
            << "<module name=\"pilot\"><modCommand><cmd pilot_id=\"1\" channelno=\"2\" button_mode=\"1\" cmd_id=\"1\" "
               "actor_type=\"10\" actor_id=\"8\" actor_vendor=\"1\" cmd_type=\"3\" cmd_data=\"100x100x100x200x0x0x0\"/>"
               "</modCommand></module>"
            << "pilot" << "pilotConfig/pilot[pilot_id=1]/channels/channel[channelno=2]/commands/upShortCmd/cmd[cmd_id=1]@cmd_type"
            << "3";
        // Without a filter on cmd, the row passes only if the list holds no command at all
        // afterwards. The sample house must therefore have just this one under channel 3's
        // downShortCmd.
        QTest::newRow("remote: command deleted")
            << "<module name=\"pilot\"><delCommand><cmd pilot_id=\"1\" channelno=\"3\" button_mode=\"2\" cmd_id=\"1\"/>"
               "</delCommand></module>"
            << "pilot" << "pilotConfig/pilot[pilot_id=1]/channels/channel[channelno=3]/commands/downShortCmd/cmd@cmd_id"
            << QString();
        // us_id is sent as 0 and the account is found by its name, so the row doesn't depend on
        // the id that the simulator gives it.
        QTest::newRow("user added")
            << "<module name=\"users\"><addUser us_id=\"0\" us_name=\"ewa\" us_desc=\"Nowe konto\" us_pass=\"tajne123\" "
               "us_active=\"1\" us_valid_unlimited=\"1\" us_valid_to=\"\"><devices><d cd_id=\"3\"/></devices>"
               "<rights><r ri_id=\"1\"/></rights></addUser></module>"
            << "users" << "usersConfig/user[us_name=ewa]@us_desc" << "Nowe konto";
        QTest::newRow("user changed")
            << "<module name=\"users\"><modUser us_id=\"3\" us_name=\"piotr\" us_desc=\"Syn, student\" us_pass=\"\" "
               "us_active=\"1\" us_valid_unlimited=\"1\" us_valid_to=\"\"><devices><d cd_id=\"3\"/></devices>"
               "<rights><r ri_id=\"1\"/></rights></modUser></module>"
            << "users" << "usersConfig/user[us_id=3]@us_desc" << "Syn, student";
        QTest::newRow("user deleted")
            << "<module name=\"users\"><delUser us_id=\"3\"/></module>"
            << "users" << "usersConfig/user[us_id=3]@us_id" << QString();
        QTest::newRow("client device deleted")
            << "<module name=\"clientDeviceMgr\"><delDev cd_id=\"6\"/></module>"
            << "clientDeviceMgr" << "deviceConfig/device[cd_id=6]@cd_id" << QString();
        // Found by its time, since a new rule is sent without c_id; no sample rule at 21:15 may
        // already be active.
        QTest::newRow("timed rule added")
            << "<module name=\"cron\"><addTask><cron date_type=\"1\" date=\"2026-01-01\" time=\"21:15\" active=\"1\" "
               "send_email=\"0\" email=\"\"><days><d day=\"3\"/></days><action/></cron></addTask></module>"
            << "cron" << "cronConfig/cron[time=21:15]@active" << "1";
        QTest::newRow("timed rule changed")
            << "<module name=\"cron\"><modTask><cron c_id=\"2\" date_type=\"1\" date=\"2026-01-01\" time=\"22:30\" "
               "active=\"1\" send_email=\"0\" email=\"\"><days><d day=\"1\"/></days><action/></cron></modTask></module>"
            << "cron" << "cronConfig/cron[c_id=2]@time" << "22:30";
        // logic_val2 is the key here and logic_val1 the proof, as the request has no l_id. The
        // sample rules must not already hold the pair 45 and 2.
        QTest::newRow("logic rule added")
            << "<module name=\"logic\"><addTask><logic active=\"1\" email=\"\" send_email=\"0\" lc_type=\"1\" "
               "actor_type=\"150\" logic_type=\"2\" logic_val1=\"2\" logic_val2=\"45\"><action/></logic></addTask></module>"
            << "logic" << "logicConfig/logic[logic_val2=45]@logic_val1" << "2";
        QTest::newRow("logic rule changed")
            << "<module name=\"logic\"><modTask><logic l_id=\"2\" active=\"0\" email=\"\" send_email=\"0\" lc_type=\"1\" "
               "actor_type=\"150\" logic_type=\"2\" logic_val1=\"1\" logic_val2=\"15\"><action/></logic></modTask></module>"
            << "logic" << "logicConfig/logic[l_id=2]@active" << "0";
        QTest::newRow("logic rule deleted")
            << "<module name=\"logic\"><delTask><logic l_id=\"1\"/></delTask></module>"
            << "logic" << "logicConfig/logic[l_id=1]@l_id" << QString();
        // The new rule is recognised by mc_time 7, again because no id is sent.
        QTest::newRow("motion rule added")
            << "<module name=\"motion\"><addTask><task active=\"1\" mc_type=\"1\" actor_type=\"60\" mc_time=\"7\" "
               "mc_all_day=\"1\" mc_from_dusk=\"0\" mc_till_dawn=\"0\" mc_from_offset=\"0\" mc_to_offset=\"0\" "
               "mc_from_time=\"00:00\" mc_to_time=\"00:00\"><actors><actor actor_id=\"1\"/></actors><assign/></task>"
               "</addTask></module>"
            << "motion" << "motionLightConfig/task[mc_time=7]@mc_all_day" << "1";
        QTest::newRow("motion rule changed")
            << "<module name=\"motion\"><modTask><task mc_id=\"1\" active=\"0\" mc_type=\"1\" actor_type=\"60\" "
               "mc_time=\"5\" mc_all_day=\"0\" mc_from_dusk=\"1\" mc_till_dawn=\"1\" mc_from_offset=\"0\" "
               "mc_to_offset=\"0\" mc_from_time=\"18:00\" mc_to_time=\"06:00\"><actors><actor actor_id=\"2\"/></actors>"
               "<assign/></task></modTask></module>"
            << "motion" << "motionLightConfig/task[mc_id=1]@active" << "0";
        QTest::newRow("motion rule deleted")
            << "<module name=\"motion\"><delTask><task mc_id=\"2\"/></delTask></module>"
            << "motion" << "motionLightConfig/task[mc_id=2]@mc_id" << QString();
        // The program is sent with one segment and no sp_id, so the name finds the program and the
        // spSeq step needs no filter.
        QTest::newRow("heating: program added")
            << "<module name=\"temp\"><addProgram><program sp_name=\"Sobota\" sp_strict=\"0\"><programData>"
               "<spSeq num=\"0\" from=\"00:00:00\" askedTemp=\"210\"/></programData></program></addProgram></module>"
            << "temp" << "programsTempConfig/program[sp_name=Sobota]/programData/spSeq@askedTemp" << "210";
        QTest::newRow("heating: program changed")
            << "<module name=\"temp\"><changeProgram><program sp_id=\"2\" sp_name=\"Eko\" sp_strict=\"0\"><programData>"
               "<spSeq num=\"0\" from=\"00:00:00\" askedTemp=\"160\"/></programData></program></changeProgram></module>"
            << "temp" << "programsTempConfig/program[sp_id=2]@sp_name" << "Eko";
        QTest::newRow("heating: program deleted")
            << "<module name=\"temp\"><deleteProgram sp_id=\"6\"/></module>"
            << "temp" << "programsTempConfig/program[sp_id=6]@sp_id" << QString();
        // The nested room is checked rather than a field of the record, so the record and its
        // rooms list must both be kept.
        QTest::newRow("heating: schedule record added")
            << "<module name=\"temp\"><addHarmonogramRecord sth_date=\"2027-01-02\" sth_time=\"06:15\" sth_program=\"2\" "
               "sth_active=\"1\" sth_serial=\"0\"><rooms><r room_id=\"3\"/></rooms></addHarmonogramRecord></module>"
            << "temp" << "stoveHarmonogramConfig/record[sth_time=06:15]/rooms/r@room_id" << "3";
        QTest::newRow("heating: schedule record changed")
            << "<module name=\"temp\"><modifyHarmonogramRecord sth_id=\"3\" sth_date=\"2027-02-14\" sth_time=\"08:00\" "
               "sth_program=\"5\" sth_active=\"0\" sth_serial=\"0\"><rooms><r room_id=\"1\"/></rooms>"
               "</modifyHarmonogramRecord></module>"
            << "temp" << "stoveHarmonogramConfig/record[sth_id=3]@sth_time" << "08:00";
        // The request is empty: the simulator makes up the new program's contents itself. The row
        // recognises it by a step of duration 250 with value 255, so changing those defaults in
        // the simulator means changing this row, and the RGB row below.
        QTest::newRow("LED program added")
            << "<module name=\"dovanta\"><addLedProgram/></module>"
            << "dovanta" << "dovantaConfig/ledPrograms/program/seq/s[duration=250]@value" << "255";
        QTest::newRow("LED program deleted")
            << "<module name=\"dovanta\"><delLedProgram prog_id=\"3\"/></module>"
            << "dovanta" << "dovantaConfig/ledPrograms/program[prog_id=3]@prog_id" << QString();
        QTest::newRow("RGB program added")
            << "<module name=\"dovanta\"><addRgbProgram/></module>"
            << "dovanta" << "dovantaConfig/rgbPrograms/program/seq/s[duration=250]@value" << "255";
        QTest::newRow("RGB program saved")
            << "<module name=\"dovanta\"><saveRgbProgram name=\"Tęcza szybka\" prog_id=\"1\" rgb_value0=\"255\" "
               "rgb_value1=\"0\" rgb_value2=\"0\"><seq><s seq_id=\"0\" channel=\"0\" value=\"200\" duration=\"50\"/></seq>"
               "</saveRgbProgram></module>"
            << "dovanta" << "dovantaConfig/rgbPrograms/program[prog_id=1]@name" << "Tęcza szybka";
        QTest::newRow("RGB program deleted")
            << "<module name=\"dovanta\"><delRgbProgram prog_id=\"2\"/></module>"
            << "dovanta" << "dovantaConfig/rgbPrograms/program[prog_id=2]@prog_id" << QString();
        // Here too the contents come from the simulator: the new colour has 255 in all three
        // channels. Two of them form the filter and the third is the proof.
        QTest::newRow("colour added")
            << "<module name=\"dovanta\"><addRgbColor/></module>"
            << "dovanta" << "dovantaConfig/rgbColors/color[rgb_val1=255,rgb_val2=255]@rgb_val0" << "255";
        // The meter must not stand at 0 in the sample house, or the reset would prove nothing.
        QTest::newRow("meter reset")
            << "<module name=\"counter\"><resetCounter ct_id=\"1\"/></module>"
            << "counter" << "countersConfig/counters/counter[ct_id=1]@ct_counter" << "0";
        // The click names no target state. Circuit 3 must have a status other than 1 at the start,
        // and one click takes it to 1.
        QTest::newRow("circuit switched")
            << "<module name=\"light\"><circuitClicked lc_id=\"3\"/></module>"
            << "light" << "circuitsConfig/circuits/circuit[lc_id=3]@status" << "1";
        // The request gives no position; the simulator reports a stopped blind as 50 percent open,
        // so the sample blind must start elsewhere.
        QTest::newRow("blind stopped part-way")
            << "<module name=\"jalo\"><jaloStop j_id=\"1\"/></module>"
            << "jalo" << "jaloConfig/jalos/jalo[j_id=1]@open_percent" << "50";
    }

    void nextTransferCarriesConfirmedChange()
    {
        // QFETCH looks a column up by the variable's name and type, so these must match the
        // addColumn calls.
        QFETCH(QString, request);
        QFETCH(QString, module);
        QFETCH(QString, locator);
        QFETCH(QString, expected);
        // Splits at the first "@", so no filter value in a locator may contain one.
        // "config/valves/valve[v_id=3]@state" gives the path "config/valves/valve[v_id=3]" and the
        // attribute "state".
        const int at = locator.indexOf(QLatin1Char('@'));
        const QString path = locator.left(at);
        const QString attribute = locator.mid(at + 1);

        // Declared ahead of both clients, so it is destroyed after them.
        SimServer server(SimClientSupport::sampleHouse());
        QString error;
        QVERIFY2(server.setUp(&error), qPrintable(error));
        // Port 0 lets the system pick a free port, which the clients then ask for with
        // serverPort(); tests running side by side don't collide.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        {
            // The block ends this client's life before the next one connects.
            SimClient saving(server.serverPort());
            QVERIFY(saving.waitForTransfer());
            // The sample house differs from what the change makes.
            const QDomElement before = locate(saving.transfer, module, path);
            // For a deletion the record has to exist; this also proves that the path is spelled
            // right, as a mistyped one would find nothing afterwards and pass. For other rows the
            // old value must differ. A record yet to be added is a null element, whose attribute()
            // gives an empty string, so it passes as different.
            QVERIFY(expected.isNull() ? !before.isNull() : before.attribute(attribute) != expected);
            const QDomDocument doc = SimTestSupport::parse(QStringLiteral("<request>%1</request>").arg(request));
            QVERIFY(!doc.isNull());
            saving.send(doc);
            // Waits for the simulator's answer before closing; leaving earlier could let the next
            // client connect ahead of the change.
            QVERIFY(saving.waitForUpdates(1));
            saving.close();
        }
        // The server notices the disconnect only when events are processed, which this macro does
        // while it polls. It gives up after 20 seconds.
        QTRY_COMPARE_WITH_TIMEOUT(server.sessionCount(), 0, 20000);

        SimClient next(server.serverPort());
        QVERIFY(next.waitForTransfer());
        // Reads the fresh client's first transfer, not the updates sent to the first client: an
        // update shows that the change was announced, only a new transfer shows that it was kept.
        const QDomElement after = locate(next.transfer, module, path);
        if (expected.isNull()) {
            QVERIFY(after.isNull());
        } else {
            // Checked on its own so that a missing record fails here, and not as a puzzling
            // comparison with an empty string.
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
        // Maps a command element's name to the number of requests to leave unanswered: the first
        // click is passed over, the second is not. It has to be set before the first click is
        // sent.
        server.options().leaveUnanswered[QStringLiteral("circuitClicked")] = 1;
        const QString path = QStringLiteral("circuitsConfig/circuits/circuit[lc_id=3]");
        const QDomDocument click =
            SimTestSupport::parse(QStringLiteral("<request><module name=\"light\"><circuitClicked lc_id=\"3\"/></module></request>"));
        {
            SimClient saving(server.serverPort());
            QVERIFY(saving.waitForTransfer());
            const QString before = locate(saving.transfer, QStringLiteral("light"), path).attribute(QStringLiteral("status"));
            // Counts the documents that mention updateLightStatus rather than all updates, so
            // unrelated ones don't disturb the result. The client is captured by reference, so
            // each call looks at the updates received so far.
            const auto confirmations = [&saving] {
                int count = 0;
                for (const QDomDocument &update : saving.updates)
                    count += update.toString().contains(QLatin1String("updateLightStatus"));
                return count;
            };
            saving.send(click);
            // Silence gives no signal to wait for, so the test lets events run for a fixed 300 ms
            // and then looks.
            QTest::qWait(300);
            QCOMPARE(confirmations(), 0);
            // The used-up entry is gone from the map, which shows that the first click did reach
            // the server and was passed over. Without this check, a click still on its way would
            // look just like an ignored one.
            QVERIFY(server.options().leaveUnanswered.isEmpty());
            saving.send(click);
            // Exactly one confirmation for two clicks: a late answer to the first would make it
            // two.
            QTRY_COMPARE_WITH_TIMEOUT(confirmations(), 1, 20000);
            saving.close();
            // As in the test above, the first session must be over before the next client
            // connects. The client object is still in scope here, so the explicit close() is what
            // ends it.
            QTRY_COMPARE_WITH_TIMEOUT(server.sessionCount(), 0, 20000);
            SimClient next(server.serverPort());
            QVERIFY(next.waitForTransfer());
            // Compares with the status from before both clicks, so the answered click must have
            // been kept. Were the ignored one applied as well, a second switch could bring the old
            // status back and fail the check.
            QVERIFY(locate(next.transfer, QStringLiteral("light"), path).attribute(QStringLiteral("status")) != before);
        }
    }
};

// The class is declared in a .cpp file, so its moc output has to be included after it, as below;
// QTest finds the private slots through that meta-object.
TARVO_TEST(SimKeepingTest)
#include "sim-keeping-test.moc"
