/*
 * Works out the share of a train that stands on a segment, at one place or summed over a stretch.
 */
#include "converter/WheelShare.h"

#include <algorithm>

namespace rct2vx {

double wheelShareOn(double length, double middle, double train) {
    // Overlap of train and segment, negative when they are apart, hence the clamp below. Length
    // 10, middle 1, train 4: min(3, 10) - max(-1, 0) = 3, a share of 0.75.
    const double held = std::min(middle + 0.5 * train, length) - std::max(middle - 0.5 * train, 0.0);
    return std::max(0.0, held) / train;
}

double wheelShareIntegral(double length, double from, double to, double train, int steps) {
    const double step = (to - from) / steps;
    double shares = 0.0;
    for (int k = 0; k < steps; ++k) {
        shares += wheelShareOn(length, from + (k + 0.5) * step, train);
    }
    return shares * step;
}

double designTrainLength(int carsPerTrain) { return 2.1 * std::clamp(carsPerTrain, 1, 32); }

} // namespace rct2vx
