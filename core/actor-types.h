#pragma once

#include <QMetaType>

// Integer codes of the controller's XML shared by every subsystem. They are
// plain enums over int: values arrive as numbers, and codes this client does
// not know must pass through unchanged.

// Kind of an addressable actor or task (XML actor_type).
enum PanelActorTypes : int {
    ActorNone = 0,
    ActorValve = 1,
    ActorCircuit = 10,
    ActorCircuitGroup = 11,
    ActorDimmer = 20,
    ActorDimmerGroup = 21,
    ActorRgb = 25,
    ActorRgbGroup = 26,
    ActorJalo = 30,
    ActorJaloGroup = 31,
    ActorLogicWindow = 35,
    ActorWindowMotor = 40,
    ActorWindowMotorGroup = 41,
    ActorWindow = 50,
    ActorWindowGroup = 51,
    ActorHeating = 55,
    ActorMotionSensor = 60,
    ActorWindowSensor = 70,
    ActorButton = 75,
    ActorPanelIcon = 80,
    ActorPanelFunction = 90,
    ActorHarmonogramTask = 100,
    ActorCronTask = 110,
    ActorLogicTask = 120,
    ActorMotionTask = 130,
    ActorDuskSensor = 150,
    ActorTempSensor = 151,
    ActorRadiator = 152,
    ActorRainSensor = 153,
    ActorHeatZone = 154,
    ActorHumiditySensor = 155,
    ActorWindSensor = 156,
    ActorStateMachine = 157,
    ActorHrv = 158,
    ActorSoilSensor = 159,
    ActorActivityText = 160,
    ActorKontrakton = 161,
    ActorActivityText2 = 170,
    ActorPilot = 171,
    ActorHeatZoneErrors = 172,
    ActorXcGateway = 173,
    ActorDvGateway = 174,
    ActorCounter = 175,
    ActorPause = 180
};
Q_DECLARE_METATYPE(PanelActorTypes)

// Command kind (XML cmd_type, actor_cmd in last-action records).
enum PanelCmdTypes : int {
    CmdNone = 0,
    CmdOn = 1,
    CmdOff = 2,
    CmdCheck = 3,
    CmdDimOn = 10,
    CmdDimOff = 11,
    CmdDimSmoothOn = 12,
    CmdDimSmoothOff = 13,
    CmdDimBrighter = 14,
    CmdDimDarker = 15,
    CmdDimStop = 16,
    CmdDimProgram = 17,
    CmdDimCheck = 18,
    CmdJaloOpen = 20,
    CmdJaloClose = 21,
    CmdJaloStop = 22,
    CmdJaloCheck = 23,
    CmdJaloPercent = 24,
    CmdMotorOpen = 30,
    CmdMotorClose = 31,
    CmdMotorStop = 32,
    CmdMotorCheck = 33,
    CmdMotorPercent = 34,
    CmdWindowOpen = 40,
    CmdWindowClose = 41,
    CmdWindowStop = 42,
    CmdRgbOn = 50,
    CmdRgbOff = 51,
    CmdRgbSmoothOn = 52,
    CmdRgbSmoothOff = 53,
    CmdRgbBrighter = 54,
    CmdRgbDarker = 55,
    CmdRgbStop = 56,
    CmdRgbProgram = 57,
    CmdRgbCheck = 58,
    CmdRgbColor = 59,
    CmdButtonUp = 70,
    CmdButtonDown = 71,
    CmdButtonLongUp = 74,
    CmdButtonLongDown = 76,
    CmdValveOpen = 80,
    CmdValveClose = 81,
    CmdValveCheck = 82,
    CmdValveOpen2 = 85,
    CmdValveClose2 = 86,
    CmdValveCheck2 = 87,
    CmdSetTemperature = 90,
    CmdSetProgram = 91,
    CmdFunctionRun = 92,
    CmdFunctionStop = 93,
    CmdPause = 99,
    CmdTaskDeactivate = 100,
    CmdTaskActivate = 101,
    CmdPauseReported = 180
};

// Device family of an actor (XML actor_vendor).
enum VendorTypes : int {
    VendorNone = 0,
    VendorXComfort = 1,
    VendorDovanta = 2,
    VendorWago = 3
};

// Model code of an xComfort device (XML dev_type of a data point).
enum DeviceTypes : int {
    XcUndefined = 0,
    XcTaaSingle = 1,
    XcTaaDual = 2,
    XcTaaQuad = 3,
    XcSensorTemperature = 5,
    XcSwitch = 16,
    XcDimmer = 17,
    XcJalo = 18,
    XcBinaryInput230 = 19,
    XcBinaryInputBattery = 20,
    XcTeuSensor = 23,
    XcAeeAnalog = 24,
    XcAaeAnalog = 25,
    XcRoomManager = 26,
    XcJaloSecure = 27,
    XcMotion = 29,
    XcRemote2 = 48,
    XcRemote12 = 49,
    XcRemote12Lcd = 50,
    XcSensorHumidity = 51,
    XcHrvValve = 65,
    XcHeat12 = 71,
    XcSwitchNg = 74
};

// Model code of a device of the Dovanta gateway family.
enum DvDevTypes : int {
    DvUndefined = 0,
    DvQuad = 1,
    DvLink = 2
};

// Kinds of device error a user chooses to have reported (XML disp_err_id).
enum DispErrTypes : int {
    DispErrNone = 0,
    DispErrCommunication = 1,
    DispErrLowBattery = 2,
    DispErrNoSignal24h = 3,
    DispErrNoSignal7d = 4,
    DispErrNoSignal30d = 5,
    DispErrValveStuck = 6,
    DispErrValveRangeSmall = 7,
    DispErrValveRangeLarge = 8,
    DispErrValveDeepSleep = 9
};
