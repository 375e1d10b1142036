#pragma once

#include <QtGlobal>

#include <initializer_list>

// How a chart's axes are labelled so that a reader can follow them: a label
// on every n-th tick, n the first of a chart's own choices that leaves the
// labels their room, and value steps that are round numbers.
class AxisSteps
{
public:
    // The first of the steps (ascending) at which labels `spacing` apart per
    // tick get at least `needed` room each; 0 when even the last falls short.
    static int labelEvery(std::initializer_list<int> steps, qreal spacing, qreal needed);

    // The smallest round step (1, 2 or 5 times a power of ten) with which at
    // most `divisions` steps reach `top` (at least one step; top <= 0 takes 1).
    static qint64 roundStep(qint64 top, int divisions);
};
