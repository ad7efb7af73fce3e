/*
 * Relates a station launch's push and its exit speed through v² = 2·a·s, where s is the push
 * distance averaged over the wheels. One function solves for the acceleration, the other for the
 * highest speed.
 */
#include "converter/StationLaunch.h"

#include <algorithm>
#include <cmath>

#include "converter/VXtracksegment.h"
#include "converter/WheelShare.h"

namespace rct2vx {
namespace {

constexpr double kLaunchAcceleration = 1.8 * kGravity;
// The station's stop zone starts this share of its length in.
constexpr double kStopZoneFrom = 0.48;
// A launch stops pushing at 200 km/h.
constexpr double kLaunchTopSpeed = 55.555557;
constexpr int kSteps = 64;

} // namespace

double stationLaunchAcceleration(double stationLength, double trainLength, double launchSpeed, double driveSpeed) {
    const double target = std::max(launchSpeed, driveSpeed);
    const double push = wheelShareIntegral(stationLength, kStopZoneFrom * stationLength,
                                           stationLength + 0.5 * trainLength, trainLength, kSteps);
    // Written as a negation so that a NaN push, like zero, takes the full 1.8 g instead of
    // reaching the division.
    if (!(push > 0.0) || !std::isfinite(target)) {
        return kLaunchAcceleration;
    }
    return std::min(kLaunchAcceleration, target * target / (2.0 * push));
}

double fastestLaunch(double stationLength, double acceleration) {
    // At 1.8 g, 10 m of station gives about 18.8 m/s; the cap takes over from about 87 m.
    return std::min(kLaunchTopSpeed, std::sqrt(std::max(0.0, 2.0 * acceleration * stationLength)));
}

} // namespace rct2vx
