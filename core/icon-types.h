#pragma once

enum IconTypes : int {
    IconHumiditySensor = 25,
    IconTempSensor = 26,
};
