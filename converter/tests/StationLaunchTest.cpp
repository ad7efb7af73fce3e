#include <gtest/gtest.h>

#include <cmath>

#include "converter/StationLaunch.h"
#include "converter/VXtracksegment.h"
#include "converter/WheelShare.h"

namespace rct2vx {
namespace {

// The speed (m/s) a train standing with its middle at the start of the stop zone (48 % of the
// station) leaves the station with under a launch of this acceleration, stepped in time.
double leavingSpeed(double station, double train, double acceleration) {
    double middle = 0.48 * station;
    double speed = 0.0;
    constexpr double dt = 1e-4;
    while (middle - 0.5 * train < station) {
        speed += acceleration * wheelShareOn(station, middle, train) * dt;
        middle += speed * dt;
    }
    return speed;
}

struct LaunchCase {
    double station;  // metres
    double train;    // metres
    double launch;   // m/s, 2.25 times the design's speed
};

TEST(StationLaunch, ATrainAtTheStopZonesStartLeavesAtTheLaunchSpeedUnlessThatNeedsMoreThan1_8g) {
    const double drive = 12 / 3.6;
    const LaunchCase cases[] = {
        {5.6, 2.1, 5.0}, {5.6, 2.1, 9.0}, {8.4, 12.6, 6.0}, {3.0, 16.8, 4.0}, {14.0, 6.3, 15.0},
    };
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.station << " m station, " << c.train << " m train, " << c.launch);
        const double a = stationLaunchAcceleration(c.station, c.train, c.launch, drive);
        ASSERT_LT(a, 1.8 * kGravity);
        EXPECT_NEAR(leavingSpeed(c.station, c.train, a), c.launch, 0.02 * c.launch);
    }
    // Faster than 1.8 g can give: 1.8 g. Slower than the drive: the drive's speed.
    EXPECT_DOUBLE_EQ(stationLaunchAcceleration(5.6, 2.1, 60.0, drive), 1.8 * kGravity);
    EXPECT_NEAR(leavingSpeed(5.6, 2.1, stationLaunchAcceleration(5.6, 2.1, 1.0, drive)), drive, 0.02 * drive);
    // A station of no length cannot be worked out: 1.8 g.
    EXPECT_DOUBLE_EQ(stationLaunchAcceleration(0.0, 2.1, 5.0, drive), 1.8 * kGravity);
}

TEST(StationLaunch, NoTrainLeavesFasterThanOneStationLengthOfPushGives) {
    for (const double train : {1.0, 2.1, 8.0, 16.8, 40.0}) {
        SCOPED_TRACE(train);
        const double a = 1.8 * kGravity;
        EXPECT_LE(leavingSpeed(6.0, train, a), fastestLaunch(6.0, a));
    }
    EXPECT_NEAR(fastestLaunch(1000.0, 1.8 * kGravity), 55.555557, 1e-6);  // a launch ends at 200 km/h
}

} // namespace
} // namespace rct2vx
