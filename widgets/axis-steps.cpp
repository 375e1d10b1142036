#include "widgets/axis-steps.h"

int AxisSteps::labelEvery(std::initializer_list<int> steps, qreal spacing, qreal needed)
{
    for (int every : steps) {
        if (every * spacing >= needed)
            return every;
    }
    return 0;
}

qint64 AxisSteps::roundStep(qint64 top, int divisions)
{
    if (top <= 0)
        return 1;
    const qint64 count = qMax(1, divisions);
    // 5e18 is the largest round step a qint64 holds; a top beyond five of
    // them is no meter's.
    const qint64 largest = 5000000000000000000LL;
    for (qint64 power = 1;; power *= 10) {
        for (qint64 mantissa : {1, 2, 5}) {
            const qint64 step = mantissa * power;
            if ((top - 1) / step + 1 <= count || step == largest)
                return step;
        }
    }
}
