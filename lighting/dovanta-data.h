#pragma once

#include <QList>
#include <QMap>
#include <QString>

// Records of the LED/RGB gateway family, kept by DovantaMgr. Times and
// durations are in hundredths of a second, values are light levels 0..255.

// One step of a program curve: the level reached at its end.
struct DovantaSeq
{
    int seq_id = 0;
    int value = 0;
    int duration = 0; // from the previous step's end
    int end_time = 0; // running sum of the durations up to this step
};

struct DovantaLedProgram
{
    int prog_id = 0;
    int order_id = 0;
    QString name;
    int length = 0;    // sum of the step durations
    int led_value = 0; // level at time 0
    // Steps in document order; a repeated seq_id is kept, not lost.
    QList<DovantaSeq> steps;
};

struct DovantaRgbProgram
{
    int prog_id = 0;
    int order_id = 0;
    QString name;
    int length = 0;                   // the longest of the three channels
    QList<int> rgb_values{0, 0, 0};   // base levels of red, green, blue
    QMap<int, int> channel_lengths;   // channel 0..2 -> sum of its durations
    QMap<int, QList<DovantaSeq>> steps; // channel 0..2 -> steps in document order
};

struct DovantaRgbColor
{
    int color_id = 0;
    int order_id = 0;
    QList<int> rgb_values{0, 0, 0}; // red, green, blue
    QString name;
};
