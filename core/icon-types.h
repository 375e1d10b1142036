#pragma once

// Picture types of floor-plan icons: the first number of an icon picture's
// key and file name, "<type>-<eid>-<state>_<scale_x>_<scale_y>" (see
// Helper::iconKey). The controller names its pictures by these numbers, and
// the sample house's picture generator (tools/housegen) draws them; the
// values never change. Each item's comment says which states it has.
enum IconTypes : int {
    IconRadiator = 4,      // RadiatorItem: states 0-2
    IconRoomTemp = 5,      // room temperature icons: the room's heating mode 0-4
    IconBlind = 6,         // blinds: 0 raised, 1 lowered, 2 part-way, 3/4 motor up/down overlays
    IconWindow = 7,        // roof windows: 0 closed, 1 open, 2 part-way, 3 fault, 4/5 motor overlays
    IconCircuit = 10,      // CircuitItem, lighting circuits: 0 off, 1 on, 2 off pressed, 3 on pressed
    IconMotionSensor = 12, // MotionSensorItem: 0 quiet, 1 motion seen
    IconPanel = 20,        // CtrlPanelItem, wall panels: one picture, state 0
    IconValve = 13,        // watering valves: 0 off, 1 on, 2/3 the same pressed, 4 droplet
    IconHeatZone = 24,     // HeatZoneItem: states 0-3
    IconHumidity = 25,     // humidity sensors: one picture, the value is written by the layer
    IconTempSensor = 26,   // temperature sensors: one picture, the value is written by the layer
    IconWind = 27,         // WindItem: states 0 and 1
    IconRain = 28,         // RainItem: states 0 and 1
    IconStateMachine = 29, // StateMachineItem (objects): states 0-3
    IconLightSensor = 30,  // LightItem, light-level (dusk) sensors: states 0-2
    IconHrv = 31,          // HrvItem, heat-recovery ventilation: states 0-2
    IconCounter = 32       // CounterItem, meters: one picture, the layer writes the value
};
