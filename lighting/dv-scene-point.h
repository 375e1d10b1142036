#pragma once

class AreaPoint;

// One point of a program curve as the editor keeps it: a value at a time,
// and the handle that draws it (deleted by the editor with the point).
struct DvScenePoint
{
    static constexpr int startId = -1;
    static constexpr int endId = 1000;
    static constexpr int noPoint = -2;

    int time = 0;  // 1/100 s from the program start
    int value = 0; // 0..255
    int point_id = 0;
    AreaPoint *item = nullptr;
};
